// The set moves that a human orders his team to make: the offside trap's line and the runs into the channels.
#include "game/match/ai/tactics.h"

#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball.h"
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

TEST_F(Tactics, TrapsOnlyWithFiveMenAgainstTwo) {
    const struct {
        int32_t players;
        int32_t opponents;
        bool starts;
    } kCases[] = {{5, 2, true}, {4, 2, false}, {5, 1, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.players << " against " << c.opponents);
        team().tacticMode = TacticMode::None;
        const int32_t players = std::exchange(team().playerCount, c.players);
        const int32_t opponents = std::exchange(team().opponents->playerCount, c.opponents);
        TACTIC_trapstart(team());
        team().playerCount = players;
        team().opponents->playerCount = opponents;
        EXPECT_EQ(team().tacticMode == TacticMode::OffsideTrap, c.starts);
    }
}

// The trap steps up to 240 in front of the opponents' most advanced man, less when the ball is nearer him than 480,
// but never past the half-way line; with the ball within 240 of him the players stop where they are.
TEST_F(Tactics, StepsUpTheTrapLineTowardsTheMostAdvancedOpponent) {
    const struct {
        const char* name;
        int32_t forwardZ;
        int32_t ballZ;
        bool done;
        int32_t line;
    } kCases[] = {
        {"ball far away", -1000, 0, false, -1000 + 240},      {"ball 300 ahead of him", -1000, -700, false, -1000 + 60},
        {"ball 240 ahead of him", -1000, -760, false, -1000}, {"ball 239 ahead of him", -1000, -761, true, 0},
        {"he is in his own half", 500, 1500, false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(forward(), {0, 0, c.forwardZ});
        placeBall({0, 0, c.ballZ});
        team().opponents->mostAdvanced = &forward();
        team().tacticMode = TacticMode::None;
        TACTIC_trapstart(team());
        TACTIC_step(team());
        ASSERT_EQ(team().tacticMode, TacticMode::OffsideTrap);
        EXPECT_EQ(team().tacticDone, c.done);
        if (!c.done) {
            EXPECT_EQ(team().trapLine, c.line);
        }
    }
}

// A far-side runner makes for the middle, up to 960 ahead but never within 160 of the offside line; once there he
// drifts 240 towards the ball, and he stops when he is more than 160 beyond the line.
TEST_F(Tactics, RunsFromTheFarSideToTheMiddleAndOntoThePass) {
    const struct {
        const char* name;
        int32_t x;
        int32_t z;
        int32_t lastDefenderZ;
        Vec3 target;
        bool runs;
    } kCases[] = {
        {"far out, the line far ahead", -1000, 0, 2000, {0, 0, 160}, true},
        {"far out, the line close", -1000, 0, 250, {0, 0, 250 - 160}, true},
        {"nearly in the middle", -400, 0, 2000, {0, 0, 560}, true},
        {"in the middle", -160, 0, 2000, {-160 + 240, 0, 160}, true},
        {"161 beyond the line", -160, 1161, 1000, {-160 + 240, 0, 1161 + 160}, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        placeBall({500, 0, -200});
        MatchPlayer& defender = standAt(player(1, 2), {600, 0, c.lastDefenderZ});
        team().opponents->lastDefender = &defender;
        team().tacticMode = TacticMode::None;
        MatchPlayer& runner = standAt(player(0, 10), {c.x, 0, c.z});
        for (MatchPlayer* each : team().onPitch()) {
            if (each != &runner) standAt(*each, {pitch.halfwidth + 600, 0, 0});
        }
        TACTIC_farrunstart(team());
        ASSERT_EQ(team().farRunner, &runner);
        ASSERT_EQ(runner.action, ACT_TACTIC_2);
        team().keyPlayer = enginestate.lastplayer = nullptr;
        ACT_TACTIC_2_handler(runner);
        EXPECT_EQ(runner.mover.target.x, c.target.x);
        EXPECT_EQ(runner.mover.target.z, c.target.z);
        EXPECT_EQ(team().tacticMode == TacticMode::FarSideRun, c.runs);
    }
}

}  // namespace
