#pragma once
// The last N records of something that keeps happening (sounds played, voices started), oldest
// first. Its storage is taken once, at the first record; after that a new record reuses the
// oldest one's slot, so a steady game that keeps playing sounds allocates nothing for them.
//   RecentList<Play, 32> plays;
//   Play& p = plays.Push();  // the slot, still holding an old record: set every field
#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

template <typename T, size_t N>
class RecentList {
    static_assert(N > 0, "a recent list keeps at least one record");

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        const_iterator() = default;
        const_iterator(const RecentList* list, size_t index) : _list(list), _index(index) {}
        reference operator*() const { return (*_list)[_index]; }
        pointer operator->() const { return &(*_list)[_index]; }
        const_iterator& operator++() {
            ++_index;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++_index;
            return before;
        }
        bool operator==(const const_iterator& other) const { return _index == other._index; }

    private:
        const RecentList* _list = nullptr;
        size_t _index = 0;
    };

    // The slot of a new last record: a fresh one while the list grows, then the oldest one's.
    T& Push() {
        if (_slots.size() < N) {
            if (_slots.capacity() == 0) _slots.reserve(N);
            return _slots.emplace_back();
        }
        T& slot = _slots[_head];
        _head = (_head + 1) % N;
        return slot;
    }
    void push_back(T value) { Push() = std::move(value); }

    size_t size() const { return _slots.size(); }
    bool empty() const { return _slots.empty(); }
    // 0 is the oldest.
    const T& operator[](size_t i) const { return _slots[(_head + i) % _slots.size()]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size() - 1]; }
    T& back() { return _slots[(_head + size() - 1) % _slots.size()]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }
    void clear() {
        _slots.clear();
        _head = 0;
    }

private:
    std::vector<T> _slots;
    size_t _head = 0;  // the oldest slot once the list is full
};

}  // namespace engine
