/*
 * Stores the enabled flag and tells the current engine only about real changes; whether the
 * behaviour is running is tracked separately in _live.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (_enabled == value) return;
    _enabled = value;
    if (Engine* engine = Engine::Current()) engine->OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return _live; }

}  // namespace engine
