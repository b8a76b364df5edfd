// Where a player finds room to receive: towards the goal when nobody is near, beside one opponent, between two, and
// kept inside the pitch's margins (|x| up to 1464, |z| up to 2544 on the default pitch of 4080 x 5664). The cases are
// told for the side attacking +z, and each is played again for the other side, the pitch turned half round. Everybody
// not in a case stands off the pitch, far away.

#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/ai/free_space.h"
#include "game/match/engine/vector_math.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class RoomToReceiveCases : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        for (MatchPlayer* each : team().onPitch()) put(*each, 2600, -2600 + 100 * each->number);
        for (MatchPlayer* each : rivals().onPitch()) put(*each, -2700, -2700 + 10 * each->number);
    }

    // The side whose player looks for room: the one attacking +z, or the other.
    MatchTeam& own() { return mirrored_ ? rivals() : team(); }
    MatchTeam& others() { return mirrored_ ? team() : rivals(); }
    MatchPlayer& player() { return outfieldOf(own(), 0); }
    MatchPlayer& mate() { return outfieldOf(own(), 1); }
    MatchPlayer& first() { return outfieldOf(others(), 0); }
    MatchPlayer& second() { return outfieldOf(others(), 1); }
    MatchPlayer& third() { return outfieldOf(others(), 2); }

    bool mirrored_ = false;
};

struct Where {
    int32_t x;
    int32_t z;
};

constexpr Where kAway{-9999, 0};  // not in the case

// An opponent placed by his bearing (1024ths of a turn, + towards +x) and distance from the player at `from`.
Where off(Where from, int32_t bearing, int32_t distance) {
    const Vec3 at = pointatangle(Vec3{from.x, 0, from.z}, distance, bearing);
    return {at.x, at.z};
}

struct Case {
    const char* name;
    Where player;
    int32_t facing;
    int32_t distance;
    Where first;  // the opponent towards -x, as his team sees the pitch
    Where second;
    Where mate;
    Vec3 point;
    int32_t slack;        // for a point at an angle, worked out by hand
    Where third = kAway;  // one more opponent, not one of the two
    bool thirdIsKeeper = false;
};

constexpr int32_t kAreaLine = 1968;  // the penalty-area line's distance from halfway

TEST_F(RoomToReceiveCases, FindsTheRoomThatTheRulesGive) {
    const Case cases[] = {
        // Nobody near: d towards the goal line at the post on his side, x = 228 or -228.
        {"nobody near, in line with the post", {228, 0}, 0, 400, kAway, kAway, kAway, {228, 0, 400}, 0},
        {"nobody near, in line with the other post", {-228, 0}, 0, 400, kAway, kAway, kAway, {-228, 0, 400}, 0},
        {"no distance to go", {500, 0}, 0, 0, {300, 400}, kAway, kAway, {500, 0, 0}, 0},
        // The way to the goal is 211 off straight ahead: half the distance along his facing.
        {"the goal too far across, facing back", {1400, 2500}, 512, 400, kAway, kAway, kAway, {1400, 0, 2300}, 0},
        // 200 ahead is past the end margin: back to where he stands.
        {"the goal too far across, facing it", {1400, 2500}, 0, 400, kAway, kAway, kAway, {1400, 0, 2500}, 0},
        // And he is wide of the side margin too: the distance towards the middle in x.
        {"past both margins in their half", {1500, 2500}, 0, 400, kAway, kAway, kAway, {1100, 0, 2500}, 0},
        // Facing the touch line: 200 out is past the side margin only: the distance forward, then the end margin.
        {"past the side margin only", {1300, 2500}, 256, 400, kAway, kAway, kAway, {1300, 0, 2544}, 0},
        // On the end margin the way to the post is in reach, but the point beyond the margin goes back to him; a unit
        // past the margin he is held on it.
        {"on the end margin", {0, 2544}, 0, 400, kAway, kAway, kAway, {0, 0, 2544}, 0},
        {"a unit past the end margin", {0, 2545}, 0, 400, kAway, kAway, kAway, {0, 0, 2544}, 0},
        // One opponent 400 ahead: 256 - arcsin(400 / 800) = 171 away from him, 400 along it.
        {"only the opponent towards -x", {300, 0}, 0, 400, {300, 400}, kAway, kAway, {647, 0, 200}, 3},
        {"only the opponent towards +x", {300, 0}, 0, 400, kAway, {300, 400}, kAway, {-47, 0, 200}, 3},
        // 400 towards (228, 2832): 272 in and 2832 up, 5.5 degrees.
        {"nobody near, towards the near post", {500, 0}, 0, 400, kAway, kAway, kAway, {462, 0, 398}, 3},
        // A point past the end margin starts again from him; inside the side margin it stays there.
        {"a point beyond the goal line margin goes back to him",
         {100, 2500},
         0,
         400,
         kAway,
         kAway,
         kAway,
         {100, 0, 2500},
         0},
        // Towards the near post from (1700, 2300) is 70 degrees off: half of 400 along his facing (to z 2500), then
        // outside the touchline margin he moves 400 forward from where he is, and the point is held in both margins.
        {"wide by the goal line he is held inside both margins",
         {1700, 2300},
         0,
         400,
         kAway,
         kAway,
         kAway,
         {1464, 0, 2544},
         0},
        // Two, well apart, and ahead of him: midway between them.
        {"two ahead, apart", {300, 2000}, 0, 400, {-300, 2500}, {900, 2500}, kAway, {300, 0, 2400}, 0},
        // Two goal-side of him, at bearings -361 and 436 of 1024 (measured from the way he attacks): a gap of 797, so
        // the distance along -361 + 398 = 37, 13.0 degrees. Taken the short way round behind him, it would be no gap.
        {"two goal-side of him, along the middle of their wide gap",
         {0, 0},
         0,
         400,
         {-400, -300},
         {200, -400},
         kAway,
         {90, 0, 390},
         3},
        // The one on his -x side straight behind him is at -512 and the other at 436: a gap of 948, so the distance
        // along -512 + 474 = -38, 13.4 degrees towards -x.
        {"the one on his -x side straight behind him", {0, 0}, 0, 400, {0, -600}, {200, -400}, kAway, {-92, 0, 389}, 3},
        // More than 43 of 1024 apart is a gap.
        {"a gap of 44 is still a gap",
         {0, 0},
         0,
         400,
         off({0, 0}, -22, 500),
         off({0, 0}, 22, 500),
         kAway,
         {0, 0, 400},
         1},
        // Between -200 and +100 the middle is -50: 17.6 degrees.
        {"into the middle of an uneven gap",
         {0, 0},
         0,
         400,
         off({0, 0}, -200, 500),
         off({0, 0}, 100, 500),
         kAway,
         {-121, 0, 381},
         3},
        // Deep in their half with no defender near him beyond the area's line: half the distance back, which is
        // then too far off straight ahead: half of that along his facing.
        {"deep, the defenders far", {300, 2100}, 512, 400, {-300, 2700}, {900, 2700}, kAway, {300, 0, 2000}, 0},
        {"deep, a defender near", {300, 2100}, 512, 400, {100, 2350}, {500, 2350}, kAway, {300, 0, 2500}, 0},
        // Two nearly in one line, in the final third: towards the goal.
        {"two in one line, in the final third",
         {228, 1500},
         0,
         400,
         {220, 1950},
         {236, 1950},
         kAway,
         {228, 0, 1900},
         0},
        // Beyond the area's line by more than 96 and nobody but their keeper within reach: half the distance back,
        // too far off the way he attacks, so half of that ahead of his facing. Otherwise the distance along the
        // middle of the gap between the two (52 and 188 of 1024 round), 120 of 1024 round: (0.66, 0.74) of it.
        {"96 beyond the area's line and a unit more",
         {0, kAreaLine + 97},
         0,
         400,
         {200, kAreaLine + 97 + 600},
         {900, kAreaLine + 97 + 400},
         kAway,
         {0, 0, kAreaLine + 97 + 100},
         0},
        {"96 beyond the area's line",
         {0, kAreaLine + 96},
         0,
         400,
         {200, kAreaLine + 96 + 600},
         {900, kAreaLine + 96 + 400},
         kAway,
         {266, 0, kAreaLine + 96 + 298},
         4},
        {"deep, a third opponent within reach",
         {0, kAreaLine + 150},
         0,
         400,
         {200, kAreaLine + 150 + 600},
         {900, kAreaLine + 150 + 400},
         kAway,
         {266, 0, kAreaLine + 150 + 298},
         4,
         {-250, kAreaLine + 150 + 50}},
        {"deep, only their keeper within reach",
         {0, kAreaLine + 300},
         0,
         400,
         {200, kAreaLine + 300 + 600},
         {900, kAreaLine + 300 + 400},
         kAway,
         {0, 0, kAreaLine + 300 + 100},
         0,
         {-250, kAreaLine + 300 + 50},
         true},
        {"deep, the third opponent short of the line",
         {0, kAreaLine + 200},
         0,
         400,
         {200, kAreaLine + 200 + 600},
         {900, kAreaLine + 200 + 400},
         kAway,
         {0, 0, kAreaLine + 200 + 100},
         0,
         {-100, kAreaLine - 50}},
    };
    for (const bool mirrored : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (mirrored ? ", the other side" : ""));
            SetUp();
            mirrored_ = mirrored;
            ASSERT_EQ(pitch.penaltyline, kAreaLine);
            const int32_t turn = mirrored ? -1 : 1;
            const auto place = [turn](MatchPlayer& who, Where at, int32_t facing = 0) {
                put(who, at.x * turn, at.z * turn, (facing + (turn < 0 ? 512 : 0)) & 1023);
            };
            place(player(), c.player, c.facing);
            const bool withFirst = c.first.x != kAway.x;
            const bool withSecond = c.second.x != kAway.x;
            if (withFirst) place(first(), c.first);
            if (withSecond) place(second(), c.second);
            if (c.mate.x != kAway.x) place(mate(), c.mate);
            if (c.third.x != kAway.x) place(c.thirdIsKeeper ? keeperOf(others()) : third(), c.third);
            BALL_place({0, 0, -2000 * turn});
            everybodySeesTheBall();
            const Vec3 point =
                SPACE_freepoint(player(), withFirst ? &first() : nullptr, withSecond ? &second() : nullptr, c.distance);
            EXPECT_LE(std::abs(point.x - c.point.x * turn), c.slack) << point.x;
            EXPECT_LE(std::abs(point.z - c.point.z * turn), c.slack) << point.z;
            EXPECT_EQ(point.y, 0);
        }
    }
    mirrored_ = false;
}

TEST_F(RoomToReceiveCases, StepsAwayFromATeamMateWhoIsNoMoreThan288Off) {
    // One random bit picks the way. Away from him past his right is 452 of a turn off upfield, too far off, so it
    // becomes half the distance along his facing; the other way lies behind the way of attack and so becomes the
    // distance straight ahead, where he would go with nobody near: only the first tells that he stepped away.
    const struct {
        const char* name;
        int32_t mateX;  // he stands at 228
        bool evenDraw;
        int32_t z;
    } cases[] = {
        {"288 away, stepping past his right", 516, true, 200},
        {"288 away, stepping past his left", 516, false, 400},
        {"289 away is not close", 517, true, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(player(), 228, 0, 0);
        put(mate(), c.mateX, 0);
        BALL_place({0, 0, -2000});
        everybodySeesTheBall();
        drawsWhere([&c](uint32_t value) { return ((value & 1) == 0) == c.evenDraw; });
        const Vec3 point = SPACE_freepoint(player(), nullptr, nullptr, 400);
        EXPECT_EQ(point.x, 228);
        EXPECT_EQ(point.z, c.z);
    }
}

}  // namespace
