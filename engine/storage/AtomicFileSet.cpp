#include "engine/storage/AtomicFileSet.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/JsonConvert.h"

namespace engine {
namespace {

constexpr const char* kRenamesMember = "renames";

const char* StepName(AtomicFileSet::Step step) {
    switch (step) {
        case AtomicFileSet::Step::WriteTemporary: return "writing the temporary file";
        case AtomicFileSet::Step::WriteRecord: return "writing the commit record";
        case AtomicFileSet::Step::Rename: return "the rename";
        case AtomicFileSet::Step::RemoveRecord: return "removing the commit record";
    }
    return "a step";
}

// What a record may name: a plain file of the folder, never a path out of it.
bool IsFileOfFolder(std::string_view name) {
    constexpr std::string_view kForbidden("/\\\0", 3);
    const std::string_view temp = AtomicFile::kTempSuffix;
    return !name.empty() && name != "." && name != ".." && name != AtomicFileSet::kRecordName &&
           name.find_first_of(kForbidden) == std::string_view::npos &&
           !(name.size() >= temp.size() && name.substr(name.size() - temp.size()) == temp);
}

}  // namespace

std::filesystem::path AtomicFileSet::TemporaryOf(std::string_view name) const {
    std::filesystem::path temp = PathOf(name);
    temp += AtomicFile::kTempSuffix;
    return temp;
}

bool AtomicFileSet::Allowed(Step step, std::string_view file) const {
    if (!_stepHook || _stepHook(step, file)) return true;
    Log::Error(StrCat("AtomicFileSet: ", StepName(step), file.empty() ? "" : StrCat(" of ", file), " in ",
                      _folder.string(), " was stopped"));
    return false;
}

void AtomicFileSet::Recover() {
    const std::filesystem::path record = PathOf(kRecordName);
    auto bytes = AtomicFile::Read(record);
    if (!bytes) {
        std::error_code error;
        if (std::filesystem::exists(record, error))
            Log::Error(StrCat("AtomicFileSet: cannot read the commit record ", record.string(),
                              "; the commit it names is left unfinished"));
        return;
    }
    _recordOnDisk = true;
    _unrenamed.clear();
    auto document = TryParseJson(*bytes);
    if (!document || !document->is_object() || !document->contains(kRenamesMember) ||
        !(*document)[kRenamesMember].is_array()) {
        Log::Warning(StrCat("AtomicFileSet: the commit record ", record.string(),
                            " is incomplete, so its commit never began renaming; it is dropped"));
        RemoveRecord();
        return;
    }
    for (const Json& name : (*document)[kRenamesMember]) {
        if (!name.is_string() || !IsFileOfFolder(name.get_ref<const std::string&>())) {
            Log::Error(StrCat("AtomicFileSet: the commit record ", record.string(), " names ", QuoteJson(name),
                              ", which is not a file of the folder; it is left alone"));
            continue;
        }
        const std::string& file = name.get_ref<const std::string&>();
        struct stat info {};
        const std::filesystem::path temp = TemporaryOf(file);
        if (::lstat(temp.c_str(), &info) != 0) continue;  // renamed before the process stopped
        if (!S_ISREG(info.st_mode)) {
            Log::Error(StrCat("AtomicFileSet: ", temp.string(), " is not a file; it is left alone"));
            continue;
        }
        _unrenamed.push_back(file);
    }
    const size_t renames = _unrenamed.size();
    if (Finish())
        Log::Info(StrCat("AtomicFileSet: finished the commit a stopped process left in ", _folder.string(), " (",
                         renames, renames == 1 ? " rename)" : " renames)"));
}

bool AtomicFileSet::Finish() {
    if (!_recordOnDisk) return true;
    if (!RenameUnfinished()) return false;
    AtomicFile::SyncFolder(_folder);
    return RemoveRecord();
}

bool AtomicFileSet::RenameUnfinished() {
    bool ok = true;
    std::erase_if(_unrenamed, [&](const std::string& file) {
        if (!Allowed(Step::Rename, file)) {
            ok = false;
            return false;
        }
        const std::filesystem::path target = PathOf(file);
        if (::rename(TemporaryOf(file).c_str(), target.c_str()) == 0 || errno == ENOENT) return true;
        ok = AtomicFile::Fail("rename over", target);
        return false;
    });
    return ok;
}

bool AtomicFileSet::RemoveRecord() {
    if (!Allowed(Step::RemoveRecord, {})) return false;
    const std::filesystem::path record = PathOf(kRecordName);
    if (::unlink(record.c_str()) != 0 && errno != ENOENT) return AtomicFile::Fail("remove", record);
    // A record that came back after a power cut would point at a later frame's temporaries.
    AtomicFile::SyncFolder(_folder);
    _recordOnDisk = false;
    _unrenamed.clear();
    return true;
}

bool AtomicFileSet::WriteTemporaries(std::span<const File> files) {
    for (size_t i = 0; i < files.size(); ++i) {
        bool ok = Allowed(Step::WriteTemporary, files[i].name) &&
                  AtomicFile::WriteSynced(TemporaryOf(files[i].name), files[i].bytes);
        if (ok && _beforeRename && !_beforeRename()) {
            Log::Error(StrCat("AtomicFile: write of ", PathOf(files[i].name).string(), " stopped before the rename"));
            ok = false;
        }
        if (!ok) {
            RemoveTemporaries(files.first(i + 1));
            return false;
        }
    }
    return true;
}

void AtomicFileSet::RemoveTemporaries(std::span<const File> files) const {
    for (const File& file : files) ::unlink(TemporaryOf(file.name).c_str());
}

bool AtomicFileSet::WriteRecord(std::span<const File> files) {
    if (!Allowed(Step::WriteRecord, {})) return false;
    Json names = Json::array();
    for (const File& file : files) names.push_back(std::string(file.name));
    Json record = Json::object();
    record[kRenamesMember] = std::move(names);
    const std::filesystem::path path = PathOf(kRecordName);
    if (AtomicFile::WriteSynced(path, record.dump())) {
        AtomicFile::SyncFolder(_folder);
        return true;
    }
    // What reached the record names temporaries about to be removed: harmless, but it must go
    // before a later commit writes them again.
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        _recordOnDisk = true;
        _unrenamed.clear();
        RemoveRecord();
    }
    return false;
}

std::vector<bool> AtomicFileSet::Write(std::span<const File> files) {
    std::vector<bool> landed(files.size(), false);
    if (files.empty()) return landed;
    if (!Finish()) {
        Log::Error(StrCat("AtomicFileSet: an earlier commit in ", _folder.string(),
                          " is unfinished; nothing else is written until it is"));
        return landed;
    }
    if (!WriteTemporaries(files)) return landed;
    if (files.size() == 1) {
        const std::filesystem::path temp = TemporaryOf(files[0].name), target = PathOf(files[0].name);
        if (Allowed(Step::Rename, files[0].name) &&
            (::rename(temp.c_str(), target.c_str()) == 0 || AtomicFile::Fail("rename over", target))) {
            AtomicFile::SyncFolder(_folder);
            landed[0] = true;
        } else {
            ::unlink(temp.c_str());
        }
        return landed;
    }
    if (!WriteRecord(files)) {
        RemoveTemporaries(files);
        return landed;
    }
    _recordOnDisk = true;
    _unrenamed.clear();
    for (const File& file : files) _unrenamed.emplace_back(file.name);
    Finish();
    for (size_t i = 0; i < files.size(); ++i)
        landed[i] = std::find(_unrenamed.begin(), _unrenamed.end(), files[i].name) == _unrenamed.end();
    return landed;
}

}  // namespace engine
