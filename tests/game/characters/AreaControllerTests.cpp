/*
 * Checks how workers are handed storages to visit. Storages are registered by direction and kind;
 * GetStorage picks one and claims it by taking it off the available list, and AddStorage gives it
 * back. Outputs favour the fullest and inputs the emptiest, so the tests vary item counts and
 * positions to separate the rules. Random draws are scripted, which makes the choice between pizza
 * and drink repeatable.
 */
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/characters/staff/AreaController.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace character_testing {
namespace {

using ZorvStudio::ArcadeIdleSystem::InputStorage;
using ZorvStudio::ArcadeIdleSystem::OutputStorage;
using ZorvStudio::ArcadeIdleSystem::ResourceItem;
using ZorvStudio::ArcadeIdleSystem::Storage;
using Kind = Storage::CurrencyType;

class AreaControllerTest : public CharacterTest {
protected:
    AreaController* area = engine::GameObject::Create("Area")->AddComponent<AreaController>();

    template <typename T>
    T* MakeStorage(const std::string& name, engine::Vector3 at, int stored, Kind kind = Kind::Pizza) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // Position, kind, capacity and items are all set before Register, so the controller never
        // sees a half-built storage. Items go straight into the list, so the counts are right
        // without waiting for frames.
        go->transform()->SetPosition(at);
        auto* storage = go->AddComponent<T>();
        storage->currencyType = kind;
        storage->capacity = 20;
        for (int i = 0; i < stored; ++i)
            storage->items.emplace_back(engine::GameObject::Create("item")->AddComponent<ResourceItem>());
        area->Register(storage);
        return storage;
    }
};

TEST_F(AreaControllerTest, ClaimsSpreadWorkersAndShareWhenNoneIsLeft) {
    auto* a = MakeStorage<OutputStorage>("A", {0, 0, 0}, 2);
    auto* b = MakeStorage<OutputStorage>("B", {5, 0, 0}, 4);
    Storage* first = area->GetStorage(false, {0, 0, 0}, Kind::Pizza);
    Storage* second = area->GetStorage(false, {0, 0, 0}, Kind::Pizza);
    // B wins with 4 items against 2 although A lies right at the worker's position, so the item
    // count outranks distance.
    EXPECT_EQ(first, b);  // the fullest
    EXPECT_EQ(second, a);
    EXPECT_TRUE(area->pizzaOutputs.available.empty());
    // A third worker gets the fullest of all, without a claim.
    EXPECT_EQ(area->GetStorage(false, {0, 0, 0}, Kind::Pizza), b);
    EXPECT_TRUE(area->pizzaOutputs.available.empty());
    // Released twice, listed once.
    area->AddStorage(b);
    area->AddStorage(b);
    area->AddStorage(nullptr);
    EXPECT_EQ(area->pizzaOutputs.available.size(), 1u);
    EXPECT_EQ(area->pizzaOutputs.all.size(), 2u);
    // Registering again adds nothing.
    area->Register(a);
    EXPECT_EQ(area->pizzaOutputs.all.size(), 2u);
    // The total of 2 + 4 covers every registered output, including A, which is still claimed here.
    EXPECT_EQ(area->GetOutputStoragesItemCount(), 6);
}

TEST_F(AreaControllerTest, InputsGoToTheEmptiestThenTheNearerThenTheFirstListed) {
    auto* far = MakeStorage<InputStorage>("Far", {10, 0, 0}, 1);
    auto* nearA = MakeStorage<InputStorage>("NearA", {-2, 0, 0}, 1);
    auto* nearB = MakeStorage<InputStorage>("NearB", {2, 0, 0}, 1);
    auto* full = MakeStorage<InputStorage>("Full", {0, 0, 0}, 3);
    // Full is at distance 0 but holds 3 items, so it comes last. The others hold 1 each: the two
    // at distance 2 go before Far at 10.
    EXPECT_EQ(area->GetStorage(true, {0, 0, 0}, Kind::Pizza), nearA);  // equal count and distance: first
    EXPECT_EQ(area->GetStorage(true, {0, 0, 0}, Kind::Pizza), nearB);
    EXPECT_EQ(area->GetStorage(true, {0, 0, 0}, Kind::Pizza), far);
    EXPECT_EQ(area->GetStorage(true, {0, 0, 0}, Kind::Pizza), full);
    // Drink inputs are their own list; none registered gives none.
    EXPECT_EQ(area->GetStorage(true, {0, 0, 0}, Kind::Drink), nullptr);
    try {
        area->GetStorage(true, {0, 0, 0}, static_cast<Kind>(5));
        // FAIL returns from the test and does not throw, so the catch below cannot swallow it.
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("ct"), std::string::npos);
    }
}

TEST_F(AreaControllerTest, OutputKindsAreDrawnByThePizzaRatio) {
    auto* pizza = MakeStorage<OutputStorage>("Pizza", {0, 0, 0}, 1);
    // With no drink output there is no draw.
    engine::Random::ScriptIntDraws({100});
    EXPECT_EQ(area->GetStorage(false, {0, 0, 0}, Kind::Pizza), pizza);
    // The scripted value is still queued, which proves that no draw took place.
    EXPECT_EQ(engine::Random::scriptedIntDrawsLeft(), 1);
    area->AddStorage(pizza);
    auto* drink = MakeStorage<OutputStorage>("Drink", {0, 0, 0}, 1, Kind::Drink);
    struct Case {
        int draw;
        Storage* expected;
    };
    engine::Random::ScriptIntDraws({74, 75});  // 100 is still queued first
    // 74 and 75 sit on either side of the limit: draws up to 74 give pizza, and from 75 on a
    // drink. The request names Pizza each time, yet for outputs the draw decides the kind.
    for (Case c : {Case{100, drink}, Case{74, pizza}, Case{75, drink}}) {
        Storage* got = area->GetStorage(false, {0, 0, 0}, Kind::Pizza);
        EXPECT_EQ(got, c.expected) << c.draw;
        // Giving the storage back keeps both kinds available, so the next result depends on the
        // draw and not on an earlier claim.
        area->AddStorage(got);
    }
    EXPECT_EQ(engine::Random::scriptedIntDrawsLeft(), 0);
}

}  // namespace
}  // namespace character_testing
