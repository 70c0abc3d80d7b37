#pragma once
// The promotional-video mode's look of the joystick and the hand cursor, as the input manager
// reads it, and the two promotional widgets it drives.
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Managers {

enum class JoystickType { Hide = 0, Default = 1, Static = 2 };

// A main canvas the recording set shows or hides, by its object name.
struct CreativeCanvasGroup {
    std::string name;
    bool isActive = false;
};

enum class CreativeButtonType { Type1 = 0, Type2 = 1, Type3 = 2 };

struct CreativeButtonUpgrade {
    int cost = 0;
    float value = 0.0f;  // kept for the designer; nothing reads it
};

// One fake upgrade button's steps, in button order.
struct CreativeButtonData {
    CreativeButtonType buttonType = CreativeButtonType::Type1;
    std::vector<CreativeButtonUpgrade> upgrades;
    bool isDisabled = false;
    std::string topText;
    std::string soundName;
    float soundVolume = 1.0f;
};

struct CreativeUISettings {
    bool isClickerUIActive = false;
    bool disableMainCanvases = false;
    std::vector<CreativeCanvasGroup> canvasGroups;
    bool disableSendMoneyToUI = false;
    int moneyUI = 0;  // which money counter group
    engine::Vector3 creativeMoneyOffset;
    JoystickType joystickType = JoystickType::Default;
    engine::Vector3 staticJoystickOffset;
    float staticJoystickSize = 1.0f;
    int joystickHandType = 0;  // 0 none, else a hand group number from 1
    float handSize = 1.0f;
    float handScaleValue = 1.0f;
    float handScaleDuration = 0.0f;
    engine::Vector3 handOffset;
    int followerHandType = 0;  // 0 none, else a hand group number from 1
    bool useSmoothFollow = false;
    float followSpeed = 0.0f;
    float followerScale = 1.0f;
    engine::Vector3 followerOffset;
    std::vector<CreativeButtonData> buttonData;
    float layoutSpacing = 0.0f;
    float buttonScale = 1.0f;
    float clickScaleValue = 1.0f;
    float clickScaleDuration = 0.1f;
    int currencyType = 1;  // which currency icon the buttons show, from 1
};

// The static joystick mirror.
class ICreativeJoystick {
public:
    virtual ~ICreativeJoystick() = default;
    virtual void SetParentLocalPosition(engine::Vector3 position) = 0;
    virtual void SetScale(float scale) = 0;
    virtual engine::GameObject* parentObject() const = 0;
};

struct MouseFollowSettings {
    engine::Vector3 offset;
    bool useLerp = false;
    float lerpValue = 0.0f;
    float clickScaleValue = 1.0f;
    float clickScaleDuration = 0.0f;
};

// The hand cursor that follows the pointer.
class IMouseFollower {
public:
    virtual ~IMouseFollower() = default;
    virtual MouseFollowSettings& followSettings() = 0;
    // The uniform scale of the inner scale parent.
    virtual void SetInnerScale(float scale) = 0;
    virtual void PlayHandAnimation() = 0;
};

}  // namespace Game::Scripts::Managers
