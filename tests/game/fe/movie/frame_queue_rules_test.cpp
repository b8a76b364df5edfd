// The movie player's timing: the queue of decoded frames, when a chunk is too late to show, and how the picture's
// clock follows the sound.
#include <gtest/gtest.h>

#include "game/fe/movie/frame_queue.h"

namespace {

// An empty queue whose entries each point to a store of their own. The tests compare the addresses
// of the stores and not their contents, so one word stands for a whole picture.
struct FrameQueueRules : testing::Test {
    void SetUp() override {
        for (int32_t entry = 0; entry < kMovieFrameStores; ++entry) {
            queue.entries[entry].store = &stores[entry];
        }
    }
    std::array<uint32_t, kMovieFrameStores> stores{};
    FrameQueue queue;
};

TEST_F(FrameQueueRules, KeepsFramesInTimeOrderWithANewOneFirstAmongEquals) {
    uint32_t* first = queue.freeStore();
    ASSERT_EQ(first, &stores[0]);
    // Asking for a free store does not reserve it; the store is taken once queue is called with
    // it, so the next freeStore call returns another.
    queue.queue(100, first);
    queue.queue(50, queue.freeStore());
    queue.queue(100, queue.freeStore());
    ASSERT_EQ(queue.count, 3);
    EXPECT_EQ(queue.entries[0].time, 50);
    EXPECT_EQ(queue.entries[0].store, &stores[1]);
    EXPECT_EQ(queue.entries[1].store, &stores[2]) << "the new frame goes before one of the same time";
    EXPECT_EQ(queue.entries[2].store, &stores[0]);
    queue.queue(200, queue.freeStore());
    queue.queue(300, queue.freeStore());
    queue.queue(400, queue.freeStore());
    EXPECT_EQ(queue.freeStore(), nullptr) << "six frames fill it";
}

TEST_F(FrameQueueRules, ShowsOnlyTheLatestDueFrame) {
    queue.queue(0, queue.freeStore());
    queue.queue(66, queue.freeStore());
    queue.queue(133, queue.freeStore());
    int32_t passedOver = -1;
    EXPECT_EQ(queue.takeDue(-1, passedOver), nullptr) << "nothing is due yet";
    EXPECT_EQ(queue.count, 3);
    // A frame is due when its time is at or before the given one, so 0 and 66 both leave the queue
    // and the 0 is counted as passed over.
    EXPECT_EQ(queue.takeDue(66, passedOver), &stores[1]) << "of two due frames the later is shown";
    EXPECT_EQ(passedOver, 1);
    ASSERT_EQ(queue.count, 1);
    EXPECT_EQ(queue.entries[0].time, 133);
    // The shown store is already counted as free. Being last in line, it is the last to be handed
    // out again.
    EXPECT_EQ(queue.entries[4].store, &stores[0]) << "both stores go to the end as free ones, in their order";
    EXPECT_EQ(queue.entries[5].store, &stores[1]);
    EXPECT_EQ(queue.freeStore(), &stores[3]) << "so the stores freed earlier are used first";
}

constexpr struct {
    const char* name;
    int32_t dueAt;
    int32_t now;
    bool late;
} kLateCases[] = {
    {"66 ms ahead is late", 166, 100, true},
    {"67 ms ahead is in time", 167, 100, false},
    {"68 ms ahead is in time", 168, 100, false},
    {"overdue is late", 90, 100, true},
};

// Late means dueAt - now < 67, so a frame already overdue has a negative difference and is late as
// well.
TEST(MovieTimingRules, IsLateWithLessThan67MsToGo) {
    for (const auto& c : kLateCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MOVIE_islate(c.dueAt, c.now), c.late);
    }
}

// drift = drift - drift / 8 + (played - clock); past 264 either way the clock moves by drift / 8 and drift restarts.
constexpr struct {
    const char* name;
    // The running difference carried from call to call; MOVIE_followsound takes it by reference
    // and updates it.
    int32_t drift;
    int32_t played;
    int32_t clock;
    int32_t driftAfter;
    // What the clock has to move by, or 0 within the limit. With an old drift of 150 and the sound
    // 150 ahead, 150 - 18 + 150 = 282 is past 264, so the clock moves 282 / 8 = 35.
    int32_t moved;
} kDriftCases[] = {
    {"at the limit nothing moves", 0, 264, 0, 264, 0},
    {"one past the limit", 0, 265, 0, 0, 33},
    {"300 ahead at once", 0, 300, 0, 0, 37},
    {"300 behind", 0, 0, 300, 0, -37},
    {"the old drift loses an eighth", 150, 150, 0, 0, 35},
    {"an eighth of a small drift", 100, 1100, 1000, 188, 0},
    {"an eighth truncates toward zero", -15, 0, 0, -14, 0},
};

TEST(MovieTimingRules, FollowsTheSound) {
    for (const auto& c : kDriftCases) {
        SCOPED_TRACE(c.name);
        int32_t drift = c.drift;
        EXPECT_EQ(MOVIE_followsound(drift, c.played, c.clock), c.moved);
        EXPECT_EQ(drift, c.driftAfter);
    }
}

}  // namespace
