/*
 * Finds the current engine's registry and hands out one entry per type, created on first request.
 */
#include "framework/core/events/SingletonRegistry.h"

#include "engine/core/Engine.h"

#include <atomic>

namespace ZorvStudio {

SingletonRegistry::SingletonRegistry(engine::Engine&) {}

SingletonRegistry* SingletonRegistry::Current() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSubsystem<SingletonRegistry>() : nullptr;
}

uint32_t SingletonRegistry::NextSlot() {
    // The counter is shared by the whole process, so a class keeps its slot number in every
    // engine's registry.
    static std::atomic<uint32_t> next{0};
    return next++;
}

SingletonRegistry::Entry& SingletonRegistry::EntryFor(std::type_index type) {
    auto& slot = _entries[type];
    if (!slot) slot = std::make_unique<Entry>();
    return *slot;
}

}  // namespace ZorvStudio
