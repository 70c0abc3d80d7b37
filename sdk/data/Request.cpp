/*
 * Builds back-end calls and keeps their text current. New takes the address, session id and
 * payload text at the moment of the call, and Refresh takes the last two again later. The payload
 * object stays beside its text, so a call made in this run can be rebuilt while one read back from
 * JSON keeps its stored text.
 */
#include "sdk/data/Request.h"

#include "sdk/data/EventPayload.h"
#include "sdk/data/SessionUtils.h"
#include "sdk/data/VestrelAPIEnvironment.h"
#include "sdk/state/VestrelLogger.h"

namespace Vestrel {

Request Request::New(RequestType type, std::shared_ptr<BasePayload> payload, std::string method) {
    Request request;
    request.type = type;
    request.method = std::move(method);
    request.url = VestrelAPIEnvironment::RequestUrl(type);
    request.sessionId = SessionUtils::Instance().SessionId();
    if (payload) {
        request.data = payload->ToJson();
        if (auto* event = dynamic_cast<EventPayload*>(payload.get())) request.EventName = event->eventName;
    }
    request.Data = std::move(payload);
    return request;
}

void Request::Refresh() {
    try {
        int64_t session = SessionUtils::Instance().SessionId();
        // Both new values are made in locals first: if the payload throws, sessionId and data keep
        // their old, matching values. Without a payload only the session id changes.
        std::string text = data;
        if (Data) {
            Data->Refresh();
            text = Data->ToJson();
        }
        sessionId = session;
        data = std::move(text);
    } catch (const std::exception& e) {
        VestrelLogger::LogException(e);
    }
}

std::string Request::ToString() const {
    engine::Json json = *this;
    return json.dump();
}

std::string Request::FailureReport(const std::string& method, const std::string& url, const std::string& body,
                                   int tryCount, int statusCode, bool isOffline) {
    Request report;
    // An address with no known ending is reported as Health. The fields not set here, such as
    // sessionId and lastTryTs, go out as their defaults.
    report.type = VestrelAPIEnvironment::TypeOfUrl(url);
    report.method = method;
    report.url = url;
    report.data = body;
    report.tryCount = tryCount;
    report.statusCode = statusCode;
    report.isOffline = isOffline;
    return report.ToString();
}

}  // namespace Vestrel
