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

TEST_F(DecisionRulesTest, AnInterceptionThatCannotBeMade) {
    // Straight behind the ball, far slower than it: it leaves the 150 limit at the second tick.
    const Interception gone = AI_interceptstep(Vec3{0, 0, -1000}, 1 << 16, Vec3{0, 0, 0}, 100 << 16, 0, 150, 5000);
    EXPECT_FALSE(gone.ticks.has_value()) << "the ball leaves the limits first";
    // Off to one side and standing still: no meeting, and the point is where the ball is 179 ticks on.
    const Interception still = AI_interceptstep(Vec3{-1000, 0, -1000}, 0, Vec3{0, 0, 0}, 1 << 16, 0, 5000, 5000);
    EXPECT_FALSE(still.ticks.has_value()) << "a runner who does not move";
    EXPECT_EQ(still.point.x, 179);
    EXPECT_EQ(still.point.z, 0);
}

// A ball that reaches a limit is still in bounds; only beyond it is it gone. The runner waits 100 ahead of a ball that
// comes at him at 50 a tick: he needs 50 at the first tick, 0 at the second and 17 at the third, which he can run, and
// no less than before, so he meets it at the third, 150 on.
TEST_F(DecisionRulesTest, ABallOnTheLimitCanStillBeMet) {
    struct Row {
        const char* name;
        Vec3 runner;
        int32_t velocityX, velocityZ;
        int32_t limitX, limitZ;
        std::optional<int32_t> ticks;
    };
    const Row rows[] = {
        {"across, on the limit", {100, 0, 0}, 50, 0, 150, 5000, 3},
        {"across, beyond it", {100, 0, 0}, 50, 0, 149, 5000, std::nullopt},
        {"along, on the limit", {0, 0, 100}, 0, 50, 5000, 150, 3},
        {"along, beyond it", {0, 0, 100}, 0, 50, 5000, 149, std::nullopt},
    };
    for (const Row& row : rows) {
        const Interception meeting = AI_interceptstep(row.runner, 20 << 16, Vec3{0, 0, 0}, row.velocityX << 16,
                                                      row.velocityZ << 16, row.limitX, row.limitZ);
        EXPECT_EQ(meeting.ticks, row.ticks) << row.name;
        if (row.ticks) {
            EXPECT_EQ(meeting.point.x + meeting.point.z, 150) << row.name;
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
