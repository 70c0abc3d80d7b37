#pragma once
// What the game hands the install-attribution stand-in: its start configuration, events identified
// by an event token, and advertising-revenue records.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/EnumNames.h"
#include "engine/storage/Json.h"

namespace engine {

enum class AttributionEnvironment { Sandbox, Production };
ZS_JSON_ENUM(AttributionEnvironment, {AttributionEnvironment::Sandbox, "Sandbox"},
             {AttributionEnvironment::Production, "Production"})

// The SDK's own log levels, most talkative first; Suppress silences it and needs allowSuppressLogLevel.
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };
ZS_JSON_ENUM(AttributionLogLevel, {AttributionLogLevel::Verbose, "Verbose"}, {AttributionLogLevel::Debug, "Debug"},
             {AttributionLogLevel::Info, "Info"}, {AttributionLogLevel::Warn, "Warn"},
             {AttributionLogLevel::Error, "Error"}, {AttributionLogLevel::Assert, "Assert"},
             {AttributionLogLevel::Suppress, "Suppress"})

struct AttributionConfig {
    std::string appToken;  // account configuration: never logged
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    // Without it a Suppress level falls back to Info, as the SDK does.
    bool allowSuppressLogLevel = false;
    bool sendInBackground = false;
    std::string externalDeviceId;
};

// Parameters keep the order they were added in; adding a key again replaces its value.
using AttributionParameters = std::vector<std::pair<std::string, std::string>>;
void SetAttributionParameter(AttributionParameters& parameters, std::string key, std::string value);
Json AttributionParametersJson(const AttributionParameters& parameters);

struct AttributionEvent {
    explicit AttributionEvent(std::string eventToken) : token(std::move(eventToken)) {}
    void AddCallbackParameter(std::string key, std::string value) {
        SetAttributionParameter(callbackParameters, std::move(key), std::move(value));
    }
    void AddPartnerParameter(std::string key, std::string value) {
        SetAttributionParameter(partnerParameters, std::move(key), std::move(value));
    }

    std::string token;
    AttributionParameters callbackParameters;
    AttributionParameters partnerParameters;
};

struct AdRevenueRecord {
    explicit AdRevenueRecord(std::string revenueSource) : source(std::move(revenueSource)) {}
    void SetRevenue(double amount, std::string currencyCode) {
        revenue = amount;
        currency = std::move(currencyCode);
    }
    void AddCallbackParameter(std::string key, std::string value) {
        SetAttributionParameter(callbackParameters, std::move(key), std::move(value));
    }
    void AddPartnerParameter(std::string key, std::string value) {
        SetAttributionParameter(partnerParameters, std::move(key), std::move(value));
    }

    std::string source;
    std::optional<double> revenue;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;
    AttributionParameters callbackParameters;
    AttributionParameters partnerParameters;
};

// The install's attribution, as the attribution-changed callback reports it.
struct AttributionInfo {
    std::string trackerToken;
    std::string trackerName;
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
    std::string clickLabel;
    std::string adid;
    std::string costType;
    std::string costCurrency;
    std::optional<double> costAmount;
    std::string fbInstallReferrer;
};

// The stand-in's script; the settings file's "attribution" section.
struct AttributionSettings {
    std::string advertisingId;  // what RequestAdvertisingId answers (empty: none)
    int answerDelayFrames = 1;
    // When set, reported through the attribution-changed callback this many frames after Start.
    std::optional<AttributionInfo> attributionOnStart;
};

}  // namespace engine
