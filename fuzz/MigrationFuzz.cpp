// The file migration over old files and a stamp of any bytes, then the wallet's load after it.
#include "engine/core/Engine.h"
#include "engine/storage/SaveSystem.h"
#include "fuzz/FuzzSupport.h"
#include "game/state/GameStateHooks.h"
#include "game/state/saved/IdleFileMigration.h"
#include "game/state/saved/IdleState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto& folder = fuzz::FreshScratch();
    // The parts follow the order of names: "a", NUL, NUL, "b" fills V0_Inventory and V0_Offers and
    // leaves the other three empty.
    const auto parts = fuzz::Parts(fuzz::Text(data, size), 5);
    const char* names[] = {"V0_Inventory", "V0_Buildings", "V0_Offers", "FileMigration", "Inventory"};
    // An empty part writes no file, so the migration also meets folders where some files are
    // absent.
    for (size_t i = 0; i < parts.size(); ++i)
        if (!parts[i].empty()) fuzz::WriteFile(folder / names[i], parts[i]);
    {
        // The inner scope destroys the engine before the function returns, and so before the next
        // input empties the folder.
        engine::Engine engine{engine::EngineSettings{folder.string()}};
        ZorvStudio::ArcadeIdleSystem::GameStateHooks::Current()->sendKeyEvent = [](std::string_view) {};
        ZorvStudio::ArcadeIdleSystem::IdleFileMigration::CheckMigration();
        auto& store = engine::SaveSystem::Store();
        store.Load("V1_Inventory", "V1_Inventory", ZorvStudio::ArcadeIdleSystem::IdleState{});
        store.LoadRawString("V1_Buildings");
        engine.Step(0.02f);
    }
    return 0;
}
