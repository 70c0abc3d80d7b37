#pragma once
// Owns the movement joystick: finds it, switches it and its images, and raises the level's
// first-touch event once per level load (never for a touch on the interface). Also applies
// the promotional mode's joystick and hand-cursor look.
//
// The first scene's builder sets the splash link before the object goes active: creation then
// takes the joystick "Movement" if there is one yet and reports once to the splash. The manager is
// made before any level builds its stick, so the stick is looked up again whenever it is asked for
// and none is held (MovementStick).
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/WeakInterface.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "framework/core/events/Singleton.h"
#include "framework/core/events/VoidEvent.h"
#include "game/state/IReadinessCounter.h"
#include "game/state/managers/CreativeUISettings.h"

namespace Game::Scripts::Managers {

class LevelManager;

struct JoystickHandGroup {
    engine::Ref<engine::Behaviour> staticHand;   // IJoystickHand
    engine::Ref<engine::Behaviour> dynamicHand;  // IJoystickHand
    engine::Ref<engine::GameObject> followerHand;
};

class InputManager : public ZorvStudio::Singleton<InputManager> {
public:
    static constexpr std::string_view kObjectName = "InputManager";
    static constexpr std::string_view kJoystickName = "Movement";

    engine::WeakInterface<ZorvStudio::ArcadeIdleSystem::IReadinessCounter> splash;
    engine::Ref<LevelManager> levelManager;
    std::shared_ptr<ZorvStudio::VoidEvent> onFirstTouch;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::Behaviour> creativeJoystick;  // ICreativeJoystick
    engine::Ref<engine::GameObject> parentObject;     // the real joystick's visuals
    engine::Ref<engine::Behaviour> mouseFollower;     // IMouseFollower
    std::vector<engine::Ref<engine::Image>> joystickImages;
    std::vector<engine::Ref<engine::Transform>> handParents;
    std::vector<JoystickHandGroup> handGroups;  // numbered from 1
    bool didFirstTouch = false;

    void RegisterInstance() override;

    // The linked stick; while none is linked or it is gone, the loaded scenes' stick "Movement",
    // which is then kept. Null while no level has built one.
    engine::Joystick* MovementStick();

    // On: enabled. Off: only an active, enabled stick is disabled, and its held direction dropped.
    void SetJoystickActive(bool state);
    void SetJoystickImageColor(bool state);
    // Also the current level's player movement; needs a loaded level with a player hub.
    void SetJoystickActive2(bool state);
    void OnLevelLoad() { didFirstTouch = false; }
    void OnFirstTouch();

    // Throws std::out_of_range for a joystick type outside the enum or a hand number past the groups.
    void SetCreativeData(const CreativeUISettings& settings);
    // Hides both hands of every group, then shows hand number h (from 1) for the joystick type.
    void SetJoystickHand(int h, JoystickType t);
    void PlayFollowerHandAnimation();
    void SetMouseFollowData(bool useSmoothFollow, float followSpeed, float scaleValue, float scaleDuration);

private:
    void CheckHandNumber(int number, std::string_view what) const;
    void SetFollowerHand(int f, engine::Vector3 offset, float scale, IMouseFollower& follower);
};

}  // namespace Game::Scripts::Managers
