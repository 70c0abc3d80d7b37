// The café queue: opening branches, spawning, the tutorial customers, seating (a VIP first), the
// openers, the party guests, the amounts and the developer panel's values.
#include <algorithm>
#include <set>

#include "engine/core/Random.h"
#include "engine/platform/PlatformSystem.h"
#include "framework/ui/RangeInputField.h"
#include "game/characters/IChairGroup.h"
#include "tests/game/characters/CafeTestSupport.h"
#include "tests/support/game/FakeEditorPanel.h"

namespace character_testing {
namespace {

using engine::Vector3;

// Keeps the order of the list, so comparing the result checks which branch comes first as well as
// which ones are free.
std::vector<BranchSpline*> Available(const CafeCustomerManager& m) {
    std::vector<BranchSpline*> out;
    for (auto& b : m.availableBranchSplines) out.push_back(b.Get());
    return out;
}

TEST_F(CafeTest, InitRunsOnceOpeningStartingAndSavedOpenerBranches) {
    engine::SaveStore& store = engine::SaveSystem::Store();
    manager->startingBranchSplines.emplace_back(branches[0]);
    // One opener is saved as bought and the other is not. Init must open the first and leave the
    // second closed, so the key has to be stored before Init reads it.
    manager->myOpeners.push_back({{branches[1]}, "cafeOpener0"});
    engine::GameObject* third = engine::GameObject::Create("Branch2");
    // Starts inactive, so that finding it inactive after Init shows it was left alone.
    third->SetActive(false);
    auto* unsaved = third->AddComponent<BranchSpline>();
    manager->myOpeners.push_back({{unsaved}, "cafeOpener1"});
    store.Save<bool>("cafeOpener0", true);
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rwPartyCustomerEatAmount = 3;

    manager->Init();
    EXPECT_EQ(Available(*manager), (std::vector<BranchSpline*>{branches[0], branches[1]}));
    EXPECT_TRUE(branches[0]->gameObject()->activeSelf());
    EXPECT_TRUE(branches[1]->gameObject()->activeSelf());
    EXPECT_FALSE(third->activeSelf());
    EXPECT_TRUE(manager->startingBranchSplines.empty());
    EXPECT_TRUE(Managers::PersistManager::Instance()->isCafeUnlocked());
    EXPECT_EQ(vacuumer->told, 1);
    EXPECT_EQ(vipController->told, 1);
    EXPECT_EQ(reception->shows, 1);
    EXPECT_EQ(manager->partyPizzaAmount, 3);

    // The new entry makes a repeated run visible: if Init did its work again, this branch would
    // open and the count would be 3, not 2.
    manager->startingBranchSplines.emplace_back(unsaved);
    manager->Init();
    EXPECT_EQ(Available(*manager).size(), 2u);
    EXPECT_EQ(vacuumer->told, 1);
    EXPECT_EQ(reception->shows, 1);

    // Spawning started: one customer a second while a branch is free.
    Step(51);
    EXPECT_EQ(Customers().size(), 1u);
    EXPECT_EQ(Available(*manager).size(), 1u);
}

TEST_F(CafeTest, PartyAmountBelowOneIsRaisedToOneAndLogged) {
    // Zero would make a party guest order nothing. Init raises it to 1, and GetRandomAmount then
    // returns that stored value for party guests without a draw.
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rwPartyCustomerEatAmount = 0;
    manager->Init();
    EXPECT_EQ(manager->partyPizzaAmount, 1);
    EXPECT_EQ(manager->GetRandomAmount(CustomerType::Party), 1);
    EXPECT_EQ(log.Count("rwPartyCustomerEatAmount 0 is below 1"), 1);
}

TEST_F(CafeTest, TutorialCustomersQueueFacingTheLookUntilTheFirstLeaves) {
    RoomCustomerBrain* a = engine::Instantiate(customerTemplate, {-12, 0, -6}, engine::Quaternion::identity)
                               ->GetComponent<RoomCustomerBrain>();
    RoomCustomerBrain* b = engine::Instantiate(customerTemplate, {-10, 0, -6}, engine::Quaternion::identity)
                               ->GetComponent<RoomCustomerBrain>();
    manager->tutorialCustomerBrains = {a, b};
    manager->Init();
    EXPECT_EQ(Queue(), (std::vector<RoomCustomerBrain*>{a, b}));
    // Both vectors have length one, so a dot product of 1 means that the customer faces the look
    // point exactly.
    const Vector3 toLook = (manager->lookDirection->position() - a->transform()->position()).normalized();
    EXPECT_NEAR(Vector3::Dot(a->transform()->forward(), toLook), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(a->customerAnimator->animator->GetFloat("Velocity"), 0.0f);

    // The reception has to be ready first; a plate added before that seats nobody. Each plate then
    // takes one customer from the front, and only the first departure is reported to the
    // onboarding and saved.
    manager->SetReceptionState(true);
    manager->AddAvailablePlate(*seats[0]);
    EXPECT_EQ(Queue(), (std::vector<RoomCustomerBrain*>{b}));
    EXPECT_EQ(onboarding->cafeQueueDone, 1);
    EXPECT_TRUE(engine::SaveSystem::Store().Load<bool>(CafeCustomerManager::CustomerTutorialKey, false));
    manager->AddAvailablePlate(*seats[1]);
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(onboarding->cafeQueueDone, 1);

    // Bought again in this session: the next leave counts as the tutorial's once more.
    manager->CafeUnlockedEvent();
    // The two tutorial customers have left, so another one must wait before a plate can cause a
    // departure.
    Waiting({-10, 0, 6});
    manager->AddAvailablePlate(*seats[2]);
    EXPECT_EQ(onboarding->cafeQueueDone, 2);
}

TEST_F(CafeTest, TutorialCustomersAreDestroyedOnceTheTutorialWasDone) {
    // The key must be stored before Init, which reads it to decide whether the tutorial customers
    // queue or are removed.
    engine::SaveSystem::Store().Save<bool>(CafeCustomerManager::CustomerTutorialKey, true);
    engine::GameObject* go = engine::Instantiate(customerTemplate, {-12, 0, -6}, engine::Quaternion::identity);
    manager->tutorialCustomerBrains = {go->GetComponent<RoomCustomerBrain>()};
    manager->Init();
    Step();
    EXPECT_TRUE(Queue().empty());
    EXPECT_TRUE(manager->tutorialCustomerBrains.empty());
    EXPECT_TRUE(Customers().empty());
}

TEST_F(CafeTest, SpawnedCustomerRidesOntoItsBranchAndSitsUnderTheSeat) {
    OpenStartingBranches();
    // The first wait keeps the interval it started with. 50 steps at 2 s and 49 more after the
    // change make 99, or 1.98 s, with nobody spawned; step 100 reaches 2 s. The next wait uses the
    // new value and ends after 50 steps.
    manager->spawnInterval = 2.0f;
    manager->Init();
    Step(50);
    manager->spawnInterval = 1.0f;  // read anew for the next wait
    Step(49);
    EXPECT_TRUE(Customers().empty());
    Step(1);
    ASSERT_EQ(Customers().size(), 1u);
    RoomCustomerBrain* first = Customers()[0];
    EXPECT_EQ(first->transform()->parent(), manager->aiFolder.Get());
    EXPECT_EQ(first->branchSpline.Get(), branches[0]);
    Step(49);
    EXPECT_EQ(Customers().size(), 1u);
    Step(1);
    EXPECT_EQ(Customers().size(), 2u);
    // A third interval passes without a spawn, because each of the two customers holds one of the
    // two branches.
    Step(50);
    EXPECT_EQ(Customers().size(), 2u) << "no branch is free";
    EXPECT_TRUE(manager->availableBranchSplines.empty());

    // 4 along the main path at 3 a second, then 4 down the branch.
    EXPECT_TRUE(StepUntil([&] { return first->isChecked(); }, 2.0f));
    EXPECT_EQ(first->currentSpline.Get(), branches[0]->pathSpline.Get());
    EXPECT_NEAR(first->transform()->position().x, -8.0f, 0.1f);
    EXPECT_TRUE(
        StepUntil([&] { return first->customerBehaviour == RoomCustomerBrain::CustomerBehaviour::Sitting; }, 2.0f));
    EXPECT_EQ(first->transform()->parent(), branches[0]->look.Get());
    // The position fits the seat at once, but the rotation is turned over time: unfinished after
    // 13 steps (0.26 s) and done after 26 (0.52 s).
    EXPECT_EQ(first->transform()->localPosition(), Vector3::zero);
    EXPECT_TRUE(first->customerAnimator->animator->IsTriggerSet("SitNormal"));
    // The spline must stop driving the customer here, or it would keep moving it away from the
    // seat.
    EXPECT_FALSE(first->splineController->enabled());
    Step(13);
    EXPECT_GT(first->transform()->localEulerAngles().magnitude(), 1.0f) << "still turning at 0.26 s";
    Step(13);
    EXPECT_NEAR(engine::Quaternion::Angle(first->transform()->localRotation(), engine::Quaternion::identity), 0.0f,
                0.01f);
}

TEST_F(CafeTest, SeatingTable) {
    // seated is the expected number of customers given a plate by one SetReceptionState call. It
    // is limited by the queue in the first case, by the plates in the second, and is zero while
    // the reception is not ready.
    struct Case {
        int plates, queued;
        bool reception;
        size_t seated;
    };
    for (const Case& c : {Case{3, 1, true, 1}, Case{1, 4, true, 1}, Case{3, 2, false, 0}}) {
        SCOPED_TRACE(testing::Message() << c.plates << " plates, " << c.queued << " queued");
        std::vector<RoomCustomerBrain*> queued;
        for (int i = 0; i < c.queued; ++i) queued.push_back(Waiting({-10.0f + i, 0, -6}));
        // Plates are put straight into the list, so that nobody is seated before the
        // SetReceptionState call under test.
        for (int i = 0; i < c.plates; ++i) manager->plates.emplace_back(seats[i]);
        manager->SetReceptionState(c.reception);
        // For one plate and four queued customers this means 3 still waiting and no plate left;
        // for three plates and one customer, an empty queue and 2 plates.
        EXPECT_EQ(manager->customerBrains.size(), c.queued - c.seated);
        EXPECT_EQ(manager->plates.size(), c.plates - c.seated);
        if (c.seated == 1) {
            // With a single plate there is no choice, so seats[0] is taken. With three the nearest
            // wins, although seats[2] is last in the list.
            EXPECT_EQ(queued[0]->plate(), c.plates == 1 ? seats[0] : seats[2]) << "the nearest to (-10, 0, -6)";
            for (size_t i = 1; i < queued.size(); ++i) EXPECT_EQ(queued[i]->plate(), nullptr);
        }
        // Each case needs an empty café. The customers are destroyed immediately and both lists
        // cleared, so nothing from this case can be seated in the next.
        for (auto* q : queued) engine::Object::DestroyImmediate(q->gameObject());
        manager->customerBrains.clear();
        manager->plates.clear();
    }
}

TEST_F(CafeTest, FreedSeatTakesTheNextWaitingCustomerAndAVipGoesFirst) {
    RoomCustomerBrain* front = Waiting({-10, 0, -6});
    RoomCustomerBrain* next = Waiting({-9, 0, -6});
    manager->isReceptionReady = true;
    manager->AddAvailablePlate(*seats[0]);
    EXPECT_EQ(front->plate(), seats[0]);
    EXPECT_EQ(Queue(), (std::vector<RoomCustomerBrain*>{next}));

    // The VIP: seated before the queue, with the reception empty, when a plate is free.
    manager->isReceptionReady = false;
    RoomCustomerBrain* vipCustomer = engine::Instantiate(customerTemplate, {-12, 0, 0}, engine::Quaternion::identity)
                                         ->GetComponent<RoomCustomerBrain>();
    vipCustomer->SetIsVip(true);
    vipCustomer->Init(*manager, nullptr, manager->deskMoveSpeed, nullptr);
    auto* vip = vipCustomer->gameObject()->AddComponent<FakeVip>();
    vip->brain = vipCustomer;
    // Without a free plate the call only remembers that the VIP is ready. The plates are then
    // added directly to the list, so it is the second OnVipReady call that seats the VIP and
    // clears the flag.
    manager->OnVipReady(*vip);
    EXPECT_EQ(vip->dequeuedBy, nullptr) << "no plate free";
    EXPECT_TRUE(manager->isVipReady());
    manager->plates.emplace_back(seats[1]);
    manager->plates.emplace_back(seats[2]);
    manager->OnVipReady(*vip);
    EXPECT_EQ(vip->dequeuedBy, manager);
    EXPECT_EQ(vipCustomer->plate(), seats[1]);
    EXPECT_FALSE(manager->isVipReady());
    EXPECT_EQ(Queue(), (std::vector<RoomCustomerBrain*>{next})) << "a VIP never joins or leaves the queue";
}

TEST_F(CafeTest, CustomerSeatedFromSpawnLeavesTheQueueItselfAndFreesNoOtherBranch) {
    OpenStartingBranches();
    RoomCustomerBrain* tutorial = engine::Instantiate(customerTemplate, {-12, 0, -6}, engine::Quaternion::identity)
                                      ->GetComponent<RoomCustomerBrain>();
    manager->tutorialCustomerBrains = {tutorial};
    manager->Init();
    manager->AddAvailablePlate(*seats[0]);  // before the reception: nobody seated
    // The field is set directly because SetReceptionState would seat the tutorial customer at
    // once. This way the plate is still free when the next customer spawns.
    manager->isReceptionReady = true;
    Step(50);
    std::vector<RoomCustomerBrain*> spawned;
    // Customers() also finds the tutorial customer, so it is filtered out to leave only the
    // spawned ones.
    for (auto* c : Customers())
        if (c != tutorial) spawned.push_back(c);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->plate(), seats[0]);
    EXPECT_EQ(Queue(), (std::vector<RoomCustomerBrain*>{tutorial})) << "the front keeps its place";
    EXPECT_EQ(Available(*manager).size(), 2u) << "the seated one never took a branch";

    // Each seating removes one customer and gives its branch back once.
    Step(50);
    ASSERT_EQ(Queue().size(), 2u);
    RoomCustomerBrain* rider = Queue()[1];
    ASSERT_EQ(rider->branchSpline.Get(), branches[0]);
    EXPECT_EQ(Available(*manager), (std::vector<BranchSpline*>{branches[1]}));
    // The second call must change nothing, or the branch would be listed twice and could be given
    // to two customers. The returned branch goes to the end of the list, hence the order 1, 0.
    manager->DequeueCustomer(*rider, branches[0]);
    manager->DequeueCustomer(*rider, branches[0]);
    EXPECT_EQ(Available(*manager), (std::vector<BranchSpline*>{branches[1], branches[0]}));
    EXPECT_EQ(Queue(), (std::vector<RoomCustomerBrain*>{tutorial}));
}

TEST_F(CafeTest, OpenerUnlockSavesAndOpensItsBranchesOnce) {
    manager->myOpeners.push_back({{branches[0]}, "cafeOpener0"});
    manager->myOpeners.push_back({{branches[1]}, "cafeOpener1"});
    manager->Init();
    EXPECT_TRUE(Available(*manager).empty());
    // The index selects one opener: only its branch opens and only its key is saved. A repeat does
    // not list the branch again, and index 5, beyond the two openers, is logged and opens nothing.
    manager->OnBuildingUnlock(1);
    EXPECT_EQ(Available(*manager), (std::vector<BranchSpline*>{branches[1]}));
    EXPECT_TRUE(branches[1]->gameObject()->activeSelf());
    EXPECT_TRUE(engine::SaveSystem::Store().Load<bool>("cafeOpener1", false));
    EXPECT_FALSE(engine::SaveSystem::Store().Load<bool>("cafeOpener0", false));
    manager->OnBuildingUnlock(1);
    EXPECT_EQ(Available(*manager).size(), 1u);
    manager->OnBuildingUnlock(5);
    EXPECT_EQ(log.Count("no opener 5"), 1);
}

TEST_F(CafeTest, PartyGuestsTakeTheSpawnPointsInTurnAndSkipTheQueue) {
    // The fourth seat is what makes the spawn points wrap: there are three, so guest 3 starts at
    // point 3 % 3 = 0, the same as guest 0.
    auto* extra = Point("Sit3", {-10, 0, -6})->gameObject()->AddComponent<FakePlate>();
    extra->sit = extra->transform();
    extra->group.Set(group);
    group->seats.emplace_back(extra);
    auto* party = fakes->AddComponent<FakeParty>();
    party->group.Set(group);
    manager->OnPartyRewardComplete(*party);
    std::vector<RoomCustomerBrain*> guests;
    for (auto* c : engine::FindObjectsOfType<RoomCustomerBrain>(true))
        if (c->customerType == CustomerType::Party) guests.push_back(c);
    ASSERT_EQ(guests.size(), 4u);
    // Finds a guest's place in the group by its plate. A guest whose plate is not in the group
    // gets the list size and so sorts last.
    auto seatIndex = [&](RoomCustomerBrain* g) {
        for (size_t i = 0; i < group->seats.size(); ++i)
            if (static_cast<IPlate*>(group->seats[i].Get()) == g->plate()) return i;
        return group->seats.size();
    };
    // The search need not return the guests in seat order, so they are sorted before guests[i] is
    // compared with seat i.
    std::sort(guests.begin(), guests.end(), [&](auto* l, auto* r) { return seatIndex(l) < seatIndex(r); });
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(guests[i]->plate(), static_cast<IPlate*>(group->seats[i].Get()));
        EXPECT_EQ(group->seats[i]->customer.Get(), guests[i]);
        EXPECT_LT(Flat(guests[i]->transform()->position(), manager->partySpawnPoints[i % 3]->position()), 1e-4f);
        EXPECT_EQ(guests[i]->partyController(), party);
    }
    // The person stored here is the guest of the last seat, index 3, not of the first.
    EXPECT_EQ(manager->firstPartyPerson.Get(), guests[3]->transform());
    EXPECT_TRUE(Queue().empty());
    EXPECT_TRUE(StepUntil([&] { return party->reached == 4; }, 10.0f));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(group->seats[i]->amount, manager->partyPizzaAmount);
}

TEST_F(CafeTest, AmountsAndNearestSeat) {
    std::set<int> drawn;
    // Two types with 200 draws each give 400 values for only three possible results, so a missing
    // 5, 6 or 7 is practically ruled out, and a value outside the range would show up in the set.
    for (int i = 0; i < 200; ++i) {
        drawn.insert(manager->GetRandomAmount(CustomerType::Normal));
        drawn.insert(manager->GetRandomAmount(CustomerType::Vip));
    }
    EXPECT_EQ(drawn, (std::set<int>{5, 6, 7}));
    manager->partyPizzaAmount = 4;
    EXPECT_EQ(manager->GetRandomAmount(CustomerType::Party), 4);

    const Vector3 spawn = manager->spawnPoint->position();
    // seats[0] is listed second on purpose, so that it can win only by distance. Each call also
    // removes the plate it returns: two calls leave one, and the second chooses between the two
    // that are equally far.
    manager->plates = {seats[1], seats[0], seats[2]};
    EXPECT_EQ(manager->GetClosestPlate(spawn), seats[0]) << "2 beats 3";
    EXPECT_EQ(manager->GetClosestPlate(spawn), seats[1]) << "a tie keeps the first listed";
    EXPECT_EQ(manager->plates.size(), 1u);
    // The distance is measured to the sit point, so moving that is enough. A plate this far away
    // is not chosen even though it is the only one left, so the caller must expect null from a
    // list that is not empty.
    seats[2]->sit->SetPosition(spawn + Vector3(2047.5f, 0, 0));
    EXPECT_EQ(manager->GetClosestPlate(spawn), nullptr);
    manager->plates.clear();
    EXPECT_EQ(manager->GetClosestPlate(spawn), nullptr);
}

TEST_F(CafeTest, DeveloperPanelWritesAndReadsBackTheFiveValues) {
    engine::PlatformSystem::Current().app().settings().developmentBuild = true;  // the panel exists only there
    auto* panel = fakes->AddComponent<game_testing::FakeEditorPanel>();
    std::vector<ZorvStudio::RangeInputField*> fields;
    for (int i = 0; i < 5; ++i) {
        auto* field = engine::GameObject::Create("Field")->AddComponent<ZorvStudio::RangeInputField>();
        // The range is wide enough for the values written below, from -1 to 8.9, so odd input
        // reaches the manager's own checks.
        field->sliderMinValue = -10.0f;
        field->sliderMaxValue = 100.0f;
        fields.push_back(field);
    }
    panel->eatMin = fields[0];
    panel->eatMax = fields[1];
    panel->eatDuration = fields[2];
    panel->moveSpeed = fields[3];
    panel->spawnInterval = fields[4];
    manager->SetEditorPanelValues(*panel);
    EXPECT_FLOAT_EQ(fields[0]->Value(), 5.0f);
    EXPECT_FLOAT_EQ(fields[1]->Value(), 7.0f);
    EXPECT_FLOAT_EQ(fields[2]->Value(), 1.0f);
    EXPECT_FLOAT_EQ(fields[3]->Value(), 4.5f);
    EXPECT_FLOAT_EQ(fields[4]->Value(), 1.0f);

    struct Case {
        float min, max, eat, speed, interval;
        int minPizza, maxPizza;
        float eatDuration;
    };
    // The cases run in order on the same manager. 3.7 and 8.9 are cut to 3 and 8. A minimum of 0
    // is raised to 1, and a maximum below the minimum is raised to it, so 4 and 2 give 4 and 4.
    // Eat durations of 0 and -1 are refused, which keeps the 2 from the first case.
    for (const Case& c :
         {Case{3.7f, 8.9f, 2.0f, 6.0f, 0.5f, 3, 8, 2.0f}, Case{0.0f, 0.0f, 0.0f, 5.0f, 2.0f, 1, 1, 2.0f},
          Case{4.0f, 2.0f, -1.0f, 5.0f, 2.0f, 4, 4, 2.0f}}) {
        const float values[] = {c.min, c.max, c.eat, c.speed, c.interval};
        for (int i = 0; i < 5; ++i) fields[i]->SetInitialValue(values[i]);
        manager->GetEditorPanelValues(*panel);
        EXPECT_EQ(manager->minPizza, c.minPizza) << c.min;
        EXPECT_EQ(manager->maxPizza, c.maxPizza) << c.max;
        EXPECT_FLOAT_EQ(manager->eatDuration, c.eatDuration);
        EXPECT_FLOAT_EQ(manager->deskMoveSpeed, c.speed);
        EXPECT_FLOAT_EQ(manager->spawnInterval, c.interval);
    }
    // One message for each refused duration, from the second and third cases.
    EXPECT_EQ(log.Count("eat duration"), 2);
}

}  // namespace
}  // namespace character_testing
