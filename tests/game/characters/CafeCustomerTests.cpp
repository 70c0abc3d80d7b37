// One café customer: the drink run, sitting down, eating its pizzas, anger, paying and leaving,
// the VIP handed back, and the birthday customer of a party.
#include "engine/core/Random.h"
#include "game/characters/IChairGroup.h"
#include "tests/game/characters/CafeTestSupport.h"

namespace character_testing {
namespace {

using engine::Vector3;
using Behaviour = RoomCustomerBrain::CustomerBehaviour;
using ZorvStudio::ArcadeIdleSystem::SimpleItem;

// Each call searches again and copies the pointers out, so a count taken later in a test includes
// pickups dropped since the last call.
std::vector<SimpleItem*> Pickups() {
    std::vector<SimpleItem*> out;
    for (auto* item : engine::FindObjectsOfType<SimpleItem>(false)) out.push_back(item);
    return out;
}

// The tests share this setup: SeatOne queues a customer and offers it one seat, and each test then
// steps the game until Seated turns true. The VIP and birthday tests build their customers by hand
// and skip SeatOne. One step is 0.02 s, so Step(50) is one second.
class CafeCustomerTest : public CafeTest {
protected:
    // Stays null until SeatOne has run, so a test that seats its customer another way must not use
    // it.
    FakeChairGroup* table = nullptr;

    // seats[0] alone in its own group, offered to one customer waiting at the spawn point.
    RoomCustomerBrain* SeatOne(int serveValue) {
        table = fakes->AddComponent<FakeChairGroup>();
        // With one seat in the group, no other guest's meal can affect what the table does when
        // this customer finishes.
        table->seats = {seats[0]};
        seats[0]->group.Set(table);
        seats[0]->serveValue = serveValue;
        // The order matters: the customer must be waiting and the reception ready before the plate
        // is added, because AddAvailablePlate does the seating itself. When SeatOne returns, the
        // customer already has its seat and its first destination, before any step has run.
        RoomCustomerBrain* customer = Waiting(manager->spawnPoint->position());
        manager->isReceptionReady = true;
        manager->AddAvailablePlate(*seats[0]);
        return customer;
    }
    // Sitting is read from the parent, which changes on arrival. The slide to the exact seat
    // position is still running then, so true here does not mean the customer is in its final
    // place.
    bool Seated(RoomCustomerBrain* c) { return c->transform()->parent() == seats[0]->sit.Get(); }
};

TEST_F(CafeCustomerTest, WithDrinksItPaysFourAtTheDrinkPointNearestItsSeatThenSits) {
    // Drinks have to be available before SeatOne, since the customer chooses between the drink
    // point and the seat as it is given its plate. The two checks below run without a step in
    // between.
    manager->MakeDrinkAvailable();
    RoomCustomerBrain* customer = SeatOne(0);
    EXPECT_EQ(customer->drinkTransform(), drinkPoints[0]->transform());
    EXPECT_EQ(customer->customerMovement->customerTask, CustomerTask::Drink);
    ASSERT_TRUE(StepUntil([&] { return customer->hasDrink; }, 6.0f));
    EXPECT_LT(Flat(customer->transform()->position(), drinkPoints[0]->transform()->position()), 0.2f);
    EXPECT_EQ(customer->customerAnimator->state, CustomerAnimationState::DrinkRun);
    std::vector<SimpleItem*> paid = Pickups();
    // An assert rather than an expect, because paid[0] below would read past the end of an empty
    // vector.
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0]->value, 4);
    EXPECT_LT(Flat(paid[0]->transform()->position(), drinkPoints[0]->transform()->position()), 1.0f);
    // The task has already moved on to the seat in the same step that set hasDrink.
    EXPECT_EQ(customer->customerMovement->customerTask, CustomerTask::Plate);

    ASSERT_TRUE(StepUntil([&] { return Seated(customer); }, 6.0f));
    engine::Transform* drink = customer->customerAnimator->heldDrink();
    ASSERT_NE(drink, nullptr);
    EXPECT_EQ(drink->parent(), seats[0]->drink.Get());
    // The drink gets its new parent at once but needs time to reach the spot, so its position is
    // compared only after 20 steps, 0.4 s.
    Step(20);
    EXPECT_LT(Vector3::Distance(drink->position(), seats[0]->drink->position()), 1e-3f);
    EXPECT_EQ(Pickups().size(), 1u) << "the drink pays once, not multiplied";
}

TEST_F(CafeCustomerTest, AtTheSeatItSnapsDrawsItsAmountAndAsksForPizzaHalfASecondLater) {
    manager->eatDuration = 0.5f;
    // The scripted value has to be queued before the customer sits, because the amount is drawn on
    // arrival. It replaces the random draw, so seats[0]->amount must be exactly 6.
    engine::Random::ScriptIntDraws({6});
    RoomCustomerBrain* customer = SeatOne(0);
    ASSERT_TRUE(StepUntil([&] { return Seated(customer); }, 6.0f));
    const float sat = engine::Time::time();
    EXPECT_FALSE(customer->agent->enabled());
    EXPECT_FALSE(customer->customerMovement->enabled());
    EXPECT_TRUE(seats[0]->hasCustomer);
    EXPECT_EQ(seats[0]->amount, 6);
    EXPECT_TRUE(customer->customerAnimator->animator->IsTriggerSet("SitTable"));
    // The animator gets the inverse of the duration: 1 / 0.5 = 2, so a shorter meal gives a larger
    // value.
    EXPECT_FLOAT_EQ(customer->customerAnimator->animator->GetFloat("EatDuration"), 2.0f);
    Step(20);
    EXPECT_GT(Vector3::Distance(customer->transform()->localPosition(), seats[0]->snap), 0.01f) << "0.4 s of 0.8";
    // Together with the 20 steps above this makes 40, or 0.8 s, the full length of the slide. The
    // rotation is checked five steps later.
    Step(20);
    EXPECT_LT(Vector3::Distance(customer->transform()->localPosition(), seats[0]->snap), 1e-4f);
    Step(5);
    EXPECT_NEAR(engine::Quaternion::Angle(customer->transform()->localRotation(), engine::Quaternion::identity), 0.0f,
                0.01f);
    ASSERT_EQ(seats[0]->fillTimes.size(), 1u);
    // Measured from the moment of sitting, not from the end of the slide. The tolerance of 0.03 s
    // covers one step of 0.02 s either way.
    EXPECT_NEAR(seats[0]->fillTimes[0] - sat, 0.5f, 0.03f);
}

TEST_F(CafeCustomerTest, EatsSixPizzasThenPaysOnceAndWalksOutAfterTheWait) {
    engine::Random::ScriptIntDraws({6});
    RoomCustomerBrain* customer = SeatOne(2);
    // The counters are sampled once per step and count how often a particle starts, so they must
    // exist before the effect they watch for can play.
    PlayCounter heart{customer->heartParticle.Get()}, angry{customer->angryParticle.Get()};
    // The customer is destroyed at the end of this test. The Ref then reads null, while the raw
    // customer pointer would dangle, so only alive may be used after that.
    engine::Ref<RoomCustomerBrain> alive(customer);
    ASSERT_TRUE(StepUntil([&] { return Seated(customer); }, 6.0f));
    ASSERT_TRUE(StepUntil([&] { return seats[0]->served == 1; }, 1.0f));
    const float firstPizza = engine::Time::time();
    ASSERT_TRUE(StepUntil([&] { return seats[0]->readyToLaunch; }, 12.0f));
    // Six pizzas at the default of one second each take at least 6 s from the first one served.
    EXPECT_GE(engine::Time::time() - firstPizza, 6.0f);
    EXPECT_EQ(seats[0]->values, (std::vector<int>(6, 2)));
    EXPECT_EQ(seats[0]->destroys, 6);
    // The seat stops counting its customer once the sixth pizza is eaten, although the customer
    // stays until the table ends the meal.
    EXPECT_FALSE(seats[0]->hasCustomer);
    EXPECT_EQ(table->checks, 1);

    // The customer's own check came while endMeal was false, so nobody left. Setting it and
    // checking again ends the meal, and payment, the finished flag and the release from the seat
    // all happen inside that call, before the next step.
    table->endMeal = true;
    table->CheckIsEveryoneFull();
    const float ended = engine::Time::time();
    EXPECT_EQ(seats[0]->moneys, 1);
    EXPECT_TRUE(customer->isFinished());
    EXPECT_EQ(customer->transform()->parent(), nullptr);
    Step();
    EXPECT_EQ(customer->customerAnimator->state, CustomerAnimationState::FinishEat);
    for (int i = 0; i < 10; ++i, Step()) {
        heart.Sample();
        angry.Sample();
    }
    EXPECT_EQ(heart.starts, 1);
    EXPECT_EQ(angry.starts, 0);
    // The seat is not free yet: only 11 steps, 0.22 s, have passed since the meal ended. The plate
    // comes back about 1.8 s after the end, when the customer starts walking.
    EXPECT_TRUE(manager->plates.empty());
    ASSERT_TRUE(StepUntil([&] { return !manager->plates.empty(); }, 2.0f));
    EXPECT_NEAR(engine::Time::time() - ended, 1.8f, 0.03f);
    EXPECT_EQ(customer->customerMovement->customerTask, CustomerTask::End);
    EXPECT_EQ(customer->customerBehaviour, Behaviour::Walking);
    ASSERT_TRUE(StepUntil([&] { return customer->customerMovement->customerTask == CustomerTask::None; }, 10.0f));
    EXPECT_LT(Flat(customer->transform()->position(), manager->deadPoint->position()), 0.2f);
    // Arrival does not remove the customer at once: it still exists after 4 steps (0.08 s) and is
    // gone after 6 (0.12 s).
    Step(4);
    EXPECT_NE(alive.Get(), nullptr);
    Step(2);
    EXPECT_EQ(alive.Get(), nullptr);
    EXPECT_EQ(seats[0]->moneys, 1);
}

TEST_F(CafeCustomerTest, WithoutPizzaForTenAndAHalfSecondsItIsAngryOnceAndEndsWithoutAHeart) {
    RoomCustomerBrain* customer = SeatOne(0);
    PlayCounter heart{customer->heartParticle.Get()}, angry{customer->angryParticle.Get()};
    ASSERT_TRUE(StepUntil([&] { return Seated(customer); }, 6.0f));
    // 525 steps of 0.02 s are 10.5 s, counted from the moment of sitting. Sampling through the
    // whole wait also shows that the anger does not start a second time.
    for (int i = 0; i < 525; ++i, Step()) angry.Sample();
    EXPECT_EQ(angry.starts, 1);
    EXPECT_TRUE(customer->isAngryPlayed());
    // Called directly to end the meal without serving a pizza. The anger already played is what
    // holds back the heart.
    customer->PizzaEatDone();
    for (int i = 0; i < 30; ++i, Step()) heart.Sample();
    EXPECT_EQ(heart.starts, 0);
}

TEST_F(CafeCustomerTest, VipAtTheEndIsHandedBackNotDestroyed) {
    manager->MakeDrinkAvailable();
    seats[0]->serveValue = 0;
    RoomCustomerBrain* vipCustomer =
        engine::Instantiate(customerTemplate, manager->spawnPoint->position(), engine::Quaternion::identity)
            ->GetComponent<RoomCustomerBrain>();
    // The brain and its movement each keep their own VIP flag and type, so all four are set, and
    // before Init runs.
    vipCustomer->SetIsVip(true);
    vipCustomer->customerType = CustomerType::Vip;
    vipCustomer->customerMovement->isVip = true;
    vipCustomer->customerMovement->customerType = CustomerType::Vip;
    vipCustomer->Init(*manager, nullptr, manager->deskMoveSpeed, nullptr);
    auto* vip = vipCustomer->gameObject()->AddComponent<FakeVip>();
    vip->brain = vipCustomer;
    vipCustomer->vipBrain.Set(vip);
    // The plate goes straight into the list, not through AddAvailablePlate, so that OnVipReady is
    // the call that seats the VIP. The reception is never made ready here.
    manager->plates.emplace_back(seats[0]);
    manager->OnVipReady(*vip);
    ASSERT_TRUE(StepUntil([&] { return vipCustomer->transform()->parent() == seats[0]->sit.Get(); }, 8.0f));
    EXPECT_TRUE(vipCustomer->hasDrink);
    PlayCounter angry{vipCustomer->angryParticle.Get()};
    // 550 steps are 11 s, longer than the 10.5 s after which a normal customer has become angry.
    for (int i = 0; i < 550; ++i, Step()) angry.Sample();
    EXPECT_EQ(angry.starts, 0) << "only normal customers get angry";

    // Queued only now, so that the draw made on sitting down cannot use it up. The 7 appears in
    // pizzaAmount after the reset, which shows that a new amount is drawn for the next visit.
    engine::Random::ScriptIntDraws({7});
    vipCustomer->PizzaEatDone();
    ASSERT_TRUE(StepUntil([&] { return vip->resets == 1; }, 10.0f));
    EXPECT_EQ(vip->checks, 1);
    EXPECT_FALSE(vipCustomer->isFinished());
    EXPECT_EQ(vipCustomer->pizzaAmount(), 7);
    EXPECT_FALSE(vipCustomer->customerMovement->enabled());
    for (auto& model : vipCustomer->customerAnimator->randomModelOpener->models) EXPECT_FALSE(model->activeSelf());
    engine::Ref<RoomCustomerBrain> alive(vipCustomer);
    // 0.4 s is well past the 0.12 s within which a normal customer is gone after arriving.
    Step(20);
    EXPECT_NE(alive.Get(), nullptr);
}

// The smallest carrying character that can own a stack. Only idleStack gives a real answer; the
// other overrides return fixed values to satisfy the interface.
class StackOwner : public engine::Behaviour, public ZorvStudio::ArcadeIdleSystem::ICarryingCharacter {
public:
    engine::Ref<ZorvStudio::ArcadeIdleSystem::IdleStack> stack;
    ZorvStudio::ArcadeIdleSystem::CharacterType characterType() const override {
        return ZorvStudio::ArcadeIdleSystem::CharacterType::Player;
    }
    ZorvStudio::ArcadeIdleSystem::IdleStack* idleStack() const override { return stack.Get(); }
    bool isCharacterStopped() const override { return false; }
    void ClearZoneWaitFired() override {}
    engine::Event<engine::Collider&>* zoneWaitCompleted() override { return nullptr; }
    bool IsZoneWaitCompleted() const override { return false; }
    void SetCarrying(bool) override {}
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::CharacterItem> brainCharacterItem() const override { return nullptr; }
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Data::CharacterPersistData> persistData() const override {
        return nullptr;
    }
    void InitCharacterPersistData() override {}
};

// Never finishes by itself, so a routine started from it leaves collectRoutines only if something
// else removes it.
engine::Routine Forever() {
    while (true) co_await engine::NextFrame{};
}

TEST_F(CafeCustomerTest, BirthdayCustomerBlowsOnceAndTheFirstFinishedGuestEndsTheParty) {
    auto* hub = fakes->AddComponent<game_testing::FakePlayerHub>();
    auto* owner = fakes->AddComponent<StackOwner>();
    hub->player = owner;
    auto* stack = engine::GameObject::Create("PlayerStack")->AddComponent<ZorvStudio::ArcadeIdleSystem::IdleStack>();
    owner->stack = stack;
    // A running routine has to be in the list before the party ends, or the check that the list is
    // empty afterwards would pass without proving anything.
    stack->collectRoutines.push_back(stack->StartCoroutine(Forever()));
    MakeLayersAndLevel(hub);

    auto* party = fakes->AddComponent<FakeParty>();
    party->group.Set(group);
    party->box = Point("Container", {10, 0, -8});
    party->look = Point("PartyLook", {0, 0, 0});
    party->look->SetEulerAngles({0, 180, 0});
    engine::GameObject* go = engine::Instantiate(partyTemplate, {8, 0, -8}, engine::Quaternion::identity);
    auto* birthday = go->GetComponent<RoomCustomerBrain>();
    birthday->customerMovement->useReset = true;
    birthday->InitBirthdayPerson(*manager, *party, manager->deskMoveSpeed);
    party->birthday = birthday;

    engine::Transform* cake = Point("Cake", {2, 0, -8});
    birthday->OnRewardComplete(*cake);
    EXPECT_FLOAT_EQ(birthday->agent->speed(), birthday->startSpeed);
    EXPECT_FLOAT_EQ(birthday->customerAnimator->velocityMultiplier, 0.7f);
    ASSERT_TRUE(StepUntil([&] { return birthday->customerMovement->isReached(); }, 8.0f));
    EXPECT_EQ(birthday->customerAnimator->state, CustomerAnimationState::AnyStop) << "claps while the party waits";
    EXPECT_EQ(birthday->customerAnimator->animator->GetInteger("RandomIdle"), 1);
    // The party has not started, so an added item must not trigger the blowing. The same call
    // after started is set does, and TryBlowing then refuses a second time.
    birthday->OnItemAdd();
    EXPECT_NE(birthday->customerAnimator->state, CustomerAnimationState::Blow);
    party->started = true;
    birthday->OnItemAdd();
    EXPECT_EQ(birthday->customerAnimator->state, CustomerAnimationState::Blow);
    EXPECT_FALSE(birthday->customerMovement->TryBlowing());

    // Two guests finish: only the first ends the party.
    std::vector<RoomCustomerBrain*> guests;
    for (int i = 0; i < 2; ++i) {
        auto* guest = engine::Instantiate(partyTemplate, {6.0f, 0, 4.0f + 2 * i}, engine::Quaternion::identity)
                          ->GetComponent<RoomCustomerBrain>();
        guest->Init(*manager, nullptr, manager->partyStartSpeed, party);
        guests.push_back(guest);
    }
    const float end = engine::Time::time();
    // Both guests finish in the same frame, before any reset has run, so the second call must
    // already find the party ending. One entry in preResets shows that it added nothing.
    guests[0]->PizzaEatDone();
    guests[1]->PizzaEatDone();
    EXPECT_TRUE(stack->collectRoutines.empty());
    ASSERT_EQ(party->preResets.size(), 1u);
    EXPECT_FLOAT_EQ(party->preResets[0].second, 0.9f);
    ASSERT_TRUE(StepUntil([&] { return party->resets == 1; }, 2.0f));
    EXPECT_NEAR(party->resetTimes[0] - end, 1.8f, 0.03f);
    EXPECT_EQ(birthday->customerMovement->customerTask, CustomerTask::PartyEnd);
    EXPECT_FLOAT_EQ(birthday->agent->speed(), manager->partyEndSpeed);
    // Unlike a normal customer, the birthday customer is switched off and put under the party's
    // box, so go stays valid and can be used again below.
    ASSERT_TRUE(StepUntil([&] { return !go->activeSelf(); }, 10.0f));
    EXPECT_EQ(go->transform()->parent(), party->box.Get());
    EXPECT_EQ(go->transform()->localPosition(), Vector3::zero);
    EXPECT_EQ(party->resets, 1);
    // The rotation is compared 0.6 s after the object went inactive, which leaves time for a turn
    // to finish.
    Step(30);
    EXPECT_NEAR(engine::Quaternion::Angle(go->transform()->rotation(), party->look->rotation()), 0.0f, 0.01f);

    // Put back, it can end the next party.
    go->SetActive(true);
    auto* another = engine::Instantiate(partyTemplate, {6.0f, 0, 8.0f}, engine::Quaternion::identity)
                        ->GetComponent<RoomCustomerBrain>();
    another->Init(*manager, nullptr, manager->partyStartSpeed, party);
    another->PizzaEatDone();
    EXPECT_EQ(party->preResets.size(), 2u);
}

}  // namespace
}  // namespace character_testing
