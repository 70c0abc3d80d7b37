/*
 * Builds a closed shop screen and its offers in code, so tests can open and watch it without
 * loading a scene. SetUp prepares the clock, the managers and the registry's sprites; a test then
 * sets remote records, calls MakeShop, and after it MakeOffer, which stores the current shop in
 * the offer. Objects with fields to fill are mostly wired while inactive and switched on last, so
 * their components wake with the links in place. Time moves through Frames, and Sent reads back
 * what was reported to analytics.
 */
#pragma once
// The shop screen as the interface scene builds it (outer interface, fader, canvas, scroll content
// with section anchors, the checker, the hand pointer and its points), offers with their two looks,
// a fixed wall clock, remote offers set per test, and advertisements answered by the test.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ui/PanelFader.h"
#include "game/shell/menus/IAPUI.h"
#include "game/shell/shop/IAPOffer.h"
#include "game/shell/shop/IAPShop.h"
#include "game/shell/shop/IapController.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "tests/game/shell/HudTestSupport.h"
#include "tests/support/game/ScriptedAds.h"

namespace hud_testing {

using Managers::PersistManager;
using ZorvStudio::ArcadeIdleSystem::CurrencyFloater;
using ZorvStudio::RemoteConfigs::OfferRemoteItem;
using namespace std::chrono_literals;

// Rewarded advertisements answered by the test.
using FakeAds = game_testing::ScriptedAds;

// Keeps direct pointers to the parts of an offer, so tests can read texts and sprites without
// searching the hierarchy. The objects belong to the scene and are gone once it destroys them.
struct OfferParts {
    IAPOffer* offer = nullptr;
    struct Look {
        GameObject* group = nullptr;
        engine::TextMeshProUGUI* cost = nullptr;
        engine::TextMeshProUGUI* value = nullptr;
        engine::Image* bigIcon = nullptr;
        engine::Image* buttonImage = nullptr;
        engine::Button* button = nullptr;
        GameObject* mark = nullptr;
    } priced, free;
    // Compares addresses, not contents: index 1 is the free look because MakeOffer adds the priced
    // one first. Any other result of offerGroup(), null included, reads as priced.
    const Look& shown() const { return offer->offerGroup() == &offer->offerGroups[1] ? free : priced; }
};

class ShopTest : public HudTest {
protected:
    // 2026-12-26 12:00:00 UTC, local time the same.
    static constexpr std::chrono::sys_seconds kNow{std::chrono::seconds(1798286400)};

    FakeAds* ads = nullptr;
    PersistManager* prefs = nullptr;
    Managers::GameManager* game = nullptr;
    // This pointer and those below stay null until MakeShop runs, and a second MakeShop points
    // them at the new screen.
    IAPShop* shop = nullptr;
    IAPUI* ui = nullptr;
    GameObject* panel = nullptr;
    engine::Canvas* canvas = nullptr;
    ZorvStudio::PanelFader* fader = nullptr;
    engine::RectTransform* content = nullptr;
    ClaimHandController* hand = nullptr;

    void SetUp() override {
        engine::Clock::SetLocalOffset(0min);
        engine::Clock::SetUtcNow(kNow);
        prefs = PersistManager::Instance();
        GameObject* adsObject = GameObject::Create("Ads");
        ads = adsObject->AddComponent<FakeAds>();
        GameObject* gm = GameObject::Create("GameManager");
        // Held inactive until the advertisements are assigned, so the manager's activation already
        // finds them. AdsManager is given the same fake further down, so both routes get the
        // answers a test scripts.
        gm->SetActive(false);
        game = gm->AddComponent<Managers::GameManager>();
        game->appLovinMaxManager = ads;
        gm->SetActive(true);
        Managers::AdsManager::Init(ads);
        auto* registry = IapController::Instance();
        registry->moneyLevelSprites2 = {engine::Sprite("money1"), engine::Sprite("money2")};
        registry->diamondLevelSprites = {engine::Sprite("diamond1"), engine::Sprite("diamond2")};
        registry->ticketLevelSprites2 = {engine::Sprite("ticket1")};
    }

    static OfferRemoteItem Record(const std::string& json) { return engine::Json::parse(json).get<OfferRemoteItem>(); }
    void SetOffer(const std::string& key, const std::string& json) {
        // Writes into the shared configuration, replacing nothing but this key's entry in the
        // test's view. Set records before making the offers that are to read them at activation.
        ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().shopOffers.Set(key, Record(json));
    }

    // An offer entry with its priced and free looks, enabled unless `parent` is inactive.
    OfferParts MakeOffer(const std::string& key, engine::Transform* parent = nullptr) {
        OfferParts parts;
        GameObject* go = GameObject::CreateWith<engine::RectTransform>("offer " + key, parent);
        go->SetActive(false);
        parts.offer = go->AddComponent<IAPOffer>();
        parts.offer->offerKey = key;
        parts.offer->freeKey = key + "_id";
        parts.offer->parent = go;
        parts.offer->shop = shop;
        // The order is fixed: priced becomes offerGroups[0] and free offerGroups[1], which is what
        // shown() relies on.
        for (OfferParts::Look* look : {&parts.priced, &parts.free}) {
            const std::string name = look == &parts.priced ? "priced" : "free";
            auto child = [&](const std::string& what, engine::Transform* under) {
                return GameObject::CreateWith<engine::RectTransform>(name + " " + what, under);
            };
            look->group = child("group", go->transform());
            look->cost = child("cost", look->group->transform())->AddComponent<engine::TextMeshProUGUI>();
            look->value = child("value", look->group->transform())->AddComponent<engine::TextMeshProUGUI>();
            look->bigIcon = child("icon", look->group->transform())->AddComponent<engine::Image>();
            GameObject* buttonObject = child("button", look->group->transform());
            // The image and the button share one object, so a sprite set through buttonImage is
            // the look of the button that gets clicked; the mark hangs beneath it.
            look->buttonImage = buttonObject->AddComponent<engine::Image>();
            look->button = buttonObject->AddComponent<engine::Button>();
            look->mark = child("mark", buttonObject->transform());
            OfferGroup group;
            group.groupObject = look->group;
            group.costText = look->cost;
            group.valueText = look->value;
            group.bigIcon = look->bigIcon;
            group.buttonImage = look->buttonImage;
            group.button = look->button;
            group.buttonIconObject = look->mark;
            group.activeButtonSprite = engine::Sprite("active");
            group.passiveButtonSprite = engine::Sprite("passive");
            parts.offer->offerGroups.push_back(group);
        }
        // Switched on after both groups are filled. Under an inactive parent, such as the content
        // of a closed shop, the offer is not enabled until the panel opens.
        go->SetActive(true);
        return parts;
    }

    // Floaters that credit at once, each in its own currency.
    CurrencyFloater* Floater(const std::string& name, std::shared_ptr<Currency> currency) {
        auto* floater = GameObject::Create(name)->AddComponent<CurrencyFloater>();
        floater->currency = std::move(currency);
        floater->SetMoneySending(true);
        return floater;
    }

    // The screen, closed, with anchors for Money (y -500, height 200), Diamond (-1200, 300) and
    // Ticket (-2000, 100) and Top at 0.
    void MakeShop() {
        // The root stays inactive during the whole build, because the shop, the interface and the
        // fader refer to each other and to children that are created later.
        GameObject* root = GameObject::CreateWith<engine::RectTransform>("IAPUI");
        root->SetActive(false);
        canvas = root->AddComponent<engine::Canvas>();
        ui = root->AddComponent<IAPUI>();
        GameObject* shopObject = GameObject::CreateWith<engine::RectTransform>("IAPShop", root->transform());
        shop = shopObject->AddComponent<IAPShop>();
        ui->iapShop = shop;
        shop->iapUi = ui;
        shop->iapCanvas = canvas;
        panel = GameObject::CreateWith<engine::RectTransform>("Panel", shopObject->transform());
        // Its own active flag is off, so activating the root at the end leaves the panel dark:
        // this is the closed state the tests start from.
        panel->SetActive(false);
        shop->panel = panel;
        fader = shopObject->AddComponent<ZorvStudio::PanelFader>();
        fader->panel = panel->transform();
        shop->panelFader = fader;
        content = static_cast<engine::RectTransform*>(
            GameObject::CreateWith<engine::RectTransform>("Content", panel->transform())->transform());
        shop->scrollContent = content;
        struct Anchor {
            ShopPart part;
            float y, height;
        };
        // Positions run downwards, hence the negative values. The screen tests derive their scroll
        // targets from them, for example 500 - 200 / 2 - 30 = 370 for Money, and one test removes
        // Ticket as the last entry, so keep the order and numbers in step.
        for (const Anchor& a : std::vector<Anchor>{{ShopPart::Top, 0, 0},
                                                   {ShopPart::Money, -500, 200},
                                                   {ShopPart::Diamond, -1200, 300},
                                                   {ShopPart::Ticket, -2000, 100}}) {
            auto* rect = static_cast<engine::RectTransform*>(
                GameObject::CreateWith<engine::RectTransform>("anchor", content)->transform());
            rect->SetAnchoredPosition(engine::Vector2(0, a.y));
            rect->SetSizeDelta(engine::Vector2(100, a.height));
            shop->shopPartGroups.push_back({a.part, rect});
        }
        shop->moneyUI = MakeCounter("shop money", money, panel->transform());
        shop->diamondUI = MakeCounter("shop diamond", diamond, panel->transform());
        shop->ticketUI = MakeCounter<TicketUI>("shop ticket", ticket, panel->transform());
        shop->moneyFloater = Floater("money floater", money);
        shop->diamondFloater = Floater("diamond floater", diamond);
        shop->ticketFloater = Floater("ticket floater", ticket);
        GameObject* handObject = GameObject::CreateWith<engine::RectTransform>("Hand", panel->transform());
        handObject->SetActive(false);
        hand = handObject->AddComponent<ClaimHandController>();
        shop->claimHandController = hand;
        // Both points hang under the content and so travel with it; a hand parented to one keeps
        // pointing at the same place during a scroll.
        shop->diamondTutorialPoint =
            GameObject::CreateWith<engine::RectTransform>("diamond point", content)->transform();
        shop->moneyTutorialPoint = GameObject::CreateWith<engine::RectTransform>("money point", content)->transform();
        GameObject* checkerObject = GameObject::Create("Checker", root->transform());
        auto* checker = checkerObject->AddComponent<RectChecker>();
        // The component starts disabled on an active object, so it checks nothing until something
        // enables it.
        checker->SetEnabled(false);
        shop->rectChecker = checker;
        root->SetActive(true);
        menu->iapui = ui;
    }

    // Analytics design events whose name holds `part`.
    std::vector<std::string> Sent(const std::string& part) const {
        // Keeps the journal's order and duplicates, so a test can compare sequences as well as
        // counts. The match is a plain substring, and events of other services are skipped.
        std::vector<std::string> lines;
        for (const auto& e : engine::PlatformSystem::Current().analytics().journal().entries())
            if (e.service == "design" && e.name.find(part) != std::string::npos) lines.push_back(e.name);
        return lines;
    }

    static engine::SystemTime Now() { return engine::Clock::Now(); }
    int Diamonds() const { return IdleInventory::TotalDiamond(); }
    // Rounds to the nearest whole frame, because plain truncation could lose one when the division
    // lands just below an integer: with frames of 1/60 s, 0.7 s should give 42, not 41.
    void Frames(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }
};

}  // namespace hud_testing
