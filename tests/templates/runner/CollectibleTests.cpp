// Collectibles and their manager's saved counts.
#include <gtest/gtest.h>

#include "engine/storage/SaveSystem.h"
#include "templates/runner/Collectible.h"
#include "templates/runner/CollectibleManager.h"
#include "tests/templates/runner/RunnerFixture.h"

using namespace runner_testing;
using Game::Scripts::Runner::Collectible;
using Game::Scripts::Runner::CollectibleItem;
using Game::Scripts::Runner::CollectibleManager;
using Type = Game::Scripts::Runner::CollectibleItem::Type;

namespace {

struct CollectibleTest : RunnerTest {
    CollectibleManager* manager = nullptr;
    RaiseCounter changes;

    // Sets the event and the catalogue before the first step, so the manager starts with both in
    // place. The order of the catalogue matters: CollectibleType1 is expected to resolve to entry
    // 1, with the None item ahead of it. The listener is a member of the fixture, so `changes`
    // counts each raise across the whole test.
    void Build() {
        manager = engine::GameObject::Create("CollectibleManager")->AddComponent<CollectibleManager>();
        manager->onCurrencyChange = std::make_shared<ZorvStudio::VoidEvent>();
        manager->onCurrencyChange->RegisterListener(&changes);
        auto none = std::make_shared<CollectibleItem>();
        auto coin = std::make_shared<CollectibleItem>();
        coin->type = Type::CollectibleType1;
        manager->allCollectableItems = {none, coin};
        Step();
    }
};

TEST_F(CollectibleTest, ThePlayerCollectsTheValueAndTheCollectibleGoes) {
    Build();
    engine::GameObject* go = engine::GameObject::Create("Coin");
    auto* coin = go->AddComponent<Collectible>();
    coin->type = Type::CollectibleType1;
    coin->valueOfCollectible = 3;
    Step();
    EXPECT_EQ(coin->collectableItem, manager->allCollectableItems[1]);
    // A collider with another tag must leave the amount at 0, so the 3 that follows can come from
    // the player alone.
    coin->OnTriggerEnter(Tagged("Obstacle"));
    EXPECT_EQ(manager->GetCollectibleType1Amount(), 0);
    coin->OnTriggerEnter(Tagged("Player"));
    EXPECT_EQ(manager->GetCollectibleType1Amount(), 3);
    EXPECT_EQ(changes.count, 1);
    // The Ref is taken while the object can still be reached and is checked after a step, when the
    // raw pointer `go` may no longer be used.
    engine::Ref<engine::GameObject> ref(go);
    Step();
    EXPECT_FALSE(ref);
}

TEST_F(CollectibleTest, TheManagerAddsRemovesToZeroAndAnswers) {
    Build();
    ASSERT_EQ(manager->currencies.size(), 1u);  // every type but None
    EXPECT_EQ(manager->currencies[0].type, Type::CollectibleType1);
    manager->AddAmount(5, Type::CollectibleType1);
    manager->RemoveAmount(2, Type::CollectibleType1);
    EXPECT_EQ(manager->GetCollectibleType1Amount(), 3);
    // Removing 10 from 3 stops at 0 instead of reaching -7. It still raises the change event,
    // which makes three raises: one add and two removals.
    manager->RemoveAmount(10, Type::CollectibleType1);
    EXPECT_EQ(manager->GetCollectibleType1Amount(), 0);
    EXPECT_EQ(changes.count, 3);

    // None joins on demand but is never the most or the least.
    manager->AddAmount(50, Type::None);
    // None now holds 50 against 4, so a maximum of 4 shows that None is skipped, not merely
    // outnumbered. With one real type left, the minimum is 4 as well.
    manager->AddAmount(4, Type::CollectibleType1);
    EXPECT_EQ(manager->MaxCurrencyItem().type, Type::CollectibleType1);
    EXPECT_EQ(manager->MaxCurrencyItem().amount, 4);
    EXPECT_EQ(manager->MinCurrencyItem().amount, 4);
}

TEST_F(CollectibleTest, CountsSurviveIntoANewRunUnderCollectibleData) {
    Build();
    manager->AddAmount(7, Type::CollectibleType1);
    // Pointers from the first run must not be used after this; the second Build assigns `manager`
    // again before it is read.
    NewEngine();
    EXPECT_TRUE(engine::SaveSystem::Store().KeyExists("CollectibleData", "CollectibleData"));
    Build();
    EXPECT_EQ(manager->GetCollectibleType1Amount(), 7);
}

TEST_F(CollectibleTest, WithNothingSavedTheListStays) {
    manager = engine::GameObject::Create("CollectibleManager")->AddComponent<CollectibleManager>();
    // Filled by hand before the first step and without Build, so the 9 can only survive if
    // starting with no saved data leaves the list alone.
    manager->currencies = {{Type::CollectibleType1, 9}};
    Step();
    EXPECT_EQ(manager->GetCollectibleType1Amount(), 9);
}

TEST_F(CollectibleTest, ATypePastTheCatalogueIsLoggedAndHasNoItem) {
    Build();
    // Leaves entry 0 alone while the coin's type needs entry 1. The lookup then has to give null
    // and log once instead of reading past the end.
    manager->allCollectableItems.resize(1);
    auto* coin = engine::GameObject::Create("Coin")->AddComponent<Collectible>();
    coin->type = Type::CollectibleType1;
    Step();
    EXPECT_EQ(coin->collectableItem, nullptr);
    EXPECT_EQ(log.Count("allCollectableItems has no entry"), 1);
}

}  // namespace
