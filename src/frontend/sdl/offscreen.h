// Frames without a display: the scene drawn by SDL's software renderer on a memory surface, read
// back as RGBA pixels or saved as a PNG. Tests, bots and automation use it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace platform {
class Engine;
class Log;
}  // namespace platform

namespace frontend {

class SceneRenderer;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top first

    // The pixel at (x, y), y counted from the top; {0,0,0,0} outside.
    std::array<std::uint8_t, 4> at(int x, int y) const;
};

class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height, platform::Log& log);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Draws the engine's current frame; the engine's screen size should match (setScreen).
    void draw(platform::Engine& engine);
    // Draws and reads the pixels back.
    Image capture(platform::Engine& engine);
    bool savePng(platform::Engine& engine, const std::string& path);
    // Pixels the last draw painted again (what had changed since the draw before).
    long redrawnPixels() const;
    // Draws whose part under a whole-screen call came from the pixels kept.
    int keptFrames() const;
    // The next draw paints the whole frame.
    void invalidate();

private:
    int width_;
    int height_;
    platform::Log& log_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
};

}  // namespace frontend
