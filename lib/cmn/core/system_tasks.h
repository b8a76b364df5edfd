// System tasks are polled functions that every wait loop of the main thread runs, each at its own interval; the waits
// here are those loops. Times are ticks of the library timer. Tasks may be added and removed on any thread.
#pragma once

#include <cstdint>

// Returns 0, or a code for the wait loop to pass on (negative: the user asked to stop).
using SystemTaskFunction = int32_t (*)(intptr_t argument, int32_t ticksLate);

// A task that is already listed gets the new timing. A seventeenth task is reported.
void addsystemtask(SystemTaskFunction function, int32_t interval, int32_t firstDelay);
void removesystemtask(SystemTaskFunction function);

// Runs the due tasks, once for each tick, and returns the OR of their results. Without a new tick it idles for up to
// a millisecond, so that loops may spin on it.
int32_t dosystemtasks(intptr_t argument = 0);
// The same without the idling, for a loop that waits by other means.
void runduetasks();

// Ends early with the first non-zero result of a task, else returns 0.
int32_t waitticks(int32_t ticks);
// Never ends early. Returns how many ticks late it ended.
int32_t delayticks(int32_t ticks);

// There is one deadline for the whole program. `settimeout` returns it.
int32_t settimeout(int32_t ticks);
bool timeoutpassed();
// Returns 1, when the deadline has passed.
int32_t waittimeout();
// One pass of the tasks, then `waittimeout`.
void pollsystemtasks(intptr_t argument);

int32_t getticks();
int32_t ticksince(int32_t start);
// The ticks since the previous call.
int32_t tickdelta();
// Zeroes `timerticks`, the deadline and the mark of `tickdelta`.
void resetticks();
