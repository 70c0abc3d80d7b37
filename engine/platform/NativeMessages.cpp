/*
 * Carries a message from `Send`, on any thread, through the registered dispatcher queue to
 * `Deliver` on the main thread. The one process-wide slot holds only a weak reference to that
 * queue, guarded by a mutex because the constructor and senders may touch it from different
 * threads.
 */
#include "engine/platform/NativeMessages.h"

#include <cassert>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/DispatchQueue.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace engine {
namespace {

// The queue of the engine that listens; the engine's dispatcher closes it when it goes.
struct Channel {
    std::mutex mutex;
    std::weak_ptr<DispatchQueue> queue;
};

Channel& TheChannel() {
    static Channel channel;
    return channel;
}

}  // namespace

NativeMessages::NativeMessages(Engine& engine) {
    auto queue = engine.GetSubsystem<MainThreadDispatcher>().queue();
    Channel& channel = TheChannel();
    std::lock_guard lock(channel.mutex);
    // Overwrites an earlier engine's queue, so the engine made last gets the messages.
    channel.queue = queue;
}

NativeMessages::~NativeMessages() = default;

NativeMessages& NativeMessages::Current() {
    Engine* engine = Engine::Current();
    assert(engine && "native messages need a running engine");
    return engine->GetSubsystem<NativeMessages>();
}

bool NativeMessages::Send(std::string objectName, std::string handler, std::string text) {
    std::shared_ptr<DispatchQueue> queue;
    {
        Channel& channel = TheChannel();
        std::lock_guard lock(channel.mutex);
        queue = channel.queue.lock();
    }
    // The strong reference taken above keeps the queue alive for the enqueue, after the mutex is
    // released.
    if (!queue) return false;
    return queue->Enqueue([objectName = std::move(objectName), handler = std::move(handler), text = std::move(text)] {
        // Checked at the pump, since `Current` asserts that an engine is running; the result of
        // `Deliver` does not reach the sender.
        if (Engine::Current()) NativeMessages::Current().Deliver(objectName, handler, text);
    });
}

bool NativeMessages::Deliver(const std::string& objectName, std::string_view handler, const std::string& text) {
    if (GameObject* target = GameObject::Find(objectName)) {
        for (auto& component : target->components()) {
            auto* receiver = dynamic_cast<NativeMessageReceiver*>(component.get());
            // A receiver that answers false passes the turn to the next component.
            if (receiver && receiver->ReceiveNativeMessage(handler, text)) return true;
        }
    }
    Log::Warning(
        StrCat("Native message not delivered: no object \"", objectName, "\" with a handler \"", handler, "\"."));
    return false;
}

}  // namespace engine
