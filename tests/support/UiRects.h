#pragma once
// Interface rectangles for tests: a screen-overlay canvas and boxes placed from a corner.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

// A screen-overlay canvas covering the 1080 x 1920 screen; canvas units are pixels.
inline RectTransform* MakeOverlayCanvas(const std::string& name = "Canvas", int order = 0) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->AddComponent<Canvas>()->SetSortingOrder(order);
    return static_cast<RectTransform*>(go->transform());
}

// A rectangle whose lower left corner is `x`, `y` units from its parent's lower left corner.
inline RectTransform* CornerBox(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->SetAnchorMin(Vector2::zero);
    rt->SetAnchorMax(Vector2::zero);
    rt->SetPivot(Vector2::zero);
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    return rt;
}

}  // namespace engine::testing
