// A tube skin's glass drawn from its look (assets/tube_skin.h): the back (fill, far wall, glow)
// under the liquid, the front (walls, light, pattern, rim, stopper, foot) over it, the sheen that
// crosses it with a glint, how far that reaches, and the shop's preview of a skin.
#pragma once

#include <string_view>
#include <vector>

#include "assets/tube_skin.h"
#include "frontend/sdl/painter.h"
#include "platform/core/math.h"

namespace frontend {

struct SpriteLook;

// Skin 1's look: what a glass sprite without a skin is drawn as.
const assets::SkinLook& defaultSkinLook();

void drawSkinBack(Painter& p, const assets::SkinLook& skin, const SpriteLook& look, const Affine2& map);
void drawSkinFront(Painter& p, const assets::SkinLook& skin, const SpriteLook& look, const Affine2& map);
// The skin's sheen ("Tube/Sheen/<n>"): a band of light rising up the glass during a glint's pulse
// (the glints' clock at `look.seconds`), inside the walls; nothing for a skin without one.
void drawSkinSheen(Painter& p, const assets::SkinLook& skin, const SpriteLook& look, const Affine2& map);
// The heights (half heights of the glass, from its centre) the sheen covers at `seconds`; false
// when it shows nothing then.
bool sheenSpan(const assets::SkinLook& skin, float seconds, float& low, float& high);

// How far the glass's drawing (back and front) reaches from its centre, in parts of its size
// per axis, for a glass of this size: the outline with its glow, the rim, the stopper and the foot.
platform::Vec2 skinReach(const assets::SkinLook& skin, platform::Vec2 size);

// The closed outline, `inset` inside, in a glass of this half size: the left wall from the top,
// the bottom, the right wall up to the top.
std::vector<platform::Vec2> skinOutline(const assets::SkinLook& skin, platform::Vec2 half, float inset);

// The shop's picture of a skin, "ShopBottles/NNN" (NNN the skin's number in three digits): the
// cell's card with the skin's glass on it holding `colors` portions (bottom first) at the board's
// proportions, fitted into `rect` (output pixels, y down).
void drawSkinPreview(Painter& p, const assets::TubeSkin& skin, const SDL_FRect& rect, platform::Color tint,
                     const std::vector<platform::Color>& colors);

// A glass of this look upright holding `colors` portions (bottom first) in `shape`, its centre at
// the origin of `map` (the previews' tubes).
void drawGlassWithPortions(Painter& p, const assets::SkinLook& skin, const board::TubeShape& shape,
                           platform::Vec2 glassSize, const Affine2& map, platform::Color tint,
                           const std::vector<platform::Color>& colors);

// The number a shop picture's name gives after `prefix` ("ShopBottles/007": 7), three digits, from
// 1; false for any other name.
bool shopPictureNumber(std::string_view name, std::string_view prefix, int& number);
// The skin number a preview's name names; false for any other name.
bool isSkinPreview(std::string_view name, int& number);
// The portions a preview shows: two, so the glass reads full of liquid and empty above.
std::vector<platform::Color> previewPortions();

}  // namespace frontend
