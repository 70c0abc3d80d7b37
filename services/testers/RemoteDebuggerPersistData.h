#pragma once
// The tester switches a device keeps; they act only while the device is a tester.
#include "engine/storage/JsonRecord.h"

namespace ZorvStudio::RemoteConfigs {

struct RemoteDebuggerPersistData {
    bool isAnalyticsDisabled = false;
    bool isAdsDisabled = false;
    bool isRemoteConfigExcluded = false;

    bool operator==(const RemoteDebuggerPersistData&) const = default;
};

ZS_JSON_RECORD(RemoteDebuggerPersistData, ZS_FIELD(isAnalyticsDisabled), ZS_FIELD(isAdsDisabled),
               ZS_FIELD(isRemoteConfigExcluded))

}  // namespace ZorvStudio::RemoteConfigs
