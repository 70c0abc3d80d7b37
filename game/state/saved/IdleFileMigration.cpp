#include "game/state/saved/IdleFileMigration.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/SaveSystem.h"
#include "game/state/GameStateHooks.h"
#include "game/state/saved/IdleFiles.h"

namespace ZorvStudio::ArcadeIdleSystem {

using engine::FormatIndexed;
using engine::Log;
using engine::StrCat;

void IdleFileMigration::CheckMigration() { CheckMigration(engine::SaveSystem::Store()); }

// Never throws: the wallet loads after it whatever happened here.
void IdleFileMigration::CheckMigration(engine::SaveStore& store) {
    IdleFileMigration migration(store);
    try {
        migration.LoadData();
    } catch (const std::exception& e) {
        Log::Error(StrCat(LogPrefix, " could not read the version: ", e.what()));
    }
    try {
        if (migration._shouldMigrateCheck) {
            migration.CheckFileVersions();
        } else {
            migration.SaveData();
        }
    } catch (const std::exception& e) {
        Log::Error(StrCat(LogPrefix, " ", e.what()));
    }
}

int IdleFileMigration::ParseVersionNumber(std::string_view name) {
    size_t start = 0;
    while (start < name.size() && !std::isdigit(static_cast<unsigned char>(name[start]))) ++start;
    size_t end = start;
    while (end < name.size() && std::isdigit(static_cast<unsigned char>(name[end]))) ++end;
    int number = -1;
    if (start == end || std::from_chars(name.data() + start, name.data() + end, number).ec != std::errc{}) return -1;
    return number;
}

void IdleFileMigration::LoadData() {
    if (_store.KeyExists(DataKey, FilePath)) {
        _idleFileVersion = _store.Load<int>(DataKey, FilePath, _idleFileVersion);
        _shouldMigrateCheck = true;
        return;
    }
    for (const std::string& file : _store.GetFiles()) {
        if (file.find(IdleFiles::FileInventory) == std::string::npos) continue;
        int version = ParseVersionNumber(file);
        if (version == IdleFiles::Version) continue;
        _idleFileVersion = version;
        _shouldMigrateCheck = true;
        return;
    }
    _idleFileVersion = IdleFiles::Version;
}

// The stamp is written at once: the migration deletes old files only once it is on disk. A stamp
// that could not be written is dropped, so it is not written later behind the migration's back.
bool IdleFileMigration::SaveData() {
    if (_store.Save(DataKey, _idleFileVersion, FilePath) && _store.Flush(FilePath)) return true;
    _store.Discard(FilePath);
    return false;
}

void IdleFileMigration::CheckFileVersions() {
    if (_idleFileVersion == IdleFiles::Version) {
        Log::Info(FormatIndexed("{0} File version identical from: {1} to: {2}", LogPrefix, IdleFiles::Version,
                                IdleFiles::Version));
    } else if (_idleFileVersion < IdleFiles::Version) {
        Log::Info(FormatIndexed("{0} File version migrating from: {1} to: {2}", LogPrefix, _idleFileVersion,
                                IdleFiles::Version));
        StartMigration(_idleFileVersion, IdleFiles::Version);
    }
    // A newer version than ours is left alone.
}

// Every new file and the stamp are written before any old file is deleted, so a start that is
// killed anywhere in here finds the old files again and migrates them once more.
void IdleFileMigration::StartMigration(int from, int to) {
    try {
        std::vector<std::string> copied;
        for (IdleFiles::Type type : IdleFiles::kTypes) {
            std::string oldName = IdleFiles::GetFileNamePath(from, type);
            if (!_store.FileExists(oldName)) continue;
            if (!CopyFile(oldName, IdleFiles::GetFileNamePath(to, type))) {
                Fail("a copy failed; the old files and stamp are kept");
                return;
            }
            copied.push_back(std::move(oldName));
        }
        int previous = _idleFileVersion;
        _idleFileVersion = to;
        if (!SaveData()) {
            _idleFileVersion = previous;
            Fail(StrCat("could not write the version stamp ", to, "; the old files are kept"));
            return;
        }
        for (const std::string& oldName : copied) {
            Log::Info(StrCat(LogPrefix, " removing ", oldName));
            _store.DeleteFile(oldName);
        }
        GameStateHooks::SendKeyEvent("file_version_migration_success");
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

void IdleFileMigration::Fail(std::string_view reason) {
    Log::Error(StrCat(LogPrefix, " failed: ", reason));
    try {
        GameStateHooks::SendKeyEvent("file_version_migration_fail");
    } catch (const std::exception& e) {
        Log::Error(StrCat(LogPrefix, " the failure event threw: ", e.what()));
    }
}

bool IdleFileMigration::CopyFile(const std::string& from, const std::string& to) {
    Log::Info(StrCat(LogPrefix, " copying from ", from, " to ", to));
    // A file that cannot be read is a failure, not an empty file.
    std::optional<std::string> read = _store.TryLoadRaw(from);
    if (!read) {
        Log::Error(StrCat(LogPrefix, " could not read ", from));
        return false;
    }
    std::string& text = *read;
    // The record keys inside are the file names.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    if (!_store.SaveRaw(text, to)) {
        Log::Error(StrCat(LogPrefix, " could not write ", to, "; ", from, " is kept"));
        return false;
    }
    return true;
}

}  // namespace ZorvStudio::ArcadeIdleSystem
