/*
 * Follows level points from unlocked buildings through the building manager to the progress bar's
 * fill, text and fade. MakeLevel wires three buildings, a mini game and a bar while the manager is
 * inactive, then activates it and runs a frame so the first ratio is on the bar. Tests add points
 * by an unlock or a delayed gain, or raise the end of an advertisement, and step frames to check
 * the stages of the show.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/core/scene/UniqueIdComponent.h"
#include "game/carrying/IMotorMiniGame.h"
#include "game/shell/progress/BuildingManager.h"
#include "game/state/managers/GameManager.h"
#include "tests/game/shell/HudTestSupport.h"

namespace hud_testing {
namespace {

using ZorvStudio::ArcadeIdleSystem::BuildingItem;

class PointsMiniGame : public engine::Behaviour, public ZorvStudio::ArcadeIdleSystem::IMotorMiniGame {
public:
    int points = 40;
    void OnPizzaScaleTweenCompleted() override {}
    int GetTotalPoint() const override { return points; }
    engine::Event<>* onClaimHidedWithDelay() override { return nullptr; }
    void SetMiniGame(bool, bool) override {}
    void GetNextLevel() override {}
};

class ProgressTest : public HudTest {
protected:
    ProgressBarController* bar = nullptr;
    engine::Image* fill = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::TextMeshProUGUI* text = nullptr;

    Building* MakeBuilding(const std::string& id, int points, bool unlocked, bool active = true) {
        GameObject* go = GameObject::Create("Building " + id);
        // The id and item are set while the object is inactive, so activation finds the building
        // complete.
        go->SetActive(false);
        go->AddComponent<ZorvStudio::UniqueIdComponent>()->uniqueId = id;
        auto* building = go->AddComponent<Building>();
        building->buildingItem = std::make_shared<BuildingItem>();
        building->buildingItem->id = id;
        building->buildingItem->levelPoint = points;
        building->isUnlocked = unlocked;
        go->SetActive(active);
        return building;
    }
    ProgressBarController* MakeBar() {
        GameObject* go = GameObject::CreateWith<engine::RectTransform>("ProgressBar");
        auto* b = go->AddComponent<ProgressBarController>();
        group = go->AddComponent<engine::CanvasGroup>();
        b->canvasGroup = group;
        fill = GameObject::CreateWith<engine::RectTransform>("fill", go->transform())->AddComponent<engine::Image>();
        b->fillImage = fill;
        text = GameObject::CreateWith<engine::RectTransform>("ratio", go->transform())
                   ->AddComponent<engine::TextMeshProUGUI>();
        b->ratioText = text;
        return b;
    }
    // Buildings worth 10, 20 and 30 (the first unlocked, the third inactive) and a mini game of 40.
    BuildingManager* MakeLevel(int miniGamePoints = 40) {
        bar = MakeBar();
        GameObject* go = GameObject::Create("BuildingManager");
        go->SetActive(false);
        auto* manager = go->AddComponent<BuildingManager>();
        // Index 1 is the locked one, which the unlock tests pass in; c is unlocked but inactive,
        // so it separates counting for the whole from counting as gained.
        manager->buildings = {MakeBuilding("a", 10, true), MakeBuilding("b", 20, false),
                              MakeBuilding("c", 30, true, false)};
        auto* game = go->AddComponent<PointsMiniGame>();
        game->points = miniGamePoints;
        manager->motorMiniGameManager = game;
        manager->progressBarController = bar;
        go->SetActive(true);
        Frame();
        return manager;
    }
    // Adding half a frame rounds to the nearest whole one at 60 frames a second: 0.35 s gives
    // 21.5, cut to 21. Plain truncation could lose a frame to float error.
    static constexpr int kAt(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
};

// The percentage is cut, not rounded: 0.456 reads 45. The 0.29 case guards the cut itself, since
// 0.29f lies slightly under 0.29 and could drop to 28.
TEST_F(ProgressTest, RatioTextsAreWholePercentages) {
    for (auto [ratio, shown] : std::vector<std::pair<float, std::string>>{{0.456f, "45 / 100"},
                                                                          {0.29f, "29 / 100"},
                                                                          {1.0f, "100 / 100"},
                                                                          {0.0f, "0 / 100"},
                                                                          {10.0f / 120.0f, "8 / 100"}})
        EXPECT_EQ(ProgressBarController::GetRatioText(ratio), shown) << ratio;
}

TEST_F(ProgressTest, TheWholeCountsEveryBuildingAndTheMiniGameWithAShareOnTop) {
    BuildingManager* manager = MakeLevel();
    // The parts make 10 + 20 + 30 + 40 = 100, and a fifth on top gives 120, so the buildings alone
    // cannot fill the bar: their 60 of 120 is half.
    EXPECT_EQ(manager->totalPoint(), 120);
    EXPECT_EQ(manager->currentPoint(), 10);  // the inactive unlocked building counts toward the whole only
    EXPECT_FLOAT_EQ(fill->fillAmount(), 10.0f / 120.0f);
    EXPECT_EQ(text->text(), "8 / 100");
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    // 10 + 60 would be 70, so the gain is cut to the buildings' 60. Nothing changes until the half
    // second has passed: 0.4 s still reads 10, 0.6 s reads 60.
    manager->IncreaseLevelPointWithDelay(60, 0.5f);
    Frame(kAt(0.4f));
    EXPECT_EQ(manager->currentPoint(), 10);
    Frame(kAt(0.2f));
    EXPECT_EQ(manager->currentPoint(), 60);  // at most the buildings' sum
    Frame(kAt(2.0f));
    EXPECT_EQ(text->text(), "50 / 100");
}

TEST_F(ProgressTest, AnUnlockFadesInFillsWithItsTextAndFadesOut) {
    BuildingManager* manager = MakeLevel();
    Building* b = manager->buildings[1].Get();
    manager->OnBuildingUnlocked(b);
    // The points are added at once, 10 + 20 = 30; the bar lags behind and ends at 30 / 120 = 0.25.
    EXPECT_EQ(manager->currentPoint(), 30);
    Frame(kAt(0.5f) + 1);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-3f);
    EXPECT_TRUE(bar->isShowing());
    EXPECT_NEAR(fill->fillAmount(), 10.0f / 120.0f, 1e-4f);
    // 47 frames after the 31 above make 78, which is 1.3 s; the minus one takes back the extra
    // frame used to get past the end of the fade.
    Frame(kAt(0.8f) - kAt(0.5f) - 1 + kAt(0.5f));  // 1.3 s: halfway through the fill
    EXPECT_GT(fill->fillAmount(), 10.0f / 120.0f + 0.01f);
    EXPECT_LT(fill->fillAmount(), 0.25f - 0.01f);
    EXPECT_EQ(text->text(), ProgressBarController::GetRatioText(fill->fillAmount()));
    Frame(kAt(8.2f) - kAt(1.3f));
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    EXPECT_EQ(text->text(), "25 / 100");
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Frame(kAt(0.35f));  // 8.55 s: fading out
    EXPECT_GT(group->alpha(), 0.1f);
    EXPECT_LT(group->alpha(), 0.9f);
    Frame(kAt(0.25f) + 1);  // 8.8 s
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(bar->isShowing());

    manager->OnBuildingUnlocked(manager->gameObject());  // not a building
    EXPECT_EQ(manager->currentPoint(), 30);
    EXPECT_TRUE(log.Contains("BuildingManager"));
}

TEST_F(ProgressTest, ASecondGainRestartsTheShowWithoutFadingInAgain) {
    BuildingManager* manager = MakeLevel();
    manager->OnBuildingUnlocked(manager->buildings[1].Get());
    Frame(kAt(1.0f));
    // The gain arrives while the bar is already showing: 30 + 30 = 60 points, so the fill is sent
    // on to 0.5 and the alpha stays at 1.
    manager->IncreaseLevelPointWithDelay(30, 0.0f);
    Frame();
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-3f);  // no second fade in
    Frame(kAt(3.0f));
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-3f);
}

TEST_F(ProgressTest, AnAdvertisementsEndShowsTheUnchangedValue) {
    auto* game = Game::Scripts::Managers::GameManager::Instance();
    BuildingManager* manager = MakeLevel();
    game->onAdEnd.Raise();
    Frame(kAt(0.6f));
    EXPECT_NEAR(group->alpha(), 1.0f, 1e-3f);
    Frame(kAt(2.0f));
    EXPECT_EQ(manager->currentPoint(), 10);
    EXPECT_EQ(text->text(), "8 / 100");
}

TEST_F(ProgressTest, ALevelWithoutPointsReadsEmpty) {
    bar = MakeBar();
    GameObject* go = GameObject::Create("BuildingManager");
    go->SetActive(false);
    auto* manager = go->AddComponent<BuildingManager>();
    manager->progressBarController = bar;
    go->SetActive(true);
    Frame();
    EXPECT_EQ(manager->GetFillRatio(), 0.0f);
    // Asked twice on purpose: with a zero total the ratio is 0 and not a division by zero, and the
    // log may hold the notice just once.
    EXPECT_EQ(manager->GetFillRatio(), 0.0f);
    EXPECT_EQ(text->text(), "0 / 100");
    EXPECT_EQ(log.Count("counts no level points"), 1);
}

TEST_F(ProgressTest, TheCafePlotShowsWhileTheCafeIsLocked) {
    auto* manager = GameObject::Create("BuildingManager")->AddComponent<BuildingManager>();
    manager->cafeEmptyBuildingObject = GameObject::Create("plot");
    // Locked comes first, so the second pass has to switch off a plot that was left visible.
    for (bool unlocked : {false, true}) {
        manager->cafeEmptyBuilding = MakeBuilding(unlocked ? "cafe open" : "cafe", 5, unlocked);
        manager->CheckCafeEmptyBuilding();
        EXPECT_EQ(manager->cafeEmptyBuildingObject->activeSelf(), !unlocked);
    }
}

}  // namespace
}  // namespace hud_testing
