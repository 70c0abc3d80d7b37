/*
 * Builds the store on the engine's data path, hooks its flush to scene unloading, and reaches it
 * statically through the current engine.
 */
#include "engine/storage/SaveSystem.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace engine {

SaveSystem::SaveSystem(Engine& engine) : _engine(engine), _store(engine.settings().persistentDataPath) {
    _store.SetWriteBehind(true);
    _unloaded = engine.scenes().sceneUnloaded.Attach([this](Scene) { _store.Flush(); });
}

// The handler captures this, so it is detached before _store is destroyed.
SaveSystem::~SaveSystem() { _engine.scenes().sceneUnloaded.Detach(_unloaded); }

SaveStore& SaveSystem::Store() {
    Engine* e = Engine::Current();
    assert(e && "the save store needs a running engine");
    return e->GetSubsystem<SaveSystem>().store();
}

}  // namespace engine
