#pragma once
// What each placed thing looks like: low-poly models built from the picture's primitives, and which
// object of each prefab wears which model. Both come from content/models/Models.json, read once;
// a file that cannot be read is logged once and every recipe keeps its plain look.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"
#include "engine/core/rendering/Mesh.h"

namespace Game::Content::Models {

struct ModelPart {
    engine::PrimitiveShape shape = engine::PrimitiveShape::Cube;
    engine::Vector3 at;
    engine::Vector3 scale = engine::Vector3::one;
    engine::Vector3 turn;  // Euler degrees
    engine::Color color = engine::Color::white;
};

struct Model {
    std::vector<ModelPart> parts;
    // Alternatives of which one more set of parts is worn (customers' clothes and colours).
    std::vector<std::vector<ModelPart>> variants;
};

// One object of a prefab and the model it wears.
struct Dressing {
    std::string on;  // the object's name, "{}" standing for the prefab root's; a trailing "*" takes every match
    std::string model;
    bool keep = false;              // keep the recipe's own look beside the model
    std::optional<float> walkFeet;  // a walker's procedural step, leaning about its feet at this height
};

class ModelLibrary {
public:
    std::map<std::string, Model, std::less<>> models;
    std::map<std::string, std::vector<Dressing>, std::less<>> dressings;  // by prefab name

    // content/models/Models.json, read on first use.
    static const ModelLibrary& Shared();
    // The library in `file`; empty, with one error line, when it cannot be read.
    static ModelLibrary Load(const std::string& file);

    // Puts the model's parts on `owner` as "<owner>Look" children (a variant picked by the
    // owner's id, so the picture stays the same from run to run). False for an unknown model.
    bool Build(const std::string& model, engine::GameObject* owner) const;
    // Dresses what the prefab built under `root`: each listed object loses the recipe's look
    // (unless kept) and wears its model. A prefab with no entry keeps its looks.
    void Dress(const std::string& prefab, engine::GameObject* root) const;
};

}  // namespace Game::Content::Models
