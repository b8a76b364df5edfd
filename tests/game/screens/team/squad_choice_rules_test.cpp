// The starting line-up and kick takers screens of team management, driven as a user does: rows chosen in the lists,
// exchanges and assignments made, and what reaches the team's stored sheet when the screen is accepted.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/database/statistics.h"
#include "game/data/database/team_sheets.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/formation_data.h"
#include "game/screens/team/team_management.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Every test here manages this one team: SetUp gives it to side 0, and stored() reads its sheet
// back to see what was kept.
constexpr TeamId kTeam = 215;

// Position names of the formation places, goalkeeper first.
constexpr int16_t kPlaceNames[kFormationPlaceCount] = {1007, 2074, 1888, 1889, 433,  1281, 1280, 1906, 1891,
                                                       446,  1283, 1292, 1905, 1890, 434,  1282, 1289};

// The player list with a column for every field of its rows, so that each field can be read.
std::string widerPlayerList(std::string layout) {
    // The search starts at the list's own name, so a FORMAT belonging to an object placed earlier
    // in the layout is left alone.
    const size_t list = layout.find("LST1");
    const size_t format = layout.find("FORMAT=", list);
    // The inner find gives the opening quote and the outer one the closing quote; the final + 1
    // takes the closing quote into the replaced part. For FORMAT="{%s}" starting at p, the quotes
    // are at p + 7 and p + 12, so end is p + 13 and 13 characters go. A layout with no such list
    // makes replace throw std::out_of_range instead of passing unchanged.
    const size_t end = layout.find('"', layout.find('"', format) + 1) + 1;
    return layout.replace(format, end - format, "FORMAT=\"{%s}{%s}{%s}{%s}{%s}{%s}\"");
}

// Drives the screens by sending messages to their objects, and checks the outcome in three places:
// the widgets, the list controller behind them and the team's stored sheet. An exchange or
// assignment shows in the first two at once, but in the sheet only after accept().
class SquadChoice : public FrontEndTest {
protected:
    // Leaves each test on the team menu, from which go() opens the screen under test. The last
    // check is fatal, so when the menu does not come up the test body is not run at all.
    void SetUp() override {
        FESETUP_reset();
        writeText("tmmenu/tmmenu.lay", "[Screen]\n" + teamMenuLayout());
        writeText("tmstart/tmstart.lay", "[Screen]\n" + widerPlayerList(lineUpLayout()));
        writeText("tmkickrs/tmkickrs.lay", "[Screen]\n" + widerPlayerList(kickTakersLayout()));
        writeText("tmforma/tmforma.lay", "[Screen]\n" + formationLayout());
        writeText("tmpositn/tmpositn.lay", "[Screen]\n" + positionsLayout());
        addScreen("matchsel", layoutBackdrop());
        TMSCR_registerscreens();
        OPTIONS_setgamemode(GameMode::None);
        // The group is looked up from the team, so changing kTeam needs no second constant to be
        // kept in step.
        FESETUP_setkit(0, TMLIST_findgroup(kTeam));
        FESETUP_setteam(0, kTeam);
        open("");
        FE_gotoscreen("tmmenu");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "tmmenu");
    }

    // Asked for again on each call, because the current screen changes with go() and accept(). It
    // dereferences the result, so a screen must be open.
    FEScreen& screen() { return *FE_currentscreen(); }
    // The object is looked up on the current screen by name. What param means depends on the
    // message: for Changed on the kick takers' lists, 1 makes a choice, while 0 is a mere move of
    // the cursor.
    void send(FeMsg kind, FeName id, int32_t param = 0) {
        FE_sendscreen(&screen(), kind, FEOBJ_find(screen(), id), param);
    }
    // Presses a button and expects the named screen. The fatal check ends only this helper, not
    // the calling test, which goes on with whatever screen is open.
    void go(FeName button, std::string_view name) {
        send(FeMsg::Activated, button);
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), name);
    }
    const TeamListController& controller() { return *TMSCR_state().controller; }
    // The index is a place in the list as shown, not a fixed player. An exchange can put someone
    // else there, so tests copy the player ids they need beforehand and find the players again by
    // id.
    const PlayListRow& row(int shown) { return *TMLIST_shownrow(controller(), shown); }
    // Gives shown indexes in ascending order, so element 0 is the topmost row of that role. Rows
    // ruled out by the suspended, injured or blocked flags are left out, and the result may
    // therefore be shorter than the role's full count, or empty.
    std::vector<int> rowsOf(SquadRole role) {
        std::vector<int> found;
        for (int r = 0; r < TMLIST_showncount(controller()); ++r) {
            if (row(r).role == role &&
                !row(r).unavailable.has(Unavailable::Suspended, Unavailable::Injured, Unavailable::Blocked))
                found.push_back(r);
        }
        return found;
    }
    // The cursor has to be set first: the message carries no row, so the list's cursor is what
    // tells the screen which one is meant. Calling this again for a chosen row takes the choice
    // back.
    void choose(int shownRow) {
        FeList(screen(), "LST1").setCursor(shownRow);
        send(FeMsg::Focus, "LST1");
    }
    void exchange() { send(FeMsg::Changed, "LST1"); }
    bool chosen(int shownRow) { return FeList(screen(), "LST1").hasStatus(shownRow, FeItemStatus::Depressed); }
    // Gives -1 when the player is not in the list. Use it after an exchange, when indexes taken
    // earlier may be out of date.
    int shownIndexOf(PlayerId player) {
        for (int r = 0; r < TMLIST_showncount(controller()); ++r) {
            if (row(r).player.id == player) return r;
        }
        return -1;
    }
    void accept() {
        FE_sendscreen(&screen(), FeMsg::Accept);
        frames(2);
    }
    // Returns a copy, so a sheet read before accept() does not change afterwards; call it again to
    // see what was written.
    KddbTeamSheet stored() { return *KDDB_getteamsheet(kTeam); }
    // A kick taker's name as its bar shows it: the initial and a full stop before the name, when there is one.
    std::string barText(PlayerId player) {
        // An initial of 0 or a space counts as none. Initial 'J' with the name "Smith" gives
        // "J.Smith", and without an initial just "Smith". A player missing from the list gives
        // "?", which shows up as a mismatch in the comparison instead of a null dereference.
        const PlayListRow* holder = TMLIST_findplayer(controller(), player);
        if (holder == nullptr) return "?";
        std::string name(holder->player.name.view());
        if (holder->player.initial != 0 && holder->player.initial != ' ')
            name = std::string{holder->player.initial, '.'} + name;
        return name;
    }
    // Kick takers are assigned from two halves, a bar entry and a list row, which can be picked in
    // either order. A value of -1 means that half is not picked; both must be back at -1 after an
    // assignment, whether it was made or refused.
    void expectNothingChosen() {
        EXPECT_EQ(TMSCR_state().kickBarRow, -1);
        EXPECT_EQ(TMSCR_state().kickListRow, -1);
    }
    // Looks at the first formation set alone, and skips slots not in use, whose player field says
    // nothing about who plays.
    static bool inSlots(const KddbTeamSheet& sheet, PlayerId player) {
        return std::ranges::any_of(sheet.sets[0].slots,
                                   [&](const FormationSlot& s) { return s.used && s.player == player; });
    }
    static bool leftOut(const KddbTeamSheet& sheet, PlayerId player) {
        return std::ranges::find(sheet.leftOut, player) != sheet.leftOut.end();
    }
};

TEST_F(SquadChoice, LineUpRowsShowNumberNamePlaceAndRole) {
    go("STRT", "tmstart");
    const FeList list(screen(), "LST1");
    ASSERT_EQ(list.count(), TMLIST_showncount(controller()));
    // More than eleven rows means that the list holds players beyond the starters, so the role
    // column is tested with more than one role.
    ASSERT_GT(list.count(), 11);
    for (int r = 0; r < list.count(); ++r) {
        SCOPED_TRACE(r);
        const auto& shown = row(r);
        EXPECT_EQ(list.cellText(r, 0), std::to_string(shown.player.shirtNumber));
        std::string name(shown.player.name.view());
        if (shown.player.initial != 0 && shown.player.initial != ' ')
            name = std::string{shown.player.initial, '.'} + name;
        EXPECT_EQ(list.cellText(r, 1), name);
        EXPECT_EQ(list.cellText(r, 2), KDLG_text(static_cast<LangString>(kPlaceNames[shown.position])));
        // Indexed by the role's numeric value, so the order here must follow SquadRole: starter,
        // substitute, reserve.
        const LangString roles[] = {LangString::StarterRole, LangString::SubRole, LangString::ReserveRole};
        LangString status = roles[static_cast<int>(shown.role)];
        // Injury is tested first and wins: a player both injured and suspended is expected to show
        // the injured text, not the "out" one.
        if (shown.unavailable.has(Unavailable::Injured))
            status = LangString::InjuredStatus;
        else if (shown.unavailable.has(Unavailable::Suspended) || shown.unavailable.has(Unavailable::Blocked))
            status = LangString::OutStatus;
        EXPECT_EQ(list.cellText(r, 3), KDLG_text(status));
        // No bookings in the menus: both card columns say so.
        EXPECT_EQ(list.cellText(r, 4), "NULL");
        EXPECT_EQ(list.cellText(r, 5), "NULL");
    }
    // rowsOf() leaves out players who cannot play, so this also requires all eleven starters to be
    // fit.
    EXPECT_EQ(rowsOf(SquadRole::Starter).size(), 11u);
}

TEST_F(SquadChoice, AStarterAndASubstituteChangePlacesOnTheSheet) {
    go("STRT", "tmstart");
    const auto starters = rowsOf(SquadRole::Starter);
    const auto subs = rowsOf(SquadRole::Substitute);
    ASSERT_GE(subs.size(), 1u);
    // Any starter would do for the exchange. The id and the formation place are copied now, since
    // row s may show another player afterwards.
    const int s = starters[3];
    const PlayerId starter = row(s).player.id;
    const int place = row(s).position;
    const PlayerId sub = row(subs[0]).player.id;
    choose(subs[0]);  // either order
    choose(s);
    EXPECT_TRUE(chosen(s));
    EXPECT_TRUE(chosen(subs[0]));
    exchange();
    // Nothing stays chosen.
    for (int r = 0; r < FeList(screen(), "LST1").count(); ++r) EXPECT_FALSE(chosen(r));
    // Found by id because the list may have been reordered. The substitute must take over the
    // starter's exact formation place, not just the role.
    const auto* now = TMLIST_findplayer(controller(), sub);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->role, SquadRole::Starter);
    EXPECT_EQ(now->position, place);
    // Not written until accepted.
    EXPECT_NE(stored().sets[0].slots[place].player, sub);
    accept();
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
    EXPECT_TRUE(TMSCR_state().changed);
    const auto sheet = stored();
    EXPECT_EQ(sheet.sets[0].slots[place].player, sub);
    EXPECT_FALSE(inSlots(sheet, starter));
}

// The skills' table follows the players after an exchange, eleven cells a row, each skill + 1 in the columns'
// order; both lists go back to their first entry.
TEST_F(SquadChoice, AnExchangeRefillsTheSkillsTableInTheNewOrder) {
    // Each number is an index into the player's skill values, in the order of the table's columns.
    // The first cell of a row thus shows values[12] + 1, so a stored 0 there reads "1".
    constexpr int kColumnSkills[] = {12, 10, 11, 0, 13, 7, 4, 1, 6, 5, 14};
    go("STRT", "tmstart");
    const auto starters = rowsOf(SquadRole::Starter);
    const auto subs = rowsOf(SquadRole::Substitute);
    ASSERT_GE(subs.size(), 1u);
    const int s = starters[5];
    const PlayerId starter = row(s).player.id;
    const PlayerId sub = row(subs[0]).player.id;
    const auto skillsOf = [&](int shown) {
        std::vector<std::string> cells;
        for (const int skill : kColumnSkills)
            cells.push_back(std::to_string(row(shown).player.skills.values[skill] + 1));
        return cells;
    };
    // If both had the same skills, a table left in its old order would pass the comparison below
    // unnoticed.
    ASSERT_NE(skillsOf(s), skillsOf(subs[0])) << "the two players must be told apart by their skills";
    choose(s);
    choose(subs[0]);
    exchange();
    ASSERT_NE(shownIndexOf(sub), subs[0]) << "the substitute has moved up among the starters";
    ASSERT_NE(shownIndexOf(starter), s);
    const FeList table(screen(), "LST3");
    ASSERT_EQ(table.count(), 11 * TMLIST_showncount(controller()));
    for (int r = 0; r < TMLIST_showncount(controller()); ++r) {
        SCOPED_TRACE(r);
        std::vector<std::string> shown;
        // The table is one flat run of cells, eleven to a player: column 3 of row 2 is cell 11 * 2
        // + 3 = 25.
        for (int column = 0; column < 11; ++column) shown.push_back(table.cellText(11 * r + column));
        EXPECT_EQ(shown, skillsOf(r));
    }
    EXPECT_EQ(FeList(screen(), "LST1").cursor(), 0);
    EXPECT_EQ(table.cursor(), 0);
}

TEST_F(SquadChoice, AReserveComesOnForAStarterOrASubstitute) {
    go("STRT", "tmstart");
    const auto starters = rowsOf(SquadRole::Starter);
    const auto subs = rowsOf(SquadRole::Substitute);
    const auto reserves = rowsOf(SquadRole::Reserve);
    // This depends on the squad in the data, so a squad without a spare player skips the test
    // instead of failing it.
    if (reserves.empty() || subs.empty()) GTEST_SKIP() << "the squad has no reserve";
    const PlayerId starter = row(starters[5]).player.id;
    const int place = row(starters[5]).position;
    const PlayerId reserve = row(reserves[0]).player.id;
    const PlayerId sub = row(subs[0]).player.id;
    // Two exchanges in a row: the reserve replaces the starter, who becomes a reserve, and then
    // changes with the substitute. In the end the reserve starts, the old starter is on the bench
    // and the old substitute is left out.
    choose(starters[5]);
    choose(reserves[0]);
    exchange();
    EXPECT_EQ(TMLIST_findplayer(controller(), reserve)->role, SquadRole::Starter);
    EXPECT_EQ(TMLIST_findplayer(controller(), starter)->role, SquadRole::Reserve);
    // A substitute and a reserve may change too.
    choose(shownIndexOf(sub));
    choose(shownIndexOf(starter));
    exchange();
    EXPECT_EQ(TMLIST_findplayer(controller(), starter)->role, SquadRole::Substitute);
    EXPECT_EQ(TMLIST_findplayer(controller(), sub)->role, SquadRole::Reserve);
    accept();
    const auto sheet = stored();
    EXPECT_EQ(sheet.sets[0].slots[place].player, reserve);
    EXPECT_TRUE(leftOut(sheet, sub));
    // A player on the bench is in neither place: not among the left out, and not in a used slot of
    // the formation.
    EXPECT_FALSE(leftOut(sheet, starter));
    EXPECT_FALSE(inSlots(sheet, starter));
}

TEST_F(SquadChoice, LikeForLikeOnTheBenchIsRefused) {
    go("STRT", "tmstart");
    const auto subs = rowsOf(SquadRole::Substitute);
    const auto reserves = rowsOf(SquadRole::Reserve);
    struct Case {
        const char* name;
        std::vector<int> rows;
    };
    const Case cases[] = {{"two substitutes", subs}, {"two reserves", reserves}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A role with fewer than two players has no pair to try. The check after the loop makes
        // sure that at least the substitutes' case has really run.
        if (c.rows.size() < 2) continue;
        const PlayerId a = row(c.rows[0]).player.id;
        const SquadRole role = row(c.rows[0]).role;
        choose(c.rows[0]);
        choose(c.rows[1]);
        exchange();
        EXPECT_EQ(TMLIST_findplayer(controller(), a)->role, role);
        EXPECT_EQ(shownIndexOf(a), c.rows[0]);  // nobody moved
        EXPECT_FALSE(chosen(c.rows[0]));
        EXPECT_FALSE(chosen(c.rows[1]));
        // A refused exchange must not count as a change either, besides leaving the rows where
        // they were and clearing the choice.
        EXPECT_FALSE(TMFORM_changed().changed);
    }
    ASSERT_GE(subs.size(), 2u);
}

TEST_F(SquadChoice, ChoosingARowTwiceUndoesItAndAThirdIsIgnored) {
    go("STRT", "tmstart");
    const auto starters = rowsOf(SquadRole::Starter);
    const auto subs = rowsOf(SquadRole::Substitute);
    ASSERT_GE(subs.size(), 1u);
    // The three rows have separate jobs: first is chosen and undone, then sub and other form the
    // pair, and first is tried again as the third. That it is still a starter at the end shows
    // that neither attempt left a trace.
    const int first = starters[1], other = starters[6], sub = subs[0];
    choose(first);
    choose(first);
    EXPECT_FALSE(chosen(first));
    choose(sub);
    choose(other);
    choose(first);  // two are chosen already
    EXPECT_FALSE(chosen(first));
    // Ids are taken before the exchange, after which these row numbers may belong to other
    // players.
    const PlayerId otherId = row(other).player.id, firstId = row(first).player.id, subId = row(sub).player.id;
    exchange();
    EXPECT_EQ(TMLIST_findplayer(controller(), subId)->role, SquadRole::Starter);
    EXPECT_EQ(TMLIST_findplayer(controller(), otherId)->role, SquadRole::Substitute);
    EXPECT_EQ(TMLIST_findplayer(controller(), firstId)->role, SquadRole::Starter);
}

TEST_F(SquadChoice, CancellingAfterAnExchangeAsksAndThenDropsIt) {
    go("STRT", "tmstart");
    const auto starters = rowsOf(SquadRole::Starter);
    const auto subs = rowsOf(SquadRole::Substitute);
    ASSERT_GE(subs.size(), 1u);
    const PlayerId sub = row(subs[0]).player.id;
    choose(starters[2]);
    choose(subs[0]);
    exchange();
    FE_sendscreen(&screen(), FeMsg::Back);
    frames(2);
    // The question lies over the line-up as an overlay, so the current screen's name stays the
    // same while it is open.
    EXPECT_EQ(FE_currentscreenname(), "tmstart");
    ASSERT_TRUE(FE_hasoverlay());
    std::string asked;
    for (FeName line : {"LIN1", "LIN2", "LIN3", "LIN4", "LIN5"}) {
        asked += FeWidget(FE_screenat(FE_screencount() - 1), line).text();
    }
    // The message's lines are joined with nothing between them, so only the first eight characters
    // are looked for; a longer piece could fall across two lines and not match.
    EXPECT_NE(asked.find(std::string(KDLG_text(LangString::AskUndoChanges)).substr(0, 8)), std::string::npos) << asked;
    // The overlay is the last screen in the stack, at count - 1, and the line-up lies just below
    // it at count - 2. The answer goes straight to the line-up, the screen that asked.
    FE_sendscreen(&FE_screenat(FE_screencount() - 2), FeMsg::Answer, 1, FeAnswer::Yes);
    frames(3);
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
    // Saying yes must clear the change mark as well as leave the sheet alone, so that nothing of
    // the exchange is left pending.
    EXPECT_FALSE(TMFORM_changed().changed);
    EXPECT_FALSE(inSlots(stored(), sub));
}

// Kick takers.

TEST_F(SquadChoice, KickTakersListOnlyTheStartersAndShowTheNineEntries) {
    go("KICK", "tmkickrs");
    const FeList list(screen(), "LST1");
    ASSERT_EQ(list.count(), 11);
    for (int r = 0; r < list.count(); ++r) EXPECT_EQ(list.cellText(r, 3), KDLG_text(LangString::StarterRole));
    const FeList bars(screen(), "BARS"), penalties(screen(), "BRS2");
    ASSERT_EQ(bars.count(), 4);
    ASSERT_EQ(penalties.count(), 5);
    const auto roles = TMFORM_getroles();
    for (int entry = 0; entry < kSheetTakerCount; ++entry) {
        SCOPED_TRACE(entry);
        // Checked first because barText() gives "?" for an unknown player, which would hide the
        // real cause of a mismatch.
        ASSERT_NE(TMLIST_findplayer(controller(), roles[entry]), nullptr);
        // The nine takers are one array shown in two lists: entries 0 to 3 are rows of BARS, and
        // entries 4 to 8 are rows 0 to 4 of BRS2. Entry 6, for instance, is row 2 of the
        // penalties.
        EXPECT_EQ(entry < 4 ? bars.cellText(entry) : penalties.cellText(entry - 4), barText(roles[entry]));
    }
    expectNothingChosen();
    EXPECT_FALSE(TMSCR_state().moving);
}

TEST_F(SquadChoice, AKickTakerIsChosenInEitherOrderAndKept) {
    go("KICK", "tmkickrs");
    const FeList list(screen(), "LST1");
    const auto roles = TMFORM_getroles();
    // A starter who takes no corner on the right yet.
    int pick = 0;
    while (TMLIST_shownrow(controller(), pick)->player.id == roles[kRightCornerTaker]) ++pick;
    // The loop above passes over at most the one row holding the present taker, so pick ends at 0
    // or 1.
    const PlayerId taker = TMLIST_shownrow(controller(), pick)->player.id;
    // List first, then the bar.
    list.setCursor(pick);
    send(FeMsg::Changed, "LST1", 1);
    // The taker's index in the roles array serves directly as the row in BARS, as these entries
    // come first in the array.
    FeList(screen(), "BARS").setCursor(kRightCornerTaker);
    send(FeMsg::Changed, "BARS", 1);
    EXPECT_EQ(TMFORM_getroles()[kRightCornerTaker], taker);
    EXPECT_EQ(FeList(screen(), "BARS").cellText(kRightCornerTaker), barText(taker));
    for (int r = 0; r < list.count(); ++r) EXPECT_FALSE(list.hasStatus(r, FeItemStatus::Depressed));
    expectNothingChosen();
    // The bar first, then the list.
    FeList(screen(), "BARS").setCursor(kLongFreeKickTaker);
    // The same player is given a second job on purpose: unlike the penalties, these entries may
    // share a taker.
    send(FeMsg::Changed, "BARS", 1);
    list.setCursor(pick);
    send(FeMsg::Changed, "LST1", 1);
    EXPECT_EQ(TMFORM_getroles()[kLongFreeKickTaker], taker);
    EXPECT_EQ(FeList(screen(), "BARS").cellText(kLongFreeKickTaker), barText(taker));
    expectNothingChosen();
    accept();
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
    const auto sheet = stored();
    EXPECT_EQ(sheet.takers[kRightCornerTaker], taker);
    EXPECT_EQ(sheet.takers[kLongFreeKickTaker], taker);
}

// Five different players take the penalties: one who takes a penalty already is refused another, without a message,
// and one who takes none can take any.
TEST_F(SquadChoice, APenaltyTakerCannotTakeASecondPenalty) {
    const struct {
        const char* name;
        bool takesOne;  // the chosen player takes a penalty already
        int entry;
        bool taken;
    } cases[] = {
        {"the first taker for the third penalty is refused", true, kFirstPenaltyTaker + 2, false},
        {"a starter who takes none takes the last", false, kFirstPenaltyTaker + 4, true},
    };
    go("KICK", "tmkickrs");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read afresh for each case, because the second one starts from whatever the first left
        // behind.
        const auto roles = TMFORM_getroles();
        const auto takesAPenalty = [&](PlayerId player) {
            // The penalties are the tail of the array, so the search runs from the first penalty
            // to the end; corners and free kicks do not count.
            return std::find(roles.begin() + kFirstPenaltyTaker, roles.end(), int32_t(player)) != roles.end();
        };
        int pick = -1;
        for (int r = 0; r < TMLIST_showncount(controller()) && pick < 0; ++r) {
            // For the refusal this finds the row of the first penalty taker; otherwise it takes
            // the topmost player with no penalty. Five penalties among eleven listed starters
            // leave at least six such rows.
            if (c.takesOne ? row(r).player.id == PlayerId(roles[kFirstPenaltyTaker]) : !takesAPenalty(row(r).player.id))
                pick = r;
        }
        ASSERT_GE(pick, 0);
        const PlayerId player = row(pick).player.id;
        const std::string before = FeList(screen(), "BRS2").cellText(c.entry - kFirstPenaltyTaker);
        FeList(screen(), "LST1").setCursor(pick);
        send(FeMsg::Changed, "LST1", 1);
        FeList(screen(), "BRS2").setCursor(c.entry - kFirstPenaltyTaker);
        send(FeMsg::Changed, "BRS2", 1);
        // The whole array is compared, so an assignment that also disturbed another entry, or a
        // refusal that changed something, would fail.
        auto expected = roles;
        if (c.taken) expected[size_t(c.entry)] = player;
        EXPECT_EQ(TMFORM_getroles(), expected);
        EXPECT_EQ(FeList(screen(), "BRS2").cellText(c.entry - kFirstPenaltyTaker), c.taken ? barText(player) : before);
        expectNothingChosen();
        EXPECT_FALSE(FE_hasoverlay());  // refused without a message
    }
}

TEST_F(SquadChoice, MovingPastTheLastCornerRowGoesOnToThePenalties) {
    go("KICK", "tmkickrs");
    struct Case {
        const char* name;
        FeName from;
        int row;
        FeName to;
    };
    const Case cases[] = {{"down from the fourth row", "BARS", 3, "BRS2"},
                          {"up from the first penalty", "BRS2", 0, "BARS"},
                          {"the third corner row is not the last", "BARS", 2, "BARS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FeWidget(screen(), c.from).send(FeMsg::TakeFocus);
        frames(1);
        // Cleared after the focus is given, so that a sound caused by taking the focus is not
        // mistaken for that of the move.
        frontEndRecord.sounds.clear();
        FeList(screen(), c.from).setCursor(c.row);
        // The 0 marks this as the cursor moving, not as a choice. From row 3 of BARS, the last of
        // its four, the focus must pass to BRS2; from row 2 it must stay.
        send(FeMsg::Changed, c.from, 0);
        frames(1);
        EXPECT_EQ(FEOBJ_focused(screen()), FEOBJ_find(screen(), c.to));
        if (c.to.id != c.from.id) {
            EXPECT_NE(std::ranges::find(frontEndRecord.sounds, FeSound::Move), frontEndRecord.sounds.end());
        }
    }
}

// A player who cannot play is greyed in the line-up, the first row of the list as much as any other. The whole squad
// is injured, as the list puts fit players first.
TEST_F(SquadChoice, LineUpGreysEveryRowOfAPlayerWhoCannotPlay) {
    go("STRT", "tmstart");
    std::vector<PlayerId> squad;
    for (int r = 0; r < TMLIST_showncount(controller()); ++r) squad.push_back(row(r).player.id);
    ASSERT_GT(squad.size(), 1u);
    // The line-up is left before the injuries are written and opened again afterwards, so that its
    // rows are built from the new statistics. Nothing was exchanged, so going back asks no
    // question.
    FE_sendscreen(&screen(), FeMsg::Back);
    frames(2);
    ASSERT_EQ(FE_currentscreenname(), "tmmenu");
    for (const PlayerId player : squad) {
        // The player's statistics are read, altered in one field and put back, which keeps
        // everything else in them as it was.
        KddbPlayerStats injured = KDDB_getplayerstats(player);
        injured.injury = 1;
        ASSERT_TRUE(KDDB_putplayerstats(injured, player));
    }
    go("STRT", "tmstart");
    const FeList list(screen(), "LST1");
    // Injured players must stay in the list: if any were dropped, the loop below would check fewer
    // rows and could still pass.
    ASSERT_EQ(TMLIST_showncount(controller()), std::ssize(squad));
    for (int r = 0; r < TMLIST_showncount(controller()); ++r) {
        SCOPED_TRACE(r);
        EXPECT_TRUE(list.hasStatus(r, FeItemStatus::Disabled));
    }
}

}  // namespace
