#pragma once
// The "Runner" scene: the runner pieces on a straight path, from content/levels/Runner.json. It is
// in no level list; only its boot check and a tester load it by name.
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace Game::Content::Prefabs {

inline constexpr std::string_view kRunnerScene = "Runner";

// Registers the scene; false when its layout does not read (the reader logs why).
bool RegisterRunnerScene(engine::Engine& engine, const std::string& dataFolder);

}  // namespace Game::Content::Prefabs
