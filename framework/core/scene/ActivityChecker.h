#pragma once
// Shows `itself` only while `dependency` is hidden or its image is nearly transparent (alpha below
// `offset`), checked every late frame.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace ZorvStudio {

class ActivityChecker final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> dependency;
    engine::Ref<engine::Image> dependencyImage;
    engine::Ref<engine::GameObject> itself;
    float offset = 0.1f;

    void LateUpdate() override;
};

}  // namespace ZorvStudio
