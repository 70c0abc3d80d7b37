#pragma once
// Base of a purchasable level entry. Entries are shared objects: a copied table holds the same
// entries as its source, so tables hold them through shared pointers.
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/storage/JsonWriter.h"

namespace ZorvStudio::ArcadeIdleSystem {

class LevelUpgrade {
public:
    virtual ~LevelUpgrade() = default;
};

template <typename T>
using LevelEntries = std::vector<std::shared_ptr<T>>;

// Level n means entries 1..n are bought.
template <typename T>
bool IsMaxLevelOf(const LevelEntries<T>& entries, int currentLevel) {
    return currentLevel == static_cast<int>(entries.size());
}

// Wide, so a level read from a file (INT_MIN included) minus one does not overflow.
template <typename T>
std::shared_ptr<T> EntryAt(const LevelEntries<T>& entries, long long index) {
    if (index < 0 || index >= static_cast<long long>(entries.size())) return nullptr;
    return entries[static_cast<size_t>(index)];
}

// A saved entry is written as its record; reading makes a new entry object.
template <typename BasicJson, typename T>
requires std::is_base_of_v<LevelUpgrade, T>
void to_json(BasicJson& json, const std::shared_ptr<T>& entry) {
    if (entry) {
        json = *entry;
    } else {
        json = nullptr;
    }
}

template <typename T>
requires std::is_base_of_v<LevelUpgrade, T>
void ZsWriteJson(engine::JsonWriter& writer, const std::shared_ptr<T>& entry) {
    if (entry) {
        engine::json_write::Write(writer, *entry);
    } else {
        writer.Null();
    }
}

template <typename BasicJson, typename T>
requires std::is_base_of_v<LevelUpgrade, T>
void from_json(const BasicJson& json, std::shared_ptr<T>& entry) {
    if (!json.is_object()) throw std::invalid_argument("a level entry is read from an object");
    auto read = std::make_shared<T>();
    json.get_to(*read);
    entry = std::move(read);
}

}  // namespace ZorvStudio::ArcadeIdleSystem
