// The team list controller as the team screens use it: the groups of the set-up screens with their teams, the team
// remembered in each group, the name that fits the list, the group of a team, and a squad list whose rows a screen
// may hide.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/database/groups.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_list.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The number of display rows the tests expect. It is written out instead of being read from the
// controller, so a list that lost or gained a row fails.
constexpr int kDisplayRows = 14;
// Lets a test work out the width of a name in pixels: ten characters take 80.
constexpr int kCharacterWidth = 8;  // of the library's own font

// The three lists differ only in id, room and place. Eight lines of 16 make 128 pixels, the height
// of the squad's box, while the group and team boxes are a single line high.
std::string list(std::string_view id, int rows, FeRect at) {
    return layoutObject(FeType::List, id, at,
                        formattext("NUMITEMSH=1|NUMITEMSV=%d|NUMCOLUMNS=1|NUMLINES=8|ITEMHEIGHT=16|ITEMWIDTH=200|"
                                   "FONTID=1|FORMAT=\"{%%s}\"",
                                   rows));
}

std::string teamListLayout() {
    return list("LEAG", 20, {20, 20, 220, 36}) + list("TEAM", 50, {20, 40, 220, 56}) +
           list("PLYR", 25, {20, 100, 220, 228}) +
           layoutObject(FeType::Picture, "FLG1", FeRect::sized({300, 20}, {40, 20}), "FNAME=art.fsh|SHAPEID=RED");
}

// Holds one screen and the one controller bound to its lists. The controller is a raw pointer that
// the fixture owns, and the helpers use both pointers, so create has to come first.
struct TeamListCase : FrontEndTest {
    FEScreen* screen = nullptr;
    TeamListController* controller = nullptr;

    // Opens the layout and starts at the first display row's group with no team asked for. Meant
    // to be called once in a test, because a second call would overwrite the pointer to a
    // controller that has not been freed.
    TeamListController& create(TeamListKind kind, float nameWidth = kNameWidthOfList) {
        screen = &open(teamListLayout());
        controller = TMLIST_create(*screen, "LEAG", "TEAM", "FLG1", FESETUP_groupid(0), kNoTeamId, kind, nullptr, false,
                                   nameWidth);
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    // Runs before the base fixture is destroyed. In a test that never calls create, the pointer is
    // still null here.
    ~TeamListCase() override { TMLIST_free(controller); }

    FeList groups() const { return {*screen, "LEAG"}; }
    FeList teams() const { return {*screen, "TEAM"}; }
    // Setting the cursor only moves it; the refresh then has the controller load the teams of the
    // group under it.
    void chooseGroup(int row) const {
        groups().setCursor(row);
        TMLIST_refreshgroup(*controller);
    }
};

// The display rows of the set-up screens whose groups the lists show.
std::vector<GroupId> displayGroups(bool withoutNations) {
    // Builds the expected list from the set-up table, independently of the controller. When the
    // national teams are left out, the rows after them close up by one instead of leaving a gap.
    std::vector<GroupId> ids;
    for (int row = 0; row < kDisplayRows; ++row) {
        const GroupId id = FESETUP_groupid(row);
        if (!(withoutNations && id == kNationalTeamsGroup)) ids.push_back(id);
    }
    return ids;
}

TEST_F(TeamListCase, TheGroupListShowsTheFourteenDisplayRowsInOrder) {
    TeamListController& made = create(TeamListKind::Groups);
    const std::vector<GroupId> expected = displayGroups(false);
    EXPECT_EQ(made.groupCount, static_cast<int32_t>(expected.size()));
    // Fatal, because the loop below reads one cell and one id for each expected row.
    ASSERT_EQ(groups().count(), static_cast<int32_t>(expected.size()));
    for (size_t row = 0; row < expected.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(made.groupIds[row], expected[row]);
        EXPECT_EQ(groups().cellText(static_cast<int32_t>(row)), KDDB_getgroup(expected[row])->name.view());
    }
}

TEST_F(TeamListCase, WithoutNationsTheNationalTeamsRowIsLeftOut) {
    const std::vector<GroupId> all = displayGroups(false);
    // Without that group in the table, the two kinds of list would be equal and the test would
    // prove nothing.
    ASSERT_NE(std::ranges::find(all, kNationalTeamsGroup), all.end()) << "the table has the national teams";
    TeamListController& made = create(TeamListKind::GroupsWithoutNations);
    const std::vector<GroupId> expected = displayGroups(true);
    ASSERT_EQ(made.groupCount, static_cast<int32_t>(expected.size()));
    for (size_t row = 0; row < expected.size(); ++row) EXPECT_EQ(made.groupIds[row], expected[row]) << row;
}

TEST_F(TeamListCase, ReturningToAGroupShowsTheTeamChosenThereBefore) {
    create(TeamListKind::Groups);
    // Row 3 is chosen next, so the group needs at least four teams.
    ASSERT_GT(teams().count(), 3);
    teams().setCursor(3);
    // Has the controller take up the team under the cursor, which is what it must find again when
    // the group comes back.
    TMLIST_refreshteam(*controller);
    // Taken before the group changes, because teamIds then holds the teams of the other group.
    const TeamId chosen = static_cast<TeamId>(controller->teamIds[3]);
    chooseGroup(1);
    EXPECT_EQ(teams().cursor(), 0) << "a group not visited before starts at its top";
    teams().setCursor(2);
    TMLIST_refreshteam(*controller);
    chooseGroup(0);
    EXPECT_EQ(teams().cursor(), 3);
    // The row alone could match by chance; this checks that it is the same team as well.
    EXPECT_EQ(TMLIST_current(*controller).team, chosen);
    chooseGroup(1);
    EXPECT_EQ(teams().cursor(), 2) << "and so does the other group";
}

TEST_F(TeamListCase, TheTeamListHoldsTheGroupsTeams) {
    create(TeamListKind::Groups);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        chooseGroup(row);
        const std::vector<TeamId> members = KDDB_groupteams(FESETUP_groupid(row));
        EXPECT_EQ(teams().count(), static_cast<int32_t>(members.size()));
        for (int32_t team = 0; team < teams().count(); ++team) {
            // Compares the number and the membership but not the order, so the list is free to
            // sort the teams its own way.
            EXPECT_NE(std::ranges::find(members, static_cast<TeamId>(controller->teamIds[static_cast<size_t>(team)])),
                      members.end());
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The name that fits: full, else medium, else short.

TEST_F(TeamListCase, ATeamShowsTheLongestNameThatFits) {
    create(TeamListKind::Groups);
    // A team of the first group whose three names differ in length.
    int row = -1;
    KddbTeamInfo info;
    // Takes the first team whose names get strictly shorter from full to medium to short. If two
    // had the same length, a width could not show which of them was picked.
    for (int32_t team = 0; team < teams().count() && row < 0; ++team) {
        const auto found = FESETUP_teaminfo(static_cast<TeamId>(controller->teamIds[static_cast<size_t>(team)]));
        if (found && found->fullName.view().size() > found->middleName.view().size() &&
            found->middleName.view().size() > found->shortName.view().size()) {
            row = team;
            info = *found;
        }
    }
    ASSERT_GE(row, 0) << "no team with three names of different lengths";
    const float full = static_cast<float>(info.fullName.view().size() * kCharacterWidth);
    const float medium = static_cast<float>(info.middleName.view().size() * kCharacterWidth);
    // Each name is tried at its exact width and one pixel below. The names differ by at least one
    // character, or 8 pixels, so one pixel less than the full name still leaves room for the
    // medium one: with 10 and 6 characters, 80 shows the full name, 79 and 48 the medium one, and
    // 47 the short one.
    const struct {
        const char* name;
        float width;
        std::string_view shown;
    } cases[] = {
        {"the full name just fits", full, info.fullName.view()},
        {"a pixel too narrow for the full name: the medium one", full - 1, info.middleName.view()},
        {"the medium name just fits", medium, info.middleName.view()},
        {"a pixel too narrow for the medium name: the short one", medium - 1, info.shortName.view()},
        {"too narrow for every name: still the short one", 1, info.shortName.view()},
    };
    // Copied out before the loop, which frees the controller that holds it.
    const TeamId team = static_cast<TeamId>(controller->teamIds[static_cast<size_t>(row)]);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The width is given at creation, so each case needs a new controller; the old one is
        // freed first because the pointer is about to be replaced.
        TMLIST_free(controller);
        // Asking for the team by id puts the cursor on it, which is why the cell under the cursor
        // is the one compared.
        controller = TMLIST_create(*screen, "LEAG", "TEAM", "FLG1", FESETUP_groupid(0), team, TeamListKind::Groups,
                                   nullptr, false, c.width);
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(teams().cellText(teams().cursor()), c.shown);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// The group of a team.

TEST_F(TeamListCase, ATeamsGroupIsTheFirstDisplayRowThatHasIt) {
    const GroupId first = FESETUP_groupid(0);
    const std::vector<TeamId> members = KDDB_groupteams(first);
    ASSERT_FALSE(members.empty());
    // The first and the last member are both looked up, so a search that stopped short in the
    // group would be noticed.
    EXPECT_EQ(TMLIST_findgroup(members.front()), first);
    EXPECT_EQ(TMLIST_findgroup(members.back()), first);
    // A national team belongs to no group but the national teams', which is left out.
    const std::vector<TeamId> nations = KDDB_groupteams(kNationalTeamsGroup);
    ASSERT_FALSE(nations.empty());
    bool checked = false;
    for (const TeamId nation : nations) {
        bool elsewhere = false;
        // Looks for the nation in each of the other display groups. One that is listed there too
        // would have a group to find, so it can't serve for this check.
        for (const GroupId group : displayGroups(true)) {
            const std::vector<TeamId> teamsOf = KDDB_groupteams(group);
            elsewhere = elsewhere || std::ranges::find(teamsOf, nation) != teamsOf.end();
        }
        if (elsewhere) continue;
        EXPECT_EQ(TMLIST_findgroup(nation), kNoGroupId) << nation;
        // One such nation is enough. The flag makes the test fail if the loop ends without having
        // found any to check.
        checked = true;
        break;
    }
    EXPECT_TRUE(checked) << "no national team outside the shown groups to look for";
}

// ---------------------------------------------------------------------------------------------------------------------
// A squad whose rows the screen may hide.

bool everyRow(TeamListController&, int32_t, const PlayListRow& row, std::string& text) {
    text = std::string(row.player.name.view());
    return true;
}

bool skipSecondAndFourth(TeamListController& controller, int32_t shownIndex, const PlayListRow& row,
                         std::string& text) {
    static_cast<void>(shownIndex);
    text = std::string(row.player.name.view());
    // Hidden: the model's second and fourth rows, told by their order in the model.
    return &row != &controller.model->rows[1] && &row != &controller.model->rows[3];
}

// With model rows 1 and 3 hidden, shown rows 0, 1 and 2 stand for model rows 0, 2 and 4. The
// controller translates between the two countings, and an index past the shown rows gives -1 or a
// null row.
TEST_F(TeamListCase, AHiddenSquadRowIsLeftOutAndTheShownRowsCountWithoutIt) {
    create(TeamListKind::Groups);
    PlayListModel* model = TMLIST_bindsquad(*screen, *controller, "PLYR", skipSecondAndFourth, nullptr, nullptr, false,
                                            SquadOrder::LineUp);
    ASSERT_NE(model, nullptr);
    TMLIST_refreshsquad(*controller, false);
    const int32_t rows = model->rowCount;
    // Makes sure that model row 4 exists and that at least one shown row follows it.
    ASSERT_GT(rows, 5);
    EXPECT_EQ(TMLIST_showncount(*controller), rows - 2);
    EXPECT_EQ(FeList(*screen, "PLYR").count(), rows - 2);
    EXPECT_EQ(TMLIST_shownrowindex(*controller, 0), 0);
    EXPECT_EQ(TMLIST_shownrowindex(*controller, 1), 2) << "the second model row is hidden";
    EXPECT_EQ(TMLIST_shownrowindex(*controller, 2), 4) << "and so is the fourth";
    EXPECT_EQ(TMLIST_shownrow(*controller, 2), &model->rows[4]);
    // Two rows are hidden, so the shown ones run from 0 to rows - 3 and this is the first index
    // beyond them.
    EXPECT_EQ(TMLIST_shownrowindex(*controller, rows - 2), -1) << "beyond the shown rows";
    EXPECT_EQ(TMLIST_shownrow(*controller, rows - 2), nullptr);
}

TEST_F(TeamListCase, MarkingARowSetsOnlyItsDepressedStatus) {
    create(TeamListKind::Groups);
    TMLIST_bindsquad(*screen, *controller, "PLYR", everyRow, nullptr, nullptr, false, SquadOrder::LineUp);
    TMLIST_refreshsquad(*controller, false);
    const FeList squad(*screen, "PLYR");
    // Marking also moves the cursor to the row, as checked after the loop.
    TMLIST_markrow(*controller, 2);
    for (int32_t item = 0; item < squad.count(); ++item) {
        EXPECT_EQ(squad.hasStatus(item, FeItemStatus::Depressed), item == 2) << item;
    }
    EXPECT_EQ(squad.cursor(), 2);
    TMLIST_markrow(*controller, 4);
    EXPECT_FALSE(squad.hasStatus(2, FeItemStatus::Depressed)) << "one mark at a time";
    EXPECT_TRUE(squad.hasStatus(4, FeItemStatus::Depressed));
    // A row of -1 takes the mark away without setting another.
    TMLIST_markrow(*controller, -1);
    for (int32_t item = 0; item < squad.count(); ++item) {
        EXPECT_FALSE(squad.hasStatus(item, FeItemStatus::Depressed)) << item;
    }
}

// What happens to the squad's cursor depends on the cause: a new formation leaves it where it was,
// and another team sends it back to row 0.
TEST_F(TeamListCase, AChosenTeamStartsItsSquadAtTheTopAndAFormationKeepsTheCursor) {
    create(TeamListKind::Groups);
    TMLIST_bindsquad(*screen, *controller, "PLYR", everyRow, nullptr, nullptr, false, SquadOrder::LineUp);
    TMLIST_refreshsquad(*controller, false);
    const FeList squad(*screen, "PLYR");
    squad.setCursor(5);
    TMLIST_setformation(*controller, 1);
    EXPECT_EQ(squad.cursor(), 5) << "a new formation keeps the cursor";
    EXPECT_EQ(controller->formation, 1);
    teams().setCursor(1);
    TMLIST_refreshteam(*controller);
    EXPECT_EQ(squad.cursor(), 0) << "another team starts at the top";
}

TEST_F(TeamListCase, KeepingTheCursorFollowsThePlayerUnderIt) {
    create(TeamListKind::Groups);
    TMLIST_bindsquad(*screen, *controller, "PLYR", everyRow, nullptr, nullptr, false, SquadOrder::ByName);
    TMLIST_refreshsquad(*controller, false);
    const FeList squad(*screen, "PLYR");
    squad.setCursor(3);
    const PlayListRow* under = TMLIST_currentrow(*controller);
    ASSERT_NE(under, nullptr);
    // The id is copied because the refresh below may rebuild the rows that the pointer leads to.
    const PlayerId player = under->player.id;
    // True asks to stay with the player under the cursor; the other tests pass false. The player
    // is compared by id, so the check would still hold if his row had moved.
    TMLIST_refreshsquad(*controller, true);
    ASSERT_NE(TMLIST_currentrow(*controller), nullptr);
    EXPECT_EQ(TMLIST_currentrow(*controller)->player.id, player);
    EXPECT_EQ(TMLIST_squadcursor(*controller), squad.cursor());
}

}  // namespace
