#pragma once
// The mini producer's payment popup: the progress of the advertisements watched, the payment row,
// and the looks before and after the payment.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/ui/Popup.h"
#include "minigames/motorbike/PizzaCurrencyGroupController.h"

namespace Game::Scripts {

class MotorMiniGameManager;

class PizzaProducerPopup : public ZorvStudio::Popup {
public:
    engine::Ref<engine::Image> fillImage;
    std::vector<engine::Ref<engine::GameObject>> readyObject;    // shown once paid
    std::vector<engine::Ref<engine::GameObject>> unreadyObject;  // shown before
    float popupTweenDelay = 0.5f;
    engine::Ref<PizzaCurrencyGroupController> currencyGroupController;

    void Initialize(MotorMiniGameManager& manager);
    void SetValues(int rewardAmount, int ticketAmount);
    void SetReady(bool b);
    bool isShowing() const { return state == State::Showing; }
};

}  // namespace Game::Scripts
