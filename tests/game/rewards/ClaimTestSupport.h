#pragma once
// A claim panel with its fader on a canvas, a reward screen behind it that records its claims,
// the menu's three floaters crediting their currencies (after their delays), and a second
// surface (a popup) to open and close around a pending claim.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "framework/ui/PanelFader.h"
#include "framework/ui/Popup.h"
#include "framework/ui/PopupManager.h"
#include "game/carrying/money/CurrencyFloater.h"
#include "game/rewards/claims/ClaimPanel.h"
#include "game/rewards/claims/RewardController.h"
#include "game/shell/menus/MenuManager.h"
#include "tests/game/rewards/RewardTestSupport.h"

namespace claim_testing {

using namespace Game::Scripts;
using Managers::RoomType;
using ZorvStudio::ArcadeIdleSystem::CurrencyFloater;
using ZorvStudio::RemoteConfigs::RewardObject;
using ZorvStudio::RemoteConfigs::RewardType;
using namespace std::chrono_literals;

// A screen whose claims are counted, and whose helper grants are recorded instead of sent.
class RecordingController : public RewardController {
public:
    using RewardController::HelperGrant;
    int claims = 0;
    std::vector<HelperGrant> helpers;

    void OnClaimPanelButtonClicked(const engine::Vector3&) override { ++claims; }

protected:
    void EarnHelper(const HelperGrant& grant) override { helpers.push_back(grant); }
};

class ClaimTest : public reward_testing::RewardTest {
protected:
    ClaimPanel* panel = nullptr;
    ZorvStudio::PanelFader* fader = nullptr;
    RecordingController* controller = nullptr;
    ZorvStudio::Popup* other = nullptr;  // another surface, as the settings popup is

    void SetUp() override {
        RewardTest::SetUp();
        engine::Clock::SetLocalOffset(0min);
        engine::Clock::SetUtcNow(engine::SystemTime{} + 24h * 20000);
        MenuManager* menu = MenuManager::Instance();
        menu->moneyFloater = Floater("MoneyFloater", catalogue.money);
        menu->diamondFloater = Floater("DiamondFloater", catalogue.diamond);
        menu->ticketFloater = Floater("TicketFloater", catalogue.ticket);
        panel = MakePanel<ClaimPanel>("ClaimPanel");
        controller = engine::GameObject::Create("Screen")->AddComponent<RecordingController>();
        controller->claimPanel = panel;
        panel->rewardController = controller;
        other = MakeOtherPopup();
        Frame();
    }

    // Pieces without a look: each credits as it would land, after the floater's delay.
    static CurrencyFloater* Floater(const std::string& name,
                                    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency> c) {
        auto* floater = engine::GameObject::Create(name)->AddComponent<CurrencyFloater>();
        floater->currency = std::move(c);
        floater->totalDuration = 0.0f;
        return floater;
    }

    // A screen whose object stays on while its fader turns the content child on and off; the
    // fader becomes `fader`. Left inactive, it waits for the test's fields.
    template <typename T>
    T* MakeScreen(const std::string& name, bool activate = true) {
        engine::RectTransform* root = Rect(name, canvas);
        root->gameObject()->SetActive(false);
        engine::RectTransform* content = Rect(name + "Content", root);
        content->gameObject()->SetActive(false);
        auto* f = root->gameObject()->AddComponent<ZorvStudio::PanelFader>();
        f->panel = content;
        T* p = root->gameObject()->AddComponent<T>();
        p->panelFader = f;
        if (activate) root->gameObject()->SetActive(true);
        fader = f;
        return p;
    }

    template <typename T>
    T* MakePanel(const std::string& name) {
        T* p = MakeScreen<T>(name);
        engine::Transform* content = p->panelFader->panel.Get();
        p->icon = Rect("Icon", content)->gameObject()->AddComponent<engine::Image>();
        p->topText = Rect("Top", content)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
        p->bottomText = Rect("Bottom", content)->gameObject()->AddComponent<engine::TextMeshProUGUI>();
        p->claimButton = Rect("Claim", content)->gameObject()->AddComponent<engine::Button>();
        return p;
    }

    ZorvStudio::Popup* MakeOtherPopup() {
        engine::RectTransform* root = Rect("Settings", canvas);
        root->gameObject()->SetActive(false);
        auto* popup = root->gameObject()->AddComponent<ZorvStudio::Popup>();
        popup->popupContent = Rect("Content", root);
        root->gameObject()->SetActive(true);
        return popup;
    }

    static int Money() { return ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalMoney(); }
    static int Diamonds() { return ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalDiamond(); }
    static int Tickets() { return ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalTicket(); }
    bool PanelShown() const { return fader->panel && fader->panel->gameObject()->activeSelf(); }
};

}  // namespace claim_testing
