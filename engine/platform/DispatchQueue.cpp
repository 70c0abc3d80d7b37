/*
 * Collects callables from several threads under one mutex and hands them over as a batch, so these
 * methods run and destroy queued actions only outside the lock.
 */
#include "engine/platform/DispatchQueue.h"

#include <utility>

namespace engine {

bool DispatchQueue::Enqueue(Action action) {
    if (!action) return false;
    std::lock_guard lock(_mutex);
    if (_closed) return false;
    _actions.push_back(std::move(action));
    return true;
}

std::vector<DispatchQueue::Action> DispatchQueue::TakeAll() {
    std::vector<Action> taken;
    std::lock_guard lock(_mutex);
    // The swap empties the queue in constant time, and an action that enqueues another while the
    // batch runs adds to the next batch.
    taken.swap(_actions);
    return taken;
}

size_t DispatchQueue::pendingCount() const {
    std::lock_guard lock(_mutex);
    return _actions.size();
}

void DispatchQueue::Close() {
    std::vector<Action> dropped;
    {
        std::lock_guard lock(_mutex);
        _closed = true;
        dropped.swap(_actions);
    }
    // Destroyed after the lock is released, in case a capture's destructor enqueues.
}

bool DispatchQueue::closed() const {
    std::lock_guard lock(_mutex);
    return _closed;
}

}  // namespace engine
