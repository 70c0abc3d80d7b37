#pragma once
// Button targets kept for the scenes' wiring; they do nothing.
#include "engine/core/Behaviour.h"

namespace ZorvStudio {

class EventHandler : public engine::Behaviour {
public:
    void OnShopButtonClicked() {}
    void OnCurrencyButtonClicked() {}
};

}  // namespace ZorvStudio
