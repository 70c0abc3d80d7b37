#pragma once
// Strict reading of our designer files: every field a level needs is present and of its type, and
// no object holds a key nothing reads (a misspelt one would otherwise load as its default). The
// reader notes every key asked for, so a field added through these accessors is known at once.
// The first fault is kept as one line naming the file and the field; later reads are skipped.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonConvert.h"

namespace Game::Content {

class DataReader {
public:
    explicit DataReader(std::string file) : file_(std::move(file)) {}

    // The file's document; a missing, unreadable or malformed file is the fault.
    std::optional<engine::Json> Open();

    template <typename T>
    bool Require(const engine::Json& object, std::string_view key, const std::string& path, T& out) {
        if (!ok()) return false;
        Known(object, key, path);
        auto it = object.find(key);
        if (it == object.end()) return Fail(Join(path, key), "is missing");
        return Convert(*it, Join(path, key), out);
    }
    // Absent keeps `out`; present must fit.
    template <typename T>
    bool Optional(const engine::Json& object, std::string_view key, const std::string& path, T& out) {
        if (!ok()) return false;
        Known(object, key, path);
        auto it = object.find(key);
        if (it == object.end()) return true;
        return Convert(*it, Join(path, key), out);
    }
    // One value the caller found, named `field` in a fault.
    template <typename T>
    bool Value(const engine::Json& value, const std::string& field, T& out) {
        return ok() && Convert(value, field, out);
    }
    // A list the caller walks; missing or not a list is the fault.
    const engine::Json* RequireArray(const engine::Json& object, std::string_view key, const std::string& path);
    // A number not below `least`.
    template <typename T>
    bool AtLeast(const std::string& field, T value, T least) {
        if (!ok() || value >= least) return ok();
        return Fail(field, "is " + std::to_string(value) + ", below " + std::to_string(least));
    }

    // Notes a key the caller reads by itself (an object it walks, a key it only tests for).
    void Known(const engine::Json& object, std::string_view key, const std::string& path);
    // Fails on the first key of a noted object that nothing read, naming the nearest enclosing
    // object's "name" when it has one. Call once everything is read.
    bool RefuseUnknownKeys();

    bool Fail(const std::string& field, const std::string& problem);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }

    static std::string Join(const std::string& path, std::string_view key) {
        return path.empty() ? std::string(key) : path + "." + std::string(key);
    }
    static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

private:
    template <typename T>
    bool Convert(const engine::Json& value, const std::string& field, T& out) {
        std::string why;
        auto read = engine::TryConvert<T>(value, why);
        if (!read) return Fail(field, "has " + engine::QuoteJson(value) + ", not a " + TypeName<T>());
        out = std::move(*read);
        return true;
    }
    template <typename T>
    static const char* TypeName() {
        if constexpr (std::is_same_v<T, bool>)
            return "true or false";
        else if constexpr (std::is_integral_v<T>)
            return "whole number";
        else if constexpr (std::is_floating_point_v<T>)
            return "number";
        else if constexpr (std::is_same_v<T, std::string>)
            return "text";
        else
            return "value of its kind";
    }

    struct Noted {
        std::string path;
        std::set<std::string, std::less<>> keys;
    };
    std::string file_;
    std::string error_;
    std::map<const engine::Json*, Noted> noted_;
    std::vector<const engine::Json*> order_;  // first noted first, so the first unknown key is the file's
};

// [x, y, z] as a position.
template <>
bool DataReader::Convert<engine::Vector3>(const engine::Json& value, const std::string& field, engine::Vector3& out);

}  // namespace Game::Content
