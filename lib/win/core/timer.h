// The library's fixed-rate tick (100 a second in the game) and the three threads that call handlers on every tick.
// Handlers must be short and must not wait for the main thread. Tick counts wrap: compare their differences. The waits
// that count ticks are in lib/cmn/core/system_tasks.h.
#pragma once

#include <atomic>
#include <cstdint>

using TimerHandler = void (*)();

constexpr int32_t kDefaultTimerHz = 100;

// Ticks a second; 0 while no timer runs.
inline std::atomic<int32_t> TIMERHZ = 0;
// Zeroed by `inittimer` and `resetticks`.
inline std::atomic<int32_t> timerticks = 0;
// Advances with `timerticks` and is never zeroed.
inline std::atomic<int32_t> taskticks = 0;
// Counts 18.2 a second.
inline std::atomic<int32_t> biosticks = 0;

// 0 means the default; at most 1000. Stops a running timer first. Failures are reported.
bool inittimer(int32_t frequency);
void stoptimer();

// Ticks that fall while the hold count is raised are lost to the counters and to the first list.
void holdtimerhandlers();
void releasetimerhandlers();

// The timer thread's list of 8. A handler that is already listed is not added again; a ninth is reported.
void addtimer(TimerHandler handler);
// Returns only when the handler is not running, unless a handler calls it.
void removetimer(TimerHandler handler);
void cleartimers();
int32_t counttimers();

// The secondary thread's list of 8, at a lower priority; a ninth is ignored. The thread runs while it has handlers.
void addlowtimer(TimerHandler handler);
void removelowtimer(TimerHandler handler);
void wininittimer();
void stoplowtimer();
// Runs the secondary list once more, without a tick.
void signallowtimer();

// The time-critical thread calls the function at once and then on every tick. Null ends the thread and waits for it.
void settimerservice(TimerHandler function);

// How often the tick grid fell more than a second behind and was moved to the present, since the program started.
int32_t timerresyncs();

// A wrapping count of milliseconds.
uint32_t getmilliseconds();
