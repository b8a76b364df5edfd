// Decisions that many actions share: the receiver of a pass in a direction, who wins the race to the ball, and whom
// the human control passes to while the goalkeeper holds the ball.
#include <gtest/gtest.h>

#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/player/decisions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"
#include "tests/support/match/match_fixture.h"

namespace {

class DecisionRulesTest : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        enginestate.playstate = PlayState::InPlay;
        ball.holder = nullptr;
        for (MatchPlayer* each : matchteams[0].onPitch()) {
            each->playerflags.set(PlayerFlag::Reserved);
            each->playerflags.clear(PlayerFlag::Down, PlayerFlag::InTactic);
            each->controlSlot = nullptr;
        }
        matchteams[0].tacticMode = TacticMode::None;
        standAt(passer(), Vec3{0, 0, 0});
    }
    static MatchPlayer& passer() { return player(0, 5); }
    static MatchPlayer& keeper() { return *matchteams[0].players[0]; }
    // Only the players a case puts on the pitch are looked at.
    static MatchPlayer& candidate(int number, int32_t x, int32_t z) {
        MatchPlayer& who = player(0, number);
        who.playerflags.clear(PlayerFlag::Reserved);
        return standAt(who, Vec3{x, 0, z});
    }
    static MatchPlayer* pass(PassKind kind, int32_t direction, int32_t length = 0) {
        return AI_passtarget(passer().pos(), passer(), direction, matchteams[0], kind, length);
    }
};

// A ground pass: ideal 512, between 96 and 2400, within 199 of the direction; cost = angle + (length gap >> 4).
TEST_F(DecisionRulesTest, AGroundPassWithinItsWindow) {
    struct Row {
        const char* name;
        int32_t z;
        int32_t direction;
        bool found;
    };
    const Row rows[] = {
        {"95 away is too short", 95, 0, false},
        {"96 away", 96, 0, true},
        {"2400 away", 2400, 0, true},
        {"2401 away is too long", 2401, 0, false},
        {"199 off the direction", 600, 199, true},
        {"200 off the direction", 600, 200, false},
        {"200 off the other way", 600, -200, false},
    };
    for (const Row& row : rows) {
        SetUp();
        MatchPlayer& mate = candidate(8, 0, row.z);
        EXPECT_EQ(pass(PassKind::Ground, row.direction), row.found ? &mate : nullptr) << row.name;
    }
}

TEST_F(DecisionRulesTest, TheCheapestReceiverIsChosen) {
    struct Row {
        const char* name;
        PassKind kind;
        int32_t length;
        int32_t firstZ, secondZ;
        int chosen;  // 1 or 2
    };
    const Row rows[] = {
        {"ground: nearer the ideal 512", PassKind::Ground, 0, 600, 1000, 1},
        {"lofted: nearer the ideal 2560", PassKind::Lofted, 0, 2000, 2560, 2},
        {"given length 500 makes the ideal 2000", PassKind::GivenLength, 500, 2000, 2560, 1},
        {"ground: 15 past the ideal costs nothing, 16 short of it costs 1", PassKind::Ground, 0, 496, 527, 2},
        {"lofted: 15 past the ideal costs nothing, 16 short of it costs 1", PassKind::Lofted, 0, 2544, 2575, 2},
        {"headed: 7 past the ideal 512 costs nothing, 8 short of it costs 1", PassKind::Headed, 0, 504, 519, 2},
        {"headed: 480 is the least", PassKind::Headed, 0, 479, 480, 2},
        {"keeper kick: 1920 is the least", PassKind::KeeperKick, 0, 1919, 1920, 2},
        {"cross: 480 is the least", PassKind::Cross, 0, 479, 480, 2},
    };
    for (const Row& row : rows) {
        SetUp();
        MatchPlayer& first = candidate(8, 0, row.firstZ);
        MatchPlayer& second = candidate(9, 0, row.secondZ);
        EXPECT_EQ(pass(row.kind, 0, row.length), row.chosen == 1 ? &first : &second) << row.name;
    }
}

// A keeper 512 away, 20 off the direction, costs 20 and half again: 30. An outfield player 20 off costs 20 + gap >> 4.
TEST_F(DecisionRulesTest, TheGoalkeeperCostsHalfAgainAndOnlyForAGroundPass) {
    struct Row {
        const char* name;
        PassKind kind;
        int32_t keeperZ, mateZ;
        bool keeperChosen;
    };
    const Row rows[] = {
        {"outfield at 660 costs 29: beats the keeper", PassKind::Ground, 512, 660, false},
        {"outfield at 700 costs 31: the keeper wins", PassKind::Ground, 512, 700, true},
        {"a lofted pass never goes to the keeper", PassKind::Lofted, 2560, 4000, false},
        {"a header never goes to the keeper, though he costs less", PassKind::Headed, 512, 1500, false},
    };
    for (const Row& row : rows) {
        SetUp();
        ASSERT_EQ(keeper().homePosition, kGoalkeeperPlace);
        MatchPlayer& gk = keeper();
        gk.playerflags.clear(PlayerFlag::Reserved);
        standAt(gk, pointatangle(Vec3{0, 0, 0}, row.keeperZ, 0));
        MatchPlayer& mate = candidate(8, 0, row.mateZ);
        EXPECT_EQ(pass(row.kind, 20), row.keeperChosen ? &gk : &mate) << row.name;
    }
}

TEST_F(DecisionRulesTest, WhoIsLeftOutOfAPass) {
    MatchPlayer& mate = candidate(8, 0, 600);
    mate.playerflags.set(PlayerFlag::Down);
    EXPECT_EQ(pass(PassKind::Ground, 0), nullptr) << "a player on the ground";
    mate.playerflags.clear(PlayerFlag::Down);
    mate.playerflags.set(PlayerFlag::Reserved);
    EXPECT_EQ(pass(PassKind::Ground, 0), nullptr) << "a player reserved for this step";
}

TEST_F(DecisionRulesTest, WhoWinsTheRace) {
    struct Row {
        const char* name;
        int holder;  // 0 none, 1 the player, 2 the rival
        int32_t mine, his;
        int32_t thinkdelay;
        bool loses;
    };
    const Row rows[] = {
        {"the rival has the ball", 2, 10, 500, 0, true},
        {"he has the ball", 1, 500, 10, 0, false},
        {"nearer", 0, 100, 101, 0, false},
        {"as near", 0, 100, 100, 0, false},
        {"farther", 0, 101, 100, 0, true},
        {"nearer but still thinking", 0, 100, 101, 1, true},
    };
    for (const Row& row : rows) {
        MatchPlayer& me = player(0, 7);
        MatchPlayer& rival = player(1, 7);
        ball.holder = row.holder == 1 ? &me : row.holder == 2 ? &rival : nullptr;
        me.mover.toBall.length = row.mine;
        rival.mover.toBall.length = row.his;
        me.thinkdelay = row.thinkdelay;
        EXPECT_EQ(AI_winsrace(me, &rival), row.loses) << row.name;
    }
    ball.holder = nullptr;
    player(0, 7).thinkdelay = 0;
    EXPECT_FALSE(AI_winsrace(player(0, 7), nullptr)) << "nobody to race";
    player(0, 7).thinkdelay = 1;
    EXPECT_TRUE(AI_winsrace(player(0, 7), nullptr)) << "nobody to race, but still thinking";
    player(0, 7).thinkdelay = 0;
}

// The ball next drops to chest height t ticks ahead: reachable when t > 5 and he is nearer than 12 t + 64.
TEST_F(DecisionRulesTest, WhetherHeCanBeUnderTheBall) {
    struct Row {
        const char* name;
        int32_t ticks;
        int32_t away;
        bool reachable;
    };
    const Row rows[] = {
        {"six ticks, 135 away", 6, 135, true},    {"six ticks, 136 away", 6, 136, false},
        {"five ticks, right there", 5, 0, false}, {"a second, 783 away", 60, 783, true},
        {"a second, 784 away", 60, 784, false},   {"ten ticks, 183 away", 10, 183, true},
        {"ten ticks, 184 away", 10, 184, false},
    };
    for (const Row& row : rows) {
        MatchPlayer& who = player(0, 7);
        standAt(who, Vec3{0, 0, 0});
        ball.nowstep = 500;
        ball.lowdropstep = 500 + row.ticks;
        ball.lowdropposition = Vec3{0, 85, row.away};
        EXPECT_EQ(AI_canreachball(who), row.reachable) << row.name;
    }
}

// The first tick at which a runner can meet a ball rolling in a straight line. Each tick the ball moves on by its
// velocity; the speed he would need is the length of (start - runner) / t + v, and the answer is the first tick at
// which that need is within his speed and no longer falling. The ball straight ahead or straight behind him skips the
// first estimate, so the rows below step from the first tick. Worked by hand with (d x (65536 / t) + 32768) >> 16:
// for d = 100 and v = -10 the need runs 90, 40, 23, 15, 10, 7, 4, 3, 1, 0, then 1 at tick 11, where it rises again;
// the ball is then 110 further on.
struct MeetRow {
    const char* name;
    Vec3 runner;
    int32_t speed;  // whole units a tick
    Vec3 ball;
    int32_t vx;
    int32_t vz;
    int32_t limitX;
    int32_t limitZ;
    std::optional<int32_t> ticks;
    Vec3 point;  // checked where a tick is expected, or with checkPoint
    bool checkPoint = false;
};

class MeetingARollingBall : public MatchTest {};

TEST_F(MeetingARollingBall, RunnerMeetsTheBallOnceHisNeedStopsFalling) {
    const MeetRow rows[] = {
        {"ball rolling at him: met once the need rises again",
         {0, 0, 0},
         5,
         {0, 0, 100},
         0,
         -10,
         4000,
         4000,
         11,
         {0, 0, -10}},
        // At tick 7 the need of 4 is within 4, but still falling.
        {"a need within his speed that is still falling does not count",
         {0, 0, 0},
         4,
         {0, 0, 100},
         0,
         -10,
         4000,
         4000,
         11,
         {0, 0, -10}},
        {"a need of exactly his speed is enough", {0, 0, 0}, 1, {0, 0, 100}, 0, -10, 4000, 4000, 11, {0, 0, -10}},
        // From tick 11 the need only grows past 0.
        {"a runner who cannot move never meets it", {0, 0, 0}, 0, {0, 0, 100}, 0, -10, 4000, 4000, std::nullopt, {}},
        // The same from the other side: the need runs 90, 40, 23, 15, 10, 7, 4, 2, 1, 0, 1; the ball reaches z 110.
        {"ball rolling at him from behind", {0, 0, 100}, 5, {0, 0, 0}, 0, 10, 4000, 4000, 11, {0, 0, 110}},
        {"the meeting point just on the limit counts", {0, 0, 100}, 5, {0, 0, 0}, 0, 10, 4000, 110, 11, {0, 0, 110}},
        {"the ball past the limit first is never met", {0, 0, 100}, 5, {0, 0, 0}, 0, 10, 4000, 109, std::nullopt, {}},
        // A sideways drift of 1 a tick: the need keeps falling (91, 41, .. 1) until x reaches 11 at tick 11.
        {"a ball drifting past the side limit is never met",
         {0, 0, 100},
         5,
         {0, 0, 0},
         1,
         10,
         10,
         4000,
         std::nullopt,
         {}},
        // The ball off to one side, at 128 (an eighth of a turn), takes the first estimate. A runner standing still:
        // the ball 179 ticks on, (100 + 179, -179 x 2 + 100) = (279, -258), and no meeting.
        {"a standing runner with the ball off to the side: its point far on",
         {0, 0, 0},
         0,
         {100, 0, 100},
         1,
         -2,
         4000,
         4000,
         std::nullopt,
         {279, 0, -258},
         true},
        // o = 150, s = c = (150 x 46341 + 32768) >> 16 = 106; with his speed equal to the ball's (2) the estimate is
        // exact: the ball is moved on 106 / 2 = 53 ticks to (100, 100 - 106) and the answer is 54.
        {"a runner as fast as the ball, at an eighth of a turn: met at once by the estimate",
         {0, 0, 0},
         2,
         {100, 0, 100},
         0,
         -2,
         4000,
         4000,
         54,
         {100, 0, -6},
         true},
        // Rows from the pitch's own limits (half width 2040, half length 2832), the point always checked.
        {"coming at him", {0, 0, 0}, 6, {0, 0, 600}, 0, -4, 2040, 2832, 59, {0, 0, 364}, true},
        {"lying still", {0, 0, 0}, 2, {0, 0, 300}, 0, 0, 2040, 2832, 121, {0, 0, 300}, true},
        {"rolling away from a faster man", {0, 0, 0}, 8, {0, 0, 600}, 0, 5, 2040, 2832, 173, {0, 0, 1465}, true},
        // With no such tick the point is the last one tried.
        {"rolling away from a slower man",
         {0, 0, 0},
         3,
         {0, 0, 600},
         0,
         5,
         2040,
         2832,
         std::nullopt,
         {0, 0, 600 + 179 * 5},
         true},
        {"rolling out of the pitch first",
         {0, 0, 0},
         8,
         {0, 0, 2000},
         0,
         5,
         2040,
         2832,
         std::nullopt,
         {0, 0, 2835},
         true},
        {"passing a man who cannot run",
         {0, 0, 0},
         0,
         {300, 0, 300},
         1,
         0,
         2040,
         2832,
         std::nullopt,
         {300 + 179, 0, 300},
         true},
        // A ball off to his side is looked for only from the tick by which he could have run across to its line.
        {"off to his side, where he needs 92 ticks to get across",
         {0, 0, 0},
         3,
         {255, 0, 217},
         -1,
         -3,
         2040,
         2832,
         93,
         {162, 0, -62},
         true},
        // Counting starts at the first tick: he needs 5, then 4 and 3 (1.5 and 0.99 round up), then 3 again at the
        // fourth, no less than before.
        {"right beside a ball rolling away", {0, 0, 0}, 6, {0, 0, 3}, 0, 2, 2040, 2832, 4, {0, 0, 11}, true},
        // A ball that reaches a limit is still in bounds; only beyond it is it gone. 100 ahead of a ball coming at 50
        // a tick he needs 50, 0 and then 17, which he can run and no less than before: met at the third, 150 on.
        {"across, on the limit", {100, 0, 0}, 20, {0, 0, 0}, 50, 0, 150, 5000, 3, {150, 0, 0}, true},
        {"across, beyond it", {100, 0, 0}, 20, {0, 0, 0}, 50, 0, 149, 5000, std::nullopt, {}},
        {"along, on the limit", {0, 0, 100}, 20, {0, 0, 0}, 0, 50, 5000, 150, 3, {0, 0, 150}, true},
        {"along, beyond it", {0, 0, 100}, 20, {0, 0, 0}, 0, 50, 5000, 149, std::nullopt, {}},
        {"straight behind a far faster ball: it leaves the limit first",
         {0, 0, -1000},
         1,
         {0, 0, 0},
         100,
         0,
         150,
         5000,
         std::nullopt,
         {}},
        {"off to one side and standing still: the ball 179 ticks on",
         {-1000, 0, -1000},
         0,
         {0, 0, 0},
         1,
         0,
         5000,
         5000,
         std::nullopt,
         {179, 0, 0},
         true},
    };
    for (const MeetRow& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        const Interception got =
            AI_interceptstep(row.runner, row.speed << 16, row.ball, row.vx << 16, row.vz << 16, row.limitX, row.limitZ);
        EXPECT_EQ(got.ticks, row.ticks);
        if (row.ticks || row.checkPoint) {
            EXPECT_EQ(got.point.x, row.point.x);
            EXPECT_EQ(got.point.z, row.point.z);
        }
    }
}

// Which team-mate a pass goes to, for crosses, passes of a given length and runners in a team move, worked out by
// hand from the pass table: cost = angle off the line + (|distance - ideal| >> 4).
struct Spot {
    int32_t x;
    int32_t z;
};

class PassReceiver : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }

    // The passer (number 9) stands on the centre spot (or fromZ up the middle) and passes straight up the pitch
    // (direction 0). Everyone else is down, except team-mates 5 and 6 where given.
    MatchPlayer* choose(PassKind kind, int32_t length, std::optional<Spot> five, std::optional<Spot> six,
                        bool sixInTactic = false, TacticMode mode = TacticMode::None, int32_t fromZ = 0) {
        MatchTeam& team = matchteams[0];
        for (MatchPlayer* each : team.onPitch()) each->playerflags.set(PlayerFlag::Down);
        MatchPlayer& passer = player(0, 9);
        passer.playerflags.clear(PlayerFlag::Down);
        passer.mover.pos = Vec3{0, 0, fromZ};
        const auto stand = [](MatchPlayer& who, std::optional<Spot> spot) {
            if (!spot) return;
            who.playerflags.clear(PlayerFlag::Down);
            who.mover.pos = Vec3{spot->x, 0, spot->z};
        };
        stand(player(0, 5), five);
        stand(player(0, 6), six);
        if (sixInTactic) player(0, 6).playerflags.set(PlayerFlag::InTactic);
        team.tacticMode = mode;
        return AI_passtarget(Vec3{0, 0, fromZ}, passer, 0, team, kind, length);
    }
};

TEST_F(PassReceiver, CrossLooksFrom480To3840WithinAQuarterTurn) {
    struct Row {
        const char* name;
        Spot five;
        bool chosen;
        int32_t fromZ = 0;
    };
    const Row rows[] = {
        {"479 away is too short", {0, 479}, false},
        {"480 away is long enough", {0, 480}, true},
        {"3840 away is not too long", {0, 1840}, true, -2000},
        {"3841 away is too long", {0, 1841}, false, -2000},
        {"square, a quarter turn off the line", {2080, 0}, true},
        {"behind square is too far off the line", {2080, -100}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer* chosen = choose(PassKind::Cross, 0, row.five, std::nullopt, false, TacticMode::None, row.fromZ);
        EXPECT_EQ(chosen, row.chosen ? &player(0, 5) : nullptr);
    }
}

TEST_F(PassReceiver, EachKindPrefersTheTeamMateNearestItsIdealLength) {
    struct Row {
        const char* name;
        PassKind kind;
        int32_t length;
        Spot five;
        Spot six;
        int chosen;  // 5, 6 or 0 for nobody
    };
    const Row rows[] = {
        // Cross, ideal 2080: 5 at 2080 costs 0, 6 at 2560 costs 480 >> 4 = 30.
        {"cross goes to the one at 2080", PassKind::Cross, 0, {0, 2080}, {0, 2560}, 5},
        // Lofted, ideal 2560: 5 costs 30, 6 costs 0.
        {"lofted pass goes to the one at 2560", PassKind::Lofted, 0, {0, 2080}, {0, 2560}, 6},
        // Given length 300 is an ideal of 1200: 5 at 1200 costs 0, 6 at 2560 costs 1360 >> 4 = 85.
        {"a given length of 300 looks 1200 away", PassKind::GivenLength, 300, {0, 1200}, {0, 2560}, 5},
        // Given length 640 is an ideal of 2560: 5 costs 85, 6 costs 0.
        {"a given length of 640 looks 2560 away", PassKind::GivenLength, 640, {0, 1200}, {0, 2560}, 6},
        // A given length keeps the lofted window (from 480) and the lofted angle limit (171).
        {"a given length is no shorter than 480", PassKind::GivenLength, 100, {0, 479}, {0, -3000}, 0},
        {"a given length keeps the lofted angle", PassKind::GivenLength, 520, {2080, 0}, {0, -3000}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer* chosen = choose(row.kind, row.length, row.five, row.six);
        MatchPlayer* expected = row.chosen == 0 ? nullptr : &player(0, row.chosen);
        EXPECT_EQ(chosen, expected);
    }
}

TEST_F(PassReceiver, CrossNeverGoesToTheGoalkeeper) {
    MatchPlayer& keeper = player(0, 0);
    ASSERT_TRUE(keeper.isGoalkeeper());
    for (MatchPlayer* each : matchteams[0].onPitch()) each->playerflags.set(PlayerFlag::Down);
    MatchPlayer& passer = player(0, 9);
    passer.playerflags.clear(PlayerFlag::Down);
    passer.mover.pos = Vec3{0, 0, 0};
    keeper.playerflags.clear(PlayerFlag::Down);
    keeper.mover.pos = Vec3{0, 0, 2080};
    EXPECT_EQ(AI_passtarget(Vec3{0, 0, 0}, passer, 0, matchteams[0], PassKind::Cross, 0), nullptr);
    EXPECT_EQ(AI_passtarget(Vec3{0, 0, 0}, passer, 0, matchteams[0], PassKind::Ground, 0), &keeper);
}

// A runner in a far-side or wing run is wanted whatever his distance: his angle off the line counts half, and within
// the limit he costs nothing. Ground pass: 5 straight ahead at 700 costs 188 >> 4 = 11; 6 runs about 1100 away.
TEST_F(PassReceiver, RunnerInATeamMoveIsPreferredWithinTwiceTheAngle) {
    struct Row {
        const char* name;
        Spot six;
        bool inTactic;
        TacticMode mode;
        int chosen;
    };
    const Spot at300{964, -267};  // about 300 off the line: half of it, 150, is within 199
    const Spot at450{371, -928};  // about 450 off the line: half of it, 225, is not
    const Row rows[] = {
        {"far-side runner 300 off the line", at300, true, TacticMode::FarSideRun, 6},
        {"wing runner 300 off the line", at300, true, TacticMode::WingRun, 6},
        {"runner 450 off the line is too far round", at450, true, TacticMode::FarSideRun, 5},
        {"no team move, the runner is too far off the line", at300, true, TacticMode::None, 5},
        {"an offside trap is no run", at300, true, TacticMode::OffsideTrap, 5},
        {"a double team is no run", at300, true, TacticMode::DoubleTeam, 5},
        {"not in the move himself", at300, false, TacticMode::FarSideRun, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer* chosen = choose(PassKind::Ground, 0, Spot{0, 700}, row.six, row.inTactic, row.mode);
        EXPECT_EQ(chosen, &player(0, row.chosen));
    }
}

}  // namespace
