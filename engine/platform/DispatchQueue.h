#pragma once
// The thread-safe queue behind the main-thread dispatcher. Another thread keeps a shared_ptr to it
// (MainThreadDispatcher::queue()), so an enqueue after the engine is gone is dropped, not a crash.
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class DispatchQueue {
public:
    using Action = std::function<void()>;

    // Any thread. False when the action is empty or the engine that pumped this queue is gone.
    bool Enqueue(Action action);
    // Main thread: everything queued so far, in queue order; later enqueues wait for the next take.
    std::vector<Action> TakeAll();
    size_t pendingCount() const;
    // The engine is going away: drop what is queued and refuse what comes.
    void Close();
    bool closed() const;

private:
    mutable std::mutex _mutex;
    std::vector<Action> _actions;
    bool _closed = false;
};

}  // namespace engine
