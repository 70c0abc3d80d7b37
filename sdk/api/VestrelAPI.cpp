/*
 * Sends requests through the native bridge and matches the bridge's later reports to them. Request
 * lists a send as in flight, optionally waits for a network, then signs the envelope and hands it
 * over. A failure or success report is decoded, stripped of its envelope and used to take the
 * matching entry off that list. Failed requests then move to a queue shared with the owner, up to
 * a fixed limit.
 */
#include "sdk/api/VestrelAPI.h"

#include "engine/core/Engine.h"
#include "engine/platform/EventJournal.h"
#include "sdk/data/VestrelCoreFacts.h"
#include "sdk/state/SdkState.h"

namespace Vestrel {

void JournalRequest(const char* what, const Vestrel::Request& request) {
    engine::Json parameters = {{"type", static_cast<int>(request.type)},
                               {"eventName", request.EventName.value_or("")},
                               {"tryCount", request.tryCount},
                               {"status", request.statusCode}};
    SdkState::Current().Journal().Append("vestrel", what, std::move(parameters));
}

// The plugin and the failed queue are kept as references, so both must outlive this object.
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

// The signature must have been made from exactly this body, as nothing is computed again here.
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
    const uint64_t send = _nextSend++;
    // Listed before the wait, so inFlight() also shows a request that is still waiting for a
    // network.
    _inFlight.emplace_back(send, request);
    VestrelCoreFacts* core = VestrelCoreFacts::Current();
    if (core && core->appSettings.isReachabilityCheckEnabled) {
        core->ShowNetworkOfflineView();
        while (!Utils::IsInternetConnected()) co_await engine::NextFrame();
    }
    request.tryCount += 1;
    request.lastTryTs = Utils::TimestampMilliseconds();
    // A retry carrying an earlier status such as 500 is marked as failed; a first send with status
    // 0 is not. The envelope includes this mark, so it must be set before BodyOf runs.
    request.isFail = request.statusCode > 0;
    request.Refresh();
    std::string body = BodyOf(request);
    std::string signature = Utils::GenerateHash(body, _appSecret);
    VestrelLogger::Log("Request payload: " + body);
    // Found again by number, because the list may have changed during the wait. The refreshed copy
    // must be stored before the native call, since reports are matched on the address and payload
    // as sent.
    for (auto& [id, waiting] : _inFlight)
        if (id == send) waiting = request;
    JournalRequest("send", request);
    _plugin.NativeRequest(request.method, request.url, body, _appId, signature, request.tryCount);
}

std::optional<Vestrel::Request> VestrelAPI::ReadReport(const std::string& reqJson) {
    try {
        Vestrel::Request request = DecodeBody<Vestrel::Request>(reqJson);
        request.lastTryTs = Utils::TimestampMilliseconds();
        // The report's data holds the whole envelope. Only the inner payload is kept, so that
        // SameSend can match it and BodyOf would not wrap it twice on another send.
        request.data = DecodeBody<VestrelData>(request.data).data;
        return request;
    } catch (const std::exception& e) {
        VestrelLogger::LogError(e.what());
        return std::nullopt;
    }
}

// Takes the first match in send order, so of two identical sends each report removes just one.
std::optional<Vestrel::Request> VestrelAPI::Answered(const Vestrel::Request& report) {
    for (auto it = _inFlight.begin(); it != _inFlight.end(); ++it) {
        if (!SameSend(it->second, report)) continue;
        Vestrel::Request sent = std::move(it->second);
        _inFlight.erase(it);
        return sent;
    }
    return std::nullopt;
}

std::vector<Vestrel::Request> VestrelAPI::inFlight() const {
    std::vector<Vestrel::Request> sent;
    sent.reserve(_inFlight.size());
    for (const auto& [id, request] : _inFlight) sent.push_back(request);
    return sent;
}

void VestrelAPI::OnNativeFailedRequest(const std::string& reqJson) {
    std::optional<Vestrel::Request> read = ReadReport(reqJson);
    if (!read) return;
    Vestrel::Request request = std::move(*read);
    // The result is ignored: a report that matches no entry is still queued.
    Answered(request);
    JournalRequest("failure", request);
    // With 249 entries the request still goes in as the 250th; from 250 on it is logged and
    // dropped.
    if (static_cast<int>(_failedQueue.size()) >= MaxFailedCount) {
        VestrelLogger::Log(engine::FormatIndexed("Failed Queue size ${0}", _failedQueue.size()));
        return;
    }
    _failedQueue.push_back(std::move(request));
}

std::optional<Vestrel::Request> VestrelAPI::OnNativeSucceededRequest(const std::string& reqJson) {
    std::optional<Vestrel::Request> read = ReadReport(reqJson);
    if (!read) return std::nullopt;
    // Returns the stored request and not the report's version of it.
    std::optional<Vestrel::Request> sent = Answered(*read);
    if (!sent) VestrelLogger::LogWarning("A delivered request was not in flight: " + read->url);
    return sent;
}

}  // namespace Vestrel
