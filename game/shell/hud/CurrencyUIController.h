#pragma once
// Indexes the counters by currency for the menu manager and the flying currency.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/shell/hud/CurrencyUI.h"

namespace Game::Scripts {

class CurrencyUIController : public engine::MonoBehaviour {
public:
    using CurrencyPtr = std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency>;

    std::vector<engine::Ref<CurrencyUI>> currencyUis;
    std::map<CurrencyPtr, engine::Ref<CurrencyUI>> currencyUisDic;  // filled at start
    engine::Event<> onTicketChanged;
    CurrencyPtr moneyCurrency;

    void Awake() override;
    void Start() override;

    void ShakeMoney();
    // The live counter of a currency, or null.
    CurrencyUI* CounterOf(const CurrencyPtr& currency) const;
};

}  // namespace Game::Scripts
