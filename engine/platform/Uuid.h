#pragma once
// Random (version 4) UUIDs from the operating system's random source, 8-4-4-4-12 hex digits.
#include <string>

namespace engine {

class Uuid {
public:
    static std::string New(bool upper = false);
};

}  // namespace engine
