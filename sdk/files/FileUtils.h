#pragma once
// The SDK's files under "<persistent data>/Vestrel": whole-file JSON records and texts, written
// through AtomicFile so a crash leaves the old or the new bytes, on the SDK's background writer so
// no frame waits on the disk (reads see a write still under way). Write errors are logged and not
// passed on; reading a missing file logs and gives none. A file that is not valid JSON, nests too
// deep or does not fit the record is refused with one error line and moved aside as NAME.corrupt
// (as the save store does), so a hostile file costs one launch a log line, not every launch a crash.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/Json.h"
#include "engine/storage/JsonConvert.h"
#include "sdk/files/FileType.h"

namespace Vestrel {

class FileUtils {
public:
    static std::filesystem::path DataFolder();
    static bool HasDataFolder();
    static std::filesystem::path PathOf(FileType type);
    static bool IsFileExists(FileType type);

    // The load-time step: creates the folder when it is missing (an error is logged).
    static void OnAppLoad();

    template <typename T>
    static bool SaveToFile(FileType type, const T& data) {
        engine::Json json = data;
        return SaveText(type, json.dump());
    }
    template <typename T>
    static std::optional<T> ReadFromFile(FileType type) {
        auto text = ReadText(type);
        if (!text) return std::nullopt;
        std::string reason;
        std::optional<T> record;
        if (auto json = engine::TryParseJson(*text, &reason)) record = engine::TryConvert<T>(*json, reason);
        if (!record) MoveAside(type, reason);
        return record;
    }

    // Logs why the file is refused and renames it to NAME.corrupt.
    static void MoveAside(FileType type, const std::string& reason);

    // Hands the text to the writer (true); without an engine, or with background writes off, writes
    // now and answers false (logged) when that failed, the old file then staying.
    static bool SaveText(FileType type, std::string_view text);
    // Until every write handed over is on disk (tests, and before reading the folder from outside).
    static void WaitForWrites();
    // None (logged) when the file is missing or unreadable.
    static std::optional<std::string> ReadText(FileType type);

    // Removes the folder with everything in it; a warning when there is none.
    static void DeleteFiles();
};

}  // namespace Vestrel
