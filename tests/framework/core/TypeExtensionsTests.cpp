#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "framework/core/extensions/TypeExtensions.h"

using ZorvStudio::TypeExtensions;

namespace typetest {

enum class Kind { Small = 1, Large = 4 };
ZS_JSON_ENUM(Kind, {Kind::Small, "Small"}, {Kind::Large, "Large"}, {Kind::Large, "Big"})

}  // namespace typetest

namespace {

using typetest::Kind;

TEST(TypeExtensionsTest, ValuesAndParsing) {
    EXPECT_EQ(TypeExtensions::Values<Kind>(), (std::vector<Kind>{Kind::Small, Kind::Large}));
    EXPECT_EQ(TypeExtensions::ToEnum<Kind>("Large"), Kind::Large);
    EXPECT_EQ(TypeExtensions::ToEnum<Kind>("Big"), Kind::Large);
    EXPECT_EQ(TypeExtensions::ToEnum<Kind>("4"), Kind::Large);
    EXPECT_EQ(static_cast<int>(TypeExtensions::ToEnum<Kind>("7")), 7);  // numbers need no member
    EXPECT_EQ(TypeExtensions::ToEnum<Kind>(1), Kind::Small);
    EXPECT_THROW(TypeExtensions::ToEnum<Kind>("large"), std::invalid_argument);
}

}  // namespace
