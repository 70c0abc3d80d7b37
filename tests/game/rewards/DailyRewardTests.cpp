/*
 * Runs the daily calendar from its saved count and date through a claim to the claim panel and the
 * inventory. The count holds the days already claimed, so 0 makes day 1 next and 6 makes day 7
 * next. Build starts the controller, which reads the saved state at once; a test therefore writes
 * the count, the date, the free-gift flag and the reward table before calling it. A day with a
 * reward goes on to the claim panel after a delay, while a day without one is stamped and counted.
 */
#include "engine/storage/SaveSystem.h"
#include "game/rewards/claims/DailyRewardController.h"
#include "game/rewards/claims/DailyRewardShowingStateController.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "tests/game/rewards/ClaimTestSupport.h"

namespace claim_testing {
namespace {

using Managers::PersistManager;
using ZorvStudio::RemoteConfigs::DailyRewardObject;
using ZorvStudio::RemoteConfigs::RemoteConfigData;
using ZorvStudio::RemoteConfigs::RewardShowingStates;

// A day's tile with its two lock objects, kept here so that Achieved can check that one is on and
// the other off.
struct Tile {
    DailyReward* tile = nullptr;
    engine::GameObject* achieved = nullptr;
    engine::GameObject* unachieved = nullptr;
};

class DailyTest : public ClaimTest {
protected:
    DailyRewardController* daily = nullptr;
    // The calendar's own fader; the inherited `fader` stays with the claim panel.
    ZorvStudio::PanelFader* calendar = nullptr;
    StampController* stamp = nullptr;
    // Shown when a claim is due; `counting` takes its place during the countdown.
    engine::GameObject* badge = nullptr;
    engine::GameObject* counting = nullptr;
    // The entry point's text, outside the calendar, which follows the same countdown as the
    // button's label.
    engine::TextMeshProUGUI* icon = nullptr;
    engine::TextMeshProUGUI* buttonText = nullptr;
    std::vector<Tile> tiles;

    PersistManager* Persist() const { return PersistManager::Instance(); }

    // Days 1-6 without a reward, day 7 Money 5000, unless the test's table says otherwise.
    void SetUp() override {
        ClaimTest::SetUp();
        auto& days = RemoteConfigData::Configs().dailyRewards;
        days.clear();
        for (int d = 1; d <= 6; ++d) days.Set(d, DailyRewardObject{});
        days.Set(7, DailyRewardObject{{RewardType::Money, 5000, 0}});
        controller->rewardVariables.clear();
        RewardController::RewardVariable money{RewardType::Money, "", "CLAIM", {}};
        money.images.emplace_back(
            Rect("MoneyPicture", panel->transform())->gameObject()->AddComponent<engine::Image>());
        moneyRow = money;
        // An hour ago, so a claim is due unless the test moves the date before Build.
        Persist()->SetNextDailyRewardDate(engine::Clock::Now() - 1h);
    }

    // Kept until Build, because the controller that needs this row does not exist during SetUp.
    RewardController::RewardVariable moneyRow;

    void Build(int tileCount = 7) {
        // MakeScreen overwrites `fader`, so the claim panel's is saved here and put back below;
        // otherwise PanelShown would report on the calendar.
        ZorvStudio::PanelFader* claimFader = fader;
        // Created inactive, so that the controller starts only when its fields, tiles and buttons
        // are in place; the SetActive at the end of Build starts it.
        daily = MakeScreen<DailyRewardController>("Daily", false);
        calendar = fader;
        fader = claimFader;
        daily->claimPanel = panel;
        daily->rewardVariables = {moneyRow};
        // ClaimTest tied the panel to the recording controller. From here a claim goes to the
        // daily controller and pays into the inventory.
        panel->rewardController = daily;
        engine::Transform* content = calendar->panel.Get();
        for (int d = 1; d <= tileCount; ++d) {
            engine::RectTransform* r = Rect("Day" + std::to_string(d), content);
            auto* tile = r->gameObject()->AddComponent<DailyReward>();
            tile->day = d;
            tile->bg = Rect("Bg", r)->gameObject()->AddComponent<engine::Image>();
            // Each day gets its own place, day 1 at x = 100 and day 7 at x = 700, so the stamp's
            // position tells which tile it landed on.
            tile->bg->transform()->SetPosition({static_cast<float>(d) * 100.0f, 0, 0});
            tile->dayText = Rect("DayText", r)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
            tile->valueText = Rect("Value", r)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
            Tile t{tile, Rect("Achieved", r)->gameObject(), Rect("Unachieved", r)->gameObject()};
            tile->achievedLocks.emplace_back(t.achieved);
            tile->unachievedLocks.emplace_back(t.unachieved);
            daily->dailyRewards.emplace_back(tile);
            tiles.push_back(t);
        }
        stamp = Rect("Stamp", content)->gameObject()->AddComponent<StampController>();
        daily->stampController = stamp;
        engine::RectTransform* buttonRect = Rect("ClaimButton", content);
        buttonRect->gameObject()->AddComponent<engine::Button>();
        buttonText = Rect("Label", buttonRect)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
        daily->claimButton = buttonRect->gameObject()->AddComponent<ZorvStudio::AnimatedButton>();
        engine::RectTransform* entry = Rect("DailyEntry", canvas);
        badge = Rect("Badge", entry)->gameObject();
        counting = Rect("Counting", entry)->gameObject();
        icon = Rect("EntryText", entry)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
        daily->readyObject = badge;
        daily->readyObject2 = counting;
        daily->iconText = icon;
        daily->gameObject()->SetActive(true);
        Frame();
    }

    // Days count from 1 and the vector from 0. The day must have a tile; 0 would wrap to a huge
    // index.
    bool Achieved(int day) const {
        const Tile& t = tiles[static_cast<size_t>(day - 1)];
        return t.achieved->activeSelf() && !t.unachieved->activeSelf();
    }
    bool ButtonEnabled() const { return daily->claimButton->IsEnabled(); }
    // Calls the handler directly, so the button's enabled state does not come into it; tests check
    // that through ButtonEnabled.
    void PressClaim() {
        daily->OnClaimButtonClicked();
        Frame();
    }
};

TEST_F(DailyTest, TheFirstStartCountsDayOneWithoutMovingTheDate) {
    // Taken before Build, because the start itself is what must leave it alone.
    const engine::SystemTime date = Persist()->nextDailyRewardDate();
    Build();
    // With the free-gift flag unset, the start counts day 1 by itself. The date stays in the past,
    // so day 2 can be claimed straight away.
    EXPECT_EQ(Persist()->claimedRewardCount(), 1);
    EXPECT_EQ(Persist()->nextDailyRewardDate(), date);
    EXPECT_TRUE(engine::SaveSystem::Store().Load<bool>("isFreeRewardUsed", false));
    daily->Open();
    Seconds(1.0f);
    EXPECT_TRUE(Achieved(1));
    EXPECT_FALSE(Achieved(2));
    EXPECT_EQ(tiles[0].tile->dayText->text(), "DAY 1");
    EXPECT_EQ(tiles[6].tile->valueText->text(), "5000");
    EXPECT_EQ(buttonText->text(), "CLAIM");
    EXPECT_TRUE(ButtonEnabled());
    EXPECT_TRUE(badge->activeSelf());

    PressClaim();
    EXPECT_EQ(Persist()->claimedRewardCount(), 2);
    EXPECT_TRUE(Achieved(2));
    // The event carries the day just claimed. It is the only one in the list, so the gift of day 1
    // sent none.
    EXPECT_EQ(Events("dailyreward"), std::vector<std::string>{"factory:dailyreward:unlock:time:level_2"});

    // A second start gives no second gift.
    engine::Object::Destroy(daily->gameObject());
    Frame();
    // Build appends its tiles. Without the clear, index 0 would still be a tile of the destroyed
    // calendar.
    tiles.clear();
    Build();
    EXPECT_EQ(Persist()->claimedRewardCount(), 2);
}

TEST_F(DailyTest, ADayWithoutARewardIsOnlyStamped) {
    // Marks the gift as used, so the count stays at 0 and the press below claims day 1.
    engine::SaveSystem::Store().Save<bool>("isFreeRewardUsed", true);
    Build();
    daily->Open();
    Seconds(1.0f);
    PressClaim();
    EXPECT_TRUE(stamp->gameObject()->activeSelf());
    // The tile dips below full size as it is stamped, and is back at exactly 1 by 0.3 s.
    Seconds(0.1f);
    EXPECT_LT(tiles[0].tile->transform()->localScale().x, 1.0f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(tiles[0].tile->transform()->localScale().x, 1.0f);
    EXPECT_EQ(stamp->transform()->position(), tiles[0].tile->bg->transform()->position());
    EXPECT_FALSE(panel->isClaimable());
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(calendar->panel->gameObject()->activeSelf());
    // The day had nothing to give but still counts, so the calendar moves on to day 2.
    EXPECT_EQ(Persist()->claimedRewardCount(), 1);
}

TEST_F(DailyTest, AMoneyDayOpensTheClaimPanelAfterItsDelayAndGrantsOnce) {
    // Six days claimed makes day 7 next, the one day in the table with money.
    Persist()->SetClaimedRewardCount(6);
    engine::SaveSystem::Store().Save<bool>("isFreeRewardUsed", true);
    Build();
    daily->Open();
    Seconds(1.0f);
    const int start = Money();
    daily->OnClaimButtonClicked();
    Seconds(0.3f);
    daily->OnClaimButtonClicked();  // while the first waits
    Seconds(0.3f);
    EXPECT_FALSE(panel->isClaimable());
    // The claim opens between 0.6 and 0.75 s after the first click. At 0.75 s only 0.45 s have
    // passed since the second click, so that one did not restart the wait.
    Seconds(0.15f);
    EXPECT_TRUE(panel->isClaimable());
    EXPECT_EQ(panel->topText->text(), "$5000");
    Seconds(1.0f);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(calendar->panel->gameObject()->activeSelf());
    // Day 7 of 7: the cycle restarts, its event carries day 7, and with no duration the next
    // claim is due at once.
    EXPECT_EQ(Persist()->claimedRewardCount(), 0);
    EXPECT_EQ(Events("dailyreward"), std::vector<std::string>{"factory:dailyreward:unlock:time:level_7"});
    EXPECT_EQ(icon->text(), "CLAIM");
    // The count and the event are already settled, but the money waits for the panel's button.
    EXPECT_EQ(Money(), start);

    panel->OnClaimButtonClicked();
    // Long enough for the delayed money credit to land before the balance is read.
    Seconds(2.0f);
    EXPECT_EQ(Money() - start, 5000);
    other->Show(false);
    Seconds(1.0f);
    EXPECT_EQ(Money() - start, 5000);
}

TEST_F(DailyTest, TheCountdownDropsDaysAndTheBadgeFollowsEachSecond) {
    engine::SaveSystem::Store().Save<bool>("isFreeRewardUsed", true);
    // 25 h 3 min reads as "1h 3m", since the text leaves out whole days.
    Persist()->SetNextDailyRewardDate(engine::Clock::Now() + 25h + 3min);
    Build();
    EXPECT_FALSE(badge->activeSelf());
    daily->Open();
    Frame();
    EXPECT_EQ(buttonText->text(), "1h 3m");
    EXPECT_EQ(icon->text(), "1h 3m");
    EXPECT_TRUE(counting->activeSelf());
    EXPECT_FALSE(ButtonEnabled());

    engine::Clock::Advance(25h + 3min);
    // The button's text and state have caught up by 0.6 s. The badge runs on its own one-second
    // check, so it is read only after another half second.
    Seconds(0.6f);
    EXPECT_EQ(buttonText->text(), "CLAIM");
    EXPECT_TRUE(ButtonEnabled());
    EXPECT_FALSE(counting->activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(badge->activeSelf());
}

TEST_F(DailyTest, TheBadgeIsCheckedOnASecondAccumulator) {
    engine::SaveSystem::Store().Save<bool>("isFreeRewardUsed", true);
    Persist()->SetNextDailyRewardDate(engine::Clock::Now() + 1h);
    Build();
    Seconds(0.5f);  // the accumulator half full
    // The date becomes due with the timer half full. The badge is still off at about 0.8 s and on
    // at 1.1 s; a timer restarted by the change would have needed until 1.5 s.
    Persist()->SetNextDailyRewardDate(engine::Clock::Now() - 1min);
    Seconds(0.3f);
    EXPECT_FALSE(badge->activeSelf());
    Seconds(0.3f);
    EXPECT_TRUE(badge->activeSelf());
}

TEST_F(DailyTest, ACountPastTheTilesAndAMissingDayAreMended) {
    RemoteConfigData::Configs().dailyRewards.Remove(3);
    engine::SaveSystem::Store().Save<bool>("isFreeRewardUsed", true);
    // Nine is past the seven tiles, so the start sets the count back to 0.
    Persist()->SetClaimedRewardCount(9);
    Build();
    EXPECT_EQ(Persist()->claimedRewardCount(), 0);
    EXPECT_TRUE(log.Contains("the cycle restarts at day 1"));
    daily->Open();
    Frame();
    // The missing day reads as no reward, like an empty one, instead of stopping the calendar from
    // opening.
    EXPECT_EQ(tiles[2].tile->reward().rewardType, RewardType::None);
    EXPECT_EQ(log.Count("has no day 3"), 1);
    // Closed and opened again to show that the missing day is logged once, not at each opening.
    daily->Close();
    Seconds(1.0f);
    daily->Open();
    Frame();
    EXPECT_EQ(log.Count("has no day 3"), 1);
}

TEST_F(DailyTest, VehicleDaysReadAsSuperWorkers) {
    // Set before Build, because the tiles already hold their rewards before the calendar is
    // opened.
    RemoteConfigData::Configs().dailyRewards.Set(2, DailyRewardObject{{RewardType::Thor, 30, 1}});
    Build();
    EXPECT_EQ(tiles[1].tile->reward().rewardType, RewardType::SuperWorker);
    // Only the type is changed; the value of 30 comes through as it was.
    EXPECT_EQ(tiles[1].tile->reward().value, 30);
}

TEST_F(DailyTest, CloseLockBlocksClosing) {
    Build();
    daily->closeLock = true;
    daily->Open();
    Seconds(1.0f);
    daily->Close();
    Seconds(1.0f);
    EXPECT_TRUE(calendar->panel->gameObject()->activeSelf());
    daily->closeLock = false;
    // Asked for again after the lock is lifted, so the test does not rely on the blocked call
    // being remembered.
    daily->Close();
    Seconds(1.0f);
    EXPECT_FALSE(calendar->panel->gameObject()->activeSelf());
}

TEST_F(DailyTest, EntryPointsStayOrGoByTheRemoteShowingState) {
    struct Case {
        RewardShowingStates mark, remote;
        bool stays;
    };
    // An entry stays when its mark equals the remote state or when either of the two is Both.
    // World under UI shares nothing and goes; Both under UI stays.
    const Case cases[] = {{RewardShowingStates::World, RewardShowingStates::UI, false},
                          {RewardShowingStates::World, RewardShowingStates::Both, true},
                          {RewardShowingStates::World, RewardShowingStates::World, true},
                          {RewardShowingStates::UI, RewardShowingStates::World, false},
                          {RewardShowingStates::UI, RewardShowingStates::Both, true},
                          {RewardShowingStates::Both, RewardShowingStates::UI, true}};
    for (const Case& c : cases) {
        RemoteConfigData::Configs().rewardShowingState = c.remote;
        engine::GameObject* go = engine::GameObject::Create("Entry");
        // The object is already active when the mark is set, so the component has to decide later
        // than the moment it is added.
        go->AddComponent<DailyRewardShowingStateController>()->rewardShowingState = c.mark;
        // The reference turns empty when the object is destroyed, where the raw pointer would
        // dangle.
        engine::Ref<engine::GameObject> ref(go);
        // Two frames leave time for the decision and for the destroy to complete.
        Frame(2);
        EXPECT_EQ(static_cast<bool>(ref), c.stays)
            << static_cast<int>(c.mark) << " under " << static_cast<int>(c.remote);
    }
}

}  // namespace
}  // namespace claim_testing
