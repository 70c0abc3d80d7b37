// Feeding the input storage up to the ready state, entering and leaving the ride, its cameras and
// the end of a ride.
#include "engine/animation/AudioClip.h"
#include "engine/animation/AudioSource.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/FadeScreen.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/SoundGroup.h"
#include "game/state/managers/SoundManager.h"
#include "tests/minigames/motorbike/MotorTestSupport.h"

namespace motor_testing {
namespace {

// Follows pizzas from jump to count. One lands after 0.2 s, pulses for about 0.28 s and is counted
// when the pulse ends, so the text still reads 10 after the landings and drops to 1 later. The
// storage goes by jumps instead and closes with the tenth, which keeps an eleventh from being sent
// while the text still shows pizzas missing.
TEST_F(MotorTest, FeedingTenPizzasCountsEachLandingAndMakesTheLevelReady) {
    Start();
    // The type follows the feeding: Pass with nothing fed, Skip when partly fed, None once full.
    // Losing focus reports the same value.
    EXPECT_EQ(mode->storageEventType(), StorageEventType::Pass);
    for (int i = 0; i < 9; ++i) Feed();
    Seconds(0.2f);  // landed, counted once the pulse ends
    EXPECT_EQ(requestText->text(), "10");
    Seconds(0.4f);
    EXPECT_EQ(requestText->text(), "1");
    EXPECT_EQ(mode->storageEventType(), StorageEventType::Skip);
    EXPECT_FALSE(storage->isDisabled);
    ResourceItem* tenth = Feed();
    // The tenth jump closes the storage at once, before it lands.
    EXPECT_TRUE(storage->isDisabled);
    EXPECT_TRUE(storage->isDisabled3);
    EXPECT_FALSE(storage->CanAddItem());
    Seconds(0.2f + 0.14f);  // landed, at the top of its pulse
    // The pulse peaks at 1.2 times the size halfway through, 0.14 s after landing.
    EXPECT_NEAR(tenth->transform()->localScale().x, 1.2f, 0.03f);
    EXPECT_FALSE(mode->isReady());
    Seconds(0.16f);
    EXPECT_FALSE(tenth->gameObject()->activeSelf());
    EXPECT_EQ(requestText->text(), "0");
    EXPECT_EQ(mode->storageEventType(), StorageEventType::None);
    EXPECT_TRUE(mode->isReady());
    EXPECT_TRUE(readyObject->activeSelf());
    EXPECT_FALSE(unreadyObject->activeSelf());
    EXPECT_TRUE(rideZone->gameObject()->activeSelf());
    EXPECT_EQ(producer->currentState, MaterialType::Transparent);
    EXPECT_FALSE(pile->gameObject()->activeSelf());
    // The ready event once, with the payment's cost type and no outcome.
    EXPECT_EQ(ModeEvents(), (std::vector<std::string>{"factory:moto_minigame_1:offer:other:show",
                                                      "factory:moto_minigame_1:offer:other:no_level"}));
}

TEST_F(MotorTest, FocusLossReportsHowFarTheStorageIsFed) {
    Start();
    auto focus = [this](bool on) {
        // The event count is compared because the last event alone could be an old one. With no
        // new event the lambda answers "nothing".
        const size_t before = ModeEvents().size();
        mode->OnApplicationFocus(on);
        std::vector<std::string> sent = ModeEvents();
        return sent.size() > before ? sent.back() : std::string("nothing");
    };
    EXPECT_EQ(focus(false), "factory:moto_minigame_1:offer:other:pass");
    EXPECT_EQ(focus(true), "factory:moto_minigame_1:offer:other:show");
    FeedAndLand(4);
    EXPECT_EQ(focus(false), "factory:moto_minigame_1:offer:other:skip");
    FeedAndLand(6);
    // Ten fed pizzas complete the level, so no unfinished offer is left to report.
    EXPECT_EQ(focus(false), "nothing");
}

// Starts with level 1 fed and ready, and with the parts of the world that an entry switches: a HUD
// canvas, the player's avatar and two musics. SetUp has already called Start, so tests go straight
// to entering.
class MotorEntryTest : public MotorTest {
protected:
    engine::Canvas* hud = nullptr;
    engine::GameObject* avatar = nullptr;

    void SetUp() override {
        MotorTest::SetUp();
        hud = Rect("Hud", nullptr)->gameObject()->AddComponent<engine::Canvas>();
        Managers::InputManager::Instance()->levelManager = Managers::LevelManager::Instance();
        avatar = engine::GameObject::Create("Avatar", brain->transform());
        brain->playerGroup = avatar;
        Music();
        // The gate gets the HUD canvas because entering turns it off and leaving turns it on
        // again.
        mainGate->canvases = {hud};
        Start();
        FeedAndLand(10);
        ASSERT_TRUE(mode->isReady());
    }
    // A sound manager with both musics, in place of the one there.
    static void Music() {
        std::vector<engine::Ref<Managers::SoundGroup>> groups;
        for (Managers::MusicType type : {Managers::MusicType::Default, Managers::MusicType::MotorMiniGame}) {
            engine::GameObject* go = engine::GameObject::Create("Music");
            auto* group = go->AddComponent<Managers::SoundGroup>();
            group->type = type;
            group->clip = engine::AudioClip::Create("music", 60.0f);
            group->source = go->AddComponent<engine::AudioSource>();
            groups.emplace_back(group);
        }
        // The old manager goes before the new one is activated, so Instance() is left with the one
        // that knows both musics.
        if (auto* old = Managers::SoundManager::Existing()) engine::Object::DestroyImmediate(old->gameObject());
        engine::GameObject* go = engine::GameObject::Create("Sound");
        // Kept inactive until the source and the music groups are set, so the manager starts with
        // both.
        go->SetActive(false);
        auto* sound = go->AddComponent<Managers::SoundManager>();
        sound->audioSource = go->AddComponent<engine::AudioSource>();
        sound->soundGroups = std::move(groups);
        go->SetActive(true);
    }
    bool JoystickOn() const { return !brain->isMovementDisabled(); }
};

// An entry has two stages. The zone's wait sets the flags, hides the HUD, changes the music and
// sends the click event at once. The world switches 0.4 s later, when the screen is black.
TEST_F(MotorEntryTest, EntryBlinksFirstThenHandsTheScreenToTheRide) {
    engine::GameObject* fadeObject = engine::GameObject::Create("FadeScreen");
    fadeObject->SetActive(false);
    auto* fade = fadeObject->AddComponent<ZorvStudio::FadeScreen>();
    fade->fadeImage = Rect("FadeImage", canvas)->gameObject()->AddComponent<engine::Image>();
    fade->fadeImage->SetColor(engine::Color(0, 0, 0, 0));
    fadeObject->SetActive(true);
    Frame();
    // A pickup's jump and a crash timer left from a ride: both stop at the entry.
    float pickup = 0.0f, crash = 0.0f;
    // Both tweens last 5 s, far longer than the entry, so a value that stands still means the
    // tween was stopped and not that it had finished.
    engine::Tweens::To([&] { return pickup; }, [&](float v) { pickup = v; }, 1.0f, 5.0f)
        .SetId(MotorMiniGameManager::kPickupTweenId);
    engine::Tweens::To([&] { return crash; }, [&](float v) { crash = v; }, 1.0f, 5.0f)
        .SetId(MotorMiniGameManager::kCrashTweenId);

    rideZone->onZoneWaitComplete.Raise();
    EXPECT_TRUE(mode->changeBlock);
    EXPECT_TRUE(mode->IsInGame());
    EXPECT_TRUE(mode->isActive);
    EXPECT_FALSE(hud->enabled());
    EXPECT_EQ(ModeEvents().back(), "factory:moto_minigame_1:offer:other:click");
    EXPECT_EQ(Managers::SoundManager::Instance()->currentMusicType(), Managers::MusicType::MotorMiniGame);
    // Still the level under the black screen.
    Frame(23);
    EXPECT_TRUE(avatar->activeSelf());
    EXPECT_FALSE(brain->isInMiniGame());
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_GT(fade->fadeImage->color().a, 0.9f);  // black
    const float pickupThen = pickup, crashThen = crash;
    Frame(1);  // 0.4 s
    Frame(1);
    EXPECT_FLOAT_EQ(pickup, pickupThen);
    EXPECT_FLOAT_EQ(crash, crashThen);
    EXPECT_FALSE(avatar->activeSelf());
    EXPECT_TRUE(brain->isInMiniGame());
    EXPECT_FALSE(JoystickOn());
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_FALSE(camera->orthographic());
    // The camera in charge gets the higher priority, so the ride starts on the ride camera.
    EXPECT_EQ(rideCam->priority, 2002);
    EXPECT_EQ(crashCam->priority, 2001);
    EXPECT_TRUE(bike->hasControl);
    EXPECT_TRUE(bike->gameStartObject->activeSelf());
    EXPECT_FALSE(mode->changeBlock);
}

// Three refusals in turn: entering while the map is open, leaving while already closed, and
// leaving during an entry. The last is dropped, not queued, so the mode is still open afterwards.
TEST_F(MotorEntryTest, EntryAndExitAreRefusedWhileAnotherChangeRunsOrAnotherSubModeIsOpen) {
    map->isActive = true;
    mode->SetMiniGame(true, false);
    EXPECT_FALSE(mode->IsInGame());
    map->isActive = false;
    mode->SetMiniGame(false, false);  // already closed
    // A refused change must not leave the block set, or the entry that follows would be refused as
    // well.
    EXPECT_FALSE(mode->changeBlock);
    mode->SetMiniGame(true, false);
    Frame(5);
    mode->SetMiniGame(false, false);  // during the entry
    Seconds(0.5f);
    EXPECT_TRUE(mode->IsInGame());
    EXPECT_FALSE(mode->changeBlock);
}

TEST_F(MotorEntryTest, TheFirstTouchHidesTheHintOnceAndATouchHeldAtEntryCounts) {
    Enter();
    ASSERT_TRUE(hint->activeSelf());
    tap->onTouched.Raise();
    EXPECT_FALSE(hint->activeSelf());
    // The hint is switched on again by hand, so a second touch that was still handled would be
    // seen to hide it.
    hint->SetActive(true);
    tap->onTouched.Raise();
    EXPECT_TRUE(hint->activeSelf());  // handled already
    mode->SetMiniGame(false, false);
    Seconds(0.5f);

    // No touch event is raised this time. The entry itself has to read the finger's phase and hide
    // the hint.
    tap->phase = engine::TouchPhase::Stationary;  // the finger is still down when the ride opens
    Enter();
    EXPECT_FALSE(hint->activeSelf());
}

// The camera needed gets the higher of two neighbouring priorities. A crash puts the crash camera
// on a still transform left where the bike was, a set-back or recovery returns to the ride camera,
// and the end of the ride views the level's end position.
TEST_F(MotorEntryTest, TheRideCamerasFollowCrashesSetBacksAndTheEnd) {
    Enter();
    bikeFollower->SetPosition({0, 0, 50});
    bike->onPlayerCrashed.Raise();
    EXPECT_EQ(crashCam->priority, 1003);
    EXPECT_EQ(rideCam->priority, 1002);
    EXPECT_EQ(mode->tempTransform()->position(), engine::Vector3(0, 0, 50));
    // The crash camera follows the still transform and not the bike, so the view stays at the
    // crash while the bike is moved.
    EXPECT_EQ(crashCam->follow.Get(), mode->tempTransform());
    bikeFollower->SetPosition({0, 0, 47});
    bike->onPlayerGoBack.Raise();
    EXPECT_EQ(mode->tempTransform()->position(), engine::Vector3(0, 0, 47));
    EXPECT_EQ(rideCam->priority, 1003);
    EXPECT_EQ(crashCam->priority, 1002);
    EXPECT_EQ(rideCam->follow.Get(), bikeFollower);
    bike->onPlayerCrashed.Raise();
    bike->onPlayerRecovered.Raise();
    EXPECT_EQ(rideCam->priority, 1003);
    EXPECT_EQ(crashCam->priority, 1002);

    mode->OnEndReached(0, 0, 0);
    EXPECT_EQ(crashCam->priority, 1004);
    EXPECT_EQ(mode->tempTransform()->position(), levels[0]->GetEndPosition());
    // The end delay runs first and the blink follows, so the wait is their sum plus a margin for
    // frame steps.
    Seconds(settings->endReachDelay + settings->screenBlinkDuration + 0.05f);
    // Negative priorities put both ride cameras below the values they had during the ride.
    EXPECT_EQ(rideCam->priority, -1002);
    EXPECT_EQ(crashCam->priority, -1003);
    // Closed: a set-back no longer moves the ride camera.
    bike->onPlayerGoBack.Raise();
    EXPECT_EQ(rideCam->priority, -1002);
}

// Closing works in two stages as well. The joystick and the player's mini-game flag return at
// once, the rest of the world after the blink.
TEST_F(MotorEntryTest, TheCloseButtonLeavesWithoutCountingTheRide) {
    Enter();
    closeButton->onClick.Raise();
    EXPECT_EQ(ModeEvents().back(), "factory:moto_minigame_1:offer:other:fail");
    EXPECT_TRUE(JoystickOn());
    EXPECT_FALSE(brain->isInMiniGame());
    closeButton->onClick.Raise();  // the exit is under way: no second failure
    Seconds(0.45f);
    EXPECT_FALSE(mode->IsInGame());
    EXPECT_TRUE(hud->enabled());
    EXPECT_TRUE(camera->orthographic());
    EXPECT_TRUE(avatar->activeSelf());
    EXPECT_FALSE(bike->gameStartObject->activeSelf());
    EXPECT_FALSE(bike->hasControl);
    EXPECT_EQ(Managers::SoundManager::Instance()->currentMusicType(), Managers::MusicType::Default);
    // Leaving early neither counts the ride nor uses up the pizzas: level 1 is still current and
    // ready to enter again.
    EXPECT_EQ(Played(), 0);
    EXPECT_EQ(mode->currentIndex(), 1);
    EXPECT_TRUE(mode->isReady());
    EXPECT_EQ(Count(":offer:other:fail"), 1);
}

// The waits add up to 1.3, 1.35, 1.75, 2.0 and 2.15 s: still riding, exit blink under way, world
// back, popup shown, claim open.
TEST_F(MotorTest, TheEndOfARideOffersTheMultipliedCountsAndMovesToTheNextLevel) {
    SetTable({3, 4});
    MotorLevelData& third = *RemoteConfigData::Configs().motorMiniGameLevels.Find(3);
    third.moneyMultiplier = 30;
    third.pizzaMultiplier = 25;
    third.diamondMultiplier = 1;
    Start();
    FeedAndLand(10);
    Enter();
    // The arguments are the money, diamonds and pizzas collected. Pizzas pay out as money, so 3 *
    // 25 + 2 * 30 = 135, with 1 * 1 diamond on top.
    mode->OnEndReached(2, 1, 3);
    EXPECT_EQ(ModeEvents().back(), "factory:moto_minigame_3:offer:other:complete");
    EXPECT_EQ(claim->moneyAmount(), 3 * 25 + 2 * 30);
    EXPECT_EQ(claim->diamondAmount(), 1);
    // Level 3 carries 3 points, and none of its earlier rides has been counted, so they are
    // offered in full.
    EXPECT_EQ(claim->point(), 3);
    EXPECT_FALSE(closeButton->interactable());
    Seconds(1.3f);
    EXPECT_TRUE(mode->IsInGame());
    EXPECT_FALSE(mode->changeBlock);
    Seconds(0.05f);  // 1.35 s: the exit's blink
    EXPECT_TRUE(mode->changeBlock);
    // The mode stays active through the blink and gives the world back at its end.
    EXPECT_TRUE(mode->isActive);
    Seconds(0.4f);  // 1.75 s: the world is back
    EXPECT_FALSE(mode->isActive);
    EXPECT_FALSE(mode->changeBlock);
    EXPECT_EQ(Played(), 1);
    // The table holds the keys 3 and 4, so one counted ride moves to its second entry, which asks
    // for its 10 pizzas afresh.
    EXPECT_EQ(mode->currentIndex(), 4);
    EXPECT_FALSE(mode->isReady());
    EXPECT_EQ(requestText->text(), "10");
    EXPECT_EQ(claimPopup->state, ZorvStudio::Popup::State::Hidden);
    Seconds(0.25f);  // 2.0 s
    EXPECT_EQ(claimPopup->state, ZorvStudio::Popup::State::Showing);
    EXPECT_FALSE(claim->isClaimable());
    Seconds(0.15f);  // 2.15 s
    EXPECT_TRUE(claim->isClaimable());
}

TEST_F(MotorEntryTest, RidesAfterTheFirstPassCarryNoPoints) {
    // Set after Start, so level 1 is still the current one. Its point is withheld because seven
    // rides already cover the seven levels.
    SetPlayed(7);
    Enter();
    mode->OnEndReached(1, 0, 0);
    EXPECT_EQ(claim->point(), 0);
}

}  // namespace
}  // namespace motor_testing
