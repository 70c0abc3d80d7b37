/*
 * Shows the walls that match a saved progress step, with separate saves for the factory and the
 * room. OpenWalls and InitWalls write the step first and then reload, so the save decides what is
 * visible.
 */
#include "game/buildings/WallSave.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/storage/SaveSystem.h"

namespace Game::Scripts {

namespace {

void SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool state) {
    for (const auto& ref : objects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(state);
}

int LoadInt(std::string_view key, int defaultValue) { return engine::SaveSystem::Store().Load(key, defaultValue); }
void SaveInt(std::string_view key, int value) { engine::SaveSystem::Store().Save(key, value); }

}  // namespace

void WallSave::LoadWall(std::string_view key, std::vector<ListedWalls>& list, int openIndex) {
    const int saved = LoadInt(key, openIndex);
    // Everything is hidden first, so a reload shows no walls from an earlier step.
    for (const ListedWalls& entry : list) {
        SetAll(entry.myWall, false);
        SetAll(entry.sideWall, false);
    }
    // Negative steps leave all walls hidden, and must stop here because the cast below would turn
    // them into huge indices.
    if (list.empty() || saved < 0) return;
    // A saved step past the list shows its last entry; the save itself stays as it is.
    const size_t index = std::min(static_cast<size_t>(saved), list.size() - 1);
    // Side walls add up while only one main wall shows: step 1 of three entries shows sides 0 and
    // 1 and main wall 1.
    for (size_t i = 0; i <= index; ++i) SetAll(list[i].sideWall, true);
    SetAll(list[index].myWall, true);
}

void WallSave::LoadWalls() {
    LoadWall(DefaultWallIndex, walls);
    LoadWall(RoomWallIndex, roomWalls);
}

void WallSave::OpenWalls(Managers::RoomType rt) {
    const int factoryCount = static_cast<int>(walls.size());
    switch (rt) {
        case Managers::RoomType::Factory:
            // With four factory entries the factory step saves index 2 and the cafe step index 3,
            // the last one.
            SaveInt(DefaultWallIndex, factoryCount - 2);
            break;
        case Managers::RoomType::Cafe:
            SaveInt(RoomWallIndex, static_cast<int>(roomWalls.size()) - 1);
            SaveInt(DefaultWallIndex, factoryCount - 1);
            break;
        default:
            // Thrown before anything is saved or reloaded.
            throw std::out_of_range("rt");
    }
    LoadWalls();
}

void WallSave::InitWalls() {
    // Raises a saved 0 or 1 to 2 and leaves higher steps alone, so progress is not lost.
    if (LoadInt(DefaultWallIndex, 0) <= 1) SaveInt(DefaultWallIndex, 2);
    LoadWalls();
}

bool WallSave::GetWallValue(int wallIndex, int saveIndex, std::string_view key) {
    // The save only moves forward. The result reflects the index passed in: wall 3 with index 1
    // stores 3 and still returns false.
    if (saveIndex < wallIndex) SaveInt(key, wallIndex);
    return saveIndex >= wallIndex;
}

int WallSave::GetRoomWallIndex() const { return LoadInt(RoomWallIndex, 0); }

}  // namespace Game::Scripts
