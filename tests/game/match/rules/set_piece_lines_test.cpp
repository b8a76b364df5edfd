// A taker who has looked up from the ball tells the commentary of a free kick, and of nothing at a corner.
#include <gtest/gtest.h>

#include "game/match/engine/action_id.h"
#include "game/match/engine/engine.h"
#include "game/match/player/actions.h"
#include "game/match/rules/rule_actions.h"
#include "tests/game/match/rules/free_kick_commentary.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

constexpr int32_t kLookingUp = 3;  // the step after he has arrived at the ball
constexpr int32_t kPaused = 60;    // ticks he stands before he looks up

class SetPieceLines : public RulesTest {
protected:
    void SetUp() override {
        startMatch();
        freeKickLines.clear();
    }
};

TEST_F(SetPieceLines, OnlyAFreeKickTakerIsAnnouncedWhenHeLooksUp) {
    const struct {
        const char* name;
        ActionId action;
        PlayState state;
        size_t lines;
    } kCases[] = {
        {"free kick", ACT_SET_PIECE_2, PlayState::FreeKick, 1},
        {"corner", ACT_SET_PIECE, PlayState::Corner, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        freeKickLines.clear();
        enginestate.playstate = c.state;
        enginestate.restartstate = c.state;
        enginestate.flags.clear(EngineFlag::SubstitutionRunning, EngineFlag::SubstitutionPhase,
                                EngineFlag::ControlsChanged, EngineFlag::SkipWanted);
        MatchPlayer& taker = player(0, 6);
        PLAYER_setaction(taker, c.action, ActionOptions{.force = true});
        taker.actionstep = kLookingUp;
        taker.steptimer = kPaused;
        ACT_SET_PIECE_handler(taker);
        ASSERT_EQ(freeKickLines.size(), c.lines);
        if (c.lines != 0) {
            EXPECT_EQ(freeKickLines[0], &taker);
        }
        EXPECT_EQ(taker.actionstep, kLookingUp + 1);
    }
}

}  // namespace
