// The twelve challenge moves as the game defines them, and the small rules of a contact: which way the man caught
// falls, and when a goalkeeper counts as holding the ball.
#include <gtest/gtest.h>

#include <array>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/tackle.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/random.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

// The values wanted from the game's table, in row order: a row's number is kind times 4 plus
// approach, so the lunge from behind, kind 1 and approach 2, is row 6. The contact tests below put
// such numbers straight into actionvariant, so moving a row in the game's table also changes which
// challenge they play out.
constexpr struct {
    const char* name;
    int32_t kind;
    int32_t approach;
    uint16_t moveA, moveB;
    uint16_t victimWon, victimTouched;
    // The chances won, touched and miss add up to 100 in each row, as 75 + 25 + 0 does for the
    // body check from the front. The hard value stands outside that sum.
    int32_t won, touched, miss, hard;
    // Six weights that add up to 100 in each row, so each reads as a percentage. Only its position
    // ties a weight to its verdict, so the order matters as much as the numbers.
    std::array<int32_t, 6> verdict;
    uint32_t flags;
} kChallengeRows[] = {
    {"standing alongside", 0, 0, 374, 375, 30, 61, 15, 85, 0, 2, {100, 0, 0, 0, 0, 0}, 0},
    {"standing from the front", 0, 1, 372, 373, 16, 32, 15, 85, 0, 2, {100, 0, 0, 0, 0, 0}, 0},
    {"standing from behind", 0, 2, 374, 375, 30, 33, 15, 85, 0, 2, {90, 5, 0, 0, 5, 0}, 0},
    {"standing from the side", 0, 3, 374, 375, 30, 61, 15, 85, 0, 2, {100, 0, 0, 0, 0, 0}, 0},
    {"lunge alongside", 1, 0, 53, 54, 30, 32, 25, 75, 0, 5, {95, 1, 0, 1, 0, 3}, 7},
    {"lunge from the front", 1, 1, 380, 380, 17, 32, 25, 75, 0, 5, {95, 1, 0, 1, 0, 3}, 3},
    {"lunge from behind", 1, 2, 52, 52, 15, 33, 25, 75, 0, 8, {20, 30, 10, 15, 5, 20}, 7},
    {"lunge from the side", 1, 3, 382, 383, 47, 49, 25, 75, 0, 5, {95, 1, 0, 1, 0, 3}, 7},
    {"body check alongside", 2, 0, 8, 9, 55, 50, 95, 5, 0, 6, {10, 10, 30, 30, 10, 10}, 1},
    {"body check from the front", 2, 1, 371, 371, 11, 32, 75, 25, 0, 6, {10, 10, 30, 30, 10, 10}, 1},
    {"body check from behind", 2, 2, 381, 381, 18, 33, 100, 0, 0, 9, {0, 10, 50, 20, 10, 10}, 3},
    {"body check from the side", 2, 3, 381, 381, 55, 50, 95, 5, 0, 6, {10, 10, 30, 30, 10, 10}, 3},
};

// Each test begins from startStillPlay. A loop whose cases change the match must then either put
// back the fields it touched or call startStillPlay again, or one case leaks into the next.
class ChallengeCases : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }
};

TEST_F(ChallengeCases, EveryChallengeMoveHasItsChancesMovesAndVerdicts) {
    // The bound is written out rather than taken from the table, so a thirteenth row would go
    // unchecked until it is raised.
    for (int32_t row = 0; row < 12; ++row) {
        const auto& want = kChallengeRows[row];
        SCOPED_TRACE(want.name);
        const ChallengeMove& got = CHAL_row(row);
        EXPECT_EQ(static_cast<int32_t>(got.kind), want.kind);
        EXPECT_EQ(static_cast<int32_t>(got.approach), want.approach);
        EXPECT_EQ(static_cast<uint16_t>(got.moveA), want.moveA);
        EXPECT_EQ(static_cast<uint16_t>(got.moveB), want.moveB);
        EXPECT_EQ(static_cast<uint16_t>(got.victimMoveWon), want.victimWon);
        EXPECT_EQ(static_cast<uint16_t>(got.victimMoveTouched), want.victimTouched);
        EXPECT_EQ(got.chanceWon, want.won);
        EXPECT_EQ(got.chanceTouched, want.touched);
        EXPECT_EQ(got.chanceMiss, want.miss);
        EXPECT_EQ(got.chanceHard, want.hard);
        EXPECT_EQ(got.verdict, want.verdict);
        EXPECT_EQ(got.moveFlags.bits, want.flags);
    }
}

// The height picks between two directions: up to 57 it is the opponent's own heading, from 58 on
// the line from the challenger to him. On the same spot that line has no direction, so even a
// catch at 120 gives the heading.
TEST_F(ChallengeCases, AManCaughtLowFallsTheWayHeRunsAndHigherFallsAwayFromTheChallenger) {
    MatchPlayer& challenger = player(0, 6);
    MatchPlayer& opponent = player(1, 6);
    constexpr struct {
        const char* name;
        int32_t height;
        bool sameSpot;
        bool awayFromChallenger;
    } kCases[] = {
        {"caught at the ankles", 0, false, false},
        {"one below the knee line", 57, false, false},
        {"at the knee line", 58, false, true},
        {"above it", 59, false, true},
        {"above it but on the same spot", 120, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The opponent runs across the pitch (heading 256, +x); the challenger stands straight behind him along z,
        // so the direction from the one to the other is 0.
        standAt(challenger, {0, 0, c.sameSpot ? 500 : 300});
        standAt(opponent, {0, 0, 500}, 256);
        // The heading is written outright, so the 256 expected of a low catch does not hang on
        // what standAt does with its angle.
        opponent.mover.heading = 256;
        // The two answers must differ for the cases to tell them apart: from z 300 to z 500 the
        // line points at 0, while he runs at 256.
        const int32_t expected = c.awayFromChallenger ? 0 : 256;
        EXPECT_EQ(TACKLE_falldirection(challenger, opponent, c.height), expected);
    }
}

// Having the ball is not enough for a goalkeeper: it must be in his hands, or he must be in a kick
// that followed ACT_KEEPER_HOLD. With the ball at his feet he can be challenged like anyone else.
TEST_F(ChallengeCases, AGoalkeeperHoldsTheBallOnlyInHisHandsOrWhileReleasingIt) {
    MatchTeam& side = matchteams[1];
    ASSERT_NE(side.goalkeeper, nullptr);
    MatchPlayer& keeper = *side.goalkeeper;
    MatchPlayer& outfield = player(1, 6);
    constexpr struct {
        const char* name;
        bool keeperIsHolder;
        bool inHands;
        bool kickingAfterHolding;
        bool holds;
    } kCases[] = {
        {"ball in his hands", true, true, false, true},
        {"ball at his feet", true, false, false, false},
        {"kicking it from his hands", true, false, true, true},
        {"somebody else has it", false, false, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The cases share one match, so the action and the holder left by the case before are
        // cleared first.
        PLAYER_setaction(keeper, ACT_STAND);
        if (ball.holder != nullptr) BALL_release(*ball.holder);
        if (c.keeperIsHolder) {
            BALL_takepossession(keeper, c.inHands);
        } else {
            BALL_takepossession(outfield, false);
        }
        // The pair of actions is written directly, and after possession is given, so that nothing
        // done in taking the ball can replace it. The ball itself is not in his hands here, which
        // leaves the two actions as the only ground for a yes.
        if (c.kickingAfterHolding) {
            keeper.prevaction = ACT_KEEPER_HOLD;
            keeper.action = ACT_KICK;
        }
        EXPECT_EQ(TACKLE_keeperholds(keeper), c.holds);
        // This holds in the last case too, where the outfield player has the ball himself.
        EXPECT_FALSE(TACKLE_keeperholds(outfield)) << "an outfield player never counts as a holding goalkeeper";
    }
}

// Reach ends at 80 units: at 81 the contact costs the opponent only a delay. The delay is set on
// the edge of reach as well, so it comes with any contact in open play, and the random draw is
// what shows that the challenge was played out.
TEST_F(ChallengeCases, AContactTooFarFromTheManOnlyDelaysHisNextThought) {
    MatchPlayer& challenger = player(0, 6);
    MatchPlayer& opponent = player(1, 6);
    constexpr struct {
        const char* name;
        bool openPlay;
        int32_t reactions;
        // The case outside open play uses 0, well within reach, so that only the play state can be
        // what stops it.
        int32_t away;  // from the opponent to the contact point
        int32_t thinkdelay;
        bool draws;
    } kCases[] = {
        // 3 x (20 - 10) + 10 = 40; 3 x (20 - 19) + 10 = 13
        {"a unit beyond reach", true, 10, 81, 40, false},
        {"quick reactions, beyond reach", true, 19, 200, 13, false},
        {"on the edge of reach it is played out", true, 10, 80, 40, true},
        {"outside open play nothing at all", false, 10, 0, 7, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = c.openPlay ? PlayState::InPlay : PlayState::ThrowIn;
        standAt(challenger, {0, 0, -200});
        standAt(opponent, {0, 0, 0});
        challenger.action = ACT_CHALLENGE;
        challenger.actionvariant = 0;
        PLAYER_setaction(opponent, ACT_STAND, {.force = true});
        opponent.attributes->skill14 = c.reactions;
        // The 7 matches neither 40 nor 13, so finding it again proves that the delay was not
        // written.
        opponent.thinkdelay = 7;
        foulrecord = {};
        // Seeding twice with the same number gives a probe for draws: if the contact takes none,
        // the next number is again the first of the sequence; if it takes one, the sequence has
        // moved on.
        seedmatchrandom(3);
        const uint16_t first = matchrandom();
        seedmatchrandom(3);
        TACKLE_contact(challenger, opponent, {c.away, 0, 0});
        EXPECT_EQ(opponent.thinkdelay, c.thinkdelay);
        if (c.draws) {
            EXPECT_NE(matchrandom(), first) << "the outcome is drawn";
        } else {
            EXPECT_EQ(matchrandom(), first) << "no draw";
            EXPECT_EQ(opponent.action, ACT_STAND);
            EXPECT_EQ(foulrecord.victim, nullptr);
        }
    }
}

TEST_F(ChallengeCases, ABallKnockedLooseRollsOnFromTheBallAlongTheChallengersWayToTheEndOfHisMove) {
    // The standing challenge alongside plays the ball along the challenger's own way, not the move's turn. The roll is
    // the octagonal length from him to the move's end, plus 48, plus 8 for each unit of a draw modulo what his ball
    // control falls short of 20.
    MatchPlayer& challenger = player(0, 6);
    constexpr struct {
        const char* name;
        // The draw is taken modulo 20 less this value. At 19 that is modulo 1, which is 0 whatever
        // is drawn; at 18 it is modulo 2, so the roll grows by 0 or 8.
        int32_t control;
        Vec3 moveEnd;
        Vec3 ballAt;
        int32_t extraSteps;  // the draw's share, in steps of 8; -1: by the draw modulo 2
        Vec3 expected;       // with no extra steps
    } kCases[] = {
        // 100 + 48 = 148 along +z from the ball
        {"perfect control rolls it no further", 19, {0, 0, 100}, {10, 30, 20}, 0, {10, 0, 168}},
        // 100 + 100 - 50 = 150 octagonal, 198 along the diagonal: 198 x 0.7071 = 140.0 each way
        {"along the diagonal", 19, {100, 0, 100}, {0, 0, 0}, 0, {140, 0, 140}},
        {"less control rolls it one step further on half the draws", 18, {0, 0, 100}, {10, 0, 20}, -1, {10, 0, 168}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(challenger, {0, 0, 0});
        challenger.action = ACT_CHALLENGE;
        challenger.actionvariant = 0;
        challenger.attributes->skill11 = c.control;
        BALL_place(c.ballAt);
        seedmatchrandom(11);
        // The first number is the one the roll will use, the second the one that must come next.
        // Meeting the second after the call shows that exactly one was taken, even where control
        // makes the draw count for nothing.
        const uint16_t draw = matchrandom();
        const uint16_t after = matchrandom();
        seedmatchrandom(11);
        const Vec3 got = TACKLE_loosepoint(challenger, c.moveEnd);
        // With control 18 an odd draw gives one step, so the ball ends at z 176 instead of 168.
        const int32_t steps = c.extraSteps >= 0 ? c.extraSteps : draw % 2;
        EXPECT_NEAR(got.x, c.expected.x, 1);
        // Extra steps are added to z alone, which is right only for a roll straight along z. A
        // diagonal case with steps would need them shared between x and z.
        EXPECT_NEAR(got.z, c.expected.z + (c.moveEnd.x == 0 ? 8 * steps : 0), 1);
        EXPECT_EQ(got.y, 0) << "on the ground";
        EXPECT_EQ(matchrandom(), after) << "one draw";
    }
}

TEST_F(ChallengeCases, AChallengeOnAGoalkeeperHoldingTheBallAlwaysLandsAndIsASendingOff) {
    // The standing challenge alongside: the keeper goes down with the touched or the won move (61 or 30), never hard,
    // and the verdict is always a sending-off, from however far the contact.
    for (uint32_t seed = 0; seed < 16; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        startStillPlay();
        MatchTeam& side = matchteams[1];
        ASSERT_NE(side.goalkeeper, nullptr);
        MatchPlayer& keeper = *side.goalkeeper;
        MatchPlayer& challenger = *side.opponents->players[6];
        standAt(keeper, {0, 0, 0});
        standAt(challenger, {0, 0, -60});
        if (ball.holder != nullptr) BALL_release(*ball.holder);
        BALL_takepossession(keeper, true);
        challenger.action = ACT_CHALLENGE;
        challenger.actionvariant = 0;
        foulrecord = {};
        seedRun(seed + 40);
        // The contact is 300 from the keeper, far past the 80 at which other contacts stop
        // counting, so a foul here shows that reach is not asked about.
        TACKLE_contact(challenger, keeper, {300, 0, 0});
        EXPECT_EQ(keeper.action, ACT_GET_UP);
        // The keeper's fall is carried in actionarg1, and 61 and 30 are the two victim moves of
        // row 0 in the table above.
        EXPECT_TRUE(keeper.actionarg1 == 61 || keeper.actionarg1 == 30) << keeper.actionarg1;
        EXPECT_EQ(foulrecord.offender, &challenger);
        EXPECT_EQ(foulrecord.victim, &keeper);
        EXPECT_EQ(foulrecord.kind, FoulKind::SendingOff);
    }
}

TEST_F(ChallengeCases, AGoalkeepersChallengeIsNeverJudgedSeriousBookableByCardOrASendingOff) {
    // The lunge from behind weighs its verdicts 20, 30, 10, 15, 5, 20: half of them are serious, a booking or a
    // sending-off, which a goalkeeper's challenge turns into a plain foul.
    for (const bool byKeeper : {true, false}) {
        int heavy = 0;
        int plain = 0;
        for (uint32_t run = 0; run < 64; ++run) {
            SCOPED_TRACE(testing::Message() << (byKeeper ? "goalkeeper" : "outfield player") << " run " << run);
            startStillPlay();
            MatchTeam& side = matchteams[0];
            ASSERT_NE(side.goalkeeper, nullptr);
            MatchPlayer& challenger = byKeeper ? *side.goalkeeper : *side.players[6];
            MatchPlayer& opponent = *side.opponents->players[6];
            standAt(challenger, {0, 0, -60});
            standAt(opponent, {0, 0, 0});
            challenger.action = ACT_CHALLENGE;
            // Row 6 is the lunge from behind, whose weights are spread over all six verdicts.
            challenger.actionvariant = 6;
            foulrecord = {};
            seedRun(run);
            // The seeds are the neighbouring numbers 0 to 63, so some draws are thrown away to
            // keep the verdicts from resting on the first numbers after seeding.
            for (int warmUp = 0; warmUp < 20; ++warmUp) matchrandom();
            TACKLE_contact(challenger, opponent, opponent.pos());
            // The counts below mean something only if every run ends in a judged foul, so one
            // without stops the test.
            ASSERT_EQ(foulrecord.offender, &challenger);
            const FoulKind kind = foulrecord.kind;
            if (kind == FoulKind::Serious || kind == FoulKind::Booking || kind == FoulKind::SendingOff) ++heavy;
            if (kind == FoulKind::Plain) ++plain;
        }
        if (byKeeper) {
            EXPECT_EQ(heavy, 0);
            // The plain share of 20 grows by the 30 turned into plain fouls: 50 in 100 of 64 runs
            // is 32, and 18 to 46 pass.
            EXPECT_NEAR(plain, 32, 14) << "half the verdicts are plain";
        } else {
            // 30 in 100 of 64 runs is about 19, and 7 to 31 pass. The lower end stays clear of the
            // goalkeeper's 0, so this count is what separates the two players; the ranges for
            // plain fouls overlap.
            EXPECT_NEAR(heavy, 19, 12) << "30 in 100 are heavy";
            EXPECT_NEAR(plain, 13, 10) << "20 in 100 are plain";
        }
    }
}

}  // namespace
