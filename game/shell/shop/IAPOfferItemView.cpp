#include "game/shell/shop/IAPOfferItemView.h"

#include "game/state/remote/RemoteConfigData.h"

namespace Game::Scripts {

void IAPOfferItemView::OnEnable() {
    const auto& offers = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().shopOffers;
    bool anyShown = false;
    for (const auto& ref : iapOffers) {
        IAPOffer* offer = ref.Get();
        if (!offer) continue;
        if (!offers.Contains(offer->offerKey)) offer->gameObject()->SetActive(false);
        // An offer of a kind the shop does not show hides itself as well.
        else if (IAPOffer::IsShownKey(offer->offerKey))
            anyShown = true;
    }
    if (!anyShown) gameObject()->SetActive(false);
}

}  // namespace Game::Scripts
