// The wallet's state, a building record and the preferences read from any bytes, matched with a
// catalogue, changed and saved again.
#include "engine/storage/SaveStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/state/saved/BuildingPersistData.h"
#include "game/state/saved/IdleState.h"
#include "game/state/saved/Managers/PersistData.h"

namespace {

using namespace ZorvStudio::ArcadeIdleSystem;

// Stands in for the designers' catalogue: two currencies and one character, which the loaded state
// is matched with.
struct Catalogue {
    std::shared_ptr<Currency> money = Make<Currency>("money");
    std::shared_ptr<Currency> diamond = Make<Currency>("diamond");
    std::shared_ptr<CharacterItem> chef = Make<CharacterItem>("chef");

    // Sets nothing but the id; the other fields keep their defaults.
    template <typename T>
    static std::shared_ptr<T> Make(const char* id) {
        auto item = std::make_shared<T>();
        item->id = id;
        return item;
    }
    Catalogue() {
        CharacterLevelUpgrade table;
        // Gives three upgrades costing 100, 200 and 300 money, with the values 10, 11 and 12.
        for (int i = 0; i < 3; ++i) {
            Cost cost;
            cost.currency = money;
            cost.amount = 100 * (i + 1);
            table.upgrades.push_back(std::make_shared<CharacterItemUpgrade>(cost, 10.0f + static_cast<float>(i)));
        }
        // CollectCapacity is the one type given a table here, so the queries for the other types
        // below go to a character without one.
        chef->upgradeDict.Set(CharacterLevelUpgradeType::CollectCapacity, table);
        chef->cost.currency = money;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    // Built at the first input and shared by the later ones. The const covers the pointers, not
    // the items behind them, so a change made to an item would carry over to the next input.
    static const Catalogue catalogue;
    const auto& folder = fuzz::FreshScratch();
    const auto parts = fuzz::Parts(fuzz::Text(data, size), 3);
    // Missing parts are written as empty files, so the store meets an empty file here rather than
    // an absent one.
    fuzz::WriteFile(folder / "V1_Inventory", parts[0]);
    fuzz::WriteFile(folder / "V1_Buildings", parts[1]);
    fuzz::WriteFile(folder / "PersistData", parts[2]);
    engine::SaveStore store(folder);

    IdleState state = store.Load("V1_Inventory", "V1_Inventory", IdleState{});
    // Comes before the lookups, which use the catalogue's own objects as keys.
    state.Match({catalogue.money, catalogue.diamond}, {catalogue.chef});
    state.AddAmount(catalogue.money, 1);
    state.GetCurrencyAmountBy(catalogue.diamond);
    if (auto record = state.GetCharacterDataBy(catalogue.chef)) {
        for (auto type : {CharacterLevelUpgradeType::CollectCapacity, CharacterLevelUpgradeType::MovementSpeed,
                          CharacterLevelUpgradeType::Count})
            record->UpgradeLevel(type);
        record->ToString();
    }
    store.Save("V1_Inventory", state, "V1_Inventory");

    auto building = store.Load("oven", "V1_Buildings", Data::BuildingPersistData{});
    building.IsMaxLevel();
    building.CurrentUpgrade();
    building.NextUpgrade();
    building.cost.RemainingAmount();
    building.cost.RemainingRewardAmount();
    Cost::Fib(building.cost.amount, building.currentLevel);
    // Entries of a loaded list can be null, hence the test.
    for (const auto& entry : building.upgrades)
        if (entry) entry->IsCompleted();
    store.Save("oven", building, "V1_Buildings");

    auto prefs = store.Load("PersistData", "PersistData", Game::Scripts::Managers::PersistData{});
    store.Save("PersistData", prefs, "PersistData");
    return 0;
}
