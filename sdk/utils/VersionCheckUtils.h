#pragma once
// Version texts: the engine's name and version, and the comparison the update check uses.
#include <string>
#include <string_view>

namespace Vestrel {

class VersionCheckUtils {
public:
    // "<engine name> <engine version>".
    std::string EngineVersion() const;
    // -1, 0 or 1 piece by piece ("_internal" removed, unreadable pieces 0); 0 when either is empty.
    int CompareVersions(std::string_view a, std::string_view b) const;
    void PrepareVersions() {}
};

}  // namespace Vestrel
