// The movie player's timing: frames decoded ahead wait in order for their time, frames due together are passed over
// for the latest, the clock follows the sound, and a movie starts, is placed, plays its frames on time, ends or starts
// again as the players see it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/fe/movie/frame_queue.h"
#include "game/fe/movie/host.h"
#include "game/fe/movie/player.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/win/core/cpu_info.h"
#include "lib/win/core/threads.h"
#include "lib/win/core/timer.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/zones.h"
#include "tests/game/fe/movie/bit_writer.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {

TestWindow* screenWindow = nullptr;

}  // namespace

WIND* frontendwindow() {
    return screenWindow ? &screenWindow->record() : nullptr;
}

namespace {

struct Stores {
    std::array<uint32_t, kMovieFrameStores> words{};
    uint32_t* operator[](int i) { return &words[static_cast<size_t>(i)]; }
};

FrameQueue freshQueue(Stores& stores) {
    FrameQueue queue;
    for (int i = 0; i < kMovieFrameStores; ++i) queue.entries[static_cast<size_t>(i)].store = stores[i];
    return queue;
}

TEST(MovieQueueText, FramesWaitInTimeOrderAndAnEqualTimeGoesFirst) {
    Stores stores;
    FrameQueue queue = freshQueue(stores);
    queue.queue(133, queue.freeStore());  // store 0
    queue.queue(66, queue.freeStore());   // store 1
    queue.queue(133, queue.freeStore());  // store 2, before the other frame of 133
    ASSERT_EQ(queue.count, 3);
    EXPECT_EQ(queue.entries[0].time, 66);
    EXPECT_EQ(queue.entries[0].store, stores[1]);
    EXPECT_EQ(queue.entries[1].store, stores[2]);
    EXPECT_EQ(queue.entries[2].store, stores[0]);
    EXPECT_EQ(queue.freeStore(), stores[3]);
}

TEST(MovieQueueText, TheLatestDueFrameIsShownAndTheStoresAreFreedInOrder) {
    Stores stores;
    FrameQueue queue = freshQueue(stores);
    int passedOver = 0;
    EXPECT_EQ(queue.takeDue(1000, passedOver), nullptr) << "an empty queue shows nothing";
    EXPECT_EQ(passedOver, 0);
    for (const int time : {0, 66, 133, 200}) queue.queue(time, queue.freeStore());
    EXPECT_EQ(queue.takeDue(-1, passedOver), nullptr) << "nothing due before the first time";
    EXPECT_EQ(passedOver, 0);
    EXPECT_EQ(queue.count, 4);

    EXPECT_EQ(queue.takeDue(133, passedOver), stores[2]) << "a frame is due at its own time";
    EXPECT_EQ(passedOver, 2) << "the two before it are never shown";
    ASSERT_EQ(queue.count, 1);
    EXPECT_EQ(queue.entries[0].time, 200);
    EXPECT_EQ(queue.entries[0].store, stores[3]);
    // The free stores: those never used, then the three just freed in their order.
    const std::vector<uint32_t*> order = {stores[4], stores[5], stores[0], stores[1], stores[2]};
    for (uint32_t* store : order) {
        EXPECT_EQ(queue.freeStore(), store);
        queue.queue(1000, queue.freeStore());
    }
    EXPECT_EQ(queue.count, 6);
    EXPECT_EQ(queue.freeStore(), nullptr) << "every store holds a frame";

    passedOver = 0;
    EXPECT_EQ(queue.takeDue(199, passedOver), nullptr) << "one millisecond early";
}

TEST(MovieQueueText, AFrameDueLessThan67MillisecondsAheadIsLate) {
    const struct {
        const char* name;
        int32_t due;
        int32_t now;
        bool late;
    } cases[] = {
        {"66 ahead", 166, 100, true},    {"67 ahead", 167, 100, false}, {"68 ahead", 168, 100, false},
        {"already past", 90, 100, true}, {"due now", 100, 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MOVIE_islate(c.due, c.now), c.late);
    }
}

// drift := drift - drift / 8 + (played - clock); past 264 either way the clock moves by drift / 8 and drift is 0.
TEST(MovieQueueText, TheClockFollowsTheSoundOnceTheDriftPasses264) {
    const struct {
        const char* name;
        int32_t drift;
        int32_t played;
        int32_t clock;
        int32_t moves;
        int32_t driftAfter;
    } cases[] = {
        {"264 ahead is within the limit", 0, 1264, 1000, 0, 264},
        {"265 ahead moves the clock an eighth", 0, 1265, 1000, 33, 0},
        {"300 ahead", 0, 300, 0, 37, 0},
        {"265 behind moves it back", 0, 735, 1000, -33, 0},
        {"264 behind stays", 0, 736, 1000, 0, -264},
        {"the drift decays by an eighth", 100, 500, 500, 0, 88},
        {"a negative drift decays toward zero", -100, 500, 500, 0, -88},
        {"an old drift and a new one add up", 200, 600, 500, 34, 0},
        {"an old drift of 188 and 100 more reach 265", 188, 600, 500, 33, 0},
        {"200 ahead a second time passes", 200, 700, 500, 46, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t drift = c.drift;
        EXPECT_EQ(MOVIE_followsound(drift, c.played, c.clock), c.moves);
        EXPECT_EQ(drift, c.driftAfter);
    }
}

// 15 frames a second, rounded up: 66.6667 milliseconds in 16.16.
constexpr uint32_t kFifteenAFrame = 0x42AAAB;

struct Chunk {
    const char* tag;
    uint32_t duration = kFifteenAFrame;
    uint16_t width = 16;  // in whole macroblocks of 16 x 16
    uint16_t height = 16;
};

// A picture of flat macroblocks: six flat blocks each in a key frame, no change in a predicted one.
Bytes pictureBits(bool predicted, int macroblocks) {
    TestBits bits;
    for (int macroblock = 0; macroblock < macroblocks; ++macroblock) {
        if (predicted) {
            bits.put(1, 1);
            for (int code = 0; code < 8; ++code) bits.put(0, 1);  // no motion, no brightness change
        } else {
            for (int block = 0; block < 6; ++block) {
                bits.put(10, 8);
                bits.put(0b10, 2);
            }
        }
    }
    return bits.finished();
}

Bytes movieFile(const std::vector<Chunk>& chunks) {
    ByteWriter file;
    for (const Chunk& chunk : chunks) {
        const std::string tag = chunk.tag;
        const Bytes bits = pictureBits(tag != "MADk", (chunk.width / 16) * (chunk.height / 16));
        file.text(tag);
        file.u32(static_cast<uint32_t>(24 + bits.size()));
        file.u32(0);
        file.u32(chunk.duration);
        file.u16(chunk.width);
        file.u16(chunk.height);
        file.u8(0);
        file.u8(1);
        file.u16(0);
        file.bytes(bits);
    }
    return file.take();
}

struct MoviePlayerText : testing::Test {
    StartedLibrary library;
    std::unique_ptr<TestWindow> window;

    void SetUp() override {
        library.startTimer();
        displaysize = {640, 480, 16};
        window = std::make_unique<TestWindow>(640, 480, 16);
        screenWindow = window.get();
        zoneinit(nullptr, 100);
        cpuinfo.clockHz = 50'000'000;
    }
    void TearDown() override {
        if (MOVIE_isinitialised()) MOVIE_shutdown();
        zoneexit();
        screenWindow = nullptr;
        window.reset();
        cpuinfo.clockHz = 0;
    }

    static void writeMovie(int32_t movie, const std::vector<Chunk>& chunks) {
        writeFileBytes("data/video/" + std::string(MOVIE_filename(movie)), movieFile(chunks));
    }
    static std::vector<Chunk> keyFrames(int count) { return std::vector<Chunk>(static_cast<size_t>(count), {"MADk"}); }

    // Runs frames until the clock of the movie reads `ms`, counted from the first frame.
    void playUntil(MovieRequest& request, uint32_t start, uint32_t ms) {
        while (getmilliseconds() - start < ms) {
            sleepms(1);
        }
        MOVIE_frame(request);
    }

    // Plays a started movie of two pictures (times 0 and 66, 133 after the last) through `passes` times: each pass
    // decodes and shows the first picture, shows the second when due, finishes once 133 has passed, and then has a
    // frame of its own in which the movie starts again or stops.
    void playPasses(MovieRequest& request, int passes) {
        for (int pass = 0; pass < passes; ++pass) {
            MOVIE_frame(request);
            const uint32_t start = getmilliseconds();
            playUntil(request, start, 100);
            playUntil(request, start, 140);
            MOVIE_frame(request);
        }
    }

    // Steps the movie a front-end frame at a time: false when it still plays after `ms`.
    static bool endsWithin(MovieRequest& request, uint32_t ms) {
        const uint32_t start = getmilliseconds();
        while (request.playing != 0) {
            if (getmilliseconds() - start > ms) return false;
            sleepms(40);
            MOVIE_frame(request);
        }
        return true;
    }
};

TEST_F(MoviePlayerText, NothingPlaysBeforeThePlayerStarts) {
    writeMovie(5, keyFrames(3));
    MovieRequest request{.movie = 5};
    MOVIE_start(request);
    MOVIE_frame(request);
    MOVIE_stop(request);
    MOVIE_setvolume();
    EXPECT_FALSE(MOVIE_isinitialised());
    EXPECT_EQ(request.playing, 0);
    EXPECT_EQ(MOVIE_trace().framesShown, 0);
}

TEST_F(MoviePlayerText, AMissingFileOrAFirstPictureThatIsNoKeyFramePlaysNothing) {
    ASSERT_TRUE(MOVIE_init());
    {
        SCOPED_TRACE("no file");
        MovieRequest request{.movie = 6};
        MOVIE_start(request);
        MOVIE_frame(request);
        EXPECT_EQ(request.playing, 0);
    }
    {
        SCOPED_TRACE("a predicted first picture");
        writeMovie(7, {{"MADm"}, {"MADk"}});
        MovieRequest request{.movie = 7};
        MOVIE_start(request);
        MOVIE_frame(request);
        EXPECT_EQ(request.playing, 0);
        EXPECT_EQ(MOVIE_trace().framesShown, 0);
    }
    {
        SCOPED_TRACE("a good movie plays after them");
        writeMovie(8, keyFrames(3));
        MovieRequest request{.movie = 8};
        MOVIE_start(request);
        EXPECT_EQ(request.playing, 1);
        MOVIE_stop(request);
    }
}

// Presentation times with the fractions carried: 0, 66, 133, 200, 266, 333, 400.
TEST_F(MoviePlayerText, SixFramesAreDecodedAheadAtTheirPresentationTimes) {
    ASSERT_TRUE(MOVIE_init());
    writeMovie(5, keyFrames(10));
    MovieRequest request{.movie = 5};
    MOVIE_start(request);
    ASSERT_EQ(request.playing, 1);
    MOVIE_frame(request);  // decodes six ahead, shows the first, decodes a seventh into its store
    const MovieTrace trace = MOVIE_trace();
    EXPECT_EQ(trace.framesShown, 1);
    ASSERT_EQ(trace.queued, 6);
    const std::vector<int32_t> times(trace.times, trace.times + 6);
    EXPECT_EQ(times, (std::vector<int32_t>{66, 133, 200, 266, 333, 400}));
    EXPECT_EQ(trace.nextTime, 466);
    EXPECT_FALSE(trace.hasSound) << "a movie without sound chunks";
    EXPECT_EQ(request.playing, 1);
}

// The clock is read a few milliseconds after the test's, so each reading keeps clear of the frame times.
TEST_F(MoviePlayerText, FramesAreShownWhenDueAndOnlyTheLatestOfThoseDueTogether) {
    ASSERT_TRUE(MOVIE_init());
    writeMovie(5, keyFrames(6));  // times 0 .. 333, and 400 after the last
    MovieRequest request{.movie = 5};
    MOVIE_start(request);
    MOVIE_frame(request);
    const uint32_t start = getmilliseconds();
    EXPECT_EQ(MOVIE_trace().framesShown, 1);
    playUntil(request, start, 30);
    EXPECT_EQ(MOVIE_trace().framesShown, 1) << "the second is not due yet";
    playUntil(request, start, 100);
    EXPECT_EQ(MOVIE_trace().framesShown, 2);
    EXPECT_EQ(MOVIE_trace().framesDropped, 0);
    playUntil(request, start, 300);  // 133, 200 and 266 are due together
    EXPECT_EQ(MOVIE_trace().framesShown, 3);
    EXPECT_EQ(MOVIE_trace().framesDropped, 2);
    EXPECT_EQ(MOVIE_trace().queued, 1);
    playUntil(request, start, 360);
    EXPECT_EQ(MOVIE_trace().framesShown, 4);
    EXPECT_EQ(request.playing, 1) << "the last frame's time has not passed";
    playUntil(request, start, 440);
    MOVIE_frame(request);
    EXPECT_EQ(request.playing, 0) << "ended once its last frame's time has passed";
}

// A 16 x 16 movie, and one of 32 x 16 whose width and height tell apart.
TEST_F(MoviePlayerText, APlayerMovieIsCentredForItsDisplayMode) {
    const struct {
        const char* name;
        int64_t clockHz;
        bool wide;
        int32_t mode;
        int32_t x;
        int32_t y;
    } cases[] = {
        {"below 100 MHz: normal size", 99'999'999, false, 0, 312, 232},
        {"at 100 MHz: doubled", 100'000'000, false, 1, 304, 224},
        {"below 166 MHz", 165'999'999, false, 1, 304, 224},
        {"at 166 MHz: averaged rows", 166'000'000, false, 2, 304, 224},
        {"below 200 MHz", 199'999'999, false, 2, 304, 224},
        {"at 200 MHz: interpolated", 200'000'000, false, 3, 304, 224},
        {"the last speed of the table", 999'999'998, false, 3, 304, 224},
        {"past the table: normal size", 999'999'999, false, 0, 312, 232},
        {"a wide movie at normal size", 99'999'999, true, 0, 304, 232},
        {"a wide movie doubled", 100'000'000, true, 1, 288, 224},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeMovie(5, std::vector<Chunk>(2, {"MADk", kFifteenAFrame, static_cast<uint16_t>(c.wide ? 32 : 16), 16}));
        cpuinfo.clockHz = c.clockHz;
        ASSERT_TRUE(MOVIE_init());
        MovieRequest request{.x = 7, .y = 9, .movie = 5};
        MOVIE_start(request);
        const MovieTrace trace = MOVIE_trace();
        EXPECT_EQ(trace.displayMode, c.mode);
        EXPECT_EQ(trace.x, c.x);
        EXPECT_EQ(trace.y, c.y);
        MOVIE_stop(request);
        MOVIE_shutdown();
    }
}

TEST_F(MoviePlayerText, TheCreditsKeepTheirPlaceAndAlwaysStartAgain) {
    ASSERT_TRUE(MOVIE_init());
    writeMovie(kCreditsMovie, keyFrames(2));
    MovieRequest request{.x = 40, .y = 50, .movie = kCreditsMovie, .repeat = 0};
    MOVIE_start(request);
    EXPECT_EQ(MOVIE_trace().x, 40);
    EXPECT_EQ(MOVIE_trace().y, 50);
    playPasses(request, 3);
    EXPECT_EQ(request.playing, 1) << "the credits start again without the repeat flag";
    EXPECT_EQ(MOVIE_trace().framesShown, 6) << "both pictures of each of three passes";
    MOVIE_stop(request);
    MOVIE_frame(request);
    EXPECT_EQ(request.playing, 1) << "stopping leaves the request's flag to its screen";
}

TEST_F(MoviePlayerText, ARepeatedMovieStartsAgainAndAnotherStops) {
    const struct {
        const char* name;
        int32_t repeat;
        int32_t playingAfter;
        int32_t shown;  // in two passes' time
    } cases[] = {{"repeated", 1, 1, 4}, {"once", 0, 0, 2}};
    writeMovie(5, keyFrames(2));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(MOVIE_init());
        MovieRequest request{.movie = 5, .repeat = c.repeat};
        MOVIE_start(request);
        playPasses(request, 2);
        EXPECT_EQ(request.playing, c.playingAfter);
        EXPECT_EQ(MOVIE_trace().framesShown, c.shown) << "a repeated movie shows its pictures again";
        MOVIE_stop(request);
        MOVIE_shutdown();
    }
}

TEST_F(MoviePlayerText, ALateMovieSkipsToTheNextKeyFrame) {
    ASSERT_TRUE(MOVIE_init());
    // Seven key pictures, 0 to 400 (six fill the stores, the seventh waits for one), two predicted pictures at 466
    // and 533, then key frames at 600 and 666.
    std::vector<Chunk> chunks = keyFrames(7);
    chunks.push_back({"MADm"});
    chunks.push_back({"MADm"});
    chunks.push_back({"MADk"});
    chunks.push_back({"MADk"});
    writeMovie(5, chunks);
    MovieRequest request{.movie = 5};
    MOVIE_start(request);
    MOVIE_frame(request);
    // The first frame fills the stores and starts the clock, then shows 0 and decodes 400 into the freed store.
    const uint32_t start = getmilliseconds();
    // At 430 the next picture (466) is due in 36 ms: late, so it and the next are dropped up to the key frame at 600.
    playUntil(request, start, 430);
    const MovieTrace trace = MOVIE_trace();
    EXPECT_EQ(trace.times[trace.queued - 1], 600) << "the key frame after the skipped pictures was decoded";
    for (int i = 0; i < trace.queued; ++i) {
        EXPECT_NE(trace.times[i], 466);
        EXPECT_NE(trace.times[i], 533);
    }
    // To free a store the frames due by 430 were shown: only the one at 400, the five before it passed over.
    EXPECT_EQ(trace.framesShown, 2) << "the first picture and the one at 400";
    EXPECT_EQ(trace.framesDropped, 7) << "the two skipped pictures and the five passed over";
    EXPECT_TRUE(endsWithin(request, 2000)) << "after the skip the movie plays on to its end";
}

TEST_F(MoviePlayerText, ExtraPicturesAreNeverDecodedWhilePlaying) {
    ASSERT_TRUE(MOVIE_init());
    std::vector<Chunk> chunks = keyFrames(7);
    chunks.push_back({"MADe"});
    chunks.push_back({"MADk"});
    writeMovie(5, chunks);
    MovieRequest request{.movie = 5};
    MOVIE_start(request);
    MOVIE_frame(request);
    // The first frame fills the stores and starts the clock, then shows 0 and decodes 400 into the freed store.
    const uint32_t start = getmilliseconds();
    playUntil(request, start, 90);  // frees a store: the extra picture (466) is dropped, the key frame (533) decoded
    const MovieTrace trace = MOVIE_trace();
    ASSERT_EQ(trace.queued, 6);
    EXPECT_EQ(trace.times[5], 533);
    EXPECT_EQ(trace.times[4], 400);
    ASSERT_TRUE(endsWithin(request, 2000)) << "the movie plays on to its end";
    const MovieTrace end = MOVIE_trace();
    EXPECT_EQ(end.framesShown + end.framesDropped, 9) << "each picture is shown or dropped, the extra one among them";
    EXPECT_GE(end.framesDropped, 1);
}

}  // namespace
