#pragma once
// The kinds of progress that attribution hears of. Interstitial is part of the stored format;
// nothing in this game advances it.
#include "engine/storage/EnumNames.h"

namespace Game::Scripts {

enum class ProgressEventType { Rewarded = 0, Interstitial = 1, TimeSpent = 2 };

ZS_JSON_ENUM(ProgressEventType, {ProgressEventType::Rewarded, "Rewarded"},
             {ProgressEventType::Interstitial, "Interstitial"}, {ProgressEventType::TimeSpent, "TimeSpent"})

}  // namespace Game::Scripts
