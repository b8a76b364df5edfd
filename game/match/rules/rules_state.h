// The rules' own state and their queue of restart phases. An event empties the queue, pushes up to three phases and
// starts the first; each phase then starts the next when it has finished.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/engine/events.h"
#include "game/match/engine/module_state.h"
#include "game/match/rules/rules.h"

enum class RestartPhase : int32_t {
    None,
    TwoWhistles,
    ThreeWhistles,
    KickOff,
    SetPiece,
    Foul,
    Offside,
    Goal,
    NextPenalty,
    PeriodEnd,
    DrillSetUp,
    DrillEnd,
    PenaltyFlight,
    RefereeWalk,
    SilentRefereeWalk,
    NearMiss,
    Presentation,
};

enum class RulesMode : int32_t { Match, Training, ShootOut, Presentation };

constexpr int32_t kPhaseQueueLength = 5;

struct RulesState {
    int32_t queueRead = 0;  // the running phase's slot
    int32_t queueWrite = 0;
    std::array<RestartPhase, kPhaseQueueLength> queue{};
    RulesMode mode = RulesMode::Match;
    RestartPhase phase = RestartPhase::None;
    int32_t step = 0;
    int32_t stepTicks = 0;
    bool refereeLook = true;  // he turns to watch the ball
    bool refereeRun = true;   // he may change his speed
    MatchEvent cardEvent = MatchEvent::FoulWithoutCard;
    bool substituted = false;  // during the current set piece
    bool substitutionsAnnounced = false;
};

inline RulesState rulesstate;
inline const MatchStateGuard rulesStateGuard{rulesstate, ClearedAt::MatchReset};

enum class PhaseStart { InNextRulesStep, Now };

// The running phase goes on until RULES_nextphase.
void RULES_clearphases();
// A full queue drops the phase.
void RULES_pushphase(RestartPhase phase);
void RULES_nextphase(PhaseStart start);

// The handlers of the other three modes; the shoot-out's is in shootout.h.
void RULES_matchevent(RulesEvent event, int32_t team);
void RULES_trainingevent(RulesEvent event, int32_t team);
void RULES_presentevent(RulesEvent event, int32_t team);

// What the handlers share.
void enterOpenPlay(int32_t team);
void queuePeriodEnd();

// Starts the next waiting substitution. True while one runs.
bool RULES_startsub();
