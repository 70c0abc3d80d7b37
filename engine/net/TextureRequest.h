#pragma once
// Downloads a picture by address and decodes it (PNG, JPEG and the other formats stb reads), as
// the mobile engine's texture web request does. The answer comes through the HTTP client's poll,
// so never inside the call. A connection error, an HTTP error or bytes that are no picture give no
// texture (`error` says which). The picture is kept as RGBA pixels with its average colour, since
// the interface draws images as their colour.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

struct DownloadedTexture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // RGBA, rows from the top
    Color averageColor;
};

struct TextureResult {
    enum class Error { None, Connection, Protocol, NotAPicture };
    Error error = Error::None;
    long status = 0;
    std::optional<DownloadedTexture> texture;
};

class TextureRequest {
public:
    using Callback = std::function<void(const TextureResult&)>;

    static void Get(const std::string& url, Callback callback);
    // Decodes picture bytes; none when they are not a picture.
    static std::optional<DownloadedTexture> Decode(const std::string& bytes);
};

}  // namespace engine
