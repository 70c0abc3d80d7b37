#pragma once
// Opens a door animation while the player (or the motorbike) stands in its trigger.
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game::Scripts {

class ToggleControl : public engine::Behaviour {
public:
    static constexpr int kAnimSpeed = engine::Animator::StringToHash("AnimSpeed");
    static constexpr int kBlend = engine::Animator::StringToHash("Blend");

    engine::Ref<engine::Animator> animator;
    bool canWork = false;
    bool useMotorLayer = false;
    float animationSpeed = 6.0f;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    float target() const { return _target; }

private:
    int _playerLayerIndex = 0;
    float _target = 0.0f;
};

}  // namespace Game::Scripts
