#pragma once
// The "VestrelSample" scene: the SDK's sample screen with its six rows, status and id labels and
// its log. In no level list; a tester loads it by name once the SDK has started.
#include <string_view>

namespace engine {
class Engine;
}

namespace Game::Content::Ui {

inline constexpr std::string_view kVestrelSampleScene = "VestrelSample";

void RegisterVestrelSample(engine::Engine& engine);

}  // namespace Game::Content::Ui
