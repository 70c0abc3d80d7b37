#pragma once
// A customer by the road who waves for `amount` pizzas; the motorbike serves it once per ride and
// it shows a happy face when it got at least one, an unhappy one otherwise.
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/characters/customers/RandomCustomer.h"
#include "minigames/motorbike/MotorInteractable.h"

namespace Game::Scripts {

class MotorCustomer : public MotorInteractable {
public:
    static constexpr const char* kAnim = "Anim";

    bool isRight = false;
    bool useCustomRotates = false;
    engine::Vector3 rotate;  // Euler degrees
    float offset = 2.5f;
    engine::Ref<engine::TextMeshProUGUI> requestText;
    engine::Ref<engine::Image> happyImage;
    engine::Ref<engine::Image> unhappyImage;
    engine::Ref<engine::Transform> person;
    engine::Ref<engine::GameObject> requestObject;
    engine::Ref<RandomCustomer> randomCustomer;
    std::vector<engine::Ref<engine::ParticleSystem>> particles;
    engine::Ref<engine::Animator> animator;

    void InitItem(MotorMiniGameManager& manager) override;
    void ResetItem() override;
    void OnMiniGameStarted() override;
    void SetHappy(bool state);
    static void PunchScale(engine::Transform& target);
};

}  // namespace Game::Scripts
