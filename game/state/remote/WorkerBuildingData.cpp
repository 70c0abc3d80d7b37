/*
 * Moves the popup's amounts, level and texts between the struct and a JSON object. The two
 * functions must list the same members under the same keys, or a written value is not found again
 * on reading.
 */
#include "game/state/remote/WorkerBuildingData.h"

#include "game/state/remote/RemoteRecordRead.h"

namespace ZorvStudio::RemoteConfigs {

void from_json(const engine::Json& json, WorkerBuildingData& value) {
    RequireObject(json, "WorkerBuildingData");
    ReadMember(json, "spend_amount", value.spendAmount);
    ReadMember(json, "diamond_amount", value.diamondAmount);
    ReadMember(json, "ticket_amount", value.ticketAmount);
    ReadMember(json, "rewarded_amount", value.rewardedAmount);
    ReadMember(json, "level", value.level);
    ReadMember(json, "top_text2", value.topText2);
    // The JSON keys shorten "bottom" to "bot", unlike the field names; to_json uses the same short
    // form.
    ReadMember(json, "bot_text", value.bottomText);
    ReadMember(json, "bot_text2", value.bottomText2);
}

void to_json(engine::Json& json, const WorkerBuildingData& value) {
    // Replaces whatever the target held, so no earlier members remain.
    json = engine::Json::object();
    json["spend_amount"] = value.spendAmount;
    json["diamond_amount"] = value.diamondAmount;
    json["ticket_amount"] = value.ticketAmount;
    json["rewarded_amount"] = value.rewardedAmount;
    json["level"] = value.level;
    json["top_text2"] = value.topText2;
    json["bot_text"] = value.bottomText;
    json["bot_text2"] = value.bottomText2;
}

}  // namespace ZorvStudio::RemoteConfigs
