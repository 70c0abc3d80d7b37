#pragma once
// Writes values straight to compact JSON text, byte for byte what Json(value).dump() gives, with
// no document in between: the store serialises a saved value this way when it writes its file,
// into a buffer it keeps, so a steady save allocates nothing.
//
// Scalars, strings, std::vector/std::list, std::map/std::unordered_map with text keys, enums of
// ZS_JSON_ENUM and records of ZS_JSON_RECORD are written directly. A type with its own to_json
// declares `void ZsWriteJson(engine::JsonWriter&, const T&)` beside it to be written directly;
// any other type goes through its to_json and a Json (correct, but it allocates).
//
// A check walk (JsonWriter::Check) visits the same values and writes nothing: the store runs it
// when a value is saved, so what the value's conversion refuses or logs is refused or logged
// then, as when the save built its Json at once.
#include <concepts>
#include <cstdint>
#include <cstring>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/storage/Json.h"
#include "engine/storage/JsonRecord.h"

namespace engine {

class JsonWriter {
public:
    // Appends to `out`; the text is complete once the writer is gone.
    explicit JsonWriter(std::string& out);
    struct KeepRoom {};
    // Writes from the start of `out` and leaves it at full size, the text its first size()
    // bytes: a buffer used again and again is then never cleared or refilled.
    JsonWriter(std::string& out, KeepRoom);
    struct CheckOnly {};
    // Writes nothing; notes numbers that are not finite and logs record fields left out.
    explicit JsonWriter(CheckOnly) : _out(nullptr) {}
    ~JsonWriter();
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    bool checking() const { return _out == nullptr; }
    // The end of the text written so far.
    size_t size() const { return _size; }
    // False once a number that is not finite was written (as null, like the library).
    bool finite() const { return _finite; }

    void Null() { Raw("null"); }
    void Bool(bool value) { value ? Raw("true") : Raw("false"); }
    void Int(int64_t value);
    void Uint(uint64_t value);
    void Float(double value);
    // Throws as the library's dump does when the text is not UTF-8.
    void String(std::string_view text);
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // A member name inside an object; its value follows.
    void Key(std::string_view name);
    void Key(const char* name);
    // A name known to need no escape (IsPlainJsonKey), copied as it is. Inline: a record writes one
    // per field.
    void PlainKey(std::string_view name) {
        if (!_out) return;
        const size_t n = name.size();
        char* out = Room(n + 4);
        if (_afterValue) *out++ = ',', ++_size;
        *out++ = '"';
        CopyShort(out, name.data(), n);
        out[n] = '"';
        out[n + 1] = ':';
        _size += n + 3;
        _afterValue = false;
    }
    void Value(const Json& json);

private:
    // Room for `n` more bytes at the cursor. The string is kept at full size while writing and
    // cut to the cursor at the end, so appending is a copy, not a string call per piece.
    char* Room(size_t n) {
        if (_size + n > _out->size()) Grow(n);
        return _out->data() + _size;
    }
    void Grow(size_t n);
    // memcpy for the few bytes of a name, without the library call: fixed-size copies that overlap.
    static void CopyShort(char* to, const char* from, size_t n) {
        if (n > 16) {
            std::memcpy(to, from, n);
        } else if (n >= 8) {
            uint64_t head, tail;
            std::memcpy(&head, from, 8);
            std::memcpy(&tail, from + n - 8, 8);
            std::memcpy(to, &head, 8);
            std::memcpy(to + n - 8, &tail, 8);
        } else if (n >= 4) {
            uint32_t head, tail;
            std::memcpy(&head, from, 4);
            std::memcpy(&tail, from + n - 4, 4);
            std::memcpy(to, &head, 4);
            std::memcpy(to + n - 4, &tail, 4);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }
    void Put(char c) { *Room(1) = c, ++_size; }
    void Put(std::string_view text) {
        std::memcpy(Room(text.size()), text.data(), text.size());
        _size += text.size();
    }
    // A comma before a value or key that follows another one.
    void Separate() {
        if (_afterValue) Put(',');
    }
    template <size_t N>
    void Raw(const char (&text)[N]) {
        if (!_out) return;
        Separate();
        std::memcpy(Room(N - 1), text, N - 1);
        _size += N - 1;
        _afterValue = true;
    }
    void Open(char bracket);
    void Close(char bracket);

    std::string* _out;
    size_t _size = 0;
    bool _keepRoom = false;
    bool _afterValue = false;
    bool _finite = true;
};

namespace json_write {

template <typename T>
concept HasHook = requires(JsonWriter& w, const T& v) {
    ZsWriteJson(w, v);
};
template <typename T>
concept IsRecord = requires {
    ZsJsonFields(static_cast<const T*>(nullptr));
};
template <typename T>
concept IsNamedEnum = std::is_enum_v<T> && requires(T v) {
    ZsEnumNames(v).Name(v);
};

template <typename T>
struct TextMap : std::false_type {};
template <typename V, typename... R>
struct TextMap<std::map<std::string, V, R...>> : std::true_type {};
template <typename V, typename... R>
struct TextMap<std::unordered_map<std::string, V, R...>> : std::true_type {};
template <typename T>
struct List : std::false_type {};
template <typename U, typename A>
struct List<std::vector<U, A>> : std::true_type {};
template <typename U, typename A>
struct List<std::list<U, A>> : std::true_type {};

void ReportNonFiniteField(const char* key);
[[noreturn]] void RefuseEnum(const char* typeName, long long value);

template <typename T>
void Write(JsonWriter& w, const T& value);

// Values a check walk has nothing to find in: every one of them is written as it is.
template <typename T>
inline constexpr bool kNeverRefused = std::is_integral_v<T> || std::is_same_v<T, std::string>;  // bool is integral

template <typename Record, typename Field>
void WriteField(JsonWriter& w, const Record& record, const Field& field) {
    const auto& member = record.*(field.member);
    using Member = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_floating_point_v<Member>) {
        // Left out, as to_json leaves it out; logged once per save, by the check walk.
        if (!std::isfinite(member)) {
            if (w.checking()) ReportNonFiniteField(field.key);
            return;
        }
        // A finite number is all a check walk looks for.
        if (w.checking()) return;
    } else if constexpr (kNeverRefused<Member>) {
        if (w.checking()) return;
    }
    if (field.keyPlain)
        w.PlainKey(std::string_view(field.key, field.keyLength));
    else
        w.Key(field.key);
    Write(w, member);
}

template <typename T>
void Write(JsonWriter& w, const T& value) {
    if constexpr (std::is_same_v<T, Json>) {
        w.Value(value);
    } else if constexpr (HasHook<T>) {
        ZsWriteJson(w, value);
    } else if constexpr (IsRecord<T>) {
        w.BeginObject();
        std::apply([&](const auto&... field) { (WriteField(w, value, field), ...); },
                   ZsJsonFields(static_cast<const T*>(nullptr)));
        w.EndObject();
    } else if constexpr (IsNamedEnum<T>) {
        auto name = ZsEnumNames(value).Name(value);
        if (!name) RefuseEnum(ZsSaveTypeName(static_cast<const T*>(nullptr)), static_cast<long long>(value));
        w.String(*name);
    } else if constexpr (std::is_same_v<T, bool>) {
        w.Bool(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        w.Int(value);
    } else if constexpr (std::is_integral_v<T>) {
        w.Uint(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        w.Float(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, std::string>) {
        w.String(value);
    } else if constexpr (List<T>::value) {
        w.BeginArray();
        for (const auto& element : value) Write(w, element);
        w.EndArray();
    } else if constexpr (TextMap<T>::value) {
        w.BeginObject();
        for (const auto& [key, element] : value) {
            w.Key(key);
            Write(w, element);
        }
        w.EndObject();
    } else {
        w.Value(Json(value));
    }
}

}  // namespace json_write
}  // namespace engine
