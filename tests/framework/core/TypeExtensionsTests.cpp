/*
 * Checks enum helpers that list values, parse text or numbers, and fetch attribute objects
 * attached to a member. The names and attributes come from tables declared by macro beside each
 * enum, and the lookups read those tables. Parsing reports failure by throwing, attribute lookup
 * by returning null.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/extensions/TypeExtensions.h"

using ZorvStudio::TypeExtensions;

namespace typetest {

enum class Kind { Small = 1, Large = 4 };
// Large has two names: both parse to it, but the list of values contains it once.
ZS_JSON_ENUM(Kind, {Kind::Small, "Small"}, {Kind::Large, "Large"}, {Kind::Large, "Big"})

struct Label {
    std::string text;
};
struct Order {
    int rank;
};
// Attributes are found by member and by type together. Small carries an Order and no Label, so
// asking it for a Label gives null.
ZS_ENUM_ATTRIBUTES(Kind, {Kind::Small, Order{1}}, {Kind::Large, Label{"large"}}, {Kind::Large, Label{"big"}})

enum class Plain { A };

}  // namespace typetest

namespace {

using typetest::Kind;
using typetest::Label;

TEST(TypeExtensionsTest, ValuesAndParsing) {
    EXPECT_EQ(TypeExtensions::Values<Kind>(), (std::vector<Kind>{Kind::Small, Kind::Large}));
    EXPECT_EQ(TypeExtensions::ToEnum<Kind>("Large"), Kind::Large);
    EXPECT_EQ(TypeExtensions::ToEnum<Kind>("Big"), Kind::Large);
    EXPECT_EQ(TypeExtensions::ToEnum<Kind>("4"), Kind::Large);
    EXPECT_EQ(static_cast<int>(TypeExtensions::ToEnum<Kind>("7")), 7);  // numbers need no member
    EXPECT_EQ(TypeExtensions::ToEnum<Kind>(1), Kind::Small);
    // Names must match in case; "large" is neither a name nor a number, so it throws.
    EXPECT_THROW(TypeExtensions::ToEnum<Kind>("large"), std::invalid_argument);
}

TEST(TypeExtensionsTest, AttributesOfMembers) {
    const Label* large = TypeExtensions::GetAttributeOfType<Label>(Kind::Large);
    ASSERT_NE(large, nullptr);
    EXPECT_EQ(large->text, "large");  // the first of two
    ASSERT_NE(TypeExtensions::GetAttributeOfType<typetest::Order>(Kind::Small), nullptr);
    EXPECT_EQ(TypeExtensions::GetAttributeOfType<typetest::Order>(Kind::Small)->rank, 1);
    EXPECT_EQ(TypeExtensions::GetAttributeOfType<Label>(Kind::Small), nullptr);           // other type only
    EXPECT_EQ(TypeExtensions::GetAttributeOfType<Label>(static_cast<Kind>(7)), nullptr);  // no member
    EXPECT_EQ(TypeExtensions::GetAttributeOfType<Label>(typetest::Plain::A), nullptr);    // no table
}

}  // namespace
