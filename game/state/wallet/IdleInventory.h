#pragma once
// The wallet and keeper of the idle game's saved state. Every change is saved at once. Its
// operations are static and work on the singleton; without one (quitting) they do nothing.
//
// The first scene's builder puts it on an object with IdleReferences and IdleEvents and sets
// the splash link before the object goes active: creation then migrates old files, builds the
// default state, loads and matches it, and reports once to the splash.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakInterface.h"
#include "framework/core/events/Singleton.h"
#include "framework/core/scene/ISaveData.h"
#include "game/state/IReadinessCounter.h"
#include "game/state/catalogue/CharacterItem.h"
#include "game/state/catalogue/CharacterLevelUpgradeType.h"
#include "game/state/catalogue/CostType.h"
#include "game/state/catalogue/CurrencyType.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/state/saved/IdleState.h"
#include "game/state/wallet/IdleEvents.h"

namespace ZorvStudio::ArcadeIdleSystem {

class IdleInventory : public Singleton<IdleInventory>, public ISaveData {
public:
    static constexpr std::string_view kObjectName = "IdleInventory";

    IdleState state;
    engine::Ref<IdleReferences> idleReferences;  // taken from this object when unset
    engine::Ref<IdleEvents> events;              // likewise
    std::string logStr = "(NEW INVENTORY)";
    engine::WeakInterface<IReadinessCounter> splash;

    engine::Event<> onMoneyEarned;
    engine::Event<> onMoneySpent;
    engine::Event<> onDiamondEarned;
    engine::Event<> onBuildingUnlocked;
    engine::Event<> onAnyUpgraded;
    engine::Event<> onTicketEarned;

    void RegisterInstance() override;

    // Totals and prices
    static int TotalMoney();
    static int TotalDiamond();
    static int TotalTicket();
    static bool CanBuy(int price);
    static bool CanBuy(int price, const std::shared_ptr<Currency>& currency);
    static bool CanBuy(int price, CurrencyType type);
    static bool CanBuy(int price, CostType type);
    static std::shared_ptr<Currency> GetCurrencyByType(CurrencyType type);
    static std::shared_ptr<Currency> GetCurrencyByCostType(CostType type);

    // Earning and spending; no currency means money.
    static void EarnMoney(int amount, std::shared_ptr<Currency> currency = nullptr);
    // The amount actually deducted.
    static int SpendMoney(int amount, std::shared_ptr<Currency> currency = nullptr);
    static int SpendCurrencyByType(int amount, CurrencyType type);
    static int SpendCurrencyByCostType(int amount, CostType type);

    // Characters
    static std::shared_ptr<Data::CharacterPersistData> GetCharacterData(const std::shared_ptr<CharacterItem>& item);
    static bool UpgradeCharacterLevel(const std::shared_ptr<CharacterItem>& item, int price,
                                      CharacterLevelUpgradeType type, bool isFree);
    static void OnCharacterBuy(const std::shared_ptr<CharacterItem>& item);
    static void OnCharacterLevelUpgrade(const std::shared_ptr<CharacterItem>& item);
    void InvokeOnAnyUpgraded() { onAnyUpgraded.Raise(); }

    // Buildings: components that implement IIdleBuilding.
    static void OnBuildingUnlock(engine::Behaviour* building);
    static void UpdateUnlockedBuildings(engine::Behaviour* building);
    static void OnBuildingLevelUpgrade(engine::Behaviour* building);
    // The nearest unlocked producer to the player closer than 4095; the first of equals wins.
    engine::Behaviour* GetClosestProducerForPlayer() const;
    const std::vector<engine::Ref<engine::Behaviour>>& UnlockedBuildings() const { return _unlockedBuildings; }
    const std::vector<engine::Ref<engine::Behaviour>>& UnlockedProducers() const { return _unlockedProducers; }
    const std::vector<engine::Ref<engine::Behaviour>>& UnlockedCrafters() const { return _unlockedCrafters; }

    // Persistence and remote data
    std::string DataKey() const override;
    void SaveData() override;
    void LoadData() override;
    // Merges remote character tables and saves when they changed; errors are logged.
    void LoadRemoteConfig();
    void SendLog() {}

private:
    void CreateDefaultData();
    IdleReferences* References() const;
    IdleEvents* Events() const;
    std::shared_ptr<Currency> MoneyCurrency() const;
    int TotalOf(const std::shared_ptr<Currency>& currency) const;
    // Takes up to `amount` from a currency that has a total; saves and tells listeners then.
    int Deduct(int amount, const std::shared_ptr<Currency>& currency);

    bool _isCreatedState = false;
    std::vector<engine::Ref<engine::Behaviour>> _unlockedBuildings;
    std::vector<engine::Ref<engine::Behaviour>> _unlockedProducers;
    std::vector<engine::Ref<engine::Behaviour>> _unlockedCrafters;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
