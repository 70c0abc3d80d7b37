/*
 * Assembles a wallet object from optional parts and hands back pointers to its three components.
 * The object stays inactive while the references, the events and the inventory are added and
 * filled, and is activated last, because waking reads what was set before. The pointers in the
 * result are plain ones into the created object and own nothing.
 */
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

Wallet MakeWallet(WalletParts parts) {
    engine::GameObject* go = engine::GameObject::Create("Wallet");
    // Must come before the first AddComponent; on an active object the inventory would wake before
    // its splash is set.
    go->SetActive(false);
    Wallet made;
    made.references = go->AddComponent<IdleReferences>();
    made.references->moneyCurrency = parts.money ? parts.money : MakeCurrency("money");
    made.references->diamondCurrency = parts.diamond ? parts.diamond : MakeCurrency("diamond");
    made.references->ticketCurrency = parts.ticket ? parts.ticket : MakeCurrency("ticket");
    made.references->pizzaCurrency = parts.pizza ? parts.pizza : MakeCurrency("pizza");
    // A given list is used as it stands, even if it lacks some of the four currencies. Otherwise
    // the order is money, diamond, ticket, pizza, and the entries are the same shared objects as
    // the single fields.
    made.references->currencies =
        !parts.currencies.empty()
            ? parts.currencies
            : std::vector<std::shared_ptr<Currency>>{made.references->moneyCurrency, made.references->diamondCurrency,
                                                     made.references->ticketCurrency, made.references->pizzaCurrency};
    made.references->characters = std::move(parts.characters);
    made.events = go->AddComponent<IdleEvents>();
    made.events->onCharacterLevelUpgrade = std::make_shared<CharacterItemEvent>();
    made.events->onBuildingLevelUpgrade = std::make_shared<ZorvStudio::ObjectEvent>();
    made.events->onBuildingUnlock = std::make_shared<ZorvStudio::ObjectEvent>();
    made.inventory = go->AddComponent<IdleInventory>();
    if (parts.splash) made.inventory->splash = parts.splash;
    go->SetActive(true);
    return made;
}

}  // namespace game_testing
