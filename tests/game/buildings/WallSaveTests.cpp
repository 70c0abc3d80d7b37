// The saved factory and cafe wall steps.
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveSystem.h"
#include "game/buildings/WallSave.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Game::Scripts;
using Managers::RoomType;

// The members depend on their order: the folder is made before the engine that stores into it and
// is removed after that engine has gone.
class WallsTest : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    WallSave* save = engine::GameObject::Create("Walls")->AddComponent<WallSave>();

    // Five factory and three café entries make 4 and 2 the last steps, which the expectations
    // below rely on.
    WallsTest() {
        for (int i = 0; i < 5; ++i) save->walls.push_back(Entry());
        for (int i = 0; i < 3; ++i) save->roomWalls.push_back(Entry());
    }
    static WallSave::ListedWalls Entry() {
        WallSave::ListedWalls entry;
        entry.myWall.push_back(engine::GameObject::Create("wall"));
        entry.sideWall.push_back(engine::GameObject::Create("side"));
        return entry;
    }
    // Writes one character per entry, 1 for shown and 0 for hidden, so "00100" means that only the
    // third wall stands. Only the first object of each side is read.
    static std::string Shown(const std::vector<WallSave::ListedWalls>& list, bool side) {
        std::string out;
        for (const auto& entry : list) out += (side ? entry.sideWall : entry.myWall)[0].Get()->activeSelf() ? '1' : '0';
        return out;
    }
    engine::SaveStore& store() { return engine::SaveSystem::Store(); }
};

TEST_F(WallsTest, OpeningTheCafeShowsEverySideWallAndBothLastWalls) {
    save->OpenWalls(RoomType::Cafe);
    // The default of -9 is no step used here, so a missing save cannot pass for the expected
    // value.
    EXPECT_EQ(store().Load("WallIndex", -9), 4);
    EXPECT_EQ(store().Load("RoomWallIndex", -9), 2);
    EXPECT_EQ(Shown(save->walls, true), "11111");
    EXPECT_EQ(Shown(save->walls, false), "00001");
    EXPECT_EQ(Shown(save->roomWalls, true), "111");
    EXPECT_EQ(Shown(save->roomWalls, false), "001");
    EXPECT_EQ(save->GetRoomWallIndex(), 2);
}

// The step becomes 3 of 0 to 4, since the last factory wall is kept for the café.
TEST_F(WallsTest, OpeningTheFactoryStopsOneShortOfItsLastWall) {
    save->OpenWalls(RoomType::Factory);
    EXPECT_EQ(store().Load("WallIndex", -9), 3);
    EXPECT_EQ(Shown(save->walls, false), "00010");
    EXPECT_EQ(Shown(save->roomWalls, true), "100");  // the cafe list keeps its saved step 0
}

TEST_F(WallsTest, OtherRoomTypesAreAnError) {
    try {
        save->OpenWalls(RoomType::DFactory);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "rt");
    }
}

// At step 2 the side walls up to and including it are shown, but only one main wall, the one at
// the step itself.
TEST_F(WallsTest, InitRaisesAnEarlyStepToTwo) {
    store().Save("WallIndex", 0);
    save->InitWalls();
    EXPECT_EQ(store().Load("WallIndex", -9), 2);
    EXPECT_EQ(Shown(save->walls, true), "11100");
    EXPECT_EQ(Shown(save->walls, false), "00100");
}

// A saved 9 is shown as 4, the last step, and -1 shows no wall at all. Both saved numbers stay as
// they were.
TEST_F(WallsTest, SavedStepsOutsideTheListAreClampedForShowingOnly) {
    store().Save("WallIndex", 9);
    store().Save("RoomWallIndex", -1);
    save->LoadWalls();
    EXPECT_EQ(Shown(save->walls, true), "11111");
    EXPECT_EQ(Shown(save->walls, false), "00001");
    EXPECT_EQ(Shown(save->roomWalls, true), "000");
    EXPECT_EQ(Shown(save->roomWalls, false), "000");
    EXPECT_EQ(store().Load("WallIndex", 0), 9);
    EXPECT_EQ(store().Load("RoomWallIndex", 0), -1);
}

// The first number is the wanted step and the second the present one. Going from 1 to 3 saves and
// returns false; wanting 2 when at 3 saves nothing and returns true.
TEST_F(WallsTest, WallValueSavesOnlyAHigherStep) {
    EXPECT_FALSE(save->GetWallValue(3, 1, "WallIndex"));
    EXPECT_EQ(store().Load("WallIndex", 0), 3);
    EXPECT_TRUE(save->GetWallValue(2, 3, "WallIndex"));
    EXPECT_EQ(store().Load("WallIndex", 0), 3);
}

}  // namespace
