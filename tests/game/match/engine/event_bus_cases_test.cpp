// The match event bus from its rules: who is called on a raise, in what order, and how a raiser waits for the
// presentation's timed handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match/engine/engine_state.h"
#include "game/match/engine/events.h"

namespace {

// The bus is given bare function pointers, so a handler has no object of its own to report to.
// What ran is left in this shared state, which the fixture resets before each test.
std::vector<std::string> calls;
std::vector<uint32_t> ages;
int busyPollsLeft = 0;  // of the slow timed handler

void first(MatchEvent) {
    calls.push_back("first");
}
void second(MatchEvent) {
    calls.push_back("second");
}
void third(MatchEvent) {
    calls.push_back("third");
}
void fourth(MatchEvent) {
    calls.push_back("fourth");
}
void fifth(MatchEvent) {
    calls.push_back("fifth");
}
void sixth(MatchEvent) {
    calls.push_back("sixth");
}

// Reports busy for as many polls as busyPollsLeft says, then finished: a count of 2 gives true,
// true, false. The check comes before the decrement, so the count rests at 0 and later polls still
// answer finished.
bool slow(MatchEvent, uint32_t age) {
    calls.push_back("slow");
    ages.push_back(age);
    if (busyPollsLeft == 0) return false;
    --busyPollsLeft;
    return true;
}
// Finishes at its first poll, so a test can pair it with the slow one and see which of them is
// polled again.
bool quick(MatchEvent, uint32_t) {
    calls.push_back("quick");
    return false;
}
// This and the three below exist only to fill timed slots. They log nothing, so a test's calls
// hold only what slow and quick add.
bool timed3(MatchEvent, uint32_t) {
    return false;
}
bool timed4(MatchEvent, uint32_t) {
    return false;
}
bool timed5(MatchEvent, uint32_t) {
    return false;
}
bool timed6(MatchEvent, uint32_t) {
    return false;
}

// The bus, the clock and the logs are globals that outlive a test. GoogleTest builds a new fixture
// object for each test, so resetting them in the constructor gives every test here an empty bus.
class EventBusCases : public testing::Test {
protected:
    EventBusCases() {
        matchclock.eventclock = 0;
        EVT_init();
        calls.clear();
        ages.clear();
        busyPollsLeft = 0;
    }
};

TEST_F(EventBusCases, RegistrationIsRefusedForNoHandlerAnUnknownEventOrAFullList) {
    // The event is held as a plain int so that the table can carry -1 and 49, the values just
    // outside the accepted range of 0 to 48.
    struct Row {
        const char* name;
        int event;
        MatchEventHandler handler;
        bool accepted;
    };
    const Row rows[] = {
        {"no handler", 2, nullptr, false},         {"below the first event", -1, first, false},
        {"the first event", 0, first, true},       {"the last event", 48, first, true},
        {"past the last event", 49, first, false},
    };
    for (const Row& row : rows) {
        // Each row gets an empty bus, so its answer depends on its own event and handler alone and
        // not on a slot an earlier row took.
        EVT_init();
        EXPECT_EQ(EVT_register(static_cast<MatchEvent>(row.event), row.handler), row.accepted) << row.name;
    }
}

TEST_F(EventBusCases, AnEventTakesFiveHandlersTheSameOneTwiceIfAskedButNotASixth) {
    EXPECT_TRUE(EVT_register(MatchEvent::Goal, first));
    // A repeated handler is not merged with the first one. It takes a second slot, which is why
    // the list is full after fifth, with only four different functions in it.
    EXPECT_TRUE(EVT_register(MatchEvent::Goal, first));
    EXPECT_TRUE(EVT_register(MatchEvent::Goal, third));
    EXPECT_TRUE(EVT_register(MatchEvent::Goal, fourth));
    EXPECT_TRUE(EVT_register(MatchEvent::Goal, fifth));
    EXPECT_FALSE(EVT_register(MatchEvent::Goal, sixth));
    EXPECT_FALSE(EVT_isregistered(MatchEvent::Goal, sixth));
    EXPECT_TRUE(EVT_register(MatchEvent::Offside, sixth)) << "another event has its own five";

    EVT_raise(MatchEvent::Goal);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "third", "fourth", "fifth"}));
}

TEST_F(EventBusCases, UnregisteringMovesTheLaterHandlersUpInOrder) {
    EVT_register(MatchEvent::Goal, first);
    EVT_register(MatchEvent::Goal, second);
    EVT_register(MatchEvent::Goal, third);

    // Taking out the first entry is the case that shows the shift: second and third must move up
    // and keep their order.
    EXPECT_TRUE(EVT_unregister(MatchEvent::Goal, first));
    EXPECT_FALSE(EVT_isregistered(MatchEvent::Goal, first));
    EXPECT_TRUE(EVT_isregistered(MatchEvent::Goal, second));
    EXPECT_FALSE(EVT_unregister(MatchEvent::Goal, first)) << "no longer there";
    EXPECT_FALSE(EVT_unregister(MatchEvent::Goal, nullptr));
    EXPECT_FALSE(EVT_unregister(MatchEvent::Goal, fourth)) << "never registered";

    EVT_raise(MatchEvent::Goal);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third"}));

    // The list has room again for three more, and the freed last slot takes the fifth.
    EXPECT_TRUE(EVT_register(MatchEvent::Goal, fourth));
    EXPECT_TRUE(EVT_register(MatchEvent::Goal, fifth));
    EXPECT_TRUE(EVT_register(MatchEvent::Goal, sixth));
    // The list is now second, third, fourth, fifth, sixth, so it is full again and refuses even a
    // handler it once held.
    EXPECT_FALSE(EVT_register(MatchEvent::Goal, first));
    calls.clear();
    EVT_raise(MatchEvent::Goal);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third", "fourth", "fifth", "sixth"}));
}

TEST_F(EventBusCases, StartingTheBusForgetsEveryHandler) {
    EVT_register(MatchEvent::Goal, first);
    // One handler of each kind is registered, since both lists have to be emptied by the restart.
    EVT_registertimed(MatchEvent::Goal, slow);
    EVT_init();
    EXPECT_FALSE(EVT_isregistered(MatchEvent::Goal, first));
    EXPECT_FALSE(EVT_istimedregistered(MatchEvent::Goal, slow));
    EVT_raise(MatchEvent::Goal);
    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusCases, TimedRegistrationHasTheSameLimits) {
    EXPECT_FALSE(EVT_registertimed(MatchEvent::Goal, nullptr));
    EXPECT_FALSE(EVT_registertimed(static_cast<MatchEvent>(49), slow));
    // Five different functions fill the list, with slow in front, so that removing it later moves
    // all the others.
    EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, slow));
    EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, quick));
    EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, timed3));
    EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, timed4));
    EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, timed5));
    EXPECT_FALSE(EVT_registertimed(MatchEvent::Goal, timed6));

    EXPECT_TRUE(EVT_unregistertimed(MatchEvent::Goal, slow));
    EXPECT_FALSE(EVT_istimedregistered(MatchEvent::Goal, slow));
    EXPECT_FALSE(EVT_unregistertimed(MatchEvent::Goal, slow));
    EXPECT_TRUE(EVT_registertimed(MatchEvent::Goal, timed6)) << "the shift freed the last slot";

    // quick moved to the front: it is the one called.
    EVT_raise(MatchEvent::Goal);
    // One poll is enough to end the wait, because quick and the silent handlers behind it all
    // return false at once.
    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_EQ(calls, (std::vector<std::string>{"quick"}));
}

TEST_F(EventBusCases, AnEventNeverRaisedPassesWithoutCallingItsTimedHandlers) {
    EVT_registertimed(MatchEvent::Goal, slow);
    // With this count slow would answer busy if it were polled, so the false below can only come
    // from a dispatch that skips it.
    busyPollsLeft = 5;
    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventBusCases, AnEventWithoutTimedHandlersPassesAtOnce) {
    EVT_register(MatchEvent::Goal, first);
    EVT_raise(MatchEvent::Goal);
    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_EQ(calls, (std::vector<std::string>{"first"})) << "raising does not call the plain ones again";
}

TEST_F(EventBusCases, RaisingCallsOnlyThePlainHandlers) {
    // A handler of each kind on the same event shows that a raise runs the plain one itself and
    // leaves the timed one for a dispatch.
    EVT_register(MatchEvent::Goal, first);
    EVT_registertimed(MatchEvent::Goal, slow);
    EVT_raise(MatchEvent::Goal);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST_F(EventBusCases, AFinishedTimedHandlerWaitsOutTheBusyOneThenBothAreCalledOnTheNextRaise) {
    EVT_registertimed(MatchEvent::Goal, slow);
    EVT_registertimed(MatchEvent::Goal, quick);
    // Slow is busy at the first two dispatches and finishes at the third: the count goes 2, 1, 0,
    // then it returns false. A dispatch returns true as long as one polled handler is still busy.
    busyPollsLeft = 2;
    EVT_raise(MatchEvent::Goal);

    EXPECT_TRUE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_EQ(calls, (std::vector<std::string>{"slow", "quick"}));
    calls.clear();
    EXPECT_TRUE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_EQ(calls, (std::vector<std::string>{"slow"})) << "quick already finished";
    calls.clear();
    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_EQ(calls, (std::vector<std::string>{"slow"}));
    calls.clear();

    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal)) << "the wait is over until the next raise";
    EXPECT_TRUE(calls.empty());

    EVT_raise(MatchEvent::Goal);
    // The count is still 0 from the first wait, so both handlers finish at this single poll.
    EXPECT_FALSE(EVT_dispatch(MatchEvent::Goal));
    EXPECT_EQ(calls, (std::vector<std::string>{"slow", "quick"}));
}

TEST_F(EventBusCases, TimedHandlersAreToldTheTicksOfTheEventClockSinceTheRaise) {
    EVT_registertimed(MatchEvent::Goal, slow);
    // Keeps slow busy through the first two dispatches, so it is polled again at clock 107. Had it
    // finished at age 0, the second age would never be recorded.
    busyPollsLeft = 2;
    matchclock.eventclock = 100;
    EVT_raise(MatchEvent::Goal);
    EVT_dispatch(MatchEvent::Goal);  // age 0
    matchclock.eventclock = 107;
    EVT_dispatch(MatchEvent::Goal);  // 107 - 100
    matchclock.eventclock = 160;
    // Slow was still busy at the last dispatch, so this raise arrives in the middle of a wait. The
    // next age is 163 - 160 = 3, not 163 - 100 = 63.
    EVT_raise(MatchEvent::Goal);  // a raise restarts the count
    matchclock.eventclock = 163;
    EVT_dispatch(MatchEvent::Goal);
    EXPECT_EQ(ages, (std::vector<uint32_t>{0, 7, 3}));
}

}  // namespace
