// The world's sprites drawn from shapes: background themes, the tube glass, streams, bubbles,
// marks, the hint glow and arrow, the key, the instruction label and confetti. Each is drawn in
// its own rectangle's space (centred, world units before the object's scale), so the object's
// transform, the pivot and a mirrored x come in through the map alone.
#pragma once

#include <string>
#include <string_view>

#include "frontend/sdl/painter.h"
#include "platform/core/math.h"

namespace assets {
struct SkinLook;
}
namespace board {
struct ThemeTable;
}

namespace frontend {

struct SpriteLook {
    platform::Vec2 size;     // the rectangle, centred on the origin of `map`
    platform::Color color;   // the renderer's tint
    float seconds = 0;       // for things that shimmer
    // Where a background finds its theme's colours (board/themes.h); null: the built-in themes.
    // A theme the table does not hold is drawn as the table's fallback.
    const board::ThemeTable* themes = nullptr;
    // The skin a tube's glass ("Tube/GlassBack/<n>", "Tube/GlassFront/<n>", "Tube/Sheen/<n>") is drawn
    // as; null: skin 1.
    const assets::SkinLook* skin = nullptr;
};

// The skin number of a glass sprite's name, 0 for any other name.
int glassSkinOf(std::string_view name);

// False when the name is not one of ours (the caller logs it once).
bool drawWorldSprite(Painter& painter, const std::string& name, const SpriteLook& look, const Affine2& map);
// The sprites that move with `seconds` (streams, bubbles, the sparkles, a sheen, confetti): while
// one is shown the frames must go on.
bool changesWithTime(std::string_view name);
// The time a sprite that changes with it is drawn at: `seconds`, or for the glints and sheens that
// moment rounded down to a step of their own.
float spriteClock(std::string_view name, float seconds);

// The confetti's bits: each turns about its own fixed spot and stays within `reach` of it (sprite
// units, the sprite's rectangle centred on its origin). The damage tracking redraws them one by
// one, not the whole screen they are spread over.
inline constexpr int kConfettiBits = 30;
struct ConfettiSpot {
    platform::Vec2 at;
    float reach = 0;
};
ConfettiSpot confettiSpot(int bit, platform::Vec2 size);

// How far a sprite's drawing reaches from its centre, in parts of its size per axis (before a
// fringe of a pixel or two): what it may touch on screen.
platform::Vec2 spriteReach(std::string_view name);

}  // namespace frontend
