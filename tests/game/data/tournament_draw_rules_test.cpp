// The tournament's own generator: six 16-bit words, added through from the fifth to the first, with the sixth a
// counter whose overflow carries on through the others.
#include <gtest/gtest.h>

#include <memory>

#include "game/data/tournament/tournament.h"

TEST(TournamentRandomRules, TheCounterCarriesOnlyAsFarAsEachWordWraps) {
    constexpr struct {
        const char* name;
        TournRandomState before;
        uint16_t draw;
        TournRandomState after;
    } kCases[] = {
        {"all zero draws zero and counts one", {0, 0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0, 1}},
        {"the counter is added through every word", {0, 0, 0, 0, 0, 1}, 1, {1, 1, 1, 1, 1, 2}},
        {"each word adds the one before it", {10, 20, 30, 40, 50, 5}, 155, {155, 145, 125, 95, 55, 6}},
        {"a sum past sixteen bits carries into the next word", {0, 0, 0, 0, 2, 0xffff}, 2, {2, 2, 2, 2, 2, 0}},
        {"a sum's carry and the counter's meet in one word",
         {0, 0, 0, 0, 0xffff, 0xffff},
         0xffff,
         {0xffff, 0xffff, 0xffff, 0xffff, 0xffff, 0}},
        {"a sum's carry goes on through the next word's own",
         {1, 2, 3, 4, 0xffff, 0xffff},
         10,
         {10, 9, 7, 3, 0xffff, 0}},
        {"the counter's wrap stops at the first word that does not wrap",
         {0, 0, 0, 1, 0, 0xffff},
         1,
         {1, 1, 1, 1, 0, 0}},
        {"a carry that reaches the first word is in the draw", {5, 0, 0, 0, 0, 0xffff}, 5, {5, 0, 0, 0, 0, 0}},
        // w4 = 0x8000 + 0x8000 = 0 carry 1; w3 = 0 + 1 + 0x8000; w2 = 0x8001 + 0x8000 = 1 carry 1; w1 = 0x8002;
        // w0 = 0x8002 + 0x8000 = 2.
        {"carries alternate down the words",
         {0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000},
         0x0002,
         {0x0002, 0x8002, 0x0001, 0x8001, 0x0000, 0x8001}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<TMCUP>();
        state->random = c.before;
        EXPECT_EQ(TOURN_random(*state), c.draw);
        EXPECT_EQ(state->random, c.after);
    }
}

// Three draws in a row from a counter of 1: each starts from the words the one before left.
TEST(TournamentRandomRules, EachDrawStartsFromTheWordsTheLastOneLeft) {
    auto state = std::make_unique<TMCUP>();
    state->random = {0, 0, 0, 0, 0, 1};
    EXPECT_EQ(TOURN_random(*state), 1);
    EXPECT_EQ(TOURN_random(*state), 7);
    EXPECT_EQ(TOURN_random(*state), 28);
    EXPECT_EQ(state->random, (TournRandomState{28, 21, 15, 10, 6, 4}));
}

TEST(TournamentRandomRules, ADrawBelowACountIsTheNextDrawModuloIt) {
    constexpr struct {
        const char* name;
        size_t count;
        int value;
    } kCases[] = {
        {"one choice", 1, 0},
        {"below the draw", 100, 55},
        {"exactly the draw", 155, 0},
        {"one above the draw", 156, 155},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto state = std::make_unique<TMCUP>();
        state->random = {10, 20, 30, 40, 50, 5};  // draws 155
        EXPECT_EQ(drawBelow(*state, c.count), c.value);
        EXPECT_EQ(state->random[5], 6) << "one draw";
    }
}
