/*
 * Dresses a roadside customer when its level is initialised, restores its bubble, faces and
 * animation on each reset, and plays its reaction to a delivery. InitItem runs the base
 * initialisation first, which already calls the ResetItem override here, and then keeps the
 * animator off until OnMiniGameStarted turns it on. SetHappy leaves the customer in its served
 * look until the next reset.
 */
#include "minigames/motorbike/MotorCustomer.h"

#include <string>

#include "engine/tween/TransformTweens.h"
#include "game/state/managers/SoundManager.h"

namespace Game::Scripts {

void MotorCustomer::InitItem(MotorMiniGameManager& owner) {
    MotorInteractable::InitItem(owner);
    if (engine::TextMeshProUGUI* text = requestText.Get()) text->SetText(std::to_string(amount));
    // The animator is replaced only when the random look supplies one; otherwise the one already
    // set stays.
    if (RandomCustomer* look = randomCustomer.Get())
        if (engine::Animator* chosen = look->GetRandomModelAnimator()) animator = chosen;
    // The figure stands to one side along local x: an offset of 2.5 gives 2.5 when isRight is set
    // and -2.5 otherwise.
    if (engine::GameObject* figure = model.Get())
        figure->transform()->SetLocalPosition({isRight ? offset : -offset, 0.0f, 0.0f});
    if (useCustomRotates)
        if (engine::Transform* figure = person.Get()) figure->SetLocalEulerAngles(rotate);
    // Done last, so that the animator just chosen is the one switched off.
    if (engine::Animator* a = animator.Get()) a->SetEnabled(false);
}

void MotorCustomer::ResetItem() {
    MotorInteractable::ResetItem();
    if (engine::GameObject* bubble = requestObject.Get()) bubble->SetActive(true);
    if (engine::Image* face = happyImage.Get()) face->SetEnabled(false);
    if (engine::Image* face = unhappyImage.Get()) face->SetEnabled(false);
    if (engine::Animator* a = animator.Get()) a->SetBool(kAnim, false);
}

void MotorCustomer::OnMiniGameStarted() {
    ResetItem();
    if (engine::Animator* a = animator.Get()) a->SetEnabled(true);
}

void MotorCustomer::SetHappy(bool state) {
    if (engine::GameObject* bubble = requestObject.Get()) bubble->SetActive(false);
    if (engine::Image* face = happyImage.Get()) face->SetEnabled(state);
    if (engine::Image* face = unhappyImage.Get()) face->SetEnabled(!state);
    engine::Image* shown = state ? happyImage.Get() : unhappyImage.Get();
    if (state) {
        for (const auto& ref : particles)
            if (engine::ParticleSystem* p = ref.Get()) p->Play();
    }
    if (shown) PunchScale(*shown->transform());
    if (state)
        if (auto* sound = Managers::SoundManager::Instance()) sound->PlaySound("money", 1.0f);
    if (engine::Animator* a = animator.Get()) a->SetBool(kAnim, true);
}

void MotorCustomer::PunchScale(engine::Transform& target) {
    engine::DOPunchScale(target, {0.4f, 0.4f, 0.4f}, 0.45f, 1, 1.0f);
}

}  // namespace Game::Scripts
