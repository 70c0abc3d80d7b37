#pragma once
// The level's staff screen: the upgrade tables of the chef and the hires (content/catalogue/
// Staff.json), a popup with a tab per character group and a row per table, its screen button, and
// its links to the staff zones and the worker manager.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/data/LevelCatalogue.h"
#include "content/data/LevelLayout.h"

namespace engine {
class Transform;
}

namespace Game::Content::Ui {

struct StaffRow {
    std::string tab;  // "Player", "FactoryWorker" or "CafeWorker"
    std::string title;
    bool reception = false;                     // the café receptionist's row, which has no table
    std::string character;                      // the catalogue record whose table the row shows
    std::string kind;                           // the table: "CollectCapacity", "Count", ...
    std::string after;                          // a kind of the same character that must be bought once first
    std::vector<std::pair<int, float>> levels;  // price and value of each level
};

struct StaffData {
    std::vector<StaffRow> rows;

    // The file's rows, or nothing with one error line logged (naming the file and the field).
    static std::optional<StaffData> Load(const std::string& file);
};

// Builds into the level scene being built, after the placements and before `levelRoot` wakes.
void BuildStaffScreens(engine::Transform* levelRoot, const LevelLayout& layout, const StaffData& staff,
                       const LevelCatalogue& catalogue);

}  // namespace Game::Content::Ui
