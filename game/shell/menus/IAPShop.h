#pragma once
// The shop screen's counters, where flying currency lands, and the floaters that fly it there.
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/carrying/money/CurrencyFloater.h"
#include "game/shell/hud/CurrencyUI.h"

namespace Game::Scripts {

class IAPShop : public engine::MonoBehaviour {
public:
    engine::Ref<CurrencyUI> moneyUI, diamondUI, ticketUI;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::CurrencyFloater> moneyFloater, diamondFloater, ticketFloater;

    // Hands the floaters to the menu manager.
    void Start() override;
};

}  // namespace Game::Scripts
