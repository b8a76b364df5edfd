// The close of a period: the commentary's end-of-match hook is called when a match is decided, except in a friendly
// and in a match played to a target score.
#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/match/engine/engine.h"
#include "game/match/rules/phases.h"
#include "game/match/rules/rules_state.h"
#include "tests/game/match/rules/end_of_match_commentary.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

using PeriodEndHook = RulesTest;

// Each row places the period-end phase at its first step by hand and makes a single call, which
// must both move endState into playstate and settle whether the hook runs. Won and WonByRule count
// as decided; Drawn and PeriodOver do not, even in a season match.
TEST_F(PeriodEndHook, IsCalledForADecidedMatchOutsideFriendliesAndTargetScores) {
    constexpr struct {
        const char* name;
        GameType type;
        PlayState end;
        bool called;
    } kCases[] = {
        {"a season match won", GameType::Season, PlayState::Won, true},
        {"a super league match won by the rules", GameType::SuperLeague, PlayState::WonByRule, true},
        {"a season match drawn", GameType::Season, PlayState::Drawn, false},
        {"a season match going on", GameType::Season, PlayState::PeriodOver, false},
        {"a friendly won", GameType::Friendly, PlayState::Won, false},
        {"a friendly won by the rules", GameType::Friendly, PlayState::WonByRule, false},
        {"a target-score match won", GameType::TargetScore, PlayState::Won, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.type;
        startMatch();
        // Any phase left from the match start is dropped before PeriodEnd is put in its place.
        RULES_clearphases();
        rulesstate.phase = RestartPhase::PeriodEnd;
        rulesstate.step = 0;
        rulesstate.stepTicks = 0;
        enginestate.endState = c.end;
        // The counter is shared by all rows, so it starts from zero each time; comparing with
        // exactly 1 also catches a second call.
        endOfMatchHooks = 0;
        RESTART_periodend();
        EXPECT_EQ(enginestate.playstate, c.end);
        EXPECT_EQ(endOfMatchHooks, c.called ? 1 : 0);
    }
}

}  // namespace
