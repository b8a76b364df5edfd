/*
 * Drives the team screens by messages, with the pointer used just to answer message boxes: a case
 * opens a screen, moves a list's cursor, sends what the layout's control would send, and lets
 * frames pass before it reads the result. Picking teams ends in the set-up pairs, from which
 * TEAMSEL_creatematch builds the tournament. The management screens are reached from tmmenu and
 * share TMSCR_state with its team controller, which lasts until the menu is left. Their edits
 * reach the database when a screen is accepted, so the stored sheet is read after that. Game mode
 * and database contents decide what the menu offers.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "game/data/database/database.h"
#include "game/data/database/groups.h"
#include "game/data/database/players.h"
#include "game/data/database/team_sheets.h"
#include "game/data/database/teams.h"
#include "game/data/ids.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/message_box.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_management.h"
#include "game/screens/team/team_selection.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Judges the first tactic set alone. The forwards are not looked at but follow from the rest: 11
// players less the goalkeeper, four defenders and four midfielders leave two. A team without a
// record in the TeamSheets list can still have a sheet here, so a true result does not mean that
// anything was stored for it.
bool playsFourFourTwo(TeamId team) {
    const std::optional<KddbTeamSheet> sheet = KDDB_getteamsheet(team);
    return sheet && sheet->sets[0].style.players() == 11 && sheet->sets[0].style.sweeper == 0 &&
           sheet->sets[0].style.defenders == 4 && sheet->sets[0].style.midfielders == 4;
}

class TeamScreens : public FrontEndTest {
protected:
    // The registered screens read their layouts from these files, and the screens that lead out of
    // the family are bare backdrops.
    void SetUp() override {
        FESETUP_reset();
        writeText("fteam/fteam.lay", "[Screen]\n" + teamSelectionLayout());
        writeText("tteam/tteam.lay", "[Screen]\n" + teamSelectionLayout());
        writeText("tmmenu/tmmenu.lay", "[Screen]\n" + teamMenuLayout());
        writeText("tmforma/tmforma.lay", "[Screen]\n" + formationLayout());
        writeText("tmpositn/tmpositn.lay", "[Screen]\n" + positionsLayout());
        writeText("tmstratg/tmstratg.lay", "[Screen]\n" + strategyLayout());
        // The strategy bar shows one shape for each value, named after it, so the art file needs
        // FR00 up to and including kMaxStrategy; hence the <= in the loop.
        std::vector<PlainShape> strategies;
        for (int value = 0; value <= kMaxStrategy; ++value) strategies.push_back({formattext("FR%02d", value), 40, 20});
        writeArt("global/strategy.fsh", plainShapeFile(strategies));
        writeText("tmstart/tmstart.lay", "[Screen]\n" + lineUpLayout());
        writeText("tmkickrs/tmkickrs.lay", "[Screen]\n" + kickTakersLayout());
        addScreen("fstadium", layoutBackdrop());
        addScreen("tcontrol", layoutBackdrop());
        addScreen("matchsel", layoutBackdrop());
        TEAMSEL_register();
        TMSCR_registerscreens();
    }

    // Opens the fixture's own screen, called "test", beneath the wanted one, so that leaving has
    // somewhere to return to. The result is the screen current now; after a change of screen a
    // case has to take a new reference, as after() gives.
    FEScreen& openFrom(std::string_view name) {
        open("");
        FE_gotoscreen(name);
        frames();
        return *FE_currentscreen();
    }

    // Sends the message straight to the screen, with no pointer involved, so the frames that carry
    // out a change of screen are left to the caller.
    static void activate(FEScreen& screen, std::string_view id) {
        FE_sendscreen(&screen, FeMsg::Activated, FEOBJ_find(screen, id));
    }
    // Reports a change without making it: the list's cursor has to be moved beforehand, and the
    // screen then reads it. The value is the message's param, whose meaning depends on the
    // control.
    static void changed(FEScreen& screen, std::string_view id, int value = 0) {
        FE_sendscreen(&screen, FeMsg::Changed, FEOBJ_find(screen, id), value);
    }
    // Sends the message and lets the screen change.
    FEScreen& after(FEScreen&) {
        // The argument is not read; it just says in the call which screen is being left. That is
        // why a case may pass a menu reference twice, even when the menu is no longer the current
        // screen.
        frames(2);
        return *FE_currentscreen();
    }

    // A club of the lists that plays 4-4-2, on the home side.
    TeamId chooseFourFourTwoAtHome() {
        // Walks the ids 1 to 699 and takes the first team that exists, belongs to a group of the
        // lists and plays 4-4-2. The existence check comes first, so TMLIST_findgroup is asked
        // about existing teams alone. The away side gets fixed values, and kNoTeamId means that
        // nothing matched and the set-up was left untouched, which callers check with an ASSERT.
        for (TeamId team = 1; team < 700; ++team) {
            const GroupId group = KDDB_teamexists(team) ? TMLIST_findgroup(team) : kNoGroupId;
            if (group == kNoGroupId || !playsFourFourTwo(team)) continue;
            FESETUP_setkit(0, group);
            FESETUP_setteam(0, team);
            FESETUP_setkit(1, 38);
            FESETUP_setteam(1, 140);
            return team;
        }
        return kNoTeamId;
    }
};

TEST_F(TeamScreens, AcceptStoresBothSidesAndBuildsTheirMatch) {
    FEScreen& screen = openFrom("fteam");
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::Friendly);
    EXPECT_EQ(FESETUP_team(0), 215) << "the default teams";
    const FeList homeTeams(screen, "LI01");
    ASSERT_GT(homeTeams.count(), 2);
    // Takes row 2, or row 1 when the cursor is on row 2 already, so the choice is a real change in
    // either case. The count above 2 makes both rows valid.
    homeTeams.setCursor(homeTeams.cursor() == 2 ? 1 : 2);
    changed(screen, "BTR2");
    const int32_t chosenRow = homeTeams.cursor();

    // Another group, and back: the team chosen there is chosen again.
    const FeList homeGroups(screen, "LI02");
    const int32_t group = homeGroups.cursor();
    // Steps to a neighbouring group without leaving the list: from group 0 to 1, otherwise one
    // down, such as 5 to 4. The button named in the message need not match the direction, since
    // the cursor has moved already.
    homeGroups.setCursor(group == 0 ? 1 : group - 1);
    changed(screen, "BTR1");
    homeGroups.setCursor(group);
    changed(screen, "BTL1");
    EXPECT_EQ(homeTeams.cursor(), chosenRow);

    FE_sendscreen(&screen, FeMsg::Accept);
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "fstadium");
    const TeamId home = FESETUP_team(0);
    EXPECT_NE(home, 215);
    ASSERT_NE(TOURN_current(), nullptr);
    EXPECT_EQ(TOURN_current()->description.userTeams[0], home);
    // The away list was not touched, so the match must still hold the default away team.
    EXPECT_EQ(TOURN_current()->description.userTeams[1], 140);
}

TEST_F(TeamScreens, BackingOutStoresNothing) {
    FEScreen& screen = openFrom("fteam");
    const FeList homeTeams(screen, "LI01");
    homeTeams.setCursor(homeTeams.cursor() == 0 ? 1 : 0);
    changed(screen, "BTL2");
    // IC02 is the way back. The changed cursor was reported before it, so a choice that leaked
    // into the set-up would show in FESETUP_team(0) below.
    activate(screen, "IC02");
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "matchsel");
    EXPECT_EQ(FESETUP_team(0), 215);
    ASSERT_NE(TOURN_current(), nullptr);
    EXPECT_EQ(TOURN_current()->description.userTeams[0], 215) << "the match is built from the pair as it stands";
}

TEST_F(TeamScreens, TrainingPicksOneSideIntoTheSecondPair) {
    FEScreen& screen = openFrom("tteam");
    EXPECT_EQ(OPTIONS_current().gameMode, GameMode::Training);
    const FeList homeTeams(screen, "LI01");
    ASSERT_GT(homeTeams.count(), 2);
    homeTeams.setCursor(homeTeams.cursor() == 2 ? 1 : 2);
    changed(screen, "BTR2");
    // IC03 accepts, here by its button and not by the Accept message used for the friendly.
    activate(screen, "IC03");
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "tcontrol");
    EXPECT_NE(FESETUP_team2(0), kNoTeamId);
    EXPECT_NE(FESETUP_team2(0), 215);
    EXPECT_EQ(FESETUP_team(0), 215) << "the first pair keeps its teams";
    EXPECT_EQ(FESETUP_team(1), 140);
    ASSERT_NE(TOURN_current(), nullptr);
    EXPECT_EQ(TOURN_current()->description.kind, TournKind::Training);
    EXPECT_EQ(TOURN_current()->description.userTeamCount, 1);
    EXPECT_EQ(TOURN_current()->description.userTeams[0], FESETUP_team2(0));
}

TEST_F(TeamScreens, OnlyAYesStoresTheChosenPairAsTheDefaultTeams) {
    for (const FeAnswer answer : {FeAnswer::No, FeAnswer::Yes}) {
        SCOPED_TRACE(answer == FeAnswer::Yes ? "yes" : "no");
        // Each round starts from the default pair, so the 215 in the check below means "not
        // stored" both times.
        FESETUP_reset();
        FEScreen& screen = openFrom("fteam");
        const FeList homeTeams(screen, "LI01");
        homeTeams.setCursor(homeTeams.cursor() == 2 ? 1 : 2);
        changed(screen, "BTR2");
        // Delivers the answer to the question with id 2 directly, without opening its box, so that
        // the effect of yes and no is tested apart from the pointer.
        FE_sendscreen(&screen, FeMsg::Answer, 2, answer);
        frames(2);
        // Compares two truths: after a no the home team must still be 215, and after a yes it must
        // not be.
        EXPECT_EQ(FESETUP_team(0) != 215, answer == FeAnswer::Yes);
        // Closes a box that the answer may have left open, so the next round does not begin under
        // it.
        FE_closeoverlay();
        frames(2);
    }
}

// The single match of each game mode, from the pair that the mode picks its teams into.
TEST_F(TeamScreens, EachGameModeBuildsItsOwnSingleMatch) {
    struct Case {
        GameMode mode;
        TournKind kind;
        uint8_t teams;
        bool secondPair;
    };
    // The second pair is the first one turned round, 140 against 215, so the same two ids show by
    // their order which pair was used.
    FESETUP_setteam(0, 215);
    FESETUP_setteam(1, 140);
    FESETUP_setteam2(0, 140);
    FESETUP_setteam2(1, 215);
    for (const Case& c : {Case{GameMode::Demonstration, TournKind::Demonstration, 2, true},
                          Case{GameMode::Friendly, TournKind::Friendly, 2, false},
                          Case{GameMode::TargetScore, TournKind::TargetScore, 2, false},
                          Case{GameMode::Training, TournKind::Training, 1, true},
                          Case{GameMode::SingleMatch, TournKind::Friendly, 2, true}}) {
        SCOPED_TRACE(int(c.mode));
        OPTIONS_current().gameMode = c.mode;
        TEAMSEL_creatematch(false);
        ASSERT_NE(TOURN_current(), nullptr);
        const TournDescription& made = TOURN_current()->description;
        EXPECT_EQ(made.kind, c.kind);
        EXPECT_EQ(made.userTeamCount, c.teams);
        EXPECT_EQ(made.userTeams[0], c.secondPair ? 140 : 215);
        // Training has one team, so there is no second side to compare.
        if (c.teams == 2) {
            EXPECT_EQ(made.userTeams[1], c.secondPair ? 215 : 140);
        }
    }
    // The last case above was SingleMatch, which leaves a Friendly in the tournament. Finding that
    // kind again shows that the League mode built nothing over it, so this check depends on the
    // order of the cases.
    OPTIONS_current().gameMode = GameMode::League;
    TEAMSEL_creatematch(false);
    EXPECT_EQ(TOURN_current()->description.kind, TournKind::Friendly) << "no match is built for a season";
}

TEST_F(TeamScreens, FiveDefendersTurnFourFourTwoIntoFiveFourOne) {
    const TeamId team = chooseFourFourTwoAtHome();
    ASSERT_NE(team, kNoTeamId);
    OPTIONS_setgamemode(GameMode::None);
    FEScreen& menu = openFrom("tmmenu");
    activate(menu, "IGMS");
    FEScreen& formation = after(menu);
    ASSERT_EQ(formation.name, "tmforma");
    EXPECT_EQ(FeWidget(formation, "IGM1").text(), "4-4-2");
    const FeList defenders(formation, "TXT6");
    EXPECT_EQ(defenders.cellText(defenders.cursor()), "4") << "the pickers count from none";
    // The row number is the number of defenders, because the picker starts at none. The extra
    // defender is paid for by a forward: the goalkeeper with 5, 4 and 1 makes eleven again, so the
    // midfield stays as it was.
    FeList(formation, "TXT6").setCursor(5);
    changed(formation, "BTN1");
    EXPECT_EQ(FeWidget(formation, "IGM1").text(), "5-4-1");
    EXPECT_EQ(FeList(formation, "TXT8").cursor(), 1);
    EXPECT_FALSE(FeWidget(formation, "TXT5").enabled()) << "a single forward leaves no choice of shape";
    // With 5-4-1 in place one shape control is turned down and the other accepted. The sounds are
    // cleared in each round, so the comparison sees what this one message caused and nothing
    // older.
    for (const auto& [control, sound] : {std::pair{"BAR3", FeSound::Refused}, {"BAR1", FeSound::Select}}) {
        frontEndRecord.sounds.clear();
        changed(formation, control);
        frames();
        EXPECT_EQ(frontEndRecord.sounds, std::vector{sound}) << control;
    }

    activate(formation, "IC03");
    FEScreen& back = after(formation);
    EXPECT_EQ(back.name, "tmmenu");
    // Read after accepting, since that is when the edited formation is written to the team's
    // sheet.
    EXPECT_EQ(KDDB_getteamsheet(team)->sets[0].style.defenders, 5);
}

// Each formation's strategy runs from 4 to -4 on its label and stops at both ends; the three screens go round.
TEST_F(TeamScreens, StrategyStopsAtItsEndsAndTheCycleComesRound) {
    ASSERT_NE(chooseFourFourTwoAtHome(), kNoTeamId);
    FEScreen& menu = openFrom("tmmenu");
    activate(menu, "IGMS");
    FEScreen& formation = after(menu);
    ASSERT_EQ(formation.name, "tmforma");
    // The circle runs strategy, formation, positions; going left from the formation therefore
    // reaches the strategy.
    activate(formation, "BTL1");
    FEScreen& strategy = after(formation);
    ASSERT_EQ(strategy.name, "tmstratg");
    // Joins the labels of the second and third formations, so one comparison later shows that
    // stepping the first left both alone.
    const auto othersShown = [&] {
        return std::string(FeWidget(strategy, "IGM2").text()) + std::string(FeWidget(strategy, "IGM3").text());
    };
    const std::string others = othersShown();
    // Returns the label together with the sounds of this one press, so a value that moves while
    // the press is refused, or the reverse, fails the comparison.
    const auto step = [&](std::string_view button) {
        frontEndRecord.sounds.clear();
        changed(strategy, button);
        frames();
        return std::pair(std::string(FeWidget(strategy, "IGM1").text()), frontEndRecord.sounds);
    };
    using Step = std::pair<std::string, std::vector<FeSound>>;
    // kMaxStrategy presses are enough to reach the bottom from any starting value, so the case
    // does not depend on what the team had. Surplus presses are refused and change nothing.
    for (int down = 0; down < kMaxStrategy; ++down) step("BUT2");
    EXPECT_EQ(step("BUT2"), (Step{"4", {FeSound::Refused}})) << "already at the bottom";
    // The shape number is the stored value and the label is twice that value less 4: FR04 reads 4,
    // FR03 reads 2, FR02 reads 0, FR01 reads -2 and FR00 reads -4. Pressing down raises the stored
    // value.
    EXPECT_EQ(FePicture(strategy, "BAR1").shapeId(), "FR04"_id);
    EXPECT_EQ(step("BUT1"), (Step{"2", {FeSound::Move}}));
    EXPECT_EQ(FePicture(strategy, "BAR1").shapeId(), "FR03"_id);
    EXPECT_EQ(step("BUT1"), (Step{"0", {FeSound::Move}}));
    // Two steps up from the bottom are made already, which is why the count starts at 2; the
    // remaining ones bring the value to 0, labelled -4.
    for (int up = 2; up < kMaxStrategy; ++up) step("BUT1");
    EXPECT_EQ(step("BUT1"), (Step{"-4", {FeSound::Refused}})) << "already at the top";
    EXPECT_EQ(step("BUT2"), (Step{"-2", {FeSound::Move}}));
    EXPECT_EQ(othersShown(), others);

    // The second formation has a value of its own, which the bar and the markers follow.
    FeList(strategy, "IGMT").setCursor(1);
    changed(strategy, "BTR2");
    EXPECT_FALSE(FeWidget(strategy, "IGB1").shown());
    EXPECT_TRUE(FeWidget(strategy, "IGB2").shown());
    // Drives the second formation to the bottom while the first stands at -2, so the two values
    // differ and going back to the first must bring its own shape again.
    for (int down = 0; down < kMaxStrategy; ++down) step("BUT2");
    EXPECT_EQ(FePicture(strategy, "BAR1").shapeId(), "FR04"_id);
    FeList(strategy, "IGMT").setCursor(0);
    changed(strategy, "BTL2");
    EXPECT_EQ(FePicture(strategy, "BAR1").shapeId(), "FR01"_id) << "the first formation's -2";

    // Three steps right and three left, each row starting where the row before it ended. The rows
    // cannot be reordered, and the last one leaves tmstratg open for the checks of the cycle
    // button.
    const struct {
        const char* button;
        std::string_view from, to;
    } cycle[] = {{"BTR1", "tmstratg", "tmforma"},  {"BTR1", "tmforma", "tmpositn"}, {"BTR1", "tmpositn", "tmstratg"},
                 {"BTL1", "tmstratg", "tmpositn"}, {"BTL1", "tmpositn", "tmforma"}, {"BTL1", "tmforma", "tmstratg"}};
    for (const auto& c : cycle) {
        SCOPED_TRACE(c.from);
        ASSERT_EQ(FE_currentscreenname(), c.from);
        activate(*FE_currentscreen(), c.button);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), c.to);
    }
    // The cycle button goes on with its first param and back with its second; others do nothing.
    for (const auto& [param, to] :
         {std::pair{0, "tmstratg"}, {1, "tmforma"}, {2, "tmstratg"}, {2, "tmpositn"}, {1, "tmstratg"}}) {
        SCOPED_TRACE(param);
        // Starting on tmstratg, param 0 stays there, 1 goes on to tmforma, 2 comes back to
        // tmstratg, a second 2 goes back round to tmpositn, and 1 goes on to tmstratg.
        FE_sendscreen(FE_currentscreen(), FeMsg::Activated, FEOBJ_find(*FE_currentscreen(), "FORM"), param);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), to);
    }
    // The menu's tactics button opens the screen visited last.
    activate(*FE_currentscreen(), "IC03");
    frames(2);
    ASSERT_EQ(FE_currentscreenname(), "tmmenu");
    // The same button opened tmforma at the start of the case. It must open tmstratg now, because
    // that was the screen accepted just before.
    activate(*FE_currentscreen(), "IGMS");
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "tmstratg");
}

// On the positions screen the list and the pitch point at each other: a row lights its place, a place marks its row.
TEST_F(TeamScreens, ThePositionsListAndThePitchFollowEachOther) {
    ASSERT_NE(chooseFourFourTwoAtHome(), kNoTeamId);
    FEScreen& menu = openFrom("tmmenu");
    activate(menu, "IGMS");
    FEScreen& formation = after(menu);
    activate(formation, "BTR1");
    FEScreen& positions = after(formation);
    ASSERT_EQ(positions.name, "tmpositn");
    const FeList list(positions, "LST1");
    ASSERT_GE(list.count(), 10);
    // The cursor is moved to row 3 and reported, after which the controller's current row and the
    // lit place on the pitch have to agree.
    list.setCursor(3);
    changed(positions, "LST1");
    const PlayListRow* row = TMLIST_currentrow(*TMSCR_state().controller);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(FePitch(positions, "FELD").selectedSlot(), row->position);
    // The place is copied before the cursor moves away. Sending it from the pitch with the list on
    // row 0 then has to bring the cursor back to row 3, which shows that the pitch moved it.
    const int32_t place = row->position;
    list.setCursor(0);
    changed(positions, "FELD", place);
    EXPECT_EQ(list.cursor(), 3);
    EXPECT_TRUE(list.hasStatus(3, FeItemStatus::Depressed));
}

// The squad lists of the team screens name a player with his initial and a point, where he has an initial.
TEST_F(TeamScreens, SquadListsNameAPlayerWithHisInitialOnlyWhereHeHasOne) {
    const TeamId team = chooseFourFourTwoAtHome();
    ASSERT_NE(team, kNoTeamId);
    OPTIONS_setgamemode(GameMode::None);
    const KddbTeamInfo info = KDDB_getteaminfo(team).value();
    // How to reach each squad list and which of its columns holds the names.
    const struct {
        const char* button;  // of the team menu
        const char* screen;
        int32_t column;
    } lists[] = {{"IGMS", "tmpositn", 1}, {"STRT", "tmstart", 1}};
    // A letter gives the prefix "Q." with no space after it; a blank and a zero byte both count as
    // having no initial and give the bare name.
    for (const auto& [initial, prefix] : {std::pair{'Q', "Q."}, {' ', ""}, {'\0', ""}}) {
        SCOPED_TRACE(int(initial));
        std::vector<std::string> expected;
        // Writes the same initial to every player of the team before a screen is opened, because
        // the lists take their names from the database. The expected names are collected on the
        // way.
        for (const PlayerId id : info.players()) {
            KddbPlayerInfo player = KDDB_getplayer(id).value();
            player.initial = initial;
            ASSERT_TRUE(KDDB_putplayer(player, id));
            expected.push_back(prefix + std::string(player.name.view()));
        }
        for (const auto& list : lists) {
            SCOPED_TRACE(list.screen);
            FEScreen& menu = openFrom("tmmenu");
            activate(menu, list.button);
            // The menu's tactics button leads to the formation first, so the positions are one
            // further step to the right. The line-up opens straight from its own button.
            if (std::string_view(list.screen) == "tmpositn") activate(after(menu), "BTR1");
            FEScreen& shown = after(menu);
            ASSERT_EQ(shown.name, list.screen);
            const FeList names(shown, "LST1");
            ASSERT_GE(names.count(), 10);
            for (int32_t row = 0; row < names.count(); ++row) {
                // The screen's order of rows differs from that of the squad, so each row is looked
                // for among the expected names and not compared by position.
                EXPECT_THAT(expected, testing::Contains(names.cellText(row, list.column))) << row;
            }
        }
    }
}

// A changed formation of a team without a record of its own needs a free one to be kept.
TEST_F(TeamScreens, AcceptingAChangeWhenTheSheetsAreFullSaysSoAndStays) {
    const TeamId team = chooseFourFourTwoAtHome();
    ASSERT_NE(team, kNoTeamId);
    KddbList& sheets = KDDB_list(KddbListId::TeamSheets);
    // The case rests on the team having no record of its own: with one, the change would need no
    // free place and no message would come.
    ASSERT_FALSE(KDDB_listfind(sheets, static_cast<uint16_t>(team)).has_value());
    // Leaves no free place by lowering the capacity to the present count, and keeps the old
    // capacity, which the last line of the case puts back.
    const int capacity = std::exchange(sheets.capacity, sheets.count);
    FEScreen& menu = openFrom("tmmenu");
    activate(menu, "IGMS");
    FEScreen& formation = after(menu);
    activate(formation, "IC03");
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "tmmenu") << "nothing changed, nothing to keep";
    // This time a change is made before accepting, so a new record is needed and there is no place
    // for it.
    activate(*FE_currentscreen(), "IGMS");
    FEScreen& again = after(*FE_currentscreen());
    FeList(again, "TXT6").setCursor(5);
    changed(again, "BTN1");
    activate(again, "IC03");
    frames(2);
    ASSERT_TRUE(FE_hasoverlay());
    // The screen at the bottom of the stack is still the formation, with the box above it as the
    // current one.
    EXPECT_EQ(FE_screenat(0).name, "tmforma");
    // LIN1 holds the first line of a wrapped message, so the text shown is compared with the
    // beginning of the full string. The check that it is not empty matters, since every string
    // starts with an empty one.
    const std::string_view said = FeWidget(*FE_currentscreen(), "LIN1").text();
    EXPECT_FALSE(said.empty());
    EXPECT_TRUE(std::string_view(KDLG_text(LangString::ChangedTeamsFull)).starts_with(said)) << said;
    // The refused change has not reached the database.
    EXPECT_TRUE(playsFourFourTwo(team));
    // Answers the box, after which the formation screen is current again with its edit still in
    // place, as the later accept shows.
    click(210, 290);
    frames(2);
    ASSERT_FALSE(FE_hasoverlay());

    sheets.capacity = sheets.count + 1;  // room for just this one
    activate(*FE_currentscreen(), "IC03");
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
    EXPECT_FALSE(playsFourFourTwo(team));
    // The one free place went to this team's record, so the list is full once more.
    EXPECT_EQ(KDDB_listspace(sheets), 0);

    // Its record is there now, and a full list keeps taking its changes.
    activate(*FE_currentscreen(), "IGMS");
    FEScreen& third = after(*FE_currentscreen());
    // Back to four defenders, to have a change again. It goes into the record that exists, so a
    // list without space does not stand in its way.
    FeList(third, "TXT6").setCursor(4);
    changed(third, "BTN1");
    activate(third, "IC03");
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
    EXPECT_EQ(KDDB_getteamsheet(team)->sets[0].style.defenders, 4);
    sheets.capacity = capacity;
}

// Save waits for a change, and a team's reset and marker for a record of its own; forgetting it takes both away.
TEST_F(TeamScreens, TheMenuOffersASaveAfterAChangeAndAResetOnlyForAStoredTeam) {
    // The changed flag belongs to state that outlives a screen, so it is cleared before the case
    // and again at its end.
    TMSCR_clearchanged();
    const TeamId team = chooseFourFourTwoAtHome();
    ASSERT_NE(team, kNoTeamId);
    KddbList& sheets = KDDB_list(KddbListId::TeamSheets);
    ASSERT_FALSE(KDDB_listfind(sheets, static_cast<uint16_t>(team)).has_value());
    // Both helpers ask the screen that is current when they are called, as the case leaves the
    // menu and comes back to it.
    const auto offered = [](std::string_view id) { return FeWidget(*FE_currentscreen(), id).enabled(); };
    const auto marked = [] { return FeWidget(*FE_currentscreen(), "TSAV").shown(); };
    FEScreen& menu = openFrom("tmmenu");
    EXPECT_FALSE(offered("IC05")) << "nothing changed yet";
    // IC14 forgets the sheets of all teams, so it depends on whether any record exists and not on
    // the team shown.
    EXPECT_EQ(offered("IC14"), sheets.count > 0);
    EXPECT_FALSE(offered("RSTT"));
    EXPECT_FALSE(marked());
    changed(menu, "TEAM", 1);
    EXPECT_TRUE(FeWidget(menu, "LEAG").focused()) << "outside a competition the team list hands back to the league";

    activate(menu, "IGMS");
    FEScreen& formation = after(menu);
    FeList(formation, "TXT6").setCursor(5);
    changed(formation, "BTN1");
    activate(formation, "IC03");
    frames(2);
    ASSERT_EQ(FE_currentscreenname(), "tmmenu");
    EXPECT_TRUE(offered("IC05"));
    EXPECT_TRUE(offered("IC14"));
    EXPECT_TRUE(offered("RSTT"));
    EXPECT_TRUE(marked());

    // The reset asks first; the click answers yes. After it the team has its original 4-4-2 again
    // because the record is gone, not because a new one was written.
    activate(*FE_currentscreen(), "RSTT");
    frames();
    click(210, 290);
    frames(2);
    EXPECT_FALSE(KDDB_listfind(sheets, static_cast<uint16_t>(team)).has_value());
    EXPECT_TRUE(playsFourFourTwo(team));
    EXPECT_FALSE(offered("RSTT"));
    EXPECT_FALSE(marked());
    EXPECT_TRUE(offered("IC05")) << "forgetting is a change to save";
    // RSTA follows the list of transfers, which forgetting a formation does not touch.
    EXPECT_EQ(offered("RSTA"), KDDB_list(KddbListId::Transfers).count > 0);
    activate(*FE_currentscreen(), "IC14");
    frames();
    click(210, 290);
    frames(2);
    EXPECT_EQ(sheets.count, 0);
    EXPECT_FALSE(offered("IC14")) << "nothing left to forget";
    activate(*FE_currentscreen(), "IC05");
    frames();
    click(210, 290);  // yes, and the notice that it is saved
    frames(2);
    EXPECT_FALSE(TMSCR_state().changed);
    EXPECT_FALSE(offered("IC05")) << "saved, so nothing to save";
    TMSCR_clearchanged();
}

// In a competition the league is fixed: its arrows go, the league list hands the focus on, and the menu saves nothing.
TEST_F(TeamScreens, ACompetitionFixesTheLeagueAndOffersNoSave) {
    // Accepting a friendly sets up both parts of a competition, the game mode and a built match,
    // before the menu is opened.
    FEScreen& teams = openFrom("fteam");
    FE_sendscreen(&teams, FeMsg::Accept);
    frames(2);
    ASSERT_EQ(OPTIONS_current().gameMode, GameMode::Friendly);
    // Sets the flag that would enable the save button outside a competition, so the disabled
    // button below can be put down to the game mode.
    TMSCR_state().changed = true;
    FE_gotoscreen("tmmenu");
    frames();
    FEScreen& menu = *FE_currentscreen();
    ASSERT_EQ(menu.name, "tmmenu");
    EXPECT_FALSE(FeWidget(menu, "BTL1").shown());
    EXPECT_FALSE(FeWidget(menu, "BTR1").shown());
    EXPECT_FALSE(FeWidget(menu, "IC05").enabled()) << "even after a change";
    // The focus arriving on the league list is passed on to the teams, the opposite of what
    // happens outside a competition.
    FE_sendscreen(&menu, FeMsg::Focus, FEOBJ_find(menu, "LEAG"), 1);
    EXPECT_TRUE(FeWidget(menu, "TEAM").focused());
    TMSCR_clearchanged();
}

// In a competition the menu lists the competition's teams, starting from the player's; a competition of one's own
// offers transfers only when its teams are clubs.
TEST_F(TeamScreens, ACompetitionsMenuListsItsTeamsAndTransfersOnlyClubs) {
    // Takes the first four teams of a group and makes the third of them the player's. Not choosing
    // the first matters: a menu that simply started at the top of its list would otherwise pass.
    const auto ownLeague = [](GroupId group) {
        TournDescription shape{.kind = TournKind::CustomLeague, .teamCount = 4, .startMonth = 8, .meetings = 2};
        std::ranges::copy_n(KDDB_groupteams(group).begin(), shape.teamCount, shape.teams.begin());
        shape.userTeamCount = 1;
        shape.userTeams[0] = shape.teams[2];
        return shape;
    };
    struct Case {
        const char* name;
        GameMode mode;
        TournDescription description;
        int32_t teams;
        bool transfers;
    };
    // Reuses the league's teams and turns it into a knock-out cup with single-leg ties, so the cup
    // differs from the league in its form and not in its teams.
    TournDescription nationalCup = ownLeague(kNationalTeamsGroup);
    nationalCup.kind = TournKind::CustomCup;
    nationalCup.shape = CustomShape::KnockOut;
    nationalCup.tieLegs = nationalCup.finalLegs = 1;
    // The first and third cases share mode and form and differ in the group, which ties the
    // transfer button to the kind of teams. The second shows that a cup follows the same rule.
    const Case cases[] = {
        {"an own league of national teams", GameMode::CustomLeague, ownLeague(kNationalTeamsGroup), 4, false},
        {"an own cup of national teams", GameMode::CustomCup, nationalCup, 4, false},
        {"an own league of clubs", GameMode::CustomLeague, ownLeague(kSuperLeagueGroup), 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OPTIONS_setgamemode(c.mode);
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), c.description));
        FEScreen& menu = openFrom("tmmenu");
        EXPECT_EQ(FeList(menu, "TEAM").count(), c.teams);
        EXPECT_EQ(TMLIST_current(*TMSCR_state().controller).team, c.description.userTeams[0]);
        EXPECT_EQ(FeWidget(menu, "BTL3").shown(), c.teams > 1);
        EXPECT_EQ(FeWidget(menu, "BTL4").shown(), c.teams > 1);
        EXPECT_EQ(FeWidget(menu, "TRAN").enabled(), c.transfers);
        // Leaves the family, so that the shared state is given back and the next case's menu
        // builds its team list from the new tournament.
        activate(menu, "IC03");
        frames(2);
    }
    OPTIONS_setgamemode(GameMode::None);
}

// The screens of the family share the team chosen in the menu; leaving the family forgets it.
TEST_F(TeamScreens, TheMenusTeamStaysForItsScreensAndTheNextVisitStartsFromTheHomeSide) {
    FEScreen& menu = openFrom("tmmenu");
    // Kept to compare the address later: the formation screen and the menu after it must work with
    // this same controller, not with a new one that happens to show the same team.
    const TeamListController* controller = TMSCR_state().controller;
    ASSERT_NE(controller, nullptr);
    const TeamId home = TMLIST_current(*controller).team;
    EXPECT_EQ(home, FESETUP_team(0));
    const FeList teams(menu, "TEAM");
    ASSERT_GT(teams.count(), 1);
    // Picks whichever of the first two rows is not current, so the team really changes.
    teams.setCursor(teams.cursor() == 0 ? 1 : 0);
    changed(menu, "BTL4");
    const TeamId chosen = TMLIST_current(*controller).team;
    ASSERT_NE(chosen, home);

    activate(menu, "IGMS");
    FEScreen& formation = after(menu);
    ASSERT_EQ(formation.name, "tmforma");
    activate(formation, "IC03");
    FEScreen& back = after(formation);
    ASSERT_EQ(back.name, "tmmenu");
    EXPECT_EQ(TMSCR_state().controller, controller);
    EXPECT_EQ(TMLIST_current(*TMSCR_state().controller).team, chosen);

    // From here on the pointer held above must not be used, because leaving the menu gives the
    // controller back. The checks below read the state again instead.
    activate(back, "IC03");
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "test");
    EXPECT_FALSE(TMSCR_state().created);
    EXPECT_EQ(TMSCR_state().controller, nullptr);
    openFrom("tmmenu");
    ASSERT_NE(TMSCR_state().controller, nullptr);
    EXPECT_EQ(TMLIST_current(*TMSCR_state().controller).team, home);
}

TEST_F(TeamScreens, CancellingAChangedFormationAsksAndDropsIt) {
    const TeamId team = chooseFourFourTwoAtHome();
    ASSERT_NE(team, kNoTeamId);
    FEScreen& menu = openFrom("tmmenu");
    activate(menu, "IGMS");
    FEScreen& formation = after(menu);
    FeList(formation, "TXT6").setCursor(3);
    changed(formation, "BTN1");
    // Back on a changed screen opens a question and leaves the screen where it is; the yes that is
    // clicked then goes to the menu without writing to the database.
    FE_sendscreen(&formation, FeMsg::Back);
    frames();
    EXPECT_TRUE(FE_hasoverlay()) << "a change is not dropped without asking";
    click(210, 290);
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
    EXPECT_TRUE(playsFourFourTwo(team));
}

TEST_F(TeamScreens, AnExchangedSubstituteStartsTheNextMatch) {
    const TeamId team = chooseFourFourTwoAtHome();
    ASSERT_NE(team, kNoTeamId);
    OPTIONS_setgamemode(GameMode::None);
    FEScreen& menu = openFrom("tmmenu");
    activate(menu, "STRT");
    FEScreen& lineUp = after(menu);
    ASSERT_EQ(lineUp.name, "tmstart");

    TeamListController& controller = *TMSCR_state().controller;
    // -1 stands for "not found yet", so the first fitting row of each role is kept and the ASSERTs
    // below catch a squad without one.
    int32_t starter = -1;
    int32_t substitute = -1;
    for (int32_t shown = 0; shown < TMLIST_showncount(controller); ++shown) {
        const PlayListRow& row = *TMLIST_shownrow(controller, shown);
        // Players marked unavailable are passed over, and so is the goalkeeper, which leaves an
        // ordinary exchange between an outfield starter and a substitute.
        if (row.unavailable.bits != 0) continue;
        if (row.role == SquadRole::Starter && row.position != kGoalkeeperPlace && starter < 0) starter = shown;
        if (row.role == SquadRole::Substitute && substitute < 0) substitute = shown;
    }
    ASSERT_GE(starter, 0);
    ASSERT_GE(substitute, 0);
    // The ids are noted before the exchange, since afterwards the same rows may hold other
    // players.
    const PlayerId starterId = TMLIST_shownrow(controller, starter)->player.id;
    const PlayerId substituteId = TMLIST_shownrow(controller, substitute)->player.id;
    const FeList players(lineUp, "LST1");
    players.setCursor(starter);
    FE_sendscreen(&lineUp, FeMsg::Focus, players.object(), 0);
    EXPECT_EQ(FePitch(lineUp, "FELD").selectedSlot(), TMLIST_shownrow(controller, starter)->position)
        << "a starter chosen first shows where he plays";
    players.setCursor(substitute);
    // Focus with 0 chooses a row, so the starter and the substitute are both chosen by now; the
    // Changed message then carries out the exchange.
    FE_sendscreen(&lineUp, FeMsg::Focus, players.object(), 0);
    FE_sendscreen(&lineUp, FeMsg::Changed, players.object(), 0);
    // Finds the player by id wherever he stands after the exchange. One who is no longer listed
    // counts as a reserve, which fails both checks below.
    const auto roleOf = [&](PlayerId player) {
        for (int32_t shown = 0; shown < TMLIST_showncount(controller); ++shown) {
            if (TMLIST_shownrow(controller, shown)->player.id == player)
                return TMLIST_shownrow(controller, shown)->role;
        }
        return SquadRole::Reserve;
    };
    EXPECT_EQ(roleOf(substituteId), SquadRole::Starter);
    EXPECT_EQ(roleOf(starterId), SquadRole::Substitute);

    // Accepts the line-up and then the menu, so the new line-up is in the database before a match
    // is built from it.
    activate(lineUp, "IC03");
    FEScreen& menuAgain = after(lineUp);
    ASSERT_EQ(menuAgain.name, "tmmenu");
    activate(menuAgain, "IC03");
    frames(2);

    // The team was put on the home side at the beginning, so a friendly built from the first pair
    // has it as side 0, and TOURN_startmatch fills matchsettings from it.
    OPTIONS_setgamemode(GameMode::Friendly);
    TEAMSEL_creatematch(false);
    TOURN_startmatch();
    const MatchSide& home = matchsettings.sides[0];
    ASSERT_EQ(home.team.id, team);
    // A slot refers to its player in two ways. In a resolved sheet it is an index into the side's
    // squad, checked against squadsize before use: 3 means home.players[3]. Otherwise it is the
    // player's id itself. Unused slots are skipped in both cases.
    const auto startsFor = [&](PlayerId player) {
        const TacticSet& set = home.sheet.sets[home.sheet.currentSet];
        return std::ranges::any_of(set.slots, [&](const FormationSlot& slot) {
            if (!slot.used) return false;
            return home.sheet.resolved ? slot.player < home.squadsize && home.players[slot.player].id == player
                                       : slot.player == player;
        });
    };
    EXPECT_TRUE(startsFor(substituteId));
    EXPECT_FALSE(startsFor(starterId));
}

TEST_F(TeamScreens, ListsANameThatDoesNotFitByAShorterOne) {
    FEScreen& screen = openFrom("fteam");
    const KddbTeamInfo home = *KDDB_getteaminfo(215);
    struct Case {
        float width;
        std::string_view shown;
    };
    // The fixture's font is 8 pixels a character.
    for (const Case& c : {Case{256.f, home.fullName.view()},
                          Case{8.f * static_cast<float>(home.middleName.view().size()), home.middleName.view()},
                          Case{8.f * static_cast<float>(home.shortName.view().size()), home.shortName.view()}}) {
        SCOPED_TRACE(c.width);
        // A separate controller is laid over the lists of the open screen for each width, and
        // freed before the next one takes the same lists.
        TeamListController* list =
            TMLIST_create(screen, "LI02", "LI01", "FLG1", 37, 215, TeamListKind::Groups, nullptr, false, c.width);
        ASSERT_NE(list, nullptr);
        const FeList teams(screen, "LI01");
        EXPECT_EQ(teams.cellText(teams.cursor()), c.shown);
        EXPECT_EQ(TMLIST_current(*list).team, 215);
        TMLIST_free(list);
    }
}

TEST_F(TeamScreens, KickTakersKeepFivePenaltyTakersApart) {
    ASSERT_NE(chooseFourFourTwoAtHome(), kNoTeamId);
    OPTIONS_setgamemode(GameMode::None);
    FEScreen& menu = openFrom("tmmenu");
    activate(menu, "KICK");
    FEScreen& kickers = after(menu);
    ASSERT_EQ(kickers.name, "tmkickrs");
    const FeList players(kickers, "LST1");
    EXPECT_EQ(players.count(), 11) << "only the starters take kicks";
    // An assignment takes two steps in this order: the row of the bar is chosen, then the player
    // for it. The 1 in both messages means a choice, while the 0 used further down means a move.
    const auto assign = [&](std::string_view bar, int32_t barRow, int32_t playerRow) {
        FeList(kickers, bar).setCursor(barRow);
        changed(kickers, bar, 1);
        players.setCursor(playerRow);
        changed(kickers, "LST1", 1);
    };
    const auto barText = [&](std::string_view bar, int32_t row) { return FeList(kickers, bar).cellText(row); };

    // The player of row 3 takes the first penalty; offering him the second must leave that row's
    // earlier taker in place, which is why its text is noted first.
    assign("BRS2", 0, 3);
    const std::string taker = barText("BRS2", 0);
    const std::string secondTaker = barText("BRS2", 1);
    ASSERT_FALSE(taker.empty());
    assign("BRS2", 1, 3);
    EXPECT_EQ(barText("BRS2", 1), secondTaker) << "the same player may not take two penalties";
    assign("BARS", 0, 3);
    assign("BARS", 1, 3);
    EXPECT_EQ(barText("BARS", 0), taker);
    EXPECT_EQ(barText("BARS", 1), taker) << "he may take every corner and free kick";
    // After the assignments the marks of the chosen rows have to be gone from both bars and from
    // the list of players.
    for (const std::string_view bar : {"BARS", "BRS2", "LST1"}) {
        for (int32_t item = 0; item < FeList(kickers, bar).count(); ++item) {
            EXPECT_FALSE(FeList(kickers, bar).hasStatus(item, FeItemStatus::Depressed)) << "nothing stays chosen";
        }
    }

    // A move off the last set-piece row goes down to the penalties, and one off their first row back up.
    FeList(kickers, "BARS").setCursor(FeList(kickers, "BARS").count() - 1);
    changed(kickers, "BARS", 0);
    EXPECT_TRUE(FeWidget(kickers, "BRS2").focused());
    FeList(kickers, "BRS2").setCursor(0);
    changed(kickers, "BRS2", 0);
    EXPECT_TRUE(FeWidget(kickers, "BARS").focused());
}

TEST_F(TeamScreens, TwoSubstitutesCannotBeExchanged) {
    ASSERT_NE(chooseFourFourTwoAtHome(), kNoTeamId);
    OPTIONS_setgamemode(GameMode::None);
    FEScreen& menu = openFrom("tmmenu");
    activate(menu, "STRT");
    FEScreen& lineUp = after(menu);
    TeamListController& controller = *TMSCR_state().controller;
    std::vector<int32_t> substitutes;
    for (int32_t shown = 0; shown < TMLIST_showncount(controller); ++shown) {
        if (TMLIST_shownrow(controller, shown)->role == SquadRole::Substitute) substitutes.push_back(shown);
    }
    ASSERT_GE(substitutes.size(), 2u);
    const FeList players(lineUp, "LST1");
    // The order of the whole list is noted, so that an exchange anywhere in it would show and not
    // just one between the two chosen rows.
    std::vector<PlayerId> before;
    for (int32_t shown = 0; shown < TMLIST_showncount(controller); ++shown) {
        before.push_back(TMLIST_shownrow(controller, shown)->player.id);
    }
    // Choosing two different rows is what normally prepares an exchange; here both are
    // substitutes, so the Changed message after it must do nothing.
    for (const int32_t row : {substitutes[0], substitutes[1]}) {
        players.setCursor(row);
        FE_sendscreen(&lineUp, FeMsg::Focus, players.object(), 0);
    }
    FE_sendscreen(&lineUp, FeMsg::Changed, players.object(), 0);
    for (int32_t shown = 0; shown < TMLIST_showncount(controller); ++shown) {
        EXPECT_EQ(TMLIST_shownrow(controller, shown)->player.id, before[shown]);
    }
    EXPECT_FALSE(TMFORM_changed().changed);

    // A row chosen twice is chosen no more.
    players.setCursor(substitutes[0]);
    // The refused exchange must have let go of both rows: were this one still chosen, the message
    // would release it here and not mark it.
    FE_sendscreen(&lineUp, FeMsg::Focus, players.object(), 0);
    EXPECT_TRUE(players.hasStatus(substitutes[0], FeItemStatus::Depressed));
    EXPECT_EQ(FePitch(lineUp, "FELD").selectedSlot(), kNoPitchSlot) << "a substitute has no place on the pitch";
    FE_sendscreen(&lineUp, FeMsg::Focus, players.object(), 0);
    EXPECT_FALSE(players.hasStatus(substitutes[0], FeItemStatus::Depressed));
}

}  // namespace

// The editor's marks of unsaved teams and players, which these screens never set.
void EDITOR_clearunsaved() {}
