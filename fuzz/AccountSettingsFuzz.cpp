// account.json of any bytes, read as the engine reads it at creation.
#include "engine/core/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "game/state/managers/AccountSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto& folder = fuzz::FreshScratch();
    fuzz::WriteFile(folder / Game::Scripts::Managers::AccountSettings::kFileName, fuzz::Text(data, size));
    // Built after the file is written: the settings are read at creation, so a later write would
    // come too late.
    engine::Engine engine{engine::EngineSettings{folder.string()}};
    auto& account = Game::Scripts::Managers::AccountSettings::Current();
    account.RewardedAdUnitId();
    // Runs from -1, so the lookup is also asked for a negative type.
    for (int type = -1; type <= 24; ++type) account.ProgressEventToken(type);
    return 0;
}
