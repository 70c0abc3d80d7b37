/*
 * Advances one progress counter, reports the milestone blocks that its new value reaches, and
 * converts the counter to and from JSON. A step has two passes: due blocks are copied out first,
 * then each is reported and, if it has a fixed target, erased from the list. The JSON reader
 * leaves a field as it was when its key is absent.
 */
#include "services/attribution/ProgressEventContainer.h"

#include <algorithm>

#include "engine/storage/JsonConvert.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/managers/AccountSettings.h"

namespace Game::Scripts {

std::string ProgressEventBlock::Token() const {
    // androidKey wins over the token looked up by name; an empty result means that no event is
    // sent.
    if (!androidKey.empty()) return androidKey;
    if (name.empty()) return {};
    return Managers::AccountSettings::Current().MilestoneToken(name);
}

void ProgressEventContainer::IncreaseValue() {
    ++progress;
    // Copies, because the erase below invalidates iterators into the list. With targets 3, 5 and
    // -1 and progress going from 2 to 3, the blocks 3 and -1 are due, and 5 and -1 stay.
    std::vector<ProgressEventBlock> due;
    for (const auto& block : adjustRewardBlockList)
        if (block.target == progress || block.target == -1) due.push_back(block);
    for (const auto& block : due) {
        auto it = std::find(adjustRewardBlockList.begin(), adjustRewardBlockList.end(), block);
        if (it == adjustRewardBlockList.end()) continue;
        const std::string token = block.Token();
        if (auto* analytics = Managers::AnalyticsManager::Instance(); analytics && !token.empty())
            analytics->SendProgressRewardedEvent(token);
        if (block.target != -1) adjustRewardBlockList.erase(it);
    }
}

void to_json(engine::Json& json, const ProgressEventContainer& value) {
    json = engine::Json::object();
    json["progressEventType"] = value.progressEventType;
    json["adjustRewardBlockList"] = value.adjustRewardBlockList;
    json["progress"] = value.progress;
}

void from_json(const engine::Json& json, ProgressEventContainer& value) {
    if (!json.is_object()) throw std::invalid_argument("a progress container is read from an object");
    if (json.contains("progressEventType")) {
        json.at("progressEventType").get_to(value.progressEventType);
    } else if (json.contains("adjustRewardType")) {
        json.at("adjustRewardType").get_to(value.progressEventType);
    }
    if (json.contains("adjustRewardBlockList")) json.at("adjustRewardBlockList").get_to(value.adjustRewardBlockList);
    if (json.contains("progress")) json.at("progress").get_to(value.progress);
}

}  // namespace Game::Scripts
