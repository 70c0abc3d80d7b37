#pragma once
// The runner level's collectible counts, one per type, saved under "CollectibleData" on every
// change and read back at start.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/events/Singleton.h"
#include "framework/core/events/VoidEvent.h"
#include "framework/core/scene/ISaveData.h"
#include "templates/runner/CollectibleItem.h"
#include "templates/runner/CurrencyItem.h"

namespace Game::Scripts::Runner {

class CollectibleManager : public ZorvStudio::Singleton<CollectibleManager>, public ZorvStudio::ISaveData {
public:
    static constexpr std::string_view kObjectName = "CollectibleManager";
    static constexpr const char* kDataKey = "CollectibleData";

    CollectibleManager() { dontDestroy = false; }

    std::vector<CurrencyItem> currencies;
    std::vector<std::shared_ptr<CollectibleItem>> allCollectableItems;
    std::shared_ptr<ZorvStudio::VoidEvent> onCurrencyChange;

    void RegisterInstance() override;
    void Start() override;

    void AddAmount(int amount, CollectibleItem::Type type);
    // Never below 0.
    void RemoveAmount(int amount, CollectibleItem::Type type);
    int GetCollectibleType1Amount();
    // The entries other than None with the largest and the smallest count (the first on a tie).
    CurrencyItem MaxCurrencyItem() const;
    CurrencyItem MinCurrencyItem() const;
    // The catalogue entry of the type, or null (logged) when the catalogue has none.
    std::shared_ptr<CollectibleItem> ItemOf(CollectibleItem::Type type) const;

    std::string DataKey() const override { return kDataKey; }
    void SaveData() override;
    void LoadData() override;

private:
    void FillTypes();
    CurrencyItem& Entry(CollectibleItem::Type type);
    void Changed();
};

}  // namespace Game::Scripts::Runner
