#pragma once
// The last `capacity` texts pushed, oldest first, in storage kept from push to push: once it has
// grown to what the texts need, a push allocates nothing (the records of the stand-ins and the
// journals take a call or an event in a steady frame this way). Not thread-safe.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextRing {
public:
    explicit TextRing(size_t capacity) : _capacity(capacity) {}

    // Keeps `text`, dropping the oldest when full.
    void Push(std::string_view text);
    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    // 0 is the oldest; valid until the next Push or Clear.
    std::string_view operator[](size_t i) const;
    // Texts pushed since the ring was made (or cleared), dropped ones included.
    uint64_t pushed() const { return _pushed; }
    void Clear();

private:
    struct Span {
        size_t offset = 0;
        size_t length = 0;
    };
    void MakeRoom(size_t length);

    size_t _capacity;
    std::vector<Span> _spans;  // a ring: _head is the oldest
    size_t _head = 0;
    size_t _count = 0;
    std::string _bytes;
    size_t _end = 0;  // bytes in use, from the oldest's offset
    uint64_t _pushed = 0;
};

}  // namespace engine
