#include "engine/platform/TextRing.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr size_t kFirstBytes = 32 * 1024;

}  // namespace

void TextRing::Push(std::string_view text) {
    if (_capacity == 0) return;
    if (_spans.empty()) _spans.resize(_capacity);
    if (_count == _capacity) {
        _head = (_head + 1) % _capacity;
        --_count;
    }
    if (_end + text.size() > _bytes.size()) MakeRoom(text.size());
    if (!text.empty()) std::memcpy(_bytes.data() + _end, text.data(), text.size());
    _spans[(_head + _count) % _capacity] = Span{_end, text.size()};
    ++_count;
    _end += text.size();
    ++_pushed;
}

// Moves the live texts to the front; grows when that leaves less than half free, so a move
// happens once per half a buffer of texts pushed.
void TextRing::MakeRoom(size_t length) {
    const size_t start = _count ? _spans[_head].offset : _end;
    if (start > 0) {
        std::memmove(_bytes.data(), _bytes.data() + start, _end - start);
        for (size_t i = 0; i < _count; ++i) _spans[(_head + i) % _capacity].offset -= start;
        _end -= start;
    }
    if (_end + length > _bytes.size() / 2)
        _bytes.resize(std::max({kFirstBytes, 2 * _bytes.size(), 2 * (_end + length)}));
}

std::string_view TextRing::operator[](size_t i) const {
    const Span& span = _spans[(_head + i) % _capacity];
    return std::string_view(_bytes.data() + span.offset, span.length);
}

void TextRing::Clear() {
    _head = _count = _end = 0;
    _pushed = 0;
}

}  // namespace engine
