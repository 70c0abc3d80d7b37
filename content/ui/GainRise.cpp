/*
 * Compares the wallet total with the one stored last frame and turns a rise into a floating label.
 * Start builds a fixed ring of sleeping labels; LateUpdate ages the awake ones, then hands a gain
 * to Show, which restarts the next label of the ring. The stored total is refreshed on each frame,
 * shown or not, so a gain that is passed over is never added to a later one.
 */
#include "content/ui/GainRise.h"

#include <algorithm>

#include "content/models/FaceCamera.h"
#include "content/ui/UiBuild.h"
#include "content/ui/WorldLabels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "game/carrying/money/FloaterCurrency.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Content::Models {

namespace {
using Wallet = ZorvStudio::ArcadeIdleSystem::IdleInventory;
}

void GainRise::Start() {
    // The labels stand in the level, not under the chef: a gain stays where it happened.
    engine::Transform* level = transform()->parent();
    for (int i = 0; i < kLabels; ++i) {
        engine::GameObject* go = engine::GameObject::CreateWith<engine::RectTransform>("GainRise", level);
        // Asleep while it is put together: a canvas that wakes as an overlay takes the screen's size.
        go->SetActive(false);
        go->SetLayer(Ui::kUiLayer);
        auto* rect = static_cast<engine::RectTransform*>(go->transform());
        rect->SetSizeDelta({200.0f, 70.0f});
        rect->SetLocalScale({WorldLabels::kUnit, WorldLabels::kUnit, WorldLabels::kUnit});
        go->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
        go->AddComponent<FaceCamera>();
        Label& label = _labels[static_cast<size_t>(i)];
        label.canvas = rect;
        label.group = go->AddComponent<engine::CanvasGroup>();
        label.text =
            Ui::Label("Gain", rect, {0.0f, 0.0f}, {1.0f, 1.0f}, "", 56.0f, engine::Color(0.55f, 1.0f, 0.45f, 1.0f));
        label.text->SetRaycastTarget(false);
    }
    // Without this the money already held would show as a gain on the first LateUpdate.
    _money = Wallet::TotalMoney();
}

void GainRise::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    for (Label& label : _labels) {
        engine::Transform* canvas = label.canvas.Get();
        if (!canvas || !canvas->gameObject()->activeSelf()) continue;
        label.age += dt;
        if (label.age >= kSeconds) {
            canvas->gameObject()->SetActive(false);
            continue;
        }
        const float t = label.age / kSeconds;
        // Fast at first, then easing out: at t = 0.5 the factor is 1 - 0.25 = 0.75, so 0.9 of the
        // 1.2 metres is already covered.
        canvas->SetPosition(label.from + engine::Vector3(0.0f, kRise * (1.0f - (1.0f - t) * (1.0f - t)), 0.0f));
        // Opaque up to t = 0.6, then a straight fade: t = 0.8 gives an alpha of 0.5.
        if (engine::CanvasGroup* group = label.group.Get()) group->SetAlpha(t < 0.6f ? 1.0f : (1.0f - t) / 0.4f);
    }
    // A note flying to the HUD credits on landing: that gain is shown by the flight.
    const bool flight = ZorvStudio::ArcadeIdleSystem::FloaterCurrency::AnyInFlight();
    const int money = Wallet::TotalMoney();
    // Last frame's flag also counts, because a flight's credit may be seen just after its last
    // note is gone.
    if (money > _money && !flight && !_flightLastFrame) Show(money - _money);
    _money = money;
    _flightLastFrame = flight;
}

void GainRise::Show(int amount) {
    // With all labels still rising, the oldest is cut short and reused.
    _last = (_last + 1) % kLabels;
    Label& label = _labels[static_cast<size_t>(_last)];
    engine::Transform* canvas = label.canvas.Get();
    engine::TextMeshProUGUI* text = label.text.Get();
    if (!canvas || !text) return;
    label.from = transform()->position() + engine::Vector3(0.0f, kHeadHeight, 0.0f);
    label.age = 0.0f;
    canvas->SetPosition(label.from);
    if (engine::CanvasGroup* group = label.group.Get()) group->SetAlpha(1.0f);
    text->SetText(engine::StrCat("+", amount));
    canvas->gameObject()->SetActive(true);
}

}  // namespace Game::Content::Models
