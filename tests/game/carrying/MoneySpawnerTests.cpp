/*
 * Tests a money pile: a payment becomes notes that fly from the payer to slots, the pile turns
 * ready after a wait, and a player who enters it draws the notes in and earns one credit after a
 * delay. SetUp prepares the hub, the note pool, the payer and a pile of four slots. A typical test
 * pays with SpawnMoney, runs frames until the pile is ready, then enters. Frame counts stand for
 * time at 60 per second, so Frame(6) is 0.1 s.
 */
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/money/MoneySpawner.h"
#include "tests/game/carrying/CarryingTestSupport.h"

namespace carrying_testing {
namespace {

class MoneySpawnerTest : public CarryingTest {
protected:
    MoneyHub* moneyHub = nullptr;
    ZorvStudio::ZObjectPool* pool = nullptr;
    MoneySpawner* spawner = nullptr;
    GameObject* payer = nullptr;
    engine::Prefab note{"note", [](engine::Transform* parent) { return GameObject::Create("note", parent); }};

    void SetUp() override {
        moneyHub = UseMoneyHub();
        moneyHub->point->SetPosition(Vector3(0, 1, -5));
        GameObject* poolObject = GameObject::Create("ZObjectPool");
        // The pool stays inactive while initObjects is filled, so the list is complete when the
        // component is first enabled.
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<ZorvStudio::ZObjectPool>();
        pool->initObjects.push_back({note, 0});
        poolObject->SetActive(true);
        payer = GameObject::Create("payer");
        payer->transform()->SetPosition(Vector3(3, 0, 0));
        spawner = MakeSpawner(4);
    }
    MoneySpawner* MakeSpawner(int slotCount, bool toggle = false) {
        GameObject* go = GameObject::Create("pile");
        // Inactive until the template, trigger and slots are set, so the pile never wakes half
        // built.
        go->SetActive(false);
        auto* s = go->AddComponent<MoneySpawner>();
        s->objectTemplate = note;
        s->useToggleCollider = toggle;
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(Vector3(2, 2, 2));
        s->myCollider = box;
        for (int i = 0; i < slotCount; ++i)
            s->slots.push_back(GameObject::Create("slot", go->transform())->transform());
        go->SetActive(true);
        Frame();
        return s;
    }
    // Calls the handler directly with the player's collider, so entering needs no physics step.
    void Enter() { spawner->OnTriggerEnter(ColliderOf(*player)); }
    int Money() { return IdleInventory::TotalMoney(); }
};

TEST_F(MoneySpawnerTest, APaymentTimesTheMultiplierIsCollectedAsOneCredit) {
    moneyHub->multiplier = 1.5f;
    spawner->SpawnMoney(*payer->transform(), true, 7);
    // 7 x 1.5 = 10.5 comes out as 10 notes, each worth 1 in the credit below.
    EXPECT_EQ(spawner->spawnAmount, 10);
    EXPECT_EQ(spawner->createdObjectsTransforms.size(), 10u);
    Frame(40);
    Enter();
    Frame(23);  // 0.38 s: the credit waits totalDelay
    EXPECT_EQ(Money(), 0);
    Frame(2);
    EXPECT_EQ(Money(), 10);
    Frame(60);
    EXPECT_EQ(pool->freeCount(note), 10);  // every note back in the pool
}

TEST_F(MoneySpawnerTest, NothingToPayStillMakesThePileReady) {
    spawner->SpawnMoney(*payer->transform(), false, 0);
    EXPECT_TRUE(spawner->createdObjectsTransforms.empty());
    Frame(32);
    EXPECT_TRUE(spawner->hasItem());
}

TEST_F(MoneySpawnerTest, TwoPaymentsBeforeThePlayerAreOneCredit) {
    int credits = 0;
    IdleInventory::Instance()->onMoneyEarned.Attach([&] { ++credits; });
    spawner->SpawnMoney(*payer->transform(), false, 3);
    // No frame has run since the first payment, so these notes join it: 3 + 3 = 6, paid in one
    // event.
    spawner->SpawnMoney(*payer->transform(), false, 3);
    Frame(40);
    Enter();
    Frame(30);
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(Money(), 6);
}

TEST_F(MoneySpawnerTest, NotesPastTheSlotsHideOnLandingAndStillCount) {
    spawner->SpawnMoney(*payer->transform(), false, 6);
    Frame(40);
    int shown = 0;
    // Four slots for six notes: two are inactive after landing but stay in the list, so the credit
    // is still 6.
    for (const auto& t : spawner->createdObjectsTransforms) shown += t->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 4);
    Enter();
    Frame(30);
    EXPECT_EQ(Money(), 6);
}

TEST_F(MoneySpawnerTest, ASingleNoteFliesForHalfTheSpread) {
    spawner->SpawnMoney(*payer->transform(), false, 1);
    engine::Transform* t = spawner->createdObjectsTransforms[0].Get();
    Frame(11);
    // A landed note sits at its slot's local zero. At 11 frames (0.183 s) it is still flying, at
    // 13 (0.217 s) it is there.
    EXPECT_NE(t->localPosition(), Vector3::zero);
    Frame(2);  // 0.2 s
    EXPECT_EQ(t->localPosition(), Vector3::zero);
}

TEST_F(MoneySpawnerTest, TheCollectionJumpsNewestFirstToThePlayer) {
    spawner->SpawnMoney(*payer->transform(), false, 3);
    Frame(40);
    // Taken before Enter, so the checks do not depend on what collecting does to the list. Index 2
    // is the newest note.
    std::vector<engine::Transform*> notes;
    for (const auto& t : spawner->createdObjectsTransforms) notes.push_back(t.Get());
    Enter();
    Frame(6);  // 0.1 s: the newest has begun (its delay is the shortest), the oldest not yet
    EXPECT_EQ(notes[2]->parent(), moneyHub->point.Get());
    EXPECT_NE(notes[0]->parent(), moneyHub->point.Get());
}

TEST_F(MoneySpawnerTest, ATimeScaleOfZeroFreezesPaymentsAndCollections) {
    spawner->SpawnMoney(*payer->transform(), false, 2);
    engine.time().timeScale = 0.0f;
    Frame(120);
    EXPECT_FALSE(spawner->hasItem());
    engine.time().timeScale = 1.0f;
    // These 35 frames make the pile ready; the 120 frozen ones before them must not have counted.
    Frame(35);
    Enter();
    engine.time().timeScale = 0.0f;
    Frame(120);
    EXPECT_EQ(Money(), 0);
    engine.time().timeScale = 1.0f;
    Frame(30);
    EXPECT_EQ(Money(), 2);
}

TEST_F(MoneySpawnerTest, APileCutShortPaysAtOnceAndIsReadyOnItsNextEnable) {
    spawner->SpawnMoney(*payer->transform(), false, 4);
    Frame(10);
    spawner->gameObject()->SetActive(false);  // the ready wait is cut
    spawner->gameObject()->SetActive(true);
    // No frame runs after the enable, so readiness has to come from enabling itself and not from a
    // wait started again.
    EXPECT_TRUE(spawner->hasItem());
    Enter();
    Frame(3);
    spawner->gameObject()->SetActive(false);  // the credit wait is cut: paid at once
    EXPECT_EQ(Money(), 4);
    spawner->gameObject()->SetActive(true);
    // One more second shows that the credit is not paid twice.
    Frame(60);
    EXPECT_EQ(Money(), 4);
    EXPECT_EQ(pool->freeCount(note), 4);
}

TEST_F(MoneySpawnerTest, AToggledTriggerIsOnOnlyWhileReadyAndCollectsUnderAStandingPlayer) {
    // The fixture's own pile was never paid, so the 2 at the end comes from this one.
    MoneySpawner* toggled = MakeSpawner(4, true);
    EXPECT_FALSE(toggled->myCollider->enabled());
    // The player stands in the pile, with a body so the trigger reports it.
    GameObject* standing = GameObject::Create("standing player");
    standing->SetLayer(kPlayerLayer);
    standing->AddComponent<engine::SphereCollider>()->SetRadius(0.4f);
    standing->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    Frame(5);
    toggled->SpawnMoney(*payer->transform(), false, 2);
    Frame(28);
    EXPECT_FALSE(toggled->myCollider->enabled());
    Frame(5);  // ready: the trigger comes on and sees the player
    Frame(30);
    EXPECT_EQ(Money(), 2);
    // Collecting switches the trigger off again until the pile is next ready.
    EXPECT_FALSE(toggled->myCollider->enabled());
}

}  // namespace
}  // namespace carrying_testing
