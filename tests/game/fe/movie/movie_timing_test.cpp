// The movie player's timing and files: the frames waiting for their time, which of them is shown, when the player is
// late, how the picture's clock follows the sound, the file of each movie, and a player that was never started.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "game/fe/movie/frame_queue.h"
#include "game/fe/movie/host.h"
#include "game/fe/movie/player.h"
#include "game/fe/objects/video.h"
#include "lib/win/core/cpu_info.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/zones.h"
#include "tests/game/fe/movie/bit_writer.h"
#include "tests/support/drawing.h"
#include "tests/support/started_library.h"

namespace {
// The window that frontendwindow() hands to the player. It is null except while a MoviePlaying
// test runs: SetUp points it at the fixture's window and TearDown clears it before that window is
// destroyed.
WIND* shownWindow = nullptr;
}  // namespace

WIND* frontendwindow() {
    return shownWindow;
}

namespace {

TEST(MovieTiming, EachMovieNumberHasItsFile) {
    // The position in the table is the movie number, so 0, 2 and 18 share one file. The playing
    // tests below rely on 1 being intropc.mad, 5 torino.mad and 6 milan.mad.
    const char* names[24] = {"oqlogo.mad", "intropc.mad", "oqlogo.mad",   "liverp.mad", "manchest.mad", "torino.mad",
                             "milan.mad",  "madrid.mad",  "barcelo.mad",  "munich.mad", "dort.mad",     "london.mad",
                             "rotter.mad", "lisbon.mad",  "paris.mad",    "monaco.mad", "goth.mad",     "glasgow.mad",
                             "oqlogo.mad", "kiev.mad",    "istanbul.mad", "tron.mad",   "brondy.mad",   "credits.mad"};
    for (int32_t movie = 0; movie < 24; ++movie) {
        EXPECT_EQ(MOVIE_filename(movie), names[movie]) << movie;
    }
    EXPECT_EQ(MOVIE_filename(24), "") << "one past the last";
    EXPECT_EQ(MOVIE_filename(-1), "");
}

struct LateRow {
    int32_t dueAt;
    int32_t now;
    bool late;
};

TEST(MovieTiming, AChunkDueLessThan67MillisecondsAheadIsLate) {
    const LateRow rows[] = {
        {1067, 1000, false}, {1066, 1000, true}, {1068, 1000, false}, {1000, 1000, true}, {900, 1000, true},
    };
    for (const LateRow& row : rows) {
        EXPECT_EQ(MOVIE_islate(row.dueAt, row.now), row.late) << row.dueAt << " at " << row.now;
    }
}

// A queue whose entries point into the stores array beside it. A copy would still point at the
// original's stores, so each test builds its own and uses it in place.
struct QueueOfSix {
    std::array<uint32_t, 6> stores{};
    FrameQueue queue;

    QueueOfSix() {
        for (size_t i = 0; i < 6; ++i) queue.entries[i].store = &stores[i];
    }
    uint32_t* store(int i) { return &stores[size_t(i)]; }
    // Takes the first free store, so on a fresh queue the stores are handed out by index: the
    // first add uses store 0, the second store 1. The assertion only leaves this function; a test
    // that overfills the queue records the failure and carries on.
    void add(int32_t time) {
        uint32_t* target = queue.freeStore();
        ASSERT_NE(target, nullptr);
        queue.queue(time, target);
    }
};

TEST(MovieTiming, FramesWaitInTimeOrderAndANewOneGoesBeforeThoseOfItsTime) {
    QueueOfSix six;
    six.add(100);  // store 0
    six.add(50);   // store 1
    six.add(100);  // store 2
    ASSERT_EQ(six.queue.count, 3);
    EXPECT_EQ(six.queue.entries[0].time, 50);
    EXPECT_EQ(six.queue.entries[0].store, six.store(1));
    EXPECT_EQ(six.queue.entries[1].time, 100);
    EXPECT_EQ(six.queue.entries[1].store, six.store(2)) << "the newer of equal time goes first";
    EXPECT_EQ(six.queue.entries[2].store, six.store(0));
    // Asking for the free store does not take it; only queue() does. Three frames wait, so the
    // answer is the store of the fourth entry.
    EXPECT_EQ(six.queue.freeStore(), six.store(3));
}

TEST(MovieTiming, AFullQueueHasNoFreeStore) {
    QueueOfSix six;
    for (int i = 0; i < 6; ++i) six.add(i * 66);
    EXPECT_EQ(six.queue.count, 6);
    EXPECT_EQ(six.queue.freeStore(), nullptr);
}

TEST(MovieTiming, OnlyTheLatestDueFrameIsShownAndEveryDueStoreIsFreedInOrder) {
    QueueOfSix six;
    six.add(0);    // store 0
    six.add(66);   // store 1
    six.add(133);  // store 2
    // Starts at a value that is no possible count, so the 1 expected further down must have been
    // written by takeDue.
    int32_t passedOver = -1;
    EXPECT_EQ(six.queue.takeDue(-1, passedOver), nullptr) << "nothing due yet";
    EXPECT_EQ(six.queue.count, 3);

    EXPECT_EQ(six.queue.takeDue(66, passedOver), six.store(1)) << "due at 0 and at 66: the later is shown";
    EXPECT_EQ(passedOver, 1);
    ASSERT_EQ(six.queue.count, 1);
    EXPECT_EQ(six.queue.entries[0].time, 133);
    EXPECT_EQ(six.queue.entries[0].store, six.store(2));
    // The stores free before stay first; the two just freed go to the end in their order.
    EXPECT_EQ(six.queue.entries[1].store, six.store(3));
    EXPECT_EQ(six.queue.entries[2].store, six.store(4));
    EXPECT_EQ(six.queue.entries[3].store, six.store(5));
    EXPECT_EQ(six.queue.entries[4].store, six.store(0));
    EXPECT_EQ(six.queue.entries[5].store, six.store(1));
    // The free stores are now 3, 4, 5, 0, 1. The picture just shown, in store 1, is at the back,
    // so four other stores are filled before it is written over.
    EXPECT_EQ(six.queue.freeStore(), six.store(3));

    EXPECT_EQ(six.queue.takeDue(132, passedOver), nullptr) << "one millisecond early";
    EXPECT_EQ(six.queue.takeDue(133, passedOver), six.store(2)) << "due exactly now";
    EXPECT_EQ(passedOver, 0);
    EXPECT_EQ(six.queue.count, 0);
    EXPECT_EQ(six.queue.takeDue(1000, passedOver), nullptr) << "an empty queue shows nothing";
}

// Four readings in a row with one drift carried through them: each move is what MOVIE_followsound
// returns, each drift what it leaves for the next reading.
struct DriftRow {
    const char* rule;
    std::array<int32_t, 4> ahead;  // how far the sound is ahead of the clock at each reading
    std::array<int32_t, 4> moves;
    std::array<int32_t, 4> drifts;
};

// Each reading takes an eighth off the old drift and adds the new distance. With 100 ahead each
// time: 100, then 100 - 12 + 100 = 188, then 188 - 23 + 100 = 265, which is past 264, so the clock
// moves by 265 / 8 = 33 and the drift restarts at 0. The eighths are cut toward zero, so the
// negative rows mirror the positive ones: -264 + 33 = -231, then -231 + 28 = -203.
TEST(MovieTiming, ThePicturesClockFollowsTheSoundOnceTheyPartByMoreThan264) {
    const DriftRow rows[] = {
        {"300 ahead moves the clock an eighth at once", {300, 0, 0, 0}, {37, 0, 0, 0}, {0, 0, 0, 0}},
        {"264 ahead is still within", {264, 0, 0, 0}, {0, 0, 0, 0}, {264, 231, 203, 178}},
        {"265 ahead is past the limit", {265, 0, 0, 0}, {33, 0, 0, 0}, {0, 0, 0, 0}},
        {"100 ahead each time builds up over three readings", {100, 100, 100, 100}, {0, 0, 33, 0}, {100, 188, 0, 100}},
        {"300 behind moves it back", {-300, 0, 0, 0}, {-37, 0, 0, 0}, {0, 0, 0, 0}},
        {"-264 is still within", {-264, 0, 0, 0}, {0, 0, 0, 0}, {-264, -231, -203, -178}},
    };
    for (const DriftRow& row : rows) {
        int32_t drift = 0;
        for (size_t reading = 0; reading < 4; ++reading) {
            // The returned move is not added to this clock. The row states the distance afresh at
            // each reading, so the numbers depend on the carried drift alone.
            const int32_t clock = 1000 * int32_t(reading + 1);
            EXPECT_EQ(MOVIE_followsound(drift, clock + row.ahead[reading], clock), row.moves[reading])
                << row.rule << ", reading " << reading;
            EXPECT_EQ(drift, row.drifts[reading]) << row.rule << ", reading " << reading;
        }
    }
}

TEST(MovieTiming, BeforeThePlayerIsStartedNothingPlays) {
    StartedLibrary library;
    library.startTimer();
    ASSERT_FALSE(MOVIE_isinitialised());
    // The fifth value is the movie number.
    MovieRequest request{0, 0, 320, 240, 1, 0, 0};
    MOVIE_start(request);
    EXPECT_EQ(request.playing, 0);
    MOVIE_frame(request);
    EXPECT_EQ(request.playing, 0) << "a step does nothing";
    MOVIE_stop(request);
    MOVIE_setvolume();
    EXPECT_EQ(request.playing, 0);
    EXPECT_FALSE(MOVIE_isinitialised());
}

// A movie of key frames of 16 x 16 pixels, each a grey of its own.
void writeKeyMovie(const std::filesystem::path& file, int frames, uint32_t duration) {
    std::vector<uint8_t> bytes;
    // Appends the low byte first, the byte order of the chunk header's numbers.
    auto put32 = [&bytes](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(value >> shift));
    };
    for (int frame = 0; frame < frames; ++frame) {
        TestBits bits;
        for (int block = 0; block < 6; ++block) {
            // Frame 9 gets 36. The value wraps at 8 bits, so from frame 64 on the greys would
            // repeat, starting again at 0.
            bits.put(uint32_t(frame * 4) & 0xFF, 8);
            bits.put(0b10, 2);
        }
        const std::vector<uint8_t> stream = bits.finished();
        for (const char c : {'M', 'A', 'D', 'k'}) bytes.push_back(uint8_t(c));
        // The size counts the header as well: 4 bytes of tag, three numbers of 4 bytes and the 8
        // bytes below make 24.
        put32(uint32_t(24 + stream.size()));
        put32(0);
        put32(duration);
        // Width and height as 16-bit numbers, low byte first, so 16, 0 is 16 pixels.
        bytes.insert(bytes.end(), {16, 0, 16, 0, 0, 1, 0, 0});
        bytes.insert(bytes.end(), stream.begin(), stream.end());
    }
    // Opening a file for writing does not create its folders.
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary that closes at the end of this statement, so the whole movie is on
    // disk before a caller opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class MoviePlaying : public testing::Test {
protected:
    void SetUp() override {
        library.startTimer();
        shownWindow = &window.record();
        zoneinit(nullptr, 64);
        displaysize = {640, 480, 16};
        writeKeyMovie("data/video/intropc.mad", 10, 0x42AAAB);
    }
    void TearDown() override {
        // A test that stops at a failed ASSERT leaves the player running, so it is shut down here,
        // while its window and zones still exist.
        if (MOVIE_isinitialised()) MOVIE_shutdown();
        zoneexit();
        shownWindow = nullptr;
    }

    // Declared before the window, so the library is constructed first and destroyed last.
    StartedLibrary library;
    TestWindow window{640, 480, 16};
};

TEST_F(MoviePlaying, FramesOf15ASecondAreTimedWithTheirFractionsCarried) {
    cpuinfo.clockHz = 50'000'000;
    ASSERT_TRUE(MOVIE_init());
    MovieRequest request{0, 0, 16, 16, 1, 0, 0};
    MOVIE_start(request);
    ASSERT_EQ(request.playing, 1);
    MOVIE_frame(request);
    const MovieTrace trace = MOVIE_trace();
    // Six decoded ahead at 0, 66, 133, 200, 266, 333; the first shown at once frees a store for the one at 400.
    ASSERT_EQ(trace.queued, 6);
    // Each time is a multiple of 66.6667 with the fraction cut off only for the result: 2 x
    // 66.6667 gives 133, where adding whole 66s would give 132. The duration is rounded up in its
    // last bit; rounded down, the third and sixth multiples would fall just short and read 199 and
    // 399.
    const int32_t times[6] = {66, 133, 200, 266, 333, 400};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(trace.times[i], times[i]) << i;
    }
    EXPECT_EQ(trace.framesShown, 1);
    EXPECT_FALSE(trace.hasSound) << "no sound chunks";
    EXPECT_EQ(request.playing, 1);
}

struct QualityRow {
    int64_t clockHz;
    int32_t mode;
    int32_t x;
    int32_t y;
};

// The rows sit on both sides of each speed limit. Mode 0 shows the 16 x 16 picture at its own
// size, so x is (640 - 16) / 2 = 312 and y (480 - 16) / 2 = 232; the other modes show it as 32 x
// 32, giving 304 and 224. The 0, 0 in the request is not used as its place.
TEST_F(MoviePlaying, TheDisplayModeComesFromTheProcessorsSpeedAndPlacesTheMovie) {
    const QualityRow rows[] = {
        {99'999'999, 0, 312, 232},  {100'000'000, 1, 304, 224}, {165'999'999, 1, 304, 224}, {166'000'000, 2, 304, 224},
        {199'999'999, 2, 304, 224}, {200'000'000, 3, 304, 224}, {999'999'998, 3, 304, 224}, {999'999'999, 0, 312, 232},
    };
    for (const QualityRow& row : rows) {
        // Set before MOVIE_init, with a shutdown at the end of each round, so each row gets a
        // player started at its own speed.
        cpuinfo.clockHz = row.clockHz;
        ASSERT_TRUE(MOVIE_init()) << row.clockHz;
        MovieRequest request{0, 0, 16, 16, 1, 0, 0};
        MOVIE_start(request);
        ASSERT_EQ(request.playing, 1) << row.clockHz;
        const MovieTrace trace = MOVIE_trace();
        EXPECT_EQ(trace.displayMode, row.mode) << row.clockHz;
        EXPECT_EQ(trace.x, row.x) << row.clockHz;
        EXPECT_EQ(trace.y, row.y) << row.clockHz;
        MOVIE_stop(request);
        MOVIE_shutdown();
    }
}

TEST_F(MoviePlaying, AMissingFileOrAFirstChunkThatIsNotAKeyFrameStartsNothing) {
    cpuinfo.clockHz = 50'000'000;
    ASSERT_TRUE(MOVIE_init());
    MovieRequest missing{0, 0, 16, 16, 5, 0, 0};  // torino.mad was never written
    MOVIE_start(missing);
    EXPECT_EQ(missing.playing, 0);

    writeKeyMovie("data/video/milan.mad", 2, 0x42AAAB);
    {
        // Opening for both reading and writing keeps the contents; for writing alone it would
        // empty the file.
        std::fstream file("data/video/milan.mad", std::ios::in | std::ios::out | std::ios::binary);
        // Offset 3 is the last letter of the first tag, turning MADk into MADm. The second chunk
        // stays a key frame, so the movie is refused for its first chunk alone.
        file.seekp(3);
        file.put('m');  // the first chunk becomes a predicted frame
    }
    MovieRequest predicted{0, 0, 16, 16, 6, 0, 0};
    MOVIE_start(predicted);
    EXPECT_EQ(predicted.playing, 0);

    // Started with no stop or shutdown after the two refused movies.
    MovieRequest good{0, 0, 16, 16, 1, 0, 0};
    MOVIE_start(good);
    EXPECT_EQ(good.playing, 1) << "the player is free for the next movie";
}

}  // namespace
