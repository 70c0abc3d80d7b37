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

struct CreativeSetData {
    Scripts::CreativeSettings settings;
    std::vector<CreativeKeyEntry> keyBindings;
};

class CreativeSetFile {
public:
    static constexpr const char* kFileName = "CreativeSettings.json";

    // The file's data; on a fault nothing, with the fault in `error` (and logged once).
    static std::optional<CreativeSetData> Read(const std::string& path, std::string* error = nullptr);
};

}  // namespace Game::Content
