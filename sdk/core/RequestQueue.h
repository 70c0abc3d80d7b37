#pragma once
// The requests waiting for the next send, first in first out. A vector whose consumed front is
// reused: once it has held a frame's worth of events, queuing one allocates nothing (a deque
// allocated a block every few events).
#include <cstddef>
#include <utility>
#include <vector>

#include "sdk/data/Request.h"

namespace Vestrel {

class RequestQueue {
public:
    using const_iterator = std::vector<Request>::const_iterator;

    bool empty() const { return _head == _items.size(); }
    size_t size() const { return _items.size() - _head; }
    const_iterator begin() const { return _items.begin() + static_cast<std::ptrdiff_t>(_head); }
    const_iterator end() const { return _items.end(); }

    Request& front() { return _items[_head]; }
    const Request& front() const { return _items[_head]; }

    void push_back(Request request) {
        // Full with a consumed front: slide the waiting ones down instead of growing.
        if (_head > 0 && _items.size() == _items.capacity()) Compact();
        _items.push_back(std::move(request));
    }
    void pop_front() {
        _items[_head] = Request();
        if (++_head == _items.size()) clear();
    }
    void clear() {
        _items.clear();
        _head = 0;
    }

private:
    void Compact() {
        _items.erase(_items.begin(), _items.begin() + static_cast<std::ptrdiff_t>(_head));
        _head = 0;
    }

    std::vector<Request> _items;
    size_t _head = 0;
};

}  // namespace Vestrel
