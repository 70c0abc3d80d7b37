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

}  // namespace engine
