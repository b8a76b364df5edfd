// What a computer player does with the ball at his feet: shoot, pass or dribble on, with positions chosen so that each
// rule decides the outcome alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/decision_rules.h"
#include "game/match/ai/pair_cache.h"
#include "game/match/ai/pass_options.h"
#include "game/match/ai/shot_options.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/player/body.h"
#include "lib/cmn/core/trigonometry.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kBaseShotThreshold[5] = {120, 130, 145, 155, 160};  // by mentality, all-out attack first
constexpr uint32_t kSeed = 7;
constexpr int32_t kHalfLength = 2832;  // of the pitch that the fixture sets up

int32_t shotThreshold(int32_t mentality, int32_t markingMode) {
    return kBaseShotThreshold[mentality] + 44 + 8 * markingMode;
}

enum class Outcome { Shot, Pass, Dribble, Other };

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
        case Outcome::Shot: return "shot";
        case Outcome::Pass: return "pass";
        case Outcome::Dribble: return "dribble";
        case Outcome::Other: return "something else";
    }
    return "?";
}

class CarrierChoices : public BallPlayTest {
protected:
    static MatchTeam& us() { return matchteams[0]; }
    static MatchTeam& them() { return matchteams[1]; }
    static MatchPlayer& carrier() { return player(0, kStriker); }
    static MatchPlayer& keeper() { return player(1, 0); }
    static MatchPlayer& defender() { return player(1, 2); }
    static MatchPlayer& mate() { return player(0, 6); }

    // A point `depth` beyond the centre line towards the goal that the carrier attacks.
    static Vec3 ahead(int32_t x, int32_t depth) { return {x, 0, depth * us().forward()}; }
    static int32_t upfield() { return us().side == 0 ? 0 : kHalfTurn; }

    // Everybody off the pitch, then the carrier on the ball facing upfield, and the opponents' goalkeeper on his line.
    void setUpCarrier(Vec3 at) {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        BALL_place(at);
        standAt(carrier(), at, upfield());
        BALL_takepossession(carrier(), false);
        standAt(keeper(), ahead(0, pitch.halflength - 8), upfield() + kHalfTurn);
    }

    // An outfield opponent nearer the goal than the carrier, so that he is not through on goal.
    static void blockBreakaway(Vec3 at) { standAt(defender(), at, upfield() + kHalfTurn); }

    // The team fields that the team AI would otherwise write, after the last placement.
    static void settle(int32_t mentality, int32_t markingMode) {
        clearpaircache();
        for (MatchTeam& team : matchteams) {
            team.chaser = nullptr;
            team.caller = nullptr;
            team.runner = nullptr;
            team.passTarget = nullptr;
            team.throughPlayer = nullptr;
            team.humancount = 0;
            team.goalSideCount = 0;
            team.levelCount = 0;
        }
        them().goalkeeper = &keeper();
        us().mentality = static_cast<Mentality>(mentality);
        us().markingMode = markingMode;
        enginestate.possessionticks = 0;
        dribblestate = {};
    }

    static ShotRatings measureShot() {
        seedmatchrandom(kSeed);
        const ShotRatings shots = SHOT_options(carrier());
        seedmatchrandom(kSeed);
        return shots;
    }

    static int32_t bestShot(const ShotRatings& shots) { return shots.options[shots.best].score; }

    static Outcome decide(bool* committedOut = nullptr) {
        const bool committed = AI_carrierdecision(carrier());
        if (committedOut) *committedOut = committed;
        if (!committed) return Outcome::Dribble;
        if (carrier().action != ACT_KICK) return Outcome::Other;
        // A shot is aimed at a point on the goal; every other strike goes along a vector only.
        if (carrier().pendingstrike.aimMode == StrikeAim::Point && us().passTarget == nullptr) return Outcome::Shot;
        if (us().passTarget != nullptr && us().passTarget != &carrier()) return Outcome::Pass;
        return Outcome::Other;
    }

    // How many draws the decision took from the match generator.
    static int32_t drawsTaken(const std::function<void()>& run) {
        seedmatchrandom(kSeed);
        run();
        const uint16_t next = matchrandom();
        for (int32_t count = 0; count < 64; ++count) {
            seedmatchrandom(kSeed);
            for (int32_t each = 0; each < count; ++each) matchrandom();
            if (matchrandom() == next) return count;
        }
        return -1;
    }
};

// The team's runner shoots whenever a shot is on, however poor; anybody else with that shot dribbles, and outside the
// final third no shot is rated at all.
TEST_F(CarrierChoices, RunnerShootsAtOnceWhateverTheThreshold) {
    constexpr struct {
        const char* name;
        int32_t depth;
        bool isRunner;
        Outcome outcome;
    } kCases[] = {
        {"the runner far out in the final third", 1700, true, Outcome::Shot},
        {"another player with the same shot", 1700, false, Outcome::Dribble},
        {"the runner short of the final third", 900, true, Outcome::Dribble},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        setUpCarrier(ahead(0, c.depth));
        blockBreakaway(ahead(300, 2790));
        settle(MentalityAllOutDefence, 2);
        if (c.isRunner) us().runner = &carrier();
        if (c.depth > 944) {
            const int32_t shot = bestShot(measureShot());
            ASSERT_GT(shot, 0);
            ASSERT_LT(shot, shotThreshold(MentalityAllOutDefence, 2));
        }
        EXPECT_STREQ(outcomeName(decide()), outcomeName(c.outcome));
    }
}

// A shot below the threshold is still taken while the goalkeeper is within 336 of the carrier, or within 480 while
// his team has him rushing out; at the limit itself he keeps the ball.
TEST_F(CarrierChoices, ShootsWhenTheKeeperComesWithinHisLimit) {
    constexpr struct {
        const char* name;
        int32_t keeperDistance;
        bool rushing;
        Outcome outcome;
    } kCases[] = {
        {"keeper a unit inside the limit", 335, false, Outcome::Shot},
        {"keeper on the limit", 336, false, Outcome::Dribble},
        {"rushing keeper a unit inside his limit", 479, true, Outcome::Shot},
        {"rushing keeper on his limit", 480, true, Outcome::Dribble},
        {"keeper who is not rushing at the rushing limit", 479, false, Outcome::Dribble},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 at = ahead(0, 1700);
        setUpCarrier(at);
        blockBreakaway(ahead(300, 2790));
        // Square of him, so that the octagonal distance is the offset itself.
        standAt(keeper(), {at.x + c.keeperDistance, 0, at.z}, upfield() + kHalfTurn);
        settle(MentalityAllOutDefence, 2);
        if (c.rushing) them().teamflags.set(TeamFlag::KeeperRushing);
        ASSERT_EQ(playerdistance(carrier(), keeper()), c.keeperDistance);
        const int32_t shot = bestShot(measureShot());
        ASSERT_GT(shot, 0);
        ASSERT_LT(shot, shotThreshold(MentalityAllOutDefence, 2));
        EXPECT_STREQ(outcomeName(decide()), outcomeName(c.outcome));
    }
}

// Through on goal with the goalkeeper on his limit (neither far nor close), a carrier a long way from the goal (over
// half the area's depth) shoots unless a one-in-sixteen draw says no; over many seeds some, but few, hold back.
TEST_F(CarrierChoices, ThroughOnGoalFromAfarShootsFifteenTimesInSixteen) {
    constexpr uint32_t kSeeds = 128;
    uint32_t shots = 0;
    for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
        const Vec3 at = ahead(0, 1800);
        setUpCarrier(at);
        standAt(keeper(), {at.x + 336, 0, at.z}, upfield() + kHalfTurn);
        settle(MentalityAllOutDefence, 2);
        ASSERT_EQ(playerdistance(carrier(), keeper()), 336);
        ASSERT_GT(bestShot(measureShot()), 0);
        seedmatchrandom(seed);
        if (decide() == Outcome::Shot) ++shots;
    }
    EXPECT_LT(shots, kSeeds);
    EXPECT_GE(shots, kSeeds * 3 / 4);
}

// Through on goal with the goalkeeper on his limit, a carrier nearer the centre of the goal than half the area's depth
// (432, measured octagonally) makes two draws before he shoots, and one at 432 or beyond makes only one: at the same
// seed, with the same shot, the nearer decision takes one draw more.
TEST_F(CarrierChoices, ThroughOnGoalCloseInDrawsOnceMoreOverHisShot) {
    constexpr struct {
        const char* name;
        int32_t fromLine;
        int32_t keeperSide;  // he stands square of the carrier, on this side
    } kCases[] = {{"a unit inside half the area's depth", 431, 1},
                  {"on half the area's depth", 432, 1},
                  {"a unit inside, keeper on the other side", 431, -1},
                  {"on it, keeper on the other side", 432, -1}};
    int32_t draws[4] = {};
    for (size_t row = 0; row < std::size(kCases); ++row) {
        const auto& c = kCases[row];
        SCOPED_TRACE(c.name);
        const Vec3 at = ahead(0, kHalfLength - c.fromLine);
        setUpCarrier(at);
        ASSERT_EQ(pitch.halflength, kHalfLength);
        standAt(keeper(), {at.x + 336 * c.keeperSide, 0, at.z}, upfield() + kHalfTurn);
        settle(MentalityAllOutDefence, 2);
        ASSERT_EQ(playerdistance(carrier(), keeper()), 336);
        ASSERT_GT(bestShot(measureShot()), 0);
        Outcome outcome = Outcome::Other;
        draws[row] = drawsTaken([&] { outcome = decide(); });
        EXPECT_STREQ(outcomeName(outcome), outcomeName(Outcome::Shot));
    }
    EXPECT_EQ(draws[0], draws[1] + 1);
    EXPECT_EQ(draws[2], draws[3] + 1);
}

// A shot is played as the rating aimed it: one that beats the goalkeeper low (a kick value of 0) goes as a ground pass
// along the floor; one lofted over him keeps its apex; one that does not reckon with him keeps its kick value of -1.
// The last two are struck as shots. The strike raises a lofted apex to at least the aiming point's height + 16, but
// no rated shot can need that: a lofted shot is longer than 768, so its kick value is at least (769 >> 4) + 205 = 253,
// while its point is at the placed height, at most 88 + 15 = 103. So here the apex is the kick value itself, and the
// rows check that the ratings keep to those bounds.
TEST_F(CarrierChoices, AShotIsStruckAsItsRatingAimedIt) {
    enum Class { Low, Lofted, Plain };
    int32_t seen[3] = {};
    constexpr int32_t kKeeperOut[] = {120, 250, 400, 500, 900};
    for (const int32_t keeperOut : kKeeperOut) {
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            setUpCarrier(ahead(0, kHalfLength - 1400));
            standAt(keeper(), ahead(0, kHalfLength - 1400 + keeperOut), upfield() + kHalfTurn);
            settle(MentalityAllOutDefence, 2);
            us().runner = &carrier();
            seedmatchrandom(seed);
            const ShotRatings shots = SHOT_options(carrier());
            const ShotOption& shot = shots.options[shots.best];
            if (shot.score <= 0) continue;
            SCOPED_TRACE(testing::Message() << "keeper " << keeperOut << " out, seed " << seed << ", kick value "
                                            << shot.keeperbeat << ", point height " << shot.point.y);
            seedmatchrandom(seed);
            ASSERT_STREQ(outcomeName(decide()), outcomeName(Outcome::Shot));
            const PendingStrike& strike = carrier().pendingstrike;
            if (shot.keeperbeat == 0) {
                ++seen[Low];
                EXPECT_EQ(strike.strikeKind, StrikeKind::GroundPass);
                EXPECT_EQ(strike.kickParam, 0);
            } else {
                ++seen[shot.keeperbeat > 0 ? Lofted : Plain];
                EXPECT_EQ(strike.strikeKind, StrikeKind::Shot);
                EXPECT_EQ(strike.kickParam, shot.keeperbeat);
                if (shot.keeperbeat > 0) {
                    EXPECT_GE(shot.keeperbeat, 253);
                    EXPECT_LE(shot.point.y, 103);
                }
            }
        }
    }
    // Every kind of shot must have come up, or the rows prove nothing.
    EXPECT_GT(seen[Low], 0);
    EXPECT_GT(seen[Lofted], 0);
    EXPECT_GT(seen[Plain], 0);
}

// Through on goal with the goalkeeper far away, the carrier runs at the centre of the goal and becomes the team's
// through player; he sprints only short of the final third and only on the higher levels. In his own half nobody is
// through on goal, and he dribbles straight upfield.
TEST_F(CarrierChoices, BreakawayRunsAtTheGoalAndSprintsOnlyShortOfTheFinalThird) {
    constexpr struct {
        const char* name;
        int32_t x;
        int32_t depth;
        int32_t markingMode;
        bool through;
        bool sprints;
    } kCases[] = {
        {"in midfield on a higher level", 600, 400, 1, true, true},
        {"in midfield on the lowest level", 600, 400, 0, true, false},
        {"on the top level", -600, 800, 2, true, true},
        {"in the final third", 600, 1400, 1, true, false},
        {"in his own half", 600, -400, 1, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 at = ahead(c.x, c.depth);
        setUpCarrier(at);
        settle(MentalityBalanced, c.markingMode);
        us().teamflags.set(TeamFlag::WingAttack);
        EXPECT_STREQ(outcomeName(decide()), outcomeName(Outcome::Dribble));
        EXPECT_EQ(us().throughPlayer, c.through ? &carrier() : nullptr);
        EXPECT_EQ(us().teamflags.has(TeamFlag::WingAttack), !c.through);
        const Vec3 goalCentre = ahead(0, pitch.halflength);
        const int32_t expected = c.through ? vectorangle(goalCentre.x - at.x, goalCentre.z - at.z) : upfield();
        EXPECT_LE(anglebetween(dribblestate.direction.angle, expected), 2)
            << "ran at " << dribblestate.direction.angle << " instead of " << expected;
        EXPECT_EQ(PLAYER_issprinting(carrier()), c.sprints);
        if (!c.sprints) {
            EXPECT_EQ(dribblestate.direction.length, 24);
        }
        EXPECT_EQ(dribblestate.decisions, 1);
    }
}

// With an opponent ahead, nobody chasing and nobody to pass to, the carrier dribbles straight upfield. The decision
// draws once for holding the ball up (not in his own penalty area), once for the depth of a wing cross, and once for
// his patience in the opponents' half.
TEST_F(CarrierChoices, DribblesUpfieldAndDrawsOnlyWhatTheDecisionNeeds) {
    constexpr struct {
        const char* name;
        int32_t depth;
        int32_t draws;
    } kCases[] = {
        {"in his own penalty area", -2500, 1},  // the wing depth only
        {"in his own half", -600, 2},           // and the hold-up draw
        {"in the opponents' half", 600, 3},     // and the patience
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 at = ahead(0, c.depth);
        setUpCarrier(at);
        blockBreakaway(ahead(0, c.depth + 600));
        settle(MentalityBalanced, 0);
        bool committed = true;
        EXPECT_EQ(drawsTaken([&] { committed = AI_carrierdecision(carrier()); }), c.draws);
        EXPECT_FALSE(committed);
        EXPECT_LE(anglebetween(dribblestate.direction.angle, upfield()), 1);
        EXPECT_EQ(dribblestate.direction.length, 24);
        EXPECT_EQ(dribblestate.decisions, 1);
        EXPECT_EQ(us().passTarget, nullptr);
    }
}

// A side short of men goal-side holds the ball up: with two level with the ball only when outnumbered by more than four
// and on an odd draw; never with the ball in his own penalty area.
TEST_F(CarrierChoices, HoldsTheBallUpOnlyByTheRulesOfTheOutnumbered) {
    const struct {
        const char* name;
        int32_t level;
        int32_t goalSide;  // of the opponents
        bool oddDraw;
        bool inOwnArea;
        bool holds;
    } kCases[] = {
        {"two level, outnumbered by five, an odd draw", 2, 7, true, false, true},
        {"two level, outnumbered by five, an even draw", 2, 7, false, false, false},
        {"two level, outnumbered by four", 2, 6, true, false, false},
        {"the same with the ball in his own area", 2, 7, true, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 at = c.inOwnArea ? ahead(0, 100 - pitch.halflength) : ahead(0, 600);
        setUpCarrier(at);
        us().levelCount = c.level;
        them().goalSideCount = c.goalSide;
        uint32_t seed = 0;
        for (;; ++seed) {
            seedmatchrandom(seed);
            if (((matchrandom() & 1) != 0) == c.oddDraw) break;
        }
        seedmatchrandom(seed);
        EXPECT_EQ(shouldHoldUp(carrier()), c.holds);
    }
}

}  // namespace
