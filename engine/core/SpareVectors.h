#pragma once
// Storage of the lists that come and go with scene objects (a game object's components, a
// transform's children): a list given back keeps its buffer for the next object, so a copy made
// after one was destroyed grows none. Process-wide, as the blocks behind the objects are; at most
// kMaxSpares lists of at most kMaxCapacity elements are kept, longer ones are freed as usual. Under
// AddressSanitizer none is kept, so a list read after its object was freed is still caught.
#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

template <typename T>
class SpareVectors {
public:
    static constexpr std::size_t kMaxSpares = 4096;
    static constexpr std::size_t kMaxCapacity = 64;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kKeep = false;
#else
    static constexpr bool kKeep = true;
#endif

    // An empty list, holding the buffer of one given back earlier when there is one.
    static std::vector<T> Take() {
        Store& store = TheStore();
        std::lock_guard<std::mutex> guard(store.lock);
        if (store.spares.empty()) return {};
        std::vector<T> list = std::move(store.spares.back());
        store.spares.pop_back();
        return list;
    }

    // Empties `list` and keeps its buffer for a later Take; `list` is left without one.
    static void Give(std::vector<T>& list) noexcept {
        list.clear();
        if (!kKeep || list.capacity() == 0 || list.capacity() > kMaxCapacity) return;
        Store& store = TheStore();
        std::lock_guard<std::mutex> guard(store.lock);
        if (store.spares.size() >= kMaxSpares) return;
        if (store.spares.capacity() == store.spares.size()) store.spares.reserve(kMaxSpares);
        store.spares.push_back(std::move(list));
    }

    static std::size_t spareCount() {
        Store& store = TheStore();
        std::lock_guard<std::mutex> guard(store.lock);
        return store.spares.size();
    }

private:
    struct Store {
        std::mutex lock;
        std::vector<std::vector<T>> spares;
    };
    // Never torn down: objects of static engines may still give lists back at exit.
    static Store& TheStore() {
        static Store& store = *new Store;
        return store;
    }
};

}  // namespace engine
