// Runs a match at a fixed rate and draws it as often as there is something new. The timer makes 30 input frames a
// second; each frame whose controls have come from all machines is one tick, so machines stay in step however fast
// they draw. Main thread only, apart from the timer's handler.
#pragma once

#include <cstdint>

enum class MatchResult : int32_t {
    None = 0,
    NextPeriod = 1,
    Finished = 2,
    Abandoned = 3,  // a competition offers the fixture again
    Quit = 4,       // the program ends too
    DemonstrationStopped = 5,
    Restart = 7,
};

// Plays one period, with its pauses.
MatchResult MATCH_loop();

// Each ends the loop after the current tick.
void MATCH_setend();
void MATCH_setexit();
void MATCH_setquit();
void MATCH_setrestart();
bool MATCH_exitpending();
bool MATCH_isexit();
bool MATCH_isrestart();

// These also switch the controls between the menus and the match.
void MATCH_haltplay();
void MATCH_resumeplay();
// Freezes the match for some ticks, after some more have run.
void MATCH_timedstop(int32_t runningTicks, int32_t frozenTicks);
bool MATCH_islive();
bool MATCH_inactionreplay();

// For the start of a match's timing: play is live and no tick has run.
void MATCH_resetscheduler();
void MATCH_inputtimer();
int32_t MATCH_tickcount();
// Forgets the time that a fade or a load has taken, so that the cameras do not jump.
void MATCH_resetframetime();

// Has the cuts between scenes hidden by a moment of black.
void MATCH_registerpause();
