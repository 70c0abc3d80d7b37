/*
 * Reads the level's layout, catalogue and staff records at registration, checks that the names
 * they use resolve, and hands the engine a builder that keeps the loaded data. The builder runs
 * when the scene is loaded: it names the layers, prices the catalogue, then puts placements, links
 * and screens under one inactive root and activates it last. Every check that can refuse the data
 * comes before the first registration, so a refused level leaves neither settings nor a scene
 * behind. The creative set is read only when a placement asks for it.
 */
#include "content/FirstLevel.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/data/DataReader.h"
#include "content/data/LevelCatalogue.h"
#include "content/data/LevelLayout.h"
#include "content/onboarding/LevelOnboarding.h"
#include "content/prefabs/CreativeRecipe.h"
#include "content/prefabs/Prefabs.h"
#include "content/prefabs/RecipeChildren.h"
#include "content/ui/CostumeScreen.h"
#include "content/ui/LevelHud.h"
#include "content/ui/MapScreen.h"
#include "content/ui/MotorbikeScreens.h"
#include "content/ui/StaffScreens.h"
#include "content/ui/SubModeGate.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/LayerMask.h"
#include "framework/core/events/SettingsRegistry.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelSettings.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Content {

namespace {

using namespace Game::Scripts;

// Shared between registration and the scene builder, which sees it as const. The builder holds a
// reference to it, so the data outlives the call that loaded it.
struct LevelData {
    LevelLayout layout;
    LevelCatalogue catalogue;
    Ui::StaffData staff;
    std::optional<CreativeSetData> creative;  // only with a "Creative" placement
};

// Every placement names a recipe and, where it gives one, a catalogue record.
bool Check(const std::string& file, const LevelData& data) {
    // This reader never opens the file; it only reports faults under the file's name.
    DataReader reader(file);
    if (data.layout.scene != kFirstLevelScene)
        reader.Fail("scene", "is \"" + data.layout.scene + "\", not \"" + std::string(kFirstLevelScene) + "\"");
    for (size_t i = 0; reader.ok() && i < data.layout.placements.size(); ++i) {
        const Placement& p = data.layout.placements[i];
        const std::string path = DataReader::Index("placements", i);
        // Each later test asks reader.ok() first, so a placement with several bad names reports
        // one of them, and the loop then stops.
        if (!Prefabs::Known(p.prefab))
            reader.Fail(DataReader::Join(path, "prefab"), "names no recipe (\"" + p.prefab + "\")");
        // The player's record is kept apart from the buildings, so its id is accepted for a
        // "Player" placement alone; the same id on another recipe is a fault.
        const bool isPlayer = p.prefab == "Player";
        if (reader.ok() && !p.catalogueId.empty() && !data.catalogue.Building(p.catalogueId) &&
            !(isPlayer && data.catalogue.player && data.catalogue.player->id == p.catalogueId))
            reader.Fail(DataReader::Join(path, "catalogueId"), "names no catalogue record (\"" + p.catalogueId + "\")");
        if (reader.ok() && !p.hire.empty() && !data.catalogue.Worker(p.hire))
            reader.Fail(DataReader::Join(path, "hire"), "names no worker record (\"" + p.hire + "\")");
    }
    return reader.ok();
}

// The level's layer names, and the layer manager's list of them, before anything asks for an index.
void NameLayers(const LevelLayout& layout) {
    auto* layers = Managers::LayerManager::Instance();
    if (!layers) return;
    // Cleared first, so building the level again does not list the layers twice.
    layers->myLayers.clear();
    for (const NamedLayer& layer : layout.layers) {
        engine::LayerMask::SetLayerName(layer.index, layer.name);
        layers->myLayers.push_back({layer.name});
    }
    // These lookups come after the loop because the names they search for are set there.
    layers->FindPlayerLayer();
    layers->FindWorkerLayer();
    layers->FindMotorLevelItemLayer();
}

void BuildFirstLevel(const std::shared_ptr<const LevelData>& data) {
    // Goes first, so that whatever the recipes create below finds the layers already named.
    NameLayers(data->layout);
    // Done when the scene is built and not at registration, because the splash scene makes the
    // currencies after the scenes are registered.
    data->catalogue.PriceIn(ZorvStudio::ArcadeIdleSystem::IdleInventory::GetCurrencyByType(
        ZorvStudio::ArcadeIdleSystem::CurrencyType::Money));
    // The root wakes once every placement and link is in, so the level starts with its player.
    engine::GameObject* root = engine::GameObject::Create("Level");
    // Components added from here on stay asleep until the root is activated near the end.
    root->SetActive(false);
    root->AddComponent<Managers::Level>();
    Prefabs::ObjectPool(root->transform());
    for (const Placement& placement : data->layout.placements)
        if (!Prefabs::Build(placement, data->catalogue, root->transform()))
            engine::Log::Warning(engine::StrCat("Level1: the ", placement.prefab, " recipe is not built yet; \"",
                                                placement.name, "\" is not placed"));
    // Runs after the loop, so both ends of a link can exist whatever their order in the layout.
    Prefabs::LinkNextBuildings(data->layout, root->transform());
    Prefabs::VisibilityCheck(root->transform());
    Ui::BuildLevelHud(root->transform());
    // The costume screen makes the level camera orthographic; the tutorial's cameras copy its lens.
    Ui::BuildCostumeScreen(root->transform());
    const auto& tutorial = data->layout.tutorial;
    // A layout without a tutorial passes null, and the onboarding is still built.
    Onboarding::BuildLevelOnboarding(root->transform(), tutorial ? &*tutorial : nullptr);
    Ui::BuildLevelMap(root->transform());
    Ui::BuildMotorbikeScreens(root->transform());
    Ui::BuildStaffScreens(root->transform(), data->layout, data->staff, data->catalogue);
    Ui::BuildHireHelpers(root->transform());
    Ui::LinkMainScreens(*root->GetComponent<Managers::Level>(), root->transform());
    root->SetActive(true);
    // Comes after the activation, so the creative set is woken in a level that is already running.
    if (data->creative) Prefabs::WakeCreativeSet(*data->creative, root->transform());
}

}  // namespace

// The path is a macro fixed when the program is built.
std::string ContentDataFolder() { return ZS_CONTENT_DIR; }

bool RegisterFirstLevel(engine::Engine& engine, const std::string& dataFolder) {
    // A data folder of "data" gives data/levels/Level1.json, so the file name follows the scene
    // name.
    const std::string layoutFile = dataFolder + "/levels/" + std::string(kFirstLevelScene) + ".json";
    std::optional<LevelLayout> layout = LevelLayout::Load(layoutFile, nullptr, &Prefabs::RecipeChildren);
    if (!layout) return false;
    std::optional<LevelCatalogue> catalogue = LevelCatalogue::Load(dataFolder + "/catalogue/Catalogue.json");
    if (!catalogue) return false;
    // Staff and creative start empty and are filled below; the layout and catalogue locals are
    // moved from and must not be used after this.
    auto data = std::make_shared<LevelData>(LevelData{std::move(*layout), std::move(*catalogue), {}, {}});
    if (!Check(layoutFile, *data)) return false;
    std::optional<Ui::StaffData> staff = Ui::StaffData::Load(dataFolder + "/catalogue/Staff.json");
    if (!staff) return false;
    data->staff = std::move(*staff);
    const auto& placements = data->layout.placements;
    // A level without a "Creative" placement does not need the creative file at all; with one, a
    // file that cannot be read refuses the whole level.
    if (std::any_of(placements.begin(), placements.end(), [](const Placement& p) { return p.prefab == "Creative"; })) {
        data->creative = CreativeSetFile::Read(dataFolder + "/creative/" + CreativeSetFile::kFileName);
        if (!data->creative) return false;
    }

    // Nothing below can return false, so the registrations happen together or not at all.
    auto settings = std::make_shared<Managers::LevelSettings>();
    settings->gameType = Managers::GameType::Idle;
    settings->totalLevelCount = 1;
    settings->sortedLevels = {std::string(kFirstLevelScene)};
    settings->allLevelSceneNames = {std::string(kFirstLevelScene)};
    auto& registry = engine.GetSubsystem<ZorvStudio::SettingsRegistry>();
    registry.Register(std::string(Managers::LevelSettings::kAssetName), settings);
    registry.Register(std::string(ZorvStudio::ArcadeIdleSystem::GameSettings::kAssetName), data->catalogue.settings);
    // The lambda copies the shared pointer, which keeps the data alive for every later load of the
    // scene.
    engine.scenes().registry().Register(std::string(kFirstLevelScene),
                                        [data](engine::Scene) { BuildFirstLevel(data); });
    return true;
}

}  // namespace Game::Content
