#pragma once
// Billboard: turns its object toward the main camera's rotation every late frame, by a normalised
// linear blend of (fixed step × lerpSpeed), at most 1; with 0.02 × 50 it copies the rotation.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace ZorvStudio {

class FaceTarget final : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float lerpSpeed = 50.0f;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace ZorvStudio
