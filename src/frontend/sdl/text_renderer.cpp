// Text layout, font and texture caches.
#include "frontend/sdl/text_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/services/log.h"

namespace frontend {
namespace {

// font() and measure() both clamp to this range, so a size outside it still finds a font, while
// drawRuns draws nothing at all below the minimum.
constexpr int kMinPixelSize = 2;
constexpr int kMaxPixelSize = 400;

// The clamp comes first because the cast would wrap: 1.2 would become 306 and then 50. Halves
// round up, so 0.5 gives 128.
std::uint8_t byteOf(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

platform::Color greyed(platform::Color c) {
    // The weights add up to 1, so white stays white and black stays black; pure red becomes a grey
    // of 0.299. Alpha is left as it was.
    const float lum = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {lum, lum, lum, c.a};
}

// Wide scripts (CJK and their punctuation, kana, hangul, full-width forms) break between any
// two characters; other scripts only at spaces.
bool breaksAnywhere(char32_t cp) { return cp >= 0x2E80 && cp <= 0xFFEF; }

// One UTF-8 character starting at s[i]: its code point and byte length (1 for stray bytes).
std::pair<char32_t, size_t> decode(std::string_view s, size_t i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    // The leading bits of the first byte give the length. For E4 B8 AD the top four bits are 0xE,
    // so three bytes: 4, then 0x138, then 0x4E2D, which counts as a wide character.
    size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 1;
    // A character cut off by the end of the text is taken as a single byte, so the loop below does
    // not read past the view.
    if (i + len > s.size()) len = 1;
    char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return {cp, len};
}

}  // namespace

// A stretch of one run that is measured and drawn as a unit. `run` points into the caller's
// vector, which therefore has to outlive the layout. `space` and `newline` matter only while
// layout() is breaking lines.
struct TextRenderer::Segment {
    std::string text;
    const platform::TextRun* run = nullptr;
    bool sprite = false;
    bool space = false;
    bool newline = false;
    float width = 0;
};

struct TextRenderer::Line {
    std::vector<Segment> segments;
    float width = 0;
};

// A capacity of at least 1 keeps the eviction loop in texture() finite: with 0 its condition would
// still hold on an empty list. No font is looked for here; that waits for available().
TextRenderer::TextRenderer(SDL_Renderer* renderer, platform::Log& log, FontLookup lookup, std::size_t textureCapacity)
    : renderer_(renderer), log_(log), lookup_(std::move(lookup)), textureCapacity_(std::max<std::size_t>(textureCapacity, 1)) {}

TextRenderer::~TextRenderer() {
    release();
    // Fonts have to be closed while SDL_ttf is still running, hence release() first. TTF_Quit is
    // only called to match a TTF_Init that succeeded.
    if (ttfInitialised_) TTF_Quit();
}

void TextRenderer::release() {
    for (CachedTexture& t : textures_) SDL_DestroyTexture(t.texture);
    textures_.clear();
    // The index holds iterators into the list, so the two are emptied together.
    textureIndex_.clear();
    for (auto& [key, entry] : fonts_) TTF_CloseFont(entry.first);
    fonts_.clear();
}

bool TextRenderer::available() {
    if (!looked_) {
        // Set before the attempt, so a failure is also remembered: later calls skip the lookup and
        // the log and just return the outcome.
        looked_ = true;
        std::optional<FontFile> file = lookup_ ? lookup_() : std::nullopt;
        if (!file || file->path.empty()) {
            log_.error("Font not found=>no interface font; texts are not drawn");
            failed_ = true;
            return false;
        }
        file_ = *file;
        readFontBytes();
        // SDL_ttf counts its users, so this reference is ours alone to give back.
        if (TTF_Init() != 0) {
            log_.error(std::string("Font not loaded=>SDL_ttf: ") + TTF_GetError());
            failed_ = true;
            return false;
        }
        ttfInitialised_ = true;
        // Trial opening, so that an unusable file shows up now and not at the first text. It needs
        // ttfInitialised_ already set, and the font opened stays in the cache.
        if (!font(24, false)) {
            log_.error("Font not loaded=>" + file_.path + ": " + TTF_GetError());
            failed_ = true;
            return false;
        }
    }
    return !failed_;
}

void TextRenderer::readFontBytes() {
    // A font this large is better left on the disk (fonts then read it as they need).
    constexpr Sint64 kMaxBytes = 64L << 20;
    SDL_RWops* rw = SDL_RWFromFile(file_.path.c_str(), "rb");
    if (!rw) return;
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0 && size <= kMaxBytes) {
        fontBytes_.resize(static_cast<size_t>(size));
        // After a short read the bytes are dropped, because a non-empty buffer makes font() open
        // from memory; an empty one sends it to the path instead.
        if (SDL_RWread(rw, fontBytes_.data(), 1, fontBytes_.size()) != fontBytes_.size()) fontBytes_.clear();
    }
    SDL_RWclose(rw);
}

// Finds or opens the font for a size and weight. The cache owns the result: use it at once and
// don't keep it, as a later call may close it to make room.
TTF_Font* TextRenderer::font(int pixelSize, bool bold) {
    if (!ttfInitialised_) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.second = ++fontUse_;
        return it->second.first;
    }
    TTF_Font* opened = nullptr;
    if (!fontBytes_.empty()) {
        // SDL reads this memory in place, so fontBytes_ must not change or move while a font is
        // open. The 1 below hands the stream to SDL_ttf, which closes it along with the font.
        if (SDL_RWops* rw = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size())))
            opened = TTF_OpenFontIndexRW(rw, 1, pixelSize, file_.faceIndex);
    } else {
        opened = TTF_OpenFontIndex(file_.path.c_str(), pixelSize, file_.faceIndex);
    }
    if (!opened) return nullptr;
    // The CJK face has no bold cut; SDL_ttf emboldens the outlines.
    if (bold) TTF_SetFontStyle(opened, TTF_STYLE_BOLD);
    // Room is made only after the new font has opened, so a failed opening costs no cached font.
    // The entry with the lowest use count is the one longest unused.
    if (fonts_.size() >= kFontCapacity) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](const auto& a, const auto& b) { return a.second.second < b.second.second; });
        TTF_CloseFont(oldest->second.first);
        fonts_.erase(oldest);
    }
    fonts_[key] = {opened, ++fontUse_};
    return opened;
}

// Returns the texture for a string, rendering it on a miss. The pointer belongs to the cache and
// holds only until a later call evicts that entry; null means there is nothing to draw.
const TextRenderer::CachedTexture* TextRenderer::texture(std::string_view text, int pixelSize, platform::Color color, bool bold) {
    const SDL_Color c{byteOf(color.r), byteOf(color.g), byteOf(color.b), 255};
    // White "Play" at 24 gives "24r255,255,255|Play". The text goes last, after the first bar, so
    // whatever it contains cannot be confused with the size, weight or colour.
    std::string key = std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(c.r) + "," +
                      std::to_string(c.g) + "," + std::to_string(c.b) + "|";
    key.append(text);
    if (auto it = textureIndex_.find(key); it != textureIndex_.end()) {
        // splice relinks the node without invalidating iterators, so textureIndex_ stays right
        // while the entry moves to the front.
        textures_.splice(textures_.begin(), textures_, it->second);
        return &textures_.front();
    }
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return nullptr;
    // SDL_ttf wants a terminated string, which a string_view does not promise.
    const std::string copy(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, copy.c_str(), c);
    if (!surface) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // The last entry is the least recently used. Its index entry goes before the node does, since
    // the key is read from that node.
    while (textures_.size() >= textureCapacity_) {
        SDL_DestroyTexture(textures_.back().texture);
        textureIndex_.erase(textures_.back().key);
        textures_.pop_back();
    }
    textures_.push_front({key, tex, w, h});
    textureIndex_[key] = textures_.begin();
    return &textures_.front();
}

SDL_Point TextRenderer::measure(std::string_view text, int pixelSize, bool bold) {
    if (!available() || text.empty()) return {0, 0};
    // The key uses the clamped size, as font() does, so 500 and 400 share one entry. Failures
    // below return zeros without being stored, so they are tried again.
    std::string key = std::to_string(std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize)) + (bold ? "b|" : "r|");
    key.append(text);
    if (auto it = measures_.find(key); it != measures_.end()) return it->second;
    TTF_Font* f = font(pixelSize, bold);
    if (!f) return {0, 0};
    int w = 0, h = 0;
    const std::string copy(text);
    if (TTF_SizeUTF8(f, copy.c_str(), &w, &h) != 0) return {0, 0};
    // A size is the font's alone: kept until the map is full, then it starts again.
    if (measures_.size() >= kMeasureCapacity) measures_.clear();
    measures_.emplace(std::move(key), SDL_Point{w, h});
    return {w, h};
}

int TextRenderer::lineHeight(int pixelSize) {
    if (!available()) return 0;
    // The regular cut sets the height for bold text too, so lines keep the same spacing whatever
    // runs they hold.
    TTF_Font* f = font(pixelSize, false);
    return f ? TTF_FontLineSkip(f) : 0;
}

// Turns runs into measured lines in two stages: everything on one line if that will do, otherwise
// cut into pieces, filled into rows and joined again. A width of zero or less switches wrapping
// off, but forced breaks still count.
std::vector<TextRenderer::Line> TextRenderer::layout(const std::vector<platform::TextRun>& runs, const Style& style,
                                                     float maxWidth) {
    const int px = style.pixelSize;
    // A little wider than the sprite itself. At 20 pixels the advance is 22 and drawRuns paints a
    // square of 19, leaving 1.5 on each side.
    const float spriteAdvance = px * 1.1f;
    auto widthOf = [&](const Segment& s) {
        return s.sprite ? spriteAdvance : static_cast<float>(measure(s.text, px, s.run->bold).x);
    };

    // Whole runs first: most labels fit on one line and need nothing more.
    bool hasBreak = false;
    Line single;
    for (const platform::TextRun& run : runs) {
        const bool sprite = run.kind == platform::TextRun::Kind::Sprite;
        if (!sprite && run.text.find('\n') != std::string::npos) hasBreak = true;
        Segment s{sprite ? std::string() : run.text, &run, sprite};
        if (!sprite && s.text.empty()) continue;
        s.width = widthOf(s);
        single.width += s.width;
        single.segments.push_back(std::move(s));
    }
    if (!hasBreak && (!style.wrap || maxWidth <= 0 || single.width <= maxWidth)) return {std::move(single)};

    // Break opportunities: words, single spaces, single wide characters, forced breaks.
    std::vector<Segment> pieces;
    for (const platform::TextRun& run : runs) {
        if (run.kind == platform::TextRun::Kind::Sprite) {
            pieces.push_back({{}, &run, true});
            continue;
        }
        const std::string_view t = run.text;
        std::string word;
        auto flush = [&] {
            if (!word.empty()) pieces.push_back({std::move(word), &run});
            // A moved-from string has unspecified contents, so it is cleared before the next word
            // is collected.
            word.clear();
        };
        for (size_t i = 0; i < t.size();) {
            const auto [cp, len] = decode(t, i);
            if (cp == '\n') {
                flush();
                pieces.push_back({{}, &run, false, false, true});
            } else if (cp == ' ') {
                flush();
                pieces.push_back({" ", &run, false, true});
            } else if (breaksAnywhere(cp)) {
                flush();
                pieces.push_back({std::string(t.substr(i, len)), &run});
            } else {
                word.append(t.substr(i, len));
            }
            // decode() returns at least 1, so the loop ends even on malformed text.
            i += len;
        }
        // The last word is closed with its run, as each piece carries the colour and weight of a
        // single run.
        flush();
    }

    std::vector<std::vector<Segment>> rows(1);
    float x = 0;
    auto trimTrailingSpaces = [](std::vector<Segment>& row) {
        while (!row.empty() && row.back().space) row.pop_back();
    };
    for (Segment& p : pieces) {
        if (p.newline) {
            trimTrailingSpaces(rows.back());
            rows.emplace_back();
            x = 0;
            continue;
        }
        // Spaces at the start of a row are dropped, so a wrapped line does not begin indented.
        if (p.space && rows.back().empty()) continue;
        p.width = widthOf(p);
        // Only words and sprites wrap; a space may overrun and is trimmed afterwards. With a limit
        // of 100, a word ending at 80, a space of 10 and a word of 30 reach 120, so the second
        // word starts a new row. One wider than the limit stays whole on a row of its own.
        if (!p.space && style.wrap && maxWidth > 0 && x + p.width > maxWidth && !rows.back().empty()) {
            trimTrailingSpaces(rows.back());
            rows.emplace_back();
            x = 0;
        }
        x += p.width;
        rows.back().push_back(std::move(p));
    }
    trimTrailingSpaces(rows.back());

    // Neighbouring pieces of one run become one texture again (kerning stays right).
    std::vector<Line> lines;
    for (auto& row : rows) {
        Line line;
        for (Segment& p : row) {
            if (!p.sprite && !line.segments.empty() && !line.segments.back().sprite && line.segments.back().run == p.run) {
                line.segments.back().text += p.text;
            } else {
                line.segments.push_back(std::move(p));
            }
        }
        for (Segment& s : line.segments) {
            // Measured again as a whole, since kerning can make the joined text differ from the
            // sum of its pieces, and alignment relies on this width.
            s.width = widthOf(s);
            line.width += s.width;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void TextRenderer::drawRuns(const std::vector<platform::TextRun>& runs, const SDL_FRect& rect, const Style& style,
                            const SpritePainter& sprites) {
    if (runs.empty() || style.alpha <= 0 || style.pixelSize < kMinPixelSize || !available()) return;
    // The size is capped once here, so that layout, sprite boxes and texture keys all work with
    // the size font() really opens.
    const Style s{std::min(style.pixelSize, kMaxPixelSize), style.alignment, style.alpha, style.grey, style.wrap};
    const std::vector<Line> lines = layout(runs, s, rect.w);
    const float skip = static_cast<float>(lineHeight(s.pixelSize));
    const float total = skip * lines.size();
    // Three lines of 30 in a rect 100 high leave 10 spare; a fraction of 0.5 starts them 5 down.
    // Text taller than the rect makes the spare part negative and sticks out.
    float top = rect.y + (rect.h - total) * platform::verticalFraction(s.alignment);
    const float side = s.pixelSize * 0.95f;
    for (const Line& line : lines) {
        float x = rect.x + (rect.w - line.width) * platform::horizontalFraction(s.alignment);
        for (const Segment& seg : line.segments) {
            const platform::Color colour = s.grey ? greyed(seg.run->color) : seg.run->color;
            if (seg.sprite) {
                if (sprites) sprites(*seg.run, {x + (seg.width - side) / 2, top + (skip - side) / 2, side, side}, s.alpha * colour.a);
            } else if (const CachedTexture* t = texture(seg.text, s.pixelSize, colour, seg.run->bold)) {
                // Only the target is rounded to whole pixels, which keeps the copy unscaled; `x`
                // itself stays fractional, so rounding errors don't add up along the line.
                const SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(top + (skip - t->height) / 2)),
                                   t->width, t->height};
                // The texture is shared by every use of the string, so its alpha is set before
                // each copy and whatever an earlier draw left doesn't matter.
                SDL_SetTextureAlphaMod(t->texture, byteOf(colour.a * s.alpha));
                SDL_RenderCopy(renderer_, t->texture, nullptr, &dst);
            }
            x += seg.width;
        }
        top += skip;
    }
}

void TextRenderer::drawString(std::string_view text, const SDL_FRect& rect, int pixelSize, platform::Color color, bool bold,
                              platform::Alignment alignment) {
    if (text.empty()) return;
    platform::TextRun run;
    run.text = std::string(text);
    run.color = color;
    run.bold = bold;
    // The other Style defaults apply: full alpha, no greying, and wrapping to the rect's width.
    Style style;
    style.pixelSize = pixelSize;
    style.alignment = alignment;
    drawRuns({run}, rect, style);
}

}  // namespace frontend
