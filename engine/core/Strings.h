#pragma once
// Text helpers that never depend on the process locale (GCC 12 has no std::format).
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

// Concatenates its arguments as an ostream would print them, in the classic locale.
template <typename... Args>
std::string StrCat(const Args&... args) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    (out << ... << args);
    return out.str();
}

// Replaces "{0}", "{1}", ... in the pattern with the arguments' text.
template <typename... Args>
std::string FormatIndexed(std::string_view pattern, const Args&... args) {
    std::string parts[] = {StrCat(args)..., std::string()};
    std::string result;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            size_t close = pattern.find('}', i);
            if (close != std::string_view::npos && close > i + 1) {
                bool digits = true;
                size_t index = 0;
                for (size_t k = i + 1; k < close; ++k) {
                    if (pattern[k] < '0' || pattern[k] > '9') {
                        digits = false;
                        break;
                    }
                    index = index * 10 + static_cast<size_t>(pattern[k] - '0');
                }
                if (digits && index < sizeof...(Args)) {
                    result += parts[index];
                    i = close;
                    continue;
                }
            }
        }
        result += pattern[i];
    }
    return result;
}

}  // namespace engine
