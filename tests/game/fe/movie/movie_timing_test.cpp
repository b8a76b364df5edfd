// The movie player's timing and files: the frames waiting for their time, which of them is shown, when the player is
// late, how the picture's clock follows the sound, the file of each movie, and a player that was never started.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/fe/movie/frame_queue.h"
#include "game/fe/movie/host.h"
#include "game/fe/movie/player.h"
#include "game/fe/objects/video.h"
#include "tests/support/started_library.h"

WIND* frontendwindow() {
    return nullptr;
}

namespace {

TEST(MovieTiming, EachMovieNumberHasItsFile) {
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

struct QueueOfSix {
    std::array<uint32_t, 6> stores{};
    FrameQueue queue;

    QueueOfSix() {
        for (size_t i = 0; i < 6; ++i) queue.entries[i].store = &stores[i];
    }
    uint32_t* store(int i) { return &stores[size_t(i)]; }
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
    EXPECT_EQ(six.queue.freeStore(), six.store(3));

    EXPECT_EQ(six.queue.takeDue(132, passedOver), nullptr) << "one millisecond early";
    EXPECT_EQ(six.queue.takeDue(133, passedOver), six.store(2)) << "due exactly now";
    EXPECT_EQ(passedOver, 0);
    EXPECT_EQ(six.queue.count, 0);
    EXPECT_EQ(six.queue.takeDue(1000, passedOver), nullptr) << "an empty queue shows nothing";
}

struct DriftRow {
    const char* rule;
    std::array<int32_t, 4> ahead;  // how far the sound is ahead of the clock at each reading
    std::array<int32_t, 4> moves;
    std::array<int32_t, 4> drifts;
};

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

}  // namespace
