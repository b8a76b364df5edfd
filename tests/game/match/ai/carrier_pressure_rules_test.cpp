// A computer carrier with a chaser close to the ball: his answer to a standing or lunging tackle (a body check is
// none), his lay-off when facing his own goal, the last resort of a patient dribbler, the knock-on past a lunge, a
// bouncing ball passed on, and the one-two call after a short pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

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
    // Where to look for a team-mate's spot: anywhere, close beside the carrier, or a little farther.
    enum class Reach { Far, Close, Middling };

    static MatchPlayer& carrier() { return player(0, kStriker); }
    static MatchPlayer& chaser() { return player(1, kStriker); }
    static MatchPlayer& mate(int32_t number = kMate) { return player(0, number); }

    struct Scene {
        int32_t z;
        int32_t markingMode;
        std::optional<ChallengeMode> kind;  // the chaser's tackle; none while he only runs at the ball
        int32_t ballDistance;               // the chaser's
        int32_t heading = 0;                // the carrier's; 512 faces his own goal
        int32_t chaserAngle = 0;            // from the carrier to the chaser, 200 away
        int32_t decisions = 0;              // the dribble count before the decision
        int32_t teamstyle = 0;
        bool holdsUp = false;
        std::optional<int32_t> chaserFacing;  // else he faces the carrier
        int32_t ballHeight = 0;
        bool noChaser = false;  // the chaser stands where he does, but the opponents name none
        uint32_t possessionTicks = 0;
    };

    // Everybody else stands off the pitch, where nobody passes to him and nobody is in the way.
    void clearThePitch() {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
    }

    // The carrier on the ball at `z` on the centre line of the pitch, with the chaser 200 from him and the placed
    // team-mates where they are asked to be.
    void setScene(const Scene& scene, int32_t facing) {
        clearThePitch();
        MatchPlayer& p = carrier();
        const Vec3 at{0, 0, scene.z};
        standAt(p, at, scene.heading);
        BALL_place(at);
        BALL_takepossession(p, false);
        standAt(chaser(), pointatangle(at, 200, scene.chaserAngle), scene.chaserAngle + 512);
        for (const auto& [number, point] : placed_) standAt(mate(number), point, 0);
        for (int tick = 0; tick < 11; ++tick) advance(1);
        p.mover.heading = scene.heading;
        p.mover.facing = scene.heading + facing;
        p.mover.previousBallDistance = p.mover.toBall.length;
        if (scene.chaserFacing) chaser().mover.facing = chaser().mover.heading = *scene.chaserFacing;
        p.attributes->skill11 = kSkillOfPatienceThree;
        for (const auto& placed : placed_) {
            mate(placed.first).mover.toBall.length = 0;
            mate(placed.first).movetarget = mate(placed.first).pos();
        }
        MatchTeam& team = matchteams[0];
        team.markingMode = scene.markingMode;
        team.teamstyle = scene.teamstyle;
        team.caller = nullptr;
        team.runner = nullptr;
        team.lastDefender = nullptr;
        matchteams[1].chaser = &chaser();
        // Holding up: nobody of ours level with the ball and most of theirs goal-side of it, so that all but one in
        // 128 draws set it. Otherwise enough of ours level that nothing sets it.
        team.levelCount = scene.holdsUp ? 0 : team.playerCount;
        matchteams[1].goalSideCount = scene.holdsUp ? 10 : 0;
        enginestate.possessionticks = scene.possessionTicks;
        dribblestate.decisions = scene.decisions;
        if (scene.kind) {
            PLAYER_setaction(chaser(), ACT_CHALLENGE);
            chaser().actionvariant = challengeRowOf(*scene.kind);
            ASSERT_EQ(CHAL_currentkind(chaser()), *scene.kind);
        }
        chaser().mover.toBall.length = scene.ballDistance;
        ball.position.y = scene.ballHeight;
        if (scene.noChaser) matchteams[1].chaser = nullptr;
    }

    // Places one more team-mate where his pass is of that kind and scores lo..hi, and leaves the scene set. Only the
    // set-up is searched; what the carrier then does comes from the rule. The carrier's facing (his heading stays)
    // moves how well he passes, so it is searched for the first mate only.
    bool placeMate(const Scene& scene, int32_t number, PassWay way, int32_t lo, int32_t hi, Reach reach = Reach::Far,
                   bool ground = false) {
        const bool near = reach != Reach::Far;
        const int32_t span = reach == Reach::Middling ? 440 : 240;
        const bool first = placed_.empty();
        placed_.push_back({number, {}});
        const auto facings = first ? std::vector<int32_t>{0, 96, 192, 288} : std::vector<int32_t>{facing_};
        for (const int32_t facing : facings) {
            const int32_t step = near ? 40 : 1;
            for (int32_t dz = near ? -120 : -1400; dz <= (near ? span : 2400); dz += near ? step : 200) {
                for (int32_t x = near ? -span : -1800; x <= (near ? span : 1800); x += near ? step : 300) {
                    placed_.back().second = {x, 0, scene.z + dz};
                    if (!farFromOthers(near)) continue;
                    if (reach == Reach::Middling && vectordistance(placed_.back().second, {0, 0, scene.z}) < 280)
                        continue;
                    setScene(scene, facing);
                    const PassOption option = ratePassesFromHere(carrier()).options[number];
                    if (option.kind == way && option.score >= lo && option.score <= hi &&
                        (!ground || option.blockmark == 0)) {
                        facing_ = facing;
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Mates who stand together, or on the carrier or the chaser, would rate for each other.
    bool farFromOthers(bool near) const {
        const Vec3& point = placed_.back().second;
        const int32_t clear = near ? 80 : 400;
        if (std::abs(point.x) < clear && std::abs(point.z - carrier().pos().z) < clear) return false;
        for (size_t each = 0; each + 1 < placed_.size(); ++each) {
            if (vectordistance(point, placed_[each].second) < 600) return false;
        }
        return true;
    }

    void clearMates() { placed_.clear(); }
    // One more team-mate exactly there, with no search; the scene is then set with the carrier facing upfield.
    void placeMateAt(const Scene& scene, int32_t number, const Vec3& point) {
        placed_.push_back({number, point});
        setScene(scene, 0);
    }
    int32_t facingFound() const { return facing_; }

    struct Outcome {
        bool committed;
        int32_t passedTo;  // the shirt of the team-mate he kicked to, -1 when he passed to nobody
        int32_t decisions;
    };

    static Outcome decide(uint32_t seed = 5) {
        seedmatchrandom(seed);
        const bool committed = AI_carrierdecision(carrier());
        int32_t passedTo = -1;
        for (int32_t number = 0; number < 11; ++number) {
            if (matchteams[0].passTarget == &mate(number) && carrier().action == ACT_KICK) passedTo = number;
        }
        return {committed, passedTo, dribblestate.decisions};
    }

    // Skill 4 stands at the same place in the patience table whether it counts from 0 or from 1: 3, doubled to 6
    // below the most skilful level.
    static constexpr int32_t kSkillOfPatienceThree = 4;

private:
    std::vector<std::pair<int32_t, Vec3>> placed_;
    int32_t facing_ = 0;
};

// The pass thresholds (good, fair, least): the most skilful level asks 85, 70, 60; the others 30 more each.
constexpr int32_t kLeastScore[3] = {90, 90, 60};
constexpr int32_t kGood[3] = {115, 115, 85};
constexpr int32_t kFair[3] = {100, 100, 70};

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
    // A forward score below the least hands the pass check the square option, and with none there
    // the score is 0, so with nobody goal-side he dribbles.
    {"a forward pass below the least is not played when nobody is square", -400, 1, ChallengeMode::Standing, 287,
     PassForward, false, false},
    {"in his own third the chaser's distance does not matter: he passes", -1200, 2, ChallengeMode::Standing, 300,
     PassForward, true, true},
    {"outside his own third a chaser 300 off leaves him dribbling", -400, 2, ChallengeMode::Standing, 300, PassForward,
     true, false},
};

TEST_F(CarrierPressure, AnswersAStandingOrLungingTackle) {
    for (const auto& c : kStandingChallengeCases) {
        SCOPED_TRACE(c.name);
        const Scene scene{c.z, c.markingMode, c.kind, c.ballDistance};
        const int32_t least = kLeastScore[c.markingMode];
        const int32_t lo = c.mateAtLeast ? least : 1;
        const int32_t hi = c.mateWay == PassSquare ? 400 : c.mateAtLeast ? kGood[c.markingMode] - 1 : least - 1;
        clearMates();
        ASSERT_TRUE(placeMate(scene, kMate, c.mateWay, lo, hi)) << "no spot for the mate";
        const Outcome outcome = decide();
        EXPECT_EQ(outcome.passedTo, c.passes ? kMate : -1);
        EXPECT_EQ(outcome.decisions, c.passes ? 0 : 1);
        if (c.passes) {
            EXPECT_TRUE(outcome.committed);
        }
    }
}

// The least skilful team flips a coin before it passes: over many seeds he passes some times and dribbles others.
TEST_F(CarrierPressure, TheLeastSkilfulTeamSometimesDribblesOutOfAStandingTackle) {
    const Scene scene{-400, 0, ChallengeMode::Standing, 287};
    ASSERT_TRUE(placeMate(scene, kMate, PassForward, kLeastScore[0], kGood[0] - 1));
    int32_t passes = 0;
    for (uint32_t seed = 0; seed < 64; ++seed) {
        setScene(scene, facingFound());
        if (decide(seed).passedTo == kMate) ++passes;
    }
    EXPECT_GT(passes, 12);
    EXPECT_LT(passes, 52);
}

// Facing his own goal, with the chaser behind him, he lays the ball off. The mates are placed in order, each where
// his pass is of that kind and scores within the range.
struct PlacedMate {
    int32_t number;
    PassWay way;
    int32_t lo;
    int32_t hi;
};

constexpr PlacedMate kSquareFair{7, PassSquare, 70, 400};
constexpr PlacedMate kBackFair{8, PassBack, 70, 84};  // fair, but short of the good threshold
constexpr PlacedMate kBackGood{8, PassBack, 85, 400};

const struct {
    const char* name;
    int32_t heading;
    int32_t chaserAngle;
    int32_t ballDistance;
    bool holdsUp;
    std::vector<PlacedMate> mates;
    int32_t passedTo;  // -1: he keeps the ball
} kLayOffCases[] = {
    {"facing his own goal, chaser behind: the square pass first", 512, 0, 150, false, {kSquareFair, kBackGood}, 7},
    {"holding up, outside his own third: the back pass first", 512, 0, 150, true, {kSquareFair, kBackGood}, 8},
    {"no square pass worth it: the back pass at the fair threshold", 512, 0, 150, false, {kBackFair}, 8},
    {"turned 113 from his own goal he still lays it off", 512 + 113, 0, 250, false, {kBackFair}, 8},
    {"turned 114 from his own goal he keeps it", 512 + 114, 0, 250, false, {kBackFair}, -1},
    {"chaser behind his shoulder, sector 5: lays it off", 512, 128, 250, false, {kBackFair}, 8},
    {"chaser behind his other shoulder, sector 3: lays it off", 512, 896, 250, false, {kBackFair}, 8},
    {"chaser beside him, sector 6: keeps it", 512, 256, 250, false, {kBackFair}, -1},
    {"chaser beside him, sector 2: keeps it", 512, 768, 250, false, {kBackFair}, -1},
};

TEST_F(CarrierPressure, FacingHisOwnGoalLaysTheBallOffSquareFirstThenBack) {
    for (const auto& c : kLayOffCases) {
        SCOPED_TRACE(c.name);
        Scene scene{-400, 2, std::nullopt, c.ballDistance};
        scene.heading = c.heading;
        scene.chaserAngle = c.chaserAngle;
        scene.holdsUp = c.holdsUp;
        clearMates();
        for (const PlacedMate& m : c.mates) {
            ASSERT_TRUE(placeMate(scene, m.number, m.way, m.lo, m.hi)) << "no spot for " << m.number;
        }
        const PassRatings ratings = ratePassesFromHere(carrier());
        for (const PlacedMate& m : c.mates) {
            ASSERT_EQ(ratings.options[m.number].kind, m.way);
            ASSERT_GE(ratings.options[m.number].score, m.lo);
            ASSERT_LE(ratings.options[m.number].score, m.hi);
        }
        if (c.holdsUp) {
            seedmatchrandom(5);
            ASSERT_NE(matchrandom() & 127, 0U) << "this seed would not hold up";
        }
        const Outcome outcome = decide();
        EXPECT_EQ(outcome.passedTo, c.passedTo);
        EXPECT_EQ(outcome.decisions, c.passedTo < 0 ? 1 : 0);
    }
}

// Only the most skilful level lays off every time; the middle one three times in four, the least never.
TEST_F(CarrierPressure, HowOftenAPlayerFacingHisOwnGoalLaysOffGoesBySkill) {
    constexpr struct {
        const char* name;
        int32_t markingMode;
        int32_t least;
        int32_t most;
    } kLevels[] = {
        {"most skilful: always", 2, 128, 128}, {"middle: three in four", 1, 72, 120}, {"least: never", 0, 0, 0}};
    for (const auto& level : kLevels) {
        SCOPED_TRACE(level.name);
        Scene scene{-400, level.markingMode, std::nullopt, 100};
        scene.heading = 512;
        clearMates();
        ASSERT_TRUE(placeMate(scene, 8, PassBack, kFair[level.markingMode], kGood[level.markingMode] - 1));
        int32_t layOffs = 0;
        for (uint32_t seed = 0; seed < 128; ++seed) {
            setScene(scene, facingFound());
            if (decide(seed).passedTo == 8) ++layOffs;
        }
        EXPECT_GE(layOffs, level.least);
        EXPECT_LE(layOffs, level.most);
    }
}

// The last resort, with the chaser close but not tackling and straight ahead, 300 from the ball (beyond the second
// sector table's 288), and patience 3 at the most skilful level, 6 below it.
const struct {
    const char* name;
    int32_t markingMode;
    int32_t teamstyle;
    int32_t decisions;
    std::vector<PlacedMate> mates;
    int32_t passedTo;
} kLastResortCases[] = {
    {"patience above the count: dribbles on past a square pass", 2, 0, 2, {kSquareFair}, -1},
    {"count up to patience: the square pass at the fair threshold", 2, 0, 3, {kSquareFair}, 7},
    {"a square pass short of the fair threshold is not played", 1, 0, 6, {{7, PassSquare, 1, 99}}, -1},
    {"count at patience: no back pass yet", 2, 0, 3, {kBackGood}, -1},
    {"count past patience: the back pass at the good threshold", 2, 0, 4, {kBackGood}, 8},
    {"count past patience: a back pass short of good is not played", 2, 0, 4, {kBackFair}, -1},
    {"a less skilful team is twice as patient: 5 of 6 dribbles on", 1, 0, 5, {{7, PassSquare, 100, 400}}, -1},
    {"a less skilful team is twice as patient: 6 of 6 passes", 1, 0, 6, {{7, PassSquare, 100, 400}}, 7},
    {"pass style 1 divides patience by 8: no patience at all", 1, 1, 0, {{7, PassSquare, 100, 400}}, 7},
};

TEST_F(CarrierPressure, TheLastResortWaitsOutHisPatience) {
    for (const auto& c : kLastResortCases) {
        SCOPED_TRACE(c.name);
        Scene scene{-400, c.markingMode, std::nullopt, 300};
        scene.decisions = c.decisions;
        scene.teamstyle = c.teamstyle;
        clearMates();
        for (const PlacedMate& m : c.mates) {
            ASSERT_TRUE(placeMate(scene, m.number, m.way, m.lo, m.hi)) << "no spot for " << m.number;
        }
        const Outcome outcome = decide();
        EXPECT_EQ(outcome.passedTo, c.passedTo);
        EXPECT_EQ(outcome.decisions, c.passedTo < 0 ? c.decisions + 1 : c.decisions);
    }
}

// Once his patience (3) and 30 ticks more have run out, a carrier turned less than 85 from his own goal plays the
// team's usual choice, here a back pass worth the good threshold. The chaser stands 300 from the ball straight ahead
// of him, so that nothing earlier passes, and otherwise he dribbles on.
TEST_F(CarrierPressure, PastHisPatienceACarrierFacingHisOwnGoalPlaysItOn) {
    constexpr struct {
        const char* name;
        int32_t offOwnGoal;  // his heading from the way to his own goal
        uint32_t possessionTicks;
        bool passes;
    } kCases[] = {
        {"84 off his own goal, 34 ticks on the ball: passes", 84, 34, true},
        {"84 off it the other way: passes", -84, 34, true},
        {"85 off his own goal: dribbles on", 85, 34, false},
        {"85 off it the other way: dribbles on", -85, 34, false},
        {"facing it, but 33 ticks is still within his patience: dribbles on", 0, 33, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Scene scene{-400, 2, std::nullopt, 300};
        scene.heading = 512 + c.offOwnGoal;
        scene.chaserAngle = scene.heading;
        scene.possessionTicks = c.possessionTicks;
        clearMates();
        ASSERT_TRUE(placeMate(scene, kMate, PassBack, kGood[2], 400)) << "no spot for the mate";
        const Outcome outcome = decide();
        EXPECT_EQ(outcome.passedTo, c.passes ? kMate : -1);
        EXPECT_EQ(outcome.decisions, c.passes ? 0 : 1);
    }
}

// A chaser at the second sector table's distance or nearer makes him look for a pass early, one time in sixteen; a
// unit farther away, never.
TEST_F(CarrierPressure, AChaserOnTheBallSometimesCutsHisPatienceShort) {
    constexpr struct {
        const char* name;
        int32_t ballDistance;
        int32_t least;
        int32_t most;
    } kDistances[] = {{"at 288: about one in sixteen", 288, 1, 24}, {"at 289: never", 289, 0, 0}};
    for (const auto& d : kDistances) {
        SCOPED_TRACE(d.name);
        Scene scene{-400, 2, std::nullopt, d.ballDistance};
        scene.decisions = 2;
        clearMates();
        ASSERT_TRUE(placeMate(scene, 7, PassSquare, 70, 400));
        int32_t passes = 0;
        for (uint32_t seed = 0; seed < 128; ++seed) {
            setScene(scene, facingFound());
            if (decide(seed).passedTo == 7) ++passes;
        }
        EXPECT_GE(passes, d.least);
        EXPECT_LE(passes, d.most);
    }
}

// A chaser 200 straight ahead, 288 from the ball, turned across the carrier's path: against a lunge only the
// knock-on fits him, against a block tackle no trick does; facing the carrier, a block tackle meets other tricks.
enum class Answer { KnockOn, OtherTrick, NoTrick };

const struct {
    const char* name;
    ChallengeMode kind;
    int32_t chaserFacing;
    bool holdsBall;
    Answer answer;
} kTrickCases[] = {
    {"a lunge across him is met by the knock-on", ChallengeMode::Lunging, 256, true, Answer::KnockOn},
    {"the knock-on without the ball at his feet reserves nothing", ChallengeMode::Lunging, 256, false, Answer::KnockOn},
    {"a block tackle across him is met by no trick", ChallengeMode::Standing, 256, true, Answer::NoTrick},
    {"a block tackle head-on is met by another trick", ChallengeMode::Standing, 512, true, Answer::OtherTrick},
};

TEST_F(CarrierPressure, TheKnockOnIsAKickOf384AndAnyOtherTrickIsPlayed) {
    for (const auto& c : kTrickCases) {
        SCOPED_TRACE(c.name);
        Scene scene{-400, 2, c.kind, 288};
        scene.chaserFacing = c.chaserFacing;
        scene.decisions = 4;
        clearMates();
        setScene(scene, 0);
        MatchPlayer& p = carrier();
        if (!c.holdsBall) {
            BALL_release(p);
            ball.reservedby = nullptr;
        }
        const Outcome outcome = decide();
        EXPECT_EQ(outcome.committed, c.answer != Answer::NoTrick);
        EXPECT_EQ(outcome.decisions, 5);
        if (c.answer == Answer::NoTrick) {
            EXPECT_EQ(p.trickword, -1);
            EXPECT_NE(p.action, ACT_KICK);
            EXPECT_NE(p.action, ACT_TRICK);
        } else if (c.answer == Answer::KnockOn) {
            EXPECT_EQ(p.trickword, static_cast<int32_t>(MoveId::KnockAndHurdle));
            EXPECT_EQ(p.action, ACT_KICK);
            EXPECT_EQ(p.pendingstrike.strikeKind, StrikeKind::Flick);
            EXPECT_EQ(p.pendingstrike.kickParam, 64);
            EXPECT_EQ(p.pendingstrike.vector.length, 384);
            EXPECT_EQ(p.pendingstrike.vector.angle, 0);
            EXPECT_EQ(ball.reservedby, c.holdsBall ? &p : nullptr);
        } else {
            EXPECT_NE(p.trickword, static_cast<int32_t>(MoveId::KnockAndHurdle));
            EXPECT_NE(p.trickword, -1);
            EXPECT_EQ(p.action, ACT_TRICK);
        }
    }
}

// With no forward pass good enough and nobody chasing, a ball at his feet is dribbled on, but a ball from 114 up
// is played to the team's usual choice.
TEST_F(CarrierPressure, ABouncingBallIsPassedRatherThanDribbled) {
    constexpr struct {
        const char* name;
        int32_t height;
        int32_t passedTo;
    } kHeights[] = {{"113 high: dribbled on", 113, -1}, {"114 high: passed", 114, kMate}};
    for (const auto& h : kHeights) {
        SCOPED_TRACE(h.name);
        Scene scene{-400, 2, std::nullopt, 2400};
        scene.ballHeight = h.height;
        scene.noChaser = true;
        clearMates();
        ASSERT_TRUE(placeMate(scene, kMate, PassForward, kLeastScore[2], kGood[2] - 1));
        const Outcome outcome = decide();
        EXPECT_EQ(outcome.passedTo, h.passedTo);
        EXPECT_EQ(outcome.decisions, h.passedTo < 0 ? 1 : 0);
    }
}

// A computer runner who plays a short ground pass in the opponents' half asks for it back: he becomes the team's
// one-two caller. Each condition fails alone in one row; the length is pinned at 239 and 240 with the team-mate
// straight ahead and the chaser out of his way.
TEST_F(CarrierPressure, AShortPassFromARunnerInTheirHalfAsksForTheReturn) {
    constexpr struct {
        const char* name;
        int32_t z;
        TeamRole role;
        Reach reach;  // close enough for a pass shorter than 240, or a little farther
        int32_t humans;
        bool calls;
        int32_t length = 0;  // when set, the team-mate stands exactly that far straight ahead
    } kCases[] = {
        {"runner, their half, short ground pass: he calls", 400, RoleAttackingRun, Reach::Close, 0, true},
        {"not the runner: no call", 400, RoleHoldPosition, Reach::Close, 0, false},
        {"in his own half: no call", -400, RoleAttackingRun, Reach::Close, 0, false},
        {"a pass of 240 or more: no call", 400, RoleAttackingRun, Reach::Middling, 0, false},
        {"a team with a human player: no call", 400, RoleAttackingRun, Reach::Close, 1, false},
        {"a runner's pass of 239: he calls", 400, RoleAttackingRun, Reach::Close, 0, true, 239},
        {"a runner's pass of 240: no call", 400, RoleAttackingRun, Reach::Close, 0, false, 240},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearMates();
        if (c.length != 0) {
            const Scene scene{c.z, 2, ChallengeMode::Standing, 287, 0, -128};  // an eighth of a turn off
            placeMateAt(scene, kMate, {0, 0, c.z + c.length});
        } else {
            const Scene scene{c.z, 2, ChallengeMode::Standing, 287};
            ASSERT_TRUE(placeMate(scene, kMate, PassForward, kLeastScore[2], kGood[2] - 1, c.reach, true));
        }
        ASSERT_EQ(ratePassesFromHere(carrier()).options[kMate].blockmark, 0) << "a ground pass";
        carrier().teamRole = c.role;
        matchteams[0].humancount = c.humans;
        const Outcome outcome = decide();
        matchteams[0].humancount = 0;
        ASSERT_EQ(outcome.passedTo, kMate);
        if (c.length != 0) {
            ASSERT_EQ(carrier().pendingstrike.vector.length, c.length);
        } else if (c.reach == Reach::Close) {
            ASSERT_LT(carrier().pendingstrike.vector.length, 240);
        } else {
            ASSERT_GE(carrier().pendingstrike.vector.length, 240);
        }
        EXPECT_EQ(matchteams[0].caller, c.calls ? &carrier() : nullptr);
    }
}

}  // namespace
