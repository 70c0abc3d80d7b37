#pragma once
// One progress counter with the milestones not yet reached plus the repeating ones.
#include <vector>

#include "engine/storage/Json.h"
#include "services/attribution/ProgressEventBlock.h"
#include "services/attribution/ProgressEventType.h"

namespace Game::Scripts {

struct ProgressEventContainer {
    ProgressEventType progressEventType = ProgressEventType::Rewarded;  // formerly "adjustRewardType"
    std::vector<ProgressEventBlock> adjustRewardBlockList;
    int progress = 0;

    // One more: every block whose target is the new value, or -1, reports; the ones with a
    // target leave the list.
    void IncreaseValue();

    bool operator==(const ProgressEventContainer&) const = default;
};

void to_json(engine::Json& json, const ProgressEventContainer& value);
void from_json(const engine::Json& json, ProgressEventContainer& value);

}  // namespace Game::Scripts
