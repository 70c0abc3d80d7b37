// The café entrance and the car road: walls while locked, door and cars once open.
#include "game/buildings/cafe/CafeCarCustomerController.h"
#include "game/buildings/cafe/IdleDoor.h"
#include "game/state/saved/PersistManager.h"

#include "BuildingTestSupport.h"

namespace building_testing {
namespace {

// Builds an IdleDoor, and in the last test a car-road controller, around plain objects, then reads
// back what is shown, hidden or moving. Each door test sets the saved unlock flag or theme first
// when it needs one, because the door picks its look as it starts. It then calls Make to wire and
// start the door, and where needed raises the unlock by hand. Frames are advanced with Step, at
// sixty to the second, so the animated checks are frame counts around the delays.
class CafeDoorTest : public BuildingTest {
protected:
    IdleDoor* door = nullptr;
    engine::GameObject* wall = nullptr;
    engine::GameObject* plain = nullptr;
    engine::GameObject* doorObject = nullptr;
    engine::GameObject* sideWall = nullptr;
    engine::GameObject* halloween = nullptr;
    ToggleControl* toggle = nullptr;

    Managers::PersistManager& Persist() { return *Managers::PersistManager::Instance(); }
    void Make(bool disableDefaultStart = false) {
        engine::GameObject* root = engine::GameObject::Create("Door");
        // Inactive while the fields below are filled, so that the door's start-up code runs with
        // all of them set; SetActive(true) and the Step at the end let it run.
        root->SetActive(false);
        door = root->AddComponent<IdleDoor>();
        wall = engine::GameObject::Create("Wall");
        // A width other than 1 lets the unlock test tell "restored to its own scale" from "reset
        // to 1".
        wall->transform()->SetLocalScale({2, 1, 1});
        plain = engine::GameObject::Create("Plain");
        doorObject = engine::GameObject::Create("DoorObject");
        // The resting height. The unlock drops the door by 4, to 3 − 4 = −1, and raises it back to
        // 3.
        doorObject->transform()->SetPosition({0, 3, 0});
        sideWall = engine::GameObject::Create("SideWall");
        halloween = engine::GameObject::Create("Halloween");
        toggle = root->AddComponent<ToggleControl>();
        door->hideObjects = {wall};
        door->hideObjectsNotAnim = {plain};
        door->doorObject = doorObject;
        door->sideWall = sideWall;
        door->toggleControl = toggle;
        door->rendererGroup = {{EnvironmentType::Halloween, {halloween}, {}}};
        door->disableDefaultStart = disableDefaultStart;
        root->SetActive(true);
        Step();
    }
};

TEST_F(CafeDoorTest, ALockedCafeShowsTheWallsAndHidesTheDoor) {
    Make();
    EXPECT_TRUE(wall->activeSelf());
    EXPECT_TRUE(plain->activeSelf());
    EXPECT_FALSE(doorObject->activeSelf());
    EXPECT_FALSE(sideWall->activeSelf());
    EXPECT_FALSE(halloween->activeSelf());  // the default theme
    EXPECT_FALSE(toggle->canWork);
}

// The preference stores a theme but always reads Default, so a saved Halloween still shows the
// default theme's door.
TEST_F(CafeDoorTest, TheThemeGroupsFollowThePreferenceWhichReadsDefault) {
    Persist().SetEnvironmentType(EnvironmentType::Halloween);
    engine::GameObject* plainTheme = engine::GameObject::Create("DefaultTheme");
    // Starts hidden, so finding it active later proves that Start switched it on.
    plainTheme->SetActive(false);
    auto* pumpkin = engine::GameObject::Create("Pumpkin")->AddComponent<engine::MeshRenderer>();
    Make();
    // Make has already started the door with its own single group, so the new groups take effect
    // through the second, direct call to Start.
    door->rendererGroup = {{EnvironmentType::Default, {plainTheme}, {}},
                           {EnvironmentType::Halloween, {halloween}, {pumpkin}}};
    door->Start();
    EXPECT_TRUE(plainTheme->activeSelf());
    EXPECT_FALSE(halloween->activeSelf());
    EXPECT_FALSE(pumpkin->enabled);
}

TEST_F(CafeDoorTest, DisableDefaultStartLeavesALockedCafeAsTheSceneHasIt) {
    Make(true);
    // Both objects are created active and the locked look would hide them, so finding them active
    // shows that Start left the scene alone.
    EXPECT_TRUE(doorObject->activeSelf());
    EXPECT_TRUE(sideWall->activeSelf());
}

TEST_F(CafeDoorTest, TheUnlockFoldsTheWallsAndRaisesTheDoor) {
    Make();
    // Saved before the call, the same order the purchase keeps: its unlock event already finds the
    // flag saved.
    Persist().SetIsCafeUnlocked(true);
    door->OnCafeUnlocked();
    EXPECT_TRUE(toggle->canWork);
    // This group goes at once, without animation, while the wall in hideObjects stays until its
    // fold has finished.
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_TRUE(doorObject->activeSelf());
    EXPECT_TRUE(sideWall->activeSelf());
    EXPECT_NEAR(doorObject->transform()->position().y, -1.0f, 1e-4f);
    // One frame short of a second: neither the wall nor the door may have moved yet.
    Step(59);  // still waiting out the delays
    EXPECT_NEAR(wall->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(doorObject->transform()->position().y, -1.0f, 1e-4f);
    Step(21);  // 1.35 s: both moving
    EXPECT_LT(wall->transform()->localScale().x, 2.0f);
    EXPECT_GT(doorObject->transform()->position().y, -1.0f);
    Step(40);  // 2 s: done
    EXPECT_FALSE(wall->activeSelf());
    // The folded wall is switched off and then has its width back, so showing it again would not
    // bring up a flattened wall.
    EXPECT_NEAR(wall->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(doorObject->transform()->position().y, 3.0f, 1e-4f);
}

TEST_F(CafeDoorTest, AnOpenCafeShowsTheDoorAtStart) {
    // Must come before Make, since the door reads the flag while starting.
    Managers::PersistManager::Instance()->SetIsCafeUnlocked(true);
    Make();
    // One frame after the start the wall is already gone: a café opened earlier skips the fold and
    // its delays.
    EXPECT_FALSE(wall->activeSelf());
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_TRUE(doorObject->activeSelf());
    EXPECT_TRUE(toggle->canWork);
}

}  // namespace
}  // namespace building_testing

namespace building_testing {
namespace {

TEST_F(CafeDoorTest, TheCarRoadSpawnsOnlyOnceTheCafeIsOpen) {
    // Each pass builds fresh objects and sets the flag explicitly, so the second does not lean on
    // what the first left behind.
    for (bool unlockedAtStart : {false, true}) {
        Managers::PersistManager::Instance()->SetIsCafeUnlocked(unlockedAtStart);
        engine::GameObject* roadObject = engine::GameObject::Create("Road");
        // The road stays inactive throughout; just its spawnDisabled switch matters here.
        roadObject->SetActive(false);
        auto* road = roadObject->AddComponent<CustomerRoad>();
        engine::GameObject* opener = engine::GameObject::Create("Opener");
        engine::GameObject* go = engine::GameObject::Create("Car controller");
        go->SetActive(false);
        auto* controller = go->AddComponent<CafeCarCustomerController>();
        controller->customerRoad = road;
        controller->openerObjects = {opener};
        go->SetActive(true);
        Step();
        EXPECT_EQ(road->spawnDisabled, !unlockedAtStart);
        // The opener is created active, so in the locked pass the controller itself must have
        // hidden it.
        EXPECT_EQ(opener->activeSelf(), unlockedAtStart);
        // In the second pass the café is already open, so this also checks that a repeated unlock
        // leaves the road and opener as they were.
        controller->OnCafeUnlocked();
        EXPECT_FALSE(road->spawnDisabled);
        EXPECT_TRUE(opener->activeSelf());
    }
}

}  // namespace
}  // namespace building_testing
