#pragma once
// Rasterises interface texts with a real font (SDL2_ttf; DejaVu Sans from fonts-dejavu-core, found at
// run time). Without a font file every text is skipped after one error line; nothing else changes.
// Needs no display: the font library works without SDL's video.
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/TextMeshProUGUI.h"

struct _TTF_Font;

namespace engine {

class Rasterizer;

class TextRenderer {
public:
    // Font files tried in order; the first that opens is used.
    explicit TextRenderer(std::vector<std::string> fontFiles = DefaultFontFiles());
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    static std::vector<std::string> DefaultFontFiles();

    // Whether a font could be opened (tried on first use).
    bool available();

    // Draws `text` inside the box (picture pixels, top left and size), wrapped to the box's width
    // and placed by `alignment`; lines past the box still show, as on the device.
    void Draw(Rasterizer& target, const std::string& text, float left, float top, float width, float height,
              float pixelSize, TextAlignmentOptions alignment, Color colour);

private:
    struct Coverage {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> alpha;
    };
    _TTF_Font* FontOfSize(int pixels);
    const Coverage* Rasterise(const std::string& text, int pixels, int wrapWidth, TextAlignmentOptions alignment);

    std::vector<std::string> _files;
    std::string _file;  // the one that opened
    bool _tried = false;
    bool _initialised = false;
    std::map<int, _TTF_Font*> _fonts;
    std::unordered_map<std::string, Coverage> _cache;
    std::string _key;  // the cache key being looked up
};

}  // namespace engine
