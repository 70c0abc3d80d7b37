#pragma once
// The members a type shows to text templates (StringExtensions::ToString), declared beside it in
// its namespace, since C++ cannot list them at run time:
//
//   struct Order { int id = 0; float price = 0; float Total() const; };
//   ZS_MEMBERS(Order, ZS_PROPERTY(Total), ZS_FIELD(id), ZS_FIELD(price))
//
// Properties (const getters) are found before fields, each by its exact name. A type with a
// JSON record list (ZS_JSON_RECORD) also shows those fields, under their JSON names.
//
// A member's text: numbers through NumberFormat, enumerations by name ("D" their number), date-
// times through DateTimeFormat ("G" by default), text as it is, bools "True" / "False", a type
// with ToString() by it, anything else JSON can hold as its JSON. An empty optional or pointer
// has no value.
#include <chrono>
#include <concepts>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/core/Clock.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonRecord.h"
#include "framework/core/converters/DateTimeFormat.h"
#include "framework/core/extensions/NumberFormat.h"

namespace ZorvStudio {

template <typename Class, typename Result>
struct MemberProperty {
    const char* name;
    Result (Class::*getter)() const;
};

template <typename Class, typename Result>
MemberProperty(const char*, Result (Class::*)() const) -> MemberProperty<Class, Result>;

class MemberTable {
public:
    // The text of T's member `name` under `format`, or nothing when T shows no such member.
    // Throws std::invalid_argument when the member has no value or does not take the format.
    template <typename T>
    static std::optional<std::string> Text(const T& object, std::string_view name, std::string_view format,
                                           const FormatProvider& provider) {
        std::optional<std::string> found;
        auto property = [&](const auto& member) {
            if constexpr (IsProperty<std::decay_t<decltype(member)>>::value)
                if (!found && name == member.name)
                    found = ValueText((object.*(member.getter))(), name, format, provider);
        };
        auto field = [&](const auto& member) {
            if constexpr (!IsProperty<std::decay_t<decltype(member)>>::value)
                if (!found && name == member.key) found = ValueText(object.*(member.member), name, format, provider);
        };
        if constexpr (requires { ZsTextMembers(static_cast<const T*>(nullptr)); }) {
            const auto& members = ZsTextMembers(static_cast<const T*>(nullptr));
            std::apply([&](const auto&... member) { (property(member), ...); }, members);
            std::apply([&](const auto&... member) { (field(member), ...); }, members);
        }
        if constexpr (requires { ZsJsonFields(static_cast<const T*>(nullptr)); }) {
            std::apply([&](const auto&... member) { (field(member), ...); },
                       ZsJsonFields(static_cast<const T*>(nullptr)));
        }
        return found;
    }

    template <typename V>
    static std::string ValueText(const V& value, std::string_view name, std::string_view format,
                                 const FormatProvider& provider) {
        auto noFormat = [&] {
            if (!format.empty())
                throw std::invalid_argument("member \"" + std::string(name) + "\" takes no format \"" +
                                            std::string(format) + "\"");
        };
        if constexpr (IsOptional<V>::value || std::is_pointer_v<V> || IsSmartPointer<V>::value) {
            if (!value) throw std::invalid_argument("member \"" + std::string(name) + "\" has no value");
            if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<V>>, char>) {
                noFormat();
                return std::string(value);
            } else {
                return ValueText(*value, name, format, provider);
            }
        } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
            noFormat();
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<V, bool>) {
            noFormat();
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<V, char>) {
            noFormat();
            return std::string(1, value);
        } else if constexpr (std::is_arithmetic_v<V>) {
            return NumberFormat::Format(value, format, provider);
        } else if constexpr (std::is_enum_v<V>) {
            return EnumText(value, name, format, provider);
        } else if constexpr (std::is_same_v<V, engine::SystemTime>) {
            return DateTimeFormat(format.empty() ? "G" : format).Format(value);
        } else if constexpr (requires {
                                 { value.ToString() } -> std::convertible_to<std::string>;
                             }) {
            noFormat();
            return value.ToString();
        } else {
            static_assert(std::is_constructible_v<engine::Json, const V&>,
                          "a member shown to text needs a text form: a number, text, enum, date, ToString() or JSON");
            noFormat();
            return engine::Json(value).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
        }
    }

private:
    template <typename M>
    struct IsProperty : std::false_type {};
    template <typename C, typename R>
    struct IsProperty<MemberProperty<C, R>> : std::true_type {};
    template <typename V>
    struct IsOptional : std::false_type {};
    template <typename V>
    struct IsOptional<std::optional<V>> : std::true_type {};
    template <typename V>
    struct IsSmartPointer : std::false_type {};
    template <typename V>
    struct IsSmartPointer<std::shared_ptr<V>> : std::true_type {};
    template <typename V, typename D>
    struct IsSmartPointer<std::unique_ptr<V, D>> : std::true_type {};

    // G and F the member's name (its number when it has none), D the number, X it in hexadecimal.
    template <typename E>
    static std::string EnumText(E value, std::string_view name, std::string_view format,
                                const FormatProvider& provider) {
        const auto number = static_cast<std::underlying_type_t<E>>(value);
        const char letter = format.size() == 1 ? format[0] : '\0';
        if (format.empty() || letter == 'G' || letter == 'g' || letter == 'F' || letter == 'f') {
            if constexpr (requires { ZsEnumNames(E{}); }) {
                if (auto named = ZsEnumNames(E{}).Name(value)) return std::string(*named);
            }
            return NumberFormat::Format(number, "", provider);
        }
        if (letter == 'D' || letter == 'd') return NumberFormat::Format(number, "", provider);
        if (letter == 'X' || letter == 'x')
            return NumberFormat::Format(number, std::string(1, letter) + std::to_string(sizeof(E) * 2), provider);
        throw std::invalid_argument("member \"" + std::string(name) + "\" takes no format \"" + std::string(format) +
                                    "\"");
    }
};

}  // namespace ZorvStudio

#define ZS_PROPERTY(name) \
    ::ZorvStudio::MemberProperty { #name, &ZsSelf::name }

#define ZS_MEMBERS(Type, ...)                                        \
    [[maybe_unused]] inline const auto& ZsTextMembers(const Type*) { \
        using ZsSelf [[maybe_unused]] = Type;                        \
        static const auto members = std::make_tuple(__VA_ARGS__);    \
        return members;                                              \
    }
