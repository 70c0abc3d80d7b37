#pragma once
// Keeps a file-version stamp and, on finding files of an older version, copies them to the
// current names before anything loads them. Runs once, when the wallet is created.
#include <string>
#include <string_view>

namespace engine {
class SaveStore;
}

namespace ZorvStudio::ArcadeIdleSystem {

class IdleFileMigration {
public:
    static constexpr std::string_view DataKey = "IdleFileVersion";
    static constexpr std::string_view FilePath = "FileMigration";
    static constexpr std::string_view LogPrefix = "**MIGRATION**";

    // On the current engine's store.
    static void CheckMigration();
    static void CheckMigration(engine::SaveStore& store);

    // The first run of digits in the name; -1 without one (or past int).
    static int ParseVersionNumber(std::string_view name);

private:
    explicit IdleFileMigration(engine::SaveStore& store) : _store(store) {}

    void LoadData();
    bool SaveData();
    void CheckFileVersions();
    void StartMigration(int from, int to);
    // Reads the old file and writes it under the new name; false (logged) when either fails.
    bool CopyFile(const std::string& from, const std::string& to);
    // Logs and sends the failure event; never throws.
    void Fail(std::string_view reason);

    engine::SaveStore& _store;
    int _idleFileVersion = 0;
    bool _shouldMigrateCheck = false;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
