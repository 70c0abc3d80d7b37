#pragma once
// The start-up scenes: "Splash" (the first scene: the splash, the scene loader, the tester PIN
// view and the managers that report to it), "Initialize" (the other managers) and "GameUI" (the interface).
#include <string_view>

namespace engine {
class Engine;
}

namespace Game::Content {

inline constexpr std::string_view kSplashScene = "Splash";
inline constexpr std::string_view kInitializeScene = "Initialize";
inline constexpr std::string_view kGameUiScene = "GameUI";
// The splash's target: one report from each reporter of the first scene, the tester PIN view's
// among them.
inline constexpr int kSplashReporters = 8;

void RegisterStartupScenes(engine::Engine& engine);

}  // namespace Game::Content
