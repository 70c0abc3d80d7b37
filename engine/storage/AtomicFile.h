#pragma once
// Whole-file reads and crash-safe whole-file writes.
//
// Write puts the bytes in a temporary file beside the target (target + kTempSuffix), flushes
// it to the disk, renames it over the target and flushes the folder, so after a crash the
// target holds either its old or its new bytes, never a part.
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    static constexpr std::string_view kTempSuffix = ".tmp";

    // Called after the temporary file is written and flushed, before the rename; returning
    // false stands for a failure at that point (tests inject one to check the old file stays).
    using BeforeRename = std::function<bool()>;

    // False, with the reason logged, when any step fails; the temporary file is removed then.
    static bool Write(const std::filesystem::path& target, std::string_view bytes,
                      const BeforeRename& beforeRename = {});

    // The whole file, or nothing when it cannot be opened or read.
    static std::optional<std::string> Read(const std::filesystem::path& path);

    // The steps of Write, for writers that group several files (AtomicFileSet).
    // Creates or truncates the file, writes the bytes and flushes them; false (logged) on failure.
    // `written`, when given, gets the file's status as written (st_ino 0 when unknown).
    static bool WriteSynced(const std::filesystem::path& path, std::string_view bytes) {
        return WriteSynced(path.c_str(), bytes);
    }
    static bool WriteSynced(const char* path, std::string_view bytes, struct stat* written = nullptr);
    // Flushes the folder's entries, so renames and removals in it survive a power cut.
    static void SyncFolder(const std::filesystem::path& folder);
    // Logs the failed step ("rename over", "remove") with errno's reason; always false.
    static bool Fail(std::string_view step, const std::filesystem::path& path);
};

}  // namespace engine
