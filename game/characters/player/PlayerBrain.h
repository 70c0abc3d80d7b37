#pragma once
// The player's chef: joystick movement turned by the camera, its speed factors, costumes and
// vehicles, the switch between game areas, and the small calls that stop, hide, snap or lift it.
#include <memory>
#include <vector>

#include "engine/animation/ParticleSystem.h"
#include "engine/camera/Camera.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/core/WeakInterface.h"
#include "engine/physics/CharacterMotor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routines/Routine.h"
#include "game/carrying/IAreaLevelGetter.h"
#include "game/carrying/IEditorPanel.h"
#include "game/carrying/IEditorPanelGetter.h"
#include "game/carrying/IEditorPanelSetter.h"
#include "game/characters/IModelSelectController.h"
#include "game/characters/brains/CharacterBrainBase.h"
#include "game/characters/looks/ModelGroup.h"
#include "game/characters/looks/ModelType.h"
#include "game/characters/looks/VehicleType.h"

namespace Game::Scripts {

class CharacterAnimator;
class ModelChanger;
class PlayerRefs;

class PlayerBrain : public CharacterBrainBase,
                    public ZorvStudio::ArcadeIdleSystem::IAreaLevelGetter,
                    public ZorvStudio::ArcadeIdleSystem::IEditorPanelSetter,
                    public ZorvStudio::ArcadeIdleSystem::IEditorPanelGetter {
public:
    enum class MovementType { Rigidbody = 0, Translate = 1 };

    float forwardSpeed = 5.0f;  // replaced by the saved movement speed at every initialisation
    float maxDegreeDelta = 720.0f;
    float chefJumpDistance = 1.13f;
    bool moveRelativelyCamera = true;
    MovementType movementType = MovementType::Rigidbody;
    engine::Ref<engine::Collider> collider;
    engine::Ref<engine::Transform> parentTransform;  // the model's parent that the conveyor lift moves
    engine::Ref<engine::Transform> otherTransform;
    engine::Ref<engine::Transform> chefParent;
    engine::Ref<engine::GameObject> playerGroup;
    engine::Ref<engine::GameObject> visibilityGroup;
    std::vector<engine::Ref<CharacterAnimator>> characterAnimators;  // the current costume's
    engine::Ref<engine::ParticleSystem> particle;                    // kept for the designers
    engine::Ref<ModelChanger> modelChanger;
    engine::Ref<PlayerRefs> playerRefs;
    float minValue = 6.0f;
    float topValue = 12.0f;
    VehicleType currentVehicle = VehicleType::None;
    ModelType currentModel = ModelType::Chef;
    float inputMagnitude = 0.0f;
    bool isStopped = false;
    bool isVisible = true;  // written by the visibility check
    engine::Event<> onNonChefChanged;
    engine::WeakInterface<IModelSelectController> modelSelectController;

    void Start() override;
    void Movement() override {}
    void InitProperties() override;
    void Logic() override;
    void OnCharacterLevelUpgrade(const CharacterItemPtr& item) override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void OnAreaLevelChanged() override;
    // The developer panel's player speed factor (a panel without the player's field is skipped).
    void SetEditorPanelValues(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) override;
    void GetEditorPanelValues(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) override;
    virtual void SetCurrentVehicleType();
    virtual void UpdateStackers();
    virtual void SetStackerPositions(engine::Transform* stackPoint, engine::Transform* stackerParent);

    void SetModel(ModelType model);
    // Throws std::out_of_range naming "modelType" outside the five costumes.
    void SetModelWithAnimation(ModelType model, bool showPopup);
    void SetVehicle(VehicleType vehicle);
    void DisableVehicle() { SetVehicle(VehicleType::None); }
    void DisableVehicleForever();
    void ToggleCharacterJumping(bool value);
    void ResetParentMove();
    // At the end of the current frame.
    void ResetParentMoveWithDelay();
    void SnapPoint(engine::Transform& point);
    void StopCharacter();
    void SetMovementActive(bool state) { _isMovementDisabled = !state; }
    void SetMiniGameStatus(bool state) { _isInMiniGame = state; }
    void SetPlayerVisibility(bool state);
    void SetMoveSpeedCreativesFactor(float value) { _customSpeedFactor = value; }
    void LogSpeed() const;
    // The saved income, at least 1.
    float GetMoneyMultiplier() const;
    void AdjustStackerPoints(engine::Transform& basePoint);

    float speed() const { return _speed; }
    float vehicleSpeedFactor() const { return _vehicleSpeedFactor; }
    float customSpeedFactor() const { return _customSpeedFactor; }
    bool isMovementDisabled() const { return _isMovementDisabled; }
    bool isInMiniGame() const { return _isInMiniGame; }

protected:
    void MoveAndRotate(float dt);
    void MoveWith(engine::Vector3 direction, float dt);
    void RotateWith(engine::Vector3 direction, float dt);
    void AnimateCharacterWith(float m, float dt);
    void StopPlayerPhysic();
    void Teleport(engine::Vector3 position);

private:
    engine::Routine ResetParentMoveAtFrameEnd();
    engine::Routine ChangeStackAfter(float seconds);
    // Raises the costume by the vehicle, tells its animators the vehicle and moves the stacks.
    void MountVehicle(ModelGroup& group, VehicleItem& vehicle);

    float _speed = 0.0f;
    engine::Ref<engine::Camera> _myCam;
    engine::Ref<engine::Rigidbody> _rigidbody;
    // Keeps the chef on the floor when it brushes other characters; without one the body moves bare.
    engine::Ref<engine::CharacterMotor> _motor;
    bool _shouldPlayRestingAnimation = false;  // kept for the designers
    float _restingTimer = 0.0f;                // kept for the designers
    float _vehicleSpeedFactor = 1.4f;
    float _moveSpeedFactor = 1.0f;
    float _customSpeedFactor = 1.0f;
    float _costumeSpeedFactor = 1.5f;
    bool _isMovementDisabled = false;
    bool _isInMiniGame = false;
    bool _warnedNoJoystick = false;
};

}  // namespace Game::Scripts
