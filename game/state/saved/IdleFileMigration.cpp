#include "game/state/saved/IdleFileMigration.h"

#include <cctype>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/SaveSystem.h"
#include "game/state/managers/GameStateHooks.h"
#include "game/state/saved/IdleFiles.h"

namespace ZorvStudio::ArcadeIdleSystem {

using engine::FormatIndexed;
using engine::Log;
using engine::StrCat;

void IdleFileMigration::CheckMigration() { CheckMigration(engine::SaveSystem::Store()); }

void IdleFileMigration::CheckMigration(engine::SaveStore& store) {
    IdleFileMigration migration(store);
    migration.LoadData();
    if (migration._shouldMigrateCheck) {
        migration.CheckFileVersions();
    } else {
        migration.SaveData();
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

bool IdleFileMigration::SaveData() { return _store.Save(DataKey, _idleFileVersion, FilePath); }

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

void IdleFileMigration::StartMigration(int from, int to) {
    for (IdleFiles::Type type : IdleFiles::kTypes) {
        std::string oldName = IdleFiles::GetFileNamePath(from, type);
        if (!_store.FileExists(oldName)) continue;
        if (!CopyFile(oldName, IdleFiles::GetFileNamePath(to, type))) {
            // The old stamp stays, so the next start tries again.
            GameStateHooks::SendKeyEvent("file_version_migration_fail");
            return;
        }
    }
    int previous = _idleFileVersion;
    _idleFileVersion = to;
    if (!SaveData()) {
        _idleFileVersion = previous;
        Log::Error(StrCat(LogPrefix, " could not write the version stamp ", to));
        GameStateHooks::SendKeyEvent("file_version_migration_fail");
        return;
    }
    GameStateHooks::SendKeyEvent("file_version_migration_success");
}

bool IdleFileMigration::CopyFile(const std::string& from, const std::string& to) {
    Log::Info(StrCat(LogPrefix, " copying from ", from, " to ", to));
    std::string text = _store.LoadRawString(from);
    // The record keys inside are the file names.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    if (!_store.SaveRaw(text, to)) {
        Log::Error(StrCat(LogPrefix, " could not write ", to, "; ", from, " is kept"));
        return false;
    }
    Log::Info(StrCat(LogPrefix, " removing ", from));
    _store.DeleteFile(from);
    return true;
}

}  // namespace ZorvStudio::ArcadeIdleSystem
