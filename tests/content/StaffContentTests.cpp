// The level's staff screen as the real content builds it, from a fresh boot.
#include <string>

#include "engine/camera/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/view/FrameRenderer.h"
#include "engine/view/Picture.h"
#include "framework/ui/Popup.h"
#include "game/carrying/zones/SnapZone.h"
#include "game/characters/player/FakePlayerController.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/characters/staff/WorkerManager.h"
#include "game/shell/costume/ModelSelectController.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/staff/CharacterUpgradeCanvas.h"
#include "game/shell/staff/CharacterUpgradeView.h"
#include "game/shell/world/Fader.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/PictureSupport.h"

using namespace content_testing;
using engine::testing::LoopbackHttpServer;
using Game::Scripts::CharacterUpgradeCanvas;
using Game::Scripts::CharacterUpgradeUIType;
using Game::Scripts::CharacterUpgradeView;
using ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgradeType;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

// Boots the real content for every test, brings it into the level and then checks component state,
// and in places the rendered picture. The fixture owns the install folder and the local server,
// and a test builds its Boot on that folder. Enter has to succeed before the level's objects are
// looked up. Screens are driven by raising their zone and button events directly, followed by
// enough frames for the animations to end; checks made with no frames in between expect the effect
// within the same call.
class StaffContent : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
    LoopbackHttpServer server;

    StaffContent() {
        // The members are built before this body runs, so the folder and server are ready here.
        // The answers are set up before a test creates its Boot, so they are in place for the
        // boot's first request.
        WriteInstall(folder, server);
        server.SetDefault(LoopbackHttpServer::Status(204));
        server.Push(LoopbackHttpServer::Status(200, OpenAnswer()));
    }
    // It returns void because gtest's fatal assertions need that. A failure leaves only Enter, and
    // the null check after each test's first lookup then ends the test.
    static void Enter(Boot& boot) {
        ASSERT_TRUE(boot.RunUntilInLevel(600)) << "after " << boot.frames << " frames";
        boot.Run(3);
    }
    static CharacterUpgradeView* RowOf(CharacterUpgradeCanvas& canvas, CharacterUpgradeUIType tab,
                                       CharacterLevelUpgradeType kind) {
        // The first view of the wanted kind wins. Empty views and views without a characterItem
        // are skipped, because the tests hand that item to GetCharacterData. No match gives null.
        for (const auto& view : canvas.GetUpgradeViewport(tab)->characterUpgradeViews)
            if (view && view->upgradeType == kind && view->characterItem) return view.Get();
        return nullptr;
    }
};

TEST_F(StaffContent, TheStaffZoneOpensTheScreenWithTheChefsRowsPricedAndFilled) {
    Boot boot(folder);
    Enter(boot);
    auto* canvas = engine::FindObjectOfType<CharacterUpgradeCanvas>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->upgradeZones.size(), 1u);
    CharacterUpgradeView* capacity =
        RowOf(*canvas, CharacterUpgradeUIType::Player, CharacterLevelUpgradeType::CollectCapacity);
    ASSERT_NE(capacity, nullptr);
    auto record = IdleInventory::GetCharacterData(capacity->characterItem);
    // The level is written straight into the record before the screen opens, so the price and the
    // fill checked below are those of level 3.
    record->upgrades.Find("CollectCapacity")->currentLevel = 3;
    // Tops the wallet up to exactly 250: a balance of 40 earns 210. That equals the price on the
    // button, so IsActive is checked where the money only just suffices.
    IdleInventory::EarnMoney(250 - IdleInventory::TotalMoney());

    canvas->upgradeZones[0]->onZoneWaitComplete.Raise();
    boot.Run(40);  // the popup's scale-in and the row's fill
    ASSERT_EQ(canvas->popup->state, ZorvStudio::Popup::State::Showing);
    EXPECT_EQ(canvas->lastType(), CharacterUpgradeUIType::Player);
    EXPECT_EQ(capacity->buyButton->group.text->text(), "$250");
    EXPECT_TRUE(capacity->buyButton->IsActive());
    EXPECT_FLOAT_EQ(capacity->progressImage->fillAmount(), 0.6f);

    constexpr int kWidth = 540, kHeight = 960;
    engine::FrameRenderer renderer;
    engine::Picture picture = renderer.Render(kWidth, kHeight);
    const PictureBox text =
        BoxOf(*static_cast<engine::RectTransform*>(capacity->buyButton->group.text->transform()), picture);
    EXPECT_GT(Bright(picture, text), 20) << "no text pixels on the price";
    engine::Image* fill = capacity->progressImage.Get();
    const PictureBox track = BoxOf(*static_cast<engine::RectTransform*>(fill->transform()), picture);
    const engine::Rgba8 fillColour = engine::Picture::ToRgba8(fill->color());
    // One pixel row through the middle of the track stands for the whole bar. Only pixels of
    // exactly the fill colour count, so a blended edge pixel does not. On a track 200 pixels wide,
    // 120 matches give 0.6, and the tolerance of 0.02 allows four pixels either way.
    const int row = (track.top + track.bottom) / 2;
    int filled = 0;
    for (int x = track.left; x < track.right; ++x) filled += picture.At(x, row) == fillColour ? 1 : 0;
    EXPECT_NEAR(static_cast<float>(filled) / static_cast<float>(track.right - track.left), 0.6f, 0.02f);

    canvas->upgradeZones[0]->onZoneExit.Raise();
    boot.Run(30);
    EXPECT_EQ(canvas->popup->state, ZorvStudio::Popup::State::Hidden);

    // The end of the tutorial brings the screen's button.
    EXPECT_FALSE(canvas->openerButton->gameObject()->activeSelf());
    auto* tutorial = engine::FindObjectOfType<Game::Scripts::OnBoarding>();
    ASSERT_NE(tutorial, nullptr);
    // Raised by hand instead of playing the tutorial through. No frame runs before the next check,
    // so the button has to appear within the event itself.
    tutorial->onTutorialFinished().Raise();
    EXPECT_TRUE(canvas->openerButton->gameObject()->activeSelf());
}

TEST_F(StaffContent, AHireBoughtOnTheScreenBringsAWorker) {
    Boot boot(folder);
    Enter(boot);
    auto* canvas = engine::FindObjectOfType<CharacterUpgradeCanvas>();
    ASSERT_NE(canvas, nullptr);
    CharacterUpgradeView* hire =
        RowOf(*canvas, CharacterUpgradeUIType::FactoryWorker, CharacterLevelUpgradeType::Count);
    ASSERT_NE(hire, nullptr);
    auto* workers = engine::FindObjectOfType<Game::Scripts::WorkerManager>();
    ASSERT_NE(workers, nullptr);
    // Taken before the purchase, so the check holds whatever number of workers the level starts
    // with.
    const int before = workers->workerEasyCount();
    IdleInventory::EarnMoney(1000);
    canvas->upgradeZones[0]->onZoneWaitComplete.Raise();
    boot.Run(2);
    // No frame follows the click, so both the new worker and the saved level must be there when
    // the call returns.
    hire->BuyButtonClick();
    EXPECT_EQ(workers->workerEasyCount(), before + 1);
    EXPECT_EQ(IdleInventory::GetCharacterData(hire->characterItem)->upgrades.Find("Count")->currentLevel, 1);
}

TEST_F(StaffContent, TheCostumePopupTurnsThePreviewInPerspectiveAndDressesTheChef) {
    Boot boot(folder);
    Enter(boot);
    auto* costumes = engine::FindObjectOfType<Game::Scripts::ModelSelectController>();
    ASSERT_NE(costumes, nullptr);
    auto* refs = engine::FindObjectOfType<Game::Scripts::PlayerRefs>();
    ASSERT_NE(refs, nullptr);
    Game::Scripts::PlayerBrain* chef = refs->playerBrain.Get();
    Game::Scripts::FakePlayerController* preview = refs->fakePlayerController.Get();
    ASSERT_NE(preview, nullptr);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Read before the popup switches the camera to perspective, so the last checks can compare
    // with the level's own setting instead of a fixed value.
    const bool orthographic = camera->orthographic();

    costumes->modelPopupButton->onClick.Raise();
    boot.Run(40);  // the blink, then the popup's scale-in
    ASSERT_TRUE(costumes->isShowing());
    EXPECT_FALSE(camera->orthographic());
    EXPECT_TRUE(preview->model->activeInHierarchy());
    for (const auto& item : costumes->modelChangeItems)
        if (item->modelType == Game::Scripts::ModelType::Witch) item->button->onClick.Raise();
    boot.Run(2);
    EXPECT_EQ(preview->currentModel, Game::Scripts::ModelType::Witch);

    constexpr int kWidth = 540, kHeight = 960;
    engine::FrameRenderer renderer;
    engine::Picture picture = renderer.Render(kWidth, kHeight);
    // Screen points count y from the bottom and picture rows from the top, so y is flipped as well
    // as scaled. A point a quarter of the way up the screen lands on row 720 of 960.
    const engine::Vector3 at = camera->WorldToScreenPoint(preview->fakeTransform->position());
    const int x = static_cast<int>(at.x * kWidth / engine::Camera::screenWidth());
    const int y = static_cast<int>((engine::Camera::screenHeight() - at.y) * kHeight / engine::Camera::screenHeight());
    const engine::Rgba8 p = picture.At(x, y);
    // Channels are compared with each other, not with one fixed colour, which leaves room for
    // shading. A pixel of red 120, green 80 and blue 160 passes both checks.
    EXPECT_GT(p.b, p.g + 60) << "not the witch's purple at the preview's centre";
    EXPECT_GT(p.r, p.g + 20);

    costumes->closeButton->onClick.Raise();
    boot.Run(40);
    EXPECT_FALSE(costumes->isShowing());
    // The choice was checked on the preview while the popup was open; the chef is checked once it
    // has closed.
    EXPECT_EQ(chef->currentModel, Game::Scripts::ModelType::Witch);
    EXPECT_EQ(costumes->popupImage->sprite().name, "costume_Witch");
    EXPECT_EQ(camera->orthographic(), orthographic);  // the level's own view again
    EXPECT_FALSE(preview->model->activeInHierarchy());
}

TEST_F(StaffContent, TheFrontWallFadesWhileTheCameraLooksThroughIt) {
    Boot boot(folder);
    Enter(boot);
    Game::Scripts::Fader* wall = nullptr;
    for (auto* fader : engine::FindObjectsOfType<Game::Scripts::Fader>())
        if (fader->gameObject()->name() == "FrontWall") wall = fader;
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->renderers().size(), 1u);
    // At 60 frames a second the fade takes 42 frames, so 50 leaves eight to spare.
    boot.Run(50);  // the 0.7 s fade
    engine::Renderer* look = wall->renderers()[0].Get();
    // The renderer's colour and the material's colour are read separately, and both must reach the
    // faded alpha.
    EXPECT_NEAR(look->color.a, Game::Scripts::Fader::kFadedAlpha, 1e-3f);
    EXPECT_NEAR(look->material()->GetColor(Game::Scripts::Fader::kColor).a, Game::Scripts::Fader::kFadedAlpha, 1e-3f);
}

}  // namespace
