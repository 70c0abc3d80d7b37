/*
 * Reads models and dressings from a JSON file and puts them on game objects. Load fills the model
 * map first, then the dressings, whose model names are checked against it; any fault yields an
 * empty library. Dress looks up a prefab's dressings, finds the objects they name under the root,
 * clears their old looks and calls Build to add the new ones. The "Look" suffix on child names is
 * the link between the steps: Build writes it, and Dress and WalkBob recognise looks by it.
 */
#include "content/models/ModelLibrary.h"

#include <functional>

#include "content/data/DataReader.h"
#include "content/models/WalkBob.h"
#include "engine/core/SpareVectors.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"

namespace Game::Content::Models {

namespace {

// Made on the first call and shared afterwards. The keys are the exact spellings a model file may
// use, case included.
const std::map<std::string, engine::PrimitiveShape, std::less<>>& Shapes() {
    static const std::map<std::string, engine::PrimitiveShape, std::less<>> shapes = {
        {"Cube", engine::PrimitiveShape::Cube},
        {"Sphere", engine::PrimitiveShape::Sphere},
        {"Cylinder", engine::PrimitiveShape::Cylinder},
        {"Capsule", engine::PrimitiveShape::Capsule},
        {"Quad", engine::PrimitiveShape::Quad}};
    return shapes;
}

// Three components mean an opaque colour: [1, 0.5, 0] gets alpha 1. On a fault `out` is left as it
// was.
bool ReadColor(DataReader& reader, const engine::Json& json, const std::string& path, engine::Color& out) {
    std::vector<float> rgba;
    if (!reader.Value(json, path, rgba)) return false;
    if (rgba.size() < 3 || rgba.size() > 4) return reader.Fail(path, "does not hold 3 or 4 components");
    out = engine::Color(rgba[0], rgba[1], rgba[2], rgba.size() == 4 ? rgba[3] : 1.0f);
    return true;
}

// Serves both a model's own parts and each of its variants, which share one format. After a fault
// the result may be incomplete, and Load throws it away.
std::vector<ModelPart> ReadParts(DataReader& reader, const engine::Json& list, const std::string& path) {
    std::vector<ModelPart> parts;
    if (!list.is_array()) {
        reader.Fail(path, "is not a list");
        return parts;
    }
    for (size_t i = 0; reader.ok() && i < list.size(); ++i) {
        const engine::Json& entry = list[i];
        const std::string at = DataReader::Index(path, i);
        ModelPart part;
        std::string shape;
        reader.Require(entry, "shape", at, shape);
        auto known = Shapes().find(shape);
        // `known` may be the end iterator, so the fault is recorded first and the ok() test on the
        // next step keeps it from being dereferenced.
        if (reader.ok() && known == Shapes().end())
            reader.Fail(DataReader::Join(at, "shape"), "names no shape (\"" + shape + "\")");
        if (reader.ok()) part.shape = known->second;
        // Fields left out keep the ModelPart defaults: no offset, scale one, no turn and, below,
        // white.
        reader.Optional(entry, "at", at, part.at);
        reader.Optional(entry, "scale", at, part.scale);
        reader.Optional(entry, "turn", at, part.turn);
        if (auto c = entry.find("color"); reader.ok() && c != entry.end())
            ReadColor(reader, *c, DataReader::Join(at, "color"), part.color);
        parts.push_back(part);
    }
    return parts;
}

// Every object under `root` (itself included) whose name the dressing names.
void Matching(engine::Transform* at, const std::string& name, bool prefix, std::vector<engine::GameObject*>& out) {
    // Goes depth first, a parent before its children, and does not stop at a match, so several
    // objects of one name are all collected.
    const std::string& own = at->gameObject()->name();
    if (prefix ? own.starts_with(name) : own == name) out.push_back(at->gameObject());
    for (int i = 0; i < at->childCount(); ++i) Matching(at->GetChild(i), name, prefix, out);
}

}  // namespace

// Models have to be read before dressings, or every dressing would fail the name check. "models"
// is required; without a "dress" section the models still load and no prefab is dressed.
ModelLibrary ModelLibrary::Load(const std::string& file) {
    ModelLibrary library;
    DataReader reader(file);
    std::optional<engine::Json> document = reader.Open();
    if (document) {
        if (auto models = document->find("models"); models != document->end() && models->is_object()) {
            for (auto it = models->begin(); reader.ok() && it != models->end(); ++it) {
                const std::string path = DataReader::Join("models", it.key());
                Model model;
                // Parts and variants are both optional: a model may have a fixed body, only
                // alternatives, or a body with one alternative added.
                if (auto parts = it->find("parts"); parts != it->end())
                    model.parts = ReadParts(reader, *parts, DataReader::Join(path, "parts"));
                if (auto variants = it->find("variants"); reader.ok() && variants != it->end()) {
                    if (!variants->is_array()) reader.Fail(DataReader::Join(path, "variants"), "is not a list");
                    for (size_t i = 0; reader.ok() && i < variants->size(); ++i)
                        model.variants.push_back(ReadParts(reader, (*variants)[i],
                                                           DataReader::Index(DataReader::Join(path, "variants"), i)));
                }
                library.models.emplace(it.key(), std::move(model));
            }
        } else {
            reader.Fail("models", "is missing or not an object");
        }
        if (auto dress = document->find("dress"); reader.ok() && dress != document->end() && dress->is_object()) {
            for (auto it = dress->begin(); reader.ok() && it != dress->end(); ++it) {
                const std::string path = DataReader::Join("dress", it.key());
                if (!it->is_array()) {
                    reader.Fail(path, "is not a list");
                    break;
                }
                std::vector<Dressing> list;
                for (size_t i = 0; reader.ok() && i < it->size(); ++i) {
                    const std::string at = DataReader::Index(path, i);
                    Dressing d;
                    reader.Require((*it)[i], "on", at, d.on);
                    reader.Require((*it)[i], "model", at, d.model);
                    reader.Optional((*it)[i], "keep", at, d.keep);
                    float feet = 0.0f;
                    // Presence is tested apart from the value, so "walk": 0 still makes a walker,
                    // with its feet at height 0, while an entry without "walk" leaves walkFeet
                    // empty.
                    if ((*it)[i].contains("walk") && reader.Optional((*it)[i], "walk", at, feet)) d.walkFeet = feet;
                    // Catches a misspelt model at load time, with its place in the file, rather
                    // than as an object left without a look when it is dressed.
                    if (reader.ok() && !library.models.contains(d.model))
                        reader.Fail(DataReader::Join(at, "model"), "names no model (\"" + d.model + "\")");
                    list.push_back(d);
                }
                library.dressings.emplace(it.key(), std::move(list));
            }
        }
    }
    // The reader logged the fault; the recipes keep their plain looks.
    if (!reader.ok()) return ModelLibrary{};
    return library;
}

// A failed load is not tried again: the empty library then stays for the rest of the run.
const ModelLibrary& ModelLibrary::Shared() {
    // Designer data that never changes while the program runs, read once.
    static const ModelLibrary library = Load(std::string(ZS_CONTENT_DIR) + "/models/Models.json");
    return library;
}

// Only adds children and never removes any, so a second call on the same owner puts a second set
// on top; Dress does the clearing. A model without parts still counts as built and returns true.
bool ModelLibrary::Build(const std::string& name, engine::GameObject* owner) const {
    auto found = models.find(name);
    if (found == models.end() || !owner) return false;
    const Model& model = found->second;
    auto add = [owner](const ModelPart& part) {
        // Dress and WalkBob find looks by this exact name, so a change here has to be made there
        // as well.
        engine::GameObject* look = engine::GameObject::Create(owner->name() + "Look", owner->transform());
        // A new object does not take over its parent's layer by itself, so the look is given the
        // owner's.
        look->SetLayer(owner->layer());
        look->transform()->SetLocalPosition(part.at);
        look->transform()->SetLocalEulerAngles(part.turn);
        look->transform()->SetLocalScale(part.scale);
        look->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(part.shape);
        look->AddComponent<engine::MeshRenderer>()->color = part.color;
    };
    for (const ModelPart& part : model.parts) add(part);
    // The remainder keeps the index in range: id 7 with three variants wears variant 1. The empty
    // test must come first, as a remainder by zero is undefined.
    if (!model.variants.empty())
        for (const ModelPart& part : model.variants[owner->GetInstanceID() % model.variants.size()]) add(part);
    return true;
}

void ModelLibrary::Dress(const std::string& prefab, engine::GameObject* root) const {
    auto found = dressings.find(prefab);
    if (found == dressings.end() || !root) return;
    for (const Dressing& d : found->second) {
        std::string name = d.on;
        // Filled in before the star is looked for. Under a root named "Chef", "{}Body" becomes
        // "ChefBody"; only the first "{}" is replaced.
        if (auto brace = name.find("{}"); brace != std::string::npos) name.replace(brace, 2, root->name());
        const bool prefix = !name.empty() && name.back() == '*';
        // The star is a marker and not part of the name: "Chair*" searches for names that start
        // with "Chair", which "Chair" itself also does.
        if (prefix) name.pop_back();
        // Kept lists: pooled items are dressed whenever a pool makes one more.
        std::vector<engine::GameObject*> targets = engine::SpareVectors<engine::GameObject*>::Take();
        Matching(root->transform(), name, prefix, targets);
        for (engine::GameObject* target : targets) {
            if (!d.keep) {
                // Looks are gathered first and destroyed afterwards, since destroying a child
                // during the index loop would shift the ones behind it and skip some. The renderer
                // test spares a child that has the name but draws nothing.
                std::vector<engine::GameObject*> old = engine::SpareVectors<engine::GameObject*>::Take();
                for (int i = 0; i < target->transform()->childCount(); ++i) {
                    engine::GameObject* child = target->transform()->GetChild(i)->gameObject();
                    if (child->name() == target->name() + "Look" && child->GetComponent<engine::MeshRenderer>())
                        old.push_back(child);
                }
                // Destroyed at once and before Build, whose new children carry the same name; the
                // old and new looks are never shown together.
                for (engine::GameObject* look : old) engine::Object::DestroyImmediate(look);
                engine::SpareVectors<engine::GameObject*>::Give(old);
            }
            Build(d.model, target);
            // Tests whether a height was given, not its value, so 0 counts. An object dressed
            // again keeps its first WalkBob and that one's feetY.
            if (d.walkFeet && !target->GetComponent<WalkBob>()) target->AddComponent<WalkBob>()->feetY = *d.walkFeet;
        }
        // Handed back once the loop is done with it; an early exit added above would have to give
        // the list back too.
        engine::SpareVectors<engine::GameObject*>::Give(targets);
    }
}

}  // namespace Game::Content::Models
