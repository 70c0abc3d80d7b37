// The magnet's trigger hooks are called by hand, once per fixed step as the physics would.
#include "engine/physics/Rigidbody.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/items/PlayerFollower.h"
#include "game/carrying/money/CurrencyMagnet.h"
#include "game/carrying/storages/OutputStorage.h"
#include "tests/game/carrying/CarryingTestSupport.h"

namespace carrying_testing {
namespace {

// The fixture holds an active magnet, a money hub and an empty money bank with a box trigger. No
// test here relies on the physics finding an overlap: each one passes a collider to the hooks
// itself, so the number of hook calls decides how much is collected.
class CurrencyMagnetTest : public CarryingTest {
protected:
    CurrencyMagnet* magnet = nullptr;
    MoneyHub* jumpHub = nullptr;
    OutputStorage* bank = nullptr;

    void SetUp() override {
        jumpHub = UseMoneyHub();
        GameObject* root = GameObject::Create("player root");
        jumpHub->brain = GameObject::Create("player brain", root->transform());
        GameObject* go = GameObject::Create("currency magnet");
        go->transform()->SetPosition(Vector3(500, 0, 0));  // out of the physics' reach: the test calls the hooks
        // The object is inactive while the magnet is added and filled, so the player definition
        // and the currency list are in place before activation. Filling them after activation
        // would leave the magnet to set itself up from empty fields.
        go->SetActive(false);
        magnet = go->AddComponent<CurrencyMagnet>();
        magnet->playerItem2 = std::make_shared<PlayerItem>();
        magnet->playerItem2->collectRadius = 1.5f;
        magnet->playerItem2->collectDuration = 0.5f;
        magnet->collectibleCurrencies = {money};
        go->SetActive(true);
        bank = MakeStorage<OutputStorage>("bank", money, 30);
        bank->trigger = bank->gameObject()->AddComponent<engine::BoxCollider>();
        Frame();
    }
    // Each item gets a 0.02 s move into the bank, and the four closing frames (about 0.07 s) let
    // the last one settle before a test starts collecting.
    void Fill(int n, int value = 2) {
        for (int i = 0; i < n; ++i) {
            ResourceItem* item = MakeItem(money);
            item->value = value;
            Add(*bank, item, 0.02f);
        }
        Frame(4);
    }
    // Stays for `seconds` of fixed steps.
    void Stay(float seconds) {
        engine::Collider& c = *bank->trigger.Get();
        // The added 0.5 rounds to the nearest step, because a float division can land just under a
        // whole number and the cast would drop a step. 1.0 s gives 50 calls and 3.2 s gives 160.
        // No frame runs between the calls.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) magnet->OnTriggerStay(c);
    }
    int Money() { return IdleInventory::TotalMoney(); }
};

TEST_F(CurrencyMagnetTest, ItBuildsItsTriggerBodyAndFollowerFromThePlayerDefinition) {
    ASSERT_TRUE(magnet->collider);
    // A collectRadius of 1.5 has to come out as a trigger radius of 4.5, and further down a
    // collectDuration of 0.5 as 0.25.
    EXPECT_FLOAT_EQ(magnet->collider->radius(), 4.5f);
    EXPECT_TRUE(magnet->collider->isTrigger());
    EXPECT_NE(magnet->GetComponent<engine::Rigidbody>(), nullptr);
    ASSERT_TRUE(magnet->moneyParent);
    EXPECT_EQ(magnet->moneyParent->gameObject()->name(), "PlayerFollower");
    // The follower is expected beside the brain, under the player root, not under the brain or the
    // magnet. What it follows is the magnet's own transform.
    EXPECT_EQ(magnet->moneyParent->parent(), jumpHub->brain->transform()->parent());
    EXPECT_EQ(magnet->moneyParent->gameObject()->GetComponent<PlayerFollower>()->player.Get(), magnet->transform());
    EXPECT_FLOAT_EQ(magnet->collectDuration, 0.25f);
}

TEST_F(CurrencyMagnetTest, OneByOneTakesAtMostOneItemPerStepAndCreditsThePlainValue) {
    Fill(10);
    magnet->OnTriggerEnter(*bank->trigger.Get());
    ASSERT_TRUE(magnet->canCollect());
    Stay(1.0f);  // 50 steps: one take every 13 steps (0.26 s)
    // Takes fall on steps 13, 26 and 39; the next would need step 52. Three of the ten items are
    // gone, and at a value of 2 they bring 6.
    EXPECT_EQ(bank->items.size(), 7u);
    Frame(30);
    EXPECT_EQ(Money(), 6);
    // Leaving something that is not a zone keeps it collecting.
    GameObject* other = GameObject::Create("other");
    magnet->OnTriggerExit(*other->AddComponent<engine::BoxCollider>());
    EXPECT_TRUE(magnet->canCollect());
    // The same collider is used again with the tag changed, so the tag alone accounts for the
    // different result.
    other->SetTag("Zone");
    magnet->OnTriggerExit(*other->GetComponent<engine::BoxCollider>());
    EXPECT_FALSE(magnet->canCollect());
}

TEST_F(CurrencyMagnetTest, TakeAllAfterAWhileEmptiesTheStorage) {
    magnet->collectType = CurrencyMagnet::CollectTypes::TakeAllAfterAWhile;
    Fill(20);
    magnet->OnTriggerEnter(*bank->trigger.Get());
    // 3.2 s is 160 steps. Taking one item every 13 steps would remove 12 of the 20, so an empty
    // bank shows that this mode takes the whole stock together.
    Stay(3.2f);
    EXPECT_TRUE(bank->items.empty());
    EXPECT_EQ(bank->currentState, Storage::State::Empty);
    EXPECT_EQ(bank->lastSlotIndex, 0);
    Frame(40);
    EXPECT_EQ(Money(), 40);
}

TEST_F(CurrencyMagnetTest, GoodsStoragesAndUnpickableItemsAreLeftAlone) {
    auto* pizzas = MakeStorage<OutputStorage>("pizzas", pizza, 5);
    pizzas->trigger = pizzas->gameObject()->AddComponent<engine::BoxCollider>();
    Frame();
    Add(*pizzas, MakeItem(pizza), 0.02f);
    Frame(4);
    magnet->OnTriggerEnter(*bank->trigger.Get());
    magnet->OnTriggerEnter(*pizzas->trigger.Get());
    // 50 steps are enough for three takes in the one-by-one mode, so the pizza does not stay
    // merely for lack of time.
    for (int i = 0; i < 50; ++i) magnet->OnTriggerStay(*pizzas->trigger.Get());
    EXPECT_EQ(pizzas->items.size(), 1u);

    ResourceItem* loose = MakeItem(money);
    loose->value = 9;
    auto* looseCollider = loose->gameObject()->AddComponent<engine::BoxCollider>();
    magnet->OnTriggerEnter(*looseCollider);
    Frame(30);
    EXPECT_EQ(Money(), 0);  // not pickable
    // The currency is listed twice and the collider enters twice. Neither repetition may credit
    // the note again: the total is 9, not 18 or more.
    magnet->collectibleCurrencies = {money, money};
    loose->pickable = true;
    magnet->OnTriggerEnter(*looseCollider);
    magnet->OnTriggerEnter(*looseCollider);
    Frame(30);
    EXPECT_EQ(Money(), 9);  // once
}

TEST_F(CurrencyMagnetTest, APooledNoteHandedOutAgainIsSwallowedAndCreditedAgain) {
    engine::Prefab note{"note", [this](engine::Transform* parent) {
                            GameObject* go = GameObject::Create("note", parent);
                            auto* item = go->AddComponent<ResourceItem>();
                            item->currency = money;
                            item->pickable = true;
                            item->value = 4;
                            // The collider sits on the same object as the item, since it is the
                            // collider that is handed to the trigger hook.
                            go->AddComponent<engine::BoxCollider>();
                            return go;
                        }};
    GameObject* poolObject = GameObject::Create("ZObjectPool");
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<ZorvStudio::ZObjectPool>();
    pool->initObjects.push_back({note, 0});
    poolObject->SetActive(true);
    Frame();
    GameObject* first = nullptr;
    // The second round gets the object that was swallowed in the first. Whatever keeps a note from
    // being taken twice during one flight must be cleared by then, or the total would stay at 4
    // instead of reaching 8.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        GameObject* copy = pool->CreateObject(note, Vector3(500, 0, 0), engine::Quaternion::identity);
        ASSERT_NE(copy, nullptr);
        if (!first) first = copy;
        EXPECT_EQ(copy, first);  // the same copy, back from the pool
        magnet->OnTriggerEnter(*copy->GetComponent<engine::BoxCollider>());
        Frame(30);
        EXPECT_EQ(Money(), 4 * round);
        EXPECT_EQ(pool->freeCount(note), 1);
    }
}

}  // namespace
}  // namespace carrying_testing
