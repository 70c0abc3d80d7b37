/*
 * Looks up the movement stick on demand, switches it with its images and the level hub's movement,
 * and turns the first touch outside the interface into one event per level. Stick calls go through
 * MovementStick, so a stick built after this manager is still found. SetCreativeData checks the
 * joystick type, hand numbers and links first, then passes the settings on to the joystick mirror,
 * the hand groups and the mouse follower. The level manager also clears didFirstTouch, when it
 * picks a scene.
 */
#include "game/state/managers/InputManager.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/state/ReadinessReport.h"
#include "game/state/managers/IJoystickHand.h"
#include "game/state/managers/IPlayerRefs.h"
#include "game/state/managers/LevelManager.h"
#include "game/state/managers/ManagerSeams.h"

namespace Game::Scripts::Managers {

namespace {

// The link is a plain behaviour, so the cast decides whether it is a hand; an empty link or
// another kind of component is skipped silently.
void ShowHand(const engine::Ref<engine::Behaviour>& hand, bool state) {
    if (auto* h = dynamic_cast<IJoystickHand*>(hand.Get())) h->EnableHand(state);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool state) {
    if (engine::GameObject* go = object.Get()) go->SetActive(state);
}

void CheckJoystickType(JoystickType t) {
    if (t != JoystickType::Hide && t != JoystickType::Default && t != JoystickType::Static)
        throw std::out_of_range(engine::StrCat("joystickType: ", static_cast<int>(t), " is not a joystick type"));
}

}  // namespace

void InputManager::RegisterInstance() {
    Singleton::RegisterInstance();
    // An instance whose object is already marked for destruction stops here, so it neither takes
    // the stick nor adds a second report to the splash.
    if (gameObject()->destroyRequested()) return;
    MovementStick();
    ZorvStudio::ArcadeIdleSystem::ReportReadiness(splash, kObjectName);
}

engine::Joystick* InputManager::MovementStick() {
    if (!joystick) joystick = engine::Joystick::Find(std::string(kJoystickName));
    return joystick.Get();
}

void InputManager::SetJoystickActive(bool state) {
    engine::Joystick* stick = MovementStick();
    if (!stick) {
        engine::Log::Error("InputManager: no joystick is set; name the movement stick \"Movement\". Nothing changed.");
        return;
    }
    if (state) {
        stick->SetEnabled(true);
    } else if (stick->isActiveAndEnabled()) {
        stick->SetEnabled(false);
        stick->ResetInput();
    }
}

void InputManager::SetJoystickImageColor(bool state) {
    // Off paints the images fully transparent and leaves their objects active. On sets plain
    // white, so a tint given to an image elsewhere is lost.
    const engine::Color color = state ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 0);
    for (const auto& image : joystickImages)
        if (engine::Image* img = image.Get()) img->SetColor(color);
}

void InputManager::SetJoystickActive2(bool state) {
    LevelManager* manager = levelManager.Get();
    Level* level = manager ? manager->CurrentLevel() : nullptr;
    auto* hub = level ? dynamic_cast<IPlayerRefs*>(level->playerRefs.Get()) : nullptr;
    // The hub is resolved before anything switches, so without a loaded level the stick, the
    // images and the movement all keep their state.
    if (!hub) {
        engine::Log::Error(
            "InputManager.SetJoystickActive2: needs levelManager linked and a loaded level with "
            "playerRefs. Nothing changed.");
        return;
    }
    SetJoystickActive(state);
    SetJoystickImageColor(state);
    hub->SetMovementActive(state);
}

void InputManager::OnFirstTouch() {
    if (didFirstTouch) return;
    if (engine::EventSystem* events = engine::EventSystem::current()) {
        engine::GameObject* selected = events->currentSelectedGameObject();
        // A touch with an interface element selected leaves didFirstTouch false, so the next touch
        // outside the interface can still start the level.
        if (selected && dynamic_cast<engine::RectTransform*>(selected->transform())) return;
    }
    // Set before the raise, so a listener that calls back into this method cannot raise the event
    // twice.
    didFirstTouch = true;
    if (onFirstTouch) onFirstTouch->Raise();
}

void InputManager::CheckHandNumber(int number, std::string_view what) const {
    // Zero is valid and means no hand. With 3 groups, 0 to 3 pass, while -1 and 4 throw.
    if (number < 0 || number > static_cast<int>(handGroups.size()))
        throw std::out_of_range(
            engine::StrCat(what, ": hand number ", number, " is past the ", handGroups.size(), " hand groups"));
}

void InputManager::SetJoystickHand(int h, JoystickType t) {
    // Both checks come before the hiding loop, so a bad argument throws with the shown hands
    // unchanged.
    CheckJoystickType(t);
    CheckHandNumber(h, "joystickHandType");
    for (const JoystickHandGroup& group : handGroups) {
        ShowHand(group.staticHand, false);
        ShowHand(group.dynamicHand, false);
    }
    if (h == 0) return;
    // Hand numbers start at 1 and the vector at 0: h = 2 with Static shows
    // handGroups[1].staticHand. Hide matches neither line below, so all hands stay hidden.
    const JoystickHandGroup& group = handGroups[static_cast<size_t>(h - 1)];
    if (t == JoystickType::Default) ShowHand(group.dynamicHand, true);
    if (t == JoystickType::Static) ShowHand(group.staticHand, true);
}

// Relies on SetCreativeData having checked f and the mouseFollower link; neither is tested again
// here. With f = 0 the follower's whole object is switched off, but the offset and scale are still
// stored.
void InputManager::SetFollowerHand(int f, engine::Vector3 offset, float scale, IMouseFollower& follower) {
    for (const JoystickHandGroup& group : handGroups) SetShown(group.followerHand, false);
    mouseFollower->gameObject()->SetActive(f != 0);
    if (f != 0) SetShown(handGroups[static_cast<size_t>(f - 1)].followerHand, true);
    follower.followSettings().offset = offset;
    follower.SetInnerScale(scale);
}

void InputManager::SetCreativeData(const CreativeUISettings& settings) {
    CheckJoystickType(settings.joystickType);
    CheckHandNumber(settings.joystickHandType, "joystickHandType");
    CheckHandNumber(settings.followerHandType, "followerHandType");
    auto* mirror = LinkedAs<ICreativeJoystick>(creativeJoystick, "InputManager.creativeJoystick");
    auto* follower = LinkedAs<IMouseFollower>(mouseFollower, "InputManager.mouseFollower");
    // Everything is resolved before the first change, so a missing link leaves the old look whole
    // instead of half applied.
    if (!mirror || !follower || !parentObject || !mirror->parentObject()) {
        if (mirror && follower) LogMissingLink("InputManager.parentObject or the mirror's parentObject");
        return;
    }
    const JoystickType t = settings.joystickType;
    // Default shows the real joystick's visuals, Static shows the mirror, and Hide turns both off.
    parentObject->SetActive(t == JoystickType::Default);
    creativeJoystick->gameObject()->SetActive(t == JoystickType::Static);
    SetJoystickHand(settings.joystickHandType, t);
    SetFollowerHand(settings.followerHandType, settings.followerOffset, settings.followerScale, *follower);
    for (const auto& parent : handParents)
        if (parent) parent->SetLocalPosition(settings.handOffset);
    mirror->SetParentLocalPosition(settings.staticJoystickOffset);
    mirror->SetScale(settings.staticJoystickSize);
    const float size = settings.handSize;
    for (const auto& parent : handParents)
        if (parent) parent->SetLocalScale(engine::Vector3(size, size, size));
    // This is a reference into the follower, so the writes below take effect without a call to
    // hand them back.
    MouseFollowSettings& follow = follower->followSettings();
    follow.lerpValue = settings.followSpeed;
    follow.useLerp = settings.useSmoothFollow;
    follow.clickScaleValue = settings.handScaleValue;
    follow.clickScaleDuration = settings.handScaleDuration;
    // Comes last, after the mirror's position and scale are set, and runs for every joystick type.
    mirror->parentObject()->SetActive(true);
}

void InputManager::PlayFollowerHandAnimation() {
    if (auto* follower = LinkedAs<IMouseFollower>(mouseFollower, "InputManager.mouseFollower"))
        follower->PlayHandAnimation();
}

// Writes the same four follower fields as SetCreativeData, so the later call wins; the follower's
// offset and inner scale are left alone.
void InputManager::SetMouseFollowData(bool useSmoothFollow, float followSpeed, float scaleValue, float scaleDuration) {
    auto* follower = LinkedAs<IMouseFollower>(mouseFollower, "InputManager.mouseFollower");
    if (!follower) return;
    MouseFollowSettings& follow = follower->followSettings();
    follow.useLerp = useSmoothFollow;
    follow.lerpValue = followSpeed;
    follow.clickScaleValue = scaleValue;
    follow.clickScaleDuration = scaleDuration;
}

}  // namespace Game::Scripts::Managers
