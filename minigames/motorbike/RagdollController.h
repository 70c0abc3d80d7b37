#pragma once
// A rig that goes limp at a crash: its bodies stop being kinematic, its colliders switch on and one
// body takes the push; switched off, the model goes back to its pose under the animator.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routines/MonoBehaviour.h"

namespace Game::Scripts {

class RagdollController : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> modelTransform;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Rigidbody> forceRb;
    engine::Vector3 startPosition;  // the model's local position
    engine::Quaternion localRt;     // the model's local rotation
    bool setRotation = false;
    bool setAnimator = true;
    std::vector<engine::Ref<engine::Collider>> ragdollColliders;
    std::vector<engine::Ref<engine::Rigidbody>> ragdollRigidbodies;

    void SetRagdoll(bool isEnabled, engine::ForceMode mode = engine::ForceMode::Impulse,
                    engine::Vector3 force = engine::Vector3::zero);
    // Authoring aid: takes the model's pose and every collider and body under the rig.
    void GetRagdollComponents();
    // Values under 0.1 leave the masses alone.
    void MultiplyMass(float value);
};

}  // namespace Game::Scripts
