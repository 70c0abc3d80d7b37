/*
 * Forwards the questions about identity to the owning game object, with a neutral answer while
 * there is none: null, an empty name or tag, or false.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

std::string Component::name() const { return _gameObject ? _gameObject->name() : std::string(); }

const std::string& Component::tag() const {
    // tag returns a reference, so the empty answer needs storage that outlives the call.
    static const std::string none;
    return _gameObject ? _gameObject->tag() : none;
}

bool Component::CompareTag(const std::string& tag) const { return _gameObject && _gameObject->CompareTag(tag); }

}  // namespace engine
