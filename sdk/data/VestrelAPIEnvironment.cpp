/*
 * Builds the back-end's addresses from the configured base and reads a call's kind back from an
 * address. Each address passes through Join, which checks the base every time, so a changed
 * setting counts from the next call. A refused base gives an empty string, which callers must take
 * as nowhere to send.
 */
#include "sdk/data/VestrelAPIEnvironment.h"

#include <cstring>

#include "engine/core/Strings.h"
#include "sdk/state/SdkState.h"
#include "sdk/state/VestrelLogger.h"
#include "sdk/state/VestrelSettings.h"

namespace Vestrel {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

bool VestrelAPIEnvironment::IsAllowedBase(std::string_view url) {
    // The scheme alone is 8 characters, so it needs at least one more. The match is
    // case-sensitive.
    if (url.rfind("https://", 0) == 0) return url.size() > 8;
    if (url.rfind("http://", 0) != 0) return false;
    std::string_view rest = url.substr(7);
    // For example, "localhost:8080/x" gives "localhost:8080" here, and the cut at the colon below
    // leaves "localhost".
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    // Tested before the cut at the first colon, which would leave only "[" of this host. After the
    // bracket only a port may follow.
    if (host.rfind("[::1]", 0) == 0) return host.size() == 5 || host[5] == ':';
    host = host.substr(0, host.find(':'));
    return host == "127.0.0.1" || host == "localhost";
}

std::string VestrelAPIEnvironment::BaseUrl() {
    const std::string& base = VestrelSettings::Current().baseAddress;
    if (IsAllowedBase(base)) return base;
    SdkState& state = SdkState::Current();
    // The flag is kept in the SDK state, so repeated requests don't fill the log.
    if (!state.baseAddressRefusedLogged) {
        state.baseAddressRefusedLogged = true;
        // No address at all is an install without a back-end, not a mistake.
        if (base.empty())
            VestrelLogger::Log(
                "No back-end address: nothing is sent to the back-end. Set account.json "
                "vestrel.baseAddress (https) to turn it on.");
        else
            VestrelLogger::LogError(
                "The back-end address (account.json vestrel.baseAddress) must be https, or http on a loopback host; "
                "nothing is sent.");
    }
    return {};
}

std::string VestrelAPIEnvironment::Join(const char* path) {
    // Every request asks for its address: one string, made at its full size.
    const std::string& base = VestrelSettings::Current().baseAddress;
    // BaseUrl is called for its log line and returns the empty string here.
    if (!IsAllowedBase(base)) return BaseUrl();
    std::string url;
    url.reserve(base.size() + std::strlen(path));
    url.append(base).append(path);
    // The base is joined as it stands; the paths bring their own leading slash.
    return url;
}

std::string VestrelAPIEnvironment::RequestUrl(RequestType type) {
    switch (type) {
        case RequestType::Health:
            return UserHealth();
        case RequestType::UserOpen:
            return UserOpen();
        case RequestType::UserUpdate:
            return UserUpdate();
        case RequestType::Events:
            return Events();
    }
    // A type read from JSON is cast from a plain number, so it can be none of the cases.
    return {};
}

RequestType VestrelAPIEnvironment::TypeOfUrl(std::string_view url) {
    // No ending tested here is the end of another, so their order doesn't matter.
    if (EndsWith(url, "/events")) return RequestType::Events;
    if (EndsWith(url, "/user/update")) return RequestType::UserUpdate;
    if (EndsWith(url, "/user/open")) return RequestType::UserOpen;
    return RequestType::Health;
}

}  // namespace Vestrel
