/*
 * Reads the tutorial block of a level file and lists the object names it refers to. Two tables
 * pair each JSON key with a pointer to its member; Read fills the members through them and
 * References walks them again. Read checks only the block's shape, and whether the names exist is
 * for the caller to settle with the list from References.
 */
#include "content/data/LevelTutorial.h"

#include "content/data/DataReader.h"

namespace Game::Content {

namespace {

// Each named field with its member, so reading and listing the references walk one table.
struct TargetField {
    const char* key;
    std::string LevelTutorial::Targets::*member;
};
// A new target needs its member in Targets and a row here. A member without a row would be neither
// read nor listed, so its name would go unchecked.
constexpr TargetField kTargets[] = {
    {"camera", &LevelTutorial::Targets::camera},
    {"moneyPile", &LevelTutorial::Targets::moneyPile},
    {"firstBuyZone", &LevelTutorial::Targets::firstBuyZone},
    {"machineInput", &LevelTutorial::Targets::machineInput},
    {"checkoutCounter", &LevelTutorial::Targets::checkoutCounter},
    {"customerShelf", &LevelTutorial::Targets::customerShelf},
    {"machine", &LevelTutorial::Targets::machine},
    {"machineOutput", &LevelTutorial::Targets::machineOutput},
    {"firstTable", &LevelTutorial::Targets::firstTable},
    {"firstTableInput", &LevelTutorial::Targets::firstTableInput},
    {"staffMarker", &LevelTutorial::Targets::staffMarker},
};

struct TourField {
    const char* key;
    std::vector<std::string> LevelTutorial::Tours::*member;
};
constexpr TourField kTours[] = {
    {"cafeOpening", &LevelTutorial::Tours::cafeOpening},
    {"staff", &LevelTutorial::Tours::staff},
    {"firstLoopDone", &LevelTutorial::Tours::firstLoopDone},
    {"drinks", &LevelTutorial::Tours::drinks},
};

// Unlike an optional block, an absent one is a fault. After an earlier fault it returns null at
// once, so the caller skips the block without adding a second message.
const engine::Json* RequireObject(DataReader& reader, const engine::Json& owner, const char* key,
                                  const std::string& path) {
    if (!reader.ok()) return nullptr;
    reader.Known(owner, key, path);
    auto it = owner.find(key);
    if (it == owner.end()) {
        reader.Fail(DataReader::Join(path, key), "is missing");
        return nullptr;
    }
    if (!it->is_object()) {
        reader.Fail(DataReader::Join(path, key), "is not an object");
        return nullptr;
    }
    return &*it;
}

}  // namespace

// Each target gives one pair and each name in a tour gives one, so two names under "drinks" give
// two pairs that both start with "tours.drinks". The field part is relative to the tutorial block.
std::vector<std::pair<std::string, std::string>> LevelTutorial::References() const {
    std::vector<std::pair<std::string, std::string>> refs;
    for (const TargetField& field : kTargets)
        refs.emplace_back(std::string("targets.") + field.key, targets.*field.member);
    for (const TourField& field : kTours)
        for (const std::string& name : tours.*field.member) refs.emplace_back(std::string("tours.") + field.key, name);
    return refs;
}

LevelTutorial LevelTutorial::Read(DataReader& reader, const engine::Json& block, const std::string& path) {
    LevelTutorial tutorial;
    reader.Require(block, "steps", path, tutorial.steps);
    if (reader.ok() && tutorial.steps.empty()) reader.Fail(DataReader::Join(path, "steps"), "is empty");
    if (const engine::Json* targets = RequireObject(reader, block, "targets", path)) {
        const std::string at = DataReader::Join(path, "targets");
        for (const TargetField& field : kTargets) {
            std::string& name = tutorial.targets.*field.member;
            // Emptiness is tested only if the read succeeded, so a missing key is not reported as
            // an empty name as well. Tour lists get no such test and may be empty.
            if (reader.Require(*targets, field.key, at, name) && name.empty())
                reader.Fail(DataReader::Join(at, field.key), "is empty");
        }
    }
    if (const engine::Json* tours = RequireObject(reader, block, "tours", path)) {
        const std::string at = DataReader::Join(path, "tours");
        for (const TourField& field : kTours) reader.Require(*tours, field.key, at, tutorial.tours.*field.member);
    }
    return tutorial;
}

}  // namespace Game::Content
