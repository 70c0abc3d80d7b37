// The app services in the real game, played by input alone: the update popup over the level, the
// GDPR dialog from the settings panel, the month of reminders and the rating after the tutorial.
#include <chrono>
#include <string>

#include "engine/core/Clock.h"
#include "engine/platform/EventJournal.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/view/FrameRenderer.h"
#include "framework/ui/Popup.h"
#include "game/buildings/Building.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/carrying/storages/Storage.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "services/version/AppVersionChecker.h"
#include "tests/content/BootSupport.h"
#include "tests/content/BotSupport.h"
#include "tests/content/PictureSupport.h"

using namespace content_testing;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

using Checker = ZorvStudio::Utilities::AppVersionChecker::AppVersionChecker;

// A fixed wall clock, so the reminders' dates are the same on every run.
const engine::SystemTime kNow =
    engine::SystemTime(std::chrono::sys_days(std::chrono::year{2026} / 5 / 1)) + std::chrono::hours(10);

// Passed to Boot as its hook, so the clock is set once the engine exists and before the first
// scene loads. The zero offset makes local time equal UTC, 10:00.
void FixClock() {
    engine::Clock::SetLocalOffset(std::chrono::minutes(0));
    engine::Clock::SetUtcNow(kNow);
}

// The pointers refer to the journal's own entries, in journal order; ask again after running more
// frames rather than holding on to them.
std::vector<const engine::JournalEntry*> Journal(const std::string& name) {
    std::vector<const engine::JournalEntry*> found;
    for (const auto& e : engine::PlatformSystem::Current().deviceJournal().entries())
        if (e.name == name) found.push_back(&e);
    return found;
}

// A play as a player would logs no error.
void ExpectNoErrors(const Boot& boot) {
    for (const engine::LogEntry& e : boot.log.entries())
        if (e.level == engine::LogLevel::Error) ADD_FAILURE() << "logged: " << e.message;
}

class AppServicesBoot : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
    engine::testing::LoopbackHttpServer server;

    // platform.json: `remote` holds remote values after the version list (none newer, unless given).
    void Platform(const std::string& members, const std::string& remote = "", const std::string& versions = "{}") {
        // The version list is itself JSON held in a JSON string, so quotes inside `versions` must
        // arrive already escaped. `remote` and `members` are spliced in as plain members without a
        // leading comma, which is added here when they are not empty.
        std::string text = R"({"remoteConfig": {"remoteValues": {"app_version_group": ")" + versions + "\"" +
                           (remote.empty() ? "" : ", " + remote) + "}}";
        if (!members.empty()) text += ", " + members;
        WriteText(folder.path() / "platform.json", text + "}");
    }
};

// The install is version 1.0.0 and the list offers 2.0.0 as a hard update, so the popup must
// appear. The test then follows it through its timing, its rendered picture and its button.
TEST_F(AppServicesBoot, AHardUpdateCoversTheLevelWithItsPictureAndItsButtonOpensTheStore) {
    // The explicit length of 12 covers 2 by 2 pixels of three bytes each.
    const std::string blue =
        std::string("P6\n2 2\n255\n") + std::string("\x20\x40\xe0\x20\x40\xe0\x20\x40\xe0\x20\x40\xe0", 12);
    // The picture is the default answer, so it is returned however many requests come before the
    // download.
    server.SetDefault(engine::testing::LoopbackHttpServer::Status(200, blue));
    // The raw string keeps the backslashes, which escape the quotes for the outer JSON string.
    const std::string versions = R"({\"2.0.0\":{\"update_type\":\"hard\",\"message\":\"\",\"image_url\":\")" +
                                 server.url("/update.ppm") + R"(\"}})";
    Platform(R"("app": {"version": "1.0.0"})", "", versions);
    Boot boot(folder, FixClock);
    ASSERT_TRUE(boot.RunUntilInLevel(600)) << "after " << boot.frames << " frames";
    auto* checker = engine::FindObjectOfType<Checker>();
    ASSERT_NE(checker, nullptr);
    ZorvStudio::Popup* popup = checker->updatePopups[0].Get();
    // Ten frames at 60 per second are about 0.17 s, still inside the quarter second.
    boot.Run(10);
    EXPECT_NE(popup->state, ZorvStudio::Popup::State::Showing) << "not before a quarter second";
    // Waits up to 120 more frames, two seconds, and stops as soon as the popup shows; the
    // assertion after it catches a timeout.
    for (int i = 0; i < 120 && popup->state != ZorvStudio::Popup::State::Showing; ++i) boot.Step();
    ASSERT_EQ(popup->state, ZorvStudio::Popup::State::Showing);
    EXPECT_EQ(checker->currentUpdateType(), ZorvStudio::RemoteConfigs::UpdateType::Hard);
    EXPECT_FALSE(Bot::StickLive()) << "the stick is off while the update is offered";
    EXPECT_TRUE(checker->hardUpdateObjects[0]->activeInHierarchy());
    EXPECT_FALSE(checker->softUpdateObjects[0]->activeInHierarchy()) << "a hard update has no close";
    boot.Run(40);  // the popup's grow

    engine::FrameRenderer renderer;
    engine::Picture picture = renderer.Render(540, 960);
    const PictureBox title = BoxOf(*popup->titleText, picture);
    EXPECT_GT(Bright(picture, title), 20) << "the title's text";
    const PictureBox art = BoxOf(*checker->urlImage, picture);
    const int blueish = CountIn(picture, art, [](engine::Rgba8 p) { return p.b > 180 && p.r < 80 && p.g < 100; });
    // More than half of the art's box must match: a box of 200 by 100 needs over 10000 such
    // pixels. This leaves room for edges and anything drawn over it.
    EXPECT_GT(blueish, (art.right - art.left) * (art.bottom - art.top) / 2) << "the downloaded picture's colour";

    Bot bot(*boot.engine);
    ASSERT_TRUE(bot.Tap("UpdatePopupUpdate"));
    auto pages = Journal("page opened");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->parameters["url"], "market://details?id=com.zorvstudio.zentrio");
    ExpectNoErrors(boot);
}

// Follows one refused toggle from the configured dialog answer to the consent value passed to the
// ads service.
TEST_F(AppServicesBoot, PrivacyInTheSettingsOpensTheGdprDialogAndItsAnswerReachesTheAds) {
    // The dialog closes by itself after 30 frames, half a second, with personalization refused, so
    // the test never taps inside it.
    Platform(R"("consentKit": {"closeDelayFrames": 30, "toggles": {"AdsPersonalization": false}})");
    Boot boot(folder, FixClock);
    ASSERT_TRUE(boot.RunUntilInLevel(600));
    boot.Run(3);
    // Gives the stick up to 300 frames to come alive before the first tap.
    for (int i = 0; i < 300 && !Bot::StickLive(); ++i) boot.Step();
    Bot bot(*boot.engine);
    ASSERT_TRUE(bot.Tap("SettingsButton"));
    // A condition that is never true turns Wait into a fixed pause, here 0.6 s between opening the
    // settings and tapping inside them.
    bot.Wait([] { return false; }, 0.6f);
    ASSERT_TRUE(bot.Tap("Privacy"));
    auto shown = Journal("dialog shown");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->parameters["texts"][0]["title"], "Ads Personalization");
    bot.Wait([] { return !Journal("dialog closed").empty(); }, 2.0f);
    // A short extra pause lets the answer travel from the closed dialog to the ads call checked
    // next.
    bot.Wait([] { return false; }, 0.1f);
    auto consent = engine::PlatformSystem::Current().rewardedAds().calls().Last("SetHasUserConsent");
    ASSERT_TRUE(consent);
    EXPECT_EQ(consent->parameters["consent"], false);
    EXPECT_EQ(Journal("dialog closed")[0]->parameters["answer"]["AdsPersonalization"], false);
    ExpectNoErrors(boot);
}

// The first run schedules the reminders, and the second shows that they survive a restart and are
// not doubled.
TEST_F(AppServicesBoot, TwentySecondsInAMonthOfRemindersIsPendingAndAStartLaterKeepsIt) {
    Platform("");
    {
        // The inner scope ends the first run, engine shutdown included, before the second Boot
        // opens the same folder.
        Boot boot(folder, FixClock);
        ASSERT_TRUE(boot.RunUntilInLevel(600));
        // The target is 1300 frames since boot, about 21.7 s. Frames already spent reaching the
        // level are subtracted: after 200 of them, 1100 remain.
        boot.Run(21 * 60 + 40 - boot.frames);
        EXPECT_EQ(Journal("scheduled").size(), 30u);
        EXPECT_EQ(engine::PlatformSystem::Current().notifications().pending().size(), 30u);
        ExpectNoErrors(boot);
    }
    Boot again(folder, FixClock);
    // Checked before the second run has stepped a frame, so these reminders are the ones left by
    // the first.
    EXPECT_EQ(engine::PlatformSystem::Current().notifications().pending().size(), 30u);
    ASSERT_TRUE(again.RunUntilInLevel(600));
    // Runs past the twenty seconds again; reminders added on top of the old ones would make 60
    // here.
    again.Run(21 * 60 + 40 - again.frames);
    EXPECT_EQ(engine::PlatformSystem::Current().notifications().pending().size(), 30u) << "one per day";
}

// Plays the tutorial by walking from station to station, each step waiting for its result before
// the next, then times the review request from the moment the tutorial is marked done.
TEST_F(AppServicesBoot, TheReviewIsRequestedTheRemoteTimeAfterTheTutorialEndsOnce) {
    // The remote value is text, and the timing check below expects it to mean five seconds.
    Platform("", R"("appRatingDuration": "5")");
    Boot boot(folder, FixClock);
    ASSERT_TRUE(boot.RunUntilInLevel(600));
    boot.Run(2);
    for (int i = 0; i < 300 && !Bot::StickLive(); ++i) boot.Step();
    Bot bot(*boot.engine);
    auto persist = [] { return Game::Scripts::Managers::PersistManager::Instance(); };
    // Gives 0 for a missing object or storage as well as for an empty one, so a zero alone does
    // not prove that the storage exists.
    auto stored = [](const std::string& name) {
        engine::Transform* t = Bot::Find(name);
        auto* s = t ? t->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::Storage>() : nullptr;
        return s ? static_cast<int>(s->items.size()) : 0;
    };
    // Counts one currency's pile on the player's stack, matched by id; no stack or no such pile
    // gives 0.
    auto carried = [](const std::string& currency) {
        engine::Transform* t = Bot::Find("PlayerStack");
        auto* stack = t ? t->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::IdleStack>() : nullptr;
        if (!stack) return 0;
        for (const auto& kind : stack->collectibleCurrencies)
            if (kind && kind->id == currency)
                if (auto* pile = stack->FindKind(kind)) return static_cast<int>(pile->items.size());
        return 0;
    };
    auto unlocked = [] {
        engine::Transform* t = Bot::Find("DoughTable");
        auto* b = t ? t->gameObject()->GetComponent<Game::Scripts::Building>() : nullptr;
        return b && b->IsUnlocked();
    };
    // The exact total means that all 50 has been collected before walking on to buy the table.
    ASSERT_TRUE(bot.WalkTo(
        "StartMoney", [] { return IdleInventory::TotalMoney() == 50; }, 30.0f));
    ASSERT_TRUE(bot.WalkTo("DoughTableBuy", unlocked, 40.0f));
    ASSERT_TRUE(bot.WalkTo(
        "DoughTableOutput", [&] { return carried("dough") >= 6; }, 60.0f));
    // An empty dough pile is the sign that everything carried was handed over to the machine.
    ASSERT_TRUE(bot.WalkTo(
        "PizzaMachineInput", [&] { return carried("dough") == 0; }, 40.0f));
    ASSERT_TRUE(bot.Wait([&] { return stored("PizzaMachineOutput") > 0; }, 60.0f));
    // Requires both pizza in hand and an empty output, so the player leaves with the whole batch
    // that was ready.
    ASSERT_TRUE(bot.WalkTo(
        "PizzaMachineOutput", [&] { return carried("pizza") >= 1 && stored("PizzaMachineOutput") == 0; }, 60.0f));
    // The tutorial is still open here, so a request already in the journal would be too early.
    EXPECT_TRUE(Journal("review requested").empty());
    ASSERT_TRUE(bot.WalkTo(
        "CheckoutCounter", [&] { return persist()->isTutorialDone(); }, 60.0f));
    // Read as soon as the walk sees the tutorial done, which makes it the start of the five
    // seconds. The wait after it allows 8 s, so a late request fails on the measured time rather
    // than on a timeout.
    const float finished = bot.time();
    ASSERT_TRUE(bot.Wait([] { return !Journal("review requested").empty(); }, 8.0f));
    EXPECT_NEAR(bot.time() - finished, 5.0f, 0.1f);
    // Ten more seconds are twice the delay, long enough for a repeating timer to show up as a
    // second request.
    bot.Wait([] { return false; }, 10.0f);
    EXPECT_EQ(Journal("review requested").size(), 1u);
    EXPECT_EQ(Journal("review launched").size(), 1u);
    ExpectNoErrors(boot);
}

}  // namespace
