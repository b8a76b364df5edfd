// Designing a cup or a league as the user does it, with the pickers' arrows: which team counts, group counts and
// qualifiers each choice leaves on offer, when the tie-legs and qualifier pickers are shut, and what reaches the
// competition set-up when the screen is left forward.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/options.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/competition/season_setup.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

using Entries = std::vector<std::string>;

// Opens a creation screen from a fresh set-up and steps its pickers. The arguments are entry
// numbers counted from 0, not the values shown: teams(3) is 24 in a cup with groups and 32 in one
// without.
struct Creation : CompetitionScreensTest {
    FEScreen& cupScreen() {
        // The reset and the game mode come before the screen opens, so that a screen opened again
        // within one test starts from the defaults and not from the case before.
        SEASCR_resetsetup();
        OPTIONS_setgamemode(GameMode::CustomCup);
        return go("scpcreat");
    }
    FEScreen& leagueScreen() {
        SEASCR_resetsetup();
        OPTIONS_setgamemode(GameMode::CustomLeague);
        return go("slecreat");
    }
    // The cup's pickers by their entries: format, teams, groups and qualifiers.
    void knockOutOnly(int entry) { pick("LST1", "AR01", "AR02", entry); }
    void teams(int entry) { pick("LST3", "AR05", "AR06", entry); }
    void groups(int entry) { pick("LST4", "AR07", "AR08", entry); }
    void qualifiers(int entry) { pick("LST6", "AR11", "AR12", entry); }
    static bool open(std::string_view list) { return FeWidget(top(), list).enabled(); }
    static int cursor(std::string_view list) { return FeList(top(), list).cursor(); }
    void forward() {
        // The accept message goes to the screen itself, with no click. The frames then let the
        // screen change, so afterwards top() is the team choice and the pickers can no longer be
        // read through it.
        FE_sendscreen(&top(), FeMsg::Accept);
        frames();
    }
};

// ---------------------------------------------------------------------------------------------------------------------
// The cup as it opens: 16 teams in 2 groups, 2 qualifiers from each.

TEST_F(Creation, TheCupOpensOnItsDefaultsWithEveryPickerConsistent) {
    cupScreen();
    EXPECT_EQ(entries("LST3"), (Entries{"4", "8", "16", "24", "32"}));
    EXPECT_EQ(cursor("LST3"), 2) << "16 teams";
    EXPECT_EQ(entries("LST4"), (Entries{"1", "2", "4", "8"})) << "every group count below 16";
    EXPECT_EQ(cursor("LST4"), 1) << "2 groups";
    EXPECT_EQ(entries("LST6"), (Entries{"1", "2", "4"})) << "8 teams a group";
    EXPECT_EQ(cursor("LST6"), 1) << "2 qualifiers";
    EXPECT_EQ(entries("LST5"), (Entries{"1", "2", "4"}));
    EXPECT_EQ(cursor("LST5"), 1) << "2 meetings";
    EXPECT_EQ(entries("LST7"), (Entries{"1", "2"}));
    EXPECT_EQ(cursor("LST7"), 1) << "2 tie legs";
    EXPECT_EQ(entries("LST8"), (Entries{"1", "2"}));
    EXPECT_EQ(cursor("LST8"), 0) << "1 final leg";
    // Entries count from 0, so this is the ninth.
    EXPECT_EQ(cursor("LST9"), 8) << "the start month";
    EXPECT_TRUE(open("LST7")) << "4 qualifiers play ties before the final";
    EXPECT_TRUE(open("LST4"));
}

// ---------------------------------------------------------------------------------------------------------------------
// The qualifiers on offer: "1" with more than one group, "2" above 3 a group, "4" above 7, "8" above 15.

struct QualifierCase {
    const char* name;
    int teamsEntry;   // 4, 8, 16, 24, 32
    // An index into a list that depends on the teams, so it has a meaning only after teamsEntry is
    // picked.
    int groupsEntry;  // of the groups then on offer
    Entries offered;
    // False where a single entry is offered, as there is nothing to choose.
    bool pickerOpen;
};

// A count is on offer only if it is at most half of a group. For 24 teams in 4 groups, 6 a group:
// 1 is there as there is more than one group, 2 as 6 is above 3, and 4 is not as 6 is not above 7.
const QualifierCase kQualifierCases[] = {
    {"24 teams in 4 groups: 6 a group", 3, 2, {"1", "2"}, true},
    {"32 teams in 2 groups: 16 a group", 4, 1, {"1", "2", "4", "8"}, true},
    {"16 teams in 8 groups: 2 a group, a single qualifier", 2, 3, {"1"}, false},
    {"16 teams in 4 groups: 4 a group", 2, 2, {"1", "2"}, true},
    {"8 teams in 1 group: no single qualifier with one group", 1, 0, {"2", "4"}, true},
    {"32 teams in 1 group: 32 a group", 4, 0, {"2", "4", "8"}, true},
    {"4 teams in 1 group", 0, 0, {"2"}, false},
    {"24 teams in 8 groups: 3 a group, a single qualifier", 3, 3, {"1"}, false},
    {"16 teams in 2 groups: 8 a group", 2, 1, {"1", "2", "4"}, true},
    {"24 teams in 2 groups: 12 a group, not yet 8", 3, 1, {"1", "2", "4"}, true},
    {"16 teams in 1 group: 16 a group", 2, 0, {"2", "4", "8"}, true},
};

TEST_F(Creation, TheQualifiersOnOfferFollowTheTeamsInEachGroup) {
    for (const QualifierCase& c : kQualifierCases) {
        SCOPED_TRACE(c.name);
        cupScreen();
        // Teams come before groups, since a new team count changes the group list and moves its
        // cursor.
        teams(c.teamsEntry);
        groups(c.groupsEntry);
        EXPECT_EQ(entries("LST6"), c.offered);
        EXPECT_EQ(open("LST6"), c.pickerOpen);
    }
}

TEST_F(Creation, TheGroupsOnOfferStayBelowTheTeams) {
    cupScreen();
    // The screen stays open throughout, and each team count sets the group cursor anew: the 2
    // groups of the opening cup are still on offer for 4 teams, yet the cursor goes to 1 group.
    teams(0);
    EXPECT_EQ(entries("LST4"), (Entries{"1", "2"})) << "4 teams";
    EXPECT_EQ(cursor("LST4"), 0) << "4 teams: 1 group";
    teams(1);
    EXPECT_EQ(entries("LST4"), (Entries{"1", "2", "4"})) << "8 teams";
    EXPECT_EQ(cursor("LST4"), 1) << "8 teams: 2 groups";
    // The arrows pass through 16 teams on the way from 8 to 24.
    teams(3);
    EXPECT_EQ(entries("LST4"), (Entries{"1", "2", "4", "8"})) << "24 teams";
    EXPECT_EQ(cursor("LST4"), 2) << "24 teams: 4 groups";
    teams(4);
    EXPECT_EQ(cursor("LST4"), 3) << "32 teams: 8 groups";
}

// ---------------------------------------------------------------------------------------------------------------------
// Only a final: the tie legs mean nothing.

struct FinalOnlyCase {
    const char* name;
    int teamsEntry, groupsEntry, qualifiersEntry;
    // True when groups times qualifiers is above 2, so that ties come before the final.
    bool tieLegsOpen;
};

// Qualifier entry 0 is 2 with one group, where 1 is not on offer, and 1 with more groups. So the
// first two rows both leave 2 teams (1 * 2 and 2 * 1), and the other three leave 4.
const FinalOnlyCase kFinalOnlyCases[] = {
    {"one group, two qualifiers: only a final", 2, 0, 0, false},
    {"two groups, one qualifier each: only a final", 2, 1, 0, false},
    {"two groups, two qualifiers each: semi-finals", 2, 1, 1, true},
    {"one group, four qualifiers: semi-finals", 2, 0, 1, true},
    {"four groups, one qualifier each: semi-finals", 2, 2, 0, true},
};

TEST_F(Creation, TheTieLegsAreShutWhenOnlyAFinalFollows) {
    for (const FinalOnlyCase& c : kFinalOnlyCases) {
        SCOPED_TRACE(c.name);
        cupScreen();
        teams(c.teamsEntry);
        groups(c.groupsEntry);
        // Picked last, because the teams and groups decide which number an entry stands for.
        qualifiers(c.qualifiersEntry);
        EXPECT_EQ(open("LST7"), c.tieLegsOpen);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// A knock-out only cup.

TEST_F(Creation, AKnockOutOnlyCupOffersNo24AndShutsTheGroupPickers) {
    cupScreen();
    knockOutOnly(1);
    EXPECT_EQ(entries("LST3"), (Entries{"4", "8", "16", "32"}));
    EXPECT_EQ(cursor("LST3"), 2) << "set to 16";
    EXPECT_FALSE(open("LST4"));
    EXPECT_FALSE(open("LST5"));
    EXPECT_FALSE(open("LST6"));
    EXPECT_TRUE(open("LST7")) << "a knock-out has ties before its final";
    teams(3);
    forward();
    EXPECT_EQ(SEASCR_setup().cupTeams, 32) << "the fourth entry is 32 without groups";
    EXPECT_TRUE(SEASCR_setup().cupKnockOutOnly);
    EXPECT_EQ(SEASCR_setup().kind, SetUpKind::Cup);
}

TEST_F(Creation, BackToGroupsOffers24AgainAndOpensTheGroupPickers) {
    cupScreen();
    knockOutOnly(1);
    knockOutOnly(0);
    EXPECT_EQ(entries("LST3"), (Entries{"4", "8", "16", "24", "32"}));
    // 16 is entry 2 in both lists, which differ only from entry 3 on.
    EXPECT_EQ(cursor("LST3"), 2);
    EXPECT_TRUE(open("LST4"));
    EXPECT_TRUE(open("LST5"));
    EXPECT_TRUE(open("LST6"));
}

// ---------------------------------------------------------------------------------------------------------------------
// What reaches the set-up.

TEST_F(Creation, ForwardStoresTheCupAsChosen) {
    cupScreen();
    teams(3);       // 24
    groups(2);      // 4 groups
    qualifiers(1);  // 2 each
    pick("LST5", "AR09", "AR10", 2);
    pick("LST8", "AR15", "AR16", 1);
    pick("LST9", "AR17", "AR18", 0);
    pick("LST2", "AR03", "AR04", 1);
    forward();
    // The set-up holds the values and not the entry numbers: entry 2 of 1, 2, 4 meetings is stored
    // as 4, and entry 1 of the final legs as 2.
    const SeasonSetup& setup = SEASCR_setup();
    EXPECT_EQ(setup.kind, SetUpKind::Cup);
    EXPECT_EQ(setup.cupTeams, 24);
    EXPECT_EQ(setup.cupGroups, 4);
    EXPECT_EQ(setup.cupQualifiers, 2);
    EXPECT_EQ(setup.cupMeetings, 4);
    EXPECT_EQ(setup.cupFinalLegs, 2);
    EXPECT_EQ(setup.cupStartMonth, 0);
    EXPECT_TRUE(setup.cupNational);
    EXPECT_FALSE(setup.cupKnockOutOnly);
    EXPECT_EQ(FE_currentscreenname(), "steam");
}

TEST_F(Creation, WithOneGroupTheFirstQualifierEntryIsTwo) {
    cupScreen();
    groups(0);
    // With 16 teams in one group the list is 2, 4, 8. Reading entry 0 as if 1 were still in front
    // would store 1.
    qualifiers(0);
    forward();
    EXPECT_EQ(SEASCR_setup().cupGroups, 1);
    EXPECT_EQ(SEASCR_setup().cupQualifiers, 2);
}

// ---------------------------------------------------------------------------------------------------------------------
// The league: 2 to 24 teams; once-only meetings from 4 teams on.

TEST_F(Creation, TheLeagueOffersTwoToTwentyFourTeams) {
    leagueScreen();
    const Entries offered = entries("LST2");
    // An ASSERT, because front() and back() need a list that is not empty. From 2 to 24 there are
    // 23 entries.
    ASSERT_EQ(offered.size(), 23u);
    EXPECT_EQ(offered.front(), "2");
    EXPECT_EQ(offered.back(), "24");
    EXPECT_EQ(cursor("LST2"), 18) << "20 teams";
    EXPECT_EQ(entries("LST3"), (Entries{"1", "2", "4"}));
    EXPECT_EQ(cursor("LST3"), 1) << "2 meetings";
}

struct MeetingsCase {
    const char* name;
    int teamsEntry;  // teams - 2
    Entries offered;
};

const MeetingsCase kMeetingsCases[] = {
    {"2 teams: no once-only league", 0, {"2", "4"}},
    {"3 teams: no once-only league", 1, {"2", "4"}},
    {"4 teams: once-only on offer", 2, {"1", "2", "4"}},
};

TEST_F(Creation, ALeagueOfTwoOrThreeTeamsCannotMeetOnce) {
    for (const MeetingsCase& c : kMeetingsCases) {
        SCOPED_TRACE(c.name);
        // Opened again for each case, so it starts from 20 teams and 2 meetings.
        leagueScreen();
        pick("LST2", "AR03", "AR04", c.teamsEntry);
        EXPECT_EQ(entries("LST3"), c.offered);
    }
}

TEST_F(Creation, CrossingFourTeamsKeepsTheMeetingsChosen) {
    leagueScreen();
    // 4 is entry 2 of 1, 2, 4 and entry 1 of 2, 4. The cursor has to move by one when the
    // once-only entry goes or comes back, or the choice would turn into another number.
    pick("LST3", "AR05", "AR06", 2);  // 4 meetings
    // From 20 teams this is 17 clicks back, from entry 18 to entry 1.
    pick("LST2", "AR03", "AR04", 1);  // 3 teams
    ASSERT_EQ(entries("LST3"), (Entries{"2", "4"}));
    EXPECT_EQ(cursor("LST3"), 1) << "still 4 meetings";
    pick("LST2", "AR03", "AR04", 2);  // 4 teams
    EXPECT_EQ(cursor("LST3"), 2) << "still 4 meetings";
    forward();
    EXPECT_EQ(SEASCR_setup().kind, SetUpKind::League);
    EXPECT_EQ(SEASCR_setup().leagueTeams, 4);
    EXPECT_EQ(SEASCR_setup().leagueMeetings, 4);
}

TEST_F(Creation, AFewTeamsLeaguesMeetingsAreReadShiftedByOne) {
    leagueScreen();
    pick("LST2", "AR03", "AR04", 0);  // 2 teams
    // The teams were picked first: at 20 teams entry 0 would be 1 meeting.
    pick("LST3", "AR05", "AR06", 0);  // "2"
    forward();
    EXPECT_EQ(SEASCR_setup().leagueTeams, 2);
    EXPECT_EQ(SEASCR_setup().leagueMeetings, 2);
}

}  // namespace
