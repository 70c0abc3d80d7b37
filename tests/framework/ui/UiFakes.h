/*
 * Lets tests run popups and widgets without the real game behind them. Each fake implements an
 * interface the UI code calls, recording the calls or returning plain fields that a test sets.
 * Services::Register hands the addresses of its three fakes to UiServices::Current(), so an engine
 * must exist first and the Services object must outlive its use. FakeLevel and FakeOffer are not
 * registered there. MakePopup builds a wired popup in the engine it is given.
 */
#pragma once
// Test stand-ins for the game's side of the interface layer, and small scene builders.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/IWorldOffer.h"
#include "framework/ui/Popup.h"
#include "framework/ui/UiServices.h"

namespace uitest {

struct FakeJoystick : ZorvStudio::IJoystickControl {
    std::vector<std::string> calls;
    bool active = true;
    bool imagesVisible = true;
    void SetJoystickActive(bool value) override {
        active = value;
        calls.push_back(value ? "active" : "inactive");
    }
    void SetJoystickImageColor(bool visible) override {
        imagesVisible = visible;
        calls.push_back(visible ? "images" : "no images");
    }
};

struct FakeHaptic : ZorvStudio::ISelectionHaptic {
    // Optional and not owned. Pointing it at FakeJoystick::calls puts haptics and joystick calls
    // in one list, so a test can check their order; when null, only plays is counted.
    std::vector<std::string>* journal = nullptr;
    int plays = 0;
    void PlaySelectionHaptic() override {
        ++plays;
        if (journal) journal->push_back("haptic");
    }
};

struct FakeFlags : ZorvStudio::IRemoteFlags {
    bool rewardPopupDisabled = false;
    bool internetPopup = true;
    bool isRewardPopupDisabled() const override { return rewardPopupDisabled; }
    bool noInternetPopup() const override { return internetPopup; }
};

struct FakeLevel : ZorvStudio::ICurrentLevel {
    engine::Event<> mapEnter;
    engine::Event<> miniGameEnter;
    int displayIndex = 1;
    engine::CameraBrain* brain = nullptr;
    // Hands out the addresses of this object's own events, so the fake must outlive whoever
    // listens to them.
    std::vector<engine::Event<>*> SubModeEnterEvents() override { return {&mapEnter, &miniGameEnter}; }
    int DisplayLevelIndex() const override { return displayIndex; }
    engine::CameraBrain* mainBrain() override { return brain; }
};

struct FakeOffer : engine::Behaviour, ZorvStudio::IWorldOffer {
    int skips = 0;
    void SendSkipEvent() override { ++skips; }
};

// Registers the fakes with the current engine for the test's lifetime.
struct Services {
    FakeJoystick joystick;
    FakeHaptic haptic;
    FakeFlags flags;
    void Register() {
        auto* s = ZorvStudio::UiServices::Current();
        s->SetJoystickControl(&joystick);
        s->SetSelectionHaptic(&haptic);
        s->SetRemoteFlags(&flags);
    }
};

// A popup of type T with a content box under its object and an overlay, wired before it wakes.
// `configure` runs before the popup wakes, as a designer's settings would.
template <typename T = ZorvStudio::Popup, typename Configure = void (*)(T*)>
T* MakePopup(
    engine::Engine& engine, const std::string& name, Configure configure = [](T*) {}) {
    // The batch lasts until the function returns, so the popup wakes only after its fields are set
    // and configure has run.
    engine::Engine::BuildBatch batch(engine);
    engine::GameObject* root = engine::GameObject::CreateWith<engine::RectTransform>(name);
    engine::GameObject* content =
        engine::GameObject::CreateWith<engine::RectTransform>(name + "Content", root->transform());
    engine::GameObject* overlay =
        engine::GameObject::CreateWith<engine::RectTransform>(name + "Overlay", root->transform());
    auto* image = overlay->AddComponent<engine::Image>();
    image->SetColor(engine::Color(0, 0, 0, 0));
    T* popup = root->AddComponent<T>();
    // The cast holds because content was created with a RectTransform as its transform.
    popup->popupContent = static_cast<engine::RectTransform*>(content->transform());
    popup->overlay = image;
    configure(popup);
    return popup;
}

}  // namespace uitest
