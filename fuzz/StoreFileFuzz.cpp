// The save store reading a file of any bytes, then saving over it.
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/JsonRecord.h"
#include "engine/storage/SaveStore.h"
#include "fuzz/FuzzSupport.h"

namespace {

struct Upgrade {
    int cost = 0;
    float value = 0;
};
ZS_JSON_RECORD(Upgrade, ZS_FIELD(cost), ZS_FIELD(value))

struct Record {
    std::string id;
    int level = 0;
    int64_t total = 0;
    double ratio = 0;
    bool flag = false;
    // A list of records and a map, so that a load also goes through nested values.
    std::vector<Upgrade> upgrades;
    std::map<std::string, int> counts;
};
ZS_JSON_RECORD(Record, ZS_FIELD(id), ZS_FIELD(level), ZS_FIELD(total), ZS_FIELD(ratio), ZS_FIELD(flag),
               ZS_FIELD(upgrades), ZS_FIELD(counts))

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const auto& folder = fuzz::FreshScratch();
    fuzz::WriteFile(folder / "File", fuzz::Text(data, size));
    engine::SaveStore store(folder);
    // The parity of the size picks the mode, so one corpus covers both: 10 bytes turn write-behind
    // on, 11 turn it off.
    store.SetWriteBehind(size % 2 == 0);
    // Each round ends with a save, so from the second key on the loads come after the file has
    // been changed.
    for (const char* key : {"a", "k", "record", "V1_Inventory"}) {
        store.KeyExists(key, "File");
        // One key is read as several types in turn, so a stored value meets readers it does not
        // fit: a number is also asked for as text, list and map.
        store.Load(key, "File", 0);
        store.Load(key, "File", std::string());
        store.Load(key, "File", 0.5f);
        store.Load(key, "File", std::vector<int>{});
        store.Load(key, "File", std::map<std::string, double>{});
        store.Load(key, "File", std::list<bool>{});
        Record record = store.Load(key, "File", Record{});
        record.level += 1;
        store.Save(key, record, "File");
    }
    store.LoadRawString("File");
    store.GetFiles();
    store.DeleteKey("a", "File");
    store.Flush();
    return 0;
}
