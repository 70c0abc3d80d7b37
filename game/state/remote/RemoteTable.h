/*
 * Converts between a JSON object and an ordered map. Both directions pass every member name
 * through TableKey, which is chosen at compile time from the key type, while the values use their
 * own JSON conversions. Reading fills a separate table and hands it over at the end, so a throw on
 * the way leaves the caller's table as it was.
 */
#pragma once
// A remote JSON table: an object whose member names are the keys (text, a number, or an
// enumeration's JSON name), kept in document order. A key that does not read refuses the table.
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Strings.h"
#include "engine/storage/EnumNames.h"
#include "engine/storage/Json.h"
#include "engine/storage/LenientRead.h"
#include "game/state/OrderedMap.h"

namespace ZorvStudio::RemoteConfigs {

// Left undefined on purpose: converting a table whose key type has no specialization fails to
// compile.
template <typename K>
struct TableKey;

template <>
struct TableKey<std::string> {
    static std::optional<std::string> Parse(const std::string& text) { return text; }
    static std::string Format(const std::string& key) { return key; }
};

template <>
struct TableKey<int> {
    static std::optional<int> Parse(const std::string& text) { return engine::ParseInt(text); }
    static std::string Format(int key) { return engine::StrCat(key); }
};

// Matches an enumeration only if a ZsEnumNames overload accepts it; another enumeration needs its
// own specialization, as RoomType has.
template <typename E>
requires std::is_enum_v<E> && requires { ZsEnumNames(E{}); }
struct TableKey<E> {
    static std::optional<E> Parse(const std::string& text) { return ZsEnumNames(E{}).Value(text); }
    static std::string Format(E key) {
        auto name = ZsEnumNames(E{}).Name(key);
        // Without a name there is no member to write under, so writing the whole table throws.
        if (!name) throw std::invalid_argument("a table key has no JSON name");
        return std::string(*name);
    }
};

template <typename K, typename V>
class RemoteTable : public ArcadeIdleSystem::OrderedMap<K, V> {
public:
    RemoteTable() = default;
    RemoteTable(std::initializer_list<std::pair<K, V>> entries) {
        for (auto& [key, value] : entries) this->Set(key, value);
    }
};

template <typename BasicJson, typename K, typename V>
void to_json(BasicJson& json, const RemoteTable<K, V>& table) {
    // Set first so that an empty table is written as {}; left null, it would be refused by
    // from_json.
    json = BasicJson::object();
    for (const auto& [key, value] : table) json[TableKey<K>::Format(key)] = value;
}

template <typename BasicJson, typename K, typename V>
void from_json(const BasicJson& json, RemoteTable<K, V>& table) {
    if (!json.is_object()) throw std::invalid_argument("a remote table is read from an object");
    RemoteTable<K, V> read;
    for (auto it = json.begin(); it != json.end(); ++it) {
        auto key = TableKey<K>::Parse(it.key());
        if (!key) throw std::invalid_argument(engine::StrCat("unknown table key \"", it.key(), "\""));
        read.Set(*key, it.value().template get<V>());
    }
    table = std::move(read);
}

}  // namespace ZorvStudio::RemoteConfigs
