// The menus and the level's HUD as the real content builds them, from a fresh boot.
#include <algorithm>
#include <map>
#include <string>

#include "engine/animation/AudioSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/view/FrameRenderer.h"
#include "engine/view/Picture.h"
#include "framework/ui/Popup.h"
#include "game/carrying/money/FloaterCurrency.h"
#include "game/shell/hud/CurrencyUI.h"
#include "game/shell/menus/MenuManager.h"
#include "game/shell/shop/IAPShop.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/SoundManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/PictureSupport.h"

using namespace content_testing;
using engine::testing::LoopbackHttpServer;
using Game::Scripts::CurrencyUI;
using Game::Scripts::MenuManager;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

// Null counts as inactive, and an object that is on under a switched-off parent does too. An
// EXPECT_FALSE on this therefore also passes for a null reference, while an EXPECT_TRUE proves the
// object exists.
bool Active(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
bool Active(const engine::GameObject* go) { return go && go->activeInHierarchy(); }

// Null in gives null out. The tests raise onClick on the result directly, so the object they pass
// must exist and carry a Button.
engine::Button* ButtonOf(const engine::GameObject* go) { return go ? go->GetComponent<engine::Button>() : nullptr; }

// Counts the play records of the sound manager's source whose clip is "click", or gives 0 when
// there is no manager or source. Callers take a count before an action and compare it after, so
// clicks from earlier in the boot don't matter.
int Clicks() {
    auto* sound = Game::Scripts::Managers::SoundManager::Instance();
    engine::AudioSource* source = sound ? sound->audioSource.Get() : nullptr;
    if (!source) return 0;
    const auto& plays = source->recentPlays();
    return static_cast<int>(
        std::count_if(plays.begin(), plays.end(), [](const engine::AudioPlayRecord& r) { return r.clip == "click"; }));
}

// Counts every journal entry of this name so far, not those since some point, so the totals the
// tests expect hold for a whole boot.
int Sent(const std::string& name) {
    const auto& entries = engine::PlatformSystem::Current().analytics().journal().entries();
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const engine::JournalEntry& e) { return e.name == name; }));
}

using HudContent = BootedGame;

// Checks the state right after entering the level, before any touch: which panels are up, what the
// HUD's texts and bar show, and that the menu, the shop and the level refer to the same objects.
TEST_F(HudContent, TheLoadedLevelShowsOnlyItsHudAndTheHintWithItsLineAndBar) {
    Boot boot(folder);
    Enter(boot);
    auto* menu = engine::FindObjectOfType<MenuManager>();
    ASSERT_NE(menu, nullptr);
    Game::Scripts::GamePanel* panel = menu->gamePanel();
    ASSERT_NE(panel, nullptr);
    // Compares pointers: the menu must hand out the current level's own panel, not another one
    // with the same contents.
    EXPECT_EQ(panel, LevelManager::Instance()->CurrentLevel()->gamePanel.Get());
    EXPECT_TRUE(Active(panel));
    EXPECT_TRUE(Active(menu->tutorialPanel.Get()));
    EXPECT_FALSE(Active(menu->settingsPanel.Get()));
    EXPECT_FALSE(Active(menu->levelFailedPanel.Get()));
    EXPECT_FALSE(Active(menu->levelSucceededPanel.Get()));
    EXPECT_EQ(panel->levelIndexText->text(), "LEVEL 1");
    EXPECT_FLOAT_EQ(panel->levelProgressBar->slider->value(), 0.06f);
    EXPECT_EQ(panel->levelProgressBar->currentLevelIndexText->text(), "1");
    EXPECT_EQ(panel->levelProgressBar->nextLevelIndexText->text(), "2");
    EXPECT_FALSE(Active(panel->editorButton.Get()));  // not a premium tester

    // The shop's counters are the menu's landing icons; its floaters are the menu's.
    ASSERT_NE(menu->iapShop(), nullptr);
    EXPECT_EQ(menu->moneyIcon(), menu->iapShop()->moneyUI->icon.Get());
    EXPECT_NE(menu->moneyFloater.Get(), nullptr);
    EXPECT_NE(menu->ticketFloater.Get(), nullptr);
    EXPECT_EQ(menu->currencyUIController->CounterOf(
                  IdleInventory::GetCurrencyByType(ZorvStudio::ArcadeIdleSystem::CurrencyType::Money)),
              menu->iapShop()->moneyUI.Get());

    // Earning the difference puts the wallet at exactly 12300 whatever it held before, and the
    // counters shorten that to 12.3K. The null currency counts as money here.
    IdleInventory::EarnMoney(12300 - IdleInventory::TotalMoney(), nullptr);
    EXPECT_EQ(panel->currencyUI->text->text(), "12.3K");
    EXPECT_EQ(menu->iapShop()->moneyUI->text->text(), "12.3K");

    // The level's start turns the menu's canvases (the shop's and its button's) on; a full-screen
    // mode turns them off.
    ASSERT_EQ(menu->canvases.size(), 2u);
    // The size check above keeps this loop and the next from passing on an empty list.
    for (const auto& canvas : menu->canvases) EXPECT_TRUE(canvas->enabled());
    menu->SetActiveCanvases(false);
    for (const auto& canvas : menu->canvases) EXPECT_FALSE(canvas->enabled());
}

// Opens the settings, flips switches, uses the links and closes again in one boot, then boots a
// second time on the same folder to see which switch positions were saved.
TEST_F(HudContent, SettingsPauseTheGameAndTheirSwitchesAreReadByTheNextRun) {
    {
        // The block ends this boot before the next one starts on the same folder. The pointers
        // taken inside it belong to this boot and must not outlive it.
        Boot boot(folder);
        Enter(boot);
        // Set before the contact button is pressed, so the recipient in the mailto request is
        // known to the test.
        ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().contactUsMail = "help@example.com";
        auto* menu = engine::FindObjectOfType<MenuManager>();
        Game::Scripts::GamePanel* panel = menu->gamePanel();
        Game::Scripts::SettingsPanel* settings = menu->settingsPanel.Get();
        const int clicks = Clicks();
        // Raising onClick runs the button's handlers directly, without a touch having to reach it.
        // The next checks need no frame in between: the pause, the hidden button and the click
        // sound must all follow within this call.
        ButtonOf(panel->settingsButton.Get())->onClick.Raise();
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_FALSE(Active(panel->settingsButton.Get()));
        EXPECT_FALSE(Active(menu->tutorialPanel.Get()));
        ASSERT_TRUE(Active(settings));
        EXPECT_EQ(settings->popup->state, ZorvStudio::Popup::State::Showing);
        EXPECT_EQ(Clicks(), clicks + 1);
        boot.Run(2);
        // A search with rfind from position 0 can only match at the very start, so a result of 0
        // means the text begins with this prefix. The mailto check below works the same way.
        EXPECT_EQ(settings->versionText->text().rfind("Version ", 0), 0u);

        // A tap on the sound switch and on the vibration switch, as the player gives them.
        settings->audioToggle->GetComponent<engine::Toggle>()->SetIsOn(false);
        settings->vibrationToggle->GetComponent<engine::Toggle>()->SetIsOn(false);
        auto* prefs = Game::Scripts::Managers::PersistManager::Instance();
        EXPECT_FALSE(prefs->soundsEnabled());
        EXPECT_FALSE(prefs->hapticsEnabled());
        // The music setting must stay on: the sound switch changes the sounds alone.
        EXPECT_TRUE(prefs->musicEnabled());

        // The number of requests before the press, so the check below sees exactly one more. That
        // check is an ASSERT because back() needs a list that isn't empty.
        const size_t opened = engine::PlatformSystem::Current().urlOpener().requests().size();
        engine::GameObject* box = settings->popup->popupContent->gameObject();
        ButtonOf(box->transform()->Find("ContactUs")->gameObject())->onClick.Raise();
        EXPECT_EQ(Sent("contact_us_clicked"), 2);  // the event log and the design events
        const auto& requests = engine::PlatformSystem::Current().urlOpener().requests();
        ASSERT_EQ(requests.size(), opened + 1);
        EXPECT_EQ(requests.back().url.rfind("mailto:help@example.com?subject=", 0), 0u) << requests.back().url;
        ButtonOf(box->transform()->Find("Terms")->gameObject())->onClick.Raise();
        EXPECT_EQ(Sent("privacy_terms_clicked"), 2);

        // Closing restores the game's own scale, and the hint comes back before the first touch.
        settings->audioToggle->GetComponent<engine::Toggle>()->SetIsOn(true);  // the click needs the sound on
        // Counted after the sound is switched back on, so anything that switch plays is not taken
        // for the close button's click.
        const int before = Clicks();
        settings->popup->closeButton->onClick.Raise();
        EXPECT_EQ(Clicks(), before + 1);
        // Compared with the manager's own default instead of a fixed 1, so the test holds for
        // whatever scale the game runs at.
        EXPECT_EQ(engine::Time::timeScale(), Game::Scripts::Managers::GameManager::Instance()->DefaultTimeScale());
        EXPECT_TRUE(Active(panel->settingsButton.Get()));
        EXPECT_TRUE(Active(menu->tutorialPanel.Get()));
        EXPECT_TRUE(Active(settings));  // until its popup has hidden
        boot.Run(40);
        EXPECT_FALSE(Active(settings));
    }
    // Queued before the second boot begins, so that its request finds an answer waiting.
    server.Push(LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot again(folder);
    Enter(again);
    auto* prefs = Game::Scripts::Managers::PersistManager::Instance();
    // The sound went off and on again before the first boot ended, the vibration only off, so the
    // saved values are true and false. The difference shows that the last position of each switch
    // is kept, not a default shared by both.
    EXPECT_TRUE(prefs->soundsEnabled());
    EXPECT_FALSE(prefs->hapticsEnabled());
    Game::Scripts::SettingsPanel* settings = engine::FindObjectOfType<MenuManager>()->settingsPanel.Get();
    // The switches are read only after the panel has been opened, as they must show the saved
    // values to the player.
    ButtonOf(engine::FindObjectOfType<MenuManager>()->gamePanel()->settingsButton.Get())->onClick.Raise();
    EXPECT_TRUE(settings->audioToggle->IsOn());
    EXPECT_FALSE(settings->vibrationToggle->IsOn());
}

TEST_F(HudContent, FiveFlyingMoneyLandOnTheShopCounter) {
    Boot boot(folder);
    Enter(boot);
    auto* menu = engine::FindObjectOfType<MenuManager>();
    const int before = IdleInventory::TotalMoney();
    // Five money in five pieces from one point on the screen. The null currency picks the money
    // floater, as the wallet check below confirms.
    menu->GetCurrencyFloater(nullptr)->EarnCurrency(engine::Vector3(540, 400, 0), 5, false, 5);
    boot.Run(90);
    EXPECT_EQ(IdleInventory::TotalMoney(), before + 5);
    // The plain digits match only while the total is small enough for the counter not to shorten
    // it, as it is with a fresh save's wallet.
    EXPECT_EQ(menu->iapShop()->moneyUI->text->text(), std::to_string(before + 5));
    EXPECT_TRUE(engine::FindObjectsOfType<ZorvStudio::ArcadeIdleSystem::FloaterCurrency>().empty());
}

TEST_F(HudContent, AfterTwoRestartsAndANextLevelMoneyReachesOnlyTheLiveCounters) {
    Boot boot(folder);
    Enter(boot);
    auto* menu = engine::FindObjectOfType<MenuManager>();
    // Kept across all the reloads below, to show at the end that the counter is still the same
    // object and was not rebuilt with a level.
    engine::Ref<CurrencyUI> first(menu->gamePanel()->currencyUI.Get());
    // Takes the load call as a member function pointer, so restarting and moving on go through the
    // same wait. An ASSERT in here leaves only the lambda, and the test itself carries on.
    auto reload = [&](void (LevelManager::*load)()) {
        engine::Ref<Game::Scripts::Managers::Level> old(LevelManager::Instance()->CurrentLevel());
        (LevelManager::Instance()->*load)();
        // Waits for the old level to be gone as well as for a level to be in play: just after the
        // call the old one may still count as in play. The limit of 600 frames turns a stuck load
        // into a failed check instead of an endless loop.
        for (int i = 0; i < 600 && (old || !Boot::InLevel()); ++i) boot.Step();
        ASSERT_FALSE(old);
        ASSERT_TRUE(Boot::InLevel());
        boot.Run(3);
    };
    reload(&LevelManager::RestartCurrentLevel);
    reload(&LevelManager::RestartCurrentLevel);
    reload(&LevelManager::LoadNextLevel);
    EXPECT_EQ(first.Get(), menu->iapShop()->moneyUI.Get());         // the HUD's money counter lives beside every level
    EXPECT_EQ(engine::FindObjectsOfType<CurrencyUI>().size(), 3u);  // one per currency; the HUD shows the money one
    IdleInventory::EarnMoney(7, nullptr);
    const std::string shown = std::to_string(IdleInventory::TotalMoney());
    EXPECT_EQ(menu->gamePanel()->currencyUI->text->text(), shown);
    EXPECT_EQ(menu->iapShop()->moneyUI->text->text(), shown);
    EXPECT_EQ(menu->gamePanel()->levelIndexText->text(),
              "LEVEL " + std::to_string(LevelManager::Instance()->DisplayLevelIndex()));
}

using ZorvStudio::ArcadeIdleSystem::CurrencyType;
using ZorvStudio::ArcadeIdleSystem::FloaterCurrency;

// Gives the wallet's total for a currency, so one loop can check all three. The last return is
// reached only by a value outside the enum.
int Total(CurrencyType type) {
    switch (type) {
        case CurrencyType::Money:
            return IdleInventory::TotalMoney();
        case CurrencyType::Diamond:
            return IdleInventory::TotalDiamond();
        case CurrencyType::Ticket:
            return IdleInventory::TotalTicket();
    }
    return 0;
}

// Each currency has one counter on screen, with its own icon; its pieces fly to that counter's icon,
// and the picture shows each icon in its colour with its glyph beside the digits.
TEST_F(HudContent, EachCurrencyHasOneCounterWithItsIconWhereItsFlightsLand) {
    Boot boot(folder);
    Enter(boot);
    auto* menu = engine::FindObjectOfType<MenuManager>();
    Game::Scripts::IAPShop* shop = menu->iapShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(menu->gamePanel()->currencyUI.Get(), shop->moneyUI.Get());
    // One row per currency: its counter, the total to bring the wallet to, and the text that total
    // must give. Only the money row is large enough to be shortened.
    struct Case {
        CurrencyType type;
        CurrencyUI* counter;
        int amount;
        const char* shown;
    };
    const Case cases[] = {{CurrencyType::Money, shop->moneyUI.Get(), 12300, "12.3K"},
                          {CurrencyType::Diamond, shop->diamondUI.Get(), 45, "45"},
                          {CurrencyType::Ticket, shop->ticketUI.Get(), 7, "7"}};
    // Keyed by currency and counting active counters alone. Three keys mean three different
    // currencies, and the check of 1 in the loop rules out a second counter for any of them. A
    // currency without a counter reads as 0 there and fails.
    std::map<const ZorvStudio::ArcadeIdleSystem::Currency*, int> counters;
    for (CurrencyUI* counter : engine::FindObjectsOfType<CurrencyUI>())
        if (counter->gameObject()->activeInHierarchy()) ++counters[counter->currency.get()];
    EXPECT_EQ(counters.size(), 3u);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto currency = IdleInventory::GetCurrencyByType(c.type);
        ASSERT_NE(c.counter, nullptr);
        EXPECT_EQ(c.counter->currency, currency);
        EXPECT_EQ(counters[currency.get()], 1);
        // Two pieces from mid-screen: each heads for this counter's icon and credits on arrival.
        const int before = Total(c.type);
        menu->GetCurrencyFloater(currency)->EarnCurrency(engine::Vector3(270, 480, 0), 2, false, 2);
        // One frame lets the pieces appear with their paths set while they are still in flight.
        // The 90 frames further down land them, so the next currency's search finds only its own
        // pieces.
        boot.Run(1);
        const auto pieces = engine::FindObjectsOfType<FloaterCurrency>();
        ASSERT_FALSE(pieces.empty());
        for (auto* piece : pieces)
            EXPECT_EQ(piece->splineController->spline()->GetPointPosition(FloaterCurrency::kEndPoint),
                      c.counter->icon->position());
        boot.Run(90);
        EXPECT_EQ(Total(c.type), before + 2);
        // Tops the wallet up to the row's amount for the picture: with 2 diamonds in it, 43 more
        // make the 45 the counter must show.
        IdleInventory::EarnMoney(c.amount - Total(c.type), currency);
    }
    boot.Run(30);  // the icons' swell is over

    constexpr int kWidth = 540, kHeight = 960;
    engine::FrameRenderer renderer;
    engine::Picture hud = renderer.Render(kWidth, kHeight);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(c.counter->text->text(), c.shown);
        EXPECT_GT(Bright(hud, BoxOf(*c.counter->text.Get(), hud)), 20) << "no digits";
        auto* icon = c.counter->icon->gameObject()->GetComponent<engine::Image>();
        const PictureBox box = BoxOf(*icon, hud);
        // The icon's own colour as it should appear on screen. The pixels must match it exactly
        // and fill more than a third of the icon's box, so in a box of 30 by 30 more than 300 of
        // the 900. The rest is left for the dark glyph and the corners.
        const engine::Rgba8 colour = engine::Picture::ToRgba8(icon->color());
        const int area = (box.right - box.left) * (box.bottom - box.top);
        EXPECT_GT(CountIn(hud, box, [colour](engine::Rgba8 p) { return p == colour; }), area / 3) << "no icon";
        EXPECT_GT(CountIn(hud, box, [](engine::Rgba8 p) { return p.r < 60 && p.g < 60 && p.b < 60; }), 10)
            << "no glyph";
    }
    // The three icons differ from each other.
    EXPECT_NE(shop->moneyUI->icon->gameObject()->GetComponent<engine::Image>()->color(),
              shop->diamondUI->icon->gameObject()->GetComponent<engine::Image>()->color());
    EXPECT_NE(shop->diamondUI->icon->gameObject()->GetComponent<engine::Image>()->color(),
              shop->ticketUI->icon->gameObject()->GetComponent<engine::Image>()->color());
}

}  // namespace

namespace {

// Brightness from 0 to 255 in whole numbers, with green weighing most: white gives 255 and pure
// green 153.
int Luma(engine::Rgba8 p) { return (p.r * 3 + p.g * 6 + p.b) / 10; }

// Judges the drawn pixels, not the objects' values: one picture of the plain HUD, then a second of
// the same size with the settings open, compared in the same places.
TEST_F(HudContent, TheHudPictureShowsTheCounterTheLineAndTheBarAndTheSettingsOverADimmedHud) {
    Boot boot(folder);
    Enter(boot);
    IdleInventory::EarnMoney(12300 - IdleInventory::TotalMoney(), nullptr);
    auto* menu = engine::FindObjectOfType<MenuManager>();
    Game::Scripts::GamePanel* panel = menu->gamePanel();
    ASSERT_EQ(panel->currencyUI->text->text(), "12.3K");
    ASSERT_EQ(panel->levelIndexText->text(), "LEVEL 1");

    constexpr int kWidth = 540, kHeight = 960;
    engine::FrameRenderer renderer;
    engine::Picture hud = renderer.Render(kWidth, kHeight);
    const PictureBox text = BoxOf(*static_cast<engine::RectTransform*>(panel->currencyUI->text->transform()), hud);
    EXPECT_GT(Bright(hud, text), 20) << "no text pixels in the counter";
    const PictureBox line = BoxOf(*static_cast<engine::RectTransform*>(panel->levelIndexText->transform()), hud);
    EXPECT_GT(Bright(hud, line), 40) << "no text pixels in the level line";

    // The fill covers 6 % of the bar's track, along the track's middle row.
    engine::Slider* slider = panel->levelProgressBar->slider.Get();
    const PictureBox track = BoxOf(*static_cast<engine::RectTransform*>(slider->transform()), hud);
    // Must equal the fill colour the content gives the bar, as the pixels below are compared
    // exactly.
    const engine::Rgba8 fillColour = engine::Picture::ToRgba8(engine::Color(0.35f, 0.8f, 0.3f, 1.0f));
    const int row = (track.top + track.bottom) / 2;
    int filled = 0;
    for (int x = track.left; x < track.right; ++x) filled += hud.At(x, row) == fillColour ? 1 : 0;
    // On a track 200 pixels wide, 12 filled pixels give 0.06, and the tolerance allows 2 more or
    // fewer for rounding at the edges.
    const float share = static_cast<float>(filled) / static_cast<float>(track.right - track.left);
    EXPECT_NEAR(share, 0.06f, 0.01f);

    // With the settings open their box is drawn over the HUD, which the overlay dims.
    ButtonOf(panel->settingsButton.Get())->onClick.Raise();
    boot.Run(40);  // the popup's scale-in, on real time
    engine::Picture open = renderer.Render(kWidth, kHeight);
    const PictureBox box = BoxOf(*menu->settingsPanel->popup->popupContent.Get(), open);
    const engine::Rgba8 boxColour = engine::Picture::ToRgba8(engine::Color(0.16f, 0.18f, 0.26f, 1.0f));
    // Sampled just inside the box's left edge at half height, where the plain background should
    // show.
    EXPECT_EQ(open.At(box.left + 4, (box.top + box.bottom) / 2), boxColour);
    const int x = (line.left + line.right) / 2, y = (line.top + line.bottom) / 2;
    // The middle of the level line must be more than 20 steps darker than before: from 200 it has
    // to fall below 180. The boxes measured in the first picture still apply, since both pictures
    // have the same size.
    EXPECT_LT(Luma(open.At(x, y)) + 20, Luma(hud.At(x, y))) << "the level line is not dimmed";
    // One pixel could be a gap between letters, so the whole line is checked too: of 400 bright
    // pixels fewer than 100 may remain.
    EXPECT_LT(Bright(open, line), Bright(hud, line) / 4);
}

}  // namespace
