/*
 * Collects the facts shared by the request payloads from three sources: the SDK core, the running
 * app and the device. FillFields takes the full set when a payload is built, while Refresh later
 * renews just the values that can have changed since then. ToJson turns the record into text and
 * reports a failure as an empty string. The core is looked up on each call and may be missing, in
 * which case its fields keep what they held.
 */
#include "sdk/data/BasePayload.h"

#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "sdk/data/VestrelCoreFacts.h"
#include "sdk/data/WireJson.h"
#include "sdk/state/SdkState.h"
#include "sdk/state/VestrelLogger.h"
#include "sdk/state/VestrelManifest.h"
#include "sdk/utils/Utils.h"
#include "sdk/utils/VersionCheckUtils.h"

namespace Vestrel {

// Kept out of the WriteJson template, which calls it from its catch block; the empty text it
// returns is what the caller of ToJson sees.
std::string LoggedJsonFailure(const char* what, const std::exception& e) {
    VestrelLogger::LogError(engine::StrCat("Could not write the ", what, " as JSON: ", e.what()));
    return {};
}

// The sign is taken off before the split, since dividing a negative offset would give both parts a
// minus. For -330 the rest is 330 minutes, 330 / 60 = 5 and 330 % 60 = 30, so the text is
// "-05:30:00"; 0 gives "00:00:00".
std::string BasePayload::TimeZoneOffsetText(int offsetMinutes) {
    int minutes = std::abs(offsetMinutes);
    auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    return std::string(offsetMinutes < 0 ? "-" : "") + two(minutes / 60) + ":" + two(minutes % 60) + ":00";
}

void BasePayload::FillFields() {
    auto& platformFacts = engine::PlatformSystem::Current();
    VestrelCoreFacts* core = VestrelCoreFacts::Current();
    if (core) {
        idfa = core->idfa;
        idfv = core->idfv;
        gpsAdId = core->gpsAdId;
        vestrelId = core->VestrelId();
        clientId = core->ClientId();
        appBuildNumber = core->buildNumber;
        firstInstallTime = core->firstInstallTime;
        isFirstOpen = core->isFirstOpen;
    }
    bundleId = platformFacts.app().identifier();
    appVersion = platformFacts.app().version();
    sdkVersion = VestrelManifest::SdkVersion;
    engineVersion = Singleton<VersionCheckUtils>::Instance().EngineVersion();
    deviceLang = Utils::GetISOCodeBy(platformFacts.device().systemLanguage());
    deviceModel = platformFacts.device().deviceModel();
    deviceCpuArch = Utils::DeviceCpuArch();
    deviceOsVersion = platformFacts.device().operatingSystem();
    // A failing offset lookup costs only this field: it is logged and left empty, and the rest of
    // the payload is still filled.
    try {
        deviceTimeZoneOffset = TimeZoneOffsetText(static_cast<int>(engine::Clock::LocalOffset().count()));
    } catch (const std::exception& e) {
        VestrelLogger::LogException(e);
        deviceTimeZoneOffset.clear();
    }
    realTimeSinceStartup = ShortFloat(Utils::RealTimeSinceStartup());
}

// Leaves the app and SDK versions, the device model and the time zone as they were at filling, so
// a payload sent later still describes the build that made it.
void BasePayload::Refresh() {
    if (VestrelCoreFacts* core = VestrelCoreFacts::Current()) {
        vestrelId = core->VestrelId();
        clientId = core->ClientId();
        idfa = core->idfa;
        idfv = core->idfv;
        gpsAdId = core->gpsAdId;
        isFirstOpen = core->isFirstOpen;
    }
    deviceLang = Utils::GetISOCodeBy(engine::PlatformSystem::Current().device().systemLanguage());
    realTimeSinceStartup = ShortFloat(Utils::RealTimeSinceStartup());
}

// WriteJson chooses the fields by the static type, here BasePayload, so a subclass with more
// fields has to override this or they would be missing from the text.
std::string BasePayload::ToJson() const { return WriteJson(*this); }

}  // namespace Vestrel
