/*
 * Reads the ride levels of a placement, each with its road and the things set along it. The road
 * comes first because its length is the range for the positions that follow, which are distances
 * along it and not coordinates. Faults go to the shared reader, and the returned list counts only
 * while the reader is ok.
 */
#include "content/data/RideLevels.h"

#include <set>

namespace Game::Content {

namespace {

// The objects of a list under `key`, each handed to `read` with its path; a non-object stops it.
template <typename Read>
void EachObject(DataReader& reader, const engine::Json& json, const char* key, const std::string& path, Read read) {
    // An absent list is no fault: the key is made known and `read` is never called, which leaves
    // the caller's list empty.
    if (!json.contains(key)) {
        reader.Known(json, key, path);
        return;
    }
    const engine::Json* list = reader.RequireArray(json, key, path);
    // The reader is asked before each element, so a fault raised inside `read` also ends the walk.
    for (size_t i = 0; list && reader.ok() && i < list->size(); ++i) {
        const std::string at = DataReader::Index(DataReader::Join(path, key), i);
        if (!(*list)[i].is_object()) {
            reader.Fail(at, "is not an object");
            return;
        }
        read((*list)[i], at);
    }
}

// A required list needs two points or more. An optional one may be absent or empty, both giving an
// empty result, but a single point is refused because it makes no line.
std::vector<engine::Vector3> Points(DataReader& reader, const engine::Json& json, const char* key,
                                    const std::string& path, bool required) {
    std::vector<engine::Vector3> points;
    if (!required && !json.contains(key)) return points;
    const engine::Json* list = reader.RequireArray(json, key, path);
    for (size_t i = 0; list && reader.ok() && i < list->size(); ++i) {
        engine::Vector3 point;
        if (reader.Value((*list)[i], DataReader::Index(DataReader::Join(path, key), i), point)) points.push_back(point);
    }
    if (reader.ok() && (required || !points.empty()) && points.size() < 2)
        reader.Fail(DataReader::Join(path, key), "holds fewer than two points");
    return points;
}

// Something placed along a road must lie on it (a level without a road is refused on its own).
void OnRoad(DataReader& reader, const std::string& field, float at, float length) {
    // Both ends belong to the road: on one of length 20, a thing at 0 or 20 passes and one at 20.5
    // is refused.
    if (reader.ok() && length > 0.0f && (at < 0.0f || at > length))
        reader.Fail(field, "is " + std::to_string(at) + ", off the road (0 to " + std::to_string(length) + ")");
}

// Adds up the gaps between neighbours: (0,0,0), (3,0,4), (3,0,10) gives 5 + 6 = 11. An empty list
// or a single point gives 0, which OnRoad takes as no road to measure against.
float Length(const std::vector<engine::Vector3>& points) {
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) length += (points[i] - points[i - 1]).magnitude();
    return length;
}

}  // namespace

// Levels keep the order of the file. Their indices must be 1 or more and distinct, but they need
// not be sorted or without gaps.
std::vector<RideLevel> ReadRideLevels(DataReader& reader, const engine::Json& entry, const std::string& path) {
    std::vector<RideLevel> levels;
    std::set<int> indices;
    EachObject(reader, entry, "rideLevels", path, [&](const engine::Json& json, const std::string& at) {
        RideLevel level;
        reader.Require(json, "levelIndex", at, level.levelIndex);
        reader.Optional(json, "pointAmount", at, level.pointAmount);
        reader.AtLeast(DataReader::Join(at, "levelIndex"), level.levelIndex, 1);
        reader.AtLeast(DataReader::Join(at, "pointAmount"), level.pointAmount, 0);
        if (reader.ok() && !indices.insert(level.levelIndex).second)
            reader.Fail(DataReader::Join(at, "levelIndex"), "repeats " + std::to_string(level.levelIndex));
        level.road = Points(reader, json, "road", at, false);
        // A straight-line measure: the roads are drawn as lines, so it is the road's own length.
        const float length = Length(level.road);
        // The tutorial and end points are distances along the road, so they are asked for only
        // when there is one. The end must lie strictly beyond: with the tutorial point at 15, an
        // end at 15 is refused.
        if (!level.road.empty()) {
            reader.Require(json, "tutorial", at, level.tutorial);
            reader.Require(json, "end", at, level.end);
            OnRoad(reader, DataReader::Join(at, "tutorial"), level.tutorial, length);
            OnRoad(reader, DataReader::Join(at, "end"), level.end, length);
            if (reader.ok() && level.end <= level.tutorial)
                reader.Fail(DataReader::Join(at, "end"), "is not beyond the tutorial point");
        }
        // The lambda adds to `level` by reference, so the level must not be moved into the list
        // until all the nested lists are read.
        EachObject(reader, json, "pickups", at, [&](const engine::Json& item, const std::string& itemAt) {
            RidePickup pickup;
            reader.Require(item, "kind", itemAt, pickup.kind);
            reader.Require(item, "at", itemAt, pickup.at);
            reader.Optional(item, "amount", itemAt, pickup.amount);
            if (reader.ok() && pickup.kind != "Pizza" && pickup.kind != "Money" && pickup.kind != "Diamond")
                reader.Fail(DataReader::Join(itemAt, "kind"),
                            "is \"" + pickup.kind + "\", not Pizza, Money or Diamond");
            reader.AtLeast(DataReader::Join(itemAt, "amount"), pickup.amount, 1);
            OnRoad(reader, DataReader::Join(itemAt, "at"), pickup.at, length);
            level.pickups.push_back(pickup);
        });
        EachObject(reader, json, "customers", at, [&](const engine::Json& item, const std::string& itemAt) {
            RideCustomer customer;
            reader.Require(item, "at", itemAt, customer.at);
            reader.Require(item, "amount", itemAt, customer.amount);
            reader.Optional(item, "right", itemAt, customer.right);
            reader.AtLeast(DataReader::Join(itemAt, "amount"), customer.amount, 1);
            OnRoad(reader, DataReader::Join(itemAt, "at"), customer.at, length);
            level.customers.push_back(customer);
        });
        EachObject(reader, json, "traffic", at, [&](const engine::Json& item, const std::string& itemAt) {
            RideTraffic traffic;
            // Traffic drives on a road of its own, which is required here even when the level has
            // none. Its vehicles are therefore measured against that road's length and not against
            // `length`.
            traffic.road = Points(reader, item, "road", itemAt, true);
            reader.Require(item, "vehicles", itemAt, traffic.vehicles);
            for (size_t k = 0; reader.ok() && k < traffic.vehicles.size(); ++k)
                OnRoad(reader, DataReader::Index(DataReader::Join(itemAt, "vehicles"), k), traffic.vehicles[k],
                       Length(traffic.road));
            level.traffic.push_back(std::move(traffic));
        });
        EachObject(reader, json, "barriers", at, [&](const engine::Json& item, const std::string& itemAt) {
            RideBarrier barrier;
            reader.Require(item, "at", itemAt, barrier.at);
            // `phase` is optional and taken without a range check; only the barrier's position is
            // held to the road.
            reader.Optional(item, "phase", itemAt, barrier.phase);
            OnRoad(reader, DataReader::Join(itemAt, "at"), barrier.at, length);
            level.barriers.push_back(barrier);
        });
        // OnRoad lets everything pass when the length is 0, so this check catches pickups,
        // customers and barriers given without a road. Traffic is left out because it brings its
        // own, so a level with traffic alone is accepted.
        if (reader.ok() && level.road.empty() &&
            (!level.pickups.empty() || !level.customers.empty() || !level.barriers.empty()))
            reader.Fail(DataReader::Join(at, "road"), "is missing, yet things lie along it");
        levels.push_back(std::move(level));
    });
    return levels;
}

}  // namespace Game::Content
