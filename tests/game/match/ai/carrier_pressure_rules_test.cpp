// A computer carrier with a chaser right on the ball: what he does while that chaser is in the middle of a standing
// or lunging tackle, and why a body check does not count as one.
#include <gtest/gtest.h>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/decision_rules.h"
#include "game/match/ai/pass_options.h"
#include "game/match/ball/ball.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/dribble.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int32_t kMate = 7;

// The first row of the challenge table played in that manner.
int32_t challengeRowOf(ChallengeMode kind) {
    for (int32_t row = 0; row < 12; ++row) {
        if (CHAL_row(row).kind == kind) return row;
    }
    ADD_FAILURE() << "no challenge row of kind " << static_cast<int>(kind);
    return 0;
}

class CarrierPressure : public BallPlayTest {
protected:
    static MatchPlayer& carrier() { return player(0, kStriker); }
    static MatchPlayer& chaser() { return player(1, kStriker); }
    static MatchPlayer& mate() { return player(0, kMate); }

    // Everybody else stands off the pitch, where nobody passes to him and nobody is in the way.
    void clearThePitch() {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
    }

    // The carrier on the ball at `z` on the centre line of the pitch, running upfield, with the chaser 200 straight
    // ahead of him coming back at him, and one team-mate at `matePoint`.
    void pressed(int32_t z, int32_t markingMode, const Vec3& matePoint) {
        clearThePitch();
        MatchPlayer& p = carrier();
        standAt(p, {0, 0, z}, 0);
        BALL_place({0, 0, z});
        BALL_takepossession(p, false);
        standAt(chaser(), {0, 0, z + 200}, 512);
        standAt(mate(), matePoint, 0);
        for (int tick = 0; tick < 11; ++tick) advance(1);
        p.mover.heading = p.mover.facing = 0;
        p.mover.previousBallDistance = p.mover.toBall.length;
        mate().mover.toBall.length = 0;
        mate().movetarget = mate().pos();
        matchteams[0].markingMode = markingMode;
        matchteams[0].caller = nullptr;
        matchteams[0].runner = nullptr;
        matchteams[0].lastDefender = nullptr;
        matchteams[1].chaser = &chaser();
        // Enough players level with the ball that he never holds it up, and nobody goal-side of it.
        matchteams[0].levelCount = matchteams[0].playerCount;
        matchteams[1].goalSideCount = 0;
        enginestate.possessionticks = 0;
        dribblestate.decisions = 0;
    }

    // The chaser is in a tackle of that kind, this far from the ball.
    static void chaserTackles(ChallengeMode kind, int32_t ballDistance) {
        MatchPlayer& c = chaser();
        PLAYER_setaction(c, ACT_CHALLENGE);
        c.actionvariant = challengeRowOf(kind);
        c.mover.toBall.length = ballDistance;
        ASSERT_EQ(CHAL_currentkind(c), kind);
    }

    struct Scene {
        int32_t z;
        int32_t markingMode;
        ChallengeMode kind;
        int32_t ballDistance;
    };

    // The carrier's facing (his heading stays upfield) moves how well he can pass.
    void setScene(const Scene& scene, const Vec3& matePoint, int32_t facing) {
        pressed(scene.z, scene.markingMode, matePoint);
        carrier().mover.facing = facing;
        chaserTackles(scene.kind, scene.ballDistance);
    }

    // Leaves the scene set with the mate where his pass is of that kind and scores lo..hi. Only the set-up is
    // searched; what the carrier then does comes from the rule.
    bool placeMate(const Scene& scene, PassWay way, int32_t lo, int32_t hi) {
        for (const int32_t facing : {0, 96, 192, 288}) {
            for (int32_t dz = -200; dz <= 2400; dz += 200) {
                for (int32_t x = 0; x <= 1800; x += 300) {
                    const Vec3 point{x, 0, scene.z + dz};
                    setScene(scene, point, facing);
                    const PassRatings ratings = ratePassesFromHere(carrier());
                    const PassOption& option = ratings.options[kMate];
                    if (option.kind == way && option.score >= lo && option.score <= hi) {
                        setScene(scene, point, facing);
                        return true;
                    }
                }
            }
        }
        return false;
    }

    struct Outcome {
        bool committed;
        bool passedToMate;
        int32_t decisions;
    };

    static Outcome decide() {
        seedmatchrandom(5);
        const bool committed = AI_carrierdecision(carrier());
        return {committed, matchteams[0].passTarget == &mate() && carrier().action == ACT_KICK, dribblestate.decisions};
    }
};

// Thresholds as the text gives them: the most skilful level asks 85, 70, 60; the others 30 more each.
constexpr int32_t kLeastScore[3] = {90, 90, 60};
constexpr int32_t kGood[3] = {115, 115, 85};

// A pass is a kick to the mate that leaves the dribble count alone; dribbling on counts one decision more.
constexpr struct {
    const char* name;
    int32_t z;
    int32_t markingMode;
    ChallengeMode kind;
    int32_t ballDistance;
    PassWay mateWay;
    bool mateAtLeast;  // the mate's pass scores at least the least threshold, else above 0 but below it
    bool passes;
} kStandingChallengeCases[] = {
    {"a standing tackle a unit inside 288 brings the forward pass", -400, 2, ChallengeMode::Standing, 287, PassForward,
     true, true},
    {"a lunging tackle a unit inside 288 brings the forward pass", -400, 2, ChallengeMode::Lunging, 287, PassForward,
     true, true},
    {"a less skilful team passes forward too, on its own thresholds", -400, 1, ChallengeMode::Standing, 287,
     PassForward, true, true},
    {"a standing tackle from 288 away leaves him dribbling", -400, 2, ChallengeMode::Standing, 288, PassForward, true,
     false},
    {"a body check is no standing tackle: he dribbles on", -400, 2, ChallengeMode::BodyCheck, 287, PassForward, true,
     false},
    {"with no forward pass worth the least he plays it square", -400, 2, ChallengeMode::Standing, 287, PassSquare, true,
     true},
    // Read literally: a forward score below the least hands the pass check the square option, and with none there
    // the score is 0, so with nobody goal-side he dribbles.
    {"a forward pass below the least is not played when nobody is square", -400, 1, ChallengeMode::Standing, 287,
     PassForward, false, false},
    {"in his own third the chaser's distance does not matter: he passes", -1200, 2, ChallengeMode::Standing, 300,
     PassForward, true, true},
    {"outside his own third a chaser 300 off leaves him dribbling", -400, 2, ChallengeMode::Standing, 300, PassForward,
     true, false},
};

TEST_F(CarrierPressure, AnswersAStandingTackleByTheText) {
    for (const auto& c : kStandingChallengeCases) {
        SCOPED_TRACE(c.name);
        const Scene scene{c.z, c.markingMode, c.kind, c.ballDistance};
        const int32_t least = kLeastScore[c.markingMode];
        const int32_t lo = c.mateAtLeast ? least : 1;
        const int32_t hi = c.mateWay == PassSquare ? 400 : c.mateAtLeast ? kGood[c.markingMode] - 1 : least - 1;
        ASSERT_TRUE(placeMate(scene, c.mateWay, lo, hi)) << "no spot for the mate";
        const Outcome outcome = decide();
        EXPECT_EQ(outcome.passedToMate, c.passes);
        EXPECT_EQ(outcome.decisions, c.passes ? 0 : 1);
        if (c.passes) {
            EXPECT_TRUE(outcome.committed);
        }
    }
}

// The least skilful team flips a coin before it passes: over many seeds he passes some times and dribbles others.
TEST_F(CarrierPressure, TheLeastSkilfulTeamSometimesDribblesOutOfAStandingTackle) {
    const Scene scene{-400, 0, ChallengeMode::Standing, 287};
    int32_t passes = 0;
    for (uint32_t seed = 0; seed < 64; ++seed) {
        ASSERT_TRUE(placeMate(scene, PassForward, kLeastScore[0], kGood[0] - 1));
        seedmatchrandom(seed);
        AI_carrierdecision(carrier());
        if (matchteams[0].passTarget == &mate() && carrier().action == ACT_KICK) ++passes;
    }
    EXPECT_GT(passes, 12);
    EXPECT_LT(passes, 52);
}

}  // namespace
