// The hire-helper button: its interval and what pauses it, the room it offers a helper for, the
// tap that hires through the staff row, and the button that goes when ignored or at the maximum.
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/rewards/offers/HireHelperController.h"
#include "game/rewards/offers/HireHelperReward.h"
#include "game/shell/staff/CharacterUpgradeView.h"
#include "tests/game/rewards/RewardTestSupport.h"

namespace reward_testing {

namespace {

// The staff row of one room's helpers, reduced to what the button asks of it.
class StaffRowStub : public CharacterUpgradeView {
public:
    // Read through GetIsMax at the moment the button asks, so a test can flip it between frames to
    // make the row full.
    bool isMax = false;
    std::vector<std::string> offerClicks;

    // The lifecycle calls do nothing here, so isMax and offerClicks are the whole state a test has
    // to control.
    void Start() override {}
    void OnEnable() override {}
    void OnDisable() override {}
    void OnDestroy() override {}
    bool GetIsMax() override { return isMax; }
    // Records the id instead of hiring, so a test can check both which offer was sent and that it
    // was sent once.
    void RewardedButtonOfferClick(const std::string& itemId) override { offerClicks.push_back(itemId); }
};

// Holds one controller and two buttons, factory and cafe, each backed by its own row. A test can
// therefore fill one row without touching the other.
class HireHelperTest : public RewardTest {
protected:
    HireHelperController* controller = nullptr;
    HireHelperReward* factory = nullptr;
    HireHelperReward* cafe = nullptr;
    StaffRowStub* factoryRow = nullptr;
    StaffRowStub* cafeRow = nullptr;
    ZorvStudio::PopupManager* panels = nullptr;

    void SetUp() override {
        RewardTest::SetUp();
        panels = ZorvStudio::PopupManager::Instance();
        engine::GameObject* go = engine::GameObject::Create("HireHelper");
        // The controller is added and wired while its object is inactive. Activation comes after
        // both helper pointers are set, so it never runs active with a missing helper.
        go->SetActive(false);
        controller = go->AddComponent<HireHelperController>();
        factory = Button("Factory", RoomType::Factory, factoryRow);
        cafe = Button("Cafe", RoomType::Cafe, cafeRow);
        controller->factoryHelper = factory;
        controller->cafeHelper = cafe;
        go->SetActive(true);
        // One frame runs before the test body, so the timings below start from a controller that
        // is already active.
        Frame();
    }

    // Builds one button with its badge and click target. The row is handed back through the
    // reference parameter, so the fixture's pointer and the button's charUpgradeView name the same
    // stub.
    HireHelperReward* Button(const std::string& name, RoomType room, StaffRowStub*& row) {
        row = engine::GameObject::CreateWith<engine::RectTransform>(name + "Row")->AddComponent<StaffRowStub>();
        engine::RectTransform* root = Rect(name + "Helper", canvas);
        // As with the controller, the object stays inactive until all the button's references are
        // filled in.
        root->gameObject()->SetActive(false);
        auto* button = root->gameObject()->AddComponent<HireHelperReward>();
        button->roomType = room;
        button->charUpgradeView = row;
        auto* badge = root->gameObject()->AddComponent<ZorvStudio::TimerUI>();
        badge->content = Rect("Content", root);
        badge->timerElement = root->gameObject()->AddComponent<ZorvStudio::TimerElement>();
        button->timerUI = badge;
        // The button and its badge must share one TimerElement, so that the countdown the button
        // runs is the one the badge holds.
        button->timerElement = badge->timerElement;
        root->gameObject()->AddComponent<engine::Image>();
        button->clickButton = root->gameObject()->AddComponent<engine::Button>();
        root->gameObject()->SetActive(true);
        return button;
    }

    // Looks at the badge, not at whether the button takes taps. The two differ for a short while
    // on closing: isClickable goes false at once and the badge leaves Visible later.
    static bool Showing(HireHelperReward* b) { return b->timerUI->state == ZorvStudio::TimerUI::State::Visible; }
};

}  // namespace

TEST_F(HireHelperTest, TheButtonSlidesInAfterTheIntervalStaysItsTimeAndSendsShowThenSkip) {
    EXPECT_EQ(controller->showDelay, 140.0f);
    EXPECT_EQ(factory->fadeDuration, 20.0f);
    // 139.9 s stays under the 140 s interval, and 0.2 s more crosses it.
    Seconds(139.9f);
    EXPECT_FALSE(Showing(factory));
    Seconds(0.2f);
    ASSERT_TRUE(Showing(factory));
    EXPECT_TRUE(factory->isClickable());
    EXPECT_EQ(Events(":show"), std::vector<std::string>{"factory:offer_helper:offer:rewarded:show"});

    // While it shows the interval waits, and a popup pauses the button's own countdown.
    Seconds(10.0f);
    // The button has used about 10 of its 20 s when the popup opens. The 30 s under the popup
    // would end it twice over if they counted. After the popup goes, 9.8 s leaves it just short of
    // 20 s and the next 0.5 s passes it.
    engine::GameObject* other = engine::GameObject::CreateWith<engine::RectTransform>("OtherPopup", canvas);
    auto* otherPopup = other->AddComponent<ZorvStudio::Popup>();
    panels->AddPopup(otherPopup, false);
    Seconds(30.0f);
    EXPECT_TRUE(Showing(factory)) << "paused while a popup is open";
    EXPECT_EQ(controller->timer(), 0.0f);
    panels->RemovePopup(otherPopup, false);
    Seconds(9.8f);
    EXPECT_TRUE(Showing(factory));
    Seconds(0.5f);
    // Tapping stops and the skip is sent when the time runs out, while the badge is checked after
    // a further 0.2 s because its hiding takes a moment.
    EXPECT_FALSE(factory->isClickable());
    EXPECT_EQ(Events(":skip"), std::vector<std::string>{"factory:offer_helper:offer:rewarded:skip"});
    EXPECT_FALSE(controller->isShowing());
    Seconds(0.2f);
    EXPECT_FALSE(Showing(factory));
    EXPECT_TRUE(factoryRow->offerClicks.empty());
}

TEST_F(HireHelperTest, TheIntervalCountsOnlyAfterTheTutorialAndWithNoPopupOrSubModeOpen) {
    struct Case {
        const char* label;
        bool tutorialDone;
        bool popupOpen;
        bool mapOpen;
    };
    // Each case sets a single blocker, so a timer that moves points to the one condition that
    // failed to hold it.
    for (const Case& c : {Case{"tutorial running", false, false, false}, Case{"popup open", true, true, false},
                          Case{"map open", true, false, true}}) {
        SCOPED_TRACE(c.label);
        engine::GameObject* go = engine::GameObject::Create(std::string("Controller ") + c.label);
        go->SetActive(false);
        // Set before the controller's object is activated, so the controller starts with this
        // tutorial state. The later cases put the flag back to true.
        Managers::PersistManager::Instance()->SetIsTutorialDone(c.tutorialDone);
        auto* blocked = go->AddComponent<HireHelperController>();
        go->SetActive(true);
        Frame();
        ZorvStudio::Popup* popup = nullptr;
        if (c.popupOpen) {
            popup = engine::GameObject::CreateWith<engine::RectTransform>("Popup", canvas)
                        ->AddComponent<ZorvStudio::Popup>();
            panels->AddPopup(popup, false);
        }
        if (c.mapOpen) map->OnEnter();
        // Read after the blocker is in place. The exact comparison that follows allows not even
        // one frame of counting.
        const float before = blocked->timer();
        Seconds(2.0f);
        EXPECT_EQ(blocked->timer(), before);
        if (popup) panels->RemovePopup(popup, false);
        if (c.mapOpen) map->OnExit();
        // The end of the tutorial reaches the controller through this call alone. The stored flag
        // stays false until the next case sets it.
        if (!c.tutorialDone) blocked->OnTutorialFinished();
        Seconds(2.0f);
        // Two seconds should now count in full; the 0.1 s of slack covers frame rounding.
        EXPECT_GT(blocked->timer(), before + 1.9f);
        // Destroyed, with a frame to take effect, so that this case's controller is gone before
        // the next case builds its own.
        engine::Object::Destroy(go);
        Frame();
    }
}

TEST_F(HireHelperTest, EachRoomOffersItsOwnHelperFirstAndTheOtherSecond) {
    struct Case {
        RoomType room;
        bool cafeBought;
        bool factoryMax;
        bool cafeMax;
        const char* offered;
    };
    // The columns are the room, whether the cafe is bought, the factory row full and the cafe row
    // full. With the factory full, the factory room falls back to the cafe if it is bought, and
    // otherwise offers nothing. DFactory and DCafe offer nothing even with both rows open.
    const Case cases[] = {
        {RoomType::Factory, true, false, false, "factory"}, {RoomType::Factory, true, true, false, "cafe"},
        {RoomType::Factory, false, true, false, "none"},    {RoomType::Cafe, true, false, false, "cafe"},
        {RoomType::Cafe, false, false, false, "factory"},   {RoomType::Cafe, true, false, true, "factory"},
        {RoomType::Cafe, true, true, true, "none"},         {RoomType::DFactory, true, false, false, "none"},
        {RoomType::DCafe, true, false, false, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.room) << " bought " << c.cafeBought << " max "
                                        << c.factoryMax << c.cafeMax);
        factoryRow->isMax = c.factoryMax;
        cafeRow->isMax = c.cafeMax;
        HireHelperReward* got = HireHelperController::HelperFor(c.room, factory, cafe, c.cafeBought);
        const std::string name = got == factory ? "factory" : got == cafe ? "cafe" : "none";
        EXPECT_EQ(name, c.offered);
    }
    // A room value with no rule throws, unlike DFactory and DCafe, which are valid rooms with no
    // helper.
    EXPECT_THROW(HireHelperController::HelperFor(static_cast<RoomType>(7), factory, cafe, true), std::out_of_range);
}

TEST_F(HireHelperTest, WithNoRowBelowItsMaximumNoButtonShowsAndTheIntervalStartsAgain) {
    // The cafe row stays below its maximum, so the lack of any show event also depends on the cafe
    // helper not being offered here.
    factoryRow->isMax = true;
    Seconds(140.2f);
    EXPECT_FALSE(Showing(factory));
    EXPECT_FALSE(controller->isShowing());
    // The interval ended at 140 s with nobody to offer, so the timer began again and holds only
    // the fraction of a second since then.
    EXPECT_LT(controller->timer(), 1.0f);
    EXPECT_EQ(Count(":show"), 0);
}

TEST_F(HireHelperTest, ATapHiresThroughTheStaffRowHidesTheBadgeAndRestartsTheInterval) {
    Seconds(140.2f);
    ASSERT_TRUE(Showing(factory));
    Click(factory->clickButton.Get());
    EXPECT_EQ(factoryRow->offerClicks, std::vector<std::string>{"offer_helper"});
    EXPECT_FALSE(factory->isClickable());
    EXPECT_FALSE(controller->isShowing());
    Frame(3);
    EXPECT_TRUE(Showing(factory)) << "the badge goes 0.1 s later";
    Seconds(0.1f);
    EXPECT_FALSE(Showing(factory));
    // The second tap lands after the badge has gone. The row's click count must stay at one, or a
    // hidden button could hire again.
    Click(factory->clickButton.Get());
    EXPECT_EQ(factoryRow->offerClicks.size(), 1u) << "a hidden button hires nobody";
    EXPECT_LT(controller->timer(), 1.0f);
    EXPECT_EQ(Count(":skip"), 0);

    Seconds(140.2f);
    ASSERT_TRUE(Showing(factory));
    // The row reports its maximum while the button is showing. isMax is still false in the stub,
    // so the event alone must take the button away.
    factoryRow->onMaxReached.Raise();
    Seconds(0.2f);
    EXPECT_FALSE(Showing(factory));
    EXPECT_FALSE(controller->isShowing());
}

TEST_F(HireHelperTest, TheDeveloperSwitchShortensTheIntervalAndLogsTheState) {
    engine::LogCapture log;
    Seconds(1.0f);
    auto* manager = RewardManager::Existing();
    // The switch is called on the manager, which needs to be given this test's controller to act
    // on.
    manager->hireHelperController = controller;
    manager->DecreaseHireHelperDuration();
    EXPECT_EQ(controller->showDelay, 5.0f);
    // Exactly one matching line is required first, because the next line takes the last log entry
    // as that line.
    ASSERT_EQ(log.Count("_timer:"), 1);
    const std::string line = log.entries().back().message;
    EXPECT_NE(line.find(" _isTutorialFinished:true _countdownBlocked:false _isShowing:false _isAnyPanelOpen:false "
                        "_isComplexItemEnabled:false"),
              std::string::npos)
        << line;
    // The second counted before the switch is kept: 1.0 + 4.1 = 5.1 s passes the new 5 s interval,
    // while 4.1 s alone would not.
    Seconds(4.1f);
    EXPECT_TRUE(Showing(factory));
}

}  // namespace reward_testing
