#pragma once
// Writes several whole files of one folder so that, after a crash, either every one of them holds
// its new bytes or none does: the store writes a frame's changed files this way.
//
// One file goes the way of AtomicFile (temporary, flush, rename, flush the folder), at no extra
// cost. Several go through a commit record, kRecordName in the folder:
//   1. each file's bytes go to its temporary (NAME + AtomicFile::kTempSuffix), flushed;
//   2. the record, the JSON list of the names ({"renames":["A","B"]}), is written and flushed with
//      the folder: from here on the commit is decided;
//   3. the temporaries are renamed over their files and the folder is flushed;
//   4. the record is removed and the folder flushed.
// Recover, run before anything in the folder is read, finishes a decided commit a killed process
// left: it renames the named temporaries still there (each is whole, it was flushed before the
// record). A record cut short never parses (no prefix of a JSON object does) and stands for a
// commit that never renamed anything: it is dropped. Temporaries without a record are left unused.
//
// A rename or the record's removal that fails leaves the commit unfinished in this process too:
// every later Write first finishes it, and writes nothing while it cannot, since a new temporary
// of a named file must never stand where the record points.
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/AtomicFile.h"

namespace engine {

class AtomicFileSet {
public:
    static constexpr std::string_view kRecordName = "SaveStore.commit";

    enum class Step { WriteTemporary, WriteRecord, Rename, RemoveRecord };
    // Test seam: runs before each step (the file is empty for the record's steps); returning
    // false makes that step fail there.
    using StepHook = std::function<bool(Step step, std::string_view file)>;

    struct File {
        std::string_view name;  // a plain name inside the folder
        std::string_view bytes;
        bool landed = false;  // set by Write: its new bytes are in place
        // Set by Write with `landed`: the file's status as written (inode 0 when unknown), so a
        // writer that watches the file for changes needs no stat of its own.
        uint64_t device = 0, inode = 0, size = 0;
        int64_t modifiedNs = 0;
    };

    explicit AtomicFileSet(std::filesystem::path folder) : _folder(std::move(folder)) {}
    // The unfinished commit moves too: the moved-from set has nothing left to finish.
    AtomicFileSet(AtomicFileSet&& other) noexcept
        : _folder(std::move(other._folder)),
          _stepHook(std::move(other._stepHook)),
          _beforeRename(std::move(other._beforeRename)),
          _recordOnDisk(std::exchange(other._recordOnDisk, false)),
          _unrenamed(std::move(other._unrenamed)) {}
    AtomicFileSet& operator=(AtomicFileSet&&) = delete;

    // Finishes the commit whose record a killed process left in the folder, if any.
    void Recover();
    // Finishes this process's unfinished commit; true when none is left.
    bool Finish();
    bool unfinished() const { return _recordOnDisk; }

    // Writes the files as one commit (after finishing an unfinished one) and marks each file that
    // landed. A failure before the record is on disk leaves every file as it was. A steady commit
    // allocates nothing: paths and the record are built in buffers the set keeps.
    void Write(std::span<File> files);

    void SetStepHook(StepHook hook) { _stepHook = std::move(hook); }
    void SetBeforeRenameHook(AtomicFile::BeforeRename hook) { _beforeRename = std::move(hook); }

private:
    std::filesystem::path PathOf(std::string_view name) const { return _folder / std::string(name); }
    // The file's path (and its temporary's) in a kept buffer, valid until the next call.
    const char* TargetPath(std::string_view name);
    const char* TemporaryPath(std::string_view name);
    // False (logged) when the step hook stops the step.
    bool Allowed(Step step, std::string_view file) const;
    bool WriteTemporaries(std::span<File> files);
    void RemoveTemporaries(std::span<const File> files);
    bool WriteRecord(std::span<const File> files);
    // Renames the unfinished files' temporaries; the ones that fail stay listed.
    bool RenameUnfinished();
    bool RemoveRecord();

    std::filesystem::path _folder;
    StepHook _stepHook;
    AtomicFile::BeforeRename _beforeRename;
    bool _recordOnDisk = false;
    std::vector<std::string> _unrenamed;  // named by the record on disk, not renamed yet
    std::string _target, _temporary, _record;
};

}  // namespace engine
