#pragma once
// PNG files of pictures, for screenshots and for tests that look at a frame.
#include <string>

#include "engine/view/Picture.h"

namespace engine {

class PngFile {
public:
    // False, with a log line, when the picture is empty or the file cannot be written.
    static bool Write(const Picture& picture, const std::string& path);
    // False, with a log line, when the file is missing or is not an image; `out` is then empty.
    static bool Read(const std::string& path, Picture& out);
};

}  // namespace engine
