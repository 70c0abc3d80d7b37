#pragma once
// Calls by method name. C++ has no reflection, so a type lists its public methods by name beside
// it, in its own namespace; a name it does not list is a missing method:
//
//   struct Shop { int Price(int count); static std::string Name(); };
//   VESTREL_METHODS(Shop, VESTREL_METHOD(Price), VESTREL_METHOD(Name))
//
//   std::optional<int> price = VestrelExtensions::Call<int, Shop>("Price", &shop, {3});  // none if missing
//   int same = VestrelExtensions::InvokeMethod<int>("Price", &shop, std::any(3));       // 0 if it throws
//
// Arguments travel as std::any and must hold the parameter's exact type; a wrong count or type
// throws, as a call to a method that is not there does.
#include <any>
#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "sdk/state/VestrelLogger.h"

namespace Vestrel {

using MethodArgs = std::vector<std::any>;

struct MethodEntry {
    std::string_view name;
    bool isStatic = false;
    std::function<std::any(void* target, const MethodArgs& arguments)> invoke;
};

namespace methods_detail {

template <typename M>
struct Traits;

template <typename R, typename... A>
struct Traits<R (*)(A...)> {
    static constexpr bool isStatic = true;
    template <size_t... I>
    static std::any Invoke(R (*method)(A...), void*, const MethodArgs& args, std::index_sequence<I...>) {
        if constexpr (std::is_void_v<R>) {
            method(std::any_cast<std::decay_t<A>>(args[I])...);
            return {};
        } else {
            return std::any(method(std::any_cast<std::decay_t<A>>(args[I])...));
        }
    }
    static constexpr size_t arity = sizeof...(A);
};

template <typename C, typename R, typename... A>
struct MemberTraits {
    static constexpr bool isStatic = false;
    static constexpr size_t arity = sizeof...(A);
    template <typename M, size_t... I>
    static std::any Invoke(M method, void* target, const MethodArgs& args, std::index_sequence<I...>) {
        if (!target) throw std::invalid_argument("the method needs a target object");
        C* self = static_cast<C*>(target);
        if constexpr (std::is_void_v<R>) {
            (self->*method)(std::any_cast<std::decay_t<A>>(args[I])...);
            return {};
        } else {
            return std::any((self->*method)(std::any_cast<std::decay_t<A>>(args[I])...));
        }
    }
};

template <typename C, typename R, typename... A>
struct Traits<R (C::*)(A...)> : MemberTraits<C, R, A...> {};
template <typename C, typename R, typename... A>
struct Traits<R (C::*)(A...) const> : MemberTraits<C, R, A...> {};

}  // namespace methods_detail

template <auto Method>
MethodEntry BindMethod(std::string_view name) {
    using T = methods_detail::Traits<decltype(Method)>;
    return MethodEntry{name, T::isStatic, [name](void* target, const MethodArgs& args) -> std::any {
                           if (args.size() != T::arity)
                               throw std::invalid_argument(std::string(name) + " takes " + std::to_string(T::arity) +
                                                           " arguments, " + std::to_string(args.size()) + " given");
                           return T::Invoke(Method, target, args, std::make_index_sequence<T::arity>{});
                       }};
}

class VestrelExtensions {
public:
    // The listed method of that name, or null.
    template <typename Type>
    static const MethodEntry* Find(std::string_view methodName) {
        if constexpr (requires { VestrelMethodTable(static_cast<const Type*>(nullptr)); }) {
            for (const MethodEntry& entry : VestrelMethodTable(static_cast<const Type*>(nullptr)))
                if (entry.name == methodName) return &entry;
        }
        return nullptr;
    }

    // Its result as T (T's default for a method that answers nothing); none when there is no such
    // method. What the method throws reaches the caller.
    template <typename T, typename Type>
    static std::optional<T> Call(std::string_view methodName, Type* target, const MethodArgs& arguments) {
        const MethodEntry* method = Find<Type>(methodName);
        if (!method) return std::nullopt;
        std::any result = method->invoke(method->isStatic ? nullptr : static_cast<void*>(target), arguments);
        if (!result.has_value()) return T{};
        return std::any_cast<T>(result);
    }

    // A static method without arguments; a failure is logged.
    template <typename Type>
    static void InvokeMethod(std::string_view methodName) {
        Guarded<std::monostate>([&] {
            Required<Type>(methodName).invoke(nullptr, {});
            return std::monostate{};
        });
    }
    // The forms below answer the result, or T's default when the call fails (logged).
    template <typename T, typename Type>
    static T InvokeMethod(std::string_view methodName, Type* target) {
        return InvokeMethod<T>(methodName, target, MethodArgs{});
    }
    template <typename T, typename Type>
    static T InvokeMethod(std::string_view methodName, Type* target, std::any argument) {
        return InvokeMethod<T>(methodName, target, MethodArgs{std::move(argument)});
    }
    template <typename T, typename Type>
    static T InvokeMethod(std::string_view methodName, Type* target, const MethodArgs& arguments) {
        return Guarded<T>([&] {
            const MethodEntry& method = Required<Type>(methodName);
            std::any result = method.invoke(method.isStatic ? nullptr : static_cast<void*>(target), arguments);
            return result.has_value() ? std::any_cast<T>(result) : T{};
        });
    }

private:
    template <typename Type>
    static const MethodEntry& Required(std::string_view methodName) {
        const MethodEntry* method = Find<Type>(methodName);
        if (!method) throw std::invalid_argument("no public method named " + std::string(methodName));
        return *method;
    }
    template <typename T, typename Body>
    static T Guarded(Body&& body) {
        try {
            return body();
        } catch (const std::exception& e) {
            VestrelLogger::LogException(e);
            return T{};
        }
    }
};

}  // namespace Vestrel

#define VESTREL_METHOD(name) ::Vestrel::BindMethod<&VestrelSelf::name>(#name)

#define VESTREL_METHODS(Type, ...)                                                                       \
    [[maybe_unused]] inline const std::vector<::Vestrel::MethodEntry>& VestrelMethodTable(const Type*) { \
        using VestrelSelf [[maybe_unused]] = Type;                                                       \
        static const std::vector<::Vestrel::MethodEntry> table{__VA_ARGS__};                             \
        return table;                                                                                    \
    }
