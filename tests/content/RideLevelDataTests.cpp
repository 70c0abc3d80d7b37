// The motorbike ride's levels in the level file: a broken entry stops the layout with the field
// named, as any other placement field does.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "content/FirstLevel.h"
#include "content/data/LevelLayout.h"
#include "engine/storage/Json.h"
#include "tests/content/BootSupport.h"

using namespace content_testing;
namespace fs = std::filesystem;

namespace {

// Damages the shipped Level1.json one ride-level field at a time, writes the result to a temporary
// folder and checks that LevelLayout::Load refuses it with a message holding both the field's path
// and the reason. A table row pairs a change with the two texts expected from it. A last case,
// outside the table because the rows only reach entry [0], repeats a level index in a second
// entry.
struct BadRide {
    const char* what;
    std::function<void(engine::Json&)> change;  // on the placement's first ride level
    // Joined straight onto the entry's index, so it starts with a dot: ".end" is searched for as
    // 'placements[i].rideLevels[0].end'.
    const char* field;                          // under the placement
    const char* problem;
};

TEST(RideLevelData, ABrokenRideLevelIsNamedByItsField) {
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    const fs::path file = folder.path() / "Level1.json";
    std::stringstream text;
    text << std::ifstream(fs::path(Game::Content::ContentDataFolder()) / "levels" / "Level1.json").rdbuf();
    const engine::Json shipped = engine::Json::parse(text.str());
    // Found by name, so the file's placements may be reordered; the search needs a placement of
    // this name to end.
    size_t index = 0;
    while (shipped["placements"][index]["name"] != "MotorMiniGame") ++index;
    const std::string at = "placements[" + std::to_string(index) + "].rideLevels";

    // The values lean on the shipped level: 500 and 1000 must lie past the road's end, 3 not
    // beyond the tutorial point, and the pickups, customers, traffic and barriers indexed here
    // must exist.
    const std::vector<BadRide> cases = {
        {"one road point",
         [](engine::Json& l) {
             l["road"] = {{0, 0, 0}};
         },
         ".road", "fewer than two points"},
        {"end off the road", [](engine::Json& l) { l["end"] = 500; }, ".end", "off the road"},
        {"end before the tutorial point", [](engine::Json& l) { l["end"] = 3; }, ".end",
         "not beyond the tutorial point"},
        {"no tutorial point", [](engine::Json& l) { l.erase("tutorial"); }, ".tutorial", "is missing"},
        {"unknown pickup", [](engine::Json& l) { l["pickups"][0]["kind"] = "Coin"; }, ".pickups[0].kind",
         "not Pizza, Money or Diamond"},
        {"pickup off the road", [](engine::Json& l) { l["pickups"][1]["at"] = -1; }, ".pickups[1].at", "off the road"},
        {"customer asking nothing", [](engine::Json& l) { l["customers"][0]["amount"] = 0; }, ".customers[0].amount",
         "below 1"},
        {"car off its road", [](engine::Json& l) { l["traffic"][0]["vehicles"][1] = 99; }, ".traffic[0].vehicles[1]",
         "off the road"},
        {"barrier off the road", [](engine::Json& l) { l["barriers"][0]["at"] = 1000; }, ".barriers[0].at",
         "off the road"},
        {"things on no road",
         [](engine::Json& l) {
             l.erase("road");
             l.erase("tutorial");
             l.erase("end");
         },
         ".road", "is missing"},
        {"misspelt key", [](engine::Json& l) { l["barrier"] = engine::Json::array(); }, ".barrier", "not a known key"},
    };
    for (const BadRide& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each row, so one row's damage cannot cause the next row's error.
        engine::Json patched = shipped;
        c.change(patched["placements"][index]["rideLevels"][0]);
        WriteText(file, patched.dump());
        std::string error;
        EXPECT_FALSE(Game::Content::LevelLayout::Load(file.string(), &error));
        // The quotes make the path exact: an error at a parent or a deeper field does not match.
        EXPECT_NE(error.find("'" + at + "[0]" + c.field + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
    // Two entries for one scene level.
    engine::Json twice = shipped;
    twice["placements"][index]["rideLevels"][1]["levelIndex"] = 1;
    WriteText(file, twice.dump());
    std::string error;
    EXPECT_FALSE(Game::Content::LevelLayout::Load(file.string(), &error));
    EXPECT_NE(error.find(at + "[1].levelIndex"), std::string::npos) << error;
}

}  // namespace
