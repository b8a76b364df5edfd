// What every player is given to do when a play state without a taker begins: the pauses, the whistle, the scripted
// scenes, a keeper already holding the ball, and the moves that a whole team plays at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "game/match/ball/ball.h"
#include "game/match/engine/placement.h"
#include "game/match/motion/player_anim.h"
#include "game/match/player/actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

class PlayStateActions : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }

    static void everyoneDoes(ActionId action) {
        for (MatchTeam& team : matchteams) {
            for (MatchPlayer* each : team.onPitch()) PLAYER_setaction(*each, action);
        }
    }

    static void begin(PlayState state, int team = 0) {
        enginestate.playstate = state;
        enginestate.playstateteam = team;
        enginestate.flags.clear(EngineFlag::PlacingPlayers);
        for (MatchTeam& each : matchteams) TEAM_setupplaystate(each);
    }

    static bool allOf(int team, ActionId action) {
        return std::ranges::all_of(matchteams[team].onPitch(),
                                   [&](const MatchPlayer* p) { return p->action == action; });
    }
};

TEST_F(PlayStateActions, EveryPlayerTakesTheActionOfTheNewState) {
    const struct {
        const char* name;
        PlayState state;
        std::optional<ActionId> action;  // what everyone does; none where each goes on as before
    } kCases[] = {
        {"the whistle", PlayState::Whistle, ACT_STAND},
        {"a foul", PlayState::Foul, ACT_PAUSE},
        {"the referee goes to an offence", PlayState::Offence, ACT_PAUSE},
        {"the kick-off ceremony", PlayState::KickOffCeremony, ACT_SCRIPTED},
        {"a goal", PlayState::Goal, ACT_SCRIPTED_WALK},
        {"between shoot-out kicks", PlayState::BetweenKicks, ACT_SCRIPTED_WALK},
        {"a period over", PlayState::PeriodOver, ACT_SCRIPTED_2},
        {"a draw", PlayState::Drawn, ACT_SCRIPTED_2},
        {"a win", PlayState::Won, ACT_SCRIPTED_2},
        {"a win by the rules", PlayState::WonByRule, ACT_SCRIPTED_2},
        {"the presentation", PlayState::Presentation, ACT_SCRIPTED_2},
        {"a near miss", PlayState::NearMiss, ACT_PAUSE},
        {"another set piece leaves them", PlayState::OtherSetPiece, std::nullopt},
        {"the assembly leaves them", PlayState::Assembly, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        everyoneDoes(ACT_POSITION);
        std::array<ActionId, 2> keepers{};
        for (int team : {0, 1}) keepers[team] = player(team, 0).action;
        begin(c.state);
        for (int team : {0, 1}) {
            if (c.action) {
                EXPECT_TRUE(allOf(team, *c.action));
            } else {
                EXPECT_EQ(player(team, 0).action, keepers[team]);
                EXPECT_EQ(player(team, 6).action, ACT_POSITION);
            }
        }
    }
}

// At a foul only those on the ground are left as they are; everyone else waits.
TEST_F(PlayStateActions, AFoulLeavesThePlayersOnTheGroundAlone) {
    const struct {
        const char* name;
        ActionId before;
        ActionId after;
    } kCases[] = {
        {"falling", ACT_FALL, ACT_FALL},
        {"injured", ACT_INJURED, ACT_INJURED},
        {"hurt", ACT_HURT, ACT_HURT},
        {"on his feet", ACT_POSITION, ACT_PAUSE},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        everyoneDoes(ACT_POSITION);
        MatchPlayer& down = player(1, 6);
        down.action = c.before;
        begin(PlayState::Foul, 0);
        EXPECT_EQ(down.action, c.after);
        EXPECT_EQ(player(1, 5).action, ACT_PAUSE);
    }
}

// In play, a goalkeeper who has the ball in his hands goes on holding it; one with it at his feet does not.
TEST_F(PlayStateActions, AKeeperWithTheBallInHisHandsHoldsIt) {
    for (const bool inHands : {true, false}) {
        SCOPED_TRACE(inHands ? "in his hands" : "at his feet");
        SetUp();
        everyoneDoes(ACT_POSITION);
        MatchPlayer& keeper = player(0, 0);
        ASSERT_TRUE(keeper.isGoalkeeper());
        BALL_takepossession(keeper, inHands);
        ball.reservedby = &keeper;
        ASSERT_EQ(ball.isHeld(), inHands);
        begin(PlayState::InPlay, 0);
        EXPECT_EQ(keeper.action == ACT_KEEPER_HOLD, inHands);
        EXPECT_NE(player(1, 0).action, ACT_KEEPER_HOLD);
    }
}

// A whole team plays one move, its goalkeeper another; a player on the ground gets up slowly instead, unless the move
// is the one of lying hurt, and is on the ground no longer.
TEST_F(PlayStateActions, ATeamPlaysItsMovesAndThoseDownGetUpSlowly) {
    const struct {
        const char* name;
        MoveId outfield;
        bool down;
        MoveId played;
    } kCases[] = {
        {"on his feet", MoveId::BicycleKick, false, MoveId::BicycleKick},
        {"on the ground", MoveId::BicycleKick, true, MoveId::GetUpSlowly},
        {"on the ground, lying hurt", MoveId::HurtOnSide, true, MoveId::HurtOnSide},
    };
    // Moves that run once, so that the gait of a running player cannot stand in for them.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& outfielder = player(0, 6);
        MatchPlayer& keeper = player(0, 0);
        outfielder.playerflags.assign(PlayerFlag::Down, c.down);
        keeper.playerflags.clear(PlayerFlag::Down);
        TEAM_playmoves(matchteams[0], c.outfield, MoveId::KeeperOverarmThrow);
        EXPECT_EQ(outfielder.anim.move(), c.played);
        EXPECT_FALSE(outfielder.playerflags.has(PlayerFlag::Down));
        EXPECT_EQ(keeper.anim.move(), MoveId::KeeperOverarmThrow);
        EXPECT_EQ(player(0, 5).anim.move(), c.outfield);
    }
}

}  // namespace
