/*
 * Fetches an image through HttpClient and turns its bytes into pixels and an average colour. Get's
 * handler checks for a transport failure, then an HTTP error, and only then calls Decode, so a
 * result carries either a texture or an error. A successful answer whose body was dropped for its
 * size arrives empty and ends as NotAPicture.
 */
#include "engine/net/TextureRequest.h"

#include <stb_image.h>

#include <limits>

#include "engine/net/HttpClient.h"

namespace engine {

std::optional<DownloadedTexture> TextureRequest::Decode(const std::string& bytes) {
    // stb takes the length as an int, so a longer buffer is turned away before the cast.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) return std::nullopt;
    int w = 0, h = 0, channels = 0;
    // The final 4 forces four bytes per pixel whatever the file holds; channels receives the
    // file's own count.
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    DownloadedTexture texture;
    texture.width = w;
    texture.height = h;
    texture.pixels.assign(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    double sum[4] = {0, 0, 0, 0};
    const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
    for (size_t i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c) sum[c] += texture.pixels[i * 4 + static_cast<size_t>(c)];
    if (count > 0) {
        // Two pixels with red 255 and 0 sum to 255, and 255 / (255 * 2) gives 0.5.
        auto channel = [&](int c) { return static_cast<float>(sum[c] / (255.0 * static_cast<double>(count))); };
        texture.averageColor = Color(channel(0), channel(1), channel(2), channel(3));
    }
    return texture;
}

void TextureRequest::Get(const std::string& url, Callback callback) {
    HttpRequest request;
    request.method = "GET";
    request.url = url;
    HttpClient::Current().Send(std::move(request), [callback = std::move(callback)](const HttpResult& answer) {
        TextureResult result;
        result.status = answer.status;
        if (answer.isNetworkError) {
            result.error = TextureResult::Error::Connection;
        } else if (answer.isHttpError) {
            result.error = TextureResult::Error::Protocol;
        } else if (auto texture = Decode(answer.body)) {
            result.texture = std::move(texture);
        } else {
            result.error = TextureResult::Error::NotAPicture;
        }
        if (callback) callback(result);
    });
}

}  // namespace engine
