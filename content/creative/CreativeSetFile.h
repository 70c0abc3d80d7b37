#pragma once
// The recording set's settings and key bindings, read strictly from
// content/creative/CreativeSettings.json: every group and field is optional and keeps its
// default, but a field of the wrong kind, an enum number out of its range or a key nothing reads
// refuses the file with one line naming the file and the field.
#include <optional>
#include <string>
#include <vector>

#include "tools/promo/CreativeSettings.h"

namespace Game::Content {

// One binding as the designer writes it: the key's name, the manager's action and its number.
struct CreativeKeyEntry {
    std::string key;
    std::string action;
    int argument = 0;
    std::string info;
};

// A building of a group the set opens, by object name, and its delay in seconds.
struct CreativeGroupEntry {
    std::string building;
    float delay = 0.0f;
};

// A pair of storages, by object name, between which an item jumps.
struct CreativeJumpEntry {
    std::string output;
    std::string input;
};

// What of the level the set reaches: its building groups, the storages it fills and its jump pairs.
struct CreativeSetLinks {
    std::vector<std::vector<CreativeGroupEntry>> buildingGroups;
    std::vector<std::string> outputStorages;
    std::vector<CreativeJumpEntry> jumpPairs;
};

struct CreativeSetData {
    Scripts::CreativeSettings settings;
    std::vector<CreativeKeyEntry> keyBindings;
    CreativeSetLinks links;
};

// The actions a key can be bound to, by the manager's name for them.
inline constexpr const char* kCreativeActions[] = {"EarnMoney",        "GetModel",        "GetVehicle",
                                                   "OpenBuildings",    "SleepAllSaucers", "OpenWalls",
                                                   "TriggerJumpGroup", "AddResourceItem", "SwitchCamera"};

class CreativeSetFile {
public:
    static constexpr const char* kFileName = "CreativeSettings.json";

    // The file's data; on a fault nothing, with the fault in `error` (and logged once).
    static std::optional<CreativeSetData> Read(const std::string& path, std::string* error = nullptr);
};

}  // namespace Game::Content
