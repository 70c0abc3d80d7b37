#include "engine/storage/SaveSystem.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

SaveSystem::SaveSystem(Engine& engine) : _store(engine.settings().persistentDataPath) {}

SaveStore& SaveSystem::Store() {
    Engine* e = Engine::Current();
    assert(e && "the save store needs a running engine");
    return e->GetSubsystem<SaveSystem>().store();
}

}  // namespace engine
