#pragma once
// The shop screen: a full-screen panel of offers scrolled by sections, with the three counters
// where flying currency lands and the floaters that fly it there. It opens from the HUD's button or
// at a section from other screens, and gives two one-time hints with a hand pointer (the free
// diamonds, once per run while unclaimed; the first money pack, once per install).
//
// Sections: fields; opening and closing; scrolling; hints.
#include <map>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/PanelFader.h"
#include "game/carrying/money/CurrencyFloater.h"
#include "game/shell/hud/CurrencyUI.h"
#include "game/shell/onboarding/ClaimHandController.h"
#include "game/shell/shop/IAPOffer.h"
#include "game/shell/shop/ShopPart.h"
#include "game/shell/shop/ShopPartGroup.h"
#include "game/shell/ui/RectChecker.h"
#include "game/state/analytics/EventOutcome.h"

namespace Game::Scripts {

class IAPUI;

class IAPShop : public engine::MonoBehaviour {
public:
    static constexpr int kScrollTweenId = 46;
    static constexpr float kOpenScrollDelay = 0.15f;

    // ---- fields
    engine::Ref<engine::RectTransform> scrollContent;
    engine::Ref<ZorvStudio::PanelFader> panelFader;
    engine::Ref<IAPUI> iapUi;
    engine::Ref<engine::Canvas> iapCanvas;  // the shop opens only while it is enabled and active
    engine::Ref<engine::GameObject> markObject;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::CurrencyFloater> moneyFloater, diamondFloater, ticketFloater;
    engine::Ref<CurrencyUI> moneyUI, diamondUI, ticketUI;
    std::vector<engine::Ref<IAPOffer>> iapOffers;
    std::vector<engine::Ref<engine::GameObject>> dependencyObjects;  // hidden while open
    std::vector<engine::Ref<engine::Canvas>> dependencyCanvases;     // disabled while open
    std::vector<ShopPartGroup> shopPartGroups;
    engine::Ref<RectChecker> rectChecker;  // stops a scroll at the content's end
    float blankOffset = 30.0f;
    float scrollDuration = 1.0f;            // also the hand pointer's delay
    engine::Ref<engine::GameObject> panel;  // open means active
    engine::Ref<IAPOffer> diamondOffer, moneyOffer;
    engine::Ref<ClaimHandController> claimHandController;
    engine::Ref<engine::Transform> diamondTutorialPoint, moneyTutorialPoint;
    ShopTutorialType tutorialType = ShopTutorialType::None;

    void Awake() override;
    // Sends the Show event, hands the floaters to the menu manager, listens to the hand pointer.
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // ---- opening and closing
    void OnOpen(ShopPart part, bool ignoreTutorial);
    void Open() { OnOpen(ShopPart::Top, false); }
    void OnShopIconClicked();
    // 1, 2 and 3 open at those sections, anything else at the top.
    void OpenAndScrollByIndex(int index);
    void Close();
    bool IsShopOpen() const;
    void SendShopEvent(std::optional<int> level, std::optional<Managers::EventOutcome> outcome) const;

    // ---- scrolling
    void ScrollContentByType(ShopPart part, bool startFromTop, float delay);
    void ScrollToVector(const engine::Vector3& position);
    // Refills iapOffers with every offer below the shop.
    void GetOffers();

    bool isDiamondTutorialFinished() const { return _isDiamondTutorialFinished; }

private:
    void BuildSections();
    void ListenToChecker();
    void SendFirstClick() const;
    engine::Routine ScrollLater(engine::Ref<engine::RectTransform> anchor, float delay);
    void StopScroll();

    // ---- hints
    // Starts the money hint when it is due; true when it started.
    bool TryStartMoneyTutorial();
    bool IsDiamondTutorialActive();
    void PlaceHand(engine::Transform* point);
    engine::Routine EnableHandLater();
    void HideHand();
    void OnHandOutOfRange();
    void FinishDiamondTutorial();
    void FinishMoneyTutorial();

    std::map<ShopPart, ShopPartGroup> _shopPartDic;
    bool _isDiamondTutorialFinished = false;
    bool _isDiamondClaimSubscribed = false;
    bool _isMoneySpentSubscribed = false;
    engine::Ref<RectChecker> _listenedChecker;
};

}  // namespace Game::Scripts
