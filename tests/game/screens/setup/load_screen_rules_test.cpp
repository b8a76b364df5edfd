// The load screens: the load screen of each road, the step forward from a controller screen (the ground's movie on
// the roads that have one, none after a quick start), and a load screen that shows each side's team and line-up and
// ends the menus with result 2 on its first tick.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/data/database/players.h"
#include "game/data/database/team_sheets.h"
#include "game/data/database/teams.h"
#include "game/data/ids.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/load_screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/setup/stadium_screen.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

TEST(LoadScreenOfMode, EachRoadHasItsLoadScreen) {
    constexpr struct {
        GameMode mode;
        const char* screen;
    } kCases[] = {
        {GameMode::None, "fload"},         {GameMode::Demonstration, "fload"}, {GameMode::Friendly, "fload"},
        {GameMode::SuperLeague, "eload"},  {GameMode::TargetScore, "gload"},   {GameMode::Training, "tload"},
        {GameMode::SingleMatch, "fload"},  {GameMode::Multiplayer, "fload"},   {GameMode::CustomCup, "sload"},
        {GameMode::CustomLeague, "sload"}, {GameMode::Cup, "sload"},           {GameMode::League, "sload"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(LOADSCR_screenofmode(c.mode), c.screen);
    }
}

// The first ground of the stadium table, and the introduction movie that it has.
constexpr uint8_t kBeaconParkCode = 5;
constexpr int32_t kBeaconParkMovie = 8;

std::string listLayout(const char* id, float top) {
    return layoutObject(FeType::List, id, {20, top, 300, top + 220},
                        "NUMITEMSH=1|NUMITEMSV=17|NUMCOLUMNS=1|NUMLINES=17|ITEMWIDTH=280|ITEMHEIGHT=12|FONTID=1|"
                        "FORMAT=\"w280 {%s}\"");
}

struct LoadScreenRules : FrontEndTest {
    void SetUp() override {
        for (const char* name : {"matchsel", "MatchSel", "fstadium", "fteam", "tteam", "fcontrol", "fevideo"}) {
            addScreen(name, layoutBackdrop());
        }
        std::string teams = layoutBackdrop();
        int y = 40;
        for (const char* text : {"T1TX", "T2TX"}) {
            teams +=
                layoutObject(FeType::Text, text, FeRect::sized({20, static_cast<float>(y)}, {300, 16}), "FONTID=1");
            y += 20;
        }
        teams += listLayout("P1TX", 100) + listLayout("TMT1", 320) + listLayout("P2TX", 100) + listLayout("TMT2", 320);
        for (const char* name : {"fload", "gload", "tload", "eload", "sload"}) {
            addScreen(name, teams);
        }
        LOADSCR_register();
        STADSEL_register();
        FESETUP_reset();
        if (!TOURN_current()) {
            TOURN_alloc();
        }
    }
    void TearDown() override { OPTIONS_setgamemode(GameMode::None); }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    // Chooses the home side's ground on the friendly's stadium screen, so that a movie is there to be played.
    void chooseGroundWithMovie() {
        KddbTeamInfo home = *KDDB_getteaminfo(kDefaultHomeTeam);
        home.stadium = kBeaconParkCode;
        ASSERT_TRUE(KDDB_putteaminfo(home, kDefaultHomeTeam));
        FESETUP_setteam(0, kDefaultHomeTeam);
        OPTIONS_setgamemode(GameMode::Friendly);
        FE_gotoscreen("fstadium");
        frames(2);
        ASSERT_EQ(STADSEL_chosenmovie(), kBeaconParkMovie);
    }
    // Reaches the controller screen from `from`, so that `from` is its return screen.
    void controlsFrom(const char* from) {
        FE_gotoscreen(from);
        frames(2);
        FE_gotoscreen("fcontrol");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "fcontrol");
    }
};

struct MovieRoad {
    const char* name;
    bool groundChosen;
    const char* from;  // the controller screen's return screen
    GameMode mode;
    int32_t movie;
    const char* next;  // the screen that the step forward leads to
};

// Only the friendly, super league and target score roads play the ground's movie, and never after a quick start (the
// controller screen reached from the main menu, in any letter case); the step forward then goes to the road's load
// screen.
constexpr MovieRoad kMovieRoads[] = {
    {"a friendly from its stadium screen", true, "fstadium", GameMode::Friendly, kBeaconParkMovie, "fevideo"},
    {"a super league match", true, "fteam", GameMode::SuperLeague, kBeaconParkMovie, "fevideo"},
    {"a target score match", true, "fteam", GameMode::TargetScore, kBeaconParkMovie, "fevideo"},
    {"a friendly after a quick start", true, "matchsel", GameMode::Friendly, kNoMovie, "fload"},
    {"the main menu in other letters", true, "MatchSel", GameMode::Friendly, kNoMovie, "fload"},
    {"training never has one", true, "tteam", GameMode::Training, kNoMovie, "tload"},
    {"nor a demonstration", true, "fteam", GameMode::Demonstration, kNoMovie, "fload"},
    {"nor a single match", true, "fteam", GameMode::SingleMatch, kNoMovie, "fload"},
    {"a season never has one", true, "fteam", GameMode::CustomLeague, kNoMovie, "sload"},
    {"nor a custom cup", true, "fteam", GameMode::CustomCup, kNoMovie, "sload"},
    {"nor a cup", true, "fteam", GameMode::Cup, kNoMovie, "sload"},
    {"nor a league", true, "fteam", GameMode::League, kNoMovie, "sload"},
    {"a super league match before any ground was chosen", false, "fteam", GameMode::SuperLeague, kNoMovie, "eload"},
    {"a target score match before any ground was chosen", false, "fteam", GameMode::TargetScore, kNoMovie, "gload"},
};

TEST_F(LoadScreenRules, TheGroundsMovieOnlyOnItsRoadsAndNeverAfterAQuickStart) {
    for (const MovieRoad& c : kMovieRoads) {
        SCOPED_TRACE(c.name);
        STADSEL_register();
        if (c.groundChosen) {
            chooseGroundWithMovie();
        }
        OPTIONS_setgamemode(c.mode);
        controlsFrom(c.from);
        EXPECT_EQ(STADSEL_intromovie(), c.movie);
        LOADSCR_choose();
        frames();
        EXPECT_EQ(FE_currentscreenname(), c.next);
    }
}

// The position names of the line-up places, by place, and the order of the places on the screen: the keeper, then
// each line from the right.
constexpr int kPositionNames[17] = {1007, 2074, 1888, 1889, 433,  1281, 1280, 1906, 1891,
                                    446,  1283, 1292, 1905, 1890, 434,  1282, 1289};
constexpr int kLineUpOrder[17] = {0, 1, 6, 5, 4, 3, 2, 11, 10, 9, 8, 7, 16, 15, 14, 13, 12};

// The names and positions of a team's sheet, in the order its places are listed.
void expectedLineUp(TeamId team, std::vector<std::string>& positions, std::vector<std::string>& names) {
    const std::optional<KddbTeamSheet> sheet = KDDB_getteamsheet(team);
    ASSERT_TRUE(sheet.has_value());
    const TacticSet& set = sheet->sets[sheet->currentSet];
    for (const int slot : kLineUpOrder) {
        const FormationSlot& place = set.slots[size_t(slot)];
        if (!place.used) continue;
        const std::optional<KddbPlayerInfo> player = KDDB_getplayer(place.player);
        if (!player) continue;
        positions.emplace_back(KDLG_getstring(LangString(kPositionNames[slot])));
        names.emplace_back(player->name.view());
    }
}

struct ShownPair {
    const char* name;
    GameMode mode;
    const char* screen;
    TeamId first[2];   // the first pair of teams
    TeamId second[2];  // the second pair
    TeamId shown[2];   // what each side of the screen shows
};

constexpr TeamId kHome = kDefaultHomeTeam;
constexpr TeamId kAway = kDefaultAwayTeam;
constexpr ShownPair kShownPairs[] = {
    {"a friendly shows its first pair", GameMode::Friendly, "fload", {kHome, kAway}, {kAway, kAway}, {kHome, kAway}},
    {"a demonstration shows the second pair",
     GameMode::Demonstration,
     "fload",
     {kAway, kAway},
     {kHome, kHome},
     {kHome, kHome}},
    {"training shows only the second pair's first team",
     GameMode::Training,
     "tload",
     {kAway, kAway},
     {kHome, kAway},
     {kHome, kNoTeamId}},
};

// Each side shows its team's long name and its line-up, the places in screen order beside their players' names; the
// first tick ends the menus with result 2.
TEST_F(LoadScreenRules, TheLoadScreenShowsEachSidesLineUpAndStartsTheMatch) {
    const std::pair<const char*, const char*> sideLists[] = {{"P1TX", "TMT1"}, {"P2TX", "TMT2"}};
    const char* const sideNames[] = {"T1TX", "T2TX"};
    for (const ShownPair& c : kShownPairs) {
        SCOPED_TRACE(c.name);
        OPTIONS_setgamemode(c.mode);
        for (int side = 0; side < 2; ++side) {
            FESETUP_setteam(side, c.first[side]);
            FESETUP_setteam2(side, c.second[side]);
        }
        FE_setresult(FeResult::Running);
        FE_gotoscreen(c.screen);
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), c.screen);
        EXPECT_EQ(FE_result(), FeResult::StartMatch);
        const FEScreen& screen = top();
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(side);
            const FeList positionList(screen, sideLists[side].first);
            const FeList playerList(screen, sideLists[side].second);
            if (c.shown[side] == kNoTeamId) {
                EXPECT_EQ(FeWidget(screen, sideNames[side]).text(), "");
                EXPECT_EQ(positionList.count(), 0);
                EXPECT_EQ(playerList.count(), 0);
                continue;
            }
            const std::optional<KddbTeamInfo> info = FESETUP_teaminfo(c.shown[side]);
            ASSERT_TRUE(info.has_value());
            EXPECT_EQ(FeWidget(screen, sideNames[side]).text().rfind(std::string(info->fullName.view()), 0), 0u)
                << "the long name at the start";
            std::vector<std::string> positions;
            std::vector<std::string> names;
            expectedLineUp(c.shown[side], positions, names);
            ASSERT_EQ(positionList.count(), int32_t(positions.size()));
            ASSERT_EQ(playerList.count(), int32_t(names.size()));
            for (size_t i = 0; i < positions.size(); ++i) {
                EXPECT_EQ(positionList.cellText(int32_t(i)), positions[i]) << "row " << i;
                EXPECT_NE(playerList.cellText(int32_t(i)).find(names[i]), std::string::npos)
                    << "row " << i << ": " << names[i];
            }
        }
    }
}

}  // namespace
