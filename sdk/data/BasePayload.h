#pragma once
// The fields every request payload carries, filled from the core, the app and the device.
#include <cstdint>
#include <string>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/JsonWriter.h"

namespace Vestrel {

class BasePayload {
public:
    virtual ~BasePayload() = default;

    std::string platform = "android";
    bool sandbox = false;
    std::string idfa;
    std::string idfv;
    std::string gpsAdId;
    std::string vestrelId;
    std::string clientId;
    std::string bundleId;
    std::string appVersion;
    std::string appBuildNumber;
    std::string sdkVersion;
    std::string engineVersion;
    std::string deviceLang;
    std::string deviceModel;
    std::string deviceCpuArch;
    std::string deviceOsVersion;
    std::string deviceTimeZoneOffset;
    int64_t firstInstallTime = 0;
    double realTimeSinceStartup = 0;  // a float's value
    bool isFirstOpen = false;

    virtual void FillFields();
    virtual void Refresh();
    // The compact JSON of the whole record; "" (logged) when it cannot be written.
    virtual std::string ToJson() const;

    // "03:00:00" east of UTC, "-05:00:00" west of it.
    static std::string TimeZoneOffsetText(int offsetMinutes);

protected:
    static constexpr size_t kPayloadBytes = 1024;  // an event's text is about 700 bytes
    template <typename T>
    static std::string WriteJson(const T& record);
};

#define VESTREL_BASE_PAYLOAD_FIELDS                                                                                   \
    ZS_FIELD(platform), ZS_FIELD(sandbox), ZS_FIELD(idfa), ZS_FIELD(idfv), ZS_FIELD(gpsAdId), ZS_FIELD(vestrelId),    \
        ZS_FIELD(clientId), ZS_FIELD(bundleId), ZS_FIELD(appVersion), ZS_FIELD(appBuildNumber), ZS_FIELD(sdkVersion), \
        ZS_FIELD(engineVersion), ZS_FIELD(deviceLang), ZS_FIELD(deviceModel), ZS_FIELD(deviceCpuArch),                \
        ZS_FIELD(deviceOsVersion), ZS_FIELD(deviceTimeZoneOffset), ZS_FIELD(firstInstallTime),                        \
        ZS_FIELD(realTimeSinceStartup), ZS_FIELD(isFirstOpen)

ZS_JSON_RECORD(BasePayload, VESTREL_BASE_PAYLOAD_FIELDS)

std::string LoggedJsonFailure(const char* what, const std::exception& e);

template <typename T>
std::string BasePayload::WriteJson(const T& record) {
    // Straight to text (the library's dump, byte for byte), in one buffer of a payload's size.
    try {
        std::string text;
        text.reserve(kPayloadBytes);
        {
            engine::JsonWriter writer(text);
            engine::json_write::Write(writer, record);
        }
        return text;
    } catch (const std::exception& e) {
        return LoggedJsonFailure("payload", e);
    }
}

}  // namespace Vestrel
