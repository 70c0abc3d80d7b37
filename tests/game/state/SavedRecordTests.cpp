/*
 * Checks that the player's saved records survive a trip through the save store and that they
 * change by their own rules in memory. Tests build an IdleState or a building record from the
 * fixture's catalogue, save it, and compare either the loaded record or the raw text with what
 * went in. The store's Save takes key, value and file, while Load takes key, file and a
 * default-made value. Links to catalogue objects are not part of the file, so a freshly loaded
 * record has none until it is matched again. Further tests pin the limits of amounts and upgrade
 * levels.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "StateTestSupport.h"
#include "engine/storage/SaveSystem.h"
#include "game/state/saved/BuildingPersistData.h"
#include "game/state/saved/CharacterPersistData.h"
#include "game/state/saved/IdleFiles.h"
#include "game/state/saved/IdleState.h"

namespace game_state_testing {
namespace {

using Data::BuildingPersistData;
using Data::CharacterPersistData;

class SavedRecordTest : public StateTest {
protected:
    TestCatalogue catalogue;

    // Leaves the chef one level up, so a saved state holds an upgraded record next to the
    // untouched worker.
    IdleState ThreeCurrenciesTwoCharacters() {
        IdleState state =
            IdleState::CreateState({catalogue.money, catalogue.diamond, catalogue.ticket}, catalogue.characters());
        state.AddAmount(catalogue.money, 120);
        state.AddAmount(catalogue.diamond, 7);
        state.AddAmount(catalogue.ticket, 3);
        state.characters.Find("chef")->get()->UpgradeLevel(CharacterLevelUpgradeType::CollectCapacity);
        return state;
    }

    // The two levels differ in all their numbers, so mixed-up entries show: costs 1000 and 2000,
    // input 8 and 9, output 9 and 10, duration 0.5 and 0.4.
    std::shared_ptr<BuildingItem> MakeBuilding() {
        auto item = std::make_shared<BuildingItem>();
        item->id = "dough";
        item->cost.currency = catalogue.money;
        item->cost.amount = 500;
        for (int i = 0; i < 2; ++i) {
            auto entry = std::make_shared<BuildingLevelUpgrade>();
            entry->cost.amount = 1000 * (i + 1);
            entry->inputCapacity = 8 + i;
            entry->outputCapacity = 9 + i;
            entry->produceDuration = 0.5f - 0.1f * static_cast<float>(i);
            item->upgrades.push_back(entry);
        }
        return item;
    }
};

// Two record types go to two files, and the file names are checked as literals because a changed
// name would leave existing saves unread.
TEST_F(SavedRecordTest, StateAndBuildingSaveAndLoadBackEqual) {
    IdleState state = ThreeCurrenciesTwoCharacters();
    const std::string inventory = IdleFiles::Inventory();
    ASSERT_EQ(inventory, "V1_Inventory");
    ASSERT_TRUE(store().Save(inventory, state, inventory));
    BuildingPersistData building(true, false, MakeBuilding());
    building.cost.paidAmount = 120;
    ASSERT_TRUE(store().Save("dough", building, IdleFiles::Buildings()));

    ASSERT_TRUE(store().FileExists("V1_Inventory"));
    ASSERT_TRUE(store().FileExists("V1_Buildings"));
    IdleState loaded = store().Load(inventory, inventory, IdleState{});
    // Comparing the JSON forms covers the fields that are written and leaves out those that are
    // not, such as currencyTotals.
    EXPECT_EQ(engine::Json(loaded), engine::Json(state));
    EXPECT_EQ(loaded.currencies.size(), 3u);
    EXPECT_EQ(*loaded.currencies.Find("money"), 120);
    EXPECT_TRUE(loaded.currencyTotals.empty());  // until Match
    auto chef = *loaded.characters.Find("chef");
    EXPECT_EQ(chef->upgrades.Find("CollectCapacity")->currentLevel, 1);
    // The chef's table starts at 11, so one level lifts the capacity from its initial 10 to 11.
    EXPECT_EQ(chef->collectCapacity, 11);
    // The catalogue link is not stored, so it is null straight after loading.
    EXPECT_EQ(chef->idleItem(), nullptr);

    BuildingPersistData loadedBuilding = store().Load("dough", "V1_Buildings", BuildingPersistData{});
    EXPECT_EQ(engine::Json(loadedBuilding), engine::Json(building));
    EXPECT_EQ(loadedBuilding.cost.paidAmount, 120);
    EXPECT_EQ(loadedBuilding.upgrades.size(), 2u);
}

TEST_F(SavedRecordTest, RawTextHoldsSavedFieldsInOrderAndNoCatalogueLinks) {
    ASSERT_TRUE(store().Save("V1_Inventory", ThreeCurrenciesTwoCharacters(), "V1_Inventory"));
    ASSERT_TRUE(store().Save("dough", BuildingPersistData(true, true, MakeBuilding()), "V1_Buildings"));
    const std::string text = store().LoadRawString("V1_Inventory");
    // Searches for the keys one after another, each from the place of the last match, so a key
    // that appears too early in the text fails. The quotes around the key keep "id" from matching
    // the start of a longer name. ASSERT_NE leaves just this lambda, which therefore has to return
    // void.
    auto ordered = [&](const std::string& raw, std::vector<std::string> keys) {
        size_t at = 0;
        for (const auto& key : keys) {
            size_t found = raw.find("\"" + key + "\"", at);
            ASSERT_NE(found, std::string::npos) << key;
            // The next search starts on this match and not behind it, so two equal names in a row
            // would both find the same text. The list has "upgrades" twice, but "CollectCapacity"
            // stands between them.
            at = found;
        }
    };
    // The first "upgrades" is the character's set of tables, the second the entry list inside the
    // CollectCapacity table.
    ordered(text, {"currencies",    "characters",      "chef",         "id",           "collectCapacity",
                   "movementSpeed", "collectDuration", "dropDuration", "workerCount",  "income",
                   "upgrades",      "CollectCapacity", "upgrades",     "cost",         "isFibonacciIncrement",
                   "costType",      "amount",          "paidAmount",   "rewardAmount", "paidRewardAmount",
                   "value",         "currentLevel",    "worker"});
    // Catalogue objects and derived totals must stay out of the file; the colon restricts this
    // search to a key.
    EXPECT_EQ(text.find("\"currency\":"), std::string::npos);
    EXPECT_EQ(text.find("currencyTotals"), std::string::npos);
    EXPECT_EQ(text.find("idleItem"), std::string::npos);
    EXPECT_EQ(text.find("IdleItem"), std::string::npos);
    const std::string buildings = store().LoadRawString("V1_Buildings");
    ordered(buildings, {"id", "currentLevel", "upgrades", "available", "unlocked", "inputCapacity", "outputCapacity",
                        "produceDuration", "cost"});
    EXPECT_EQ(buildings.find("\"currency\":"), std::string::npos);
}

TEST_F(SavedRecordTest, CharactersKeepTheirOrderAndNewRecordsComeLast) {
    auto baker = catalogue.MakeCharacter("baker", 1);
    // Worker before chef is neither alphabetical nor the catalogue's own order, so the final check
    // would notice either kind of sorting.
    IdleState state = IdleState::CreateState(catalogue.currencies(), {catalogue.worker, catalogue.chef});
    ASSERT_TRUE(store().Save("V1_Inventory", state, "V1_Inventory"));
    IdleState loaded = store().Load("V1_Inventory", "V1_Inventory", IdleState{});
    // The loaded state has no baker, so this request creates the record and links it to the item;
    // asking again returns the same record.
    auto made = loaded.GetCharacterDataBy(baker);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->idleItem(), baker);
    EXPECT_EQ(loaded.GetCharacterDataBy(baker), made);
    // A null item gives null and adds no record, as the three ids at the end confirm.
    EXPECT_EQ(loaded.GetCharacterDataBy(nullptr), nullptr);
    ASSERT_TRUE(store().Save("V1_Inventory", loaded, "V1_Inventory"));
    IdleState again = store().Load("V1_Inventory", "V1_Inventory", IdleState{});
    std::vector<std::string> ids;
    for (const auto& [id, record] : again.characters) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<std::string>{"worker", "chef", "baker"}));
}

// Taking 50 from 20 gives 0, not -30. The total looked up by currency and the saved table looked
// up by id must agree on it.
TEST_F(SavedRecordTest, AddAmountClampsToZeroAndIntMax) {
    IdleState state;
    state.AddAmount(catalogue.money, 20);
    state.AddAmount(catalogue.money, -50);
    EXPECT_EQ(state.GetCurrencyAmountBy(catalogue.money), 0);
    EXPECT_EQ(*state.currencies.Find("money"), 0);
    state.AddAmount(catalogue.money, 2147483000);
    // 2147483000 + 2000 is 2147485000, which is above 2147483647, so the amount stays at that
    // limit.
    state.AddAmount(catalogue.money, 2000);  // would wrap in 32 bits
    EXPECT_EQ(state.GetCurrencyAmountBy(catalogue.money), 2147483647);
    // A currency that was never added reads as 0.
    EXPECT_EQ(state.GetCurrencyAmountBy(catalogue.pizza), 0);
}

TEST_F(SavedRecordTest, NewCharacterRecordSharesTheCatalogueEntries) {
    CharacterPersistData record(catalogue.chef);
    auto& table = *record.upgrades.Find("CollectCapacity");
    auto& source = *catalogue.chef->upgradeDict.Find(CharacterLevelUpgradeType::CollectCapacity);
    ASSERT_EQ(table.upgrades.size(), 3u);
    // The record's table is a copy, but its entries are the same shared objects as the
    // catalogue's. Writing to an entry through the record therefore changes the catalogue too, as
    // the 42 below shows.
    EXPECT_EQ(table.upgrades[0], source.upgrades[0]);
    table.upgrades[1]->value = 42.0f;
    EXPECT_EQ(source.upgrades[1]->value, 42.0f);

    ASSERT_TRUE(store().Save("chef", record, "Characters"));
    CharacterPersistData loaded = store().Load("chef", "Characters", CharacterPersistData{});
    // Loading builds its own entries, so the sharing ends once a record comes from a file.
    EXPECT_NE(loaded.upgrades.Find("CollectCapacity")->upgrades[0], source.upgrades[0]);
}

// Runs one single-level table per type and checks all the fields after it, so a value that lands
// in the wrong field is caught as well as one that is missing.
TEST_F(SavedRecordTest, UpgradeLevelAppliesEachTypeToItsField) {
    struct Case {
        CharacterLevelUpgradeType type;
        float value;
    };
    // 12.9 shows that the capacity is cut to 12 and not rounded to 13. Count has a table here too:
    // its upgrade succeeds but touches none of the checked fields.
    const Case cases[] = {
        {CharacterLevelUpgradeType::CollectCapacity, 12.9f}, {CharacterLevelUpgradeType::MovementSpeed, 7.5f},
        {CharacterLevelUpgradeType::CollectDuration, 0.3f},  {CharacterLevelUpgradeType::DropDuration, 0.2f},
        {CharacterLevelUpgradeType::ProfitUp, 1.5f},         {CharacterLevelUpgradeType::Count, 4.0f},
    };
    for (const Case& c : cases) {
        auto item = std::make_shared<CharacterItem>();
        item->id = "x";
        CharacterLevelUpgrade table;
        table.upgrades.push_back(std::make_shared<CharacterItemUpgrade>(Cost{}, c.value));
        item->upgradeDict.Set(c.type, table);
        CharacterPersistData record(item);
        CharacterPersistData before = record;
        ASSERT_TRUE(record.UpgradeLevel(c.type)) << MemberName(c.type);
        // In each line the second number is the field's starting value, expected whenever another
        // type was upgraded.
        EXPECT_EQ(record.collectCapacity, c.type == CharacterLevelUpgradeType::CollectCapacity ? 12 : 10);
        EXPECT_EQ(record.movementSpeed, c.type == CharacterLevelUpgradeType::MovementSpeed ? 7.5f : 6.0f);
        EXPECT_EQ(record.collectDuration, c.type == CharacterLevelUpgradeType::CollectDuration ? 0.3f : 0.5f);
        EXPECT_EQ(record.dropDuration, c.type == CharacterLevelUpgradeType::DropDuration ? 0.2f : 0.5f);
        EXPECT_EQ(record.income, c.type == CharacterLevelUpgradeType::ProfitUp ? 1.5f : 1.0f);
        EXPECT_EQ(record.workerCount, 0.0f);
    }
}

// The chef has three entries, 11 to 13, so the fourth call is refused and both level and capacity
// stay where they were. A type without a table is refused as well, and asking for it must not
// create an empty one.
TEST_F(SavedRecordTest, UpgradeLevelStopsAtTheTableEndAndWithoutATable) {
    CharacterPersistData record(catalogue.chef);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(record.UpgradeLevel(CharacterLevelUpgradeType::CollectCapacity));
    EXPECT_FALSE(record.UpgradeLevel(CharacterLevelUpgradeType::CollectCapacity));
    EXPECT_EQ(record.upgrades.Find("CollectCapacity")->currentLevel, 3);
    EXPECT_EQ(record.collectCapacity, 13);
    EXPECT_FALSE(record.UpgradeLevel(CharacterLevelUpgradeType::MovementSpeed));
    EXPECT_EQ(record.movementSpeed, 6.0f);
    EXPECT_FALSE(record.upgrades.Contains("MovementSpeed"));
}

TEST_F(SavedRecordTest, UpgradeLevelOfATypeOutsideTheEnumThrowsNamingType) {
    CharacterPersistData record(catalogue.chef);
    try {
        record.UpgradeLevel(static_cast<CharacterLevelUpgradeType>(42));
        FAIL() << "no error for an unknown type";
    } catch (const std::out_of_range& e) {
        // rfind with position 0 tests for a prefix: the message has to begin with the type's
        // number.
        EXPECT_EQ(std::string(e.what()).rfind("type: 42", 0), 0u) << e.what();
    }
    // The error must come before any field is changed.
    EXPECT_EQ(record.collectCapacity, 10);
}

// Unlike a character record, a building record makes new upgrade entries. Its cost is a copy as
// well, so paying into the record leaves the catalogue item at 0, while the currency inside the
// cost is still the shared object.
TEST_F(SavedRecordTest, BuildingRecordCopiesTheCostAndMakesNewEntries) {
    auto item = MakeBuilding();
    BuildingPersistData record(true, false, item);
    EXPECT_EQ(record.id, "dough");
    EXPECT_EQ(record.cost.currency, catalogue.money);
    record.cost.paidAmount = 10;
    EXPECT_EQ(item->cost.paidAmount, 0);
    ASSERT_EQ(record.upgrades.size(), 2u);
    EXPECT_NE(record.upgrades[0], item->upgrades[0]);
    EXPECT_EQ(record.upgrades[1]->cost.amount, 2000);
    // The first level's input capacity is 8, but creating the record does not apply it; the field
    // keeps its initial 5.
    EXPECT_EQ(record.inputCapacity, 5);
    EXPECT_EQ(record.idleItem(), item);
}

}  // namespace
}  // namespace game_state_testing
