#pragma once
// Where the level puts what: one entry per placed prefab, read from content/levels/.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

namespace Game::Content {

struct Placement {
    std::string name;         // the scene object's name, which the bot and the links look up
    std::string prefab;       // the recipe in content/prefabs/
    engine::Vector3 position;
    float rotation = 0.0f;    // degrees about the vertical
    float pitch = 0.0f;       // degrees down, for cameras
    std::string catalogueId;  // the building or character record, when the prefab has one
    engine::Vector3 size;     // extent of floors and zones
    int capacity = 0;         // storage capacity, when the prefab holds items
    int amount = 0;           // money in a pile
    int count = 0;            // pieces (notes of a pile)
    bool available = false;   // a building offered from the start
    std::vector<std::string> next;  // buildings offered once this one is bought
};

struct LevelLayout {
    std::string scene;
    std::vector<Placement> placements;

    const Placement* Find(const std::string& name) const;

    // The layout, or nothing with one error line logged (naming the file and the field).
    static std::optional<LevelLayout> Load(const std::string& file, std::string* error = nullptr);
};

}  // namespace Game::Content
