#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/record_list.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"
#include "game/data/database/transfers.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/resources.h"
#include "game/fe/core/screen.h"
#include "game/screens/editor/editor_model.h"
#include "game/screens/editor/editor_screens.h"
#include "game/screens/editor/result_debugger.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_management.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/core/text_format.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr TeamId kKingsmere = 215;  // the default home side
constexpr TeamId kValdoro = 140;    // the default away side

struct Editors : FrontEndTest {
    Editors() {
        writeText("teamedit/teamedit.lay", "[Screen]\n" + teamEditorLayout());
        writeText("plyredit/plyredit.lay", "[Screen]\n" + playerEditorLayout());
        writeText("tmtranfr/tmtranfr.lay", "[Screen]\n" + transfersLayout());
        for (const char* other : {"matchsel", "tmmenu"}) addScreen(other, layoutBackdrop());
        TEAMEDIT_register();
        PLYREDIT_register();
        TRANSFERS_register();
        // The database and the editor outlive a case: each starts from the shipped teams and players, as saved.
        FESETUP_reset();
        for (const KddbListId custom : {KddbListId::CustomTeams, KddbListId::CustomPlayers}) {
            KDDB_listclear(KDDB_list(custom));
            KDDB_listcommit(KDDB_list(custom));
        }
        EDITOR_state().unlimited = false;
    }

    FEScreen& show(std::string_view name) {
        FE_gotoscreen(name);
        frames();
        return *FE_currentscreen();
    }
    void send(FEScreen& screen, FeMsg kind, FeName sender, int32_t value = 0) {
        FE_sendscreen(&screen, kind, FEOBJ_find(screen, sender), value);
        frames();
    }
    static FeList list(FeName id) { return FeList(*FE_currentscreen(), id); }
    // Answers the box on top with its first button.
    void answerYes() {
        ASSERT_TRUE(FE_hasoverlay());
        click(210, 290);
        frames();
    }
};

TEST_F(Editors, AKitColourChangeKeepsATeamNameOfSeventeenCharacters) {
    FEScreen& editor = show("teamedit");
    ASSERT_EQ(EDITOR_state().team, kKingsmere);
    const KddbTeamInfo before = KDDB_getteaminfo(kKingsmere).value();
    ASSERT_NE(before.homeKit.shirtColours[1], before.awayKit.shirtColours[1]);
    const std::string name = "Kingsmere Wander.";  // 17 characters, the most a custom team holds
    FeEditField(editor, "TMNM").setText(name);
    send(editor, FeMsg::Changed, "TMNM", 0);
    ASSERT_EQ(KDDB_getteaminfo(kKingsmere)->fullName.view(), name);
    EXPECT_EQ(KDDB_getteaminfo(kKingsmere)->awayKit.shirtColours, before.awayKit.shirtColours) << "each kit kept";

    // Shown again, the field holds only its first characters; that must not become the name.
    send(editor, FeMsg::Changed, "BTL2");
    EXPECT_EQ(FeEditField(editor, "TMNM").text(), "Kingsmere");  // its first ten characters, as the field gives them
    list("CL01").setCursor(5);
    send(editor, FeMsg::Changed, "ARRR");
    const KddbTeamInfo stored = KDDB_getteaminfo(kKingsmere).value();
    EXPECT_EQ(stored.homeKit.shirtColours[0], 5);
    EXPECT_EQ(stored.fullName.view(), name);
    for (const int style : {1, 0}) {
        list("PL01").setCursor(style);
        send(editor, FeMsg::Changed, "AR06");
        EXPECT_EQ(KDDB_getteaminfo(kKingsmere)->homeKit.shirtPattern, style) << "the first style too";
    }
    send(editor, FeMsg::Changed, "TMNM", 0);  // Enter on the cut text changes nothing
    EXPECT_EQ(KDDB_getteaminfo(kKingsmere)->fullName.view(), name);
}

TEST_F(Editors, BackingOutOfAChangedTeamAsksAndRevertsIt) {
    FEScreen& editor = show("teamedit");
    const KddbTeamInfo before = KDDB_getteaminfo(kKingsmere).value();
    send(editor, FeMsg::Activated, "IC02");
    EXPECT_EQ(FE_currentscreenname(), "matchsel") << "nothing changed, so no question";

    FEScreen& again = show("teamedit");
    list("CL02").setCursor(7);
    send(again, FeMsg::Changed, "AR02");
    EXPECT_TRUE(FeWidget(again, "IC05").enabled());
    send(again, FeMsg::Activated, "IC02");
    answerYes();
    EXPECT_EQ(FE_currentscreenname(), "matchsel");
    EXPECT_EQ(KDDB_getteaminfo(kKingsmere).value(), before);
}

// Once the list is saved, its changes are no longer the visit's to forget; a failed save leaves them so.
TEST_F(Editors, BackingOutAfterASaveKeepsTheSavedTeamWithoutAsking) {
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved ? "saved" : "the save failed");
        FEScreen& editor = show("teamedit");
        list("CL02").setCursor(saved ? 7 : 8);
        send(editor, FeMsg::Changed, "AR02");
        EXPECT_TRUE(EDITOR_state().teamsUnsaved && !EDITOR_state().playersUnsaved) << "the teams are unsaved";
        const KddbTeamInfo edited = KDDB_getteaminfo(kKingsmere).value();
        FE_sendscreen(&editor, FeMsg::Saved, saved ? 0 : 1);
        frames();
        EXPECT_EQ(EDITOR_state().teamsUnsaved, !saved);
        send(editor, FeMsg::Activated, "IC02");
        if (saved) {
            EXPECT_FALSE(FE_hasoverlay());
            EXPECT_EQ(FE_currentscreenname(), "matchsel");
            EXPECT_EQ(KDDB_getteaminfo(kKingsmere).value(), edited);
        } else {
            EXPECT_TRUE(FE_hasoverlay()) << "the unsaved change is still asked about";
            answerYes();
            EXPECT_EQ(FE_currentscreenname(), "matchsel");
        }
    }
}

// The stadium list shows every stadium once; a stadium's code and its row lead to each other.
TEST(StadiumRows, ShowEachStadiumOnceWhereItsCodeLeads) {
    std::vector<int> rows;
    for (int code = 0; code < kStadiumCodeCount; ++code) {
        rows.push_back(EDITOR_stadiumrow(code));
        EXPECT_EQ(EDITOR_stadiumcode(rows.back()), code);
    }
    std::ranges::sort(rows);
    EXPECT_EQ(rows.front(), 0);
    EXPECT_EQ(std::ranges::adjacent_find(rows), rows.end());
    EXPECT_EQ(rows.back(), kStadiumCodeCount - 1);
    EXPECT_EQ(std::pair(EDITOR_stadiumrow(5), EDITOR_stadiumrow(18)), std::pair(0, 1)) << "the first two of the list";
}

struct PlayerPoints : Editors {
    PlayerSkills skills() { return KDDB_getplayer(EDITOR_state().player).value().skills; }
    void stepAttribute(FEScreen& screen, int row, int by) {
        const FeList attribute = list(row < 9 ? formattext("TXT%d", row + 1) : std::string("TX10"));
        attribute.send(by > 0 ? FeMsg::CursorRight : FeMsg::CursorLeft);
        send(screen, FeMsg::Changed, formattext("AR%02d", 15 + 2 * row + (by > 0)));
    }
};

TEST_F(PlayerPoints, WithAllPointsSpentNoSkillCanBeRaised) {
    FEScreen& editor = show("plyredit");
    const PlayerId player = EDITOR_state().player;
    ASSERT_NE(player, kNoPlayerId);
    ASSERT_EQ(EDITOR_state().remainingPoints, 0) << "a shipped player has spent all his points";
    const PlayerSkills start = KDDB_getplayer(player)->skills;
    const PlayerSkill speed = EDITOR_attributeskill(0);
    const PlayerSkill power = EDITOR_attributeskill(1);
    ASSERT_GT(start[speed], 0);
    ASSERT_LT(start[power], kMaxPlayerSkill);

    for (int row = 0; row < kAttributeRows; ++row) stepAttribute(editor, row, +1);
    EXPECT_EQ(skills(), start) << "no row can be raised";

    stepAttribute(editor, 0, -1);
    EXPECT_EQ(skills()[speed], start[speed] - 1);
    EXPECT_EQ(EDITOR_state().remainingPoints, 1);
    stepAttribute(editor, 1, +1);
    EXPECT_EQ(skills()[power], start[power] + 1);
    EXPECT_EQ(EDITOR_state().remainingPoints, 0);
    stepAttribute(editor, 1, +1);
    EXPECT_EQ(skills()[power], start[power] + 1);

    // The hidden name lifts the cap.
    FeEditField(editor, "PLNM").setText("MOLTRIX");
    send(editor, FeMsg::Changed, "PLNM", 1);
    stepAttribute(editor, 1, +1);
    EXPECT_EQ(skills()[power], std::min<int>(start[power] + 2, kMaxPlayerSkill));
}

// Each of the twenty arrows of the attributes page steps its own row, the first of a pair down and the second up, the
// tenth row's pair as much as the first's: a point freed by lowering a row is spent again by raising it.
TEST_F(PlayerPoints, EachAttributeArrowStepsItsOwnRow) {
    FEScreen& editor = show("plyredit");
    const PlayerSkills start = skills();
    for (int row = 0; row < kAttributeRows; ++row) {
        SCOPED_TRACE(row);
        const PlayerSkill skill = EDITOR_attributeskill(row);
        ASSERT_GT(start[skill], 0) << "the row can be lowered";
        stepAttribute(editor, row, -1);
        PlayerSkills lowered = start;
        lowered[skill] = static_cast<uint8_t>(start[skill] - 1);
        EXPECT_EQ(skills(), lowered) << "AR" << 15 + 2 * row << " lowers this row and no other";
        stepAttribute(editor, row, +1);
        EXPECT_EQ(skills(), start) << "AR" << 16 + 2 * row << " raises it again";
    }
}

// Each arrow of the details page applies the list beside it, and the shirt number's arrows say which way to skip a
// number that a team-mate wears.
TEST_F(PlayerPoints, EachDetailArrowAppliesItsOwnList) {
    FEScreen& editor = show("plyredit");
    using Field = uint8_t (*)(const KddbPlayerInfo&);
    const struct {
        const char* arrow;
        const char* list;
        int count;
        Field field;
    } cases[] = {
        {"ARRR", "TEX1", 17, [](const KddbPlayerInfo& p) { return p.clubPosition; }},
        {"AR03", "TEX3", 14, [](const KddbPlayerInfo& p) { return p.appearance.hairStyle; }},
        {"AR06", "TEX4", 4, [](const KddbPlayerInfo& p) { return p.appearance.hairColour; }},
        {"AR07", "TEX5", 4, [](const KddbPlayerInfo& p) { return p.appearance.skin; }},
        {"AR10", "TEX6", 9, [](const KddbPlayerInfo& p) { return p.appearance.face; }},
        {"AR11", "TEX7", 7, [](const KddbPlayerInfo& p) { return p.appearance.facialHair; }},
    };
    ASSERT_TRUE(EDITOR_state().teamRecord.isClub);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arrow);
        const int wanted = (c.field(EDITOR_state().playerRecord) + 1) % c.count;
        list(c.list).setCursor(wanted);
        send(editor, FeMsg::Changed, c.arrow);
        EXPECT_EQ(c.field(EDITOR_state().playerRecord), wanted);
    }

    const auto taken = std::ranges::find_if(EDITOR_state().shirtNumbers, [](const auto& entry) {
        return entry.first != EDITOR_state().player && entry.second > 1 && entry.second < 99;
    });
    ASSERT_NE(taken, EDITOR_state().shirtNumbers.end());
    const int worn = taken->second;
    for (const auto& [arrow, further] : {std::pair{"AR01", -1}, {"AR02", +1}}) {
        SCOPED_TRACE(arrow);
        list("TEX2").setCursor(worn);
        send(editor, FeMsg::Changed, arrow);
        const int number = EDITOR_state().playerRecord.shirtNumber;
        EXPECT_NE(number, worn);
        EXPECT_EQ(number < worn, further < 0);
    }
}

// The league arrows bring the chosen league's clubs into the club list; the club arrows keep the league.
TEST_F(PlayerPoints, TheLeagueArrowsBringTheirLeaguesClubs) {
    FEScreen& editor = show("plyredit");
    const auto clubs = [] {
        std::vector<std::string> names;
        for (int32_t row = 0; row < list("TEAM").count(); ++row) names.push_back(list("TEAM").cellText(row));
        return names;
    };
    for (const auto& [arrow, step] : {std::pair{"BTR1", 1}, {"BTL1", -1}}) {
        SCOPED_TRACE(arrow);
        const std::vector<std::string> before = clubs();
        list("LEAG").setCursor(list("LEAG").cursor() + step);
        send(editor, FeMsg::Changed, arrow);
        EXPECT_NE(clubs(), before);
    }
}

struct Transfers : Editors {
    Transfers() { FESETUP_defaultteams(); }
    static std::array<KddbTeamInfo, 2> teams() {
        return {KDDB_getteaminfo(kKingsmere).value(), KDDB_getteaminfo(kValdoro).value()};
    }
    // Drags the first player of the left squad onto the right one, and says yes. The right squad takes the focus as
    // the pointer comes over it, and the row picked first stays picked.
    void moveFirstPlayer(FEScreen& screen) {
        list("LST1").setCursor(0);
        send(screen, FeMsg::Focus, "LST1");
        send(screen, FeMsg::Focus, "LST2");
        send(screen, FeMsg::Changed, "LST2", 0);
        answerYes();
    }
};

// The picked player is marked in his squad row and in his eleven attribute cells, and in no others; on either side.
struct TransfersPick : Transfers, testing::WithParamInterface<std::tuple<const char*, const char*, int>> {};

TEST_P(TransfersPick, APickedRowIsMarkedAcrossItsAttributesUntilTheDrop) {
    const auto [squad, table, row] = GetParam();
    FEScreen& screen = show("tmtranfr");
    list(squad).setCursor(row);
    send(screen, FeMsg::Focus, squad);
    const auto marked = [](FeName id, int32_t item) { return list(id).hasStatus(item, FeItemStatus::Depressed); };
    const int32_t first = row * kAttributeColumns;
    EXPECT_TRUE(marked(squad, row));
    EXPECT_FALSE(marked(squad, row - 1));
    EXPECT_EQ(std::tuple(marked(table, first - 1), marked(table, first), marked(table, first + 10),
                         marked(table, first + 11)),
              std::tuple(false, true, true, false));
    send(screen, FeMsg::Changed, squad, 0);
    EXPECT_FALSE(marked(squad, row) || marked(table, first) || marked(table, first + 10));
}

INSTANTIATE_TEST_SUITE_P(BothSides, TransfersPick,
                         testing::Values(std::tuple{"LST1", "LAT1", 1}, std::tuple{"LST2", "LAT2", 3}));

// Another team keeps the skill that was picked, on the first row of its squad.
TEST_F(Transfers, AnotherTeamKeepsThePickedAttributeColumn) {
    FEScreen& screen = show("tmtranfr");
    constexpr int32_t kColumn = 4;
    list("LAT1").setCursor(3 * kAttributeColumns + kColumn);
    send(screen, FeMsg::Changed, "BTR2");
    EXPECT_EQ(list("LAT1").cursor(), kColumn);
}

TEST_F(Transfers, BackingOutRestoresBothSquadsAndFundsAndGoingOnKeepsThem) {
    // A move made before the screen opened, and not yet kept, is not undone by backing out of it.
    const PlayerId earlier = KDDB_getteaminfo(kValdoro)->players().back();
    ASSERT_TRUE(KDDB_transferplayer(earlier, kValdoro, kKingsmere));
    const std::array<KddbTeamInfo, 2> atEntry = teams();

    FEScreen& screen = show("tmtranfr");
    moveFirstPlayer(screen);
    EXPECT_EQ(teams()[0].squadCount + 1, atEntry[0].squadCount);
    EXPECT_EQ(teams()[1].squadCount, atEntry[1].squadCount + 1);
    EXPECT_NE(teams()[1].balance, atEntry[1].balance);
    send(screen, FeMsg::Activated, "IC02");
    answerYes();
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
    EXPECT_EQ(teams(), atEntry);

    FEScreen& again = show("tmtranfr");
    moveFirstPlayer(again);
    const std::array<KddbTeamInfo, 2> moved = teams();
    send(again, FeMsg::Activated, "IC03");
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
    EXPECT_EQ(teams(), moved);
    EXPECT_TRUE(TMSCR_state().changed);
    EXPECT_EQ(KDDB_listrevert(KDDB_list(KddbListId::Transfers)), KDDB_list(KddbListId::Transfers).count);
    EXPECT_EQ(teams(), moved) << "going on keeps the moves";
}

// Kept moves take the moved players' records of the competition with them, but a friendly keeps no records to lose.
TEST_F(Transfers, KeepingMovesDropsTheMovedPlayersStatisticsOnlyInACompetition) {
    KDDB_createstats();
    for (const auto& [mode, dropped] : {std::pair{GameMode::None, 0}, {GameMode::League, 1}}) {
        SCOPED_TRACE(static_cast<int>(mode));
        OPTIONS_current().gameMode = mode;
        const KddbTeamInfo home = KDDB_getteaminfo(kKingsmere).value();
        const std::vector<PlayerId> squad(home.players().begin(), home.players().end());
        for (const PlayerId player : squad) {
            KddbPlayerStats stats{.team = kKingsmere, .goals = 1};
            ASSERT_TRUE(KDDB_putplayerstats(stats, player));
        }
        FEScreen& screen = show("tmtranfr");
        moveFirstPlayer(screen);
        send(screen, FeMsg::Activated, "IC03");
        EXPECT_EQ(FE_currentscreenname(), "tmmenu");
        EXPECT_EQ(std::ranges::count_if(squad, [](PlayerId player) { return !KDDB_hasplayerstats(player); }), dropped);
    }
    OPTIONS_current().gameMode = GameMode::None;
    KDDB_freestats();
}

// A squad row names a player with his initial and a point only where he has an initial.
TEST_F(Transfers, ASquadRowGivesTheInitialOnlyWhereThereIsOne) {
    const KddbTeamInfo home = KDDB_getteaminfo(kKingsmere).value();
    for (const auto& [initial, prefix] : {std::pair{'Q', "Q."}, {' ', ""}, {'\0', ""}}) {
        SCOPED_TRACE(int(initial));
        std::vector<std::string> expected;
        for (const PlayerId id : home.players()) {
            KddbPlayerInfo player = KDDB_getplayer(id).value();
            player.initial = initial;
            ASSERT_TRUE(KDDB_putplayer(player, id));
            expected.push_back(prefix + std::string(player.name.view()));
        }
        show("tmtranfr");
        ASSERT_GT(list("LST1").count(), 0);
        for (int32_t row = 0; row < list("LST1").count(); ++row) {
            EXPECT_NE(std::ranges::find(expected, list("LST1").cellText(row)), expected.end()) << row;
        }
        show("tmmenu");
    }
}

// A full transfers list refuses the move, and says how many moves it holds.
TEST_F(Transfers, AFullListRefusesTheMoveAndGivesItsSize) {
    KddbList& moves = KDDB_list(KddbListId::Transfers);
    const int capacity = std::exchange(moves.capacity, moves.count);
    FEScreen& screen = show("tmtranfr");
    const std::array<KddbTeamInfo, 2> before = teams();
    list("LST1").setCursor(0);
    send(screen, FeMsg::Focus, "LST1");
    send(screen, FeMsg::Focus, "LST2");
    send(screen, FeMsg::Changed, "LST2", 0);
    ASSERT_TRUE(FE_hasoverlay());
    std::string said;  // the box's lines, as it wraps them
    for (const char* line : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"})
        said += FeWidget(FE_screenat(FE_screencount() - 1), line).text();
    EXPECT_EQ(said, KDLG_format(LangString::TransfersFull, moves.capacity));
    answerYes();
    EXPECT_EQ(teams(), before);
    moves.capacity = capacity;
}

TEST_F(Transfers, AMoveThatLeavesTheCountAsItWasIsStillOffered) {
    FEScreen& screen = show("tmtranfr");
    const std::string moving = list("LST1").cellText(0);
    moveFirstPlayer(screen);
    const int32_t atEntry = 0;
    ASSERT_EQ(KDDB_list(KddbListId::Transfers).count, atEntry + 1);
    // The same player back to his club: his record goes, so the count is that at entry again.
    int32_t row = 0;
    while (row < list("LST2").count() && list("LST2").cellText(row) != moving) ++row;
    list("LST2").setCursor(row);
    const std::array<KddbTeamInfo, 2> before = teams();
    send(screen, FeMsg::Focus, "LST2");
    send(screen, FeMsg::Changed, "LST1", 0);
    if (FE_hasoverlay()) answerYes();
    ASSERT_NE(teams(), before);
    ASSERT_EQ(KDDB_list(KddbListId::Transfers).count, atEntry);
    send(screen, FeMsg::Activated, "IC02");
    EXPECT_TRUE(FE_hasoverlay()) << "moves were made, so leaving asks";
}

}  // namespace

namespace {

// Every button's message, as a layout's wires would send it.
void pressEveryButton(RunningFrontEnd& frontEnd, std::string_view name) {
    FE_gotoscreen(name);
    frontEnd.frames();
    std::vector<FeId> buttons;
    for (const FEObject* object : FE_currentscreen()->objects) {
        if (object->type == FeType::Button) buttons.push_back(object->id);
    }
    for (const FeId id : buttons) {
        for (const FeMsg kind : {FeMsg::Changed, FeMsg::Activated, FeMsg::Focus}) {
            if (FE_currentscreenname() != name) {
                FE_gotoscreen(name);
                frontEnd.frames();
            }
            FEScreen& screen = *FE_currentscreen();
            FE_sendscreen(&screen, kind, FEOBJ_find(screen, id), 0);
            frontEnd.frames(2);
            while (FE_hasoverlay()) {
                FEMSG_defaultanswer();
                frontEnd.frames();
            }
        }
    }
    FE_gotoscreen("matchsel");
    frontEnd.frames();
}

struct EveryScreen : Editors {
    ~EveryScreen() override {
        CTRL_exitports();
        INDEV_exit();
    }
    EveryScreen() {
        INDEV_init();
        CTRL_initports();
        FESETUP_defaultteams();
        writeText("debugger/debugger.lay", "[Screen]\n" + debuggerLayout());
        DEBUGGER_register();
    }
};

TEST_F(EveryScreen, TakesAPressOfEachButtonAndGivesBackItsMemory) {
    for (const char* name : {"teamedit", "plyredit", "tmtranfr", "debugger"}) {
        SCOPED_TRACE(name);
        pressEveryButton(*this, name);  // the first visit loads what every later one shares
        const int32_t before = classavailmem(FERES_memtype());
        pressEveryButton(*this, name);
        EXPECT_EQ(classavailmem(FERES_memtype()), before);
        EXPECT_NE(FE_result(), FeResult::Quit) << "no question was answered yes";
    }
}

}  // namespace
