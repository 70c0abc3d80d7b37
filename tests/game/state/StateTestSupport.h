/*
 * Gives the state and wallet tests a running engine on a temporary folder, sample catalogue data
 * and a way to count file writes. StateTest owns the folder and the engine, and its helpers reach
 * the store and hooks that are current at the time of the call. WalletTest adds a catalogue and
 * builds the wallet on request, so a test can put files or hooks in place first. The journal is
 * shared by the fakes and the listeners, which makes the order between them visible.
 */
#pragma once
// Shared pieces of the game-state tests: a fresh engine over a fresh folder, a small catalogue
// built in code, and recording fakes for the seams.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveSystem.h"
#include "game/state/GameStateHooks.h"
#include "game/state/IReadinessCounter.h"
#include "game/state/catalogue/CharacterItem.h"
#include "game/state/catalogue/Currency.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/state/wallet/IIdleBuilding.h"
#include "game/state/wallet/IdleEvents.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/FakeReadinessCounter.h"
#include "tests/support/game/WalletFixture.h"

namespace game_state_testing {

using namespace ZorvStudio::ArcadeIdleSystem;
namespace RemoteConfigs = ZorvStudio::RemoteConfigs;

using game_testing::MakeCurrency;

// n entries priced 100, 200, ... in the currency, with values 11, 12, ...
inline CharacterLevelUpgrade MakeTable(int n, const std::shared_ptr<Currency>& currency) {
    CharacterLevelUpgrade table;
    for (int i = 0; i < n; ++i) {
        Cost cost;
        cost.currency = currency;
        cost.amount = 100 * (i + 1);
        // Values start at 11, one above a new record's capacity of 10, so the first level already
        // shows a change.
        table.upgrades.push_back(std::make_shared<CharacterItemUpgrade>(cost, 11.0f + static_cast<float>(i)));
    }
    return table;
}

// Members are initialized in the order they are declared, and MakeCharacter reads money, so the
// currencies have to stay above the characters. Two catalogues hold different objects with equal
// ids, which lets a test tell matching by id from matching by pointer.
struct TestCatalogue {
    std::shared_ptr<Currency> money = MakeCurrency("money");
    std::shared_ptr<Currency> diamond = MakeCurrency("diamond");
    std::shared_ptr<Currency> ticket = MakeCurrency("ticket");
    std::shared_ptr<Currency> pizza = MakeCurrency("pizza");
    std::shared_ptr<CharacterItem> chef = MakeCharacter("chef", 3);
    std::shared_ptr<CharacterItem> worker = MakeCharacter("worker", 2);

    // Just CollectCapacity gets a table; upgrades of other types have none and are refused.
    std::shared_ptr<CharacterItem> MakeCharacter(const std::string& id, int levels) const {
        auto item = std::make_shared<CharacterItem>();
        item->id = id;
        item->cost.currency = money;
        item->upgradeDict.Set(CharacterLevelUpgradeType::CollectCapacity, MakeTable(levels, money));
        return item;
    }
    std::vector<std::shared_ptr<Currency>> currencies() const { return {money, diamond, ticket, pizza}; }
    std::vector<std::shared_ptr<CharacterItem>> characters() const { return {chef, worker}; }
};

using RecordingSplash = game_testing::FakeReadinessCounter;

// Answers with whatever kind and position the test sets on it.
class FakeBuilding : public engine::Behaviour, public IIdleBuilding {
public:
    BuildingType kind = BuildingType::Simple;
    engine::Vector3 where;
    BuildingType idleBuildingType() const override { return kind; }
    engine::Vector3 idleBuildingPosition() const override { return where; }
    std::string idleBuildingItemId() const override { return {}; }
};

// A fresh engine over a fresh folder; the journal outlives the engine's shutdown.
class StateTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    engine::testing::TempFolder folder;
    // Declared after folder because it needs the path when it is built; being destroyed in reverse
    // order, it also shuts down before the folder goes away.
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};

    engine::SaveStore& store() { return engine::SaveSystem::Store(); }
    // Dereferences the current hooks without a check, so they must exist when this is called.
    GameStateHooks& hooks() { return *GameStateHooks::Current(); }

    // Whole-file writes from now on. The store writes at the end of the frame, so reading the
    // count first writes what is pending, as the frame's end would.
    class WriteCount {
    public:
        explicit WriteCount(StateTest& test) : _test(test) {}
        // Comparing the counter with a number goes through this conversion, so a plain EXPECT_EQ
        // already includes the pending write.
        operator int() const {
            _test.store().Flush();
            return _count;
        }
        // Sets the number without flushing, so a write still pending is counted after the reset.
        WriteCount& operator=(int count) {
            _count = count;
            return *this;
        }
        void Add() { ++_count; }
        // Lets the test framework print the count in a failed check; it uses the same conversion
        // and therefore flushes as well.
        friend std::ostream& operator<<(std::ostream& out, const WriteCount& count) { return out << int(count); }

    private:
        StateTest& _test;
        int _count = 0;
    };

    // Writes what is pending before the hook is set, so earlier changes are not counted. The count
    // itself is not reset, so a second call in the same test carries on from the old number.
    WriteCount& CountWrites() {
        store().Flush();
        store().SetBeforeRenameHook([this] {
            _writes.Add();
            // True lets the store go on with the rename; the hook observes and does not block.
            return true;
        });
        return _writes;
    }

private:
    WriteCount _writes{*this};
};

// The wallet as the first scene builds it: catalogue, events and splash linked before it wakes.
class WalletTest : public StateTest {
protected:
    TestCatalogue catalogue;
    RecordingSplash* splash = nullptr;
    IdleEvents* events = nullptr;

    // Without the link, splash stays null and is passed on like that, which is how the
    // missing-splash case is made.
    IdleInventory* MakeWallet(bool linkSplash = true) {
        if (linkSplash) {
            splash = engine::GameObject::Create("Splash")->AddComponent<RecordingSplash>();
            splash->journal = &journal;
            // Evaluated when the report comes in, so the journal line shows how much money was
            // loaded by then.
            splash->line = [] { return "report money=" + std::to_string(IdleInventory::TotalMoney()); };
        }
        // Designated initializers have to follow the order in which the struct declares its
        // fields.
        game_testing::Wallet made = game_testing::MakeWallet({.money = catalogue.money,
                                                              .diamond = catalogue.diamond,
                                                              .ticket = catalogue.ticket,
                                                              .pizza = catalogue.pizza,
                                                              .currencies = catalogue.currencies(),
                                                              .characters = catalogue.characters(),
                                                              .splash = splash});
        events = made.events;
        return made.inventory;
    }
};

}  // namespace game_state_testing
