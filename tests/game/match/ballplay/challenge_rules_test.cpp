// The twelve challenge moves, the class of approach, the choice of a row and when a challenge may start, as the
// rules of the challenge state them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "game/match/ai/pair_cache.h"
#include "game/match/ball/ball.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/random.h"
#include "game/match/motion/motion_clip.h"
#include "game/match/motion/player_anim.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper_moves.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

struct TableRow {
    int kind;
    int approach;
    int moveA;
    int moveB;
    int victimWon;
    int victimTouched;
    int won;
    int touched;
    int miss;
    int hard;
    std::array<int32_t, 6> verdict;
    uint32_t flags;
};

// The table as the rules give it, row by row.
constexpr TableRow kTable[12] = {
    {0, 0, 374, 375, 30, 61, 15, 85, 0, 2, {100, 0, 0, 0, 0, 0}, 0},
    {0, 1, 372, 373, 16, 32, 15, 85, 0, 2, {100, 0, 0, 0, 0, 0}, 0},
    {0, 2, 374, 375, 30, 33, 15, 85, 0, 2, {90, 5, 0, 0, 5, 0}, 0},
    {0, 3, 374, 375, 30, 61, 15, 85, 0, 2, {100, 0, 0, 0, 0, 0}, 0},
    {1, 0, 53, 54, 30, 32, 25, 75, 0, 5, {95, 1, 0, 1, 0, 3}, 7},
    {1, 1, 380, 380, 17, 32, 25, 75, 0, 5, {95, 1, 0, 1, 0, 3}, 3},
    {1, 2, 52, 52, 15, 33, 25, 75, 0, 8, {20, 30, 10, 15, 5, 20}, 7},
    {1, 3, 382, 383, 47, 49, 25, 75, 0, 5, {95, 1, 0, 1, 0, 3}, 7},
    {2, 0, 8, 9, 55, 50, 95, 5, 0, 6, {10, 10, 30, 30, 10, 10}, 1},
    {2, 1, 371, 371, 11, 32, 75, 25, 0, 6, {10, 10, 30, 30, 10, 10}, 1},
    {2, 2, 381, 381, 18, 33, 100, 0, 0, 9, {0, 10, 50, 20, 10, 10}, 3},
    {2, 3, 381, 381, 55, 50, 95, 5, 0, 6, {10, 10, 30, 30, 10, 10}, 3},
};

class ChallengeRulesTest : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        enginestate.playstate = PlayState::InPlay;
        ball.holder = nullptr;
        ball.reservedby = nullptr;
        ball.flags.clear(BallFlag::Held);
        clearpaircache();
    }

    // The challenger of team 0 at the centre facing +z, his opponent `gap` up the pitch facing `opponentFacing`.
    static void face(int32_t opponentX, int32_t opponentZ, int32_t opponentFacing, int32_t challengerHeading = 0,
                     int32_t opponentHeading = 0) {
        standAt(challenger(), Vec3{0, 0, 0}, 0);
        standAt(opponent(), Vec3{opponentX, 0, opponentZ}, opponentFacing);
        challenger().mover.heading = challengerHeading;
        opponent().mover.heading = opponentHeading;
        challenger().mover.toBall.length = 0;
        ball.position = Vec3{opponentX, 0, opponentZ};
        clearpaircache();
    }
    static MatchPlayer& challenger() { return player(0, 6); }
    static MatchPlayer& opponent() { return player(1, 6); }
};

TEST_F(ChallengeRulesTest, TheTwelveRowsAsTheRulesGiveThem) {
    for (int row = 0; row < 12; ++row) {
        const TableRow& want = kTable[row];
        const ChallengeMove& got = CHAL_row(row);
        EXPECT_EQ(static_cast<int>(got.kind), want.kind) << "row " << row;
        EXPECT_EQ(static_cast<int>(got.approach), want.approach) << "row " << row;
        EXPECT_EQ(static_cast<int>(got.victimMoveWon), want.victimWon) << "row " << row;
        EXPECT_EQ(static_cast<int>(got.victimMoveTouched), want.victimTouched) << "row " << row;
        EXPECT_EQ(got.chanceWon, want.won) << "row " << row;
        EXPECT_EQ(got.chanceTouched, want.touched) << "row " << row;
        EXPECT_EQ(got.chanceMiss, want.miss) << "row " << row;
        EXPECT_EQ(got.chanceHard, want.hard) << "row " << row;
        EXPECT_EQ(got.verdict, want.verdict) << "row " << row;
        EXPECT_EQ(got.moveFlags.bits, want.flags) << "row " << row;
        int32_t sum = 0;
        for (const int32_t share : got.verdict) sum += share;
        EXPECT_EQ(sum, 100) << "row " << row << ": the verdicts add up to a hundred";
        EXPECT_GE(CHAL_contactheight(row), 0) << "row " << row;
    }
}

// The moves are resolved to present moves at set-up; every move of the table is expected to be present.
TEST_F(ChallengeRulesTest, EachRowPlaysItsTwoMoves) {
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(static_cast<int>(CHAL_row(row).moveA), kTable[row].moveA) << "row " << row;
        EXPECT_EQ(static_cast<int>(CHAL_row(row).moveB), kTable[row].moveB) << "row " << row;
        EXPECT_EQ(static_cast<int>(CHAL_move(row, true).motion), kTable[row].moveA) << "row " << row << " first";
        EXPECT_EQ(static_cast<int>(CHAL_move(row, false).motion), kTable[row].moveB) << "row " << row << " second";
        // The height of the first move's ball point at contact, less 8, and never below the grass.
        EXPECT_EQ(CHAL_contactheight(row), std::max(0, CHAL_move(row, true).contactheight - 8)) << "row " << row;
    }
}

// A row of a given kind is the first with that kind and the class of approach: kind x 4 + class.
struct ApproachRow {
    const char* name;
    int32_t x, z;    // of the opponent, the challenger at the centre
    int32_t facing;  // the opponent's
    int32_t myHeading, hisHeading;
    int approach;
};

TEST_F(ChallengeRulesTest, TheClassOfApproach) {
    const ApproachRow rows[] = {
        {"face to face is from the front", 0, 300, 512, 0, 0, 1},
        {"at his back is from behind", 0, 300, 0, 0, 0, 2},
        {"at his side", 0, 300, 256, 0, 0, 3},
        {"128 off his back is still behind", 0, 300, 128, 0, 0, 2},
        {"129 off his back is from the side", 0, 300, 129, 0, 0, 3},
        {"384 off his back is from the side", 0, 300, 384, 0, 0, 3},
        {"385 off his back is from the front", 0, 300, 385, 0, 0, 1},
        {"running alongside within 95, headings 27 apart", 95, 0, 0, 0, 27, 0},
        {"alongside but headings 28 apart is from the side", 95, 0, 0, 0, 28, 3},
        {"alongside but 96 away is from the side", 96, 0, 0, 0, 0, 3},
        {"alongside test only when not behind", 0, 90, 0, 0, 0, 2},
        {"alongside beats face to face when close and same heading", 0, 90, 512, 0, 0, 0},
    };
    for (const ApproachRow& row : rows) {
        for (const ChallengeMode mode : {ChallengeMode::Standing, ChallengeMode::Lunging, ChallengeMode::BodyCheck}) {
            face(row.x, row.z, row.facing, row.myHeading, row.hisHeading);
            EXPECT_EQ(CHAL_choosemove(challenger(), &opponent(), mode), static_cast<int>(mode) * 4 + row.approach)
                << row.name << ", mode " << static_cast<int>(mode);
        }
    }
}

TEST_F(ChallengeRulesTest, AComputerPlayerChallengesFromNoMoreThan288) {
    struct Row {
        const char* name;
        int32_t ballDistance;
        bool human;
        int expected;
    };
    const Row rows[] = {
        {"computer at 288", 288, false, 1},
        {"computer at 289", 289, false, kNoChallenge},
        {"human at 289", 289, true, 1},
        {"human from afar", 2000, true, 1},
    };
    for (const Row& row : rows) {
        face(0, 300, 512);
        challenger().mover.toBall.length = row.ballDistance;
        challenger().controlSlot = row.human ? &controlslots[0] : nullptr;
        EXPECT_EQ(CHAL_choosemove(challenger(), &opponent(), ChallengeMode::Standing), row.expected) << row.name;
        challenger().controlSlot = nullptr;
    }
}

// Own choice with the ball at 50: the lunge needs 64, so only the standing row can be taken.
TEST_F(ChallengeRulesTest, OwnChoiceStandsOnlyWhereTheStandingTestAllows) {
    struct Row {
        const char* name;
        int32_t facing;  // the opponent's; 0 = the challenger comes from behind
        TeamLine line;
        int32_t position;
        uint32_t possession;
        int32_t goalSide;
        int expected;
    };
    const Row rows[] = {
        {"from the front always", 512, LineDefence, 3, 50, 5, 1},
        {"from the side always", 256, LineDefence, 3, 50, 5, 3},
        {"from behind, midfielder, long possession", 0, LineMidfield, 8, 500, 5, 2},
        {"from behind, defender, two goal side", 0, LineDefence, 3, 500, 2, 2},
        {"from behind, defender, three goal side", 0, LineDefence, 3, 500, 3, kNoChallenge},
        {"from behind, sweeper, three goal side", 0, LineMidfield, kSweeperPlace, 500, 3, kNoChallenge},
        {"from behind, fresh possession of 120, three goal side", 0, LineMidfield, 8, 120, 3, kNoChallenge},
        {"from behind, possession of 121, three goal side", 0, LineMidfield, 8, 121, 3, 2},
    };
    for (const Row& row : rows) {
        face(0, 300, row.facing);
        challenger().mover.toBall.length = 50;
        challenger().line = row.line;
        challenger().position = row.position;
        enginestate.possessionticks = row.possession;
        matchteams[0].goalSideCount = row.goalSide;
        EXPECT_EQ(CHAL_choosemove(challenger(), &opponent(), ChallengeMode::OwnChoice), row.expected) << row.name;
    }
    face(0, 300, 512);
    challenger().mover.toBall.length = 161;
    challenger().controlSlot = &controlslots[0];
    standAt(opponent(), Vec3{0, 0, 2000}, 512);
    ball.holder = &opponent();
    ball.position = Vec3{0, 0, 2000};
    ball.heldposition = ball.position;
    ball.heldvelocity = Vec3{};
    matchteams[1].throughPlayer = &opponent();
    EXPECT_EQ(CHAL_choosemove(challenger(), &opponent(), ChallengeMode::OwnChoice), kNoChallenge)
        << "beyond standing distance, a lunge whose gap is 288 or more is not taken";
    challenger().controlSlot = nullptr;
}

enum class Refusal { None, HeHasTheBall, NotInPlay, NotInterruptible, Injured, Thinking, AlreadyChallenging };

TEST_F(ChallengeRulesTest, WhenAChallengeStarts) {
    struct Row {
        const char* name;
        Refusal refusal;
    };
    const Row rows[] = {
        {"in play, on an opponent with the ball", Refusal::None},
        {"not on the ball himself", Refusal::HeHasTheBall},
        {"not outside open play", Refusal::NotInPlay},
        {"not while his action cannot be broken off", Refusal::NotInterruptible},
        {"not when injured", Refusal::Injured},
        {"not while he is still thinking", Refusal::Thinking},
        {"not while challenging already", Refusal::AlreadyChallenging},
    };
    for (const Row& row : rows) {
        SetUp();
        face(0, 300, 512);
        ball.holder = &opponent();
        MatchPlayer& me = challenger();
        me.playerflags.set(PlayerFlag::Interruptible);
        me.attributes->attrflags.clear(AttrFlag::Injured);
        me.thinkdelay = 0;
        switch (row.refusal) {
            case Refusal::None: break;
            case Refusal::HeHasTheBall: ball.holder = &me; break;
            case Refusal::NotInPlay: enginestate.playstate = PlayState::FreeKick; break;
            case Refusal::NotInterruptible: me.playerflags.clear(PlayerFlag::Interruptible); break;
            case Refusal::Injured: me.attributes->attrflags.set(AttrFlag::Injured); break;
            case Refusal::Thinking: me.thinkdelay = 1; break;
            case Refusal::AlreadyChallenging: me.action = ACT_CHALLENGE; break;
        }
        const ActionId before = me.action;
        const bool started = CHAL_try(me, ChallengeMode::Standing);
        EXPECT_EQ(started, row.refusal == Refusal::None) << row.name;
        if (row.refusal == Refusal::None) {
            EXPECT_EQ(me.action, ACT_CHALLENGE) << row.name;
            EXPECT_EQ(me.actionarg1, 1) << row.name << ": the standing row from the front";
            EXPECT_EQ(me.actionarg2, 0) << row.name;
        } else {
            EXPECT_EQ(me.action, before) << row.name;
        }
    }
}

// A challenge that meets nothing plays on until the move's action time, and is a miss from that tick.
TEST_F(ChallengeRulesTest, AChallengeThatMeetsNothingMissesAtTheActionTime) {
    struct Row {
        const char* name;
        int32_t beforeActionTime;
        bool misses;
    };
    const Row rows[] = {{"a tick before the action time", 1, false}, {"at the action time", 0, true}};
    for (const Row& row : rows) {
        SetUp();
        face(0, 300, 512);
        ball.holder = &opponent();
        MatchPlayer& me = challenger();
        me.playerflags.set(PlayerFlag::Interruptible);
        me.thinkdelay = 0;
        ASSERT_TRUE(CHAL_try(me, ChallengeMode::Standing)) << row.name;
        ANIM_playmove(me.anim, CHAL_row(1).moveA, {}, 0);
        const int32_t actionTime = ANIM_actiontime(me.anim);
        ASSERT_GT(actionTime, 1) << row.name;
        me.anim.channel->time = (actionTime - row.beforeActionTime) << kMotionTickShift;
        me.actionstep = 2;  // the move plays
        ACT_CHALLENGE_handler(me);
        EXPECT_EQ(me.actionstep == 3, row.misses) << row.name << ": step " << me.actionstep;
    }
}

// Once his approach time is up, a challenger 480 or more from his run target gives up; nearer, he plays the move.
TEST_F(ChallengeRulesTest, AfterTheApproachAChallengerTooFarFromHisTargetGivesUp) {
    struct Row {
        const char* name;
        int32_t toTarget;
        bool plays;
    };
    const Row rows[] = {{"479 from his target", 479, true}, {"480 from his target", 480, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        face(0, 300, 512);
        ball.holder = &opponent();
        MatchPlayer& me = challenger();
        me.playerflags.set(PlayerFlag::Interruptible);
        me.thinkdelay = 0;
        ASSERT_TRUE(CHAL_try(me, ChallengeMode::Standing));
        me.actionvariant = me.actionarg1;
        me.actionstep = 1;   // aiming, after the first tick
        me.steptimer = 100;  // longer than any effort's approach
        me.mover.toTarget.length = row.toTarget;
        ACT_CHALLENGE_handler(me);
        EXPECT_EQ(me.action == ACT_CHALLENGE, row.plays);
        if (row.plays) {
            EXPECT_EQ(me.actionstep, 2);
        }
    }
}

// A body check meets the man when the ball point of the move comes within 48 of him (a contact gives him his reaction
// delay); a unit farther it plays on, short of its action time.
TEST_F(ChallengeRulesTest, ABodyCheckMeetsTheManWithin48OfTheBallPoint) {
    struct Row {
        const char* name;
        int32_t off;
        bool meets;
    };
    const Row rows[] = {{"48 off", 48, true}, {"49 off", 49, false}};
    for (const Row& row : rows) {
        SetUp();
        face(0, 100, 512);
        ball.holder = &opponent();
        MatchPlayer& me = challenger();
        me.playerflags.set(PlayerFlag::Interruptible);
        me.thinkdelay = 0;
        ASSERT_TRUE(CHAL_try(me, ChallengeMode::BodyCheck)) << row.name;
        me.actionvariant = me.actionarg1;
        ASSERT_TRUE(CHAL_isbodycheck(me)) << row.name;
        ANIM_playmove(me.anim, CHAL_row(me.actionvariant).moveA, {}, 0);
        ASSERT_GT(ANIM_actiontime(me.anim), 0) << row.name;
        const Vec3 point = ANIM_ballpoint(me.anim);
        standAt(opponent(), Vec3{point.x + row.off, 0, point.z}, 512);
        opponent().thinkdelay = 0;
        me.actionstep = 2;  // the move plays
        ACT_CHALLENGE_handler(me);
        EXPECT_EQ(me.actionstep == 3, row.meets) << row.name << ": step " << me.actionstep;
        EXPECT_EQ(opponent().thinkdelay != 0, row.meets) << row.name;
    }
}

TEST_F(ChallengeRulesTest, WhomHeChallenges) {
    face(0, 300, 512);
    ball.holder = &opponent();
    EXPECT_EQ(CHAL_target(challenger(), ChallengeMode::Standing), &opponent()) << "the opponent on the ball";
    ball.holder = &player(0, 7);
    EXPECT_EQ(CHAL_target(challenger(), ChallengeMode::Lunging), nullptr) << "not a team-mate on the ball";
    ball.holder = nullptr;
    EXPECT_EQ(CHAL_target(challenger(), ChallengeMode::Standing), nullptr) << "nobody on the ball";
}

// Own choice from behind by a defender with three team-mates goal side: he may not stand, so only a lunge can be
// taken (row 6, lunging from behind). The ball is at the opponent's feet, 100 from the challenger.
enum class Lunge {
    ThroughBall,
    InLine,
    ChanceOutOfLine,
    NoChanceMidfield,
    OwnThirdWide,
    LastManBallAway,
    LastManBallComing,
    TooClose,
    JustFarEnough
};

TEST_F(ChallengeRulesTest, WhenALungeIsAllowed) {
    struct Row {
        const char* name;
        Lunge lunge;
        int expected;
    };
    const Row rows[] = {
        {"their through ball: always", Lunge::ThroughBall, 6},
        {"in line with the ball, even with the chance", Lunge::InLine, kNoChallenge},
        {"out of line and the chance", Lunge::ChanceOutOfLine, 6},
        {"out of line in midfield without the chance", Lunge::NoChanceMidfield, kNoChallenge},
        {"out of line in his own third, ball wide of the centre", Lunge::OwnThirdWide, 6},
        {"the last man, beaten, ball drawing away", Lunge::LastManBallAway, 6},
        {"the last man, beaten, ball coming", Lunge::LastManBallComing, kNoChallenge},
        {"63 from the ball is too close, even for a through ball", Lunge::TooClose, kNoChallenge},
        {"64 from the ball, through ball", Lunge::JustFarEnough, 6},
    };
    for (const Row& row : rows) {
        SetUp();
        const int32_t x = pitch.penaltyhalfwidth + 300;  // outside the band in front of either goal
        int32_t z = 200;
        if (row.lunge == Lunge::OwnThirdWide) z = -std::max(pitch.length / 6, pitch.halfwidth / 2) - 300;
        const bool ahead = row.lunge == Lunge::LastManBallAway || row.lunge == Lunge::LastManBallComing;
        // From behind: he faces the opponent's back, on the goal side of the ball or, beaten, beyond it.
        standAt(opponent(), Vec3{x, 0, z}, ahead ? 512 : 0);
        standAt(challenger(), Vec3{x, 0, ahead ? z + 100 : z - 100}, ahead ? 512 : 0);
        clearpaircache();
        ball.holder = &opponent();
        ball.position = Vec3{x, 0, z};
        ball.heldposition = ball.position;
        ball.heldvelocity = Vec3{};
        MatchPlayer& me = challenger();
        me.line = LineDefence;
        me.position = 3;
        matchteams[0].goalSideCount = 3;
        matchteams[0].markingMode = 0;
        matchteams[0].lastDefender = ahead ? &me : nullptr;
        matchteams[1].throughPlayer = nullptr;
        me.mover.toBall.length = 100;
        me.mover.previousBallDistance = 100;
        me.mover.ballAngle = ahead ? 512 : 200;  // towards the ball; 200 is out of line with the opponent
        me.attributes->skill9 = 0;               // no chance: (draw % 20) < 0 never holds
        switch (row.lunge) {
            case Lunge::ThroughBall: matchteams[1].throughPlayer = &player(1, 9); break;
            case Lunge::InLine:
                me.mover.ballAngle = 0;
                me.attributes->skill9 = 20;
                break;
            case Lunge::ChanceOutOfLine: me.attributes->skill9 = 20; break;
            case Lunge::NoChanceMidfield: break;
            case Lunge::OwnThirdWide: break;
            case Lunge::LastManBallAway: me.mover.previousBallDistance = 90; break;
            case Lunge::LastManBallComing: me.mover.previousBallDistance = 110; break;
            case Lunge::TooClose:
                me.mover.toBall.length = 63;
                matchteams[1].throughPlayer = &player(1, 9);
                break;
            case Lunge::JustFarEnough:
                me.mover.toBall.length = 64;
                matchteams[1].throughPlayer = &player(1, 9);
                break;
        }
        EXPECT_EQ(CHAL_choosemove(me, &opponent(), ChallengeMode::OwnChoice), row.expected) << row.name;
        matchteams[1].throughPlayer = nullptr;
    }
}

// Out of line, away from the band before goal and without the chance, the second draw r (after the chance's) decides:
// in his own third (thirds end 944 from halfway) r < 20, in his attacking third r < 10, in midfield never.
TEST_F(ChallengeRulesTest, ALungeOnTheDrawDependsOnTheThird) {
    struct Row {
        const char* name;
        int32_t z;
        int32_t draw;
        bool lunges;
    } const rows[] = {
        {"own third, 19", -1000, 19, true},    {"own third, 20", -1000, 20, false},
        {"attacking third, 9", 1000, 9, true}, {"attacking third, 10", 1000, 10, false},
        {"midfield, 0", 500, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The generator's state after some draws from seed 1 at which the draw after the chance's is r.
        std::optional<int> skip;
        for (int n = 0; n < 500 && !skip; ++n) {
            seedmatchrandom(1);
            for (int i = 0; i < n; ++i) matchrandom();
            matchrandom();
            if ((matchrandom() & 31) == row.draw) skip = n;
        }
        ASSERT_TRUE(skip);
        SetUp();
        const int32_t x = pitch.penaltyhalfwidth + 300;
        standAt(opponent(), Vec3{x, 0, row.z}, 0);
        standAt(challenger(), Vec3{x, 0, row.z - 100}, 0);  // from behind, so that he may not stand
        clearpaircache();
        ball.holder = &opponent();
        ball.position = ball.heldposition = Vec3{x, 0, row.z};
        ball.heldvelocity = Vec3{};
        MatchPlayer& me = challenger();
        me.line = LineDefence;
        me.position = 3;
        matchteams[0].goalSideCount = 3;
        matchteams[0].markingMode = 0;
        matchteams[0].lastDefender = nullptr;
        matchteams[1].throughPlayer = nullptr;
        me.mover.toBall.length = me.mover.previousBallDistance = 100;
        me.mover.ballAngle = 200;
        me.attributes->skill9 = 0;
        seedmatchrandom(1);
        for (int i = 0; i < *skip; ++i) matchrandom();
        EXPECT_EQ(CHAL_choosemove(me, &opponent(), ChallengeMode::OwnChoice), row.lunges ? 6 : kNoChallenge);
    }
}

// A ball that somebody has or has claimed, or a loose one whose believed motion is not its own (a trick), is expected
// where its believed position and velocity (16.16 a tick) carry it. The real ball lies still elsewhere.
TEST_F(ChallengeRulesTest, WhereAChallengerExpectsTheBall) {
    enum class Who { Holder, Reserver, Nobody };
    struct Row {
        const char* name;
        Who who;
        Vec3 believedVelocity;
        int32_t ticks;
        Vec3 expected;
    };
    const Row rows[] = {
        {"now", Who::Holder, {98304, 0, -2 << 16}, 0, {100, 20, 200}},
        {"in three ticks: 4.5 is cut to 4", Who::Holder, {98304, 0, -2 << 16}, 3, {104, 20, 194}},
        {"in four ticks", Who::Holder, {98304, 0, -2 << 16}, 4, {106, 20, 192}},
        // 0x1999A x 3 = 0x4CCCE, 4.8 units.
        {"in three ticks: 4.8 is cut to 4 as well", Who::Holder, {0x1999A, 0, 0x10000}, 3, {104, 20, 203}},
        // 1.5 x 10 = 15 and -0.5 x 10 = -5; the height stays as believed.
        {"a ball that a player has claimed", Who::Reserver, {0x18000, 0, -0x8000}, 10, {115, 20, 195}},
        {"a loose ball whose believed motion is not its own", Who::Nobody, {0x18000, 0, -0x8000}, 10, {115, 20, 195}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BALL_place(Vec3{-400, 0, -400});
        ball.holder = row.who == Who::Holder ? &opponent() : nullptr;
        ball.reservedby = row.who == Who::Reserver ? &challenger() : nullptr;
        ball.heldposition = Vec3{100, 20, 200};
        ball.heldvelocity = row.believedVelocity;
        EXPECT_EQ(CHAL_ballahead(row.ticks), row.expected);
    }
}

}  // namespace
