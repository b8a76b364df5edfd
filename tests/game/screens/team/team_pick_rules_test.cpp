// Picking the teams of a single match: the tournament built from the pair of each game mode with its six seed words,
// and the team screens' ways forward and back, with what each leaves in the set-up record.
#include <gtest/gtest.h>

#include <array>

#include "game/data/ids.h"
#include "game/data/options.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/records.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/match/engine/random.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_list.h"
#include "game/screens/team/team_selection.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The away side of the second pair. It stands on neither side of the first pair, so finding it in
// a built match shows which pair was read.
constexpr TeamId kOther = 74;

class TeamPick : public FrontEndTest {
protected:
    // The three team screens share one layout, while the four screens they lead to are bare
    // backdrops, enough to be arrived at. TOURN_alloc is paired with the TOURN_free in TearDown,
    // so no tournament passes from one case to the next.
    void SetUp() override {
        for (const char* name : {"fteam", "gteam", "tteam"}) {
            writeText(std::string(name) + "/" + name + ".lay", teamSelectionLayout());
        }
        for (const char* name : {"matchsel", "fstadium", "gstadium", "tcontrol"}) addScreen(name, layoutBackdrop());
        TEAMSEL_register();
        FESETUP_reset();
        TOURN_alloc();
    }
    void TearDown() override { TOURN_free(); }

    // The pointer moves first and a frame passes, so the control is under it before the press. The
    // three frames afterwards let the click take effect and the screen change before a check reads
    // the result.
    void clickAt(int x, int y) {
        moveTo(x, y);
        frames(1);
        click(x, y);
        frames(3);
    }
    // Arrows lie at y 200, 45 pixels apart from x 20 (home) and 320 (away); icons along y 440.
    // The layout's arrows only report the change: the list is stepped here as the real layout's wiring steps it.
    void nextTeam(int side) {
        // The step wraps: with 20 teams the cursor goes from 18 to 19 and then to 0. The click
        // then reports it on the fourth arrow, which starts at 20 + 3 * 45 = 155 at home, so x 175
        // lies on it; away it starts at 320 + 135 = 455, hence 475.
        const FeList teams(*FE_currentscreen(), side == 0 ? "LI01" : "LI03");
        teams.setCursor(teams.cursor() + 1 < teams.count() ? teams.cursor() + 1 : 0);
        clickAt(side == 0 ? 175 : 475, 210);
    }
    void accept() { clickAt(140, 450); }
    void back() { clickAt(80, 450); }

    // The pairs differ on both sides: default home against default away in the first, default away
    // against kOther in the second. userTeams[0] therefore tells which pair a match was built
    // from.
    static void setPairs() {
        FESETUP_setkit(0, TMLIST_findgroup(kDefaultHomeTeam));
        FESETUP_setteam(0, kDefaultHomeTeam);
        FESETUP_setkit(1, TMLIST_findgroup(kDefaultAwayTeam));
        FESETUP_setteam(1, kDefaultAwayTeam);
        FESETUP_setkit2(0, TMLIST_findgroup(kDefaultAwayTeam));
        FESETUP_setteam2(0, kDefaultAwayTeam);
        FESETUP_setkit2(1, TMLIST_findgroup(kOther));
        FESETUP_setteam2(1, kOther);
    }
};

// What one game mode must build. A side that the match does not have is kNoTeamId here, even where
// the pair holds a team for it.
struct MatchRow {
    GameMode mode;
    TournKind kind;
    uint8_t teams;
    TeamId first;
    TeamId second;
};

TEST_F(TeamPick, TheSingleMatchIsBuiltFromThePairOfItsGameModeWithSixSeedWords) {
    // Friendly and TargetScore read the first pair, the other three modes the second. SingleMatch
    // builds a match of the Friendly kind, and Training takes one team, so kOther must not turn up
    // in it.
    const MatchRow rows[] = {
        {GameMode::Demonstration, TournKind::Demonstration, 2, kDefaultAwayTeam, kOther},
        {GameMode::Friendly, TournKind::Friendly, 2, kDefaultHomeTeam, kDefaultAwayTeam},
        {GameMode::TargetScore, TournKind::TargetScore, 2, kDefaultHomeTeam, kDefaultAwayTeam},
        {GameMode::Training, TournKind::Training, 1, kDefaultAwayTeam, kNoTeamId},
        {GameMode::SingleMatch, TournKind::Friendly, 2, kDefaultAwayTeam, kOther},
    };
    for (const MatchRow& row : rows) {
        setPairs();
        OPTIONS_setgamemode(row.mode);
        // The seventh draw counts the words used: after the reseeding, a build that takes six
        // leaves draws[6] as the next one, while a build that takes five would leave draws[5].
        seedgamerandom(1234);
        std::array<uint16_t, 7> draws{};
        for (uint16_t& draw : draws) draw = gamerandom();
        seedgamerandom(1234);
        TEAMSEL_creatematch(false);
        EXPECT_EQ(gamerandom(), draws[6]) << "six words drawn, mode " << int(row.mode);
        const TMCUP* cup = TOURN_current();
        ASSERT_NE(cup, nullptr);
        EXPECT_EQ(cup->kind, row.kind) << int(row.mode);
        EXPECT_EQ(cup->description.kind, row.kind) << int(row.mode);
        EXPECT_EQ(cup->description.userTeamCount, row.teams) << int(row.mode);
        EXPECT_EQ(cup->description.userTeams[0], row.first) << int(row.mode);
        EXPECT_EQ(cup->description.userTeams[1], row.second) << int(row.mode);
        for (size_t word = 0; word < 6; ++word) {
            EXPECT_EQ(cup->description.seed[word], draws[word]) << "seed word " << word << ", mode " << int(row.mode);
        }
    }
}

TEST_F(TeamPick, OtherGameModesBuildNothingButStillDrawTheSeedWords) {
    setPairs();
    // A TargetScore match is built first as a marker, since none of the modes below stands for
    // that kind. Finding it again afterwards shows that they left the tournament alone.
    OPTIONS_setgamemode(GameMode::TargetScore);
    TEAMSEL_creatematch(false);
    ASSERT_EQ(TOURN_current()->kind, TournKind::TargetScore);
    for (const GameMode mode : {GameMode::SuperLeague, GameMode::Multiplayer, GameMode::League}) {
        OPTIONS_setgamemode(mode);
        seedgamerandom(99);
        std::array<uint16_t, 7> draws{};
        for (uint16_t& draw : draws) draw = gamerandom();
        seedgamerandom(99);
        TEAMSEL_creatematch(false);
        EXPECT_EQ(gamerandom(), draws[6]) << int(mode);
        EXPECT_EQ(TOURN_current()->kind, TournKind::TargetScore) << "left as it was, mode " << int(mode);
    }
}

TEST_F(TeamPick, AcceptingAFriendlyStoresBothSidesAndGoesToTheStadium) {
    setPairs();
    FE_gotoscreen("fteam");
    frames(3);
    ASSERT_EQ(FE_currentscreenname(), "fteam");
    nextTeam(0);
    accept();
    EXPECT_EQ(FE_currentscreenname(), "fstadium");
    EXPECT_NE(FESETUP_team(0), kDefaultHomeTeam) << "the home side's next team";
    EXPECT_EQ(FESETUP_team(1), kDefaultAwayTeam);
    EXPECT_EQ(FESETUP_team2(0), kDefaultAwayTeam) << "the second pair is not touched";
    EXPECT_EQ(TOURN_current()->description.userTeams[0], FESETUP_team(0)) << "built on leaving";
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::Friendly);
}

TEST_F(TeamPick, BackingOutLeavesThePairAndBuildsTheMatchFromIt) {
    setPairs();
    FE_gotoscreen("gteam");
    frames(3);
    ASSERT_EQ(FE_currentscreenname(), "gteam");
    // Both lists are moved before leaving, so a way back that stored either choice would show in
    // the pair or in the match.
    nextTeam(0);
    nextTeam(1);
    back();
    EXPECT_EQ(FE_currentscreenname(), "matchsel");
    EXPECT_EQ(FESETUP_team(0), kDefaultHomeTeam);
    EXPECT_EQ(FESETUP_team(1), kDefaultAwayTeam);
    EXPECT_EQ(TOURN_current()->kind, TournKind::TargetScore);
    EXPECT_EQ(TOURN_current()->description.userTeams[0], kDefaultHomeTeam);
    EXPECT_EQ(TOURN_current()->description.userTeams[1], kDefaultAwayTeam);
}

TEST_F(TeamPick, TrainingStoresItsOneSideInTheSecondPair) {
    setPairs();
    FE_gotoscreen("tteam");
    frames(3);
    ASSERT_EQ(FE_currentscreenname(), "tteam");
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::Training);
    // The picked side goes to side 0 of the second pair and the match is built from there; side 1
    // keeps the team that setPairs gave it.
    nextTeam(0);
    accept();
    EXPECT_EQ(FE_currentscreenname(), "tcontrol");
    EXPECT_EQ(FESETUP_team(0), kDefaultHomeTeam) << "the first pair keeps its teams";
    EXPECT_EQ(FESETUP_team(1), kDefaultAwayTeam);
    EXPECT_NE(FESETUP_team2(0), kDefaultHomeTeam);
    EXPECT_EQ(FESETUP_team2(1), kOther);
    EXPECT_EQ(TOURN_current()->kind, TournKind::Training);
    EXPECT_EQ(TOURN_current()->description.userTeams[0], FESETUP_team2(0));
}

}  // namespace
