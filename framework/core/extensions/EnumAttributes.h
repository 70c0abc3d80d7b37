#pragma once
// Attributes of enumeration members, declared in a table beside the enumeration, in its
// namespace (C++ has no attributes to read at run time):
//
//   struct Label { std::string text; };
//   enum class Room { Factory, Cafe };
//   ZS_ENUM_ATTRIBUTES(Room, {Room::Factory, Label{"Pizza hall"}}, {Room::Cafe, Label{"Café"}})
//
// A member may have several attributes, of any copyable types; TypeExtensions::GetAttributeOfType
// reads them.
#include <any>
#include <vector>

namespace ZorvStudio {

template <typename E>
struct EnumAttribute {
    E member;
    std::any attribute;
};

}  // namespace ZorvStudio

#define ZS_ENUM_ATTRIBUTES(EnumType, ...)                                                                          \
    [[maybe_unused]] inline const std::vector<::ZorvStudio::EnumAttribute<EnumType>>& ZsEnumAttributes(EnumType) { \
        static const std::vector<::ZorvStudio::EnumAttribute<EnumType>> attributes{__VA_ARGS__};                   \
        return attributes;                                                                                         \
    }
