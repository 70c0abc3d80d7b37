#pragma once
// The key-value save-file store: typed values under string keys in named files below one root
// folder (the persistent data path). Each file is one JSON document,
//   {"key": {"__type": "int", "value": 5}, "other": {...}}
// in the order the keys were first saved. Every save rewrites the whole file at once through
// AtomicFile, so a crash leaves the old or the new file.
//
// Keys and file names are plain names: empty names, "." and "..", and anything with "/", "\"
// or a NUL are refused (logged, safe return), so nothing reaches outside the root. File names
// ending in ".tmp" or ".corrupt" are the store's own and refused too.
//
// Faults are logged and never thrown: a missing file or key gives the default; a file that
// does not parse is logged once, moved aside as NAME.corrupt and read as empty (the next save
// writes a good file); a value stored as another type, or that does not convert to T, gives
// the default with an error logged.
//
// Types: int, int64_t, float, double, bool, std::string, std::vector/std::list/std::map/
// std::unordered_map of these, enums declared with ZS_JSON_ENUM, records declared with
// ZS_JSON_RECORD, and any type with its own to_json/from_json for engine::Json.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/FieldRead.h"
#include "engine/storage/Json.h"
#include "engine/storage/SaveTypeName.h"

namespace engine {

class SaveStore {
public:
    // The file of the key-only calls, for the game's loose flags and counters.
    static constexpr std::string_view kDefaultFile = "SaveFile";

    explicit SaveStore(std::filesystem::path root);

    const std::filesystem::path& root() const { return _root; }

    bool KeyExists(std::string_view key, std::string_view file);
    bool KeyExists(std::string_view key) { return KeyExists(key, kDefaultFile); }
    bool FileExists(std::string_view file) const;
    // The store's file names in the root, sorted; temporary and .corrupt files are left out.
    std::vector<std::string> GetFiles() const;

    template <typename T>
    T Load(std::string_view key, std::string_view file, const T& defaultValue);
    std::string Load(std::string_view key, std::string_view file, const char* defaultValue) {
        return Load<std::string>(key, file, std::string(defaultValue));
    }
    // In the default file.
    template <typename T>
    T Load(std::string_view key, const T& defaultValue) {
        return Load<T>(key, kDefaultFile, defaultValue);
    }
    std::string Load(std::string_view key, const char* defaultValue) { return Load(key, kDefaultFile, defaultValue); }

    // True once the whole file is on disk with the value in it.
    template <typename T>
    bool Save(std::string_view key, const T& value, std::string_view file);
    bool Save(std::string_view key, const char* value, std::string_view file) {
        return Save<std::string>(key, std::string(value), file);
    }
    // In the default file.
    template <typename T>
    bool Save(std::string_view key, const T& value) {
        return Save<T>(key, value, kDefaultFile);
    }
    bool Save(std::string_view key, const char* value) { return Save(key, value, kDefaultFile); }

    // The file's bytes as they are; empty (with a warning) when there is no such file.
    std::string LoadRawString(std::string_view file);
    bool SaveRaw(std::string_view text, std::string_view file);
    // Copies the bytes of one file over another (created or replaced).
    bool CopyFile(std::string_view from, std::string_view to);
    // True when a file was removed.
    bool DeleteFile(std::string_view file);
    // True when the key was there and the file without it is written.
    bool DeleteKey(std::string_view key, std::string_view file);

    // Test seam: runs between writing a temporary file and renaming it over the target;
    // returning false makes that write fail there.
    void SetBeforeRenameHook(AtomicFile::BeforeRename hook) { _beforeRename = std::move(hook); }

private:
    std::optional<Json> LoadStored(std::string_view key, std::string_view file, const std::string& typeName);
    bool SaveStored(std::string_view key, std::string typeName, Json value, std::string_view file);
    void ReportUnconvertible(std::string_view operation, std::string_view key, std::string_view file,
                             std::string_view reason) const;

    // The file's path, or nothing (logged) when the key or name is refused.
    std::optional<std::filesystem::path> PathOf(std::string_view operation, std::string_view file) const;
    std::optional<std::filesystem::path> PathOf(std::string_view operation, std::string_view key,
                                                std::string_view file) const;
    // The file's document: empty when missing or corrupt, nothing when it cannot be read.
    std::optional<Json> ReadDocument(const std::filesystem::path& path);
    bool WriteBytes(const std::filesystem::path& path, std::string_view bytes);
    bool WriteDocument(const std::filesystem::path& path, const Json& document);

    std::filesystem::path _root;
    AtomicFile::BeforeRename _beforeRename;
};

template <typename T>
T SaveStore::Load(std::string_view key, std::string_view file, const T& defaultValue) {
    std::optional<Json> stored = LoadStored(key, file, SaveTypeName<T>());
    if (!stored) return defaultValue;
    std::string reason = "the stored value does not fit the type";
    std::optional<T> value;
    if constexpr (kLenientReadable<T>) {
        value = ReadLenient<T>(*stored);
    } else {
        value = TryConvert<T>(*stored, reason);
    }
    if (!value) {
        ReportUnconvertible("Load", key, file, reason);
        return defaultValue;
    }
    return std::move(*value);
}

template <typename T>
bool SaveStore::Save(std::string_view key, const T& value, std::string_view file) {
    Json json;
    try {
        json = value;
    } catch (const std::exception& e) {
        ReportUnconvertible("Save", key, file, e.what());
        return false;
    }
    return SaveStored(key, SaveTypeName<T>(), std::move(json), file);
}

}  // namespace engine
