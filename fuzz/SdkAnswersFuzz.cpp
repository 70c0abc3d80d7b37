// What the back-end and the native part send the SDK, of any bytes: the open and health answer
// bodies, and the native part's reports of a failed or a delivered request.
#include "engine/core/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "sdk/api/VestrelAPI.h"
#include "sdk/bridge/VestrelEditorWrapper.h"
#include "sdk/data/HealthResponse.h"
#include "sdk/data/OpenResponse.h"

namespace {

template <typename T>
void Decode(const std::string& body) {
    try {
        engine::Json json = Vestrel::DecodeBody<T>(body);
        json.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    } catch (const std::exception&) {
        // Refused: the direct path hands the reason to its error callback.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::string text(fuzz::Text(data, size));
    Decode<Vestrel::OpenResponse>(text);
    Decode<Vestrel::HealthResponse>(text);

    const auto& folder = fuzz::FreshScratch();
    engine::Engine engine{engine::EngineSettings{folder.string()}};
    Vestrel::VestrelEditorWrapper plugin;
    std::vector<Vestrel::Request> failed;
    Vestrel::VestrelAPI api("app", "secret", plugin, failed);
    api.OnNativeFailedRequest(text);
    api.OnNativeSucceededRequest(text);
    for (const auto& request : failed) Vestrel::VestrelAPI::BodyOf(request);
    return 0;
}
