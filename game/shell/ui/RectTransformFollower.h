#pragma once
// A follower of interface elements that only applies the start steps: it never moves itself.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/ui/TransformFollower.h"

namespace Game::Scripts {

class RectTransformFollower : public TransformFollower {
public:
    engine::Ref<engine::RectTransform> rect;

    RectTransformFollower() { setParentNull = true; }
    void SetPosition() override {}
};

}  // namespace Game::Scripts
