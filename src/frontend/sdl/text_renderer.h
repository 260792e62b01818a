// Text on an SDL renderer with SDL2_ttf: plain strings and rich-text runs laid out in a pixel
// rect (origin top-left) with the nine-way alignment, wrapped to the rect's width when they do
// not fit (between words, and between any two CJK characters), '\n' breaks a line.
//
// Caches: the font file's bytes, read once (fonts open and load glyphs from memory, not from the
// disk); one open font per (pixel size, bold), at most kFontCapacity; one texture per (string,
// pixel size, colour, bold) up to the texture capacity, least recently used dropped first; and
// the measured size of each (string, pixel size, bold), up to kMeasureCapacity. Alpha is applied
// when drawing, so fades do not fill the cache.
//
// The font comes from the lookup on first use. When there is none, or it does not open, one
// line is logged and nothing is drawn from then on.
#pragma once

#include <SDL_rect.h>

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "frontend/sdl/font_lookup.h"
#include "platform/core/math.h"
#include "platform/ui/alignment.h"
#include "platform/ui/rich_text.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {
class Log;
}

namespace frontend {

class TextRenderer {
public:
    static constexpr std::size_t kFontCapacity = 12;
    static constexpr std::size_t kDefaultTextureCapacity = 256;
    static constexpr std::size_t kMeasureCapacity = 4096;

    struct Style {
        int pixelSize = 24;
        platform::Alignment alignment = platform::Alignment::MiddleCenter;
        // Multiplies every run's alpha (the panel groups above a text).
        float alpha = 1;
        // Greys every run (texts under a disabled button).
        bool grey = false;
        bool wrap = true;
    };

    // Draws an inline sprite run in `box` (a square as tall as the text) with that alpha.
    using SpritePainter = std::function<void(const platform::TextRun& run, const SDL_FRect& box, float alpha)>;

    TextRenderer(SDL_Renderer* renderer, platform::Log& log, FontLookup lookup = findInterfaceFont,
                 std::size_t textureCapacity = kDefaultTextureCapacity);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // True once a font has opened; the first call does the lookup.
    bool available();

    // One string in one colour in a pixel rect: the call for world-space labels.
    void drawString(std::string_view text, const SDL_FRect& rect, int pixelSize, platform::Color color,
                    bool bold = false, platform::Alignment alignment = platform::Alignment::MiddleCenter);
    void drawRuns(const std::vector<platform::TextRun>& runs, const SDL_FRect& rect, const Style& style,
                  const SpritePainter& sprites = {});

    // Width and height in pixels of one line of text; {0, 0} without a font.
    SDL_Point measure(std::string_view text, int pixelSize, bool bold = false);
    // Height of one laid-out line at that size.
    int lineHeight(int pixelSize);

    std::size_t cachedTextures() const { return textures_.size(); }
    std::size_t cachedFonts() const { return fonts_.size(); }
    std::size_t cachedMeasures() const { return measures_.size(); }

private:
    struct CachedTexture {
        std::string key;
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    struct Segment;
    struct Line;

    TTF_Font* font(int pixelSize, bool bold);
    const CachedTexture* texture(std::string_view text, int pixelSize, platform::Color color, bool bold);
    std::vector<Line> layout(const std::vector<platform::TextRun>& runs, const Style& style, float maxWidth);
    void release();
    void readFontBytes();

    SDL_Renderer* renderer_;
    platform::Log& log_;
    FontLookup lookup_;
    std::size_t textureCapacity_;
    bool looked_ = false;
    bool failed_ = false;
    bool ttfInitialised_ = false;
    FontFile file_;
    std::vector<unsigned char> fontBytes_;  // empty: fonts open from the path
    std::unordered_map<std::string, SDL_Point> measures_;
    // Font cache: (size, bold) -> font, with the order of last use for eviction.
    std::map<std::pair<int, bool>, std::pair<TTF_Font*, unsigned long long>> fonts_;
    unsigned long long fontUse_ = 0;
    std::list<CachedTexture> textures_;  // most recent first
    std::unordered_map<std::string, std::list<CachedTexture>::iterator> textureIndex_;
};

}  // namespace frontend
