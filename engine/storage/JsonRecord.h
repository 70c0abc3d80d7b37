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
// whole value is refused, except inside a LenientRead (the store's loads): there a member that
// does not fit keeps the field's value and is noted under its path, and the rest still reads.
//
// A float field that is not finite is not written (an error is logged), so a later load reads
// the field's default rather than the null the library would write.
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/storage/Json.h"

namespace engine {

// A field's key is plain when it needs no escape in JSON text (printable ASCII, no quote or
// backslash); a writer copies a plain key as it is.
constexpr bool IsPlainJsonKey(const char* key) {
    for (; *key; ++key)
        if (static_cast<unsigned char>(*key) < 0x20 || static_cast<unsigned char>(*key) >= 0x80 || *key == '"' ||
            *key == '\\')
            return false;
    return true;
}

template <typename Class, typename Member>
struct JsonField {
    const char* key;
    Member Class::*member;
    // Worked out once, with the record's field list: a record is written many times.
    size_t keyLength = std::char_traits<char>::length(key);
    bool keyPlain = IsPlainJsonKey(key);
};

template <typename Class, typename Member>
JsonField(const char*, Member Class::*) -> JsonField<Class, Member>;

// While one is open on this thread, records (and the containers that take part) keep what reads
// and note what does not instead of refusing the whole value.
class LenientRead {
public:
    LenientRead();
    ~LenientRead();
    LenientRead(const LenientRead&) = delete;
    LenientRead& operator=(const LenientRead&) = delete;

    static LenientRead* Current();

    // "path.to.member: reason" for each member that kept its value.
    const std::vector<std::string>& refused() const { return _refused; }

    // Runs `read` for one member: outside a lenient read as it is (it may throw); inside one, a
    // member that throws is noted and false is returned.
    template <typename Read>
    static bool Member(std::string_view name, Read&& read) {
        LenientRead* scope = Current();
        if (!scope) {
            read();
            return true;
        }
        scope->_path.emplace_back(name);
        bool ok = true;
        try {
            read();
        } catch (const std::exception& e) {
            scope->Refuse(e.what());
            ok = false;
        }
        scope->_path.pop_back();
        return ok;
    }

private:
    void Refuse(std::string_view reason);

    LenientRead* _outer;
    std::vector<std::string> _path;
    std::vector<std::string> _refused;
};

namespace json_record {

// Logs a float field that is not finite; such a field is left out of the written record.
void ReportNonFinite(const char* key);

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

template <typename BasicJson, typename Value>
void AppendField(BasicJson& json, const char* key, const Value& value) {
    if constexpr (std::is_floating_point_v<Value>) {
        if (!std::isfinite(value)) {
            ReportNonFinite(key);
            return;
        }
    }
    Append(json, key, value);
}

template <typename BasicJson, typename Record, typename Fields>
void Write(BasicJson& json, const Record& record, const Fields& fields) {
    json = BasicJson::object();
    auto& object = json.template get_ref<typename BasicJson::object_t&>();
    if constexpr (requires { object.reserve(1); }) object.reserve(std::tuple_size_v<Fields>);
    std::apply([&](const auto&... field) { (AppendField(json, field.key, record.*(field.member)), ...); }, fields);
}

// Members usually come in field order, so look at the next one before searching.
template <typename BasicJson, typename Record, typename Field>
void ReadOne(const BasicJson& json, typename BasicJson::const_iterator& next, Record& record, const Field& field) {
    auto it = (next != json.end() && next.key() == field.key) ? next : json.find(field.key);
    if (it == json.end()) return;
    next = std::next(it);
    LenientRead::Member(field.key, [&] { it->get_to(record.*(field.member)); });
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

#define ZS_FIELD(name) \
    ::engine::JsonField { #name, &ZsSelf::name }
#define ZS_FIELD_AS(key, name) \
    ::engine::JsonField { key, &ZsSelf::name }

#define ZS_JSON_RECORD(Type, ...)                                                                         \
    [[maybe_unused]] inline const auto& ZsJsonFields(const Type*) {                                       \
        using ZsSelf [[maybe_unused]] = Type;                                                             \
        static const auto fields = std::make_tuple(__VA_ARGS__);                                          \
        return fields;                                                                                    \
    }                                                                                                     \
    [[maybe_unused]] inline const char* ZsSaveTypeName(const Type*) { return #Type; }                     \
    template <typename BasicJson>                                                                         \
    void to_json(BasicJson& json, const Type& value) {                                                    \
        ::engine::json_record::Write(json, value, ZsJsonFields(static_cast<const Type*>(nullptr)));       \
    }                                                                                                     \
    template <typename BasicJson>                                                                         \
    void from_json(const BasicJson& json, Type& value) {                                                  \
        ::engine::json_record::Read(json, value, ZsJsonFields(static_cast<const Type*>(nullptr)), #Type); \
    }
