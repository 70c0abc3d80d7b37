/*
 * Links the settings object to the running game. Its actions hand a request to the scene's
 * manager, fetch text and canvas names back from it, or earn money through the inventory, and
 * these do nothing outside play. GetGroup and ClearData work at any time.
 */
#include "tools/promo/CreativeSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolderClear.h"
#include "engine/storage/SaveSystem.h"
#include "game/state/wallet/IdleInventory.h"
#include "services/developer/EditorPanel.h"
#include "tools/promo/CreativeManager.h"

namespace Game::Scripts {

CreativeResourceGroup CreativeSettings::GetGroup(CreativeResourceType type) const {
    for (const CreativeResourceGroup& group : references.resourceGroups)
        if (group.resourceType == type) return group;
    // The empty group still carries the default type Dough, so callers should test its objects for
    // emptiness rather than its type.
    return CreativeResourceGroup{};
}

void CreativeSettings::ApplyValues(CreativeSettingType type) {
    if (!engine::Application::isPlaying()) return;
    if (CreativeManager* manager = CreativeManager::Existing()) manager->ApplyValues(type);
}

void CreativeSettings::LogKeyBindings() {
    if (!engine::Application::isPlaying()) return;
    if (CreativeManager* manager = CreativeManager::Existing()) other.keyBindings = manager->GetKeyBindingsLog();
}

void CreativeSettings::FillCanvasList() {
    if (!engine::Application::isPlaying()) return;
    CreativeManager* manager = CreativeManager::Existing();
    if (!manager) return;
    // Rebuilding the list discards flags set on earlier entries: every name starts again at false.
    UI.canvasGroups.clear();
    for (std::string& name : manager->GetCanvasNameList()) UI.canvasGroups.push_back({std::move(name), false});
}

void CreativeSettings::EarnMoney() {
    if (!engine::Application::isPlaying()) return;
    ZorvStudio::ArcadeIdleSystem::IdleInventory::EarnMoney(gameplay.earnMoneyAmount);
}

void CreativeSettings::ClearData() {
    const std::string folder = engine::Application::persistentDataPath();
    // A partial clear is only logged; the store is sealed either way.
    if (!engine::DataFolderClear::Clear(folder, EditorPanel::KeptOnReset()))
        engine::Log::Error(
            "CreativeSettings.ClearData: the data folder was not cleared completely; see the lines above.");
    // Nothing of this run is saved back over the fresh start.
    engine::SaveSystem::Store().Seal();
}

}  // namespace Game::Scripts
