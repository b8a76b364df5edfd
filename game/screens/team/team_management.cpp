/*
 * Runs the team management menu and keeps the one state that the team screens share. Messages
 * reach TMSCR_menuhandler: entering builds or rebinds the team list controller, a change of group
 * or team reloads the formation, and a button opens another screen or asks a question whose answer
 * comes back as a message and does the work. The moving flag tells a step to a sister screen,
 * which keeps controller and formation alive, from a real departure, which frees them. Pause mode
 * swaps the screen names and works on the sides of the match instead of the database.
 */
#include "game/screens/team/team_management.h"

#include <algorithm>

#include "game/data/database/database.h"
#include "game/data/database/record_list.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/net/net_sync.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/setup/save_with_status.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/text_format.h"

namespace {

// The row is the pause mode and the column the numeric value of TeamScreen, so the names must
// follow the order of that enum. The last screen has no counterpart in pause mode.
constexpr std::array<std::array<std::string_view, 7>, 2> kScreenNames = {{
    {"tmmenu", "tmforma", "tmpositn", "tmstratg", "tmkickrs", "tmstart", "tmtranfr"},
    {"pmteam1", "pmform1", "pmposit", "pmstrat", "pmkickrs", "pmsubs", ""},
}};
// Indexed by TeamScreen like the table above, and used only in pause mode.
constexpr std::array<std::string_view, 7> kPauseMessageScreens = {"",         "pmformes", "pmposmes", "pmstrmes",
                                                                  "pmkicmes", "pmsubmes", ""};

// TMSCR_positiontext checks a slot against the count and then indexes the names, so the two must
// agree.
static_assert(kFormationPlaceNames.size() == kFormationPlaceCount);

struct AttributeColumn {
    PlayerSkill skill;
    LangString shortName;
    LangString longName;
};
// Names and values are both written in this order, which is what puts a number under its heading.
// Some attributes use the short text for the long name too.
constexpr std::array<AttributeColumn, kAttributeColumns> kAttributes = {{
    {PlayerSkill::Speed, LangString::SpeedLabel, LangString::SpeedName},
    {PlayerSkill::ShotPower, LangString::ShotPowerShort, LangString::ShotPowerName},
    {PlayerSkill::ShotAccuracy, LangString::ShotAccuracyShort, LangString::ShotAccuracyName},
    {PlayerSkill::Acceleration, LangString::AccelerationShort, LangString::AccelerationShort},
    {PlayerSkill::Tackling, LangString::TacklingLabel, LangString::TacklingName},
    {PlayerSkill::Heading, LangString::HeadingShort, LangString::HeadingName},
    {PlayerSkill::BallControl, LangString::BallControlShort, LangString::BallControlName},
    {PlayerSkill::Agility, LangString::AgilityShort, LangString::AgilityShort},
    {PlayerSkill::Stamina, LangString::FitnessLabel, LangString::FitnessName},
    {PlayerSkill::Creativity, LangString::CreativityShort, LangString::CreativityShort},
    {PlayerSkill::Aggression, LangString::AggressionShort, LangString::AggressionShort},
}};

// A reply number travels with a question and comes back in the data of the Answer message. Numbers
// 1, 2 and 8 are sent from TMSCR_leavetactics for the tactics screens; the menu's own answer
// ignores them.
constexpr int32_t kQuitReply = 0;
constexpr int32_t kForgetTeamReply = 3;
constexpr int32_t kForgetAllTeamsReply = 4;
constexpr int32_t kSaveReply = 5;
constexpr int32_t kForgetTransfersReply = 6;
constexpr int32_t kDropChangesReply = 1;
constexpr int32_t kKeepChangesReply = 2;
constexpr int32_t kListFullReply = 8;

constexpr int kFewestPlayersForTactics = 7;

TeamMgmtState state;

const std::array<std::string_view, 6> kIcons = {"IL01", "IL02", "IL03", "IL05", "IL14", "IL16"};
const std::array<std::string_view, 3> kWaitPanel = {"WPIC", "WAIT", "WREC"};

GameMode gameMode() {
    return OPTIONS_current().gameMode;
}

KddbList& teamSheets() {
    return KDDB_list(KddbListId::TeamSheets);
}

// Enables a reset button only while there is something to reset. Pause mode has none of this, and
// the save icon is touched only outside a game mode, because TMSCR_enter disables it in the
// others.
void refreshResets(FEScreen& screen) {
    if (state.pausemode) return;
    if (gameMode() == GameMode::None) FeWidget(screen, "IC05").enable(state.changed);
    FeWidget(screen, "IC14").enable(teamSheets().count > 0);
    FeWidget(screen, "RSTA").enable(KDDB_list(KddbListId::Transfers).count > 0);
    if (gameMode() == GameMode::CustomCup || gameMode() == GameMode::CustomLeague) {
        // Asked of the competition itself, not of the team choice screen: a loaded season has not been through it.
        const TMCUP* tournament = TOURN_current();
        const std::optional<KddbTeamInfo> first = tournament && tournament->description.userTeamCount > 0
                                                      ? KDDB_getteaminfo(tournament->description.userTeams[0])
                                                      : std::nullopt;
        // Transfers are closed when the first user team is not a club. With no tournament, no user
        // team or no record for it, the button stays enabled.
        FeWidget(screen, "TRAN").enable(!first || first->isClub);
    }
}

TeamId currentTeam() {
    return state.controller ? TMLIST_current(*state.controller).team : kNoTeamId;
}

// The reset button and the saved mark follow one fact: whether the current team has an entry in
// the team sheets.
void refreshSaved(FEScreen& screen) {
    if (state.pausemode) return;
    const bool stored = KDDB_listfind(teamSheets(), currentTeam()).has_value();
    FeWidget(screen, "RSTT").enable(stored);
    FeWidget(screen, "TSAV").show(stored);
}

// The formation is loaded before the tactics buttons are refreshed, as they depend on the player
// count of the loaded formation.
void refreshAll(FEScreen& screen) {
    refreshResets(screen);
    refreshSaved(screen);
    TMSCR_loadformation(screen);
    TMSCR_refreshtactics(screen);
}

FeBoxRequest boxRequest(FeBoxKind kind, int32_t reply) {
    return {.kind = kind, .reply = reply, .screenName = state.messagescreen, .marked = state.waiting};
}

struct Preselection {
    ChosenTeam team;
    TeamListKind kind = TeamListKind::Groups;
    TMCUP* tournament = nullptr;
};

// Chooses what the team list starts with, and as a side effect sets state.waiting. It reads
// state.pausemode, so TMSCR_enter sets that first.
Preselection preselect() {
    Preselection chosen{.team = {FESETUP_kit(0), FESETUP_team(0)}};
    if (state.pausemode) {
        const int32_t ownSide = CTRL_portside(NETSYNC_ownid());
        const int32_t ownerSide = CTRL_portside(CTRL_op(ControlsOp::OwnRecord));
        // This player waits if the controls record belongs to someone on another side. The list
        // then shows the owner's side: owner side 0 gives the home side, 1 the away side, anything
        // else both.
        state.waiting = ownSide != ownerSide;
        chosen.kind = ownerSide == 0   ? TeamListKind::HomeSide
                      : ownerSide == 1 ? TeamListKind::AwaySide
                                       : TeamListKind::BothSides;
        // TMSCR_leave takes this mark off again.
        if (state.waiting) FeWidget(FE_cursorobject()).mark(true);
        return chosen;
    }
    state.waiting = false;
    if (gameMode() == GameMode::None) return chosen;
    chosen.kind = gameMode() == GameMode::League ? TeamListKind::CompetitionGroup : TeamListKind::UserTeams;
    chosen.tournament = TOURN_current();
    // The first user team replaces the set-up team. Without one the set-up team stays, and if that
    // isn't listed the cursor remains on the first team.
    if (chosen.tournament && chosen.tournament->description.userTeamCount > 0) {
        chosen.team.team = chosen.tournament->description.userTeams[0];
    }
    return chosen;
}

// Any answer but yes changes nothing.
void answer(FEScreen& screen, const FeMessage& message) {
    if (message.param.as<FeAnswer>() != FeAnswer::Yes) return;
    switch (message.data.number()) {
        case kQuitReply: return FE_setresult(FeResult::Quit);
        case kForgetTeamReply:
            state.changed = true;
            KDDB_listremove(teamSheets(), currentTeam());
            return refreshAll(screen);
        case kForgetAllTeamsReply:
            KDDB_listclear(teamSheets());
            state.changed = true;
            return refreshAll(screen);
        case kSaveReply: return SAVE_savewithmessage(screen, SaveKind::TeamManagement);
        // Undoing transfers can change a squad, so the formation is loaded again. The team sheets
        // are untouched, hence no refreshSaved.
        case kForgetTransfersReply:
            KDDB_listclear(KDDB_list(KddbListId::Transfers));
            state.changed = true;
            refreshResets(screen);
            TMSCR_loadformation(screen);
            return TMSCR_refreshtactics(screen);
        default: return;
    }
}

void changed(FEScreen& screen, const FeMessage& message) {
    switch (message.senderId()) {
        case "BTL1"_id:
        case "BTR1"_id:
            // The group has moved, so the team list must be refilled before TMSCR_loadformation
            // asks for the current team. In the next case the team cursor itself has moved and the
            // list is already right.
            if (state.controller) TMLIST_refresh(*state.controller);
            TMSCR_loadformation(screen);
            refreshSaved(screen);
            // Another league shows another team, whose sheet may place too few players for the tactics.
            return TMSCR_refreshtactics(screen);
        case "BTL3"_id:
        case "BTL4"_id:
            TMSCR_loadformation(screen);
            if (state.controller) TMLIST_refreshteam(*state.controller);
            refreshSaved(screen);
            return TMSCR_refreshtactics(screen);
        case "LEAG"_id: return FE_showlistnumber(screen, "LEAG", "LGBR");
        case "TEAM"_id:
            // Hands the focus on to the group list when there is no game mode. TMSCR_menuhandler
            // sends it the other way in the other modes, where the group's arrows are hidden.
            if (message.param.number() == 1 && gameMode() == GameMode::None) return FeWidget(screen, "LEAG").focus();
            return FE_showlistnumber(screen, "TEAM", "TMBR");
        default: return;
    }
}

void activated(FEScreen& screen, FeId sender) {
    switch (sender) {
        // This question doesn't go through TMSCR_ask, so the icons are hidden here.
        case "IC01"_id: TMSCR_hideicons(screen); return FEMSG_ask284(screen, kQuitReply, state.messagescreen);
        // Goes out without setting moving, so leaving frees the controller and the formation.
        case "IC03"_id: return FE_gotoscreen(state.returnscreen);
        case "IC05"_id: return TMSCR_ask(screen, LangString::AskSaveChanges, kSaveReply);
        case "IC14"_id: return TMSCR_ask(screen, LangString::AskForgetAllTeams, kForgetAllTeamsReply);
        case "RSTA"_id: return TMSCR_ask(screen, LangString::AskUndoTransfers, kForgetTransfersReply);
        case "RSTT"_id: return TMSCR_ask(screen, LangString::AskForgetTeam, kForgetTeamReply);
        case "IGMS"_id:
            // Reopens the tactics screen used last by adding its number to Formation. That works
            // as long as both enums list the tactics screens in the same order without gaps.
            return TMSCR_goto(static_cast<TeamScreen>(static_cast<int32_t>(TeamScreen::Formation) +
                                                      static_cast<int32_t>(state.lasttactics)));
        case "KICK"_id: return TMSCR_goto(TeamScreen::KickTakers);
        case "STRT"_id: TMSCR_loadformation(screen); return TMSCR_goto(TeamScreen::LineUp);
        case "TRAN"_id: return TMSCR_goto(TeamScreen::Transfers);
        default: return;
    }
}

}  // namespace

TeamMgmtState& TMSCR_state() {
    return state;
}

std::string_view TMSCR_screenname(TeamScreen screen) {
    return kScreenNames[state.pausemode ? 1 : 0][static_cast<size_t>(screen)];
}

// moving has to be set before the change of screen, since TMSCR_leave reads it to decide whether
// to free anything. Every step between the team screens has to go this way.
void TMSCR_goto(TeamScreen screen) {
    state.moving = true;
    FE_gotoscreen(TMSCR_screenname(screen));
}

void TMSCR_registermenu() {
    FE_registerscreen("tmmenu", TMSCR_menuhandler);
}

void TMSCR_registerscreens() {
    TMSCR_registermenu();
    TMSCR_registerlineup();
    TMSCR_registerkickers();
    TMSCR_registerformation();
    TMSCR_registerpositions();
    TMSCR_registerstrategy();
}

// Returning from a sister screen rebinds the living controller to the reloaded objects; a fresh
// entry builds everything. The return screen, the pause mode and the starting team are settled
// only on a fresh entry and hold until TMSCR_leave frees the controller.
void TMSCR_enter(FEScreen& screen) {
    if (state.created && state.controller) {
        TMLIST_rebind(screen, *state.controller);
    } else {
        // In a pause the teams are already those of the running match, so no defaults are set.
        if (!FE_ispausemode()) FESETUP_defaultteams();
        state.created = true;
        state.lasttactics = TacticsScreen::Formation;
        state.pausemode = FE_ispausemode();
        TMFORM_create(state.pausemode ? FormationSource::Match : FormationSource::Database);
        FePitch(screen, "FELD").publishSize();
        state.returnscreen = FE_getreturnscreen();
        const Preselection chosen = preselect();
        state.controller = TMLIST_create(screen, "LEAG", "TEAM", "FLG1", chosen.team.group, chosen.team.team,
                                         chosen.kind, chosen.tournament, state.pausemode);
    }
    refreshResets(screen);
    refreshSaved(screen);
    // In a game mode the group list has a single row, so its arrows have nothing to page through,
    // and saving from here is off.
    if (!state.pausemode && gameMode() != GameMode::None) {
        FeWidget(screen, "BTL1").hide();
        FeWidget(screen, "BTR1").hide();
        FeWidget(screen, "IC05").disable();
    }
    // With fewer than two teams there is nothing to page to.
    if (FeList(screen, "TEAM").count() < 2) {
        FeWidget(screen, "BTL3").hide();
        FeWidget(screen, "BTL4").hide();
    }
    // Set in the state and in the controller alike, because the formation and the squad rows are
    // loaded separately.
    state.formation = 0;
    if (state.controller) TMLIST_setformation(*state.controller, 0);
    TMSCR_setmessagescreen(TeamScreen::Menu);
    if (state.pausemode) TMSCR_showwaitpanel(screen, state.waiting);
}

// Does nothing on a step to a sister screen. Otherwise created goes back to false, so the next
// entry starts afresh instead of rebinding a freed controller.
void TMSCR_leave(FEScreen&) {
    if (state.moving) return;
    if (state.pausemode && state.waiting) FeWidget(FE_cursorobject()).mark(false);
    state.created = false;
    TMFORM_free();
    TMLIST_free(state.controller);
    state.controller = nullptr;
}

void TMSCR_clearchanged() {
    state.changed = false;
}

// In pause mode the team passed on is a side, 0 or 1, which matches the Match source chosen in
// TMSCR_enter.
void TMSCR_loadformation(FEScreen& screen) {
    if (!state.controller) return;
    TMFORM_load(TMLIST_current(*state.controller).team, state.formation, state.lines, state.strategy);
    FePitch(screen, "FELD").refresh();
}

// Counts the players of the formation loaded last, so it belongs after TMSCR_loadformation. Six
// players leave the three buttons disabled, seven enable them.
void TMSCR_refreshtactics(FEScreen& screen) {
    const bool enough = TMFORM_playercount() >= kFewestPlayersForTactics;
    for (const std::string_view id : {"IGMS", "STRT", "KICK"}) FeWidget(screen, id).enable(enough);
}

void TMSCR_hideicons(FEScreen& screen) {
    for (const std::string_view icon : kIcons) FeWidget(screen, icon).hide();
}

void TMSCR_showwaitpanel(FEScreen& screen, bool waiting) {
    if (!waiting) {
        for (const std::string_view id : kWaitPanel) FeWidget(screen, id).hide();
        return;
    }
    // Marks everything on the screen and then unmarks the three parts of the panel, which leaves
    // them as the only unmarked objects.
    FE_sendscreen(&screen, FeMsg::MarkAll, {}, 1);
    for (const std::string_view id : kWaitPanel) FeWidget(screen, id).mark(false);
}

// Outside a pause the name is empty.
void TMSCR_setmessagescreen(TeamScreen screen) {
    state.messagescreen = FE_ispausemode() ? std::string(kPauseMessageScreens[static_cast<size_t>(screen)]) : "";
}

// Returns at once; the work happens when the answer arrives with the same reply number.
void TMSCR_ask(FEScreen& screen, LangString question, int32_t reply) {
    TMSCR_hideicons(screen);
    FEMSG_show(&screen, KDLG_text(question), boxRequest(FeBoxKind::YesNo, reply));
}

void TMSCR_tell(FEScreen& screen, LangString notice, int32_t reply) {
    TMSCR_hideicons(screen);
    FEMSG_show(&screen, KDLG_text(notice), boxRequest(FeBoxKind::Ok, reply));
}

LangString TMSCR_positiontext(int32_t slot) {
    if (slot < 0 || slot >= kFormationPlaceCount) return LangString::Empty;
    return kFormationPlaceNames[slot];
}

void TMSCR_fillattributenames(const FeList& list, bool longNames) {
    list.clear();
    for (const AttributeColumn& column : kAttributes) {
        list.append(longNames ? column.longName : column.shortName);
    }
    list.setCursor(0);
}

void TMSCR_fillattributes(const FeList& table, const TeamListController& controller, KeepCell keep) {
    // Read before the table is cleared, which would lose it.
    const int32_t previous = table.cursor();
    table.clear();
    for (int32_t shown = 0; shown < TMLIST_showncount(controller); ++shown) {
        const PlayListRow* row = TMLIST_shownrow(controller, shown);
        if (!row) continue;
        for (const AttributeColumn& column : kAttributes)
            table.append(formattext("%d", row->player.skills[column.skill] + 1));
    }
    switch (keep) {
        case KeepCell::None: return table.setCursor(0);
        // Cells are numbered row by row, so the remainder is the column. With eleven columns, cell
        // 25 is column 3 of row 2, and the cursor goes to column 3 of the first row.
        case KeepCell::Column: return table.setCursor(std::max(previous, 0) % kAttributeColumns);
        case KeepCell::Cell: return table.setCursor(std::max(previous, 0));
    }
}

// Marks a player's line together with the cells of that row: with eleven columns, row 2 covers
// cells 22 to 32. A row of -1, meaning no cursor, is ignored.
void TMSCR_markrow(const FeList& list, const FeList& table, int32_t row, FeItemStatus mark, bool unmark) {
    if (row < 0) return;
    list.setStatus(row, mark, !unmark);
    for (int32_t cell = row * kAttributeColumns; cell < (row + 1) * kAttributeColumns; ++cell) {
        table.setStatus(cell, mark, !unmark);
    }
}

FeId TMSCR_cellname(char first, char second, int32_t number) {
    return FEOBJ_makeid(TMSCR_cellnametext(first, second, number));
}

// Pads the number to two digits, so A, B and 3 give AB03.
std::string TMSCR_cellnametext(char first, char second, int32_t number) {
    return formattext("%c%c%.2d", first, second, number);
}

// Relies on the cells being numbered from 0 without a gap, because the first missing one ends the
// loop.
void TMSCR_hidecells(FEScreen& screen, char first, char second) {
    for (int32_t number = 0;; ++number) {
        const FeWidget cell(screen, TMSCR_cellname(first, second, number));
        if (!cell) return;
        cell.hide();
    }
}

// Without changes both ways out lead straight to the menu. With changes, cancelling asks first,
// and accepting either reports a full list or tells the screen to keep them.
void TMSCR_leavetactics(FEScreen& screen, bool cancel) {
    const FormationChange change = TMFORM_changed();
    if (cancel) {
        if (change.changed) return TMSCR_ask(screen, LangString::AskUndoChanges, kDropChangesReply);
    } else if (change.changed) {
        // Room matters only outside a pause and for a team that has no record yet. freeRecords of
        // 0 still passes; a negative value is refused.
        if (!state.pausemode && !change.hasRecord && change.freeRecords < 0) {
            return TMSCR_tell(screen, LangString::ChangedTeamsFull, kListFullReply);
        }
        // Sends the answer without asking, so the screen's handler keeps the changes in its Answer
        // case.
        return FE_sendscreen(&screen, FeMsg::Answer, kKeepChangesReply, FeAnswer::Yes);
    }
    TMSCR_goto(TeamScreen::Menu);
}

void TMSCR_menuhandler(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter:
            TMSCR_enter(screen);
            TMSCR_loadformation(screen);
            TMSCR_refreshtactics(screen);
            FE_defaulthandler(screen, message);
            // Cleared once the entry is complete; if it stayed set, a later real departure would
            // free nothing.
            state.moving = false;
            return;
        case FeMsg::Leave:
            // Comes before TMSCR_leave, which may free the controller. On a step to a sister
            // screen this stores the choice that TMLIST_rebind restores.
            if (state.controller) TMLIST_detach(*state.controller);
            return TMSCR_leave(screen);
        case FeMsg::Answer: return answer(screen, message);
        case FeMsg::Accept:
        case FeMsg::Back: return FE_gotoscreen(state.returnscreen);
        case FeMsg::Changed: return changed(screen, message);
        case FeMsg::Focus:
            if (message.senderId() == "LEAG"_id && message.param.number() == 1 && gameMode() != GameMode::None) {
                return FeWidget(screen, "TEAM").focus();
            }
            return FE_defaulthandler(screen, message);
        case FeMsg::Activated: return activated(screen, message.senderId());
        case FeMsg::Saved:
            // Unless both numbers are 0, the changes still count as unsaved and the save icon
            // stays as it was.
            if (message.param.number() == 0 && message.data.number() == 0) {
                state.changed = false;
                refreshResets(screen);
            }
            return;
        default: return FE_defaulthandler(screen, message);
    }
}
