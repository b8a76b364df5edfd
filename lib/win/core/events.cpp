/*
 * Lets threads wait on one or several events at once. Each wait is an `EventWait` on the waiting
 * thread's stack, listed in every event it waits for; a signal looks through that list and ends a
 * wait directly. One lock guards all the events and their lists. Some functions call others while
 * holding it, so the lock must allow the same thread to take it again.
 */
#include "lib/win/core/events.h"

#include <algorithm>
#include <list>
#include <vector>

#include "lib/win/core/locks.h"
#include "lib/win/core/thread_wait.h"

struct SyncEvent {
    bool manual = false;
    // For an auto-reset event, set only while a signal has found no wait to end.
    bool signalled = false;
    bool closed = false;
    std::list<class EventWait*> waits;  // oldest first
};

namespace {

CriticalSection eventsLock;  // guards every event

// The caller holds the lock, and must not touch the event afterwards.
void deleteIfUnused(SyncEvent* event) {
    if (event->closed && event->waits.empty()) delete event;
}

}  // namespace

// One thread's wait. A signal is handed straight to the waits that it ends, so none can miss it through a reset.
class EventWait {
public:
    explicit EventWait(std::span<SyncEvent* const> events) {
        const ScopedLock hold(eventsLock);
        for (SyncEvent* event : events) {
            if (!event || std::ranges::count(events_, event) > 0) continue;
            events_.push_back(event);
            event->waits.push_back(this);
            // Once one event has ended the wait, `offer` refuses the others, so later auto-reset
            // events keep their signals.
            if (event->signalled && offer(event)) event->signalled = event->manual;
        }
    }

    ~EventWait() { leave(); }

    // False when another event has already ended this wait.
    bool offer(SyncEvent* event) {
        if (endedBy_) return false;
        endedBy_ = event;
        ended_.signal();
        return true;
    }

    SyncEvent* await(int32_t milliseconds) {
        waitUnlessRemoved({&ended_}, milliseconds);
        // A signal may still arrive between the timeout and this call, and then counts as the
        // result. Afterwards no event lists this wait, so `endedBy_` can be read without the lock.
        // An event closed meanwhile may be deleted here, so the returned pointer is then good only
        // for comparing.
        leave();
        return endedBy_;
    }

private:
    void leave() {
        const ScopedLock hold(eventsLock);
        for (SyncEvent* event : events_) {
            event->waits.remove(this);
            deleteIfUnused(event);
        }
        events_.clear();
    }

    std::vector<SyncEvent*> events_;
    SyncEvent* endedBy_ = nullptr;
    platform::Event ended_;
};

SyncEvent* createevent() {
    return new SyncEvent;
}

SyncEvent* createmanualevent() {
    return new SyncEvent{.manual = true};
}

void closeevent(SyncEvent* event) {
    if (!event) return;
    const ScopedLock hold(eventsLock);
    event->closed = true;
    deleteIfUnused(event);
}

void signalevent(SyncEvent* event) {
    if (!event) return;
    const ScopedLock hold(eventsLock);
    for (EventWait* wait : event->waits) {
        // A wait that has ended but not yet left the list refuses, and the signal passes to the
        // next oldest.
        if (wait->offer(event) && !event->manual) return;
    }
    event->signalled = true;
}

void setmanualevent(SyncEvent* event) {
    signalevent(event);
}

void signaleventcb(intptr_t, SyncEvent* event) {
    signalevent(event);
}

void resetevent(SyncEvent* event) {
    const ScopedLock hold(eventsLock);
    if (event) event->signalled = false;
}

void pulseevent(SyncEvent* event) {
    // Held over both steps, so that no new wait can begin between them and take the signal.
    const ScopedLock hold(eventsLock);
    signalevent(event);
    resetevent(event);
}

void signalclose(SyncEvent* event) {
    // Woken threads cannot leave until the event is marked closed; the last of them then deletes
    // it.
    const ScopedLock hold(eventsLock);
    signalevent(event);
    closeevent(event);
}

SyncEvent* waitobjects(std::span<SyncEvent* const> events, int32_t milliseconds) {
    return EventWait(events).await(milliseconds);
}

SyncEvent* waitevents(std::span<SyncEvent* const> events) {
    return waitobjects(events, kWaitForever);
}

void waitevent(SyncEvent* event) {
    waitevents({&event, 1});
}

void waitmanualevent(SyncEvent* event) {
    waitevent(event);
}

bool waiteventticks(SyncEvent* event, int32_t ticks) {
    // A negative time becomes a poll, as -1 would mean waiting forever.
    return waitobjects({&event, 1}, std::max(millisecondsOfTicks(ticks), 0));
}

bool pollevent(SyncEvent* event) {
    return waitobjects({&event, 1}, 0);
}
