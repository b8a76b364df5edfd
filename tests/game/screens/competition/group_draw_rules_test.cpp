// The draw screens as a player sees them: each group's teams in the order of their names, the teams that people
// control in the user colour, and a redraw that is refused once a tournament has had a hundred.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/data/database/groups.h"
#include "game/data/database/teams.h"
#include "game/data/ids.h"
#include "game/data/language_strings.h"
#include "game/data/string_numbers.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/competition/competition_test_kit.h"
#include "tests/support/fresh_program.h"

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

// A draw shows a team's short name, the code of a few letters; not the medium name of up to 11 that other lists show.
std::string shortName(TeamId team) {
    return std::string(KDDB_getteaminfo(team)->shortName.view());
}
std::string mediumName(TeamId team) {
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
    bool orderTold = false;  // by a group whose full or medium names sort otherwise
    for (int group = 0; group < 2; ++group) {
        std::vector<std::string> byShort, byFull, byMedium;
        for (int slot = 0; slot < TOURN_groupsize(groups, group); ++slot) {
            byShort.push_back(shortName(TOURN_groupteam(groups, group, slot)));
            byFull.push_back(fullName(TOURN_groupteam(groups, group, slot)));
            byMedium.push_back(mediumName(TOURN_groupteam(groups, group, slot)));
        }
        for (const std::vector<std::string>* other : {&byFull, &byMedium}) {
            std::vector<std::string> otherOrderShown;
            std::vector<size_t> order(other->size());
            for (size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::ranges::sort(order, {}, [&](size_t i) { return (*other)[i]; });
            for (const size_t i : order) otherOrderShown.push_back(byShort[i]);
            orderTold = orderTold || otherOrderShown != sortedByName(byShort);
        }
    }
    ASSERT_TRUE(orderTold) << "these clubs' short names sort as their other names; nothing tells them apart";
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

// The group lists the clubs' short names, sorted by them; none of their longer names shows.
TEST_F(GroupDrawTest, OwnCupGroupListsTheShortNamesInTheirOrder) {
    constexpr std::array<TeamId, 8> kNorrvikClubs = {663, 889, 997, 13, 548, 993, 358, 362};
    TournDescription description{.kind = TournKind::CustomCup,
                                 .shape = CustomShape::GroupsThenKnockOut,
                                 .teamCount = 8,
                                 .groups = 1,
                                 .qualifiers = 2,
                                 .tieLegs = 1,
                                 .finalLegs = 1,
                                 .startMonth = 8,
                                 .meetings = 1};
    std::ranges::copy(kNorrvikClubs, description.teams.begin());
    ASSERT_TRUE(TOURN_create(TOURN_alloc(), description));
    go("scgroup");
    const FeList shown(top(), "GRA1");
    std::vector<std::string> names;
    for (int row = 0; row < shown.count(); ++row) names.push_back(rowName(shown, row, 1));
    const std::vector<std::string> expected = {"ALS", "BJO", "EKE", "GRN", "JAR", "NOS", "SIV", "VAS"};
    EXPECT_EQ(names, expected);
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

// A cup of the player's own design, of national teams.
TMCUP& ownCup(CustomShape shape, int teams, int groups, int qualifiers) {
    TournDescription description{.kind = TournKind::CustomCup,
                                 .shape = shape,
                                 .teamCount = static_cast<uint8_t>(teams),
                                 .groups = static_cast<uint8_t>(groups),
                                 .qualifiers = static_cast<uint8_t>(qualifiers),
                                 .tieLegs = 1,
                                 .finalLegs = 1,
                                 .startMonth = 8,
                                 .meetings = 1};
    std::ranges::copy_n(KDDB_groupteams(kNationalTeamsGroup).begin(), teams, description.teams.begin());
    TMCUP& state = TOURN_alloc();
    EXPECT_TRUE(TOURN_create(state, description));
    return state;
}

// Group g is named by language string 1018 + g.
std::string nameOfGroup(int group) {
    return std::string(KDLG_text(static_cast<LangString>(1018 + group)));
}

// The first round's labels: an even group g on "BR0" and the digit g / 2 + 1, an odd one on "BR" and 8 + (g + 1) / 2
// in two digits; the groups alternate between the two lists, the first on the left.
TEST_F(GroupDrawTest, FirstRoundLabelsNameTheCupsOwnGroupsOnly) {
    constexpr const char* kLabels[16] = {"BR01", "BR09", "BR02", "BR10", "BR03", "BR11", "BR04", "BR12",
                                         "BR05", "BR13", "BR06", "BR14", "BR07", "BR15", "BR08", "BR16"};
    constexpr struct {
        const char* name;
        int teams;
        int groups;
    } kCases[] = {{"four ties", 8, 4}, {"sixteen ties", 32, 16}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TMCUP& cup = ownCup(CustomShape::KnockOut, c.teams, 0, 0);
        ASSERT_EQ(TOURN_groupcount(cup), c.groups);
        go("scpbrack");
        for (int group = 0; group < 16; ++group) {
            SCOPED_TRACE(kLabels[group]);
            EXPECT_EQ(FeWidget(top(), kLabels[group]).text(), group < c.groups ? nameOfGroup(group) : "");
        }
        EXPECT_EQ(FeList(top(), "TXT1").count(), c.teams / 2) << "the even groups' teams";
        EXPECT_EQ(FeList(top(), "TXT2").count(), c.teams / 2) << "the odd groups' teams";
        TOURN_free();
    }
}

// An own cup's groups alternate between the two lists, the first group's on the left, each group's name on its first
// line; a last group of more than sixteen teams is split instead, its odd places on the right.
TEST_F(GroupDrawTest, OwnCupGroupsAlternateBetweenTheListsUnlessOneIsLong) {
    constexpr struct {
        const char* name;
        int teams;
        int groups;
        int left, right;
        const char* firstRightLabel;  // nullptr: the second group's name
    } kCases[] = {
        {"two groups of four", 8, 2, 4, 4, nullptr},
        {"one group of twenty-four", 24, 1, 12, 12, " "},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ownCup(CustomShape::GroupsThenKnockOut, c.teams, c.groups, 2);
        ASSERT_EQ(TOURN_groupcount(*TOURN_current()), c.groups);
        go("scgroup");
        const FeList left(top(), "GRA1"), right(top(), "GRE5");
        ASSERT_EQ(left.count(), c.left);
        ASSERT_EQ(right.count(), c.right);
        EXPECT_EQ(left.cellText(0, 0), nameOfGroup(0));
        EXPECT_EQ(left.cellText(1, 0), " ") << "only a group's first line carries its name";
        EXPECT_EQ(right.cellText(0, 0), c.firstRightLabel ? c.firstRightLabel : nameOfGroup(1));
        TOURN_free();
    }
}

// Where the keys, the icons and the answers to the questions take the player from each draw.
TEST_F(GroupDrawTest, TheDrawsLeadWhereTheirKeysIconsAndAnswersSay) {
    enum class Act { Forward, Back, Icon, Activated, Yes, No };
    constexpr struct {
        const char* name;
        const char* screen;
        TournKind kind;
        Act act;
        const char* icon;  // or the reply answered
        int32_t reply;
        const char* reached;  // nullptr: stays, with the icons' labels hidden
    } kCases[] = {
        {"the fixed draw goes on to its table", "egroup", TournKind::SuperLeague, Act::Forward, "", 0, "estand"},
        {"and by its icon", "egroup", TournKind::SuperLeague, Act::Icon, "IC03", 0, "estand"},
        {"and back to its teams", "egroup", TournKind::SuperLeague, Act::Back, "", 0, "eteam"},
        {"its redraw button activated leaves it", "egroup", TournKind::SuperLeague, Act::Activated, "RND1", 0,
         "matchsel"},
        {"its main menu question, yes", "egroup", TournKind::SuperLeague, Act::Yes, "", 2, "matchsel"},
        {"own cup groups go on to their tables", "scgroup", TournKind::CustomCup, Act::Forward, "", 0, "scupstnd"},
        {"and by their icon", "scgroup", TournKind::CustomCup, Act::Icon, "IC03", 0, "scupstnd"},
        {"and back to the teams", "scgroup", TournKind::CustomCup, Act::Back, "", 0, "steam"},
        {"the main menu question, yes", "scgroup", TournKind::CustomCup, Act::Yes, "", 1, "matchsel"},
        {"the main menu question, no", "scgroup", TournKind::CustomCup, Act::No, "", 1, nullptr},
        {"the first round goes on to the knock-out", "scpbrack", TournKind::CustomCup, Act::Forward, "", 0, "scpknoc"},
        {"an own cup's first round back to its teams", "scpbrack", TournKind::CustomCup, Act::Back, "", 0, "steam"},
        {"the first cup's back to the ready-made teams", "scpbrack", TournKind::ChampionsCup, Act::Back, "", 0,
         "spfteam"},
        {"the second cup's", "scpbrack", TournKind::PairedCup, Act::Icon, "IC02", 0, "spfteam"},
        {"the third cup's", "scpbrack", TournKind::OpenCup, Act::Back, "", 0, "spfteam"},
        {"the quit question, no", "scpbrack", TournKind::OpenCup, Act::No, "", 0, nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        if (c.kind == TournKind::CustomCup) {
            ownCup(CustomShape::GroupsThenKnockOut, 8, 2, 2);
        } else {
            TournDescription description;
            description.kind = c.kind;
            ASSERT_TRUE(TOURN_create(TOURN_alloc(), description));
        }
        FEScreen& screen = go(c.screen);
        for (const char* label : {"IL01", "IL02", "IL03", "IL04"}) FeWidget(screen, label).show();
        const auto actAndLook = [&] {
            switch (c.act) {
                case Act::Forward: FE_sendscreen(&screen, FeMsg::Accept); break;
                case Act::Back: FE_sendscreen(&screen, FeMsg::Back); break;
                case Act::Icon: clickOn(c.icon); break;
                case Act::Activated: FE_sendscreen(&screen, FeMsg::Activated, FEOBJ_find(screen, c.icon)); break;
                case Act::Yes: FE_sendscreen(&screen, FeMsg::Answer, c.reply, FeAnswer::Yes); break;
                case Act::No: FE_sendscreen(&screen, FeMsg::Answer, c.reply, FeAnswer::No); break;
            }
            frames();
            EXPECT_EQ(FE_result(), FeResult::Running);
            if (c.reached) {
                EXPECT_EQ(FE_currentscreenname(), c.reached);
            } else {
                EXPECT_EQ(FE_currentscreenname(), c.screen);
                for (const char* label : {"IL01", "IL02", "IL03", "IL04"}) {
                    EXPECT_FALSE(FeWidget(screen, label).shown());
                }
            }
        };
        // The fixed draw ends the program on a yes to its quit question, so an answer that must not is given where
        // an end of the program fails the row.
        if (c.act == Act::Yes || c.act == Act::No) {
            expectStillRunning(actAndLook);
        } else {
            actAndLook();
        }
        TOURN_free();
    }
}

// The fixed draw's quit icon asks the quit question, whose yes ends the program at once; a no leaves the draw up.
TEST_F(GroupDrawTest, AYesToTheFixedDrawsQuitQuestionEndsTheProgramAtOnce) {
    TournDescription description;
    description.kind = TournKind::SuperLeague;
    ASSERT_TRUE(TOURN_create(TOURN_alloc(), description));
    FEScreen& shown = go("egroup");
    clickOn("IC01");
    ASSERT_TRUE(FE_hasoverlay()) << "the question";
    FE_closeoverlay();
    frames();
    expectStillRunning([&] {
        FE_sendscreen(&shown, FeMsg::Answer, 1, FeAnswer::No);
        frames();
        EXPECT_EQ(FE_currentscreenname(), "egroup");
        EXPECT_EQ(FE_result(), FeResult::Running);
    });
    EXPECT_EXIT(
        {
            FE_sendscreen(&shown, FeMsg::Answer, 1, FeAnswer::Yes);
            frames();
            std::abort();  // not reached when the program ends
        },
        testing::ExitedWithCode(0), "");
    TOURN_free();
}

// A yes to the quit question of an own cup's draw ends the program's front end.
TEST_F(GroupDrawTest, YesToTheQuitQuestionOfACupsDrawQuits) {
    for (const char* screen : {"scgroup", "scpbrack"}) {
        SCOPED_TRACE(screen);
        ownCup(CustomShape::GroupsThenKnockOut, 8, 2, 2);
        FEScreen& shown = go(screen);
        clickOn("IC01");
        ASSERT_TRUE(FE_hasoverlay()) << "the question";
        FE_closeoverlay();
        frames();
        FE_sendscreen(&shown, FeMsg::Answer, 0, FeAnswer::Yes);
        EXPECT_EQ(FE_result(), FeResult::Quit);
        FE_setresult(FeResult::Running);
        TOURN_free();
    }
}

}  // namespace
