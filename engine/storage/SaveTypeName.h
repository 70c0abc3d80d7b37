#pragma once
// The "__type" tag the store writes beside each value, so a load as the wrong type is refused
// rather than silently converted (JSON would turn true into 1 or 1.5 into 1).
//
//   int "int", int64_t "long", float "float", double "double", bool "bool", std::string
//   "string", std::vector/std::list "list<T>", std::map/std::unordered_map "map<K,V>";
//   records and enums declared with ZS_JSON_RECORD / ZS_JSON_ENUM their type name as written;
//   any other type with its own to_json/from_json "record", unless it declares
//   `const char* ZsSaveTypeName(const T*)` beside it.
#include <concepts>
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

template <typename T>
std::string SaveTypeName();

namespace save_type {

template <typename T>
struct Sequence : std::false_type {};
template <typename U, typename A>
struct Sequence<std::vector<U, A>> : std::true_type {
    using Element = U;
};
template <typename U, typename A>
struct Sequence<std::list<U, A>> : std::true_type {
    using Element = U;
};

template <typename T>
struct Mapping : std::false_type {};
template <typename K, typename V, typename... R>
struct Mapping<std::map<K, V, R...>> : std::true_type {
    using Key = K;
    using Value = V;
};
template <typename K, typename V, typename... R>
struct Mapping<std::unordered_map<K, V, R...>> : std::true_type {
    using Key = K;
    using Value = V;
};

template <typename T>
concept Named = requires(const T* p) {
    { ZsSaveTypeName(p) } -> std::convertible_to<const char*>;
};

}  // namespace save_type

template <typename T>
std::string SaveTypeName() {
    using save_type::Mapping;
    using save_type::Sequence;
    if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(std::is_signed_v<T> && (sizeof(T) == 4 || sizeof(T) == 8),
                      "the store keeps whole numbers as int or int64_t");
        return sizeof(T) == 4 ? "int" : "long";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "string";
    } else if constexpr (Sequence<T>::value) {
        return "list<" + SaveTypeName<typename Sequence<T>::Element>() + ">";
    } else if constexpr (Mapping<T>::value) {
        return "map<" + SaveTypeName<typename Mapping<T>::Key>() + "," + SaveTypeName<typename Mapping<T>::Value>() +
               ">";
    } else if constexpr (save_type::Named<T>) {
        return ZsSaveTypeName(static_cast<const T*>(nullptr));
    } else {
        return "record";
    }
}

}  // namespace engine
