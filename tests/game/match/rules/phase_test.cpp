// The queue of restart phases and the whistles that the phases blow, tick by tick, worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/engine/engine_state.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/phases.h"
#include "game/match/rules/rules_state.h"
#include "tests/game/match/rules/sound_effects.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Compared by value against the whole list of recorded sounds, so an extra or a missing sound
// fails a test as well as a wrong one.
constexpr PlayedSound kLongBlast{SoundEffect::Whistle, false};

// Each test makes one phase current, sets its step and tick count by hand and calls its handler
// directly. All of it goes through the globals rulesstate, enginestate and playedsounds, so a test
// has to write every value that its phase reads.
class RestartPhases : public MatchTest {
protected:
    // The sounds are cleared after the start, so that nothing recorded while play was being set up
    // counts as blown by a phase.
    void SetUp() override {
        startOpenPlay();
        playedsounds.clear();
    }

    // Makes the phase current, alone in the queue, at that step.
    static void runAlone(RestartPhase phase, int32_t step = 0) {
        // The queue is emptied first, so that the pushed phase is the next one read and nothing
        // follows it. When its handler finishes, the current phase is therefore None, which tickAt
        // relies on.
        RULES_clearphases();
        RULES_pushphase(phase);
        RULES_nextphase(PhaseStart::InNextRulesStep);
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_EQ(rulesstate.phase, phase);
        // The step has to be written last, because starting a phase puts it back to 0.
        rulesstate.step = step;
    }

    // One tick of the phase after `ticks` in its step: what it blew and the step it is in after (-1 once finished).
    struct Tick {
        // A copy of the record, so a later tickAt, which clears the record, leaves an earlier
        // result intact.
        std::vector<PlayedSound> blown;
        int32_t stepAfter;
    };
    static Tick tickAt(void (*handler)(), int32_t ticks) {
        // Only the ticks are set. The step carries over from the call before, so two calls in a
        // row follow one phase on.
        rulesstate.stepTicks = ticks;
        playedsounds.clear();
        handler();
        return {playedsounds, rulesstate.phase == RestartPhase::None ? -1 : rulesstate.step};
    }
};

TEST_F(RestartPhases, KeepsAtMostThreePhasesWaiting) {
    RULES_clearphases();
    for (const RestartPhase phase :
         {RestartPhase::Foul, RestartPhase::SetPiece, RestartPhase::Goal, RestartPhase::Offside})
        RULES_pushphase(phase);
    // The fourth would bring the write slot round onto the read slot.
    EXPECT_EQ(rulesstate.queue, (std::array{RestartPhase::None, RestartPhase::Foul, RestartPhase::SetPiece,
                                            RestartPhase::Goal, RestartPhase::None}));
    // Each value is the opposite of what a fresh phase must have, so the checks below fail if
    // starting the next phase leaves one of them alone.
    rulesstate.step = 3, rulesstate.stepTicks = 50, rulesstate.refereeLook = false, rulesstate.refereeRun = false;
    RULES_nextphase(PhaseStart::InNextRulesStep);
    EXPECT_EQ(rulesstate.phase, RestartPhase::Foul);
    // Reading moves on before it takes a phase: from slot 0, which stays None, to slot 1, where
    // the first push went.
    EXPECT_EQ(rulesstate.queueRead, 1);
    EXPECT_EQ(rulesstate.step, 0);
    EXPECT_EQ(rulesstate.stepTicks, 0);
    EXPECT_TRUE(rulesstate.refereeLook);
    EXPECT_TRUE(rulesstate.refereeRun);
}

TEST_F(RestartPhases, StartsNothingFromAnEmptyQueue) {
    // A phase at step 2 is current beforehand, so None and step 0 afterwards show that the empty
    // queue ended it.
    runAlone(RestartPhase::Foul, 2);
    RULES_clearphases();
    RULES_nextphase(PhaseStart::Now);
    EXPECT_EQ(rulesstate.phase, RestartPhase::None);
    EXPECT_EQ(rulesstate.step, 0);
    EXPECT_TRUE(playedsounds.empty());
}

// The limit is strict: at 14 ticks step 1 holds, at 15 it blows and goes to step 2. The second
// call needs the first to have left the phase in step 1.
TEST_F(RestartPhases, BlowsForAFoulOnlyPastFourteenTicks) {
    runAlone(RestartPhase::Foul, 1);
    const Tick early = tickAt(RESTART_foul, 14);
    EXPECT_TRUE(early.blown.empty());
    EXPECT_EQ(early.stepAfter, 1);
    const Tick due = tickAt(RESTART_foul, 15);
    EXPECT_EQ(due.blown, std::vector{kLongBlast});
    EXPECT_EQ(due.stepAfter, 2);
}

TEST_F(RestartPhases, RestartsWithAWhistleOnlyWhereTheRefereeMustSignal) {
    const struct {
        const char* name;
        PlayState restart;
        Card card;
        int32_t ticks;
        std::vector<PlayedSound> blown;
        bool finished;
    } cases[] = {
        {"a kick-off waits a second", PlayState::KickOff, Card::None, 59, {}, false},
        {"then the kick-off is whistled", PlayState::KickOff, Card::None, 60, {kLongBlast}, true},
        {"a penalty is whistled", PlayState::Penalty, Card::None, 60, {kLongBlast}, true},
        {"a shoot-out kick is whistled", PlayState::ShootOutKick, Card::None, 60, {kLongBlast}, true},
        // The foul's own whistle serves, unless a card came between.
        {"a free kick without a card goes silently", PlayState::FreeKick, Card::None, 60, {}, true},
        {"a free kick waits a second", PlayState::FreeKick, Card::Yellow, 59, {}, false},
        {"a free kick after a card is whistled", PlayState::FreeKick, Card::Yellow, 60, {kLongBlast}, true},
        // Their whistle came when the ball went out.
        {"a throw-in goes at once", PlayState::ThrowIn, Card::None, 0, {}, true},
        {"a corner goes at once", PlayState::Corner, Card::Red, 0, {}, true},
        {"a goal kick goes at once", PlayState::GoalKick, Card::None, 0, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runAlone(RestartPhase::SetPiece, 5);
        enginestate.playstate = c.restart;
        // Written for every row, since the handler reads the card from the shared record. The
        // corner row carries a red card to show that only a free kick waits for one.
        foulrecord.card = c.card;
        // Set beforehand, so that finding it cleared proves that the phase did it on finishing,
        // and finding it set that a waiting phase left it alone.
        enginestate.flags.set(EngineFlag::SequenceRunning);
        const Tick tick = tickAt(RESTART_setpiece, c.ticks);
        EXPECT_EQ(tick.blown, c.blown);
        EXPECT_EQ(tick.stepAfter == -1, c.finished);
        EXPECT_EQ(enginestate.flags.has(EngineFlag::SequenceRunning), !c.finished);
    }
}

}  // namespace
