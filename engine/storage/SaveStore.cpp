/*
 * Keeps each save file as a cached JSON document, mapping a key to a {"__type", "value"} entry,
 * and writes changed documents through one AtomicFileSet. Loads and saves find their file through
 * Cached, which reads it again when its disk stamp has changed. A change then goes to Commit,
 * which writes at once or, with write-behind on, marks the file pending for a later flush. A value
 * may also be held as an object beside the document, with a null in its entry, until it is written
 * or loaded. The raw-text calls work on whole files, but take the bytes of a pending document from
 * memory. Sealing drops the cache and stops later writes.
 */
#include "engine/storage/SaveStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/JsonConvert.h"

namespace engine {
namespace {

// Marks both files moved aside by Cached and copies made by ReportPartial.
constexpr std::string_view kCorruptSuffix = ".corrupt";
// These two names are part of the saved format: LoadStored refuses an entry that lacks either.
constexpr const char* kTypeMember = "__type";
constexpr const char* kValueMember = "value";

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// One path component of the root: no separators (so no absolute paths either), no "." or "..".
bool IsPlainName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the set. Without it the view would end at the NUL,
    // and a name with a NUL inside would pass.
    constexpr std::string_view kForbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(kForbidden) == std::string_view::npos;
}

// Names that callers can neither use nor see: PathOf refuses them and GetFiles leaves them out.
bool IsStoreOwnName(std::string_view name) {
    return EndsWith(name, AtomicFile::kTempSuffix) || EndsWith(name, kCorruptSuffix) ||
           name == AtomicFileSet::kRecordName;
}

void RefuseName(std::string_view operation, std::string_view what, std::string_view name) {
    Log::Error(StrCat("SaveStore.", operation, ": ", what, " \"", name,
                      "\" is refused; use a plain name inside the store folder: not empty, no \"/\" or \"\\\", "
                      "not \".\" or \"..\", not an absolute path"));
}

}  // namespace

// Recover runs before any read can put a file's contents and stamp in the cache.
SaveStore::SaveStore(std::filesystem::path root) : _root(std::move(root)), _files(_root) { _files.Recover(); }

// The last chance for pending saves, so files whose earlier writes failed are tried again too.
// After Seal it does nothing.
SaveStore::~SaveStore() { FlushAll(); }

void SaveStore::SetWriteBehind(bool on) {
    // Files left pending are written now, because with write-behind off a Commit writes only its
    // own file.
    if (_writeBehind && !on) FlushAll();
    _writeBehind = on;
    // The flag speaks only for a write that directly follows Cached. A stale one would let
    // WriteCached skip creating the folder.
    _rootFound = false;
}

std::optional<std::filesystem::path> SaveStore::PathOf(std::string_view operation, std::string_view file) const {
    if (!IsPlainName(file)) {
        RefuseName(operation, "file name", file);
        return std::nullopt;
    }
    if (IsStoreOwnName(file)) {
        Log::Error(StrCat("SaveStore.", operation, ": file name \"", file, "\" is refused; names ending in \"",
                          AtomicFile::kTempSuffix, "\" or \"", kCorruptSuffix, "\", and \"", AtomicFileSet::kRecordName,
                          "\", are the store's own"));
        return std::nullopt;
    }
    return _root / std::string(file);
}

std::optional<std::filesystem::path> SaveStore::PathOf(std::string_view operation, std::string_view key,
                                                       std::string_view file) const {
    // The key never becomes part of the path, yet it is held to the same rule as a file name.
    if (!IsPlainName(key)) {
        RefuseName(operation, "key", key);
        return std::nullopt;
    }
    return PathOf(operation, file);
}

bool SaveStore::KeyExists(std::string_view key, std::string_view file) {
    auto path = PathOf("KeyExists", key, file);
    if (!path) return false;
    CacheEntry* cached = Cached(file, *path);
    // Only presence counts: the entry's type and shape are not looked at, so a later load of the
    // same key can still be refused.
    return cached && cached->second.document.contains(key);
}

bool SaveStore::FileExists(std::string_view file) const {
    auto path = PathOf("FileExists", file);
    if (!path) return false;
    auto it = _cache.find(file);
    // A pending file counts as existing even before its first write reaches the disk.
    if (it != _cache.end() && it->second.pending) return true;
    std::error_code error;
    return std::filesystem::is_regular_file(*path, error);
}

std::vector<std::string> SaveStore::GetFiles() const {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(_root, error), end; !error && it != end; it.increment(error)) {
        // A separate error code, so an entry whose type cannot be read is skipped and does not end
        // the loop.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (!IsStoreOwnName(name)) names.push_back(std::move(name));
    }
    // A pending file may not be on disk yet, or may have been listed already; the sort and unique
    // below remove the second copy.
    for (const auto& [name, cached] : _cache)
        if (cached.pending) names.push_back(name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// The result points into the cached document, so it must be used before that entry is changed or
// the file is read again or forgotten. Null means there is no usable value, whether the key is
// absent or the entry was refused.
const Json* SaveStore::LoadStored(std::string_view key, std::string_view file, const std::string& typeName) {
    auto path = PathOf("Load", key, file);
    if (!path) return nullptr;
    CacheEntry* cached = Cached(file, *path);
    if (!cached) return nullptr;
    // A held value has only a null in the document, so it must become JSON before the entry is
    // read.
    Settle(cached->second, key);
    auto entry = cached->second.document.find(key);
    if (entry == cached->second.document.end()) return nullptr;
    if (!entry->is_object() || !entry->contains(kTypeMember) || !entry->contains(kValueMember)) {
        ReportUnconvertible("Load", key, file, "the entry is not a {\"__type\", \"value\"} object");
        return nullptr;
    }
    const Json& type = (*entry)[kTypeMember];
    // Types must match exactly; a "__type" that is not a string compares unequal as well and is
    // reported the same way.
    if (type != typeName) {
        ReportUnconvertible("Load", key, file,
                            StrCat("it is stored as ", QuoteJson(type), ", asked as \"", typeName, "\""));
        return nullptr;
    }
    return &(*entry)[kValueMember];
}

// A number that is not finite would be written as null and read back as nothing.
static bool AllFinite(const Json& value) {
    // An explicit stack instead of recursion, so deep nesting uses heap and not call stack. It
    // holds pointers, so no part of the value is copied.
    std::vector<const Json*> todo{&value};
    while (!todo.empty()) {
        const Json* node = todo.back();
        todo.pop_back();
        if (node->is_number_float() && !std::isfinite(node->get_ref<const double&>())) return false;
        if (node->is_structured())
            for (const auto& child : *node) todo.push_back(&child);
    }
    return true;
}

bool SaveStore::SaveStored(std::string_view key, std::string typeName, Json value, std::string_view file) {
    auto path = PathOf("Save", key, file);
    if (!path) return false;
    // Refused before the document is touched, so the key's earlier value stays.
    if (!AllFinite(value)) {
        ReportUnconvertible("Save", key, file, "it holds a number that is not finite");
        return false;
    }
    CacheEntry* cached = Cached(file, *path);
    if (!cached) return false;
    Json entry = Json::object();
    entry[kTypeMember] = std::move(typeName);
    entry[kValueMember] = std::move(value);
    cached->second.document[std::string(key)] = std::move(entry);
    // WriteDocument prefers a held value to the document's own, so one left from an earlier save
    // would be written in place of this new value.
    Unhold(cached->second, key);
    return Commit(*cached);
}

// Finds the file for a save without building its path again when it is cached. Null means that a
// name was refused or that the file could not be read.
SaveStore::CacheEntry* SaveStore::ForSave(std::string_view key, std::string_view file) {
    auto it = _cache.find(file);
    if (it == _cache.end()) {
        auto path = PathOf("Save", key, file);
        return path ? Cached(file, *path) : nullptr;
    }
    // A cached file's name was checked when it was read.
    if (!IsPlainName(key)) {
        RefuseName("Save", "key", key);
        return nullptr;
    }
    return Cached(file, it->second.path);
}

SaveStore::HeldValue* SaveStore::FindHeld(const CachedFile& cached, std::string_view key) {
    for (const auto& [name, value] : cached.held)
        if (name == key) return value.get();
    return nullptr;
}

void SaveStore::Unhold(CachedFile& cached, std::string_view key) {
    std::erase_if(cached.held, [&](const auto& entry) { return entry.first == key; });
}

// Puts the type and a null value in the document, so the key is found and written in its usual
// place, and keeps the real value in `held`. The caller still has to commit the change.
void SaveStore::Hold(CachedFile& cached, std::string_view key, std::string typeName, std::unique_ptr<HeldValue> value) {
    Json entry = Json::object();
    entry[kTypeMember] = std::move(typeName);
    entry[kValueMember] = nullptr;
    cached.document[std::string(key)] = std::move(entry);
    // Replacing in place keeps one held value per key, which FindHeld relies on because it returns
    // the first match.
    for (auto& [name, held] : cached.held)
        if (name == key) {
            held = std::move(value);
            return;
        }
    cached.held.emplace_back(std::string(key), std::move(value));
}

// Moves a held value into the document as JSON. ToJson must run before Unhold, which destroys the
// value; from then on the document alone carries it.
void SaveStore::Settle(CachedFile& cached, std::string_view key) {
    HeldValue* held = FindHeld(cached, key);
    if (!held) return;
    auto entry = cached.document.find(key);
    if (entry != cached.document.end()) (*entry)[kValueMember] = held->ToJson();
    Unhold(cached, key);
}

// Writes the document as it would read with each held value settled, but leaves the cache
// unchanged, so a held value can be written again by a later save.
void SaveStore::WriteDocument(const CachedFile& cached, JsonWriter& writer) {
    writer.BeginObject();
    for (auto it = cached.document.begin(); it != cached.document.end(); ++it) {
        writer.Key(it.key());
        HeldValue* held = FindHeld(cached, it.key());
        if (!held) {
            writer.Value(*it);
            continue;
        }
        // Type first, then value, the order the entry has in the document, so a key's layout does
        // not depend on whether its value is held.
        writer.BeginObject();
        writer.Key(kTypeMember);
        writer.Value((*it)[kTypeMember]);
        writer.Key(kValueMember);
        held->Write(writer);
        writer.EndObject();
    }
    writer.EndObject();
}

std::string SaveStore::DocumentBytes(const CachedFile& cached) {
    std::string bytes;
    {
        // The inner scope matters: the writer keeps the string at full size and cuts it to the
        // text only in its destructor, which must run before the return.
        JsonWriter writer(bytes);
        WriteDocument(cached, writer);
    }
    return bytes;
}

void SaveStore::ReportUnconvertible(std::string_view operation, std::string_view key, std::string_view file,
                                    std::string_view reason) const {
    // Only a load goes on with a default; for other operations the message says that nothing was
    // saved.
    Log::Error(StrCat("SaveStore.", operation, ": key \"", key, "\" in file \"", file, "\": ", reason,
                      operation == "Load" ? "; the default is used" : "; nothing is saved"));
}

// Reports members that kept their defaults, and first copies the file aside, since a later save of
// the loaded value would replace the bytes that were not read.
void SaveStore::ReportPartial(std::string_view key, std::string_view file, const std::vector<std::string>& refused) {
    // A few members name the fault; a file with thousands of bad entries must not make a huge line.
    constexpr size_t kNamed = 5;
    std::string fields;
    for (size_t i = 0; i < refused.size() && i < kNamed; ++i)
        fields += i == 0 ? QuoteText(refused[i]) : StrCat("; ", QuoteText(refused[i]));
    // With 7 refused members, five are named and the line ends with "; and 2 more".
    if (refused.size() > kNamed) fields += StrCat("; and ", refused.size() - kNamed, " more");
    auto it = _cache.find(file);
    std::string aside;
    // One copy per cached read is enough. Reading a changed file again replaces the cache entry
    // and resets the flag, so the new contents can be kept aside in turn.
    if (it != _cache.end() && !it->second.keptAside) {
        const std::filesystem::path from = _root / std::string(file);
        std::filesystem::path to = from;
        to += kCorruptSuffix;
        std::error_code error;
        // A file that exists only as a pending document has no bytes on disk to copy.
        if (std::filesystem::is_regular_file(from, error)) {
            std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
            aside = error ? StrCat("; keeping its bytes aside failed (", error.message(), ")")
                          : StrCat("; its bytes are kept as ", to.string());
            // Set only on success, so a failed copy is tried again at the next partial load.
            if (!error) it->second.keptAside = true;
        }
    }
    Log::Error(StrCat("SaveStore.Load: key \"", key, "\" in file \"", file, "\": ", refused.size(),
                      refused.size() == 1 ? " member does" : " members do", " not read and keep",
                      refused.size() == 1 ? "s its default (" : " their defaults (", fields, ")", aside));
}

// Identifies a file's contents without reading them. Device and inode reveal a file replaced by a
// rename even when size and time agree. A failed stat gives the default stamp. The time is in
// nanoseconds: 2 s and 5 ns become 2000000005, and the cast before the multiplication keeps that
// in 64 bits.
SaveStore::DiskStamp SaveStore::StampOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return DiskStamp{true, static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                     static_cast<uint64_t>(info.st_size),
                     static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// Returns the file's current cache entry, reading the disk only when needed. A missing file gives
// an empty document, so a first save can start from it; null is kept for a file that exists but
// cannot be read.
SaveStore::CacheEntry* SaveStore::Cached(std::string_view file, const std::filesystem::path& path) {
    auto it = _cache.find(file);
    // Memory is newer than the disk here, so reading the file again would lose the unsaved
    // changes.
    if (it != _cache.end() && it->second.pending) return &*it;
    // Taken before the read: if the file changes in between, the older stamp is stored and the
    // next call reads the file again.
    DiskStamp stamp = StampOf(path);
    // Finding the file proves its folder exists, which lets a write that follows at once skip
    // EnsureRoot.
    _rootFound = !_writeBehind && stamp.exists;
    if (it != _cache.end() && it->second.stamp == stamp) return &*it;

    CachedFile fresh;
    fresh.path = path;
    if (stamp.exists) {
        auto bytes = AtomicFile::Read(path);
        if (!bytes) {
            Log::Error(StrCat("SaveStore: cannot read ", path.string(), "; it is left as it is"));
            // No empty document takes its place, because a save into one would overwrite a file
            // that may still hold good data.
            if (it != _cache.end()) _cache.erase(it);
            return nullptr;
        }
        // This starting text covers input that parses but is something else, such as an array.
        std::string reason = "it is not a JSON object";
        auto document = TryParseJson(*bytes, &reason);
        if (document && document->is_object()) {
            fresh.document = std::move(*document);
            fresh.stamp = stamp;
        } else {
            std::error_code error;
            std::filesystem::path aside = path;
            aside += kCorruptSuffix;
            std::filesystem::rename(path, aside, error);
            Log::Error(StrCat("SaveStore: ", path.string(), " does not parse as a save file (", reason, "); ",
                              error ? StrCat("moving it aside failed (", error.message(), ")")
                                    : StrCat("moved aside as ", aside.string()),
                              ", read as empty"));
            // The path is stamped again after the move. If the move failed, the stamp matches the
            // bad file, so later calls use the empty document and do not parse and log it each
            // time.
            fresh.stamp = StampOf(path);
        }
    }
    if (it == _cache.end()) it = _cache.emplace(std::string(file), CachedFile{}).first;
    it->second = std::move(fresh);
    return &*it;
}

bool SaveStore::Commit(std::string_view file) {
    auto it = _cache.find(file);
    return it != _cache.end() && Commit(*it);
}

// With write-behind on, true means accepted, not written. After a failed direct write the entry
// has been erased, so the caller must not use it again.
bool SaveStore::Commit(CacheEntry& entry) {
    if (_sealed) {
        RefusedSealed("Save");
        return false;
    }
    entry.second.pending = true;
    // The document has changed, so earlier failures no longer count: FlushPending skips an
    // undumpable file and does not start a write for failed ones alone.
    entry.second.failed = false;
    entry.second.undumpable = false;
    if (_writeBehind) return true;
    CacheEntry* one[] = {&entry};
    if (WriteCached(one)) return true;
    // Written through, a failed save leaves the file as it was: read it again next time.
    _cache.erase(_cache.find(entry.first));
    return false;
}

// Writes the given files in one commit and returns true only if every one landed. Files that fail
// stay pending in the cache for a later try.
bool SaveStore::WriteCached(std::span<CacheEntry* const> files) {
    if (files.empty()) return true;
    // A save written through has just found its file in the folder: no need to look for the folder.
    if (!std::exchange(_rootFound, false) && !EnsureRoot()) {
        for (CacheEntry* entry : files) entry->second.failed = true;
        return false;
    }
    bool ok = true;
    _written.clear();
    _parts.clear();
    // Resized before the loop because `_parts` holds views into these strings, and growing the
    // vector later could move them. The buffers are kept between calls so their room is used
    // again.
    if (_bytes.size() < files.size()) _bytes.resize(files.size());
    for (CacheEntry* entry : files) {
        try {
            // Indexed by the files written so far, so a file that throws gives its buffer to the
            // next one, and `_bytes`, `_parts` and `_written` stay in step.
            std::string& bytes = _bytes[_written.size()];
            JsonWriter writer(bytes, JsonWriter::KeepRoom{});
            WriteDocument(entry->second, writer);
            // With KeepRoom the string stays longer than its text, so the length must come from
            // the writer.
            _parts.push_back({entry->first, std::string_view(bytes.data(), writer.size())});
            _written.push_back(entry);
        } catch (const std::exception& e) {
            // Left out of the commit: these bytes can never be written, the others can.
            Log::Error(StrCat("SaveStore: cannot write ", (_root / entry->first).string(), ": ", e.what()));
            entry->second.failed = entry->second.undumpable = true;
            ok = false;
        }
    }
    _files.Write(_parts);
    for (size_t i = 0; i < _written.size(); ++i) {
        CachedFile& cached = _written[i]->second;
        // Each file is judged by itself: in one commit some can land while others do not.
        cached.failed = !_parts[i].landed;
        if (!_parts[i].landed) {
            ok = false;
            continue;
        }
        cached.pending = false;
        const AtomicFileSet::File& part = _parts[i];
        // Storing the new stamp lets the next Cached call recognise the store's own write and skip
        // a read. An inode of 0 means that the part carries no stamp, so the file is looked up
        // instead.
        cached.stamp =
            part.inode ? DiskStamp{true, part.device, part.inode, part.size, part.modifiedNs} : StampOf(cached.path);
    }
    return ok;
}

bool SaveStore::FlushPending(bool retryFailed) {
    // Sealing emptied the cache, so there is nothing to write and this counts as success.
    if (_sealed) return true;
    _flushing.clear();
    bool due = false;
    for (auto& entry : _cache) {
        // A document that cannot be dumped waits for a save to it, so it logs once, not a frame.
        if (!entry.second.pending || (entry.second.undumpable && !retryFailed)) continue;
        _flushing.push_back(&entry);
        // Files that already failed do not start a write by themselves, but go along with one. If
        // A failed earlier and is alone, Flush writes nothing; once B is saved, both are tried.
        // FlushAll always tries.
        due = due || retryFailed || !entry.second.failed;
    }
    if (due) return WriteCached(_flushing);
    // At shutdown a commit left unfinished by a failed rename is tried once more.
    return !retryFailed || _files.Finish();
}

bool SaveStore::Flush() { return FlushPending(false); }

bool SaveStore::FlushAll() { return FlushPending(true); }

// Unlike the general Flush, this tries the named file even if it failed or could not be dumped
// before.
bool SaveStore::Flush(std::string_view file) {
    if (_sealed) return true;
    auto it = _cache.find(file);
    if (it == _cache.end() || !it->second.pending) return true;
    CacheEntry* one[] = {&*it};
    return WriteCached(one);
}

bool SaveStore::HasPendingWrites() const {
    return std::any_of(_cache.begin(), _cache.end(), [](const auto& entry) { return entry.second.pending; });
}

// Drops the cached document together with any pending changes; nothing is written first.
void SaveStore::Forget(std::string_view file) {
    auto it = _cache.find(file);
    if (it != _cache.end()) _cache.erase(it);
}

bool SaveStore::EnsureRoot() const {
    std::error_code error;
    std::filesystem::create_directories(_root, error);
    if (!error) return true;
    Log::Error(StrCat("SaveStore: cannot create the store folder ", _root.string(), ": ", error.message()));
    return false;
}

// Clearing the cache discards pending saves, so that no later flush, the destructor's included,
// writes old data back into the cleared folder.
void SaveStore::Seal() {
    _cache.clear();
    _sealed = true;
    Log::Info(StrCat("SaveStore: the data folder ", _root.string(),
                     " was cleared; nothing more is written to it until the game starts again."));
}

// Tells whether the store is sealed. Only the first refusal is logged, whichever operation meets
// it.
bool SaveStore::RefusedSealed(std::string_view operation) {
    if (!_sealed) return false;
    if (!std::exchange(_sealLogged, true))
        Log::Warning(StrCat("SaveStore.", operation,
                            ": the data folder was cleared this run, so this and every later "
                            "write is dropped; restart the game to save again."));
    return true;
}

// Goes past the cache, so callers must forget the file first, or a pending document could later
// overwrite these bytes.
bool SaveStore::WriteBytes(std::string_view file, std::string_view bytes) {
    if (RefusedSealed("SaveRaw")) return false;
    if (!EnsureRoot()) return false;
    AtomicFileSet::File one[] = {{file, bytes}};
    _files.Write(one);
    return one[0].landed;
}

std::string SaveStore::LoadRawString(std::string_view file) {
    auto path = PathOf("LoadRawString", file);
    if (!path) return {};
    auto it = _cache.find(file);
    // The disk is behind a pending document, so the text is built from memory.
    if (it != _cache.end() && it->second.pending) return DocumentBytes(it->second);
    std::error_code error;
    if (!std::filesystem::exists(*path, error)) {
        Log::Warning(StrCat("SaveStore.LoadRawString: no file \"", file, "\"; check FileExists first"));
        return {};
    }
    auto bytes = AtomicFile::Read(*path);
    if (!bytes) Log::Error(StrCat("SaveStore.LoadRawString: cannot read ", path->string()));
    return bytes.value_or(std::string());
}

// Nullopt marks a refused name or a failed read, so the caller can tell either from an empty file,
// for which LoadRawString gives the same empty string.
std::optional<std::string> SaveStore::TryLoadRaw(std::string_view file) {
    auto path = PathOf("TryLoadRaw", file);
    if (!path) return std::nullopt;
    auto it = _cache.find(file);
    if (it != _cache.end() && it->second.pending) return DocumentBytes(it->second);
    auto bytes = AtomicFile::Read(*path);
    if (!bytes) Log::Error(StrCat("SaveStore.TryLoadRaw: cannot read ", path->string()));
    return bytes;
}

bool SaveStore::SaveRaw(std::string_view text, std::string_view file) {
    auto path = PathOf("SaveRaw", file);
    if (!path) return false;
    // The text replaces the whole file, pending saves to it included.
    Forget(file);
    return WriteBytes(file, text);
}

bool SaveStore::CopyFile(std::string_view from, std::string_view to) {
    // Both names are checked before either result is tested, so two bad names are both logged.
    auto source = PathOf("CopyFile", from);
    auto target = PathOf("CopyFile", to);
    if (!source || !target) return false;
    std::optional<std::string> bytes;
    auto it = _cache.find(from);
    if (it != _cache.end() && it->second.pending) {
        // The copy includes unsaved changes, while the source itself stays pending.
        bytes = DocumentBytes(it->second);
    } else {
        bytes = AtomicFile::Read(*source);
    }
    if (!bytes) {
        Log::Error(StrCat("SaveStore.CopyFile: cannot read \"", from, "\"; check FileExists first"));
        return false;
    }
    // `bytes` is a separate copy by now, so this cannot lose the contents even when both names are
    // the same file.
    Forget(to);
    return WriteBytes(to, *bytes);
}

bool SaveStore::DeleteFile(std::string_view file) {
    auto path = PathOf("DeleteFile", file);
    if (!path) return false;
    if (RefusedSealed("DeleteFile")) return false;
    // An unfinished commit could otherwise bring the file back.
    if (!_files.Finish()) {
        Log::Error(StrCat("SaveStore.DeleteFile: \"", file, "\" is not deleted while an earlier commit is unfinished"));
        return false;
    }
    auto it = _cache.find(file);
    // Noted before Forget erases the entry that `it` points to.
    const bool wasPending = it != _cache.end() && it->second.pending;
    Forget(file);
    std::error_code error;
    bool removed = std::filesystem::remove(*path, error);
    if (error) Log::Error(StrCat("SaveStore.DeleteFile: cannot delete ", path->string(), ": ", error.message()));
    // A file that was only pending counts as deleted too, though nothing was on disk to remove.
    return removed || wasPending;
}

bool SaveStore::DeleteKey(std::string_view key, std::string_view file) {
    auto path = PathOf("DeleteKey", key, file);
    if (!path) return false;
    CacheEntry* cached = Cached(file, *path);
    // A key that is not there changes nothing, so no write is made for it.
    if (!cached || cached->second.document.erase(std::string(key)) == 0) return false;
    // WriteDocument walks the document's keys, so a held value left behind would not be written,
    // only kept in memory.
    Unhold(cached->second, key);
    return Commit(*cached);
}

}  // namespace engine
