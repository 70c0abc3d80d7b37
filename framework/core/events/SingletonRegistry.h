#pragma once
// Per-engine record of the framework's singletons: the registered instance of each manager class,
// its lock and whether its application quit step has run. Lives on the engine, so a fresh engine
// starts with no managers and nothing of one test reaches the next.
#include <cstdint>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {
class Engine;
}

namespace ZorvStudio {

class SingletonRegistry : public engine::Subsystem {
public:
    struct Entry {
        engine::Ref<engine::Behaviour> instance;
        bool isQuitting = false;
        // Re-entrant: creation code that runs under it may read the same singleton again.
        std::recursive_mutex lock;
    };

    explicit SingletonRegistry(engine::Engine& engine);

    // The current engine's registry, or null without an engine.
    static SingletonRegistry* Current();

    Entry& EntryFor(std::type_index type);
    // The same entry, found by a number per class instead of a hashed type name: the getters run
    // many times a frame.
    template <typename T>
    Entry& EntryOf() {
        static const uint32_t slot = NextSlot();
        if (slot < _bySlot.size() && _bySlot[slot]) return *_bySlot[slot];
        if (_bySlot.size() <= slot) _bySlot.resize(slot + 1, nullptr);
        return *(_bySlot[slot] = &EntryFor(typeid(T)));
    }

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}

private:
    static uint32_t NextSlot();
    std::unordered_map<std::type_index, std::unique_ptr<Entry>> _entries;
    std::vector<Entry*> _bySlot;
};

}  // namespace ZorvStudio
