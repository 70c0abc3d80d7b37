/*
 * Replaces several files of one folder as a group. The temporaries are written first, then a
 * record naming them, then each is renamed over its target and the record is removed. The flushed
 * record is the turning point: before it a failure removes the temporaries and the old files stay,
 * after it the commit only goes forward, finished by Finish in the same Write, in a later one, or
 * through Recover after a restart. _recordOnDisk and _unrenamed carry the unfinished part between
 * those calls.
 */
#include "engine/storage/AtomicFileSet.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/JsonConvert.h"
#include "engine/storage/JsonWriter.h"

namespace engine {
namespace {

constexpr const char* kRenamesMember = "renames";

const char* StepName(AtomicFileSet::Step step) {
    switch (step) {
        case AtomicFileSet::Step::WriteTemporary:
            return "writing the temporary file";
        case AtomicFileSet::Step::WriteRecord:
            return "writing the commit record";
        case AtomicFileSet::Step::Rename:
            return "the rename";
        case AtomicFileSet::Step::RemoveRecord:
            return "removing the commit record";
    }
    return "a step";
}

// What a record may name: a plain file of the folder, never a path out of it.
bool IsFileOfFolder(std::string_view name) {
    // The length is given because the literal holds a zero character, where a plain string view
    // would stop. So "a.json" passes, while "../a" and "a.tmp" are refused.
    constexpr std::string_view kForbidden("/\\\0", 3);
    const std::string_view temp = AtomicFile::kTempSuffix;
    return !name.empty() && name != "." && name != ".." && name != AtomicFileSet::kRecordName &&
           name.find_first_of(kForbidden) == std::string_view::npos &&
           !(name.size() >= temp.size() && name.substr(name.size() - temp.size()) == temp);
}

}  // namespace

// The result points into _target and lasts until the next call. TemporaryPath has its own buffer,
// so one path of each kind can be used together, as the renames do.
const char* AtomicFileSet::TargetPath(std::string_view name) {
    _target.assign(_folder.native());
    if (!_target.empty() && _target.back() != '/') _target.push_back('/');
    _target.append(name);
    return _target.c_str();
}

const char* AtomicFileSet::TemporaryPath(std::string_view name) {
    _temporary.assign(_folder.native());
    if (!_temporary.empty() && _temporary.back() != '/') _temporary.push_back('/');
    _temporary.append(name).append(AtomicFile::kTempSuffix);
    return _temporary.c_str();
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
    // Set before the content is judged, so that if removing a broken record fails, the next Write
    // tries again before writing anything.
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
        // A refused name is skipped and the others are still finished.
        if (!name.is_string() || !IsFileOfFolder(name.get_ref<const std::string&>())) {
            Log::Error(StrCat("AtomicFileSet: the commit record ", record.string(), " names ", QuoteJson(name),
                              ", which is not a file of the folder; it is left alone"));
            continue;
        }
        const std::string& file = name.get_ref<const std::string&>();
        struct stat info {};
        const char* temp = TemporaryPath(file);
        // lstat does not follow a symbolic link, so a link under the temporary's name is refused
        // below as not a regular file.
        if (::lstat(temp, &info) != 0) continue;  // renamed before the process stopped
        if (!S_ISREG(info.st_mode)) {
            Log::Error(StrCat("AtomicFileSet: ", temp, " is not a file; it is left alone"));
            continue;
        }
        _unrenamed.push_back(file);
    }
    // Counted now because Finish empties the list.
    const size_t renames = _unrenamed.size();
    if (Finish())
        Log::Info(StrCat("AtomicFileSet: finished the commit a stopped process left in ", _folder.string(), " (",
                         renames, renames == 1 ? " rename)" : " renames)"));
}

// The renames are flushed before the record goes. The other way round, a power cut could keep the
// removal but lose some renames, leaving old and new files mixed with nothing to finish them.
bool AtomicFileSet::Finish() {
    if (!_recordOnDisk) return true;
    if (!RenameUnfinished()) return false;
    AtomicFile::SyncFolder(_folder);
    return RemoveRecord();
}

bool AtomicFileSet::RenameUnfinished() {
    bool ok = true;
    // The test does the renaming, and a name leaves the list once its file is in place. If b of a,
    // b and c fails, a and c are still renamed, b stays listed and the record remains for the next
    // Finish. A missing temporary counts as already renamed.
    std::erase_if(_unrenamed, [&](const std::string& file) {
        if (!Allowed(Step::Rename, file)) {
            ok = false;
            return false;
        }
        const char* target = TargetPath(file);
        if (::rename(TemporaryPath(file), target) == 0 || errno == ENOENT) return true;
        ok = AtomicFile::Fail("rename over", target);
        return false;
    });
    return ok;
}

bool AtomicFileSet::RemoveRecord() {
    if (!Allowed(Step::RemoveRecord, {})) return false;
    const char* record = TargetPath(kRecordName);
    if (::unlink(record) != 0 && errno != ENOENT) return AtomicFile::Fail("remove", record);
    // A record that came back after a power cut would point at a later frame's temporaries.
    AtomicFile::SyncFolder(_folder);
    _recordOnDisk = false;
    _unrenamed.clear();
    return true;
}

// The status is taken from the temporary but describes the target too once renamed, since a rename
// keeps the inode. An inode of 0 means the status is unknown.
bool AtomicFileSet::WriteTemporaries(std::span<File> files) {
    for (size_t i = 0; i < files.size(); ++i) {
        struct stat written {};
        bool ok = Allowed(Step::WriteTemporary, files[i].name) &&
                  AtomicFile::WriteSynced(TemporaryPath(files[i].name), files[i].bytes, &written);
        files[i].device = static_cast<uint64_t>(written.st_dev);
        files[i].inode = static_cast<uint64_t>(written.st_ino);
        files[i].size = static_cast<uint64_t>(written.st_size);
        // Widened before multiplying, so the product is 64-bit: 2 s and 5 ns give 2000000005.
        files[i].modifiedNs = static_cast<int64_t>(written.st_mtim.tv_sec) * 1000000000 + written.st_mtim.tv_nsec;
        if (ok && _beforeRename && !_beforeRename()) {
            Log::Error(StrCat("AtomicFile: write of ", PathOf(files[i].name).string(), " stopped before the rename"));
            ok = false;
        }
        if (!ok) {
            // Includes the file that failed, which may be partly written.
            RemoveTemporaries(files.first(i + 1));
            return false;
        }
    }
    return true;
}

void AtomicFileSet::RemoveTemporaries(std::span<const File> files) {
    for (const File& file : files) ::unlink(TemporaryPath(file.name));
}

// For two files the record reads {"renames":["a.json","b.json"]}, the form Recover expects.
bool AtomicFileSet::WriteRecord(std::span<const File> files) {
    if (!Allowed(Step::WriteRecord, {})) return false;
    _record.clear();
    {
        JsonWriter record(_record);
        record.BeginObject();
        record.Key(kRenamesMember);
        record.BeginArray();
        for (const File& file : files) record.String(file.name);
        record.EndArray();
        record.EndObject();
    }
    const char* path = TargetPath(kRecordName);
    if (AtomicFile::WriteSynced(path, _record)) {
        AtomicFile::SyncFolder(_folder);
        return true;
    }
    // What reached the record names temporaries about to be removed: harmless, but it must go
    // before a later commit writes them again.
    struct stat info {};
    if (::lstat(path, &info) == 0 && S_ISREG(info.st_mode)) {
        _recordOnDisk = true;
        // With no names listed, a later Finish only removes the record and renames nothing.
        _unrenamed.clear();
        RemoveRecord();
    }
    return false;
}

void AtomicFileSet::Write(std::span<File> files) {
    // Cleared first, so every early return reports the files as not landed.
    for (File& file : files) file.landed = false;
    if (files.empty()) return;
    // An old record still on disk could name the same temporaries, and a restart would then rename
    // this commit's half-written set.
    if (!Finish()) {
        Log::Error(StrCat("AtomicFileSet: an earlier commit in ", _folder.string(),
                          " is unfinished; nothing else is written until it is"));
        return;
    }
    if (!WriteTemporaries(files)) return;
    // A single rename is atomic by itself, so one file needs no record.
    if (files.size() == 1) {
        const char* temp = TemporaryPath(files[0].name);
        const char* target = TargetPath(files[0].name);
        if (Allowed(Step::Rename, files[0].name) &&
            (::rename(temp, target) == 0 || AtomicFile::Fail("rename over", target))) {
            AtomicFile::SyncFolder(_folder);
            files[0].landed = true;
        } else {
            ::unlink(TemporaryPath(files[0].name));
        }
        return;
    }
    if (!WriteRecord(files)) {
        RemoveTemporaries(files);
        return;
    }
    _recordOnDisk = true;
    _unrenamed.clear();
    for (const File& file : files) _unrenamed.emplace_back(file.name);
    Finish();
    // Judged file by file, not by Finish's result: a file has landed once its name left the list,
    // even if another rename or the record's removal failed.
    for (File& file : files)
        file.landed = std::find(_unrenamed.begin(), _unrenamed.end(), file.name) == _unrenamed.end();
}

}  // namespace engine
