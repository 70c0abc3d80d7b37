/*
 * Turns a runner scene file into a RunnerLayout, or into an error text and no layout. One
 * DataReader carries the fault state through the whole load: the helpers read fields, lists and
 * named values through it, and the steps that depend on earlier values first ask whether it is
 * still ok. Sections are read in a fixed order, and range and cross-field checks follow the reads
 * they depend on. A fault does not unwind the load; later steps are skipped or their results
 * dropped, and the single exit at the end decides whether the layout is handed out.
 */
#include "content/data/RunnerLayout.h"

#include <set>

#include "content/data/DataReader.h"

namespace Game::Content {

namespace {

using Scripts::Runner::DoorType;
using Scripts::Runner::Obstacle;
using Scripts::Runner::OperationType;

// A member named by one of `names`, in enum order.
template <typename E, size_t N>
void ReadEnum(DataReader& reader, const engine::Json& json, std::string_view key, const std::string& path,
              const char* const (&names)[N], E& out) {
    // The position in `names` becomes the enum value, so each table must list its names in the
    // enum's declared order: "Oscillation" at index 1 yields the member whose value is 1. A table
    // out of step would still compile and load the wrong member.
    std::string text;
    if (!reader.Require(json, key, path, text)) return;
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) {
            out = static_cast<E>(i);
            return;
        }
    // Built only once no name has matched, so the fault lists the accepted spellings, for the axes
    // "X, Y, Z". `out` keeps its default.
    std::string allowed;
    for (size_t i = 0; i < N; ++i) allowed += (i ? ", " : "") + std::string(names[i]);
    reader.Fail(DataReader::Join(path, key), "is \"" + text + "\", not one of " + allowed);
}

// The returned pointer looks into `json`, so it is good only while the document lives. Null means
// a fault stands, either an earlier one or the one recorded here, so callers just skip the
// section.
const engine::Json* Object(DataReader& reader, const engine::Json& json, std::string_view key,
                           const std::string& path) {
    auto it = json.find(key);
    if (!reader.ok()) return nullptr;
    if (it == json.end() || !it->is_object()) {
        reader.Fail(DataReader::Join(path, key), it == json.end() ? "is missing" : "is not an object");
        return nullptr;
    }
    return &*it;
}

// Runs `read` on the entries of a top-level list in file order, handing over the path that faults
// are reported under. The reader is asked again before each entry, so a fault inside `read` ends
// the loop.
template <typename Read>
void EachEntry(DataReader& reader, const engine::Json& json, std::string_view key, Read read) {
    const engine::Json* list = reader.RequireArray(json, key, "");
    for (size_t i = 0; list && reader.ok() && i < list->size(); ++i) {
        const std::string path = DataReader::Index(std::string(key), i);
        if (!(*list)[i].is_object()) {
            reader.Fail(path, "is not an object");
            return;
        }
        read((*list)[i], path);
    }
}

// After a fault the list may hold just the points read before it, so callers ask the reader before
// judging its size.
std::vector<engine::Vector3> Points(DataReader& reader, const engine::Json& json, std::string_view key,
                                    const std::string& path) {
    std::vector<engine::Vector3> points;
    const engine::Json* list = reader.RequireArray(json, key, path);
    for (size_t i = 0; list && reader.ok() && i < list->size(); ++i) {
        engine::Vector3 point;
        if (reader.Value((*list)[i], DataReader::Index(DataReader::Join(path, key), i), point)) points.push_back(point);
    }
    return points;
}

void ReadSettings(DataReader& reader, const engine::Json& json, RunnerSettings& s) {
    const std::string path = "settings";
    reader.Require(json, "followerSpeed", path, s.followerSpeed);
    reader.Require(json, "relativeFollowDelay", path, s.relativeFollowDelay);
    reader.Require(json, "playerFollowDelay", path, s.playerFollowDelay);
    reader.Require(json, "relativeSwipeSensibility", path, s.relativeSwipeSensibility);
    reader.Require(json, "relativeSwipeDeadZone", path, s.relativeSwipeDeadZone);
    // Read as a plain list first, so that a wrong count can be told apart from a wrong order. [-2,
    // 2] passes, [2, -2] fails, and two equal bounds pass.
    std::vector<float> clamp;
    reader.Require(json, "playerTransformClamp", path, clamp);
    if (reader.ok() && (clamp.size() != 2 || clamp[0] > clamp[1]))
        reader.Fail("settings.playerTransformClamp", "is not [minimum x, maximum x]");
    // The second ok() check is what guards the indexing: after a failed read or a wrong count,
    // clamp[1] may not exist.
    if (reader.ok()) s.playerTransformClamp = {clamp[0], clamp[1]};
    reader.AtLeast("settings.followerSpeed", s.followerSpeed, 0.0f);
    reader.AtLeast("settings.relativeSwipeDeadZone", s.relativeSwipeDeadZone, 0.0f);
}

}  // namespace

std::optional<RunnerLayout> RunnerLayout::Load(const std::string& file, std::string* error) {
    DataReader reader(file);
    RunnerLayout layout;
    // Every return goes through here, so a partly filled layout cannot leave Load. `error` is
    // written on success too, with whatever the reader then holds.
    auto finish = [&]() -> std::optional<RunnerLayout> {
        if (error) *error = reader.error();
        if (!reader.ok()) return std::nullopt;
        return layout;
    };
    // Stays alive to the end of Load, as the settings and platform pointers look into it.
    std::optional<engine::Json> document = reader.Open();
    if (!document) return finish();
    reader.Require(*document, "scene", "", layout.scene);
    if (const engine::Json* settings = Object(reader, *document, "settings", ""))
        ReadSettings(reader, *settings, layout.settings);
    layout.path = Points(reader, *document, "path", "");
    // A path needs two points to have a length and a direction. The ok() test keeps a list cut
    // short by a bad point from being reported as too short.
    if (reader.ok() && layout.path.size() < 2) reader.Fail("path", "holds fewer than two points");
    reader.Require(*document, "rotationSpeed", "", layout.rotationSpeed);

    // One set serves obstacles, doors and collectibles, so a door may not take the name of an
    // obstacle either.
    std::set<std::string> names;
    auto unique = [&](const std::string& name, const std::string& path) {
        if (reader.ok() && (name.empty() || !names.insert(name).second))
            reader.Fail(DataReader::Join(path, "name"), "is empty or used twice");
    };
    static constexpr const char* kTypes[] = {"Fixed", "Oscillation", "Moving", "Rotating", "Both"};
    static constexpr const char* kAxes[] = {"X", "Y", "Z"};
    // Reads go on after a fault within an entry, and the incomplete obstacle is still appended;
    // that does no harm, because finish() then returns no layout.
    EachEntry(reader, *document, "obstacles", [&](const engine::Json& entry, const std::string& path) {
        RunnerObstacle o;
        reader.Require(entry, "name", path, o.name);
        ReadEnum(reader, entry, "type", path, kTypes, o.type);
        reader.Require(entry, "position", path, o.position);
        reader.Require(entry, "size", path, o.size);
        reader.Require(entry, "speed", path, o.speed);
        reader.Optional(entry, "firstAngle", path, o.firstAngle);
        reader.Optional(entry, "lastAngle", path, o.lastAngle);
        // An absent axis keeps the default Y, but one that is present must be a known name,
        // whatever the obstacle's type.
        if (reader.ok() && entry.contains("axis")) ReadEnum(reader, entry, "axis", path, kAxes, o.axis);
        if (reader.ok() && entry.contains("waypoints")) o.waypoints = Points(reader, entry, "waypoints", path);
        // Tested on the list rather than the key, so an empty "waypoints" counts as missing too.
        // Fixed, Oscillation and Rotating obstacles may go without.
        if (reader.ok() && (o.type == Obstacle::Type::Moving || o.type == Obstacle::Type::Both) && o.waypoints.empty())
            reader.Fail(DataReader::Join(path, "waypoints"), "is missing for a moving obstacle");
        reader.AtLeast(DataReader::Join(path, "speed"), o.speed, 0.0f);
        // Has to come before the push, which moves the name out of `o`.
        unique(o.name, path);
        layout.obstacles.push_back(std::move(o));
    });
    static constexpr const char* kDoorTypes[] = {"Positive", "Negative", "Neutral"};
    static constexpr const char* kOperations[] = {"Add", "Subtract", "Multiply", "Divide"};
    // Type and operation are read independently; nothing here ties a Positive door to adding or
    // multiplying.
    EachEntry(reader, *document, "doors", [&](const engine::Json& entry, const std::string& path) {
        RunnerDoor d;
        reader.Require(entry, "name", path, d.name);
        reader.Require(entry, "position", path, d.position);
        ReadEnum(reader, entry, "type", path, kDoorTypes, d.item.type);
        ReadEnum(reader, entry, "operation", path, kOperations, d.item.operation);
        reader.Require(entry, "factor", path, d.item.factor);
        reader.Optional(entry, "title", path, d.item.title);
        // Only division rules out a factor of 0, since applying it would divide by zero; a
        // multiply door with 0 is accepted.
        if (reader.ok() && d.item.operation == OperationType::Divide && d.item.factor == 0.0f)
            reader.Fail(DataReader::Join(path, "factor"), "is 0 for a divide door");
        unique(d.name, path);
        layout.doors.push_back(std::move(d));
    });
    // Each door is the other's neighbour, so one or three doors cannot be paired. Counted after
    // the loop, and only if every entry was read.
    if (reader.ok() && layout.doors.size() != 2) reader.Fail("doors", "does not hold one pair of doors");
    EachEntry(reader, *document, "collectibles", [&](const engine::Json& entry, const std::string& path) {
        RunnerCollectible c;
        reader.Require(entry, "name", path, c.name);
        reader.Require(entry, "position", path, c.position);
        reader.Require(entry, "value", path, c.value);
        unique(c.name, path);
        layout.collectibles.push_back(std::move(c));
    });
    // Filled in place through a reference, unlike the list entries, which are built first and then
    // moved in.
    if (const engine::Json* platform = Object(reader, *document, "platform", "")) {
        RunnerPlatform& p = layout.platform;
        reader.Require(*platform, "position", "platform", p.position);
        reader.Require(*platform, "minScore", "platform", p.minScore);
        reader.Require(*platform, "maxScore", "platform", p.maxScore);
        reader.Require(*platform, "blockSpacing", "platform", p.blockSpacing);
        reader.Require(*platform, "finish", "platform", p.finish);
        // The lower bound is checked first because the next line uses it as the limit for
        // maxScore: with minScore 3, a maxScore of 3 passes and 2 fails.
        reader.AtLeast("platform.minScore", p.minScore, 1);
        reader.AtLeast("platform.maxScore", p.maxScore, p.minScore);
        // Keeps the blocks a real step apart along the path; a spacing of 0 would stack them in
        // one place.
        reader.AtLeast("platform.blockSpacing", p.blockSpacing, 0.1f);
    }
    return finish();
}

}  // namespace Game::Content
