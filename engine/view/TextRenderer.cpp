/*
 * Turns a text into a block of coverage bytes and blends it into a Rasterizer's picture. Draw
 * checks its input, starts the font library on first need through available(), gets the block from
 * Rasterise and places it in the box. Rasterise caches blocks by size, wrap width, alignment and
 * text. Colour is applied only at blending, so a text that merely changes colour is not rendered
 * again.
 */
#include "engine/view/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/view/Rasterizer.h"

namespace engine {

namespace {

constexpr size_t kCacheLimit = 512;  // rasterised strings kept between frames

enum class Column { Left, Centre, Right };
enum class Row { Top, Middle, Bottom };

Column ColumnOf(TextAlignmentOptions a) {
    switch (a) {
        case TextAlignmentOptions::TopLeft:
        case TextAlignmentOptions::Left:
        case TextAlignmentOptions::BottomLeft:
            return Column::Left;
        case TextAlignmentOptions::TopRight:
        case TextAlignmentOptions::Right:
        case TextAlignmentOptions::BottomRight:
            return Column::Right;
        default:
            return Column::Centre;
    }
}

Row RowOf(TextAlignmentOptions a) {
    switch (a) {
        case TextAlignmentOptions::TopLeft:
        case TextAlignmentOptions::Top:
        case TextAlignmentOptions::TopRight:
            return Row::Top;
        case TextAlignmentOptions::BottomLeft:
        case TextAlignmentOptions::Bottom:
        case TextAlignmentOptions::BottomRight:
            return Row::Bottom;
        default:
            return Row::Middle;
    }
}

}  // namespace

TextRenderer::TextRenderer(std::vector<std::string> fontFiles) : _files(std::move(fontFiles)) {}

TextRenderer::~TextRenderer() {
    // Fonts must be closed while the library still runs, so TTF_Quit comes last, and only if
    // TTF_Init succeeded.
    for (auto& [size, font] : _fonts) TTF_CloseFont(font);
    if (_initialised) TTF_Quit();
}

std::vector<std::string> TextRenderer::DefaultFontFiles() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
}

bool TextRenderer::available() {
    // A failed first try is final: later calls return false here without repeating the search or
    // the error line.
    if (_tried) return !_file.empty();
    _tried = true;
    if (TTF_Init() != 0) {
        Log::Error(StrCat("Texts are not drawn: the font library did not start: ", TTF_GetError()));
        return false;
    }
    _initialised = true;
    for (const std::string& file : _files) {
        if (TTF_Font* font = TTF_OpenFont(file.c_str(), 16)) {
            TTF_CloseFont(font);
            _file = file;
            return true;
        }
    }
    Log::Error("Texts are not drawn: no font file found (install fonts-dejavu-core).");
    return false;
}

TTF_Font* TextRenderer::FontOfSize(int pixels) {
    if (auto it = _fonts.find(pixels); it != _fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(_file.c_str(), pixels);
    // A failed open is not stored, so the next call for this size tries again.
    if (font) _fonts[pixels] = font;
    return font;
}

// The returned pointer belongs to the cache and holds until a later call empties it, so use it
// before rasterising another text. Null means the font or the rendering failed; nothing is stored
// then.
const TextRenderer::Coverage* TextRenderer::Rasterise(const std::string& text, int pixels, int wrapWidth,
                                                      TextAlignmentOptions alignment) {
    // Built in a kept string, so looking up a text drawn before allocates nothing.
    std::string& key = _key;
    key.clear();
    key.append(std::to_string(pixels)).append(1, '/').append(std::to_string(wrapWidth)).append(1, '/');
    // The text goes last because it may hold slashes itself; the numbers before it cannot, so two
    // different requests never share a key.
    key.append(std::to_string(static_cast<int>(alignment))).append(1, '/').append(text);
    if (auto it = _cache.find(key); it != _cache.end()) return &it->second;
    TTF_Font* font = FontOfSize(pixels);
    if (!font) return nullptr;
    Column column = ColumnOf(alignment);
    // The alignment is a setting of the font, which texts of the same size share, so it is set
    // before each rendering. It lines up the wrapped lines with each other; Draw places the whole
    // block.
    TTF_SetFontWrappedAlign(font, column == Column::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : column == Column::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(std::max(wrapWidth, 1)));
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    // Cleared before the new entry goes in; clearing afterwards would leave `out` dangling.
    if (_cache.size() >= kCacheLimit) _cache.clear();
    Coverage& out = _cache[key];
    out.width = rgba->w;
    out.height = rgba->h;
    out.alpha.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        // RGBA32 stores bytes as R, G, B, A, so the pixel at x = 2 has its alpha at byte 11 of the
        // row.
        for (int x = 0; x < out.width; ++x) out.alpha[static_cast<size_t>(y) * out.width + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return &out;
}

void TextRenderer::Draw(Rasterizer& target, const std::string& text, float left, float top, float width, float height,
                        float pixelSize, TextAlignmentOptions alignment, Color colour) {
    // The negated test also turns away a NaN alpha. available() comes last, so an invisible text
    // does not start the font library.
    if (text.empty() || !(colour.a > 0.0f) || !std::isfinite(pixelSize) || !available()) return;
    int pixels = static_cast<int>(std::lround(std::clamp(pixelSize, 1.0f, 512.0f)));
    int wrap = static_cast<int>(std::lround(std::clamp(width, 1.0f, 16384.0f)));
    const Coverage* coverage = Rasterise(text, pixels, wrap, alignment);
    if (!coverage) return;

    float x = left, y = top;
    switch (ColumnOf(alignment)) {
        case Column::Left:
            break;
        case Column::Centre:
            // A block wider than the box sticks out equally on both sides: 120 in 100 moves x by
            // -10.
            x += (width - static_cast<float>(coverage->width)) * 0.5f;
            break;
        case Column::Right:
            x += width - static_cast<float>(coverage->width);
            break;
    }
    switch (RowOf(alignment)) {
        case Row::Top:
            break;
        case Row::Middle:
            y += (height - static_cast<float>(coverage->height)) * 0.5f;
            break;
        case Row::Bottom:
            y += height - static_cast<float>(coverage->height);
            break;
    }
    // Alpha is passed separately as the blend factor, so the colour itself is made opaque.
    Color opaque = colour;
    opaque.a = 1.0f;
    target.BlendCoverage(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), coverage->width,
                         coverage->height, coverage->alpha.data(), Picture::ToRgba8(opaque), colour.a);
}

}  // namespace engine
