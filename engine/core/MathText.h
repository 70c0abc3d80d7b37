#pragma once
// The text form shared by the math types: "(a, b, c)" with a fixed number of decimals.
#include <initializer_list>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>

namespace engine {

inline std::string FormatFloats(const char* prefix, std::initializer_list<float> values, int decimals) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << prefix << '(' << std::fixed << std::setprecision(decimals);
    const char* separator = "";
    for (float value : values) {
        text << separator << value;
        separator = ", ";
    }
    text << ')';
    return text.str();
}

}  // namespace engine
