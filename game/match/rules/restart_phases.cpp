// The phases without a scene: whistles, laying out a set piece, the referee's walks and a shoot-out kick in flight.
#include <algorithm>
#include <utility>

#include "game/match/ball/ball.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/searches.h"
#include "game/match/host.h"
#include "game/match/player/keeper.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/phases.h"
#include "game/match/rules/referee.h"

namespace {

constexpr int32_t kTicksBetweenTwoBlasts = 60;
constexpr int32_t kTicksBetweenThreeBlasts = 45;

constexpr int32_t kPauseBeforeSubstitution = kTicksPerSecond;
constexpr int32_t kPauseBeforeShootOutKick = 3 * kTicksPerSecond;
constexpr int32_t kLongestWaitForPlayers = 40 * kTicksPerSecond;
constexpr int32_t kPauseBeforeWhistle = kTicksPerSecond;

constexpr int32_t kShortestWalkToOffence = 2 * kTicksPerSecond;
constexpr int32_t kBesideOffence = 96;
constexpr int32_t kRefereeArrived = 32;
constexpr int32_t kLongestPenaltyFlight = 6 * kTicksPerSecond;

// Called once a tick until the last blast. Step 0 blows at once, and each later step waits until
// stepTicks reaches ticksBetween. With three blasts and 45 ticks, steps 0 and 1 give the short
// whistle and step 2, the last, gives the full one and ends the phase.
void blowForTime(int32_t blasts, int32_t ticksBetween) {
    if (rulesstate.step == 0) {
        ENG_setplaystate(PlayState::Whistle, enginestate.resultSide);
    } else if (rulesstate.stepTicks < ticksBetween) {
        return;
    }
    const bool last = rulesstate.step == blasts - 1;
    SFX_play(last ? SoundEffect::Whistle : SoundEffect::ShortWhistle);
    last ? finishPhase() : advancePhase();
}

void announceRestart() {
    ENG_setplaystate(enginestate.restartstate, enginestate.playstateteam);
}

// Prepares everything that the later steps wait for. A keeper has to let go of the ball first, and
// the restart spot has to be chosen before a penalty can put the ball on it. Clearing
// `substituted` here keeps presentRestart from announcing the restart a second time when nobody is
// replaced.
void layOutSetPiece() {
    const PlayState restart = enginestate.restartstate;
    dropKeepersBall();
    if (restart == PlayState::KickOff) {
        ENG_resetperiodstate();
        AUDCUE_crowd2();
    }
    enginestate.flags.clear(EngineFlag::SubstitutionPhase);
    enginestate.flags.set(EngineFlag::PlacingPlayers, EngineFlag::KeepDistance, EngineFlag::SequenceRunning);
    for (MatchTeam& team : matchteams) TEAM_setpositioning(team, true);
    RULES_placeball(restart);
    // A penalty shows the ball on its spot from the start. The other restarts leave it where it is
    // until the presentation or readyTheBall.
    if (restart == PlayState::Penalty) {
        BALL_place(ball.restartspot);
        enginestate.focus = &ball.position;
    }
    announceRestart();
    rulesstate.substituted = false;
}

// Asked again every tick, and true means wait. The one-second pause applies only when someone is
// waiting on either sheet. Before the first second of play and in a shoot-out RULES_startsub is
// not even called, so nobody comes on then.
bool substitutionsGoOn() {
    const bool anyWaiting = sheetstates[0].waiting + sheetstates[1].waiting != 0;
    if (anyWaiting && rulesstate.stepTicks < kPauseBeforeSubstitution) return true;
    if (matchclock.matchseconds == 0 || inShootOut() || !RULES_startsub()) return false;
    enginestate.flags.set(EngineFlag::SubstitutionPhase);
    rulesstate.substituted = true;
    return true;
}

void presentRestart() {
    enginestate.flags.clear(EngineFlag::SubstitutionPhase);
    // The takers gave up their parts when the substitution began.
    if (std::exchange(rulesstate.substituted, false)) announceRestart();
    RULES_refereespot(enginestate.restartstate);
    EVT_raise(MatchEvent::RestartPresented);
}

// The referee's place is asked for again on every tick of the wait. Only a shoot-out kick has a
// minimum time, three seconds, after which the ball goes to its spot.
bool presentationGoesOn() {
    RULES_refereespot(enginestate.restartstate);
    if (EVT_dispatch(MatchEvent::RestartPresented)) return true;
    if (enginestate.restartstate != PlayState::ShootOutKick) return false;
    if (rulesstate.stepTicks < kPauseBeforeShootOutKick) return true;
    BALL_place(ball.restartspot);
    return false;
}

// The limit of 40 seconds keeps a player who never reaches his place from holding up the match for
// good.
bool playersStillMoving() {
    return rulesstate.stepTicks < kLongestWaitForPlayers &&
           (std::ranges::any_of(matchteams, TEAM_anypositioning) || std::ranges::any_of(matchteams, TEAM_anyflagged));
}

// Chooses the spot again, since it was first chosen before the substitutions and the walk into
// position. At a throw-in, corner, goal kick or free kick the ball is not moved here.
void readyTheBall() {
    using enum PlayState;
    const PlayState restart = enginestate.restartstate;
    RULES_placeball(restart);
    const bool takerPlacesIt = restart == ThrowIn || restart == Corner || restart == GoalKick || restart == FreeKick;
    if (!takerPlacesIt) BALL_place(ball.restartspot);
    // A corner, a free kick and a shoot-out kick keep the focus that they already have.
    if (restart != Corner && restart != FreeKick && restart != ShootOutKick) enginestate.focus = &ball.position;
    enginestate.flags.clear(EngineFlag::PlacingPlayers);
}

// The other restarts had their whistle when the ball went out.
void signalRestart() {
    using enum PlayState;
    const PlayState state = enginestate.playstate;
    // These four wait a second in this step, and the phase stays in it until then. A free kick
    // waits as well, but it is whistled only when a card was shown.
    if (state == KickOff || state == Penalty || state == FreeKick || state == ShootOutKick) {
        if (rulesstate.stepTicks < kPauseBeforeWhistle) return;
        if (state != FreeKick || foulrecord.card != Card::None) SFX_play(SoundEffect::Whistle);
    }
    holdPlayers(false);
    endSkip();
    finishPhase();
}

// Aims for a point 96 units from the offence on both axes, on the side where he already is, so he
// need not cross the spot. With the offence at x 1000, z -200 and the referee at x 1300, z -500,
// he goes to x 1096, z -296. A difference of zero counts as positive.
void walkToOffence() {
    ENG_setplaystate(PlayState::Offence, enginestate.playstateteam);
    const Vec3& offence = foulrecord.position;
    const Vec3 away = refereefigure.mover.pos - offence;
    LOCO_setwaypoint(refereefigure.mover, offence + Vec3{away.x < 0 ? -kBesideOffence : kBesideOffence, 0,
                                                         away.z < 0 ? -kBesideOffence : kBesideOffence});
}

// An announced walk also waits for the handlers of its event, while a silent one depends on time
// and distance alone.
void runRefereeWalk(bool announced) {
    if (rulesstate.step == 0) {
        walkToOffence();
        if (announced) EVT_raise(MatchEvent::RefereeWalks);
        return advancePhase();
    }
    if (announced && EVT_dispatch(MatchEvent::RefereeWalks)) return;
    // Both conditions must hold, so a referee who starts beside the offence still takes two
    // seconds over it.
    if (rulesstate.stepTicks >= kShortestWalkToOffence && refereefigure.mover.toTarget.length <= kRefereeArrived) {
        finishPhase();
    }
}

}  // namespace

// Does nothing for a team without a goalkeeper, or when its keeper is not the one holding the
// ball. The ball is released before the standing move starts, and the keeper then faces the way
// the referee does.
void dropKeepersBall() {
    for (const MatchTeam& team : matchteams) {
        MatchPlayer* const keeper = SIDE_goalkeeper(team);
        if (!keeper || ball.holder != keeper || !ball.isHeld()) continue;
        BALL_release(*keeper);
        ANIM_playmove(keeper->anim, MoveId::Stand, {}, refereefigure.mover.facing);
        KEEPER_givecontrol(*keeper);
    }
}

void RESTART_twowhistles() {
    blowForTime(2, kTicksBetweenTwoBlasts);
}

void RESTART_threewhistles() {
    blowForTime(3, kTicksBetweenThreeBlasts);
}

// A step that has nothing to wait for falls through to the next in the same tick. Substituting is
// the exception, as it returns either way and Announcing begins on a later call. A throw-in with
// no substitutions, no busy event handlers and everybody in place therefore finishes on its second
// call.
void RESTART_setpiece() {
    enum Step { LayingOut, Substituting, Announcing, Presenting, Gathering, Signalling };
    switch (rulesstate.step) {
        case LayingOut:
            layOutSetPiece();
            advancePhase();
            [[fallthrough]];
        case Substituting:
            if (!substitutionsGoOn()) advancePhase();
            return;
        case Announcing:
            if (EVT_dispatch(MatchEvent::SubstitutionsComplete)) return;
            presentRestart();
            advancePhase();
            [[fallthrough]];
        case Presenting:
            if (presentationGoesOn()) return;
            advancePhase();
            [[fallthrough]];
        case Gathering:
            if (playersStillMoving()) return;
            readyTheBall();
            advancePhase();
            [[fallthrough]];
        case Signalling: return signalRestart();
    }
}

// Needs an offender in the foul record. Unlike the other walks it does not wait for the referee to
// arrive, only for the event's handlers and two seconds.
void RESTART_offside() {
    if (rulesstate.step == 0) {
        walkToOffence();
        COMMENT_onrestarttaker(*foulrecord.offender);
        enginestate.refereeFocus = foulrecord.offender;
        EVT_raise(MatchEvent::Offside);
        advancePhase();
    } else if (!EVT_dispatch(MatchEvent::Offside) && rulesstate.stepTicks >= kShortestWalkToOffence) {
        finishPhase();
    }
}

void RESTART_refwalk() {
    runRefereeWalk(true);
}

void RESTART_refwalk2() {
    runRefereeWalk(false);
}

void RESTART_penaltyflight() {
    // A ball that someone holds counts as still in flight, so a kick that is caught ends only at
    // the six-second limit. A loose ball ends the phase as soon as it stops.
    if ((ball.speed != 0 || ball.holder) && rulesstate.stepTicks < kLongestPenaltyFlight) return;
    RULES_event(RulesEvent::ThrowIn, 0);  // like every ball that goes out, a miss
}
