// Procedural interface sprites.
#include "frontend/sdl/ui_sprites.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frontend {
namespace {

using platform::Color;
// Turns an interface sprite's name into triangles in a mesh, with no image files behind it. A
// table pairs each name with a painter function; the entry points look the name up, pack the mesh,
// the target rectangle and two tints into a brush, and run the painter. Painters build a picture
// back to front, mostly shadow, body, then details, so the order of their calls is the stacking
// order. Sizes are fractions of the rectangle, so a sprite scales freely. Nothing is kept between
// calls: the mesh is the only thing a painter changes.
constexpr float kPi = std::numbers::pi_v<float>;
float deg(float d) { return d * kPi / 180; }

// Takes 0xRRGGBB and ignores any bits above the lowest 24; alpha comes only from the second
// argument. For example 0xFF8C42 gives red 255/255 = 1, green 140/255 = 0.55 and blue 66/255 =
// 0.26.
Color hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}
// The white it blends towards carries the colour's own alpha, so lightening never changes how
// transparent the colour is; darker does the same with black.
Color lighter(Color c, float t) { return platform::lerp(c, Color{1, 1, 1, c.a}, t); }
Color darker(Color c, float t) { return platform::lerp(c, Color{0, 0, 0, c.a}, t); }

// What one sprite needs: where it goes and the two tints.
struct Brush {
    // The mesh is borrowed from the caller and only appended to, so shapes added later cover
    // earlier ones. A brush is cheap to build, and a painter can make a second one on the same
    // mesh to place another sprite inside its own.
    Mesh& mesh;
    SDL_FRect r;
    Color body;   // colour for the tinted body
    Color decor;  // brightness and alpha only
    // The shorter side. Painters that size themselves by it and start from the centre keep their
    // proportions in a rectangle that is not square: in 200 by 100 a button is as large as in 100
    // by 100, in the middle.
    float s() const { return std::min(r.w, r.h); }
    MeshPoint centre() const { return {r.x + r.w / 2, r.y + r.h / 2}; }
    // Multiplies channel by channel, alpha included, so a white tint leaves the painter's own
    // colour alone and a white painter colour becomes the tint itself. Use it for the parts a
    // caller may recolour.
    Color tinted(Color own) const { return own * body; }
    // For shadows, glosses and icons, which must keep their hue under a coloured tint but still
    // dim and fade along with the rest of the sprite.
    Color kept(Color own) const { return own * decor; }
};

// Takes the brightest channel as a grey, which drops the hue. A tint of (1, 0, 0, 0.5) gives (1,
// 1, 1, 0.5), so a white icon on a reddened button stays white at half alpha, while a grey tint of
// 0.5 darkens icon and button alike.
Color decorTint(Color tint) {
    const float v = std::max({tint.r, tint.g, tint.b});
    return {v, v, v, tint.a};
}

// A glossy round button face of the given colour; returns the face radius for the icon.
float roundButton(Brush& b, Color base) {
    // For a 100 by 100 rectangle the disc has radius 46 and the face 40.5. The shadow sits 3.2
    // lower and so ends 49.2 below the centre, still inside the rectangle; a larger radius or
    // offset would spill over its bottom edge.
    const MeshPoint c = b.centre();
    const float r = b.s() * 0.46f;
    Mesh& m = b.mesh;
    m.circle({c.x, c.y + r * 0.07f}, r, Paint::solid(b.kept(hex(0x000000, 0.35f))));
    m.circle(c, r, Paint::solid(b.tinted(darker(base, 0.3f))));
    // The face leaves 12% of the radius showing as a darker rim. Icons are laid out in multiples
    // of this returned radius, so changing the factor rescales the icon of each round button.
    const float face = r * 0.88f;
    m.circle(c, face, Paint::vertical(b.tinted(lighter(base, 0.25f)), b.tinted(base), c.y - face, c.y + face));
    m.ellipse({c.x, c.y - face * 0.5f}, face * 0.62f, face * 0.3f,
              Paint::vertical(b.kept(hex(0xFFFFFF, 0.35f)), b.kept(hex(0xFFFFFF, 0.04f)), c.y - face * 0.8f, c.y - face * 0.2f));
    return face;
}

// The direction must have length 1, since it is scaled straight into the length and the half
// width. The base corners come from turning it a quarter turn; the tip is where the caller puts it
// and the head extends backwards from there.
void arrowHead(Mesh& m, MeshPoint tip, MeshPoint dir, float length, float halfWidth, const Paint& p) {
    const MeshPoint n{-dir.y, dir.x};
    const MeshPoint back{tip.x - dir.x * length, tip.y - dir.y * length};
    const MeshPoint pts[3] = {tip, {back.x + n.x * halfWidth, back.y + n.y * halfWidth},
                              {back.x - n.x * halfWidth, back.y - n.y * halfWidth}};
    m.convex(pts, p);
}

void pause(Brush& b) {
    const float f = roundButton(b, hex(0x5B6CFF));
    const MeshPoint c = b.centre();
    const Paint white = Paint::solid(b.kept(hex(0xFFFFFF)));
    // The bars run from -0.34 to -0.12 and from 0.12 to 0.34 of the face radius, so the pair is
    // centred. A new bar width needs both left edges moved to keep that balance.
    const float w = f * 0.22f, h = f * 0.9f;
    b.mesh.roundedRect(c.x - f * 0.34f, c.y - h / 2, w, h, w * 0.35f, white);
    b.mesh.roundedRect(c.x + f * 0.12f, c.y - h / 2, w, h, w * 0.35f, white);
}

void undo(Brush& b) {
    const float f = roundButton(b, hex(0xFF8C42));
    const MeshPoint c = b.centre();
    const Paint white = Paint::solid(b.kept(hex(0xFFFFFF)));
    const float outer = f * 0.5f, inner = f * 0.32f;
    // Arc angles start at straight up and grow clockwise, which is why a point on the arc is x +
    // sin, y - cos with y pointing down. From -50 to 200 the arc starts at the upper left, goes
    // over the top and ends just past the bottom.
    const float from = deg(-50), to = deg(200);
    b.mesh.arc(c, outer, inner, from, to, white);
    // The head points back along the arc, anticlockwise from its upper-left end.
    const float mid = (outer + inner) / 2;
    const MeshPoint end{c.x + mid * std::sin(from), c.y - mid * std::cos(from)};
    // The tangent at the start of the arc, pointing against its sweep. At -50 degrees it is about
    // (-0.64, 0.77), down and to the left, and it has length 1 as the arrow head needs.
    const MeshPoint dir{-std::cos(from), -std::sin(from)};
    const float len = (outer - inner) * 1.7f;
    // The tip lies 0.8 of the head's length beyond the end of the arc, so the base reaches 0.2
    // back over the stroke and no gap opens between them. The half width, 1.25 stroke widths,
    // makes the head clearly wider than the stroke.
    arrowHead(b.mesh, {end.x + dir.x * len * 0.8f, end.y + dir.y * len * 0.8f}, dir, len, (outer - inner) * 1.25f, white);
}

void hint(Brush& b) {
    const float f = roundButton(b, hex(0x9B5DE5));
    const MeshPoint c = b.centre();
    // The gradient is tied to positions on the screen, not to the shape it fills. Bulb and neck
    // share it, so they have the same colour wherever they meet and read as one piece of glass.
    const Paint glow = Paint::vertical(b.kept(hex(0xFFFFFF)), b.kept(hex(0xFFF3B0)), c.y - f * 0.6f, c.y + f * 0.1f);
    const Paint white = Paint::solid(b.kept(hex(0xFFFFFF)));
    const Paint base = Paint::solid(b.kept(hex(0xE6E0F0)));
    const MeshPoint bulb{c.x, c.y - f * 0.16f};
    const float br = f * 0.34f;
    b.mesh.circle(bulb, br, glow);
    // The upper corners lie 0.83 bulb radii from the bulb's centre (0.62 across, 0.55 down),
    // inside the circle, so the neck grows out of the bulb without a notch.
    const MeshPoint neck[4] = {{c.x - br * 0.62f, bulb.y + br * 0.55f}, {c.x + br * 0.62f, bulb.y + br * 0.55f},
                               {c.x + br * 0.42f, bulb.y + br * 1.25f}, {c.x - br * 0.42f, bulb.y + br * 1.25f}};
    b.mesh.convex(neck, glow);
    b.mesh.roundedRect(c.x - br * 0.45f, bulb.y + br * 1.32f, br * 0.9f, br * 0.22f, br * 0.1f, base);
    b.mesh.roundedRect(c.x - br * 0.32f, bulb.y + br * 1.62f, br * 0.64f, br * 0.22f, br * 0.1f, base);
    // Short rays fanned over the upper side, 0 being straight up. Each starts at 1.3 bulb radii
    // and ends at 1.6, which leaves a clear ring between the glass and the light.
    for (float a : {-75.0f, -40.0f, 0.0f, 40.0f, 75.0f}) {
        const float s = std::sin(deg(a)), k = -std::cos(deg(a));
        b.mesh.line({bulb.x + s * br * 1.3f, bulb.y + k * br * 1.3f}, {bulb.x + s * br * 1.6f, bulb.y + k * br * 1.6f},
                    f * 0.06f, white);
    }
}

void xtraTube(Brush& b) {
    const float f = roundButton(b, hex(0x2EC27E));
    const MeshPoint c = b.centre();
    const Paint white = Paint::solid(b.kept(hex(0xFFFFFF)));
    const float w = f * 0.3f, h = f * 0.95f;
    const float x = c.x - f * 0.32f, y = c.y - h / 2;
    b.mesh.roundedRect(x, y, w, h, w / 2, white);
    // The same wall thickness is taken off the left, the right and the bottom: the liquid starts
    // at 42% of the height and its height is 58% less one wall, so it ends exactly one wall above
    // the tube's end.
    const float wall = w * 0.16f;
    // Liquid in the lower part, with the glass wall left around it.
    b.mesh.roundedRect(x + wall, y + h * 0.42f, w - 2 * wall, h * 0.58f - wall, (w - 2 * wall) / 2,
                       Paint::vertical(b.kept(hex(0x7DF9FF)), b.kept(hex(0x2E86FF)), y + h * 0.42f, y + h));
    b.mesh.roundedRect(x - w * 0.15f, y - w * 0.05f, w * 1.3f, w * 0.28f, w * 0.12f, white);
    const MeshPoint plus{c.x + f * 0.28f, c.y - f * 0.1f};
    const float arm = f * 0.22f, t = f * 0.1f;
    b.mesh.roundedRect(plus.x - arm, plus.y - t / 2, arm * 2, t, t * 0.3f, white);
    b.mesh.roundedRect(plus.x - t / 2, plus.y - arm, t, arm * 2, t * 0.3f, white);
}

void skip(Brush& b) {
    const float f = roundButton(b, hex(0x3A86FF));
    const MeshPoint c = b.centre();
    const Paint white = Paint::solid(b.kept(hex(0xFFFFFF)));
    // Each triangle steps on by 0.95 of its width, so its point just overlaps what follows. In
    // face radii the triangles start at -0.5 and -0.158, and the bar at 0.184, a little before the
    // second point at 0.202; the three read as one sign.
    const float h = f * 0.42f, w = f * 0.36f;
    const float x0 = c.x - f * 0.5f;
    for (int i = 0; i < 2; ++i) {
        const float x = x0 + i * w * 0.95f;
        const MeshPoint tri[3] = {{x, c.y - h}, {x + w, c.y}, {x, c.y + h}};
        b.mesh.convex(tri, white);
    }
    b.mesh.roundedRect(x0 + 2 * w * 0.95f, c.y - h, f * 0.12f, 2 * h, f * 0.03f, white);
}

// Timed mode: a stopwatch.
void modeTimed(Brush& b) {
    const float f = roundButton(b, hex(0xFFB020));
    const MeshPoint c = b.centre();
    const Paint white = Paint::solid(b.kept(hex(0xFFFFFF)));
    const Paint ink = Paint::solid(b.kept(hex(0x5A3A00)));
    // The dial is lowered by 0.08 of the face radius to make room for the button on top, which
    // reaches up to 0.62 above the centre. The hands start from this lowered point, not from the
    // button's centre.
    const MeshPoint face{c.x, c.y + f * 0.08f};
    const float r = f * 0.5f;
    b.mesh.roundedRect(c.x - f * 0.1f, face.y - r - f * 0.2f, f * 0.2f, f * 0.16f, f * 0.04f, white);
    b.mesh.circle(face, r, white);
    b.mesh.circle(face, r * 0.82f, Paint::solid(b.kept(hex(0xFFF6E0))));
    b.mesh.line(face, {face.x, face.y - r * 0.62f}, f * 0.07f, ink);
    b.mesh.line(face, {face.x + r * 0.45f, face.y + r * 0.1f}, f * 0.07f, ink);
    b.mesh.circle(face, f * 0.06f, ink);
}
// Hard mode: a lightning bolt.
void modeHard(Brush& b) {
    const float f = roundButton(b, hex(0xE8453C));
    const MeshPoint c = b.centre();
    const Paint bolt = Paint::vertical(b.kept(hex(0xFFFFFF)), b.kept(hex(0xFFE680)), c.y - f * 0.6f, c.y + f * 0.6f);
    // A bolt's outline is not convex, and the mesh fills convex outlines, so it is built from two
    // pieces that overlap between 0.1 above and 0.1 below the centre. They share one gradient
    // placed by height, which hides the joint.
    const MeshPoint upper[4] = {{c.x + f * 0.12f, c.y - f * 0.62f}, {c.x - f * 0.3f, c.y + f * 0.1f},
                                {c.x + f * 0.02f, c.y + f * 0.1f}, {c.x + f * 0.2f, c.y - f * 0.62f}};
    const MeshPoint lower[4] = {{c.x - f * 0.02f, c.y - f * 0.1f}, {c.x + f * 0.3f, c.y - f * 0.1f},
                                {c.x - f * 0.16f, c.y + f * 0.64f}, {c.x - f * 0.12f, c.y - f * 0.1f}};
    b.mesh.convex(upper, bolt);
    b.mesh.convex(lower, bolt);
}
// Draws shadow, rim and face as the same star at falling sizes or offsets. Rim, top and bottom
// take the body tint while shadow and glint do not. This one fills half the shorter side rather
// than 0.46 of it: in 100 by 100 the rim star reaches 47 and the inner one 38, around a centre 3
// below the middle.
void star(Brush& b, Color rim, Color top, Color bottom) {
    const MeshPoint c = b.centre();
    const float r = b.s() * 0.5f;
    const MeshPoint at{c.x, c.y + r * 0.06f};
    b.mesh.star({at.x, at.y + r * 0.06f}, r * 0.94f, r * 0.45f, Paint::solid(b.kept(hex(0x000000, 0.25f))));
    b.mesh.star(at, r * 0.94f, r * 0.45f, Paint::solid(b.tinted(rim)));
    b.mesh.star(at, r * 0.76f, r * 0.36f, Paint::vertical(b.tinted(top), b.tinted(bottom), at.y - r * 0.76f, at.y + r * 0.6f));
    b.mesh.ellipse({at.x - r * 0.12f, at.y - r * 0.3f}, r * 0.14f, r * 0.08f, Paint::solid(b.kept(hex(0xFFFFFF, 0.55f))));
}

void starGolden(Brush& b) { star(b, hex(0xC76A00), hex(0xFFE680), hex(0xFFA800)); }
void starGrey(Brush& b) { star(b, hex(0x4A5068), hex(0xA3A9BC), hex(0x70778C)); }

void barBack(Brush& b) {
    const SDL_FRect& r = b.r;
    b.mesh.roundedRect(r.x, r.y, r.w, r.h, r.h / 2, Paint::solid(b.tinted(hex(0xFFFFFF))));
    // A soft inner shadow along the top edge makes the groove read as sunk in.
    b.mesh.roundedRect(r.x + r.h * 0.1f, r.y + r.h * 0.08f, r.w - r.h * 0.2f, r.h * 0.5f, r.h * 0.25f,
                       Paint::vertical(b.kept(hex(0x000000, 0.3f)), b.kept(hex(0x000000, 0)), r.y, r.y + r.h * 0.6f));
}

void barFill(Brush& b) {
    const SDL_FRect& r = b.r;
    // The fill is drawn inside its own rectangle, so it can be given the same rectangle as the
    // groove and still leave a border. At a height of 40 the border is 4.8 and the fill 30.4 high.
    // Its colours run from white to tan, so the tint supplies the real colour.
    const float inset = r.h * 0.12f;
    b.mesh.roundedRect(r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset, (r.h - 2 * inset) / 2,
                       Paint::vertical(b.tinted(hex(0xFFFFFF)), b.tinted(hex(0xE0B080)), r.y, r.y + r.h));
    b.mesh.roundedRect(r.x + r.h * 0.4f, r.y + r.h * 0.24f, r.w - r.h * 0.8f, r.h * 0.2f, r.h * 0.1f,
                       Paint::solid(b.kept(hex(0xFFFFFF, 0.45f))));
}

// A padlock: a grey shackle over a golden body with a keyhole.
void lock(Brush& b) {
    const MeshPoint c = b.centre();
    const float s = b.s();
    const float bodyW = s * 0.7f, bodyH = s * 0.5f;
    const float top = c.y - s * 0.02f;
    // Only the upper half of a ring, centred on the body's top edge. It comes before the body,
    // which then covers the cut ends.
    b.mesh.arc({c.x, top}, s * 0.26f, s * 0.17f, deg(-90), deg(90), Paint::solid(b.tinted(hex(0xB8BECC))));
    b.mesh.roundedRect(c.x - bodyW / 2, top + s * 0.04f, bodyW, bodyH, s * 0.08f, Paint::solid(b.kept(hex(0x000000, 0.3f))));
    b.mesh.roundedRect(c.x - bodyW / 2, top, bodyW, bodyH, s * 0.08f,
                       Paint::vertical(b.tinted(hex(0xFFD45A)), b.tinted(hex(0xE09A00)), top, top + bodyH));
    const MeshPoint hole{c.x, top + bodyH * 0.4f};
    const Paint ink = Paint::solid(b.kept(hex(0x5A3A00)));
    b.mesh.circle(hole, s * 0.06f, ink);
    b.mesh.roundedRect(hole.x - s * 0.025f, hole.y, s * 0.05f, bodyH * 0.32f, s * 0.02f, ink);
}

// One to three small golden stars in a row, centred: a level's best.
void lvlStars(Brush& b, int count) {
    // The size is worked out for three stars whatever the count, so one star is as large as each
    // of three. In 90 by 40 a star is 30 wide; two of them start 30 left of the centre and fill
    // the middle 60.
    const float size = std::min(b.r.h, b.r.w / 3);
    const float left = b.centre().x - size * count / 2;
    for (int i = 0; i < count; ++i) {
        // A brush for one star's square, on the same mesh and with the tints already worked out,
        // so the row is coloured as a whole.
        Brush one{b.mesh, {left + size * i, b.centre().y - size / 2, size, size}, b.body, b.decor};
        starGolden(one);
    }
}
void lvlStar1(Brush& b) { lvlStars(b, 1); }
void lvlStar2(Brush& b) { lvlStars(b, 2); }
void lvlStar3(Brush& b) { lvlStars(b, 3); }

void badge(Brush& b) {
    const MeshPoint c = b.centre();
    const float r = b.s() * 0.46f;
    b.mesh.circle({c.x, c.y + r * 0.06f}, r, Paint::solid(b.kept(hex(0x000000, 0.3f))));
    // The ring stays white under a coloured tint; only the smaller disc above it takes the tint.
    // Its white-to-grey shading lets the caller choose the badge's colour freely.
    b.mesh.circle(c, r, Paint::solid(b.kept(hex(0xFFFFFF))));
    const float inner = r * 0.84f;
    b.mesh.circle(c, inner, Paint::vertical(b.tinted(hex(0xFFFFFF)), b.tinted(hex(0xC8C8C8)), c.y - inner, c.y + inner));
}

void videoIcon(Brush& b) {
    const MeshPoint c = b.centre();
    const float r = b.s() * 0.46f;
    b.mesh.circle(c, r, Paint::solid(b.kept(hex(0xFFFFFF))));
    b.mesh.circle(c, r * 0.84f, Paint::vertical(b.tinted(hex(0xB06CFF)), b.tinted(hex(0x7B2FF7)), c.y - r, c.y + r));
    const float h = r * 0.4f;
    // The triangle reaches 0.7 to the left but 1.0 to the right. Most of a triangle's area lies
    // near its base, so centring its box would make it look shifted to the left.
    const MeshPoint tri[3] = {{c.x - h * 0.7f, c.y - h}, {c.x + h * 1.0f, c.y}, {c.x - h * 0.7f, c.y + h}};
    b.mesh.convex(tri, Paint::solid(b.kept(hex(0xFFFFFF))));
}

// A green disc with a white plus: more can be had.
void plus(Brush& b) {
    const MeshPoint c = b.centre();
    const float r = b.s() * 0.46f;
    b.mesh.circle(c, r, Paint::solid(b.kept(hex(0xFFFFFF))));
    b.mesh.circle(c, r * 0.84f, Paint::vertical(b.tinted(hex(0x4ADE80)), b.tinted(hex(0x16A34A)), c.y - r, c.y + r));
    const float arm = r * 0.5f, t = r * 0.2f;
    const Paint white = Paint::solid(b.kept(hex(0xFFFFFF)));
    b.mesh.roundedRect(c.x - arm, c.y - t / 2, arm * 2, t, t * 0.3f, white);
    b.mesh.roundedRect(c.x - t / 2, c.y - arm, t, arm * 2, t * 0.3f, white);
}

void card(Brush& b) {
    const SDL_FRect& r = b.r;
    const float radius = b.s() * 0.08f;
    // The shadow keeps the card's full size and is moved down, so it leaves the rectangle at the
    // bottom: by 8 for a card of 400 by 600. A clip set to the rectangle would cut it off.
    b.mesh.roundedRect(r.x, r.y + b.s() * 0.02f, r.w, r.h, radius, Paint::solid(b.kept(hex(0x000000, 0.35f))));
    b.mesh.roundedRect(r.x, r.y, r.w, r.h, radius, Paint::vertical(b.tinted(hex(0xFFFFFF)), b.tinted(hex(0xD0D0D8)), r.y, r.y + r.h));
    // At least 2 units thick, so the line of light does not vanish on small cards.
    const float edge = std::max(2.0f, b.s() * 0.012f);
    b.mesh.roundedRect(r.x + radius, r.y + edge, r.w - 2 * radius, edge, edge / 2, Paint::solid(b.kept(hex(0xFFFFFF, 0.25f))));
}

void key(Brush& b) {
    const MeshPoint c = b.centre();
    const float s = b.s();
    // The key is 0.92 of the shorter side long, so starting at -0.46 centres it. All further x
    // values count from this left end.
    const float x = c.x - s * 0.46f;
    const Paint gold = Paint::vertical(b.tinted(hex(0xFFE27A)), b.tinted(hex(0xE09A00)), c.y - s * 0.2f, c.y + s * 0.2f);
    const Paint rim = Paint::solid(b.tinted(hex(0xA86400)));
    const MeshPoint bow{x + s * 0.2f, c.y};
    b.mesh.ring(bow, s * 0.2f, s * 0.08f, rim);
    // The gold ring is thinner than the rim ring on both sides, 0.17 to 0.10 against 0.20 to 0.08,
    // which leaves an outline outside and around the hole. The shaft follows the same way, gold
    // inset in rim, and starts at 0.36, inside the bow's outer radius, so the two join.
    b.mesh.ring(bow, s * 0.17f, s * 0.1f, gold);
    b.mesh.roundedRect(x + s * 0.36f, c.y - s * 0.06f, s * 0.56f, s * 0.12f, s * 0.03f, rim);
    b.mesh.roundedRect(x + s * 0.37f, c.y - s * 0.04f, s * 0.54f, s * 0.08f, s * 0.02f, gold);
    b.mesh.roundedRect(x + s * 0.7f, c.y, s * 0.08f, s * 0.18f, s * 0.02f, gold);
    b.mesh.roundedRect(x + s * 0.82f, c.y, s * 0.08f, s * 0.13f, s * 0.02f, gold);
}

// A wrapped gift: a red box under a wider lid, a golden ribbon both ways and a bow on top.
void giftBox(Brush& b) {
    const MeshPoint c = b.centre();
    const float s = b.s();
    Mesh& m = b.mesh;
    const float bodyW = s * 0.72f, bodyH = s * 0.46f, bodyTop = c.y - s * 0.04f;
    // The lid overlaps the body by 0.02 of the size so that no gap shows. With a size of 100 the
    // body starts 4 above the centre and the lid 20 above it. The ribbon and the bow hang on this
    // value and move with it.
    const float lidW = s * 0.84f, lidH = s * 0.18f, lidTop = bodyTop - lidH + s * 0.02f;
    m.roundedRect(c.x - bodyW / 2, bodyTop + s * 0.05f, bodyW, bodyH, s * 0.05f, Paint::solid(b.kept(hex(0x000000, 0.3f))));
    m.roundedRect(c.x - bodyW / 2, bodyTop, bodyW, bodyH, s * 0.05f,
                  Paint::vertical(b.tinted(hex(0xF0506A)), b.tinted(hex(0xB0243E)), bodyTop, bodyTop + bodyH));
    m.roundedRect(c.x - lidW / 2, lidTop, lidW, lidH, s * 0.05f,
                  Paint::vertical(b.tinted(hex(0xFF7088)), b.tinted(hex(0xD03452)), lidTop, lidTop + lidH));
    // One gradient from the lid's top to the body's bottom serves both bands, so they match in
    // colour where they cross.
    const Paint ribbon = Paint::vertical(b.tinted(hex(0xFFE27A)), b.tinted(hex(0xE09A00)), lidTop, bodyTop + bodyH);
    const float band = s * 0.12f;
    m.roundedRect(c.x - band / 2, lidTop, band, bodyTop + bodyH - lidTop, s * 0.02f, ribbon);
    m.roundedRect(c.x - lidW / 2, lidTop + lidH * 0.5f - band * 0.35f, lidW, band * 0.7f, s * 0.02f, ribbon);
    // The bow: two loops and a knot over the lid.
    const float bowY = lidTop - s * 0.06f;
    m.ellipse({c.x - s * 0.13f, bowY}, s * 0.13f, s * 0.08f, Paint::solid(b.tinted(hex(0xE09A00))));
    m.ellipse({c.x + s * 0.13f, bowY}, s * 0.13f, s * 0.08f, Paint::solid(b.tinted(hex(0xE09A00))));
    m.ellipse({c.x - s * 0.13f, bowY}, s * 0.08f, s * 0.045f, Paint::solid(b.tinted(hex(0xFFE27A))));
    m.ellipse({c.x + s * 0.13f, bowY}, s * 0.08f, s * 0.045f, Paint::solid(b.tinted(hex(0xFFE27A))));
    m.circle({c.x, bowY + s * 0.01f}, s * 0.06f, Paint::solid(b.tinted(hex(0xFFD040))));
    m.ellipse({c.x - bodyW * 0.28f, bodyTop + bodyH * 0.25f}, s * 0.07f, s * 0.03f, Paint::solid(b.kept(hex(0xFFFFFF, 0.35f))));
}

// A treasure chest: a wooden body and domed lid with golden bands and a lock plate.
void progBox(Brush& b) {
    const MeshPoint c = b.centre();
    const float s = b.s();
    Mesh& m = b.mesh;
    const float w = s * 0.82f, x = c.x - w / 2;
    const float bodyTop = c.y - s * 0.02f, bodyH = s * 0.36f;
    const float lidH = s * 0.26f, lidTop = bodyTop - lidH;
    m.roundedRect(x, bodyTop + s * 0.05f, w, bodyH, s * 0.04f, Paint::solid(b.kept(hex(0x000000, 0.3f))));
    m.roundedRect(x, bodyTop, w, bodyH, s * 0.04f,
                  Paint::vertical(b.tinted(hex(0x9A5A2A)), b.tinted(hex(0x5E3212)), bodyTop, bodyTop + bodyH));
    // Slightly taller than the lid itself, so that its rounded lower corners run into the body;
    // the gold strip drawn next covers the seam.
    m.roundedRect(x, lidTop, w, lidH + s * 0.02f, s * 0.12f,
                  Paint::vertical(b.tinted(hex(0xB8733A)), b.tinted(hex(0x7A4420)), lidTop, bodyTop));
    const Paint gold = Paint::vertical(b.tinted(hex(0xFFE27A)), b.tinted(hex(0xE09A00)), lidTop, bodyTop + bodyH);
    m.roundedRect(x, bodyTop - s * 0.03f, w, s * 0.06f, s * 0.02f, gold);
    // The factors give the middle of each band across the width, hence the half width taken off.
    // The height ends the band exactly at the body's lower edge.
    for (float f : {0.16f, 0.84f}) m.roundedRect(x + w * f - s * 0.035f, lidTop + s * 0.02f, s * 0.07f, lidH + bodyH - s * 0.02f, s * 0.02f, gold);
    m.roundedRect(c.x - s * 0.08f, bodyTop - s * 0.05f, s * 0.16f, s * 0.18f, s * 0.03f, gold);
    m.circle({c.x, bodyTop + s * 0.03f}, s * 0.025f, Paint::solid(b.kept(hex(0x5A3A00))));
    m.ellipse({x + w * 0.35f, lidTop + lidH * 0.3f}, s * 0.12f, s * 0.03f, Paint::solid(b.kept(hex(0xFFFFFF, 0.3f))));
}

// A gold coin: rim, sunk face with a raised star, a glint.
void coin(Brush& b) {
    const MeshPoint c = b.centre();
    const float r = b.s() * 0.46f;
    Mesh& m = b.mesh;
    m.circle({c.x, c.y + r * 0.07f}, r, Paint::solid(b.kept(hex(0x000000, 0.3f))));
    m.circle(c, r, Paint::vertical(b.tinted(hex(0xFFD54A)), b.tinted(hex(0xC27A00)), c.y - r, c.y + r));
    const float face = r * 0.8f;
    // The face has its dark colour at the top and its light one at the bottom, the reverse of the
    // rim. That makes it look sunk in, and the star, light at the top again, looks raised from it.
    m.circle(c, face, Paint::vertical(b.tinted(hex(0xE0A000)), b.tinted(hex(0xFFE27A)), c.y - face, c.y + face));
    m.star(c, face * 0.6f, face * 0.27f,
           Paint::vertical(b.tinted(hex(0xFFF3B0)), b.tinted(hex(0xF0B000)), c.y - face * 0.6f, c.y + face * 0.5f));
    m.ellipse({c.x - r * 0.35f, c.y - r * 0.45f}, r * 0.22f, r * 0.1f, Paint::solid(b.kept(hex(0xFFFFFF, 0.55f))));
}

// A cut gem: a table on top, crown and pavilion facets in blue to purple shades.
void gem(Brush& b) {
    const MeshPoint c = b.centre();
    const float s = b.s() * 0.48f;
    Mesh& m = b.mesh;
    // Maps gem coordinates, with the centre at (0, 0) and y down, to the screen. The facets are
    // built from the same named corners, so moving one corner moves each facet that touches it and
    // no gap can open between them.
    const auto at = [&](float x, float y) { return MeshPoint{c.x + x * s, c.y + y * s}; };
    const MeshPoint tl = at(-0.5f, -0.5f), tr = at(0.5f, -0.5f);
    const MeshPoint gl = at(-0.95f, -0.12f), gr = at(0.95f, -0.12f);
    const MeshPoint tip = at(0, 0.9f);
    const MeshPoint ml = at(-0.3f, -0.12f), mr = at(0.3f, -0.12f);
    const MeshPoint shadow[5] = {{tl.x, tl.y + s * 0.08f}, {tr.x, tr.y + s * 0.08f}, {gr.x, gr.y + s * 0.08f},
                                 {tip.x, tip.y + s * 0.08f}, {gl.x, gl.y + s * 0.08f}};
    m.convex(shadow, Paint::solid(b.kept(hex(0x000000, 0.3f))));
    const MeshPoint crownL[3] = {tl, ml, gl};
    const MeshPoint crownR[3] = {tr, gr, mr};
    const MeshPoint table[4] = {tl, tr, mr, ml};
    const MeshPoint pavL[3] = {gl, ml, tip};
    const MeshPoint pavM[3] = {ml, mr, tip};
    const MeshPoint pavR[3] = {mr, gr, tip};
    m.convex(crownL, Paint::solid(b.tinted(hex(0x6A7CFF))));
    m.convex(crownR, Paint::solid(b.tinted(hex(0x7A4DE0))));
    m.convex(table, Paint::vertical(b.tinted(hex(0xB8C8FF)), b.tinted(hex(0x8A9CFF)), tl.y, ml.y));
    m.convex(pavL, Paint::vertical(b.tinted(hex(0x4B5BE8)), b.tinted(hex(0x3A2A9A)), gl.y, tip.y));
    m.convex(pavM, Paint::vertical(b.tinted(hex(0x8F6CFF)), b.tinted(hex(0x5A34C8)), ml.y, tip.y));
    m.convex(pavR, Paint::vertical(b.tinted(hex(0x5E2EB8)), b.tinted(hex(0x2E1A78)), gr.y, tip.y));
    m.line(at(-0.3f, -0.38f), at(-0.05f, -0.38f), s * 0.07f, Paint::solid(b.kept(hex(0xFFFFFF, 0.7f))));
}

// A wide groove a progress fill sits in; stretches with its rect.
void progressBack(Brush& b) {
    const SDL_FRect& r = b.r;
    // Corner size and insets follow the shorter side, so the ends stay round even if the groove is
    // higher than it is wide.
    const float h = std::min(r.h, r.w);
    // A light copy set slightly lower shows only as a lip along the bottom edge. Together with the
    // dark shade at the top it makes the groove look cut in.
    b.mesh.roundedRect(r.x, r.y + h * 0.06f, r.w, r.h, h / 2, Paint::solid(b.kept(hex(0xFFFFFF, 0.35f))));
    b.mesh.roundedRect(r.x, r.y, r.w, r.h, h / 2, Paint::vertical(b.tinted(hex(0x1E2A4A)), b.tinted(hex(0x34446E)), r.y, r.y + r.h));
    b.mesh.roundedRect(r.x + h * 0.12f, r.y + h * 0.08f, r.w - h * 0.24f, h * 0.45f, h * 0.22f,
                       Paint::vertical(b.kept(hex(0x000000, 0.35f)), b.kept(hex(0x000000, 0)), r.y, r.y + h * 0.55f));
}

// The fill of that groove: a green capsule with a gloss stripe.
void progressFill(Brush& b) {
    const SDL_FRect& r = b.r;
    const float h = std::min(r.h, r.w);
    const float inset = h * 0.14f;
    const float ih = r.h - 2 * inset;
    // The radius is limited by the width as well, because a fill near its start can be narrower
    // than it is high. At 10 by 40 the inset is 1.4 and the capsule 7.2 by 37.2, so the radius is
    // 3.6 and not 18.6.
    b.mesh.roundedRect(r.x + inset, r.y + inset, r.w - 2 * inset, ih, std::min(ih, r.w - 2 * inset) / 2,
                       Paint::vertical(b.tinted(hex(0x8CF07A)), b.tinted(hex(0x22A845)), r.y + inset, r.y + r.h - inset));
    b.mesh.roundedRect(r.x + h * 0.35f, r.y + h * 0.24f, r.w - h * 0.7f, h * 0.16f, h * 0.08f,
                       Paint::solid(b.kept(hex(0xFFFFFF, 0.5f))));
}

// A meter needle pointing up from a pivot at the bottom of its rect.
void needle(Brush& b) {
    const SDL_FRect& r = b.r;
    const float w = std::min(r.w, r.h * 0.3f);
    const float pr = w * 0.45f;
    // The pivot lies one hub radius above the bottom edge, so the hub fits inside the rectangle.
    // At 40 by 100 the width is limited to 30, the hub radius is 13.5 and the pivot is 86.5 down;
    // a rotation that should keep the hub in place must turn about that point.
    const MeshPoint pivot{r.x + r.w / 2, r.y + r.h - pr};
    const MeshPoint tip{pivot.x, r.y + w * 0.05f};
    const MeshPoint body[3] = {tip, {pivot.x + w * 0.3f, pivot.y}, {pivot.x - w * 0.3f, pivot.y}};
    const MeshPoint shade[3] = {{tip.x + w * 0.06f, tip.y}, {pivot.x + w * 0.36f, pivot.y}, {pivot.x - w * 0.24f, pivot.y}};
    b.mesh.convex(shade, Paint::solid(b.kept(hex(0x000000, 0.3f))));
    b.mesh.convex(body, Paint::vertical(b.tinted(hex(0xFF6A5A)), b.tinted(hex(0xB8160E)), tip.y, pivot.y));
    b.mesh.circle(pivot, pr, Paint::solid(b.tinted(hex(0x3A3F55))));
    b.mesh.circle(pivot, pr * 0.6f, Paint::vertical(b.tinted(hex(0xC8CCDA)), b.tinted(hex(0x7A8096)), pivot.y - pr, pivot.y + pr));
}

// A half-circle meter of five zones, left to right; the multipliers are texts on top.
void meter(Brush& b) {
    const SDL_FRect& r = b.r;
    const float radius = std::min(r.w / 2, r.h) * 0.96f;
    // Splits the spare height evenly above and below the half circle. At 200 by 100 the radius is
    // 96 and the centre 98 down, leaving 2 above the arc and 2 under its base.
    const MeshPoint c{r.x + r.w / 2, r.y + r.h - (r.h - radius) / 2};
    const float inner = radius * 0.55f;
    Mesh& m = b.mesh;
    m.arc({c.x, c.y + radius * 0.03f}, radius, inner - radius * 0.04f, deg(-90), deg(90), Paint::solid(b.kept(hex(0x000000, 0.3f))));
    m.arc(c, radius, inner - radius * 0.04f, deg(-90), deg(90), Paint::solid(b.tinted(hex(0x2A2F45))));
    const unsigned zones[5] = {0xFF5A4E, 0xFFB020, 0x3FD46A, 0xFFB020, 0xFF5A4E};
    const float rim = radius * 0.06f, gap = deg(1.2f);
    for (int i = 0; i < 5; ++i) {
        // Five zones of 36 degrees fill the 180 from left to right, each shortened by 1.2 at both
        // ends. The first runs from -88.8 to -55.2, and the dark plate shows through the 2.4
        // degrees between neighbours.
        const float from = deg(-90 + 36.0f * i) + gap, to = deg(-90 + 36.0f * (i + 1)) - gap;
        m.arc(c, radius - rim, inner, from, to, Paint::solid(b.tinted(hex(zones[i]))));
        m.arc(c, radius - rim, radius - rim - (radius - inner) * 0.3f, from, to, Paint::solid(b.kept(hex(0xFFFFFF, 0.22f))));
    }
}

// A round yellow face; returns its radius for the features.
float face(Brush& b) {
    // Plays the part that the round button plays for icons: features are placed in multiples of
    // the returned radius, 0.92 of the outer disc's, and must be added after this call to lie on
    // top.
    const MeshPoint c = b.centre();
    const float r = b.s() * 0.46f;
    Mesh& m = b.mesh;
    m.circle({c.x, c.y + r * 0.06f}, r, Paint::solid(b.kept(hex(0x000000, 0.3f))));
    m.circle(c, r, Paint::solid(b.tinted(hex(0xE09A00))));
    const float f = r * 0.92f;
    m.circle(c, f, Paint::vertical(b.tinted(hex(0xFFE680)), b.tinted(hex(0xFFB627)), c.y - f, c.y + f));
    m.ellipse({c.x - f * 0.3f, c.y - f * 0.62f}, f * 0.3f, f * 0.12f, Paint::solid(b.kept(hex(0xFFFFFF, 0.4f))));
    return f;
}

Paint faceInk(const Brush& b) { return Paint::solid(b.kept(hex(0x5A3200))); }

// The height is half an eye's height as a fraction of the face radius, so the moods differ by this
// number alone; the positions are fixed.
void eyes(Brush& b, float f, float height) {
    const MeshPoint c = b.centre();
    for (float side : {-1.0f, 1.0f}) b.mesh.ellipse({c.x + side * f * 0.33f, c.y - f * 0.2f}, f * 0.1f, f * height, faceInk(b));
}

void faceNormal(Brush& b) {
    const float f = face(b);
    const MeshPoint c = b.centre();
    eyes(b, f, 0.15f);
    // The angle 180 points straight down, so 140 to 220 is a shallow piece at the bottom of a
    // circle round the face's centre: a mild smile.
    b.mesh.arc(c, f * 0.55f, f * 0.45f, deg(140), deg(220), faceInk(b));
}

void faceSad(Brush& b) {
    const float f = face(b);
    const MeshPoint c = b.centre();
    eyes(b, f, 0.12f);
    // The brows are higher at their inner ends, 0.5 against 0.4 at the outer ones, which gives the
    // worried look.
    for (float side : {-1.0f, 1.0f})
        b.mesh.line({c.x + side * f * 0.18f, c.y - f * 0.5f}, {c.x + side * f * 0.48f, c.y - f * 0.4f}, f * 0.06f, faceInk(b));
    // A frown is the top of a circle whose centre lies low in the face, so the angles run about 0
    // and the ends point down.
    b.mesh.arc({c.x, c.y + f * 0.68f}, f * 0.38f, f * 0.29f, deg(-55), deg(55), faceInk(b));
    // A tear under one eye.
    const MeshPoint tear{c.x + f * 0.36f, c.y + f * 0.08f};
    const MeshPoint drop[3] = {{tear.x, tear.y - f * 0.16f}, {tear.x + f * 0.08f, tear.y}, {tear.x - f * 0.08f, tear.y}};
    b.mesh.convex(drop, Paint::solid(b.kept(hex(0x6EC8FF))));
    b.mesh.circle(tear, f * 0.08f, Paint::solid(b.kept(hex(0x6EC8FF))));
}

void faceHappy(Brush& b) {
    const float f = face(b);
    const MeshPoint c = b.centre();
    // Closed, laughing eyes.
    for (float side : {-1.0f, 1.0f})
        b.mesh.arc({c.x + side * f * 0.33f, c.y - f * 0.14f}, f * 0.15f, f * 0.09f, deg(-70), deg(70), faceInk(b));
    const MeshPoint mouth{c.x, c.y + f * 0.1f};
    // An inner radius of 0 turns the arc into a filled half disc, flat side up, which makes an
    // open mouth. The tongue is made the same way and has to come after it.
    b.mesh.arc(mouth, f * 0.52f, 0, deg(90), deg(270), faceInk(b));
    b.mesh.arc({mouth.x, mouth.y + f * 0.3f}, f * 0.24f, 0, deg(100), deg(260), Paint::solid(b.kept(hex(0xFF6F7A))));
    for (float side : {-1.0f, 1.0f})
        b.mesh.ellipse({c.x + side * f * 0.62f, c.y + f * 0.12f}, f * 0.13f, f * 0.08f, Paint::solid(b.kept(hex(0xFF7A7A, 0.5f))));
}

void reviewStar(Brush& b) { star(b, hex(0xD97A00), hex(0xFFF07A), hex(0xFFB000)); }

// A banner for a panel title: a band in front, forked tails folded behind it at both ends.
void ribbon(Brush& b) {
    const SDL_FRect& r = b.r;
    Mesh& m = b.mesh;
    const float w = r.w, h = r.h;
    const float bandBottom = r.y + h * 0.72f;
    const Color tail = hex(0xB8202E), fold = hex(0x7A0E18);
    for (float side : {-1.0f, 1.0f}) {
        // Mirrors x about the centre for the right end.
        const auto x = [&](float fromEdge) { return side < 0 ? r.x + fromEdge * w : r.x + w - fromEdge * w; };
        const float top = r.y + h * 0.28f, bottom = r.y + h;
        const MeshPoint notch{x(0.07f), (top + bottom) / 2};
        // The notch makes the tail's outline concave, so it is cut at the notch into this convex
        // piece and a triangle above it.
        const MeshPoint lower[4] = {{x(0.22f), top}, {x(0.22f), bottom}, {x(0), bottom}, notch};
        const MeshPoint upper[3] = {{x(0), top}, {x(0.22f), top}, notch};
        m.convex(lower, Paint::solid(b.tinted(tail)));
        m.convex(upper, Paint::solid(b.tinted(tail)));
        // The dark triangle joins the band's lower edge to the tail's lower edge, as cloth turning
        // backwards. It starts at 0.12, exactly where the band's end lies, so the two values must
        // change together.
        const MeshPoint folded[3] = {{x(0.12f), bandBottom}, {x(0.22f), bandBottom}, {x(0.22f), bottom}};
        m.convex(folded, Paint::solid(b.tinted(fold)));
    }
    const float bx = r.x + w * 0.12f, bw = w * 0.76f;
    m.roundedRect(bx, r.y, bw, h * 0.72f, h * 0.08f,
                  Paint::vertical(b.tinted(hex(0xFF5A64)), b.tinted(hex(0xD42A3A)), r.y, bandBottom));
    m.roundedRect(bx + h * 0.1f, r.y + h * 0.08f, bw - h * 0.2f, h * 0.12f, h * 0.06f, Paint::solid(b.kept(hex(0xFFFFFF, 0.3f))));
}

// A soft glow that fades out from the centre, with faint rays.
void shine(Brush& b) {
    const MeshPoint c = b.centre();
    const float r = b.s() * 0.5f;
    const Color core = b.tinted(hex(0xFFF6C0, 0.9f)), edge = b.tinted(hex(0xFFD040, 0));
    const Color ray = b.tinted(hex(0xFFF0A0, 0.45f));
    Mesh& m = b.mesh;
    const int rays = 12;
    for (int i = 0; i < rays; ++i) {
        // Twelve rays stand 30 degrees apart. Half a ray is 15 times 0.45, or 6.75 degrees, so
        // each is 13.5 wide and the gaps are a little wider than the rays.
        const float a = 2 * kPi * i / rays, half = kPi / rays * 0.45f;
        const MeshPoint p0{c.x + r * std::sin(a - half), c.y - r * std::cos(a - half)};
        const MeshPoint p1{c.x + r * std::sin(a + half), c.y - r * std::cos(a + half)};
        // The outer corners keep the ray's colour and lose only its alpha. Fading to plain zeros
        // would pull the colour towards black along the way.
        m.triangle({c, ray}, {p0, {ray.r, ray.g, ray.b, 0}}, {p1, {ray.r, ray.g, ray.b, 0}});
    }
    const int n = 64;
    for (int i = 0; i < n; ++i) {
        // Both edges of a slice use the same formula, so one slice ends where the next begins and
        // the last closes the circle.
        const float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        const float gr = r * 0.8f;
        m.triangle({c, core}, {{c.x + gr * std::sin(a0), c.y - gr * std::cos(a0)}, edge},
                   {{c.x + gr * std::sin(a1), c.y - gr * std::cos(a1)}, edge});
    }
}

// A switch: a pill track with its knob at the right (on, green) or the left (off, grey).
void toggle(Brush& b, bool on) {
    const SDL_FRect& r = b.r;
    // The pill is twice as wide as it is high and as large as fits, centred in what is left. In
    // 100 by 80 it is 100 by 50 with 15 free above and below.
    const float h = std::min(r.h, r.w * 0.5f), w = h * 2;
    const float x = r.x + (r.w - w) / 2, y = r.y + (r.h - h) / 2;
    const Color track = on ? hex(0x2EC27E) : hex(0x70778C);
    b.mesh.roundedRect(x, y + h * 0.05f, w, h, h / 2, Paint::solid(b.kept(hex(0x000000, 0.3f))));
    b.mesh.roundedRect(x, y, w, h, h / 2, Paint::vertical(b.tinted(darker(track, 0.15f)), b.tinted(lighter(track, 0.15f)), y, y + h));
    // The knob's centre is half the pill's height in from its end, the centre of the rounded cap,
    // so its smaller radius leaves an even margin all round.
    const MeshPoint knob{on ? x + w - h / 2 : x + h / 2, y + h / 2};
    b.mesh.circle(knob, h * 0.42f, Paint::vertical(b.kept(hex(0xFFFFFF)), b.kept(hex(0xD8DCE8)), knob.y - h * 0.42f, knob.y + h * 0.42f));
}
void toggleOn(Brush& b) { toggle(b, true); }
void toggleOff(Brush& b) { toggle(b, false); }

// A gear: eight teeth around a ring.
void settingsGear(Brush& b) {
    const float f = roundButton(b, hex(0x5B6CFF));
    const MeshPoint c = b.centre();
    const Paint white = Paint::solid(b.kept(hex(0xFFFFFF)));
    const float outer = f * 0.5f, tooth = f * 0.16f;
    for (int i = 0; i < 8; ++i) {
        const float a = deg(45.0f * i);
        // The teeth start at 0.7 of the ring's radius, under the ring's own band, which spans 0.45
        // to 1. So they are firmly attached and do not reach into the hole.
        const MeshPoint from{c.x + std::sin(a) * outer * 0.7f, c.y - std::cos(a) * outer * 0.7f};
        const MeshPoint to{c.x + std::sin(a) * (outer + tooth * 0.4f), c.y - std::cos(a) * (outer + tooth * 0.4f)};
        b.mesh.line(from, to, tooth * 1.3f, white);
    }
    b.mesh.ring(c, outer, outer * 0.45f, white);
}

void play(Brush& b) {
    const float f = roundButton(b, hex(0x2EC27E));
    const MeshPoint c = b.centre();
    const float h = f * 0.5f;
    const MeshPoint tri[3] = {{c.x - h * 0.7f, c.y - h}, {c.x + h * 0.95f, c.y}, {c.x - h * 0.7f, c.y + h}};
    b.mesh.convex(tri, Paint::solid(b.kept(hex(0xFFFFFF))));
}

// A two-by-two grid of tiles.
void modes(Brush& b) {
    const float f = roundButton(b, hex(0xFFB020));
    const MeshPoint c = b.centre();
    const Paint white = Paint::solid(b.kept(hex(0xFFFFFF)));
    const float t = f * 0.36f, gap = f * 0.1f;
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the quotient the row, so tile 2 is at the lower left.
        // Tiles before the centre also step back by their own size, which leaves the gap centred.
        const float x = c.x + (i % 2 ? gap / 2 : -gap / 2 - t), y = c.y + (i / 2 ? gap / 2 : -gap / 2 - t);
        b.mesh.roundedRect(x, y, t, t, t * 0.2f, white);
    }
}

// A lower-case f on the social network's blue.
void facebook(Brush& b) {
    const float f = roundButton(b, hex(0x1877F2));
    const MeshPoint c = b.centre();
    const Paint white = Paint::solid(b.kept(hex(0xFFFFFF)));
    const float t = f * 0.17f;
    b.mesh.roundedRect(c.x - t * 0.2f, c.y - f * 0.4f, t, f * 0.95f, t * 0.3f, white);
    // The hook: from almost straight left, where it meets the stem, up to the top of its circle.
    // Its inner radius is the outer one less the stem's thickness, so the stroke keeps its width.
    b.mesh.arc({c.x + t * 1.2f, c.y - f * 0.22f}, f * 0.28f, f * 0.28f - t, deg(-80), deg(0), white);
    b.mesh.roundedRect(c.x - f * 0.28f, c.y - f * 0.06f, f * 0.6f, t * 0.9f, t * 0.3f, white);
}

// A camera outline: rounded square, lens and flash dot.
void insta(Brush& b) {
    const float f = roundButton(b, hex(0xD62976));
    const MeshPoint c = b.centre();
    const Paint white = Paint::solid(b.kept(hex(0xFFFFFF)));
    // The outline is a white square with a smaller one in the button's colour laid over it, not a
    // real hole. The colour repeats the one given to the button above; change both together, or a
    // patch will show.
    const Paint face = Paint::solid(b.tinted(hex(0xD62976)));
    const float s = f * 1.0f, t = f * 0.12f;
    b.mesh.roundedRect(c.x - s / 2, c.y - s / 2, s, s, s * 0.28f, white);
    b.mesh.roundedRect(c.x - s / 2 + t, c.y - s / 2 + t, s - 2 * t, s - 2 * t, s * 0.2f, face);
    b.mesh.ring(c, s * 0.24f, s * 0.24f - t, white);
    b.mesh.circle({c.x + s * 0.25f, c.y - s * 0.25f}, t * 0.6f, white);
}

// An envelope with its flap.
void mail(Brush& b) {
    const float f = roundButton(b, hex(0x2EC27E));
    const MeshPoint c = b.centre();
    const float w = f * 1.05f, h = f * 0.72f;
    const float x = c.x - w / 2, y = c.y - h / 2;
    b.mesh.roundedRect(x, y, w, h, f * 0.06f, Paint::solid(b.kept(hex(0xFFFFFF))));
    b.mesh.line({x + f * 0.05f, y + f * 0.05f}, {c.x, c.y + h * 0.1f}, f * 0.08f, Paint::solid(b.tinted(hex(0x1F9D62))));
    b.mesh.line({x + w - f * 0.05f, y + f * 0.05f}, {c.x, c.y + h * 0.1f}, f * 0.08f, Paint::solid(b.tinted(hex(0x1F9D62))));
}

// Three joined dots.
void share(Brush& b) {
    const float f = roundButton(b, hex(0xFF8C42));
    const MeshPoint c = b.centre();
    const Paint white = Paint::solid(b.kept(hex(0xFFFFFF)));
    const MeshPoint left{c.x - f * 0.32f, c.y}, top{c.x + f * 0.3f, c.y - f * 0.34f}, bottom{c.x + f * 0.3f, c.y + f * 0.34f};
    b.mesh.line(left, top, f * 0.09f, white);
    b.mesh.line(left, bottom, f * 0.09f, white);
    // The dots come after the lines and cover their ends, so the joints are round.
    for (MeshPoint p : {left, top, bottom}) b.mesh.circle(p, f * 0.17f, white);
}

// A shield with a tick.
void privacy(Brush& b) {
    const float f = roundButton(b, hex(0x3A86FF));
    const MeshPoint c = b.centre();
    const float w = f * 0.5f, h = f * 0.62f;
    const MeshPoint shield[6] = {{c.x - w, c.y - h * 0.75f}, {c.x, c.y - h},          {c.x + w, c.y - h * 0.75f},
                                 {c.x + w * 0.8f, c.y + h * 0.3f}, {c.x, c.y + h}, {c.x - w * 0.8f, c.y + h * 0.3f}};
    b.mesh.convex(shield, Paint::solid(b.kept(hex(0xFFFFFF))));
    // The tick has the button's base colour and takes the body tint, so it looks cut out of the
    // shield. It repeats the colour given to the button above.
    const Paint tick = Paint::solid(b.tinted(hex(0x3A86FF)));
    b.mesh.line({c.x - w * 0.45f, c.y}, {c.x - w * 0.1f, c.y + h * 0.3f}, f * 0.1f, tick);
    b.mesh.line({c.x - w * 0.1f, c.y + h * 0.3f}, {c.x + w * 0.5f, c.y - h * 0.35f}, f * 0.1f, tick);
}

// The coin chest: a wooden box with golden bands and a lock; closed, or open with its lid
// thrown back and a glow of coins inside.
void chestBox(Brush& b) {
    // Width and height are taken from the rectangle separately, so the chest stretches with it.
    // The box covers 45% to 95% of the height, and both lids are placed to meet that.
    const float w = b.r.w * 0.9f, h = b.r.h * 0.5f;
    const float x = b.r.x + (b.r.w - w) / 2, y = b.r.y + b.r.h * 0.45f;
    Mesh& m = b.mesh;
    const Paint gold = Paint::vertical(b.tinted(hex(0xFFD54A)), b.tinted(hex(0xC88A00)), y, y + h);
    m.roundedRect(x, y + h * 0.06f, w, h, h * 0.08f, Paint::solid(b.kept(hex(0x000000, 0.3f))));
    m.roundedRect(x, y, w, h, h * 0.08f, Paint::vertical(b.tinted(hex(0xA0612E)), b.tinted(hex(0x6B3A17)), y, y + h));
    // Bands start at 0.14 and 0.78 and are 0.08 wide, so each leaves 0.14 of the width outside it.
    // The closed lid repeats these numbers to line its bands up with the box.
    for (float at : {0.14f, 0.78f}) m.roundedRect(x + w * at, y, w * 0.08f, h, w * 0.02f, gold);
    m.roundedRect(x, y, w, h * 0.12f, h * 0.04f, gold);
}

void chestClosed(Brush& b) {
    chestBox(b);
    const float w = b.r.w * 0.9f, h = b.r.h * 0.3f;
    // The lid covers 17% to 47% of the height and the box starts at 45%, so it overlaps the box
    // and must be drawn after it. The lock plate then straddles the seam.
    const float x = b.r.x + (b.r.w - w) / 2, y = b.r.y + b.r.h * 0.17f;
    Mesh& m = b.mesh;
    m.roundedRect(x, y, w, h, h * 0.35f, Paint::vertical(b.tinted(hex(0xB8733A)), b.tinted(hex(0x7E4720)), y, y + h));
    const Paint gold = Paint::vertical(b.tinted(hex(0xFFD54A)), b.tinted(hex(0xC88A00)), y, y + h);
    for (float at : {0.14f, 0.78f}) m.roundedRect(x + w * at, y, w * 0.08f, h, w * 0.02f, gold);
    m.roundedRect(x, y + h * 0.86f, w, h * 0.16f, h * 0.05f, gold);
    const MeshPoint c{b.r.x + b.r.w / 2, y + h * 0.95f};
    const float s = b.s() * 0.16f;
    m.roundedRect(c.x - s / 2, c.y - s * 0.35f, s, s * 1.1f, s * 0.15f, Paint::vertical(b.tinted(hex(0xFFE27A)), b.tinted(hex(0xD09000)), c.y, c.y + s));
    m.circle({c.x, c.y + s * 0.25f}, s * 0.13f, Paint::solid(b.kept(hex(0x5A3A00))));
}

void chestOpen(Brush& b) {
    Mesh& m = b.mesh;
    const float w = b.r.w * 0.9f;
    const float x = b.r.x + (b.r.w - w) / 2;
    // The lid, thrown back behind the box.
    const float lidY = b.r.y + b.r.h * 0.05f, lidH = b.r.h * 0.3f;
    m.roundedRect(x + w * 0.04f, lidY, w * 0.92f, lidH, lidH * 0.3f, Paint::vertical(b.tinted(hex(0x6B3A17)), b.tinted(hex(0x4A2810)), lidY, lidY + lidH));
    // The inside and the glow of the coins.
    const float inY = b.r.y + b.r.h * 0.33f, inH = b.r.h * 0.16f;
    m.roundedRect(x + w * 0.03f, inY, w * 0.94f, inH, inH * 0.3f, Paint::solid(b.tinted(hex(0x2E1608))));
    m.ellipse({b.r.x + b.r.w / 2, inY + inH * 0.7f}, w * 0.44f, inH * 0.9f, Paint::vertical(b.kept(hex(0xFFF3B0, 0.9f)), b.kept(hex(0xFFB000, 0.2f)), inY - inH * 0.2f, inY + inH * 1.6f));
    // The box comes last here, unlike in the closed chest. The glow reaches down to about 59% of
    // the height, and the box, starting at 45%, hides its lower part so that the light seems to
    // come from inside.
    chestBox(b);
}

// The gems bank's safe: a steel body with feet; the door (its own sprite) sits on the front, and
// the dark vault behind it shows when the door swings open.
void safe(Brush& b) {
    Mesh& m = b.mesh;
    const float s = b.s();
    // The body is a little less high than wide, leaving room for the feet, which reach from its
    // lower edge to 0.45 of the size below the centre.
    const float x = b.centre().x - s * 0.46f, y = b.centre().y - s * 0.46f, w = s * 0.92f, h = s * 0.86f;
    m.roundedRect(x + w * 0.1f, y + h, w * 0.16f, s * 0.05f, s * 0.02f, Paint::solid(b.tinted(hex(0x30343F))));
    m.roundedRect(x + w * 0.74f, y + h, w * 0.16f, s * 0.05f, s * 0.02f, Paint::solid(b.tinted(hex(0x30343F))));
    m.roundedRect(x, y + s * 0.03f, w, h, s * 0.06f, Paint::solid(b.kept(hex(0x000000, 0.3f))));
    m.roundedRect(x, y, w, h, s * 0.06f, Paint::vertical(b.tinted(hex(0x9AA3B5)), b.tinted(hex(0x5C6478)), y, y + h));
    // The opening is inset by the same amount on each side. It ignores the tint's hue, so the
    // vault stays dark on a recoloured safe.
    const float v = s * 0.08f;
    m.roundedRect(x + v, y + v, w - 2 * v, h - 2 * v, s * 0.04f, Paint::vertical(b.kept(hex(0x10131C)), b.kept(hex(0x262B3A)), y, y + h));
}

void safeDoor(Brush& b) {
    Mesh& m = b.mesh;
    const SDL_FRect& r = b.r;
    // The door fills its whole rectangle, with none of the safe's margins, so the caller's
    // rectangle decides how it covers the opening.
    m.roundedRect(r.x, r.y, r.w, r.h, b.s() * 0.05f, Paint::vertical(b.tinted(hex(0xB8C0D0)), b.tinted(hex(0x7A8396)), r.y, r.y + r.h));
    m.roundedRect(r.x + r.w * 0.06f, r.y + r.h * 0.06f, r.w * 0.88f, r.h * 0.88f, b.s() * 0.04f, Paint::solid(b.tinted(hex(0x8C95A8))));
    const MeshPoint c{r.x + r.w * 0.55f, r.y + r.h / 2};
    const float d = std::min(r.w, r.h) * 0.24f;
    m.circle(c, d, Paint::vertical(b.tinted(hex(0xE0E6F0)), b.tinted(hex(0x9099AC)), c.y - d, c.y + d));
    m.circle(c, d * 0.72f, Paint::solid(b.tinted(hex(0x5C6478))));
    for (int i = 0; i < 3; ++i) {
        // Here the angle is measured from the right, with y growing downwards: 30 and 150 point
        // down to the sides and 270 straight up. The arc angles elsewhere start from the top
        // instead.
        const float a = deg(30.0f + 120.0f * static_cast<float>(i));
        m.line(c, {c.x + std::cos(a) * d * 1.25f, c.y + std::sin(a) * d * 1.25f}, d * 0.16f, Paint::solid(b.tinted(hex(0xE0E6F0))));
    }
    m.circle(c, d * 0.2f, Paint::solid(b.tinted(hex(0xE0E6F0))));
    // The hinges stick out to the left of the rectangle by 2% of its width.
    for (float at : {0.25f, 0.75f})
        m.roundedRect(r.x - r.w * 0.02f, r.y + r.h * at - r.h * 0.06f, r.w * 0.06f, r.h * 0.12f, r.w * 0.02f, Paint::solid(b.tinted(hex(0x4A5060))));
}

// The shop's page dots: the current page a full white dot, the others a faint ring.
void dotOn(Brush& b) { b.mesh.circle(b.centre(), b.s() * 0.42f, Paint::solid(b.tinted(hex(0xFFFFFF)))); }

void dotOff(Brush& b) {
    const MeshPoint c = b.centre();
    b.mesh.circle(c, b.s() * 0.4f, Paint::solid(b.tinted(hex(0xFFFFFF, 0.45f))));
    // The middle is filled with a fixed dark colour rather than left open, so the ring look
    // depends on a background of about that shade.
    b.mesh.circle(c, b.s() * 0.26f, Paint::solid(b.kept(hex(0x1B2038))));
}

// The shop's cell frames: a rounded card of any size, its corners a tenth of its shorter side.
// Locked: dark with a lock; owned: a lit card; in use: that card with a green ring and a tick;
// the second owned look (a theme cell's, in use or not) is pale all through, so the cell's tint
// colours it whole (green while in use).
struct CellCard {
    float x, y, w, h, radius, edge;
};
CellCard cellCard(const Brush& b) {
    // A cell of 200 by 300 gets corners of 20 and an edge of 5. Below a shorter side of 80 the
    // edge would drop under 2 and is held there, so the rim stays visible.
    const float s = b.s();
    return {b.r.x, b.r.y, b.r.w, b.r.h, s * 0.1f, std::max(2.0f, s * 0.025f)};
}

void cellBody(Brush& b, const CellCard& c, Color rim, Color top, Color bottom) {
    // The rim stops one edge short of the bottom and the shadow fills that strip, so the whole
    // cell, shadow included, stays within its rectangle.
    b.mesh.roundedRect(c.x, c.y + c.edge, c.w, c.h - c.edge, c.radius, Paint::solid(b.kept(hex(0x000000, 0.3f))));
    b.mesh.roundedRect(c.x, c.y, c.w, c.h - c.edge, c.radius, Paint::solid(b.tinted(rim)));
    const float e = c.edge;
    // Three edges come off the height: one for the top rim, one for the bottom rim and one for the
    // shadow strip. The radius shrinks by an edge to stay parallel to the rim; in a tiny cell,
    // such as 10 with radius 1 and edge 2, that would go negative, so it stops at 0.
    b.mesh.roundedRect(c.x + e, c.y + e, c.w - 2 * e, c.h - 3 * e, std::max(c.radius - e, 0.0f),
                       Paint::vertical(b.tinted(top), b.tinted(bottom), c.y + e, c.y + c.h - 2 * e));
    // A line of light along the top.
    b.mesh.roundedRect(c.x + c.radius, c.y + e * 1.6f, c.w - 2 * c.radius, e * 0.8f, e * 0.4f,
                       Paint::solid(b.kept(hex(0xFFFFFF, 0.22f))));
}

void itemLocked(Brush& b) {
    const CellCard c = cellCard(b);
    cellBody(b, c, hex(0x151B2C), hex(0x2A3350), hex(0x1C2238));
    const float s = std::min(c.w, c.h) * 0.42f;
    // A centred square of 42% of the shorter side. It inherits the cell's tints, so the lock dims
    // and fades with its card.
    Brush icon{b.mesh, {c.x + (c.w - s) / 2, c.y + (c.h - s) / 2, s, s}, b.body, b.decor};
    lock(icon);
}

void itemUnlocked(Brush& b) {
    const CellCard c = cellCard(b);
    cellBody(b, c, hex(0x7FA2E0), hex(0x3E5C94), hex(0x2A4070));
}

void itemSelected(Brush& b) {
    CellCard c = cellCard(b);
    // A glow round the card, the green ring, then the card inside it.
    const float glow = c.edge * 1.5f;
    b.mesh.roundedRect(c.x, c.y, c.w, c.h, c.radius, Paint::solid(b.kept(hex(0x6CFF9C, 0.35f))));
    // The right-hand side is worked out from the old card before it is replaced. With a shorter
    // side of 200 the glow is 7.5, the radius drops from 20 to 12.5 and the edge grows from 5 to
    // 8, and that thick rim is the green ring. Everything below uses the smaller card.
    c = {c.x + glow, c.y + glow, c.w - 2 * glow, c.h - 2 * glow, std::max(c.radius - glow, 0.0f), c.edge * 1.6f};
    cellBody(b, c, hex(0x3CE07A), hex(0x4A6CA8), hex(0x30508A));
    // A tick in a green disc at the top right.
    const float r = std::min(c.w, c.h) * 0.11f;
    // One and a quarter radii in from the top and right edges, so a quarter of a radius stays free
    // between the disc and the card's edge.
    const MeshPoint at{c.x + c.w - r * 1.25f, c.y + r * 1.25f};
    b.mesh.circle(at, r, Paint::solid(b.kept(hex(0xFFFFFF))));
    b.mesh.circle(at, r * 0.8f, Paint::solid(b.tinted(hex(0x2EC27E))));
    const Paint white = Paint::solid(b.kept(hex(0xFFFFFF)));
    b.mesh.line({at.x - r * 0.42f, at.y}, {at.x - r * 0.1f, at.y + r * 0.32f}, r * 0.2f, white);
    b.mesh.line({at.x - r * 0.1f, at.y + r * 0.32f}, {at.x + r * 0.45f, at.y - r * 0.32f}, r * 0.2f, white);
}

void itemUnlocked2(Brush& b) {
    const CellCard c = cellCard(b);
    cellBody(b, c, hex(0xFFFFFF), hex(0xE8EDF5), hex(0xC4CCDA));
}

struct Entry {
    // Matched exactly, letter case included. The view does not own its text, so entries need names
    // that outlive the table, as string literals do.
    std::string_view name;
    void (*paint)(Brush&);
};

// A new painter can be reached only through an entry here, and this same table decides whether a
// name counts as known. One painter may have several names; should a name appear twice, the first
// entry wins.
constexpr Entry kSprites[] = {
    {"UI/Undo", undo},         {"UI/Hint", hint},           {"UI/XtraTube", xtraTube},
    {"UI/Skip", skip},         {"UI/Pause", pause},         {"UI/StarGolden", starGolden},
    {"UI/StarGrey", starGrey}, {"UI/BarBack", barBack},     {"UI/BarFill", barFill},
    {"UI/Badge", badge},       {"UI/VideoIcon", videoIcon}, {"UI/Card", card},
    {"UI/Plus", plus},         {"UI/ModeTimed", modeTimed}, {"UI/ModeHard", modeHard},
    {"UI/Coin", coin},         {"UI/Gem", gem},             {"UI/ProgressBack", progressBack},
    {"UI/ProgressFill", progressFill}, {"UI/Needle", needle}, {"UI/Meter", meter},
    {"UI/FaceNormal", faceNormal}, {"UI/FaceSad", faceSad}, {"UI/FaceHappy", faceHappy},
    {"UI/ReviewStar", reviewStar}, {"UI/Ribbon", ribbon},   {"UI/Shine", shine},
    {"UI/Lock", lock},         {"UI/LvlStar1", lvlStar1},   {"UI/LvlStar2", lvlStar2},
    {"UI/LvlStar3", lvlStar3},
    {"UI/ToggleOn", toggleOn}, {"UI/ToggleOff", toggleOff}, {"UI/Settings", settingsGear},
    {"UI/Play", play},         {"UI/Modes", modes},         {"UI/Facebook", facebook},
    {"UI/Insta", insta},       {"UI/Mail", mail},           {"UI/Share", share},
    {"UI/Privacy", privacy},
    {"UI/GiftBox", giftBox},   {"UI/ProgBox", progBox},
    {"UI/ChestClosed", chestClosed}, {"UI/ChestOpen", chestOpen}, {"UI/Safe", safe}, {"UI/SafeDoor", safeDoor},
    {"UI/DotOn", dotOn},       {"UI/DotOff", dotOff},
    {"Key", key},
    // The shop's cell frames, by the names the shop gives them.
    {"itemLocked", itemLocked}, {"itemUnlocked", itemUnlocked}, {"itemSelected", itemSelected},
    {"itemUnlocked2", itemUnlocked2},
    // Rich texts name the star, the coin and the gem plainly.
    {"Star", starGolden},      {"Coin", coin},              {"Gem", gem},
};

// Returns a pointer into the constant table, valid for the whole run, or null for a name not in
// it. The empty name is not listed, so callers deal with it before they look anything up.
const Entry* lookup(std::string_view name) {
    for (const Entry& e : kSprites)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

// The empty name counts as known because it stands for a plain filled rectangle.
bool isUiSprite(std::string_view name) { return name.empty() || lookup(name) != nullptr; }

// Adds the sprite's shapes to what the mesh already holds and tells whether the name is known. An
// unknown name leaves the mesh untouched, so the caller can try something else. The index is
// ignored, as these sprites have a single picture each.
bool paintUiSprite(Mesh& mesh, std::string_view name, int /*index*/, const SDL_FRect& rect, Color tint) {
    // Nothing can be drawn in an empty or negative rectangle, but the answer still concerns the
    // name, so a bar at zero width is not mistaken for a missing sprite. Painters may therefore
    // count on positive sides.
    if (rect.w <= 0 || rect.h <= 0) return isUiSprite(name);
    if (name.empty()) {
        // A plain rect: crisp edges so shades and panels meet the screen borders exactly.
        const float saved = mesh.feather;
        // The feather belongs to the mesh and applies to shapes added after it is set, so it has
        // to be put back before returning or the caller's next shapes would lose their soft edges.
        mesh.feather = 0;
        const MeshPoint pts[4] = {{rect.x, rect.y}, {rect.x + rect.w, rect.y}, {rect.x + rect.w, rect.y + rect.h}, {rect.x, rect.y + rect.h}};
        mesh.convex(pts, Paint::solid(tint));
        mesh.feather = saved;
        return true;
    }
    const Entry* e = lookup(name);
    if (!e) return false;
    // The caller's tint goes unchanged to the body parts, and its colourless version to the
    // details.
    Brush b{mesh, rect, tint, decorTint(tint)};
    e->paint(b);
    return true;
}

// Builds and draws a mesh of its own for a single sprite. For an unknown name it draws an empty
// mesh and returns false.
bool drawUiSprite(SDL_Renderer* renderer, std::string_view name, int index, const SDL_FRect& rect, Color tint) {
    Mesh mesh;
    const bool known = paintUiSprite(mesh, name, index, rect, tint);
    mesh.draw(renderer);
    return known;
}

}  // namespace frontend
