#include "framework/core/pools/MyPooling.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace ZorvStudio {

using engine::GameObject;
using engine::Log;
using engine::StrCat;

void MyPooling::RegisterInstance() {
    Singleton::RegisterInstance();
    for (PoolItems& entry : poolItems) CreateSimpleItem(entry, entry.startAmount);
}

MyPooling::PoolItems* MyPooling::Entry(const PickupCurrency& currency, const char* caller) {
    for (PoolItems& entry : poolItems)
        if (entry.currency == currency) return &entry;
    Log::Error(StrCat("MyPooling.", caller, ": no pool entry for currency '", currency,
                      "'; add one to poolItems for every currency dropped as a pickup."));
    return nullptr;
}

void MyPooling::CreateSimpleItem(PoolItems& entry, int amount) {
    for (int i = 0; i < amount; ++i) {
        GameObject* copy = engine::Instantiate(entry.simpleItem, nullptr);
        if (!copy) return;
        IPoolPickup* pickup = copy->GetComponent<IPoolPickup>();
        if (!pickup) {
            Log::Error(StrCat("MyPooling: template '", entry.simpleItem.name(),
                              "' has no pickup component on its root; it cannot be pooled."));
            engine::Object::DestroyImmediate(copy);
            return;
        }
        // A mismatch hands out pickups of another currency under this key; said once per entry.
        if (!entry.currencyChecked) {
            entry.currencyChecked = true;
            if (pickup->pickupCurrency() != entry.currency)
                Log::Warning(StrCat("MyPooling: the entry for currency '", entry.currency, "' holds template '",
                                    entry.simpleItem.name(), "', whose pickup is '", pickup->pickupCurrency(),
                                    "'; set the entry's currency to the template's."));
        }
        entry.createdSimpleItems.push_back(copy);
        copy->SetActive(false);
        copy->transform()->SetParent(transform(), true);
        ++entry.currentAmount;
    }
}

// A free copy destroyed by other code cannot be handed out again.
void MyPooling::DropDeadCopies(PoolItems& entry) {
    std::erase_if(entry.createdSimpleItems, [](const engine::Ref<GameObject>& r) { return !r; });
    entry.currentAmount = static_cast<int>(entry.createdSimpleItems.size());
}

IPoolPickup* MyPooling::GetSimpleItem(const PickupCurrency& currency) {
    PoolItems* entry = Entry(currency, "GetSimpleItem");
    if (!entry) return nullptr;
    DropDeadCopies(*entry);
    if (entry->currentAmount <= 0) CreateSimpleItem(*entry, kGrowth);
    if (entry->createdSimpleItems.empty()) return nullptr;
    GameObject* copy = entry->createdSimpleItems.front().Get();
    copy->SetActive(true);
    --entry->currentAmount;
    entry->createdSimpleItems.erase(entry->createdSimpleItems.begin());
    return copy->GetComponent<IPoolPickup>();
}

void MyPooling::ToPool(IPoolPickup& item, const PickupCurrency& currency) {
    auto* component = dynamic_cast<engine::Component*>(&item);
    if (!component) {
        Log::Error("MyPooling.ToPool: the pickup is not a scene component; only pooled copies can go back.");
        return;
    }
    PoolItems* entry = Entry(currency, "ToPool");
    if (!entry) return;
    GameObject* obj = component->gameObject();
    engine::Ref<GameObject> ref(obj);
    if (std::find(entry->createdSimpleItems.begin(), entry->createdSimpleItems.end(), ref) !=
        entry->createdSimpleItems.end()) {
        Log::Warning(StrCat("MyPooling.ToPool: '", obj->name(), "' is already free; this return is ignored."));
        return;
    }
    ++entry->currentAmount;
    entry->createdSimpleItems.push_back(ref);
}

}  // namespace ZorvStudio
