/*
 * Runs the shop screen from opening to closing, including the scroll to a section and the hand
 * pointer hints. OnOpen checks that the shop may open, lets a due hint replace the requested
 * section, starts the scroll and then switches off the screens behind it; Close switches those
 * back on. The scroll is a delayed tween that the position checker can cut short through
 * StopScroll. A hint moves from its start method to PlaceHand and ends in its Finish method,
 * reached by the offer's event or by the hand going out of range. The field tutorialType tells
 * which hint is running, and the subscription flags keep handlers from being attached twice.
 */
#include "game/shell/shop/IAPShop.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/FadeScreen.h"
#include "game/shell/MenuCalls.h"
#include "game/shell/shop/IapController.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using Managers::EventOutcome;
using Managers::GameManager;
using Managers::PersistManager;
using Managers::UnlockCategory;

namespace {

// Gives the word that SendShopEvent reports for a category. The switch has no default, so a value
// outside the listed ones falls through to an empty string.
std::string_view UnlockCategoryName(UnlockCategory category) {
    switch (category) {
        case UnlockCategory::Offer:
            return "offer";
        case UnlockCategory::Button:
            return "button";
        case UnlockCategory::Banner:
            return "banner";
        case UnlockCategory::Skin:
            return "skin";
    }
    return "";
}

}  // namespace

void IAPShop::Awake() { BuildSections(); }

// Rebuilds the section lookup from scratch, so it can run in both Awake and Start. When two groups
// name the same section, the later one wins.
void IAPShop::BuildSections() {
    _shopPartDic.clear();
    for (const ShopPartGroup& group : shopPartGroups) _shopPartDic[group.shopPart] = group;
}

// A screen whose links were set after it woke (built into a live holder) takes them here.
void IAPShop::Start() {
    // Both calls repeat work that Awake and OnEnable may have done already. The lookup is cleared
    // first and the checker is compared with the remembered one, so the repetition leaves no
    // duplicates.
    BuildSections();
    ListenToChecker();
    SendShopEvent(std::nullopt, EventOutcome::Show);
    SetMenuCurrencyFloaters(moneyFloater.Get(), diamondFloater.Get(), ticketFloater.Get());
    if (ClaimHandController* hand = claimHandController.Get())
        hand->onOutOfRange.Attach(this, &IAPShop::OnHandOutOfRange);
}

void IAPShop::OnEnable() { ListenToChecker(); }

// Start and OnEnable both come here, in either case with a checker that may still be unset.
// Remembering the checker already attached to keeps StopScroll from being registered twice on it.
void IAPShop::ListenToChecker() {
    RectChecker* checker = rectChecker.Get();
    if (!checker || _listenedChecker.Get() == checker) return;
    checker->onPositionPass.Attach(this, &IAPShop::StopScroll);
    _listenedChecker = checker;
}

// Detaches from the remembered checker, not from rectChecker, since that field may have been
// pointed elsewhere meanwhile. Clearing the memory lets the next OnEnable attach again.
void IAPShop::OnDisable() {
    if (RectChecker* checker = _listenedChecker.Get()) checker->onPositionPass.Detach(this, &IAPShop::StopScroll);
    _listenedChecker = nullptr;
}

// ---- opening and closing

bool IAPShop::IsShopOpen() const {
    // Without a linked panel the shop counts as closed, which also makes Close return at once.
    const engine::GameObject* screen = panel.Get();
    return screen && screen->activeSelf();
}

// Does nothing when the shop is already open, when its canvas is missing, disabled or inactive, or
// when the remote configuration lists no shop offers. These checks come before any change, so a
// refused opening leaves the other screens and the hints as they were.
void IAPShop::OnOpen(ShopPart part, bool ignoreTutorial) {
    if (IsShopOpen()) return;
    const engine::Canvas* canvas = iapCanvas.Get();
    if (!canvas || !canvas->enabled() || !canvas->gameObject()->activeInHierarchy()) return;
    if (ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().shopOffers.empty()) return;
    if (engine::GameObject* mark = markObject.Get()) mark->SetActive(false);
    if (!ignoreTutorial) {
        // The money hint is tried first, and the diamond hint is considered only if it does not
        // start. Either one overrides the caller's section, so this must be settled before the
        // scroll is requested below.
        if (TryStartMoneyTutorial())
            part = ShopPart::Money;
        else if (IsDiamondTutorialActive())
            part = ShopPart::Diamond;
    }
    // SendShopEvent reads this shared category, so events sent from here on are reported as
    // "offer" until something changes it.
    GameManager::Instance()->currentUnlockCategory = UnlockCategory::Offer;
    ScrollContentByType(part, true, kOpenScrollDelay);
    if (ZorvStudio::PanelFader* fader = panelFader.Get()) fader->SetFade(false, true);
    for (const auto& offer : iapOffers)
        if (IAPOffer* o = offer.Get()) o->OnOpen();
    for (const auto& object : dependencyObjects)
        if (engine::GameObject* go = object.Get()) go->SetActive(false);
    for (const auto& canvasRef : dependencyCanvases)
        if (engine::Canvas* c = canvasRef.Get()) c->SetEnabled(false);
    if (IEliteClaimPanel* elite = IapController::Instance()->eliteClaimPanel.Get()) elite->OnShow();
}

void IAPShop::OnShopIconClicked() {
    OnOpen(ShopPart::Top, false);
    SendFirstClick();
}

void IAPShop::OpenAndScrollByIndex(int index) {
    // The cast relies on the numbers of ShopPart: 2 becomes Diamond, while 0 or 5 falls back to
    // Top. Renumbering that enum would change what callers open.
    const ShopPart part = index >= 1 && index <= 3 ? static_cast<ShopPart>(index) : ShopPart::Top;
    OnOpen(part, false);
    SendFirstClick();
}

// Sends the Click event once, guarded by a flag in the saved preferences. Callers run it after
// OnOpen, so an opening that succeeded has already set the category being reported.
void IAPShop::SendFirstClick() const {
    PersistManager* prefs = PersistManager::Instance();
    if (prefs->isClickEventSent()) return;
    prefs->SetIsClickEventSent(true);
    SendShopEvent(std::nullopt, EventOutcome::Click);
}

void IAPShop::Close() {
    if (!IsShopOpen()) return;
    // Closing ends the diamond hint for the life of this object, even if it was never shown,
    // because the finished flag is not reset.
    FinishDiamondTutorial();
    if (ZorvStudio::PanelFader* fader = panelFader.Get()) fader->SetFade(true, true);
    PersistManager* prefs = PersistManager::Instance();
    prefs->SetShopClosedWithoutPurchasingCount(prefs->shopClosedWithoutPurchasingCount() + 1);
    SendShopEvent(std::nullopt, EventOutcome::Skip);
    IapController::Instance()->OnBackFromShop();
    for (const auto& object : dependencyObjects)
        if (engine::GameObject* go = object.Get()) go->SetActive(true);
    for (const auto& canvasRef : dependencyCanvases)
        if (engine::Canvas* c = canvasRef.Get()) c->SetEnabled(true);
    if (ZorvStudio::FadeScreen* fade = ZorvStudio::FadeScreen::Instance()) fade->SetActiveScreenTouchDisable(false);
}

void IAPShop::SendShopEvent(std::optional<int> level, std::optional<EventOutcome> outcome) const {
    GameManager* game = GameManager::Instance();
    Managers::AnalyticsManager::Instance()->SendEvent(game->currentRoom, "shop",
                                                      std::string(UnlockCategoryName(game->currentUnlockCategory)),
                                                      ZorvStudio::ArcadeIdleSystem::CostType::Other, level, outcome);
}

// ---- scrolling

void IAPShop::ScrollContentByType(ShopPart part, bool startFromTop, float delay) {
    // The jump to the top happens before the section is looked up, so it takes effect even when
    // the section has no anchor and no scroll follows.
    engine::RectTransform* content = scrollContent.Get();
    if (startFromTop && content) content->SetLocalPosition(engine::Vector3::zero);
    auto found = _shopPartDic.find(part);
    if (found == _shopPartDic.end() || !found->second.transform) {
        engine::Log::Warning(engine::StrCat("IAPShop: section ", static_cast<int>(part),
                                            " has no anchor in shopPartGroups; the shop does not scroll."));
        return;
    }
    StartCoroutine(ScrollLater(found->second.transform, delay));
}

// Waits, then resolves the anchor and the content and gives up if either is null. Reading the
// anchor's position only now means the target follows the layout as it stands after the delay.
engine::Routine IAPShop::ScrollLater(engine::Ref<engine::RectTransform> anchorRef, float delay) {
    co_await engine::WaitForSeconds(delay);
    engine::RectTransform* anchor = anchorRef.Get();
    engine::RectTransform* content = scrollContent.Get();
    if (!anchor || !content) co_return;
    // The target is the anchor's distance from the origin, less half its height and the blank
    // margin. An anchor at y -800 with height 200 and a margin of 30 gives 800 - 100 - 30 = 670.
    float target = std::abs(std::abs(anchor->localPosition().y) - anchor->rect().height / 2.0f - blankOffset);
    if (target < 0.0f) target = 0.0f;
    // The checker is switched on just before the move and off again when the move completes. The
    // callback holds its own reference to the checker, so it does not depend on this shop.
    if (RectChecker* checker = rectChecker.Get()) checker->SetEnabled(true);
    engine::DOLocalMoveY(*content, target, scrollDuration).SetId(kScrollTweenId).OnComplete([checkerRef = rectChecker] {
        if (RectChecker* checker = checkerRef.Get()) checker->SetEnabled(false);
    });
}

// Stops by identifier, so no unrelated tween should use kScrollTweenId.
void IAPShop::StopScroll() { engine::Tweens::KillById(kScrollTweenId); }

void IAPShop::ScrollToVector(const engine::Vector3& position) {
    if (engine::RectTransform* content = scrollContent.Get()) content->SetLocalPosition(position);
}

void IAPShop::GetOffers() {
    // Emptied first so that repeated calls do not list an offer twice.
    iapOffers.clear();
    for (IAPOffer* offer : gameObject()->GetComponentsInChildren<IAPOffer>(true)) iapOffers.emplace_back(offer);
}

// ---- hints

bool IAPShop::TryStartMoneyTutorial() {
    // Starts only with enough diamonds for the offer: at a cost of 100, a total of 100 is enough
    // and 99 is not. The saved flag is set at the start, so a hint that is abandoned does not come
    // back.
    IAPOffer* offer = moneyOffer.Get();
    PersistManager* prefs = PersistManager::Instance();
    if (tutorialType == ShopTutorialType::Money || prefs->isShopMoneyTutorialShowed() || !offer) return false;
    if (ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalDiamond() < offer->GetCost()) return false;
    tutorialType = ShopTutorialType::Money;
    prefs->SetIsShopMoneyTutorialShowed(true);
    if (!_isMoneySpentSubscribed) {
        offer->onDiamondSpent.Attach(this, &IAPShop::FinishMoneyTutorial);
        _isMoneySpentSubscribed = true;
    }
    PlaceHand(moneyTutorialPoint.Get());
    return true;
}

// Despite its name, this also starts the hint: the first call that finds a free offer subscribes
// and places the hand. Later calls just return true until the hint is finished or the free offer
// is gone.
bool IAPShop::IsDiamondTutorialActive() {
    IAPOffer* offer = diamondOffer.Get();
    if (_isDiamondTutorialFinished || !offer || !offer->HasFreeOffer()) return false;
    if (_isDiamondClaimSubscribed) return true;
    offer->onFreeClaim.Attach(this, &IAPShop::FinishDiamondTutorial);
    _isDiamondClaimSubscribed = true;
    tutorialType = ShopTutorialType::Diamond;
    PlaceHand(diamondTutorialPoint.Get());
    return true;
}

void IAPShop::PlaceHand(engine::Transform* point) {
    ClaimHandController* hand = claimHandController.Get();
    if (!hand || !point) return;
    // Parenting to the point and zeroing the local position puts the hand exactly on it. Its
    // component stays disabled until EnableHandLater has waited out scrollDuration, although the
    // object is visible at once.
    hand->transform()->SetParent(point, false);
    hand->transform()->SetLocalPosition(engine::Vector3::zero);
    hand->SetEnabled(false);
    hand->gameObject()->SetActive(true);
    StartCoroutine(EnableHandLater());
}

engine::Routine IAPShop::EnableHandLater() {
    co_await engine::WaitForSeconds(scrollDuration);
    if (ClaimHandController* hand = claimHandController.Get()) hand->SetEnabled(true);
}

void IAPShop::HideHand() {
    if (ClaimHandController* hand = claimHandController.Get()) hand->gameObject()->SetActive(false);
}

// The hand reports only that it left its range, so tutorialType decides which hint ends. With no
// hint running the report is ignored.
void IAPShop::OnHandOutOfRange() {
    switch (tutorialType) {
        case ShopTutorialType::Diamond:
            FinishDiamondTutorial();
            break;
        case ShopTutorialType::Money:
            FinishMoneyTutorial();
            break;
        case ShopTutorialType::None:
            break;
    }
}

// Reached from a free claim, from the hand and from Close, so the flag makes every call after the
// first a no-op.
void IAPShop::FinishDiamondTutorial() {
    if (_isDiamondTutorialFinished) return;
    if (_isDiamondClaimSubscribed)
        if (IAPOffer* offer = diamondOffer.Get()) offer->onFreeClaim.Detach(this, &IAPShop::FinishDiamondTutorial);
    _isDiamondClaimSubscribed = false;
    _isDiamondTutorialFinished = true;
    HideHand();
    tutorialType = ShopTutorialType::None;
}

void IAPShop::FinishMoneyTutorial() {
    // Leaves the hand and tutorialType alone unless the money hint is the running one, since
    // diamonds can also be spent after it has ended.
    if (tutorialType != ShopTutorialType::Money) return;
    if (_isMoneySpentSubscribed)
        if (IAPOffer* offer = moneyOffer.Get()) offer->onDiamondSpent.Detach(this, &IAPShop::FinishMoneyTutorial);
    _isMoneySpentSubscribed = false;
    HideHand();
    tutorialType = ShopTutorialType::None;
}

}  // namespace Game::Scripts
