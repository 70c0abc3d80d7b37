/*
 * Gives access to a map from id to component that is kept per engine, so two engines do not share
 * ids. The map holds plain pointers and does not own the components.
 */
#include "framework/core/scene/UniqueIdComponent.h"

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace ZorvStudio {

namespace {
struct GuidRegistry final : engine::Subsystem {
    explicit GuidRegistry(engine::Engine&) {}
    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}
    std::map<std::string, UniqueIdComponent*> guids;
};
}  // namespace

std::map<std::string, UniqueIdComponent*>& UniqueIdComponent::AllGuids() {
    if (engine::Engine* engine = engine::Engine::Current()) return engine->GetSubsystem<GuidRegistry>().guids;
    // With no current engine each thread gets its own map, which lasts until that thread ends.
    static thread_local std::map<std::string, UniqueIdComponent*> withoutEngine;
    return withoutEngine;
}

}  // namespace ZorvStudio
