#pragma once
// The purchase popup's values for one machine worker building ("worker_building_data").
#include <string>

#include "engine/storage/Json.h"

namespace ZorvStudio::RemoteConfigs {

struct WorkerBuildingData {
    int spendAmount = 10;                 // "spend_amount": money per payment step
    int diamondAmount = 0;                // "diamond_amount"
    int ticketAmount = 0;                 // "ticket_amount"
    int rewardedAmount = 1;               // "rewarded_amount": 0 hides the advertisement button
    int level = 1;                        // "level"
    std::string topText2 = "top2";        // "top_text2"
    std::string bottomText = "bottom";    // "bot_text"
    std::string bottomText2 = "bottom2";  // "bot_text2"

    bool operator==(const WorkerBuildingData&) const = default;
};

void from_json(const engine::Json& json, WorkerBuildingData& value);
void to_json(engine::Json& json, const WorkerBuildingData& value);

}  // namespace ZorvStudio::RemoteConfigs
