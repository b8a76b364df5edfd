// The three tactics screens as a player walks them: the strategy of each formation, kept when accepted and only then,
// and the cycle of formation, positions and strategy that the menu's tactics button returns to.
#include <gtest/gtest.h>

#include "game/data/database/database.h"
#include "game/data/database/players.h"
#include "game/data/database/record_list.h"
#include "game/data/database/team_sheets.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/names.h"
#include "game/fe/core/screen.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_list.h"
#include "game/screens/team/team_management.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Drives the tactics screens by sending messages to widgets found by id, so a test seldom depends
// on where the layout puts them. Each helper that sends goes through send, which runs two frames
// afterwards, so a change of screen has taken place before the next check.
struct Tactics : FrontEndTest {
    void SetUp() override {
        // The order matters: the layouts have to be written before their screens open, and the
        // screens registered before FE_gotoscreen asks for one by name.
        FESETUP_reset();
        writeText("tmmenu/tmmenu.lay", "[Screen]\n" + teamMenuLayout());
        writeText("tmforma/tmforma.lay", "[Screen]\n" + formationLayout());
        writeText("tmpositn/tmpositn.lay", "[Screen]\n" + positionsLayout());
        writeText("tmstratg/tmstratg.lay", "[Screen]\n" + strategyLayout());
        writeText("tmstart/tmstart.lay", "[Screen]\n" + lineUpLayout());
        writeText("tmkickrs/tmkickrs.lay", "[Screen]\n" + kickTakersLayout());
        // One shape for each strategy value from 0 to 4. They share a colour because the tests
        // compare shape ids, not pixels.
        std::vector<PlainShape> bars;
        for (const char* name : {"FR00", "FR01", "FR02", "FR03", "FR04"}) bars.push_back({name, 40, 20, kArtRed});
        writeArt("global/strategy.fsh", plainShapeFile(bars));
        addScreen("matchsel", layoutBackdrop());
        TMSCR_registerscreens();
        FESETUP_defaultteams();
        team_ = FESETUP_team(0);
        open("");
        FE_gotoscreen("tmmenu");
        frames(2);
        // A fatal failure here keeps the test body from running on the wrong screen.
        ASSERT_EQ(FE_currentscreenname(), "tmmenu");
    }

    static FEScreen& screen() { return *FE_currentscreen(); }
    // Looks the id up on the screen that is current at the time of the call, so the same id, such
    // as BTR1, reaches a different screen after each step of the cycle. A screen reference taken
    // before a send may no longer be the current one afterwards.
    void send(FeMsg kind, const char* id, int32_t param = 0) {
        FE_sendscreen(&screen(), kind, FEOBJ_find(screen(), FeName(id)), param);
        frames(2);
    }
    void activate(const char* id, int32_t param = 0) { send(FeMsg::Activated, id, param); }
    void change(const char* id, int32_t param = 0) { send(FeMsg::Changed, id, param); }
    // Moves the list's cursor first, then sends BTR2's message so that the screen takes the entry
    // up. Entries count from 0: formation(2) picks the third formation, whose label is IGM3 and
    // whose marker is IGB3.
    void formation(int entry) {
        FeList(screen(), "IGMT").setCursor(entry);
        change("BTR2");
    }
    // The value being edited, held in the screens' shared state. It can differ from storedStrategy
    // until the change is accepted.
    int32_t strategyOf(int set) { return TMSCR_state().strategy[set]; }
    // Reads the database instead of the edited state. The list is searched first because a team
    // may have no sheet yet, which gives nullopt; where there is one, the strategy sits in the
    // set's formation field.
    std::optional<int> storedStrategy(int set) {
        if (!KDDB_listfind(KDDB_list(KddbListId::TeamSheets), team_)) return std::nullopt;
        return KDDB_getteamsheet(team_)->sets[set].formation;
    }
    void toStrategy() {
        activate("IGMS");
        ASSERT_EQ(FE_currentscreenname(), "tmforma");
        activate("BTL1");
        ASSERT_EQ(FE_currentscreenname(), "tmstratg");
    }

    // The team of side 0, set in SetUp; storedStrategy looks up its sheet.
    TeamId team_ = kNoTeamId;
};

// Each option picker has a flat line first; the defence's other entry is a line with a sweeper (string 2325), the
// midfield's and the attack's a staggered line (734).
TEST_F(Tactics, TheLinePickersOfferTheirOwnOptions) {
    activate("IGMS");
    ASSERT_EQ(FE_currentscreenname(), "tmforma");
    constexpr struct {
        const char* picker;
        LangString other;
    } kPickers[] = {
        {"TXT3", LangString::SweeperLine}, {"TXT4", LangString::StaggeredLine}, {"TXT5", LangString::StaggeredLine}};
    for (const auto& c : kPickers) {
        SCOPED_TRACE(c.picker);
        const FeList picker(screen(), c.picker);
        // Both entries must exist before their texts are read below.
        ASSERT_EQ(picker.count(), 2);
        EXPECT_EQ(picker.cellText(0), KDLG_text(LangString::FlatLine));
        EXPECT_EQ(picker.cellText(1), KDLG_text(c.other));
    }
}

// Each line's count picker offers the ten counts 0 to 9, in order, and no more where its list has room for more.
TEST_F(Tactics, TheCountPickersOfferZeroToNine) {
    std::string roomy = formationLayout();
    // The newline in the search text keeps a longer number such as 100 from matching. The
    // replacement leaves that newline in place, and since 16 no longer matches, searching again
    // from the same position moves on to the next list.
    for (size_t at = roomy.find("NUMITEMSV=10\n"); at != std::string::npos; at = roomy.find("NUMITEMSV=10\n", at)) {
        roomy.replace(at, std::string_view("NUMITEMSV=10").size(), "NUMITEMSV=16");
    }
    // Without a replacement the pickers would have room for just ten entries, and the test could
    // not tell a limit of ten from a full list.
    ASSERT_NE(roomy, formationLayout()) << "the count pickers have room for sixteen";
    // Has to come before the screen is opened, as that is when the layout is read.
    writeText("tmforma/tmforma.lay", "[Screen]\n" + roomy);
    activate("IGMS");
    ASSERT_EQ(FE_currentscreenname(), "tmforma");
    for (const char* id : {"TXT6", "TXT7", "TXT8"}) {
        SCOPED_TRACE(id);
        const FeList picker(screen(), id);
        std::vector<std::string> counts;
        for (int entry = 0; entry < picker.count(); ++entry) counts.push_back(picker.cellText(entry));
        EXPECT_EQ(counts, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    }
}

// The positions list names each outfield starter with his initial and a full stop, unless he has no initial or a
// blank one.
TEST_F(Tactics, APositionsRowShowsAnInitialOnlyWhenThereIsOne) {
    const std::optional<KddbTeamInfo> info = KDDB_getteaminfo(team_);
    ASSERT_TRUE(info);
    // Dealt out in turn along the squad: entry 0 gets no initial, entry 1 a blank, entry 2 a Q,
    // entry 3 none again. The first two kinds must both show the bare name.
    constexpr char kInitials[] = {0, ' ', 'Q'};
    std::vector<std::pair<std::string, std::string>> expected;  // name, as the row shows it
    for (int entry = 0; entry < info->squadCount; ++entry) {
        std::optional<KddbPlayerInfo> player = KDDB_getplayer(info->squad[entry]);
        ASSERT_TRUE(player);
        player->initial = kInitials[entry % 3];
        // Written back before the positions screen opens, so its rows are built from the changed
        // players.
        ASSERT_TRUE(KDDB_putplayer(*player, info->squad[entry]));
        const std::string name(player->name.view());
        expected.emplace_back(name, player->initial == 'Q' ? "Q." + name : name);
    }
    activate("IGMS");
    activate("BTR1");
    ASSERT_EQ(FE_currentscreenname(), "tmpositn");
    const FeList rows(screen(), "LST1");
    ASSERT_GT(rows.count(), 0);
    int seen[2] = {0, 0};
    for (int row = 0; row < rows.count(); ++row) {
        const std::string shown = rows.cellText(row, 1);
        SCOPED_TRACE(shown);
        // Matched by the end of the text, because a row may carry "Q." in front of the name.
        // Whether that prefix belongs there is checked separately, against the pair's second
        // string.
        const auto match = std::ranges::find_if(expected, [&](const auto& each) {
            return shown.size() >= each.first.size() && shown.ends_with(each.first);
        });
        ASSERT_NE(match, expected.end());
        EXPECT_EQ(shown, match->second);
        // Index 0 counts rows that show the bare name, index 1 those with an initial. The list
        // holds only part of the squad, so both counts are checked to show that neither case went
        // untested.
        ++seen[match->second == match->first ? 0 : 1];
    }
    EXPECT_GT(seen[0], 0) << "some rows without an initial";
    EXPECT_GT(seen[1], 0) << "and some with one";
}

// The strategy stays within 0 to 4: a step beyond either end leaves the value alone and plays the
// refusal sound. Picture and label follow the value downwards, as FR0(4 - value) and 4 - 2 *
// value, so value 3 shows FR01 and reads -2.
TEST_F(Tactics, StrategyStepsPastItsLimitsOrSoundsWrong) {
    toStrategy();
    // Five steps down reach 0 from any value in the range, so the loaded strategy doesn't matter.
    for (int step = 0; step < 5; ++step) change("BUT2");
    ASSERT_EQ(strategyOf(0), 0);
    // The rows depend on their order, each starting from the value that the one before it left.
    constexpr struct {
        const char* name;
        const char* button;
        int32_t value;
        FeSound sound;
        const char* bar;
        const char* label;  // values 0..4 read 4, 2, 0, -2, -4
    } kSteps[] = {
        {"at 0 a step down is refused", "BUT2", 0, FeSound::Refused, "FR04", "4"},
        {"up to 1", "BUT1", 1, FeSound::Move, "FR03", "2"},
        {"up to 2", "BUT1", 2, FeSound::Move, "FR02", "0"},
        {"up to 3", "BUT1", 3, FeSound::Move, "FR01", "-2"},
        {"up to 4", "BUT1", 4, FeSound::Move, "FR00", "-4"},
        {"at 4 a step up is refused", "BUT1", 4, FeSound::Refused, "FR00", "-4"},
        {"down to 3", "BUT2", 3, FeSound::Move, "FR01", "-2"},
    };
    for (const auto& c : kSteps) {
        SCOPED_TRACE(c.name);
        // Cleared for each press, so that the last sound recorded belongs to this one.
        frontEndRecord.sounds.clear();
        change(c.button);
        EXPECT_EQ(strategyOf(0), c.value);
        ASSERT_FALSE(frontEndRecord.sounds.empty());
        EXPECT_EQ(frontEndRecord.sounds.back(), c.sound);
        EXPECT_EQ(FePicture(screen(), "BAR1").shapeId(), FeName(c.bar).id);
        EXPECT_EQ(FeWidget(screen(), "IGM1").text(), c.label) << "the first formation's label";
    }
}

// Each formation has a strategy of its own, and edits to several of them stay in the state until
// one accept writes the three together.
TEST_F(Tactics, StrategyOfOneFormationChangesAnotherOrIsNotKept) {
    toStrategy();
    // Never stepped in this test, so it must come through both the editing and the accept
    // unchanged.
    const int32_t second = strategyOf(1);
    for (int step = 0; step < 5; ++step) change("BUT2");  // the first formation to 0
    formation(2);
    EXPECT_EQ(TMSCR_state().formation, 2);
    for (int step = 0; step < 5; ++step) change("BUT1");  // the third to 4
    EXPECT_EQ(strategyOf(0), 0);
    EXPECT_EQ(strategyOf(1), second);
    EXPECT_EQ(strategyOf(2), 4);
    EXPECT_EQ(FeWidget(screen(), "IGM3").text(), "-4");
    EXPECT_TRUE(FeWidget(screen(), "IGB3").shown());
    EXPECT_FALSE(FeWidget(screen(), "IGB1").shown());
    EXPECT_FALSE(storedStrategy(0).has_value()) << "nothing is written before accepting";

    // The accept icon creates the team's sheet, writes the untouched second formation as well as
    // the two edited ones, and marks the team as changed.
    activate("IC03");
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
    EXPECT_TRUE(TMSCR_state().changed);
    ASSERT_TRUE(storedStrategy(0).has_value()) << "the team now has a team management record";
    EXPECT_EQ(*storedStrategy(0), 0);
    EXPECT_EQ(*storedStrategy(1), second);
    EXPECT_EQ(*storedStrategy(2), 4);
}

// Cancelling a change and answering yes returns to the menu, writes no sheet and puts the loaded
// strategy back in the state.
TEST_F(Tactics, CancelledStrategyIsKept) {
    toStrategy();
    const int32_t before = strategyOf(0);
    // Steps away from the lower limit when already there. A refused step would change nothing, and
    // the cancel icon would then leave without asking.
    change(before == 0 ? "BUT1" : "BUT2");
    activate("IC02");
    ASSERT_TRUE(FE_hasoverlay()) << "a change asks before it is dropped";
    EXPECT_EQ(FE_currentscreenname(), "tmstratg");
    // A real click, because send addresses the current screen, which is still the strategy screen
    // while the box lies over it.
    click(210, 290);  // the box's first button, yes
    frames(2);
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
    EXPECT_FALSE(storedStrategy(0).has_value());
    EXPECT_EQ(strategyOf(0), before) << "the loaded values are back";
}

// The cycle runs formation, positions, strategy and round again. BTR1 goes forward; FORM goes
// forward with param 1 and back with param 2. The screen shown last is remembered when the menu is
// reached and reopened by its tactics icon.
TEST_F(Tactics, CycleLosesItsPlaceOrTheMenuForgetsTheLastScreen) {
    activate("IGMS");
    ASSERT_EQ(FE_currentscreenname(), "tmforma");
    for (const char* next : {"tmpositn", "tmstratg", "tmforma"}) {
        activate("BTR1");
        EXPECT_EQ(FE_currentscreenname(), next);
    }
    for (const char* previous : {"tmstratg", "tmpositn", "tmforma"}) {
        activate("FORM", 2);
        EXPECT_EQ(FE_currentscreenname(), previous);
    }
    activate("FORM", 3);  // any other param does nothing
    EXPECT_EQ(FE_currentscreenname(), "tmforma");
    activate("FORM", 1);
    EXPECT_EQ(FE_currentscreenname(), "tmpositn");
    EXPECT_EQ(TMSCR_state().lasttactics, TacticsScreen::Positions);
    EXPECT_FALSE(TMSCR_state().moving);
    EXPECT_FALSE(TMSCR_state().formwentnext) << "cleared once the next screen has replayed it";

    activate("IC03");  // nothing changed: back to the menu
    ASSERT_EQ(FE_currentscreenname(), "tmmenu");
    EXPECT_TRUE(TMSCR_state().created) << "the family keeps its controller";
    activate("IGMS");
    EXPECT_EQ(FE_currentscreenname(), "tmpositn");
}

// The three screens share one chosen formation: picked on the positions screen as entry 1, it is
// still the list's cursor and the marked formation on the next two.
TEST_F(Tactics, FormationChoiceIsNotShared) {
    activate("IGMS");
    activate("BTR1");
    ASSERT_EQ(FE_currentscreenname(), "tmpositn");
    formation(1);
    EXPECT_EQ(TMSCR_state().formation, 1);
    EXPECT_TRUE(FeWidget(screen(), "IGB2").shown());
    for (const char* next : {"tmstratg", "tmforma"}) {
        SCOPED_TRACE(next);
        activate("BTR1");
        ASSERT_EQ(FE_currentscreenname(), next);
        EXPECT_EQ(FeList(screen(), "IGMT").cursor(), 1);
        EXPECT_TRUE(FeWidget(screen(), "IGB2").shown());
        EXPECT_FALSE(FeWidget(screen(), "IGB1").shown());
        EXPECT_EQ(TMSCR_state().formation, 1);
    }
}

}  // namespace
