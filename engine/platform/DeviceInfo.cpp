#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>

#include "engine/core/Strings.h"

namespace engine {

std::string DeviceInfo::operatingSystem() const {
    if (!_settings.operatingSystem.empty()) return _settings.operatingSystem;
    utsname name{};
    if (uname(&name) != 0) return "Linux";
    return StrCat(name.sysname, " ", name.release, " ", name.machine);
}

}  // namespace engine
