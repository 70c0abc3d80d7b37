#include "engine/storage/JsonWriter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/core/Strings.h"

namespace engine {
namespace {

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF): what the
// library's strict dump accepts.
bool IsUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) low = 0xA0;
            if (c == 0xED) high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (end - p <= more) return false;
        if (p[1] < low || p[1] > high) return false;
        for (int i = 2; i <= more; ++i)
            if (p[i] < 0x80 || p[i] > 0xBF) return false;
        p += more + 1;
    }
    return true;
}

// Bytes a string takes as they are: not a control character, quote, backslash or past ASCII.
constexpr auto kPlain = [] {
    std::array<bool, 256> plain{};
    for (int c = 0x20; c < 0x80; ++c) plain[c] = c != '"' && c != '\\';
    return plain;
}();

}  // namespace

JsonWriter::JsonWriter(std::string& out) : _out(&out), _size(out.size()) {
    // A kept buffer has its room already: using it all costs no allocation.
    out.resize(out.capacity());
}

JsonWriter::JsonWriter(std::string& out, KeepRoom) : _out(&out), _keepRoom(true) {
    if (out.size() < out.capacity()) out.resize(out.capacity());
}

JsonWriter::~JsonWriter() {
    if (_out && !_keepRoom) _out->resize(_size);
}

void JsonWriter::Grow(size_t n) { _out->resize(std::max(_out->size() * 2, _size + n + 256)); }

void JsonWriter::Open(char bracket) {
    if (!_out) return;
    Separate();
    Put(bracket);
    _afterValue = false;
}

void JsonWriter::Close(char bracket) {
    if (!_out) return;
    Put(bracket);
    _afterValue = true;
}

void JsonWriter::Int(int64_t value) {
    if (!_out) return;
    Separate();
    char* out = Room(24);
    _size += static_cast<size_t>(std::to_chars(out, out + 24, value).ptr - out);
    _afterValue = true;
}

void JsonWriter::Uint(uint64_t value) {
    if (!_out) return;
    Separate();
    char* out = Room(24);
    _size += static_cast<size_t>(std::to_chars(out, out + 24, value).ptr - out);
    _afterValue = true;
}

namespace {

// The exact decimal of a multiple of 1/16 below 2^24 ("12.0625", "-3.5", "7.0"), or null for any
// other value. Such a value has at most 12 significant digits, so its exact decimal is also its
// shortest round-trip form, the one the library writes.
char* WriteSixteenths(char* out, double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 0.0625 && magnitude < 16777216.0)) return nullptr;
    const double scaled = magnitude * 16.0;  // exact: a power of two
    // Below 2^28, so the cast truncates it; equal again only when it was whole.
    const auto sixteenths = static_cast<uint32_t>(scaled);
    if (static_cast<double>(sixteenths) != scaled) return nullptr;
    if (value < 0) *out++ = '-';
    char digits[10];
    int count = 0;
    uint32_t whole = sixteenths >> 4;
    do {
        digits[count++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole);
    while (count) *out++ = digits[--count];
    *out++ = '.';
    const uint32_t fraction = (sixteenths & 15u) * 625u;  // ten-thousandths
    if (fraction == 0) {
        *out++ = '0';
        return out;
    }
    // Four places at most, trailing zeros dropped; constant divisors, as a division by a variable
    // place costs more than the rest of the number.
    const char places[4] = {static_cast<char>('0' + fraction / 1000), static_cast<char>('0' + fraction / 100 % 10),
                            static_cast<char>('0' + fraction / 10 % 10), static_cast<char>('0' + fraction % 10)};
    int used = 4;
    while (places[used - 1] == '0') --used;
    for (int i = 0; i < used; ++i) *out++ = places[i];
    return out;
}

}  // namespace

void JsonWriter::Float(double value) {
    if (!std::isfinite(value)) {
        _finite = false;
        return Null();
    }
    if (!_out) return;
    Separate();
    // The library's own shortest round-trip form, so the bytes match its dump. Values in
    // sixteenths (most of a save's floats: prices, timers, 0.5 steps) have a short exact decimal,
    // which is that form, written without the general search.
    char* out = Room(64);
    char* end = WriteSixteenths(out, value);
    if (!end) end = nlohmann::detail::to_chars(out, out + 64, value);
    _size += static_cast<size_t>(end - out);
    _afterValue = true;
}

void JsonWriter::String(std::string_view text) {
    if (!_out) return;
    Separate();
    _afterValue = true;
    char* out = Room(text.size() + 2);
    *out++ = '"';
    bool plain = true;
    for (char c : text) {
        if (!kPlain[static_cast<unsigned char>(c)]) {
            plain = false;
            break;
        }
        *out++ = c;
    }
    if (plain) {
        *out = '"';
        _size += text.size() + 2;
        return;
    }
    // The library's exception, word for word, for text it would not write.
    if (!IsUtf8(text)) (void)Json(std::string(text)).dump();
    ++_size;
    for (char c : text) {
        switch (c) {
            case '\b':
                Put("\\b");
                break;
            case '\t':
                Put("\\t");
                break;
            case '\n':
                Put("\\n");
                break;
            case '\f':
                Put("\\f");
                break;
            case '\r':
                Put("\\r");
                break;
            case '"':
                Put("\\\"");
                break;
            case '\\':
                Put("\\\\");
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    Put(std::string_view(escaped, 6));
                } else {
                    Put(c);
                }
        }
    }
    Put('"');
}

void JsonWriter::Key(const char* name) {
    if (!_out) return;
    const size_t length = std::strlen(name);
    // Field names are plain: copied as they are checked.
    Separate();
    char* out = Room(length + 3);
    *out++ = '"';
    for (size_t i = 0; i < length; ++i) {
        if (!kPlain[static_cast<unsigned char>(name[i])]) {
            _afterValue = false;
            return Key(std::string_view(name, length));
        }
        out[i] = name[i];
    }
    out[length] = '"';
    out[length + 1] = ':';
    _size += length + 3;
    _afterValue = false;
}

void JsonWriter::Key(std::string_view name) {
    if (!_out) return;
    String(name);
    Put(':');
    _afterValue = false;
}

void JsonWriter::Value(const Json& json) {
    switch (json.type()) {
        case Json::value_t::object:
            BeginObject();
            for (auto it = json.begin(); it != json.end(); ++it) {
                Key(it.key());
                Value(*it);
            }
            EndObject();
            return;
        case Json::value_t::array:
            BeginArray();
            for (const Json& element : json) Value(element);
            EndArray();
            return;
        case Json::value_t::string:
            return String(json.get_ref<const std::string&>());
        case Json::value_t::boolean:
            return Bool(json.get<bool>());
        case Json::value_t::number_integer:
            return Int(json.get<int64_t>());
        case Json::value_t::number_unsigned:
            return Uint(json.get<uint64_t>());
        case Json::value_t::number_float:
            return Float(json.get<double>());
        case Json::value_t::null:
        case Json::value_t::discarded:
            return Null();
        case Json::value_t::binary:
            Separate();
            Put(json.dump());
            _afterValue = true;
            return;
    }
}

namespace json_write {

void ReportNonFiniteField(const char* key) { json_record::ReportNonFinite(key); }

void RefuseEnum(const char* typeName, long long value) {
    throw std::invalid_argument(StrCat(typeName, " value ", value, " has no name; add it to the enum's table"));
}

}  // namespace json_write
}  // namespace engine
