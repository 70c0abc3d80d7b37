/*
 * Describes the compliance prompts of an open answer: four separate entries of one shape, each of
 * which the server may leave out.
 */
#pragma once
#include <string>

#include "engine/storage/JsonRecord.h"
#include "sdk/data/WireJson.h"

namespace Vestrel {

// The compliance entries of the open answer; an absent one is written as defaults.
struct BaseComplianceData {
    // Starts false with the texts empty, so an absent entry written as defaults reads as not
    // required.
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
    // Each entry is optional on its own, so one can be present while the others are not.
    Maybe<BaseComplianceData> tos;
    Maybe<BaseComplianceData> ccpa;
    Maybe<BaseComplianceData> gdpr;
    Maybe<BaseComplianceData> blocked;
};
ZS_JSON_RECORD(ComplianceGroup, ZS_FIELD(tos), ZS_FIELD(ccpa), ZS_FIELD(gdpr), ZS_FIELD(blocked))

}  // namespace Vestrel
