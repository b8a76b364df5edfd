/*
 * Drives the league and cup creation screens through their pickers and checks which entries and
 * controls each choice leaves on offer. Each test enters through the season menu, whose visit
 * resets the shared setup record, so no choice leaks in from an earlier test or case. Picks then
 * go in by entry index, and results are read from the widgets or, after the forward icon, from
 * that record.
 */
#include "game/screens/competition/season_setup.h"

#include <gtest/gtest.h>

#include "game/fe/core/front_end.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

using SeasonSetupTest = CompetitionScreensTest;

// A visit to the season menu puts the choices back to their defaults; coming back to the creation screen keeps them.
TEST_F(SeasonSetupTest, BackingOutKeepsTheChoices) {
    go("seasmenu");
    clickOn("LEG2");
    pick("LST2", "AR03", "AR04", 5);  // seven teams
    clickOn("IC03");
    EXPECT_EQ(SEASCR_setup().leagueTeams, 7);
    // Opens the creation screen directly, since passing through the season menu would reset the
    // seven teams to the default.
    go("slecreat");
    EXPECT_EQ(FeList(FE_screenat(FE_screencount() - 1), "LST2").cursor(), 5) << "the last forward step is kept";
}

TEST_F(SeasonSetupTest, CupPickersStayConsistent) {
    struct Case {
        const char* name;
        int format;  // 0 groups, 1 knock-out only
        int teams;   // entry of the teams picker
        int groups;  // entry of the groups picker, or -1 to leave it
        int qualifiers;
        std::vector<std::string> teamEntries;
        std::vector<std::string> groupEntries;  // fewer groups than teams
        std::vector<std::string> qualifierEntries;
        // False when the list holds a single entry: 16 teams in eight groups are pairs, so only
        // one can go on.
        bool qualifiersOffered;
        // False when just two teams leave the groups, as with 4 teams in two groups: 2 x 1 = 2,
        // which is only a final.
        bool tieLegsOffered;
    };
    const std::vector<Case> cases = {
        {"knock-out only has no 24", 1, 2, -1, -1, {"4", "8", "16", "32"}, {}, {}, false, true},
        {"24 in four groups", 0, 3, 2, -1, {"4", "8", "16", "24", "32"}, {"1", "2", "4", "8"}, {"1", "2"}, true, true},
        {"32 in two groups",
         0,
         4,
         1,
         -1,
         {"4", "8", "16", "24", "32"},
         {"1", "2", "4", "8"},
         {"1", "2", "4", "8"},
         true,
         true},
        {"16 in eight groups", 0, 2, 3, -1, {"4", "8", "16", "24", "32"}, {"1", "2", "4", "8"}, {"1"}, false, true},
        {"4 in two groups", 0, 0, 1, -1, {"4", "8", "16", "24", "32"}, {"1", "2"}, {"1"}, false, false},
        {"one group with two going on leaves a final",
         0,
         1,
         0,
         0,
         {"4", "8", "16", "24", "32"},
         {"1", "2", "4"},
         {"2", "4"},
         true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        go("seasmenu");
        clickOn("CUP2");
        const FEScreen& screen = FE_screenat(FE_screencount() - 1);
        // The format goes first because it refills the teams picker: entry 3 is 24 with groups but
        // 32 in a knock-out.
        pick("LST1", "AR01", "AR02", c.format);
        pick("LST3", "AR05", "AR06", c.teams);
        if (c.groups >= 0) pick("LST4", "AR07", "AR08", c.groups);
        if (c.qualifiers >= 0) pick("LST6", "AR11", "AR12", c.qualifiers);
        EXPECT_EQ(entries("LST3"), c.teamEntries);
        if (c.format == 0) {
            EXPECT_EQ(entries("LST4"), c.groupEntries);
            EXPECT_EQ(entries("LST6"), c.qualifierEntries);
            EXPECT_EQ(FeWidget(screen, "LST6").enabled(), c.qualifiersOffered);
        } else {
            EXPECT_FALSE(FeWidget(screen, "LST4").enabled());
            EXPECT_FALSE(FeWidget(screen, "AR07").shown());
        }
        EXPECT_EQ(FeWidget(screen, "LST7").enabled(), c.tieLegsOffered);
        EXPECT_EQ(FeWidget(screen, "AR13").shown(), c.tieLegsOffered);
    }
}

TEST_F(SeasonSetupTest, ALeagueOfTwoOrThreeCannotMeetOnce) {
    go("seasmenu");
    clickOn("LEG2");
    EXPECT_EQ(entries("LST3"), (std::vector<std::string>{"1", "2", "4"}));
    // Entry 1 is "2" here, but after the refill "2" sits at entry 0. Keeping the index instead of
    // the value would give four meetings.
    pick("LST3", "AR05", "AR06", 1);  // twice
    pick("LST2", "AR03", "AR04", 1);  // three teams
    EXPECT_EQ(entries("LST3"), (std::vector<std::string>{"2", "4"}));
    clickOn("IC03");
    EXPECT_EQ(SEASCR_setup().leagueTeams, 3);
    EXPECT_EQ(SEASCR_setup().leagueMeetings, 2) << "the meetings chosen survive the refill";
}

}  // namespace
