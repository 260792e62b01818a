// A tube skin as content: the glass's interior, lips, fill points, streams, the animator of the
// skin contract and the look of its glass, read from content/skins/<name>.json.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/liquid_geometry.h"
#include "platform/anim/animator_controller.h"
#include "platform/core/math.h"
#include "platform/storage/json.h"

namespace platform {
class Log;
}

namespace assets {

// How the glass looks; lengths are parts of the glass's half width (x) and half height (y), the
// drawing centred on the glass. The liquid is drawn in the interior `shape` whatever the look:
// the outline only has to go around it.
struct SkinLook {
    enum class Outline { Round, Flat, Flared, Flask, Barrel, Waisted, Faceted, Polyline };
    Outline outline = Outline::Round;
    // Flared: the top's extra half width; flask, barrel: the bulge's; waisted: the ends'.
    float bulge = 0;
    // Flat: the bottom corners' radius; faceted: the depth of the pointed bottom.
    float corner = 0.3f;
    // Polyline: the right wall from the top down to the bottom's middle.
    std::vector<platform::Vec2> points;

    enum class Rim { None, Lip, Flange, Bead, Spout, Metal };
    Rim rim = Rim::Lip;
    float rimWidth = 1.12f;    // half width of the rim
    float rimHeight = 0.035f;  // half height of the rim
    platform::Color rimColor{0.95f, 0.78f, 0.38f, 1};  // a metal rim's (the others take the edge's)

    enum class Stopper { None, Band, Cork, Crown, Studs };
    Stopper stopper = Stopper::None;
    platform::Color stopperColor{0.8f, 0.6f, 0.35f, 1};

    enum class Foot { None, Disc, Stand, Claws, Pedestal };
    Foot foot = Foot::None;
    platform::Color footColor{0.85f, 0.9f, 1, 0.8f};

    platform::Color glass{0.78f, 0.88f, 1.0f, 0.16f};  // the back's fill
    platform::Color edge{1, 1, 1, 0.75f};              // the walls
    float highlight = 1;                               // the streaks of light, 1 as skin 1

    enum class Pattern { None, Rings, Dots, Diamonds, Stripes, Waves, Scales, Stars, Spiral };
    Pattern pattern = Pattern::None;
    float patternAlpha = 0.25f;
    int patternCount = 6;

    platform::Color glow{1, 1, 1, 0};  // alpha 0: none
    float glowWidth = 0.25f;

    // Glints on the glass, as the key's (assets/key_glint.h): once every few seconds and only
    // while a level is in play, so a board at rest asks for no frames between glints.
    bool sparkle = false;
    platform::Color sparkleColor{1, 1, 1, 1};
    std::vector<platform::Vec2> sparkleAt{{-0.5f, 0.6f}};  // on the glass, in half sizes; 1 to 3
    static constexpr size_t kMostSparkles = 3;

    // A band of light that rises once up the glass with each glint (alpha 0: none).
    platform::Color sheen{1, 1, 1, 0};
};

struct TubeSkin {
    std::string name;
    board::TubeShape shape;
    platform::Vec2 glassSize{0.62f, 1.86f};
    platform::Vec2 lipRight{0.25f, 0.85f};
    platform::Vec2 lipLeft{-0.25f, 0.85f};
    std::array<platform::Vec2, 2> fillPoints{};
    int streams = 3;
    std::shared_ptr<const platform::AnimatorController> controller;
    SkinLook look;
};

// The look from a skin file's "look" (every key optional; none: skin 1's); empty `why` when usable.
SkinLook readSkinLook(const platform::Json& json, std::string& why);

// Null, with one line naming the file and the problem, when the skin cannot be used: a wrong
// shape, lips or fill points, or an animator without a state of the skin contract or the event
// the pour waits on in it.
std::shared_ptr<const TubeSkin> readTubeSkin(const platform::Json& json, const std::string& source,
                                             platform::Log& log);

}  // namespace assets
