// A whole 640 x 480 frame of the match scene in open play, on each back end: the stadium, the pitch and its lines, the
// nets, the ball and the figures with their shadows, seen from the default camera, and from high over the pitch with
// all 23 figures in view. In software the result's
// "x_memcpy" is its best time over that of copying a whole picture onto the page with memcpy. "allocations" counts what
// the timed frames took from the heap and "pool_change" the bytes that they left taken in the game's memory; both must
// be 0. On the drivers the heap count includes the allocations that the OpenGL library makes inside its own calls.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "game/match/engine/engine.h"
#include "game/match/engine/events.h"
#include "game/present/camera/camera.h"
#include "game/present/camera/director.h"
#include "game/present/pipeline/match_view.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/gfx/row_space.h"
#include "lib/cmn/gfx/window.h"
#include "tests/game/present/players/figure_fixture.h"

namespace {

std::atomic<int64_t> heapAllocations = 0;

enum class View { Default, WholePitch };

// As the test of whole-pitch frames places it, in world units.
constexpr Vec3f kHighEye = {0, 16000, -24000};
constexpr int32_t kWideFieldOfView = 5000;

// The fixture's loading, outside any test.
class OpenPlay : public FigureTest {
public:
    explicit OpenPlay(CardType card) {
        startDisplay(card);
        loadFiles();
        loadFigures();
        CAM_registerevents();
        MATCH_camera = CAM_create(CameraKind::Side, 0, kMemLargest);
    }
    ~OpenPlay() override {
        CAM_destroy(std::exchange(MATCH_camera, nullptr));
        freeMatch();
        stop();
        // The row space outlives the game's memory, which the next run starts afresh.
        freerow();
    }

    bool ready() const { return !HasFailure() && MATCH_camera; }

    // The match and its camera move on by one frame, untimed.
    static void moveOn() {
        constexpr int32_t kTicksPerFrame = 1;
        advancematch(kTicksPerFrame << 16, kTicksPerFrame << 16);
        EVT_raise(MatchEvent::StepEnds);
        CAM_updateall((kTicksPerFrame << 16) / kTicksPerSecond);
    }

    static int visibleFigures() {
        return static_cast<int>(std::ranges::count(figures.records, true, &PlayerRenderRecord::visible));
    }

    static CameraView cameraFor(View view) {
        return view == View::Default ? CAM_getview(*MATCH_camera) : cameraAt(kHighEye, {}, kWideFieldOfView);
    }

    static void draw(View view) {
        drawFrame(cameraFor(view));
        R3DVIEW_flip();
    }

    // Into VANT_FRAME_FOLDER, when it is set: a frame drawn again and kept before it is shown.
    void keep(View view, std::string_view name) {
        if (!std::getenv("VANT_FRAME_FOLDER")) return;
        drawFrame(cameraFor(view));
        keepFrame(name);
    }

private:
    void TestBody() override {}
};

template <typename Work>
double secondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    benchmark::ClobberMemory();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Of a whole picture onto the page that the frame is drawn on; twice, so that the second finds it in the cache.
double copyTime(const Bytes& picture) {
    R3DVIEW_selecttarget();
    const auto copy = [&] { std::memcpy(currentwindow.pixelAddress(0, 0), picture.data(), picture.size()); };
    const double seconds = std::min(secondsOf(copy), secondsOf(copy));
    releasecurrentwindow();
    return seconds;
}

int32_t poolInUse() {
    int32_t free = 0;
    for (const MemType type : {kMemLow, kMemLargest}) free += classavailmem(type);
    return -free;
}

void openPlayFrame(benchmark::State& state, CardType card, View view) {
    OpenPlay scene(card);
    if (!scene.ready()) return state.SkipWithError("the scene does not load");
    OpenPlay::draw(view);  // the first frame lays out textures and compiles shaders

    const bool software = card == CardType::Software;
    const Bytes picture(static_cast<size_t>(matchview.screenHeight) * matchview.screenWidth * matchview.depth / 8, 1);
    double bestCopy = 1;
    double bestFrame = 1;
    double allFrames = 0;
    int64_t allocations = 0;
    int32_t poolChange = 0;
    int fewestFigures = kMotionFigureCount;
    for (auto iteration : state) {
        OpenPlay::moveOn();
        if (software) bestCopy = std::min(bestCopy, copyTime(picture));
        const int64_t heapBefore = heapAllocations;
        const int32_t poolBefore = poolInUse();
        const double seconds = secondsOf([view] { OpenPlay::draw(view); });
        allocations += heapAllocations - heapBefore;
        poolChange += poolInUse() - poolBefore;
        fewestFigures = std::min(fewestFigures, OpenPlay::visibleFigures());
        bestFrame = std::min(bestFrame, seconds);
        allFrames += seconds;
        state.SetIterationTime(seconds);
    }
    scene.keep(view, view == View::Default ? "bench_default" : "bench_whole_pitch");
    state.counters["best_ms"] = bestFrame * 1000;
    state.counters["fps"] = static_cast<double>(state.iterations()) / allFrames;
    if (software) state.counters["x_memcpy"] = bestFrame / bestCopy;
    state.counters[software ? "allocations" : "allocations_with_gl"] = static_cast<double>(allocations);
    state.counters["pool_change"] = poolChange;
    state.counters["fewest_figures"] = fewestFigures;
}

void timed(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
}

BENCHMARK_CAPTURE(openPlayFrame, software_default, CardType::Software, View::Default)->Apply(timed);
BENCHMARK_CAPTURE(openPlayFrame, software_whole_pitch, CardType::Software, View::WholePitch)->Apply(timed);
BENCHMARK_CAPTURE(openPlayFrame, glyda_default, CardType::Direct3D, View::Default)->Apply(timed);
BENCHMARK_CAPTURE(openPlayFrame, glyda_whole_pitch, CardType::Direct3D, View::WholePitch)->Apply(timed);
BENCHMARK_CAPTURE(openPlayFrame, orbita_default, CardType::PowerVr, View::Default)->Apply(timed);
BENCHMARK_CAPTURE(openPlayFrame, orbita_whole_pitch, CardType::PowerVr, View::WholePitch)->Apply(timed);

}  // namespace

// Every allocation of the program passes here, that of `new` too; the frames should make none.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
