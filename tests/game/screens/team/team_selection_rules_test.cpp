// The team screens of a single match: the single-match tournament each game mode builds from its team pair, with its
// six seed words, and what accepting, backing out and storing the default teams leave in the set-up record.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/data/database/database.h"
#include "game/data/database/list_sorting.h"
#include "game/data/database/record_list.h"
#include "game/data/database/teams.h"
#include "game/data/options.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/bar.h"
#include "game/fe/objects/widgets.h"
#include "game/match/engine/random.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_selection.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::array<uint16_t, 7> drawsAfter(uint32_t seed) {
    seedgamerandom(seed);
    std::array<uint16_t, 7> draws{};
    for (auto& draw : draws) {
        draw = gamerandom();
    }
    return draws;
}

struct TeamSelectionRules : FrontEndTest {
    void SetUp() override {
        FESETUP_reset();
        if (!TOURN_current()) {
            TOURN_alloc();
        }
    }
    void TearDown() override { OPTIONS_setgamemode(GameMode::None); }

    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    // Each team screen on the small layout, with backdrops where they lead.
    void install() {
        for (const char* name : {"fteam", "gteam", "tteam"}) {
            addScreen(name, teamSelectionLayout());
        }
        for (const char* name : {"matchsel", "fstadium", "gstadium", "tcontrol"}) {
            addScreen(name, layoutBackdrop());
        }
        TEAMSEL_register();
    }
    FEScreen& go(const char* name) {
        FE_gotoscreen(name);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), name);
        return top();
    }
    // The icons stand 60 pixels apart along the bottom; the arrows of a side 45 apart from its corner.
    void icon(int n) {
        moveTo(600, 10);
        frames();
        click(20 + 60 * n, 450);
        frames(2);
    }
    void arrow(int side, int n) {
        click(40 + 300 * side + 45 * n, 210);
        frames();
    }
    // Moves a side's team list, as its arrows do in the shipped layout, and tells the screen.
    void chooseTeam(int side, int entry) {
        FeList(top(), side == 0 ? "LI01" : "LI03").setCursor(entry);
        arrow(side, 3);
    }
};

TEST_F(TeamSelectionRules, EachGameModeBuildsItsSingleMatchFromItsPair) {
    struct Case {
        const char* name;
        GameMode mode;
        TournKind kind;
        int teamCount;
        TeamId team0, team1;
    };
    // The first pair holds 215 and 140, the second 140 and 215, so the row shows which pair was read.
    constexpr Case kCases[] = {
        {"a demonstration plays the second pair", GameMode::Demonstration, TournKind::Demonstration, 2, 140, 215},
        {"a friendly plays the first pair", GameMode::Friendly, TournKind::Friendly, 2, 215, 140},
        {"a target-score match plays the first pair", GameMode::TargetScore, TournKind::TargetScore, 2, 215, 140},
        {"training takes the second pair's home side alone", GameMode::Training, TournKind::Training, 1, 140, 0},
        {"a single match plays the second pair", GameMode::SingleMatch, TournKind::Friendly, 2, 140, 215},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FESETUP_setkit(0, 37);
        FESETUP_setteam(0, 215);
        FESETUP_setkit(1, 38);
        FESETUP_setteam(1, 140);
        FESETUP_setkit2(0, 38);
        FESETUP_setteam2(0, 140);
        FESETUP_setkit2(1, 37);
        FESETUP_setteam2(1, 215);
        OPTIONS_setgamemode(c.mode);
        const auto draws = drawsAfter(4242);
        seedgamerandom(4242);
        TEAMSEL_creatematch(false);
        ASSERT_NE(TOURN_current(), nullptr);
        const TournDescription& built = TOURN_current()->description;
        EXPECT_EQ(TOURN_current()->kind, c.kind);
        EXPECT_EQ(built.kind, c.kind);
        EXPECT_EQ(built.userTeamCount, c.teamCount);
        EXPECT_EQ(built.userTeams[0], c.team0);
        EXPECT_EQ(built.userTeams[1], c.team1);
        EXPECT_FALSE(built.keepImage);
        for (size_t word = 0; word < 6; ++word) {
            EXPECT_EQ(built.seed[word], draws[word]) << "seed word " << word;
        }
        EXPECT_EQ(gamerandom(), draws[6]) << "six draws and no more";
    }
}

// A mode with no single match builds nothing but still draws the six seed words.
TEST_F(TeamSelectionRules, AModeWithoutASingleMatchBuildsNothingButDrawsItsSeeds) {
    for (const GameMode mode : {GameMode::SuperLeague, GameMode::Multiplayer, GameMode::League, GameMode::None}) {
        SCOPED_TRACE(static_cast<int>(mode));
        FESETUP_defaultteams();
        OPTIONS_setgamemode(GameMode::Friendly);
        seedgamerandom(1);
        TEAMSEL_creatematch(false);
        const TournDescription before = TOURN_current()->description;
        OPTIONS_setgamemode(mode);
        const auto draws = drawsAfter(99);
        seedgamerandom(99);
        TEAMSEL_creatematch(false);
        EXPECT_EQ(TOURN_current()->description.seed, before.seed) << "a tournament was built";
        EXPECT_EQ(gamerandom(), draws[6]);
    }
}

TEST_F(TeamSelectionRules, AFriendlyScreenStartsOnTheDefaultTeams) {
    install();
    go("fteam");
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::Friendly);
    EXPECT_EQ(FESETUP_kit(0), 37);
    EXPECT_EQ(FESETUP_team(0), 215);
    EXPECT_EQ(FESETUP_kit(1), 38);
    EXPECT_EQ(FESETUP_team(1), 140);
    go("gteam");
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::TargetScore);
    go("tteam");
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::Training);
}

// A side's five bars show the comparison values of the team chosen in its list, in the order ALL, DEF, SHT, PAS, SPD:
// each of its averages less 27, halved in whole numbers and times ten. The Albrian list, sorted by name, has Brackwater
// FC second and Coldharbor Town third.
TEST_F(TeamSelectionRules, TheBarsCompareTheTeamChosen) {
    struct Row {
        const char* name;
        int entry;
        TeamId team;
        TeamAverages averages;    // as the database holds them
        std::array<int, 5> bars;  // ALL, DEF, SHT, PAS, SPD
    };
    const std::array<Row, 2> rows = {{
        // 38, 39, 36, 38, 37 less 27 are 11, 12, 9, 11, 10.
        {"Brackwater FC",
         1,
         60,
         TeamAverages{.shooting = 36, .speed = 37, .passing = 38, .defending = 39, .overall = 38},
         {50, 60, 40, 50, 50}},
        // 33, 34, 32, 32, 33 less 27 are 6, 7, 5, 5, 6.
        {"Coldharbor Town",
         2,
         301,
         TeamAverages{.shooting = 32, .speed = 33, .passing = 32, .defending = 34, .overall = 33},
         {30, 30, 20, 20, 30}},
    }};
    install();
    go("fteam");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        chooseTeam(0, row.entry);
        KDDB_listgroupteams(FESETUP_kit(0));
        KddbList& teams = KDDB_list(KddbListId::TeamIds);
        KDDB_listsort(teams, KddbSortKind::Name);
        ASSERT_EQ(KDDB_listids(teams)[static_cast<size_t>(row.entry)], row.team);
        ASSERT_EQ(KDDB_teamlines(row.team), row.averages);
        const std::array<const char*, 5> ids = {"ALL1", "DEF1", "SHT1", "PAS1", "SPD1"};
        for (size_t bar = 0; bar < ids.size(); ++bar) {
            EXPECT_EQ(objectAs<BarObject>(FeWidget(top(), ids[bar]).object())->value, row.bars[bar]) << ids[bar];
        }
    }
}

// A group arrow brings its own side's list to the group chosen, and leaves the other side's as it was; a team arrow
// keeps its side's group.
TEST_F(TeamSelectionRules, EachGroupArrowChangesItsOwnSidesGroup) {
    const struct {
        const char* name;
        int side;
        int arrow;  // of the side's four: group back, group on, team back, team on
        bool newGroup;
    } kCases[] = {
        {"home side, group back", 0, 0, true}, {"home side, group on", 0, 1, true},
        {"away side, group back", 1, 0, true}, {"away side, group on", 1, 1, true},
        {"home side, team on", 0, 3, false},   {"away side, team back", 1, 2, false},
    };
    install();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FESETUP_reset();
        go("fteam");
        const char* groups[] = {"LI02", "LI00"};
        const char* teams[] = {"LI01", "LI03"};
        const std::string before[] = {FeList(top(), teams[0]).cellText(0), FeList(top(), teams[1]).cellText(0)};
        const FeList group(top(), groups[c.side]);
        group.setCursor(group.cursor() + 1);  // as the arrows move it in the shipped layout
        arrow(c.side, c.arrow);
        const int other = 1 - c.side;
        EXPECT_EQ(FeList(top(), teams[c.side]).cellText(0) != before[c.side], c.newGroup) << "its side's teams";
        EXPECT_EQ(FeList(top(), teams[other]).cellText(0), before[other]) << "the other side's teams";
        icon(1);  // "IC02"
    }
}

// Forward stores both lists' choice in the first pair and goes to the stadium; the tournament is built on leaving.
TEST_F(TeamSelectionRules, AcceptingStoresTheChosenTeamsAndGoesToTheStadium) {
    constexpr struct {
        const char* screen;
        const char* stadium;
    } kCases[] = {{"fteam", "fstadium"}, {"gteam", "gstadium"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.screen);
        install();
        FESETUP_reset();
        const TeamId secondPair[2] = {FESETUP_team2(0), FESETUP_team2(1)};
        go(c.screen);
        chooseTeam(0, 3);
        chooseTeam(1, 2);
        const std::string home = FeList(top(), "LI01").cellText(3);
        const std::string away = FeList(top(), "LI03").cellText(2);
        icon(2);  // "IC03"
        EXPECT_EQ(FE_currentscreenname(), c.stadium);
        EXPECT_EQ(FESETUP_teamname(0), home);
        EXPECT_EQ(FESETUP_teamname(1), away);
        EXPECT_EQ(FESETUP_kit(0), 37) << "the home side's list was not changed";
        EXPECT_EQ(FESETUP_team2(0), secondPair[0]) << "the second pair is not touched";
        EXPECT_EQ(FESETUP_team2(1), secondPair[1]) << "the second pair is not touched";
        EXPECT_EQ(TOURN_current()->description.userTeams[0], FESETUP_team(0));
        EXPECT_EQ(TOURN_current()->description.userTeams[1], FESETUP_team(1));
    }
}

// Backing out leaves the first pair as it was, and the match is built from that pair, not from the lists.
TEST_F(TeamSelectionRules, BackingOutKeepsThePairAndBuildsFromIt) {
    constexpr struct {
        const char* screen;
        TournKind kind;
    } kCases[] = {{"fteam", TournKind::Friendly}, {"gteam", TournKind::TargetScore}};
    install();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.screen);
        go(c.screen);
        chooseTeam(0, 4);
        chooseTeam(1, 2);
        icon(1);  // "IC02"
        EXPECT_EQ(FE_currentscreenname(), "matchsel");
        EXPECT_EQ(FESETUP_team(0), 215);
        EXPECT_EQ(FESETUP_team(1), 140);
        EXPECT_EQ(TOURN_current()->description.userTeams[0], 215);
        EXPECT_EQ(TOURN_current()->description.userTeams[1], 140);
        EXPECT_EQ(TOURN_current()->description.kind, c.kind);
    }
}

// Training's one side goes into the second pair, and the first pair keeps its teams.
TEST_F(TeamSelectionRules, TrainingStoresItsSideInTheSecondPair) {
    install();
    FESETUP_defaultteams();
    const TeamId secondAway = FESETUP_team2(1);
    go("tteam");
    chooseTeam(0, 5);
    const std::string chosen = FeList(top(), "LI01").cellText(5);
    icon(2);
    EXPECT_EQ(FE_currentscreenname(), "tcontrol");
    EXPECT_EQ(FESETUP_teamname(0), chosen);
    EXPECT_EQ(FESETUP_team(0), 215);
    EXPECT_EQ(FESETUP_team(1), 140);
    EXPECT_NE(FESETUP_team2(0), kNoTeamId);
    EXPECT_EQ(FESETUP_team2(1), secondAway) << "only the second pair's home side";
    EXPECT_EQ(TOURN_current()->description.kind, TournKind::Training);
    EXPECT_EQ(TOURN_current()->description.userTeams[0], FESETUP_team2(0));
}

// The default-teams question: a yes stores both lists' choice, anything else stores nothing.
TEST_F(TeamSelectionRules, OnlyAYesStoresTheDefaultTeams) {
    install();
    go("fteam");
    chooseTeam(0, 3);
    const std::string chosen = FeList(top(), "LI01").cellText(3);
    icon(3);  // "IC05"
    ASSERT_TRUE(FE_hasoverlay()) << "no question";
    FEMSG_defaultanswer();
    frames(2);
    EXPECT_EQ(FESETUP_team(0), 215) << "a question not answered yes stored the teams";
    for (const char* label : {"IL01", "IL02", "IL03", "IL05"}) {
        EXPECT_FALSE(FeWidget(FEOBJ_find(top(), label)).shown()) << label;
    }

    icon(3);
    ASSERT_TRUE(FE_hasoverlay());
    click(220, 290);  // the first button
    frames(2);
    EXPECT_EQ(FESETUP_teamname(0), chosen);
    EXPECT_TRUE(FE_hasoverlay()) << "the save was not reported";
}

// Only the default-teams question's own reply stores the teams, and only off the training screen, which asks no such
// question: a yes to any other reply stores nothing and reports no save.
TEST_F(TeamSelectionRules, AYesToAnotherReplyStoresNoDefaultTeams) {
    struct ReplyCase {
        const char* name;
        const char* screen;
        int32_t reply;
    };
    constexpr ReplyCase kCases[] = {
        {"a reply of no question of the friendly screen", "fteam", 3},
        {"the save notice's reply on the friendly screen", "fteam", 9999},
        {"the default-teams reply on the training screen", "tteam", 2},
    };
    install();
    for (const ReplyCase& c : kCases) {
        SCOPED_TRACE(c.name);
        FESETUP_reset();
        FESETUP_defaultteams();
        go(c.screen);
        chooseTeam(0, 3);
        ASSERT_NE(FeList(top(), "LI01").cellText(3), FESETUP_teamname(0)) << "the choice differs from the stored team";
        FE_sendscreen(&top(), FeMsg::Answer, c.reply, FeAnswer::Yes);
        frames(2);
        EXPECT_EQ(FESETUP_team(0), 215) << "the chosen team was stored";
        EXPECT_FALSE(FE_hasoverlay()) << "a save was reported";
        FE_gotoscreen("matchsel");
        frames(2);
    }
}

TEST_F(TeamSelectionRules, AYesToTheQuitQuestionQuits) {
    install();
    go("fteam");
    icon(0);
    ASSERT_TRUE(FE_hasoverlay());
    click(220, 290);
    frames();
    EXPECT_EQ(FE_result(), FeResult::Quit);
}

}  // namespace
