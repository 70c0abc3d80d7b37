// The first level's tutorial as a player meets it: booted from the data folder, frame by frame.
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/storage/SaveSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/view/FrameRenderer.h"
#include "engine/view/Picture.h"
#include "game/carrying/money/MoneyLauncher.h"
#include "game/carrying/storages/Storage.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"

using namespace content_testing;
using engine::testing::LoopbackHttpServer;
using Game::Scripts::OnBoarding;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

// Both the first run and a resumed run are compared with this text, since the banner still carries
// it just after a resume.
constexpr const char* kFirstText = "PICK UP THE MONEY";

// The stored count runs one ahead of the step on show: step one leaves 2, step two leaves 3. A
// folder without the key reads as 0.
int SavedCount() { return engine::SaveSystem::Store().Load(OnBoarding::kCountKey, 0); }

// The folder belongs to the fixture and outlives every Boot made in a test, so a second Boot on it
// is a later run of the same save. Tests that need one close the first Boot's block before making
// the second.
class OnboardingBoot : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
    LoopbackHttpServer server;

    OnboardingBoot() {
        WriteInstall(folder, server);
        // The answer for requests that have nothing pushed for them; Enter pushes the one the boot
        // itself needs.
        server.SetDefault(LoopbackHttpServer::Status(204));
    }
    // Boots into the level and lets its objects start; the level's controller, or null.
    OnBoarding* Enter(Boot& boot) {
        server.Push(LoopbackHttpServer::Status(200, OpenAnswer()));
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. A failed boot therefore runs on, and callers check the returned pointer
        // before using it.
        EXPECT_TRUE(boot.RunUntilInLevel(600)) << "after " << boot.frames << " frames";
        boot.Run(2);
        return engine::FindObjectOfType<OnBoarding>();
    }
};

TEST_F(OnboardingBoot, AFreshFolderShowsStepOneOverTheMoneyPileAndAResumeStartsAtStepTwo) {
    {
        Boot boot(folder);
        OnBoarding* onBoarding = Enter(boot);
        ASSERT_NE(onBoarding, nullptr);
        EXPECT_EQ(SavedCount(), 2);
        // The controller holds the level's own event, so whatever listens to the level hears the
        // tutorial end.
        EXPECT_EQ(onBoarding->tutorialFinished,
                  LevelManager::Instance()->CurrentLevel()->levelEvents.onFirstOnboardingDone);
        EXPECT_TRUE(onBoarding->tutorialUIObject->activeSelf());
        EXPECT_EQ(onBoarding->tutorialText->text(), kFirstText);
        engine::GameObject* zoneArrow = onBoarding->tutorialItems->zoneArrow.Get();
        ASSERT_NE(onBoarding->moneyStack.Get(), nullptr);
        const engine::Vector3 pile = onBoarding->moneyStack->position();
        EXPECT_TRUE(zoneArrow->activeInHierarchy());
        // Only x and z come from the pile; the height is a fixed 2, whatever the pile's own y.
        EXPECT_EQ(zoneArrow->transform()->position(), engine::Vector3(pile.x, 2.0f, pile.z));
        EXPECT_FALSE(onBoarding->tutorialItems->playerArrow->activeSelf());
        // The show takes the stick, frames the pile and gives both back.
        EXPECT_TRUE(onBoarding->movementLocked());
        // Half a second in, the show must still hold the camera; after 90 frames more, two seconds
        // in all, it must be over. Other tests run 120 frames to get past it.
        boot.Run(30);
        EXPECT_EQ(onBoarding->targetVirtualCamera->priority, OnBoarding::kShowPriority);
        EXPECT_EQ(onBoarding->targetVirtualCamera->follow.Get(), onBoarding->moneyStack.Get());
        boot.Run(90);
        EXPECT_FALSE(onBoarding->movementLocked());
        // Quit after step three was shown.
        engine::SaveSystem::Store().Save(OnBoarding::kCountKey, 4);
    }
    Boot again(folder);
    OnBoarding* onBoarding = Enter(again);
    ASSERT_NE(onBoarding, nullptr);
    // The count falls from the stored 4 to 3: the resumed run shows step two, not the step it was
    // left at, and showing it stores 3.
    EXPECT_EQ(SavedCount(), 3);
    EXPECT_EQ(onBoarding->tempTarget(), onBoarding->firstDropZone.Get());
    // The target has already moved to step two while the banner still reads step one's text; the
    // text changes later than the target.
    EXPECT_EQ(onBoarding->tutorialText->text(), kFirstText);
}

// The starting pile pays once per save: 50 a second after the chef walks in, step two 0.1 s later,
// and a later run finds it gone with the wallet as it was.
TEST_F(OnboardingBoot, TheStartingPilePaysOnceAndAsksForStepTwoItself) {
    {
        Boot boot(folder);
        OnBoarding* onBoarding = Enter(boot);
        ASSERT_NE(onBoarding, nullptr);
        boot.Run(120);  // step one's show is over
        ASSERT_EQ(SavedCount(), 2);
        auto* launcher = engine::FindObjectOfType<ZorvStudio::ArcadeIdleSystem::MoneyLauncher>();
        ASSERT_NE(launcher, nullptr);
        EXPECT_EQ(launcher->transform(), onBoarding->moneyStack.Get());
        // One second until the money is credited plus 0.1 s until the next step, which makes 66
        // frames at 60 a second.
        EXPECT_FLOAT_EQ(launcher->tutorialDelay(), 1.1f);
        launcher->ThrowMoney();  // what the chef's walking in does
        // One frame short of the second, so the wallet must still be empty; the 60th frame pays.
        boot.Run(59);
        EXPECT_EQ(IdleInventory::TotalMoney(), 0);
        boot.Run(1);
        EXPECT_EQ(IdleInventory::TotalMoney(), 50);
        EXPECT_EQ(SavedCount(), 2);
        // Frames 61 to 66 complete the 1.1 s. The wallet was credited first, with the count still
        // at 2.
        boot.Run(6);
        EXPECT_EQ(SavedCount(), 3);
        EXPECT_EQ(onBoarding->tempTarget(), onBoarding->firstDropZone.Get());
        EXPECT_FALSE(launcher->gameObject()->activeSelf());
        boot.Run(75);  // the tick, then the next text
        EXPECT_EQ(onBoarding->tutorialText->text(), "BUY THE DOUGH TABLE");
    }
    Boot again(folder);
    ASSERT_NE(Enter(again), nullptr);
    // The launcher is inactive in this run, so the search has to include inactive objects to find
    // it at all.
    auto launchers = engine::FindObjectsOfType<ZorvStudio::ArcadeIdleSystem::MoneyLauncher>(true);
    ASSERT_EQ(launchers.size(), 1u);
    EXPECT_FALSE(launchers[0]->gameObject()->activeSelf());
    // Longer than the 66 frames a payment and its step take, so a second payment would show here
    // as 100.
    again.Run(120);
    EXPECT_EQ(IdleInventory::TotalMoney(), 50);
}

TEST_F(OnboardingBoot, ThePizzaOnTheCustomersShelfEndsTheTutorialThroughTheLevelsEvent) {
    Boot boot(folder);
    OnBoarding* onBoarding = Enter(boot);
    ASSERT_NE(onBoarding, nullptr);
    ASSERT_NE(onBoarding->firstCustomerStorage.Get(), nullptr);
    boot.Run(120);
    onBoarding->SetFirstDough(onBoarding->pizzaOutput.Get());
    // Jumps straight to step five instead of playing the steps before it.
    onBoarding->StartRelatedTutorial(5, true, true);
    boot.Run(150);  // the step's show
    // Raised twice in the same frame: the second pizza must not finish the tutorial again, which
    // is why just one tour is expected below. No frame runs before the checks, so the finish has
    // to happen inside the event.
    onBoarding->firstCustomerStorage->onAddItem.Raise(nullptr);
    onBoarding->firstCustomerStorage->onAddItem.Raise(nullptr);
    EXPECT_TRUE(Game::Scripts::Managers::PersistManager::Instance()->isTutorialDone());
    EXPECT_EQ(SavedCount(), OnBoarding::kFinishedCount);
    EXPECT_TRUE(engine::SaveSystem::Store().Load(OnBoarding::kFirstDoneKey, false));
    EXPECT_EQ(onBoarding->requestedTours(), std::vector<int>{5});
    EXPECT_TRUE(onBoarding->movementLocked());  // the tour over the machine and the checkout
    // The banner outlasts the finish for a while, and the tour keeps the stick longer still, up to
    // 280 frames after the event.
    boot.Run(80);
    EXPECT_FALSE(onBoarding->tutorialUIObject->activeSelf());
    boot.Run(200);
    EXPECT_FALSE(onBoarding->movementLocked());
}

TEST_F(OnboardingBoot, AFinishedFolderShowsNoBanner) {
    {
        Boot boot(folder);
        Enter(boot);
        // Sets just the finished flag, without playing a step; the next run has to learn it from
        // the folder.
        Game::Scripts::Managers::PersistManager::Instance()->SetIsTutorialDone(true);
    }
    Boot again(folder);
    OnBoarding* onBoarding = Enter(again);
    ASSERT_NE(onBoarding, nullptr);
    again.Run(30);
    EXPECT_FALSE(onBoarding->tutorialUIObject->activeSelf());
    EXPECT_FALSE(onBoarding->movementLocked());
    EXPECT_FALSE(onBoarding->tutorialItems->zoneArrow->activeSelf());
}

// Picture rows run from the top; the screen's from the bottom.
engine::Vector2 ToPicture(engine::Vector2 screen, const engine::Picture& picture) {
    // The y axis is flipped before scaling. With a 1080 by 1920 screen and a 540 by 960 picture,
    // (540, 1440) becomes (270, 240).
    return {screen.x * static_cast<float>(picture.width()) / static_cast<float>(engine::Camera::screenWidth()),
            (static_cast<float>(engine::Camera::screenHeight()) - screen.y) * static_cast<float>(picture.height()) /
                static_cast<float>(engine::Camera::screenHeight())};
}

TEST_F(OnboardingBoot, TheStepOnePictureShowsTheBannerAndTheArrowOverThePile) {
    Boot boot(folder);
    OnBoarding* onBoarding = Enter(boot);
    ASSERT_NE(onBoarding, nullptr);
    boot.Run(40);  // the camera has reached the pile
    constexpr int kWidth = 540, kHeight = 960;
    engine::FrameRenderer renderer;
    engine::Picture picture = renderer.Render(kWidth, kHeight);

    // The banner stands at its anchor, with entry 0's text and the pending icon.
    auto* banner = static_cast<engine::RectTransform*>(onBoarding->tutorialUIObject->transform());
    EXPECT_EQ(banner->position(), onBoarding->targetTransform->position());
    engine::Vector2 corners[4];
    ASSERT_TRUE(engine::RectTransformUtility::ScreenCorners(
        *static_cast<engine::RectTransform*>(onBoarding->tutorialText->transform()), corners));
    // Corners 0 and 2 are opposite ones, bottom left and top right. After the flip the top has the
    // smaller y, so the rows below run from high.y to low.y.
    const engine::Vector2 low = ToPicture(corners[0], picture), high = ToPicture(corners[2], picture);
    int textPixels = 0;
    for (int y = static_cast<int>(high.y); y < static_cast<int>(low.y); ++y)
        for (int x = static_cast<int>(low.x); x < static_cast<int>(high.x); ++x) {
            const engine::Rgba8 p = picture.At(x, y);
            // Counts near-white pixels, with all three channels above 200, so the text must really
            // be drawn and not merely set.
            textPixels += (p.r > 200 && p.g > 200 && p.b > 200) ? 1 : 0;
        }
    EXPECT_GT(textPixels, 60);
    EXPECT_EQ(onBoarding->tutorialText->text(), kFirstText);
    EXPECT_EQ(onBoarding->tutorialSprite->sprite(), onBoarding->sprites[0]);
    ASSERT_TRUE(engine::RectTransformUtility::ScreenCorners(
        *static_cast<engine::RectTransform*>(onBoarding->tutorialSprite->transform()), corners));
    const engine::Vector2 iconCentre = ToPicture((corners[0] + corners[2]) * 0.5f, picture);
    // An exact match at a single pixel, with no tolerance, unlike the counts used for the text and
    // the arrow.
    EXPECT_EQ(picture.At(static_cast<int>(iconCentre.x), static_cast<int>(iconCentre.y)),
              engine::Picture::ToRgba8(onBoarding->tutorialSprite->color()));

    // The zone arrow is drawn where the camera sees the spot 2 m above the pile.
    const engine::Vector3 pile = onBoarding->moneyStack->position();
    const engine::Vector3 screen = onBoarding->mainCamera->WorldToScreenPoint(engine::Vector3(pile.x, 2.0f, pile.z));
    const engine::Vector2 at = ToPicture(engine::Vector2(screen.x, screen.y), picture);
    // The arrow's yellow, on its lit and its shaded faces.
    int arrowPixels = 0;
    // A window of 13 by 13 pixels round the projected point, which leaves room for rounding and
    // for the arrow's shape.
    for (int dy = -6; dy <= 6; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
            const engine::Rgba8 p = picture.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
            // Green and blue are measured against red, so a darker face of the same hue still
            // counts. With red at 200, green must lie between 140 and 190 and blue below 60.
            arrowPixels += (p.r > 150 && p.g > 0.7 * p.r && p.g < 0.95 * p.r && p.b < 0.3 * p.r) ? 1 : 0;
        }
    EXPECT_GT(arrowPixels, 10) << "at " << at.x << ", " << at.y;
}

}  // namespace
