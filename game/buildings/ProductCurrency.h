#pragma once
// The currency a product template makes: read once per template from a probe copy (a template is a
// builder, so its item exists only in a copy) and kept for the engine's life.
#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/Subsystem.h"
#include "game/state/catalogue/Currency.h"

namespace engine {
class Engine;
}

namespace Game::Scripts {

class ProductCurrency : public engine::Subsystem {
public:
    explicit ProductCurrency(engine::Engine&) {}
    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}

    // Null for an empty template or one without a carried item.
    static std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency> Of(const engine::Prefab& templ);

private:
    std::map<uint64_t, std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency>> _known;
};

}  // namespace Game::Scripts
