#include "game/shell/menus/MenuManager.h"

#include "game/shell/hud/TicketUI.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::IdleInventory;
using ZorvStudio::ArcadeIdleSystem::IdleReferences;

namespace {
engine::Transform* IconOf(const engine::Ref<CurrencyUI>& counter) {
    CurrencyUI* ui = counter.Get();
    return ui ? ui->icon.Get() : nullptr;
}
}  // namespace

void MenuManager::RegisterInstance() {
    Singleton::RegisterInstance();
    if (Instance() != this) return;
    if (Managers::ManagerSeams* seams = Managers::ManagerSeams::Current()) seams->menuManager = this;
}

void MenuManager::SetCurrencyFloaters(CurrencyFloater* money, CurrencyFloater* diamond, CurrencyFloater* ticket) {
    moneyFloater = money;
    diamondFloater = diamond;
    ticketFloater = ticket;
}

IAPShop* MenuManager::iapShop() const {
    IAPUI* ui = iapui.Get();
    return ui ? ui->iapShop.Get() : nullptr;
}

void MenuManager::SetActiveCanvases(bool state) {
    for (const engine::Ref<engine::Canvas>& canvas : canvases)
        if (engine::Canvas* c = canvas.Get()) c->SetEnabled(state);
}

void MenuManager::ShakeMoney() {
    if (CurrencyUIController* controller = currencyUIController.Get()) controller->ShakeMoney();
}

MenuManager::CurrencyFloater* MenuManager::GetCurrencyFloater(const std::shared_ptr<Currency>& currency) {
    IdleInventory* wallet = IdleInventory::Instance();
    IdleReferences* refs = nullptr;
    if (wallet) refs = wallet->idleReferences ? wallet->idleReferences.Get() : wallet->GetComponent<IdleReferences>();
    if (refs && currency) {
        if (currency == refs->diamondCurrency) return diamondFloater.Get();
        if (currency == refs->ticketCurrency) return ticketFloater.Get();
    }
    return moneyFloater.Get();
}

engine::Transform* MenuManager::moneyIcon() const {
    IAPShop* shop = iapShop();
    return shop ? IconOf(shop->moneyUI) : nullptr;
}

engine::Transform* MenuManager::diamondIcon() const {
    IAPShop* shop = iapShop();
    return shop ? IconOf(shop->diamondUI) : nullptr;
}

engine::Transform* MenuManager::ticketIcon() const {
    IAPShop* shop = iapShop();
    return shop ? IconOf(shop->ticketUI) : nullptr;
}

bool MenuManager::InitTicketCounter(const std::shared_ptr<Currency>& currency) {
    CurrencyUIController* controller = currencyUIController.Get();
    CurrencyUI* counter = controller ? controller->CounterOf(currency) : nullptr;
    if (!counter) return false;
    if (auto* ticket = dynamic_cast<TicketUI*>(counter)) ticket->InitFirstTime();
    return true;
}

}  // namespace Game::Scripts
