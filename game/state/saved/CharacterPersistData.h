#pragma once
// The saved capacities, speeds and upgrade tables of one character.
#include <memory>
#include <string>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/JsonWriter.h"
#include "game/state/catalogue/CharacterItem.h"
#include "game/state/catalogue/CharacterLevelUpgradeType.h"
#include "game/state/catalogue/CharacterLevelUpgradesWrapper.h"

namespace ZorvStudio::ArcadeIdleSystem::Data {

class CharacterPersistData {
public:
    CharacterPersistData() = default;
    // Values from the item; one table per catalogue table, sharing the catalogue's entries.
    explicit CharacterPersistData(std::shared_ptr<CharacterItem> item);

    std::string id;
    int collectCapacity = 0;
    float movementSpeed = 0.0f;
    float collectDuration = 0.0f;
    float dropDuration = 0.0f;
    float workerCount = 0.0f;
    float income = 0.0f;
    CharacterLevelUpgradesWrapper upgrades;

    const std::shared_ptr<CharacterItem>& idleItem() const { return _idleItem; }
    void SetIdleItem(std::shared_ptr<CharacterItem> item) { _idleItem = std::move(item); }

    void SetFields(int capacity, float collect, float drop, float movement, float workers, float profit);
    // Buys the next level of the type's table and applies its value; false (nothing changed)
    // without a table or a next level. A value outside the enum throws std::out_of_range naming "type".
    bool UpgradeLevel(CharacterLevelUpgradeType type);

    std::string ToString() const;

private:
    void Apply(CharacterLevelUpgradeType type, float value);

    std::shared_ptr<CharacterItem> _idleItem;
};

ZS_JSON_RECORD(CharacterPersistData, ZS_FIELD(id), ZS_FIELD(collectCapacity), ZS_FIELD(movementSpeed),
               ZS_FIELD(collectDuration), ZS_FIELD(dropDuration), ZS_FIELD(workerCount), ZS_FIELD(income),
               ZS_FIELD(upgrades))

// Records are shared objects in the state's map; the JSON is the record's own.
void to_json(engine::Json& json, const std::shared_ptr<CharacterPersistData>& record);
void from_json(const engine::Json& json, std::shared_ptr<CharacterPersistData>& record);
inline void ZsWriteJson(engine::JsonWriter& writer, const std::shared_ptr<CharacterPersistData>& record) {
    if (record) {
        engine::json_write::Write(writer, *record);
    } else {
        writer.Null();
    }
}

}  // namespace ZorvStudio::ArcadeIdleSystem::Data
