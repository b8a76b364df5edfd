/*
 * Checks the order in which the frame queue shows frames and reuses their stores, and the two
 * timing rules for late frames and for following the sound. One array holds waiting frames in
 * front, sorted by time, and free stores behind them, so that a store changes place but is not
 * lost.
 */
#include "game/fe/movie/frame_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// These live as long as the program, so the pointers stay good when emptyQueue returns its queue
// by value.
std::array<uint32_t, kMovieFrameStores> stores{};

FrameQueue emptyQueue() {
    FrameQueue queue;
    for (size_t i = 0; i < stores.size(); ++i) queue.entries[i].store = &stores[i];
    return queue;
}

// Lists the waiting stores and then the free ones, so a single comparison also shows a store that
// was lost or is there twice.
std::vector<uint32_t*> order(const FrameQueue& queue) {
    std::vector<uint32_t*> all;
    for (const QueuedFrame& entry : queue.entries) all.push_back(entry.store);
    return all;
}

TEST(MovieFrameQueue, ShowsTheLatestDueFrameAndFreesItWithTheEarlierOnes) {
    FrameQueue queue = emptyQueue();
    queue.queue(0, &stores[0]);
    queue.queue(66, &stores[1]);
    queue.queue(33, &stores[2]);
    queue.queue(66, &stores[3]);  // before the other frame of its time
    EXPECT_EQ(queue.freeStore(), &stores[4]);
    int32_t passedOver = -1;
    EXPECT_EQ(queue.takeDue(-1, passedOver), nullptr) << "nothing is due yet";
    EXPECT_EQ(queue.count, 4);
    // At 33 the frames of 0 and 33 are due. The later one is shown and the other is passed over.
    EXPECT_EQ(queue.takeDue(33, passedOver), &stores[2]);
    EXPECT_EQ(passedOver, 1);
    // The waiting frames move up, and the freed stores follow the free ones in the order they left.
    EXPECT_EQ(order(queue), (std::vector{&stores[3], &stores[1], &stores[4], &stores[5], &stores[0], &stores[2]}));
    // Both frames of time 66 are due, and the one at the back is shown. That is store 1, queued
    // first, since store 3 went in before it.
    EXPECT_EQ(queue.takeDue(66, passedOver), &stores[1]);
    EXPECT_EQ(passedOver, 1);
    EXPECT_EQ(queue.count, 0);
    EXPECT_EQ(queue.freeStore(), &stores[4]);
}

TEST(MoviePlayerTiming, IsLateForAFrameDueLessThan67MillisecondsAhead) {
    EXPECT_TRUE(MOVIE_islate(1066, 1000));
    EXPECT_FALSE(MOVIE_islate(1067, 1000));
    EXPECT_TRUE(MOVIE_islate(900, 1000));
}

TEST(MoviePlayerTiming, MovesItsClockTowardsTheSoundOncePastTheLimit) {
    const struct {
        const char* name;
        int32_t drift, played, clock;
        int32_t moved, driftAfter;
    } cases[] = {
        {"sound ahead by the limit", 0, 1264, 1000, 0, 264},
        {"sound ahead beyond it", 0, 1265, 1000, 33, 0},
        {"sound behind beyond it", 0, 700, 1000, -37, 0},
        {"the old drift fades by an eighth", 100, 1200, 1000, 36, 0},
        {"a drift that fades within the limit", 240, 1040, 1000, 0, 250},
    };
    // For an old drift of 100 and sound 200 ahead, 100 - 12 + 200 = 288 passes the limit and moves
    // the clock by 36. From 240, 240 - 30 + 40 = 250 stays inside it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t drift = c.drift;
        EXPECT_EQ(MOVIE_followsound(drift, c.played, c.clock), c.moved);
        EXPECT_EQ(drift, c.driftAfter);
    }
}

}  // namespace
