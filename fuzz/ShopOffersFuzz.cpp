// The remote "shop_offers" table of any text, read into the remote record as a fetch does, then
// looked up and written back as the shop reads it.
#include "fuzz/FuzzSupport.h"
#include "game/state/remote/RemoteConfig.h"

using namespace ZorvStudio::RemoteConfigs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    engine::Json values = engine::Json::object();
    values["shop_offers"] = std::string(fuzz::Text(data, size));
    RemoteConfig record;
    try {
        record.Read(values);
    } catch (const std::exception&) {
        return 0;  // a value that does not read refuses the whole set
    }
    for (const auto& [key, offer] : record.shopOffers) {
        record.shopOffers.Find(key);
        engine::Json json = offer;
        json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    }
    return 0;
}
