#pragma once
// Bytes from the operating system's random source, for identifiers that must differ between
// installs (the engine's seeded Random would give every install the same ones).
#include <cstddef>
#include <cstdint>

namespace engine {

class OsRandom {
public:
    // Fills the buffer; throws std::runtime_error when the system source fails.
    static void Fill(uint8_t* bytes, size_t count);
};

}  // namespace engine
