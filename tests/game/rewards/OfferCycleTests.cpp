// An offer's life without a claim: the show timer, opening and closing with their tweens, the fade
// and its off-screen re-openings, the one-time camera show and the per-area badge records.
#include "tests/game/rewards/RewardTestSupport.h"

namespace reward_testing {

namespace {

// Brings an angle of 0 to 360 degrees into the range above -180 up to 180, so that a swing to the
// left reads as negative: 270 becomes -90, while 180 stays 180.
float Yaw(const engine::Transform& t) {
    float yaw = t.localEulerAngles().y;
    return yaw > 180.0f ? yaw - 360.0f : yaw;
}

}  // namespace

// ---- show timer

TEST_F(RewardTest, TheShowTimerOpensOnTheFirstFramePastTheDelayAndRestartsAtEachChange) {
    ProbeOffer* offer = Activate(MakeOffer("probe"));
    offer->OnTutorialFinished();  // from 0, in exact quarter seconds
    // A quarter second has an exact binary value, so 20 steps add up to exactly 5.0. The offer
    // must still be closed then and open on the 21st step at 5.25, which shows the comparison is
    // strict.
    for (int i = 0; i < 20; ++i) engine.Step(0.25f);
    EXPECT_FALSE(offer->isOpen()) << "5 s is not past a 5 s delay";
    engine.Step(0.25f);
    EXPECT_TRUE(offer->isOpen());
    EXPECT_EQ(offer->showTimer(), 0.0f);

    offer->SetActivity(false, true, false);
    EXPECT_EQ(offer->showTimer(), 0.0f);
    Seconds(3.0f);
    EXPECT_GT(offer->showTimer(), 2.9f);
    // The restart throws away the 3 s already counted. The following 4 s would otherwise make 7
    // and open the offer.
    offer->OnTutorialFinished();
    EXPECT_EQ(offer->showTimer(), 0.0f);
    Seconds(4.0f);
    EXPECT_FALSE(offer->isOpen());
    offer->IncreaseShowTimer();
    Frame(7);
    EXPECT_TRUE(offer->isOpen());
}

// Each case names one reason for the show timer to stand still; the other conditions are left
// open.
struct BlockCase {
    const char* label;
    bool tutorialDone;
    bool timerEffect;
    bool mapOpen;
    bool switchOnly = false;  // the map's own entry only throws the gate's switch
};

class ShowTimerBlocks : public RewardTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(ShowTimerBlocks, HoldTheShowTimerBack) {
    const BlockCase& c = GetParam();
    Managers::PersistManager::Instance()->SetIsTutorialDone(c.tutorialDone);
    ProbeOffer* offer = MakeOffer("probe");
    offer->hasTimerEffect = c.timerEffect;
    Activate(offer);
    // The map can block in two ways, by its full entry or by its switch alone. OnExit below has to
    // undo either one.
    if (c.mapOpen && c.switchOnly)
        map->SetAdsDisable(true);
    else if (c.mapOpen)
        map->OnEnter();
    // The timer is compared with its value here and not with 0, as activation may already have let
    // a frame count.
    const float before = offer->showTimer();
    // 8 s is well past the 5 s delay, so a timer that was not held back would have opened the
    // offer.
    Seconds(8.0f);
    EXPECT_FALSE(offer->isOpen());
    EXPECT_EQ(offer->showTimer(), before);
    if (c.mapOpen) {
        map->OnExit();
        Seconds(5.5f);
        EXPECT_TRUE(offer->isOpen()) << "the map closed";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ShowTimerBlocks,
                         ::testing::Values(BlockCase{"TutorialNotDone", false, false, false},
                                           BlockCase{"TimerEffect", true, true, false},
                                           BlockCase{"MapOpen", true, false, true},
                                           BlockCase{"MapSwitchOnly", true, false, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---- opening and closing

TEST_F(RewardTest, OpeningRearmsTheZoneGrowsSwingsAndBobsAtTheNearestPointAndSendsShow) {
    ProbeOffer* offer = Activate(MakeOffer("probe"));
    auto* zone = Parts(offer).zone;
    // The zone is put in a used state on purpose, locked and ready to act. Without that, the
    // checks after opening would pass even if opening reset nothing.
    zone->SetCurrentLock(true);
    zone->zoneAction.zoneState = ZorvStudio::ArcadeIdleSystem::ZoneState::ReadyForAction;
    engine::Transform* model = offer->childTransform.Get();
    // Taken before any opening, since the bob is measured from the model's resting height.
    const float startY = model->localPosition().y;
    Seconds(1.0f);  // the closing at start has shrunk the model

    offer->IncreaseShowTimer();
    Frame(7);
    ASSERT_TRUE(offer->isOpen());
    EXPECT_FALSE(zone->isLocked());
    EXPECT_EQ(zone->zoneAction.zoneState, ZorvStudio::ArcadeIdleSystem::ZoneState::CharacterExit);
    EXPECT_TRUE(zone->trigger->enabled());
    EXPECT_TRUE(offer->particle->isPlaying());
    EXPECT_EQ(offer->rewardPoint.Get(), points[0]);
    EXPECT_EQ(offer->transform()->position(), points[0]->transform()->position());
    EXPECT_EQ(Events("show"), (std::vector<std::string>{"factory:probe:offer:rewarded:show",
                                                        "factory:rewarded_point_1:offer:other:show"}));
    EXPECT_LT(model->localScale().x, 0.5f);
    // The waits from here add up from the opening: full size by about 0.55 s, the top of the bob
    // at about 2.05 s, the far end of the swing at about 2.75 s and back to 0 at about 4.95 s.
    Seconds(0.55f);
    EXPECT_NEAR(model->localScale().x, 1.0f, 1e-4f);
    Seconds(1.5f);  // the bob's first half
    EXPECT_NEAR(model->localPosition().y, startY + 0.5f, 0.01f);
    Seconds(0.7f);  // the swing's first half
    EXPECT_NEAR(Yaw(*model), -90.0f, 0.5f);
    Seconds(2.2f);  // and back
    EXPECT_NEAR(Yaw(*model), 0.0f, 0.5f);

    // The offer is already open, so the count must stay at the two events of the one opening: the
    // offer's and the point's.
    offer->SetActivity(true, true, false);  // again: nothing
    EXPECT_EQ(Count(":show"), 2);
}

TEST_F(RewardTest, ClosingGivesThePointBackKeepsItAndShrinksTheModel) {
    ProbeOffer* offer = OpenProbe();
    Seconds(1.0f);
    ASSERT_EQ(offer->rewardPoint.Get(), points[0]);
    // The fixture has two factory points. An open offer takes one, which leaves one free for
    // others.
    EXPECT_EQ(manager->FreePoints(RoomType::Factory)->size(), 1u);

    offer->SetActivity(false, false, false);
    EXPECT_FALSE(offer->isOpen());
    EXPECT_FALSE(Parts(offer).zone->trigger->enabled());
    EXPECT_FALSE(offer->particle->isPlaying());
    // The point is free for other offers again, but the closed offer still remembers it.
    EXPECT_EQ(offer->rewardPoint.Get(), points[0]);
    EXPECT_EQ(manager->FreePoints(RoomType::Factory)->size(), 2u);
    // The trigger's display and the model shrink at different speeds: at 0.1 s the first is
    // already gone while the model is still visible, and by 0.55 s the model is gone too.
    Seconds(0.1f);
    EXPECT_NEAR(offer->rewardTriggerUI->transform()->localScale().x, 0.0f, 1e-4f) << "no tween: 0.05 s";
    EXPECT_GT(offer->childTransform->localScale().x, 0.05f);
    Seconds(0.45f);
    EXPECT_NEAR(offer->childTransform->localScale().x, 0.0f, 1e-4f);

    // Closing a closed offer must not give the point back again, or it would be listed twice and
    // two offers could take it.
    offer->SetActivity(false, true, false);  // again: nothing
    EXPECT_EQ(manager->FreePoints(RoomType::Factory)->size(), 2u);
}

// ---- fade

TEST_F(RewardTest, AnOfferIgnoredOnScreenFadesOnceAtItsFadeDuration) {
    ProbeOffer* offer = OpenProbe();
    // The fade lasts 30 s. Stopping at 29.8 leaves room for the few frames already spent open, and
    // 0.4 more passes the limit.
    Seconds(29.8f);
    EXPECT_TRUE(offer->isOpen());
    Seconds(0.4f);
    EXPECT_FALSE(offer->isOpen());
    EXPECT_EQ(Events(":pass"), std::vector<std::string>{"factory:probe:offer:rewarded:pass"});
    Seconds(2.0f);
    EXPECT_FALSE(offer->isOpen()) << "back only after its show delay";
}

TEST_F(RewardTest, AnOfferOffScreenReopensNearThePlayerAndEndsAtTheThirdCheckOverItsOpenings) {
    ProbeOffer* offer = OpenProbe();
    playerCam->followOffset = {1000, 0, -10};  // the chef looks away
    // Seconds the offer stays open from now.
    auto openFor = [&] {
        // The cap on frames makes an offer that never closes fail the test instead of running it
        // forever.
        int frames = 0;
        while (offer->isOpen() && frames < 3600) Frame(), ++frames;
        return static_cast<float>(frames) * kFrame;
    };
    // Opening has already used a few frames of the fade, so they are added to the measured time to
    // compare with the full 10 s.
    const float already = offer->fadeTimer;
    EXPECT_NEAR(already + openFor(), 10.0f, 0.05f) << "the first check found it off screen";
    EXPECT_TRUE(offer->isFadedBySmartSystem);
    // The player moves while the offer is closed, so the re-opening has to choose its point anew
    // and cannot reuse the old one.
    player->transform()->SetPosition({-4, 0, 3});  // near the second point, outside its zone
    Seconds(1.15f);
    EXPECT_FALSE(offer->isOpen());
    Seconds(0.1f);
    ASSERT_TRUE(offer->isOpen()) << "1.2 s later";
    EXPECT_EQ(offer->rewardPoint.Get(), points[1]) << "the point now nearest the player";
    // The timing repeats for each opening: about 10 s open, then 1.2 s closed. The checks are
    // counted across openings, so the third one ends the cycle at about 30 s of open time in all.
    EXPECT_NEAR(openFor(), 10.0f, 0.1f);
    Seconds(1.25f);
    ASSERT_TRUE(offer->isOpen());
    EXPECT_NEAR(openFor(), 10.0f, 0.1f) << "the third check ends it";
    // The flag is set while a re-opening is due and cleared at the final closing.
    EXPECT_FALSE(offer->isFadedBySmartSystem);
    Seconds(3.0f);
    EXPECT_FALSE(offer->isOpen());
    // Each of the three closings sends its own pass, including the two that were followed by a
    // re-opening.
    EXPECT_EQ(Count(":pass"), 3);
}

TEST_F(RewardTest, AShortFadeEndsAtItsDurationWithoutReopening) {
    ProbeOffer* offer = MakeOffer("probe");
    // A fade as long as the first off-screen check ends the offer there, even though it is off
    // screen and would otherwise come back.
    offer->fadeDuration = 10;
    Activate(offer);
    offer->IncreaseShowTimer();
    Frame(7);
    playerCam->followOffset = {1000, 0, -10};  // the chef looks away
    Seconds(9.9f);
    EXPECT_TRUE(offer->isOpen());
    Seconds(0.2f);
    EXPECT_FALSE(offer->isOpen());
    // Longer than the 1.2 s after which an off-screen offer re-opens, so a re-opening would be
    // seen here.
    Seconds(2.0f);
    EXPECT_FALSE(offer->isOpen());
    EXPECT_EQ(Count(":pass"), 1);
}

TEST_F(RewardTest, TheFadeStandsStillWhileThePlayerIsInTheZoneOrASubModeIsOpen) {
    ProbeOffer* offer = OpenProbe();
    // Raising the event directly tells the offer that the player is inside without filling the
    // zone, so no popup opens to disturb the fade.
    Parts(offer).zone->onZoneEnter.Raise();
    Seconds(40.0f);
    EXPECT_TRUE(offer->isOpen());
    Parts(offer).zone->onZoneExit.Raise();
    map->OnEnter();
    const float before = offer->fadeTimer;
    Seconds(40.0f);
    EXPECT_TRUE(offer->isOpen());
    EXPECT_EQ(offer->fadeTimer, before);
    map->OnExit();
    // The 80 s spent in the zone and on the map counted for nothing, so nearly the whole 30 s is
    // still needed.
    Seconds(30.2f);
    EXPECT_FALSE(offer->isOpen());
    EXPECT_EQ(Count(":pass"), 1);
}

TEST_F(RewardTest, TheRemoteCountdownShowsTheWholeSecondsLeft) {
    // Set before the offer opens, as the countdown's object is checked straight after the opening.
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().useRewardedFadeCountdown = true;
    ProbeOffer* offer = OpenProbe();
    EXPECT_TRUE(offer->rewardTriggerUI->fadeObject->activeSelf());
    Seconds(2.5f);
    // A little less than 27.5 s remains, and the text drops the fraction.
    EXPECT_EQ(offer->rewardTriggerUI->fadeText->text(), "27");
}

// ---- camera show

class CameraShowTest : public RewardTest {
protected:
    // Its isRewardTutorialShowing flag is shared by all offers and allows one camera show at a
    // time.
    OnBoarding* onBoarding = nullptr;

    void SetUp() override {
        RewardTest::SetUp();
        engine::GameObject* go = engine::GameObject::Create("OnBoarding");
        // Kept inactive until the finished flag is set, so it starts with the tutorial already
        // over.
        go->SetActive(false);
        onBoarding = go->AddComponent<OnBoarding>();
        onBoarding->isTutorialFinished = true;
        go->SetActive(true);
        Frame();
    }

    // Meets the conditions for a camera show. The point must be set before activation, because an
    // offer that only finds its point on opening gets no show.
    ProbeOffer* ShowingProbe() {
        ProbeOffer* offer = MakeOffer("probe");
        offer->rewardPoint = points[0];
        // Added to the remote 1.25 s, so the show lasts 1.75 s.
        offer->showIncrease = 0.5f;
        Activate(offer);
        offer->IncreaseShowTimer();
        Frame(7);
        return offer;
    }
};

TEST_F(CameraShowTest, RunsOnceWithThePlayerFrozenAndIsSavedForGood) {
    ProbeOffer* offer = ShowingProbe();
    ASSERT_TRUE(offer->isCameraShowing());
    EXPECT_EQ(offer->cameraShowKey(), "Factory_probe_camera_show");
    EXPECT_FALSE(brain->enabled());
    EXPECT_EQ(playerCam->priority, -10);
    EXPECT_EQ(offer->itemCam->priority, 10);
    EXPECT_EQ(cameraBrain->defaultBlend.time, 0.75f);
    EXPECT_TRUE(onBoarding->isRewardTutorialShowing);
    // The default passed to Load is true, so getting false proves that the key was really written.
    // It is written when the show starts, so a show that is cut short is still not repeated.
    EXPECT_FALSE(engine::SaveSystem::Store().Load<bool>("Factory_probe_camera_show", true));

    // 1.7 s is just under the 1.75 s of the show and 0.1 s more passes it, when the cameras'
    // priorities and the player's control go back.
    Seconds(1.7f);  // the remote 1.25 s plus 0.5
    EXPECT_TRUE(offer->isCameraShowing());
    Seconds(0.1f);
    EXPECT_FALSE(offer->isCameraShowing());
    EXPECT_TRUE(brain->enabled());
    EXPECT_EQ(playerCam->priority, 10);
    EXPECT_EQ(offer->itemCam->priority, -10);
    EXPECT_FALSE(onBoarding->isRewardTutorialShowing);

    offer->SetActivity(false, true, false);
    offer->IncreaseShowTimer();
    Frame(7);
    ASSERT_TRUE(offer->isOpen());
    EXPECT_FALSE(offer->isCameraShowing()) << "never twice";

    // A later start reads the saved key.
    ProbeOffer* again = MakeOffer("probe", {0, 0, 6});
    // A second offer with the same room and id builds the same key, so on activation it finds the
    // show already used.
    Activate(again);
    EXPECT_FALSE(again->canCameraShow);
}

// Each case fails one of the conditions for a camera show: jump rooms, a point set beforehand, or
// a point in the current area.
struct SkipCase {
    const char* label;
    bool jumpRooms;
    bool preset;
    GameAreaLevel pointArea;
};

class CameraShowSkips : public CameraShowTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(CameraShowSkips, WithoutJumpRoomsPointOrInAnotherArea) {
    const SkipCase& c = GetParam();
    ProbeOffer* offer = MakeOffer("probe");
    if (!c.jumpRooms) offer->jumpRoomTypes.clear();
    if (c.preset) offer->rewardPoint = points[0];
    points[0]->gameAreaLevel = c.pointArea;
    Activate(offer);
    offer->IncreaseShowTimer();
    Frame(7);
    ASSERT_TRUE(offer->isOpen());
    EXPECT_FALSE(offer->isCameraShowing());
    // A show that was passed over is not used up, so a later opening that meets the conditions can
    // still have it.
    EXPECT_TRUE(offer->canCameraShow);
    EXPECT_EQ(playerCam->priority, 10);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraShowSkips,
                         ::testing::Values(SkipCase{"NoJumpRooms", false, true, GameAreaLevel::Pizza},
                                           SkipCase{"NoPresetPoint", true, false, GameAreaLevel::Pizza},
                                           SkipCase{"PointInAnotherArea", true, true, GameAreaLevel::Donut}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(CameraShowTest, TheTutorialsEndStartsTheShowTimer) {
    // The flag is cleared before the offer is activated, so the offer starts out waiting and the 6
    // s that follow, more than its 5 s delay, do not count.
    Managers::PersistManager::Instance()->SetIsTutorialDone(false);
    ProbeOffer* offer = Activate(MakeOffer("probe"));
    Seconds(6.0f);
    EXPECT_FALSE(offer->isOpen());
    onBoarding->onTutorialFinished().Raise();
    Seconds(5.1f);
    EXPECT_TRUE(offer->isOpen());
}

TEST_F(CameraShowTest, WaitsForAnotherShowRetryingEachSecond) {
    // Set before the offer opens, so its first attempt at a show finds the place taken.
    onBoarding->isRewardTutorialShowing = true;  // another offer's show
    ProbeOffer* offer = ShowingProbe();
    EXPECT_FALSE(offer->isCameraShowing());
    Seconds(2.1f);
    EXPECT_FALSE(offer->isCameraShowing());
    onBoarding->isRewardTutorialShowing = false;
    // The attempts come a second apart, so within one second of the flag clearing one of them must
    // succeed.
    Seconds(1.0f);
    EXPECT_TRUE(offer->isCameraShowing());
}

// True destroys the offer in the middle of its show, false only switches it off. Neither lets the
// show reach its normal end.
class CameraShowCutShort : public CameraShowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraShowCutShort, GivesThePlayerBackAtOnce) {
    ProbeOffer* offer = ShowingProbe();
    ASSERT_TRUE(offer->isCameraShowing());
    if (GetParam())
        engine::Object::Destroy(offer->gameObject());
    else
        offer->gameObject()->SetActive(false);
    // One frame is far less than the 1.75 s of the show, so the player's control must come back
    // through the clean-up and not through the show's own timer.
    Frame();
    EXPECT_TRUE(brain->enabled());
    EXPECT_EQ(playerCam->priority, 10);
    EXPECT_FALSE(onBoarding->isRewardTutorialShowing);
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraShowCutShort, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Destroyed" : "Disabled"); });

// ---- per-area badge records

TEST_F(RewardTest, LeavingAnAreaKeepsTheRunningBadgeAndReturningRestartsIt) {
    ProbeOffer* offer = Activate(MakeOffer("probe"));
    game->playerRefs = playerRefs;
    ZorvStudio::TimerUI* badge = Parts(offer).badge;
    // Emptied so that every record found later was made by the area changes below.
    offer->rewardTimeDatas.clear();
    game->SetCurrentAreaLevel(GameAreaLevel::Donut);
    EXPECT_TRUE(offer->rewardTimeDatas.empty()) << "no running badge: no new key";

    game->SetCurrentAreaLevel(GameAreaLevel::Pizza);
    // 30 s started and 10 s run, so the record kept on leaving must hold the 20 s that remain.
    badge->StartTimer(30.0f, true);
    Seconds(10.0f);
    game->SetCurrentAreaLevel(GameAreaLevel::Donut);
    ASSERT_TRUE(offer->rewardTimeDatas.contains(GameAreaLevel::Pizza));
    // Copied out, because the entry in the offer can change with the next area change.
    const ZorvStudio::TimerData kept = offer->rewardTimeDatas[GameAreaLevel::Pizza];
    EXPECT_TRUE(kept.isEnabled);
    EXPECT_NEAR(kept.duration, 20.0f, 0.05f);
    EXPECT_FALSE(badge->timerElement->GetTimerData().isEnabled) << "hidden in the other area";

    // The 5 s spent in the other area are not charged to the badge: it resumes at 20 s and not at
    // 15.
    Seconds(5.0f);
    game->SetCurrentAreaLevel(GameAreaLevel::Pizza);
    EXPECT_TRUE(badge->timerElement->GetTimerData().isEnabled);
    EXPECT_NEAR(badge->timerElement->GetTimerData().duration, 20.0f, 0.05f);
    EXPECT_FALSE(offer->rewardTimeDatas.contains(GameAreaLevel::Donut)) << "nothing ran there";
}

}  // namespace reward_testing
