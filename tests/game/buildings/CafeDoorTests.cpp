// The café entrance: walls while locked, door once open, the unlock folding the walls away.
#include "game/buildings/cafe/IdleDoor.h"
#include "game/state/saved/PersistManager.h"

#include "BuildingTestSupport.h"

namespace building_testing {
namespace {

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
        root->SetActive(false);
        door = root->AddComponent<IdleDoor>();
        wall = engine::GameObject::Create("Wall");
        wall->transform()->SetLocalScale({2, 1, 1});
        plain = engine::GameObject::Create("Plain");
        doorObject = engine::GameObject::Create("DoorObject");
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

TEST_F(CafeDoorTest, DisableDefaultStartLeavesALockedCafeAsTheSceneHasIt) {
    Make(true);
    EXPECT_TRUE(doorObject->activeSelf());
    EXPECT_TRUE(sideWall->activeSelf());
}

TEST_F(CafeDoorTest, TheUnlockFoldsTheWallsAndRaisesTheDoor) {
    Make();
    Persist().SetIsCafeUnlocked(true);
    door->OnCafeUnlocked();
    EXPECT_TRUE(toggle->canWork);
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_TRUE(doorObject->activeSelf());
    EXPECT_TRUE(sideWall->activeSelf());
    EXPECT_NEAR(doorObject->transform()->position().y, -1.0f, 1e-4f);
    Step(59);  // still waiting out the delays
    EXPECT_NEAR(wall->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(doorObject->transform()->position().y, -1.0f, 1e-4f);
    Step(21);  // 1.35 s: both moving
    EXPECT_LT(wall->transform()->localScale().x, 2.0f);
    EXPECT_GT(doorObject->transform()->position().y, -1.0f);
    Step(40);  // 2 s: done
    EXPECT_FALSE(wall->activeSelf());
    EXPECT_NEAR(wall->transform()->localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(doorObject->transform()->position().y, 3.0f, 1e-4f);
}

TEST_F(CafeDoorTest, AnOpenCafeShowsTheDoorAtStart) {
    Managers::PersistManager::Instance()->SetIsCafeUnlocked(true);
    Make();
    EXPECT_FALSE(wall->activeSelf());
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_TRUE(doorObject->activeSelf());
    EXPECT_TRUE(toggle->canWork);
}

}  // namespace
}  // namespace building_testing
