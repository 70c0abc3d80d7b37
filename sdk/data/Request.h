#pragma once
// One call to the back-end as it waits in the queue, the failed list and the queue file.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "sdk/data/BasePayload.h"
#include "sdk/data/RequestType.h"

namespace Vestrel {

struct Request {
    RequestType type = RequestType::Health;
    std::string method;
    std::string url;
    int tryCount = 0;
    int statusCode = 0;
    bool isOffline = false;
    bool isFail = false;
    int64_t lastTryTs = 0;
    int64_t sessionId = 0;
    std::string data;

    // Not written: a request read back has neither.
    std::optional<std::string> EventName;
    std::shared_ptr<BasePayload> Data;

    static Request New(RequestType type, std::shared_ptr<BasePayload> payload, std::string method);
    // New session id; the payload's refresh and text when it has one.
    void Refresh();
    std::string ToString() const;

    // The native part's report of a send, failed or delivered (its type read from the address).
    static std::string FailureReport(const std::string& method, const std::string& url, const std::string& body,
                                     int tryCount, int statusCode, bool isOffline);
};

template <typename BasicJson>
void to_json(BasicJson& json, const Request& r) {
    json = BasicJson{{"type", static_cast<int>(r.type)},
                     {"method", r.method},
                     {"url", r.url},
                     {"tryCount", r.tryCount},
                     {"statusCode", r.statusCode},
                     {"isOffline", r.isOffline},
                     {"isFail", r.isFail},
                     {"lastTryTs", r.lastTryTs},
                     {"sessionId", r.sessionId},
                     {"data", r.data}};
}

template <typename BasicJson>
void from_json(const BasicJson& json, Request& r) {
    if (!json.is_object()) throw std::invalid_argument("Request is read from an object");
    auto read = [&](const char* key, auto& out) {
        if (auto it = json.find(key); it != json.end()) it->get_to(out);
    };
    int type = static_cast<int>(r.type);
    read("type", type);
    r.type = static_cast<RequestType>(type);
    read("method", r.method);
    read("url", r.url);
    read("tryCount", r.tryCount);
    read("statusCode", r.statusCode);
    read("isOffline", r.isOffline);
    read("isFail", r.isFail);
    read("lastTryTs", r.lastTryTs);
    read("sessionId", r.sessionId);
    read("data", r.data);
}

}  // namespace Vestrel
