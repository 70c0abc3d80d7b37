#pragma once
// The pool of ground pickups, one free list per currency, growing ten copies at a time.
#include <string_view>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "framework/core/events/Singleton.h"
#include "framework/core/pools/IPoolPickup.h"

namespace ZorvStudio {

class MyPooling final : public Singleton<MyPooling> {
public:
    static constexpr std::string_view kObjectName = "MyPooling";
    static constexpr int kGrowth = 10;

    struct PoolItems {
        PickupCurrency currency;  // the key: the currency of the template's pickup
        engine::Prefab simpleItem;
        int startAmount = 0;
        int currentAmount = 0;  // always the length of createdSimpleItems
        std::vector<engine::Ref<engine::GameObject>> createdSimpleItems;
        bool currencyChecked = false;  // the template's own currency was compared with the key
    };

    explicit MyPooling(std::vector<PoolItems> items = {}) : poolItems(std::move(items)) {}

    std::vector<PoolItems> poolItems;

    void RegisterInstance() override;

    // The oldest free pickup of the currency, active; ten more are made when none is free. Null
    // with an error for a currency that has no entry.
    IPoolPickup* GetSimpleItem(const PickupCurrency& currency);
    // Gives a pickup back; its owner has already reset, re-parented and deactivated it. A pickup
    // that is already free is ignored with a warning.
    void ToPool(IPoolPickup& item, const PickupCurrency& currency);

private:
    PoolItems* Entry(const PickupCurrency& currency, const char* caller);
    void CreateSimpleItem(PoolItems& entry, int amount);
    void DropDeadCopies(PoolItems& entry);
};

}  // namespace ZorvStudio
