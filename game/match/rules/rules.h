// The referee of the simulation. Everything that stops or restarts play is reported to the rules as an event; they
// decide, and queue the restart phases that carry the stoppage through, one step at a time. Main thread only.
#pragma once

#include <cstdint>

#include "game/match/engine/engine_state.h"

enum class RulesEvent : int32_t {
    KickOff = 0,
    ThrowIn = 1,
    Corner = 2,
    GoalKick = 3,
    KeeperHolds = 4,
    Goal = 6,
    Foul = 7,
    Offside = 8,
    TimeUp = 9,
    BallInPlay = 11,
    KickMissed = 12,
    WrongHalf = 14,
    NearMiss = 16,
};

void RULES_init();
void RULES_startperiod(PeriodKind kind);
void RULES_tick();
// Calls the handler of the current rules mode. `team` is an index.
void RULES_event(RulesEvent event, int32_t team);
// Chooses the ball's restartspot without moving the ball.
void RULES_placeball(PlayState restart);
// Tells what a ball that has left the pitch means, and raises that event.
void RULES_ballout();
// Whether a foul is being dealt with.
bool RULES_isrestartphase5();
