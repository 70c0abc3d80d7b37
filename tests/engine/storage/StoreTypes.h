/*
 * Pairs each plain struct or enum with a macro that lists its JSON names, so the tests can save
 * it, load it and compare the result with ==. Character nests most of the others, which lets one
 * sample value exercise text, numbers, an enum, a map of lists and an inner record.
 */
#pragma once
// Small records and an enum the storage tests save, load and parse.
#include <map>
#include <string>
#include <vector>

#include "engine/storage/EnumNames.h"
#include "engine/storage/JsonRecord.h"

namespace storage_test {

// The values have gaps, so a number such as 7 casts to a Kind that has no name in the list below.
enum class Kind { None = 0, Money = 1, Diamond = 5 };
ZS_JSON_ENUM(Kind, {Kind::None, "none"}, {Kind::Money, "money"}, {Kind::Diamond, "diamond"})

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    bool operator==(const Vec3&) const = default;
};
ZS_JSON_RECORD(Vec3, ZS_FIELD(x), ZS_FIELD(y), ZS_FIELD(z))

struct Upgrade {
    int cost = 0;
    float value = 0;
    bool operator==(const Upgrade&) const = default;
};
ZS_JSON_RECORD(Upgrade, ZS_FIELD(cost), ZS_FIELD(value))

struct Character {
    std::string id;
    int collectCapacity = 3;
    float movementSpeed = 4.5f;
    Kind kind = Kind::None;
    std::map<std::string, std::vector<Upgrade>> upgrades;
    Vec3 spawn;
    bool operator==(const Character&) const = default;
};
ZS_JSON_RECORD(Character, ZS_FIELD(id), ZS_FIELD(collectCapacity), ZS_FIELD(movementSpeed), ZS_FIELD(kind),
               ZS_FIELD(upgrades), ZS_FIELD(spawn))

// A record with a base: the base's fields are listed first, and one field has its own JSON key.
struct Entry {
    std::string id;
    int currentLevel = 0;
};
struct Building : Entry {
    bool unlocked = false;
    int outputCapacity = 10;
    // Written by hand because Entry has no ==, which a defaulted one would need. A new field must
    // be added here too.
    bool operator==(const Building& o) const {
        return id == o.id && currentLevel == o.currentLevel && unlocked == o.unlocked &&
               outputCapacity == o.outputCapacity;
    }
};
ZS_JSON_RECORD(Building, ZS_FIELD(id), ZS_FIELD(currentLevel), ZS_FIELD(unlocked),
               ZS_FIELD_AS("output_capacity", outputCapacity))

// Saved as an empty object.
struct Empty {
    bool operator==(const Empty&) const = default;
};
ZS_JSON_RECORD(Empty)

inline Character SampleCharacter() {
    Character c;
    c.id = "chef";
    c.collectCapacity = 8;
    c.movementSpeed = 6.25f;
    c.kind = Kind::Diamond;
    c.upgrades["MovementSpeed"] = {{100, 5.5f}, {250, 6.25f}};
    // An empty list must survive as a key with no items.
    c.upgrades["Count"] = {};
    c.spawn = {1.5f, 0, -2};
    return c;
}

}  // namespace storage_test
