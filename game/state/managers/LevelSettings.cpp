/*
 * Turns level settings into text and fixed values: names for game types, a printable listing of
 * the two level lists, the shell scene names and the Idle scenes path. Nothing here changes a
 * setting.
 */
#include "game/state/managers/LevelSettings.h"

#include <filesystem>

#include "engine/core/Strings.h"

namespace Game::Scripts::Managers {

std::string_view GameTypeName(GameType type) {
    switch (type) {
        case GameType::Idle:
            return "Idle";
        case GameType::Runner:
            return "Runner";
        case GameType::Others:
            return "Others";
    }
    // Reached only by a value cast from outside the enum, so GameType(7) also reads "Others".
    return "Others";
}

namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        // The separator goes before every name but the first: {"A", "B"} gives "A,\nB", and an
        // empty list gives an empty string.
        if (i) out += ",\n";
        out += names[i];
    }
    return out;
}

}  // namespace

std::string LevelOrders::ToString() const {
    return engine::StrCat("defaults: [\n", Joined(defaults), "\n]\n---------\nrandoms: [\n", Joined(randoms), "\n]");
}

const std::vector<std::string>& LevelSettings::DefaultSceneNames() {
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const std::vector<std::string> names{"Initialize", "Splash", "GameUI"};
    return names;
}

std::string LevelSettings::LevelScenesFolder() const {
    const char sep = std::filesystem::path::preferred_separator;
    return engine::StrCat("Assets", sep, "_Game", sep, "Scenes", sep, "Idle");
}

}  // namespace Game::Scripts::Managers
