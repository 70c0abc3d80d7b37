#pragma once
// Plays the two costume-change animations and hands the player its new costume on the way:
// the spin swap (two animator halves whose clips call back) and the slower VIP swap (tweens).
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakInterface.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/characters/IModelSelectController.h"
#include "game/characters/looks/ModelType.h"

namespace Game::Scripts {

class ModelChanger;
class ParticleController;
class PlayerBrain;

class ModelChangeController : public engine::MonoBehaviour {
public:
    static constexpr int Anim = engine::Animator::StringToHash("Anim");
    static constexpr int Anim2 = engine::Animator::StringToHash("Anim2");

    engine::Ref<PlayerBrain> playerBrain;
    engine::Ref<ModelChanger> modelChanger;
    engine::Ref<engine::Animator> chefSwapAnimator;
    engine::Ref<engine::Animator> otherSwapAnimator;
    engine::Ref<engine::Transform> playerFolder;
    engine::Ref<engine::Transform> rotateFolder;
    engine::Ref<engine::Renderer> characterSkinnedMeshRenderer;
    engine::Ref<engine::Renderer> vipSkinnedMeshRenderer;
    engine::Ref<engine::Renderer> vipSkinnedMeshRenderer2;
    engine::Ref<ParticleController> particleController;
    engine::WeakInterface<IModelSelectController> modelSelectController;

    // Binds the swap clips' events ("OnSpinAnimationEnded", "OnFinalSpinAnimationEnded",
    // "OnParticlePlay") on both swap animators, once (a swap started earlier binds them too).
    void Start() override;

    void StartRotatingAnimation(bool showPopup, ModelType model);
    void StartVipAnimation();
    void OnSpinAnimationEnded();
    void OnFinalSpinAnimationEnded();
    void OnParticlePlay();
    void ResetMaterialColors();

    ModelType type() const { return _type; }
    bool showPopup() const { return _showPopup; }

private:
    void OnAnyAnimationEnded();
    void SetPopupInteractable(bool state);
    void EnsureBound();
    void BindEvents(engine::Animator* animator);

    bool _bound = false;
    bool _showPopup = false;
    ModelType _type = ModelType::Alien;
};

}  // namespace Game::Scripts
