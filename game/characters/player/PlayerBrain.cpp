/*
 * Drives the player from two sides: the engine's callbacks move it, and calls from the hub and the
 * game change its costume, vehicle and area. MoveAndRotate leaves inputMagnitude behind, from
 * which LateUpdate decides whether the player has stopped. SetModel and SetVehicle look the pair
 * up in the model changer before they touch any state, so a missing pair leaves the player as it
 * was. An area change arrives through PlayerRefs in OnAreaLevelChanged, which swaps the saved
 * record and the stack, teleports, and then applies the costume again.
 */
#include "game/characters/player/PlayerBrain.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/routines/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Joystick.h"
#include "framework/ui/RangeInputField.h"
#include "game/characters/IPlayerEditorPanel.h"
#include "game/characters/looks/CharacterAnimator.h"
#include "game/characters/player/Character.h"
#include "game/characters/player/ModelChangeController.h"
#include "game/characters/player/ModelChanger.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/GameSettings.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/remote/RemoteConfigData.h"

namespace Game::Scripts {

namespace {

constexpr float kMoveEpsilon = 0.00001f;

// Normalising a vector of almost no length gives no usable direction, so anything up to
// kMoveEpsilon becomes exactly zero, which RotateWith then tests for.
engine::Vector3 NormalizedOrZero(engine::Vector3 v) {
    return v.magnitude() > kMoveEpsilon ? v.normalized() : engine::Vector3::zero;
}

// The result is the animator trigger that MountVehicle fires, so renaming a vehicle kind also
// renames its trigger. The lambda takes unsigned char because std::tolower is undefined for
// negative char values.
std::string LowerName(VehicleType vehicle) {
    std::string name(VehicleTypeName(vehicle));
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

}  // namespace

void PlayerBrain::Start() {
    const auto& configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
    _moveSpeedFactor = configs.playerMoveSpeedFactor;
    _costumeSpeedFactor = configs.costumeSpeedFactor;
    maxDegreeDelta = ZorvStudio::ArcadeIdleSystem::GameSettings::Current().thirdPersonMaxDegreeDelta;
    _rigidbody = gameObject()->GetComponent<engine::Rigidbody>();
    _motor = gameObject()->GetComponent<engine::CharacterMotor>();
    InitProperties();
    // A remote value below 1.1 is replaced: 1.0 becomes 1.35, while 1.2 is used as it is.
    _vehicleSpeedFactor = configs.rwVehicleSpeedFactor < 1.1f ? 1.35f : configs.rwVehicleSpeedFactor;
    _myCam = engine::Camera::main();
    if (auto* stack = stacker.Get()) stack->AddListener();
    if (currentModel == ModelType::Chef) {
        SetModel(ModelType::Alien);
        if (auto* screen = modelSelectController.Get()) screen->SetSprite();
    }
    StartCoroutine(ChangeStackAfter(1.0f));
}

// The stack is looked up after the wait, so if the area changes in the meantime, the new area's
// stack is the one told to change.
engine::Routine PlayerBrain::ChangeStackAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (auto* stack = stacker.Get()) stack->ChangeStack();
}

void PlayerBrain::InitProperties() {
    CharacterBrainBase::InitProperties();
    if (const auto& data = PersistData()) {
        forwardSpeed = data->movementSpeed;
    } else {
        engine::Log::Error(engine::StrCat("PlayerBrain on '", gameObject()->name(),
                                          "': no saved record for its characterItem; the speed stays ", forwardSpeed,
                                          "."));
    }
}

// Upgrades of other items are ignored by comparing ids. For the player's own, the speed is read
// from the saved record again, not from the item passed in.
void PlayerBrain::OnCharacterLevelUpgrade(const CharacterItemPtr& item) {
    const auto& data = PersistData();
    if (item && data && item->id == data->id) InitProperties();
}

void PlayerBrain::Logic() {
    auto* stack = stacker.Get();
    const bool carrying = stack && stack->isCarrying;
    for (const auto& animator : characterAnimators)
        if (auto* a = animator.Get()) a->SetCarrying(carrying);
}

// Update and FixedUpdate test for different values of movementType, so only one of them moves the
// player at a time.
void PlayerBrain::Update() {
    if (movementType == MovementType::Translate) MoveAndRotate(engine::Time::deltaTime());
}

void PlayerBrain::FixedUpdate() {
    // Leaving here in Translate mode also skips the motor's Step, so the motor does not bring the
    // player down while ToggleCharacterJumping holds it up.
    if (movementType != MovementType::Rigidbody) return;
    MoveAndRotate(engine::Time::deltaTime());
    // Every step, moving or not: a chef lifted by anything comes back down.
    if (auto* motor = _motor.Get()) motor->Step(engine::Time::deltaTime());
}

void PlayerBrain::LateUpdate() {
    // This is the same 0.01 limit that AnimateCharacterWith uses, so isStopped and the animation
    // switch at the same stick position. Clearing the velocities keeps a push from another body
    // from making an idle player drift.
    if (inputMagnitude < 0.01f) {
        StopPlayerPhysic();
        isStopped = true;
    } else {
        isStopped = false;
    }
}

void PlayerBrain::MoveAndRotate(float dt) {
    if (_isMovementDisabled || _isInMiniGame) return;
    engine::Vector3 input = engine::Vector3::zero;
    auto* inputManager = Managers::InputManager::Instance();
    // Without a joystick the input stays zero and the rest still runs, so the animators get their
    // idle target. The flag limits the message to one, since this code runs on every update.
    if (engine::Joystick* joystick = inputManager ? inputManager->MovementStick() : nullptr) {
        input = {joystick->Horizontal(), 0.0f, joystick->Vertical()};
    } else if (!_warnedNoJoystick) {
        _warnedNoJoystick = true;
        engine::Log::Error("PlayerBrain: the input manager has no joystick; the player stands still.");
    }
    // Measured before the camera turn, because dropping y below would shorten the vector. A
    // diagonal push of (1, 0, 1) has length 1.41 and is limited to 1.
    inputMagnitude = std::min(input.magnitude(), 1.0f);
    if (moveRelativelyCamera) {
        // A camera that looks down turns part of a forward push into y. Dropping y keeps the
        // movement level, and MoveWith and RotateWith bring the shortened vector back to length 1.
        if (engine::Camera* cam = _myCam.Get()) input = cam->transform()->TransformDirection(input);
        input.y = 0.0f;
    }
    if (input.magnitude() > 0.0f) {
        MoveWith(input, dt);
        RotateWith(input, dt);
    }
    if (Character* character = _character.Get()) character->magnitude = inputMagnitude;
    AnimateCharacterWith(inputMagnitude, dt);
}

void PlayerBrain::MoveWith(engine::Vector3 direction, float dt) {
    _speed = forwardSpeed * _moveSpeedFactor * _customSpeedFactor;
    if (currentVehicle != VehicleType::None) _speed *= _vehicleSpeedFactor;
    if (currentModel != ModelType::Chef) _speed *= _costumeSpeedFactor;
    direction = NormalizedOrZero(direction);
    // Speeds the animation up with the movement. At the default minValue of 6, a speed of 5 gives
    // 0.83 and is raised to 1, while 9 gives 1.5. topValue limits this ratio, not the speed.
    const float speedMult = engine::Mathf::Clamp(_speed / minValue, 1.0f, topValue);
    for (const auto& animator : characterAnimators)
        if (auto* a = animator.Get()) a->SetFloat("SpeedMult", speedMult);
    const engine::Vector3 step = direction * (_speed * dt);
    if (movementType == MovementType::Rigidbody) {
        if (auto* motor = _motor.Get()) {
            motor->Move(step);
        } else if (auto* body = _rigidbody.Get()) {
            body->MovePosition(body->position() + step);
        }
    } else {
        // The direction is already in world space; a local translation would turn it a second time
        // by the player's own rotation.
        transform()->Translate(step, engine::Space::World);
    }
}

void PlayerBrain::RotateWith(engine::Vector3 direction, float dt) {
    direction = NormalizedOrZero(direction);
    if (direction == engine::Vector3::zero) return;
    const engine::Quaternion target = engine::Quaternion::LookRotation(direction, engine::Vector3::up);
    const float maxStep = maxDegreeDelta * dt;
    if (movementType == MovementType::Rigidbody) {
        if (auto* body = _rigidbody.Get()) {
            body->SetAngularVelocity(engine::Vector3::zero);
            body->MoveRotation(engine::Quaternion::RotateTowards(body->rotation(), target, maxStep));
        }
    } else {
        transform()->SetRotation(engine::Quaternion::RotateTowards(transform()->rotation(), target, maxStep));
    }
}

// The animators get 0 or 1, not the stick's value: 0.3 and 1.0 both give 1, which fits a speed
// that does not depend on how far the stick is pushed.
void PlayerBrain::AnimateCharacterWith(float m, float dt) {
    const float target = m >= 0.01f ? 1.0f : 0.0f;
    for (const auto& animator : characterAnimators)
        if (auto* a = animator.Get()) a->AnimateWith(target, dt);
}

void PlayerBrain::StopPlayerPhysic() {
    if (auto* body = _rigidbody.Get()) {
        body->SetVelocity(engine::Vector3::zero);
        body->SetAngularVelocity(engine::Vector3::zero);
    }
}

// Reads characterAnimators, so SetModel has to store the new costume's list before calling this.
// Dismounting comes through here as well: the None entry has its own groundDistance and trigger.
void PlayerBrain::MountVehicle(ModelGroup& group, VehicleItem& vehicle) {
    if (auto* model = group.modelTransform.Get()) model->SetLocalPosition({0.0f, vehicle.groundDistance, 0.0f});
    const std::string trigger = LowerName(vehicle.vehicleType);
    for (const auto& animator : characterAnimators)
        if (auto* a = animator.Get()) a->SetTrigger(trigger);
}

void PlayerBrain::SetModel(ModelType model) {
    ModelChanger* changer = modelChanger.Get();
    // Chef keeps the current vehicle. Any other costume is worn on foot, so it is looked up with
    // None.
    const VehicleType vehicle = model == ModelType::Chef ? currentVehicle : VehicleType::None;
    if (!changer || !changer->Find(model, vehicle)) {
        engine::Log::Error(engine::StrCat("PlayerBrain.SetModel: no costume ", ModelTypeName(model), " with ",
                                          VehicleTypeName(vehicle),
                                          " in the model changer; link it and its groups. Nothing changed."));
        return;
    }
    if (auto* parent = chefParent.Get()) parent->SetLocalPosition(engine::Vector3::zero);
    // Must come before SetVehicle, which finds its entry by currentModel. SetVehicle still fires
    // its trigger on the previous costume's animators; the steps after it repeat the mounting for
    // the new ones.
    currentModel = model;
    if (model != ModelType::Chef) SetVehicle(VehicleType::None);
    ModelChanger::ModelAndVehicle shown = changer->GetModelAndVehicleGroup(model, currentVehicle);
    if (!shown) return;
    characterAnimators = shown.group->characterAnimators;
    MountVehicle(*shown.group, *shown.vehicle);
    SetStackerPositions(shown.vehicle->stackPoint.Get(), shown.group->stackerParent.Get());
    // Raised last, so listeners find the new costume, animators and stack positions in place.
    // Applying the same costume again, as OnAreaLevelChanged does, raises it again.
    if (model != ModelType::Chef) onNonChefChanged.Raise();
}

// Leaves characterAnimators alone, because the costume stays the same.
void PlayerBrain::SetVehicle(VehicleType vehicle) {
    ModelChanger* changer = modelChanger.Get();
    if (!changer || !changer->Find(currentModel, vehicle)) {
        engine::Log::Error(engine::StrCat("PlayerBrain.SetVehicle: no ", VehicleTypeName(vehicle), " for costume ",
                                          ModelTypeName(currentModel),
                                          " in the model changer; add its vehicle entry. Nothing changed."));
        return;
    }
    currentVehicle = vehicle;
    ModelChanger::ModelAndVehicle shown = changer->GetModelAndVehicleGroup(currentModel, vehicle);
    MountVehicle(*shown.group, *shown.vehicle);
    // Stores currentVehicle in the current area's record, so it has to follow the assignment
    // above.
    SetCurrentVehicleType();
    SetStackerPositions(shown.vehicle->stackPoint.Get(), shown.group->stackerParent.Get());
}

// Stickman is put on at once. Alien, Witch and Woman first go back to Chef and leave the rest to
// the controller's animation; without a controller, no animation starts. Asking for Chef does
// nothing.
void PlayerBrain::SetModelWithAnimation(ModelType model, bool showPopup) {
    ModelChangeController* controller = nullptr;
    if (auto* changer = modelChanger.Get()) controller = changer->modelChangeController.Get();
    switch (model) {
        case ModelType::Chef:
            return;
        case ModelType::Alien:
        case ModelType::Witch:
            SetModel(ModelType::Chef);
            if (controller) controller->StartRotatingAnimation(showPopup, model);
            // SetModel(Chef) keeps the vehicle, so it has to be taken away separately.
            DisableVehicleForever();
            return;
        case ModelType::Woman:
            SetModel(ModelType::Chef);
            if (controller) controller->StartVipAnimation();
            DisableVehicleForever();
            return;
        case ModelType::Stickman:
            SetModel(ModelType::Stickman);
            return;
    }
    throw std::out_of_range(engine::StrCat("modelType: ", static_cast<int>(model), " is not a ModelType"));
}

// DisableVehicle only dismounts; this also has the reward manager, when there is one, disable the
// vehicle item.
void PlayerBrain::DisableVehicleForever() {
    SetVehicle(VehicleType::None);
    if (auto* rewards = Managers::ManagerSeams::RewardManager()) rewards->DisableVehicleItem();
}

// Only the model's parent is lifted, over 0.15 s. movementType changes at once and does not wait
// for the tween.
void PlayerBrain::ToggleCharacterJumping(bool value) {
    if (auto* parent = parentTransform.Get()) engine::DOLocalMoveY(*parent, value ? chefJumpDistance : 0.0f, 0.15f);
    movementType = value ? MovementType::Translate : MovementType::Rigidbody;
}

void PlayerBrain::ResetParentMove() {
    if (auto* parent = parentTransform.Get()) parent->SetLocalPosition(engine::Vector3::zero);
    if (auto* other = otherTransform.Get()) other->SetLocalPosition(engine::Vector3::zero);
}

// An inactive player is skipped and keeps its offsets.
void PlayerBrain::ResetParentMoveWithDelay() {
    if (gameObject()->activeInHierarchy()) StartCoroutine(ResetParentMoveAtFrameEnd());
}

engine::Routine PlayerBrain::ResetParentMoveAtFrameEnd() {
    co_await engine::WaitForEndOfFrame();
    ResetParentMove();
}

// The collider is off during the glide, so nothing in the way can hold the player up.
void PlayerBrain::SnapPoint(engine::Transform& point) {
    if (auto* c = collider.Get()) c->SetEnabled(false);
    StopPlayerPhysic();
    // The tween can outlast the player, so the callback holds a Ref and tests it instead of using
    // this.
    engine::Ref<PlayerBrain> self(this);
    engine::DOMove(*transform(), point.position(), 0.3f).SetEase(engine::Ease::Linear);
    // Both tweens last 0.3 s, so the end of the rotation also stands for the end of the move.
    engine::DORotate(*transform(), point.eulerAngles(), 0.3f, engine::RotateMode::Fast)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            PlayerBrain* me = self.Get();
            if (!me) return;
            if (auto* c = me->collider.Get()) c->SetEnabled(true);
            me->StopPlayerPhysic();
        });
}

// Changes only the animation value; SetMovementActive(false) is what blocks movement.
void PlayerBrain::StopCharacter() {
    for (const auto& animator : characterAnimators)
        if (auto* a = animator.Get()) a->SetFloat("Magnitude", 0.0f);
}

// Does not write isVisible, so hiding the groups here does not by itself change what
// PlayerRefs::IsPlayerVisible returns.
void PlayerBrain::SetPlayerVisibility(bool state) {
    if (auto* group = playerGroup.Get()) group->SetActive(state);
    if (auto* group = visibilityGroup.Get()) group->SetActive(state);
}

// Prints the vehicle factor in use beside the remote one, since Start may have replaced it: a
// remote 1.0 appears next to 1.35. _speed is left from the last MoveWith, so it is not zero for a
// player that has just stopped.
void PlayerBrain::LogSpeed() const {
    const float remote = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rwVehicleSpeedFactor;
    const float moveFactor = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().playerMoveSpeedFactor;
    engine::Log::Info(engine::StrCat("_vehicleSpeedFactor: ", _vehicleSpeedFactor, "\n",
                                     "Remote rwVehicleSpeedFactor: ", remote, "\n", "Move Speed Factor: ", moveFactor,
                                     "\n", "Forward Speed: ", forwardSpeed, "\n", "Current Speed: ", _speed, "\n",
                                     "Current Vehicle: ", VehicleTypeName(currentVehicle), "\n",
                                     "Current Model: ", ModelTypeName(currentModel), "\n"));
}

// A saved income of 0.8 gives 1 and 1.5 stays 1.5; a player without a record also gets 1.
float PlayerBrain::GetMoneyMultiplier() const {
    const auto& data = PersistData();
    const float income = data ? data->income : 1.0f;
    return income < 1.0f ? 1.0f : income;
}

void PlayerBrain::OnAreaLevelChanged() {
    PlayerRefs* refs = playerRefs.Get();
    auto* gameManager = Managers::GameManager::Instance();
    GameAreaLevelReference* areaRef = refs && gameManager ? refs->FindArea(gameManager->currentAreaLevel) : nullptr;
    if (!areaRef) {
        engine::Log::Error(
            "PlayerBrain.OnAreaLevelChanged: the player hub has no entry for the current area; "
            "link playerRefs and its area list. Nothing changed.");
        return;
    }
    // Set before InitProperties, which reads the saved record that goes with this item.
    characterItem = areaRef->playerItem;
    // The listener moves from the old stack to the new one, so the old one has to be released
    // before stacker is overwritten.
    if (auto* old = stacker.Get()) old->RemoveListener();
    stacker = areaRef->idleStack;
    if (auto* stack = stacker.Get()) stack->AddListener();
    if (Character* character = _character.Get()) character->SetIdleStack(stacker.Get());
    InitProperties();
    Teleport(areaRef->lastPosition);
    SetModel(currentModel);
}

// The position being left is stored before the move, or the previous area would remember the new
// place. Only x and z are taken: from (3, 0.5, 4) with a target of (10, 2, -6), the player lands
// at (10, 0.5, -6).
void PlayerBrain::Teleport(engine::Vector3 position) {
    if (auto* refs = playerRefs.Get()) refs->GetPreviousAreaCoordinates(transform()->position());
    const float height = transform()->position().y;
    transform()->SetPositionAndRotation({position.x, height, position.z},
                                        engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
}

namespace {

// Null both for a panel of another kind and for a player panel without the field, so the callers
// need one test.
ZorvStudio::RangeInputField* SpeedField(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) {
    auto* playerPanel = dynamic_cast<IPlayerEditorPanel*>(&panel);
    return playerPanel ? playerPanel->playerSpeedMultiplier() : nullptr;
}

}  // namespace

void PlayerBrain::SetEditorPanelValues(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) {
    if (auto* field = SpeedField(panel)) field->SetInitialValue(_customSpeedFactor);
}

// Takes effect at the next MoveWith. SetMoveSpeedCreativesFactor writes the same field, so the
// later call wins.
void PlayerBrain::GetEditorPanelValues(ZorvStudio::ArcadeIdleSystem::IEditorPanel& panel) {
    if (auto* field = SpeedField(panel)) _customSpeedFactor = field->Value();
}

void PlayerBrain::SetCurrentVehicleType() {
    if (auto* refs = playerRefs.Get()) refs->SetCurrentVehicleType(currentVehicle);
}

void PlayerBrain::UpdateStackers() {
    PlayerRefs* refs = playerRefs.Get();
    if (!refs) return;
    for (ZorvStudio::ArcadeIdleSystem::IdleStack* stack : refs->GetStackers()) stack->UpdateResourceItemScales();
}

// Reaches the stacks of all areas, not just the current one. If the point or the parent is
// missing, the stacks keep their places but their item scales are still refreshed.
void PlayerBrain::SetStackerPositions(engine::Transform* stackPoint, engine::Transform* stackerParent) {
    PlayerRefs* refs = playerRefs.Get();
    if (refs && stackPoint && stackerParent) {
        for (ZorvStudio::ArcadeIdleSystem::IdleStack* stack : refs->GetStackers())
            stack->SetStackerPositions(*stackPoint, *stackerParent);
    }
    UpdateStackers();
}

// Unlike SetStackerPositions, this reaches only the current area's stack.
void PlayerBrain::AdjustStackerPoints(engine::Transform& basePoint) {
    if (auto* stack = stacker.Get()) stack->AdjustStackerPoints(basePoint);
}

}  // namespace Game::Scripts
