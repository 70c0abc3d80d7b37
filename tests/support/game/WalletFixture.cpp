#include "tests/support/game/WalletFixture.h"

#include "engine/core/GameObject.h"
#include "framework/core/events/ObjectEvent.h"
#include "game/state/catalogue/CharacterItemEvent.h"

namespace game_testing {

using namespace ZorvStudio::ArcadeIdleSystem;

std::shared_ptr<Currency> MakeCurrency(const std::string& id) {
    auto currency = std::make_shared<Currency>();
    currency->id = id;
    return currency;
}

Wallet MakeWallet(WalletSpec spec) {
    engine::GameObject* go = engine::GameObject::Create("Wallet");
    go->SetActive(false);
    Wallet made;
    made.references = go->AddComponent<IdleReferences>();
    made.references->moneyCurrency = spec.money ? spec.money : MakeCurrency("money");
    made.references->diamondCurrency = spec.diamond ? spec.diamond : MakeCurrency("diamond");
    made.references->ticketCurrency = spec.ticket ? spec.ticket : MakeCurrency("ticket");
    made.references->pizzaCurrency = spec.pizza ? spec.pizza : MakeCurrency("pizza");
    made.references->currencies = !spec.currencies.empty()
                                      ? spec.currencies
                                      : std::vector<std::shared_ptr<Currency>>{
                                            made.references->moneyCurrency, made.references->diamondCurrency,
                                            made.references->ticketCurrency, made.references->pizzaCurrency};
    made.references->characters = std::move(spec.characters);
    made.events = go->AddComponent<IdleEvents>();
    made.events->onCharacterLevelUpgrade = std::make_shared<CharacterItemEvent>();
    made.events->onBuildingLevelUpgrade = std::make_shared<ZorvStudio::ObjectEvent>();
    made.events->onBuildingUnlock = std::make_shared<ZorvStudio::ObjectEvent>();
    made.inventory = go->AddComponent<IdleInventory>();
    if (spec.splash) made.inventory->splash = spec.splash;
    go->SetActive(true);
    return made;
}

}  // namespace game_testing
