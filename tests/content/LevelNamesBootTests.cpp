// The names the level file points at, as the booted level has them: every part a recipe says it
// makes is there, and the tutorial leads to the objects its block names and says its texts.
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "content/data/LevelLayout.h"
#include "content/prefabs/RecipeChildren.h"
#include "engine/storage/Json.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "tests/content/BootSupport.h"

using namespace content_testing;
namespace fs = std::filesystem;

namespace {

std::set<std::string> NamesUnder(engine::Transform* root) {
    std::set<std::string> names;
    std::function<void(engine::Transform*)> walk = [&](engine::Transform* t) {
        names.insert(t->gameObject()->name());
        for (engine::Transform* child : t->children()) walk(child);
    };
    walk(root);
    return names;
}

class LevelNamesBoot : public BootedGame {};

// A name declared and never made would let the loader pass a link the level cannot resolve.
TEST_F(LevelNamesBoot, EveryPartARecipeDeclaresStandsInTheBuiltLevel) {
    Boot boot(folder);
    Enter(boot);
    auto layout = Game::Content::LevelLayout::Load(Game::Content::ContentDataFolder() + "/levels/Level1.json");
    ASSERT_TRUE(layout);
    const std::set<std::string> built = NamesUnder(LevelManager::Instance()->CurrentLevel()->transform());
    size_t declared = 0;
    for (const Game::Content::Placement& p : layout->placements)
        for (const std::string& name : Game::Content::Prefabs::RecipeChildren(p)) {
            ++declared;
            EXPECT_TRUE(built.contains(name)) << p.prefab << " \"" << p.name << "\" declares \"" << name << "\"";
        }
    EXPECT_GT(declared, 0u);
}

// The tutorial is what the file says: another target and another text in a copy of the level data
// show in the booted level, with no word of the old ones.
TEST_F(LevelNamesBoot, TheTutorialLeadsWhereItsBlockSaysAndShowsItsTexts) {
    engine::testing::TempFolder data;
    fs::copy(fs::path(ZS_SOURCE_DIR) / "content", data.path(), fs::copy_options::recursive);
    const fs::path level = data.path() / "levels" / "Level1.json";
    engine::Json layout = engine::Json::parse(std::ifstream(level));
    layout["tutorial"]["steps"][0] = "GRAB THE CASH";
    layout["tutorial"]["targets"]["moneyPile"] = "Checkout";
    layout["tutorial"]["tours"]["staff"] = {"CafeDoor", "StaffZone"};
    std::ofstream(level) << layout.dump(2);

    Boot boot(folder, {}, true, data.path().string());
    Enter(boot);
    auto* onBoarding = engine::FindObjectOfType<Game::Scripts::OnBoarding>();
    ASSERT_NE(onBoarding, nullptr);
    ASSERT_NE(onBoarding->moneyStack.Get(), nullptr);
    EXPECT_EQ(onBoarding->moneyStack->gameObject()->name(), "Checkout");
    EXPECT_EQ(onBoarding->tutorialText->text(), "GRAB THE CASH");
    ASSERT_EQ(onBoarding->tutorialTargets[3].targets.size(), 2u);
    EXPECT_EQ(onBoarding->tutorialTargets[3].targets[0]->gameObject()->name(), "CafeDoor");
    EXPECT_EQ(boot.log.Count("Level onboarding"), 0);
}

}  // namespace
