#pragma once
// A price, copied by value. The currency link is never saved; it is restored from the catalogue.
#include <algorithm>
#include <limits>
#include <memory>

#include "engine/storage/JsonRecord.h"
#include "game/state/catalogue/CostType.h"
#include "game/state/catalogue/Currency.h"

namespace ZorvStudio::ArcadeIdleSystem {

struct Cost {
    bool isFibonacciIncrement = false;
    CostType costType = CostType::Currency;
    std::shared_ptr<Currency> currency;
    int amount = 0;
    int paidAmount = 0;
    int rewardAmount = 0;  // rewarded advertisements to watch
    int paidRewardAmount = 0;

    // Negative when overpaid; callers compare with 0. Amounts come from files and remote tables,
    // so these saturate at the int range instead of overflowing.
    int RemainingAmount() const { return Saturated(static_cast<long long>(amount) - paidAmount); }
    int RemainingRewardAmount() const { return Saturated(static_cast<long long>(rewardAmount) - paidRewardAmount); }

    static int Fib(int amount, int multiplier) {
        return Saturated(static_cast<long long>(amount) * (static_cast<long long>(multiplier) + 1));
    }

    static int Saturated(long long value) {
        return static_cast<int>(
            std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    bool operator==(const Cost&) const = default;
};

ZS_JSON_RECORD(Cost, ZS_FIELD(isFibonacciIncrement), ZS_FIELD(costType), ZS_FIELD(amount), ZS_FIELD(paidAmount),
               ZS_FIELD(rewardAmount), ZS_FIELD(paidRewardAmount))

}  // namespace ZorvStudio::ArcadeIdleSystem
