// The claim panel and the shake, daily and elite rewards in the booted game, played by input
// alone from a folder whose tutorial is finished, with the wall clock fixed and the mediation
// stand-in answering; and their pictures through the off-screen renderer.
#include <chrono>
#include <functional>
#include <string>

#include <gmock/gmock.h>

#include "engine/animation/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/storage/SaveSystem.h"
#include "engine/view/FrameRenderer.h"
#include "framework/ui/TimerElement.h"
#include "game/rewards/claims/ClaimPanel.h"
#include "game/rewards/claims/DailyRewardController.h"
#include "game/rewards/claims/EliteClaimPanel.h"
#include "game/rewards/claims/ShakeRewardController.h"
#include "game/rewards/offers/SuperWorkerItem.h"
#include "game/shell/menus/MenuManager.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/shop/IAPShop.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/BotSupport.h"
#include "tests/content/PictureSupport.h"

namespace content_testing {

namespace {

using namespace std::chrono_literals;
using Game::Scripts::ClaimPanel;
using Game::Scripts::DailyRewardController;
using Game::Scripts::EliteClaimPanel;
using Game::Scripts::ShakeRewardController;
using Game::Scripts::Managers::PersistManager;
using ZorvStudio::ArcadeIdleSystem::CurrencyType;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;
using ZorvStudio::RemoteConfigs::RemoteConfigData;

// Full path from the canvas down, so the tap means this button and no other object named
// ClaimButton.
constexpr const char* kClaimButton = "ClaimCanvas/ClaimPanel/ClaimPanelContent/ClaimBox/ClaimButton";
constexpr int kWidth = 540, kHeight = 960;

// A test first calls Prepare, which plays the tutorial in `folder`, and then starts its own Boot
// on the same folder. FixClock comes after Enter and before any date built from Clock::Now(),
// otherwise such dates would be relative to the running clock.
class ClaimBoot : public BootedGame {
protected:
    engine::FrameRenderer renderer;

    ClaimBoot() {
        // The mediation stand-in fills and answers on its own, half a second after the show; the
        // shake cards are all money.
        WriteAnsweringInstall(folder, server);
    }

    // A first run that finishes the tutorial and then `more`; the next run is the test's.
    void Prepare(const std::function<void()>& more = {}) {
        // Calling an empty std::function throws, and the default argument is empty, hence the
        // check.
        PlayFirstRun([&more](Boot&) {
            if (more) more();
        });
    }

    // With a zero local offset, local time and UTC agree, so countdowns and day changes do not
    // depend on the machine's time zone.
    static void FixClock() {
        engine::Clock::SetLocalOffset(0min);
        engine::Clock::SetUtcNow(engine::SystemTime(std::chrono::seconds(1798286400)));
    }

    // Returns null both when no object has the name and when it has no text component. Conditions
    // polled while a screen is still coming up must check for that; the direct uses count on the
    // screen being there.
    static engine::TextMeshProUGUI* Text(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<engine::TextMeshProUGUI>() : nullptr;
    }
    // A name that is not found counts as not shown, so false covers both a hidden object and an
    // absent one.
    static bool Shown(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go && go->activeInHierarchy();
    }
    static ClaimPanel* Claim() { return engine::FindObjectOfType<ClaimPanel>(); }
    // The content being active is not enough: the panel must also accept a claim, which keeps a
    // panel that is still opening or already closing from counting as open.
    static bool ClaimOpen() { return Claim() && Claim()->isClaimable() && Shown("ClaimPanelContent"); }
    static bool AdsReady() {
        auto* ads = Game::Scripts::Managers::AdsManager::Instance();
        return ads && ads->IsRewardedAdsReady();
    }

    // The opener's countdown cut short, then the screen opened, shaken and a card of that kind
    // bought; true once the claim panel shows.
    static bool ShakeAndPick(
        Bot& bot, ShakeRewardController& shake, engine::InputDevice& device,
        ZorvStudio::RemoteConfigs::RewardType kind = ZorvStudio::RemoteConfigs::RewardType::Money) {
        // One second replaces the real delay, and the wait below gives it three to reach GET!.
        shake.timerElement->StartTimer(1.0f);
        if (!bot.Wait([] { return Text("ShakeOpenerTime") && Text("ShakeOpenerTime")->text() == "GET!"; }, 3.0f)) {
            ADD_FAILURE() << "the opener never read GET!";
            return false;
        }
        // The tap is tried only once an advertisement is loaded, because buying a card needs one
        // to show. Both failures return false without a message; the caller's ASSERT_TRUE reports
        // them.
        if (!bot.Wait(AdsReady, 10.0f) || !bot.Tap("ShakeOpener")) return false;
        if (!bot.Wait([] { return Shown("ShakeCard1"); }, 2.0f)) {
            ADD_FAILURE() << "no cards were dealt";
            return false;
        }
        // Three times the resting pull of 1 along the same axis counts as a shake. It is held
        // until the animator reacts, then put back to rest before the result is checked, so a
        // failed shake does not leave the device shaking.
        device.SetAcceleration({0.0f, 0.0f, -3.0f});
        engine::Animator* animator = shake.shakePanelController->animator.Get();
        const bool shook = bot.Wait([animator] { return animator->GetBool("IsShaking"); }, 1.0f);
        device.SetAcceleration({0.0f, 0.0f, -1.0f});
        EXPECT_TRUE(shook) << "the shake was not felt";
        // A condition that is never true makes Wait a plain pause; its false result is expected
        // and ignored. The same idiom is used for the pauses in the tests.
        bot.Wait([] { return false; }, 0.8f);  // the shake animation
        std::string card;
        // Undealt cards stay in the list but are inactive, so they are skipped. With several cards
        // of the kind, the last one is tapped.
        for (const auto& c : shake.shakeRewards)
            if (c && c->gameObject()->activeSelf() && c->reward().rewardType == kind) card = c->gameObject()->name();
        if (card.empty()) {
            ADD_FAILURE() << "no card of the kind was dealt";
            return false;
        }
        if (!bot.Tap(card)) return false;
        // The tap has to stop time at once. The callers see the panel only after the advertisement
        // has answered, about half a second later, and the first test checks that the scale is
        // back at 1 by then.
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the game stands still during the advertisement";
        return bot.Wait(ClaimOpen, 3.0f);
    }

    // The label is drawn: another text changes pixels, and only inside the label.
    void ExpectDrawnText(engine::TextMeshProUGUI& label) {
        // Both pictures are taken with no engine step between them, so the label's text is the
        // only thing that can differ. "$250", for example, is compared with "$2508".
        const engine::Picture shown = renderer.Render(kWidth, kHeight);
        const std::string text = label.text();
        label.SetText(text + "8");
        const engine::Picture other = renderer.Render(kWidth, kHeight);
        // Restored before the comparison, so later checks in the test find the label as it was.
        label.SetText(text);
        ExpectChangeOnlyIn(label, shown, other, "\"" + text + "\"");
    }
    // Compares the two pictures pixel by pixel and sorts each difference by whether it lies in the
    // component's box. Both pictures must be kWidth by kHeight.
    static void ExpectChangeOnlyIn(const engine::Component& where, const engine::Picture& a, const engine::Picture& b,
                                   const std::string& what) {
        const PictureBox box = BoxOf(where, a);
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (a.At(x, y) == b.At(x, y)) continue;
                // Two pixels of slack on each side allow for edges and rounding: a box from 100 to
                // 200 accepts changes from 98 to 202.
                const bool in = x >= box.left - 2 && x <= box.right + 2 && y >= box.top - 2 && y <= box.bottom + 2;
                ++(in ? inside : outside);
            }
        // At least 11 changed pixels are needed, so a few stray ones do not pass for a drawn text.
        EXPECT_GT(inside, 10) << what << " is not drawn";
        EXPECT_EQ(outside, 0) << what;
    }
};

TEST_F(ClaimBoot, AShakenCardIsBoughtAndClaimedOnce) {
    Prepare();
    Boot boot(folder);
    Enter(boot);
    FixClock();
    auto* shake = engine::FindObjectOfType<ShakeRewardController>();
    ASSERT_NE(shake, nullptr);
    // The countdown check further down relies on this delay of 120 seconds.
    EXPECT_EQ(shake->showDelay, 120);
    Bot bot(*boot.engine, &boot.log);
    engine::InputDevice& device = boot.engine->GetSubsystem<engine::InputSystem>().device();

    // A claim by its button; a doubled answer of the advertisement and the settings opened and
    // closed afterwards grant nothing more.
    ASSERT_TRUE(ShakeAndPick(bot, *shake, device));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    bot.Wait([] { return false; }, 0.7f);
    EXPECT_FALSE(Shown("ShakeScreenContent"));
    // A copy, so the amounts compared below do not depend on what the controller holds after the
    // claim.
    const Game::Scripts::RewardController::RewardObject won = shake->shakeRewardObject();
    ASSERT_EQ(won.rewardType, ZorvStudio::RemoteConfigs::RewardType::Money);
    EXPECT_EQ(Text("ClaimTop")->text(), "$" + std::to_string(won.value));
    // Read before the second answer of the advertisement, so a grant made by that answer would
    // also show in the total compared after the claim.
    const int money = IdleInventory::TotalMoney();
    engine::PlatformSystem::Current().rewardedAds().EmitReward(kRewardedAdUnit);
    bot.Wait([] { return false; }, 1.0f);
    EXPECT_TRUE(ClaimOpen());
    ASSERT_TRUE(bot.Tap(kClaimButton));
    bot.Wait([] { return false; }, 2.0f);
    EXPECT_EQ(IdleInventory::TotalMoney(), money + won.value);
    EXPECT_FALSE(Shown("ClaimPanelContent"));
    ASSERT_TRUE(bot.Tap("SettingsButton"));
    bot.Wait([] { return false; }, 1.0f);
    ASSERT_TRUE(bot.Tap("SettingsClose"));
    bot.Wait([] { return false; }, 1.0f);
    EXPECT_EQ(IdleInventory::TotalMoney(), money + won.value);
    // The 120 seconds have started again. The pauses since the panel opened come to 5.7 seconds,
    // with the taps on top, so about 01:54 is left; the prefix accepts anything from 01:50 to
    // 01:59.
    EXPECT_THAT(Text("ShakeOpenerTime")->text(), ::testing::StartsWith("01:5"));

    // The settings opened over a pending claim push the panel away and grant it, once.
    ASSERT_TRUE(ShakeAndPick(bot, *shake, device));
    const int second = shake->shakeRewardObject().value;
    // Taken while the claim is still pending, so the reward granted by the closing panel is
    // measured alone.
    const int before = IdleInventory::TotalMoney();
    bot.Wait([] { return false; }, 1.0f);  // the shake screen fades out behind the panel
    EXPECT_TRUE(ClaimOpen());
    ASSERT_TRUE(bot.Tap("SettingsButton"));
    bot.Wait([] { return false; }, 2.0f);
    EXPECT_FALSE(ClaimOpen());
    ASSERT_TRUE(bot.Tap("SettingsClose"));
    bot.Wait([] { return false; }, 1.0f);
    EXPECT_EQ(IdleInventory::TotalMoney(), before + second);
    // Two cards were taken, one claimed by the button and one by the settings. The default of 0
    // would come back if nothing had been stored.
    EXPECT_EQ(engine::SaveSystem::Store().Load<int>("Factory_shake_reward", 0), 2);
    EXPECT_EQ(bot.fault(), "");
}

// The built-in first group deals a hoverboard beside the money, which reads as a super worker: the
// level's factory worker works its seconds and stops.
TEST_F(ClaimBoot, AShakenSuperWorkerCardWorksItsSecondsInTheFactoryAndStops) {
    Prepare();
    Boot boot(folder);
    Enter(boot);
    FixClock();
    auto* shake = engine::FindObjectOfType<ShakeRewardController>();
    auto* worker = engine::FindObjectOfType<Game::Scripts::SuperWorkerItem>(true);
    ASSERT_TRUE(shake && worker);
    Bot bot(*boot.engine, &boot.log);
    engine::InputDevice& device = boot.engine->GetSubsystem<engine::InputSystem>().device();
    ASSERT_TRUE(ShakeAndPick(bot, *shake, device, ZorvStudio::RemoteConfigs::RewardType::SuperWorker));
    const Game::Scripts::RewardController::RewardObject won = shake->shakeRewardObject();
    ASSERT_EQ(won.rewardType, ZorvStudio::RemoteConfigs::RewardType::SuperWorker);
    // The check that the worker keeps going waits for the value less 3 seconds, so a tiny value
    // would make it meaningless. The smallest accepted value, 11, still gives 8 seconds.
    ASSERT_GT(won.value, 10);
    bot.Wait([] { return false; }, 0.7f);
    // The advertisement has been watched by now, but the worker must not start before the claim.
    EXPECT_FALSE(worker->hasTimerEffect);
    ASSERT_TRUE(bot.Tap(kClaimButton));
    EXPECT_TRUE(bot.Wait([worker] { return worker->hasTimerEffect; }, 2.0f)) << "the worker starts";
    // Here the wait is meant to run out. With a value of 30, the worker must still be busy after
    // 27 seconds and must stop within the 6 after that, so its time is checked to about 3 seconds
    // either way.
    EXPECT_FALSE(bot.Wait([worker] { return !worker->hasTimerEffect; }, static_cast<float>(won.value) - 3.0f))
        << "the worker works its seconds";
    EXPECT_TRUE(bot.Wait([worker] { return !worker->hasTimerEffect; }, 6.0f)) << "and then stops";
    EXPECT_EQ(bot.fault(), "");
}

TEST_F(ClaimBoot, TheSixthDayOfTheBuiltInCalendarCreditsItsMoneyOnce) {
    // Five rewards claimed makes the sixth the next one, and a date at the clock's zero lies far
    // in the past, so it is due at once. Both are set in the first run, so the tested run has to
    // load them from the save.
    Prepare([] {
        PersistManager::Instance()->SetClaimedRewardCount(5);
        PersistManager::Instance()->SetNextDailyRewardDate(engine::SystemTime{});
    });
    Boot boot(folder);
    Enter(boot);
    FixClock();
    Bot bot(*boot.engine, &boot.log);
    EXPECT_TRUE(bot.Wait([] { return Shown("DailyBadge"); }, 1.1f)) << "the badge's check every second";
    ASSERT_TRUE(bot.Tap("DailyEntry"));
    ASSERT_TRUE(bot.Wait([] { return Shown("DailyClaimButton"); }, 1.0f));
    bot.Wait([] { return false; }, 0.6f);  // the calendar's fade
    const int money = IdleInventory::TotalMoney();
    ASSERT_TRUE(bot.Tap("DailyClaimButton"));
    // The panel must stay closed for the first 0.6 seconds and then open within the next 0.2,
    // which pins its delay from both sides.
    EXPECT_FALSE(bot.Wait(ClaimOpen, 0.6f));
    ASSERT_TRUE(bot.Wait(ClaimOpen, 0.2f));
    EXPECT_EQ(Text("ClaimTop")->text(), "$5000");
    bot.Wait([] { return false; }, 0.6f);
    EXPECT_FALSE(Shown("DailyClaimButton")) << "the calendar closed behind the panel";
    // Opening the panel alone credits nothing; the money comes with the tap below.
    EXPECT_EQ(IdleInventory::TotalMoney(), money);
    ASSERT_TRUE(bot.Tap(kClaimButton));
    bot.Wait([] { return false; }, 3.0f);
    EXPECT_EQ(IdleInventory::TotalMoney(), money + 5000);
    EXPECT_EQ(PersistManager::Instance()->claimedRewardCount(), 0) << "day 6 of 6 restarts the cycle";
    EXPECT_EQ(bot.fault(), "");
}

TEST_F(ClaimBoot, TheElitePackIsClaimedInTheShop) {
    Prepare();
    Boot boot(folder);
    Enter(boot);
    FixClock();
    ZorvStudio::RemoteConfigs::OfferRemoteItem elite;
    elite.offerKey = "elite_pack";
    elite.bundle = ZorvStudio::RemoteConfigs::Bundle{5000, 3, 0};
    // Set after Enter and before the shop is opened, so the shop shows this bundle: 5000 money, 3
    // tickets and a zero that hides the diamond entry.
    RemoteConfigData::Configs().shopOffers.Set("elite_pack", elite);
    // A minute in the past makes the pack claimable as soon as the shop opens.
    PersistManager::Instance()->SetNextElitePackRewardDate(engine::Clock::Now() - 1min);
    Bot bot(*boot.engine, &boot.log);
    ASSERT_TRUE(bot.Tap("ShopButton"));
    ASSERT_TRUE(bot.Wait([] { return Shown("EliteClaim"); }, 2.0f));
    bot.Wait([] { return false; }, 1.5f);  // the shop's fade and scroll
    EXPECT_EQ(Text("EliteMoneyValue")->text(), "5000");
    EXPECT_EQ(Text("EliteTicketValue")->text(), "3");
    EXPECT_FALSE(Shown("EliteDiamond"));
    const int money = IdleInventory::TotalMoney(), tickets = IdleInventory::TotalTicket();
    ASSERT_TRUE(bot.Tap("EliteClaim"));
    bot.Wait([] { return false; }, 3.0f);
    EXPECT_EQ(IdleInventory::TotalTicket(), tickets + 3);
    EXPECT_EQ(IdleInventory::TotalMoney(), money + 5000);
    // The tap itself must land, but the button now shows a countdown, so neither the money nor the
    // claim count may move again.
    ASSERT_TRUE(bot.Tap("EliteClaim"));  // counting down now
    bot.Wait([] { return false; }, 3.0f);
    EXPECT_EQ(IdleInventory::TotalMoney(), money + 5000);
    EXPECT_EQ(PersistManager::Instance()->claimedElitePackReward(), 1);
    EXPECT_EQ(bot.fault(), "");
}

// ---- pictures

TEST_F(ClaimBoot, TheClaimPanelShowsTheWonMoneyAndItsClaim) {
    Prepare();
    Boot boot(folder);
    Enter(boot);
    FixClock();
    auto* shake = engine::FindObjectOfType<ShakeRewardController>();
    ASSERT_NE(shake, nullptr);
    // Puts the reward in place directly, without a shake or an advertisement. It comes before the
    // panel is opened, so the panel has an amount to show.
    shake->SetRelatedVariables(ZorvStudio::RemoteConfigs::RewardType::Money, 250, 0);
    Claim()->OpenClaimPopup();
    boot.Run(60);
    EXPECT_EQ(Text("ClaimTop")->text(), "$250");
    ExpectDrawnText(*Text("ClaimTop"));
    engine::TextMeshProUGUI* caption = Claim()->bottomText.Get();
    EXPECT_EQ(caption->text(), "CLAIM");
    ExpectDrawnText(*caption);
}

TEST_F(ClaimBoot, TheEliteCountdownTicksInsideItsButtonAndTurnsIntoClaim) {
    Prepare();
    Boot boot(folder);
    Enter(boot);
    FixClock();
    ZorvStudio::RemoteConfigs::OfferRemoteItem elite;
    elite.bundle = ZorvStudio::RemoteConfigs::Bundle{5000, 3, 0};
    RemoteConfigData::Configs().shopOffers.Set("elite_pack", elite);
    // 26 hours and 5 minutes remain, but the caption reads 02:05:00: whole days are left out of
    // the text.
    PersistManager::Instance()->SetNextElitePackRewardDate(engine::Clock::Now() + 24h + 2h + 5min);
    Game::Scripts::MenuManager::Instance()->iapShop()->OnShopIconClicked();
    boot.Run(90);
    engine::TextMeshProUGUI* caption = Text("EliteClaimLabel");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "02:05:00");
    const engine::Picture before = renderer.Render(kWidth, kHeight);
    engine::Clock::Advance(1s);
    // The clock has moved by exactly one second, and 31 steps, about half a second of play, must
    // be enough for the caption to follow.
    boot.Run(31);
    EXPECT_EQ(caption->text(), "02:04:59");
    ExpectChangeOnlyIn(*caption, before, renderer.Render(kWidth, kHeight), "the countdown");
    // 26:04:59 was left, so 27 hours takes the clock past the date and the countdown gives way to
    // the claim.
    engine::Clock::Advance(27h);
    boot.Run(31);
    EXPECT_EQ(caption->text(), "CLAIM");
    ExpectDrawnText(*caption);
}

TEST_F(ClaimBoot, TheCalendarShowsItsDaysTheFirstAchievedAndTheCountdown) {
    // 30000 days from the clock's zero is 2592000000 seconds, beyond the 1798286400 of FixClock,
    // so no reward is due while the game starts. The date for the countdown is set once the clock
    // is fixed.
    Prepare([] { PersistManager::Instance()->SetNextDailyRewardDate(engine::SystemTime{} + 24h * 30000); });
    Boot boot(folder);
    Enter(boot);
    FixClock();
    PersistManager::Instance()->SetNextDailyRewardDate(engine::Clock::Now() + 1h + 3min);
    engine::FindObjectOfType<DailyRewardController>()->Open();
    boot.Run(60);
    for (int d = 1; d <= 6; ++d) {
        engine::GameObject* tile = engine::GameObject::Find("Day" + std::to_string(d));
        ASSERT_NE(tile, nullptr);
        // Searched from the tile itself, because each day has children of the same names and a
        // search by name alone could give another day's.
        auto* dayText = tile->transform()->Find("DayText")->gameObject()->GetComponent<engine::TextMeshProUGUI>();
        EXPECT_EQ(dayText->text(), "DAY " + std::to_string(d));
        ExpectDrawnText(*dayText);
        EXPECT_EQ(tile->transform()->Find("DayAchieved")->gameObject()->activeSelf(), d == 1) << "day " << d;
    }
    engine::TextMeshProUGUI* caption = Text("DailyClaimButtonLabel");
    EXPECT_EQ(caption->text(), "1h 3m");
    ExpectDrawnText(*caption);
    // The achieved tile is tinted where the others are not.
    const engine::Picture picture = renderer.Render(kWidth, kHeight);
    auto tinted = [&](int d) {
        engine::Transform* back = engine::GameObject::Find("Day" + std::to_string(d))->transform()->Find("DayBack");
        const PictureBox box = BoxOf(*back->gameObject()->GetComponent<engine::Image>(), picture);
        // Green must lead both red and blue by more than 40: (100, 141, 100) counts, (100, 140,
        // 100) does not.
        return CountIn(picture, box, [](engine::Rgba8 p) { return p.g > p.r + 40 && p.g > p.b + 40; });
    };
    EXPECT_GT(tinted(1), 100);
    EXPECT_EQ(tinted(2), 0);
}

}  // namespace

}  // namespace content_testing
