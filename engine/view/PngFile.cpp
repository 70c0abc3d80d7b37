/*
 * Passes pictures to and from stb as tightly packed RGBA rows, turning its failures into a log
 * line and false.
 */
#include "engine/view/PngFile.h"

#include <cstring>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

static_assert(sizeof(Rgba8) == 4, "pictures are handed to the PNG coder as packed RGBA bytes");

bool PngFile::Write(const Picture& picture, const std::string& path) {
    if (picture.empty()) {
        Log::Error(StrCat("PngFile: nothing to write to ", path, ": the picture is empty."));
        return false;
    }
    int ok = stbi_write_png(path.c_str(), picture.width(), picture.height(), 4, picture.pixels().data(),
                            picture.width() * 4);
    if (!ok) Log::Error(StrCat("PngFile: could not write ", path, "."));
    return ok != 0;
}

bool PngFile::Read(const std::string& path, Picture& out) {
    // Emptied first, so a failed load leaves no old pixels behind.
    out.Resize(0, 0);
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb expand grey or RGB files, so the copy below can count on
    // four bytes per pixel.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) {
        Log::Error(StrCat("PngFile: could not read ", path, ": ",
                          (stbi_failure_reason() ? stbi_failure_reason() : "unknown")));
        return false;
    }
    out.Resize(w, h);
    std::memcpy(out.pixels().data(), data, static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    // The pixels are copied by now; stb's buffer is ours to free.
    stbi_image_free(data);
    return true;
}

}  // namespace engine
