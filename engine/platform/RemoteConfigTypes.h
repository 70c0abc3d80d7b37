#pragma once
// Values, statuses and the stand-in's script for the remote-configuration service.
#include <chrono>
#include <string>

#include "engine/core/Clock.h"
#include "engine/platform/TaskResult.h"
#include "engine/storage/EnumNames.h"
#include "engine/storage/Json.h"

namespace engine {

// Whether the service's native parts are usable (the SDK's dependency check).
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
ZS_JSON_ENUM(DependencyStatus, {DependencyStatus::Available, "Available"},
             {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
             {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
             {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
             {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
             {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
             {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
             {DependencyStatus::UnavailableOther, "UnavailableOther"})

// The status name for logs ("Available", "UnavailableOther", ...).
inline std::string DependencyStatusName(DependencyStatus status) {
    auto name = ZsEnumNames(DependencyStatus{}).Name(status);
    return name ? std::string(*name) : std::string("Unknown");
}

enum class LastFetchStatus { Success, Failure, Pending };
ZS_JSON_ENUM(LastFetchStatus, {LastFetchStatus::Success, "Success"}, {LastFetchStatus::Failure, "Failure"},
             {LastFetchStatus::Pending, "Pending"})

enum class FetchFailureReason { Invalid, Error, Throttled };
ZS_JSON_ENUM(FetchFailureReason, {FetchFailureReason::Invalid, "Invalid"}, {FetchFailureReason::Error, "Error"},
             {FetchFailureReason::Throttled, "Throttled"})

// What the stand-in's next fetch reports: Throttled is a failure whose reason is throttling.
enum class FetchOutcome { Success, Failure, Throttled, Pending };
ZS_JSON_ENUM(FetchOutcome, {FetchOutcome::Success, "Success"}, {FetchOutcome::Failure, "Failure"},
             {FetchOutcome::Throttled, "Throttled"}, {FetchOutcome::Pending, "Pending"})

// Where a value came from: none (Static, empty text), the defaults, or an activated fetch.
enum class ConfigValueSource { Static, Default, Remote };
ZS_JSON_ENUM(ConfigValueSource, {ConfigValueSource::Static, "Static"}, {ConfigValueSource::Default, "Default"},
             {ConfigValueSource::Remote, "Remote"})

struct ConfigValue {
    std::string stringValue;
    ConfigValueSource source = ConfigValueSource::Static;
};

// The service's account of the last fetch.
struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;  // until a fetch has finished
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    SystemTime fetchTime{};         // of the last successful fetch (the epoch before any)
    SystemTime throttledEndTime{};  // when a throttled fetch may be tried again
};

// The stand-in's script; the settings file's "remoteConfig" section.
struct RemoteConfigSettings {
    DependencyStatus dependencyStatus = DependencyStatus::Available;
    TaskState fetchTaskState = TaskState::Completed;
    FetchOutcome fetchOutcome = FetchOutcome::Success;
    std::string faultMessage = "The fetch failed in the stand-in.";
    Json remoteValues = Json::object();  // key -> value; text as it is, anything else as compact JSON
    int answerDelayFrames = 1;           // every request answers this many frames later (at least 1)
    double throttleSeconds = 60.0;       // a throttled fetch may be retried after this
};

}  // namespace engine
