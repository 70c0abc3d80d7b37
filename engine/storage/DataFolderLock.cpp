/*
 * Takes an flock on the folder's own descriptor and hands that descriptor to the returned object,
 * whose destructor closes it.
 */
#include "engine/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/core/Strings.h"

namespace engine {

std::optional<DataFolderLock> DataFolderLock::Acquire(const std::filesystem::path& folder, std::string& error) {
    // O_CLOEXEC keeps the descriptor, and with it the lock, from passing to a program this process
    // starts with exec.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = StrCat("cannot open the data folder ", folder.string(), ": ",
                       std::error_code(errno, std::generic_category()).message());
        return std::nullopt;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may overwrite errno, so the reason is kept first.
        const int reason = errno;
        ::close(fd);
        error = reason == EWOULDBLOCK ? StrCat("another game is already running on the data folder ", folder.string(),
                                               "; close it or start with another --data-dir")
                                      : StrCat("cannot lock the data folder ", folder.string(), ": ",
                                               std::error_code(reason, std::generic_category()).message());
        return std::nullopt;
    }
    return DataFolderLock(fd);
}

DataFolderLock::~DataFolderLock() {
    // A moved-from lock holds -1 and closes nothing, so the descriptor is closed once.
    if (_fd >= 0) ::close(_fd);  // closing the last descriptor releases the lock
}

}  // namespace engine
