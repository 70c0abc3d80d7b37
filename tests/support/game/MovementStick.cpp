/*
 * Builds the smallest scene in which a joystick can be used: an event system, a canvas, and a
 * stick area under that canvas.
 */
#include "tests/support/game/MovementStick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game_testing {

engine::Joystick* MakeMovementStick() {
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* area = engine::GameObject::CreateWith<engine::RectTransform>("Movement", canvas->transform());
    auto* rt = static_cast<engine::RectTransform*>(area->transform());
    // With both anchors and the pivot at zero, the anchored position is the lower left corner, so
    // 100 plus the size of 400 ends at 500 on each axis.
    rt->SetAnchorMin(engine::Vector2::zero);
    rt->SetAnchorMax(engine::Vector2::zero);
    rt->SetPivot(engine::Vector2::zero);
    rt->SetSizeDelta({400, 400});
    rt->SetAnchoredPosition({100, 100});
    area->AddComponent<engine::Image>();
    return area->AddComponent<engine::Joystick>();
}

}  // namespace game_testing
