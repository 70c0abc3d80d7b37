// The JSON helpers on any text: parsing, quoting, lenient scalars, the converters and dates.
#include <map>
#include <string>
#include <vector>

#include "engine/storage/FieldRead.h"
#include "engine/storage/JsonConvert.h"
#include "engine/storage/LenientRead.h"
#include "framework/core/converters/DictionaryConverter.h"
#include "framework/core/converters/EnumConverter.h"
#include "framework/core/converters/StringListConverter.h"
#include "fuzz/FuzzSupport.h"
#include "game/state/catalogue/CostType.h"
#include "game/state/remote/RemoteTable.h"
#include "game/state/saved/LocalDateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string_view text = fuzz::Text(data, size);
    // The results are dropped: a run fails by crashing or by letting an exception out. These calls
    // stand outside any try, so a throw from one of them ends the run.
    engine::ParseInt(text);
    engine::ParseInt64(text);
    engine::ParseFloat(text);
    engine::ParseDouble(text);
    engine::ParseBool(text);
    engine::QuoteText(text);
    Game::Scripts::LocalDateTime::Parse(text);

    // The whole text becomes one JSON string value and is not parsed here, so the converters meet
    // a table written inside a string.
    const engine::Json asText = std::string(text);
    std::map<std::string, int> table;
    ZorvStudio::DictionaryConverter::Read(asText, table);
    ZorvStudio::RemoteConfigs::RemoteTable<int, std::string> remoteTable;
    ZorvStudio::DictionaryConverter::Read(asText, remoteTable);
    // A throw from this converter counts as a refusal, not as a failed run.
    try {
        ZorvStudio::StringListConverter::Read<std::vector<std::string>>(asText);
    } catch (const std::exception&) {
    }

    // The readers below need a parsed document; text that does not parse ends the run normally.
    auto document = engine::TryParseJson(text);
    if (!document) return 0;
    engine::QuoteJson(*document);
    engine::ReadLenient<int>(*document);
    engine::ReadLenient<int64_t>(*document);
    engine::ReadLenient<float>(*document);
    engine::ReadLenient<double>(*document);
    engine::ReadLenient<bool>(*document);
    engine::ReadLenient<std::string>(*document);
    auto type = ZorvStudio::ArcadeIdleSystem::CostType::Currency;
    ZorvStudio::EnumConverter::Read(*document, type);
    engine::TryConvert<std::vector<std::map<std::string, float>>>(*document);
    engine::TryConvert<Game::Scripts::LocalDateTime>(*document);
    // Object iterators alone have keys in the JSON library; asking an array's iterator for one
    // throws.
    if (document->is_object()) {
        int value = 0;
        for (auto it = document->begin(); it != document->end(); ++it) engine::ReadField(*document, it.key(), value);
    }
    // The same converter as above, now on the parsed value and for whole numbers.
    try {
        ZorvStudio::StringListConverter::Read<std::vector<int>>(*document);
    } catch (const std::exception&) {
    }
    return 0;
}
