#include "sdk/api/VestrelAPI.h"

#include "engine/core/Engine.h"
#include "engine/platform/EventJournal.h"
#include "sdk/core/SdkState.h"
#include "sdk/core/VestrelCore.h"

namespace Vestrel {

void JournalRequest(const char* what, const Vestrel::Request& request) {
    engine::Json parameters = {{"type", static_cast<int>(request.type)},
                               {"eventName", request.EventName.value_or("")},
                               {"tryCount", request.tryCount},
                               {"status", request.statusCode}};
    SdkState::Current().Journal().Append("vestrel", what, std::move(parameters));
}

VestrelAPI::VestrelAPI(std::string appId, std::string appSecret, VestrelPlugin& plugin,
                       std::vector<Vestrel::Request>& failed)
    : _appId(std::move(appId)), _appSecret(std::move(appSecret)), _plugin(plugin), _failedQueue(failed) {}

std::string VestrelAPI::BodyOf(const Vestrel::Request& request) {
    if (request.method == "GET") return {};
    try {
        engine::Json envelope = VestrelData{request.isOffline, request.isFail, request.sessionId, request.data};
        return envelope.dump();
    } catch (const std::exception& e) {
        return LoggedJsonFailure("envelope", e);
    }
}

engine::HttpRequest VestrelAPI::CreateRequest(const Vestrel::Request& request, const std::string& signature,
                                              const std::string& body) const {
    engine::HttpRequest http;
    http.method = request.method;
    http.url = request.url;
    http.body = body;
    http.headers = {{"Content-Type", "application/json"}, {"Authorization", signature}, {"App-Id", _appId}};
    return http;
}

engine::Routine VestrelAPI::Request(Vestrel::Request request) {
    VestrelLogger::Log("Request url: " + request.url);
    VestrelCore* core = VestrelCore::Instance();
    if (core && core->appSettings.isReachabilityCheckEnabled) {
        core->ShowNetworkOfflineView();
        while (!Utils::IsInternetConnected()) co_await engine::NextFrame();
    }
    request.tryCount += 1;
    request.lastTryTs = Utils::TimestampMilliseconds();
    request.isFail = request.statusCode > 0;
    request.Refresh();
    std::string body = BodyOf(request);
    std::string signature = Utils::GenerateHash(body, _appSecret);
    VestrelLogger::Log("Request payload: " + body);
    JournalRequest("send", request);
    _plugin.NativeRequest(request.method, request.url, body, _appId, signature, request.tryCount);
}

void VestrelAPI::OnNativeFailedRequest(const std::string& reqJson) {
    Vestrel::Request request;
    try {
        request = DecodeBody<Vestrel::Request>(reqJson);
        request.lastTryTs = Utils::TimestampMilliseconds();
        request.data = DecodeBody<VestrelData>(request.data).data;
    } catch (const std::exception& e) {
        VestrelLogger::LogError(e.what());
        return;
    }
    JournalRequest("failure", request);
    if (static_cast<int>(_failedQueue.size()) >= MaxFailedCount) {
        VestrelLogger::Log(engine::FormatIndexed("Failed Queue size ${0}", _failedQueue.size()));
        return;
    }
    _failedQueue.push_back(std::move(request));
}

}  // namespace Vestrel
