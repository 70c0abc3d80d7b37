#include "engine/storage/SaveStore.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

constexpr std::string_view kCorruptSuffix = ".corrupt";
constexpr const char* kTypeMember = "__type";
constexpr const char* kValueMember = "value";

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// One path component of the root: no separators (so no absolute paths either), no "." or "..".
bool IsPlainName(std::string_view name) {
    constexpr std::string_view kForbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(kForbidden) == std::string_view::npos;
}

bool IsStoreOwnName(std::string_view name) {
    return EndsWith(name, AtomicFile::kTempSuffix) || EndsWith(name, kCorruptSuffix);
}

void RefuseName(std::string_view operation, std::string_view what, std::string_view name) {
    Log::Error(StrCat("SaveStore.", operation, ": ", what, " \"", name,
                      "\" is refused; use a plain name inside the store folder: not empty, no \"/\" or \"\\\", "
                      "not \".\" or \"..\", not an absolute path"));
}

}  // namespace

SaveStore::SaveStore(std::filesystem::path root) : _root(std::move(root)) {}

std::optional<std::filesystem::path> SaveStore::PathOf(std::string_view operation, std::string_view file) const {
    if (!IsPlainName(file)) {
        RefuseName(operation, "file name", file);
        return std::nullopt;
    }
    if (IsStoreOwnName(file)) {
        Log::Error(StrCat("SaveStore.", operation, ": file name \"", file, "\" is refused; names ending in \"",
                          AtomicFile::kTempSuffix, "\" or \"", kCorruptSuffix, "\" are the store's own"));
        return std::nullopt;
    }
    return _root / std::string(file);
}

std::optional<std::filesystem::path> SaveStore::PathOf(std::string_view operation, std::string_view key,
                                                       std::string_view file) const {
    if (!IsPlainName(key)) {
        RefuseName(operation, "key", key);
        return std::nullopt;
    }
    return PathOf(operation, file);
}

bool SaveStore::KeyExists(std::string_view key, std::string_view file) {
    auto path = PathOf("KeyExists", key, file);
    if (!path) return false;
    auto document = ReadDocument(*path);
    return document && document->contains(key);
}

bool SaveStore::FileExists(std::string_view file) const {
    auto path = PathOf("FileExists", file);
    std::error_code error;
    return path && std::filesystem::is_regular_file(*path, error);
}

std::vector<std::string> SaveStore::GetFiles() const {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(_root, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (!IsStoreOwnName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<Json> SaveStore::LoadStored(std::string_view key, std::string_view file, const std::string& typeName) {
    auto path = PathOf("Load", key, file);
    if (!path) return std::nullopt;
    auto document = ReadDocument(*path);
    if (!document) return std::nullopt;
    auto entry = document->find(key);
    if (entry == document->end()) return std::nullopt;
    if (!entry->is_object() || !entry->contains(kTypeMember) || !entry->contains(kValueMember)) {
        ReportUnconvertible("Load", key, file, "the entry is not a {\"__type\", \"value\"} object");
        return std::nullopt;
    }
    const Json& type = (*entry)[kTypeMember];
    if (type != typeName) {
        ReportUnconvertible("Load", key, file,
                            StrCat("it is stored as ", type.dump(), ", asked as \"", typeName, "\""));
        return std::nullopt;
    }
    return std::move((*entry)[kValueMember]);
}

bool SaveStore::SaveStored(std::string_view key, std::string typeName, Json value, std::string_view file) {
    auto path = PathOf("Save", key, file);
    if (!path) return false;
    auto document = ReadDocument(*path);
    if (!document) return false;
    Json entry = Json::object();
    entry[kTypeMember] = std::move(typeName);
    entry[kValueMember] = std::move(value);
    (*document)[std::string(key)] = std::move(entry);
    return WriteDocument(*path, *document);
}

void SaveStore::ReportUnconvertible(std::string_view operation, std::string_view key, std::string_view file,
                                    std::string_view reason) const {
    Log::Error(StrCat("SaveStore.", operation, ": key \"", key, "\" in file \"", file, "\": ", reason,
                      operation == "Load" ? "; the default is used" : "; nothing is saved"));
}

std::optional<Json> SaveStore::ReadDocument(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return Json::object();
    auto bytes = AtomicFile::Read(path);
    if (!bytes) {
        Log::Error(StrCat("SaveStore: cannot read ", path.string(), "; it is left as it is"));
        return std::nullopt;
    }
    auto document = TryParseJson(*bytes);
    if (document && document->is_object()) return document;

    std::filesystem::path aside = path;
    aside += kCorruptSuffix;
    std::filesystem::rename(path, aside, error);
    Log::Error(StrCat("SaveStore: ", path.string(), " does not parse as a save file; ",
                      error ? StrCat("moving it aside failed (", error.message(), ")")
                            : StrCat("moved aside as ", aside.string()),
                      ", read as empty"));
    return Json::object();
}

bool SaveStore::WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(_root, error);
    if (error) {
        Log::Error(StrCat("SaveStore: cannot create the store folder ", _root.string(), ": ", error.message()));
        return false;
    }
    return AtomicFile::Write(path, bytes, _beforeRename);
}

bool SaveStore::WriteDocument(const std::filesystem::path& path, const Json& document) {
    std::string bytes;
    try {
        bytes = document.dump();
    } catch (const std::exception& e) {
        Log::Error(StrCat("SaveStore: cannot write ", path.string(), ": ", e.what()));
        return false;
    }
    return WriteBytes(path, bytes);
}

std::string SaveStore::LoadRawString(std::string_view file) {
    auto path = PathOf("LoadRawString", file);
    if (!path) return {};
    std::error_code error;
    if (!std::filesystem::exists(*path, error)) {
        Log::Warning(StrCat("SaveStore.LoadRawString: no file \"", file, "\"; check FileExists first"));
        return {};
    }
    auto bytes = AtomicFile::Read(*path);
    if (!bytes) Log::Error(StrCat("SaveStore.LoadRawString: cannot read ", path->string()));
    return bytes.value_or(std::string());
}

bool SaveStore::SaveRaw(std::string_view text, std::string_view file) {
    auto path = PathOf("SaveRaw", file);
    return path && WriteBytes(*path, text);
}

bool SaveStore::CopyFile(std::string_view from, std::string_view to) {
    auto source = PathOf("CopyFile", from);
    auto target = PathOf("CopyFile", to);
    if (!source || !target) return false;
    auto bytes = AtomicFile::Read(*source);
    if (!bytes) {
        Log::Error(StrCat("SaveStore.CopyFile: cannot read \"", from, "\"; check FileExists first"));
        return false;
    }
    return WriteBytes(*target, *bytes);
}

bool SaveStore::DeleteFile(std::string_view file) {
    auto path = PathOf("DeleteFile", file);
    std::error_code error;
    bool removed = path && std::filesystem::remove(*path, error);
    if (error) Log::Error(StrCat("SaveStore.DeleteFile: cannot delete ", path->string(), ": ", error.message()));
    return removed;
}

bool SaveStore::DeleteKey(std::string_view key, std::string_view file) {
    auto path = PathOf("DeleteKey", key, file);
    if (!path) return false;
    auto document = ReadDocument(*path);
    if (!document || document->erase(std::string(key)) == 0) return false;
    return WriteDocument(*path, *document);
}

}  // namespace engine
