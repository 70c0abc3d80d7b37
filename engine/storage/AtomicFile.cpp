/*
 * Writes and reads whole files through POSIX calls. Write fills and flushes the temporary file
 * before the rename, because a rename that reached the disk ahead of the data could leave the
 * target's name on missing bytes. Up to the rename the target is untouched, so undoing a failure
 * means only removing the temporary.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {
namespace {

// A write may take only part of the bytes: 4 of 10 leaves 6 for the next round. One interrupted by
// a signal is tried again.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

// Takes the reason from errno, so it must be called straight after the failed step, before another
// call can change it.
bool AtomicFile::Fail(std::string_view step, const std::filesystem::path& path) {
    std::string reason = std::error_code(errno, std::generic_category()).message();
    Log::Error(StrCat("AtomicFile: cannot ", step, " ", path.string(), ": ", reason));
    return false;
}

bool AtomicFile::WriteSynced(const char* path, std::string_view bytes, struct stat* written) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Fail("create", path);
    bool ok = WriteAll(fd, bytes) || Fail("write", path);
    ok = ok && (::fsync(fd) == 0 || Fail("flush", path));
    // What the file looks like once written (a rename keeps it), read without a path walk.
    if (written && (!ok || ::fstat(fd, written) != 0)) written->st_ino = 0;
    // Closed even after a failure, so the descriptor does not leak; its own error is logged only
    // when the earlier steps succeeded.
    if (::close(fd) != 0 && ok) ok = Fail("close", path);
    return ok;
}

// Makes the rename itself survive a power cut.
void AtomicFile::SyncFolder(const std::filesystem::path& folder) {
    // A target given as a bare file name has an empty parent path, which means the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes, const BeforeRename& beforeRename) {
    std::filesystem::path temp = target;
    temp += kTempSuffix;
    if (!WriteSynced(temp, bytes)) {
        ::unlink(temp.c_str());
        return false;
    }
    if (beforeRename && !beforeRename()) {
        Log::Error(StrCat("AtomicFile: write of ", target.string(), " stopped before the rename"));
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        Fail("rename over", target);
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(target.parent_path());
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    struct stat info {};
    // The size only saves reallocations. The loop reads until the end of the file, so one that has
    // grown since is still read whole.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return bytes;
}

}  // namespace engine
