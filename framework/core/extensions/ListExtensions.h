#pragma once
// Sequence helpers: random picks, shuffles, min/max by key, chunks. Random picks use the engine's
// seedable generator.
#include <algorithm>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace ZorvStudio {

class ListExtensions {
public:
    template <typename Seq, typename F>
    static void ForEach(Seq& sequence, F&& action) {
        for (auto& item : sequence) action(item);
    }

    template <typename Seq>
    static bool IsNullOrEmpty(const Seq* sequence) {
        return !sequence || std::begin(*sequence) == std::end(*sequence);
    }

    template <typename T>
    static const T& RandomElement(const std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Cannot get a random element from an empty list");
        return list[RandomIndex(list.size())];
    }

    // Picks among the elements that are not excluded; returns a copy since the pick is a new list.
    template <typename T>
    static T RandomElement(const std::vector<T>& list, const std::vector<T>& excluded) {
        if (list.empty()) throw std::out_of_range("Cannot get a random element from an empty list");
        return RandomElement(CollectAllowedElements(list, excluded));
    }

    template <typename T>
    static std::vector<T> CollectAllowedElements(const std::vector<T>& list, const std::vector<T>& excluded) {
        if (list.empty()) throw std::out_of_range("Cannot collect from an empty list");
        std::vector<T> allowed;
        for (const T& item : list)
            if (std::find(excluded.begin(), excluded.end(), item) == excluded.end()) allowed.push_back(item);
        return allowed;
    }

    template <typename T>
    static T RemoveRandomElement(std::vector<T>& list) {
        if (list.empty()) throw std::out_of_range("Cannot remove a random element from an empty list");
        size_t index = RandomIndex(list.size());
        T item = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return item;
    }

    // Fisher–Yates from the front.
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        if (list.size() < 2) return;
        for (size_t i = 0; i + 1 < list.size(); ++i) {
            size_t j = i + RandomIndex(list.size() - i);
            std::swap(list[i], list[j]);
        }
    }

    // The first element of the smallest key; each key is computed once.
    template <typename Seq, typename F>
    static const auto& MinElement(const Seq& sequence, F&& evaluate) {
        return Best(sequence, evaluate, [](const auto& a, const auto& b) { return a < b; });
    }

    // The first element of the largest key.
    template <typename Seq, typename F>
    static const auto& MaxElement(const Seq& sequence, F&& evaluate) {
        return Best(sequence, evaluate, [](const auto& a, const auto& b) { return b < a; });
    }

    // Views of `size` elements each, the last one shorter; none for a size below 1.
    template <typename T>
    static std::vector<std::span<const T>> Split(const std::vector<T>& list, size_t size) {
        std::vector<std::span<const T>> chunks;
        if (size == 0) return chunks;
        for (size_t start = 0; start < list.size(); start += size)
            chunks.emplace_back(list.data() + start, std::min(size, list.size() - start));
        return chunks;
    }

    // A newCoNum × newRoNum array holding each old row at the start of the same new row.
    template <typename T>
    static void ResizeArray(std::vector<std::vector<T>>& array, size_t newCoNum, size_t newRoNum) {
        std::vector<std::vector<T>> resized(newCoNum, std::vector<T>(newRoNum));
        for (size_t i = 0; i < array.size() && i < newCoNum; ++i)
            std::copy_n(array[i].begin(), std::min(array[i].size(), newRoNum), resized[i].begin());
        array = std::move(resized);
    }

private:
    static size_t RandomIndex(size_t count) {
        return static_cast<size_t>(engine::Random::Range(0, static_cast<int>(count)));
    }

    template <typename Seq, typename F, typename Better>
    static const auto& Best(const Seq& sequence, F& evaluate, Better better) {
        auto it = std::begin(sequence);
        if (it == std::end(sequence)) throw std::invalid_argument("Sequence contains no elements");
        auto kept = it;
        auto keptKey = evaluate(*it);
        for (++it; it != std::end(sequence); ++it) {
            auto key = evaluate(*it);
            if (better(key, keptKey)) {
                kept = it;
                keptKey = std::move(key);
            }
        }
        return *kept;
    }
};

}  // namespace ZorvStudio
