// Two things a ball carrier (attacking +z, the goal line at 2832) looks at: whether the lane down his wing to the
// goal line is clear, and how many opponents are in his way to the goal. The default pitch is 4080 wide, so the
// inside lane of a touch line is at 2040 - 192 = 1848 from the middle. Everybody not in a case is off the pitch.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/ai/dribble_course.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class WingAndAheadCases : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        for (MatchPlayer* each : team().onPitch()) put(*each, 2600, -2600 + 100 * each->number);
        for (MatchPlayer* each : rivals().onPitch()) put(*each, -2700, -2700 + 10 * each->number);
    }

    MatchPlayer& carrier() { return outfieldOf(team(), 0); }
    MatchPlayer& opponent() { return outfieldOf(rivals(), 0); }
};

constexpr int32_t kNoLane = -9999;

TEST_F(WingAndAheadCases, SeesTheWingLaneClearOnlyFromWideAndWithNobodyInIt) {
    struct Case {
        const char* name;
        int32_t x;
        int32_t style;
        Vec3 opponentAt;  // x of 2600: off the pitch
        bool opponentDown;
        int32_t lane;  // about, in 1024ths; from (1020, 0) to (1848, 2832) the lane runs 46 off straight ahead
    };
    const Case cases[] = {
        {"short of a quarter of the width", 1019, 0, {2600, 0, 0}, false, kNoLane},
        {"a quarter of the width out", 1020, 0, {2600, 0, 0}, false, 46},
        {"on the other wing", -1020, 0, {2600, 0, 0}, false, -46},
        // the second style wants half the width less a sixth of it: 1360; from there the lane runs 28 off
        {"the second style, short of 1360", 1359, 1, {2600, 0, 0}, false, kNoLane},
        {"the second style, 1360 out", 1360, 1, {2600, 0, 0}, false, 28},
        // a third of the way along the lane, within half its length of 3246
        {"an opponent in the lane", 1020, 0, {1268, 0, 850}, false, kNoLane},
        {"an opponent down in the lane", 1020, 0, {1268, 0, 850}, true, 46},
        // 60 per cent along: 1948, farther than 1623
        {"an opponent far down the lane", 1020, 0, {1517, 0, 1699}, false, 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        team().teamstyle = c.style;
        put(carrier(), c.x, 0);
        put(opponent(), c.opponentAt.x, c.opponentAt.z);
        opponent().playerflags.clear(PlayerFlag::Down);
        if (c.opponentDown) opponent().playerflags.set(PlayerFlag::Down);
        everybodySeesTheBall();
        const std::optional<int32_t> lane = AI_winglaneclear(carrier());
        ASSERT_EQ(lane.has_value(), c.lane != kNoLane);
        if (lane) {
            const int32_t off = ((*lane - c.lane + 512) & 1023) - 512;
            EXPECT_LE(std::abs(off), 2) << *lane;
        }
    }
}

TEST_F(WingAndAheadCases, CountsTheOpponentsInTheWayToTheGoal) {
    // Within 85 of the way to the goal, or within 288 and 199 of it, or within 144.
    struct Case {
        const char* name;
        Vec3 opponentAt;
        int32_t count;
    };
    const Case cases[] = {
        {"straight ahead", {0, 0, 1000}, 1},
        {"ahead, 80 off the way", {471, 0, 884}, 1},
        {"ahead, 98 off the way", {566, 0, 825}, 0},
        {"close, 128 off the way", {150, 0, 150}, 1},  // 225 away
        {"300 away, 128 off the way", {200, 0, 200}, 0},
        {"very close, behind him", {100, 0, -50}, 1},
        {"behind him", {0, 0, -500}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(carrier(), 0, 0);
        put(opponent(), c.opponentAt.x, c.opponentAt.z);
        everybodySeesTheBall();
        EXPECT_EQ(AI_countahead(carrier(), 0), c.count);
    }
}

}  // namespace
