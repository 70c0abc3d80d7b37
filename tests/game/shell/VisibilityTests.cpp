/*
 * Tests when the player counts as hidden, when the invisible event fires and which world points
 * lie on the screen. The fixture wires a level with its player references and visibility check
 * while the level object is inactive, then activates it. Tests change the scene, run frames and
 * read the outcome from the check, from the brain's isVisible and from the journal. One more test
 * uses the same brain to check that input strength reaches an animator parameter.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Screen.h"
#include "framework/core/events/SettingsRegistry.h"
#include "game/characters/player/FakePlayerController.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/shell/ui/PlayerMagnitudeChecker.h"
#include "game/shell/visibility/RaycastController.h"
#include "game/state/managers/InputManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelSettings.h"
#include "tests/game/shell/ShellTestSupport.h"

using namespace shell_testing;

namespace {

using engine::Vector3;

// A level with the player at the world origin, seen at the middle of the 1080 x 1920 screen by an
// orthographic camera that shows 192 pixels a unit; the joystick and a popup both cover the middle.
class VisibilityTest : public UiShellTest {
protected:
    engine::GameObject* player = engine::GameObject::Create("Player");
    engine::Camera* camera = nullptr;
    PlayerBrain* brain = nullptr;
    FakePlayerController* fake = nullptr;
    engine::Image* stick = ImageBox("Movement", canvas, 340, 760, 400, 400);
    engine::Image* popup = nullptr;
    engine::Image* badge = nullptr;
    RaycastController* visibility = nullptr;

    VisibilityTest() {
        engine.GetSubsystem<ZorvStudio::SettingsRegistry>().Register(
            "LevelSettings", std::make_shared<Game::Scripts::Managers::LevelSettings>());
        stick->gameObject()->AddComponent<engine::Joystick>();
        // Spans 140 to 940 across and 560 to 1360 up, so it holds the screen's middle at (540,
        // 960). The badge, 500 to 580 by 900 to 980, holds it too but is on the ignore list.
        popup = ImageBox("Popup", canvas, 140, 560, 800, 800);
        popup->gameObject()->SetActive(false);
        badge = ImageBox("Badge", canvas, 500, 900, 80, 80);
        badge->gameObject()->SetActive(false);

        engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
        camGo->transform()->SetPosition(Vector3(0, 0, -10));
        camera = camGo->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        // The size is half the visible height: 10 units over 1920 pixels gives 192 pixels a unit.
        camera->SetOrthographicSize(5.0f);

        // The brains only carry their fields here: their objects stay asleep.
        engine::GameObject* brains = engine::GameObject::Create("Brains");
        brains->SetActive(false);
        brain = engine::GameObject::Create("PlayerBrain", brains->transform())->AddComponent<PlayerBrain>();
        fake = engine::GameObject::Create("FakePlayer", brains->transform())->AddComponent<FakePlayerController>();

        engine::GameObject* level = engine::GameObject::Create("Level");
        // Inactive until the references below are linked, so the level's components do not start
        // with empty fields.
        level->SetActive(false);
        auto* root = level->AddComponent<Game::Scripts::Managers::Level>();
        auto* refs = level->AddComponent<PlayerRefs>();
        refs->playerBrain = brain;
        refs->playerTransform = player->transform();
        refs->mainCam = camera;
        refs->fakePlayerController = fake;
        root->playerRefs = refs;
        visibility = level->AddComponent<RaycastController>();
        visibility->ignoredObjects.emplace_back(badge->gameObject());
        root->raycastController = visibility;
        level->SetActive(true);
        visibility->onPlayerInvisible().Attach([this] { journal.push_back("invisible"); });
    }

    // Counts events since the test began, not the present state; the journal is not cleared in
    // between, so the number only grows.
    int Hidden() const { return static_cast<int>(std::count(journal.begin(), journal.end(), "invisible")); }
};

TEST_F(VisibilityTest, ThePlayerIsHiddenOnlyByInterfaceThatIsNotIgnored) {
    Frame();
    // The fixture lists only the badge, so the check must have added the stick on its own.
    EXPECT_TRUE(visibility->IsObjectIgnored(stick->gameObject()));
    EXPECT_TRUE(visibility->isPlayerVisible);
    EXPECT_TRUE(brain->isVisible);

    badge->gameObject()->SetActive(true);
    Frame(3);
    EXPECT_TRUE(visibility->isPlayerVisible);

    popup->gameObject()->SetActive(true);
    // Five covered frames give one event: it marks the change to hidden and is not repeated while
    // the player stays hidden.
    Frame(5);
    EXPECT_FALSE(visibility->isPlayerVisible);
    EXPECT_FALSE(brain->isVisible);
    EXPECT_EQ(Hidden(), 1);

    popup->gameObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(brain->isVisible);
    // Three units are 576 pixels, which puts the player at x = -36, beyond the left edge. The
    // brain's flag stays true, so leaving the screen does not count as being hidden.
    player->transform()->SetPosition(Vector3(-3, 0, 0));  // out from under the stick: still clear
    Frame();
    EXPECT_TRUE(brain->isVisible);
    popup->gameObject()->SetActive(true);  // the popup reaches x = 140, the player is at 540 - 576
    Frame();
    EXPECT_TRUE(brain->isVisible);
    EXPECT_EQ(Hidden(), 1);
}

TEST_F(VisibilityTest, AnActiveFakePlayerHidesThePlayerOnce) {
    Frame();
    fake->isActive = true;
    // No interface covers the player here; the active fake alone hides it, with one event for the
    // four frames. Turning the fake off makes the player visible again, so the next activation
    // counts as a new change and brings the total to 2.
    Frame(4);
    EXPECT_FALSE(brain->isVisible);
    EXPECT_EQ(Hidden(), 1);
    fake->isActive = false;
    Frame();
    EXPECT_TRUE(brain->isVisible);
    fake->isActive = true;
    Frame();
    EXPECT_EQ(Hidden(), 2);
}

TEST_F(VisibilityTest, PointsOnTheScreenEdgeAreVisibleAndTheSizeIsTheOneAtStart) {
    Frame();
    engine::GameObject* target = engine::GameObject::Create("Target");
    // Undoes the projection so a test can name a pixel: 1080 becomes (1080 - 540) / 192 = 2.8125
    // units. Both edges, 0 and 1080, count as visible, and one pixel beyond either does not.
    auto at = [&](float screenX) {
        target->transform()->SetPosition(Vector3((screenX - 540.0f) / 192.0f, 0, 0));
        return visibility->IsPointVisible(*target->transform());
    };
    ASSERT_FLOAT_EQ(camera->WorldToScreenPoint(Vector3(540.0f / 192.0f, 0, 0)).x, 1080.0f);
    EXPECT_TRUE(at(1080.0f));
    EXPECT_FALSE(at(1081.0f));
    EXPECT_TRUE(at(0.0f));
    EXPECT_FALSE(at(-1.0f));
    // Doubling the width moves the middle to 1080, so x = 0.5 projects to 1080 + 96 = 1176. That
    // is inside the new screen but beyond the 1080 remembered from the start, hence not visible.
    engine::Screen::SetResolution(2160, 1920);
    target->transform()->SetPosition(Vector3(0.5f, 0, 0));
    EXPECT_NEAR(camera->WorldToScreenPoint(Vector3(0.5f, 0, 0)).x, 1176.0f, 1e-3f);
    EXPECT_FALSE(visibility->IsPointVisible(*target->transform()));
}

TEST_F(VisibilityTest, TheMagnitudeCheckerPassesTheInputStrengthOn) {
    auto controller = engine::AnimatorController::Create("Hand");
    controller->AddFloat("Magnitude");
    auto* animator = engine::GameObject::Create("Hand")->AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto* checker = animator->gameObject()->AddComponent<PlayerMagnitudeChecker>();
    checker->playerBrain = brain;
    checker->animator = animator;
    // The brain's object is inactive, so its own update does not overwrite this value before the
    // checker copies it.
    brain->inputMagnitude = 0.6f;
    Frame();
    EXPECT_FLOAT_EQ(animator->GetFloat("Magnitude"), 0.6f);
}

}  // namespace
