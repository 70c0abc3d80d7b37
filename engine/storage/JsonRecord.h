#pragma once
// Records that write their fields in declaration order and read them back.
//
//   struct Prefs { bool isSoundEnabled = true; int money = 0; };
//   ZS_JSON_RECORD(Prefs, ZS_FIELD(isSoundEnabled), ZS_FIELD(money))
//
// Written in the record's namespace, the macro gives the record to_json/from_json (found by
// ADL, so the store, containers and other records use them) and its save-type name. The fields
// are written in the order listed, which should be declaration order; ZS_FIELD_AS("json_key",
// field) writes a field under another name. Listed fields must be public; a derived record
// lists its base's fields first.
//
// Reading starts from the record as it is (a default-constructed one when loaded): a member
// that is absent keeps the field's value, so fields added later read their defaults from old
// saves. A member that does not fit its field, or a value that is not an object, throws, so the
// whole value is refused (the store logs it and returns the caller's default).
#include <stdexcept>
#include <tuple>
#include <utility>

#include "engine/core/Strings.h"
#include "engine/storage/Json.h"

namespace engine {

template <typename Class, typename Member>
struct JsonField {
    const char* key;
    Member Class::*member;
};

template <typename Class, typename Member>
JsonField(const char*, Member Class::*) -> JsonField<Class, Member>;

namespace json_record {

// Appends without the key search of operator[] (ordered_json's object is a vector), so a
// record of n fields writes in O(n); a field list never repeats a key.
template <typename BasicJson, typename Value>
void Append(BasicJson& json, const char* key, const Value& value) {
    auto& object = json.template get_ref<typename BasicJson::object_t&>();
    if constexpr (requires { object.emplace_back(key, value); }) {
        object.emplace_back(key, value);
    } else {
        json[key] = value;
    }
}

template <typename BasicJson, typename Record, typename Fields>
void Write(BasicJson& json, const Record& record, const Fields& fields) {
    json = BasicJson::object();
    auto& object = json.template get_ref<typename BasicJson::object_t&>();
    if constexpr (requires { object.reserve(1); }) object.reserve(std::tuple_size_v<Fields>);
    std::apply([&](const auto&... field) { (Append(json, field.key, record.*(field.member)), ...); }, fields);
}

// Members usually come in field order, so look at the next one before searching.
template <typename BasicJson, typename Record, typename Field>
void ReadOne(const BasicJson& json, typename BasicJson::const_iterator& next, Record& record,
             const Field& field) {
    auto it = (next != json.end() && next.key() == field.key) ? next : json.find(field.key);
    if (it == json.end()) return;
    it->get_to(record.*(field.member));
    next = std::next(it);
}

template <typename BasicJson, typename Record, typename Fields>
void Read(const BasicJson& json, Record& record, const Fields& fields, const char* typeName) {
    if (!json.is_object()) {
        throw std::invalid_argument(StrCat(typeName, " is read from an object, not ", json.type_name()));
    }
    auto next = json.begin();
    std::apply([&](const auto&... field) { (ReadOne(json, next, record, field), ...); }, fields);
}

}  // namespace json_record
}  // namespace engine

#define ZS_FIELD(name) ::engine::JsonField{#name, &ZsSelf::name}
#define ZS_FIELD_AS(key, name) ::engine::JsonField{key, &ZsSelf::name}

#define ZS_JSON_RECORD(Type, ...)                                                         \
    [[maybe_unused]] inline const auto& ZsJsonFields(const Type*) {                       \
        using ZsSelf [[maybe_unused]] = Type;                                             \
        static const auto fields = std::make_tuple(__VA_ARGS__);                          \
        return fields;                                                                    \
    }                                                                                     \
    [[maybe_unused]] inline const char* ZsSaveTypeName(const Type*) { return #Type; }     \
    template <typename BasicJson>                                                         \
    void to_json(BasicJson& json, const Type& value) {                                    \
        ::engine::json_record::Write(json, value, ZsJsonFields(static_cast<const Type*>(nullptr))); \
    }                                                                                     \
    template <typename BasicJson>                                                         \
    void from_json(const BasicJson& json, Type& value) {                                  \
        ::engine::json_record::Read(json, value, ZsJsonFields(static_cast<const Type*>(nullptr)), #Type); \
    }
