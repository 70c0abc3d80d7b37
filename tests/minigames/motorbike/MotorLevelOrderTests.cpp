// Which levels the mini game loads from its table and in what order it offers them.
#include <algorithm>
#include <set>

#include "tests/minigames/motorbike/MotorTestSupport.h"

namespace motor_testing {
namespace {

// One remote table and the keys the mode has to load from it. A key is also the number of a scene
// level counted from 1, so key 3 belongs to levels[2]. An empty `expected` sends the test down its
// closed-mode branch.
struct LoadCase {
    const char* label;
    std::vector<int> keys;      // the remote table's keys, in its order; empty: a present but empty table
    std::vector<int> expected;  // the keys loaded
};

// The fixture already brings the gtest Test base, so the parameter comes in through
// WithParamInterface. TestWithParam would add a second Test base.
class MotorLoading : public MotorTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(MotorLoading, LoadsTheTablesFirstEntriesThatHaveASceneLevel) {
    const LoadCase& c = GetParam();
    MotorLevelTable table;
    for (int key : c.keys) {
        MotorLevelData data;
        data.requiredAmount = 10;
        table.Set(key, data);
    }
    // The table must be in the config before Start, because Start picks the levels from it.
    RemoteConfigData::Configs().motorMiniGameLevels = table;
    Start();
    EXPECT_EQ(mode->loadedKeys(), c.expected);
    if (c.expected.empty()) {
        EXPECT_TRUE(mode->isClosed());
        EXPECT_FALSE(mode->gameObject()->activeSelf());
        EXPECT_TRUE(tempWall->activeSelf());
        EXPECT_EQ(log.Count("Motor mini game dictionary is empty, mini game is closed"), 1);
        // The zone's handler is called directly because the closed mode's object is inactive.
        // Sixty frames are a second, longer than the 0.4 s an entry takes, so an entry that began
        // would show.
        mode->OnZoneComplete();
        Frame(60);
        EXPECT_FALSE(mode->IsInGame());
        return;
    }
    EXPECT_FALSE(tempWall->activeSelf());
    // currentIndex holds a table key, not a position: the table {3, 1, 2} starts at 3.
    EXPECT_EQ(mode->currentIndex(), c.expected.front());
    for (int key : c.expected)
        EXPECT_EQ(levels[static_cast<size_t>(key - 1)]->levelText->text(), "LVL " + std::to_string(key));
    // Only the current level stands in the scene.
    for (size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(levels[i]->gameObject()->activeSelf(), static_cast<int>(i) + 1 == mode->currentIndex()) << i;
}

// The labels become part of the test names, so they must be unique and hold just letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Tables, MotorLoading,
    ::testing::Values(LoadCase{"Seven", {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}},
                      LoadCase{"NineTakeTheFirstSeven", {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7}},
                      LoadCase{"TableOrderIsKept", {3, 1, 2}, {3, 1, 2}},
                      LoadCase{"AKeyWithoutASceneLevelIsSkipped", {1, 12, 2}, {1, 2}},
                      LoadCase{"EmptyClosesTheMode", {}, {}}),
    [](const auto& info) { return std::string(info.param.label); });

// Unlike an empty table, an unknown key does not close the mode: it is skipped and named once in
// the log.
TEST_F(MotorTest, AKeyWithoutASceneLevelIsNamedInTheLog) {
    SetTable({1, 12});
    Start();
    EXPECT_EQ(log.Count("level key 12 has no scene level"), 1);
}

// Ends `n` rides at the end point (the count and the next level as the ride's end does them).
std::vector<int> Rides(MotorMiniGameManager& mode, int n) {
    std::vector<int> offered;
    for (int i = 0; i < n; ++i) {
        // GetNextLevel counts the ride and then picks, so the list leaves out the level that stood
        // there before the first call. Six rides from level 1 give 2 to 7.
        mode.GetNextLevel();
        offered.push_back(mode.currentIndex());
    }
    return offered;
}

// The ordered pass ends when level 7 is offered. After that levels come from bags of the five
// non-tutorial ones, 3 to 7, and 40 rides empty eight such bags.
TEST_F(MotorTest, AFreshInstallPlaysTheLevelsInOrderThenDrawsNonTutorialLevelsFromABag) {
    Start();  // the built-in table: 1 and 2 are tutorials
    EXPECT_EQ(mode->currentIndex(), 1);
    const std::vector<int> first = Rides(*mode, 6);
    EXPECT_EQ(first, (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Played(), 6);

    const std::vector<int> drawn = Rides(*mode, 40);
    // The ordered pass ended on 7, so the first bag must not open with 7.
    int last = 7;
    for (size_t bag = 0; bag < drawn.size() / 5; ++bag) {
        const std::vector<int> filling(drawn.begin() + static_cast<long>(bag * 5),
                                       drawn.begin() + static_cast<long>(bag * 5 + 5));
        // Five draws that form a set of five levels mean that none was repeated or left out within
        // the bag.
        EXPECT_EQ(std::set<int>(filling.begin(), filling.end()), (std::set<int>{3, 4, 5, 6, 7})) << "bag " << bag;
        // Within a bag nothing repeats, so the seam between two bags is the one place where a
        // level could come twice in a row.
        EXPECT_NE(filling.front(), last) << "bag " << bag;
        last = filling.back();
    }
    EXPECT_EQ(Played(), 46);
}

// Level 3 is the sole non-tutorial level here, so the rule against repeating a level has to give
// way or there would be nothing to offer.
TEST_F(MotorTest, WithNoOtherLevelToDrawTheLevelJustPlayedComesAgain) {
    SetTable({1, 2, 3});  // 1 and 2 are tutorials
    // Three rides for a table of three put the mode past the ordered pass before it starts.
    SetPlayed(3);
    Start();
    EXPECT_EQ(mode->currentIndex(), 3);
    EXPECT_EQ(Rides(*mode, 3), (std::vector<int>{3, 3, 3}));
}

// The played count picks the level by position, so two rides played lead to the third entry. What
// was fed before is not carried over, so the text asks for the full 10.
TEST_F(MotorTest, ARestartAfterTwoRidesOffersTheThirdLevelUnfed) {
    SetPlayed(2);
    Start();
    EXPECT_EQ(mode->currentIndex(), 3);
    EXPECT_FALSE(mode->isReady());
    EXPECT_EQ(requestText->text(), "10");
}

// Offering a level sends one show event for the mode and one for the producer, closes the ride
// zone and fills the pile with the missing 10 pizzas. Three landings then bring the request from
// 10 to 7.
TEST_F(MotorTest, ChoosingALevelReportsItAndOpensTheProducerForItsPizzas) {
    SetPlayed(2);
    Start();
    EXPECT_EQ(ModeEvents(), std::vector<std::string>{"factory:moto_minigame_3:offer:other:show"});
    EXPECT_EQ(ProducerEvents(), std::vector<std::string>{"factory:mini_producer:offer:rewarded:show"});
    EXPECT_FALSE(rideZone->gameObject()->activeSelf());
    EXPECT_EQ(producer->currentState, MaterialType::Passive);
    EXPECT_EQ(producer->itemCount(), 10);
    EXPECT_TRUE(producerZone->gameObject()->activeSelf());
    EXPECT_TRUE(unreadyObject->activeSelf());
    EXPECT_FALSE(readyObject->activeSelf());
    FeedAndLand(3);
    EXPECT_EQ(requestText->text(), "7");
}

// Scene level k carries k points in this setup, so seven levels give 28.
TEST_F(MotorTest, TheLevelPointsAreTheSumOfTheSceneLevels) {
    Start();
    EXPECT_EQ(mode->GetTotalPoint(), 1 + 2 + 3 + 4 + 5 + 6 + 7);
}

}  // namespace
}  // namespace motor_testing
