// The kick takers screen: players of the starting eleven are given the team's nine kick-taking roles, shown in two
// bars: the corners and free kicks, and the five penalty takers, who must be five different players.
#include <algorithm>

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/sound.h"
#include "game/screens/team/team_management.h"
#include "lib/cmn/core/text_format.h"

namespace {

// These numbers come back in an answer's data and tell answer() which question was put.
constexpr int32_t kQuitReply = 0;
constexpr int32_t kDropChangesReply = 1;
constexpr int32_t kKeepChangesReply = 2;
constexpr FeItemStatus kChosenMark = FeItemStatus::Depressed;
constexpr int32_t kSetPieceRows = kFirstPenaltyTaker;  // in the first bar
constexpr FeId kSetPieceBar = "BARS"_id;
constexpr FeId kPenaltyBar = "BRS2"_id;

TeamMgmtState& team() {
    return TMSCR_state();
}

// A player without an initial, stored as 0 or a space, gets the bare name with no stray dot.
std::string playerName(const KddbPlayerInfo& player) {
    const std::string initial =
        player.initial != 0 && player.initial != ' ' ? formattext("%c.", player.initial) : std::string();
    return initial + std::string(player.name.view());
}

// Fills a row for starters only; for others it returns false and leaves the text alone.
bool kickersRow(TeamListController&, int32_t, const PlayListRow& row, std::string& text) {
    if (row.role != SquadRole::Starter) return false;
    text = formattext("%d;%s;%s;%s", row.player.shirtNumber, playerName(row.player),
                      KDLG_text(TMSCR_positiontext(row.position)), KDLG_text(LangString::StarterRole));
    return true;
}

// Shows who holds each role. A role whose player is not in the list still gets an empty row,
// because tryAssignment takes the row number as the role.
void fillBars(FEScreen& screen) {
    const TakerRoles roles = TMFORM_getroles();
    const std::array<std::pair<FeId, std::pair<int, int>>, 2> bars = {
        {{kSetPieceBar, {0, kSetPieceRows}}, {kPenaltyBar, {kSetPieceRows, kSheetTakerCount}}}};
    for (const auto& [id, range] : bars) {
        const FeList bar(screen, id);
        bar.clear();
        bar.setCursor(0);
        for (int role = range.first; role < range.second; ++role) {
            const PlayListRow* row = team().controller ? TMLIST_findplayer(*team().controller, roles[role]) : nullptr;
            bar.append(row ? playerName(row->player) : std::string());
        }
    }
}

void clearMarks(const FeList& list) {
    for (int32_t item = 0; item < list.count(); ++item) list.setStatus(item, kChosenMark, false);
}

// Forgets a half-made choice too; -1 means that nothing is chosen on that side.
void clearAll(FEScreen& screen) {
    for (const std::string_view id : {"BARS", "BRS2", "LST1", "LAT1"}) clearMarks(FeList(screen, id));
    team().kickBarRow = -1;
    team().kickListRow = -1;
    team().kickBar = kNoFeId;
}

// Runs after each choice and waits until both a role and a player are chosen, in either order.
void tryAssignment(FEScreen& screen) {
    if (team().kickBarRow < 0 || team().kickListRow < 0 || !team().controller) return;
    // The penalty takers follow the set pieces in the role numbers: with nine roles and five
    // penalties, row 2 of the second bar is role 4 + 2 = 6.
    const int32_t role = team().kickBar == kPenaltyBar ? kSetPieceRows + team().kickBarRow : team().kickBarRow;
    if (const PlayListRow* row = TMLIST_shownrow(*team().controller, team().kickListRow)) {
        // A refusal, such as a second penalty for the same player, changes nothing: the choice is
        // cleared and the bars show the old takers.
        TMFORM_setrole(role, row->player.id);
    }
    clearAll(screen);
    fillBars(screen);
}

void chooseListRow(FEScreen& screen) {
    FeWidget(screen, "BARS").setToggled(true);
    FeWidget(screen, "BRS2").setToggled(true);
    const FeList list(screen, "LST1");
    clearMarks(list);
    team().kickListRow = list.cursor();
    list.setStatus(team().kickListRow, kChosenMark);
    const FeList table(screen, "LAT1");
    clearMarks(table);
    // The table's cells are numbered row by row. With 77 cells on 11 lines there are 7 columns, so
    // row 2 marks cells 14 to 20. Both limits of 1 keep an empty table from dividing by zero or
    // giving no columns.
    const int32_t columns = std::max(table.count() / std::max(table.visibleLines(), 1), 1);
    for (int32_t cell = team().kickListRow * columns; cell < (team().kickListRow + 1) * columns; ++cell) {
        table.setStatus(cell, kChosenMark);
    }
    tryAssignment(screen);
}

void chooseBarRow(FEScreen& screen, FeId bar) {
    clearMarks(FeList(screen, "BARS"));
    // Both bars are cleared because only one role can be chosen at a time across the two.
    clearMarks(FeList(screen, "BRS2"));
    team().kickBarRow = -1;
    team().kickBar = bar;
    const FeList chosen(screen, bar);
    team().kickBarRow = chosen.cursor();
    chosen.setStatus(team().kickBarRow, kChosenMark);
    tryAssignment(screen);
    FeList(screen, "BARS").setCursor(0);
    FeList(screen, "BRS2").setCursor(0);
}

// Joins the two bars for the cursor: from the last row of the first, focus goes to the second, and
// from the top row of the second back to the first.
void moveBetweenBars(FEScreen& screen, FeId bar) {
    if (bar == kSetPieceBar && FeList(screen, "BARS").cursor() == kSetPieceRows - 1) {
        FeWidget(screen, "BRS2").focus();
        FESND_request(FEOBJ_find(screen, "BRS2"), FeSound::Move);
    } else if (bar == kPenaltyBar && FeList(screen, "BRS2").cursor() == 0) {
        FeWidget(screen, "BARS").focus();
        FESND_request(FEOBJ_find(screen, "BARS"), FeSound::Move);
    }
}

void enter(FEScreen& screen) {
    if (team().controller) {
        TMLIST_bindsquad(screen, *team().controller, "LST1", kickersRow, nullptr, TMFORM_getsheet, team().pausemode,
                         SquadOrder::LineUp);
        TMLIST_rebind(screen, *team().controller);
    }
    // Comes after the list is bound, since the names in the bars are looked up in it.
    fillBars(screen);
    TMSCR_fillattributenames(FeList(screen, "ATTR"), false);  // its cells have room for the short names only
    if (team().controller) TMSCR_fillattributes(FeList(screen, "LAT1"), *team().controller, KeepCell::None);
    team().moving = false;
    team().kickBarRow = team().kickListRow = -1;
    team().kickBar = kNoFeId;
    FeWidget(screen, "BARS").setToggled(true);
    FeWidget(screen, "BRS2").setToggled(true);
    TMSCR_setmessagescreen(TeamScreen::KickTakers);
    if (team().pausemode) TMSCR_showwaitpanel(screen, team().waiting);
}

// Any answer but yes leaves the screen and the edits as they are.
void answer(const FeMessage& message) {
    if (message.param.as<FeAnswer>() != FeAnswer::Yes) return;
    switch (message.data.number()) {
        case kQuitReply: return FE_setresult(FeResult::Quit);
        case kKeepChangesReply:
            team().changed = true;
            TMFORM_save();
            return TMSCR_goto(TeamScreen::Menu);
        // The reload also refreshes the shared lines and strategies, so the menu does not go on
        // with the dropped ones.
        case kDropChangesReply: TMFORM_reload(team().lines, team().strategy); return TMSCR_goto(TeamScreen::Menu);
        default: return;
    }
}

}  // namespace

void TMSCR_registerkickers() {
    FE_registerscreen("tmkickrs", TMSCR_kickershandler);
}

void TMSCR_kickershandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: enter(screen); return FE_defaulthandler(screen, message);
        case FeMsg::Leave: return TMSCR_leave(screen);
        case FeMsg::Answer: return answer(message);
        case FeMsg::Accept: return TMSCR_leavetactics(screen, false);
        case FeMsg::Back: return TMSCR_leavetactics(screen, true);
        case FeMsg::Focus: return;
        case FeMsg::Changed: {
            const FeId sender = message.senderId();
            const bool chosen = message.param.number() == 1;
            if (sender == "LST1"_id && chosen) return chooseListRow(screen);
            if (sender == kSetPieceBar || sender == kPenaltyBar) {
                // A parameter of 1 means that a row was chosen; with any other value the bars only
                // check whether the cursor should cross over.
                return chosen ? chooseBarRow(screen, sender) : moveBetweenBars(screen, sender);
            }
            return;
        }
        case FeMsg::Activated:
            switch (message.senderId()) {
                case "IC01"_id: TMSCR_hideicons(screen); return FEMSG_ask284(screen, kQuitReply, team().messagescreen);
                case "IC02"_id: return TMSCR_leavetactics(screen, true);
                case "IC03"_id: return TMSCR_leavetactics(screen, false);
                default: return;
            }
        default: return FE_defaulthandler(screen, message);
    }
}
