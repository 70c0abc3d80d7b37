/*
 * Turns a FileType into a path and reads, saves, moves or deletes what is there. With an engine,
 * saves go by default to the writer held by SdkState, and lookups and reads ask that writer for
 * queued bytes before they look at the disk. Without an engine, SdkState::Find gives null and the
 * same methods work on the disk directly.
 */
#include "sdk/files/FileUtils.h"

#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Strings.h"
#include "engine/storage/AtomicFile.h"
#include "sdk/state/SdkState.h"
#include "sdk/state/VestrelLogger.h"

namespace Vestrel {

std::filesystem::path FileUtils::DataFolder() {
    return std::filesystem::path(engine::Application::persistentDataPath()) / FileNameOf(FileType::MainFolder);
}

bool FileUtils::HasDataFolder() {
    std::error_code error;
    return std::filesystem::is_directory(DataFolder(), error);
}

std::filesystem::path FileUtils::PathOf(FileType type) {
    // Joining the name in this case too would give "Vestrel/Vestrel".
    if (type == FileType::MainFolder) return DataFolder();
    return DataFolder() / FileNameOf(type);
}

bool FileUtils::IsFileExists(FileType type) {
    // A first save may still be queued with nothing on disk yet; such a file already counts as
    // existing.
    if (SdkState* state = SdkState::Find())
        if (state->writer().Pending(PathOf(type))) return true;
    std::error_code error;
    return std::filesystem::exists(PathOf(type), error);
}

void FileUtils::OnAppLoad() {
    if (HasDataFolder()) return;
    std::error_code error;
    std::filesystem::create_directories(DataFolder(), error);
    if (error)
        VestrelLogger::LogError(engine::StrCat("Could not create ", DataFolder().string(), ": ", error.message()));
}

bool FileUtils::SaveText(FileType type, std::string_view text) {
    const auto path = PathOf(type);
    std::error_code error;
    // An error here is left to the write itself, which fails when the folder is missing.
    std::filesystem::create_directories(path.parent_path(), error);
    SdkState* state = SdkState::Find();
    if (state && state->writeInBackground) {
        // The writer gets its own copy of the text, as the caller's view may be gone when the
        // worker runs. True means queued, not yet on disk.
        state->writer().Write(path, std::string(text), state->beforeRename, VestrelLogger::IsLoggingEnabled());
        return true;
    }
    bool written =
        engine::AtomicFile::Write(path, text, state ? state->beforeRename : engine::AtomicFile::BeforeRename{});
    if (!written) {
        VestrelLogger::LogError(engine::StrCat("Could not save file ", path.string()));
        return false;
    }
    VestrelLogger::Log(engine::StrCat("Saved file ", path.string()));
    return true;
}

void FileUtils::WaitForWrites() {
    if (SdkState* state = SdkState::Find()) state->writer().Wait();
}

std::optional<std::string> FileUtils::ReadText(FileType type) {
    const auto path = PathOf(type);
    // While a save waits, the disk still has the old bytes or no file, so the queued text wins.
    if (SdkState* state = SdkState::Find())
        if (auto pending = state->writer().Pending(path)) return pending;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        // A file not written yet (a first start) is read as none.
        VestrelLogger::Log(engine::StrCat("Could not find file ", path.string()));
        return std::nullopt;
    }
    auto text = engine::AtomicFile::Read(path);
    if (!text) VestrelLogger::LogError(engine::StrCat("Could not read file ", path.string()));
    return text;
}

void FileUtils::MoveAside(FileType type, const std::string& reason) {
    const auto path = PathOf(type);
    std::filesystem::path aside = path;
    // Appends to the file name itself, so VestrelId.json becomes VestrelId.json.corrupt in the
    // same folder. The rename replaces an earlier file of that name.
    aside += ".corrupt";
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    VestrelLogger::LogAlways(engine::StrCat("File ", path.string(), " is refused (", reason, "); ",
                                            error ? engine::StrCat("moving it aside failed (", error.message(), ")")
                                                  : engine::StrCat("moved aside as ", aside.string())),
                             VestrelLogType::Error);
}

void FileUtils::DeleteFiles() {
    // Must come before the removal: a write still running could add a file while the folder is
    // being emptied.
    if (SdkState* state = SdkState::Find()) state->writer().Discard(DataFolder());
    if (!HasDataFolder()) {
        VestrelLogger::LogWarning("No files were found to be deleted.");
        return;
    }
    std::filesystem::remove_all(DataFolder());
}

}  // namespace Vestrel
