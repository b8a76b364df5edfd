// The load screens: which one each road of the game leads to, when the stadium's introduction plays first, and what
// the screen shows of the two teams before it ends the menus for the match.
#include <gtest/gtest.h>

#include <string>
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
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// One row pairs a game mode with the load screen name expected for it. The same type serves the
// direct lookup test and the later test that walks through the screens, so both state their
// expectations in one form.
struct RoadRow {
    GameMode mode;
    const char* screen;
};

// A plain TEST without the fixture: the mode passed in is the only input, and no screen is added
// or opened before the lookup.
TEST(LoadScreenRoads, EachGameModeHasItsLoadScreen) {
    const RoadRow rows[] = {
        {GameMode::Demonstration, "fload"}, {GameMode::Friendly, "fload"},  {GameMode::SuperLeague, "eload"},
        {GameMode::TargetScore, "gload"},   {GameMode::Training, "tload"},  {GameMode::SingleMatch, "fload"},
        {GameMode::Multiplayer, "fload"},   {GameMode::CustomCup, "sload"}, {GameMode::CustomLeague, "sload"},
        {GameMode::Cup, "sload"},           {GameMode::League, "sload"},
    };
    for (const RoadRow& row : rows) {
        EXPECT_EQ(LOADSCR_screenofmode(row.mode), row.screen) << int(row.mode);
    }
}

// The position names of the line-up places, by place.
constexpr int kPositionNames[17] = {1007, 2074, 1888, 1889, 433,  1281, 1280, 1906, 1891,
                                    446,  1283, 1292, 1905, 1890, 434,  1282, 1289};
// Each entry is a place that indexes both kPositionNames and the sheet's slots. After places 0 and
// 1 come three runs of five counted downwards, and each place from 0 to 16 occurs once. The third
// entry, for example, is place 6, so its row carries position string 1280.
constexpr int kLineUpOrder[17] = {0, 1, 6, 5, 4, 3, 2, 11, 10, 9, 8, 7, 16, 15, 14, 13, 12};

// The list has one line for each of the 17 places, so a line-up can't outgrow it: 17 rows of
// height 12 take 204 of the 220 given here. Each row is a single cell, which is what cellText
// reads back.
std::string listLayout(const char* id, float top) {
    return layoutObject(FeType::List, id, {20, top, 300, top + 220},
                        "NUMITEMSH=1|NUMITEMSV=17|NUMCOLUMNS=1|NUMLINES=17|ITEMWIDTH=280|ITEMHEIGHT=12|FONTID=1|"
                        "FORMAT=\"w280 {%s}\"");
}

// The two sides' lists share the same rectangles. That does no harm here, since the tests look
// each list up by its id and not by where it stands.
std::string loadLayout() {
    return layoutBackdrop() + layoutObject(FeType::Text, "T1TX", {20, 0, 300, 12}) +
           layoutObject(FeType::Text, "T2TX", {320, 0, 620, 12}) + listLayout("P1TX", 20) + listLayout("TMT1", 240) +
           listLayout("P2TX", 20) + listLayout("TMT2", 240);
}

class LoadScreenLineUps : public FrontEndTest {
protected:
    // Every load screen gets the same full layout, so a list that stays empty is due to the game
    // mode and not to a missing object. The screens that are only passed through need no more than
    // a backdrop.
    void SetUp() override {
        FESETUP_reset();
        FE_setreplayloaded(false);
        TOURN_alloc();
        const std::string layout = loadLayout();
        for (const char* name : {"fload", "gload", "tload", "eload", "sload", "efload", "sfload", "hload"}) {
            addScreen(name, layout);
        }
        for (const char* name : {"matchsel", "fcontrol", "fvideo", "fstadium"}) addScreen(name, layoutBackdrop());
        LOADSCR_register();
    }

    // The names and positions of a team's sheet, in the order its places are listed.
    static void expectedLineUp(TeamId team, std::vector<std::string>& positions, std::vector<std::string>& names) {
        const std::optional<KddbTeamSheet> sheet = KDDB_getteamsheet(team);
        // ASSERT_TRUE needs a function that returns void, hence the two output vectors. If it
        // fails, only this helper returns: the caller carries on with both vectors as they were.
        ASSERT_TRUE(sheet.has_value());
        const TacticSet& set = sheet->sets[sheet->currentSet];
        for (const int slot : kLineUpOrder) {
            const FormationSlot& place = set.slots[size_t(slot)];
            // An unused place, or one whose player has no record, gives no row at all rather than
            // a blank one. Both vectors grow together below, so index i means the same row in
            // each.
            if (!place.used) continue;
            const std::optional<KddbPlayerInfo> player = KDDB_getplayer(place.player);
            if (!player) continue;
            positions.emplace_back(KDLG_getstring(LangString(kPositionNames[slot])));
            names.emplace_back(player->name.view());
        }
    }

    void showLoad(const char* name) {
        FE_gotoscreen(name);
        frames(1);
    }
};

TEST_F(LoadScreenLineUps, AFriendlyShowsBothTeamsInLineUpOrderAndEndsTheMenus) {
    OPTIONS_setgamemode(GameMode::Friendly);
    FESETUP_setteam(0, kDefaultHomeTeam);
    FESETUP_setteam(1, kDefaultAwayTeam);
    showLoad("fload");
    const FEScreen& screen = *FE_currentscreen();
    ASSERT_EQ(FE_currentscreenname(), "fload");
    const std::pair<TeamId, std::pair<const char*, const char*>> sides[] = {{kDefaultHomeTeam, {"P1TX", "TMT1"}},
                                                                            {kDefaultAwayTeam, {"P2TX", "TMT2"}}};
    for (const auto& [team, ids] : sides) {
        std::vector<std::string> positions;
        std::vector<std::string> names;
        expectedLineUp(team, positions, names);
        const FeList positionList(screen, ids.first);
        const FeList playerList(screen, ids.second);
        // The counts are asserted before the loop so that each row index used below exists in both
        // lists.
        ASSERT_EQ(positionList.count(), int32_t(positions.size())) << team;
        ASSERT_EQ(playerList.count(), int32_t(names.size())) << team;
        for (size_t i = 0; i < positions.size(); ++i) {
            EXPECT_EQ(positionList.cellText(int32_t(i)), positions[i]) << team << " row " << i;
            // The player's cell only has to contain the name, while the position cell must match
            // exactly.
            EXPECT_NE(playerList.cellText(int32_t(i)).find(names[i]), std::string::npos)
                << team << " row " << i << ": " << names[i];
        }
    }
    const std::optional<KddbTeamInfo> home = KDDB_getteaminfo(kDefaultHomeTeam);
    ASSERT_TRUE(home.has_value());
    // rfind with start 0 can match only at the very beginning, so a result of 0 means that the
    // text starts with the full name; whatever follows the name is left open.
    EXPECT_EQ(FeWidget(screen, "T1TX").text().rfind(std::string(home->fullName.view()), 0), 0u)
        << "the long name at the start";
    frames(2);
    EXPECT_EQ(FE_result(), FeResult::StartMatch) << "the first tick ends the menus for the match";
}

// Side 1 of the second pair does hold a team here, so its empty lists come from the training mode
// and not from an unset team.
TEST_F(LoadScreenLineUps, TrainingShowsOnlyTheFirstTeamOfTheSecondPair) {
    OPTIONS_setgamemode(GameMode::Training);
    FESETUP_setteam(0, kDefaultAwayTeam);
    FESETUP_setteam(1, kDefaultAwayTeam);
    FESETUP_setteam2(0, kDefaultHomeTeam);
    FESETUP_setteam2(1, kDefaultAwayTeam);
    showLoad("tload");
    ASSERT_EQ(FE_currentscreenname(), "tload");
    const FEScreen& screen = *FE_currentscreen();
    std::vector<std::string> positions;
    std::vector<std::string> names;
    expectedLineUp(kDefaultHomeTeam, positions, names);
    EXPECT_EQ(FeList(screen, "TMT1").count(), int32_t(names.size())) << "the second pair's side 0";
    EXPECT_EQ(FeList(screen, "TMT2").count(), 0) << "no second team in training";
    EXPECT_EQ(FeList(screen, "P2TX").count(), 0) << "no second team in training";
}

// The first pair is the away team on both sides and the second pair the home team on both, so a
// screen that read the first pair would show the wrong name twice.
TEST_F(LoadScreenLineUps, ADemonstrationShowsTheSecondPair) {
    OPTIONS_setgamemode(GameMode::Demonstration);
    FESETUP_setteam(0, kDefaultAwayTeam);
    FESETUP_setteam(1, kDefaultAwayTeam);
    FESETUP_setteam2(0, kDefaultHomeTeam);
    FESETUP_setteam2(1, kDefaultHomeTeam);
    showLoad("fload");
    const FEScreen& screen = *FE_currentscreen();
    const std::optional<KddbTeamInfo> home = KDDB_getteaminfo(kDefaultHomeTeam);
    ASSERT_TRUE(home.has_value());
    EXPECT_EQ(FeWidget(screen, "T1TX").text().rfind(std::string(home->fullName.view()), 0), 0u);
    EXPECT_EQ(FeWidget(screen, "T2TX").text().rfind(std::string(home->fullName.view()), 0), 0u);
}

TEST_F(LoadScreenLineUps, AQuickStartHasNoIntroductionAndGoesStraightToTheFriendlysLoadScreen) {
    OPTIONS_setgamemode(GameMode::Friendly);
    // Opening the main menu right before the controller screen is what makes this a quick start.
    FE_gotoscreen("matchsel");
    frames(1);
    FE_gotoscreen("fcontrol");
    frames(1);
    ASSERT_EQ(FE_currentscreenname(), "fcontrol");
    EXPECT_EQ(STADSEL_intromovie(), kNoMovie);
    LOADSCR_choose();
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "fload");
}

TEST_F(LoadScreenLineUps, TrainingAndTheCompetitionsNeverShowAnIntroduction) {
    // The friendly, super league and target score modes are left out because those roads can have
    // an introduction.
    for (const GameMode mode : {GameMode::Demonstration, GameMode::Training, GameMode::SingleMatch, GameMode::CustomCup,
                                GameMode::CustomLeague, GameMode::Cup, GameMode::League}) {
        OPTIONS_setgamemode(mode);
        // Coming from the stadium screen keeps the quick-start rule out of play, so the result
        // doesn't rest on it.
        FE_gotoscreen("fstadium");
        frames(1);
        FE_gotoscreen("fcontrol");
        frames(1);
        EXPECT_EQ(STADSEL_intromovie(), kNoMovie) << int(mode);
    }
}

TEST_F(LoadScreenLineUps, WithoutAnIntroductionTheStepForwardGoesToTheGameModesLoadScreen) {
    // No stadium has been chosen on a stadium screen here, so no introduction applies on any road.
    const RoadRow rows[] = {
        {GameMode::SuperLeague, "eload"}, {GameMode::TargetScore, "gload"}, {GameMode::Training, "tload"},
        {GameMode::CustomCup, "sload"},   {GameMode::League, "sload"},      {GameMode::SingleMatch, "fload"},
    };
    // Each round sets the mode first, then opens the stadium and controller screens again, which
    // leaves the load screen of the round before. The step forward then has to pick its target
    // from the new mode: SuperLeague, for one, goes from fcontrol to eload.
    for (const RoadRow& row : rows) {
        OPTIONS_setgamemode(row.mode);
        FE_gotoscreen("fstadium");
        frames(1);
        FE_gotoscreen("fcontrol");
        frames(1);
        LOADSCR_choose();
        frames(1);
        EXPECT_EQ(FE_currentscreenname(), row.screen) << int(row.mode);
    }
}

}  // namespace
