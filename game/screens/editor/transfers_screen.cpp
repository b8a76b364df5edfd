// "tmtranfr": two clubs side by side, each chosen with its own lists, with their squads, attributes and funds. A
// player dragged from one squad to the other moves once the user confirms; leaving back offers to undo every move
// made since the screen was entered, and leaving forward keeps them.

#include "game/data/database/database.h"
#include "game/data/database/statistics.h"
#include "game/data/database/transfers.h"
#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/editor/editor_screens.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_list.h"
#include "game/screens/team/team_management.h"
#include "lib/cmn/core/text_format.h"

namespace {

// None means that no row is held: controllerOf answers it with null and drop returns on it.
// objectsOf and otherSide have no case of their own for it and would give the right side's ids and
// Left, so they are called with Left or Right.
enum class Side { None = 0, Left = 1, Right = 2 };

// A box is given one of these numbers and brings it back in the Answer message, where
// handleTransfers reads it to learn which question was answered. Notice asks nothing, so its
// answer goes on to the default handler.
enum class TransferReply : int32_t { Quit = 0, UndoAndLeave = 1, KeepAndLeave = 2, MakeMove = 7, Notice = 9 };

// One set of widget ids for each side lets the same functions serve both; the sender of a message
// is matched against the two sets to find its side.
struct SideObjects {
    FeId groups, teams, flag, squad, table, funds;
    FeId groupBack, groupOn, teamBack, teamOn;
};
constexpr SideObjects kLeft{"LEAG"_id, "TEAM"_id, "FLG1"_id, "LST1"_id, "LAT1"_id,
                            "BNK3"_id, "BTL1"_id, "BTR1"_id, "BTL2"_id, "BTR2"_id};
constexpr SideObjects kRight{"LEA2"_id, "TEA2"_id, "FLG2"_id, "LST2"_id, "LAT2"_id,
                             "BNK4"_id, "BTL3"_id, "BTR3"_id, "BTL4"_id, "BTR4"_id};

// The move that the box on screen asks about: tryMove fills it and makePendingMove takes it on a
// Yes. It holds ids, not a row, because drop clears the picked row as soon as tryMove has
// returned.
struct PendingMove {
    PlayerId player = kNoPlayerId;
    TeamId from = kNoTeamId;
    TeamId to = kNoTeamId;
};

struct TransfersScreen {
    TeamListController* left = nullptr;
    TeamListController* right = nullptr;
    int32_t countAtEntry = 0;
    bool moved = false;  // a player moved again may leave the count as it was
    // The row being held and its side are set together by pick and cleared together by drop; -1
    // goes with Side::None.
    int32_t pickedRow = -1;
    Side pickedSide = Side::None;
    PendingMove pending;
    // The players whose statistics endScreen deletes when the moves are kept. Taking moves back
    // does not read this list; that is done by reverting the transfer list.
    std::vector<PlayerId> undo;
    size_t undoRoom = 0;
};
TransfersScreen transfers;

KddbList& transferList() {
    return KDDB_list(KddbListId::Transfers);
}

Language shownLanguage() {
    return static_cast<Language>(OPTIONS_current().language);
}

TeamListController* controllerOf(Side side) {
    return side == Side::Left ? transfers.left : side == Side::Right ? transfers.right : nullptr;
}
const SideObjects& objectsOf(Side side) {
    return side == Side::Left ? kLeft : kRight;
}
Side otherSide(Side side) {
    return side == Side::Left ? Side::Right : Side::Left;
}

// A side without a controller also gives kNoTeamId, so a caller that has ruled out that id knows
// that the controller is there.
TeamId teamOf(Side side) {
    const TeamListController* controller = controllerOf(side);
    return controller ? TMLIST_current(*controller).team : kNoTeamId;
}

// Two sides without a team do not count as the same team; otherwise the callers would step a list
// that has no team chosen.
bool sameTeams() {
    return teamOf(Side::Left) != kNoTeamId && teamOf(Side::Left) == teamOf(Side::Right);
}

// The context is the id of the side's funds widget, as createSide handed it over, so one callback
// serves both sides.
void showFunds(TeamListController& controller, void* context, const KddbTeamInfo& team) {
    const int64_t funds = KDDB_convertmoney(team.balance, shownLanguage());
    FeWidget(*controller.screen, *static_cast<const FeId*>(context))
        .setText(KDLG_format(LangString::FundsFormat, formattext("%d", funds)));
}

// Semicolons part the columns: initial A, name Bee and value 500 give "A.Bee;", the position's
// text, then ";500". An initial of zero or a space is left out together with its dot, giving
// "Bee;" at the start.
bool squadRowText(TeamListController&, int32_t, const PlayListRow& row, std::string& text) {
    const char initial = row.player.initial;
    const std::string lead = initial != 0 && initial != ' ' ? formattext("%c.", initial) : std::string();
    const int64_t value = KDDB_convertmoney(row.player.value, shownLanguage());
    text = formattext("%s%s;%s;%d", lead, row.player.name.view(), KDLG_text(TMSCR_positiontext(row.position)), value);
    return true;
}

void refillTable(FEScreen& screen, Side side, KeepCell keep) {
    if (TeamListController* controller = controllerOf(side)) {
        TMSCR_fillattributes(FeList(screen, objectsOf(side).table), *controller, keep);
    }
}

// The controller is refreshed before the table, because the attributes are filled from the
// controller.
void teamChanged(FEScreen& screen, Side side) {
    if (TeamListController* controller = controllerOf(side)) TMLIST_refreshteam(*controller);
    refillTable(screen, side, KeepCell::Column);
}

TeamListController* createSide(FEScreen& screen, Side side, ChosenTeam start) {
    const SideObjects& ids = objectsOf(side);
    TeamListController* controller =
        TMLIST_create(screen, ids.groups, ids.teams, ids.flag, start.group, start.team,
                      TeamListKind::GroupsWithoutNations, nullptr, TMSCR_state().pausemode);
    if (!controller) return nullptr;
    // The callback keeps a pointer, not a copy, so it must point at an id that outlives this call.
    // It does: objectsOf returns one of the two constants of this file. The const_cast only fits
    // the parameter's type, as showFunds reads the id as const.
    TMLIST_setteamcallback(*controller, const_cast<FeId*>(&objectsOf(side).funds), showFunds);
    TMLIST_bindsquad(screen, *controller, ids.squad, squadRowText, nullptr, nullptr, false, SquadOrder::LineUp);
    return controller;
}

void enter(FEScreen& screen) {
    TeamMgmtState& management = TMSCR_state();
    // The left side starts with the first team of the match setup, unless team management has a
    // controller whose team belongs to a group; then that team is shown. The right side starts
    // with the second team of the setup.
    ChosenTeam start{FESETUP_kit(0), FESETUP_team(0)};
    if (management.controller) {
        TMLIST_rebind(screen, *management.controller);
        const TeamId team = TMLIST_current(*management.controller).team;
        if (const GroupId group = TMLIST_findgroup(team); group != kNoGroupId) start = {group, team};
    }
    // Everything is reset before the controllers are made, so no held row, pending move or player
    // list from an earlier visit remains.
    transfers = {};
    transfers.left = createSide(screen, Side::Left, start);
    transfers.right = createSide(screen, Side::Right, {FESETUP_kit(1), FESETUP_team(1)});
    for (TeamListController* controller : {transfers.left, transfers.right}) {
        if (controller) TMLIST_refresh(*controller);
    }
    // Both starting choices may name one club. The right list then goes one team on, and its
    // controller is refreshed again to follow. This comes before the tables are filled, so they
    // show the final choice.
    if (sameTeams()) {
        FeList(screen, kRight.teams).send(FeMsg::CursorRight);
        if (transfers.right) TMLIST_refreshteam(*transfers.right);
    }
    TMSCR_fillattributenames(FeList(screen, "ATTR"), true);
    refillTable(screen, Side::Left, KeepCell::None);
    refillTable(screen, Side::Right, KeepCell::None);
    management.moving = false;
    // What was there when the screen opened is what backing out returns to.
    KDDB_listcommit(transferList());
    // Counted after the commit, so movesWereMade compares with the same state that KDDB_listrevert
    // goes back to.
    transfers.countAtEntry = transferList().count;
    TMSCR_setmessagescreen(TeamScreen::Transfers);
    // A negative capacity is taken as 0: cast as it is, -1 would become the largest size_t and the
    // reserve below would throw.
    transfers.undoRoom = static_cast<size_t>(std::max(transferList().capacity, 0));
    transfers.undo.reserve(transfers.undoRoom);
}

void show(FEScreen& screen, std::string_view text, FeBoxKind kind, TransferReply reply) {
    const TeamMgmtState& management = TMSCR_state();
    FEMSG_show(&screen, text,
               {.kind = kind,
                .reply = static_cast<int32_t>(reply),
                .screenName = management.messagescreen,
                .marked = management.pausemode});
}

// The first row focused is held until drop lets go of it; focus passing over other rows in between
// changes nothing. The row is marked in the squad and in the attribute table alike, whichever of
// them was touched.
void pick(FEScreen& screen, Side side, FeId sender) {
    if (transfers.pickedRow >= 0) return;
    const SideObjects& ids = objectsOf(side);
    const int32_t cursor = FeList(screen, sender).cursor();
    // The table counts its cells row by row, so dividing by the columns gives the row: with 10
    // columns, cell 23 would lie in row 2. The squad list has one cell a row.
    const int32_t row = sender == ids.table ? cursor / kAttributeColumns : cursor;
    if (row < 0) return;
    transfers.pickedRow = row;
    transfers.pickedSide = side;
    TMSCR_markrow(FeList(screen, ids.squad), FeList(screen, ids.table), row, FeItemStatus::Depressed, false);
    FeWidget(screen, ids.squad).show();
    FeWidget(screen, ids.table).show();
}

// Checks the held row against the team shown on the other side and puts up a box; nobody is moved
// here. With equal or missing teams, a team that is no club, or a row that holds no player, it
// returns without a word.
void tryMove(FEScreen& screen, Side from) {
    const TeamId source = teamOf(from);
    const TeamId destination = teamOf(otherSide(from));
    if (source == destination || source == kNoTeamId || destination == kNoTeamId) return;
    // Both controllers can be dereferenced from here on, since teamOf gave a real team for each
    // side and does so only where a controller exists.
    const std::optional<KddbTeamInfo> sourceTeam = TMLIST_teaminfo(*controllerOf(from), source);
    const std::optional<KddbTeamInfo> destinationTeam = TMLIST_teaminfo(*controllerOf(otherSide(from)), destination);
    if (!sourceTeam || !destinationTeam || !sourceTeam->isClub || !destinationTeam->isClub) return;
    const PlayListRow* row = TMLIST_shownrow(*controllerOf(from), transfers.pickedRow);
    if (!row) return;
    const PlayerId player = row->player.id;
    switch (KDDB_checktransfer(player, source, destination)) {
        case TransferVerdict::Allowed:
            // Stored before the box is shown, as the answer brings back only the reply number and
            // not the player or the clubs. A Cancel leaves it in place, and the next allowed move
            // writes over it.
            transfers.pending = {player, source, destination};
            return show(screen,
                        KDLG_format(LangString::AskTransfer, KDDB_listspace(transferList()), row->player.name.view(),
                                    destinationTeam->fullName.view()),
                        FeBoxKind::OkCancel, TransferReply::MakeMove);
        case TransferVerdict::SquadTooSmall:
            return show(screen, KDLG_text(LangString::SquadTooSmall), FeBoxKind::Ok, TransferReply::Notice);
        case TransferVerdict::SquadFull:
            return show(screen, KDLG_text(LangString::SquadFull), FeBoxKind::Ok, TransferReply::Notice);
        case TransferVerdict::TooExpensive:
            return show(screen, KDLG_text(LangString::CannotAfford), FeBoxKind::Ok, TransferReply::Notice);
        case TransferVerdict::Refused:
            return show(screen, KDLG_format(LangString::TransfersFull, transferList().capacity), FeBoxKind::Ok,
                        TransferReply::Notice);
    }
}

// Lets go of the held row, whether or not a move was asked for. Both a release of the input and a
// Changed message can lead here for one drag; the second call finds pickedRow at -1 and does
// nothing.
void drop(FEScreen& screen) {
    if (transfers.pickedRow < 0 || transfers.pickedSide == Side::None) return;
    const Side side = transfers.pickedSide;
    // Must come before the row is cleared below, because tryMove looks the player up by pickedRow.
    tryMove(screen, side);
    const SideObjects& ids = objectsOf(side);
    TMSCR_markrow(FeList(screen, ids.squad), FeList(screen, ids.table), transfers.pickedRow, FeItemStatus::Depressed,
                  true);
    FeWidget(screen, ids.squad).show();
    FeWidget(screen, ids.table).show();
    transfers.pickedRow = -1;
    transfers.pickedSide = Side::None;
}

// Without a current tournament the answer is false.
bool bothUserTeams(const PendingMove& move) {
    const TMCUP* state = TOURN_current();
    return state && TOURN_isuserteam(*state, move.from) && TOURN_isuserteam(*state, move.to);
}

void makePendingMove(FEScreen& screen) {
    // Taking the move out empties pending, so a second answer finds no player and returns instead
    // of moving him twice.
    const PendingMove move = std::exchange(transfers.pending, {});
    if (move.player == kNoPlayerId) return;
    // Players are noted for the deletion of their statistics only while a game mode is set, and
    // not when both clubs are the user's teams in the tournament.
    const bool undoable = OPTIONS_current().gameMode != GameMode::None && !bothUserTeams(move);
    if (undoable && transfers.undo.size() < transfers.undoRoom) transfers.undo.push_back(move.player);
    if (KDDB_transferplayer(move.player, move.from, move.to)) transfers.moved = true;
    // Both sides are refreshed, as one squad has lost a player and the other has gained him.
    teamChanged(screen, Side::Left);
    teamChanged(screen, Side::Right);
}

bool movesWereMade() {
    return transfers.moved || transferList().count != transfers.countAtEntry;
}

// The two ways out differ in the transfer list: undoing reverts it to the commit made on entering,
// while keeping deletes the noted players' statistics, flags the team data as changed and commits
// the list as the new state. Both end in the menu.
void endScreen(TransferReply reply) {
    if (reply == TransferReply::UndoAndLeave) KDDB_listrevert(transferList());
    if (reply == TransferReply::KeepAndLeave) {
        for (const PlayerId player : transfers.undo) KDDB_deleteplayerstats(player);
        TMSCR_state().changed = true;
        KDDB_listcommit(transferList());
    }
    TMSCR_goto(TeamScreen::Menu);
}

// With no moves made, both directions go to the menu without a question. Otherwise forward keeps
// the moves at once and back asks first; any answer but Yes leaves the moves standing and the
// screen open.
void leave(FEScreen& screen, bool forward) {
    if (!movesWereMade()) return TMSCR_goto(TeamScreen::Menu);
    TMSCR_hideicons(screen);
    if (forward) return endScreen(TransferReply::KeepAndLeave);
    show(screen, KDLG_text(LangString::AskUndoChanges), FeBoxKind::YesNo, TransferReply::UndoAndLeave);
}

// The group arrows and the team arrows of one side; the two sides never show the same team.
bool stepSide(FEScreen& screen, Side side, FeId sender) {
    const SideObjects& ids = objectsOf(side);
    TeamListController* controller = controllerOf(side);
    if (!controller) return false;
    if (sender == ids.groupBack || sender == ids.groupOn) {
        TMLIST_refresh(*controller);
        refillTable(screen, side, KeepCell::Column);
        // A new group may bring up the club that the other side shows; the list then goes one team
        // on and the side is refreshed a second time.
        if (sameTeams()) {
            FeList(screen, ids.teams).send(FeMsg::CursorRight);
            teamChanged(screen, side);
        }
        return true;
    }
    if (sender == ids.teamBack || sender == ids.teamOn) {
        // Goes one team further in the direction of the arrow, so the other side's club is
        // skipped. With clubs A, B, C and B on the other side, going on from A ends at C, and
        // going back from C ends at A.
        if (sameTeams())
            FeList(screen, ids.teams).send(sender == ids.teamBack ? FeMsg::CursorLeft : FeMsg::CursorRight);
        teamChanged(screen, side);
        return true;
    }
    return false;
}

void changed(FEScreen& screen, const FeMessage& message) {
    const FeId sender = message.senderId();
    if (stepSide(screen, Side::Left, sender) || stepSide(screen, Side::Right, sender)) return;
    const bool squad =
        sender == kLeft.squad || sender == kLeft.table || sender == kRight.squad || sender == kRight.table;
    // For the squads and tables, a Changed message with the number 0 is taken as letting go; other
    // numbers are ignored.
    if (squad && message.param.number() == 0) drop(screen);
}

void handleTransfers(FEScreen& screen, const FeMessage& message) {
    switch (message.kind) {
        case FeMsg::Enter: enter(screen); break;
        case FeMsg::Leave:
            transfers.undo = {};
            // The pointers are set to null as the controllers are freed, so controllerOf cannot
            // hand out a freed one afterwards.
            TMLIST_free(std::exchange(transfers.left, nullptr));
            TMLIST_free(std::exchange(transfers.right, nullptr));
            return TMSCR_leave(screen);
        case FeMsg::Answer: {
            const auto reply = message.data.as<TransferReply>();
            const bool yes = message.param.as<FeAnswer>() == FeAnswer::Yes;
            if (reply == TransferReply::Quit) {
                if (yes) FE_setresult(FeResult::Quit);
                return;
            }
            if (reply == TransferReply::UndoAndLeave || reply == TransferReply::KeepAndLeave) {
                if (yes) endScreen(reply);
                return;
            }
            if (reply == TransferReply::MakeMove) {
                if (yes) makePendingMove(screen);
                return;
            }
            break;
        }
        // The default handler sees the release first; drop follows, since it may put up a box.
        case FeMsg::InputRelease: FE_defaulthandler(screen, message); return drop(screen);
        case FeMsg::Accept: return leave(screen, true);
        case FeMsg::Back: return leave(screen, false);
        case FeMsg::Changed: return changed(screen, message);
        case FeMsg::Focus: {
            const FeId sender = message.senderId();
            if (sender == kLeft.squad || sender == kLeft.table) return pick(screen, Side::Left, sender);
            if (sender == kRight.squad || sender == kRight.table) return pick(screen, Side::Right, sender);
            break;
        }
        case FeMsg::Activated:
            switch (message.senderId()) {
                case "IC01"_id:
                    TMSCR_hideicons(screen);
                    return FEMSG_ask284(screen, static_cast<int32_t>(TransferReply::Quit), TMSCR_state().messagescreen);
                case "IC02"_id: return leave(screen, false);
                case "IC03"_id: return leave(screen, true);
                default: break;
            }
            break;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

void TRANSFERS_register() {
    FE_registerscreen("tmtranfr", handleTransfers);
}
