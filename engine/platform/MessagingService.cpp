/*
 * Keeps handler lists keyed by id and turns each delivery into an action on the dispatcher, so
 * handlers run inside a pump and not inside the deliver call. The last token is stored for late
 * listeners, while messages are not. The queued actions capture `this`, so the service must still
 * exist when they run.
 */
#include "engine/platform/MessagingService.h"

#include <algorithm>

#include "engine/platform/MainThreadDispatcher.h"

namespace engine {

MessagingService::MessagingService(MainThreadDispatcher& dispatcher) : _dispatcher(dispatcher) {}

void MessagingService::ApplySettings(const MessagingSettings& settings) {
    if (!settings.token.empty()) _token = settings.token;
}

template <typename H>
bool MessagingService::Has(const std::vector<Entry<H>>& list, uint64_t id) {
    return std::any_of(list.begin(), list.end(), [id](const Entry<H>& e) { return e.id == id; });
}

EventHandle MessagingService::AttachTokenReceived(TokenHandler handler) {
    // Ids start at 1 and are not reused, so a queued action can tell if its handler is still
    // attached.
    uint64_t id = ++_nextId;
    _tokenHandlers.push_back({id, std::move(handler)});
    if (!_token.empty()) {
        _dispatcher.Enqueue([this, id, token = _token] {
            for (const auto& entry : _tokenHandlers) {
                if (entry.id != id) continue;
                TokenHandler handler = entry.handler;  // the handler may detach itself
                if (handler) handler(token);
                return;
            }
        });
    }
    return EventHandle{id};
}

void MessagingService::DetachTokenReceived(EventHandle handle) {
    std::erase_if(_tokenHandlers, [&](const auto& e) { return e.id == handle.id; });
}

EventHandle MessagingService::AttachMessageReceived(MessageHandler handler) {
    uint64_t id = ++_nextId;
    _messageHandlers.push_back({id, std::move(handler)});
    return EventHandle{id};
}

void MessagingService::DetachMessageReceived(EventHandle handle) {
    std::erase_if(_messageHandlers, [&](const auto& e) { return e.id == handle.id; });
}

void MessagingService::DeliverToken(std::string token) {
    // Stored before the pump, so a handler attached in between queues its own replay; leaving it
    // out of `ids` keeps it from hearing the token twice.
    _token = token;
    // The handlers attached now hear it; one attached before the pump gets its own replay.
    std::vector<uint64_t> ids;
    for (auto& entry : _tokenHandlers) ids.push_back(entry.id);
    _dispatcher.Enqueue([this, ids = std::move(ids), token = std::move(token)] {
        // A copy is walked because handlers may attach or detach during the raise and so change
        // the list.
        auto handlers = _tokenHandlers;
        for (auto& entry : handlers) {
            bool listed = std::find(ids.begin(), ids.end(), entry.id) != ids.end();
            if (listed && Has(_tokenHandlers, entry.id) && entry.handler) entry.handler(token);
        }
    });
}

void MessagingService::DeliverMessage(RemoteMessage message) {
    // The list is read at the pump, so a handler attached after this call but before then hears
    // the message too.
    _dispatcher.Enqueue([this, message = std::move(message)] {
        // A handler detached before its turn (also during this raise) is skipped.
        auto handlers = _messageHandlers;
        for (auto& entry : handlers)
            if (Has(_messageHandlers, entry.id) && entry.handler) entry.handler(message);
    });
}

}  // namespace engine
