/*
 * Builds the level's catalogue of buildings, player, settings and workers from one JSON document.
 * Load walks the document section by section through a single DataReader, and the helpers fill one
 * item each, leaving faults latched in the reader instead of returning them. A fault anywhere
 * discards the whole catalogue. Costs are loaded as amounts only, so PriceIn has to supply the
 * currency object afterwards.
 */
#include "content/data/LevelCatalogue.h"

#include <set>

#include "content/data/DataReader.h"

namespace Game::Content {

namespace {

using namespace ZorvStudio::ArcadeIdleSystem;

// The amount is checked only after it was read; zero is allowed. cost.currency is left alone here,
// PriceIn sets it.
bool ReadCost(DataReader& reader, const engine::Json& entry, const std::string& path, const char* key, Cost& cost) {
    cost.costType = CostType::Currency;
    return reader.Require(entry, key, path, cost.amount) && reader.AtLeast(DataReader::Join(path, key), cost.amount, 0);
}

// Results are ignored on purpose: after the first fault each further reader call does nothing, so
// that fault is the one reported. The item may then be half filled, and Load drops it with the
// catalogue.
void ReadBuilding(DataReader& reader, const engine::Json& entry, const std::string& path, BuildingItem& item) {
    reader.Require(entry, "id", path, item.id);
    reader.Require(entry, "title", path, item.title);
    ReadCost(reader, entry, path, "cost", item.cost);
    reader.Require(entry, "produceDuration", path, item.produceDuration);
    reader.Require(entry, "inputCapacity", path, item.inputCapacity);
    reader.Require(entry, "outputCapacity", path, item.outputCapacity);
    // The range checks come after the reads above, so a missing outputCapacity is reported before
    // a negative produceDuration.
    reader.AtLeast(DataReader::Join(path, "produceDuration"), item.produceDuration, 0.0f);
    reader.AtLeast(DataReader::Join(path, "inputCapacity"), item.inputCapacity, 0);
    reader.AtLeast(DataReader::Join(path, "outputCapacity"), item.outputCapacity, 0);
    // The building's share of the level bar; without it a building counts one point.
    reader.Optional(entry, "levelPoint", path, item.levelPoint);
    reader.AtLeast(DataReader::Join(path, "levelPoint"), item.levelPoint, 0);
    float payDuration = 0.0f;
    reader.Require(entry, "payDuration", path, payDuration);
    reader.AtLeast(DataReader::Join(path, "payDuration"), payDuration, 0.0f);
    // One payDuration supplies both values of the zone group, and upgrading uses a copy of the
    // same group.
    item.timerGroup.zoneGroup = {ZoneType::Currency, payDuration, payDuration};
    item.timerGroup.upgradeGroup = item.timerGroup.zoneGroup;
    const engine::Json* levels = reader.RequireArray(entry, "levels", path);
    // `levels` is null after a fault, so it is tested before its size is asked for. An empty list
    // is valid and gives a building without upgrades.
    for (size_t i = 0; levels && reader.ok() && i < levels->size(); ++i) {
        const std::string at = DataReader::Index(DataReader::Join(path, "levels"), i);
        auto level = std::make_shared<BuildingLevelUpgrade>();
        ReadCost(reader, (*levels)[i], at, "cost", level->cost);
        // Each level starts from the building's own values, not from the level before it. With a
        // building at 4 seconds and levels giving nothing, 3 and nothing, the durations become 4,
        // 3 and 4.
        level->produceDuration = item.produceDuration;
        level->inputCapacity = item.inputCapacity;
        level->outputCapacity = item.outputCapacity;
        reader.Optional((*levels)[i], "produceDuration", at, level->produceDuration);
        reader.Optional((*levels)[i], "inputCapacity", at, level->inputCapacity);
        reader.Optional((*levels)[i], "outputCapacity", at, level->outputCapacity);
        item.upgrades.push_back(std::move(level));
    }
}

void ReadCharacter(DataReader& reader, const engine::Json& entry, const std::string& path, CharacterItem& item) {
    reader.Require(entry, "id", path, item.id);
    reader.Require(entry, "title", path, item.title);
    ReadCost(reader, entry, path, "cost", item.cost);
    reader.Require(entry, "collectCapacity", path, item.collectCapacity);
    reader.Require(entry, "collectDuration", path, item.collectDuration);
    reader.Require(entry, "dropDuration", path, item.dropDuration);
    reader.Require(entry, "movementSpeed", path, item.movementSpeed);
    // A character must be able to carry at least one item, while a movement speed of 0 is
    // accepted.
    reader.AtLeast(DataReader::Join(path, "collectCapacity"), item.collectCapacity, 1);
    reader.AtLeast(DataReader::Join(path, "movementSpeed"), item.movementSpeed, 0.0f);
}

}  // namespace

// Returns the catalogue's own shared item, not a copy, so a change made through it is seen by
// every holder. An unknown id gives null.
std::shared_ptr<BuildingItem> LevelCatalogue::Building(const std::string& id) const {
    for (const auto& item : buildings)
        if (item->id == id) return item;
    return nullptr;
}

std::shared_ptr<WorkerItem> LevelCatalogue::Worker(const std::string& id) const {
    for (const auto& item : workers)
        if (item->id == id) return item;
    return nullptr;
}

// Covers each cost that ReadCost filled, including the one in every building upgrade; a new priced
// item type needs its own line here. The player is tested because a catalogue not built by Load
// may have none.
void LevelCatalogue::PriceIn(const std::shared_ptr<Currency>& money) const {
    for (const auto& item : buildings) {
        item->cost.currency = money;
        for (const auto& level : item->upgrades) level->cost.currency = money;
    }
    if (player) player->cost.currency = money;
    for (const auto& item : workers) item->cost.currency = money;
}

std::optional<LevelCatalogue> LevelCatalogue::Load(const std::string& file, std::string* error) {
    DataReader reader(file);
    LevelCatalogue catalogue;
    // Buildings and workers share this one set, so a worker may not reuse a building's id: "a" in
    // buildings[0] and again in workers[1] fails at workers[1].id. The player's id is not entered.
    std::set<std::string> ids;
    auto unique = [&](const std::string& path, const std::string& id) {
        if (reader.ok() && !ids.insert(id).second) reader.Fail(DataReader::Join(path, "id"), "repeats \"" + id + "\"");
    };
    if (std::optional<engine::Json> document = reader.Open()) {
        const engine::Json* list = reader.RequireArray(*document, "buildings", "");
        for (size_t i = 0; list && reader.ok() && i < list->size(); ++i) {
            const std::string path = DataReader::Index("buildings", i);
            auto item = std::make_shared<BuildingItem>();
            ReadBuilding(reader, (*list)[i], path, *item);
            unique(path, item->id);
            catalogue.buildings.push_back(std::move(item));
        }
        // Load finds this object by itself, so the key must be noted by hand; otherwise
        // RefuseUnknownKeys would refuse "player" as unknown. The same holds for "settings" below.
        reader.Known(*document, "player", "");
        auto it = document->find("player");
        if (it == document->end() || !it->is_object()) {
            // A player that is present but not an object is also reported as missing. If an
            // earlier fault exists, this call changes nothing.
            reader.Fail("player", "is missing");
        } else {
            catalogue.player = std::make_shared<PlayerItem>();
            ReadCharacter(reader, *it, "player", *catalogue.player);
            reader.Require(*it, "collectRadius", "player", catalogue.player->collectRadius);
        }
        reader.Known(*document, "settings", "");
        it = document->find("settings");
        if (reader.ok() && (it == document->end() || !it->is_object())) {
            reader.Fail("settings", "is missing");
        } else if (reader.ok()) {
            auto settings = std::make_shared<GameSettings>();
            reader.Require(*it, "zoneDelay", "settings", settings->zoneDelay);
            reader.Require(*it, "characterZoneWaitDuration", "settings", settings->characterZoneWaitDuration);
            reader.Require(*it, "thirdPersonForwardSpeed", "settings", settings->thirdPersonForwardSpeed);
            reader.Require(*it, "thirdPersonMaxDegreeDelta", "settings", settings->thirdPersonMaxDegreeDelta);
            reader.AtLeast("settings.zoneDelay", settings->zoneDelay, 0.0f);
            reader.AtLeast("settings.characterZoneWaitDuration", settings->characterZoneWaitDuration, 0.0f);
            catalogue.settings = std::move(settings);
        }
        list = reader.RequireArray(*document, "workers", "");
        for (size_t i = 0; list && reader.ok() && i < list->size(); ++i) {
            const std::string path = DataReader::Index("workers", i);
            auto item = std::make_shared<WorkerItem>();
            ReadCharacter(reader, (*list)[i], path, *item);
            reader.Require((*list)[i], "workTime", path, item->workTime);
            // Only workers that state a lazyTime get an entry, so an absent key stays distinct
            // from a stated 0.
            if ((*list)[i].contains("lazyTime")) {
                float lazy = 0.0f;
                reader.Require((*list)[i], "lazyTime", path, lazy);
                reader.AtLeast(DataReader::Join(path, "lazyTime"), lazy, 0.0f);
                catalogue.lazyTimes[item->id] = lazy;
            }
            unique(path, item->id);
            catalogue.workers.push_back(std::move(item));
        }
        // Has to follow the last read, since a key read later would still count as unknown here.
        // This is what catches a misspelt optional field such as "levelPoints", which would
        // otherwise quietly keep its default.
        reader.RefuseUnknownKeys();  // while the document lives
    }
    // Written on success too, as an empty string, so text left from an earlier call is cleared.
    if (error) *error = reader.error();
    if (!reader.ok()) return std::nullopt;
    return catalogue;
}

}  // namespace Game::Content
