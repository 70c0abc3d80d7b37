/*
 * The static calls look up the current engine's registry, then the matching slot, and forward to
 * what is registered there. The lookup is repeated on each call, so a changed registration takes
 * effect at the next one. Queries that return a pointer can give null, which callers have to test.
 */
#include "framework/ui/UiServices.h"

#include "engine/core/Engine.h"

namespace ZorvStudio {

UiServices* UiServices::Current() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? &engine->GetSubsystem<UiServices>() : nullptr;
}

void UiServices::SetJoystickActive(bool active) {
    if (UiServices* s = Current(); s && s->_joystick) s->_joystick->SetJoystickActive(active);
}

void UiServices::SetJoystickImageColor(bool visible) {
    if (UiServices* s = Current(); s && s->_joystick) s->_joystick->SetJoystickImageColor(visible);
}

void UiServices::PlaySelectionHaptic() {
    if (UiServices* s = Current(); s && s->_haptic) s->_haptic->PlaySelectionHaptic();
}

bool UiServices::isRewardPopupDisabled() {
    UiServices* s = Current();
    return s && s->_flags ? s->_flags->isRewardPopupDisabled() : false;
}

bool UiServices::noInternetPopup() {
    UiServices* s = Current();
    // The fallback is true here but false for isRewardPopupDisabled, so the two cannot share a
    // default.
    return s && s->_flags ? s->_flags->noInternetPopup() : true;
}

std::vector<engine::Event<>*> UiServices::SubModeEnterEvents() {
    UiServices* s = Current();
    return s && s->_level ? s->_level->SubModeEnterEvents() : std::vector<engine::Event<>*>{};
}

ICurrentLevel* UiServices::CurrentLevel() {
    UiServices* s = Current();
    // The plain pointer no longer has the weak slot's protection, so fetch it again for each use
    // instead of storing it.
    return s ? s->_level.Get() : nullptr;
}

std::optional<int> UiServices::DisplayLevelIndex() {
    UiServices* s = Current();
    // The empty optional keeps "no level" distinct from a level numbered 0.
    if (!s || !s->_level) return std::nullopt;
    return s->_level->DisplayLevelIndex();
}

engine::CameraBrain* UiServices::MainBrain() {
    UiServices* s = Current();
    return s && s->_level ? s->_level->mainBrain() : nullptr;
}

ILevelTextPanels* UiServices::LevelTextPanels() {
    UiServices* s = Current();
    return s ? s->_panels.Get() : nullptr;
}

}  // namespace ZorvStudio
