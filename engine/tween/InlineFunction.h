/*
 * Stores a callable of any type behind two function pointers, one that calls it and one that moves
 * or destroys it. Emplace picks both while the concrete type is still known, and later operations
 * go through them without knowing it. The buffer holds either the functor itself or a pointer to
 * it on the heap. Null pointers mean empty, and then the buffer's bytes mean nothing.
 */
#pragma once
// A move-only callable that keeps small functors inside itself, so storing a lambda that captures
// a few pointers allocates nothing. Bigger functors fall back to the heap.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <typename Signature, size_t Size = 32>
class InlineFunction;

template <typename R, typename... A, size_t Size>
class InlineFunction<R(A...), Size> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}

    // InlineFunction itself is excluded so that a move goes to the move constructor and does not
    // wrap one wrapper in another.
    template <typename F, typename D = std::decay_t<F>,
              typename = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, A...>>>
    InlineFunction(F&& f) {
        Emplace<D>(std::forward<F>(f));
    }

    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            // TakeFrom builds over the buffer without destroying what is there, so the old functor
            // has to go first.
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return _invoke != nullptr; }
    // Calls through a null pointer when empty, so test with operator bool first. The const_cast
    // lets a const wrapper run a functor that changes its own state.
    R operator()(A... args) const { return _invoke(const_cast<void*>(static_cast<const void*>(_buffer)), args...); }

    void Reset() {
        if (_manage) _manage(Op::Destroy, _buffer, nullptr);
        _invoke = nullptr;
        _manage = nullptr;
    }

    // True when the functor lives on the heap (too big, or not nothrow-movable).
    bool onHeap() const { return _onHeap; }

    template <typename D>
    static constexpr bool FitsInline() {
        // The nothrow test matters because the wrapper's own moves are noexcept.
        return sizeof(D) <= Size && alignof(D) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<D>;
    }

private:
    enum class Op { MoveTo, Destroy };
    using Invoker = R (*)(void*, A...);
    using Manager = void (*)(Op, void* self, void* destination);

    template <typename D, typename F>
    void Emplace(F&& f) {
        if constexpr (FitsInline<D>()) {
            ::new (static_cast<void*>(_buffer)) D(std::forward<F>(f));
            _invoke = [](void* p, A... args) -> R { return (*static_cast<D*>(p))(args...); };
            _manage = [](Op op, void* self, void* destination) {
                D* d = static_cast<D*>(self);
                if (op == Op::MoveTo) ::new (destination) D(std::move(*d));
                // Runs for both operations: a move also ends the source object.
                d->~D();
            };
        } else {
            D* heap = new D(std::forward<F>(f));
            ::new (static_cast<void*>(_buffer)) D*(heap);
            _onHeap = true;
            _invoke = [](void* p, A... args) -> R { return (**static_cast<D**>(p))(args...); };
            _manage = [](Op op, void* self, void* destination) {
                D** d = static_cast<D**>(self);
                // Only the pointer changes hands, so the functor keeps its address.
                if (op == Op::MoveTo)
                    ::new (destination) D*(*d);
                else
                    delete *d;
            };
        }
    }

    void TakeFrom(InlineFunction& other) {
        if (!other._manage) return;
        other._manage(Op::MoveTo, other._buffer, _buffer);
        _invoke = other._invoke;
        _manage = other._manage;
        _onHeap = other._onHeap;
        // The source's functor is already gone or handed over; clearing these stops its destructor
        // from destroying it again.
        other._invoke = nullptr;
        other._manage = nullptr;
        other._onHeap = false;
    }

    alignas(std::max_align_t) unsigned char _buffer[Size];
    Invoker _invoke = nullptr;
    Manager _manage = nullptr;
    bool _onHeap = false;
};

}  // namespace engine
