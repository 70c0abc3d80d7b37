#pragma once
// Where framework components find the current level's main camera. The level code (which knows
// the loaded level and its player references) sets the provider; until then there is none.
#include <functional>

#include "engine/core/Subsystem.h"

namespace engine {
class Engine;
class Transform;
}  // namespace engine

namespace ZorvStudio {

class CurrentLevelCamera : public engine::Subsystem {
public:
    using Provider = std::function<engine::Transform*()>;

    explicit CurrentLevelCamera(engine::Engine& engine);
    static CurrentLevelCamera* Current();

    void SetProvider(Provider provider) { _provider = std::move(provider); }
    // The camera's transform for the call's duration, or null.
    engine::Transform* mainCamera() const { return _provider ? _provider() : nullptr; }

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}

private:
    Provider _provider;
};

}  // namespace ZorvStudio
