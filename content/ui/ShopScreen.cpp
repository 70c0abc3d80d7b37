/*
 * Builds the shop's object tree under the shop object the interface already holds, and gives the
 * shop references to the pieces it drives. Small helpers make cards, rows and markers;
 * BuildShopScreen calls them in an order where later steps reuse earlier results, so the hints and
 * the HUD button come after the cards they refer to. The panel is switched off before its children
 * are added, which lets their components receive their fields before they wake. Taps reach the
 * components through references that are checked on each call.
 */
#include "content/ui/ShopScreen.h"

#include <string>
#include <vector>

#include "content/ui/GameUi.h"
#include "content/ui/HudLayout.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiPalette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/PanelFader.h"
#include "game/rewards/claims/EliteClaimPanel.h"
#include "game/shell/menus/IAPUI.h"
#include "game/shell/menus/MenuManager.h"
#include "game/shell/onboarding/ClaimHandController.h"
#include "game/shell/shop/IAPOffer.h"
#include "game/shell/shop/IAPOfferItemView.h"
#include "game/shell/shop/IAPShop.h"
#include "game/shell/shop/IapController.h"
#include "game/shell/shop/ShopOpener.h"
#include "game/shell/ui/RectChecker.h"

namespace Game::Content::Ui {

namespace {

using namespace Game::Scripts;
using engine::Color;
using engine::GameObject;
using engine::Vector2;

using namespace Palette::Shop;

// The last section, centred at 1520, ends at 1800, so 600 units of content remain below it before
// the end that the bottom anchor marks.
constexpr float kContentHeight = 2400.0f;
// Section centres are 600 apart, so this height leaves a gap of 40: the first spans 40 to 600, the
// second 640 to 1200. Above 600, neighbours would overlap.
constexpr float kSectionHeight = 560.0f;

struct Section {
    ShopPart part;
    const char* title;
    float centre;  // below the content's top
};
// Order matters: BuildShopScreen takes the built sections by index, 0 for money, 1 for diamonds, 2
// for tickets. Reordering would put rows under the wrong header.
const std::vector<Section> kSections{{ShopPart::Money, "MONEY", 320.0f},
                                     {ShopPart::Diamond, "DIAMONDS", 920.0f},
                                     {ShopPart::Ticket, "TICKETS", 1520.0f}};

// A fixed-size rectangle hanging from the content's top centre, `y` below it.
engine::RectTransform* Anchored(const std::string& name, engine::Transform* parent, float y, Vector2 size) {
    // Both anchors sit on one point, so the size delta is the whole size. The offset is negated
    // because y grows upwards: 920 below the top is an anchored position of -920.
    engine::RectTransform* rect = Rect(name, parent, {0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(Vector2(0.0f, -y));
    return rect;
}

// One look of an offer card: the big icon, the value, and the button with its price or claim.
OfferGroup Look(const std::string& name, engine::Transform* card, Color icon, bool free) {
    // The two looks of a card cover the same area, so each gets its own root object, which lets
    // one be shown without the other.
    OfferGroup group;
    GameObject* go = Rect(name, card, Vector2::zero, Vector2::one)->gameObject();
    group.groupObject = go;
    group.bigIcon = Box(name + "Icon", go->transform(), {0.3f, 0.5f}, {0.7f, 0.9f}, icon);
    engine::Button* button =
        TapBox(name + "Button", go->transform(), {0.1f, 0.06f}, {0.9f, 0.3f}, free ? kFreeButton : kBuyButton);
    group.button = button;
    group.buttonImage = button->GetComponent<engine::Image>();
    // The free look writes its value across the button, next to an AD mark, and leaves costText
    // unset. The priced look keeps the value above the button and prints the price on it.
    if (free) {
        group.valueText = Label(name + "Value", button->transform(), Vector2::zero, Vector2::one, "", 48.0f);
        engine::Image* mark =
            Box(name + "AdMark", button->transform(), {0.8f, 0.6f}, {0.98f, 0.98f}, Color(0.9f, 0.2f, 0.6f, 1.0f));
        Label(name + "AdMarkText", mark->transform(), Vector2::zero, Vector2::one, "AD", 26.0f);
        group.buttonIconObject = mark->gameObject();
    } else {
        group.valueText = Label(name + "Value", go->transform(), {0.05f, 0.32f}, {0.95f, 0.48f}, "", 52.0f);
        group.costText = Label(name + "Cost", button->transform(), {0.0f, 0.0f}, {0.72f, 1.0f}, "", 48.0f);
        Box(name + "CostIcon", button->transform(), {0.74f, 0.25f}, {0.9f, 0.75f}, kDiamondIcon);
    }
    group.activeButtonSprite = engine::Sprite("shop_button_active");
    group.passiveButtonSprite = engine::Sprite("shop_button_passive");
    return group;
}

// An offer card under a row; asleep until the shop first opens.
IAPOffer* Card(std::string_view key, engine::Transform* row, Vector2 min, Vector2 max, Color icon, IAPShop* shop) {
    const std::string name(key);
    engine::Image* back = Box("Offer_" + name, row, min, max, kCardBack);
    GameObject* go = back->gameObject();
    auto* offer = go->AddComponent<IAPOffer>();
    // One key fills both fields, so the priced and the free look belong to the same offer.
    offer->offerKey = name;
    offer->freeKey = name;
    offer->parent = go;
    offer->shop = shop;
    // Index 0 is the priced look and index 1 the free one; BuildShopScreen relies on this when it
    // picks the button for each hint.
    offer->offerGroups = {Look(name + "Priced", go->transform(), icon, false),
                          Look(name + "Free", go->transform(), icon, true)};
    // Both looks' buttons call the same handler, so the offer tells the cases apart. The captured
    // Ref makes a tap do nothing once the offer is gone.
    engine::Ref<IAPOffer> ref(offer);
    for (const OfferGroup& group : offer->offerGroups)
        group.button->onClick.Attach([ref] {
            if (IAPOffer* o = ref.Get()) o->OnBuyButtonClicked();
        });
    return offer;
}

// Makes a marker at the centre of a look's button. As the button's child it moves along when the
// content scrolls.
engine::Transform* Point(const std::string& name, const OfferGroup& look) {
    return Rect(name, look.button->transform(), {0.5f, 0.5f}, {0.5f, 0.5f});
}

// A row of offers in a section, with its view that hides offers the remote table lacks.
IAPOfferItemView* Row(const std::string& name, engine::Transform* section) {
    // The row takes the lower 84 percent of its section, about 470 of 560 units; the header starts
    // at 86 percent.
    GameObject* go = Rect(name, section, {0.0f, 0.0f}, {1.0f, 0.84f})->gameObject();
    return go->AddComponent<IAPOfferItemView>();
}

// The elite bundle's panel, a strip under the offers that never scrolls away: the three amounts
// and the dated claim button.
EliteClaimPanel* BuildElitePanel(engine::Transform* panel) {
    // The strip's parent is the panel, not the scrolling content. It ends at 0.13 of the panel's
    // height and the viewport starts at 0.14, so a change to either edge must respect the other.
    engine::RectTransform* root = Rect("ElitePanel", panel, {0.02f, 0.01f}, {0.98f, 0.13f});
    auto* elite = root->gameObject()->AddComponent<EliteClaimPanel>();
    elite->offerKey = std::string(kEliteOffer);
    engine::Image* card = Box("EliteGroup", root, Vector2::zero, Vector2::one, kCardBack);
    elite->group = card->gameObject();
    elite->group->SetActive(false);  // shown once the panel is first enabled
    Label("EliteTitle", card->transform(), {0.01f, 0.62f}, {0.2f, 0.98f}, "ELITE", 40.0f);
    // Ties each amount's look to the two panel fields it fills, through pointers to members, so
    // one loop body can build all three.
    struct Amount {
        const char* name;
        Color color;
        float left;
        engine::Ref<engine::Image> EliteClaimPanel::*icon;
        engine::Ref<engine::TextMeshProUGUI> EliteClaimPanel::*text;
    };
    for (const Amount& a :
         {Amount{"EliteMoney", kMoneyIcon, 0.02f, &EliteClaimPanel::moneyIcon, &EliteClaimPanel::moneyValueText},
          Amount{"EliteDiamond", kDiamondIcon, 0.22f, &EliteClaimPanel::diamondIcon,
                 &EliteClaimPanel::diamondValueText},
          Amount{"EliteTicket", kTicketIcon, 0.42f, &EliteClaimPanel::ticketIcon, &EliteClaimPanel::ticketValueText}}) {
        // Icons are 0.18 wide and start 0.2 apart. The third runs from 0.42 to 0.6, which stays
        // clear of the claim button at 0.64.
        engine::Image* icon = Box(a.name, card->transform(), {a.left, 0.08f}, {a.left + 0.18f, 0.6f}, a.color);
        elite->*a.icon = icon;
        elite->*a.text = Label(std::string(a.name) + "Value", icon->transform(), Vector2::zero, Vector2::one, "", 44.0f,
                               Color(0.08f, 0.1f, 0.14f, 1.0f));
    }
    engine::Button* claim =
        TapBox("EliteClaim", card->transform(), {0.64f, 0.12f}, {0.98f, 0.88f}, kBuyButton, "CLAIM", 48.0f);
    elite->button = claim;
    elite->claimButton = claim;
    // Finds the label that TapBox made for "CLAIM". Inactive objects must be included, because the
    // group and the panel above it are already switched off.
    elite->bottomText = claim->gameObject()->GetComponentInChildren<engine::TextMeshProUGUI>(true);
    elite->useHourFormat = false;
    engine::Ref<EliteClaimPanel> ref(elite);
    claim->onClick.Attach([ref] {
        if (EliteClaimPanel* e = ref.Get()) e->OnClaimButtonClicked();
    });
    return elite;
}

void BuildShopButton(IAPShop* shop, engine::Transform* holder, IAPOffer* moneyPack) {
    engine::Button* button = TapBox("ShopButton", holder, HudLayout::kShop.min, HudLayout::kShop.max,
                                    Color(0.95f, 0.75f, 0.2f, 1.0f), "SHOP", 44.0f);
    GameObject* go = button->gameObject();
    engine::Image* mark =
        Box("ShopMark", go->transform(), {0.82f, 0.7f}, {1.0f, 1.0f}, Color(0.9f, 0.15f, 0.15f, 1.0f));
    shop->markObject = mark->gameObject();
    shop->dependencyObjects.emplace_back(go);
    // The object is off while the opener is added, so the opener wakes with its transform and
    // offer set. The scroll check and the fader below are built the same way.
    go->SetActive(false);
    auto* opener = go->AddComponent<ShopOpener>();
    opener->scaleTransform = go->transform();
    opener->moneyOffer = moneyPack;
    go->SetActive(true);
    engine::Ref<IAPShop> ref(shop);
    button->onClick.Attach([ref] {
        if (IAPShop* s = ref.Get()) s->OnShopIconClicked();
    });
}

}  // namespace

void BuildShopScreen(const GameUiParts& parts) {
    // Everything below hangs from the shop object, so without it the build stops before a single
    // object is made, the registry included.
    IAPShop* shop = parts.shop.Get();
    if (!shop) {
        engine::Log::Error("ShopScreen: \"GameUI\" has no shop object; the shop screen is not built.");
        return;
    }
    engine::Transform* holder = shop->transform();
    GameObject* root = holder->parent() ? holder->parent()->gameObject() : shop->gameObject();

    // The controller gets an object of its own and shares the shop's IAPUI. Its elite panel is
    // assigned further down, once that exists.
    auto* registry = GameObject::Create(std::string(IapController::kObjectName))->AddComponent<IapController>();
    registry->iapUi = shop->GetComponent<IAPUI>();
    registry->moneyLevelSprites2 = {engine::Sprite("shop_money_1"), engine::Sprite("shop_money_2"),
                                    engine::Sprite("shop_money_3")};
    registry->diamondLevelSprites = {engine::Sprite("shop_diamond_1"), engine::Sprite("shop_diamond_2")};
    registry->ticketLevelSprites2 = {engine::Sprite("shop_ticket_1"), engine::Sprite("shop_ticket_2")};
    shop->iapUi = shop->GetComponent<IAPUI>();
    shop->iapCanvas = root->GetComponent<engine::Canvas>();

    // The screen, behind the counters that the holder already shows.
    engine::Image* back = Box("ShopPanel", holder, Vector2::zero, Vector2::one, kShopBack);
    back->transform()->SetAsFirstSibling();
    GameObject* panel = back->gameObject();
    // This has to come before the children are added: cards and the elite panel would otherwise
    // wake with their keys, looks and references still unset.
    panel->SetActive(false);
    shop->panel = panel;
    Label("ShopTitle", panel->transform(), {0.14f, 0.94f}, {0.38f, 0.985f}, "SHOP", 60.0f);
    engine::Button* close = TapBox("ShopClose", panel->transform(), {0.02f, 0.94f}, {0.12f, 0.985f},
                                   Color(0.85f, 0.25f, 0.2f, 1.0f), "X", 52.0f);
    engine::Ref<IAPShop> ref(shop);
    close->onClick.Attach([ref] {
        if (IAPShop* s = ref.Get()) s->Close();
    });

    // The viewport's pivot is its top, so the content at local zero shows from its top.
    // Above the elite strip.
    engine::RectTransform* viewport = Rect("ShopViewport", panel->transform(), {0.0f, 0.14f}, {1.0f, 0.92f});
    viewport->SetPivot(Vector2(0.5f, 1.0f));
    engine::RectTransform* content = Rect("ShopContent", viewport, {0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot(Vector2(0.5f, 1.0f));
    // The anchors span the viewport's width, so a width delta of 0 keeps that width. Both lie on
    // the top edge, so the height is the delta alone, 2400.
    content->SetSizeDelta(Vector2(0.0f, kContentHeight));
    shop->scrollContent = content;
    shop->shopPartGroups.push_back({ShopPart::Top, Anchored("TopAnchor", content, 0.0f, Vector2(10.0f, 0.0f))});
    shop->shopPartGroups.push_back(
        {ShopPart::Bottom, Anchored("BottomAnchor", content, kContentHeight, Vector2(10.0f, 0.0f))});

    std::vector<engine::Transform*> sections;
    for (const Section& s : kSections) {
        engine::RectTransform* section =
            Anchored(std::string(s.title) + "Section", content, s.centre, Vector2(1040.0f, kSectionHeight));
        Label(std::string(s.title) + "Header", section, {0.0f, 0.86f}, {1.0f, 1.0f}, s.title, 56.0f);
        shop->shopPartGroups.push_back({s.part, section});
        sections.push_back(section);
    }
    // Paired cards take 0.02 to 0.49 and 0.51 to 0.98. The lone diamond card keeps the width of
    // 0.47, centred from 0.265 to 0.735.
    IAPOfferItemView* moneyRow = Row("MoneyRow", sections[0]);
    IAPOffer* moneyPack = Card(kMoneyPackOffer, moneyRow->transform(), {0.02f, 0.0f}, {0.49f, 1.0f}, kMoneyIcon, shop);
    IAPOffer* bigPack = Card(kBigMoneyPackOffer, moneyRow->transform(), {0.51f, 0.0f}, {0.98f, 1.0f}, kMoneyIcon, shop);
    moneyRow->iapOffers = {moneyPack, bigPack};
    IAPOfferItemView* diamondRow = Row("DiamondRow", sections[1]);
    IAPOffer* freeDiamond =
        Card(kFreeDiamondOffer, diamondRow->transform(), {0.265f, 0.0f}, {0.735f, 1.0f}, kDiamondIcon, shop);
    diamondRow->iapOffers = {freeDiamond};
    IAPOfferItemView* ticketRow = Row("TicketRow", sections[2]);
    IAPOffer* freeTicket =
        Card(kFreeTicketOffer, ticketRow->transform(), {0.02f, 0.0f}, {0.49f, 1.0f}, kTicketIcon, shop);
    IAPOffer* ticketPack =
        Card(kTicketPackOffer, ticketRow->transform(), {0.51f, 0.0f}, {0.98f, 1.0f}, kTicketIcon, shop);
    ticketRow->iapOffers = {freeTicket, ticketPack};
    // Each card is listed twice, in its row's view and here, and a new one needs both entries. The
    // elite pack is in neither, as it has its own panel.
    shop->iapOffers = {moneyPack, bigPack, freeDiamond, freeTicket, ticketPack};
    shop->diamondOffer = freeDiamond;
    shop->moneyOffer = moneyPack;
    registry->eliteClaimPanel = BuildElitePanel(panel->transform());

    // The hand of the hints, and the band it must stay in: the viewport.
    GameObject* handObject = Box("ShopHand", panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, kHandColor)->gameObject();
    static_cast<engine::RectTransform*>(handObject->transform())->SetSizeDelta(Vector2(70.0f, 90.0f));
    handObject->SetActive(false);
    auto* hand = handObject->AddComponent<ClaimHandController>();
    // The band's two edges belong to the viewport, not the content, so they hold still while the
    // offers scroll.
    hand->upper = Rect("HandUpper", viewport, {0.5f, 1.0f}, {0.5f, 1.0f});
    hand->down = Rect("HandLower", viewport, {0.5f, 0.0f}, {0.5f, 0.0f});
    shop->claimHandController = hand;
    // Each look has its own button, so the index matters: the money hint marks the priced one, the
    // diamond hint the free one.
    shop->moneyTutorialPoint = Point("MoneyHintPoint", moneyPack->offerGroups[0]);
    shop->diamondTutorialPoint = Point("DiamondHintPoint", freeDiamond->offerGroups[1]);

    // A scroll stops once the content's end comes up to the viewport's bottom.
    GameObject* checkerObject = GameObject::Create("ShopScrollEnd", holder);
    checkerObject->SetActive(false);
    auto* checker = checkerObject->AddComponent<RectChecker>();
    checker->follower = Anchored("ContentEnd", content, kContentHeight, Vector2::zero);
    checker->target = Rect("ViewportBottom", viewport, {0.5f, 0.0f}, {0.5f, 0.0f});
    // The object becomes active but the component stays disabled, so no check runs until something
    // enables it for a scroll.
    checker->SetEnabled(false);
    checkerObject->SetActive(true);
    shop->rectChecker = checker;

    // The fader sits beside the panel and not on it, so it stays active while the panel is
    // switched off.
    GameObject* faderObject = GameObject::Create("ShopFader", holder);
    faderObject->SetActive(false);
    auto* fader = faderObject->AddComponent<ZorvStudio::PanelFader>();
    fader->panel = panel->transform();
    fader->images = {back};
    faderObject->SetActive(true);
    shop->panelFader = fader;

    // Below every screen and popup, as the other screens' buttons are; switched with the menu's canvases.
    engine::RectTransform* buttons = OverlayCanvas("ShopButtonCanvas", kHudButtonCanvasOrder);
    // A missing menu is tolerated: the button is still built, and its canvas is just not added to
    // the menu's list.
    if (MenuManager* menu = parts.menu.Get())
        menu->canvases.emplace_back(buttons->gameObject()->GetComponent<engine::Canvas>());
    BuildShopButton(shop, buttons, moneyPack);
}

}  // namespace Game::Content::Ui
