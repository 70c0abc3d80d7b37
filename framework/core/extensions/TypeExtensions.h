#pragma once
// Enumeration helpers over the enum's ZS_JSON_ENUM name table.
#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/EnumNames.h"
#include "engine/storage/LenientRead.h"
#include "framework/core/extensions/EnumAttributes.h"

namespace ZorvStudio {

class TypeExtensions {
public:
    // Every value of the table in its order, each once.
    template <typename E>
    static std::vector<E> Values() {
        std::vector<E> values;
        for (const auto& entry : ZsEnumNames(E{}).entries())
            if (std::find(values.begin(), values.end(), entry.value) == values.end()) values.push_back(entry.value);
        return values;
    }

    // By name (case-sensitive) or by number, also a number no member has; other text throws
    // std::invalid_argument.
    template <typename E>
    static E ToEnum(std::string_view text) {
        if (auto named = ZsEnumNames(E{}).Value(text)) return *named;
        if (auto number = engine::ParseInt(text)) return static_cast<E>(*number);
        throw std::invalid_argument("'" + std::string(text) + "' is neither a member name nor a number");
    }
    template <typename E>
    static E ToEnum(int number) {
        return static_cast<E>(number);
    }

    // The first attribute of type A declared for the member `value` names (ZS_ENUM_ATTRIBUTES), or
    // null: also for a value no member has and for an enumeration without a table.
    template <typename A, typename E>
    static const A* GetAttributeOfType(E value) {
        if constexpr (requires { ZsEnumAttributes(E{}); }) {
            for (const auto& entry : ZsEnumAttributes(E{}))
                if (entry.member == value)
                    if (const A* attribute = std::any_cast<A>(&entry.attribute)) return attribute;
        }
        return nullptr;
    }
};

}  // namespace ZorvStudio
