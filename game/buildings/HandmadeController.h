/*
 * Declares the go-between that holds the animators, the dough's renderer and transform, and a
 * reference back to the producer. Calls run both ways: the producer triggers the chef here, and
 * the finished dough is reported to the producer.
 */
#pragma once
// The chef and dough models of a handmade producer, driven by their animation events.
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/routines/MonoBehaviour.h"

namespace Game::Scripts {

// A forward declaration is enough for the Ref, and the producer's header does the same with this
// class.
class HandmadeProducer;

class HandmadeController : public engine::MonoBehaviour {
public:
    static constexpr int kAnim = engine::Animator::StringToHash("Anim");
    static constexpr int kEnd = engine::Animator::StringToHash("End");
    static constexpr int kAnimSpeed = engine::Animator::StringToHash("AnimSpeed");
    static constexpr float kDoughShowDuration = 0.2f;
    // Local scale on all three axes at the end of the tween, which grows the dough from 0 to 0.01.
    static constexpr float kDoughShownScale = 0.01f;

    engine::Ref<engine::Animator> chefAnimator;
    engine::Ref<engine::Animator> doughAnimator;
    engine::Ref<HandmadeProducer> handmadeProducer;
    engine::Ref<engine::Renderer> doughRenderer;
    engine::Ref<engine::Transform> doughTransform;

    void TriggerChefAnim();
    void ShowDough();
    void TriggerDoughAnim();
    void OnAnimationEnded();
    void OnDoughProduced();
    void SetSpeed(float speed);
    void SetDoughRenderer(bool state);

private:
    engine::Routine ShowDoughRoutine();
};

}  // namespace Game::Scripts
