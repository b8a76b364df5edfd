// The line-up screen: the chosen team's squad with positions, status, cards and skills, where two players are
// exchanged. In a pause an exchange is a substitution in the running match, and each player shows his fatigue.
#include <algorithm>
#include <optional>

#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/attributes.h"
#include "game/screens/team/team_management.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr int32_t kQuitReply = 0;
constexpr int32_t kDropChangesReply = 1;
constexpr int32_t kKeepChangesReply = 2;
// Differs from the numbers above, so that closing the notice falls through answer() without
// effect.
constexpr int32_t kNoSubstitutionReply = 9;
// Indexed by the value of SquadRole, so the order must match that type's.
constexpr std::array<LangString, 3> kRoleTexts = {LangString::StarterRole, LangString::SubRole,
                                                  LangString::ReserveRole};

constexpr FeItemStatus kChosenMark = FeItemStatus::Depressed;
constexpr FeItemStatus kUnavailableMark = FeItemStatus::Disabled;
// Full stamina of 100 would give 100 / 20 = 5; stopping at 99 keeps the picture number between 0
// and 4.
constexpr int32_t kMostStaminaShown = 99;
constexpr int32_t kStaminaPerPicture = 20;

// Passed on by swapPlayers as a plain number, where exchange() takes 0 alone as success.
enum class Refusal : int32_t { None = 0, Pointless = 1, Unavailable = 2 };

// The two choices are rows as shown, with -1 for none. The screen pointer is set by enter(), and
// the helpers below use it without a check, so they may run only after that.
struct LineupState {
    int32_t first = -1;
    int32_t second = -1;
    bool pitchView = false;
    FEScreen* screen = nullptr;
};

LineupState lineup;

TeamMgmtState& team() {
    return TMSCR_state();
}

FeList playerList() {
    return FeList(*lineup.screen, "LST1");
}

FeList attributeTable() {
    return FeList(*lineup.screen, "LST3");
}

int32_t currentSide() {
    return team().controller ? TMLIST_current(*team().controller).team : 0;
}

// The squad entry of the running match that is this player, if any.
std::optional<int32_t> matchEntry(PlayerId player) {
    const int32_t side = currentSide();
    if (side != 0 && side != 1) return std::nullopt;
    const MatchSide& match = matchsettings.sides[side];
    for (uint32_t entry = 0; entry < match.squadsize && entry < match.players.size(); ++entry) {
        if (match.players[entry].id == player) return static_cast<int32_t>(entry);
    }
    return std::nullopt;
}

// In the menus the row's own flags decide, while in a pause the match is asked. A player who has
// no entry in the match squad counts as unavailable there.
bool unavailableHere(const PlayListRow& row) {
    if (!team().pausemode) {
        return row.unavailable.has(Unavailable::Suspended) || row.unavailable.has(Unavailable::Injured) ||
               row.unavailable.has(Unavailable::Blocked);
    }
    const std::optional<int32_t> entry = matchEntry(row.player.id);
    return !entry || !playerisavailable(currentSide(), *entry);
}

// An injury is named before a suspension when a player has both; the role is shown only when
// neither it nor a block applies.
LangString statusText(const PlayListRow& row) {
    if (row.unavailable.has(Unavailable::Injured)) return LangString::InjuredStatus;
    if (row.unavailable.has(Unavailable::Suspended) || row.unavailable.has(Unavailable::Blocked)) {
        return LangString::OutStatus;
    }
    return kRoleTexts[static_cast<size_t>(row.role)];
}

// Builds one row's text and sets the pictures its cells refer to, both named after the shown row.
// A card that the player does not have is written as NULL in the text and its picture is hidden.
bool lineupRow(TeamListController&, int32_t shown, const PlayListRow& row, std::string& text) {
    const FEScreen& screen = *lineup.screen;
    const bool yellow = row.cards > 0;
    // In a pause the red card comes from the player's status in the match, in the menus from a
    // suspension.
    const bool red = team().pausemode ? row.status != 0 : row.unavailable.has(Unavailable::Suspended);
    FeWidget(screen, TMSCR_cellname('Y', 'E', shown)).show(yellow);
    FeWidget(screen, TMSCR_cellname('R', 'E', shown)).show(red);
    const std::string initial =
        row.player.initial != 0 && row.player.initial != ' ' ? formattext("%c.", row.player.initial) : std::string();
    std::string fatigue;
    if (team().pausemode) {
        fatigue = ";" + TMSCR_cellnametext('F', 'A', shown);
        const FePicture icon(screen, TMSCR_cellname('F', 'A', shown));
        icon.show();
        // A player not found in the match squad keeps 0 and so gets the lowest picture. A stamina
        // of 73 gives 73 / 20 = 3.
        int32_t stamina = 0;
        if (const std::optional<int32_t> entry = matchEntry(row.player.id)) {
            stamina = playerstaminapercent(teamattributes[currentSide()].players[*entry]);
        }
        icon.selectId(TMSCR_cellname('F', 'R', std::clamp(stamina, 0, kMostStaminaShown) / kStaminaPerPicture));
    }
    text = formattext("%d;%s%s;%s;%s;%s;%s%s", row.player.shirtNumber, initial, row.player.name.view(),
                      KDLG_text(TMSCR_positiontext(row.position)), KDLG_text(statusText(row)),
                      yellow ? TMSCR_cellnametext('Y', 'E', shown) : std::string("NULL"),
                      red ? TMSCR_cellnametext('R', 'E', shown) : std::string("NULL"), fatigue);
    return true;
}

void markUnavailable() {
    if (!team().controller) return;
    for (int32_t shown = 0; shown < TMLIST_showncount(*team().controller); ++shown) {
        const PlayListRow* row = TMLIST_shownrow(*team().controller, shown);
        if (row && unavailableHere(*row)) TMSCR_markrow(playerList(), attributeTable(), shown, kUnavailableMark, false);
    }
}

void showBoth() {
    playerList().show();
    attributeTable().show();
}

void highlightSlot(int32_t slot) {
    FePitch(*lineup.screen, "FELD").selectSlot(slot);
}

// A starter may change with anyone who is not out, another starter included. Without a starter the
// roles must differ: a substitute and a reserve may change, two reserves may not, as nothing would
// come of it.
Refusal checkExchange(const PlayListRow* a, const PlayListRow* b) {
    if (!a || !b || a == b) return Refusal::Pointless;
    const auto blocked = [](const PlayListRow& row) {
        return row.unavailable.has(Unavailable::Suspended) || row.unavailable.has(Unavailable::Blocked);
    };
    if (blocked(*a) || blocked(*b)) return Refusal::Unavailable;
    if (a->role == SquadRole::Starter || b->role == SquadRole::Starter) return Refusal::None;
    return a->role != b->role ? Refusal::None : Refusal::Pointless;
}

// Returns 0 when the exchange was made and a reason otherwise. The controller must exist, which
// exchange() checks. In the menus players are exchanged by id; in a pause the match works with
// squad entries, so both players are looked up there first.
int32_t swapPlayers(int32_t first, int32_t second, FEScreen& screen) {
    TeamListController& controller = *team().controller;
    const PlayListRow* a = TMLIST_shownrow(controller, first);
    const PlayListRow* b = TMLIST_shownrow(controller, second);
    if (!team().pausemode) {
        const Refusal refusal = first == second ? Refusal::Pointless : checkExchange(a, b);
        if (refusal != Refusal::None) return static_cast<int32_t>(refusal);
        TMFORM_swapplayers(a->player.id, b->player.id);
        TMLIST_refreshsquad(controller, true);
        return 0;
    }
    if (!a || !b) return static_cast<int32_t>(Refusal::Pointless);
    const std::optional<int32_t> entryA = matchEntry(a->player.id);
    const std::optional<int32_t> entryB = matchEntry(b->player.id);
    if (!entryA || !entryB) return static_cast<int32_t>(Refusal::Pointless);
    ChangeEffect effect = ChangeEffect::None;
    // The match rules on the exchange before anything is altered, so a refusal leaves both it and
    // the edited sheet as they were.
    const ChangeVerdict verdict = SHEET_checkchange(currentSide(), *entryA, *entryB, effect);
    if (verdict == ChangeVerdict::Allowed) {
        SHEET_changeplayers(currentSide(), *entryA, *entryB);
        // The edited sheet follows the match with the same entries, so that the list refreshed
        // below shows the new line-up.
        TMFORM_swapplayers(static_cast<uint16_t>(*entryA), static_cast<uint16_t>(*entryB));
        TMLIST_refreshsquad(controller, true);
    } else if (verdict == ChangeVerdict::NoSubstitutionsLeft) {
        TMSCR_tell(screen, LangString::NoSubstitutionsLeft, kNoSubstitutionReply);
    }
    return static_cast<int32_t>(verdict);
}

// Runs only with a complete pair, so both rows are valid when their marks are taken off.
void clearChoice() {
    TMSCR_markrow(playerList(), attributeTable(), lineup.first, kChosenMark, true);
    TMSCR_markrow(playerList(), attributeTable(), lineup.second, kChosenMark, true);
    showBoth();
    lineup.first = lineup.second = -1;
    highlightSlot(kNoPitchSlot);
}

// Does nothing until two rows are chosen, so it can be called after every choice. The pair is
// cleared whether or not the exchange was allowed, and the sender's toggle is set back to 0.
void exchange(FEScreen& screen, FEObject* sender) {
    if (lineup.first < 0 || lineup.second < 0 || !team().controller) return;
    if (swapPlayers(lineup.first, lineup.second, screen) == 0) {
        TMSCR_fillattributes(attributeTable(), *team().controller, KeepCell::Cell);
        // The players have changed rows, so the marks are worked out again for the new order.
        markUnavailable();
        playerList().setCursor(0);
        attributeTable().setCursor(0);
    }
    clearChoice();
    FEOBJ_send(sender, FeMsg::SetToggle, {}, 0);
}

// Takes the first row, then the second, and ignores further ones until exchange() has dealt with
// the pair. Rows marked unavailable cannot be chosen.
void choose(int32_t row) {
    if (!team().controller || row < 0) return;
    if (playerList().hasStatus(row, kUnavailableMark)) return;
    if (lineup.first >= 0 && lineup.second >= 0) return;
    // Choosing the first row again takes the choice back.
    if (row == lineup.first) {
        highlightSlot(kNoPitchSlot);
        TMSCR_markrow(playerList(), attributeTable(), row, kChosenMark, true);
        lineup.first = lineup.second = -1;
        return showBoth();
    }
    TMSCR_markrow(playerList(), attributeTable(), row, kChosenMark, false);
    const PlayListRow* chosen = TMLIST_shownrow(*team().controller, row);
    // Only a starter stands on the pitch; for anyone else the highlight is taken off.
    highlightSlot(chosen && chosen->role == SquadRole::Starter ? chosen->position : kNoPitchSlot);
    (lineup.first < 0 ? lineup.first : lineup.second) = row;
    showBoth();
}

int32_t rowOfList(FeId sender) {
    // The table's cursor counts cells, not rows: with seven columns, cell 16 would lie in row 2.
    if (sender == "LST3"_id) return attributeTable().cursor() / kAttributeColumns;
    return playerList().cursor();
}

void togglePitch(FEScreen& screen, bool shown) {
    lineup.pitchView = shown;
    const FePitch pitch(screen, "FELD");
    if (shown) {
        // Refreshed before it is shown, so that exchanges made while it was hidden are on it.
        pitch.refresh();
        pitch.setSelecting(true);
        pitch.show();
    } else {
        pitch.hide();
    }
    for (const std::string_view id : {"LST2", "LST3", "DOTS", "ATTR", "AR01", "AR02"}) FeWidget(screen, id).mark(shown);
}

void enter(FEScreen& screen) {
    // Has to come first, because the list helpers used next go through the screen pointer. It also
    // drops any choice left from an earlier visit.
    lineup = {.screen = &screen};
    playerList().linkTo(attributeTable());
    attributeTable().linkTo(playerList());
    attributeTable().keepScrollColumn();
    TMSCR_hidecells(screen, 'Y', 'E');
    TMSCR_hidecells(screen, 'R', 'E');
    if (team().pausemode) TMSCR_hidecells(screen, 'F', 'A');
    if (team().controller) {
        // TMFORM_getsheet is handed over as the source of the sheet, so the list shows the edited
        // line-up and not the stored one.
        TMLIST_bindsquad(screen, *team().controller, "LST1", lineupRow, nullptr, TMFORM_getsheet, team().pausemode,
                         SquadOrder::LineUp);
        TMLIST_rebind(screen, *team().controller);
        TMSCR_fillattributenames(FeList(screen, "LST2"), false);  // its cells have room for the short names only
        TMSCR_fillattributes(attributeTable(), *team().controller, KeepCell::None);
        // Needs the rows that the rebind has just filled.
        markUnavailable();
    }
    togglePitch(screen, false);
    team().moving = false;
    TMSCR_setmessagescreen(TeamScreen::LineUp);
    if (team().pausemode) TMSCR_showwaitpanel(screen, team().waiting);
}

void answer(FEScreen& screen, const FeMessage& message) {
    if (message.param.as<FeAnswer>() != FeAnswer::Yes) return;
    switch (message.data.number()) {
        case kQuitReply: return FE_setresult(FeResult::Quit);
        case kKeepChangesReply:
            team().changed = true;
            // In a pause the substitutions are confirmed in the match; in the menus the edited
            // sheet is written to the database.
            if (team().pausemode) {
                SHEET_applychanges(currentSide());
            } else {
                TMFORM_save();
            }
            return TMSCR_goto(TeamScreen::Menu);
        case kDropChangesReply:
            TMFORM_reload(team().lines, team().strategy);
            // The reload has already put the saved sheet back into the match; the changes pending
            // there are then cancelled as well.
            if (team().pausemode) SHEET_cancelchanges(currentSide());
            return TMSCR_goto(TeamScreen::Menu);
        default: (void)screen; return;
    }
}

void changed(FEScreen& screen, const FeMessage& message) {
    switch (message.senderId()) {
        case "LST1"_id:
        case "LST3"_id: return exchange(screen, message.data.object());
        case "AR01"_id:
        case "AR02"_id: {
            const FeList table = attributeTable();
            const int32_t columns = kAttributeColumns;
            // Keeps the row and moves to the first visible column: with seven columns, cell 16 and
            // first column 3 give 14 + 3 = 17.
            table.placeCursor(table.cursor() / columns * columns + table.firstColumn());
            return;
        }
        case "FELD"_id:
            if (!team().controller) return;
            // A click on the pitch is turned into a list row: the slot's player is marked in the
            // list, and the list's cursor then names the row to choose.
            TMLIST_markslot(*team().controller, message.param.number());
            choose(TMLIST_squadcursor(*team().controller));
            // After the first of two clicks this returns at once, since no second row is chosen
            // yet.
            return exchange(screen, message.data.object());
        case "ICON"_id: return togglePitch(screen, message.param.number() != 0);
        default: return;
    }
}

}  // namespace

void TMSCR_registerlineup() {
    FE_registerscreen("tmstart", TMSCR_lineuphandler);
}

// Focus on a row chooses it and the Changed message that names a list carries out the exchange, so
// a swap needs two rows focused before it takes effect. Enter does its own set-up before the
// default handling.
void TMSCR_lineuphandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: enter(screen); return FE_defaulthandler(screen, message);
        case FeMsg::Leave: return TMSCR_leave(screen);
        case FeMsg::Answer: return answer(screen, message);
        case FeMsg::Accept: return TMSCR_leavetactics(screen, false);
        case FeMsg::Back: return TMSCR_leavetactics(screen, true);
        case FeMsg::Focus:
            if (message.senderId() == "LST1"_id || message.senderId() == "LST3"_id) {
                return choose(rowOfList(message.senderId()));
            }
            return FE_defaulthandler(screen, message);
        case FeMsg::Changed: return changed(screen, message);
        case FeMsg::Activated:
            if (message.senderId() == "IC01"_id) {
                TMSCR_hideicons(screen);
                return FEMSG_ask284(screen, kQuitReply, team().messagescreen);
            }
            if (message.senderId() == "IC02"_id) return TMSCR_leavetactics(screen, true);
            if (message.senderId() == "IC03"_id) return TMSCR_leavetactics(screen, false);
            return;
        default: return FE_defaulthandler(screen, message);
    }
}
