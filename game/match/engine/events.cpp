/*
 * Keeps one record per match event, holding its plain handlers, its timed handlers and the state
 * of the last raise. Raising an event stamps it with the event clock, marks it pending and runs
 * the plain handlers at once. The timed ones run when the raiser calls the dispatch, which it
 * repeats until the answer is false.
 */
#include "game/match/engine/events.h"

#include <algorithm>
#include <array>

#include "game/match/engine/engine_state.h"

namespace {

constexpr size_t kHandlersPerEvent = 5;

// Filled from the front without gaps.
template <typename Handler>
struct HandlerList {
    struct Slot {
        Handler handler = nullptr;
        bool finished = false;  // a timed handler, until the others have finished too
    };
    std::array<Slot, kHandlersPerEvent> slots{};

    // Given null, this finds the first empty slot, which is how `add` gets its place and why
    // `contains` must reject null itself.
    auto find(Handler handler) { return std::ranges::find(slots, handler, &Slot::handler); }
    bool contains(Handler handler) { return handler != nullptr && find(handler) != slots.end(); }

    bool add(Handler handler) {
        const auto empty = find(nullptr);
        if (handler == nullptr || empty == slots.end()) return false;
        *empty = {handler};
        return true;
    }

    bool remove(Handler handler) {
        if (!contains(handler)) return false;
        std::shift_left(find(handler), slots.end(), 1);
        // In a full list the shift leaves the last handler in two places: A B C D E without B
        // becomes A C D E E. Emptying the end removes the second E.
        slots.back() = {};
        return true;
    }
};

struct EventRecord {
    HandlerList<MatchEventHandler> plain;
    HandlerList<TimedEventHandler> timed;
    uint32_t stamp = 0;
    bool pending = false;
};

std::array<EventRecord, kMatchEventCount> events;

EventRecord* recordOf(MatchEvent event) {
    // A negative event turns into a huge unsigned number, so one comparison rejects both ends of
    // the range.
    const auto id = static_cast<size_t>(event);
    return id < events.size() ? &events[id] : nullptr;
}

}  // namespace

void EVT_init() {
    events.fill({.stamp = matchclock.eventclock});
}

bool EVT_register(MatchEvent event, MatchEventHandler handler) {
    EventRecord* const record = recordOf(event);
    return record != nullptr && record->plain.add(handler);
}

bool EVT_unregister(MatchEvent event, MatchEventHandler handler) {
    EventRecord* const record = recordOf(event);
    return record != nullptr && record->plain.remove(handler);
}

bool EVT_isregistered(MatchEvent event, MatchEventHandler handler) {
    EventRecord* const record = recordOf(event);
    return record != nullptr && record->plain.contains(handler);
}

bool EVT_registertimed(MatchEvent event, TimedEventHandler handler) {
    EventRecord* const record = recordOf(event);
    return record != nullptr && record->timed.add(handler);
}

bool EVT_unregistertimed(MatchEvent event, TimedEventHandler handler) {
    EventRecord* const record = recordOf(event);
    return record != nullptr && record->timed.remove(handler);
}

bool EVT_istimedregistered(MatchEvent event, TimedEventHandler handler) {
    EventRecord* const record = recordOf(event);
    return record != nullptr && record->timed.contains(handler);
}

void EVT_raise(MatchEvent event) {
    EventRecord* const record = recordOf(event);
    if (record == nullptr) return;
    record->stamp = matchclock.eventclock;
    record->pending = true;
    // A copy, so that a handler which unregisters itself does not make the next one miss the event.
    for (const auto& slot : std::array(record->plain.slots)) {
        // Passes over the empty slots, and over a handler that an earlier one has unregistered
        // during this raise.
        if (record->plain.contains(slot.handler)) slot.handler(event);
    }
}

bool EVT_dispatch(MatchEvent event) {
    EventRecord* const record = recordOf(event);
    if (record == nullptr || !record->pending) return false;

    // Unsigned, so the age survives a wrap of the clock: a stamp of 0xFFFFFFFE and a clock of 3
    // give 5.
    const uint32_t age = matchclock.eventclock - record->stamp;
    bool busy = false;
    for (auto& slot : record->timed.slots) {
        if (slot.handler == nullptr || slot.finished) continue;
        slot.finished = !slot.handler(event, age);
        busy = busy || !slot.finished;
    }
    if (busy) return true;

    // Reached when nobody is busy, or at the first dispatch if there are no timed handlers. The
    // marks are cleared so that the next raise polls everyone again.
    for (auto& slot : record->timed.slots) slot.finished = false;
    record->pending = false;
    return false;
}
