// The skins' contact sheet: every shipped tube skin on a board of five tubes, one at rest with two
// portions, one full, one tilted mid-pour into an empty one (the fifth keeps a move open, so no
// panel covers the board); a sparkling skin gets a second cell with the board at rest as its glint
// peaks. Not a benchmark: a picture to look at when a skin is added or changed.
//   skin_sheet OUT.png [--each DIR]   (--each also saves every frame at full size in DIR; the
//   cells are listed on standard output)
#include <cstdio>
#include <string>
#include <vector>

#include "assets/key_glint.h"
#include "assets/shipped_skins.h"
#include "contact_sheet.h"
#include "frontend/sdl/offscreen.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/storage/pref_store.h"
#include "support/board_world.h"

namespace {

constexpr int kWidth = 540, kHeight = 1170;  // the game's portrait screen
constexpr int kTop = 290, kBand = 640;       // the band of it the tubes stand in
constexpr int kShrink = 2;
constexpr int kColumns = 8;

board::ColorWaterLevel fiveTubes() {
    return board::testing::preset({{1, 2}, {3, 4, 3, 4}, {5, 6, 6, 6}, {}, {}}, 6, 100);
}

// The band of the frame the tubes stand in, as an image of its own.
frontend::Image band(const frontend::Image& frame) {
    frontend::Image out{frame.width, kBand, {}};
    const size_t row = static_cast<size_t>(frame.width) * 4;
    out.rgba.assign(frame.rgba.begin() + static_cast<std::ptrdiff_t>(kTop * row),
                    frame.rgba.begin() + static_cast<std::ptrdiff_t>((kTop + kBand) * row));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: skin_sheet OUT.png [--each DIR]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string each = argc >= 4 && std::string(argv[2]) == "--each" ? argv[3] : "";
    board::testing::BoardWorld world;
    world.setScreenSize(kWidth, kHeight);
    frontend::OffscreenRenderer offscreen(kWidth, kHeight, world.engine().log());
    if (!offscreen.ok()) return 1;

    struct Shot {
        int skin;
        bool sparkling;
        frontend::Image image;
    };
    std::vector<Shot> shots;
    for (const int skin : assets::testing::shippedSkinNumbers()) {
        world.engine().prefs().setIntList("PickedItemNum", {skin, 2});
        // Owned, or the game falls back to skin 1.
        world.engine().prefs().setInt("Tube" + std::to_string(skin), 0);
        world.restart();
        world.play(fiveTubes());
        world.settle();
        world.tube(2).ClickedOnTube();
        world.tube(3).ClickedOnTube();
        world.stepFrames(50);  // carried over, tilted and pouring
        shots.push_back({skin, false, band(offscreen.capture(world.engine()))});
        if (!world.tube(0).gameObject().findDeep("Sparkle")) continue;
        world.settle();
        // The glint is brightest halfway through its pulse.
        world.stepUntil([&] {
            const double phase = assets::KeyGlint::phaseAt(world.engine().time().realtimeSinceStartup());
            return phase > assets::KeyGlint::kPulse * 0.45 && phase < assets::KeyGlint::kPulse * 0.55;
        });
        shots.push_back({skin, true, band(offscreen.capture(world.engine()))});
    }
    bench::ContactSheet sheet(kWidth, kBand, kShrink, kColumns, static_cast<int>(shots.size()));
    for (size_t i = 0; i < shots.size(); ++i) {
        const Shot& shot = shots[i];
        if (!each.empty())
            frontend::writePng(each + "/skin_" + std::to_string(shot.skin) + (shot.sparkling ? "_sparkle" : "") + ".png",
                               shot.image.width, shot.image.height, shot.image.rgba);
        sheet.place(static_cast<int>(i), shot.image);
        // The cells carry no text: this says which is which.
        std::printf("cell %zu (row %zu, column %zu): skin %d%s\n", i + 1, i / kColumns + 1, i % kColumns + 1, shot.skin,
                    shot.sparkling ? ", sparkling" : "");
    }
    if (!sheet.write(out)) return 1;
    std::printf("%zu frames of %d skins in %s\n", shots.size(), static_cast<int>(assets::testing::shippedSkinNumbers().size()),
                out.c_str());
    return 0;
}
