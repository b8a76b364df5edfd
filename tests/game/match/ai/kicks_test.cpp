// Kicks that a computer player chooses away from his feet: a header pass aimed again at the moment it is met, and a
// shot first time.
#include <array>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/decision_rules.h"
#include "game/match/ai/shot_options.h"
#include "game/match/ball/ball.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Kicks : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
    }

    static MatchPlayer& kicker() { return player(0, 6); }
    static MatchPlayer& receiver() { return player(0, kStriker); }

    static void settle() {
        for (int tick = 0; tick < 11; ++tick) advance(1);
        kicker().mover.heading = kicker().mover.facing = 0;
        receiver().mover.toBall.length = 0;
        receiver().movetarget = receiver().pos();
    }
};

// A first-time shot from outside the area needs a score of half the plain threshold and 30 more (102 for a balanced
// team), 8 less for each level that the team marks below the tightest. A shot that scores 95 is struck by a team that
// marks loosely or middlingly (86, 94), not by one that marks tightly. An attacking team needs 95 less 8 for middling
// marking: a shot of 87 from further out reaches it, and is struck.
TEST_F(Kicks, AFirstTimeShotIsStruckAtTheScoreThatTheMarkingAllows) {
    constexpr struct {
        const char* name;
        int32_t marking;
        Mentality mentality;
        int32_t out;  // from the goal line
        int32_t score;
        bool shoots;
    } kCases[] = {
        {"balanced, marking loosely: 86", 0, MentalityBalanced, 1000, 95, true},
        {"balanced, marking middlingly: 94", 1, MentalityBalanced, 1000, 95, true},
        {"balanced, marking tightly: 102", 2, MentalityBalanced, 1000, 95, false},
        {"attacking, marking middlingly: 87, reached", 1, MentalityAttacking, 1450, 87, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(kicker(), {0, 0, pitch.halflength - c.out});
        BALL_place(kicker().pos() + Vec3{0, 0, 20});
        settle();
        kicker().mover.facing = 400;  // turned away from the goal, so that the shot is only fair
        kicker().attributes->skill10 = kPlainSkill;
        matchteams[0].markingMode = c.marking;
        matchteams[0].mentality = c.mentality;
        const ShotRatings rated = SHOT_options(kicker());
        ASSERT_EQ(rated.options[rated.best].score, c.score);

        const bool kicked = AI_firsttimekick(kicker(), kLowDropHeight);
        EXPECT_EQ(kicked && kicker().pendingstrike.target.z == pitch.halflength, c.shoots);
    }
}

// A first-time pass along the ground is given a lift of a thirty-second and a hundred-and-twenty-eighth of its length
// (a pass of 1000 gets 31 + 7 = 38).
TEST_F(Kicks, AFirstTimeGroundPassIsLiftedByItsLength) {
    standAt(kicker(), {0, 0, -500});
    standAt(receiver(), {0, 0, 500});
    BALL_place(kicker().pos() + Vec3{0, 0, 20});
    settle();
    kicker().attributes->skill10 = kPlainSkill;
    matchteams[0].markingMode = 2;
    matchteams[0].mentality = MentalityBalanced;

    ASSERT_TRUE(AI_firsttimekick(kicker(), kLowDropHeight));
    EXPECT_EQ(matchteams[0].passTarget, &receiver());
    ASSERT_EQ(kicker().pendingstrike.vector.length, 1000);
    EXPECT_EQ(kicker().pendingstrike.kickParam, 38);
    EXPECT_EQ(kicker().pendingstrike.spin, 0) << "a first-time ball is queued without spin";
}

// A forward pass first time needs the first threshold (115 for a team that marks middlingly); one that reaches only
// the second (100) is played when he holds the ball up (outnumbered: nobody of his level with the ball against ten
// goal-side) and the chaser is within 288 of him. Level with the ball six of eleven, he does not hold it up.
TEST_F(Kicks, AFairForwardPassIsPlayedFirstTimeOnlyWhenHeldUpAndPressed) {
    const struct {
        const char* name;
        int32_t chaserOff;
        int32_t level;  // of his team, with the ball
        bool passes;
    } kCases[] = {
        {"held up, the chaser 287 off", 287, 0, true},
        {"held up, the chaser 288 off", 288, 0, false},
        {"six level with the ball, the chaser 200 off", 200, 6, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(kicker(), {0, 0, -1500});
        standAt(receiver(), {0, 0, -500});
        standAt(player(1, 5), kicker().pos() + Vec3{0, 0, -c.chaserOff});
        BALL_place(kicker().pos() + Vec3{0, 0, 20});
        settle();
        kicker().attributes->skill10 = kPlainSkill;
        matchteams[0].markingMode = 1;
        matchteams[0].mentality = MentalityBalanced;
        matchteams[0].levelCount = c.level;
        matchteams[1].goalSideCount = 10;
        matchteams[1].chaser = &player(1, 5);
        ASSERT_EQ(ratePassesFromHere(kicker()).options[receiver().number].score, 114);
        seedmatchrandom(7);

        const bool kicked = AI_firsttimekick(kicker(), kLowDropHeight);
        EXPECT_EQ(kicked && matchteams[0].passTarget == &receiver(), c.passes);
    }
}

// A first-time ball at head height is headed: standing when he is on the ground, jumping when he is off it at all.
TEST_F(Kicks, AFirstTimeHeaderJumpsOnlyFromOffTheGround) {
    for (const int32_t height : {0, 1}) {
        SCOPED_TRACE(height);
        standAt(kicker(), {0, 0, -500});
        standAt(receiver(), {0, 0, 500});
        BALL_place(kicker().pos() + Vec3{0, 120, 20});
        settle();
        kicker().mover.pos.y = height;
        kicker().attributes->skill10 = kPlainSkill;
        matchteams[0].markingMode = 2;
        matchteams[0].mentality = MentalityBalanced;

        ASSERT_TRUE(AI_firsttimekick(kicker(), 120));
        ASSERT_EQ(kicker().pendingstrike.strikeKind, StrikeKind::Header);
        const MoveId move = kicker().pendingstrike.move;
        EXPECT_EQ(move == MoveId::StandingHeader, height == 0) << static_cast<int>(move);
    }
}

// A header pass that must go over somebody is lifted by an eighth of its length and 142 more: with an opponent near
// the way to a team-mate 1200 upfield, a pass of 1200 gets 150 + 142 = 292.
TEST_F(Kicks, ALoftedHeaderPassIsLiftedByAnEighthOfItsLength) {
    standAt(kicker(), {0, 0, -500});
    standAt(receiver(), {0, 0, 700});
    standAt(player(1, 5), {85, 0, -302});
    settle();
    BALL_place({0, 160, -490});
    ball.holder = nullptr;
    ball.highdropposition = {0, 0, -500};
    ball.highdropstep = ball.nowstep + 40;
    matchteams[0].markingMode = 2;

    AI_headerdecision(kicker());
    ASSERT_EQ(matchteams[0].passTarget, &receiver());
    ASSERT_EQ(kicker().pendingstrike.vector.length, 1200);
    EXPECT_EQ(kicker().pendingstrike.kickParam, 292);
    EXPECT_EQ(kicker().pendingstrike.spin, 0) << "a header is queued without spin";
}

// With nobody near the way, the same header pass goes without a lift.
TEST_F(Kicks, AHeaderPassWithAClearWayIsNotLifted) {
    standAt(kicker(), {0, 0, -500});
    standAt(receiver(), {0, 0, 700});
    settle();
    BALL_place({0, 160, -490});
    ball.holder = nullptr;
    ball.highdropposition = {0, 0, -500};
    ball.highdropstep = ball.nowstep + 40;
    matchteams[0].markingMode = 2;

    AI_headerdecision(kicker());
    ASSERT_EQ(matchteams[0].passTarget, &receiver());
    ASSERT_EQ(kicker().pendingstrike.vector.length, 1200);
    EXPECT_EQ(kicker().pendingstrike.kickParam, 0);
}

// A first-time ball from the wing is crossed (aimed 192 beyond the forward team-mate, straight up the pitch) only
// from beyond a depth drawn in steps of 16 from 240 short of the goal line (496 is a step). Two depths between the
// same pair of steps cross for the same draws: one on a step and one 15 short of it (a player on a step is not
// beyond it), and one a unit beyond a step and one on the next step.
TEST_F(Kicks, AFirstTimeCrossComesOnlyFromBeyondTheDrawnDepth) {
    constexpr uint32_t kSeeds = 400;
    const struct {
        const char* name;
        std::array<int32_t, 2> short_;  // of the goal line
    } kPairs[] = {{"on a step, 15 short of it", {496, 511}}, {"a unit beyond a step, on the next", {495, 480}}};
    for (const auto& pair : kPairs) {
        uint32_t crossed = 0;
        for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
            bool crosses[2] = {};
            for (int32_t at = 0; at < 2; ++at) {
                SCOPED_TRACE(testing::Message() << pair.name << ", seed " << seed << ", " << pair.short_[at]);
                matchteams[0].runner = nullptr;
                standAt(kicker(), {1700, 0, pitch.halflength - pair.short_[at]});
                standAt(receiver(), {0, 0, pitch.halflength - 300});
                BALL_place(kicker().pos() + Vec3{0, 0, 20});
                settle();
                kicker().attributes->skill10 = kPlainSkill;
                matchteams[0].markingMode = 2;
                matchteams[0].mentality = MentalityBalanced;
                seedmatchrandom(seed);
                ASSERT_TRUE(AI_firsttimekick(kicker(), kLowDropHeight));
                const int32_t aimedZ = kicker().pos().z + kicker().pendingstrike.vector.dz;
                crosses[at] = aimedZ > receiver().pos().z + 100;
                if (crosses[at]) {
                    EXPECT_EQ(kicker().pos().x + kicker().pendingstrike.vector.dx, receiver().pos().x)
                        << "the cross is led along the pitch only";
                }
            }
            EXPECT_EQ(crosses[0], crosses[1]) << pair.name << ", seed " << seed;
            if (crosses[0]) ++crossed;
        }
        EXPECT_GT(crossed, 0u);
        EXPECT_LT(crossed, kSeeds);
    }
}

// The drawn depth runs from 2592 down to 1744 (the draw is taken mod 54), and from beyond 2400 (the penalty line and
// half the area's depth) a first-time ball from the wing is crossed whatever the draw. The runs go through every
// seed eight times over, so that every depth is drawn.
TEST_F(Kicks, AFirstTimeCrossDepthIsDrawnBetween1744And2592) {
    constexpr uint32_t kRuns = 8 * 128;
    enum class Crosses { Never, Sometimes, Always };
    const struct {
        const char* name;
        int32_t depth;
        Crosses crosses;
    } kCases[] = {
        {"on the shallowest drawn depth", 1744, Crosses::Never},
        {"a unit beyond it", 1745, Crosses::Sometimes},
        {"at 2400 the draw still decides", 2400, Crosses::Sometimes},
        {"beyond 2400", 2401, Crosses::Always},
    };
    for (const auto& c : kCases) {
        uint32_t crossed = 0;
        for (uint32_t run = 0; run < kRuns; ++run) {
            SCOPED_TRACE(testing::Message() << c.name << ", run " << run);
            matchteams[0].runner = nullptr;
            standAt(kicker(), {1700, 0, c.depth});
            standAt(receiver(), {0, 0, pitch.halflength - 300});
            BALL_place(kicker().pos() + Vec3{0, 0, 20});
            settle();
            kicker().attributes->skill10 = kPlainSkill;
            matchteams[0].markingMode = 2;
            matchteams[0].mentality = MentalityBalanced;
            seedRun(run);
            const bool kicked = AI_firsttimekick(kicker(), kLowDropHeight);
            const int32_t aimedZ = kicker().pos().z + kicker().pendingstrike.vector.dz;
            if (kicked && aimedZ > receiver().pos().z + 100) ++crossed;
        }
        SCOPED_TRACE(c.name);
        switch (c.crosses) {
            case Crosses::Never: EXPECT_EQ(crossed, 0u); break;
            case Crosses::Sometimes:
                EXPECT_GT(crossed, 0u);
                EXPECT_LT(crossed, kRuns);
                break;
            case Crosses::Always: EXPECT_EQ(crossed, kRuns); break;
        }
    }
}

// A first-time cross from the wing is led 192 beyond the forward team-mate towards the goal line. Shorter than 720,
// it goes instead to the team-mate nearest the opposing penalty spot, when he stands within 960 of it: led 192 beyond
// him and lifted by an eighth of that length and 114 more. A cross of 720 or more goes to no one in particular. The
// carrier stands wide of the area at (1200, half length - 192).
TEST_F(Kicks, AShortFirstTimeCrossGoesToTheManByThePenaltySpot) {
    enum Target { Nobody, Forward, BySpot };
    const struct {
        const char* name;
        Vec3 forward;      // from the goal line's centre: x, and z short of the line
        int32_t fromSpot;  // of the other team-mate, straight back from the spot towards the halfway line
        bool kicks;
        Target target;
        int32_t dx, dz, kickValue;
    } kCases[] = {
        // Led to z 1488 (1344 short of the line): 1200 + 1152 - 576 = 1776 octagonally, 222 + 114 = 336.
        {"the man by the spot is 960 from it", {1000, 0, 82}, 960, true, BySpot, -1200, -1152, 336},
        // The forward man is nearest the spot himself (about 577 from it): 719 is short, and the lift 89 + 114 is
        // raised to the least cross apex of 228.
        {"a cross of 719 is short", {481, 0, 384}, 960, true, Forward, -719, 0, 228},
        {"a cross of 720 is not", {480, 0, 384}, 960, true, Nobody, -720, 0, 228},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchteams[0].runner = nullptr;
        matchteams[0].passTarget = nullptr;
        const Vec3 spot = {0, 0, pitch.halflength - 576};
        standAt(kicker(), {1200, 0, pitch.halflength - 192});  // beyond 2400, so the drawn depth does not matter
        standAt(receiver(), {c.forward.x, 0, pitch.halflength - c.forward.z});  // in the area
        MatchPlayer& bySpot = standAt(player(0, 8), spot - Vec3{0, 0, c.fromSpot});
        BALL_place(kicker().pos() + Vec3{0, 0, 20});
        settle();
        bySpot.mover.toBall.length = 0;
        bySpot.movetarget = bySpot.pos();
        kicker().attributes->skill10 = kPlainSkill;
        matchteams[0].markingMode = 2;
        matchteams[0].mentality = MentalityBalanced;
        ASSERT_EQ(pitch.penaltyspot[1], spot);

        EXPECT_EQ(AI_firsttimekick(kicker(), kLowDropHeight), c.kicks);
        if (!c.kicks) continue;
        const PendingStrike& strike = kicker().pendingstrike;
        const MatchPlayer* const targets[] = {nullptr, &receiver(), &bySpot};
        EXPECT_EQ(matchteams[0].passTarget, targets[c.target]);
        EXPECT_EQ(strike.vector.dx, c.dx);
        EXPECT_EQ(strike.vector.dz, c.dz);
        if (c.target != Nobody) {
            EXPECT_EQ(strike.kickParam, c.kickValue);
        } else {
            EXPECT_GE(strike.kickParam, c.kickValue);  // the forward option's own blockmark, at least 228
        }
    }
}

}  // namespace
