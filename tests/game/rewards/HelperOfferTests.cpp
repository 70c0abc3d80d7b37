// The timed helpers: the café's vacuum robot and the super worker, claimed or granted, their
// badge time kept per game area, and both paused while a full-screen sub-mode is open.
#include <stdexcept>

#include "engine/animation/Animator.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "game/buildings/cafe/RobotDestinations.h"
#include "game/carrying/stack/SuperWorkerStacker.h"
#include "game/characters/staff/SuperWorkerBrain.h"
#include "game/rewards/offers/MoneyVacuumer.h"
#include "game/rewards/offers/RobotBrain.h"
#include "game/rewards/offers/SuperWorkerItem.h"
#include "tests/game/rewards/RewardTestSupport.h"

namespace reward_testing {

namespace {

class HelperTest : public RewardTest {
protected:
    void SetUp() override {
        RewardTest::SetUp();
        // Done after the base SetUp, because the game and the player references are not made in
        // this fixture.
        game->playerRefs = playerRefs;
    }

    // Claims through the free button, so the helper tests need no tickets. The offer has to be
    // open already.
    void ClaimFree(RewardItem* offer) {
        Fill(offer);
        Click(Parts(offer).freeButton);
    }

    // The helpers read the badge's timer element: whether it is enabled tells if time is running,
    // and its countdown tells the seconds left. A stopped timer still reports its countdown, which
    // the pause tests rely on.
    ZorvStudio::TimerElement* Timer(RewardItem* offer) { return Parts(offer).badge->timerElement.Get(); }
    bool BadgeRunning(RewardItem* offer) { return Timer(offer)->enabled(); }
    float Left(RewardItem* offer) { return Timer(offer)->countdown(); }

    // Leaves for the other game area and comes back.
    void GoTo(GameAreaLevel area) { game->SetCurrentAreaLevel(area); }
};

// ---- vacuum robot

class RobotTest : public HelperTest {
protected:
    MoneyVacuumer* offer = nullptr;
    RobotBrain* robot = nullptr;
    RobotDestinations* destinations = nullptr;
    std::vector<engine::Transform*> stops;
    // The robot's parking place. It starts as a child of this point and is put back under it when
    // its time is over.
    engine::Transform* startPoint = nullptr;

    void SetUp() override {
        HelperTest::SetUp();
        engine::GameObject* routes = engine::GameObject::Create("RobotDestinations");
        destinations = routes->AddComponent<RobotDestinations>();
        // The stops lie at least 4 units apart, far more than the 0.4 at which a stop counts as
        // reached, so a robot placed near one is not near another.
        for (engine::Vector3 at : {engine::Vector3(10, 0, 0), engine::Vector3(14, 0, 0), engine::Vector3(10, 0, 6)}) {
            engine::GameObject* stop = engine::GameObject::Create("Stop", routes->transform());
            stop->transform()->SetPosition(at);
            stops.push_back(stop->transform());
            destinations->availableTargets.emplace_back(stop->transform());
        }
        startPoint = engine::GameObject::Create("RobotStart")->transform();
        startPoint->SetPosition({8, 0, -4});

        offer = MakeOffer<MoneyVacuumer>("robot");
        offer->rewardType = RewardType::Vacuumer;
        engine::GameObject* robotObject = engine::GameObject::Create("Robot", startPoint);
        robot = robotObject->AddComponent<RobotBrain>();
        auto* trigger = robotObject->AddComponent<engine::SphereCollider>();
        trigger->SetIsTrigger(true);
        // Trigger and agent start disabled, so finding them enabled after a claim shows that the
        // claim switched them on.
        trigger->SetEnabled(false);
        robot->trigger = trigger;
        robot->agent = robotObject->AddComponent<engine::NavMeshAgent>();
        robot->agent->SetEnabled(false);
        robot->animator = robotObject->AddComponent<engine::Animator>();
        robot->startPoint = startPoint;
        robot->robotDestinations = destinations;
        offer->robotBrain = robot;
        offer->rewardTrigger = engine::GameObject::Create("ClaimTrigger", offer->transform());
        offer->snapPoint = engine::GameObject::Create("Snap", offer->transform())->transform();
        Activate(offer);
    }

    // The unlock has to come first: until the café is open, the offer does not appear however long
    // it waits.
    void OpenRobot() {
        offer->OnBuildingUnlocked();
        offer->IncreaseShowTimer();
        Frame(7);
        ASSERT_TRUE(offer->isOpen());
    }

    // Reads the animator's flag rather than the task state, so the tests also notice a robot that
    // works without its working animation.
    bool Working() const { return robot->animator->GetBool("IsWorking"); }
};

TEST_F(RobotTest, TheRobotWaitsForTheCafeThenShowsOnItsSnapPointIdle) {
    EXPECT_EQ(offer->showDelay, 120);
    EXPECT_EQ(offer->fadeDuration, 30);
    // 130 s is longer than the showDelay of 120, so the locked café alone must be holding the
    // offer back.
    Seconds(130.0f);
    EXPECT_FALSE(offer->isOpen()) << "the tutorial is done but the café is not";
    offer->OnBuildingUnlocked();
    // The delay counts from the unlock and the 130 s before it do not help: at 119 s the offer is
    // still closed, at 120.5 s it is open.
    Seconds(119.0f);
    EXPECT_FALSE(offer->isOpen());
    Seconds(1.5f);
    ASSERT_TRUE(offer->isOpen());
    EXPECT_TRUE(robot->gameObject()->activeSelf());
    // Checks that the robot was moved under the snap point with no offset left over from its
    // starting place, and scaled to 0.8.
    EXPECT_EQ(robot->transform()->parent(), offer->snapPoint.Get());
    EXPECT_EQ(robot->transform()->localPosition(), engine::Vector3::zero);
    EXPECT_FLOAT_EQ(robot->transform()->localScale().x, 0.8f);
    EXPECT_FALSE(Working());
    EXPECT_TRUE(offer->rewardTrigger->activeSelf());
}

TEST_F(RobotTest, AClaimedRobotDrivesItsPointsForNinetySecondsThenParksAndTheOfferCloses) {
    OpenRobot();
    ClaimFree(offer);
    EXPECT_TRUE(offer->isOpen()) << "the robot works while the offer stays";
    EXPECT_TRUE(robot->trigger->enabled());
    EXPECT_FLOAT_EQ(robot->trigger->radius(), 1.8f);
    EXPECT_TRUE(robot->agent->enabled());
    EXPECT_FLOAT_EQ(robot->agent->speed(), 5.0f);
    EXPECT_TRUE(Working());
    EXPECT_EQ(robot->robotTaskCycle, RobotTaskCycle::Target);
    EXPECT_FALSE(offer->rewardTrigger->activeSelf());
    EXPECT_TRUE(offer->hasTimerEffect);
    EXPECT_TRUE(BadgeRunning(offer));
    EXPECT_FLOAT_EQ(Left(offer), 90.0f);

    // Near its point it heads for the next one.
    engine::Transform* first = robot->destination();
    ASSERT_NE(first, nullptr);
    // At 0.3 from its stop the robot is within the 0.4 limit and picks another stop on the next
    // frame. At 0.5, further down, it must keep the one it has.
    robot->transform()->SetPosition(first->position() + engine::Vector3(0.3f, 0, 0));
    Frame();
    ASSERT_NE(robot->destination(), nullptr);
    EXPECT_NE(robot->destination(), first);
    engine::Transform* second = robot->destination();
    robot->transform()->SetPosition(second->position() + engine::Vector3(0.5f, 0, 0));
    Frame();
    EXPECT_EQ(robot->destination(), second) << "0.5 is not within 0.4";

    // About 89 s into the 90 the robot is still out; the next 1.5 s take it past the end.
    Seconds(89.0f);
    EXPECT_TRUE(robot->gameObject()->activeSelf());
    Seconds(1.5f);
    EXPECT_FALSE(robot->gameObject()->activeSelf());
    EXPECT_EQ(robot->robotTaskCycle, RobotTaskCycle::Idle);
    EXPECT_EQ(robot->transform()->parent(), startPoint);
    EXPECT_FALSE(offer->isOpen());
    EXPECT_FALSE(offer->hasTimerEffect);
    EXPECT_TRUE(offer->CanStartCountdown());
    // The parent changes as soon as the time is up, but the position is compared half a second
    // later, when the robot must stand exactly on the start point.
    Seconds(0.5f);
    EXPECT_NEAR((robot->transform()->position() - startPoint->position()).magnitude(), 0.0f, 1e-4f);
    EXPECT_TRUE(destinations->visitedTargets.empty()) << "every point is free again";
}

TEST_F(RobotTest, AnUnknownTaskStateIsOutOfRange) {
    OpenRobot();
    ClaimFree(offer);
    // The value 7 is cast in by hand and the check is called directly, with no frame between, so
    // the exception is raised inside EXPECT_THROW.
    robot->robotTaskCycle = static_cast<RobotTaskCycle>(7);
    EXPECT_THROW(robot->CheckTaskCycle(), std::out_of_range);
    // Put back to a known state before the fixture is torn down, so that no later check of the
    // task cycle meets the value 7.
    robot->robotTaskCycle = RobotTaskCycle::Idle;
}

TEST_F(RobotTest, AGrantBringsAnIdleRobotToThePlayerAndAddsToAWorkingOne) {
    player->transform()->SetPosition({2, 0, 3});
    // A grant needs no open offer and brings its own time, 60 s instead of the 90 of a claim. The
    // robot starts from the player and the offer stays closed.
    offer->EarnVacuumer(60.0f);
    EXPECT_TRUE(robot->gameObject()->activeSelf());
    EXPECT_EQ(robot->robotTaskCycle, RobotTaskCycle::Target);
    EXPECT_EQ(robot->transform()->position(), player->transform()->position());
    EXPECT_FLOAT_EQ(Left(offer), 60.0f);
    EXPECT_FALSE(offer->isOpen());
    EXPECT_TRUE(offer->hasTimerEffect);
    Seconds(60.5f);
    EXPECT_FALSE(robot->gameObject()->activeSelf());

    OpenRobot();
    ClaimFree(offer);
    // After 60 of its 90 s the robot has 30 left, and the grant must add its 60 to them for 90 in
    // all rather than replace them. The 0.05 tolerance allows for time passing in frames.
    Seconds(60.0f);
    ASSERT_NEAR(Left(offer), 30.0f, 0.05f);
    engine::Transform* before = robot->destination();
    offer->EarnVacuumer(60.0f);
    EXPECT_NEAR(Left(offer), 90.0f, 0.05f);
    // A claim leaves the offer open while the robot works, but a grant on top of it closes the
    // offer, and the robot goes on with the longer time.
    EXPECT_FALSE(offer->isOpen());
    EXPECT_EQ(destinations->visitedTargets.size(), 1u) << "the route starts over from the old point";
    EXPECT_EQ(destinations->visitedTargets[0].Get(), before);
    Seconds(89.5f);
    EXPECT_TRUE(robot->gameObject()->activeSelf());
    Seconds(1.0f);
    EXPECT_FALSE(robot->gameObject()->activeSelf());
}

TEST_F(RobotTest, ItsTimeRunsOnlyInItsAreaAndStopsInASubMode) {
    OpenRobot();
    ClaimFree(offer);
    Seconds(10.0f);
    const float left = Left(offer);
    GoTo(GameAreaLevel::Donut);
    EXPECT_FALSE(BadgeRunning(offer));
    engine::Transform* target = robot->destination();
    // Standing on its target, a working robot would choose another stop within a frame. That the
    // target stays the same is therefore proof that no work is done.
    robot->transform()->SetPosition(target->position());
    // About 80 s are left at this point, so 100 s would use them up and park the robot if time ran
    // in the other area.
    Seconds(100.0f);
    EXPECT_EQ(robot->destination(), target) << "no work outside its area";
    EXPECT_TRUE(robot->gameObject()->activeSelf());
    GoTo(GameAreaLevel::Pizza);
    EXPECT_TRUE(BadgeRunning(offer));
    EXPECT_NEAR(Left(offer), left, 0.05f);

    manager->SetRewardsWorking(false);
    const float paused = Left(offer);
    // The same trick again, now for the sub-mode: the robot stands on its stop, must hold it for 5
    // s, and must leave it within one frame once the rewards work again.
    robot->transform()->SetPosition(robot->destination()->position());
    engine::Transform* held = robot->destination();
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(Left(offer), paused);
    EXPECT_EQ(robot->destination(), held);
    EXPECT_TRUE(robot->agent->isStopped());
    manager->SetRewardsWorking(true);
    Frame();
    EXPECT_NE(robot->destination(), held);
    EXPECT_LT(Left(offer), paused);
}

TEST_F(RobotTest, AGrantOutsideItsAreaWaitsAtTheStartPointUntilThePlayerReturns) {
    GoTo(GameAreaLevel::Donut);
    // The player stands far from the start point, so the position checked after the return tells a
    // robot that begins from its own start from one brought to the player.
    player->transform()->SetPosition({-20, 0, 0});
    offer->EarnVacuumer(60.0f);
    EXPECT_EQ(robot->robotTaskCycle, RobotTaskCycle::Idle);
    EXPECT_EQ(robot->transform()->parent(), startPoint);
    EXPECT_FALSE(BadgeRunning(offer));
    // The grant is kept although nothing moves yet: the effect counts as active while the badge
    // stands still, so the full 60 s remain after 100 s away.
    EXPECT_TRUE(offer->hasTimerEffect);
    Seconds(100.0f);
    GoTo(GameAreaLevel::Pizza);
    EXPECT_EQ(robot->robotTaskCycle, RobotTaskCycle::Target);
    EXPECT_TRUE(robot->gameObject()->activeSelf());
    EXPECT_NEAR((robot->transform()->position() - startPoint->position()).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(Left(offer), 60.0f, 0.05f);
    Seconds(60.5f);
    EXPECT_EQ(robot->robotTaskCycle, RobotTaskCycle::Idle);
}

// ---- super worker

class WorkerTest : public HelperTest {
protected:
    SuperWorkerItem* offer = nullptr;
    // One worker for each area, entered by MakeWorker, so a test can look at the worker of an area
    // the player is not in.
    std::map<GameAreaLevel, SuperWorkerBrain*> workers;
    engine::GameObject* trail = nullptr;

    // Worker and stacker hold references to each other, and both are set before the object goes
    // active. The speed is left alone here, so the 11 checked later comes from the offer or the
    // worker itself.
    SuperWorkerBrain* MakeWorker(GameAreaLevel area) {
        engine::GameObject* go = engine::GameObject::Create("SuperWorker" + std::to_string(static_cast<int>(area)));
        go->SetActive(false);
        auto* brain = go->AddComponent<SuperWorkerBrain>();
        brain->gameAreaLevel = area;
        brain->agent = go->AddComponent<engine::NavMeshAgent>();
        brain->modelRenderers = {
            engine::GameObject::Create("Model", go->transform())->AddComponent<engine::MeshRenderer>()};
        auto* stack = engine::GameObject::Create("Stack", go->transform())
                          ->AddComponent<ZorvStudio::ArcadeIdleSystem::SuperWorkerStacker>();
        stack->brain = brain;
        stack->collectibleCurrencies = {catalogue.pizza};
        brain->stacker = stack;
        go->SetActive(true);
        workers[area] = brain;
        return brain;
    }

    void SetUp() override {
        HelperTest::SetUp();
        offer = MakeOffer<SuperWorkerItem>("worker");
        offer->rewardType = RewardType::SuperWorker;
        offer->snapPoint = engine::GameObject::Create("Snap", offer->transform())->transform();
        trail = engine::GameObject::Create("Trail", offer->transform());
        offer->trails = {trail};
        // Both workers have to be in the groups before Activate, which sets up the worker of the
        // current area and leaves the Donut one inactive.
        for (GameAreaLevel area : {GameAreaLevel::Pizza, GameAreaLevel::Donut})
            offer->superWorkerAreaGroups.push_back({area, MakeWorker(area)});
        Activate(offer);
    }

    void Open() {
        offer->IncreaseShowTimer();
        Frame(7);
        ASSERT_TRUE(offer->isOpen());
    }

    // Goes by the first model renderer instead of the object's active state, since a worker can be
    // hidden while its object stays on.
    bool Visible(GameAreaLevel area) { return workers[area]->modelRenderers[0]->enabled; }
};

TEST_F(WorkerTest, AClaimSendsTheAreasWorkerOutForSixtySecondsAndTheOfferComesBackAfterIt) {
    EXPECT_EQ(offer->showDelay, 165);
    EXPECT_EQ(offer->fadeDuration, 10);
    EXPECT_FLOAT_EQ(workers[GameAreaLevel::Pizza]->agent->speed(), 11.0f);
    EXPECT_FLOAT_EQ(workers[GameAreaLevel::Donut]->agent->speed(), 11.0f);
    EXPECT_FALSE(workers[GameAreaLevel::Donut]->gameObject()->activeSelf());
    Open();
    SuperWorkerBrain* worker = workers[GameAreaLevel::Pizza];
    EXPECT_EQ(worker->transform()->parent(), offer->snapPoint.Get());
    Seconds(1.0f);  // the trails are on after the spawn tween
    ASSERT_TRUE(trail->activeSelf());

    ClaimFree(offer);
    EXPECT_TRUE(offer->hasTimerEffect);
    EXPECT_TRUE(offer->rewardTimeDatas[GameAreaLevel::Pizza].isEnabled);
    EXPECT_FLOAT_EQ(Left(offer), 60.0f);
    EXPECT_TRUE(worker->isReady);
    EXPECT_EQ(worker->areaType, AreaType::Room1Left) << "the point's room: the factory";
    // The claim takes the worker off the snap point so that it can move on its own. Unlike the
    // robot's offer, this one closes right away.
    EXPECT_EQ(worker->transform()->parent(), nullptr);
    EXPECT_FALSE(offer->isOpen());
    // The trails go off with the shrink and come back on 0.2 s later, so they are ready for the
    // next opening.
    Seconds(0.5f);
    EXPECT_FALSE(trail->activeSelf()) << "the shrink switched them off";
    Seconds(0.2f);
    EXPECT_TRUE(trail->activeSelf());

    // Together with the 0.7 s above this makes 60.2 s, just past the worker's 60.
    Seconds(59.5f);
    EXPECT_FALSE(offer->hasTimerEffect);
    EXPECT_FALSE(offer->rewardTimeDatas[GameAreaLevel::Pizza].isEnabled);
    EXPECT_FALSE(worker->isReady) << "with nothing carried it resets at once";
    EXPECT_FALSE(Visible(GameAreaLevel::Pizza));
    // The showDelay of 165 starts when the worker's time ends, not at the claim: 164.2 s after
    // that end the offer is closed, at 165.7 s it is open.
    Seconds(164.0f);
    EXPECT_FALSE(offer->isOpen());
    Seconds(1.5f);
    EXPECT_TRUE(offer->isOpen());
}

TEST_F(WorkerTest, WithoutAPointTheWorkerServesTheOffersOwnRoom) {
    // With no jump points left, the room has to come from the offer's own roomType, and Cafe maps
    // to Room2 instead of the Room1Left seen with a point.
    offer->jumpRoomTypes.clear();
    offer->roomType = RoomType::Cafe;
    Open();
    ClaimFree(offer);
    EXPECT_EQ(workers[GameAreaLevel::Pizza]->areaType, AreaType::Room2);
}

TEST_F(WorkerTest, AGrantWorksInTheCurrentRoomFromThePlayer) {
    // EarnSuperWorker goes through the manager, so the manager has to know the offer first. The
    // room is then taken from the game's current one and the position from the player.
    manager->superWorkerItem = offer;
    game->currentRoom = RoomType::Cafe;
    player->transform()->SetPosition({4, 0, -2});
    manager->EarnSuperWorker(45.0f);
    SuperWorkerBrain* worker = workers[GameAreaLevel::Pizza];
    EXPECT_TRUE(worker->isReady);
    EXPECT_EQ(worker->areaType, AreaType::Room2);
    EXPECT_EQ(worker->transform()->position(), player->transform()->position());
    EXPECT_FLOAT_EQ(Left(offer), 45.0f);
    EXPECT_FALSE(offer->isOpen());
    Seconds(45.5f);
    EXPECT_FALSE(offer->hasTimerEffect);
}

TEST_F(WorkerTest, EachAreaKeepsItsWorkersTimeAndTheOtherAreaCountsByItsOwnRecord) {
    Open();
    ClaimFree(offer);
    Seconds(20.0f);
    // About 40 s of the worker's 60 remain here. Leaving the area must move them into the record
    // for Pizza, where they wait unchanged.
    const float left = Left(offer);
    GoTo(GameAreaLevel::Donut);
    EXPECT_FALSE(BadgeRunning(offer));
    EXPECT_FALSE(offer->hasTimerEffect) << "nobody works in this area";
    EXPECT_NEAR(offer->rewardTimeDatas[GameAreaLevel::Pizza].duration, left, 0.05f);
    EXPECT_FALSE(Visible(GameAreaLevel::Pizza));
    EXPECT_EQ(offer->GetCurrentBrain(), workers[GameAreaLevel::Donut]);
    EXPECT_EQ(workers[GameAreaLevel::Donut]->transform()->parent(), offer->snapPoint.Get());
    // 166 s exceed the showDelay of 165, so the Donut offer opens by its own countdown although
    // the Pizza worker still has time left.
    Seconds(166.0f);
    EXPECT_TRUE(offer->isOpen()) << "the Donut offer counted down meanwhile";
    offer->SetActivity(false, false, false);

    GoTo(GameAreaLevel::Pizza);
    EXPECT_TRUE(BadgeRunning(offer));
    // More than 166 s have passed since the area was left, far more than the 40 s that remained,
    // so an equal value shows that the record stood still.
    EXPECT_NEAR(Left(offer), left, 0.05f);
    EXPECT_TRUE(offer->hasTimerEffect);
    EXPECT_TRUE(Visible(GameAreaLevel::Pizza));

    // A worker already told its time is over is not started again on the way back.
    GoTo(GameAreaLevel::Donut);
    // Sets by hand the state of a worker whose time is over: marked and hidden. Coming back must
    // then leave its agent disabled, where an unmarked worker would go on working.
    workers[GameAreaLevel::Pizza]->isMarked = true;
    workers[GameAreaLevel::Pizza]->VisualSetActive(false);
    GoTo(GameAreaLevel::Pizza);
    EXPECT_FALSE(workers[GameAreaLevel::Pizza]->agent->enabled());
}

TEST_F(WorkerTest, ASubModePausesTheBadgeAndTheWorker) {
    Open();
    ClaimFree(offer);
    manager->SetRewardsWorking(false);
    const float paused = Left(offer);
    Seconds(5.0f);
    EXPECT_FLOAT_EQ(Left(offer), paused);
    EXPECT_TRUE(workers[GameAreaLevel::Pizza]->isWorkingDisabled);
    manager->SetRewardsWorking(true);
    // Checked without a frame in between, so the manager's call must release the worker itself;
    // the badge needs a second of play before its time is seen to drop.
    EXPECT_FALSE(workers[GameAreaLevel::Pizza]->isWorkingDisabled);
    Seconds(1.0f);
    EXPECT_LT(Left(offer), paused);
}

}  // namespace

}  // namespace reward_testing
