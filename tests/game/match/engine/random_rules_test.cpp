// The two generators: what survives of a seed, that they are built alike and kept apart, and that the match's keeps
// its last value for the network check without drawing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/match/engine/engine_state.h"
#include "game/match/engine/random.h"

namespace {

// Length of each compared run; two seeds count as different as soon as one of the 64 draws
// differs.
constexpr int kRun = 64;
using Draws = std::array<uint16_t, kRun>;

// Seeds first, so the run depends on the seed alone. It leaves the match's generator 64 draws on,
// so a caller that needs a known state afterwards must seed it again.
Draws matchRun(uint32_t seed) {
    seedmatchrandom(seed);
    Draws run{};
    for (uint16_t& value : run) value = matchrandom();
    return run;
}

Draws gameRun(uint32_t seed) {
    seedgamerandom(seed);
    Draws run{};
    for (uint16_t& value : run) value = gamerandom();
    return run;
}

// A seed counts only as seed & 0x7F, which leaves at most 128 sequences: 0xFFFFFF85 keeps 0x05,
// and 140 keeps 140 - 128 = 12.
TEST(RandomSeeds, OnlyTheLowSevenBitsOfASeedCount) {
    constexpr struct {
        const char* name;
        uint32_t seed, sameAs;
    } kSame[] = {
        {"bit 7 is shifted out", 0x80, 0},
        {"the high bits are shifted out", 0xFFFFFF85u, 5},
        {"128 + 12 is 12", 140, 12},
    };
    for (const auto& c : kSame) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(matchRun(c.seed), matchRun(c.sameAs));
        EXPECT_EQ(gameRun(c.seed), gameRun(c.sameAs));
    }
    constexpr struct {
        const char* name;
        uint32_t seed, other;
    } kDifferent[] = {
        {"bit 0 counts", 1, 0},
        {"bit 6 counts", 0x40, 0},
        {"a restarted match's seed plus 12", 7, 19},
    };
    for (const auto& c : kDifferent) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(matchRun(c.seed), matchRun(c.other));
    }
}

TEST(RandomSeeds, BothGeneratorsDrawTheSameSequenceFromOneSeed) {
    for (uint32_t seed : {0u, 1u, 77u, 127u}) {
        SCOPED_TRACE(seed);
        EXPECT_EQ(matchRun(seed), gameRun(seed));
    }
}

// The reference run is taken first, because taking it moves the match's generator. The game then
// draws on both sides of each match draw, so state shared by the two would shift the values.
TEST(RandomSeeds, DrawingFromTheGameNeverMovesTheMatchSequence) {
    const Draws alone = matchRun(33);
    seedmatchrandom(33);
    seedgamerandom(5);
    Draws interleaved{};
    for (uint16_t& value : interleaved) {
        gamerandom();
        value = matchrandom();
        gamerandom();
    }
    EXPECT_EQ(interleaved, alone);
    // Nor does seeding the game's generator in the middle of a match.
    seedmatchrandom(33);
    const uint16_t first = matchrandom();
    seedgamerandom(99);
    EXPECT_EQ(first, alone[0]);
    EXPECT_EQ(matchrandom(), alone[1]);
}

// Each turn reseeds the match's generator with another number before the game draws, so shared
// state would show in the game's next value.
TEST(RandomSeeds, SeedingAndDrawingTheMatchNeverMovesTheGameSequence) {
    const Draws alone = gameRun(9);
    seedgamerandom(9);
    Draws disturbed{};
    for (int i = 0; i < kRun; ++i) {
        seedmatchrandom(static_cast<uint32_t>(i));
        matchrandom();
        disturbed[i] = gamerandom();
    }
    EXPECT_EQ(disturbed, alone);
}

TEST(RandomSeeds, TheFixedSeedEntrySeedsTheGameWithAThousand) {
    seedgamerandomfixed();
    Draws fixed{};
    for (uint16_t& value : fixed) value = gamerandom();
    // gameRun seeds the same generator again, so the fixed draws had to be stored first. 1000 &
    // 0x7F is 104.
    EXPECT_EQ(fixed, gameRun(1000));
    EXPECT_EQ(fixed, gameRun(1000 & 0x7F));
}

TEST(RandomLast, TheMatchKeepsItsLastDrawAndReadingItDrawsNothing) {
    const Draws expected = matchRun(9);
    seedmatchrandom(9);
    for (int i = 0; i < kRun; ++i) {
        const uint16_t value = matchrandom();
        EXPECT_EQ(value, expected[i]);
        // Read twice, because a read that drew would also spoil expected[i + 1] in the next turn.
        EXPECT_EQ(MATCH_randstate(), value);
        EXPECT_EQ(MATCH_randstate(), value);
        EXPECT_EQ(enginestate.randomlast, value);
        // The game's generator leaves it alone.
        gamerandom();
        EXPECT_EQ(MATCH_randstate(), value);
    }
}

}  // namespace
