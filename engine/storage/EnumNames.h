#pragma once
// A two-way table between an enum's values and their JSON names.
//
//   enum class RewardType { None, Money };
//   ZS_JSON_ENUM(RewardType, {RewardType::None, "none"}, {RewardType::Money, "money"})
//
// The macro, written in the enum's namespace, gives the enum to_json/from_json by name and
// `ZsEnumNames(RewardType{})` for lookups by hand. A name that is not in the table is never
// mapped to some member: lookups return nothing and from_json throws, so the store and the
// keep-existing readers leave their value alone.
#include <climits>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonConvert.h"

namespace engine {

template <typename E>
class EnumNames {
    static_assert(std::is_enum_v<E>, "EnumNames maps enum values");

public:
    struct Entry {
        E value;
        std::string name;
    };

    EnumNames(std::initializer_list<Entry> entries) : _entries(entries) {}

    std::optional<std::string_view> Name(E value) const {
        for (const auto& e : _entries)
            if (e.value == value) return std::string_view(e.name);
        return std::nullopt;
    }

    std::optional<E> Value(std::string_view name) const {
        for (const auto& e : _entries)
            if (e.name == name) return e.value;
        return std::nullopt;
    }

    // A name, or an integer that is the value of a listed member.
    std::optional<E> Read(const Json& json) const {
        if (json.is_string()) return Value(json.get_ref<const std::string&>());
        if (json.is_number_integer() &&
            !(json.is_number_unsigned() &&
              json.get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))) {
            auto number = json.get<long long>();
            for (const auto& e : _entries)
                if (static_cast<long long>(e.value) == number) return e.value;
        }
        return std::nullopt;
    }

    const std::vector<Entry>& entries() const { return _entries; }

private:
    std::vector<Entry> _entries;
};

namespace enum_json {

template <typename BasicJson, typename E>
void Write(BasicJson& json, const EnumNames<E>& names, E value, const char* typeName) {
    auto name = names.Name(value);
    if (!name) {
        throw std::invalid_argument(
            StrCat(typeName, " value ", static_cast<long long>(value), " has no name; add it to the enum's table"));
    }
    json = std::string(*name);
}

template <typename BasicJson, typename E>
void Read(const BasicJson& json, const EnumNames<E>& names, E& value, const char* typeName) {
    auto read = names.Read(json);
    if (!read) throw std::invalid_argument(StrCat("unknown ", typeName, " name ", QuoteJson(json)));
    value = *read;
}

}  // namespace enum_json
}  // namespace engine

#define ZS_JSON_ENUM(EnumType, ...)                                                           \
    [[maybe_unused]] inline const ::engine::EnumNames<EnumType>& ZsEnumNames(EnumType) {      \
        static const ::engine::EnumNames<EnumType> names{__VA_ARGS__};                        \
        return names;                                                                         \
    }                                                                                         \
    [[maybe_unused]] inline const char* ZsSaveTypeName(const EnumType*) { return #EnumType; } \
    template <typename BasicJson>                                                             \
    void to_json(BasicJson& json, const EnumType& value) {                                    \
        ::engine::enum_json::Write(json, ZsEnumNames(EnumType{}), value, #EnumType);          \
    }                                                                                         \
    template <typename BasicJson>                                                             \
    void from_json(const BasicJson& json, EnumType& value) {                                  \
        ::engine::enum_json::Read(json, ZsEnumNames(EnumType{}), value, #EnumType);           \
    }
