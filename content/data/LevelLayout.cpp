/*
 * Reads a level file into a LevelLayout, and hands out nothing if any part of it is refused. Load
 * takes one DataReader through the layers, the placements and the tutorial, and the helpers above
 * it read the nested blocks of a placement. The reader carries the error state they share: a
 * helper may return a half-filled value after a fault, and Load's finish step decides whether the
 * layout leaves the function. Placement names are collected during reading and links are checked
 * afterwards, so a placement may link to one that stands later in the file.
 */
#include "content/data/LevelLayout.h"

#include <set>

#include "content/data/DataReader.h"

namespace Game::Content {

namespace {

// An optional object member; absent gives null, present must be an object.
const engine::Json* OptionalObject(DataReader& reader, const engine::Json& entry, std::string_view key,
                                   const std::string& path) {
    // The key is made known before the lookup, so it counts as a legal key of this object whether
    // or not the entry uses it.
    reader.Known(entry, key, path);
    auto it = entry.find(key);
    if (!reader.ok() || it == entry.end()) return nullptr;
    if (!it->is_object()) {
        reader.Fail(DataReader::Join(path, key), "is not an object");
        return nullptr;
    }
    // The pointer leads into `entry` itself, so it is good only while the parsed document lives;
    // Load keeps that document until it returns.
    return &*it;
}

// The fields are read first and their relations checked after, with the checks that compare fields
// waiting on ok() so they never judge values that failed to read. `stations` has no check of its
// own: an empty list or a station past the belt's end passes.
MachineLine ReadLine(DataReader& reader, const engine::Json& json, const std::string& path) {
    MachineLine line;
    reader.Require(json, "lengths", path, line.lengths);
    reader.Require(json, "ends", path, line.ends);
    reader.Require(json, "carriers", path, line.carriers);
    reader.Require(json, "speed", path, line.speed);
    reader.Require(json, "tutorialSpeed", path, line.tutorialSpeed);
    reader.Require(json, "stations", path, line.stations);
    reader.AtLeast(DataReader::Join(path, "carriers"), line.carriers, 1);
    reader.AtLeast(DataReader::Join(path, "speed"), line.speed, 0.0f);
    reader.AtLeast(DataReader::Join(path, "tutorialSpeed"), line.tutorialSpeed, 0.0f);
    if (reader.ok() && line.lengths.empty()) reader.Fail(DataReader::Join(path, "lengths"), "is empty");
    // `ends` runs parallel to `lengths`: three lengths need three ends, one pair for 0, 1 and 2
    // bought worker buildings. The loop below indexes both lists with one counter and relies on
    // this check to stay inside `ends`.
    if (reader.ok() && line.ends.size() != line.lengths.size())
        reader.Fail(DataReader::Join(path, "ends"), "does not give one end per length");
    for (size_t i = 0; reader.ok() && i < line.lengths.size(); ++i) {
        reader.AtLeast(DataReader::Index(DataReader::Join(path, "lengths"), i), line.lengths[i], 0.0f);
        reader.AtLeast(DataReader::Index(DataReader::Join(path, "ends"), i), line.ends[i], 0.0f);
    }
    return line;
}

// Positions are taken as they come; what is checked is that the path has a direction to walk, that
// `stop` can index it, and that the two rates are in range. Whether `counter` names a placement is
// left to Load, which knows all the names.
RoadPath ReadRoad(DataReader& reader, const engine::Json& json, const std::string& path) {
    RoadPath road;
    const engine::Json* points = reader.RequireArray(json, "points", path);
    // `points` is null when the array could not be had, and the loop then does nothing. A point
    // that fails to read is not added, and the fault ends the loop.
    for (size_t i = 0; points && reader.ok() && i < points->size(); ++i) {
        engine::Vector3 point;
        if (reader.Value((*points)[i], DataReader::Index(DataReader::Join(path, "points"), i), point))
            road.points.push_back(point);
    }
    reader.Require(json, "stop", path, road.stop);
    reader.Require(json, "exit", path, road.exit);
    reader.Require(json, "pile", path, road.pile);
    reader.Require(json, "counter", path, road.counter);
    reader.Require(json, "spawnTime", path, road.spawnTime);
    reader.Require(json, "speed", path, road.speed);
    if (reader.ok() && road.points.size() < 2)
        reader.Fail(DataReader::Join(path, "points"), "holds fewer than two points");
    // With four points the serving index may be 0 to 3. The cast keeps the comparison signed, so a
    // negative `stop` is caught by the first test and not turned into a huge index.
    if (reader.ok() && (road.stop < 0 || road.stop >= static_cast<int>(road.points.size())))
        reader.Fail(DataReader::Join(path, "stop"), "is " + std::to_string(road.stop) + ", not an index of its points");
    // The floor of 0.1 seconds keeps a zero or negative interval between customers out of the
    // layout. A speed of 0 is accepted.
    reader.AtLeast(DataReader::Join(path, "spawnTime"), road.spawnTime, 0.1f);
    reader.AtLeast(DataReader::Join(path, "speed"), road.speed, 0.0f);
    return road;
}

// All four fields are required, since the border picks a room by comparing the distances to both
// targets. The room names are not checked against a list here, unlike those of the point groups.
RoomLink ReadRoom(DataReader& reader, const engine::Json& json, const std::string& path) {
    RoomLink room;
    reader.Require(json, "main", path, room.main);
    reader.Require(json, "mainTarget", path, room.mainTarget);
    reader.Require(json, "next", path, room.next);
    reader.Require(json, "nextTarget", path, room.nextTarget);
    return room;
}

// Only the ground corners are required; the other fields keep CameraView's defaults when absent.
// The range checks run either way, and the defaults of 10 and 40 pass them.
CameraView ReadView(DataReader& reader, const engine::Json& json, const std::string& path) {
    CameraView view;
    reader.Optional(json, "follow", path, view.follow);
    reader.Optional(json, "orthographicSize", path, view.orthographicSize);
    reader.Optional(json, "distance", path, view.distance);
    reader.Require(json, "groundMin", path, view.groundMin);
    reader.Require(json, "groundMax", path, view.groundMax);
    reader.AtLeast(DataReader::Join(path, "orthographicSize"), view.orthographicSize, 0.1f);
    reader.AtLeast(DataReader::Join(path, "distance"), view.distance, 1.0f);
    // Both axes must have a positive extent, so corners that share an x or a z are refused. With
    // groundMin at x 0, z 0, a groundMax at x 20, z 0 fails on z. The height y is not compared.
    if (reader.ok() && (view.groundMax.x <= view.groundMin.x || view.groundMax.z <= view.groundMin.z))
        reader.Fail(DataReader::Join(path, "groundMax"), "is not beyond groundMin in x and z");
    return view;
}

// A reward manager's point groups: known rooms, each once, with at least one numbered point.
std::vector<RewardPointRoom> ReadPointGroups(DataReader& reader, const engine::Json& entry, const std::string& path) {
    std::vector<RewardPointRoom> groups;
    const std::string field = DataReader::Join(path, "pointGroups");
    const engine::Json* list = reader.RequireArray(entry, "pointGroups", path);
    // Rooms seen so far in this one manager. The set starts empty on each call, so two managers
    // may both have points in "Cafe", while one manager may not list it twice.
    std::set<std::string> rooms;
    for (size_t i = 0; list && reader.ok() && i < list->size(); ++i) {
        const std::string at = DataReader::Index(field, i);
        const engine::Json& json = (*list)[i];
        if (!json.is_object()) {
            reader.Fail(at, "is not an object");
            break;
        }
        RewardPointRoom group;
        reader.Require(json, "room", at, group.room);
        reader.Optional(json, "area", at, group.area);
        reader.Optional(json, "active", at, group.active);
        static const std::set<std::string> kRooms = {"Factory", "Cafe", "DFactory", "DCafe"};
        if (reader.ok() && !kRooms.contains(group.room))
            reader.Fail(DataReader::Join(at, "room"),
                        "is \"" + group.room + "\", not Factory, Cafe, DFactory or DCafe");
        // An absent `area` passes, because the field starts as "Pizza". `area` and `room` are
        // checked separately, so their combination is not.
        if (reader.ok() && group.area != "Pizza" && group.area != "Donut")
            reader.Fail(DataReader::Join(at, "area"), "is \"" + group.area + "\", not Pizza or Donut");
        // insert reports false when the room is already in the set, which makes one call both the
        // test and the record.
        if (reader.ok() && !rooms.insert(group.room).second)
            reader.Fail(DataReader::Join(at, "room"), "repeats \"" + group.room + "\"");
        const engine::Json* points = reader.RequireArray(json, "points", at);
        for (size_t k = 0; points && reader.ok() && k < points->size(); ++k) {
            const std::string pointPath = DataReader::Index(DataReader::Join(at, "points"), k);
            if (!(*points)[k].is_object()) {
                reader.Fail(pointPath, "is not an object");
                break;
            }
            RewardPointSpot spot;
            reader.Require((*points)[k], "index", pointPath, spot.index);
            reader.Require((*points)[k], "position", pointPath, spot.position);
            // Point numbers start at 1. They need not be consecutive, and a repeated number within
            // a group is not refused.
            reader.AtLeast(DataReader::Join(pointPath, "index"), spot.index, 1);
            group.points.push_back(spot);
        }
        if (reader.ok() && group.points.empty()) reader.Fail(DataReader::Join(at, "points"), "is empty");
        groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace

// A linear search that returns null when nothing has the name. The pointer leads into
// `placements`, so adding or removing entries, or destroying the layout, can leave it dangling.
// Load refuses repeated names, so in a loaded layout the first match is the sole one.
const Placement* LevelLayout::Find(const std::string& name) const {
    for (const Placement& placement : placements)
        if (placement.name == name) return &placement;
    return nullptr;
}

// The order matters: placements fill `names`, the tutorial is read next, and the link checks come
// last because they need both. Every way out goes through `finish`, so the caller's error text is
// set on each of them.
std::optional<LevelLayout> LevelLayout::Load(const std::string& file, std::string* error, const ChildNames& children) {
    DataReader reader(file);
    LevelLayout layout;
    // Both `reader` and `layout` are captured by reference, so this sees their state at the moment
    // of the call. Unknown keys are refused here, after the reading, because keys become known as
    // the fields ask for them; ok() is tested after that, since this step can itself fail the
    // file.
    auto finish = [&]() -> std::optional<LevelLayout> {
        reader.RefuseUnknownKeys();
        if (error) *error = reader.error();
        if (!reader.ok()) return std::nullopt;
        return layout;
    };
    std::optional<engine::Json> document = reader.Open();
    if (!document) return finish();
    reader.Require(*document, "scene", "", layout.scene);
    const engine::Json* layers = reader.RequireArray(*document, "layers", "");
    for (size_t i = 0; layers && reader.ok() && i < layers->size(); ++i) {
        const std::string path = DataReader::Index("layers", i);
        NamedLayer layer;
        if (!(*layers)[i].is_object()) {
            reader.Fail(path, "is not an object");
            break;
        }
        reader.Require((*layers)[i], "name", path, layer.name);
        // Index 3 passes and 5 is refused. Neither repeated names nor repeated indices are
        // compared between layers.
        reader.Require((*layers)[i], "index", path, layer.index);
        // The user layers a level may name: 3 and 6 to 31.
        if (reader.ok() && !(layer.index == 3 || (layer.index >= 6 && layer.index <= 31)))
            reader.Fail(DataReader::Join(path, "index"),
                        "is " + std::to_string(layer.index) + ", not a user layer (3 or 6 to 31)");
        if (reader.ok() && layer.name.empty()) reader.Fail(DataReader::Join(path, "name"), "is empty");
        layout.layers.push_back(std::move(layer));
    }
    // Exactly three layers are needed because they are told apart by position: player, workers,
    // motorbike-level items. The count is all that is checked, so swapping two of them in the file
    // goes unnoticed here.
    if (reader.ok() && layout.layers.size() != 3)
        reader.Fail("layers", "does not name the player, worker and motorbike-level layers");
    const engine::Json* list = reader.RequireArray(*document, "placements", "");
    // Names of the placements read so far. It serves twice: to refuse a repeated name during the
    // loop, and as the lookup for the links once the loop is over.
    std::set<std::string> names;
    for (size_t i = 0; list && reader.ok() && i < list->size(); ++i) {
        const engine::Json& entry = (*list)[i];
        const std::string path = DataReader::Index("placements", i);
        if (!entry.is_object()) {
            reader.Fail(path, "is not an object");
            break;
        }
        Placement p;
        reader.Require(entry, "name", path, p.name);
        reader.Require(entry, "prefab", path, p.prefab);
        reader.Require(entry, "position", path, p.position);
        // From here on an absent field keeps the default set in Placement, so a plain prop needs
        // no more than a name, a prefab and a position.
        reader.Optional(entry, "rotation", path, p.rotation);
        reader.Optional(entry, "pitch", path, p.pitch);
        reader.Optional(entry, "catalogueId", path, p.catalogueId);
        reader.Optional(entry, "size", path, p.size);
        reader.Optional(entry, "capacity", path, p.capacity);
        reader.Optional(entry, "amount", path, p.amount);
        reader.Optional(entry, "count", path, p.count);
        reader.Optional(entry, "available", path, p.available);
        reader.Optional(entry, "unlocked", path, p.unlocked);
        reader.Optional(entry, "next", path, p.next);
        reader.Optional(entry, "workers", path, p.workers);
        reader.Optional(entry, "hire", path, p.hire);
        reader.Optional(entry, "storages", path, p.storages);
        // The value is read into a local first, so `p.upgrade` stays empty when the key is absent.
        // That keeps "no pad" apart from a pad placed at the default position.
        if (engine::Vector3 spot; entry.contains("upgrade") && reader.Optional(entry, "upgrade", path, spot))
            p.upgrade = spot;
        reader.Optional(entry, "locked", path, p.locked);
        reader.Optional(entry, "saucer", path, p.saucer);
        reader.Optional(entry, "seats", path, p.seats);
        if (entry.contains("branches")) {
            const engine::Json* branches = reader.RequireArray(entry, "branches", path);
            for (size_t k = 0; branches && reader.ok() && k < branches->size(); ++k) {
                engine::Vector3 seat;
                if (reader.Value((*branches)[k], DataReader::Index(DataReader::Join(path, "branches"), k), seat))
                    p.branches.push_back(seat);
            }
        }
        if (const engine::Json* room = OptionalObject(reader, entry, "room", path))
            p.room = ReadRoom(reader, *room, DataReader::Join(path, "room"));
        reader.Optional(entry, "area", path, p.area);
        if (const engine::Json* line = OptionalObject(reader, entry, "line", path))
            p.line = ReadLine(reader, *line, DataReader::Join(path, "line"));
        if (const engine::Json* road = OptionalObject(reader, entry, "road", path))
            p.road = ReadRoad(reader, *road, DataReader::Join(path, "road"));
        if (const engine::Json* view = OptionalObject(reader, entry, "view", path))
            p.view = ReadView(reader, *view, DataReader::Join(path, "view"));
        // ReadPointGroups demands the array, so it is called only for entries that have the key;
        // other placements keep an empty list.
        if (entry.contains("pointGroups")) p.pointGroups = ReadPointGroups(reader, entry, path);
        if (const engine::Json* hack = OptionalObject(reader, entry, "hack", path)) {
            const std::string at = DataReader::Join(path, "hack");
            HackLinks links;
            reader.Require(*hack, "jumpPoint", at, links.jumpPoint);
            reader.Require(*hack, "cafe", at, links.cafe);
            reader.Optional(*hack, "debugBuildings", at, links.debugBuildings);
            p.hack = std::move(links);
        }
        reader.Optional(entry, "levels", path, p.levels);
        p.rideLevels = ReadRideLevels(reader, entry, path);
        reader.AtLeast(DataReader::Join(path, "capacity"), p.capacity, 0);
        reader.AtLeast(DataReader::Join(path, "amount"), p.amount, 0);
        reader.AtLeast(DataReader::Join(path, "count"), p.count, 0);
        reader.AtLeast(DataReader::Join(path, "saucer"), p.saucer, 0);
        reader.AtLeast(DataReader::Join(path, "seats"), p.seats, 0);
        // Links and Find go by name alone, so two placements with the same name could not be told
        // apart.
        if (reader.ok() && !names.insert(p.name).second)
            reader.Fail(DataReader::Join(path, "name"), "repeats \"" + p.name + "\"");
        layout.placements.push_back(std::move(p));
    }
    if (const engine::Json* tutorial = OptionalObject(reader, *document, "tutorial", ""))
        layout.tutorial = LevelTutorial::Read(reader, *tutorial, "tutorial");
    // Links name placements of this file, or with the recipes' names at hand, what they make.
    std::set<std::string> made;
    // An empty `children` tests false, and `made` then stays empty. Otherwise it gathers the part
    // names of all placements in one set, so a link may name a part made by another placement's
    // recipe.
    if (children)
        for (const Placement& p : layout.placements)
            for (std::string& name : children(p)) made.insert(std::move(name));
    auto refused = [&](const std::string& field, const std::string& target, const std::string& owner) {
        reader.Fail(field,
                    "names \"" + target + "\", which is not placed" + (owner.empty() ? "" : " (in \"" + owner + "\")"));
    };
    // The JSON path is put together only when a link is refused. Index `i` serves both the path
    // and the owner's name, which works because each entry read adds exactly one placement, in
    // file order.
    auto linked = [&](size_t i, const char* field, const std::string& target) {
        if (reader.ok() && !names.contains(target))
            refused(DataReader::Join(DataReader::Index("placements", i), field), target, layout.placements[i].name);
    };
    // Without `children` a part's name looks the same as a misspelt one, so nothing is refused.
    // With it, a target such as "DoughTableOutput" passes if some recipe makes it, even though no
    // placement has that name.
    auto madeOrPlaced = [&](const std::string& field, const std::string& target, const std::string& owner) {
        if (reader.ok() && children && !names.contains(target) && !made.contains(target)) refused(field, target, owner);
    };
    // These links must name placements themselves, never parts. The inner loops run on after a
    // fault, but `linked` tests ok() first, so later targets do not add faults of their own.
    for (size_t i = 0; reader.ok() && i < layout.placements.size(); ++i) {
        const Placement& p = layout.placements[i];
        for (const std::string& target : p.next) linked(i, "next", target);
        for (const std::string& target : p.workers) linked(i, "workers", target);
        for (const std::string& target : p.levels) linked(i, "levels", target);
        if (p.road) linked(i, "road.counter", p.road->counter);
        if (p.hack) {
            linked(i, "hack.cafe", p.hack->cafe);
            for (const std::string& target : p.hack->debugBuildings) linked(i, "hack.debugBuildings", target);
        }
    }
    for (size_t i = 0; reader.ok() && i < layout.placements.size(); ++i)
        for (const std::string& target : layout.placements[i].storages)
            madeOrPlaced(DataReader::Join(DataReader::Index("placements", i), "storages"), target,
                         layout.placements[i].name);
    // Tutorial targets have no owning placement, so the owner is passed empty and the message
    // leaves out its "(in ...)" part.
    if (layout.tutorial)
        for (const auto& [field, target] : layout.tutorial->References())
            madeOrPlaced(DataReader::Join("tutorial", field), target, "");
    return finish();
}

}  // namespace Game::Content
