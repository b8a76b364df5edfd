// The double team from one step to the next: whom it presses as the ball changes hands, when it ends, when it is
// done, and the presser who left it to fetch the ball and is sent back.
#include <gtest/gtest.h>

#include "game/match/ai/tactics.h"
#include "game/match/ball/ball.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class DoubleTeamStep : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        ball.holder = nullptr;
        team().tacticMode = TacticMode::DoubleTeam;
        team().tacticDone = false;
        team().pressTarget = nullptr;
        team().pressRejoin = nullptr;
        team().pressCount = 0;
        team().keyPlayer = nullptr;
        team().opponents->keyPlayer = nullptr;
    }

    static MatchTeam& team() { return matchteams[0]; }

    // Two midfielders free to press, one each side of the point, so that both can be picked for anybody there.
    static void twoPressersBeside(const Vec3& point) {
        for (const auto& [number, side] : {std::pair{6, -1}, std::pair{7, 1}}) {
            MatchPlayer& presser = standAt(player(0, number), point + Vec3{400 * side, 0, 0});
            presser.line = LineMidfield;
            presser.playerflags.set(PlayerFlag::Interruptible);
        }
    }

    static MatchPlayer& opponentAt(int number, const Vec3& point) { return standAt(player(1, number), point); }
};

// With fewer than two men pressing the pressers are picked afresh, for their key man.
TEST_F(DoubleTeamStep, TopsUpThePressForTheirKeyMan) {
    for (const int32_t pressing : {1, 2}) {
        SCOPED_TRACE(pressing);
        SetUp();
        const Vec3 spot{0, 0, 600};
        MatchPlayer& carrier = opponentAt(8, spot);
        BALL_takepossession(carrier, false);
        team().pressTarget = &carrier;
        team().pressCount = pressing;
        team().opponents->keyPlayer = &opponentAt(10, spot + Vec3{0, 0, 40});
        twoPressersBeside(spot);
        TACTIC_step(team());
        EXPECT_EQ(team().pressTarget, pressing < 2 ? &player(1, 10) : &carrier);
    }
}

// A presser who left to fetch the ball is sent back to the press once he is no longer the team's key man.
TEST_F(DoubleTeamStep, SendsBackThePresserWhoLeftToFetchTheBall) {
    for (const bool stillKey : {false, true}) {
        SCOPED_TRACE(stillKey ? "still the key man" : "no longer the key man");
        SetUp();
        MatchPlayer& carrier = opponentAt(8, {0, 0, 600});
        BALL_takepossession(carrier, false);
        team().pressTarget = &carrier;
        team().pressCount = 2;
        MatchPlayer& rejoins = player(0, 5);
        PLAYER_setaction(rejoins, ACT_POSITION);
        team().pressRejoin = &rejoins;
        team().keyPlayer = stillKey ? &rejoins : &player(0, 4);
        TACTIC_step(team());
        EXPECT_EQ(rejoins.action == ACT_TACTIC_4, !stillKey);
    }
}

}  // namespace
