/*
 * Pins down text formatting on two levels: filling {name:format} placeholders from an object's
 * declared members, and formatting single numbers with standard format strings. The sample types
 * declare their members through macros, and ToString looks the names up there, passing what
 * follows the colon on as the format. Unknown names stay in the text, while absent values and
 * unsuitable formats throw. The tables pair input with exact expected output.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/storage/EnumNames.h"
#include "engine/storage/JsonRecord.h"
#include "framework/core/extensions/NumberFormat.h"
#include "framework/core/extensions/StringExtensions.h"

using ZorvStudio::FormatProvider;
using ZorvStudio::NumberFormat;
using ZorvStudio::StringExtensions;

namespace texttest {

enum class Size { Small, Large };
// These names are what {size} prints; with the format D the number is printed instead, so Large
// gives 1.
ZS_JSON_ENUM(Size, {Size::Small, "Small"}, {Size::Large, "Large"})

struct Order {
    int id = 7;
    float price = 2.5f;
    int count = 4;
    std::string name = "Margherita";
    Size size = Size::Large;
    // Empty by default, as is the pointer below; a placeholder for either throws until a value is
    // assigned.
    std::optional<int> table;
    std::shared_ptr<std::string> note;
    // With the defaults this is 2.5 * 4 = 10, which {Total:F1} prints as 10.0.
    float Total() const { return price * static_cast<float>(count); }
};
ZS_MEMBERS(Order, ZS_FIELD(id), ZS_PROPERTY(Total), ZS_FIELD(price), ZS_FIELD(count), ZS_FIELD(name), ZS_FIELD(size),
           ZS_FIELD(table), ZS_FIELD(note))

// A saved record shows its JSON fields without a table of its own; a declared property comes
// before a field of the same name.
struct Progress {
    int money = 1250;
    bool isSoundEnabled = true;
    int levelIndex = 3;
    std::vector<int> unlocked{1, 2};
    // Competes with the record's "level" entry, which reads levelIndex directly. With levelIndex 3
    // the property gives 4 and the field 3, so the expected 4 proves which one was used.
    int level() const { return levelIndex + 1; }
};
ZS_JSON_RECORD(Progress, ZS_FIELD(money), ZS_FIELD(isSoundEnabled), ZS_FIELD_AS("level", levelIndex),
               ZS_FIELD(unlocked))
ZS_MEMBERS(Progress, ZS_PROPERTY(level))

}  // namespace texttest

namespace {

TEST(StringToStringTest, FillsPlaceholdersFromDeclaredMembers) {
    struct Case {
        const char* format;
        const char* expected;
    };
    const texttest::Order order;
    // Names are case-sensitive, so {Id} stays as written. Braces have no escape: in "{{id}"
    // nothing is replaced, while in "{}{id}}" the empty pair and the last brace stay and only {id}
    // becomes 7. An empty format after the colon, as in {name:}, acts like none.
    for (const Case& c : std::vector<Case>{
             {"plain text", "plain text"},
             {"", ""},
             {"{id}", "7"},
             {"Order {id:D3}: {price:F2} x{count}", "Order 007: 2.50 x4"},
             {"{Total:F1} {price}", "10.0 2.5"},
             {"{name}, {size} ({size:D})", "Margherita, Large (1)"},
             {"{name:}", "Margherita"},
             {"{unknown} {Id} {unknown:F2}", "{unknown} {Id} {unknown:F2}"},
             {"{id", "{id"},
             {"id}", "id}"},
             {"{{id}", "{{id}"},
             {"{}{id}}", "{}7}"},
             {"{id}{count}", "74"},
         }) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(StringExtensions::ToString(order, c.format), c.expected);
    }
}

TEST(StringToStringTest, RecordFieldsPropertiesFirstAndTheProvider) {
    const texttest::Progress progress;
    // Booleans print capitalised and a vector prints as its JSON text.
    EXPECT_EQ(StringExtensions::ToString(progress, "{money:N0} {isSoundEnabled} {level} {unlocked}"),
              "1,250 True 4 [1,2]");
    FormatProvider comma;
    // Swapping both separators turns 1234.5 under N2 into 1.234,50; the placeholder code has to
    // hand the provider on for this to hold.
    comma.decimalSeparator = ",";
    comma.groupSeparator = ".";
    texttest::Order order;
    order.price = 1234.5f;
    EXPECT_EQ(StringExtensions::ToString(order, "{price:N2}", comma), "1.234,50");
}

TEST(StringToStringTest, AbsentValuesAndRefusedFormatsThrow) {
    texttest::Order order;
    // Each entry fails for its own reason: an empty optional, a null pointer, a numeric format on
    // text, an unknown format letter, D on a float, and a second colon that becomes part of the
    // format.
    for (const char* format : {"{table}", "a {note:F2}", "{name:F2}", "{id:Q}", "{price:D2}", "{id:F2:x}"}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(StringExtensions::ToString(order, format), std::invalid_argument);
    }
    // The members that threw above now have values, so the same placeholders succeed; 12 under D3
    // is padded to 012.
    order.table = 12;
    order.note = std::make_shared<std::string>("window");
    EXPECT_EQ(StringExtensions::ToString(order, "{table:D3} by the {note}"), "012 by the window");
}

TEST(NumberFormatTest, StandardFormats) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // D pads the digits without counting the sign, so -42 under D4 has five characters. X follows
    // the width of the argument's type: -1 gives eight digits as int but two as int8_t. P
    // multiplies by 100 first, so 0.256 becomes 25.6. E writes at least three exponent digits, G
    // two. INT_MIN and UINT64_MAX catch code that negates within int or passes through a signed
    // 64-bit value.
    const std::vector<Case> cases = {
        {NumberFormat::Format(-42, "D4"), "-0042"},
        {NumberFormat::Format(INT_MIN, "D"), "-2147483648"},
        {NumberFormat::Format(UINT64_MAX, ""), "18446744073709551615"},
        {NumberFormat::Format(255, "X4"), "00FF"},
        {NumberFormat::Format(255, "x"), "ff"},
        {NumberFormat::Format(-1, "X"), "FFFFFFFF"},
        {NumberFormat::Format(int8_t{-1}, "X"), "FF"},
        {NumberFormat::Format(5, "F2"), "5.00"},
        {NumberFormat::Format(5, "P0"), "500 %"},
        {NumberFormat::Format(1234567, "N0"), "1,234,567"},
        {NumberFormat::Format(123456, "G3"), "1.23E+05"},
        {NumberFormat::Format(3.14159, "F2"), "3.14"},
        {NumberFormat::Format(2.675, "F2"), "2.67"},  // its exact value is below 2.675
        {NumberFormat::Format(-1234567.891, "N2"), "-1,234,567.89"},
        {NumberFormat::Format(1234.5, "E2"), "1.23E+003"},
        {NumberFormat::Format(1234.5, "e"), "1.234500e+003"},
        {NumberFormat::Format(0.256, "P1"), "25.6 %"},
        {NumberFormat::Format(0.1f, ""), "0.1"},
        {NumberFormat::Format(1e20, "G"), "1E+20"},
        {NumberFormat::Format(std::nan(""), "F2"), "NaN"},
        {NumberFormat::Format(-HUGE_VAL, ""), "-Infinity"},
    };
    // The table holds finished strings, not the calls, so the index is what identifies a failing
    // entry.
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].text, cases[i].expected) << "case " << i;
}

TEST(NumberFormatTest, RefusedFormats) {
    // D and X apply to integers only.
    EXPECT_THROW(NumberFormat::Format(3.5, "D2"), std::invalid_argument);
    EXPECT_THROW(NumberFormat::Format(3.5, "X"), std::invalid_argument);
    // Custom patterns such as 0.00 are refused too, and a trailing space is not trimmed.
    for (const char* format : {"Z", "F100", "0.00", "F-1", "N2 "}) {
        SCOPED_TRACE(format);
        EXPECT_THROW(NumberFormat::Format(5, format), std::invalid_argument);
    }
}

}  // namespace
