#pragma once
// The elite pack's standing benefit inside the shop: a bundle of money, diamonds and tickets from
// remote "shop_offers", claimed again every elitePackClaimHour hours. While the panel shows, the
// claim date is checked every `frequency` seconds; the button opens at such a check after the
// date, or at once when the panel is enabled after it.
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/rewards/claims/ClaimPanel.h"
#include "game/shell/IEliteClaimPanel.h"
#include "game/state/analytics/EventOutcome.h"
#include "game/state/remote/OfferRemoteItem.h"

namespace Game::Scripts {

class EliteClaimPanel : public ClaimPanel, public IEliteClaimPanel {
public:
    std::string offerKey;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> moneyIcon, diamondIcon, ticketIcon;
    engine::Ref<engine::TextMeshProUGUI> moneyValueText, diamondValueText, ticketValueText;
    float frequency = 120.0f;
    std::string id = "elite_claim";

    // The shop opened.
    void OnShow() override;
    // Developer: the next date check comes within half a second.
    void CheatTime() override { _timer = frequency - 0.5f; }

    void OnClaimButtonClicked() override;
    // Without a bundle entry the button stays off.
    void SetButtonParams() override;
    SystemTime GetPersistDataDateTime() override;

    bool hasOffer() const { return _offerRemoteItem.has_value(); }

    void OnEnable() override;
    void Start() override;
    void Update() override { CheckElitePack(); }

protected:
    // The date passed while the panel shows: "CLAIM", the button waits for the next check.
    void OnCountdownEnded() override { SetText("CLAIM", bottomText.Get()); }

private:
    void SetOfferItem();
    void SetEliteValues(int money, int diamond, int ticket);
    static void SetEliteText(std::optional<int> value, engine::TextMeshProUGUI* text, engine::Image* icon);
    void SetActiveButton();
    void CheckElitePack();
    void SendEvent(std::optional<Managers::EventOutcome> outcome);

    std::optional<ZorvStudio::RemoteConfigs::OfferRemoteItem> _offerRemoteItem;
    float _timer = 0.0f;
    bool _isElitePackBought = false;
};

}  // namespace Game::Scripts
