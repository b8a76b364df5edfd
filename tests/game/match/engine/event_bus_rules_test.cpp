// The event bus: five handlers of each kind an event, refused registrations, the order of calls, and the timed
// dispatch that waits until every handler has finished.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/match/engine/engine_state.h"
#include "game/match/engine/events.h"

namespace {

// What the handlers saw, in the order they ran.
std::vector<std::string> calls;
// Filled by timedA alone; timedB ignores the age it is given.
std::vector<uint32_t> ages;
int busyA = 0;  // the number of further polls for which each timed handler stays busy
int busyB = 0;

void handlerA(MatchEvent) {
    calls.push_back("A");
}
void handlerB(MatchEvent) {
    calls.push_back("B");
}
void handlerC(MatchEvent) {
    calls.push_back("C");
}
void handlerD(MatchEvent) {
    calls.push_back("D");
}
void handlerE(MatchEvent) {
    calls.push_back("E");
}
void handlerF(MatchEvent) {
    calls.push_back("F");
}
// Logs the number of the event it receives, which shows that the bus hands the raised event on to
// its handlers.
void handlerEvent(MatchEvent event) {
    calls.push_back("event " + std::to_string(static_cast<int>(event)));
}

// Tests the count and then lowers it, so a count of 2 gives true, true, false. The count goes on
// below zero, where the answer stays false, so a finished handler remains finished until a test
// sets the count again.
bool timedA(MatchEvent, uint32_t age) {
    calls.push_back("timed A");
    ages.push_back(age);
    return busyA-- > 0;
}
bool timedB(MatchEvent, uint32_t) {
    calls.push_back("timed B");
    return busyB-- > 0;
}

class EventBus : public testing::Test {
protected:
    // Clears the whole match clock, not just the event clock, and sets both counts to 0, so a
    // timed handler finishes at its first poll unless the test asks for more.
    void SetUp() override {
        matchclock = {};
        EVT_init();
        calls.clear();
        ages.clear();
        busyA = busyB = 0;
    }
    // The bus is global, so the handlers of the last test would otherwise stay registered for
    // whatever runs next in the same program.
    void TearDown() override { EVT_init(); }
};

TEST_F(EventBus, RegistrationsAreRefusedWhenNullOutOfRangeOrFull) {
    EXPECT_FALSE(EVT_register(MatchEvent::Goal, nullptr));
    EXPECT_FALSE(EVT_registertimed(MatchEvent::Goal, nullptr));
    EXPECT_FALSE(EVT_register(static_cast<MatchEvent>(49), handlerA));
    EXPECT_FALSE(EVT_register(static_cast<MatchEvent>(-1), handlerA));
    EXPECT_FALSE(EVT_registertimed(static_cast<MatchEvent>(49), timedA));
    // 48 and 0 are the two ends of the accepted range, next to the refused 49 and -1 above.
    EXPECT_TRUE(EVT_register(static_cast<MatchEvent>(48), handlerA));
    EXPECT_TRUE(EVT_register(static_cast<MatchEvent>(0), handlerA));
    for (MatchEventHandler handler : {handlerA, handlerB, handlerC, handlerD, handlerE}) {
        EXPECT_TRUE(EVT_register(MatchEvent::Offside, handler));
    }
    EXPECT_FALSE(EVT_register(MatchEvent::Offside, handlerF));  // a sixth
    EXPECT_FALSE(EVT_isregistered(MatchEvent::Offside, handlerF));
    // Another event has slots of its own.
    EXPECT_TRUE(EVT_register(MatchEvent::Goal, handlerF));
    // The plain list of this event is already full, yet five timed handlers still fit: the two
    // kinds do not share slots.
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(EVT_registertimed(MatchEvent::Offside, timedA));  // the same one twice is allowed
    }
    EXPECT_FALSE(EVT_registertimed(MatchEvent::Offside, timedB));
}

TEST_F(EventBus, RaisingCallsThePlainHandlersInSlotOrder) {
    // A is registered on both sides of B, so the expected order can only come from walking the
    // slots, with one call for each registration. The last entry is "event 6" because that is the
    // number of CardShown.
    EXPECT_TRUE(EVT_register(MatchEvent::CardShown, handlerA));
    EXPECT_TRUE(EVT_register(MatchEvent::CardShown, handlerB));
    EXPECT_TRUE(EVT_register(MatchEvent::CardShown, handlerA));
    EXPECT_TRUE(EVT_register(MatchEvent::CardShown, handlerEvent));
    EXPECT_TRUE(EVT_registertimed(MatchEvent::CardShown, timedA));  // not called by a raise
    EVT_raise(MatchEvent::CardShown);
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A", "event 6"}));
    calls.clear();
    EVT_raise(MatchEvent::Offside);  // nobody listens
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBus, UnregisteringClosesTheGap) {
    for (MatchEventHandler handler : {handlerA, handlerB, handlerC}) {
        EXPECT_TRUE(EVT_register(MatchEvent::Goal, handler));
    }
    // Takes out the front entry, so B and C must both move up for the raise below to reach them in
    // order.
    EXPECT_TRUE(EVT_unregister(MatchEvent::Goal, handlerA));
    EXPECT_FALSE(EVT_isregistered(MatchEvent::Goal, handlerA));
    EXPECT_TRUE(EVT_isregistered(MatchEvent::Goal, handlerB));
    EVT_raise(MatchEvent::Goal);
    EXPECT_EQ(calls, (std::vector<std::string>{"B", "C"}));
    EXPECT_FALSE(EVT_unregister(MatchEvent::Goal, handlerA));
    EXPECT_FALSE(EVT_unregister(MatchEvent::Goal, nullptr));
    EXPECT_FALSE(EVT_unregister(MatchEvent::Goal, handlerD));  // never registered
    // A full list that loses one takes a new one at the end.
    for (MatchEventHandler handler : {handlerD, handlerE, handlerF}) {
        EXPECT_TRUE(EVT_register(MatchEvent::Goal, handler));
    }
    // The list is B, C, D, E, F at this point. Without B it is C, D, E, F, and A then takes the
    // fifth slot, so a handler registered again goes to the back and does not return to its old
    // place.
    EXPECT_TRUE(EVT_unregister(MatchEvent::Goal, handlerB));
    EXPECT_TRUE(EVT_register(MatchEvent::Goal, handlerA));
    calls.clear();
    EVT_raise(MatchEvent::Goal);
    EXPECT_EQ(calls, (std::vector<std::string>{"C", "D", "E", "F", "A"}));

    EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, timedA));
    EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, timedB));
    // The timed list closes its gap as well: removing A from the front must leave B registered.
    EXPECT_TRUE(EVT_unregistertimed(MatchEvent::Goal, timedA));
    EXPECT_FALSE(EVT_istimedregistered(MatchEvent::Goal, timedA));
    EXPECT_TRUE(EVT_istimedregistered(MatchEvent::Goal, timedB));
    EXPECT_FALSE(EVT_unregistertimed(MatchEvent::Goal, timedA));
}

// Removing a timed handler moves the later ones up and frees the last slot.
TEST_F(EventBus, UnregisteringATimedHandlerClosesTheGap) {
    // B goes in front of four copies of A, so the five slots are full and removing B has to shift
    // every other entry.
    EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, timedB));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, timedA));
    EXPECT_FALSE(EVT_registertimed(MatchEvent::Goal, timedA));
    EXPECT_TRUE(EVT_unregistertimed(MatchEvent::Goal, timedB));
    EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, timedA));
    EVT_raise(MatchEvent::Goal);
    // The count starts at 0, so each of the five copies of A returns false and a single dispatch
    // ends the wait. Five log lines show that the same function is polled once for each slot it
    // holds.
    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_EQ(calls, (std::vector<std::string>(5, "timed A")));
}

TEST_F(EventBus, ADispatchOfAnEventNeverRaisedCallsNothing) {
    // The count is 0 here, so a polled handler would also lead to false. It is the empty log that
    // proves nothing was called.
    EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, timedA));
    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBus, AnEventWithoutTimedHandlersPassesAtOnce) {
    EXPECT_TRUE(EVT_register(MatchEvent::Goal, handlerA));
    EVT_raise(MatchEvent::Goal);
    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_EQ(calls, (std::vector<std::string>{"A"}));  // a dispatch does not call the plain ones again
}

TEST_F(EventBus, AFinishedHandlerWaitsForTheOtherThenBothAreEnabledAgain) {
    EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, timedA));
    EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, timedB));
    busyA = 0;  // finishes at the first poll
    busyB = 2;  // busy at two polls
    EVT_raise(MatchEvent::Goal);
    // True because B is still busy, although A has finished. B's count goes 2, 1, 0 over the first
    // two dispatches, and the third finds it at 0 and ends the wait.
    EXPECT_TRUE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_EQ(calls, (std::vector<std::string>{"timed A", "timed B"}));
    calls.clear();
    EXPECT_TRUE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_EQ(calls, (std::vector<std::string>{"timed B"}));
    calls.clear();
    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_EQ(calls, (std::vector<std::string>{"timed B"}));
    // The cycle is over: nothing is pending, so nothing is called.
    calls.clear();
    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_TRUE(calls.empty());
    // A new raise calls both again.
    EVT_raise(MatchEvent::Goal);
    // Both counts have dropped below zero by now, so both handlers finish at once.
    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_EQ(calls, (std::vector<std::string>{"timed A", "timed B"}));
}

TEST_F(EventBus, TheAgeCountsEventClockTicksSinceTheRaise) {
    EXPECT_TRUE(EVT_registertimed(MatchEvent::Injury, timedA));
    // More than the three polls of this test, so the handler stays busy throughout and every
    // dispatch returns true. The second raise therefore comes while the first is still being
    // waited for.
    busyA = 10;
    matchclock.eventclock = 100;
    EVT_raise(MatchEvent::Injury);
    EXPECT_TRUE(EVT_dispatch(MatchEvent::Injury));
    matchclock.eventclock = 107;
    EXPECT_TRUE(EVT_dispatch(MatchEvent::Injury));
    // A second raise restarts the age.
    matchclock.eventclock = 110;
    EVT_raise(MatchEvent::Injury);
    // The age is taken from the second raise: 113 - 110 = 3, where the first raise would give 13.
    matchclock.eventclock = 113;
    EXPECT_TRUE(EVT_dispatch(MatchEvent::Injury));
    EXPECT_EQ(ages, (std::vector<uint32_t>{0, 7, 3}));
}

TEST_F(EventBus, StartingTheBusEmptiesItAndForgetsWhatWasPending) {
    EXPECT_TRUE(EVT_register(MatchEvent::Goal, handlerA));
    EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, timedA));
    // The handler would still be busy if it were polled, so a false from the dispatch at the end
    // means that the restart dropped it.
    busyA = 5;
    EVT_raise(MatchEvent::Goal);
    EVT_init();
    EXPECT_FALSE(EVT_isregistered(MatchEvent::Goal, handlerA));
    EXPECT_FALSE(EVT_istimedregistered(MatchEvent::Goal, timedA));
    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal));
}

}  // namespace
