#pragma once
// Registration lists of weak handles, as subsystems keep their components.
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

// Adds the item once.
template <typename T>
void AddUnique(std::vector<Ref<T>>& list, T& item) {
    Ref<T> ref(&item);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

// Removes the item, and any entry whose target is gone.
template <typename T>
void RemoveAndPrune(std::vector<Ref<T>>& list, T& item) {
    Ref<T> ref(&item);
    std::erase_if(list, [&](const Ref<T>& r) { return r == ref || !r; });
}

// Calls `step` for each item still there and active and enabled, walking a copy: a step may
// register, enable or disable others. The copy's buffer is kept between calls, so a subsystem's
// frame allocates nothing; a walk started from inside a step copies into a list of its own.
template <typename T, typename F>
void ForEachRunning(const std::vector<Ref<T>>& list, F&& step) {
    static thread_local std::vector<Ref<T>> kept;
    static thread_local bool walking = false;
    std::vector<Ref<T>> own;
    std::vector<Ref<T>>& copy = walking ? own : kept;
    const bool outer = !walking;
    walking = true;
    copy.assign(list.begin(), list.end());
    for (const Ref<T>& ref : copy)
        if (T* item = ref.Get(); item && item->isActiveAndEnabled()) step(*item);
    copy.clear();
    if (outer) walking = false;
}

}  // namespace engine
