#pragma once
// The key-value save-file store: typed values under string keys in named files below one root
// folder (the persistent data path). Each file is one JSON document,
//   {"key": {"__type": "int", "value": 5}, "other": {...}}
// in the order the keys were first saved. Every write rewrites the whole file at once through
// AtomicFile, so a crash leaves the old or the new file.
//
// Each file's document is cached once read, so a load or a save does not reread and reparse it
// (a file changed on disk behind the store is read again). A saved value is kept in the cache as
// a copy of itself, and serialised (JsonWriter) only when its file is written: saved a hundred
// times in a frame, a record is written once, and a steady save allocates nothing. A store writes through by default:
// each save is on disk when it returns. With write-behind on (the engine's store), saves stay in
// the cache and Flush writes every changed file once, all of them as one commit (AtomicFileSet):
// after a crash either all of a flush's files hold their new bytes or none does. The engine
// flushes at the end of every frame, at scene unload and at shutdown. Raw reads and listings see
// pending saves. Opening a store first finishes a commit that a killed process left.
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
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/AtomicFileSet.h"
#include "engine/storage/FieldRead.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonRecord.h"
#include "engine/storage/JsonWriter.h"
#include "engine/storage/SaveTypeName.h"

namespace engine {

class SaveStore {
public:
    // The file of the key-only calls, for the game's loose flags and counters.
    static constexpr std::string_view kDefaultFile = "SaveFile";

    explicit SaveStore(std::filesystem::path root);
    // Writes what is pending.
    ~SaveStore();
    SaveStore(SaveStore&&) = default;
    SaveStore& operator=(SaveStore&&) = delete;

    const std::filesystem::path& root() const { return _root; }

    // Off: every save writes its file at once. On: saves wait for Flush.
    void SetWriteBehind(bool on);
    bool writeBehind() const { return _writeBehind; }
    // Writes every file with pending saves as one commit; true when all of them are on disk. When
    // only files whose last write failed are pending, nothing is tried (no error line a frame);
    // once another save is pending, they go again with it, so saves made together land together.
    bool Flush();
    // Like Flush, retrying failed files even alone and finishing a commit left unfinished by a
    // failed rename (shutdown).
    bool FlushAll();
    // Writes one file's pending saves now, on its own; true when nothing of it is left pending.
    bool Flush(std::string_view file);
    // Drops the file's pending saves; it reads as what is on disk again.
    void Discard(std::string_view file) { Forget(file); }
    bool HasPendingWrites() const;
    // After the data folder was cleared: drops every pending save and the cache, and refuses to
    // write or delete anything for the rest of the store's life (logged once), so nothing saved
    // later brings old progress back. Saves still land in memory and read back this run.
    void Seal();
    bool isSealed() const { return _sealed; }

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
    // The file's bytes, or nothing (logged) when there is no such file or it cannot be read, so
    // a caller can tell a read error from an empty file.
    std::optional<std::string> TryLoadRaw(std::string_view file);
    bool SaveRaw(std::string_view text, std::string_view file);
    // Copies the bytes of one file over another (created or replaced).
    bool CopyFile(std::string_view from, std::string_view to);
    // True when a file was removed.
    bool DeleteFile(std::string_view file);
    // True when the key was there and the file without it is written.
    bool DeleteKey(std::string_view key, std::string_view file);

    // Test seam: runs once per file written, after its temporary file is written and before any
    // rename; returning false makes that write (and the rest of its commit) fail there.
    void SetBeforeRenameHook(AtomicFile::BeforeRename hook) { _files.SetBeforeRenameHook(std::move(hook)); }
    // Test seam: runs before each step of a write (AtomicFileSet::Step); returning false makes
    // that step fail.
    void SetCommitStepHook(AtomicFileSet::StepHook hook) { _files.SetStepHook(std::move(hook)); }

private:
    // Identifies what was on disk when a cached document was read or written.
    struct DiskStamp {
        bool exists = false;
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modifiedNs = 0;
        bool operator==(const DiskStamp&) const = default;
    };
    // A saved value as it was saved, written out when its file is.
    struct HeldValue {
        virtual ~HeldValue() = default;
        virtual void Write(JsonWriter& writer) const = 0;
        virtual Json ToJson() const = 0;
    };
    template <typename T>
    struct Held final : HeldValue {
        explicit Held(const T& saved) : value(saved) {}
        void Write(JsonWriter& writer) const override { json_write::Write(writer, value); }
        Json ToJson() const override { return Json(value); }
        T value;
    };
    struct CachedFile {
        // Keys whose value is held have {"__type": ..., "value": null} here, in the key's place.
        Json document = Json::object();
        std::vector<std::pair<std::string, std::unique_ptr<HeldValue>>> held;
        std::filesystem::path path;
        DiskStamp stamp;
        bool pending = false;     // saves not yet on disk
        bool failed = false;      // the last write of them failed
        bool undumpable = false;  // the document cannot be written at all (a string not UTF-8)
        bool keptAside = false;   // its bytes are in NAME.corrupt
    };

    using CacheEntry = std::pair<const std::string, CachedFile>;

    const Json* LoadStored(std::string_view key, std::string_view file, const std::string& typeName);
    bool SaveStored(std::string_view key, std::string typeName, Json value, std::string_view file);
    // The cached file for a save of `key`, or null (logged) when a name is refused or it cannot be read.
    CacheEntry* ForSave(std::string_view key, std::string_view file);
    static HeldValue* FindHeld(const CachedFile& cached, std::string_view key);
    static void Unhold(CachedFile& cached, std::string_view key);
    static void Hold(CachedFile& cached, std::string_view key, std::string typeName, std::unique_ptr<HeldValue> value);
    // Puts a held value into the document as Json, for a read of it.
    static void Settle(CachedFile& cached, std::string_view key);
    // The file's bytes, held values written out; throws when a string is not UTF-8.
    static void WriteDocument(const CachedFile& cached, JsonWriter& writer);
    static std::string DocumentBytes(const CachedFile& cached);
    void ReportUnconvertible(std::string_view operation, std::string_view key, std::string_view file,
                             std::string_view reason) const;
    // Logs the members that kept their defaults and keeps the file's bytes aside as NAME.corrupt
    // (once per read of the file), before a save can overwrite them.
    void ReportPartial(std::string_view key, std::string_view file, const std::vector<std::string>& refused);

    // The file's path, or nothing (logged) when the key or name is refused.
    std::optional<std::filesystem::path> PathOf(std::string_view operation, std::string_view file) const;
    std::optional<std::filesystem::path> PathOf(std::string_view operation, std::string_view key,
                                                std::string_view file) const;
    // The file's cached document, read when not cached or changed on disk: empty when missing or
    // corrupt, null when it cannot be read.
    CacheEntry* Cached(std::string_view file, const std::filesystem::path& path);
    // After the document changed: written now, or left pending with write-behind on.
    bool Commit(std::string_view file);
    bool Commit(CacheEntry& entry);
    // Writes the files' documents as one commit; true when all of them are on disk.
    bool WriteCached(std::span<CacheEntry* const> files);
    bool FlushPending(bool retryFailed);
    void Forget(std::string_view file);
    static DiskStamp StampOf(const std::filesystem::path& path);
    bool EnsureRoot() const;
    bool WriteBytes(std::string_view file, std::string_view bytes);
    // True (logged once) when the store is sealed.
    bool RefusedSealed(std::string_view operation);

    std::filesystem::path _root;
    AtomicFileSet _files;
    std::map<std::string, CachedFile, std::less<>> _cache;
    bool _writeBehind = false;
    bool _sealed = false;
    bool _sealLogged = false;
    bool _rootFound = false;  // a save written through just found its file, so the folder is there
    // Kept between flushes, so a steady flush allocates nothing.
    std::vector<CacheEntry*> _flushing, _written;
    std::vector<std::string> _bytes;
    std::vector<AtomicFileSet::File> _parts;
};

template <typename T>
T SaveStore::Load(std::string_view key, std::string_view file, const T& defaultValue) {
    const Json* stored = LoadStored(key, file, SaveTypeName<T>());
    if (!stored) return defaultValue;
    std::string reason = "the stored value does not fit the type";
    std::optional<T> value;
    if constexpr (kLenientReadable<T>) {
        value = ReadLenient<T>(*stored);
    } else {
        // A record reads every member that fits; the others keep their defaults.
        LenientRead lenient;
        value = TryConvert<T>(*stored, reason);
        if (value && !lenient.refused().empty()) ReportPartial(key, file, lenient.refused());
    }
    if (!value) {
        ReportUnconvertible("Load", key, file, reason);
        return defaultValue;
    }
    return std::move(*value);
}

template <typename T>
bool SaveStore::Save(std::string_view key, const T& value, std::string_view file) {
    if constexpr (std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>) {
        // What the value's conversion refuses is refused now, as if it were converted now.
        JsonWriter check{JsonWriter::CheckOnly{}};
        try {
            json_write::Write(check, value);
        } catch (const std::exception& e) {
            ReportUnconvertible("Save", key, file, e.what());
            return false;
        }
        if (!check.finite()) {
            ReportUnconvertible("Save", key, file, "it holds a number that is not finite");
            return false;
        }
        CacheEntry* entry = ForSave(key, file);
        if (!entry) return false;
        if (auto* held = dynamic_cast<Held<T>*>(FindHeld(entry->second, key))) {
            held->value = value;
        } else {
            Hold(entry->second, key, SaveTypeName<T>(), std::make_unique<Held<T>>(value));
        }
        return Commit(*entry);
    } else {
        Json json;
        try {
            json = value;
        } catch (const std::exception& e) {
            ReportUnconvertible("Save", key, file, e.what());
            return false;
        }
        return SaveStored(key, SaveTypeName<T>(), std::move(json), file);
    }
}

}  // namespace engine
