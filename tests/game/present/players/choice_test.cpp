#include <gtest/gtest.h>

#include "game/present/players/detail_levels.h"
#include "game/present/players/kits/kit_choice.h"
#include "lib/cmn/core/random.h"

namespace {

constexpr uint8_t kRed = 1, kGreen = 10, kDarkGreen = 11, kSky = 12, kBlue = 14, kWhite = 19, kBlack = 22;
constexpr uint8_t kStripes = 13;

TeamKit plain(uint8_t colour) {
    return {.shirtColours = {colour, kWhite}};
}

KddbTeamInfo team(TeamId id, TeamKit home, TeamKit away) {
    return {.id = id, .homeKit = home, .awayKit = away};
}

TEST(KitChoice, TellsTheSidesApart) {
    const TeamKit redAndWhite = {kStripes, {kRed, kWhite}};
    const struct {
        const char* name;
        KddbTeamInfo first, second;
        std::array<int32_t, 2> shirts;
        bool distinct;
    } cases[] = {
        {"both at home", team(1, plain(kRed), plain(kSky)), team(2, plain(kBlue), plain(kGreen)), {kRed, kBlue}, true},
        {"red against black",
         team(1, plain(kRed), plain(kSky)),
         team(2, plain(kBlack), plain(kGreen)),
         {kRed, kGreen},
         true},
        {"the stripes' white",
         team(1, redAndWhite, plain(kSky)),
         team(2, plain(kWhite), plain(kGreen)),
         {kRed, kGreen},
         true},
        {"the hosts change",
         team(1, plain(kRed), plain(kSky)),
         team(2, plain(kRed), plain(kBlack)),
         {kSky, kRed},
         true},
        {"nothing will do",
         team(1, plain(kRed), plain(kRed)),
         team(2, plain(kRed), plain(kBlack)),
         {kRed, kDarkGreen},
         false},
        {"a fixed pairing",
         team(944, plain(kRed), plain(kSky)),
         team(10, plain(kBlue), plain(kGreen)),
         {kSky, kBlue},
         true},
        {"a recoloured one",
         team(998, plain(kRed), plain(kSky)),
         team(518, plain(kBlue), plain(kWhite)),
         {kRed, kDarkGreen},
         true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        MatchKits kits;
        EXPECT_EQ(KIT_choose(row.first, row.second, kits), row.distinct);
        EXPECT_EQ((std::array{kits.outfield[0].shirtColours[0], kits.outfield[1].shirtColours[0]}), row.shirts);
        EXPECT_EQ(kits.outfield[1].numberColours, KIT_numbercolours(row.shirts[1]));
    }
}

TEST(KitChoice, RotatesTheKeepersAndKeepsTheRefereeOutOfRed) {
    const KddbTeamInfo reds = team(1, plain(kRed), plain(kSky));
    const KddbTeamInfo greens = team(2, plain(kGreen), plain(kSky));
    // The rotation lasts the whole program: start it again, as a network game does.
    KIT_resetkeeperkits();
    std::vector<int32_t> keepers;
    for (const bool redsAtHome : {true, true, false, true, false, true, false}) {
        MatchKits kits;
        KIT_choose(redsAtHome ? reds : greens, redsAtHome ? greens : reds, kits);
        keepers.push_back(kits.keepers[1].pattern);
        EXPECT_EQ(kits.referee.shirtColours[1], kSky);
    }
    EXPECT_EQ(keepers, (std::vector{1, 1, 3, 5, 7, 9, 1}));
}

TEST(KitChoice, TheRefereeTakesTwoOfTheLibrarysDraws) {
    constexpr uint32_t kSeed = 1234;
    srnd(kSeed);
    rnd();
    rnd();
    const uint32_t third = rnd();
    srnd(kSeed);
    MatchKits kits;
    KIT_choose(team(1, plain(kRed), plain(kSky)), team(2, plain(kGreen), plain(kSky)), kits);
    EXPECT_EQ(rnd(), third);
}

TEST(DetailLevels, DoNotFlickerAndGoToTheLargestFirst) {
    DrawParams params = R3DPLYR_setparams(0);
    for (const auto& [size, level] :
         {std::pair{50, 0}, {51, 1}, {40, 1}, {0, 1}, {39, 0}, {151, 3}, {140, 3}, {139, 2}}) {
        params.sizes[0] = size;
        R3DPLYR_chooselevels(params, true);
        EXPECT_EQ(params.levels[0], level) << size;
    }

    params.sizes = {201, 202, 203, 204, 205, 206, 207, 208, 209};
    R3DPLYR_chooselevels(params, true);
    EXPECT_EQ(params.levels, (decltype(params.levels){0, 0, 1, 1, 1, 2, 2, 3, 3}));
    R3DPLYR_chooselevels(params, false);
    EXPECT_EQ(std::ranges::count(params.levels, 3), 9);
}

}  // namespace
