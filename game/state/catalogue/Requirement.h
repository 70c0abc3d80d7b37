/*
 * Describes conditions as a list of prices joined by a single operand.
 */
#pragma once
// Designer records without behaviour.
#include <vector>

#include "game/state/catalogue/Cost.h"

namespace ZorvStudio::ArcadeIdleSystem {

enum class RequirementType { Currency = 0, Rewarded = 1 };
enum class RequirementOperand { And = 0, Or = 1 };

struct Requirement {
    RequirementType requirementType = RequirementType::Currency;
    Cost cost;
    // Separate from cost.rewardAmount; nothing here keeps the two equal.
    int rewardAmount = 0;
};

struct RequirementGroup {
    // Applies to the whole list, so And and Or cannot be mixed within one group.
    RequirementOperand groupOperand = RequirementOperand::And;
    std::vector<Requirement> requirements;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
