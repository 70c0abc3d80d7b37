/*
 * Answers the wrapper's by-name calls on a desktop machine. Register puts one controller on the
 * bridge, "create" hands that same object out, and Call then picks the work by method name.
 * Requests go out through the engine's HTTP client and their outcome comes back later as a native
 * message, not as a return value. Memory figures are kept between samples, the install time is
 * kept in a file, and dialogs are only recorded and logged.
 */
#include "sdk/bridge/VestrelDesktopController.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/NativeMessages.h"
#include "engine/platform/PlatformSystem.h"
#include "sdk/bridge/VestrelAndroidWrapper.h"
#include "sdk/data/Request.h"
#include "sdk/files/FileUtils.h"
#include "sdk/state/VestrelLogger.h"
#include "sdk/state/VestrelManifest.h"
#include "sdk/utils/Utils.h"

namespace Vestrel {
namespace {

// A missing argument and one that is not text both read as an empty string, so a short argument
// list does not fail.
std::string TextArg(const engine::BridgeArgs& args, size_t i) {
    if (i >= args.size()) return {};
    const auto* text = std::get_if<std::string>(&args[i]);
    return text ? *text : std::string();
}

// kB figures of /proc/meminfo; 0 when absent.
long long MemInfo(const std::string& key) {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        // The colon is part of the match and the key must start the line, so a longer name with
        // the same beginning is not taken.
        if (line.rfind(key + ":", 0) != 0) continue;
        // Reading a number skips the padding and stops before the unit: "MemTotal:   16000000 kB"
        // gives 16000000.
        std::istringstream fields(line.substr(key.size() + 1));
        long long kb = 0;
        fields >> kb;
        return kb;
    }
    return 0;
}

}  // namespace

// The controller has to be owned by a shared_ptr, as it is here, because "create" calls
// shared_from_this.
std::shared_ptr<VestrelDesktopController> VestrelDesktopController::Register() {
    auto controller = std::make_shared<VestrelDesktopController>();
    engine::PlatformSystem::Current().bridge().RegisterClass(VestrelAndroidWrapper::JavaObjectName, controller);
    return controller;
}

// An unknown name answers nullopt. A known call with nothing to say answers an empty BridgeValue
// instead, so the two can be told apart.
std::optional<engine::BridgeValue> VestrelDesktopController::Call(std::string_view method,
                                                                  const engine::BridgeArgs& args) {
    auto& platform = engine::PlatformSystem::Current();
    if (method == "create")
        return engine::BridgeValue{std::static_pointer_cast<engine::AndroidObject>(shared_from_this())};
    if (method == "testBridge") return engine::BridgeValue{TextArg(args, 0)};
    if (method == "getAppVersion") return engine::BridgeValue{platform.app().version()};
    if (method == "getAppBuildNumber") return engine::BridgeValue{std::string("0")};
    if (method == "getLocale") return engine::BridgeValue{Utils::GetISOCodeBy(platform.device().systemLanguage())};
    if (method == "getGaId") return engine::BridgeValue{platform.settings().attribution.advertisingId};
    if (method == "getMemoryUsage") {
        SampleMemory();
        return engine::BridgeValue{static_cast<int32_t>(_memoryUsage)};
    }
    if (method == "getMemoryUsagePercentage") {
        SampleMemory();
        return engine::BridgeValue{static_cast<int32_t>(_memoryPercentage)};
    }
    if (method == "getFirstInstallTime") return engine::BridgeValue{FirstInstallTime()};
    if (method == "nativeRequest") return NativeRequest(args);
    if (method == "showAlert" || method == "showForceUpdate" || method == "showNetworkOfflineView" ||
        method == "showBlockedPopupView" || method == "showPopupView")
        return Dialog(method, args);
    return std::nullopt;
}

// Refreshes both figures together, so usage and percentage asked for within the same second come
// from one sample.
void VestrelDesktopController::SampleMemory() {
    double now = engine::Time::realtimeAsDouble();
    // The negative start value marks that no sample was taken yet, so the first ask always reads.
    if (_memorySampledAt >= 0.0 && now - _memorySampledAt < 1.0) return;
    // Set before reading, so a failed read is not repeated within the second either.
    _memorySampledAt = now;
    long long total = MemInfo("MemTotal");
    long long available = MemInfo("MemAvailable");
    // Without a total there is nothing to divide by; the earlier figures stay, or the initial 1
    // and 1.
    if (total <= 0) return;
    long long used = total - available;
    // From kB to MB, rounded down. With 16000000 kB in total and 4000000 available, 12000000 are
    // used, which gives 11718 MB and 75 percent.
    _memoryUsage = static_cast<int>(used / 1024);
    _memoryPercentage = static_cast<int>(used * 100 / total);
}

// The first ask writes the current time and later asks read it back, so the value means the first
// ask on this machine for as long as the file stays.
int64_t VestrelDesktopController::FirstInstallTime() {
    if (!FileUtils::IsFileExists(FileType::FirstInstallTime)) {
        int64_t now = Utils::TimestampMilliseconds();
        FileUtils::SaveText(FileType::FirstInstallTime, std::to_string(now));
        return now;
    }
    auto text = FileUtils::ReadText(FileType::FirstInstallTime);
    try {
        size_t used = 0;
        int64_t value = text ? std::stoll(*text, &used) : 0;
        // The whole text must be digits that stoll accepts. For "17x" it stops after 2 of 3
        // characters, so this throws and the answer is 0; an empty text makes stoll itself throw,
        // with the same result.
        if (text && used != text->size()) throw std::invalid_argument("not a number");
        return value;
    } catch (const std::exception& e) {
        VestrelLogger::LogError(engine::StrCat("FirstInstallTime.dat does not hold a time: ", e.what()));
        return 0;
    }
}

// One HTTP call with the direct path's three headers; anything but a 2xx answer is reported back
// as a failure at the next pump, a 2xx answer as delivered (so the SDK stops keeping it).
engine::BridgeValue VestrelDesktopController::NativeRequest(const engine::BridgeArgs& args) {
    std::string method = TextArg(args, 0), url = TextArg(args, 1), body = TextArg(args, 2);
    // Position 5 is the try count, sent by the wrapper as int32. If it is absent or of another
    // type, the count is 0.
    const auto* tries = args.size() > 5 ? std::get_if<int32_t>(&args[5]) : nullptr;
    int tryCount = tries ? *tries : 0;
    engine::HttpRequest http;
    http.method = method;
    http.url = url;
    http.body = body;
    http.headers = {
        {"Content-Type", "application/json"}, {"Authorization", TextArg(args, 4)}, {"App-Id", TextArg(args, 3)}};
    // The callback holds its own copies of the texts and no pointer to the controller, so it works
    // after this call has returned.
    engine::HttpClient::Current().Send(std::move(http), [method, url, body, tryCount](const engine::HttpResult& r) {
        // A 204 counts as delivered, a 302 or 500 as failed, and a network error as failed
        // whatever the status says.
        const bool delivered = !r.isNetworkError && r.status >= 200 && r.status < 300;
        engine::NativeMessages::Send(
            VestrelManifest::MessageObjectName, delivered ? "OnSucceededRequest" : "OnFailedRequest",
            Request::FailureReport(method, url, body, tryCount, static_cast<int>(r.status), r.isNetworkError));
    });
    return engine::BridgeValue{};
}

// One path for the five dialog names: the arguments are kept in order as a JSON array under
// "texts", beside the method name.
engine::BridgeValue VestrelDesktopController::Dialog(std::string_view method, const engine::BridgeArgs& args) {
    engine::Json texts = engine::Json::array();
    for (const auto& arg : args) texts.push_back(engine::BridgeValueJson(arg));
    _dialogs.Add(std::string(method), {{"texts", texts}});
    VestrelLogger::Log(engine::StrCat("Native dialog ", method, ": ", texts.dump()));
    return engine::BridgeValue{};
}

}  // namespace Vestrel
