// The SDK's own files of any bytes (the queue, the ids and the cached open answer), read as a start
// reads them. Input: one byte choosing the file, then its bytes.
#include "engine/core/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "sdk/data/OpenResponse.h"
#include "sdk/data/QueueData.h"
#include "sdk/files/FileUtils.h"
#include "sdk/files/IdDatabase.h"

namespace {

template <typename T>
void ReadBack(Vestrel::FileType type) {
    if (auto record = Vestrel::FileUtils::ReadFromFile<T>(type)) {
        engine::Json json = *record;
        json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    const auto& folder = fuzz::FreshScratch();
    engine::Engine engine{engine::EngineSettings{folder.string()}};
    Vestrel::FileUtils::OnAppLoad();
    using Vestrel::FileType;
    const FileType types[] = {FileType::VestrelDataQueue, FileType::VestrelId, FileType::OpenResponseCache};
    const FileType type = types[data[0] % 3];
    fuzz::WriteFile(Vestrel::FileUtils::PathOf(type), fuzz::Text(data + 1, size - 1));
    switch (type) {
        case FileType::VestrelDataQueue:
            ReadBack<Vestrel::QueueData>(type);
            break;
        case FileType::VestrelId:
            ReadBack<Vestrel::IdDatabase>(type);
            break;
        default:
            ReadBack<Vestrel::OpenResponse>(type);
            break;
    }
    return 0;
}
