/*
 * Keeps the collectible counts in a list whose entries are made on first use. AddAmount and
 * RemoveAmount change a count through Entry, then Changed saves the whole list before it raises
 * the event, so listeners run after the save. The list is filled at registration and again at
 * start, just before saved data may replace it.
 */
#include "templates/runner/CollectibleManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/SaveSystem.h"

namespace Game::Scripts::Runner {

void CollectibleManager::RegisterInstance() {
    Singleton::RegisterInstance();
    FillTypes();
}

void CollectibleManager::Start() {
    FillTypes();
    LoadData();
}

void CollectibleManager::FillTypes() {
    for (int i = 1; i < CollectibleItem::kTypeCount; ++i) Entry(static_cast<CollectibleItem::Type>(i));
}

CurrencyItem& CollectibleManager::Entry(CollectibleItem::Type type) {
    for (CurrencyItem& item : currencies)
        if (item.type == type) return item;
    // The returned reference points into the vector, so a later call that adds an entry can leave
    // it dangling; use it at once.
    currencies.push_back(CurrencyItem{type, 0});
    return currencies.back();
}

void CollectibleManager::AddAmount(int amount, CollectibleItem::Type type) {
    Entry(type).amount += amount;
    Changed();
}

void CollectibleManager::RemoveAmount(int amount, CollectibleItem::Type type) {
    CurrencyItem& item = Entry(type);
    // A count of 3 less 5 gives max(0, -2) = 0.
    item.amount = std::max(0, item.amount - amount);
    Changed();
}

void CollectibleManager::Changed() {
    SaveData();
    if (onCurrencyChange) onCurrencyChange->Raise();
}

int CollectibleManager::GetCollectibleType1Amount() { return Entry(CollectibleItem::Type::CollectibleType1).amount; }

CurrencyItem CollectibleManager::MaxCurrencyItem() const {
    const CurrencyItem* best = nullptr;
    for (const CurrencyItem& item : currencies)
        if (item.type != CollectibleItem::Type::None && (!best || item.amount > best->amount)) best = &item;
    // With no entry other than None the result is a default item: type None, amount 0.
    return best ? *best : CurrencyItem{};
}

CurrencyItem CollectibleManager::MinCurrencyItem() const {
    const CurrencyItem* best = nullptr;
    for (const CurrencyItem& item : currencies)
        if (item.type != CollectibleItem::Type::None && (!best || item.amount < best->amount)) best = &item;
    return best ? *best : CurrencyItem{};
}

std::shared_ptr<CollectibleItem> CollectibleManager::ItemOf(CollectibleItem::Type type) const {
    // The type's number is the index, so CollectibleType1 needs slot 1 and slot 0 belongs to None.
    const auto index = static_cast<size_t>(type);
    if (index < allCollectableItems.size() && allCollectableItems[index]) return allCollectableItems[index];
    engine::Log::Error(engine::StrCat("CollectibleManager: allCollectableItems has no entry for collectible type ",
                                      static_cast<int>(type), "; add one at that index. The collectible has no item."));
    return nullptr;
}

void CollectibleManager::SaveData() { engine::SaveSystem::Store().Save(kDataKey, currencies, kDataKey); }

void CollectibleManager::LoadData() {
    engine::SaveStore& store = engine::SaveSystem::Store();
    // A save replaces the whole list; a type it lacks has no entry until Entry makes one.
    if (store.KeyExists(kDataKey, kDataKey)) currencies = store.Load(kDataKey, kDataKey, currencies);
}

}  // namespace Game::Scripts::Runner
