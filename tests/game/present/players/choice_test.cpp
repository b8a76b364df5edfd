/*
 * Checks the choice of the kits for a match and the detail levels of the figures against values
 * written out by hand. The kit tests build two teams from small palette numbers, let KIT_choose
 * fill a MatchKits, and compare shirts, keepers and referee with expected tables. The keeper
 * rotation and the random generator outlive a single call, so the tests that depend on them reset
 * or seed them first. The last test feeds sizes to R3DPLYR_chooselevels, whose answer depends on
 * the levels left by the call before.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/present/players/detail_levels.h"
#include "game/present/players/figure_models.h"
#include "game/present/players/kits/kit_choice.h"
#include "lib/cmn/core/random.h"

namespace {

// Indices into the palette of kKitColourCount shirt colours, the same numbers that index the clash
// lists and the replacement table below.
constexpr uint8_t kRed = 1, kGreen = 10, kDarkGreen = 11, kSky = 12, kBlue = 14, kWhite = 19, kBlack = 22;
constexpr uint8_t kStripes = 13;

// The pattern stays zero and white is only the second colour. Red against blue counts as distinct
// below although both kits hold white, so a plain shirt is judged by its first colour alone.
TeamKit plain(uint8_t colour) {
    return {.shirtColours = {colour, kWhite}};
}

KddbTeamInfo team(TeamId id, TeamKit home, TeamKit away) {
    return {.id = id, .homeKit = home, .awayKit = away};
}

// Each colour's list of the colours that it clashes with; a pair clashes when either lists the other.
TEST(KitChoice, ColoursClashAsTheirListsSay) {
    const std::array<std::vector<int32_t>, kKitColourCount> lists = {{{1, 5},
                                                                      {0, 2, 5, 4, 22},
                                                                      {1, 5, 22},
                                                                      {4, 7},
                                                                      {3, 5, 7},
                                                                      {4, 0, 1, 2},
                                                                      {7},
                                                                      {6, 8, 3, 4},
                                                                      {7},
                                                                      {10},
                                                                      {9, 11},
                                                                      {10},
                                                                      {13},
                                                                      {12, 14, 15},
                                                                      {13, 15, 18},
                                                                      {13, 14, 22, 18},
                                                                      {17},
                                                                      {16, 17},
                                                                      {17, 15, 22},
                                                                      {20},
                                                                      {19, 21},
                                                                      {20, 22},
                                                                      {15, 18, 21, 2, 1}}};
    // The lists are not symmetrical, so both directions are asked: 1 lists 4 but 4 does not list
    // 1, and the pair still clashes whichever way round it is passed. A colour also clashes with
    // itself, though only the list of 17 says so.
    const auto listed = [&](int32_t colour, int32_t other) { return std::ranges::count(lists[colour], other) > 0; };
    for (int32_t colour = 0; colour < kKitColourCount; ++colour) {
        for (int32_t other = 0; other < kKitColourCount; ++other) {
            EXPECT_EQ(KIT_clash(colour, other), colour == other || listed(colour, other) || listed(other, colour))
                << colour << " and " << other;
        }
    }
}

// The rows show the order of the attempts: both home kits, then the second side's away kit, then
// the first side's. Red against black could be solved by either side changing, and it is the
// second that goes to green. Some pairs of team ids override this: 944 against 10 changes the
// first side although red and blue do not clash.
TEST(KitChoice, TellsTheSidesApart) {
    // The second colour counts for this pattern, so a white opponent clashes with it even though
    // the first colour is red.
    const TeamKit redAndWhite = {kStripes, {kRed, kWhite}};
    const struct {
        const char* name;
        KddbTeamInfo first, second;
        std::array<int32_t, 2> shirts;
        // What KIT_choose returns: false when no pair of kits would do and the second side had to
        // be recoloured. The recolouring fixed for 998 against 518 still returns true.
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
        // The extra parentheses keep the macro from splitting its arguments at the comma inside
        // the braces.
        EXPECT_EQ((std::array{kits.outfield[0].shirtColours[0], kits.outfield[1].shirtColours[0]}), row.shirts);
        // The digits must follow the shirt finally worn: after a recolouring to 11 they are those
        // of 11, not of the team's own colour.
        EXPECT_EQ(kits.outfield[1].numberColours, KIT_numbercolours(row.shirts[1]));
    }
}

// The keepers' pair moves on when the fixture differs from the last one, and swapping the sides is
// a difference. The second match repeats the first and keeps number 1; the next ones give 3, 5, 7
// and 9, and the sixth change wraps round to 1.
TEST(KitChoice, RotatesTheKeepersAndKeepsTheRefereeOutOfRed) {
    const KddbTeamInfo reds = team(1, plain(kRed), plain(kSky));
    const KddbTeamInfo greens = team(2, plain(kGreen), plain(kSky));
    // The rotation lasts the whole program: start it again, as a network game does.
    KIT_resetkeeperkits();
    std::vector<int32_t> keepers;
    for (const bool redsAtHome : {true, true, false, true, false, true, false}) {
        MatchKits kits;
        KIT_choose(redsAtHome ? reds : greens, redsAtHome ? greens : reds, kits);
        // A fixed kit carries its table number as its pattern. The second side's keeper has the
        // odd number of each pair.
        keepers.push_back(kits.keepers[1].pattern);
        // Both referee kits have the same first colour, so the second one tells them apart. Sky
        // marks the kit without red, due whichever side the reds are on.
        EXPECT_EQ(kits.referee.shirtColours[1], kSky);
    }
    EXPECT_EQ(keepers, (std::vector{1, 1, 3, 5, 7, 9, 1}));
}

// Shirt, shorts, socks and trim of each fixed kit, as the kits' tables give them.
struct FixedKitColours {
    // The element types and sizes match those of KitRecord, because two std::array values compare
    // only when their types are the same.
    std::array<int32_t, 3> shirt;
    std::array<int32_t, 2> shorts;
    std::array<int32_t, 2> socks;
    std::array<int32_t, 3> details;
};
// Two rows make a pair: row 2n for the first side's keeper and row 2n + 1 for the second's, so ten
// rows give five matches before the rotation repeats.
constexpr std::array<FixedKitColours, 10> kKeeperKitColours = {{
    {{6, 22, 19}, {22, 6}, {19, 22}, {6, 6, 19}},
    {{22, 1, 19}, {22, 7}, {19, 22}, {7, 7, 19}},
    {{8, 22, 5}, {22, 6}, {19, 22}, {6, 6, 19}},
    {{15, 22, 19}, {22, 7}, {19, 22}, {7, 7, 19}},
    {{3, 22, 6}, {22, 6}, {19, 22}, {6, 6, 19}},
    {{18, 22, 13}, {22, 7}, {19, 22}, {7, 7, 19}},
    {{11, 15, 6}, {22, 6}, {19, 22}, {6, 6, 19}},
    {{1, 22, 19}, {22, 7}, {19, 22}, {7, 7, 19}},
    {{21, 22, 16}, {22, 6}, {19, 22}, {6, 6, 19}},
    {{22, 10, 15}, {22, 7}, {19, 22}, {7, 7, 19}},
}};
constexpr std::array<FixedKitColours, 2> kRefereeKitColours = {{
    {{22, 1, 19}, {22, 19}, {22, 19}, {22, 19, 19}},
    {{22, 12, 19}, {22, 19}, {22, 19}, {15, 15, 19}},
}};

void expectColours(const KitRecord& kit, const FixedKitColours& colours, int32_t number) {
    EXPECT_EQ(kit.shirtColours, colours.shirt);
    EXPECT_EQ(kit.shortsColours, colours.shorts);
    EXPECT_EQ(kit.socksColours, colours.socks);
    EXPECT_EQ(kit.detailColours, colours.details);
    EXPECT_EQ(kit.numberColours, KIT_numbercolours(colours.shirt[0]));
    EXPECT_EQ(kit.pattern, number);
}

TEST(KitChoice, KeepersAndTheRefereeWearTheFixedKits) {
    KIT_resetkeeperkits();
    // A new first team each time makes each match a new fixture, which moves the rotation on by
    // one pair. Starting from the reset, pair 3 must therefore wear rows 6 and 7.
    for (int pair = 0; pair < 5; ++pair) {
        SCOPED_TRACE(pair);
        MatchKits kits;
        // Red shirts keep the referee out of his first kit, and blue the second side's out of the first's way.
        KIT_choose(team(TeamId(100 + pair), plain(kRed), plain(kSky)), team(200, plain(kBlue), plain(kSky)), kits);
        expectColours(kits.keepers[0], kKeeperKitColours[2 * pair], 2 * pair);
        expectColours(kits.keepers[1], kKeeperKitColours[2 * pair + 1], 2 * pair + 1);
        expectColours(kits.referee, kRefereeKitColours[1], 1);
    }
    // With no red shirt on the field the referee gets his first kit, the one with red in it.
    MatchKits kits;
    KIT_choose(team(1, plain(kSky), plain(kRed)), team(2, plain(kGreen), plain(kRed)), kits);
    expectColours(kits.referee, kRefereeKitColours[0], 0);
}

// The trim takes the shirt colours that the pattern says; a pattern of two colours has none of a third.
TEST(KitChoice, EachPatternTrimsItsShirtAsItsTableSays) {
    constexpr uint8_t kFirst = 3, kSecond = 9, kThird = 15;
    const struct {
        uint8_t pattern;
        // The third shirt colour expected. The team always supplies kThird, so kFirst here means
        // that the pattern has no third colour and the first is put in its place.
        int32_t third;
        std::array<int32_t, 3> details;
    } kCases[] = {
        {0, kFirst, {kFirst, kFirst, kFirst}},   {2, kFirst, {kFirst, kSecond, kFirst}},
        {5, kFirst, {kSecond, kFirst, kFirst}},  {9, kThird, {kFirst, kSecond, kFirst}},
        {19, kFirst, {kSecond, kFirst, kFirst}}, {22, kFirst, {kFirst, kFirst, kFirst}},
        {7, kThird, {kFirst, kFirst, kFirst}},   {28, kFirst, {kSecond, kFirst, kFirst}},
        {21, kThird, {kFirst, kSecond, kFirst}}, {49, kThird, {kFirst, kFirst, kFirst}},
        {10, kFirst, {kFirst, kFirst, kFirst}},  {17, kThird, {kFirst, kSecond, kFirst}},
        {3, kThird, {kFirst, kSecond, kFirst}},  {4, kFirst, {kFirst, kSecond, kFirst}},
        {6, kFirst, {kFirst, kSecond, kFirst}},  {14, kThird, {kFirst, kSecond, kFirst}},
        {15, kThird, {kFirst, kSecond, kFirst}}, {16, kThird, {kFirst, kSecond, kFirst}},
        {18, kThird, {kFirst, kSecond, kFirst}}, {20, kFirst, {kSecond, kFirst, kFirst}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.pattern));
        // Converts the home kit directly, with no opponent and so no clash or recolouring to
        // disturb the colours.
        const KitRecord kit = KIT_fromteam(team(1, {c.pattern, {kFirst, kSecond, kThird}}, plain(kSky)), KitSet::Home);
        EXPECT_EQ(kit.shirtColours, (std::array<int32_t, 3>{kFirst, kSecond, c.third}));
        EXPECT_EQ(kit.detailColours, c.details);
    }
}

// When every pair of kits clashes, the second side takes the replacement of the first side's shirt and shorts colours.
TEST(KitChoice, AnUnavoidableClashRecoloursTheSecondSideByTheTable) {
    constexpr std::array<int32_t, 23> kReplacements = {11, 11, 11, 14, 14, 14, 10, 10, 10, 17, 17, 17,
                                                       1,  1,  1,  1,  7,  7,  7,  14, 7,  7,  1};
    for (uint8_t colour = 0; colour < kReplacements.size(); ++colour) {
        // The same single-coloured kit at home and away for both sides leaves no pair that
        // differs, which forces the recolouring for each colour in turn. Colour 13, for example,
        // must become 1 on both shirt and shorts.
        const TeamKit kit = {0, {colour, colour}, 0, {colour, colour}};
        MatchKits kits;
        EXPECT_FALSE(KIT_choose(team(1, kit, kit), team(2, kit, kit), kits));
        EXPECT_EQ(kits.outfield[1].shirtColours[0], kReplacements[colour]) << int{colour};
        EXPECT_EQ(kits.outfield[1].shortsColours[0], kReplacements[colour]) << int{colour};
    }
}

// Dark digits with a light edge on the light shirts, and the other way round on the rest.
TEST(KitChoice, NumbersShowOnEveryShirtColour) {
    // Colours outside this list expect the pair reversed: 12 gives {22, 20}, while 14 gives {20,
    // 22}.
    constexpr std::array kLightShirts = {0, 3, 6, 7, 9, 12, 19, 20};
    for (int32_t colour = 0; colour < 23; ++colour) {
        const bool light = std::ranges::find(kLightShirts, colour) != kLightShirts.end();
        EXPECT_EQ(KIT_numbercolours(colour), (light ? std::array{22, 20} : std::array{20, 22})) << colour;
    }
}

// Counts the draws by position in the sequence: after the same seed, the number following
// KIT_choose must be the third. One draw more or fewer would shift each later number taken from
// the generator.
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
    // The rows must run in this order, since each starts from the level the last one left. Size 51
    // raises the level to 1, 40 keeps it and 39 drops it; likewise 140 keeps level 3 and 139 falls
    // to 2. A size of 0 leaves the level as it was.
    for (const auto& [size, level] :
         {std::pair{50, 0}, {51, 1}, {40, 1}, {0, 1}, {39, 0}, {151, 3}, {140, 3}, {139, 2}}) {
        params.sizes[0] = size;
        R3DPLYR_chooselevels(params, true);
        EXPECT_EQ(params.levels[0], level) << size;
    }

    // Each of these sizes is big enough for level 3, so only the limits separate them: the two
    // largest get 3, the next two 2, the next three 1, and the rest 0.
    params.sizes = {201, 202, 203, 204, 205, 206, 207, 208, 209};
    R3DPLYR_chooselevels(params, true);
    EXPECT_EQ(params.levels, (decltype(params.levels){0, 0, 1, 1, 1, 2, 2, 3, 3}));
    // Without the limits the same figures go back up to level 3, so a reduction made by an earlier
    // call does not stick.
    R3DPLYR_chooselevels(params, false);
    EXPECT_EQ(std::ranges::count(params.levels, 3), 9);
}

}  // namespace
