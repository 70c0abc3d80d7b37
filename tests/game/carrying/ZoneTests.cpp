// The zones' trigger hooks are called by hand, once per fixed step as the physics would.
#include "engine/core/Time.h"
#include "engine/platform/HapticsService.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/scene/CurrentLevelCamera.h"
#include "game/carrying/zones/DropZone.h"
#include "game/carrying/zones/LockedZone.h"
#include "game/carrying/zones/SnapZone.h"
#include "game/carrying/zones/WaitZone.h"
#include "tests/game/carrying/CarryingTestSupport.h"

namespace carrying_testing {
namespace {

// Helpers for timing a zone in fixed steps of 0.02 s. The trigger hooks are called directly, so a
// fill advances by the number of calls and needs no frames to pass.
class ZoneTest : public CarryingTest {
protected:
    template <typename T = Zone>
    T* MakeZone(const std::string& name = "zone") {
        T* zone = GameObject::Create(name)->AddComponent<T>();
        Frame();
        return zone;
    }
    // Stays of the colliders, one fixed step each, until the zone fires; the number of steps, or -1.
    int StepsToFire(Zone& zone, std::vector<engine::Collider*> colliders, int limit = 200) {
        int fired = 0;
        // The handler captures the local counter by reference, so it has to be detached before
        // returning, or a later firing would write to a dead variable. The step in which the zone
        // fires is included in the result, and every collider gets its stay in that step.
        auto handle = zone.onZoneWaitComplete.Attach([&] { ++fired; });
        int steps = 0;
        for (; steps < limit && fired == 0; ++steps)
            for (engine::Collider* c : colliders) zone.OnTriggerStay(*c);
        zone.onZoneWaitComplete.Detach(handle);
        return fired ? steps : -1;
    }
    // The fixed step at which the summed step times first reach `seconds`.
    static int StepReaching(float seconds, int perStep = 1) {
        // The sum is built by repeated float addition instead of dividing, because 0.02f is not
        // exact and rounding can shift the step at which 1.0 is reached. With perStep 2 the time
        // doubles, about 25 steps instead of 50. For a positive target perStep must be at least 1,
        // or the loop never ends.
        float t = 0.0f;
        for (int step = 1;; ++step) {
            for (int i = 0; i < perStep; ++i) t += 0.02f;
            if (t >= seconds) return step;
        }
    }
};

TEST_F(ZoneTest, APlayerFillsTheZoneOncePerStay) {
    Zone* zone = MakeZone();
    engine::Collider& c = ColliderOf(*player);
    zone->OnTriggerEnter(c);
    EXPECT_TRUE(zone->HasCharacter());
    EXPECT_EQ(StepsToFire(*zone, {&c}), StepReaching(1.0f));
    EXPECT_EQ(zone->zoneAction.zoneState, ZoneState::ReadyForAction);
    EXPECT_GE(zone->zoneAction.progress, 1.0f);
    // 120 steps are 2.4 s, enough for two more fills if the zone were not locked.
    EXPECT_EQ(StepsToFire(*zone, {&c}, 120), -1);  // locked for the rest of the stay
    zone->OnTriggerExit(c);
    EXPECT_FALSE(zone->HasCharacter());
    EXPECT_FALSE(zone->isLocked());
    EXPECT_EQ(zone->zoneAction.zoneState, ZoneState::CharacterExit);
    zone->OnTriggerEnter(c);
    // The same step count as the first time shows that leaving cleared the progress as well as the
    // lock.
    EXPECT_EQ(StepsToFire(*zone, {&c}), StepReaching(1.0f));
}

TEST_F(ZoneTest, TwoCharactersFillTwiceAsFast) {
    Zone* zone = MakeZone();
    zone->allowCharacters = AllowedCharacterBitmaskEnum::All;
    FakeCharacter* worker = MakeCharacter("worker", CharacterType::AI, kWorkerLayer);
    // Each character's stay adds its own 0.02 s to the one shared timer, so a step counts 0.04 s.
    EXPECT_EQ(StepsToFire(*zone, {&ColliderOf(*player), &ColliderOf(*worker)}), StepReaching(1.0f, 2));
}

TEST_F(ZoneTest, OnlyAllowedCharactersCount) {
    FakeCharacter* worker = MakeCharacter("worker", CharacterType::AI, kWorkerLayer);
    FakeCharacter* manager = MakeCharacter("manager", CharacterType::Manager, kWorkerLayer);
    struct Case {
        AllowedCharacterBitmaskEnum allowed;
        FakeCharacter* who;
        bool fills;
    };
    // The table fixes two less obvious cases: All does not let a manager in, and AI keeps the
    // player out.
    for (const Case& c : std::vector<Case>{{AllowedCharacterBitmaskEnum::Player, worker, false},
                                           {AllowedCharacterBitmaskEnum::Player, manager, false},
                                           {AllowedCharacterBitmaskEnum::All, manager, false},
                                           {AllowedCharacterBitmaskEnum::All, worker, true},
                                           {AllowedCharacterBitmaskEnum::AI, worker, true},
                                           {AllowedCharacterBitmaskEnum::AI, player, false}}) {
        // A new zone for each case keeps the time gathered in one from counting in the next.
        Zone* zone = MakeZone();
        zone->allowCharacters = c.allowed;
        // 60 steps exceed the roughly 50 a fill takes, so the -1 of a refused character is not
        // just a short wait. Comparing with 0 turns the step count into yes or no.
        EXPECT_EQ(StepsToFire(*zone, {&ColliderOf(*c.who)}, 60) > 0, c.fills)
            << static_cast<int>(c.allowed) << " " << c.who->gameObject()->name();
    }
}

TEST_F(ZoneTest, AnInvisibleOrMovingPlayerHoldsTheFill) {
    Zone* zone = MakeZone();
    zone->allowCharacters = AllowedCharacterBitmaskEnum::All;
    FakeCharacter* worker = MakeCharacter("worker", CharacterType::AI, kWorkerLayer);
    hub->visible = false;
    // The worker is allowed and stays for 1.6 s, yet the player's visibility alone holds the fill
    // at zero.
    EXPECT_EQ(StepsToFire(*zone, {&ColliderOf(*worker)}, 80), -1);
    EXPECT_FLOAT_EQ(zone->zoneAction.progress, 0.0f);
    EXPECT_FLOAT_EQ(zone->timer, 0.0f);

    hub->visible = true;
    zone->fillOnPlayerStopped = true;
    hub->playerStopped = false;
    for (int i = 0; i < 30; ++i) zone->OnTriggerStay(ColliderOf(*player));
    EXPECT_FLOAT_EQ(zone->timer, 0.0f);
    hub->playerStopped = true;
    // Ten steps with the player standing add 10 x 0.02 = 0.2 s. The ten moving steps after them
    // must neither add to that nor clear it.
    for (int i = 0; i < 10; ++i) zone->OnTriggerStay(ColliderOf(*player));
    hub->playerStopped = false;
    for (int i = 0; i < 10; ++i) zone->OnTriggerStay(ColliderOf(*player));
    EXPECT_NEAR(zone->timer, 0.2f, 1e-5f);  // paused, not reset

    // Any allowed exit resets the fill, even with another character still inside.
    zone->OnTriggerExit(ColliderOf(*worker));
    EXPECT_FLOAT_EQ(zone->timer, 0.0f);
}

// Notes the zone's state at the moment of each call, so a later change of state does not alter
// what was recorded.
class RecordingBuilding : public engine::Behaviour, public IDropZone {
public:
    std::vector<ZoneState> states;
    void DropZoneHandle(DropZone& zone) override { states.push_back(zone.zoneAction.zoneState); }
};

// Adds a drop zone with a listening building and a full set of widgets. The zone and the building
// are separate objects, and the widgets are not children of the zone, so hiding the zone leaves
// them readable.
class DropZoneTest : public ZoneTest {
protected:
    DropZone* zone = nullptr;
    RecordingBuilding* building = nullptr;
    std::shared_ptr<Data::BuildingPersistData> record = std::make_shared<Data::BuildingPersistData>();

    engine::TextMeshProUGUI* Text(const std::string& name) {
        return GameObject::Create(name)->AddComponent<engine::TextMeshProUGUI>();
    }
    void SetUp() override {
        zone = MakeZone<DropZone>("drop zone");
        building = GameObject::Create("building")->AddComponent<RecordingBuilding>();
        zone->listener = building;
        zone->zoneUI.costText = Text("cost");
        zone->zoneUI.rewardText = Text("reward");
        zone->zoneUI.upgradeText = Text("upgrade");
        zone->zoneUI.fillBarImage = GameObject::Create("bar")->AddComponent<engine::Image>();
        zone->zoneUI.currencyContainer = GameObject::Create("currency");
        zone->zoneUI.rewardContainer = GameObject::Create("reward container");
    }
    void Update(bool isFirstLoad, bool isClose, bool useDelay = false, std::function<void()> done = {}) {
        // The coroutine is started on another object because some updates switch the zone's own
        // object off, and the update must still reach its done callback.
        starter->StartCoroutine(zone->UpdateFields(isFirstLoad, 0.3f, isClose, std::move(done), useDelay));
    }
};

TEST_F(DropZoneTest, TheBuildingHearsOnlyTheReadyState) {
    engine::Collider& c = ColliderOf(*player);
    zone->OnTriggerEnter(c);
    StepsToFire(*zone, {&c});
    // More stays after the fill, and then the exit, change nothing for the building: one ready
    // call is the whole record.
    for (int i = 0; i < 5; ++i) zone->OnTriggerStay(c);
    zone->OnTriggerExit(c);
    EXPECT_EQ(building->states, (std::vector<ZoneState>{ZoneState::ReadyForAction}));
}

TEST_F(DropZoneTest, FieldsShowTheUpgradeLevelTheViewsAndThePaidPart) {
    auto next = std::make_shared<BuildingLevelUpgrade>();
    next->cost.amount = 500;
    next->cost.paidAmount = 120;
    // Level 2 picks the third entry, whose numbers are set while the first two keep their
    // defaults, so a wrong index would show up. The label counts from one and reads 3, the cost
    // reads 500 - 120 = 380, and the bar stands at 0.24.
    record->upgrades = {std::make_shared<BuildingLevelUpgrade>(), std::make_shared<BuildingLevelUpgrade>(), next};
    record->currentLevel = 2;
    zone->isLevelUpgrade = true;
    zone->SetBuildingData(record, ZoneType::Currency);
    // No frame passes before the checks, so on a first load the fields have to be written before
    // the coroutine first waits.
    Update(true, false);
    EXPECT_EQ(zone->zoneUI.upgradeText->text(), "UPGRADE LEVEL3");
    EXPECT_EQ(zone->zoneUI.costText->text(), "380");
    EXPECT_FLOAT_EQ(zone->zoneUI.fillBarImage->fillAmount(), 120.0f / 500.0f);
    EXPECT_TRUE(zone->zoneUI.currencyContainer->activeSelf());
    EXPECT_FALSE(zone->zoneUI.rewardContainer->activeSelf());

    DropZone* buy = MakeZone<DropZone>("buy zone");
    // The copied struct refers to the same texts, image and containers, so each update writes over
    // what the last zone showed.
    buy->zoneUI = zone->zoneUI;
    auto bought = std::make_shared<Data::BuildingPersistData>();
    bought->cost.rewardAmount = 5;
    bought->cost.paidRewardAmount = 2;
    buy->SetBuildingData(bought, CostType::Rewarded);
    starter->StartCoroutine(buy->UpdateFields(true, 0.3f, false));
    EXPECT_EQ(buy->zoneUI.rewardText->text(), "2/5");

    DropZone* free = MakeZone<DropZone>("free zone");
    free->zoneUI = zone->zoneUI;
    // Dividing a paid part of 0 by a total of 0 would give NaN; the bar must read 0 instead.
    free->SetBuildingData(std::make_shared<Data::BuildingPersistData>(), ZoneType::Currency);  // a total of 0
    starter->StartCoroutine(free->UpdateFields(true, 0.3f, false));
    EXPECT_FLOAT_EQ(free->zoneUI.fillBarImage->fillAmount(), 0.0f);
}

TEST_F(DropZoneTest, ClosingHidesAndOpeningShowsAfterTheZoneDelay) {
    zone->SetBuildingData(record, ZoneType::Currency);
    // The callback is counted over four updates, closing and opening, at once and delayed, and
    // must run once for each.
    int done = 0;
    Update(true, true, false, [&] { ++done; });
    Frame(2);
    EXPECT_FALSE(zone->gameObject()->activeSelf());  // at once on first load
    EXPECT_EQ(done, 1);

    Update(false, false, true, [&] { ++done; });
    Frame(44);  // 0.73 s: the delay of 0.75 s runs
    EXPECT_FALSE(zone->gameObject()->activeSelf());
    // 47 frames in all are 0.78 s, just past the delay. The object being active is enough here, as
    // the growing itself may still be running.
    Frame(3);
    EXPECT_TRUE(zone->gameObject()->activeSelf());
    EXPECT_EQ(done, 2);

    Update(false, true, false, [&] { ++done; });
    Frame(30);
    EXPECT_FALSE(zone->gameObject()->activeSelf());
    Update(true, false, true, [&] { ++done; });  // first load: no delay
    Frame(2);
    EXPECT_TRUE(zone->gameObject()->activeSelf());
    EXPECT_EQ(done, 4);
}

TEST_F(ZoneTest, AShowDuringAHideEndsShownAtFullScale) {
    Zone* zone = MakeZone();
    // A scale other than one shows whether the zone returns to its own size and not to a fixed 1.
    zone->transform()->SetLocalScale(Vector3(2, 2, 2));
    engine::Tween hide = zone->HideZone(0.3f);
    EXPECT_TRUE(hide.IsActive());
    Frame(30);
    EXPECT_FALSE(zone->gameObject()->activeSelf());
    // The scale is back at its full value once the hide has ended, so the next show still knows
    // what size to grow to.
    EXPECT_EQ(zone->transform()->localScale(), Vector3(2, 2, 2));
    zone->ShowZone(0.3f);
    Frame(8);
    EXPECT_NE(zone->transform()->localScale(), Vector3(2, 2, 2));  // growing (OutBack overshoots)
    Frame(30);
    EXPECT_EQ(zone->transform()->localScale(), Vector3(2, 2, 2));

    zone->HideZone(0.3f);
    // Eight frames are 0.13 s of the 0.3 s hide. A show that took the scale at this moment as its
    // goal would leave the zone too small for good.
    Frame(8);
    zone->ShowZone(0.3f);
    Frame(40);
    EXPECT_TRUE(zone->gameObject()->activeSelf());
    EXPECT_EQ(zone->transform()->localScale(), Vector3(2, 2, 2));
    // A zero duration hides within the call itself: no running tween comes back, and the object is
    // off without a frame passing.
    EXPECT_FALSE(zone->HideZone(0.0f).IsActive());
    EXPECT_FALSE(zone->gameObject()->activeSelf());
}

TEST_F(ZoneTest, TheWaitZoneBarRisesFallsAndTurnsToTheCamera) {
    GameObject* cam = GameObject::Create("camera");
    // The camera is turned by 90 degrees so that the bar has an angle to close.
    cam->transform()->SetEulerAngles(Vector3(0, 90, 0));
    ZorvStudio::CurrentLevelCamera::Current()->SetProvider([cam] { return cam->transform(); });
    GameObject* go = GameObject::Create("wait zone");
    go->SetActive(false);
    auto* zone = go->AddComponent<WaitZone>();
    zone->zoneUI.fillBarImage = GameObject::Create("bar", go->transform())->AddComponent<engine::Image>();
    go->SetActive(true);
    Frame();
    engine::Transform* bar = zone->zoneUI.fillBarImage->transform();
    zone->OnTriggerEnter(ColliderOf(*player));
    EXPECT_FLOAT_EQ(bar->localPosition().y, -1.0f);
    // The bar needs up to 0.25 s to rise from -1 to 1, and it is checked at both ends.
    Frame(15);
    EXPECT_NEAR(bar->localPosition().y, 1.0f, 1e-4f);
    // Each frame moves a share of frame time x 8 of the way.
    const float before = engine::Quaternion::Angle(bar->rotation(), cam->transform()->rotation());
    Frame();
    const float after = engine::Quaternion::Angle(bar->rotation(), cam->transform()->rotation());
    // With a frame of 1/60 s the share is 8/60, so about 0.867 of the angle is left: 30 degrees
    // would become 26.
    EXPECT_NEAR(after, before * (1.0f - kFrame * 8.0f), 0.5f);
    zone->OnTriggerExit(ColliderOf(*player));
    Frame(16);
    EXPECT_NEAR(bar->localPosition().y, -1.0f, 1e-4f);
    // The bar is switched off after it has sunk, so it has to be turned on again by the next
    // character to enter.
    EXPECT_FALSE(bar->gameObject()->activeSelf());
}

TEST_F(ZoneTest, ASnapZoneTurnsAStandingCharacterOnceAndLeavingReportsTwice) {
    GameObject* go = GameObject::Create("snap zone");
    go->SetActive(false);
    auto* zone = go->AddComponent<SnapZone>();
    GameObject* direction = GameObject::Create("direction");
    // The marker holds the place and heading the character is turned to; the zone hides it once it
    // has started.
    direction->transform()->SetPosition(Vector3(3, 0, 1));
    direction->transform()->SetEulerAngles(Vector3(0, -90, 0));
    zone->directionObject = direction;
    go->SetActive(true);
    Frame();
    EXPECT_FALSE(direction->activeSelf());
    auto& haptics = engine::PlatformSystem::Current().haptics();
    engine::Collider& c = ColliderOf(*player);
    player->transform()->SetPosition(Vector3(0, 0.5f, 0));
    // Three stays in a row give one haptic pulse, so the snap starts once per stay and is not
    // restarted by each step.
    for (int i = 0; i < 3; ++i) zone->OnTriggerStay(c);
    EXPECT_EQ(haptics.played().size(), 1u);
    Frame(15);  // 0.25 s > 0.2 s
    // x and z come from the marker, while y stays at the player's own 0.5 and not the marker's 0.
    // The heading of -90 reads back as 270.
    EXPECT_EQ(player->transform()->position(), Vector3(3, 0.5f, 1));
    EXPECT_NEAR(player->transform()->eulerAngles().y, 270.0f, 1e-3f);

    int exits = 0;
    zone->onZoneExit.Attach([&] { ++exits; });
    zone->OnTriggerExit(c);
    // One exit calls the handler twice, so anything attached to this event has to bear being run
    // again.
    EXPECT_EQ(exits, 2);
    player->transform()->SetPosition(Vector3::zero);
    zone->OnTriggerStay(c);  // a new stay: snaps again
    player->stopped = false;
    // No frame passes between the start of the snap and this stop, so the player remains at the
    // origin. The pulse had already been played, hence a count of two.
    zone->OnTriggerStay(c);  // moving: the snap stops
    Frame(15);
    EXPECT_EQ(haptics.played().size(), 2u);
    EXPECT_EQ(player->transform()->position(), Vector3::zero);

    zone->SetState(false);
    zone->OnTriggerExit(c);
    // The player stands still again, so the zone being switched off is all that prevents a fill
    // and a third snap.
    player->stopped = true;
    EXPECT_EQ(StepsToFire(*zone, {&c}, 80), -1);
    EXPECT_EQ(haptics.played().size(), 2u);
}

TEST_F(ZoneTest, LockedZoneTitleAndContainer) {
    GameObject* go = GameObject::Create("locked");
    go->SetActive(false);
    auto* zone = go->AddComponent<LockedZone>();
    zone->selfInit = true;
    zone->title = GameObject::Create("title")->AddComponent<engine::TextMeshProUGUI>();
    zone->infoContainer = GameObject::Create("info");
    zone->infoContainer->SetActive(false);
    go->SetActive(true);
    Frame();
    zone->SetTitle("Oven");
    EXPECT_EQ(zone->title->text(), "UNLOCK Oven");
    zone->useCustomTitle = true;
    // With a custom title the call leaves the text alone, so the earlier wording remains.
    zone->SetTitle("Mixer");
    EXPECT_EQ(zone->title->text(), "UNLOCK Oven");

    engine::Collider& c = ColliderOf(*player);
    // The info container opens when the fill completes and closes when the character leaves.
    StepsToFire(*zone, {&c});
    EXPECT_TRUE(zone->infoContainer->activeSelf());
    zone->OnTriggerExit(c);
    EXPECT_FALSE(zone->infoContainer->activeSelf());

    GameObject* locked = GameObject::Create("locked object");
    zone->lockedObject = locked;
    zone->SetLockedObject(false, false, true);
    Frame(40);  // 0.67 s of the 0.75 s delay
    EXPECT_TRUE(locked->activeSelf());
    // 65 frames are 1.08 s, which leaves a third of a second after the delay for the object to
    // disappear.
    Frame(25);
    EXPECT_FALSE(locked->activeSelf());
    // The scale must be whole again once the object is off, or it would come back shrunken when
    // next activated.
    EXPECT_EQ(locked->transform()->localScale(), Vector3::one);
}

}  // namespace
}  // namespace carrying_testing
