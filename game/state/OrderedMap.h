#pragma once
// A small map that keeps entries in the order they were first added: saved tables come back in
// the order they were written, and merges walk remote levels in the order they arrived.
#include <algorithm>
#include <utility>
#include <vector>

namespace ZorvStudio::ArcadeIdleSystem {

template <typename K, typename V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    V* Find(const K& key) {
        auto it = Locate(key);
        return it == _entries.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const {
        auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
        return it == _entries.end() ? nullptr : &it->second;
    }
    bool Contains(const K& key) const { return Find(key) != nullptr; }

    // Adds the value at the end unless the key is there; true when added.
    bool TryAdd(const K& key, V value) {
        if (Contains(key)) return false;
        _entries.emplace_back(key, std::move(value));
        return true;
    }
    // Replaces the value of a key in place, or adds it at the end.
    V& Set(const K& key, V value) {
        if (V* found = Find(key)) return *found = std::move(value);
        return _entries.emplace_back(key, std::move(value)).second;
    }
    V& operator[](const K& key) {
        if (V* found = Find(key)) return *found;
        return _entries.emplace_back(key, V{}).second;
    }
    bool Remove(const K& key) {
        auto it = Locate(key);
        if (it == _entries.end()) return false;
        _entries.erase(it);
        return true;
    }

    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    typename std::vector<Entry>::iterator Locate(const K& key) {
        return std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
    }
    std::vector<Entry> _entries;
};

}  // namespace ZorvStudio::ArcadeIdleSystem

#include <stdexcept>
#include <string>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/JsonWriter.h"

namespace ZorvStudio::ArcadeIdleSystem {

// Maps with text keys are JSON objects in the map's order.
template <typename BasicJson, typename V>
void to_json(BasicJson& json, const OrderedMap<std::string, V>& map) {
    json = BasicJson::object();
    for (const auto& [key, value] : map) json[key] = value;
}

// Written straight by the store, as to_json writes it.
template <typename V>
void ZsWriteJson(engine::JsonWriter& writer, const OrderedMap<std::string, V>& map) {
    writer.BeginObject();
    for (const auto& [key, value] : map) {
        writer.Key(key);
        engine::json_write::Write(writer, value);
    }
    writer.EndObject();
}

// In a lenient read (the store's loads) an entry that does not read is left out and noted.
template <typename BasicJson, typename V>
void from_json(const BasicJson& json, OrderedMap<std::string, V>& map) {
    if (!json.is_object()) throw std::invalid_argument("a map is read from an object");
    OrderedMap<std::string, V> read;
    for (auto it = json.begin(); it != json.end(); ++it)
        engine::LenientRead::Member(it.key(), [&] { read.Set(it.key(), it.value().template get<V>()); });
    map = std::move(read);
}

}  // namespace ZorvStudio::ArcadeIdleSystem
