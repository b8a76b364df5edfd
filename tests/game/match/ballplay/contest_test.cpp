#include <map>
#include <numeric>
#include <optional>

#include "game/data/match_setup.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/evasion.h"
#include "game/match/ballplay/strike.h"
#include "game/match/ballplay/tackle.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/random.h"
#include "game/match/player/keeper_moves.h"
#include "game/match/rules/foul.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Contests : public BallPlayTest {
protected:
    static MatchPlayer& victim() { return player(0, kStriker); }
    static MatchPlayer& tackler() { return player(1, kStriker); }

    // The victim stands on the ball with the tackler close behind him.
    void setUpTackle() {
        startStillPlay();
        BALL_place({0, 0, 24});
        BALL_takepossession(standAt(victim(), {}), false);
        standAt(tackler(), {0, 0, -100});
        advance(11);  // until the distances between players have been measured afresh
        PLAYER_setaction(tackler(), ACT_STAND);
    }

    // Severe contacts are rare, so the draws are tried until one comes up.
    void tackleUntilInjured(uint32_t refereeStrictness) {
        matchsettings.refereestrictness = refereeStrictness;
        for (uint32_t attempt = 0; attempt < 2000; ++attempt) {
            setUpTackle();
            for (uint32_t draw = 0; draw < attempt; ++draw) matchrandom();
            ASSERT_TRUE(CHAL_try(tackler(), ChallengeMode::BodyCheck));
            tackler().actionvariant = tackler().actionarg1;
            TACKLE_contact(tackler(), victim(), victim().pos());
            if (foulrecord.severity == FoulSeverity::Severe) {
                return PLAYER_setaction(tackler(), ACT_NONE);
            }
        }
        FAIL() << "no tackle injured him";
    }

    static int32_t ticksOnTheGround() {
        int32_t ticks = 0;
        for (; ticks < 2000 && isGroundedAction(victim().action); ++ticks) advance(1);
        return ticks;
    }
};

TEST_F(Contests, GiveOffsideOnlyBeyondTheBenefitOfTheDoubt) {
    for (const int32_t beyond : {32, 33}) {
        SCOPED_TRACE(beyond);
        startStillPlay();
        constexpr int32_t kLine = 2000;
        MatchPlayer& passer = standAt(player(0, kStriker), {0, 0, 1000});
        MatchPlayer& receiver = standAt(player(0, 10), {600, 0, kLine + beyond});
        standAt(player(1, 2), {-600, 0, kLine});
        BALL_place({0, 0, 1030});
        BALL_takepossession(passer, false);
        for (int tick = 0; tick < 4; ++tick) advance(1);
        ASSERT_EQ(matchteams[1].lastDefender, &player(1, 2));

        matchteams[0].passTarget = &receiver;
        STRIKE_queuevector(passer, vectorbearing(ball.position, receiver.pos()), std::nullopt, 30, kAnyTargetHeight, 0,
                           {StrikeKind::GroundPass, StrikeMotion::Pass});
        PLAYER_setaction(passer, ACT_KICK);
        for (int tick = 0; tick < 30; ++tick) advance(1);
        EXPECT_EQ(foulrecord.kind == FoulKind::Offside, beyond > 32);
        EXPECT_EQ(inOpenPlay(), beyond <= 32);
    }
}

TEST_F(Contests, ATackledPlayerLosesTheBallGetsUpAndGoesAfterIt) {
    matchsettings.refereestrictness = 0;
    matchsettings.rulebits = 0;
    setUpTackle();
    ASSERT_TRUE(CHAL_try(tackler(), ChallengeMode::BodyCheck));
    for (int tick = 0; tick < 120 && !isGroundedAction(victim().action); ++tick) advance(1);
    ASSERT_TRUE(isGroundedAction(victim().action));
    PLAYER_setaction(tackler(), ACT_NONE);
    advance(1);
    EXPECT_EQ(ball.holder, nullptr);

    EXPECT_LT(ticksOnTheGround(), 300);
    EXPECT_TRUE(victim().isAvailable());
    for (int tick = 0; tick < 600 && ball.holder != &victim(); ++tick) advance(1);
    EXPECT_EQ(ball.holder, &victim());
}

// A challenge that has played out leaves the winner dribbling and the loser to the team's next choice.
TEST_F(Contests, AfterAChallengeOnlyTheManWithTheBallDribblesOn) {
    for (const bool wins : {true, false}) {
        SCOPED_TRACE(wins);
        setUpTackle();
        if (wins) BALL_takepossession(tackler(), false);
        PLAYER_setaction(tackler(), ACT_CHALLENGE);
        tackler().actionstep = 3;  // recovering from the move
        tackler().anim.stateFlags |= kAnimCycle;
        ACT_CHALLENGE_handler(tackler());
        EXPECT_EQ(tackler().action, wins ? ACT_DRIBBLE : ACT_STAND);
    }
}

TEST_F(Contests, AnInjuredPlayerLiesForLongAndThenLimpsUnlessPlayIsStopped) {
    matchsettings.sublimit = 0;
    ASSERT_NO_FATAL_FAILURE(tackleUntilInjured(0));
    ASSERT_TRUE(inOpenPlay());
    const int32_t whilePlayGoesOn = ticksOnTheGround();
    EXPECT_GT(whilePlayGoesOn, 300);
    EXPECT_TRUE(victim().isAvailable());
    EXPECT_EQ(victim().mover.topSpeedB, unitsPerTick(3));

    ASSERT_NO_FATAL_FAILURE(tackleUntilInjured(100));
    ASSERT_FALSE(inOpenPlay());
    EXPECT_LT(ticksOnTheGround(), whilePlayGoesOn);

    // Lying hurt is a move that loops, so the restart must get him up.
    for (int tick = 0; tick < 2000 && !inOpenPlay(); ++tick) advance(1);
    EXPECT_TRUE(inOpenPlay());
    EXPECT_NE(victim().anim.move(), MoveId::HurtOnBack);
    EXPECT_NE(victim().anim.move(), MoveId::HurtFaceDown);
}

// A dive near the opponents' chaser may fool the referee; far from him only when the rules give every dive, and never
// when the rules make dives part of the play. Nobody passes to a man on the ground, whichever the rules.
TEST_F(Contests, ADiveIsGivenAsAFoulOnlyAgainstAChaserWhoIsThere) {
    const struct {
        const char* name;
        uint16_t rules;
        bool chaserOnPitch;
        int32_t away;
        bool given;
    } kCases[] = {
        {"far, as the rules stand", 0, true, 2000, false},
        {"far, every dive given", kRuleFoulVariant, true, 2000, true},
        {"nobody chasing", 0, false, 2000, false},
        {"nobody chasing, every dive given", kRuleFoulVariant, false, 2000, false},
        {"close, dives part of the play", kRuleChallengeVariant, true, 40, false},
        {"far, dives part of the play and every dive given", kRuleChallengeVariant | kRuleFoulVariant, true, 2000,
         false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.rulebits = c.rules;
        startStillPlay();
        MatchPlayer& diver = standAt(victim(), {0, 0, 600});
        MatchPlayer& chaser = standAt(tackler(), {0, 0, 600 - c.away});
        matchteams[1].chaser = c.chaserOnPitch ? &chaser : nullptr;
        matchteams[0].passTarget = &player(0, 3);
        matchteams[1].passTarget = &player(1, 3);
        foulrecord = {};
        // Draws that would give a close dive as the rules stand: any draw against the distance, then an even one.
        ASSERT_TRUE(drawsComeUp([] {
            matchrandom();
            return (matchrandom() & 1) == 0;
        }));

        PLAYER_setaction(diver, ACT_DIVE, {.runNow = true});
        EXPECT_EQ(foulrecord.offender == &chaser && foulrecord.victim == &diver, c.given);
        EXPECT_EQ(foulrecord.offender != nullptr, c.given);
        EXPECT_EQ(matchteams[0].passTarget, nullptr);
        EXPECT_EQ(matchteams[1].passTarget, nullptr);
    }
    matchsettings.rulebits = 0;
}

// A dive beside the chaser convinces the referee one time in two outside a penalty area (the second draw even) and one
// time in eight inside one (its low three bits clear).
TEST_F(Contests, ACloseDiveIsGivenOnceInTwoOutsideTheAreaAndOnceInEightInIt) {
    const struct {
        const char* name;
        bool inArea;
        bool (*draws)();
        bool given;
    } kCases[] = {
        {"outside the area, an even draw", false,
         [] {
             matchrandom();  // the draw against the distance, which a dive from 40 always passes
             return (matchrandom() & 1) == 0;
         },
         true},
        {"outside the area, an odd draw", false,
         [] {
             matchrandom();  // the draw against the distance, which a dive from 40 always passes
             return (matchrandom() & 1) != 0;
         },
         false},
        {"inside the area, low bits clear", true,
         [] {
             matchrandom();  // the draw against the distance, which a dive from 40 always passes
             return (matchrandom() & 7) == 0;
         },
         true},
        {"inside the area, an even draw with bit 2 set", true,
         [] {
             matchrandom();  // the draw against the distance, which a dive from 40 always passes
             return (matchrandom() & 7) == 4;
         },
         false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.rulebits = 0;
        startStillPlay();
        const int32_t z = c.inArea ? pitch.halflength - 100 : 600;
        MatchPlayer& diver = standAt(victim(), {0, 0, z});
        MatchPlayer& chaser = standAt(tackler(), {0, 0, z - 40});
        matchteams[1].chaser = &chaser;
        foulrecord = {};
        ASSERT_TRUE(drawsComeUp(c.draws));
        PLAYER_setaction(diver, ACT_DIVE, {.runNow = true});
        EXPECT_EQ(foulrecord.offender == &chaser, c.given);
    }
}

// A dive from farther off: its first draw, taken mod the distance dK to the chaser, is the one against the distance
// (below 48 passes); its second the one-in-two. The first draw is odd in the rows where it passes and even where it
// does not, so that a dive that skipped the distance draw and took the first draw for the one-in-two would go the
// other way in every row.
struct FartherDive {
    const char* name;
    int32_t away;                       // dK
    int32_t firstLowest, firstHighest;  // of the first draw mod dK
    bool given;
    bool challenging = false;  // the chaser is making a standing challenge, so the draw against the distance is skipped
};

const FartherDive* soughtDive = nullptr;  // the row whose draws are being sought

bool soughtDiveDrawsComeUp() {
    const uint16_t first = matchrandom();
    const int32_t againstDistance = first % soughtDive->away;
    const bool passes = againstDistance < 48;
    if (againstDistance < soughtDive->firstLowest || againstDistance > soughtDive->firstHighest) return false;
    if (((first & 1) != 0) != passes) return false;
    return (matchrandom() & 1) == 0;
}

// From farther off a dive must first pass a draw against the distance, below 48 of it, and it is never given from 144.
TEST_F(Contests, AFartherDiveMustFirstPassADrawAgainstTheDistance) {
    constexpr FartherDive kCases[] = {
        {"from 100, the first draw past touching", 100, 49, 99, false},
        {"from 100, the first draw on touching (48)", 100, 48, 48, false},
        {"from 100, the first draw a unit within touching (47)", 100, 47, 47, true},
        {"from 100, the first draw within touching", 100, 0, 46, true},
        {"from 143, the first draw within touching", 143, 0, 47, true},
        {"from 144, whatever the draws", 144, 0, 47, false},
        // The first draw, even, is then the one-in-two, and so the dive is given.
        {"from 100 in a challenge, the first draw past touching", 100, 49, 99, true, true},
    };
    for (const FartherDive& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.rulebits = 0;
        startStillPlay();
        MatchPlayer& diver = standAt(victim(), {0, 0, 600});
        MatchPlayer& chaser = standAt(tackler(), {0, 0, 600 - c.away});
        if (c.challenging) {
            chaser.action = ACT_CHALLENGE;
            chaser.actionvariant = 1;
        }
        matchteams[1].chaser = &chaser;
        foulrecord = {};
        soughtDive = &c;
        ASSERT_TRUE(drawsComeUp(soughtDiveDrawsComeUp));
        PLAYER_setaction(diver, ACT_DIVE, {.runNow = true});
        EXPECT_EQ(foulrecord.offender == &chaser, c.given);
        chaser.action = ACT_STAND;
    }
    soughtDive = nullptr;
}

// A diver stays down until his fall has played out, and only then gets up and plays on.
TEST_F(Contests, ADiverStaysDownUntilHisFallHasPlayedOut) {
    startStillPlay();
    MatchPlayer& diver = standAt(victim(), {0, 0, 600});
    matchteams[1].chaser = nullptr;
    PLAYER_setaction(diver, ACT_DIVE, {.runNow = true});
    ASSERT_FALSE(diver.anim.moveEnded());
    ACT_DIVE_handler(diver);
    EXPECT_EQ(diver.action, ACT_DIVE);
    int ticks = 0;
    while (diver.action == ACT_DIVE && ticks < 10 * kTicksPerSecond) {
        advance(1);
        ++ticks;
    }
    EXPECT_NE(diver.action, ACT_DIVE);
    EXPECT_GT(ticks, 1);
}

// Against a sliding tackle a dribbler skips over it or knocks the ball past it, either with the same chance; an
// approach that is not folded into a turn matches no row, and a team that does not mark tight tries no trick.
TEST_F(Contests, ADribblerEvadesASlideWithOneOfTheMovesMadeForIt) {
    const struct {
        const char* name;
        bool sliding;
        int32_t approach;
        int32_t markingMode;
        bool evades;
    } kCases[] = {
        {"a slide", true, 0, 1, true},
        {"no slide", false, 0, 1, false},
        {"an unfolded approach", true, 600, 1, false},
        {"loose marking", true, 0, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        standAt(victim(), {});
        standAt(tackler(), {0, 0, -100});
        if (c.sliding) {
            PLAYER_setaction(tackler(), ACT_CHALLENGE);
            tackler().actionvariant = CHAL_choosemove(tackler(), &victim(), ChallengeMode::Lunging);
            ASSERT_TRUE(CHAL_islunging(tackler()));
        }
        matchteams[0].markingMode = c.markingMode;
        std::map<MoveId, int> chosen;
        for (int draw = 0; draw < 200; ++draw) {
            if (const auto move = EVADE_choosemove(victim(), tackler(), 100, -200, c.approach)) ++chosen[*move];
        }
        if (!c.evades) {
            EXPECT_TRUE(chosen.empty());
            continue;
        }
        ASSERT_EQ(chosen.size(), 2u);
        EXPECT_GT(chosen[MoveId::SkipRight], 60);
        EXPECT_GT(chosen[MoveId::KnockAndHurdle], 60);
        EXPECT_EQ(chosen[MoveId::SkipRight] + chosen[MoveId::KnockAndHurdle], 200);
    }
}

}  // namespace

namespace {}  // namespace

namespace {

// A tackler lunges in by his aggression and his team's marking, a chance out of twenty; and in his own third, out of
// line with the opponent, on a draw below 20 of 32. Each edge is tried with the draw that falls on it.
TEST_F(Contests, LungeByChanceAtTheEdgesOfTheDraws) {
    const struct {
        const char* name;
        Vec3 ball;
        Vec3 tackler;
        Vec3 victim;
        int32_t skill9;
        int32_t marking;
        bool (*draws)();
        bool lunges;
    } kCases[] = {
        // Team 1 attacks towards -z. In front of the opponents' goal, in line with the man: only his chance counts.
        {"aggression just enough",
         {0, 0, -2300},
         {0, 0, -2100},
         {0, 0, -2310},
         4,
         1,
         [] { return matchrandom() % 20 == 7; },
         true},
        {"aggression not enough",
         {0, 0, -2300},
         {0, 0, -2100},
         {0, 0, -2310},
         4,
         1,
         [] { return matchrandom() % 20 == 8; },
         false},
        // In his own third, across the man, with no chance from aggression at all.
        {"deep, just below the draw",
         {0, 0, 1000},
         {200, 0, 1000},
         {0, 0, 1150},
         0,
         0,
         [] { return matchrandom() % 20 < 20 && (matchrandom() & 31) == 19; },
         true},
        {"deep, on the draw",
         {0, 0, 1000},
         {200, 0, 1000},
         {0, 0, 1150},
         0,
         0,
         [] { return matchrandom() % 20 < 20 && (matchrandom() & 31) == 20; },
         false},
        // Deeper still, beyond half of the half width (1020), he lunges whatever the draw.
        {"deeper, on the draw",
         {0, 0, 1021},
         {200, 0, 1021},
         {0, 0, 1171},
         0,
         0,
         [] { return matchrandom() % 20 < 20 && (matchrandom() & 31) == 20; },
         true},
        {"at the band, on the draw",
         {0, 0, 1020},
         {200, 0, 1020},
         {0, 0, 1170},
         0,
         0,
         [] { return matchrandom() % 20 < 20 && (matchrandom() & 31) == 20; },
         false},
        // In his own penalty area, out of line with the man, no draw counts: goal side he lunges; otherwise wide of
        // the goal area only from inside the ball, never in front of it.
        {"in his area, goal side", {600, 0, 2300}, {760, 0, 2380}, {600, 0, 2450}, 0, 0, [] { return true; }, true},
        {"in his area, outside the ball",
         {600, 0, 2300},
         {800, 0, 2300},
         {600, 0, 2450},
         0,
         0,
         [] { return true; },
         false},
        {"in his area, inside the ball",
         {600, 0, 2300},
         {400, 0, 2300},
         {600, 0, 2450},
         0,
         0,
         [] { return true; },
         true},
        {"in his area, before the goal",
         {300, 0, 2300},
         {100, 0, 2300},
         {300, 0, 2450},
         0,
         0,
         [] { return true; },
         false},
        {"in his area, goal side by 64",
         {600, 0, 2300},
         {768, 0, 2364},
         {600, 0, 2450},
         0,
         0,
         [] { return true; },
         true},
        {"in his area, goal side by 63",
         {600, 0, 2300},
         {768, 0, 2363},
         {600, 0, 2450},
         0,
         0,
         [] { return true; },
         false},
        {"in his area, at the side of the goal area",
         {480, 0, 2300},
         {280, 0, 2300},
         {480, 0, 2450},
         0,
         0,
         [] { return true; },
         true},
        {"in his area, just before the goal area",
         {479, 0, 2300},
         {279, 0, 2300},
         {479, 0, 2450},
         0,
         0,
         [] { return true; },
         false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        ASSERT_EQ(pitch.halfwidth / 2, 1020);
        matchteams[1].markingMode = c.marking;
        matchteams[1].lastDefender = nullptr;
        matchteams[0].throughPlayer = nullptr;
        tackler().attributes->skill9 = c.skill9;
        BALL_place(c.ball);
        standAt(victim(), c.victim);
        standAt(tackler(), c.tackler);
        advance(11);
        ASSERT_EQ(distanceToBall(tackler()), 200);
        ASSERT_TRUE(drawsComeUp(c.draws));
        EXPECT_EQ(CHAL_choosemove(tackler(), &victim(), ChallengeMode::OwnChoice) != kNoChallenge, c.lunges);
    }
}

// The chances of each row are whole percentages: of missing, touching and winning the ball, and of the referee's
// verdicts on a contact.
TEST(ChallengeMoves, SpreadEachRowsChancesOverAHundred) {
    for (int32_t row = 0; row < 12; ++row) {
        SCOPED_TRACE(row);
        const ChallengeMove& move = CHAL_row(row);
        EXPECT_EQ(move.chanceMiss + move.chanceTouched + move.chanceWon, 100);
        EXPECT_EQ(std::accumulate(move.verdict.begin(), move.verdict.end(), 0), 100);
    }
}

// Every row's moves are measured from their motion when the match starts, the first row too.
TEST_F(Contests, MeasureEveryRowsMovesAtTheStart) {
    startStillPlay();
    for (int32_t row = 0; row < 12; ++row) {
        SCOPED_TRACE(row);
        for (const bool left : {true, false}) {
            const KeeperReach& reach = CHAL_move(row, left);
            EXPECT_NE(reach.motion, MoveId::None);
            EXPECT_GT(reach.contacttime, 0);
            EXPECT_GT(reach.contactdist, 0);
        }
    }
}

// A standing tackle that reaches the ball wins it outright unless a draw out of twenty beats his tackling skill, when
// it only knocks the ball loose.
TEST_F(Contests, AStandingTackleWinsTheBallByHisSkill) {
    constexpr int32_t kSkill = 12;
    constexpr int32_t kStandingFromTheFront = 1;
    const struct {
        const char* name;
        bool (*draws)();
        bool wins;
    } kCases[] = {
        {"drawn at his skill", [] { return matchrandom() % 20 == kSkill; }, true},
        {"drawn above it", [] { return matchrandom() % 20 == kSkill + 1; }, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.refereestrictness = 0;
        setUpTackle();
        tackler().attributes->skill6 = kSkill;
        PLAYER_setaction(tackler(), ACT_CHALLENGE);
        tackler().actionvariant = kStandingFromTheFront;
        tackler().actionstep = 2;  // the move plays
        ANIM_playmove(tackler().anim, CHAL_row(kStandingFromTheFront).moveA, {}, 0);
        const Vec3 foot = ANIM_ballpoint(tackler().anim);
        ball.position = foot;
        ASSERT_EQ(ball.holder, &victim());
        ASSERT_TRUE(drawsComeUp(c.draws));
        ACT_CHALLENGE_handler(tackler());
        EXPECT_EQ(ball.holder == &tackler(), c.wins);
        EXPECT_EQ(ball.holder == nullptr, !c.wins);
        if (!c.wins) {
            EXPECT_EQ(ball.arrivalstep, 60) << "knocked loose to roll to its point in 60 ticks";
        }
    }
}

}  // namespace
