// The tutorial's arrows, cameras, banner looks and its ends that touch buildings, machines and
// attribution, over the buildings' test world.
#include <fstream>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AttributionService.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/storage/SaveSystem.h"
#include "engine/ui/Screen.h"
#include "framework/ui/RangeInputField.h"
#include "framework/ui/TabletScaler.h"
#include "game/buildings/machine/Machine.h"
#include "game/characters/looks/CharacterAnimator.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/onboarding/TargetLooker.h"
#include "game/shell/onboarding/TutorialItems.h"
#include "game/state/managers/AccountSettings.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "tests/game/buildings/BuildingTestSupport.h"
#include "tests/support/game/FakeEditorPanel.h"

namespace {

using namespace building_testing;
using engine::GameObject;
using engine::Vector3;
using Game::Scripts::Machine;
using Game::Scripts::OnBoarding;
using Game::Scripts::TargetLooker;
using Game::Scripts::TutorialItems;

// Adds the tutorial to the buildings' world. The pointers stay null until MakeArrows or Make fills
// them, and Make hands over whatever items holds, so a test that needs arrows must call MakeArrows
// first.
class GuidanceTest : public BuildingTest {
protected:
    OnBoarding* onBoarding = nullptr;
    TutorialItems* items = nullptr;
    engine::Transform* zoneParent = nullptr;

    // The arrows as a scene holds them: the zone arrow starts under a parent.
    TutorialItems* MakeArrows() {
        GameObject* go = GameObject::Create("TutorialItems");
        items = go->AddComponent<TutorialItems>();
        GameObject* player = GameObject::Create("PlayerArrow");
        // The looker sits on the player arrow itself, so turning it turns the arrow.
        items->targetLooker = player->AddComponent<TargetLooker>();
        items->playerArrow = player;
        zoneParent = GameObject::Create("ZoneHolder")->transform();
        items->zoneArrow = GameObject::Create("ZoneArrow", zoneParent);
        return items;
    }

    // Starts a tutorial as if savedCount had been reached in an earlier session. The count goes
    // into the store before the component exists, and the object stays inactive until setup has
    // filled the fields, so its start-up code finds both. The Step at the end runs the first
    // frame, and tests may check the started state straight away.
    template <typename Setup>
    OnBoarding* Make(int savedCount, Setup setup) {
        engine::SaveSystem::Store().Save(OnBoarding::kCountKey, savedCount);
        GameObject* go = GameObject::Create("OnBoarding");
        go->SetActive(false);
        onBoarding = go->AddComponent<OnBoarding>();
        onBoarding->tutorialItems = items;
        onBoarding->playerRefs = playerRefs;
        setup(*onBoarding);
        go->SetActive(true);
        Step();
        return onBoarding;
    }
    OnBoarding* Make(int savedCount) {
        return Make(savedCount, [](OnBoarding&) {});
    }
    // Adding a half rounds to the nearest frame. Plain truncation would lose one whenever the
    // division lands just below a whole number: 17.99 would give 17 instead of 18.
    void Seconds(float s) { Step(static_cast<int>(s / kFrame + 0.5f)); }
};

TEST_F(GuidanceTest, ArrowsFloatAtAWorldHeightLeaveTheirParentAndLookAwayFromTheirTarget) {
    MakeArrows();
    engine::Transform* target = GameObject::Create("Target")->transform();
    target->SetPosition(Vector3(3, 4, 5));
    // The height replaces the target's y and isn't added to it: a target at (3, 4, 5) with height
    // 2 puts the arrow at (3, 2, 5).
    items->SetTopArrowLocation(target, 2.0f);
    EXPECT_EQ(items->zoneArrow->transform()->position(), Vector3(3, 2, 5));
    // The first flag is for the player arrow, the second for the zone arrow. By the time the zone
    // arrow shows, it has left its holder and has no parent.
    items->ToggleObjects(false, true);
    EXPECT_EQ(items->zoneArrow->transform()->parent(), nullptr);
    EXPECT_TRUE(items->zoneArrow->activeSelf());
    EXPECT_FALSE(items->playerArrow->activeSelf());

    items->ToggleObjects(true, false);
    items->targetLooker->target = target;
    // Arrow and target share y 4, so the direction stays level: (3, 4, 0) minus (3, 4, 5) is (0,
    // 0, -5), which normalises to (0, 0, -1).
    items->playerArrow->transform()->SetPosition(Vector3(3, 4, 0));
    Step();
    EXPECT_EQ(items->playerArrow->transform()->forward(), Vector3(0, 0, -1));  // own minus target
    // Moving the target shows that the looker follows it on later frames: 3 minus 8 gives -5 on x,
    // so the arrow now faces (-1, 0, 0).
    target->SetPosition(Vector3(8, 4, 0));
    Step();
    EXPECT_EQ(items->playerArrow->transform()->forward(), Vector3(-1, 0, 0));
}

TEST_F(GuidanceTest, AfterDisablingTheArrowsACountedRequestShowsOnlyTheZoneArrow) {
    MakeWorld();
    MakeArrows();
    Make(10);
    engine::Transform* target = GameObject::Create("Target")->transform();
    target->SetPosition(Vector3(1, 0, 1));
    // The arrows are disabled before the request, so the zone arrow seen below can only have been
    // switched on by AddTarget.
    onBoarding->DisableArrows();
    onBoarding->AddTarget(target, 2.0f, 1.0f, true, true);
    EXPECT_TRUE(items->zoneArrow->activeInHierarchy());
    EXPECT_EQ(items->zoneArrow->transform()->parent(), nullptr);
    EXPECT_EQ(items->zoneArrow->transform()->position(), Vector3(1, 2, 1));
    EXPECT_FALSE(items->playerArrow->activeInHierarchy());
    // The looker takes the new target even though its arrow stays hidden.
    EXPECT_EQ(items->targetLooker->target.Get(), target);
}

TEST_F(GuidanceTest, TheLockStopsTheChefAndEachReleaseBringsTheTemporaryTargetBack) {
    MakeWorld();
    MakeArrows();
    auto controller = engine::AnimatorController::Create("Chef");
    // The parameter has to exist in the controller before the test can set and read it on the
    // animator.
    controller->AddFloat("Magnitude", 0.0f);
    auto* animator = brain->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto* look = brain->gameObject()->AddComponent<Game::Scripts::CharacterAnimator>();
    look->animator = animator;
    brain->characterAnimators = {look};
    // Stands for a chef in mid-run, so that the zero read after AddTarget shows that the lock
    // stopped the animation at once, with no frame stepped in between.
    animator->SetFloat("Magnitude", 1.0f);
    Make(10);
    engine::Transform* worker = GameObject::Create("SleepingWorker")->transform();
    worker->SetPosition(Vector3(-4, 0, 2));
    // The temporary target is set before the zone is requested. The request takes over the player
    // arrow for the camera visit, and the worker comes back once the lock is released.
    onBoarding->SetTempTutorial(true, worker);
    engine::Transform* zone = GameObject::Create("Zone")->transform();
    onBoarding->AddTarget(zone, 3.0f, 1.0f, true, false);
    EXPECT_FLOAT_EQ(animator->GetFloat("Magnitude"), 0.0f);
    // The three parts add up to 1.75 s, so 1.8 s is just past the release: movement is free, but
    // the arrow still points to the zone.
    Seconds(1.8f);  // 0.25 s, the camera second and the 0.5 s hand-back
    EXPECT_FALSE(onBoarding->movementLocked());
    EXPECT_EQ(onBoarding->playerArrowTarget(), zone);
    Seconds(0.25f);
    EXPECT_EQ(onBoarding->playerArrowTarget(), worker);
    EXPECT_FALSE(items->playerArrow->activeSelf());
    EXPECT_TRUE(items->zoneArrow->activeSelf());
    // The worker stands at y 0, and the arrow above it keeps the height 3 that was given with the
    // zone's request.
    EXPECT_EQ(items->zoneArrow->transform()->position(), Vector3(-4, 3, 2));

    // With the temporary target cleared, the same check leaves the zone as the player arrow's
    // target and the zone arrow hidden.
    onBoarding->SetTempTutorial(false, nullptr);
    onBoarding->SetArrowsActivity(false, false, zone);
    onBoarding->CheckTempLooker();
    Seconds(0.3f);
    EXPECT_EQ(onBoarding->playerArrowTarget(), zone);
    EXPECT_FALSE(items->zoneArrow->activeSelf());
}

TEST_F(GuidanceTest, TutorialCamerasFrameLikeTheFollowCameraAndTheMainCameraSwitchesProjection) {
    // Creates a bare virtual camera on its own object, so any framing it shows later was copied
    // from the follow camera.
    auto cam = [](const char* name) { return GameObject::Create(name)->AddComponent<engine::VirtualCamera>(); };
    engine::VirtualCamera* follow = cam("Follow");
    follow->followOffset = Vector3(0, 12, -9);
    follow->lens.orthographicSize = 7.5f;
    follow->transform()->SetEulerAngles(Vector3(50, 0, 0));
    engine::VirtualCamera* target = cam("TargetCam");
    std::vector<engine::VirtualCamera*> tour = {cam("Tour0"), cam("Tour1")};
    GameObject* mainObject = GameObject::Create("Main");
    mainObject->SetTag("MainCamera");
    auto* main = mainObject->AddComponent<engine::Camera>();
    // The cameras are handed over before activation, because the framing is copied while the
    // tutorial starts: nothing but Make runs between here and the checks.
    Make(10, [&](OnBoarding& o) {
        o.followVirtualCamera = follow;
        o.targetVirtualCamera = target;
        o.myCams = {tour[0], tour[1]};
        o.mainCamera = main;
    });
    for (engine::VirtualCamera* c : {target, tour[0], tour[1]}) {
        EXPECT_EQ(c->followOffset, follow->followOffset) << c->gameObject()->name();
        EXPECT_FLOAT_EQ(c->lens.orthographicSize, 7.5f);
        EXPECT_EQ(c->transform()->forward(), follow->transform()->forward());
    }
    engine::Quaternion rotation;
    float size = 0.0f;
    // The offset is the return value, while rotation and size are filled in through the
    // references.
    EXPECT_EQ(onBoarding->GetCurrentCameraValues(rotation, size), Vector3(0, 12, -9));
    EXPECT_FLOAT_EQ(size, 7.5f);
    onBoarding->SetCameraOrtho(true);
    EXPECT_TRUE(main->orthographic());
    onBoarding->SetCameraOrtho(false);
    EXPECT_FALSE(main->orthographic());
}

TEST_F(GuidanceTest, TheBannerTicksPopsPunchesAndFoldsBetweenSteps) {
    GameObject* banner = GameObject::Create("Banner");
    GameObject* tick = GameObject::Create("Tick", banner->transform());
    auto* text = GameObject::CreateWith<engine::RectTransform>("Text", banner->transform())
                     ->AddComponent<engine::TextMeshProUGUI>();
    auto* background =
        GameObject::CreateWith<engine::RectTransform>("Back", banner->transform())->AddComponent<engine::Image>();
    auto* icon =
        GameObject::CreateWith<engine::RectTransform>("Icon", banner->transform())->AddComponent<engine::Image>();
    engine::Transform* anchor = GameObject::Create("Anchor")->transform();
    anchor->SetPosition(Vector3(100, 200, 0));
    // The sprites are passed in the order pending, done: the banner shows the first while a step
    // is open and the second once it is completed.
    engine::Sprite pending, done;
    pending.name = "pending";
    done.name = "done";
    // Saved count 1 shows text t0, and starting step 2 later shows t1, so the text index is one
    // below the count.
    Make(1, [&](OnBoarding& o) {
        o.tutorialUIObject = banner;
        o.completedObject = tick;
        o.tutorialText = text;
        o.tutorialBackground = background;
        o.tutorialSprite = icon;
        o.sprites = {pending, done};
        o.targetTransform = anchor;
        o.offset = Vector3(0, -50, 0);
        o.tabletOffset = Vector3(0, -80, 0);
        o.tutorialTexts = {"t0", "t1", "t2", "t3", "t4", "t5", "t6"};
    });
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_EQ(text->text(), "t0");
    EXPECT_EQ(icon->sprite().name, "pending");
    const bool tablet = ZorvStudio::TabletScaler::IsTablet();
    // The offset is added to the anchor's position: 200 - 50 gives 150 on a phone and 200 - 80
    // gives 120 on a tablet.
    EXPECT_EQ(banner->transform()->position(), Vector3(100, tablet ? 120 : 150, 0));

    // From here the checks follow one timeline: the background peaks at 0.3 s and is back at 0.6
    // s, the tick is full size by 0.85 s, the banner is partly folded at 1.15 s with the old text
    // still on it, the text has changed at 1.25 s, and the banner is fully open again at 1.8 s.
    onBoarding->StartRelatedTutorial(2, true, true);
    EXPECT_TRUE(tick->activeSelf());
    EXPECT_EQ(icon->sprite().name, "done");
    // The tick is active but starts at scale zero, because its pop grows from nothing.
    EXPECT_FLOAT_EQ(tick->transform()->localScale().x, 0.0f);
    Seconds(0.3f);
    EXPECT_NEAR(background->transform()->localScale().x, 1.03f, 0.002f);
    Seconds(0.3f);
    EXPECT_NEAR(background->transform()->localScale().x, 1.0f, 0.002f);
    Seconds(0.25f);  // the pop is over: the banner folds
    EXPECT_NEAR(tick->transform()->localScale().x, 1.0f, 1e-4f);
    Seconds(0.3f);
    const float folded = banner->transform()->localScale().y;
    EXPECT_LT(folded, 0.9f);
    // The text must not change before the fold is done, or the player would see the new step on a
    // closing banner.
    EXPECT_EQ(text->text(), "t0");
    Seconds(0.1f);  // 1.2 s after the tick: the next text, and the banner unfolds
    EXPECT_EQ(text->text(), "t1");
    EXPECT_EQ(icon->sprite().name, "pending");
    EXPECT_FALSE(tick->activeSelf());
    Seconds(0.55f);
    EXPECT_FLOAT_EQ(banner->transform()->localScale().y, 1.0f);
}

TEST_F(GuidanceTest, OnATabletTheBannerTakesTheTabletOffset) {
    // The size is kept so that the last line can put it back after the test has changed it.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // The diagonal is about 3414 pixels, and 3414 / 420 is roughly 8.1 inches.
    engine::Screen::SetResolution(2048, 2732);  // 8 inches at the device's 420 dpi
    ASSERT_TRUE(ZorvStudio::TabletScaler::IsTablet());
    GameObject* banner = GameObject::Create("Banner");
    engine::Transform* anchor = GameObject::Create("Anchor")->transform();
    anchor->SetPosition(Vector3(100, 200, 0));
    Make(1, [&](OnBoarding& o) {
        o.tutorialUIObject = banner;
        o.targetTransform = anchor;
        o.offset = Vector3(0, -50, 0);
        o.tabletOffset = Vector3(0, -80, 0);
    });
    EXPECT_EQ(banner->transform()->position(), Vector3(100, 120, 0));
    engine::Screen::SetResolution(width, height);
}

TEST_F(GuidanceTest, AFinishedTutorialOpensItsBuildingsAndFreesOthersOneSecondAfterStart) {
    MakeWorld();
    MakeBuildings();
    BuildAll();
    // Must be set before Make, since the tutorial decides at start whether it is already finished.
    Managers::PersistManager::Instance()->SetIsTutorialDone(true);
    const int money = IdleInventory::TotalMoney();
    // Counts how often the unlock event is raised. The event is given the address of this local
    // object, so it has to be unregistered before the test ends.
    struct Heard : ZorvStudio::IGameEventListener<engine::Ref<engine::Object>> {
        int count = 0;
        void OnEventRaised(const engine::Ref<engine::Object>&) override { ++count; }
    } unlocks;
    const auto& unlockEvent = wallet->GetComponent<IdleEvents>()->onBuildingUnlock;
    unlockEvent->RegisterListener(&unlocks);
    // Both fields are given values here so that the checks below can show that the free unlock
    // clears them.
    b.building->snapPlayer = true;
    b.building->tutorialTarget = b.root->transform();
    Parts c = MakeBuilding("c", MakeItem("Sink", 60, {}), false);
    c.root->SetActive(true);
    // The two assertions after this step make sure that neither building is already open, as the
    // later checks would otherwise prove nothing.
    Step();
    ASSERT_FALSE(c.building->isAvailable);
    ASSERT_FALSE(b.building->IsUnlocked());
    // Taken after the world is built, so events sent during the setup don't count.
    const size_t sent = engine::PlatformSystem::Current().analytics().journal().entries().size();
    Make(10, [&](OnBoarding& o) {
        o.tutorialDoneBuildings = {c.building};
        o.tutorialDoneFreeBuildings = {b.building};
    });
    // The two lists act at different times: this building is available right after the start,
    // while the free one is still locked 0.9 s later and open by 1.1 s.
    EXPECT_TRUE(c.building->isAvailable);
    Seconds(0.9f);
    EXPECT_FALSE(b.building->IsUnlocked());
    Seconds(0.2f);
    EXPECT_TRUE(b.building->IsUnlocked());
    // The unlock costs nothing: the total is the same as before the tutorial started.
    EXPECT_EQ(IdleInventory::TotalMoney(), money);
    EXPECT_EQ(b.building->tutorialTarget.Get(), nullptr);
    EXPECT_FALSE(b.building->snapPlayer);
    EXPECT_EQ(engine::PlatformSystem::Current().analytics().journal().entries().size(), sent);  // no analytics
    EXPECT_EQ(unlocks.count, 1);  // the level's own unlock event still counts it toward progress
    unlockEvent->UnregisterListener(&unlocks);
}

TEST_F(GuidanceTest, ShiftingItemsMoveTheFirstMachinesItemsAndThePanelTruncatesTheShowTime) {
    engine::PlatformSystem::Current().app().settings().developmentBuild = true;  // the panel exists only there
    MakeWorld();
    GameObject* line = GameObject::Create("Machine");
    // The machine stays inactive for the whole test; it only supplies its shift distance and its
    // list of items.
    line->SetActive(false);
    auto* machine = line->AddComponent<Machine>();
    machine->shiftDistance = 1.0f;
    engine::Transform* item = GameObject::Create("Shifted", line->transform())->transform();
    machine->shiftingItems = {item};
    Make(10, [&](OnBoarding& o) {
        o.firstMachine = machine;
        o.shiftDistance = 5.0f;
    });
    // The item starts at local x 0 and ends at 4, the tutorial's distance 5 less the machine's own
    // 1.
    onBoarding->UpdateShiftingItems();
    EXPECT_FLOAT_EQ(item->localPosition().x, 4.0f);

    auto* panel = GameObject::Create("Panel")->AddComponent<game_testing::FakeEditorPanel>();
    panel->cameraShow = GameObject::Create("ShowDuration")->AddComponent<ZorvStudio::RangeInputField>();
    panel->cameraShow->sliderMaxValue = 10.0f;
    onBoarding->SetEditorPanelValues(*panel);
    // Make left showDuration alone, so the panel shows its default of 1.5.
    EXPECT_FLOAT_EQ(panel->cameraShow->Value(), 1.5f);
    // 2.7 tells truncation from rounding: the value read back is 2, where rounding would give 3.
    panel->cameraShow->OnSliderChanged(2.7f);
    onBoarding->GetEditorPanelValues(*panel);
    EXPECT_FLOAT_EQ(onBoarding->showDuration, 2.0f);
}

// Attribution progress events need the account's tokens, so the engine starts over the file.
class AttributionTest : public GuidanceTest {
protected:
    void SetUp() override {
        std::string tokens;
        // Builds a quoted list such as "tok0","tok1", with a comma before each entry but the
        // first. The number in a token is its event index, so a tracked name tells which event was
        // sent.
        for (int i = 0; i < Managers::AccountSettings::kProgressEventCount; ++i)
            tokens += std::string(i ? "," : "") + "\"tok" + std::to_string(i) + "\"";
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the new engine starts.
        std::ofstream(folder.path() / Managers::AccountSettings::kFileName)
            << R"({"attribution": {"progressEventTokens": [)" + tokens + "]}}";
        // The old engine has to go first: assigning directly would construct the new one while the
        // old one still exists.
        engine.reset();
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
    }
    // Names come back in the order they were sent, with repeats kept, so comparing the whole list
    // checks order and count together.
    static std::vector<std::string> Tracked() {
        std::vector<std::string> names;
        for (const auto& e : engine::PlatformSystem::Current().attribution().journal().entries())
            names.push_back(e.name);
        return names;
    }
};

TEST_F(AttributionTest, TheEndSendsEventZeroOnceAndTheCafeDeskEventNine) {
    MakeWorld();
    Make(5);
    // Raised twice on purpose: the second call must add no entry.
    onBoarding->RaiseTutorialFinished();
    onBoarding->RaiseTutorialFinished();
    EXPECT_EQ(Tracked(), std::vector<std::string>{"tok0"});
    onBoarding->OnDeskTakeDone();
    EXPECT_EQ(Tracked(), (std::vector<std::string>{"tok0", "tok9"}));
}

TEST_F(AttributionTest, ARemotelySwitchedOffTutorialSendsEventZeroOnce) {
    MakeWorld();
    // Set before Make because the switch is read at start. The stored count then jumps from 1 to
    // the finished count without any step being played.
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().isTutorialDisabled = true;
    Make(1);
    EXPECT_EQ(engine::SaveSystem::Store().Load(OnBoarding::kCountKey, 0), OnBoarding::kFinishedCount);
    onBoarding->RaiseAbTutorialFinished();  // the scene's binding; already over
    EXPECT_EQ(Tracked(), std::vector<std::string>{"tok0"});
    // The switched-off tutorial still asks for one camera tour, number 5, and the second finish
    // call adds no other.
    EXPECT_EQ(onBoarding->requestedTours(), std::vector<int>{5});
}

TEST_F(AttributionTest, TheDeveloperFinishEndsTheTutorialAQuarterSecondLater) {
    MakeWorld();
    Make(3);
    onBoarding->TutorialFinishForEditorPanel();
    // The two waits sit on either side of the quarter second: not done at 0.2 s, done at 0.3 s.
    Seconds(0.2f);
    EXPECT_FALSE(Managers::PersistManager::Instance()->isTutorialDone());
    Seconds(0.1f);
    EXPECT_TRUE(Managers::PersistManager::Instance()->isTutorialDone());
    EXPECT_EQ(onBoarding->tutorialCount(), OnBoarding::kFinishedCount);
    EXPECT_EQ(Tracked(), std::vector<std::string>{"tok0"});
}

}  // namespace
