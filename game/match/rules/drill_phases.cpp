// Training: choosing the spot of a corner or a free kick, and closing an attempt.
#include "game/match/ball/ball_state.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "game/match/host.h"
#include "game/match/rules/phases.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kChooserThinkDelay = 30;
constexpr int32_t kTicksBetweenAttempts = 4 * kTicksPerSecond;

// A human chooses the spot with the aiming marker.
void offerMarker() {
    MatchPlayer& first = *matchteams[enginestate.playstateteam].players.front();
    AIM_start(first, vectorangle(ball.position.x, pitch.halflength - ball.position.z), false);
    AIM_returncontrol(first);
    PHASE_resetbase();
}

// Moves the spot with the held directions and takes a pressed action button as the choice. Until
// then it is called again and again, so the player's facing and think delay are renewed each time.
bool humanHasChosen(const ControlSlot& slot) {
    if (slot.player) {
        LOCO_placefacing(slot.player->mover, nullptr, nullptr);
        slot.player->thinkdelay = kChooserThinkDelay;
    }
    PHASE_placebase(slot.held & kControlDirections);
    return (slot.pressed & kControlActionButtons) != 0;
}

// Draws again while the spot lies in the penalty area. For draws from 0 up, a width of 100 and a
// halfwidth of 50 let x run from 50 down to -49, and z from 0 to halflength - 1, so the spot stays
// in one half.
void drawSpot() {
    Vec3 spot;
    do {
        spot.x = pitch.halfwidth - matchrandom() % pitch.width;
        spot.z = matchrandom() % pitch.halflength;
    } while (PITCH_inpenaltyarea(spot));
    enginestate.periodstartball = spot;
    PHASE_placebase(0);
}

}  // namespace

// Step 0 prepares the drill and goes straight on to the choice: with no aimcontrol, the spot is
// drawn and the phase finished in the same call. Otherwise each call returns early until the human
// has chosen.
void RESTART_drillsetup() {
    if (drillphase.drilltype == DrillType::OpenPlay || drillphase.drilltype == DrillType::Penalty) return finishPhase();
    if (rulesstate.step == 0) {
        holdPlayers(true);
        enginestate.playstate = enginestate.restartstate;
        offerMarker();
        advancePhase();
    }
    if (enginestate.flags.has(EngineFlag::ControlsChanged)) offerMarker();
    if (!setpieceaim.aimcontrol) {
        drawSpot();
    } else if (!humanHasChosen(*setpieceaim.aimcontrol)) {
        return;
    }
    PHASE_outspot();
    AIM_reset();
    finishPhase();
}

// A true result from EVT_dispatch leaves the step as it is, so the next call dispatches the same
// event again. The fallthroughs let a part with nothing to wait for pass within one call.
void RESTART_drillend() {
    enum Step { Booking, ShowingGoal, ShowingOutcome, Resting };
    switch (rulesstate.step) {
        case Booking:
            if (drillphase.goalScored) EVT_raise(MatchEvent::Goal);
            PHASE_attemptend();
            matchclock.matchflags.set(MatchFlag::NotStarted);
            SFX_play(SoundEffect::Whistle);
            ENG_setplaystate(PlayState::Whistle, 0);
            advancePhase();
            [[fallthrough]];
        case ShowingGoal:
            if (drillphase.goalScored && EVT_dispatch(MatchEvent::Goal)) return;
            // Cleared only once the goal event has run out, since the test above needs it on each
            // call until then.
            drillphase.goalScored = false;
            EVT_raise(MatchEvent::PeriodEnds);
            advancePhase();
            [[fallthrough]];
        case ShowingOutcome:
            if (!EVT_dispatch(MatchEvent::PeriodEnds)) advancePhase();
            return;
        case Resting:
            if (rulesstate.stepTicks < kTicksBetweenAttempts) return;
            PHASE_next();
            finishPhase();
            return PHASE_kickoff();
    }
}
