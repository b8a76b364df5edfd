/*
 * Checks the event bus with handlers that each append one character to a shared string, so a
 * single comparison shows who ran and in what order. It also checks the match and game random
 * generators against known draws and against each other. Both are global state, so each test
 * starts the bus or seeds the generators itself.
 */
#include "game/match/engine/events.h"

#include <string>

#include "game/match/engine/random.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr MatchEvent kEvent = MatchEvent::Goal;
std::string calls;

template <char Name>
void note(MatchEvent) {
    calls += Name;
}

// Removes itself while the bus is still calling handlers, which must not make the bus skip the one
// behind it.
void noteOnce(MatchEvent event) {
    calls += '1';
    EVT_unregister(event, noteOnce);
}

}  // namespace

TEST(EventBus, KeepsItsHandlersInOrderAndRefusesASixth) {
    EVT_init();
    for (const MatchEventHandler handler : {note<'a'>, noteOnce, note<'b'>, note<'c'>, note<'b'>}) {
        EXPECT_TRUE(EVT_register(kEvent, handler));
    }
    EXPECT_FALSE(EVT_register(kEvent, note<'x'>));
    EXPECT_FALSE(EVT_register(MatchEvent::Offside, nullptr));
    EXPECT_FALSE(EVT_register(static_cast<MatchEvent>(kMatchEventCount), note<'x'>));
    EXPECT_TRUE(EVT_unregister(kEvent, note<'a'>));
    EXPECT_FALSE(EVT_unregister(kEvent, note<'a'>));

    calls.clear();
    EVT_raise(kEvent);
    EVT_raise(kEvent);
    // After 'a' is removed, the first raise gives 1bcb and the second, without noteOnce, gives
    // bcb.
    EXPECT_EQ(calls, "1bcbbcb");
}

TEST(Generators, ShareADesignButNotAState) {
    seedmatchrandom(0);
    EXPECT_EQ(matchrandom(), 'K' + 'i' + 'c' + 'k' + ' ' + 'i');
    // Worked by hand from the words and the counter; the 70000th draw comes after the counter has carried.
    EXPECT_EQ(matchrandom(), 1801);
    EXPECT_EQ(matchrandom(), 4746);
    for (int draw = 3; draw < 69999; ++draw) matchrandom();
    EXPECT_EQ(matchrandom(), 44210);
    // The words are still 32 bits wide, so each sum carries 512 into the next.
    seedmatchrandom(1);
    EXPECT_EQ(matchrandom(), 'K' + 'i' + 'c' + 'k' + ' ' + 'i' + 5 * 512);

    // Seeds 128 apart must give equal sequences. Drawing from the two in turn shows that neither
    // moves the other on.
    seedmatchrandom(77);
    seedgamerandom(77 + 128);
    for (int draw = 0; draw < 70000; ++draw) {
        const uint16_t value = matchrandom();
        ASSERT_EQ(gamerandom(), value);
        ASSERT_EQ(MATCH_randstate(), value);
    }
}
