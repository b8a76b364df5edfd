// The draw screens as a player sees them: which team is listed in which column, under which group name, in which
// colour and order, and how many redraws a tournament allows.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/records.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/list_box.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/football_data/night_league.h"

namespace {

// Each test builds a cup through buildCup, opens a draw screen with go, and compares what its list
// boxes and labels show with the names and groups that the tournament queries report. Expected
// texts come from the same team and language tables that hold the names, except in the sorting
// test, whose lists are spelled out by hand. The tests work on one tournament at a time, so those
// that run several cases free it and go back to "matchsel" before building the next cup.
constexpr int kRedrawLimit = 100;
// Group names are consecutive language strings counted from here, so group 3 is string 1018 + 3 =
// 1021.
constexpr int kFirstGroupName = 1018;
constexpr int kLimitReached = 2582;
constexpr int kControlledColour = 2;
constexpr int kOtherColour = 4;

std::string groupName(int group) {
    return std::string(KDLG_text(static_cast<LangString>(kFirstGroupName + group)));
}

// Walks the team ids upwards from 1, passing over ids without team info and teams that are not
// clubs. The result is kNoTeamId when no id below 2048 is a club.
TeamId firstClub() {
    for (TeamId team = 1; team < 2048; ++team) {
        const auto info = FESETUP_teaminfo(team);
        if (info && info->isClub) return team;
    }
    return kNoTeamId;
}

// The team info is dereferenced unchecked, so the id must belong to an existing team.
std::string shortName(TeamId team) {
    return std::string(FESETUP_teaminfo(team)->shortName.view());
}

struct GroupDrawListsTest : CompetitionScreensTest {
    // A cup of our club and the next clubs, in groups that lead to a knock-out.
    TMCUP& buildCup(int teams, int groups) {
        // Set before the description is made, which needs it as the user's club; the colour test
        // later reads it to tell our row from the rest.
        ours = firstClub();
        TournDescription description = nightLeague(ours, teams, 1);
        // The description starts as a league; the fields set from here on turn it into a cup with
        // a group stage, two teams going through from each group.
        description.kind = TournKind::CustomCup;
        description.shape = CustomShape::GroupsThenKnockOut;
        description.groups = static_cast<uint8_t>(groups);
        description.qualifiers = 2;
        description.tieLegs = 1;
        description.finalLegs = 1;
        description.name.assign("Night Cup");
        TMCUP& state = TOURN_alloc();
        // An EXPECT and not an ASSERT, because a failing ASSERT returns without a value and this
        // method has to return the tournament.
        EXPECT_TRUE(TOURN_create(state, description));
        return state;
    }

    // Sorts by the bytes of the short names, so the order of the slots in the draw is lost: the
    // result tells who is in a group, not in which place.
    static std::vector<std::string> sortedNames(const TMCUP& state, int group) {
        std::vector<std::string> names;
        for (int slot = 0; slot < TOURN_groupsize(state, group); ++slot) {
            names.push_back(shortName(TOURN_groupteam(state, group, slot)));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The team names of a list, and the group names of its first column.
    // Of the draw screen, under any box above it.
    static std::vector<std::string> column(std::string_view list, int field) {
        // Starts at the topmost screen and steps down past overlays. With the draw at index 1 and
        // a notice at index 2, the search starts at 2 and stops at 1. At least one screen must be
        // open.
        int index = FE_screencount() - 1;
        while (index > 0 && FE_screenat(index).overlay) --index;
        const FeList handle(FE_screenat(index), list);
        std::vector<std::string> texts;
        for (int item = 0; item < handle.count(); ++item) texts.push_back(handle.cellText(item, field));
        return texts;
    }

    // Joins the texts of all objects in the open box, with a space after each so that neighbouring
    // texts don't run together. Without a box the result is empty, so a search for the notice in
    // it finds nothing.
    static std::string boxText() {
        std::string text;
        if (!FE_hasoverlay()) return text;
        for (FEObject* object : top().objects) text += std::string(FeWidget(object).text()) + " ";
        return text;
    }

    TeamId ours = kNoTeamId;
};

// Gives a team of the cup another name, which a renamed team also shows as its short name.
void rename(const TMCUP& state, std::string_view shown, const char* name) {
    // Looks the team up by the short name it shows now and stops at the first match. The ASSERTs
    // here end only this helper, not the test that calls it.
    for (int group = 0; group < TOURN_groupcount(state); ++group) {
        for (int slot = 0; slot < TOURN_groupsize(state, group); ++slot) {
            const TeamId team = TOURN_groupteam(state, group, slot);
            if (shortName(team) != shown) continue;
            // A copy is edited and then stored under the same id, so the other fields of the team
            // stay as they were.
            KddbTeamInfo info = *FESETUP_teaminfo(team);
            info.fullName.assign(name);
            ASSERT_TRUE(KDDB_putteaminfo(info, team));
            ASSERT_EQ(shortName(team), name);
            return;
        }
    }
    FAIL() << shown << " is not in the cup";
}

// Two of the sixteen clubs are renamed so that the collated order differs from the order of the bytes: an accented
// capital sorts as its plain letter, and a small first letter as its capital.
TEST_F(GroupDrawListsTest, EvenGroupsGoLeftAndOddGroupsRightEachSortedUnderItsName) {
    const TMCUP& state = buildCup(16, 4);
    ASSERT_EQ(TOURN_groupcount(state), 4);
    // The expected lists below are written out for exactly this draw. Checking it first makes a
    // different draw fail here, with its group number, and not as a puzzling difference in order.
    const std::vector<std::vector<std::string>> drawn = {{"ABE", "GOL", "GRN", "WEX"},
                                                         {"BEE", "SCO", "SOV", "WIN"},
                                                         {"ALC", "BAL", "VAC", "ZOO"},
                                                         {"BRA", "MUH", "PTO", "ROC"}};
    for (int group = 0; group < 4; ++group) {
        ASSERT_EQ(sortedNames(state, group), drawn[static_cast<size_t>(group)]) << "the draw of group " << group;
    }
    // The hex escape ends at the "t" because that is no hex digit; a name going on with a letter
    // from a to f would need the literal split. By bytes, 0xC9 comes after every plain capital and
    // would put this team last in its group, whereas the list is expected to show it between ABE
    // and GOL.
    rename(state, "WEX", "\xC9tang");  // an E with an acute accent
    rename(state, "WIN", "mill");
    go("scgroup");
    // Groups 0 and 2 follow each other in the left list, each sorted on its own: ALC comes after
    // GRN because it opens group 2.
    const std::vector<std::string> left = {"ABE", "\xC9tang", "GOL", "GRN", "ALC", "BAL", "VAC", "ZOO"};
    const std::vector<std::string> right = {"BEE", "mill", "SCO", "SOV", "BRA", "MUH", "PTO", "ROC"};
    // A group's name stands on its first row only, here rows 0 and 4; the other rows hold a single
    // space, not an empty text.
    const std::vector<std::string> leftHeads = {groupName(0), " ", " ", " ", groupName(2), " ", " ", " "};
    const std::vector<std::string> rightHeads = {groupName(1), " ", " ", " ", groupName(3), " ", " ", " "};
    EXPECT_EQ(column("GRA1", 1), left);
    EXPECT_EQ(column("GRE5", 1), right);
    EXPECT_EQ(column("GRA1", 0), leftHeads);
    EXPECT_EQ(column("GRE5", 0), rightHeads);
}

TEST_F(GroupDrawListsTest, OurClubIsListedInTheControlledColourAndTheOthersNot) {
    buildCup(8, 2);
    go("scgroup");
    // Counts our rows over both lists. Without the check at the end, the test would also pass if
    // our club were in neither list.
    int controlled = 0;
    for (std::string_view id : {"GRA1", "GRE5"}) {
        auto* list = objectAs<ListObject>(FEOBJ_find(top(), id));
        ASSERT_NE(list, nullptr);
        for (int item = 0; item < list->count; ++item) {
            SCOPED_TRACE(list->cellText({item, 1}));
            const bool isOurs = list->cellText({item, 1}) == shortName(ours);
            controlled += isOurs ? 1 : 0;
            // Guards the access to the second cell, which holds the team name.
            ASSERT_GE(list->items[static_cast<size_t>(item)].cells.size(), 2u);
            EXPECT_EQ(list->items[static_cast<size_t>(item)].cells[1].colour,
                      std::optional<int32_t>(isOurs ? kControlledColour : kOtherColour));
        }
    }
    EXPECT_EQ(controlled, 1);
}

struct RedrawCase {
    const char* name;
    int redrawsBefore;
    bool redraws;
};

// The rows sit on both sides of the limit: a count of 99 still goes up to 100, while 100 and 101
// stay unchanged.
constexpr RedrawCase kRedrawCases[] = {
    {"a redraw well within the limit is made", 0, true},
    {"the hundredth redraw is made", kRedrawLimit - 1, true},
    {"a redraw after the hundredth is refused with a notice", kRedrawLimit, false},
    {"a redraw far past the limit is refused with a notice", kRedrawLimit + 1, false},
};

TEST_F(GroupDrawListsTest, ATournamentAllowsAHundredRedraws) {
    for (const auto& c : kRedrawCases) {
        SCOPED_TRACE(c.name);
        TMCUP& state = buildCup(16, 4);
        // Written straight into the tournament, so a case at the limit needs no hundred clicks
        // before it.
        state.shuffleCount = c.redrawsBefore;
        go("scgroup");
        clickOn("RND1");
        EXPECT_EQ(state.shuffleCount, c.redraws ? c.redrawsBefore + 1 : c.redrawsBefore);
        const std::string shown = boxText();
        // The notice is split into lines as for a message box, and its first line is searched for
        // in the box. The check works both ways: the line must be there after a refusal and absent
        // after a redraw.
        const std::vector<std::string> lines = FEMSG_splittext(KDLG_text(static_cast<LangString>(kLimitReached)));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(shown.find(lines.front()) != std::string::npos, !c.redraws) << shown;
        if (!c.redraws) {
            // The box is closed before the next case; the groups stayed as they were.
            EXPECT_EQ(FE_currentscreenname(), "scgroup");
        } else {
            EXPECT_FALSE(FE_hasoverlay());
        }
        // The reference to the tournament must not be used after this. Going to "matchsel" and
        // running two frames lets the next case open the draw screen afresh.
        TOURN_free();
        FE_gotoscreen("matchsel");
        frames(2);
    }
}

TEST_F(GroupDrawListsTest, ARefusedRedrawLeavesTheGroupsAsTheyWere) {
    TMCUP& state = buildCup(16, 4);
    state.shuffleCount = kRedrawLimit;
    go("scgroup");
    const std::vector<std::string> left = column("GRA1", 1);
    const std::vector<std::string> right = column("GRE5", 1);
    // The lists are sorted, so teams changing places within a group would not show in them. The
    // ids are therefore also compared slot by slot for group 0.
    std::vector<TeamId> group0;
    for (int slot = 0; slot < TOURN_groupsize(state, 0); ++slot) group0.push_back(TOURN_groupteam(state, 0, slot));
    clickOn("RND1");
    std::vector<TeamId> after;
    for (int slot = 0; slot < TOURN_groupsize(state, 0); ++slot) after.push_back(TOURN_groupteam(state, 0, slot));
    EXPECT_EQ(after, group0);
    EXPECT_EQ(column("GRA1", 1), left);
    EXPECT_EQ(column("GRE5", 1), right);
}

TEST_F(GroupDrawListsTest, TheRedrawButtonHasItsOwnSound) {
    buildCup(8, 2);
    go("scgroup");
    FEObject* button = FEOBJ_find(top(), "RND1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->effectSound, FeSound::Spare);
}

struct BracketCase {
    const char* name;
    int teams;
    int groups;
};

// Both cups have four teams to a group, so only the number of labels in use differs.
constexpr BracketCase kBracketCases[] = {
    {"four groups fill the first two labels of each side", 16, 4},
    {"eight groups fill four labels of each side", 32, 8},
};

TEST_F(GroupDrawListsTest, TheBracketLabelsEvenGroupsOnTheLeftAndOddOnTheRight) {
    for (const auto& c : kBracketCases) {
        SCOPED_TRACE(c.name);
        const TMCUP& state = buildCup(c.teams, c.groups);
        ASSERT_EQ(TOURN_groupcount(state), c.groups);
        go("scpbrack");
        for (int group = 0; group < c.groups; ++group) {
            // Even groups count up from BR01 and odd ones from BR09: group 6 gives 6 / 2 + 1 = 4,
            // so BR04, and group 7 gives 8 + 8 / 2 = 12, so BR12.
            const std::string label =
                group % 2 == 0 ? formattext("BR0%d", group / 2 + 1) : formattext("BR%02d", 8 + (group + 1) / 2);
            SCOPED_TRACE(label);
            EXPECT_EQ(FeWidget(top(), FeName(label)).text(), groupName(group));
        }
        std::vector<std::string> left;
        std::vector<std::string> right;
        for (int group = 0; group < c.groups; ++group) {
            // Gathers the names by side, not by group, so the comparison below tells whether a
            // team is on the correct half of the bracket.
            for (const std::string& name : sortedNames(state, group)) (group % 2 == 1 ? right : left).push_back(name);
        }
        std::vector<std::string> leftShown = entries("TXT1");
        std::vector<std::string> rightShown = entries("TXT2");
        // The bracket keeps the tournament's own order within a group; compare the teams of each side.
        std::sort(leftShown.begin(), leftShown.end());
        std::sort(rightShown.begin(), rightShown.end());
        std::sort(left.begin(), left.end());
        std::sort(right.begin(), right.end());
        EXPECT_EQ(leftShown, left);
        EXPECT_EQ(rightShown, right);
        TOURN_free();
        FE_gotoscreen("matchsel");
        frames(2);
    }
}

}  // namespace
