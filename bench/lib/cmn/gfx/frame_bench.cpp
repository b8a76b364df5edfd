// Whole 640 x 480 frames. Each result's "x_memcpy" is its time over that of copying the same frame with memcpy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>

#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/polygon.h"
#include "tests/support/drawing.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// Runs of random colours with a transparent one in four, like cut-out artwork.
PixelValues artwork(int depth) {
    std::mt19937 random(31);
    PixelValues values;
    while (values.size() < 10000) {
        const bool clear = random() % 4 == 0;
        for (int run = 1 + random() % 60; run > 0; --run) {
            values.push_back(clear ? (depth == 8 ? kTransparentIndex : 0) : 1 + random() % 250);
        }
    }
    return values;
}

template <typename Work>
double secondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The two are timed in turn and their best times compared, so that a busy machine does not tilt the ratio.
void measure(benchmark::State& state, int shapeWidth, int shapeHeight, void (*draw)(const ShapeRecord&)) {
    const auto shapeDepth = static_cast<int>(state.range(0));
    const auto windowDepth = static_cast<int>(state.range(1));
    initmemorydefault();
    setrgbpalette(0, kPaletteSize, defaultRgbPalette());
    {
        const TestWindow window(kWidth, kHeight, windowDepth);
        TestShape shape(shapetypeofbpp(shapeDepth), shapeWidth, shapeHeight, artwork(shapeDepth));
        const Bytes frame(kHeight * currentwindow.pitch, 1);
        const auto copyFrame = [&] { std::memcpy(currentwindow.pixelAddress(0, 0), frame.data(), frame.size()); };
        double bestCopy = 1;
        double bestDraw = 1;
        for (auto iteration : state) {
            // Each runs twice, so that the second finds its own data in the cache.
            bestCopy = std::min({bestCopy, secondsOf(copyFrame), secondsOf(copyFrame)});
            const auto drawFrame = [&] { draw(shape.shape()); };
            const double seconds = std::min(secondsOf(drawFrame), secondsOf(drawFrame));
            bestDraw = std::min(bestDraw, seconds);
            state.SetIterationTime(seconds);
        }
        state.counters["x_memcpy"] = bestDraw / bestCopy;
    }
    freerow();
    freememory();
}

void opaqueBlit(benchmark::State& state) {
    measure(state, kWidth, kHeight, drawshapestored);
}

void keyedBlit(benchmark::State& state) {
    measure(state, kWidth, kHeight, drawshapeclutstored);
}

// A tilted view of the texture, so that both coordinates change along every span.
void affineSpans(benchmark::State& state) {
    measure(state, 128, 128, [](const ShapeRecord& texture) {
        constexpr std::array<TexturePoint, 4> kTexels{
            {{20 << 16, 0}, {127 << 16, 20 << 16}, {107 << 16, 127 << 16}, {0, 107 << 16}}};
        constexpr std::array<ScreenPoint, 4> kFrame{{{0, 0}, {kWidth, 0}, {kWidth, kHeight}, {0, kHeight}}};
        linmappoly(texture, kTexels, kFrame, MapMode::Copy);
    });
}

void sameDepths(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"shape", "window"})->Args({8, 8})->Args({16, 16});
    benchmark->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);
}

BENCHMARK(opaqueBlit)->Apply(sameDepths);
BENCHMARK(keyedBlit)->Apply(sameDepths)->Args({8, 16});
BENCHMARK(affineSpans)->Apply(sameDepths)->Args({8, 16});

}  // namespace
