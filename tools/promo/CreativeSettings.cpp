#include "tools/promo/CreativeSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolderClear.h"
#include "engine/storage/SaveSystem.h"
#include "game/state/wallet/IdleInventory.h"
#include "services/developer/EditorPanel.h"

namespace Game::Scripts {

CreativeResourceGroup CreativeSettings::GetGroup(CreativeResourceType type) const {
    for (const CreativeResourceGroup& group : references.resourceGroups)
        if (group.resourceType == type) return group;
    return CreativeResourceGroup{};
}

void CreativeSettings::EarnMoney() {
    if (!engine::Application::isPlaying()) return;
    ZorvStudio::ArcadeIdleSystem::IdleInventory::EarnMoney(gameplay.earnMoneyAmount);
}

void CreativeSettings::ClearData() {
    const std::string folder = engine::Application::persistentDataPath();
    if (!engine::DataFolderClear::Clear(folder, EditorPanel::KeptOnReset()))
        engine::Log::Error("CreativeSettings.ClearData: the data folder was not cleared completely; see the lines above.");
    // Nothing of this run is saved back over the fresh start.
    engine::SaveSystem::Store().Seal();
}

}  // namespace Game::Scripts
