// While a restart is being set up, a computer player walks to his place and the restart waits for him: who it waits
// for depends on the kind of restart, and nobody is waited for longer than 900 ticks.
#include <gtest/gtest.h>

#include "game/match/ai/positioning.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

// Runs the positioning handler once per row on the same outfield player and reads its verdict in
// two places: the Positioning flag, which says that the restart waits for him, and the step timer.
// A row varies the kind of restart, whose it is, where he and the restart spot are, and how long
// he has been walking.
class WalkingToARestart : public DecisionTest {
protected:
    void SetUp() override { startStill(); }
};

TEST_F(WalkingToARestart, TheRestartWaitsOnlyForThosePlayersThatItsKindNames) {
    constexpr struct {
        const char* name;
        PlayState state;
        bool ofRestartTeam;
        int32_t x, z;      // for the team that defends -z
        int32_t restartZ;  // the restart spot's z
        int32_t ticks;     // in the step so far
        bool waitedFor;
        int32_t ticksAfter;
    } kCases[] = {
        {"kick-off: a player in his own half is not waited for", PlayState::KickOff, true, 0, -500, 0, 50, false, 0},
        {"kick-off: one still in the opponents' half is", PlayState::KickOff, true, 0, 500, 0, 50, true, 50},
        {"throw-in: the throwing team is not waited for", PlayState::ThrowIn, true, 0, 500, 0, 50, false, 0},
        {"throw-in: the other team, with no distance to keep", PlayState::ThrowIn, false, 0, 500, 0, 50, false, 0},
        {"corner: the same", PlayState::Corner, true, 0, 2500, 2800, 50, false, 0},
        {"free kick: the same", PlayState::FreeKick, false, 0, 500, 0, 50, false, 0},
        {"goal kick: one inside the area at the kick's end", PlayState::GoalKick, false, 0, -2400, -2600, 50, true, 50},
        {"goal kick: one outside that area", PlayState::GoalKick, false, 0, -1000, -2600, 50, false, 0},
        {"goal kick: one inside the area at the other end", PlayState::GoalKick, false, 0, 2400, -2600, 50, false, 0},
        {"penalty: one inside the area at the kick's end", PlayState::Penalty, false, 0, 2300, 2600, 50, true, 50},
        {"any other restart waits for nobody", PlayState::OtherSetPiece, false, 0, 500, 0, 50, false, 0},
        {"waited for up to 900 ticks", PlayState::KickOff, true, 0, 500, 0, 900, true, 900},
        {"but not beyond", PlayState::KickOff, true, 0, 500, 0, 901, false, 901},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = c.state;
        enginestate.flags.set(EngineFlag::SequenceRunning);
        enginestate.flags.clear(EngineFlag::KeepDistance);
        MatchPlayer& who = outfieldOf(team(), 5);
        // The player stays the same and the restart changes hands around him, so one man stands
        // for both the restarting team and the other.
        enginestate.playstateteam = c.ofRestartTeam ? who.team->index : who.team->opponents->index;
        ball.restartspot = {0, 0, c.restartZ};
        PLAYER_setaction(who, ACT_POSITION, {.force = true});
        put(who, c.x, c.z);
        // Cleared by hand, so that a set flag after the call is the handler's own answer and no
        // leftover of the row before. The timer is written after the action for a like reason: the
        // handler must start from the row's count.
        who.playerflags.clear(PlayerFlag::Positioning);
        who.steptimer = c.ticks;
        ACT_POSITION_handler(who);
        EXPECT_EQ(who.playerflags.has(PlayerFlag::Positioning), c.waitedFor);
        // A man who is not waited for has his 50 ticks put back to 0, while one who is keeps them.
        // Past the limit the count stays too: 901 remains 901 though the flag is off.
        EXPECT_EQ(who.steptimer, c.ticksAfter);
    }
}

}  // namespace
