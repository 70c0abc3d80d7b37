#pragma once
// The two ways a call leaves: the native path (events, the user update) hands the signed envelope
// to the bridge and awaits nothing; the direct path (open, health) posts over the engine's HTTP
// client and awaits the answer. Failure reports of the native path land in the failed list the
// core shares with this object.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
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
#include "sdk/utils/Utils.h"
#include "sdk/utils/VestrelLogger.h"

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

    // The direct path: `onResponse` gets any answer that is neither a connection nor a protocol
    // error; `onError` gets "Request Error" for those, or the decode message.
    template <typename T>
    engine::Routine RequestWithResponse(Vestrel::Request request, std::function<void(const Response<T>&)> onResponse,
                                        std::function<void(const std::string&)> onError);

    void OnNativeFailedRequest(const std::string& reqJson);

private:
    std::string _appId;
    std::string _appSecret;
    VestrelPlugin& _plugin;
    std::vector<Vestrel::Request>& _failedQueue;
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
