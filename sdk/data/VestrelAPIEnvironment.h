#pragma once
// The back-end's addresses under the base address of account.json. The base must be https, or
// http on a loopback host; any other is refused (one log line naming the setting) and gives "".
#include <string>
#include <string_view>

#include "sdk/data/RequestType.h"

namespace Vestrel {

class VestrelAPIEnvironment {
public:
    static constexpr const char* Version = "v2";

    static std::string BaseUrl();
    static std::string User() { return Join("/user"); }
    static std::string UserHealth() { return Join("/user/health"); }
    static std::string UserOpen() { return Join("/user/open"); }
    static std::string UserUpdate() { return Join("/user/update"); }
    static std::string Events() { return Join("/events"); }
    static std::string RequestUrl(RequestType type);
    // The type whose path ends the address (Health when none does).
    static RequestType TypeOfUrl(std::string_view url);
    // https, or http to 127.0.0.1, ::1 or localhost.
    static bool IsAllowedBase(std::string_view url);

private:
    static std::string Join(const char* path);
};

}  // namespace Vestrel
