// The course of a foul: the whistle, the card and its scene, and a sent-off player's departure.
#include "game/match/ball/ball.h"
#include "game/match/control/formations.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/placement.h"
#include "game/match/engine/searches.h"
#include "game/match/host.h"
#include "game/match/player/decisions.h"
#include "game/match/rules/clock.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/phases.h"
#include "game/match/rules/referee.h"
#include "game/match/rules/result.h"
#include "game/match/rules/scenario.h"

namespace {

constexpr int32_t kWhistleAfter = 15;
constexpr int32_t kDecisionAfter = kTicksPerSecond;

// The steps run in this order. Deciding, ShowingReplay and AwaitingScene must stay neighbours,
// because RESTART_foul() falls through from one to the next while the step number advances.
enum FoulStep {
    Stopping,
    Whistling,
    Deciding,
    ShowingReplay,
    AwaitingScene,
    ShowingCard,
    PlayingScene,
    Punishing,
    Settling,
    Done,
};

// The flag is read after EVLOG_book(), so a yellow card turns red here if the offender is then
// marked as sent off. The card log and the later steps use the changed card.
void recordCard(const MatchPlayer& offender) {
    const int32_t team = offender.team->index;
    EVLOG_book(team, offender.attributes->squadindex, foulrecord.card);
    if (offender.attributes->attrflags.has(AttrFlag::SentOff)) foulrecord.card = Card::Red;
    EVLOG_card(team, offender.number, foulrecord.card == Card::Red, loggedMatchSeconds());
    enginestate.flags.set(EngineFlag::CardShown);
}

// The card is recorded first, because that can still change its colour before the scene starts.
void announceDecision() {
    if (foulrecord.card != Card::None) recordCard(*foulrecord.offender);
    SCN_start(PlayState::Foul);
    for (MatchTeam& team : matchteams) TEAM_setactions(team, ACT_SCRIPTED_3);
    enginestate.refereeFocus = foulrecord.victim;
    EVT_raise(MatchEvent::FoulSequence);
}

void passControlOn(MatchPlayer& offender) {
    if (offender.isHuman()) AI_handovercontrol(offender, true);
    // That may find nobody better placed, but the control must not leave the pitch with him.
    if (offender.isHuman()) switchcontrol(&offender, SIDE_nearestany(offender.pos(), *offender.team, kNobody));
}

void playOnShortHanded(const MatchTeam& team) {
    FORM_adjuststyle(team.index);
    // A team without human players is refitted by its preferred slots, any other by its stored
    // ones.
    SHEET_refit(team.index, team.humancount == 0 ? RefitBy::PreferredSlots : RefitBy::StoredSlots);
    EVT_raise(MatchEvent::SentOffPlayerGone);
}

// False when that has ended the match.
bool sendOff(MatchPlayer& offender) {
    // The number of players is checked only after the removal, so that he no longer counts. His
    // control is passed on even when the match is forfeited.
    const MatchTeam& team = *offender.team;
    BALL_release(offender);
    SHEET_removeplayer(team.index, offender.number);
    TOUCHLOG_reset();
    const bool playsOn = !teamtoofewplayers(team.index);
    if (playsOn) {
        playOnShortHanded(team);
    } else {
        endSkip();
        forfeitMatch(team.index);
    }
    passControlOn(offender);
    return playsOn;
}

// Called again until the card event has run out. The phase advances if the offender stays on or
// his team can play without him; after a forfeit it must not, as the match has ended.
void punish() {
    if (EVT_dispatch(rulesstate.cardEvent)) return;
    placeReferee(foulrecord.position);
    MatchPlayer& offender = *foulrecord.offender;
    if (!offender.attributes->attrflags.has(AttrFlag::SentOff) || sendOff(offender)) advancePhase();
}

}  // namespace

// Runs one step per call, or several where nothing needs waiting for. A return without
// advancePhase() means that the same step is tried again on the next call.
void RESTART_foul() {
    requestOfReferee(kLocoFaceHeading);
    if (skipSceneIfWanted()) COMMENT_cardpending();
    switch (rulesstate.step) {
        case Stopping:
            holdPlayers(true);
            // From here until the play state changes, RULES_reportfoul() ignores further fouls.
            ENG_setplaystate(PlayState::Foul, enginestate.playstateteam);
            return advancePhase();
        case Whistling:
            if (rulesstate.stepTicks < kWhistleAfter) return;
            SFX_play(SoundEffect::Whistle);
            return advancePhase();
        case Deciding:
            if (rulesstate.stepTicks < kDecisionAfter) return;
            // Runs once, since the step advances right after it; a repeat would book the offender
            // again.
            announceDecision();
            advancePhase();
            [[fallthrough]];
        case ShowingReplay:
            if (EVT_dispatch(MatchEvent::FoulSequence)) return;
            enginestate.flags.clear(EngineFlag::SequenceRunning, EngineFlag::FoulSequence, EngineFlag::CardShown);
            advancePhase();
            [[fallthrough]];
        case AwaitingScene:
            if (SCN_isready()) advancePhase();
            return;
        case ShowingCard:
            allowSkip();
            // Kept in the state because punish() dispatches the same event two steps later, over
            // as many calls as it takes.
            rulesstate.cardEvent = foulrecord.card != Card::None ? MatchEvent::CardShown : MatchEvent::FoulWithoutCard;
            EVT_raise(rulesstate.cardEvent);
            return advancePhase();
        case PlayingScene:
            if (!sceneIsOver()) return;
            COMMENT_cardpending();
            return advancePhase();
        case Punishing: return punish();
        // Does nothing but let one more call pass before the phase finishes.
        case Settling: return advancePhase();
        case Done: return finishPhase();
    }
}
