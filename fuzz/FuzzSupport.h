#pragma once
// What the fuzz targets share: the input as text, a scratch folder for the process, and the log
// kept quiet (a hostile input logs on every run).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

// The input cut at each NUL into at most `count` parts (missing ones are empty).
inline std::vector<std::string> Parts(std::string_view text, size_t count) {
    std::vector<std::string> parts;
    while (parts.size() + 1 < count) {
        size_t cut = text.find('\0');
        if (cut == std::string_view::npos) break;
        parts.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut + 1);
    }
    parts.emplace_back(text);
    parts.resize(count);
    return parts;
}

// A folder of this process, emptied for each input.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("zs-fuzz-" + std::to_string(::getpid()));
    static const bool made = [] {
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(path, error);
        });
        return true;
    }();
    (void)made;
    return path;
}

inline const std::filesystem::path& FreshScratch() {
    const auto& path = Scratch();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error))
        std::filesystem::remove_all(entry, error);
    return path;
}

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// No log lines on stderr for the whole run.
inline void Quiet() { engine::Log::SetEchoToStderr(false); }

}  // namespace fuzz
