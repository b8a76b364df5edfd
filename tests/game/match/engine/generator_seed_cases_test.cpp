// The two generators from their rules: only the seed's low seven bits count, the two run alike from one seed, and
// neither disturbs the other.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/engine/random.h"

namespace {

std::vector<uint16_t> gameDraws(int count) {
    std::vector<uint16_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(gamerandom());
    return draws;
}

std::vector<uint16_t> matchDraws(int count) {
    std::vector<uint16_t> draws;
    for (int i = 0; i < count; ++i) draws.push_back(matchrandom());
    return draws;
}

TEST(GeneratorSeedCases, OnlyTheLowSevenBitsOfASeedCount) {
    struct Row {
        const char* name;
        uint32_t seed, other;
        bool same;
    };
    const Row rows[] = {
        {"bit 7 is shifted out", 5, 5 + 128, true},
        {"the top bits are shifted out", 0, 0xFFFFFF80, true},
        {"the fixed seed of 1000 keeps 104", 1000, 104, true},
        {"bit 6 counts", 0, 64, false},
        {"bit 0 counts", 0, 1, false},
    };
    for (const Row& row : rows) {
        seedmatchrandom(row.seed);
        const std::vector<uint16_t> first = matchDraws(12);
        seedmatchrandom(row.other);
        const std::vector<uint16_t> second = matchDraws(12);
        EXPECT_EQ(first == second, row.same) << row.name;
    }
}

TEST(GeneratorSeedCases, TheFixedSeedIsAThousand) {
    seedgamerandom(1000);
    const std::vector<uint16_t> seeded = gameDraws(12);
    seedgamerandomfixed();
    EXPECT_EQ(gameDraws(12), seeded);
}

TEST(GeneratorSeedCases, BothGeneratorsRunAlikeAndApart) {
    seedgamerandom(77);
    const std::vector<uint16_t> game = gameDraws(40);
    seedmatchrandom(77);
    EXPECT_EQ(matchDraws(40), game) << "the same design from the same seed";

    // Drawing from the game's generator between match draws leaves the match's sequence as it was.
    seedmatchrandom(77);
    seedgamerandom(3);
    std::vector<uint16_t> interleaved;
    for (int i = 0; i < 40; ++i) {
        interleaved.push_back(matchrandom());
        gamerandom();
        gamerandom();
    }
    EXPECT_EQ(interleaved, game);

    // And reseeding the match's generator leaves the game's alone.
    seedgamerandom(9);
    const std::vector<uint16_t> plain = gameDraws(20);
    seedgamerandom(9);
    std::vector<uint16_t> disturbed;
    for (int i = 0; i < 20; ++i) {
        seedmatchrandom(static_cast<uint32_t>(i));
        matchrandom();
        disturbed.push_back(gamerandom());
    }
    EXPECT_EQ(disturbed, plain);
}

TEST(GeneratorSeedCases, TheSynchronisationValueIsTheLastMatchDrawAndTakesNoDraw) {
    seedmatchrandom(21);
    const std::vector<uint16_t> draws = matchDraws(3);
    seedmatchrandom(21);
    EXPECT_EQ(MATCH_randstate(), MATCH_randstate());
    const uint16_t first = matchrandom();
    EXPECT_EQ(MATCH_randstate(), first);
    EXPECT_EQ(MATCH_randstate(), first) << "asking twice draws nothing";
    EXPECT_EQ(matchrandom(), draws[1]);
    gamerandom();
    EXPECT_EQ(MATCH_randstate(), draws[1]) << "the game's draws are not the match's";
    EXPECT_EQ(matchrandom(), draws[2]);
}

}  // namespace
