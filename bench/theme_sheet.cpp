// The themes' contact sheet: every theme of the content's themes file behind the same level of
// eighteen colours, as the game sets it (ThemeFit: the theme's alpha over its backdrop), in one
// PNG of six columns. Not a benchmark: a picture to look at when a theme is added or changed.
//   theme_sheet OUT.png [--each DIR]   (--each also saves every theme at full size in DIR)
#include <cstdio>
#include <string>
#include <vector>

#include "board/themes.h"
#include "contact_sheet.h"
#include "economy/theme_fit.h"
#include "frontend/png/png_writer.h"
#include "frontend/sdl/offscreen.h"
#include "platform/core/game_object.h"
#include "support/board_world.h"

namespace {

constexpr int kWidth = 540, kHeight = 1170;  // one theme as the game's portrait screen
constexpr int kShrink = 2;                    // the sheet shows each at half size
constexpr int kColumns = 6;

// Eighteen tubes holding every colour four times, and two empty ones.
board::ColorWaterLevel everyColour() {
    std::vector<std::vector<int>> tubes;
    for (int i = 0; i < 18; ++i) {
        std::vector<int> tube;
        for (int k = 0; k < 4; ++k) tube.push_back((i + 5 * k) % 18 + 1);
        tubes.push_back(tube);
    }
    tubes.emplace_back();
    tubes.emplace_back();
    return board::testing::preset(tubes, 18, 100);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: theme_sheet OUT.png [--each DIR]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string each = argc >= 4 && std::string(argv[2]) == "--each" ? argv[3] : "";
    board::testing::BoardWorld world;
    world.setScreenSize(kWidth, kHeight);
    world.play(everyColour());
    world.settle();
    economy::ThemeFit& fit = *world.ui().gameObject().getComponent<economy::ThemeFit>();
    frontend::OffscreenRenderer offscreen(kWidth, kHeight, world.engine().log());
    if (!offscreen.ok()) return 1;
    const int count = board::loadThemes(world.engine().resources())->count();
    bench::ContactSheet sheet(kWidth, kHeight, kShrink, kColumns, count);
    for (int theme = 1; theme <= count; ++theme) {
        fit.SetBgTheme(theme);
        world.stepFrames(1);
        const frontend::Image image = offscreen.capture(world.engine());
        if (!each.empty())
            frontend::writePng(each + "/theme_" + std::to_string(theme) + ".png", image.width, image.height, image.rgba);
        sheet.place(theme - 1, image);
    }
    if (!sheet.write(out)) return 1;
    std::printf("%d themes in %s\n", count, out.c_str());
    return 0;
}
