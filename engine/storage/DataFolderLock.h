#pragma once
// One game per data folder. Two processes saving into one folder would rename each other's
// temporary files away and drop saves, so the game holds an exclusive lock on the folder for as
// long as it runs; a second one is refused at start. The lock is the kernel's (flock on the
// folder itself): it goes with the process, however that ends, and leaves no file behind.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
public:
    // The lock, or nothing with the reason in `error` (another process holds it, or the folder
    // cannot be opened).
    static std::optional<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& error);

    DataFolderLock(DataFolderLock&& other) noexcept : _fd(other._fd) { other._fd = -1; }
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

}  // namespace engine
