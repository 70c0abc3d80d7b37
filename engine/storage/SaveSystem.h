#pragma once
// The current engine's save-file store, rooted at the application's persistent data path. Its
// saves are written behind: each changed file once, at the end of the frame, when a scene has
// unloaded and at shutdown.
#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"
#include "engine/storage/SaveStore.h"

namespace engine {

class Engine;

class SaveSystem : public Subsystem {
public:
    explicit SaveSystem(Engine& engine);
    ~SaveSystem() override;
    uint32_t stages() const override { return static_cast<uint32_t>(FrameStage::AfterFrame); }
    void Run(FrameStage) override { _store.Flush(); }
    void OnShutdown() override { _store.FlushAll(); }

    SaveStore& store() { return _store; }
    // The store of the current engine (created on first use).
    static SaveStore& Store();

private:
    Engine& _engine;
    SaveStore _store;
    EventHandle _unloaded;
};

}  // namespace engine
