#pragma once
// The current engine's save-file store, rooted at the application's persistent data path.
#include "engine/core/Subsystem.h"
#include "engine/storage/SaveStore.h"

namespace engine {

class Engine;

class SaveSystem : public Subsystem {
public:
    explicit SaveSystem(Engine& engine);
    uint32_t stages() const override { return 0; }
    void Run(FrameStage) override {}

    SaveStore& store() { return _store; }
    // The store of the current engine (created on first use).
    static SaveStore& Store();

private:
    SaveStore _store;
};

}  // namespace engine
