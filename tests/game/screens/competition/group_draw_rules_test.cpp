// The draw screens as a player sees them: each group's teams in the order of their names, the teams that people
// control in the user colour, and a redraw that is refused once a tournament has had a hundred.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/database/groups.h"
#include "game/data/database/teams.h"
#include "game/data/ids.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/objects/widgets.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

constexpr int kUserColour = 2;
constexpr int kRedrawLimit = 100;

std::string fullName(TeamId team) {
    return std::string(KDDB_getteaminfo(team)->fullName.view());
}

// The super league: two groups of ten, the first team of the first group in a person's hands.
struct GroupDrawTest : CompetitionScreensTest {
    TMCUP& state() { return *TOURN_current(); }

    void createSuperLeague(bool withUser) {
        TournDescription description;
        description.kind = TournKind::SuperLeague;
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), description));
        if (!withUser) return;
        userTeam = TOURN_groupteam(state(), 0, 0);
        description.userTeamCount = 1;
        description.userTeams[0] = userTeam;
        TOURN_free();
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), description));
        ASSERT_TRUE(TOURN_hasteam(state(), userTeam));
    }

    std::vector<std::string> groupNames(int group) {
        std::vector<std::string> names;
        for (int slot = 0; slot < TOURN_groupsize(state(), group); ++slot) {
            names.push_back(fullName(TOURN_groupteam(state(), group, slot)).substr(0, 19));  // a 20-byte text
        }
        return names;
    }

    std::vector<std::string> shown(const char* prefix) {
        std::vector<std::string> texts;
        for (int i = 0; i < 10; ++i) texts.emplace_back(FeWidget(top(), formattext("%s0%d", prefix, i)).text());
        return texts;
    }

    TeamId userTeam = kNoTeamId;
};

std::vector<std::string> sortedByName(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());  // by the bytes of the name, as the tables hold them
    return names;
}

TEST_F(GroupDrawTest, FixedTournamentShowsEachGroupInTheOrderOfItsNames) {
    createSuperLeague(true);
    const std::vector<std::string> groupA = groupNames(0);
    const std::vector<std::string> groupB = groupNames(1);
    ASSERT_EQ(groupA.size(), 10u);
    ASSERT_EQ(groupB.size(), 10u);
    ASSERT_NE(groupA, sortedByName(groupA)) << "the draw came out sorted, so nothing tells the order apart";
    go("egroup");
    EXPECT_EQ(shown("GA"), sortedByName(groupA));
    EXPECT_EQ(shown("GB"), sortedByName(groupB));
}

// An own cup of eight of the super league's clubs, whose short names do not all sort as their full names do.
TMCUP& cupOfClubs(CustomShape shape, int groups) {
    TournDescription description{.kind = TournKind::CustomCup,
                                 .shape = shape,
                                 .teamCount = 8,
                                 .groups = static_cast<uint8_t>(groups),
                                 .qualifiers = static_cast<uint8_t>(groups == 0 ? 0 : 2),
                                 .tieLegs = 1,
                                 .finalLegs = 1,
                                 .startMonth = 8,
                                 .meetings = 1};
    const std::vector<TeamId> clubs = KDDB_groupteams(kSuperLeagueGroup);
    EXPECT_GE(clubs.size(), 8u);
    std::ranges::copy_n(clubs.begin(), std::min<std::ptrdiff_t>(8, std::ssize(clubs)), description.teams.begin());
    TMCUP& state = TOURN_alloc();
    EXPECT_TRUE(TOURN_create(state, description));
    return state;
}

std::string shortName(TeamId team) {
    return std::string(KDDB_getteaminfo(team)->middleName.view());
}

// A list row's name without the colour code in front of it.
std::string rowName(const FeList& list, int row, int column) {
    std::string text = list.cellText(row, column);
    if (text.starts_with("{c")) text.erase(0, text.find('}') + 1);
    return text;
}

// The own cup's group table holds short names, each group's sorted by them, so the lists read in the order of the
// names they show. The first round's ties keep the tournament's order, the home side first.
TEST_F(GroupDrawTest, OwnCupGroupsReadInTheOrderOfTheirNamesAndTiesInTheDrawsOrder) {
    TMCUP& groups = cupOfClubs(CustomShape::GroupsThenKnockOut, 2);
    ASSERT_EQ(TOURN_groupcount(groups), 2);
    bool orderTold = false;  // by a group whose full names sort otherwise
    for (int group = 0; group < 2; ++group) {
        std::vector<std::string> byShort, byFull;
        for (int slot = 0; slot < TOURN_groupsize(groups, group); ++slot) {
            byShort.push_back(shortName(TOURN_groupteam(groups, group, slot)));
            byFull.push_back(fullName(TOURN_groupteam(groups, group, slot)));
        }
        std::vector<std::string> fullOrderShown;
        std::vector<size_t> order(byFull.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::ranges::sort(order, {}, [&](size_t i) { return byFull[i]; });
        for (const size_t i : order) fullOrderShown.push_back(byShort[i]);
        orderTold = orderTold || fullOrderShown != sortedByName(byShort);
    }
    ASSERT_TRUE(orderTold) << "these clubs' short names sort as their full names; nothing tells the two apart";
    go("scgroup");
    for (const auto& [list, group] : {std::pair{"GRA1", 0}, std::pair{"GRE5", 1}}) {
        SCOPED_TRACE(list);
        const FeList shown(top(), list);
        std::vector<std::string> names, expected;
        for (int row = 0; row < shown.count(); ++row) names.push_back(rowName(shown, row, 1));
        for (int slot = 0; slot < TOURN_groupsize(groups, group); ++slot)
            expected.push_back(shortName(TOURN_groupteam(groups, group, slot)));
        EXPECT_EQ(names, sortedByName(expected));
    }
    TOURN_free();

    TMCUP& ties = cupOfClubs(CustomShape::KnockOut, 0);
    ASSERT_EQ(TOURN_groupcount(ties), 4);
    go("scpbrack");
    for (const auto& [list, first] : {std::pair{"TXT1", 0}, std::pair{"TXT2", 1}}) {
        SCOPED_TRACE(list);
        const FeList shown(top(), list);
        std::vector<std::string> names, expected;
        for (int row = 0; row < shown.count(); ++row) names.push_back(rowName(shown, row, 0));
        for (int group = first; group < 4; group += 2) {
            for (int slot = 0; slot < TOURN_groupsize(ties, group); ++slot)
                expected.push_back(shortName(TOURN_groupteam(ties, group, slot)));
        }
        EXPECT_EQ(names, expected);
    }
    TOURN_free();
}

TEST_F(GroupDrawTest, FixedTournamentDrawsOnlyTheControlledTeamInTheUserColour) {
    createSuperLeague(true);
    go("egroup");
    const std::string user = fullName(userTeam).substr(0, 19);
    int userRows = 0;
    for (const char* prefix : {"GA", "GB"}) {
        for (int i = 0; i < 10; ++i) {
            const FeWidget text(top(), formattext("%s0%d", prefix, i));
            SCOPED_TRACE(text.text());
            const bool controlled = text.text() == user;
            userRows += controlled ? 1 : 0;
            if (controlled) {
                EXPECT_EQ(text.textColour(), kUserColour);
            } else {
                EXPECT_NE(text.textColour(), kUserColour);  // keeps the colour of its layout
            }
        }
    }
    EXPECT_EQ(userRows, 1);
}

// The hundredth redraw is the last; the request after it is refused with a notice and the groups stay.
TEST_F(GroupDrawTest, RedrawIsRefusedFromTheHundredthOn) {
    const struct {
        const char* name;
        int redrawsBefore;
        bool redraws;
    } kCases[] = {
        {"the ninety-ninth redraw is made", kRedrawLimit - 2, true},
        {"the hundredth redraw is made", kRedrawLimit - 1, true},
        {"a hundred made already: refused", kRedrawLimit, false},
        {"more than a hundred: refused", kRedrawLimit + 1, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        createSuperLeague(false);
        go("egroup");
        state().shuffleCount = c.redrawsBefore;
        const std::vector<std::string> before = shown("GA");
        const std::vector<std::string> beforeB = shown("GB");
        clickOn("RND1");
        if (c.redraws) {
            EXPECT_FALSE(FE_hasoverlay());
            EXPECT_EQ(state().shuffleCount, c.redrawsBefore + 1);
            EXPECT_TRUE(before != shown("GA") || beforeB != shown("GB")) << "the groups were not drawn again";
            EXPECT_EQ(shown("GA"), sortedByName(groupNames(0)));
        } else {
            EXPECT_TRUE(FE_hasoverlay()) << "no notice of the refusal";
            EXPECT_EQ(state().shuffleCount, c.redrawsBefore);
            if (FE_hasoverlay()) FE_closeoverlay();
            frames();
            EXPECT_EQ(shown("GA"), before);
            EXPECT_EQ(shown("GB"), beforeB);
        }
        TOURN_free();
    }
}

}  // namespace
