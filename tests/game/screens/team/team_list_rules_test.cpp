// The team list controller: which groups each kind of list holds, the starting group and team, the names that fit
// the list, the team remembered in each group, and the callback that tells the screen of the chosen team.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "game/data/database/groups.h"
#include "game/data/database/teams.h"
#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_list.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/drawing.h"
#include "tests/support/football_data/night_league.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::vector<TeamId> toldTeams;
void tell(TeamListController&, void*, const KddbTeamInfo& team) {
    toldTeams.push_back(team.id);
}

std::vector<int32_t> drawnLines;
void drawLine(TeamListController&, int32_t line, const PlayListRow&) {
    drawnLines.push_back(line);
}

struct TeamListRules : FrontEndTest {
    void SetUp() override {
        addScreen("pick", teamSelectionLayout());
        FE_gotoscreen("pick");
        frames(2);
        toldTeams.clear();
    }
    void TearDown() override {
        TMLIST_free(controller);
        controller = nullptr;
    }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    TeamListController& make(GroupId group, TeamId team, TeamListKind kind = TeamListKind::Groups,
                             TMCUP* tournament = nullptr, float width = kNameWidthOfList) {
        TMLIST_free(controller);
        controller = TMLIST_create(top(), "LI02", "LI01", "FLG1", group, team, kind, tournament, false, width);
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    static int rowOf(const std::vector<int32_t>& ids, int32_t id) {
        for (size_t row = 0; row < ids.size(); ++row) {
            if (ids[row] == id) {
                return static_cast<int>(row);
            }
        }
        return -1;
    }
    static int rowOfGroup(const TeamListController& c, GroupId id) {
        for (size_t row = 0; row < c.groupIds.size(); ++row) {
            if (c.groupIds[row] == id) {
                return static_cast<int>(row);
            }
        }
        return -1;
    }

    TeamListController* controller = nullptr;
};

// The current row is the one under the squad list's cursor, the list's first row included.
TEST_F(TeamListRules, TheCurrentRowIsTheOneUnderTheSquadCursor) {
    TeamListController& c = make(37, 215);
    ASSERT_NE(TMLIST_bindsquad(top(), c, "LI03", nullptr, nullptr, nullptr, false, SquadOrder::LineUp), nullptr);
    TMLIST_refreshsquad(c, false);
    ASSERT_GT(TMLIST_showncount(c), 1);
    for (const int32_t row : {0, 1}) {
        SCOPED_TRACE(row);
        c.squadList.setCursor(row);
        EXPECT_NE(TMLIST_currentrow(c), nullptr);
        EXPECT_EQ(TMLIST_currentrow(c), TMLIST_shownrow(c, row));
    }
}

// After a refill the row drawing is called once for each visible line, and for no line below them.
TEST_F(TeamListRules, ARefillDrawsEachVisibleLineOnce) {
    TeamListController& c = make(37, 215);
    drawnLines.clear();
    ASSERT_NE(TMLIST_bindsquad(top(), c, "LI03", nullptr, drawLine, nullptr, false, SquadOrder::LineUp), nullptr);
    drawnLines.clear();
    TMLIST_refreshsquad(c, true);
    const int32_t visible = c.squadList.visibleLines();
    ASSERT_GT(TMLIST_showncount(c), visible) << "a squad longer than the list";
    std::vector<int32_t> each(static_cast<size_t>(visible));
    for (int32_t line = 0; line < visible; ++line) each[static_cast<size_t>(line)] = line;
    EXPECT_EQ(drawnLines, each);
}

// In match mode a team is a side of the running match: 0 or 1, and nothing else.
TEST_F(TeamListRules, InMatchModeATeamIsOneOfTheTwoSides) {
    matchsettings.sides[0].team = *KDDB_getteaminfo(215);
    matchsettings.sides[1].team = *KDDB_getteaminfo(140);
    TMLIST_free(controller);
    controller = TMLIST_create(top(), "LI02", "LI01", "FLG1", kNoGroupId, 0, TeamListKind::BothSides, nullptr, true,
                               kNameWidthOfList);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(TMLIST_teaminfo(*controller, 0)->id, 215);
    EXPECT_EQ(TMLIST_teaminfo(*controller, 1)->id, 140);
    EXPECT_FALSE(TMLIST_teaminfo(*controller, 2));
    EXPECT_FALSE(TMLIST_teaminfo(*controller, -1));
    matchsettings = {};
}

// Kinds 0 and 1 hold the fourteen groups of the set-up screens in the user's language; kind 1 leaves the nations out.
TEST_F(TeamListRules, TheGroupListsHoldTheSetUpGroupsInTheUsersOrder) {
    TeamListController& all = make(37, 215);
    ASSERT_EQ(all.groupCount, kSetupGroupCount);
    for (int row = 0; row < kSetupGroupCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(all.groupIds[static_cast<size_t>(row)], FESETUP_groupid(row));
        EXPECT_EQ(all.groupList.cellText(row), KDDB_getgroup(FESETUP_groupid(row))->name.view());
    }
    TeamListController& clubs = make(37, 215, TeamListKind::GroupsWithoutNations);
    EXPECT_EQ(clubs.groupCount, kSetupGroupCount - 1);
    EXPECT_EQ(rowOfGroup(clubs, kNationalTeamsGroup), -1);
}

// A team is found in its own group of the set-up table, the first row's and the last row's as much as any other's;
// the national teams' group is passed over, so a national team is found in none.
TEST_F(TeamListRules, ATeamIsFoundInItsOwnGroupOfTheTable) {
    const auto rowsHolding = [](TeamId team) {
        int rows = 0;
        for (int row = 0; row < kSetupGroupCount; ++row) {
            rows += static_cast<int>(std::ranges::count(KDDB_groupteams(FESETUP_groupid(row)), team));
        }
        return rows;
    };
    for (int row = 0; row < kSetupGroupCount; ++row) {
        SCOPED_TRACE(row);
        const GroupId group = FESETUP_groupid(row);
        const auto teams = KDDB_groupteams(group);
        ASSERT_FALSE(teams.empty());
        const auto own = std::ranges::find_if(teams, [&](TeamId team) { return rowsHolding(team) == 1; });
        ASSERT_NE(own, teams.end()) << "a team of this group alone";
        EXPECT_EQ(TMLIST_findgroup(*own), group == kNationalTeamsGroup ? kNoGroupId : group);
    }
}

TEST_F(TeamListRules, ItStartsOnTheGivenGroupAndTeam) {
    constexpr struct {
        GroupId group;
        TeamId team;
    } kCases[] = {{37, 215}, {38, 140}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.team);
        TeamListController& list = make(c.group, c.team);
        EXPECT_EQ(list.groupList.cursor(), rowOfGroup(list, c.group));
        ASSERT_GE(rowOf(list.teamIds, c.team), 0);
        EXPECT_EQ(list.teamList.cursor(), rowOf(list.teamIds, c.team));
        EXPECT_EQ(TMLIST_current(list), (ChosenTeam{c.group, c.team}));
        EXPECT_EQ(list.teamList.count(), static_cast<int>(list.teamIds.size()));
    }
}

// Full names where they fit; a list too narrow for any name shows the short ones.
TEST_F(TeamListRules, ATeamShowsTheLongestNameThatFits) {
    TeamListController& wide = make(37, 215, TeamListKind::Groups, nullptr, 10000);
    for (int row = 0; row < wide.teamList.count(); ++row) {
        const auto info = FESETUP_teaminfo(static_cast<TeamId>(wide.teamIds[static_cast<size_t>(row)]));
        EXPECT_EQ(wide.teamList.cellText(row), info->fullName.view()) << row;
    }
    TeamListController& narrow = make(37, 215, TeamListKind::Groups, nullptr, 1);
    for (int row = 0; row < narrow.teamList.count(); ++row) {
        const auto info = FESETUP_teaminfo(static_cast<TeamId>(narrow.teamIds[static_cast<size_t>(row)]));
        EXPECT_EQ(narrow.teamList.cellText(row), info->shortName.view()) << row;
    }
}

TEST_F(TeamListRules, ReturningToAGroupShowsTheTeamChosenThereBefore) {
    TeamListController& list = make(37, 215);
    TMLIST_setteamcallback(list, nullptr, tell);
    const int other = list.teamList.cursor() == 2 ? 3 : 2;
    const TeamId chosen = static_cast<TeamId>(list.teamIds[static_cast<size_t>(other)]);
    list.teamList.setCursor(other);
    TMLIST_refreshteam(list);
    EXPECT_EQ(TMLIST_current(list), (ChosenTeam{37, chosen}));
    ASSERT_FALSE(toldTeams.empty());
    EXPECT_EQ(toldTeams.back(), chosen) << "the screen was not told of the new team";

    list.groupList.setCursor(rowOfGroup(list, 38));
    TMLIST_refreshgroup(list);
    EXPECT_EQ(TMLIST_current(list).group, 38);
    EXPECT_EQ(toldTeams.back(), TMLIST_current(list).team);

    list.groupList.setCursor(rowOfGroup(list, 37));
    TMLIST_refreshgroup(list);
    EXPECT_EQ(TMLIST_current(list), (ChosenTeam{37, chosen}));
    EXPECT_EQ(list.teamList.cursor(), other);
}

// Kind 2 holds the one group of the tournament's competition kind.
TEST_F(TeamListRules, ACompetitionsListHoldsTheGroupOfItsKind) {
    constexpr struct {
        TournKind kind;
        GroupId group;
    } kCases[] = {
        {TournKind::AlbriaLeague, 37},  {TournKind::CostaverdeLeague, 39}, {TournKind::HochmarkLeague, 48},
        {TournKind::ValmontLeague, 40}, {TournKind::AuseniaLeague, 38},    {TournKind::PolderenLeague, 42},
        {TournKind::LusaraLeague, 196}, {TournKind::StratheyLeague, 50},   {TournKind::SolaraLeague, 41},
        {TournKind::NorrvikLeague, 52}, {TournKind::WestmereLeague, 43},   {TournKind::BrevantLeague, 195},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        TMCUP state{};
        state.kind = c.kind;
        TeamListController& list = make(c.group, kNoTeamId, TeamListKind::CompetitionGroup, &state);
        EXPECT_EQ(list.groupCount, 1);
        EXPECT_EQ(list.groupList.count(), 1);
        EXPECT_EQ(list.groupList.cellText(0), KDDB_getgroup(c.group)->name.view());
        EXPECT_EQ(TMLIST_current(list).group, c.group);
        EXPECT_GT(list.teamList.count(), 0);
    }
}

// Kind 3 holds the tournament's user teams under its own name. Read as every team the user put into the competition,
// not only the one he controls: the charts screens call the same list "the tournament's teams".
TEST_F(TeamListRules, AUserTeamsListHoldsTheTournamentsTeamsUnderItsName) {
    TournDescription description = nightLeague(215, 6);
    TMCUP& state = TOURN_alloc();
    ASSERT_TRUE(TOURN_create(state, description));
    TeamListController& list = make(kNoGroupId, 215, TeamListKind::UserTeams, &state);
    EXPECT_EQ(list.groupList.count(), 1);
    EXPECT_EQ(list.groupList.cellText(0), "Night League");
    std::vector<int32_t> listed = list.teamIds;
    std::vector<int32_t> entered(description.teams.begin(), description.teams.begin() + 6);
    std::ranges::sort(listed);
    std::ranges::sort(entered);
    EXPECT_EQ(listed, entered);
    TMLIST_free(controller);
    controller = nullptr;
    TOURN_free();
}

// A club's flag is the one striped shape, whose palette entries 2, 1 and 0 take the club's first, second and third
// flag colours. The colour numbers are the shirt's first and second colours and the shorts' first (x, z and y); their
// order is (x, y, z), or (x, z, y) when x = y, or (y, x, z) when y = z; each number is looked up in the flag colour
// table, whose entries used here are 3 0xe4b059, 7 0xedd425, 10 0x2fa418, 14 0x293c9a and 16 0x9a49c6.
TEST_F(TeamListRules, AClubsFlagTakesItsColoursInReverseEntries) {
    constexpr int kX = 400;
    constexpr int kY = 300;
    const struct {
        const char* name;
        uint8_t shirtFirst, shirtSecond, shortsFirst;
        std::array<uint32_t, 3> entries;  // 0, 1, 2
    } cases[] = {
        {"three colours", 14, 10, 7, {0x2fa418, 0xedd425, 0x293c9a}},
        {"shorts as the shirt", 16, 3, 16, {0x9a49c6, 0xe4b059, 0x9a49c6}},
        {"shorts as the shirt's second", 10, 14, 14, {0x293c9a, 0x2fa418, 0x293c9a}},
    };
    RunningFrontEnd::writeArt(
        "global/flags.fsh", shapeFileOf({{"0000", TestShape(ShapeType::Indexed8, 3, 1, {0, 1, 2})
                                                      .withTable(ShapeType::ClutArgb, PixelValues(256, 0xFF203040))}}));
    addScreen("flags", teamSelectionLayout() + layoutObject(FeType::Picture, "FLG3", FeRect::sized({kX, kY}, {3, 1}),
                                                            "FNAME=flags.fsh|SHAPEID=0000"));
    FE_gotoscreen("flags");
    frames(2);
    // The display keeps five or six bits a channel, so a colour is read back to within a step of eight.
    const auto near = [](uint32_t shown, uint32_t wanted) {
        for (const int shift : {0, 8, 16}) {
            const int difference = static_cast<int>(shown >> shift & 0xFF) - static_cast<int>(wanted >> shift & 0xFF);
            if (difference < -8 || difference > 8) return false;
        }
        return true;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KddbTeamInfo club = *KDDB_getteaminfo(215);
        ASSERT_TRUE(club.isClub) << "set-up";
        club.homeKit.shirtColours[0] = c.shirtFirst;
        club.homeKit.shirtColours[1] = c.shirtSecond;
        club.homeKit.shortsColours[0] = c.shortsFirst;
        ASSERT_TRUE(KDDB_putteaminfo(club, 215));
        TMLIST_free(controller);
        controller = TMLIST_create(top(), "LI02", "LI01", "FLG3", 37, 215, TeamListKind::Groups, nullptr, false,
                                   kNameWidthOfList);
        ASSERT_NE(controller, nullptr);
        frames(2);
        for (int entry = 0; entry < 3; ++entry) {
            SCOPED_TRACE(entry);
            const uint32_t shown = colourAt(kX + entry, kY);
            EXPECT_TRUE(near(shown, c.entries[static_cast<size_t>(entry)]))
                << std::hex << shown << " for " << c.entries[static_cast<size_t>(entry)];
        }
    }
}

}  // namespace
