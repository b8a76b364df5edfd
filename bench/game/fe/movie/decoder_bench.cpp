// Decoding the game's own 320 x 240 movies, key and predicted frames as they come, on one core. It should reach
// 1,000 frames a second. Showing a frame on the screen is measured beside it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "game/fe/movie/decoder.h"
#include "game/fe/movie/movie_codes.h"
#include "tests/support/drawing.h"
#include "tests/support/folders.h"
#include "tests/support/started_library.h"

namespace {

// Splits a movie file into its picture chunks, then times the decoder on them and, separately, the
// drawing of a made-up frame. A `Picture` only views the file's bytes, so the file must outlive
// the list. Each decode takes two steps: MADDEC_decodeframe gets the chunk, then
// MADDEC_decodemacroblock is called for each block of the frame without it, so the first call must
// come before the blocks. The "frames" counters are rates, worked out by the benchmark library
// from the running totals.
struct Picture {
    ByteSpan chunk;
    bool predicted = false;
};

// The picture chunks of a built movie, in order.
std::vector<Picture> picturesOf(const Bytes& file) {
    std::vector<Picture> pictures;
    // Fewer than 8 bytes cannot hold a tag and a size, so a short tail ends the list.
    for (ByteReader in(file); in.remaining() >= 8;) {
        const ByteSpan rest = in.rest();
        ByteReader header(rest);
        const uint32_t tag = header.u32();
        const uint32_t size = header.u32();
        // The size counts the 8 header bytes too. A smaller one, such as 0, would leave the reader
        // in place for ever, and one beyond the remaining bytes would overrun the file. The
        // pictures found before it are kept.
        if (size < 8 || size > rest.size()) break;
        if ((tag & kSoundTagMask) != kSoundTagValue) pictures.push_back({rest.first(size), tag != kKeyFrameTag});
        in = ByteReader(rest.subspan(size));
    }
    return pictures;
}

void DecodeMovieFrames(benchmark::State& state, const std::string& name) {
    const Bytes file = readFileBytes(gameFolder() / "data/video" / name);
    const std::vector<Picture> pictures = picturesOf(file);
    if (pictures.empty()) return state.SkipWithError("the movie is not built");
    constexpr int kWidth = 320, kHeight = 240;
    // A word holds two pixels, hence half the width: 160 x 240 = 38,400 words a frame.
    std::vector<uint32_t> stores[2] = {std::vector<uint32_t>(kWidth / 2 * kHeight),
                                       std::vector<uint32_t>(kWidth / 2 * kHeight)};
    size_t next = 0, frames = 0;
    for (auto _ : state) {
        const Picture& picture = pictures[next];
        // The stores swap roles at each frame: frame 0 reads store 0 and writes store 1, frame 1
        // the reverse. The choice follows `frames`, not `next`, so the reference is still the last
        // output when a movie with an odd number of pictures starts again.
        MovieFrame reference{stores[frames % 2], kWidth, kHeight};
        MovieFrame output{stores[(frames + 1) % 2], kWidth, kHeight};
        MADDEC_decodeframe(picture.chunk.subspan(kMovieChunkHeaderBytes), picture.predicted,
                           picture.chunk[kMovieQuantiserOffset]);
        for (int y = 0; y < kHeight; y += kMovieMacroblock)
            for (int x = 0; x < kWidth; x += kMovieMacroblock) MADDEC_decodemacroblock(reference, output, x, y);
        benchmark::DoNotOptimize(output.words.data());
        next = (next + 1) % pictures.size();
        ++frames;
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(DecodeMovieFrames, TitleSequence, std::string("intropc.mad"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DecodeMovieFrames, Stadium, std::string("london.mad"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DecodeMovieFrames, Credits, std::string("credits.mad"))->Unit(benchmark::kMicrosecond);

// Every frame a key frame of the busiest picture: the worst case.
void DecodeKeyFrames(benchmark::State& state) {
    const Bytes file = readFileBytes(gameFolder() / "data/video/intropc.mad");
    std::vector<Picture> pictures = picturesOf(file);
    std::erase_if(pictures, [](const Picture& p) { return p.predicted; });
    if (pictures.empty()) return state.SkipWithError("the movie is not built");
    std::vector<uint32_t> store(160 * 240);
    // `next` stays at the middle key frame, index 4 of 9, so every iteration decodes the same
    // picture.
    size_t next = pictures.size() / 2, frames = 0;
    for (auto _ : state) {
        // One store serves as both reference and output, as no earlier picture has to be kept.
        MovieFrame output{store, 320, 240};
        MADDEC_decodeframe(pictures[next].chunk.subspan(kMovieChunkHeaderBytes), false,
                           pictures[next].chunk[kMovieQuantiserOffset]);
        for (int y = 0; y < 240; y += 16)
            for (int x = 0; x < 320; x += 16) MADDEC_decodemacroblock(output, output, x, y);
        benchmark::DoNotOptimize(store.data());
        ++frames;
    }
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(DecodeKeyFrames)->Unit(benchmark::kMicrosecond);

// A frame shown as the player shows it: doubled and interpolated onto a 640 x 480 screen of 16 bits.
struct Screen {
    // Members are built in this order and destroyed in reverse, so the memory is there for the
    // window's whole life.
    StartedMemory memory;
    TestWindow window{640, 480, 16, 0};
};
std::unique_ptr<Screen> screen;  // windows outlive the runs, as the library's row space does

void ShowFrameDoubled(benchmark::State& state) {
    // The library may call this function several times while it settles the number of iterations;
    // later calls reuse the screen.
    if (!screen) screen = std::make_unique<Screen>();
    setcurrentwindow(&screen->window.record());
    std::vector<uint32_t> store(160 * 240);
    // The first two values change from word to word, so that the picture is not flat: word 20 gets
    // 20 and 140 % 128 = 12.
    for (size_t i = 0; i < store.size(); ++i) store[i] = movieWord(int(i % 128), int(i * 7 % 128), 40, 90);
    for (auto _ : state) MADDEC_blit(0, 0, {store, 320, 240}, 320, 240, MovieDisplay::DoubledInterpolated);
    state.counters["frames"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(ShowFrameDoubled)->Unit(benchmark::kMicrosecond);

}  // namespace
