/*
 * Once per frame the player's world position is projected to the screen, a probe rectangle is
 * moved there, and the interface is raycast at that point. The outcome, combined with the fake
 * player's state, becomes `isPlayerVisible`. Start fills the references that Update relies on;
 * where one of them is empty, the check that needs it is skipped and the answer leans towards
 * visible. The pointer query uses the same raycast and the same ignore list, so an object added to
 * `ignoredObjects` stops counting for both.
 */
#include "game/shell/visibility/RaycastController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Screen.h"
#include "game/characters/player/FakePlayerController.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/LevelManager.h"

namespace Game::Scripts {

void RaycastController::Start() {
    _screenSize =
        engine::Vector2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    _eventSystem = engine::EventSystem::current();
    // The stick is drawn over the scene, so without this entry the player would count as hidden
    // whenever it passed behind the stick. It is added to whatever the scene already lists.
    if (Managers::InputManager* input = Managers::InputManager::Instance()) {
        if (engine::Joystick* joystick = input->MovementStick()) ignoredObjects.emplace_back(joystick->gameObject());
    }
    Managers::LevelManager* levels = Managers::LevelManager::Instance();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    auto* refs = level ? dynamic_cast<PlayerRefs*>(level->playerRefs.Get()) : nullptr;
    if (refs) {
        _brain = refs->playerBrain;
        _playerTransform = refs->playerTransform;
        _camera = refs->mainCam;
        _fakePlayerController = refs->fakePlayerController;
    } else {
        engine::Log::Error(
            "RaycastController: the current level has no player references; link the level's "
            "playerRefs. The player counts as visible.");
    }
    // The probe is made as a child of this object and takes its anchors, pivot and size from
    // `sample`. Without a sample it keeps the values it was created with and still works, because
    // only its position is used.
    engine::GameObject* probe = engine::GameObject::CreateWith<engine::RectTransform>("Probe", transform());
    auto* rect = static_cast<engine::RectTransform*>(probe->transform());
    if (engine::RectTransform* from = sample.Get()) {
        probe->SetName(from->gameObject()->name());
        rect->SetAnchorMin(from->anchorMin());
        rect->SetAnchorMax(from->anchorMax());
        rect->SetPivot(from->pivot());
        rect->SetSizeDelta(from->sizeDelta());
    }
    _rectTransform = rect;
}

void RaycastController::Update() {
    const bool wasVisible = isPlayerVisible;
    // Reset before probing because ProbePlayer returns without writing when a reference is empty;
    // otherwise the last frame's answer would stick.
    _isPointVisible = true;
    ProbePlayer();
    isPlayerVisible = _isPointVisible && !IsFakePlayerActive();
    // The brain is updated before the event goes out, so listeners already read the new value
    // there. Visible, hidden, hidden over three frames raises the event once, on the second.
    if (PlayerBrain* brain = _brain.Get()) brain->isVisible = isPlayerVisible;
    if (!isPlayerVisible && wasVisible) AtPlayerInvisible();
}

void RaycastController::ProbePlayer() {
    engine::Transform* player = _playerTransform.Get();
    engine::Camera* camera = _camera.Get();
    engine::RectTransform* probe = _rectTransform.Get();
    if (!player || !camera || !probe) return;
    const engine::Vector3 screen = camera->WorldToScreenPoint(player->position());
    // The projected z is dropped, so the probe lies at depth 0 whatever the player's distance from
    // the camera. The raycast then uses the position read back from the probe.
    probe->SetPosition(engine::Vector3(screen.x, screen.y, 0.0f));
    const engine::Vector3 at = probe->position();
    _isPointVisible = IsScreenPointClear(engine::Vector2(at.x, at.y));
}

bool RaycastController::IsFakePlayerActive() const {
    const FakePlayerController* fake = _fakePlayerController.Get();
    return fake && fake->isActive;
}

bool RaycastController::IsScreenPointClear(engine::Vector2 point) const {
    const engine::EventSystem* events = _eventSystem.Get();
    // Without an event system nothing can be hit, so the point counts as clear.
    if (!events) return true;
    engine::PointerEventData data(const_cast<engine::EventSystem*>(events));
    data.position = point;
    // Probed every frame: the hits go into a kept scratch (the interface raycast runs no game code).
    thread_local std::vector<engine::RaycastResult> results;
    // The vector outlives the call, so hits left from the previous query must not be judged again.
    results.clear();
    events->RaycastAll(data, results);
    // An empty hit list gives true. One hit that is not ignored is enough for false, even if
    // ignored objects lie above it.
    return std::all_of(results.begin(), results.end(),
                       [this](const engine::RaycastResult& hit) { return IsObjectIgnored(hit.gameObject.Get()); });
}

bool RaycastController::IsPointVisible(const engine::Transform& target) const {
    // The level's camera comes first and the main camera is the fallback. With neither, the answer
    // is false, whereas ProbePlayer without a camera leaves the player visible.
    const engine::Camera* camera = _camera.Get();
    if (!camera) camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 screen = camera->WorldToScreenPoint(target.position());
    return !(screen.x < 0.0f || screen.y < 0.0f || screen.x > _screenSize.x || screen.y > _screenSize.y);
}

bool RaycastController::IsObjectIgnored(const engine::GameObject* object) const {
    // Objects are compared by identity, so a child of an ignored object needs its own entry in the
    // list.
    return std::any_of(ignoredObjects.begin(), ignoredObjects.end(),
                       [object](const engine::Ref<engine::GameObject>& ignored) { return ignored.Get() == object; });
}

bool RaycastController::IsMouseOverUIWithIgnores() const {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    return !IsScreenPointClear(engine::Vector2(mouse.x, mouse.y));
}

void RaycastController::AddTestItems(const std::vector<engine::RaycastResult>& results) {
    // The list holds the latest results only; earlier ones are dropped.
    test.clear();
    for (const engine::RaycastResult& hit : results) test.push_back(hit.gameObject);
}

}  // namespace Game::Scripts
