/*
 * Listens for match events and turns them into pop-up requests, which wait in order of arrival in
 * one fixed array inside a single allocated block. The event handlers append at the back, some
 * only after a random draw or once an interval has passed, while the reader looks at the first one
 * or two requests and removes them from the front. A booking is held outside the array until the
 * next restart. Before IGPOP_init has obtained its memory, the public queue functions do nothing
 * or report an empty queue; the handlers make no such check and rely on being registered only
 * while the queue exists.
 */
#include "game/fe/popups/popup_queue.h"

#include <algorithm>
#include <new>
#include <utility>

#include "game/fe/popups/popup_requests.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/events.h"
#include "game/match/engine/match_team.h"
#include "game/match/rules/foul.h"
#include "lib/cmn/core/random.h"

namespace {

constexpr int kCertain = 100;

constexpr std::array kListenedEvents = {
    MatchEvent::PlayStops,     MatchEvent::Abandoned,        MatchEvent::PresentationReset, MatchEvent::Goal,
    MatchEvent::CardShown,     MatchEvent::Offside,          MatchEvent::RefereeWalks,      MatchEvent::Injury,
    MatchEvent::PlayerLeaving, MatchEvent::PlayerLeft,       MatchEvent::Woodwork,          MatchEvent::KeeperSave,
    MatchEvent::PeriodEnds,    MatchEvent::RestartPresented, MatchEvent::ShootOutMiss,
};

// Times are match ticks.
struct QueueState {
    std::array<PopupRequest, kMostPopupRequests> requests;
    int count = 0;
    int32_t largestLead = 0;  // of the home team, since the score was last level
    // Tick before which a near goal brings no shots pop-up.
    uint32_t nextStatistics = 0;
    uint32_t statisticsWantedUntil = 0;  // 0: not wanted
    bool cornersJustShown = false;
    bool abandoned = false;
    std::optional<PopupRequest> booking;  // kept for the restart, so as not to cover the referee's scene
};

struct PopupQueue {
    QueueState state;
    int outOfPlayChance = 50;
    int inPlayChance = 0;
    uint32_t statisticsInterval = 20 * kTicksPerSecond;
    uint32_t shortInterval = 8 * kTicksPerSecond;
    void (*unbindSlot)(int32_t slot) = nullptr;
};

PopupQueue* queue = nullptr;

void append(const PopupRequest& request) {
    QueueState& state = queue->state;
    if (state.count < kMostPopupRequests) state.requests[state.count++] = request;
}

void append(PopupSlot slot) {
    append(PopupRequest{.slot = slot});
}

// Not the simulation's generator, which nothing that is merely shown may disturb.
bool chanceIsTaken() {
    // The remainder stays below 100, so a chance of 100 always passes; at the default of 50 about
    // every second occasion out of play is used.
    return static_cast<int>(rnd() % kCertain) < (inOpenPlay() ? queue->inPlayChance : queue->outOfPlayChance);
}

// While either half of a substitution waits, restarts and near goals add no score or statistics
// behind it.
bool substitutionIsQueued() {
    return IGPOP_isqueued(PopupSlot::SubstituteOff) || IGPOP_isqueued(PopupSlot::SubstituteOn);
}

// Both ways of showing the shots come through here, so either one restarts the interval that
// onNearGoal waits out.
void appendShots() {
    append(PopupSlot::Shots);
    queue->state.nextStatistics = matchclock.ticks + queue->statisticsInterval;
}

// Period 0 brings the teams, after the standings if this is a league stage of a competition; a
// later period brings the score alone.
void onPeriodStart() {
    if (matchsettings.gametype == GameType::ShootOut) return;
    if (matchclock.periodindex != 0) return append(PopupSlot::Score);
    const bool competition =
        matchsettings.gametype == GameType::SuperLeague || matchsettings.gametype == GameType::Season;
    if (competition && matchsettings.stage == StageType::League) append(PopupSlot::Standings);
    append(PopupSlot::Teams);
}

// The lead is raised before the request is made and cleared only afterwards, because goalRequest
// must know how far ahead the home team had been. When 2:0 becomes 2:2, largestLead is still 2 for
// that goal and 0 from then on. An away lead leaves it at 0.
void onGoal() {
    int32_t& largestLead = queue->state.largestLead;
    largestLead = std::max(largestLead, goalDifference(0));
    if (inShootOut()) return append(PopupSlot::Penalties);
    if (const std::optional<PopupRequest> goal = goalRequest(largestLead)) append(*goal);
    if (goalDifference(0) == 0) largestLead = 0;
}

void onPeriodEnd() {
    if (matchsettings.gametype == GameType::ShootOut) return;
    // Removes stale requests so that the result comes first. A booking still held back is not in
    // the array and survives this.
    IGPOP_clear();
    // An abandoned match gets this one pop-up, with neither score nor full-time requests. At a
    // level score goalDifference(1) is 0, which gives side 1.
    if (queue->state.abandoned) return append({.slot = PopupSlot::Abandoned, .side = goalDifference(1) >= 0 ? 1 : 0});
    append(PopupSlot::Score);
    if (!matchclock.matchflags.has(MatchFlag::MatchOver)) return;
    for (const PopupRequest& request : fullTimeRequests()) append(request);
}

void onNearGoal() {
    if (inShootOut() || IGPOP_isqueued(PopupSlot::Shots) || substitutionIsQueued()) return;
    if (matchclock.ticks < queue->state.nextStatistics) return;
    if (chanceIsTaken()) return appendShots();
    // A near goal that loses the draw leaves a wish behind, which a restart within the short
    // interval, 8 seconds by default, can still grant.
    queue->state.statisticsWantedUntil = matchclock.ticks + queue->shortInterval;
}

void appendStatistics() {
    QueueState& state = queue->state;
    // Expiry is noticed only here, when a restart asks; at the very tick of the limit the wish
    // still holds.
    if (state.statisticsWantedUntil < matchclock.ticks) state.statisticsWantedUntil = 0;
    const bool shotsWanted = state.statisticsWantedUntil != 0;
    if (enginestate.restartstate == PlayState::Corner && !shotsWanted) {
        // Flipped before it is tested, so after a reset the first, third and fifth corner to get
        // here show the count, and those between show nothing.
        state.cornersJustShown = !state.cornersJustShown;
        if (state.cornersJustShown) append(PopupSlot::Corners);
    } else if (shotsWanted && rnd() % 4 != 0) {
        appendShots();
    } else if (matchclock.periodseconds < matchclock.periodlength / 2) {
        // Also reached by the wanted shots that lose their draw of three in four.
        append(PopupSlot::Score);
    } else {
        append(rnd() % 4 == 3 ? PopupSlot::Possession : PopupSlot::Score);
    }
}

void onRestart() {
    // Taken ahead of the checks below, so a booking is queued whatever the draw says; the exchange
    // empties the place so that it appears at one restart only.
    if (const std::optional<PopupRequest> booking = std::exchange(queue->state.booking, std::nullopt)) append(*booking);
    if (substitutionIsQueued() || !chanceIsTaken()) return;
    if (enginestate.restartstate == PlayState::KickOff) {
        if (matchclock.matchseconds != 0) append(PopupSlot::Score);
    } else if (!inShootOut()) {
        appendStatistics();
    }
}

void onSubstitution(PopupSlot slot) {
    if (enginestate.substitutedPlayer) append(substitutionRequest(slot, *enginestate.substitutedPlayer));
}

void IGPOP_onmatchevent(MatchEvent event) {
    if (inTraining()) return;
    switch (event) {
        case MatchEvent::PlayStops: return onPeriodStart();
        case MatchEvent::Goal: return onGoal();
        case MatchEvent::PeriodEnds: return onPeriodEnd();
        case MatchEvent::PlayerLeaving: return onSubstitution(PopupSlot::SubstituteOff);
        case MatchEvent::PlayerLeft: return onSubstitution(PopupSlot::SubstituteOn);
        case MatchEvent::Woodwork:
        case MatchEvent::KeeperSave: return onNearGoal();
        case MatchEvent::RestartPresented: return onRestart();
        case MatchEvent::ShootOutMiss: return append(PopupSlot::Penalties);
        // Only sets a flag that onPeriodEnd reads, so this event has to arrive before PeriodEnds
        // to have an effect.
        case MatchEvent::Abandoned: queue->state.abandoned = true; return;
        case MatchEvent::CardShown:
            // A further card before the restart replaces the one kept here.
            if (foulrecord.offender) queue->state.booking = bookingRequest(*foulrecord.offender);
            return;
        case MatchEvent::Offside:
            if (foulrecord.offender) append(offenceRequest(PopupSlot::Offside, *foulrecord.offender));
            return;
        case MatchEvent::RefereeWalks:
            if (foulrecord.offender) append(offenceRequest(PopupSlot::TimeWasting, *foulrecord.offender));
            return;
        case MatchEvent::Injury:
            if (enginestate.currentPlayer) append(injuryRequest(*enginestate.currentPlayer));
            return;
        case MatchEvent::PresentationReset:
            if (chanceIsTaken()) append(PopupSlot::Score);
            return;
        default: return;
    }
}

// The one player whom no human controls is then the goalkeeper.
void releaseSentOffControl(MatchEvent) {
    const MatchPlayer* const offender = foulrecord.offender;
    if (!offender || !offender->isHuman() || !queue->unbindSlot) return;
    // With 11 players and 10 humans this is 1, so no outfield team-mate is free and the slot is
    // released; with 9 humans it is 2 and the slot stays bound.
    const int32_t uncontrolled = offender->team->playerCount - offender->team->humancount;
    if (uncontrolled < 2 && offender->attributes->attrflags.has(AttrFlag::SentOff))
        queue->unbindSlot(offender->controlSlot->number);
}

// A second call keeps the existing queue and registers nothing twice. If the memory is refused, no
// handler is registered, so no event can reach a null queue.
void IGPOP_create(MemType type) {
    if (queue) return;
    void* const block = reservememadr("IGPOPUPS", sizeof(PopupQueue), type);
    if (!block) return;
    queue = new (block) PopupQueue;
    for (MatchEvent event : kListenedEvents) EVT_register(event, IGPOP_onmatchevent);
    EVT_register(MatchEvent::FoulSequence, releaseSentOffControl);
}

uint32_t ticksOf(int seconds) {
    // Negative values become 0 before the cast, which would otherwise turn -1 into a huge unsigned
    // number.
    return static_cast<uint32_t>(std::max(seconds, 0)) * kTicksPerSecond;
}

// The pointer leads into the array itself, so after IGPOP_drop it shows whichever request has
// moved into that place.
const PopupRequest* requestAt(int index) {
    return index < IGPOP_count() ? &queue->state.requests[index] : nullptr;
}

}  // namespace

void IGPOP_init(MemType type, void (*unbindSlot)(int32_t slot)) {
    IGPOP_create(type);
    if (queue) queue->unbindSlot = unbindSlot;
}

// Clears what belongs to one match; the chances, the intervals and the callback lie outside
// QueueState and keep their values.
void IGPOP_reset() {
    if (queue) queue->state = {};
}

void IGPOP_free() {
    if (!queue) return;
    // Both handlers must be gone before the memory is, since they use the queue unchecked.
    for (MatchEvent event : kListenedEvents) EVT_unregister(event, IGPOP_onmatchevent);
    EVT_unregister(MatchEvent::FoulSequence, releaseSentOffControl);
    purgememadr(std::exchange(queue, nullptr));
}

void IGPOP_setchances(int outOfPlay, int inPlay) {
    if (!queue) return;
    queue->outOfPlayChance = std::clamp(outOfPlay, 0, kCertain);
    queue->inPlayChance = std::clamp(inPlay, 0, kCertain);
}

void IGPOP_setstatisticsinterval(int seconds) {
    if (queue) queue->statisticsInterval = ticksOf(seconds);
}

void IGPOP_setshortinterval(int seconds) {
    if (queue) queue->shortInterval = ticksOf(seconds);
}

int IGPOP_count() {
    return queue ? queue->state.count : 0;
}

bool IGPOP_isqueued(PopupSlot slot) {
    for (int index = 0; index < IGPOP_count(); ++index) {
        if (requestAt(index)->slot == slot) return true;
    }
    return false;
}

const PopupRequest* IGPOP_front() {
    return requestAt(0);
}

const PopupRequest* IGPOP_second() {
    return requestAt(1);
}

void IGPOP_drop(int count) {
    if (!queue) return;
    QueueState& state = queue->state;
    count = std::clamp(count, 0, state.count);
    // Dropping 3 of 5 moves entries 3 and 4 to places 0 and 1. When all are dropped shift_left
    // moves nothing, and the new count alone empties the queue.
    std::shift_left(state.requests.begin(), state.requests.begin() + state.count, count);
    state.count -= count;
}

void IGPOP_pop() {
    IGPOP_drop(1);
}

void IGPOP_clear() {
    IGPOP_drop(IGPOP_count());
}

std::array<int32_t, 2> IGPOP_possession() {
    const auto ticksWithBall = [](int team) {
        const PossessionTimes& times = teamattributes[team].possession;
        return int64_t{times.attackingThird} + times.middleThird + times.ownThird;
    };
    const int64_t total = ticksWithBall(0) + ticksWithBall(1);
    // Until someone has had the ball there is nothing to divide by, and both shares are 0.
    if (total == 0) return {};
    const auto home = static_cast<int32_t>(ticksWithBall(0) * 100 / total);
    const auto away = static_cast<int32_t>(ticksWithBall(1) * 100 / total);
    // Rounding down can lose one point, which normally goes to the home team: 2 ticks to 1 give 66
    // and 33, returned as 67 and 33. A home share of 0 is left alone, so 1 tick to 199 gives 0 and
    // 100.
    const int32_t remainder = 100 - home - away;
    return remainder >= home ? std::array{home, 100 - home} : std::array{home + remainder, away};
}
