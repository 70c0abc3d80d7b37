#pragma once
// A mediated network's data-processing options, set on its Android class through the bridge.
#include <string>
#include <vector>

namespace Game::Scripts::Managers {

class AdSettings {
public:
    static constexpr const char* kClassName = "com.facebook.ads.AdSettings";
    static constexpr const char* kMethod = "setDataProcessingOptions";

    static void SetDataProcessingOptions(const std::vector<std::string>& options);
    static void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state);
};

}  // namespace Game::Scripts::Managers
