#pragma once
// Stand-in for the push-messaging service SDK: the registration-token and message events. A test
// delivers a token or a message (or the settings file's "messaging" token is known from the start);
// handlers hear it at the next pump of the main-thread dispatcher. A handler attached after the
// token is known hears it too, at the next pump, as the SDK replays the token to new listeners.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/storage/Json.h"

namespace engine {

class MainThreadDispatcher;

struct RemoteMessage {
    std::string from;  // the sender
    std::string messageId;
    Json data = Json::object();  // key -> text
    std::string notificationTitle;
    std::string notificationBody;
};

struct MessagingSettings {
    std::string token;  // known from the start when not empty
};

class MessagingService {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const RemoteMessage& message)>;

    explicit MessagingService(MainThreadDispatcher& dispatcher);

    void ApplySettings(const MessagingSettings& settings);

    EventHandle AttachTokenReceived(TokenHandler handler);
    void DetachTokenReceived(EventHandle handle);
    EventHandle AttachMessageReceived(MessageHandler handler);
    void DetachMessageReceived(EventHandle handle);

    // Drivers: raised to the attached handlers at the next pump.
    void DeliverToken(std::string token);
    void DeliverMessage(RemoteMessage message);
    const std::string& token() const { return _token; }

private:
    template <typename H>
    struct Entry {
        uint64_t id;
        H handler;
    };
    template <typename H>
    static bool Has(const std::vector<Entry<H>>& list, uint64_t id);

    MainThreadDispatcher& _dispatcher;
    std::vector<Entry<TokenHandler>> _tokenHandlers;
    std::vector<Entry<MessageHandler>> _messageHandlers;
    std::string _token;
    uint64_t _nextId = 0;
};

}  // namespace engine
