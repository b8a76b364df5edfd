// The cup design screen as a player steps its pickers: how many teams go on from each group, when the ties are played
// over two legs, and the knock-out format's own choice of sizes; what it stores is what the cup is built from.
#include <gtest/gtest.h>

#include "game/fe/core/front_end.h"
#include "game/screens/competition/season_setup.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

using Entries = std::vector<std::string>;

// Each picking helper hands pick a list, the two AR objects that go with it and a zero-based
// entry, so the argument is a place in the list and not a count. The meaning of a place depends on
// the format: teams(3) is 24 teams when there are groups, and 32 in a knock-out, whose list has no
// 24.
struct CupDesign : CompetitionScreensTest {
    void teams(int entry) { pick("LST3", "AR05", "AR06", entry); }
    void groups(int entry) { pick("LST4", "AR07", "AR08", entry); }
    void qualifiers(int entry) { pick("LST6", "AR11", "AR12", entry); }
    // Looks the widget up on the top screen at each call, so the answer follows the screen's
    // present state after a pick.
    bool usable(const char* id) { return FeWidget(top(), id).enabled(); }
    bool shown(const char* id) { return FeWidget(top(), id).shown(); }
};

// In these rows a group offers the powers of two up to half its size: groups of 8 give 1, 2 and 4,
// while a group of 3 gives only 1, as 2 is more than 1.5. A single group drops the 1, which would
// leave nobody to play in a knock-out.
TEST_F(CupDesign, GroupsOfferTheWrongQualifiersOrTieLegs) {
    // Places in the team list of the format with groups.
    constexpr int kTeams4 = 0, kTeams8 = 1, kTeams16 = 2, kTeams24 = 3, kTeams32 = 4;
    const struct {
        const char* name;
        int teamsEntry;
        int groupsEntry;
        Entries offered;
        bool choosable;  // more than one entry
        // With "2", "4", "8" on offer the stored number is 4, the value of the entry and not its
        // place.
        int16_t stored;  // entry 1 when there are two or more, else entry 0
        // Ties exist when groups times qualifiers is more than two. Two groups sending 2 each make
        // four teams and so semi-finals; one group sending 2 makes a final and nothing before it.
        bool tieLegs;
    } kCases[] = {
        {"16 in 2 groups of 8", kTeams16, 1, {"1", "2", "4"}, true, 2, true},
        {"16 in 1 group: no single qualifier", kTeams16, 0, {"2", "4", "8"}, true, 4, true},
        {"16 in 8 groups of 2: only one", kTeams16, 3, {"1"}, false, 1, true},
        {"24 in 4 groups of 6", kTeams24, 2, {"1", "2"}, true, 2, true},
        {"24 in 8 groups of 3: three is not above 3", kTeams24, 3, {"1"}, false, 1, true},
        {"32 in 2 groups of 16", kTeams32, 1, {"1", "2", "4", "8"}, true, 2, true},
        {"8 in 2 groups of 4", kTeams8, 1, {"1", "2"}, true, 2, true},
        {"4 in 1 group: its two go to a final", kTeams4, 0, {"2"}, false, 2, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        go("seasmenu");
        go("scpcreat");
        // The teams go first, because a new team count moves the groups picker to an entry of its
        // own and would undo an earlier choice of groups.
        teams(c.teamsEntry);
        groups(c.groupsEntry);
        EXPECT_EQ(entries("LST6"), c.offered);
        EXPECT_EQ(usable("LST6"), c.choosable);
        EXPECT_EQ(SEASCR_setup().cupQualifiers, c.stored);
        EXPECT_EQ(usable("LST7"), c.tieLegs);
        // The two arrows are shown and hidden together with the list being usable.
        EXPECT_EQ(shown("AR13"), c.tieLegs);
        EXPECT_EQ(shown("AR14"), c.tieLegs);
    }
}

// A new team count refills the groups list and moves it to a preset entry: groups of four teams,
// except that 24 teams make 4 groups of 6. A count equal to the teams is not offered, so each
// group keeps at least two: 8 teams stop at 4 groups.
TEST_F(CupDesign, ChangingTheTeamsLeavesTheWrongGroups) {
    const struct {
        const char* name;
        int teamsEntry;
        Entries groupsOffered;  // fewer groups than teams
        int groupsEntry;
        int16_t groups;
    } kCases[] = {
        {"4 teams: 1 group", 0, {"1", "2"}, 0, 1},
        {"8 teams: 2 groups", 1, {"1", "2", "4"}, 1, 2},
        {"16 teams: 4 groups", 2, {"1", "2", "4", "8"}, 2, 4},
        {"24 teams: 4 groups, not 8", 3, {"1", "2", "4", "8"}, 2, 4},
        {"32 teams: 8 groups", 4, {"1", "2", "4", "8"}, 3, 8},
    };
    // The screen is opened once for all the rows, so each row changes the teams from the state
    // that the row before it left.
    go("scpcreat");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        teams(c.teamsEntry);
        EXPECT_EQ(entries("LST4"), c.groupsOffered);
        // The cursor is a place and the stored value a count: for 24 teams, place 2 holds "4".
        EXPECT_EQ(FeList(top(), "LST4").cursor(), c.groupsEntry);
        EXPECT_EQ(SEASCR_setup().cupGroups, c.groups);
    }
}

// The leg choice follows the product of groups and qualifiers and not either number alone, and it
// has to be worked out again when either one changes.
TEST_F(CupDesign, OnlyAFinalStillAsksForTieLegs) {
    go("scpcreat");
    teams(1);   // 8 teams
    groups(1);  // 2 groups of 4, "1" and "2" go on; "2" chosen
    // Without this check, a leg picker that was never usable would pass the next step for the
    // wrong reason.
    ASSERT_TRUE(usable("LST7"));
    qualifiers(0);  // the two group winners meet in the final
    EXPECT_EQ(SEASCR_setup().cupQualifiers, 1);
    EXPECT_FALSE(usable("LST7"));
    EXPECT_FALSE(shown("AR13"));
    // Two from each of 2 groups are four teams again, so semi-finals come back and with them the
    // choice of legs.
    qualifiers(1);
    EXPECT_TRUE(usable("LST7"));
    EXPECT_TRUE(shown("AR14"));

    // One qualifier was too few with 2 groups, but here 4 x 1 = 4 teams go on. The qualifiers list
    // must also shrink, since half of a group of 2 is 1.
    groups(2);  // 4 groups of 2: only "1", and four winners still play ties
    EXPECT_EQ(entries("LST6"), (Entries{"1"}));
    EXPECT_TRUE(usable("LST7"));
}

// Switching the format swaps the team sizes and turns the group pickers off or on. Both directions
// land on 16, which is place 2 in either list.
TEST_F(CupDesign, KnockOutFormatOffersTwentyFourTeamsOrKeepsGroups) {
    go("scpcreat");
    pick("LST1", "AR01", "AR02", 1);
    EXPECT_TRUE(SEASCR_setup().cupKnockOutOnly);
    EXPECT_EQ(entries("LST3"), (Entries{"4", "8", "16", "32"}));
    EXPECT_EQ(FeList(top(), "LST3").cursor(), 2) << "back to 16";
    EXPECT_EQ(SEASCR_setup().cupTeams, 16);
    for (const char* id : {"LST4", "LST5", "LST6"}) EXPECT_FALSE(usable(id)) << id;
    for (const char* id : {"AR07", "AR08", "AR09", "AR10", "AR11", "AR12"}) EXPECT_FALSE(shown(id)) << id;
    EXPECT_TRUE(usable("LST7")) << "every round of a knock-out has ties";

    teams(3);
    EXPECT_EQ(SEASCR_setup().cupTeams, 32) << "the fourth size of a knock-out is 32";

    // Going back to groups does not keep the 32 just chosen: the stored size returns to 16 along
    // with the longer list.
    pick("LST1", "AR01", "AR02", 0);
    EXPECT_FALSE(SEASCR_setup().cupKnockOutOnly);
    EXPECT_EQ(entries("LST3"), (Entries{"4", "8", "16", "24", "32"}));
    EXPECT_EQ(SEASCR_setup().cupTeams, 16);
    for (const char* id : {"LST4", "LST5", "LST6"}) EXPECT_TRUE(usable(id)) << id;
    for (const char* id : {"AR07", "AR12"}) EXPECT_TRUE(shown(id)) << id;
}

// On entry the screen must turn each stored value back into a place in the list that the other
// values allow. Four qualifiers from one group are place 1 of "2", "4", "8", though they would be
// place 2 if "1" were offered.
TEST_F(CupDesign, ReturningShowsOtherChoicesThanStored) {
    const struct {
        const char* name;
        bool knockOut;
        int32_t teams;
        int16_t groups;
        int16_t qualifiers;
        int16_t tieLegs;
        int teamsEntry;
        int groupsEntry;
        int qualifiersEntry;
        bool tieLegsUsable;
    } kCases[] = {
        {"32 of a knock-out are its fourth size", true, 32, 1, 2, 2, 3, 0, 0, true},
        {"24 in groups", false, 24, 4, 2, 1, 3, 2, 1, true},
        {"one group, four go on", false, 16, 1, 4, 2, 2, 0, 1, true},
        {"two groups, winners to a final", false, 16, 2, 1, 2, 2, 1, 0, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        go("seasmenu");
        // The values are written before the design screen is opened, because it sets its pickers
        // from them on entry.
        SeasonSetup& setup = SEASCR_setup();
        setup.cupKnockOutOnly = c.knockOut;
        setup.cupTeams = c.teams;
        setup.cupGroups = c.groups;
        setup.cupQualifiers = c.qualifiers;
        setup.cupTieLegs = c.tieLegs;
        go("scpcreat");
        EXPECT_EQ(FeList(top(), "LST1").cursor(), c.knockOut ? 1 : 0);
        EXPECT_EQ(FeList(top(), "LST3").cursor(), c.teamsEntry);
        // A knock-out has its group pickers switched off, so the group entries in its row are
        // fillers and are not compared.
        if (!c.knockOut) {
            EXPECT_EQ(FeList(top(), "LST4").cursor(), c.groupsEntry);
            EXPECT_EQ(FeList(top(), "LST6").cursor(), c.qualifiersEntry);
        }
        // Place 0 is one leg and place 1 two. The stored legs still show when the picker is off,
        // as in the last row, where two winners meet in a final.
        EXPECT_EQ(FeList(top(), "LST7").cursor(), c.tieLegs - 1);
        EXPECT_EQ(usable("LST7"), c.tieLegsUsable);
        EXPECT_EQ(usable("LST4"), !c.knockOut);
    }
}

// The qualifiers are not picked here: 4 groups of 6 offer "1" and "2", and the screen's own choice
// of the second gives the 2 expected below.
TEST_F(CupDesign, ForwardLosesTheDesign) {
    go("scpcreat");
    teams(3);                          // 24
    groups(2);                         // 4 groups of 6
    pick("LST5", "AR09", "AR10", 2);   // each pair meets 4 times
    pick("LST7", "AR13", "AR14", 0);   // single-match ties
    pick("LST8", "AR15", "AR16", 1);   // a final over two legs
    pick("LST9", "AR17", "AR18", 11);  // December
    FeEditField(top(), "LS10").setText("Coastal Shield");
    clickOn("IC03");
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "steam");
    const SeasonSetup& setup = SEASCR_setup();
    EXPECT_EQ(setup.kind, SetUpKind::Cup);
    EXPECT_FALSE(setup.cupKnockOutOnly);
    EXPECT_EQ(setup.cupTeams, 24);
    EXPECT_EQ(setup.cupGroups, 4);
    EXPECT_EQ(setup.cupQualifiers, 2);
    // Place 2 of the meetings list stands for 4 meetings, so the place cannot be used as the
    // count.
    EXPECT_EQ(setup.cupMeetings, 4);
    EXPECT_EQ(setup.cupTieLegs, 1);
    EXPECT_EQ(setup.cupFinalLegs, 2);
    // Months are stored from zero, so 11 is December and equals the picker's place.
    EXPECT_EQ(setup.cupStartMonth, 11);
    EXPECT_EQ(setup.cupName, "Coastal Shield");

    go("scpcreat");
    clickOn("IC02");
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "seasmenu");
}

}  // namespace
