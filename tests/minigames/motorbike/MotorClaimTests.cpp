// The end-of-ride claim: when it can be claimed, the order and timing of the credits, the hide,
// the level points, and a claim taken by another popup.
#include "framework/core/scene/UniqueIdComponent.h"
#include "game/buildings/Building.h"
#include "game/carrying/money/CurrencyFloater.h"
#include "game/shell/menus/MenuManager.h"
#include "game/shell/progress/BuildingManager.h"
#include "game/state/catalogue/BuildingItem.h"
#include "tests/minigames/motorbike/MotorTestSupport.h"

namespace motor_testing {
namespace {

// Builds the claim panel's surroundings and drives one claim through them. SetUp hangs fresh money
// and diamond floaters on the MenuManager and gives the claim a progress bar with one building, so
// credits and level points can be read back from IdleInventory and currentPoint. A test offers
// amounts, clicks, then moves time in small steps that stop just before and just after a deadline.
// `hidden` counts the claim's hide event, which shows that one claim hides once.
class MotorClaimTest : public MotorTest {
protected:
    BuildingManager* progress = nullptr;
    int hidden = 0;

    void SetUp() override {
        MotorTest::SetUp();
        auto* menu = MenuManager::Instance();
        menu->moneyFloater = Floater("MoneyFloater", catalogue.money);
        menu->diamondFloater = Floater("DiamondFloater", catalogue.diamond);
        // Room on the bar for the ride's points: one building still for sale.
        engine::GameObject* go = engine::GameObject::Create("Progress");
        // The object stays inactive until its building list and the claim's link to it are set, so
        // the manager does not come alive half wired.
        go->SetActive(false);
        engine::GameObject* shop = engine::GameObject::Create("Shop", go->transform());
        shop->AddComponent<ZorvStudio::UniqueIdComponent>()->uniqueId = "shop";
        auto* building = shop->AddComponent<Building>();
        building->buildingItem = std::make_shared<ZorvStudio::ArcadeIdleSystem::BuildingItem>();
        building->buildingItem->id = "shop";
        // 50 points is far above the 2 that a test claims, so the bar cannot fill up and blur the
        // difference that is compared.
        building->buildingItem->levelPoint = 50;
        progress = go->AddComponent<BuildingManager>();
        progress->buildings = {building};
        claim->buildingManager = progress;
        claim->onClaimHidedWithDelay.Attach([this] { ++hidden; });
        go->SetActive(true);
        // Runs after the wiring, so the mode starts with the floaters and the progress bar in
        // place. Tests of this fixture must not call it again.
        Start();
    }

    // Each piece credits its share when it would start flying.
    ZorvStudio::ArcadeIdleSystem::CurrencyFloater* Floater(
        const std::string& name, std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency> currency) {
        auto* floater = engine::GameObject::Create(name)->AddComponent<ZorvStudio::ArcadeIdleSystem::CurrencyFloater>();
        floater->currency = std::move(currency);
        floater->floaterCurrencyTemplate = engine::Prefab(
            name + "Piece", [](engine::Transform* parent) { return engine::GameObject::Create("Piece", parent); });
        return floater;
    }

    // The claim panel as the end of a ride leaves it: shown and claimable.
    void Offer(int money, int diamond, int point) {
        claim->SetValues(money, diamond, point);
        claim->SetPanelWithDelay(true, true, 0.0f);
        claim->SetEnableWithDelay(0.0f);
        // Even with zero delays the claim opens about 0.15 s after the call, so 0.2 s is enough to
        // reach the claimable state.
        Seconds(0.2f);
        // ASSERT needs a void function, so Offer has to stay void. A failure returns from Offer,
        // not from the test that called it.
        ASSERT_EQ(claimPopup->state, ZorvStudio::Popup::State::Showing);
        ASSERT_TRUE(claim->isClaimable());
    }
    void Click() { claim->claimButton->onClick.Raise(); }
};

// The panel is visible before it can be claimed. The click at 2.1 s falls into that gap, and the
// two seconds after it show that an early click is dropped and not kept for later.
TEST_F(MotorClaimTest, AClickBeforeTheClaimOpensDoesNothing) {
    claim->SetValues(135, 1, 2);
    claim->SetPanelWithDelay(true, true, 2.0f);
    claim->SetEnableWithDelay(2.0f);
    // Calling the handler directly goes around the button, so the refusal has to come from the
    // claim's own state and not from a disabled button.
    claim->OnClaimButtonClicked();  // wired in the scene
    Seconds(2.1f);
    EXPECT_EQ(claimPopup->state, ZorvStudio::Popup::State::Showing);
    Click();
    Seconds(2.0f);
    EXPECT_EQ(IdleInventory::TotalMoney(), 0);
    Seconds(0.1f);  // 2.15 s
    Click();
    Seconds(2.0f);
    EXPECT_EQ(IdleInventory::TotalMoney(), 135);
}

// The steps run 0.6 s apart: diamonds at 0.05 s, money at 0.65 s, hide at 1.25 s, points right
// after. The waits add up to 0.04, 0.06, 0.64, 0.66, 1.24, 1.26 and 1.31 s, one stop on either
// side of a deadline.
TEST_F(MotorClaimTest, DiamondsFlyFirstMoneyNextThenThePopupHidesAndThePointsLand) {
    Offer(135, 1, 2);
    const int pointsBefore = progress->currentPoint();
    Click();
    EXPECT_FALSE(claim->claimButton->interactable());
    Seconds(0.04f);
    EXPECT_EQ(IdleInventory::TotalDiamond(), 0);
    Seconds(0.02f);  // 0.05 s
    EXPECT_EQ(IdleInventory::TotalDiamond(), 1);
    EXPECT_EQ(IdleInventory::TotalMoney(), 0);
    Seconds(0.58f);
    EXPECT_EQ(IdleInventory::TotalMoney(), 0);
    Seconds(0.02f);  // 0.65 s
    // Money arrives in shares as pieces start to fly, so here it need only be above zero. The full
    // 135 is checked at the end.
    EXPECT_GT(IdleInventory::TotalMoney(), 0);
    Seconds(0.58f);
    EXPECT_EQ(claimPopup->state, ZorvStudio::Popup::State::Showing);
    EXPECT_EQ(progress->currentPoint(), pointsBefore);
    EXPECT_EQ(hidden, 0);
    Seconds(0.02f);  // 1.25 s
    EXPECT_EQ(claimPopup->state, ZorvStudio::Popup::State::Hidden);
    EXPECT_EQ(hidden, 1);
    Seconds(0.05f);
    EXPECT_EQ(progress->currentPoint(), pointsBefore + 2);
    Click();  // claimed once
    Seconds(2.0f);
    EXPECT_EQ(IdleInventory::TotalMoney(), 135);
    EXPECT_EQ(IdleInventory::TotalDiamond(), 1);
    EXPECT_EQ(progress->currentPoint(), pointsBefore + 2);
    EXPECT_EQ(hidden, 1);
}

TEST_F(MotorClaimTest, WithNothingToFlyThePopupHidesAtOnceAndNoPointsAreAdded) {
    Offer(0, 0, 0);
    const int pointsBefore = progress->currentPoint();
    Click();
    Seconds(0.04f);
    EXPECT_EQ(claimPopup->state, ZorvStudio::Popup::State::Showing);
    Seconds(0.02f);
    EXPECT_EQ(claimPopup->state, ZorvStudio::Popup::State::Hidden);
    EXPECT_EQ(hidden, 1);
    Seconds(1.0f);
    EXPECT_EQ(progress->currentPoint(), pointsBefore);
}

TEST_F(MotorClaimTest, APopupOpeningWhileTheClaimIsPendingClaimsIt) {
    Offer(20, 0, 0);
    popup->Show();  // the producer's popup
    // Checked without a frame in between: the claim is taken during Show itself, so a click that
    // follows cannot take it again.
    EXPECT_FALSE(claim->isClaimable());
    Seconds(1.0f);
    EXPECT_EQ(IdleInventory::TotalMoney(), 20);
    popup->Hide();
    // Waiting once more after the other popup closes shows that the hide does not pay the 20 a
    // second time.
    Seconds(1.0f);
    EXPECT_EQ(IdleInventory::TotalMoney(), 20);
}

}  // namespace
}  // namespace motor_testing
