/*
 * Turns trigger contacts into a blend value for the animator. Enter and exit only set the target
 * to 1 or 0, and Update moves the blend toward it over several frames. The layer to react to is
 * read once in Start.
 */
#include "game/buildings/ToggleControl.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/state/managers/LayerManager.h"

namespace Game::Scripts {

void ToggleControl::Start() {
    if (Managers::LayerManager* layers = Managers::LayerManager::Instance())
        _playerLayerIndex = useMotorLayer ? layers->GetMotorLevelItemIndex() : layers->GetPlayerIndex();
    // A larger animationSpeed plays slower: 6 gives about 0.167, and Update uses the same quotient
    // as damping time. Zero is not allowed for.
    if (engine::Animator* a = animator.Get()) a->SetFloat(kAnimSpeed, 1.0f / animationSpeed);
}

void ToggleControl::Update() {
    if (engine::Animator* a = animator.Get())
        a->SetFloat(kBlend, _target, 1.0f / animationSpeed, engine::Time::deltaTime());
}

void ToggleControl::OnTriggerEnter(engine::Collider& other) {
    if (canWork && other.gameObject()->layer() == _playerLayerIndex) _target = 1.0f;
}

void ToggleControl::OnTriggerExit(engine::Collider& other) {
    if (canWork && other.gameObject()->layer() == _playerLayerIndex) _target = 0.0f;
}

}  // namespace Game::Scripts
