// While play is stopped the referee turns to his heading as he walks; in open play and at a foul he does not, until
// a phase asks for it.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/motion/player_mover.h"
#include "game/match/rules/referee.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

struct HeadingCase {
    const char* name;
    PlayState playstate;
    bool turns;
};

constexpr HeadingCase kHeadingCases[] = {
    {"not in open play", PlayState::InPlay, false}, {"not at a foul", PlayState::Foul, false},
    {"at a throw-in", PlayState::ThrowIn, true},    {"on his way to an offence", PlayState::Offence, true},
    {"at a goal", PlayState::Goal, true},
};

class RefereeHeading : public RulesTest {};

TEST_F(RefereeHeading, TurnsToHisHeadingOnlyWhilePlayIsStopped) {
    for (const auto& c : kHeadingCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        RULES_clearphases();
        RULES_nextphase(PhaseStart::InNextRulesStep);
        ASSERT_EQ(rulesstate.phase, RestartPhase::None);
        enginestate.playstate = c.playstate;
        refereefigure.mover.requestFlags = kLocoFaceHeading | kLocoHoldingBall;

        RULES_tick();

        EXPECT_EQ(refereefigure.mover.requestFlags, c.turns ? kLocoFaceHeading : 0u);
        EXPECT_EQ(refereefigure.anim.modeFlags, 0u) << "nothing in the upper half to copy";
    }
}

}  // namespace
