/*
 * Sets up a small HUD world and gives tests helpers to build counters and controllers in it and to
 * step time. Both helpers create an inactive object, fill in its references and then activate it,
 * so start-up code never meets a half-wired component. The world itself comes from member
 * initialisers, which makes their order part of the setup.
 */
#pragma once
// A fresh engine with the wallet (money, diamond and ticket), the menu manager, and counters on a
// canvas for the HUD tests.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/shell/hud/CurrencyUI.h"
#include "game/shell/hud/CurrencyUIController.h"
#include "game/shell/hud/TicketUI.h"
#include "game/shell/menus/MenuManager.h"
#include "game/state/catalogue/CharacterItemEvent.h"
#include "game/state/catalogue/IdleReferences.h"
#include "game/state/wallet/IdleEvents.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/WalletFixture.h"

namespace hud_testing {

using namespace Game::Scripts;
using engine::GameObject;
using ZorvStudio::ArcadeIdleSystem::Currency;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

// A fixed step makes timings exact to the frame: 12 frames are 0.2 s.
constexpr float kFrame = 1.0f / 60.0f;

using game_testing::MakeCurrency;

class HudTest : public ::testing::Test {
protected:
    // Members are built from top to bottom and destroyed in reverse. The folder must precede the
    // engine that is given its path, and the engine and the currencies must precede the wallet and
    // the menu manager.
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    std::shared_ptr<Currency> money = MakeCurrency("money");
    std::shared_ptr<Currency> diamond = MakeCurrency("diamond");
    std::shared_ptr<Currency> ticket = MakeCurrency("ticket");
    std::shared_ptr<Currency> pizza = MakeCurrency("pizza");
    IdleInventory* wallet = MakeWallet();
    MenuManager* menu = MenuManager::Instance();

    void Frame(int n = 1) { engine.Run(n, kFrame); }

    // Called from a member initialiser, so it may only use members declared above wallet.
    IdleInventory* MakeWallet() {
        return game_testing::MakeWallet({.money = money, .diamond = diamond, .ticket = ticket, .pizza = pizza})
            .inventory;
    }

    // A counter with its text, icon and group under `parent`, active at once.
    template <typename T = CurrencyUI>
    T* MakeCounter(const std::string& name, std::shared_ptr<Currency> currency, engine::Transform* parent = nullptr) {
        // Creating the object with a RectTransform is what makes the static_cast below valid.
        GameObject* go = GameObject::CreateWith<engine::RectTransform>(name, parent);
        go->SetActive(false);
        auto* counter = go->AddComponent<T>();
        counter->currency = std::move(currency);
        counter->groupRect = static_cast<engine::RectTransform*>(go->transform());
        counter->text = GameObject::CreateWith<engine::RectTransform>(name + " text", go->transform())
                            ->AddComponent<engine::TextMeshProUGUI>();
        counter->icon = GameObject::CreateWith<engine::RectTransform>(name + " icon", go->transform())->transform();
        go->SetActive(true);
        return counter;
    }

    // The controller over counters, started.
    CurrencyUIController* MakeController(std::initializer_list<CurrencyUI*> counters) {
        GameObject* go = GameObject::Create("CurrencyUIController");
        go->SetActive(false);
        auto* controller = go->AddComponent<CurrencyUIController>();
        // Order counts: when two counters share a currency, the controller keeps the earlier one.
        for (CurrencyUI* c : counters) controller->currencyUis.emplace_back(c);
        controller->moneyCurrency = money;
        go->SetActive(true);
        return controller;
    }

    static std::string Text(CurrencyUI* c) { return c->text->text(); }
};

}  // namespace hud_testing
