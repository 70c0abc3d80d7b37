/*
 * Holds the remote switches with the values they start from, and maps them to JSON under their
 * member names. OpenResponse begins with Default(), so the initializers below are what the SDK
 * works with until an open answer replaces them.
 */
#pragma once
// The back-end's SDK switches.
#include <string>

#include "engine/storage/EnumNames.h"
#include "engine/storage/JsonRecord.h"
#include "sdk/data/AppUpdate.h"
#include "sdk/data/WireJson.h"
#include "sdk/utils/EnumExtensions.h"

namespace Vestrel {

struct AppSettings {
    bool isEventCollectionEnabled = false;
    bool isPushNotificationEnabled = true;
    bool isHeatmapEnabled = false;
    bool isDiagnosticsEnabled = false;
    bool isCrashLogEnabled = false;
    bool isLowMemoryLogEnabled = false;
    bool isConsentEnabled = true;
    bool isRequestLogicEnabled = true;
    bool isReachabilityCheckEnabled = true;
    bool isMemoryUsageEnabled = false;
    float focusInterval = 300;
    // May be absent; when present it is read and written by AppUpdate's own JSON functions.
    Maybe<AppUpdate> appUpdate;

    static AppSettings Default() { return AppSettings(); }
};
// A new switch has to be added to this list as well as declared above, or it takes no part in the
// JSON.
ZS_JSON_RECORD(AppSettings, ZS_FIELD(isEventCollectionEnabled), ZS_FIELD(isPushNotificationEnabled),
               ZS_FIELD(isHeatmapEnabled), ZS_FIELD(isDiagnosticsEnabled), ZS_FIELD(isCrashLogEnabled),
               ZS_FIELD(isLowMemoryLogEnabled), ZS_FIELD(isConsentEnabled), ZS_FIELD(isRequestLogicEnabled),
               ZS_FIELD(isReachabilityCheckEnabled), ZS_FIELD(isMemoryUsageEnabled), ZS_FIELD(focusInterval),
               ZS_FIELD(appUpdate))

}  // namespace Vestrel
