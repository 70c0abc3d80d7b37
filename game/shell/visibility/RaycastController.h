#pragma once
// Tells every frame whether the player can be seen: hidden behind an interface element that is
// not ignored (the joystick is), or replaced by the fake player figure of a costume preview.
// The answer goes to `isPlayerVisible` and the player's brain; onPlayerInvisible is raised once
// per change from visible to hidden. One per level scene, linked as the level's raycastController.
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/state/managers/IRaycastController.h"

namespace Game::Scripts {

class FakePlayerController;
class PlayerBrain;

class RaycastController : public engine::Behaviour, public Managers::IRaycastController {
public:
    engine::Ref<engine::RectTransform> sample;  // the probe's template
    std::vector<engine::Ref<engine::GameObject>> ignoredObjects;
    bool isPlayerVisible = true;
    std::vector<engine::Ref<engine::GameObject>> test;
    engine::Ref<engine::TextMeshProUGUI> logText;

    engine::Event<>& onPlayerInvisible() override { return _onPlayerInvisible; }

    // Whether the transform's screen point lies on the screen, edges included (size read at start).
    bool IsPointVisible(const engine::Transform& target) const;
    bool IsObjectIgnored(const engine::GameObject* object) const;
    // Whether an element that is not ignored lies under the pointer.
    bool IsMouseOverUIWithIgnores() const;
    void AtPlayerInvisible() { _onPlayerInvisible.Raise(); }
    void AddTestItems(const std::vector<engine::RaycastResult>& results);
    void PrintLogs(const std::vector<engine::RaycastResult>&) {}

    // Takes the player from the current level's player references.
    void Start() override;
    void Update() override;

private:
    // Whether no element but ignored ones lies under the screen point.
    bool IsScreenPointClear(engine::Vector2 point) const;
    void ProbePlayer();
    bool IsFakePlayerActive() const;

    engine::Event<> _onPlayerInvisible;
    bool _isPointVisible = true;
    engine::Vector2 _screenSize;
    engine::Ref<engine::EventSystem> _eventSystem;
    engine::Ref<PlayerBrain> _brain;
    engine::Ref<FakePlayerController> _fakePlayerController;
    engine::Ref<engine::Transform> _playerTransform;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace Game::Scripts
