#pragma once
// The shop's outer interface; the menu manager reaches the shop screen through it.
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/shell/shop/IAPShop.h"

namespace Game::Scripts {

class IAPUI : public engine::MonoBehaviour {
public:
    engine::Ref<IAPShop> iapShop;

    // Registers as the menu manager's shop interface.
    void Start() override;
    void Display() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
};

}  // namespace Game::Scripts
