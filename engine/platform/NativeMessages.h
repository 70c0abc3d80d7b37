#pragma once
// Messages from the native side to a scene object by name (the mobile engine's "send message"
// from Java): object name, handler name, one text. Any thread may send; the message is handed to
// the main thread and delivered at the next dispatcher pump to the first active object of that
// name, whose components that implement NativeMessageReceiver are asked in turn. An unknown
// object or handler gives one warning naming both.
//
//   engine::NativeMessages::Send("Vestrel", "OnFailedRequest", json);  // any thread
//
// Send is the native side's one process-wide entry: it reaches the engine whose NativeMessages
// was made last (as there is one native side per process); the receivers are per engine.
#include <string>
#include <string_view>

#include "engine/core/Subsystem.h"

namespace engine {

class Engine;
class MainThreadDispatcher;

class NativeMessageReceiver {
public:
    virtual ~NativeMessageReceiver() = default;
    // False when this receiver has no handler of that name.
    virtual bool ReceiveNativeMessage(std::string_view handler, const std::string& text) = 0;
};

class NativeMessages final : public Subsystem {
public:
    explicit NativeMessages(Engine& engine);
    ~NativeMessages() override;

    // The current engine's channel (created on first use). Main thread only.
    static NativeMessages& Current();

    // Any thread. False when no engine listens.
    static bool Send(std::string objectName, std::string handler, std::string text);

    // Main thread: delivers at once. False (with the warning) when nothing took it.
    bool Deliver(const std::string& objectName, std::string_view handler, const std::string& text);

    uint32_t stages() const override { return 0; }
    void Run(FrameStage) override {}
};

}  // namespace engine
