/*
 * Compares dotted version texts as lists of numbers. Parse strips the internal marker, splits at
 * the dots and has ReadPiece turn each part into a number; CompareVersions then stops at the first
 * pair that differs.
 */
#include "sdk/utils/VersionCheckUtils.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/EngineInfo.h"
#include "engine/core/Strings.h"

namespace Vestrel {
namespace {

// A whole number in any of the usual styles (blanks, sign, thousands separators, currency sign,
// exponent); 0 when the piece does not read as one.
long long ReadPiece(std::string piece) {
    std::string cleaned;
    for (char c : piece) {
        if (c == ' ' || c == '\t' || c == ',' || c == '$') continue;
        cleaned += c;
    }
    if (cleaned.empty()) return 0;
    char* end = nullptr;
    double value = std::strtod(cleaned.c_str(), &end);
    // The whole piece must be used up and be whole: "1e3" reads as 1000, "2b" as 0.
    if (!end || *end != '\0' || !std::isfinite(value) || value != std::floor(value)) return 0;
    // A piece beyond the 32-bit range also counts as 0, which keeps the cast below in range.
    if (std::fabs(value) > 2147483647.0) return 0;
    return static_cast<long long>(value);
}

std::vector<long long> Parse(std::string_view text) {
    std::string version(text);
    static constexpr std::string_view kInternal = "_internal";
    // Must run before the split, or "2_internal" would read as 0 instead of 2.
    for (size_t at; (at = version.find(kInternal)) != std::string::npos;) version.erase(at, kInternal.size());
    std::vector<long long> pieces;
    size_t start = 0;
    while (true) {
        size_t dot = version.find('.', start);
        // Empty parts are kept as 0 to hold later pieces in place: "1..2" gives 1, 0, 2.
        pieces.push_back(ReadPiece(version.substr(start, dot == std::string::npos ? std::string::npos : dot - start)));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return pieces;
}

// Missing pieces count as 0, so "1.2" equals "1.2.0".
long long VersionPiece(const std::vector<long long>& pieces, size_t i) { return i < pieces.size() ? pieces[i] : 0; }

}  // namespace

std::string VersionCheckUtils::EngineVersion() const {
    // Every payload carries it: made once.
    static const std::string version = engine::StrCat(engine::kEngineName, " ", engine::kEngineVersion);
    return version;
}

int VersionCheckUtils::CompareVersions(std::string_view a, std::string_view b) const {
    if (a.empty() || b.empty()) return 0;
    auto left = Parse(a);
    auto right = Parse(b);
    size_t count = std::max(left.size(), right.size());
    for (size_t i = 0; i < count; ++i) {
        if (VersionPiece(left, i) < VersionPiece(right, i)) return -1;
        if (VersionPiece(left, i) > VersionPiece(right, i)) return 1;
    }
    return 0;
}

}  // namespace Vestrel
