// Leaving the replay view stops whatever plays, by any owner, and tells the match driver that the replay has ended;
// the count of frames that can be saved is the recorder's.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/replay.h"
#include "tests/support/filmed_match/filmed_match.h"

namespace {

class ReplayStop : public FilmedMatchTest {
protected:
    ReplayStop() { RPLREC_reset(); }
    ~ReplayStop() override { RPLREC_stopplayback(kAnyReplayOwner); }

    static void recordTicks(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            matchclock.ticks = static_cast<uint32_t>(300 + i);
            ball.position = {10 * i, 0, 0};
            ball.position16 = toFixed(ball.position);
            RPLREC_recordframe();
        }
    }
};

TEST_F(ReplayStop, StopsAnyOwnersPlaybackAndAsksForTheEnd) {
    recordTicks(4);
    EXPECT_EQ(RPL_framecount(), 4);
    RPL_setrequest(ReplayRequest::Start);
    ASSERT_EQ(RPLREC_startplayback({}, 3), 4);
    ASSERT_TRUE(RPL_playing());

    RPL_stop();
    EXPECT_FALSE(RPL_playing());
    EXPECT_EQ(RPL_getrequest(), ReplayRequest::Ended);
    EXPECT_EQ(static_cast<int>(RPL_getrequest()), 2) << "the value the match driver reads";
    EXPECT_EQ(RPLREC_startplayback({}, 5), 4) << "free for a new playback";
}

}  // namespace
