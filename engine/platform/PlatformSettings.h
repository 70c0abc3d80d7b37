#pragma once
// The stand-ins' settings file, platform.json under the persistent data path by default:
//
//   {"app": {"productName": "Arcade Idle", "version": "1.4.1", "identifier": "com.zorvstudio.arcadeidle",
//            "developmentBuild": true, "platform": "LinuxPlayer"},
//    "device": {"deviceModel": "PC", "deviceUniqueIdentifier": "n/a", "operatingSystem": "",
//               "screenWidth": 1080, "screenHeight": 1920, "dpi": 420,
//               "displayWidth": 1080, "displayHeight": 1920, "processorType": "",
//               "systemMemorySize": 0, "systemLanguage": 10},
//    "reachability": "ViaLocalArea",
//    "urlOpener": {"allowSystemOpen": false},
//    "remoteConfig": {"dependencyStatus": "Available", "fetchTaskState": "Completed",
//                     "fetchOutcome": "Success", "faultMessage": "...", "remoteValues": {},
//                     "answerDelayFrames": 1, "throttleSeconds": 60},
//    "messaging": {"token": ""},
//    "rewardedAds": {"callbacks": "Dispatcher", "initSucceeds": true, "initDelayFrames": 1,
//                    "fill": true, "loadDelayFrames": 1, "loadError": {"code": 204, "message": "No Fill"},
//                    "showOrder": "RewardThenHide", "displayDelayFrames": 1, "closeDelayFrames": 1,
//                    "lateRewardDelayFrames": 1, "displayError": {"code": -1, "message": "..."},
//                    "adInfo": {"networkName": "...", "networkPlacement": "", "placement": "",
//                               "creativeIdentifier": "", "dspName": "", "revenue": 0.0},
//                    "reward": {"label": "", "amount": 1}},
//    "attribution": {"advertisingId": "", "answerDelayFrames": 1, "attributionOnStart": {...}},
//    "analytics": {"collectionEnabled": true},
//    "haptics": {"enabled": true},
//    "localNotifications": {"initializes": true, "createSucceeds": true,
//                           "opening": {"title": "", "body": "", "group": "default", "data": "..."}},
//    "consentKit": {"gdprApplies": true, "autoClose": true, "closeDelayFrames": 1,
//                   "toggles": {"AdsPersonalization": false}},
//    "storeReview": {"requestError": 0, "answerDelayFrames": 1},
//    "net": {"timeoutSeconds": 30, "maxResponseBytes": 1048576}}
//
// Every member is optional and keeps its default when absent. A member of the wrong type, or a
// delay or size below 1, is logged and keeps its default; a file that does not parse is logged and
// changes nothing.
#include <filesystem>
#include <optional>

#include "engine/net/HttpSettings.h"
#include "engine/platform/AdTypes.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/AttributionTypes.h"
#include "engine/platform/ConsentKit.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/HapticsService.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/MessagingService.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/RemoteConfigTypes.h"
#include "engine/platform/StoreReview.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/Json.h"

namespace engine {

struct PlatformSettings {
    static constexpr const char* kFileName = "platform.json";

    AppSettings app;
    DeviceSettings device;
    NetworkReachability reachability = NetworkReachability::ViaLocalArea;
    UrlOpenerSettings urlOpener;
    RemoteConfigSettings remoteConfig;
    MessagingSettings messaging;
    RewardedAdSettings rewardedAds;
    AttributionSettings attribution;
    AnalyticsSettings analytics;
    HapticsSettings haptics;
    LocalNotificationsSettings localNotifications;
    ConsentKitSettings consentKit;
    StoreReviewSettings storeReview;
    HttpSettings net;

    // The document's members over `base` (over the defaults without one).
    static PlatformSettings FromJson(const Json& document);
    static PlatformSettings FromJson(const Json& document, PlatformSettings base);
    // The file over `base`; nothing when it is missing or does not parse (the latter is logged,
    // and so is a missing file when `missingIsError`).
    static std::optional<PlatformSettings> Load(const std::filesystem::path& file, const PlatformSettings& base,
                                                bool missingIsError);
};

}  // namespace engine
