/*
 * Runs the tutorial controller inside a real engine with a temporary save folder and checks its
 * step count, saved count, banner, arrows, camera shows and tours. Make() wires the controller
 * while it is inactive, wakes it and runs one frame, so a saved count or a remote flag has to be
 * set before that call. Time moves on through Frame and Seconds, and the waits in a test add up to
 * one timeline; a changed wait therefore shifts what the later checks see. The later fixtures
 * build on the same base and add zone objects or virtual cameras.
 */
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/storage/SaveSystem.h"
#include "game/buildings/BuildingSeams.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/storages/Storage.h"
#include "game/characters/CharacterSeams.h"
#include "game/characters/customers/CustomerManager.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Game::Scripts;
using ZorvStudio::ArcadeIdleSystem::CarryingSeams;
using ZorvStudio::ArcadeIdleSystem::Storage;

// The simulated step is 1/60 s, so a wait of 0.2 s is 12 frames and one of 0.15 s is 9.
constexpr float kFrame = 1.0f / 60.0f;

class OnBoardingTest : public ::testing::Test {
protected:
    // Declared before the engine because the engine's settings take its path; members are
    // destroyed in reverse order, so the folder object also outlives the engine.
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    // These objects are created by member initialisers, which run in the order of declaration, so
    // they have to stay below the engine.
    engine::GameObject* banner = engine::GameObject::Create("Banner");
    engine::GameObject* tick = engine::GameObject::Create("Tick");
    std::vector<engine::Transform*> targets;  // money, drop 1, drop 2, pizza input, pizza output
    Storage* customerStorage = engine::GameObject::Create("CustomerStorage")->AddComponent<Storage>();
    OnBoarding* onBoarding = nullptr;

    void SetUp() override {
        // The order here fixes the indices that Make() and the start table use. A name inserted in
        // the middle would shift the later ones and wire the wrong targets.
        for (const char* name : {"Money", "Drop1", "Drop2", "PizzaInput", "PizzaOutput"})
            targets.push_back(engine::GameObject::Create(name)->transform());
    }

    engine::SaveStore& store() { return engine::SaveSystem::Store(); }
    // An empty result means the key was never written, which a plain Load with default 0 could not
    // tell from a saved 0.
    std::optional<int> SavedCount() {
        if (!store().KeyExists(OnBoarding::kCountKey)) return std::nullopt;
        return store().Load(OnBoarding::kCountKey, 0);
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // Adding 0.5 before the cast rounds to the nearest frame. Without it, a quotient such as
    // 11.9999 for 0.2 s would be cut to 11 frames, and the tests with narrow time windows would
    // drift.
    void Seconds(float s) { Frame(static_cast<int>(s / kFrame + 0.5f)); }

    // The scene's controller, wired before it wakes, then one frame so it starts.
    OnBoarding* Make() {
        engine::GameObject* go = engine::GameObject::Create("OnBoarding");
        // Kept inactive while the fields are filled in, so the component doesn't wake with empty
        // references. The SetActive(true) below wakes it fully wired.
        go->SetActive(false);
        onBoarding = go->AddComponent<OnBoarding>();
        onBoarding->tutorialUIObject = banner;
        onBoarding->completedObject = tick;
        onBoarding->moneyStack = targets[0];
        onBoarding->firstDropZone = targets[1];
        onBoarding->secondDropZone = targets[2];
        onBoarding->pizzaInput = targets[3];
        onBoarding->pizzaOutput = targets[4];
        onBoarding->firstCustomerStorage = customerStorage;
        onBoarding->tutorialTexts = {"t0", "t1", "t2", "t3", "t4", "t5", "t6"};
        go->SetActive(true);
        Frame();
        return onBoarding;
    }
    // Joins service and event name, so one event sent to two services gives two different lines,
    // and a repeat to the same service gives a duplicate.
    std::vector<std::string> Sent() const {
        std::vector<std::string> names;
        for (const auto& e : engine::PlatformSystem::Current().analytics().journal().entries())
            names.push_back(e.service + " " + e.name);
        return names;
    }
};

TEST_F(OnBoardingTest, LinksItselfAsEveryOnboardingSeam) {
    Make();
    EXPECT_EQ(dynamic_cast<OnBoarding*>(CarryingSeams::Onboarding()), onBoarding);
    // The seams object is fetched while the controller is alive; after the destroy the test reads
    // the links through this pointer and through fresh calls to Current(), and all of them have to
    // be null.
    auto* seams = CarryingSeams::Current();
    EXPECT_EQ(BuildingSeams::Guide(), static_cast<IOnboardingGuide*>(onBoarding));
    EXPECT_EQ(CharacterSeams::Current()->onboardingEvents(), static_cast<IOnboardingEvents*>(onBoarding));
    EXPECT_FALSE(onBoarding->dontDestroy);
    engine::Object::Destroy(onBoarding->gameObject());
    Frame();
    EXPECT_EQ(seams->onboarding.Get(), nullptr);
    EXPECT_EQ(BuildingSeams::Current()->onboarding.Get(), nullptr);
    EXPECT_EQ(CharacterSeams::Current()->onboardingEvents(), nullptr);
}

// One row of the start table: the count in the save before waking, and what the controller shows
// after its first frame. An empty saved value means there is no key at all, as on a first run.
struct StartCase {
    std::optional<int> saved;
    int countAfter;
    bool bannerShown;
    int target;  // index into targets, -1 for none
};

class OnBoardingStartTest : public OnBoardingTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(OnBoardingStartTest, SavedCountDecidesTheFirstStep) {
    const StartCase& c = GetParam();
    if (c.saved) store().Save(OnBoarding::kCountKey, *c.saved);
    Make();
    EXPECT_EQ(onBoarding->tutorialCount(), c.countAfter);
    // A start that shows a step also saves the new count, so a saved 9 becomes 3. A start that
    // shows nothing leaves the save as it was, so 12 stays 12.
    EXPECT_EQ(SavedCount(), c.target < 0 ? c.saved : std::optional<int>(c.countAfter));
    EXPECT_EQ(banner->activeSelf(), c.bannerShown);
    EXPECT_EQ(onBoarding->bannerText(), c.bannerShown ? "t0" : "");
    EXPECT_EQ(onBoarding->tempTarget(), c.target < 0 ? nullptr : targets[static_cast<size_t>(c.target)]);
    if (c.bannerShown) {
        EXPECT_TRUE(onBoarding->zoneArrowActive());
        EXPECT_FALSE(onBoarding->playerArrowActive());
        EXPECT_EQ(onBoarding->zoneArrowTarget(), onBoarding->tempTarget());
    }
}

// No save and a saved 1 both begin at the money pile and leave the count at 2. A saved 4 or 9
// falls back to the first drop zone and leaves 3, so progress inside the chain isn't resumed where
// it stopped. From 10 on, the tutorial counts as finished: no target, no banner, count unchanged.
INSTANTIATE_TEST_SUITE_P(Table, OnBoardingStartTest,
                         ::testing::Values(StartCase{std::nullopt, 2, true, 0}, StartCase{1, 2, true, 0},
                                           StartCase{4, 3, true, 1}, StartCase{9, 3, true, 1},
                                           StartCase{10, 10, false, -1}, StartCase{12, 12, false, -1}));

// Wires the controller by hand rather than through Make(), because closeTutorialObjects has to be
// filled in before it wakes. The done flag alone is enough to end the tutorial here, since no
// count is saved.
TEST_F(OnBoardingTest, FinishedTutorialShowsNothingAndHidesItsObjects) {
    Managers::PersistManager::Instance()->SetIsTutorialDone(true);
    engine::GameObject* closing = engine::GameObject::Create("Closing");
    engine::GameObject* go = engine::GameObject::Create("OnBoarding");
    go->SetActive(false);
    auto* ob = go->AddComponent<OnBoarding>();
    ob->tutorialUIObject = banner;
    ob->closeTutorialObjects = {closing};
    go->SetActive(true);
    Frame();
    EXPECT_TRUE(ob->isTutorialFinished);
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(closing->activeSelf());
    EXPECT_FALSE(SavedCount().has_value());
    // A finished tutorial refuses a step request: the count keeps its value of 1 and doesn't move
    // to 3.
    ob->StartRelatedTutorial(2, true, true);
    EXPECT_EQ(ob->tutorialCount(), 1);
}

TEST_F(OnBoardingTest, RemotelyDisabledTutorialEndsAtOnce) {
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().isTutorialDisabled = true;
    Make();
    // The flag is put back as soon as the controller has started, so the checks below show an
    // ending that was recorded then and no longer leans on the flag.
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().isTutorialDisabled = false;
    EXPECT_EQ(SavedCount(), 10);
    EXPECT_TRUE(Managers::PersistManager::Instance()->isTutorialDone());
    EXPECT_TRUE(store().Load(OnBoarding::kFirstDoneKey, false));
    EXPECT_EQ(onBoarding->requestedTours(), std::vector<int>{5});
    EXPECT_FALSE(onBoarding->playerArrowActive());
    const std::vector<std::string> sent = Sent();
    std::vector<std::string> done;
    for (const std::string& line : sent)
        if (line.ends_with(" tutorial_done")) done.push_back(line);
    EXPECT_FALSE(done.empty());
    EXPECT_EQ(std::set<std::string>(done.begin(), done.end()).size(), done.size());  // once per service
    // Ending again by either route has to change nothing: tour 5 is still requested once, and the
    // analytics journal is the same as before.
    onBoarding->RaiseTutorialFinished();
    onBoarding->SetFirstTutorialDone();
    EXPECT_EQ(onBoarding->requestedTours(), std::vector<int>{5});
    EXPECT_EQ(Sent(), sent);
}

// Walks the tutorial from step 2 to its end. Starting step i leaves the count at i + 1, both in
// memory and in the save, and sets the target, arrow height and camera time listed in the table.
TEST_F(OnBoardingTest, ChainCountsEachStepAndEndsOnce) {
    Make();
    int finished = 0;
    onBoarding->onTutorialFinished().Attach([&] { ++finished; });
    engine::Transform* dough = engine::GameObject::Create("DoughFollower")->transform();
    onBoarding->SetFirstDough(dough);

    struct Step {
        int i;
        engine::Transform* target;
        float height, cam;
    };
    // Step 4 differs from its neighbours: it follows the dough given to SetFirstDough and holds
    // the camera for 5.2 s rather than 1 s, so SetFirstDough has to come before it.
    const Step steps[] = {
        {2, targets[1], 2.0f, 1.0f}, {3, targets[2], 2.0f, 1.0f}, {4, dough, 2.5f, 5.2f}, {5, targets[4], 2.0f, 1.0f}};
    for (const Step& s : steps) {
        Seconds(6.0f);  // the previous show is over
        onBoarding->StartRelatedTutorial(s.i, true, true);
        EXPECT_EQ(onBoarding->tutorialCount(), s.i + 1) << s.i;
        EXPECT_EQ(SavedCount(), s.i + 1) << s.i;
        EXPECT_EQ(onBoarding->tempTarget(), s.target) << s.i;
        EXPECT_FLOAT_EQ(onBoarding->tempDistance(), s.height) << s.i;
        EXPECT_FLOAT_EQ(onBoarding->tempCamDuration(), s.cam) << s.i;
        EXPECT_EQ(onBoarding->currentTransform(), s.target) << s.i;
        // In step 4 the camera and the zone arrow part ways: the camera follows the dough while
        // the arrow marks the pizza input, where the other steps have one target.
        if (s.i == 4) {
            EXPECT_EQ(onBoarding->zoneArrowTarget(), targets[3]);
            EXPECT_FLOAT_EQ(onBoarding->zoneArrowHeight(), 2.5f);
        }
    }
    // Step 5 left the count at 6. Three items in the first customer's storage end the tutorial and
    // put the count at 10, not at the 9 that three single steps would give. The item passed is
    // null, so the listener has to manage without it.
    for (int k = 0; k < 3; ++k) customerStorage->onAddItem.Raise(nullptr);
    EXPECT_EQ(onBoarding->tutorialCount(), 10);
    EXPECT_EQ(SavedCount(), 10);
    EXPECT_TRUE(onBoarding->isTutorialFinished);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(onBoarding->requestedTours(), std::vector<int>{5});
    EXPECT_FALSE(onBoarding->zoneArrowActive());
    // A late step request after the end must neither move the count nor start the chain again.
    onBoarding->StartRelatedTutorial(2, true, true);
    EXPECT_EQ(onBoarding->tutorialCount(), 10);
    Seconds(1.3f);
    EXPECT_FALSE(banner->activeSelf());
}

// A saved 4 starts at 3, the count that step 2 normally leaves behind. Asking for step 2 once more
// is still accepted and brings the count to 4, one more than on a first run, and the chain goes on
// from there.
TEST_F(OnBoardingTest, ResumedPlayerRepeatsStepTwoThenGoesOn) {
    store().Save(OnBoarding::kCountKey, 4);
    Make();
    EXPECT_EQ(SavedCount(), 3);
    Seconds(1.5f);
    onBoarding->StartRelatedTutorial(2, true, true);  // the money pile is still there
    EXPECT_EQ(SavedCount(), 4);
    EXPECT_EQ(onBoarding->tutorialCount(), 4);  // step 3's test no longer matches, step 4's does
}

// A chained step first shows the tick and keeps the old text. The text changes between 1.1 s and
// 1.3 s after the request, which is why the two checks sit on either side of that point.
TEST_F(OnBoardingTest, ChainedStepShowsItsTextAfterTheTick) {
    Make();
    Seconds(1.5f);
    onBoarding->StartRelatedTutorial(2, true, true);
    EXPECT_TRUE(tick->activeSelf());
    EXPECT_EQ(onBoarding->bannerText(), "t0");
    Seconds(1.1f);
    EXPECT_EQ(onBoarding->bannerText(), "t0");
    Seconds(0.2f);
    EXPECT_EQ(onBoarding->bannerText(), "t1");
    EXPECT_TRUE(banner->activeSelf());

    onBoarding->tutorialTexts = {"only"};  // too short for the count: the text stays
    Seconds(1.5f);
    onBoarding->StartRelatedTutorial(3, true, true);
    Seconds(1.3f);
    EXPECT_EQ(onBoarding->bannerText(), "t2");
}

// AddTarget takes the target, the arrow height, the camera time, the wanted state and whether the
// request counts as a step. A counted request takes over at once; an uncounted one waits for the
// running show and leaves the count alone.
TEST_F(OnBoardingTest, UncountedRequestWaitsForTheRunningShow) {
    Make();  // step 1's show runs for 1 s
    engine::Transform* other = engine::GameObject::Create("Other")->transform();
    onBoarding->AddTarget(other, 3.0f, 1.0f, true, false);
    EXPECT_NE(onBoarding->currentTransform(), other);
    EXPECT_FALSE(onBoarding->zoneArrowActive());  // hidden while it waits
    Seconds(1.9f);
    EXPECT_EQ(onBoarding->currentTransform(), other);
    EXPECT_EQ(onBoarding->tutorialCount(), 2);  // uncounted

    // The reward flag holds back an uncounted request even when no show is running: after 1.9 s
    // the 1 s show of the other target is over, yet a further second passes without a change.
    onBoarding->isRewardTutorialShowing = true;
    Seconds(1.9f);
    onBoarding->AddTarget(targets[0], 2.0f, 1.0f, true, false);
    Seconds(1.0f);
    EXPECT_EQ(onBoarding->currentTransform(), other);
    onBoarding->isRewardTutorialShowing = false;
    // Once the flag drops, the waiting request is picked up within 9 frames, so it is still
    // pending and doesn't have to be made again.
    Seconds(0.15f);
    EXPECT_EQ(onBoarding->currentTransform(), targets[0]);

    onBoarding->AddTarget(other, 2.0f, 1.0f, true, true);  // counted: at once
    EXPECT_EQ(onBoarding->currentTransform(), other);
    EXPECT_EQ(onBoarding->tutorialCount(), 3);
}

// With the state argument false the request turns the arrows off and leaves no show running. The 5
// s camera time and the counted argument have no effect: the count stays at 2.
TEST_F(OnBoardingTest, RequestWithoutStateHidesArrowsAndFreesTheShow) {
    Make();
    Seconds(1.5f);
    onBoarding->AddTarget(targets[1], 2.0f, 5.0f, false, true);
    EXPECT_FALSE(onBoarding->zoneArrowActive());
    EXPECT_FALSE(onBoarding->IsAnyTutorialShowing());
    EXPECT_EQ(onBoarding->tutorialCount(), 2);
}

TEST_F(OnBoardingTest, DrinksTourComesOnceAfterTheFourthCustomer) {
    Make();
    // Reaches the finished state without requesting tour 5, so requestedTours starts empty and
    // holds just what the customers bring about.
    onBoarding->SaveFinishedSettings();
    Managers::PersistManager::Instance()->SetIsTutorialDone(false);
    onBoarding->SetFirstTutorialDone();
    CustomerManager* customers = CustomerManager::Instance();
    ASSERT_NE(customers, nullptr);
    for (int k = 0; k < 3; ++k) customers->onCustomerGoingToDrink.Raise();
    // Three customers are one too few. The 5 s wait is longer than the tour's delay of about 3 s,
    // so an empty list means that no tour is pending, not that it is late.
    Seconds(5.0f);
    EXPECT_TRUE(onBoarding->requestedTours().empty());
    // The fourth customer starts the delay, and the request for tour 6 comes between 2.9 s and 3.1
    // s later.
    customers->onCustomerGoingToDrink.Raise();
    Seconds(2.9f);
    EXPECT_TRUE(onBoarding->requestedTours().empty());
    Seconds(0.2f);
    EXPECT_EQ(onBoarding->requestedTours(), std::vector<int>{6});
    // Five more make nine customers in all, which passes a second group of four, and the 4 s wait
    // outlasts the delay. The tour still isn't requested again.
    for (int k = 0; k < 5; ++k) customers->onCustomerGoingToDrink.Raise();
    Seconds(4.0f);
    EXPECT_EQ(onBoarding->requestedTours(), std::vector<int>{6});
}

// A tap on the banner shows the current step again but is ignored while a show runs. The replay
// has its own length and arrow target, and it changes neither the count nor the save.
TEST_F(OnBoardingTest, BannerTapReplaysTheStepWithoutCounting) {
    Make();
    engine::Transform* dough = engine::GameObject::Create("DoughFollower")->transform();
    onBoarding->SetFirstDough(dough);
    Seconds(1.5f);
    onBoarding->StartRelatedTutorial(2, true, true);
    Seconds(1.5f);
    onBoarding->StartRelatedTutorial(3, true, true);
    Seconds(1.5f);
    onBoarding->StartRelatedTutorial(4, true, true);
    ASSERT_EQ(onBoarding->tutorialCount(), 5);
    onBoarding->OnTutorialButtonClicked();  // the show and the tick are on: ignored
    Seconds(1.3f);
    // With the tick gone, the running show is what blocks the next tap, so the two reasons for
    // ignoring a tap aren't mixed up.
    ASSERT_FALSE(tick->activeSelf());
    engine::Transform* other = engine::GameObject::Create("Other")->transform();
    // Moves the arrows to an unrelated object as a marker: if the next tap were accepted, the
    // player arrow would leave it.
    onBoarding->SetArrowsActivity(false, false, other);
    onBoarding->OnTutorialButtonClicked();  // the 5.2 s show still runs
    EXPECT_EQ(onBoarding->playerArrowTarget(), other);
    // Together with the 1.3 s above, 6.1 s have passed since step 4 began, which is past its 5.2 s
    // show, so this tap is accepted.
    Seconds(4.8f);
    onBoarding->OnTutorialButtonClicked();
    EXPECT_EQ(onBoarding->currentTransform(), dough);
    EXPECT_TRUE(onBoarding->IsAnyTutorialShowing());
    EXPECT_EQ(onBoarding->tutorialCount(), 5);
    EXPECT_EQ(SavedCount(), 5);
    // In the replay the arrow stands on the dough itself, while the first showing of step 4 put it
    // on the pizza input.
    EXPECT_EQ(onBoarding->zoneArrowTarget(), dough);
    EXPECT_FLOAT_EQ(onBoarding->zoneArrowHeight(), 2.5f);
    // The replay ends between 1.7 s and 1.9 s after the tap; it doesn't repeat the 5.2 s of the
    // first showing.
    Seconds(1.7f);
    EXPECT_TRUE(onBoarding->IsAnyTutorialShowing());
    Seconds(0.2f);
    EXPECT_FALSE(onBoarding->IsAnyTutorialShowing());
}

TEST_F(OnBoardingTest, NoMachinesGiveIndexZero) {
    Make();
    // Index 0 is also the answer when there are no machines, so a caller can't read it as proof
    // that one exists.
    EXPECT_EQ(onBoarding->GetHighestIndex(), 0);
    onBoarding->UpdateShiftingItems();  // no line: nothing to shift
}

}  // namespace

#include "game/shell/onboarding/ZoneCompleteOnBoarding.h"

namespace {

// Adds the two places that a completed zone shows one after the other. Tests call Make() before
// Place(), so the controller is there when the zone starts.
class ZoneCompleteTest : public OnBoardingTest {
protected:
    engine::Transform* first = engine::GameObject::Create("First")->transform();
    engine::Transform* second = engine::GameObject::Create("Second")->transform();

    ZoneCompleteOnBoarding* Place(float id, bool withSecond) {
        auto* zone = engine::GameObject::Create("ZoneComplete")->AddComponent<ZoneCompleteOnBoarding>();
        zone->newTransform = first;
        if (withSecond) zone->secondTransform = second;
        zone->completeID = id;
        // The zone's object is active from the start, so its fields have to be filled in before
        // this frame starts it.
        Frame();
        return zone;
    }
};

// The float id becomes part of a save key, so its text form matters: 3.0 has to give "3" and not
// "3.000000", or a zone already saved would be taken for a new one.
TEST_F(ZoneCompleteTest, KeysUseTheShortestIdForm) {
    auto* zone = engine::GameObject::Create("Z")->AddComponent<ZoneCompleteOnBoarding>();
    zone->completeID = 3.0f;
    EXPECT_EQ(zone->SaveKey(), "BuildingComplete3");
    zone->completeID = 2.5f;
    EXPECT_EQ(zone->SaveKey(), "BuildingComplete2.5");
}

TEST_F(ZoneCompleteTest, FirstRunShowsBothTargetsThenOnlySaves) {
    // A saved count of 10 keeps the controller from showing a step of its own, so what is seen
    // comes from the zone alone.
    store().Save(OnBoarding::kCountKey, 10);
    Make();
    Place(3.0f, true);
    EXPECT_EQ(onBoarding->currentTransform(), first);  // counted: at once
    EXPECT_EQ(SavedCount(), 11);
    EXPECT_TRUE(store().Load("BuildingComplete3", false));
    // The second target follows between 3.3 s and 3.5 s after the first. It is uncounted: the
    // saved count went from 10 to 11 for the first and stays there.
    Seconds(3.3f);
    EXPECT_EQ(onBoarding->currentTransform(), first);
    Seconds(0.2f);
    EXPECT_EQ(onBoarding->currentTransform(), second);
    EXPECT_EQ(SavedCount(), 11);

    Seconds(3.0f);
    // The same id is placed again and its key is already saved. A new show would move to the first
    // target at once and count to 12; neither happens.
    Place(3.0f, false);
    EXPECT_EQ(onBoarding->currentTransform(), second);
    EXPECT_EQ(SavedCount(), 11);
}

// The second target is due about 3.4 s after the zone starts. A counted 2 s show begins at 3.0 s,
// so at 3.6 s the zone's target is still waiting, and by 6.0 s it has had its turn.
TEST_F(ZoneCompleteTest, SecondTargetWaitsForARunningShow) {
    store().Save(OnBoarding::kCountKey, 10);
    Make();
    Place(2.5f, true);
    Seconds(3.0f);
    engine::Transform* other = engine::GameObject::Create("Other")->transform();
    onBoarding->AddTarget(other, 2.0f, 2.0f, true, true);
    Seconds(0.6f);  // the second target is due now but the show runs
    EXPECT_EQ(onBoarding->currentTransform(), other);
    Seconds(2.4f);
    EXPECT_EQ(onBoarding->currentTransform(), second);
}

// The short form waits for a running show like any uncounted request, uses an arrow height of 3
// and leaves the count at 2.
TEST_F(OnBoardingTest, ZoneCompleteShortIsAnUncountedShowWithoutArrows) {
    Make();  // step 1's show runs
    engine::Transform* zone = engine::GameObject::Create("Zone")->transform();
    onBoarding->ZoneCompleteShort(zone);
    Seconds(1.9f);
    EXPECT_EQ(onBoarding->currentTransform(), zone);  // waited for step 1
    EXPECT_FLOAT_EQ(onBoarding->zoneArrowHeight(), 3.0f);
    EXPECT_EQ(onBoarding->tutorialCount(), 2);

    Seconds(3.0f);
    onBoarding->ZoneCompleteShort(targets[1]);  // nothing runs: at once, arrows off again 0.1 s later
    EXPECT_EQ(onBoarding->currentTransform(), targets[1]);
    Seconds(0.15f);
    EXPECT_FALSE(onBoarding->zoneArrowActive());
    EXPECT_FALSE(onBoarding->playerArrowActive());

    // With this flag set the call is refused, so the current target is still targets[1] from the
    // call before.
    onBoarding->isBuildingTutorialDisabled = true;
    Seconds(2.0f);
    onBoarding->ZoneCompleteShort(targets[0]);
    EXPECT_EQ(onBoarding->currentTransform(), targets[1]);
}

}  // namespace

namespace {

class CameraShowTest : public OnBoardingTest {
protected:
    engine::VirtualCamera* Cam(const char* name) {
        auto* cam = engine::GameObject::Create(name)->AddComponent<engine::VirtualCamera>();
        // Priority 0 marks a camera that no show has touched: a single show sets 100 and then
        // -100, a tour 101 and then -101.
        cam->priority = 0;
        return cam;
    }
};

// Movement is locked at the request, but the camera is raised only between 0.2 s and 0.3 s later.
// By 1.3 s it has been lowered again, while the lock and the running show last beyond that and end
// before 1.8 s. Code that waits for the show must therefore not go by the camera's priority.
TEST_F(CameraShowTest, SingleShowTakesTheCameraAndGivesItBack) {
    store().Save(OnBoarding::kCountKey, 10);
    Make();
    engine::VirtualCamera* cam = Cam("TargetCam");
    onBoarding->targetVirtualCamera = cam;
    onBoarding->AddTarget(targets[1], 2.0f, 1.0f, true, false);
    EXPECT_TRUE(onBoarding->movementLocked());
    Seconds(0.2f);
    EXPECT_EQ(cam->priority, 0);
    Seconds(0.1f);
    EXPECT_EQ(cam->priority, 100);
    EXPECT_EQ(cam->follow.Get(), targets[1]);
    Seconds(1.0f);
    EXPECT_EQ(cam->priority, -100);
    EXPECT_TRUE(onBoarding->movementLocked());
    EXPECT_TRUE(onBoarding->IsAnyTutorialShowing());
    Seconds(0.5f);
    EXPECT_FALSE(onBoarding->movementLocked());
    EXPECT_FALSE(onBoarding->IsAnyTutorialShowing());
}

TEST_F(CameraShowTest, TourVisitsEachTargetThenReleases) {
    store().Save(OnBoarding::kCountKey, 10);
    Make();
    std::vector<engine::VirtualCamera*> cams = {Cam("C0"), Cam("C1"), Cam("C2")};
    for (auto* c : cams) onBoarding->myCams.push_back(c);
    TutorialTargets group;
    group.finalDelay = 0.5f;
    group.targets = {targets[0], targets[1], targets[2]};
    onBoarding->tutorialTargets = {group};
    // Both arrows are switched on first, so the checks below can see that the tour turned them
    // off.
    onBoarding->SetAllArrowsActivity(true);
    onBoarding->ShowMultipleTargets(0);
    EXPECT_TRUE(onBoarding->movementLocked());
    EXPECT_FALSE(onBoarding->zoneArrowActive());  // a group without arrow targets hides both
    EXPECT_FALSE(onBoarding->playerArrowActive());
    // Expected start of each camera in seconds after the request. The loop looks 0.05 s before and
    // after each one: for the second it runs from 0.25 s to 1.20 s, finds priority 0, then goes to
    // 1.30 s and finds 101.
    const float times[] = {0.2f, 1.25f, 2.5f};
    float now = 0.0f;
    for (size_t k = 0; k < 3; ++k) {
        Seconds(times[k] - now - 0.05f);
        EXPECT_EQ(cams[k]->priority, 0) << k;
        Seconds(0.1f);
        now = times[k] + 0.05f;
        EXPECT_EQ(cams[k]->priority, 101) << k;
        EXPECT_EQ(cams[k]->follow.Get(), targets[k]) << k;
    }
    // The last camera's turn ends at 3.75 s and the group's final delay adds 0.5 s, so the release
    // is due at 4.25 s. The checks fall at 4.20 s and 4.30 s.
    Seconds(3.75f + 0.5f - now - 0.05f);
    EXPECT_TRUE(onBoarding->movementLocked());
    Seconds(0.1f);
    EXPECT_FALSE(onBoarding->movementLocked());
    for (auto* c : cams) EXPECT_EQ(c->priority, -101);
}

TEST_F(CameraShowTest, TourWaitsForAnOfferAndRefusesBadGroups) {
    store().Save(OnBoarding::kCountKey, 10);
    Make();
    engine::VirtualCamera* c0 = Cam("C0");
    onBoarding->myCams = {c0};
    TutorialTargets group;
    group.targets = {targets[0]};
    onBoarding->tutorialTargets = {group, group};
    onBoarding->tutorialTargets[1].targets.push_back(targets[1]);  // more targets than cameras

    // Group 1 has two targets for a single camera, and index 7 is outside the list. Both requests
    // are turned down before they take the lock.
    onBoarding->ShowMultipleTargets(1);
    onBoarding->ShowMultipleTargets(7);
    EXPECT_FALSE(onBoarding->movementLocked());
    EXPECT_FALSE(onBoarding->IsAnyTutorialShowing());

    onBoarding->isRewardTutorialShowing = true;
    onBoarding->ShowMultipleTargets(0);
    Seconds(2.1f);
    // Refused requests are recorded too, so the five entries are 1, 7 and then 0 three times: the
    // request itself and a retry after each of the two seconds.
    EXPECT_EQ(onBoarding->requestedTours().size(), 5u);  // the request and two retries
    EXPECT_FALSE(onBoarding->movementLocked());
    onBoarding->isRewardTutorialShowing = false;
    // The next retry falls about 3 s after the request. This wait reaches 3.1 s, so the tour
    // starts without being asked for again.
    Seconds(1.0f);
    EXPECT_TRUE(onBoarding->movementLocked());

    onBoarding->disableMultipleShowing = true;
    Seconds(3.0f);
    // A tour takes the lock at the moment it is accepted, so finding it free shortly afterwards
    // shows that this request was refused.
    onBoarding->ShowMultipleTargets(0);
    Seconds(0.3f);
    EXPECT_FALSE(onBoarding->movementLocked());
}

}  // namespace

#include "game/shell/onboarding/ClaimHandController.h"

namespace {

// Each opener is an object with a delay. The first group is hidden on waking and appears when the
// tutorial ends; the second stays hidden until StartHrUpgradeTutorial, which also requests tour 3.
TEST_F(OnBoardingTest, OpenersPopInAtTheEndAndStaffHintShowsTheSecondGroup) {
    engine::GameObject* opener = engine::GameObject::Create("Opener");
    engine::GameObject* opener2 = engine::GameObject::Create("Opener2");
    opener->transform()->SetLocalScale(engine::Vector3{2.0f, 2.0f, 2.0f});
    engine::GameObject* go = engine::GameObject::Create("OnBoarding");
    go->SetActive(false);
    auto* ob = go->AddComponent<OnBoarding>();
    ob->openerGroup = {{opener, 0.5f}};
    ob->openerGroup2 = {{opener2, 0.0f}};
    go->SetActive(true);
    EXPECT_FALSE(opener->activeSelf());  // hidden until the tutorial ends
    EXPECT_FALSE(opener2->activeSelf());
    Frame();
    ob->RaiseTutorialFinished();
    EXPECT_TRUE(opener->activeSelf());
    EXPECT_FALSE(opener2->activeSelf());
    Seconds(0.45f);
    // The opener is active at once but held at scale 0 until its 0.5 s delay has passed, so being
    // active doesn't yet mean being visible.
    EXPECT_FLOAT_EQ(opener->transform()->localScale().x, 0.0f);
    Seconds(0.6f);
    // It grows back to its own scale of 2, not to 1, so the scale set in the scene has to be
    // remembered before it is zeroed.
    EXPECT_NEAR(opener->transform()->localScale().x, 2.0f, 1e-4f);
    ob->StartHrUpgradeTutorial();
    EXPECT_TRUE(opener2->activeSelf());
    EXPECT_EQ(ob->requestedTours().back(), 3);
}

// Each finished errand moves the arrows on to the next place. The player arrow and the zone arrow
// are set separately: after the queue they point at different objects, at the desk they share one,
// and for the party the zone arrow stays off.
TEST_F(OnBoardingTest, CafeAndPartyHintsMoveTheArrows) {
    Make();
    engine::Transform* producer = engine::GameObject::Create("PizzaProducer")->transform();
    engine::Transform* cafe = engine::GameObject::Create("CafeProducer")->transform();
    engine::Transform* desk = engine::GameObject::Create("Desk")->transform();
    engine::Transform* party = engine::GameObject::Create("Party")->transform();
    onBoarding->pizzaProducer = producer;
    onBoarding->cafeProducer = cafe;
    onBoarding->firstDesk = desk;
    onBoarding->partyLeft = party;
    onBoarding->OnCafeQueueDone();
    EXPECT_TRUE(onBoarding->playerArrowActive() && onBoarding->zoneArrowActive());
    EXPECT_EQ(onBoarding->playerArrowTarget(), producer);
    EXPECT_EQ(onBoarding->zoneArrowTarget(), cafe);
    EXPECT_FLOAT_EQ(onBoarding->zoneArrowHeight(), 6.2f);
    onBoarding->OnCafeTutorialPizzaTakeDone();
    EXPECT_EQ(onBoarding->playerArrowTarget(), desk);
    EXPECT_EQ(onBoarding->zoneArrowTarget(), desk);
    EXPECT_FLOAT_EQ(onBoarding->zoneArrowHeight(), 3.0f);
    onBoarding->OnDeskTakeDone();
    EXPECT_FALSE(onBoarding->playerArrowActive() || onBoarding->zoneArrowActive());
    onBoarding->OnCafePartyPizzaTakeDone();
    EXPECT_TRUE(onBoarding->playerArrowActive());
    EXPECT_FALSE(onBoarding->zoneArrowActive());
    EXPECT_EQ(onBoarding->playerArrowTarget(), party);
    onBoarding->OnPartyTakeDone();
    EXPECT_FALSE(onBoarding->playerArrowActive() || onBoarding->zoneArrowActive());
}

// The hand is allowed between the heights of its two markers, here -5 and 5. At 6 it is out and
// stays out for three frames, but the event is raised once because the component disables itself.
TEST_F(OnBoardingTest, HandOutOfItsBandTellsOnceAndStops) {
    engine::Transform* upper = engine::GameObject::Create("Upper")->transform();
    engine::Transform* down = engine::GameObject::Create("Down")->transform();
    upper->SetPosition({0.0f, 5.0f, 0.0f});
    down->SetPosition({0.0f, -5.0f, 0.0f});
    auto* hand = engine::GameObject::Create("Hand")->AddComponent<ClaimHandController>();
    hand->upper = upper;
    hand->down = down;
    int calls = 0;
    hand->onOutOfRange.Attach([&] { ++calls; });
    Frame(3);
    EXPECT_EQ(calls, 0);
    hand->transform()->SetPosition({0.0f, 6.0f, 0.0f});
    Frame(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(hand->enabled());
}

}  // namespace
