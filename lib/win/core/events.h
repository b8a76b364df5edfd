// Events, on which threads wait for each other. An auto-reset event releases one waiter and merges signals that nobody
// has taken; a manual one stays set until it is reset. Any thread may signal or wait.
#pragma once

#include <cstdint>
#include <span>

struct SyncEvent;

constexpr int32_t kWaitForever = -1;

// Both start unsignalled.
SyncEvent* createevent();
SyncEvent* createmanualevent();
// Threads that are waiting for the event keep it alive until they return. Null is ignored, also when signalling.
void closeevent(SyncEvent* event);

void signalevent(SyncEvent* event);
void setmanualevent(SyncEvent* event);
// `signalevent` in the form of a callback whose second argument is the event.
void signaleventcb(intptr_t ignored, SyncEvent* event);
void resetevent(SyncEvent* event);
// Releases the threads that are waiting now, and leaves the event unsignalled.
void pulseevent(SyncEvent* event);
void signalclose(SyncEvent* event);

// Returns the first of the events that is signalled, or null when the time runs out.
SyncEvent* waitobjects(std::span<SyncEvent* const> events, int32_t milliseconds);
SyncEvent* waitevents(std::span<SyncEvent* const> events);
void waitevent(SyncEvent* event);
void waitmanualevent(SyncEvent* event);
bool waiteventticks(SyncEvent* event, int32_t ticks);
bool pollevent(SyncEvent* event);
