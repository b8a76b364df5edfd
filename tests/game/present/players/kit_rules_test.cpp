// Which kits the sides, their goalkeepers and the referee wear: the clash lists, the order in which the sides' kits are
// tried, the goalkeepers' rotation and the referee's draw, with every expected kit worked out from the colour tables.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/present/players/kits/kit_choice.h"
#include "lib/cmn/core/random.h"

namespace {

// Pattern, colours 1..3, shorts style, colours 4 and 5, socks style, colours 6 and 7.
TeamKit kit(int pattern, int c1, int c2 = 19, int c3 = 19, int c4 = 22, int c5 = 19, int c6 = 22, int c7 = 19) {
    // Colours left out default to 19 for the shirt's second and third, and to 22 and 19 for both
    // shorts and socks, so a case need name just the colours it turns on. The styles are fixed at
    // 1 and 2, two different non-zero values, so a swapped or dropped style shows up in
    // KitFromTeam. The casts are needed because braces refuse to narrow a non-constant int to
    // uint8_t.
    return {.shirtPattern = uint8_t(pattern),
            .shirtColours = {uint8_t(c1), uint8_t(c2), uint8_t(c3)},
            .shortsStyle = 1,
            .shortsColours = {uint8_t(c4), uint8_t(c5)},
            .socksStyle = 2,
            .socksColours = {uint8_t(c6), uint8_t(c7)}};
}

// The id matters as much as the kits: KIT_choose gives some pairs of ids a fixed choice of kits,
// and the goalkeepers' rotation depends on which sides meet. Tests of the general rules therefore
// use ids that stand outside the pairings listed below, such as 1 and 2.
KddbTeamInfo team(int id, TeamKit home, TeamKit away) {
    KddbTeamInfo info;
    info.id = TeamId(id);
    info.homeKit = home;
    info.awayKit = away;
    return info;
}

TEST(KitClash, FollowsTheClashListsBothWays) {
    struct Case {
        const char* name;
        int a, b;
        bool clash;
    };
    // Naming Case in each element lets the braces form one list of Case for the loop to run over;
    // bare inner braces would give the compiler no type to deduce.
    for (const Case& c : {
             Case{"a colour clashes with itself", 3, 3, true},
             Case{"a colour that lists the other", 1, 4, true},
             Case{"the other lists it (4 does not list 1)", 4, 1, true},
             Case{"18 lists 17, 17 does not list 18", 17, 18, true},
             Case{"and the other way round", 18, 17, true},
             Case{"14 lists 18", 18, 14, true},
             Case{"white and its neighbours 22 and 21", 22, 21, true},
             Case{"neither lists the other", 0, 3, false},
             Case{"both list a third colour only", 6, 8, false},
             Case{"12 lists 13 only", 12, 14, false},
             Case{"19 and 21 share 20 only", 19, 21, false},
         }) {
        SCOPED_TRACE(c.name);
        // The lists are one-sided but the answer is not. Colour 4 does not list 1, yet
        // KIT_clash(4, 1) is true because 1 lists 4. Nor does a clash carry over through a third
        // colour: 6 and 8 both list one, and still do not clash with each other.
        EXPECT_EQ(KIT_clash(c.a, c.b), c.clash);
    }
}

TEST(KitPatterns, KnowsWhichHaveAThirdColourAndWhichShowTheSecond) {
    // The two properties are independent. Patterns 13, 17, 21, 25 and 26 stand in both lists, 19,
    // 20, 24 and 28 show the second colour without having a third, and 3 has a third without
    // counting as two-tone.
    const std::vector<int> three = {3,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18, 21, 23, 25,
                                    26, 27, 31, 34, 35, 36, 37, 38, 41, 43, 44, 46, 47, 48, 49};
    const std::vector<int> twoTone = {13, 17, 19, 20, 21, 24, 25, 26, 28};
    for (int pattern = 0; pattern < 50; ++pattern) {
        SCOPED_TRACE(pattern);
        // Every pattern from 0 to 49 is asked, so one that is absent from a list must answer
        // false. A pattern added to the tables has to be entered here as well.
        EXPECT_EQ(patternHasThirdColour(pattern), std::ranges::count(three, pattern) == 1);
        EXPECT_EQ(patternIsTwoTone(pattern), std::ranges::count(twoTone, pattern) == 1);
    }
}

TEST(KitNumbers, DarkShirtsGetLightDigits) {
    // Shirt colours whose digits are 22 with 20 as the second number colour; the rest of 0 to 22
    // take the same two the other way round. Colour 6 gives {22, 20} and colour 1 gives {20, 22},
    // which later tests rely on.
    const std::vector<int> darkFirst = {0, 3, 6, 7, 9, 12, 19, 20};
    for (int colour = 0; colour <= 22; ++colour) {
        SCOPED_TRACE(colour);
        const bool first = std::ranges::count(darkFirst, colour) == 1;
        // The outer parentheses keep the macro from splitting its argument at the commas inside
        // the array types and braces.
        EXPECT_EQ(KIT_numbercolours(colour), (first ? std::array<int32_t, 2>{22, 20} : std::array<int32_t, 2>{20, 22}));
    }
}

TEST(KitFromTeam, FillsTheShirtFromItsPattern) {
    struct Case {
        const char* name;
        int pattern;
        std::array<int32_t, 3> shirt;
        std::array<int32_t, 2> detail;  // the two pattern details
    };
    // Colours 1, 2, 3 of the shirt are 6, 9 and 13.
    for (const Case& c : {
             // Two rules meet in these rows. The third shirt colour survives only if
             // patternHasThirdColour holds, otherwise colour 1 takes its place: 13 stays for
             // pattern 3 but becomes 6 for pattern 2. The details depend on the pattern
             // separately, as colours 1 and 2, as 2 and 1, or as colour 1 twice.
             Case{"plain two-colour shirt repeats colour 1 as the third", 0, {6, 9, 6}, {6, 6}},
             Case{"pattern 2 details colours 1 and 2", 2, {6, 9, 6}, {6, 9}},
             Case{"three colours keep the third", 3, {6, 9, 13}, {6, 9}},
             Case{"pattern 5 details colour 2 then 1", 5, {6, 9, 6}, {9, 6}},
             Case{"pattern 19 details colour 2 then 1", 19, {6, 9, 6}, {9, 6}},
             Case{"pattern 28 details colour 2 then 1", 28, {6, 9, 6}, {9, 6}},
             Case{"pattern 16 with three colours", 16, {6, 9, 13}, {6, 9}},
             Case{"a pattern without details", 40, {6, 9, 6}, {6, 6}},
         }) {
        SCOPED_TRACE(c.name);
        // All seven home colours differ, so a value copied from the wrong field cannot pass by
        // chance. The away kit has 1 as its first colour, so taking the wrong set would show in
        // the shirt.
        const KddbTeamInfo side = team(5, kit(c.pattern, 6, 9, 13, 3, 4, 10, 11), kit(0, 1));
        const KitRecord record = KIT_fromteam(side, KitSet::Home);
        EXPECT_EQ(record.set, KitSet::Home);
        EXPECT_EQ(record.shirtColours, c.shirt);
        EXPECT_EQ(record.detailColours[0], c.detail[0]);
        EXPECT_EQ(record.detailColours[1], c.detail[1]);
        EXPECT_EQ(record.shortsColours, (std::array<int32_t, 2>{3, 4}));
        EXPECT_EQ(record.socksColours, (std::array<int32_t, 2>{10, 11}));
        EXPECT_EQ(record.numberColours, (std::array<int32_t, 2>{22, 20}));  // of colour 1 (6)
        // The pattern and the styles pass through unchanged; 1 and 2 are the values that the
        // helper puts into each kit.
        EXPECT_EQ(record.pattern, c.pattern);
        EXPECT_EQ(record.shortsStyle, 1);
        EXPECT_EQ(record.socksStyle, 2);
    }
    // The away kit has pattern 3 and the home kit pattern 0, so the pattern must come from the
    // requested set too. Judged by the home pattern, the third colour 4 would have been replaced
    // by colour 1.
    const KitRecord away = KIT_fromteam(team(5, kit(0, 6), kit(3, 1, 2, 4)), KitSet::Away);
    EXPECT_EQ(away.set, KitSet::Away);
    EXPECT_EQ(away.shirtColours, (std::array<int32_t, 3>{1, 2, 4}));
    EXPECT_EQ(away.numberColours, (std::array<int32_t, 2>{20, 22}));  // of colour 1 (1)
}

TEST(KitChoice, TriesHomeAndAwayInOrderUntilTheColoursPart) {
    struct Case {
        const char* name;
        TeamKit aHome, aAway, bHome, bAway;
        KitSet a, b;
        bool found;
    };
    // The pairs are tried as home and home, home and away, away and home, then away and away, and
    // the first that parts is taken. In the fourth case 7 meets 6, 7 meets 8 and 6 meets 6, all
    // clashes, before 6 against 8 parts. A second colour counts only under a two-tone pattern: 9
    // against 10 matters with pattern 13 but not with pattern 0.
    for (const Case& c : {
             Case{"both home", kit(0, 6), kit(0, 1), kit(0, 9), kit(0, 1), KitSet::Home, KitSet::Home, true},
             Case{"22 lists 1: the second side changes", kit(0, 1), kit(0, 6), kit(0, 22), kit(0, 9), KitSet::Home,
                  KitSet::Away, true},
             Case{"the second side's away clashes too: the first changes", kit(0, 7), kit(0, 9), kit(0, 6), kit(0, 8),
                  KitSet::Away, KitSet::Home, true},
             Case{"only both away part", kit(0, 7), kit(0, 6), kit(0, 6), kit(0, 8), KitSet::Away, KitSet::Away, true},
             Case{"a first side showing its second colour 9 against 10", kit(13, 6, 9), kit(0, 1), kit(0, 10),
                  kit(0, 3), KitSet::Home, KitSet::Away, true},
             Case{"the same colours on a plain shirt do not clash", kit(0, 6, 9), kit(0, 1), kit(0, 10), kit(0, 3),
                  KitSet::Home, KitSet::Home, true},
             Case{"a second side showing its second colour 10 against 9", kit(0, 9), kit(0, 1), kit(17, 6, 10),
                  kit(0, 3), KitSet::Home, KitSet::Away, true},
             Case{"both showing second colours 20 and 19", kit(13, 6, 20), kit(0, 1), kit(17, 9, 19), kit(0, 3),
                  KitSet::Home, KitSet::Away, true},
             Case{"only the second side showing it: 6 and 19 part", kit(0, 6, 20), kit(0, 1), kit(17, 9, 19), kit(0, 3),
                  KitSet::Home, KitSet::Home, true},
         }) {
        SCOPED_TRACE(c.name);
        MatchKits kits;
        // The result tells whether some pair parted. The kits are filled in either way, as the
        // next test shows for a false result.
        EXPECT_EQ(KIT_choose(team(1, c.aHome, c.aAway), team(2, c.bHome, c.bAway), kits), c.found);
        EXPECT_EQ(kits.outfield[0].set, c.a);
        EXPECT_EQ(kits.outfield[1].set, c.b);
        // The set alone is only a label; comparing colour 1 with the kit of that set proves that
        // the record was filled from it.
        EXPECT_EQ(kits.outfield[0].shirtColours[0], (c.a == KitSet::Home ? c.aHome : c.aAway).shirtColours[0]);
        EXPECT_EQ(kits.outfield[1].shirtColours[0], (c.b == KitSet::Home ? c.bHome : c.bAway).shirtColours[0]);
    }
}

TEST(KitChoice, RecoloursTheSecondSideWhenNothingParts) {
    // 7 and 6 clash each way round, so every pair fails; the first side's away colour 1 is 6 and its shorts 3.
    MatchKits kits;
    // The four tries are 7 against 6, 7 against 7, 6 against 6 and 6 against 7, and each clashes.
    // Both sides then stay in their away sets, the first unaltered. The second has 7 and 4 of its
    // own, so the expected 10 and 14 can only come from the recolouring.
    EXPECT_FALSE(KIT_choose(team(1, kit(0, 7), kit(0, 6, 19, 19, 3)), team(2, kit(0, 6), kit(0, 7, 19, 19, 4)), kits));
    EXPECT_EQ(kits.outfield[0].set, KitSet::Away);
    EXPECT_EQ(kits.outfield[1].set, KitSet::Away);
    EXPECT_EQ(kits.outfield[0].shirtColours[0], 6);
    EXPECT_EQ(kits.outfield[1].shirtColours[0], 10);   // in place of 6
    EXPECT_EQ(kits.outfield[1].shortsColours[0], 14);  // in place of 3
}

TEST(KitChoice, KeepsTheFixedPairingsOfCertainClubs) {
    struct Case {
        const char* name;
        int a, b;
        KitSet first, second;
        int secondShirt, secondShorts;  // after any recolouring
    };
    // The first side's home colours 1 and 4 are 9 and 19, away 12 and 0; the second side's home 3, away 16 and 5:
    // nothing clashes, so without a pairing both would wear home.
    for (const Case& c : {
             // The order of the ids is part of a pairing: 98 against 176 is one, the reverse is
             // not, while 518 and 998 pair up both ways. The last two numbers tell the outcomes
             // apart: 3 and 22 are the second side's home kit, 16 and 5 its away kit as it stands,
             // 17 and 14 the away kit recoloured.
             Case{"98 against 176: home and away", 98, 176, KitSet::Home, KitSet::Away, 16, 5},
             Case{"176 against 98 is no pairing", 176, 98, KitSet::Home, KitSet::Home, 3, 22},
             Case{"944 against 10: away and home", 944, 10, KitSet::Away, KitSet::Home, 3, 22},
             Case{"518 against 998: the second recoloured", 518, 998, KitSet::Home, KitSet::Away, 17, 14},
             Case{"998 against 518 as well", 998, 518, KitSet::Home, KitSet::Away, 17, 14},
         }) {
        SCOPED_TRACE(c.name);
        MatchKits kits;
        KIT_choose(team(c.a, kit(0, 9, 19, 19, 19), kit(0, 12, 19, 19, 0)),
                   team(c.b, kit(0, 3, 19, 19, 22), kit(0, 16, 19, 19, 5)), kits);
        EXPECT_EQ(kits.outfield[0].set, c.first);
        EXPECT_EQ(kits.outfield[1].set, c.second);
        EXPECT_EQ(kits.outfield[1].shirtColours[0], c.secondShirt);
        EXPECT_EQ(kits.outfield[1].shortsColours[0], c.secondShorts);
    }
}

// Each goalkeeper kit's shirt (colours 1..3) and its pattern details.
constexpr std::array<std::array<int32_t, 3>, 10> kKeeperShirts = {{{6, 22, 19},
                                                                   {22, 1, 19},
                                                                   {8, 22, 5},
                                                                   {15, 22, 19},
                                                                   {3, 22, 6},
                                                                   {18, 22, 13},
                                                                   {11, 15, 6},
                                                                   {1, 22, 19},
                                                                   {21, 22, 16},
                                                                   {22, 10, 15}}};

// The number must lie in 0 to 9, since it indexes kKeeperShirts unchecked. Even kits belong to the
// first side and odd ones to the second, which also settles the set and the detail colour: kit 4
// is Home with detail 6, kit 5 is Away with detail 7.
void expectKeeperKit(const KitRecord& keeper, int number) {
    SCOPED_TRACE(number);
    EXPECT_EQ(keeper.set, number % 2 == 0 ? KitSet::Home : KitSet::Away);
    EXPECT_EQ(keeper.shirtColours, kKeeperShirts[number]);
    const int32_t detail = number % 2 == 0 ? 6 : 7;
    EXPECT_EQ(keeper.detailColours[0], detail);
    EXPECT_EQ(keeper.detailColours[1], detail);
    // The digits follow the goalkeeper's own shirt rather than his side's. Kit 0 has colour 1
    // equal to 6 and so takes {22, 20}. KitNumbers checks the function itself against a list
    // written out by hand.
    EXPECT_EQ(keeper.numberColours, KIT_numbercolours(kKeeperShirts[number][0]));
    EXPECT_EQ(keeper.pattern, number);
    // Reading: the choice gives the goalkeeper kit's own shorts and socks and no styles; the figures' set-up then
    // dresses the keeper in his side's shorts, socks and styles, as the figures' pictures show, so that a keeper in a
    // rotating shirt still looks like one of his side.
    EXPECT_EQ(keeper.shortsColours, (std::array<int32_t, 2>{22, detail}));
    EXPECT_EQ(keeper.socksColours, (std::array<int32_t, 2>{19, 22}));
    EXPECT_EQ(keeper.shortsStyle, 0);
    EXPECT_EQ(keeper.socksStyle, 0);
}

TEST(KeeperKits, RotateFromMatchToMatchUnlessTheSameSidesMeetAgain) {
    // The rotation lives on between calls of KIT_choose, and other tests in the same program call
    // it too. Without this reset the first pair would depend on which tests ran before.
    KIT_resetkeeperkits();
    const KddbTeamInfo red = team(31, kit(0, 11), kit(0, 9));
    const KddbTeamInfo blue = team(32, kit(0, 17), kit(0, 9));
    const KddbTeamInfo green = team(33, kit(0, 14), kit(0, 9));
    struct Case {
        const char* name;
        const KddbTeamInfo *a, *b;
        int pair;
    };
    // The rows form one sequence, each starting from the rotation that the row before left, so
    // they cannot be reordered or run singly. Sides count as the same only in the same order: blue
    // against red after red against blue moves on. After pair 4 the count returns to 0.
    for (const Case& c : {
             Case{"the first match takes the first pair", &red, &blue, 0},
             Case{"the same sides again keep it", &red, &blue, 0},
             Case{"home and away swapped move on", &blue, &red, 1},
             Case{"other sides move on", &red, &green, 2},
             Case{"and on", &green, &blue, 3},
             Case{"to the last pair", &blue, &green, 4},
             Case{"and round to the first", &red, &blue, 0},
             Case{"the rotation stays put while the sides do", &red, &blue, 0},
         }) {
        SCOPED_TRACE(c.name);
        MatchKits kits;
        KIT_choose(*c.a, *c.b, kits);
        // A pair is two neighbouring kits, the even one for the first side: pair 3 gives kits 6
        // and 7.
        expectKeeperKit(kits.keepers[0], 2 * c.pair);
        expectKeeperKit(kits.keepers[1], 2 * c.pair + 1);
    }
    KIT_resetkeeperkits();
    MatchKits kits;
    KIT_choose(red, blue, kits);
    expectKeeperKit(kits.keepers[0], 0);
}

// The generator after seed 1 and `skipped` draws. The first draw after a small seed is always odd, so the seed alone
// cannot choose the referee's kit; the draws that come first can.
void drawFromSeedOne(int skipped) {
    // Seeding anew makes the state repeatable, so the same count of skipped draws can be replayed
    // as often as needed.
    srnd(1);
    for (int draw = 0; draw < skipped; ++draw) rnd();
}

// Returns how many draws to discard so that the next one has the wanted lowest bit. The bit must
// be 0 or 1, as no draw matches anything else and the loop has no other end. The matching draw is
// already used up on return, so the caller has to go back with drawFromSeedOne.
int drawsBeforeOneWithFirstBit(uint32_t bit) {
    srnd(1);
    for (int skipped = 0;; ++skipped)
        if ((rnd() & 1) == bit) return skipped;
}

TEST(RefereeKit, DrawsOneOfTwoAndAvoidsTheSidesColours) {
    struct Case {
        const char* name;
        uint32_t drawn;  // the kit that the first draw names
        TeamKit a, b;
        int kit;
    };
    // The first kit's test colour is 1, the second's 12.
    for (const Case& c : {
             // The kit drawn is tested against the shirt colours that both sides show, and gives
             // way only to a kit that does not clash itself. With sides in 1 and 12 each referee
             // kit clashes with one of them, so whichever was drawn stays.
             Case{"no clash keeps the first kit drawn", 0, kit(0, 6), kit(0, 9), 0},
             Case{"no clash keeps the second kit drawn", 1, kit(0, 6), kit(0, 9), 1},
             Case{"the first side's 0 clashes with 1", 0, kit(0, 0), kit(0, 9), 1},
             Case{"the second side's 5 clashes with 1", 0, kit(0, 6), kit(0, 5), 1},
             Case{"13 clashes with 12", 1, kit(0, 13), kit(0, 9), 0},
             Case{"a second colour that shows clashes too", 1, kit(13, 6, 13), kit(0, 9), 0},
             Case{"a second colour that does not show", 1, kit(0, 6, 13), kit(0, 9), 1},
             Case{"both kits clash: the first drawn stays", 0, kit(0, 1), kit(0, 12), 0},
             Case{"both kits clash: the second drawn stays", 1, kit(0, 1), kit(0, 12), 1},
         }) {
        SCOPED_TRACE(c.name);
        const int skipped = drawsBeforeOneWithFirstBit(c.drawn);
        drawFromSeedOne(skipped);
        std::array<uint32_t, 3> draws{};
        // The coming numbers are read ahead, then the generator is put back to the same point, so
        // that KIT_choose draws these very values. The first has the lowest bit the case asked
        // for.
        for (uint32_t& draw : draws) draw = rnd();
        drawFromSeedOne(skipped);
        MatchKits kits;
        // Exactly two numbers may be used, even when a clash forces the other kit: that kit
        // follows from the first draw, and drawing again would shift every later random number.
        KIT_choose(team(41, c.a, kit(0, 9)), team(42, c.b, kit(0, 9)), kits);
        // Two draws: the kit and the skin of the referee; the next number is the third.
        EXPECT_EQ(rnd(), draws[2]);
        const KitRecord& referee = kits.referee;
        EXPECT_EQ(referee.pattern, c.kit);
        // Both kits have 22 as colour 1, so the colour tested for a clash is the second one, 1 or
        // 12. The digits still follow colour 1 and are the same for both.
        EXPECT_EQ(referee.shirtColours,
                  (c.kit == 0 ? std::array<int32_t, 3>{22, 1, 19} : std::array<int32_t, 3>{22, 12, 19}));
        EXPECT_EQ(referee.shortsColours, (std::array<int32_t, 2>{22, 19}));
        EXPECT_EQ(referee.socksColours, (std::array<int32_t, 2>{22, 19}));
        EXPECT_EQ(referee.detailColours[0], c.kit == 0 ? 22 : 15);
        EXPECT_EQ(referee.detailColours[1], c.kit == 0 ? 19 : 15);
        EXPECT_EQ(referee.numberColours, (std::array<int32_t, 2>{20, 22}));  // of 22
        // The sides' kits here carry styles 1 and 2, so the zeros show that the referee takes no
        // style from them.
        EXPECT_EQ(referee.shortsStyle, 0);
        EXPECT_EQ(referee.socksStyle, 0);
    }
}

}  // namespace
