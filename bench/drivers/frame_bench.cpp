// The cost of a match-sized frame through each 3D module: a textured, filtered ground and stand that fill the screen,
// and 22 figures of 300 small triangles, each figure with its own texture.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/memory.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/driver_display.h"
#include "lib/win/gfx/display.h"
#include "platform/module.h"
#include "tests/support/folders.h"

namespace {

// Starts a driver module, gives it one texture for each figure, and times 100 identical frames
// drawn through the global `glaven`. Its functions are called only once the module is selected,
// the hardware is started and a display mode is set. A failure at any of these steps skips the run
// with an error, and the exit functions run either way.
constexpr int kFigures = 22;
constexpr int kTrianglesPerFigure = 300;
constexpr int32_t kSide = 128;

// Depth and its reciprocal both come from `distance`, which must not be zero: 20 gives 0.2 and
// 0.05.
DriverVertex at(int x, int y, float distance) {
    const auto across = static_cast<float>(x);
    const auto down = static_cast<float>(y);
    return {across, down, distance / 100, 1 / distance, 0xFFFFFFFF, 0, across / 90, down / 70};
}

void drawFrame(const std::vector<DriverTexture*>& textures) {
    glaven.window(DriverSurface::Back);
    glaven.clearwindow();
    glaven.settexture(textures[0]);
    glaven.drawquad(at(0, 0, 90), at(640, 0, 90), at(640, 480, 30), at(0, 480, 30));
    for (int figure = 0; figure < kFigures; ++figure) {
        glaven.settexture(textures[figure]);
        for (int i = 0; i < kTrianglesPerFigure; ++i) {
            // Ten triangles to a row, 2 pixels apart, in 30 rows. The last figure reaches x = 588
            // + 18 + 4 = 610 and y = 378 + 58 + 4 = 440, so nothing falls outside 640 x 480.
            const int x = figure * 28 + i % 10 * 2;
            const int y = figure * 18 + i / 10 * 2;
            glaven.drawtri(at(x, y, 20), at(x + 4, y, 20), at(x, y + 4, 20));
        }
    }
    glaven.flushwindow();
    glaven.pageflip();
}

void frameThroughModule(benchmark::State& state, std::string_view module) {
    initmemorydefault();
    platform::setProgramFolder(gameFolder().string());
    if (selectdriver("!glaven/" + std::string(module)) && inithal() && selectdisplaymode(0, 0, 0)) {
        const std::vector<uint16_t> texels(kSide * kSide, 0x0400);
        std::vector<DriverTexture*> textures(kFigures);
        for (DriverTexture*& texture : textures) {
            // The texels are the same for all, but separate textures make the module change
            // texture at each figure.
            texture = glaven.talloc(kSide, kSide, PixelFormatCode::Rgb565, ClutFormat::None, 0);
            glaven.tupdate(texture, texels.data(), nullptr);
        }
        drawFrame(textures);  // compiles the shader
        for ([[maybe_unused]] auto iteration : state) drawFrame(textures);
    } else {
        state.SkipWithError("the module does not start");
    }
    runexitfunctions();
}

BENCHMARK_CAPTURE(frameThroughModule, glyda, "glyda")->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();
BENCHMARK_CAPTURE(frameThroughModule, orbita, "orbita")->Unit(benchmark::kMillisecond)->Iterations(100)->UseRealTime();

}  // namespace
