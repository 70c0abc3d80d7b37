#pragma once
// One row of offers: the offers that have no shown record are hidden, and a row left empty hides
// itself.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/shell/shop/IAPOffer.h"

namespace Game::Scripts {

class IAPOfferItemView : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<IAPOffer>> iapOffers;

    void OnEnable() override;
};

}  // namespace Game::Scripts
