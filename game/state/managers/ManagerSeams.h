#pragma once
// The higher-layer managers the game managers call, registered by them when they wake (per
// engine). A call through an unregistered seam is logged with how to fix it and does nothing.
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/WeakInterface.h"
#include "game/state/managers/IAdsManager.h"
#include "game/state/managers/IAnalyticsManager.h"
#include "game/state/managers/IMenuManager.h"
#include "game/state/managers/IRewardManager.h"
#include "game/state/managers/ISceneLoader.h"

namespace engine {
class Engine;
}

namespace Game::Scripts::Managers {

class ManagerSeams : public engine::Subsystem {
public:
    explicit ManagerSeams(engine::Engine&) {}

    engine::WeakInterface<ISceneLoader> sceneLoader;
    engine::WeakInterface<IMenuManager> menuManager;
    engine::WeakInterface<IRewardManager> rewardManager;
    engine::WeakInterface<IAdsManager> adsManager;
    engine::WeakInterface<IAnalyticsManager> analyticsManager;

    // The current engine's seams, or null without an engine.
    static ManagerSeams* Current();

    // Each is null, and logged, when nothing implementing it is registered.
    static ISceneLoader* SceneLoader();
    static IMenuManager* MenuManager();
    static IRewardManager* RewardManager();
    static IAdsManager* AdsManager();
    static IAnalyticsManager* AnalyticsManager();

    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}
};

// The interface on a behaviour linked in the scene; null, and logged naming the link, when it has none.
template <typename I>
I* LinkedAs(const engine::Ref<engine::Behaviour>& link, std::string_view what);

void LogMissingLink(std::string_view what);

template <typename I>
I* LinkedAs(const engine::Ref<engine::Behaviour>& link, std::string_view what) {
    auto* found = dynamic_cast<I*>(link.Get());
    if (!found) LogMissingLink(what);
    return found;
}

}  // namespace Game::Scripts::Managers
