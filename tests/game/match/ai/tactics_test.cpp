// The set moves that a human orders his team to make: the offside trap's line and the runs into the channels.
#include "game/match/ai/tactics.h"

#include <optional>
#include <utility>

#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball.h"
#include "game/match/control/control_slot.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Tactics : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        advance(1);
    }

    static MatchTeam& team() { return matchteams[0]; }
    static MatchPlayer& forward() { return player(1, kStriker); }

    static void placeBall(const Vec3& at) {
        BALL_place(at);
        ball.target = at;
    }
};

// A presser makes for the point 96 goal-side of where the target is going, sprinting when he is more than 320 from it,
// but not to a goalkeeper with the ball in his hands.
TEST_F(Tactics, APresserRunsGoalSideOfTheTargetAndSprintsFromAfar) {
    const struct {
        const char* name;
        int targetNumber;
        bool inHands;
        int32_t away;
        bool sprints;
    } kCases[] = {
        {"an outfield target far off", kStriker, false, 321, true},
        {"an outfield target close by", kStriker, false, 320, false},
        {"a goalkeeper with the ball in his hands", 0, true, 600, false},
        {"a goalkeeper with the ball at his feet", 0, false, 600, true},
    };
    team().markingMode = 2;  // a team that always sprints when it means to
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& target = standAt(player(1, c.targetNumber), {0, 0, 1000});
        MatchPlayer& presser = standAt(player(0, 7), {0, 0, 1000 - 96 - c.away});
        BALL_place(target.pos());
        BALL_takepossession(target, c.inHands);
        team().tacticMode = TacticMode::DoubleTeam;
        team().tacticDone = false;
        team().pressTarget = &target;
        presser.playerflags.set(PlayerFlag::InTactic);
        presser.attributes->sprintrequest = 0;
        ACT_TACTIC_4_handler(presser);
        EXPECT_EQ(presser.mover.target, target.mover.target - Vec3({0, 0, 96}));
        EXPECT_EQ(presser.attributes->sprintrequest != 0, c.sprints);
    }
}

// At his point beside a target who has the ball at his feet, a presser tries a challenge for a ball lower than 32 only.
TEST_F(Tactics, APresserChallengesOnlyForABallBelow32) {
    const struct {
        const char* name;
        int32_t height;
        bool challenges;
    } kCases[] = {
        {"31 up", 31, true},
        {"32 up", 32, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& target = standAt(player(1, kStriker), {0, 0, 1000}, kHalfTurn);
        MatchPlayer& presser = standAt(player(0, 7), {0, 0, 1000 - 60});
        PLAYER_setaction(presser, ACT_TACTIC_4, {.force = true});
        BALL_place(target.pos() + Vec3{0, 0, -30});
        BALL_takepossession(target, false);
        ball.position.y = c.height;
        team().tacticMode = TacticMode::DoubleTeam;
        team().tacticDone = false;
        team().pressTarget = &target;
        team().pressCount = 1;
        presser.playerflags.set(PlayerFlag::InTactic);
        enginestate.possessionticks = 10 * kTicksPerSecond;
        presser.mover.toBall.length = vectordistance(presser.pos(), ball.position);
        target.mover.toBall.length = 30;
        ACT_TACTIC_4_handler(presser);
        EXPECT_EQ(presser.action != ACT_TACTIC_4, c.challenges) << presser.action;
    }
}

// On his run onto the pass he sprints only while he is within 240 of the offside line, 240 itself included.
TEST_F(Tactics, ARunnerSprintsOnlyNearTheOffsideLine) {
    const struct {
        const char* name;
        int32_t z;
        int32_t lastDefenderZ;
        bool sprints;
    } kCases[] = {
        {"239 short of the line", 1000, 1239, true},
        {"240 short of the line", 1000, 1240, true},  // within 240 includes 240 itself
        {"241 short of the line", 1000, 1241, false},
        {"239 beyond the line", 1239, 1000, true},
        {"far short of the line", 0, 2000, false},
    };
    team().markingMode = 2;  // a team that always sprints when it means to
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        placeBall({500, 0, -200});
        MatchPlayer& defender = standAt(player(1, 2), {600, 0, c.lastDefenderZ});
        team().opponents->lastDefender = &defender;
        team().tacticMode = TacticMode::None;
        MatchPlayer& runner = standAt(player(0, 10), {-100, 0, c.z});
        for (MatchPlayer* each : team().onPitch()) {
            if (each != &runner) standAt(*each, {pitch.halfwidth + 600, 0, 0});
        }
        TACTIC_farrunstart(team());
        ASSERT_EQ(team().farRunner, &runner);
        team().keyPlayer = enginestate.lastplayer = nullptr;
        runner.actionstep = 1;  // already in the middle, running on
        runner.attributes->sprintrequest = 0;
        ACT_TACTIC_2_handler(runner);
        EXPECT_EQ(runner.attributes->sprintrequest != 0, c.sprints);
    }
}

}  // namespace
