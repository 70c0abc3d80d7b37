/*
 * Checks how a CurrencyGroup shows a price and whether it can be paid, and how a
 * CurrencyGroupController handles a row of such buttons. The fixture fills a wallet with known
 * balances, and MakeButton wires a complete button in code. SetValues sets the button's
 * visibility, text, sprite and press state from the price and those balances. A row's Initialize
 * registers one button per cost type and leads their clicks to the virtual OnButtonClicked, so
 * currencyGroups has to be filled before that call.
 */
#include "engine/core/Log.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/state/wallet/CurrencyGroupController.h"
#include "tests/game/state/StateTestSupport.h"

namespace {

using namespace game_state_testing;
using Game::Scripts::Managers::CurrencyGroup;
using Game::Scripts::Managers::CurrencyGroupController;

class PaymentButtonTest : public WalletTest {
protected:
    // These balances are the limits that the price cases test: money 100, diamonds 5, tickets 2.
    // The wallet has to exist before it can earn.
    PaymentButtonTest() {
        MakeWallet();
        IdleInventory::EarnMoney(100, catalogue.money);
        IdleInventory::EarnMoney(5, catalogue.diamond);
        IdleInventory::EarnMoney(2, catalogue.ticket);
    }

    CurrencyGroup* MakeButton(CostType costType, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("Pay", parent);
        auto* group = go->AddComponent<CurrencyGroup>();
        group->costType = costType;
        group->button = go->AddComponent<engine::Button>();
        group->buttonImage = go->AddComponent<engine::Image>();
        engine::GameObject* label = engine::GameObject::CreateWith<engine::RectTransform>("Price", go->transform());
        group->text = label->AddComponent<engine::TextMeshProUGUI>();
        // Order matters: the first sprite is shown when the price can be paid, the second when it
        // cannot.
        group->iconSprites = {engine::Sprite("payable"), engine::Sprite("locked")};
        group->preText = "$";
        group->longClickButton = go->AddComponent<ZorvStudio::LongClickButton>();
        return group;
    }

    // Whether a press on the button's hold-to-repeat ticks.
    static bool LongClickTicks(CurrencyGroup* group) {
        // Pressing down and releasing at once should give exactly one tick when the button is
        // enabled and none when it is locked. Comparing with 1 also catches a press that ticks
        // twice.
        int ticks = 0;
        auto handle = group->longClickButton->onTick.Attach([&] { ++ticks; });
        engine::PointerEventData press;
        group->longClickButton->OnPointerDown(press);
        group->longClickButton->OnPointerUp(press);
        // The handler refers to the local counter, so it has to go before this function returns.
        group->longClickButton->onTick.Detach(handle);
        return ticks == 1;
    }
};

// A price can be paid when the balance is at least as large: money 100 pays 100 but not 101, and 5
// diamonds pay 5 but not 6. A price of zero or less hides the button and empties its text but
// leaves it enabled. Rewarded shows no price, and Free stays payable at 9999, far above the
// balances.
TEST_F(PaymentButtonTest, SetValuesShowsPriceAndPayability) {
    struct Case {
        CostType type;
        int amount;
        bool shown;
        const char* text;
        bool payable;
    };
    const Case cases[] = {
        {CostType::Currency, 100, true, "$100", true}, {CostType::Currency, 101, true, "$101", false},
        {CostType::Currency, 0, false, "", true},      {CostType::Currency, -3, false, "", true},
        {CostType::Rewarded, 50, true, "", true},      {CostType::Rewarded, 0, false, "", true},
        {CostType::Free, 9999, true, "$9999", true},   {CostType::Diamond, 5, true, "$5", true},
        {CostType::Diamond, 6, true, "$6", false},     {CostType::Ticket, 3, true, "$3", false},
        {CostType::Time, 100, true, "$100", true},
    };
    for (const Case& c : cases) {
        CurrencyGroup* group = MakeButton(c.type);
        group->SetValues(c.amount);
        // Names the failing row of the table, since the checks are shared by all the cases.
        const std::string label = engine::StrCat("type ", static_cast<int>(c.type), " amount ", c.amount);
        EXPECT_EQ(group->gameObject()->activeSelf(), c.shown) << label;
        EXPECT_EQ(group->text->text(), c.text) << label;
        EXPECT_EQ(group->button->interactable(), c.payable) << label;
        EXPECT_EQ(group->buttonImage->sprite().name, c.payable ? "payable" : "locked") << label;
        // Hold-to-repeat has to follow the same state as the button, or holding a locked button
        // would keep ticking.
        EXPECT_EQ(LongClickTicks(group), c.payable) << label;
    }
}

TEST_F(PaymentButtonTest, SetTextSkipsRewardedAndClearsOnEmpty) {
    CurrencyGroup* money = MakeButton(CostType::Currency);
    money->SetText("12");
    EXPECT_EQ(money->text->text(), "$12");
    // Empty text clears the label completely; the "$" prefix must not be left standing alone.
    money->SetText("");
    EXPECT_EQ(money->text->text(), "");
    CurrencyGroup* rewarded = MakeButton(CostType::Rewarded);
    // Written straight to the label, past the group, so the test can show that the group's own
    // SetText leaves a rewarded label untouched.
    rewarded->text->SetText("Watch");
    rewarded->SetText("12");
    EXPECT_EQ(rewarded->text->text(), "Watch");
}

class RecordingRow : public CurrencyGroupController {
public:
    std::vector<CostType> clicked;
    // Records the cost type instead of acting on it, so the test can check both which clicks
    // arrive and their order.
    void OnButtonClicked(CostType ct) override { clicked.push_back(ct); }
};

TEST_F(PaymentButtonTest, RowForwardsClicksByCostTypeAndSwitchesLayout) {
    engine::GameObject* rowObject = engine::GameObject::CreateWith<engine::RectTransform>("Row");
    auto* row = rowObject->AddComponent<RecordingRow>();
    row->horizontalLayoutGroup = rowObject->AddComponent<engine::HorizontalLayoutGroup>();
    CurrencyGroup* money = MakeButton(CostType::Currency, rowObject->transform());
    CurrencyGroup* ad = MakeButton(CostType::Rewarded, rowObject->transform());
    // A second Currency button. The row holds one button per cost type, so this one must be
    // reported and left out.
    CurrencyGroup* repeat = MakeButton(CostType::Currency, rowObject->transform());
    row->currencyGroups = {money, ad, repeat};
    // Each pair is a button scale and a layout spacing. The first is used for SetSingle(true),
    // giving 1.2 and 0, and the second for SetSingle(false), giving 0.9 and 40.
    row->behaviours = {{{1.2f, 0.0f}, {0.9f, 40.0f}}};
    engine::LogCapture log;
    row->Initialize();
    EXPECT_TRUE(log.Contains("has two buttons"));
    EXPECT_EQ(row->currencyDic.size(), 2u);
    // The first button of a cost type keeps its place; the later one does not replace it.
    EXPECT_EQ(row->currencyDic[CostType::Currency].Get(), money);

    ad->button->onClick.Raise();
    money->button->onClick.Raise();
    repeat->button->onClick.Raise();
    // Three clicks give two entries, because the repeated button was not connected. The order is
    // that of the clicks, not of the buttons in the row.
    EXPECT_EQ(row->clicked, (std::vector<CostType>{CostType::Rewarded, CostType::Currency}));

    row->SetSingle(true);
    EXPECT_EQ(row->horizontalLayoutGroup->spacing(), 0.0f);
    EXPECT_EQ(ad->button->transform()->localScale(), engine::Vector3(1.2f, 1.2f, 1.2f));
    row->SetSingle(false);
    EXPECT_EQ(row->horizontalLayoutGroup->spacing(), 40.0f);
    EXPECT_EQ(money->button->transform()->localScale(), engine::Vector3(0.9f, 0.9f, 0.9f));

    row->SetAllInteractable(false);
    EXPECT_FALSE(money->button->interactable());
    EXPECT_FALSE(ad->button->interactable());
    EXPECT_TRUE(repeat->button->interactable()) << "only registered buttons";
}

// A derived row hears its buttons' clicks with their cost types; the base row does nothing with them.
TEST_F(PaymentButtonTest, ClickOnABaseRowDoesNothing) {
    // Hides the RecordingRow declared above for the length of this test.
    struct RecordingRow : CurrencyGroupController {
        std::vector<CostType> clicks;
        void OnButtonClicked(CostType type) override { clicks.push_back(type); }
    };
    // Opened before the rows are built, so that errors and warnings from Initialize count as well.
    // Neither row has a layout group or behaviours, and that must not be reported.
    engine::LogCapture log;
    engine::GameObject* baseObject = engine::GameObject::CreateWith<engine::RectTransform>("Row");
    auto* base = baseObject->AddComponent<CurrencyGroupController>();
    CurrencyGroup* money = MakeButton(CostType::Currency, baseObject->transform());
    base->currencyGroups = {money};
    base->Initialize();
    engine::GameObject* derivedObject = engine::GameObject::CreateWith<engine::RectTransform>("Recording");
    auto* derived = derivedObject->AddComponent<RecordingRow>();
    CurrencyGroup* ad = MakeButton(CostType::Rewarded, derivedObject->transform());
    derived->currencyGroups = {ad};
    derived->Initialize();
    money->button->onClick.Raise();
    ad->button->onClick.Raise();
    EXPECT_EQ(derived->clicks, std::vector<CostType>{CostType::Rewarded});
    // The balance is still the 100 from the fixture, so the click on the base row charged nothing.
    EXPECT_EQ(IdleInventory::TotalMoney(), 100);
    EXPECT_TRUE(money->button->interactable());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error) + log.CountLevel(engine::LogLevel::Warning), 0);
}

}  // namespace
