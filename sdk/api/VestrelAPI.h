#pragma once
// The two ways a call leaves: the native path (events, the user update) hands the signed envelope
// to the bridge and awaits nothing; the direct path (open, health) posts over the engine's HTTP
// client and awaits the answer. Failure reports of the native path land in the failed list the
// core shares with this object. A native-path request stays in `inFlight()` from its send until
// the native part reports it failed or succeeded, so a quit or a focus loss in between saves it
// instead of losing it; a request is known by its address and payload text as sent.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Strings.h"
#include "engine/net/HttpClient.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Waits.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonConvert.h"
#include "sdk/bridge/VestrelPlugin.h"
#include "sdk/data/OpenResponse.h"
#include "sdk/data/Request.h"
#include "sdk/data/VestrelData.h"
#include "sdk/state/VestrelLogger.h"
#include "sdk/utils/Utils.h"

namespace Vestrel {

class VestrelAPI {
public:
    static constexpr int MaxFailedCount = 250;

    VestrelAPI(std::string appId, std::string appSecret, VestrelPlugin& plugin, std::vector<Vestrel::Request>& failed);

    const std::string& AppId() const { return _appId; }
    const std::string& AppSecret() const { return _appSecret; }

    // The envelope of a request ("" for a GET).
    static std::string BodyOf(const Vestrel::Request& request);
    engine::HttpRequest CreateRequest(const Vestrel::Request& request, const std::string& signature,
                                      const std::string& body) const;

    // The native path.
    engine::Routine Request(Vestrel::Request request);

    // What `onError` gets when no back-end address is set and nothing was sent.
    static constexpr std::string_view kNoBackEnd = "No back-end address";

    // The direct path: `onResponse` gets any answer that is neither a connection nor a protocol
    // error; `onError` gets "Request Error" for those, or the decode message.
    template <typename T>
    engine::Routine RequestWithResponse(Vestrel::Request request, std::function<void(const Response<T>&)> onResponse,
                                        std::function<void(const std::string&)> onError);

    void OnNativeFailedRequest(const std::string& reqJson);
    // The native part's report of a delivered request (the failure report's shape): the request
    // as it was in flight, or none (logged) when the report does not read or names nothing sent.
    std::optional<Vestrel::Request> OnNativeSucceededRequest(const std::string& reqJson);

    // Sent on the native path and not answered yet, in send order.
    std::vector<Vestrel::Request> inFlight() const;
    // The same send: the address and the payload text.
    static bool SameSend(const Vestrel::Request& a, const Vestrel::Request& b) {
        return a.url == b.url && a.data == b.data;
    }

private:
    std::string _appId;
    std::string _appSecret;
    VestrelPlugin& _plugin;
    std::vector<Vestrel::Request>& _failedQueue;
    // Keyed by a number of this object, as a send's text is final only after its wait for a network.
    std::vector<std::pair<uint64_t, Vestrel::Request>> _inFlight;
    uint64_t _nextSend = 1;

    // The request of a report with its envelope unwrapped, or none (logged).
    static std::optional<Vestrel::Request> ReadReport(const std::string& reqJson);
    // Takes the matching request out of the in-flight list.
    std::optional<Vestrel::Request> Answered(const Vestrel::Request& report);
};

// An answer body as T through the depth-checked reader; throws with the reason (never the text).
template <typename T>
T DecodeBody(const std::string& body) {
    std::string reason;
    auto json = engine::TryParseJson(body, &reason);
    if (!json) throw std::invalid_argument("The answer is refused: " + reason);
    return json->template get<T>();
}

// The journal line of a send or a failure report (never a secret nor a signature).
void JournalRequest(const char* what, const Vestrel::Request& request);

template <typename T>
engine::Routine VestrelAPI::RequestWithResponse(Vestrel::Request request,
                                                std::function<void(const Response<T>&)> onResponse,
                                                std::function<void(const std::string&)> onError) {
    // Without a back-end address (said once where it is read) nothing is sent, and that is no error.
    if (request.url.empty()) {
        if (onError) onError(std::string(kNoBackEnd));
        co_return;
    }
    VestrelLogger::Log("Request url: " + request.url);
    request.Refresh();
    std::string body = BodyOf(request);
    std::string signature = Utils::GenerateHash(body, _appSecret);
    engine::HttpRequest http = CreateRequest(request, signature, body);
    VestrelLogger::Log("Request payload: " + body);
    // Shared with the callback, which may outlive this routine.
    auto result = std::make_shared<std::optional<engine::HttpResult>>();
    engine::HttpClient::Current().Send(std::move(http), [result](const engine::HttpResult& r) { *result = r; });
    const std::optional<engine::HttpResult>* answer = result.get();
    co_await engine::WaitUntil([answer] { return answer->has_value(); });
    const engine::HttpResult& r = **result;
    std::string text = r.isNetworkError ? r.error : r.body;
    VestrelLogger::Log(engine::StrCat("Response url ", request.url, ": ", text));
    if (r.isNetworkError || r.isHttpError) {
        std::string error = r.isNetworkError ? r.error : engine::StrCat("HTTP/1.1 ", r.status);
        VestrelLogger::LogError(engine::StrCat("Request Error: ", error, "\nUrl: ", request.url));
        if (onError) onError("Request Error");
        co_return;
    }
    try {
        Response<T> response;
        response.responseCode = r.status;
        response.message = r.error;
        if (!r.body.empty()) response.data = DecodeBody<T>(r.body);
        if (onResponse) onResponse(response);
    } catch (const std::exception& e) {
        VestrelLogger::LogException(e);
        if (onError) onError(e.what());
    }
}

}  // namespace Vestrel
