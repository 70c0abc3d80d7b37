/*
 * Registers itself for the menu in Awake, then builds the currency index in Start, so CounterOf
 * finds nothing before Start has run.
 */
#include "game/shell/hud/CurrencyUIController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/shell/MenuCalls.h"

namespace Game::Scripts {

void CurrencyUIController::Awake() { SetMenuCurrencyUIController(this); }

void CurrencyUIController::Start() {
    // emplace leaves an existing entry alone, so with two counters for one currency the earlier in
    // the list wins.
    for (const engine::Ref<CurrencyUI>& ref : currencyUis) {
        CurrencyUI* counter = ref.Get();
        if (!counter) continue;
        // A second counter for one currency is a scene fault: the first one stays.
        if (!currencyUisDic.emplace(counter->currency, ref).second)
            engine::Log::Error(engine::StrCat("CurrencyUIController: ", counter->gameObject()->name(),
                                              " shows a currency that another counter already shows; ignored"));
    }
}

void CurrencyUIController::ShakeMoney() {
    if (CurrencyUI* counter = CounterOf(moneyCurrency)) counter->ShakeMoney();
}

CurrencyUI* CurrencyUIController::CounterOf(const CurrencyPtr& currency) const {
    // The map orders shared pointers by address: the caller must pass the same Currency object,
    // not an equal copy.
    auto it = currencyUisDic.find(currency);
    return it == currencyUisDic.end() ? nullptr : it->second.Get();
}

}  // namespace Game::Scripts
