/*
 * Creates a character's saved record from its catalogue item, applies bought upgrades to it, and
 * converts shared records to and from JSON. The upgrade tables are keyed by the text name of the
 * upgrade type, so the constructor and UpgradeLevel must both go through MemberName. UpgradeLevel
 * advances one table, then Apply copies the new level's value into the matching field.
 */
#include "game/state/saved/CharacterPersistData.h"

#include <stdexcept>

#include "engine/core/Strings.h"
#include "game/state/catalogue/FloatToInt.h"

namespace ZorvStudio::ArcadeIdleSystem::Data {

// The parameter has been moved from, so the body reads the item through _idleItem. A null item
// leaves the defaults.
CharacterPersistData::CharacterPersistData(std::shared_ptr<CharacterItem> item) : _idleItem(std::move(item)) {
    if (!_idleItem) return;
    const CharacterItem& source = *_idleItem;
    id = source.id;
    movementSpeed = source.movementSpeed;
    collectCapacity = source.collectCapacity;
    collectDuration = source.collectDuration;
    dropDuration = source.dropDuration;
    workerCount = static_cast<float>(source.workerCount);
    income = source.income;
    for (const auto& [type, table] : source.upgradeDict) upgrades.Set(std::string(MemberName(type)), table);
}

// Five floats follow the capacity, in an order unlike that of the fields, so swapped arguments
// would still compile. The id and upgrade tables are not touched.
void CharacterPersistData::SetFields(int capacity, float collect, float drop, float movement, float workers,
                                     float profit) {
    collectCapacity = capacity;
    collectDuration = collect;
    dropDuration = drop;
    movementSpeed = movement;
    workerCount = workers;
    income = profit;
}

bool CharacterPersistData::UpgradeLevel(CharacterLevelUpgradeType type) {
    // An empty name marks a value outside the enum.
    std::string_view key = MemberName(type);
    if (key.empty())
        throw std::out_of_range(engine::StrCat("type: ", static_cast<int>(type), " is not a character upgrade type"));
    CharacterLevelUpgrade* table = upgrades.Find(std::string(key));
    // This check must come before the increment: the entry found as next is the one dereferenced
    // as current below.
    if (!table || !table->NextUpgrade()) return false;
    ++table->currentLevel;
    Apply(type, table->CurrentUpgrade()->value);
    return true;
}

void CharacterPersistData::Apply(CharacterLevelUpgradeType type, float value) {
    switch (type) {
        case CharacterLevelUpgradeType::CollectCapacity:
            // The capacity is an int while upgrade values are floats, so it needs a conversion;
            // the text names the character and field concerned.
            TryTruncateToInt(value, collectCapacity, engine::StrCat(id, " collectCapacity"));
            break;
        case CharacterLevelUpgradeType::MovementSpeed:
            movementSpeed = value;
            break;
        case CharacterLevelUpgradeType::CollectDuration:
            collectDuration = value;
            break;
        case CharacterLevelUpgradeType::DropDuration:
            dropDuration = value;
            break;
        case CharacterLevelUpgradeType::ProfitUp:
            income = value;
            break;
        case CharacterLevelUpgradeType::Count:
            break;  // users read the Count table's level
    }
}

std::string CharacterPersistData::ToString() const {
    return engine::FormatIndexed("id {0}, upgrades {1}", id, upgrades.size());
}

void to_json(engine::Json& json, const std::shared_ptr<CharacterPersistData>& record) {
    if (record) {
        json = *record;
    } else {
        json = nullptr;
    }
}

void from_json(const engine::Json& json, std::shared_ptr<CharacterPersistData>& record) {
    // JSON null is refused here too, not turned into an empty pointer.
    if (!json.is_object()) throw std::invalid_argument("CharacterPersistData is read from an object");
    // Reading into a new object leaves the old record intact if a member throws. The catalogue
    // link is not in the JSON, so it stays empty until SetIdleItem is called.
    auto read = std::make_shared<CharacterPersistData>();
    json.get_to(*read);
    record = std::move(read);
}

}  // namespace ZorvStudio::ArcadeIdleSystem::Data
