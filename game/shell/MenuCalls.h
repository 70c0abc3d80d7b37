#pragma once
// What the HUD counters and the shop ask of the menu manager, declared below both so they need not
// include the menus (which include them). Defined with the menu manager; each goes through
// MenuManager::Instance(), so it answers null or does nothing only while the game quits.
#include "game/state/catalogue/CurrencyType.h"

namespace ZorvStudio::ArcadeIdleSystem {
class CurrencyFloater;
}

namespace Game::Scripts {

class CurrencyUIController;
class IAPShop;

void SetMenuCurrencyUIController(CurrencyUIController* controller);
CurrencyUIController* MenuCurrencyUIController();
void SetMenuCurrencyFloaters(ZorvStudio::ArcadeIdleSystem::CurrencyFloater* money,
                             ZorvStudio::ArcadeIdleSystem::CurrencyFloater* diamond,
                             ZorvStudio::ArcadeIdleSystem::CurrencyFloater* ticket);
// The floater that flies the currency's amount to its counter.
ZorvStudio::ArcadeIdleSystem::CurrencyFloater* MenuCurrencyFloater(ZorvStudio::ArcadeIdleSystem::CurrencyType currency);
IAPShop* MenuIapShop();

}  // namespace Game::Scripts
