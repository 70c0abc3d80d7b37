// Remote values of any text: the record's keyed fields and converters, and the level-table
// parsers turning them into level entries. Input: key NUL value NUL key NUL value ...
#include "fuzz/FuzzSupport.h"
#include "game/state/catalogue/BuildingLevelUpgrade.h"
#include "game/state/catalogue/CharacterLevelUpgrade.h"
#include "game/state/remote/BuildingConfigParser.h"
#include "game/state/remote/CharacterConfigParser.h"
#include "game/state/remote/RemoteConfig.h"

using namespace ZorvStudio::RemoteConfigs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto parts = fuzz::Parts(fuzz::Text(data, size), 16);
    RemoteValues remotes;
    for (size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty()) remotes[parts[i]] = parts[i + 1];

    engine::Json values = engine::Json::object();
    for (const auto& [key, value] : remotes) values[key] = value;
    RemoteConfig record;
    try {
        record.Read(values);
        record.ToJson().dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    } catch (const std::exception&) {
        // A primitive that does not read refuses the whole set, as the fetch expects.
    }

    auto currency = std::make_shared<ZorvStudio::ArcadeIdleSystem::Currency>();
    for (const Parser::IRemoteConfigParser* parser :
         {static_cast<const Parser::IRemoteConfigParser*>(&Parser::BuildingConfigParser::Instance()),
          static_cast<const Parser::IRemoteConfigParser*>(&Parser::CharacterConfigParser::Instance())}) {
        IdleRemoteItems items = parser->Create(remotes);
        for (const auto& [id, dictionary] : items) {
            for (const auto& [type, levels] : dictionary) {
                ZorvStudio::ArcadeIdleSystem::CharacterLevelUpgrade table(levels, currency);
                for (const auto& [level, item] : levels) {
                    ZorvStudio::ArcadeIdleSystem::BuildingLevelUpgrade entry(type, item, currency);
                    entry.IsCompleted();
                    item.ToString();
                }
            }
        }
    }
    return 0;
}
