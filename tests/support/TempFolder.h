#pragma once
// A fresh folder under the system temp folder per test, removed with everything in it after.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace engine::testing {

class TempFolder {
public:
    TempFolder() {
        static int counter = 0;
        auto base = std::filesystem::temp_directory_path();
        do {
            _path = base / ("zs-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        } while (std::filesystem::exists(_path));
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace engine::testing
