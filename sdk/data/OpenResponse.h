#pragma once
// The back-end's answers: the open call's record and the health record.
#include <cstdint>
#include <string>

#include "engine/storage/JsonRecord.h"
#include "sdk/data/AppSettings.h"
#include "sdk/data/WireJson.h"

namespace Vestrel {

struct BaseComplianceData {
    bool isRequired = false;
    std::string title;
    std::string content;
    std::string privacyPolicyText;
    std::string privacyPolicyUrl;
    std::string termsOfServiceText;
    std::string termsOfServiceUrl;
    std::string textActionButton;
};
ZS_JSON_RECORD(BaseComplianceData, ZS_FIELD(isRequired), ZS_FIELD(title), ZS_FIELD(content),
               ZS_FIELD(privacyPolicyText), ZS_FIELD(privacyPolicyUrl), ZS_FIELD(termsOfServiceText),
               ZS_FIELD(termsOfServiceUrl), ZS_FIELD(textActionButton))

struct ComplianceGroup {
    Maybe<BaseComplianceData> tos;
    Maybe<BaseComplianceData> ccpa;
    Maybe<BaseComplianceData> gdpr;
    Maybe<BaseComplianceData> blocked;
};
ZS_JSON_RECORD(ComplianceGroup, ZS_FIELD(tos), ZS_FIELD(ccpa), ZS_FIELD(gdpr), ZS_FIELD(blocked))

struct OpenResponse {
    std::string vestrelId;
    std::string token;
    AppSettings settings = AppSettings::Default();
    ComplianceGroup compliance;
};
ZS_JSON_RECORD(OpenResponse, ZS_FIELD(vestrelId), ZS_FIELD(token), ZS_FIELD(settings), ZS_FIELD(compliance))

struct HealthResponse {
    int retryPeriod = 300;
    int retryCount = 2;
    int64_t timestamp = 0;
};
ZS_JSON_RECORD(HealthResponse, ZS_FIELD(retryPeriod), ZS_FIELD(retryCount), ZS_FIELD(timestamp))

// A finished direct-path call: status, the transport's error text, the two error kinds and the
// decoded body (none for an empty body).
template <typename T>
struct Response {
    int64_t responseCode = 0;
    std::string message;
    bool isNetworkError = false;
    bool isHttpError = false;
    std::optional<T> data;
};

}  // namespace Vestrel
