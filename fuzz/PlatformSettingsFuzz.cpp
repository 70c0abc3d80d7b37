// platform.json of any bytes.
#include "engine/platform/PlatformSettings.h"
#include "engine/storage/JsonConvert.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    // Text that parses reaches FromJson directly; Load below gets the same bytes from disk,
    // whether they parse or not.
    if (auto document = engine::TryParseJson(fuzz::Text(data, size))) engine::PlatformSettings::FromJson(*document);
    const auto file = fuzz::FreshScratch() / engine::PlatformSettings::kFileName;
    fuzz::WriteFile(file, fuzz::Text(data, size));
    engine::PlatformSettings::Load(file, engine::PlatformSettings{}, true);
    return 0;
}
