/*
 * Converts names to snake case and compares them without case, one byte at a time.
 */
#include "sdk/utils/StringExtensions.h"

#include <cctype>

namespace Vestrel {
namespace {

// The cast matters: a negative char passed to isupper is undefined behaviour.
bool IsUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string ToSnakeCase(std::string_view text) {
    std::string out;
    if (text.empty()) return out;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (IsUpper(text[i]) && IsLower(text[i + 1])) out += '_';
        out += Lower(text[i]);
    }
    // The last character has no successor to test, so it never gets an underscore: "userID" gives
    // "userid".
    out += Lower(text.back());
    size_t start = out.find_first_not_of('_');
    return start == std::string::npos ? std::string() : out.substr(start);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace Vestrel
