// The level's designer data: the real files load, and a broken file stops the level with one
// error line naming the file and the field.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "content/FirstLevel.h"
#include "content/data/LevelCatalogue.h"
#include "content/data/LevelLayout.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/Json.h"
#include "tests/content/BootSupport.h"

using namespace content_testing;
namespace fs = std::filesystem;

namespace {

// Reads the file afresh from disk on each call, so a caller sees whatever the last WriteText left
// there.
engine::Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return engine::Json::parse(text.str());
}

// GoogleTest builds a new fixture for each test, so one test's broken files never reach the next.
// Members are initialised in declaration order: folder has to stay above the two paths, whose
// initialisers call folder.path().
class LevelData : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    // The levels and catalogue subfolders mirror the real data folder, so folder.path() can be
    // handed to RegisterFirstLevel as the content root.
    fs::path layoutFile = folder.path() / "levels" / "Level1.json";
    fs::path catalogueFile = folder.path() / "catalogue" / "Catalogue.json";

    // Works on copies because the tests overwrite and even delete these files. The directories are
    // created first, since copy_file does not make missing parents.
    LevelData() {
        const fs::path source = Game::Content::ContentDataFolder();
        fs::create_directories(layoutFile.parent_path());
        fs::create_directories(catalogueFile.parent_path());
        fs::copy_file(source / "levels" / "Level1.json", layoutFile);
        fs::copy_file(source / "catalogue" / "Catalogue.json", catalogueFile);
    }
    // Reads, changes and rewrites the file in place. Changes pile up over repeated calls, so a
    // caller that wants only one fault at a time must put the original text back first.
    void Patch(const fs::path& file, const std::function<void(engine::Json&)>& change) {
        engine::Json json = ReadJson(file);
        change(json);
        WriteText(file, json.dump());
    }
};

TEST_F(LevelData, TheShippedFilesLoadWithTheirLinksResolved) {
    auto layout = Game::Content::LevelLayout::Load(layoutFile.string());
    ASSERT_TRUE(layout);
    auto catalogue = Game::Content::LevelCatalogue::Load(catalogueFile.string());
    ASSERT_TRUE(catalogue);
    const Game::Content::Placement* dough = layout->Find("DoughTable");
    ASSERT_NE(dough, nullptr);
    EXPECT_TRUE(dough->available);
    // The placement holds only an id, so this lookup follows the link from the layout file into
    // the catalogue file. It is an ASSERT because the next lines dereference the result.
    ASSERT_NE(catalogue->Building(dough->catalogueId), nullptr);
    EXPECT_GT(catalogue->Building(dough->catalogueId)->cost.amount, 0);
    EXPECT_FALSE(catalogue->Building(dough->catalogueId)->upgrades.empty());
    ASSERT_NE(catalogue->player, nullptr);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
}

// One way to break a shipped file: change edits the parsed JSON, inLayout picks the layout or the
// catalogue as the file to edit, and what labels the case in a failure message.
struct BadCase {
    const char* what;
    bool inLayout;
    std::function<void(engine::Json&)> change;
    const char* field;  // as the error line names it
};

TEST_F(LevelData, AMisspeltKeyIsNamedWithThePlacementThatHoldsIt) {
    // The expected name comes from the file itself, so renaming the sixth placement does not break
    // the test.
    const std::string name = ReadJson(layoutFile)["placements"][5]["name"].get<std::string>();
    Patch(layoutFile, [](engine::Json& j) { j["placements"][5]["line"]["sped"] = 1; });
    std::string error;
    EXPECT_FALSE(Game::Content::LevelLayout::Load(layoutFile.string(), &error));
    // The message carries both the path by index and the placement's name, since an index alone is
    // hard to find in a long file.
    EXPECT_NE(error.find("'placements[5].line.sped' is not a known key (in \"" + name + "\")"), std::string::npos)
        << error;
}

TEST_F(LevelData, ABrokenFieldStopsTheLevelWithOneLineNamingFileAndField) {
    // Cases address placements by index, so reordering the shipped layout can aim a case at a
    // placement of another kind. A new case needs exactly one fault, because the loop below
    // expects a single error line.
    const std::vector<BadCase> cases = {
        {"position of text", true, [](engine::Json& j) { j["placements"][1]["position"] = "here"; },
         "placements[1].position"},
        {"short position", true,
         [](engine::Json& j) {
             // Becomes a JSON array of two numbers. The type is right and the length is wrong,
             // which sets it apart from the case above, where the position is text.
             j["placements"][2]["position"] = {1, 2};
         },
         "placements[2].position"},
        {"missing prefab", true, [](engine::Json& j) { j["placements"][0].erase("prefab"); }, "placements[0].prefab"},
        {"unknown prefab", true, [](engine::Json& j) { j["placements"][1]["prefab"] = "Rocket"; },
         "placements[1].prefab"},
        {"negative capacity", true, [](engine::Json& j) { j["placements"][4]["capacity"] = -3; },
         "placements[4].capacity"},
        {"repeated name", true, [](engine::Json& j) { j["placements"][2]["name"] = "Floor"; }, "placements[2].name"},
        {"dangling next", true, [](engine::Json& j) { j["placements"][4]["next"] = {"Nowhere"}; },
         "placements[4].next"},
        {"unknown record", true, [](engine::Json& j) { j["placements"][4]["catalogueId"] = "oven"; },
         "placements[4].catalogueId"},
        {"cost as text", false, [](engine::Json& j) { j["buildings"][0]["cost"] = "40"; }, "buildings[0].cost"},
        {"huge level cost", false, [](engine::Json& j) { j["buildings"][1]["levels"][0]["cost"] = 1e300; },
         "buildings[1].levels[0].cost"},
        {"no player", false, [](engine::Json& j) { j.erase("player"); }, "player"},
        {"built-in layer", true, [](engine::Json& j) { j["layers"][0]["index"] = 5; }, "layers[0].index"},
        {"line ends short", true, [](engine::Json& j) { j["placements"][5]["line"]["ends"] = {8}; },
         "placements[5].line.ends"},
        {"line without carriers", true, [](engine::Json& j) { j["placements"][5]["line"]["carriers"] = 0; },
         "placements[5].line.carriers"},
        {"dangling worker", true, [](engine::Json& j) { j["placements"][5]["workers"] = {"Nobody"}; },
         "placements[5].workers"},
        {"stop off the path", true, [](engine::Json& j) { j["placements"][8]["road"]["stop"] = 3; },
         "placements[8].road.stop"},
        {"road point of text", true, [](engine::Json& j) { j["placements"][8]["road"]["points"][1] = "x"; },
         "placements[8].road.points[1]"},
        {"dangling counter", true, [](engine::Json& j) { j["placements"][8]["road"]["counter"] = "Bar"; },
         "placements[8].road.counter"},
        {"short upgrade spot", true,
         [](engine::Json& j) {
             // The error is expected on the array as a whole, unlike a bad entry inside a list,
             // which is named with its own index as in road.points[1].
             j["placements"][4]["upgrade"] = {1, 2};
         },
         "placements[4].upgrade"},
        {"locked as a number", true, [](engine::Json& j) { j["placements"][7]["locked"] = 1; }, "placements[7].locked"},
        {"negative saucer", true, [](engine::Json& j) { j["placements"][7]["saucer"] = -1; }, "placements[7].saucer"},
        {"unknown hire", true, [](engine::Json& j) { j["placements"][9]["hire"] = "cook"; }, "placements[9].hire"},
        {"negative seats", true, [](engine::Json& j) { j["placements"][10]["seats"] = -1; }, "placements[10].seats"},
        {"waiting seat of text", true, [](engine::Json& j) { j["placements"][10]["branches"][1] = "x"; },
         "placements[10].branches[1]"},
        {"room without a target", true,
         [](engine::Json& j) {
             // The double braces make an object with the single key main, not an array. The room
             // then names its main part but no target, so the error names mainTarget, a key that
             // is absent from the file.
             j["placements"][10]["room"] = {{"main", "Factory"}};
         },
         "placements[10].room.mainTarget"},
        {"area as a number", true, [](engine::Json& j) { j["placements"][10]["area"] = 2; }, "placements[10].area"},
        {"no settings", false, [](engine::Json& j) { j.erase("settings"); }, "settings"},
        {"zero stack", false, [](engine::Json& j) { j["workers"][0]["collectCapacity"] = 0; },
         "workers[0].collectCapacity"},
        {"misspelt key", true, [](engine::Json& j) { j["placements"][4]["capcity"] = 4; }, "placements[4].capcity"},
        {"misspelt line key", true, [](engine::Json& j) { j["placements"][5]["line"]["sped"] = 1; },
         "placements[5].line.sped"},
        {"misspelt catalogue key", false, [](engine::Json& j) { j["settings"]["zoneDelai"] = 1; },
         "settings.zoneDelai"},
        {"misspelt tutorial target", true, [](engine::Json& j) { j["tutorial"]["targets"]["monyPile"] = "StartMoney"; },
         "tutorial.targets.monyPile"},
        {"tutorial without texts", true, [](engine::Json& j) { j["tutorial"].erase("steps"); }, "tutorial.steps"},
        {"tutorial target missing", true, [](engine::Json& j) { j["tutorial"]["targets"].erase("machine"); },
         "tutorial.targets.machine"},
        {"tour of text", true, [](engine::Json& j) { j["tutorial"]["tours"]["staff"] = "StaffZone"; },
         "tutorial.tours.staff"},
    };
    // Both texts are taken before any case runs. Without them the text position written by the
    // first case would still be there in the second, and the reported field could be the wrong
    // one.
    const std::string layoutText = ReadJson(layoutFile).dump(), catalogueText = ReadJson(catalogueFile).dump();
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are restored, not just the one about to be patched, because the case before
        // may have broken the other.
        WriteText(layoutFile, layoutText);
        WriteText(catalogueFile, catalogueText);
        const fs::path& file = c.inLayout ? layoutFile : catalogueFile;
        Patch(file, c.change);
        // Clears the errors of the previous case, so the counts below belong to this one alone.
        log.Clear();
        // A new engine for each case keeps the scene registry check below independent of earlier
        // cases.
        engine::Engine engine{engine::EngineSettings{folder.path().string()}};
        EXPECT_FALSE(Game::Content::RegisterFirstLevel(engine, folder.path().string()));
        // The total is checked as well as the text: one fault must not set off a string of
        // follow-up errors.
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
        // The closing quote pins the end of the field path. For "short position" the line must
        // hold field 'placements[2].position', so an error naming only placements[2] would not
        // count.
        EXPECT_EQ(log.Count(file.string() + ": field '" + c.field + "'", engine::LogLevel::Error), 1);
        // A refused level must also leave no scene behind that could be entered later.
        EXPECT_FALSE(engine.scenes().registry().Contains(std::string(Game::Content::kFirstLevelScene)));
    }
}

// Returns the first match. An unknown name records a failure with ADD_FAILURE, since the fatal
// ASSERT macros cannot be used in a function that returns a value; the 0 only lets the caller run
// on in a test that has already failed.
size_t PlacementIndex(const engine::Json& layout, const std::string& name) {
    for (size_t i = 0; i < layout["placements"].size(); ++i)
        if (layout["placements"][i]["name"] == name) return i;
    ADD_FAILURE() << "no placement " << name;
    return 0;
}

// Renaming a placement leaves whatever names it, or a part its recipe makes, pointing at nothing:
// the level does not start, and the one error line names the field that still points there.
TEST_F(LevelData, ARenamedPlacementIsRefusedNamingWhatStillRefersToIt) {
    // placement is what gets renamed and target is the name left dangling. They differ when the
    // link goes to a part: renaming PizzaMachine leaves PizzaMachineOutput unmade.
    struct Renamed {
        const char* placement;
        std::string referrer;  // the placement holding the link, or empty for the tutorial block
        std::string field;
        const char* target;
    };
    const engine::Json shipped = ReadJson(layoutFile);
    // Builds the field path from the placement's current index, so these cases survive reordering.
    // If WorkerHire stood at index 9, its storages would give placements[9].storages.
    auto at = [&](const char* name, const char* field) {
        return "placements[" + std::to_string(PlacementIndex(shipped, name)) + "]." + field;
    };
    const std::vector<Renamed> cases = {
        {"PizzaMachine", "WorkerHire", at("WorkerHire", "storages"), "PizzaMachineOutput"},
        {"Checkout", "Road", at("Road", "road.counter"), "Checkout"},
        {"SauceWorker1", "DoughTable", at("DoughTable", "next"), "SauceWorker1"},
        {"StartMoney", "", "tutorial.targets.moneyPile", "StartMoney"},
        {"CafeTable1", "Cafe", at("Cafe", "next"), "CafeTable1"},
        {"StaffZone", "", "tutorial.targets.staffMarker", "StaffZoneMarker"},
        {"DrinkMachine", "CafeTable1", at("CafeTable1", "next"), "DrinkMachine"},
    };
    for (const Renamed& c : cases) {
        SCOPED_TRACE(c.placement);
        // Each case starts from a fresh copy, so only one name is wrong at a time. CafeTable1
        // relies on this: it is renamed in one case and is the intact referrer in a later one.
        engine::Json renamed = shipped;
        // Only the name changes; links elsewhere keep the old one. The index is looked up in
        // shipped, where the old name still stands, and holds for the copy too.
        renamed["placements"][PlacementIndex(shipped, c.placement)]["name"] = std::string(c.placement) + "Old";
        WriteText(layoutFile, renamed.dump());
        log.Clear();
        engine::Engine engine{engine::EngineSettings{folder.path().string()}};
        EXPECT_FALSE(Game::Content::RegisterFirstLevel(engine, folder.path().string()));
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
        // The whole message is rebuilt. For StaffZone it ends at "which is not placed", because
        // the tutorial block is not a placement and its referrer is empty; for Checkout it goes on
        // with (in "Road").
        const std::string line = layoutFile.string() + ": field '" + c.field + "' names \"" + c.target +
                                 "\", which is not placed" + (c.referrer.empty() ? "" : " (in \"" + c.referrer + "\")");
        EXPECT_EQ(log.Count(line, engine::LogLevel::Error), 1) << line;
    }
    // Without the recipes' names the reader still loads the shipped file, leaving those links alone.
    WriteText(layoutFile, shipped.dump());
    EXPECT_TRUE(Game::Content::LevelLayout::Load(layoutFile.string()));
}

TEST_F(LevelData, AMissingOrMalformedFileIsNamed) {
    fs::remove(catalogueFile);
    {
        // The inner scope destroys this engine before the second one is built.
        engine::Engine engine{engine::EngineSettings{folder.path().string()}};
        EXPECT_FALSE(Game::Content::RegisterFirstLevel(engine, folder.path().string()));
        EXPECT_EQ(log.Count(catalogueFile.string() + " cannot be read", engine::LogLevel::Error), 1);
    }
    // Cut off inside the placements array, so the text fails as JSON before any field can be
    // checked.
    WriteText(layoutFile, "{\"scene\": \"Level1\", \"placements\": [");
    log.Clear();
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    EXPECT_FALSE(Game::Content::RegisterFirstLevel(engine, folder.path().string()));
    EXPECT_EQ(log.Count(layoutFile.string() + " is not valid JSON", engine::LogLevel::Error), 1);
    // The catalogue is still missing here, so a total of one shows that the malformed layout is
    // reported alone.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

}  // namespace
