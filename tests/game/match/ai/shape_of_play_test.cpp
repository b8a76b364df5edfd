// Which shape a team takes, who is through on goal, who marks whom, and where the support points go, each set up on
// a still pitch with only the players that the case needs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/team_ai.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class ShapeTest : public BallPlayTest {
public:
    using BallPlayTest::player;

    void SetUp() override {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        for (MatchTeam& team : matchteams) {
            team.chaser = team.keyPlayer = team.lastDefender = team.mostAdvanced = nullptr;
            team.passTarget = team.throughPlayer = team.caller = team.runner = nullptr;
            team.manMarker = team.manMarked = nullptr;
            team.teamflags.clear(TeamFlag::WingAttack, TeamFlag::LongBallBack, TeamFlag::KeeperRushing);
        }
        for (MatchPlayer& each : matchplayers) {
            each.markTarget = each.markedBy = nullptr;
            each.markTimer = 0;
        }
        ball.holder = ball.lastholder = nullptr;
        ball.velocity = {};
        ball.apexheight = 0;
    }
    void TearDown() override {
        for (MatchPlayer& each : matchplayers) each.controlSlot = nullptr;
        for (MatchTeam& team : matchteams) team.humancount = 0;
    }

public:
    static MatchTeam& us() { return matchteams[0]; }
    static MatchTeam& them() { return matchteams[1]; }
    // A point in our attacking frame: x across, z towards the goal that we attack.
    static Vec3 ours(int32_t x, int32_t z) { return {x * us().forward(), 0, z * us().forward()}; }

    static void ballAt(const Vec3& point) {
        BALL_place(point);
        ball.target = point;
        ball.holder = nullptr;
    }
    static MatchPlayer& put(MatchPlayer& who, const Vec3& point) {
        standAt(who, point);
        who.mover.target = point;
        return who;
    }
    // He has the ball at his feet where he stands.
    static void holds(MatchPlayer& who, const Vec3& point) {
        ballAt(point);
        put(who, point);
        ball.holder = &who;
    }

protected:
    ControlSlot slot_;
};

// ---------------------------------------------------------------------------------------------------------------
// Man marking. We defend our goal; their forward q stands in front of our defender.

class MarkingPairs : public ShapeTest {
protected:
    void arrange() {
        enginestate.sideorder = us().index;
        us().markingMode = 2;
        us().mentality = MentalityBalanced;
        us().keyPlayer = &player(0, 10);
        them().keyPlayer = &player(1, 10);
        ballAt(ours(0, 1500));
    }
    // q and our defender 100 goal-side of him.
    MatchPlayer& forwardAt(int32_t x, int32_t depth) {
        put(player(0, 1), ours(x, -depth - 100));
        return put(player(1, 9), ours(x, -depth));
    }
};

TEST_F(MarkingPairs, LeavesTheirKeyManAndEveryoneAloneWhenMarkingIsOff) {
    arrange();
    MatchPlayer& q = forwardAt(0, 1700);
    them().keyPlayer = &q;
    clearpaircache();
    TEAMAI_manmarking(us());
    EXPECT_EQ(q.markedBy, nullptr) << "their key player";

    SetUp();
    arrange();
    us().markingMode = 0;
    MatchPlayer& r = forwardAt(0, 1700);
    MatchPlayer& held = put(player(1, 8), ours(-600, -1700));
    TEAMAI_mark(&player(0, 2), &held);
    clearpaircache();
    TEAMAI_manmarking(us());
    EXPECT_EQ(r.markedBy, nullptr) << "no new pair";
    EXPECT_EQ(held.markedBy, nullptr) << "the old pair ends";
    EXPECT_EQ(player(0, 2).markTarget, nullptr);
}

// ---------------------------------------------------------------------------------------------------------------
// Goal-side counts. Only the players placed count: the rest lie on the ground. The margins are measured from the
// ball, wherever it is, towards the goal that the team attacks; each team is tried, as they attack opposite ways.

TEST_F(ShapeTest, CountsGoalSidePlayersWithTheirMargins) {
    enum class Is { Free, Marking, KeyPlayer, Down, Injured };
    struct Case {
        const char* name;
        int32_t ballZ, z;  // along the way that the team attacks
        int goalSide, level, freeDefenders;
        Is is = Is::Free;
    };
    const Case cases[] = {
        {"47 ahead is still goal-side", 0, 47, 1, 1, 1},
        {"48 ahead is not goal-side", 0, 48, 0, 1, 0},
        {"95 behind is level", 0, -95, 1, 1, 1},
        {"96 behind is not level", 0, -96, 1, 0, 1},
        {"47 ahead of a ball up the pitch is goal-side", 1000, 1047, 1, 1, 1},
        {"48 ahead of a ball up the pitch is not", 1000, 1048, 0, 1, 0},
        {"95 behind a ball up the pitch is level", 1000, 905, 1, 1, 1},
        {"96 behind a ball up the pitch is not level", 1000, 904, 1, 0, 1},
        {"47 ahead of a ball in his own half is goal-side", -1000, -953, 1, 1, 1},
        {"48 ahead of a ball in his own half is not", -1000, -952, 0, 1, 0},
        {"96 behind a ball in his own half is not level", -1000, -1096, 1, 0, 1},
        {"a marking defender is not free", 0, -300, 1, 0, 0, Is::Marking},
        {"the key player is not free", 0, -300, 1, 0, 0, Is::KeyPlayer},
        {"a fallen player counts nowhere", 0, -30, 0, 0, 0, Is::Down},
        {"an injured player counts nowhere", 0, -30, 0, 0, 0, Is::Injured},
    };
    for (const int32_t side : {0, 1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", team " << side);
            SetUp();
            MatchTeam& team = matchteams[side];
            const auto along = [&team](int32_t z) { return Vec3{0, 0, z * team.forward()}; };
            enginestate.sideorder = team.index;
            ballAt(along(c.ballZ));
            for (MatchPlayer* each : team.onPitch()) each->playerflags.set(PlayerFlag::Down);
            MatchPlayer& defender = put(player(side, 2), along(c.z));
            defender.playerflags.assign(PlayerFlag::Down, c.is == Is::Down);
            defender.attributes->attrflags.assign(AttrFlag::Injured, c.is == Is::Injured);
            defender.markTarget = c.is == Is::Marking ? &player(1 - side, 7) : nullptr;
            team.keyPlayer = c.is == Is::KeyPlayer ? &defender : &player(side, 10);
            TEAMAI_countgoalside(team);
            defender.attributes->attrflags.clear(AttrFlag::Injured);
            defender.markTarget = nullptr;
            EXPECT_EQ(team.goalSideCount, c.goalSide);
            EXPECT_EQ(team.levelCount, c.level);
            EXPECT_EQ(team.freeDefendersGoalSide, c.freeDefenders);
            for (MatchPlayer* each : team.onPitch()) each->playerflags.clear(PlayerFlag::Down);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Support points ahead and behind a holder off the long axis, and the runners of the attacking shape.

// Off the centre line the ahead and behind points aim at the spots on the centre line 336 short of each goal line,
// (0, 2496) and (0, -2496): the direction to a spot in 1024ths of a turn from the arc tangent table, then the reach
// along the sine table's sine and cosine, rounded. From (317, 0) the direction is -21 either way; a spot a unit
// farther off would turn it to -20 and put the point at (230, 703).
TEST_F(ShapeTest, AheadAndBehindAimAtTheSpots336OffTheGoalLines) {
    const struct {
        const char* name;
        Vec3 holder;
        Vec3 ahead, behind;
    } cases[] = {
        {"right of the centre line on halfway", ours(317, 0), ours(226, 702), ours(226, -702)},
        {"left of the centre line on halfway", ours(-317, 0), ours(-226, 702), ours(-226, -702)},
        {"in his own half", ours(158, -500), ours(119, 207), ours(102, -1206)},
        {"wide in the final third, reaching 1728 ahead", ours(1061, 1000), ours(57, 2407), ours(855, 322)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        enginestate.sideorder = us().index;
        holds(player(0, 6), c.holder);
        clearpaircache();
        TEAMAI_attackshape(us());
        EXPECT_EQ(us().supportAhead.x, c.ahead.x);
        EXPECT_EQ(us().supportAhead.z, c.ahead.z);
        EXPECT_EQ(us().supportBehind.x, c.behind.x);
        EXPECT_EQ(us().supportBehind.z, c.behind.z);
    }
}

}  // namespace
