/*
 * Fills a chain of lists in which each list depends on the choice in the one before: groups, then
 * the teams of the group, then the squad of the team. The cursors inside the list objects hold the
 * current choice, so the code reads it back from them, and a list must be filled before a choice
 * in it means anything. Parallel arrays in the controller translate rows: groupIds and teamIds by
 * list row, and the shown flags between squad lines and model rows. A team number is a database
 * id, or in match mode a side, 0 or 1, and TMLIST_teaminfo resolves both.
 */
#include "game/screens/team/team_list.h"

#include <algorithm>

#include "game/data/database/database.h"
#include "game/data/database/groups.h"
#include "game/data/database/list_sorting.h"
#include "game/data/database/record_list.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/match_setup.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/queries.h"
#include "game/fe/core/render.h"
#include "game/screens/setup/match_setup.h"

namespace {

constexpr int kSquadTextBytes = 256;

// A national league is the one kind that has a group of its own here; other competitions give
// kNoGroupId.
GroupId groupOfCompetition(TournKind kind) {
    return isNationalLeague(kind) ? nationalLeagueOf(kind).group : kNoGroupId;
}

// An unknown group gives an empty name instead of failing, so fillGroups still appends a row and
// the list stays in step with groupIds.
std::string groupName(GroupId group) {
    const std::optional<KddbGroup> record = KDDB_getgroup(group);
    return record ? std::string(record->name.view()) : std::string();
}

// Custom competitions show the name stored in their own description, the cups a text in the user's
// language. Kinds without a case get an empty row.
std::string userTeamsName(const TMCUP& tournament) {
    switch (TOURN_kind(tournament)) {
        case TournKind::SuperLeague: return groupName(kSuperLeagueGroup);
        case TournKind::ChampionsCup: return std::string(KDLG_text(LangString::ChampionsCupInLists));
        case TournKind::PairedCup: return std::string(KDLG_text(LangString::PairedCupInLists));
        case TournKind::OpenCup: return std::string(KDLG_text(LangString::OpenCupInLists));
        case TournKind::CustomCup:
        case TournKind::CustomLeague: return std::string(tournament.description.name.view());
        default: return {};
    }
}

// Runs both at creation and after a reload, working from the stored ids because the handles belong
// to one loaded screen. The squad list stays empty until TMLIST_bindsquad has set its id, and
// again after TMLIST_detach has reset it.
void findObjects(FEScreen& screen, TeamListController& c) {
    c.screen = &screen;
    c.groupList = FeList(screen, c.groupListId);
    c.teamList = FeList(screen, c.teamListId);
    c.flag = FePicture(screen, c.flagId);
    c.squadList = c.squadListId != kNoFeId ? FeList(screen, c.squadListId) : FeList();
}

// Rebuilds the group rows and also wipes rememberedTeams and the group cursor. A caller that wants
// to keep those must save them first, as TMLIST_rebind does.
void fillGroups(TeamListController& c) {
    c.groupList.clear();
    c.groupList.setCursor(0);
    c.groupIds.clear();
    // Id and name are added together, so list row n is always groupIds[n], even when a group is
    // skipped.
    const auto add = [&](GroupId id, std::string_view name) {
        c.groupIds.push_back(id);
        c.groupList.append(name);
    };
    // The sides of a match have no group, but one blank row keeps groupRow at 0 and gives the
    // chosen side an entry in rememberedTeams.
    if (c.matchMode) {
        add(kNoGroupId, "");
    } else if (c.kind == TeamListKind::CompetitionGroup) {
        const GroupId group = c.tournament ? groupOfCompetition(TOURN_kind(*c.tournament)) : 0;
        add(group, groupName(group));
    } else if (c.kind == TeamListKind::UserTeams) {
        add(kNoGroupId, c.tournament ? userTeamsName(*c.tournament) : std::string());
    } else {
        for (int row = 0; row < kSetupGroupCount; ++row) {
            const GroupId group = FESETUP_groupid(row);
            if (c.kind == TeamListKind::GroupsWithoutNations && group == kNationalTeamsGroup) continue;
            add(group, groupName(group));
        }
    }
    c.groupCount = static_cast<int32_t>(c.groupIds.size());
    // With one group this makes kMinTeamRows (14) entries, with 20 groups it makes 20.
    c.rememberedTeams.assign(std::max<size_t>(c.groupIds.size(), kMinTeamRows), kNoTeamId);
}

// A missing list or a cursor of -1 counts as row 0. The inner max keeps the upper bound from
// falling to -1 when there are no groups, since std::clamp needs its bounds in order. Row 0 is
// therefore also the answer for an empty list, and currentGroup tests for that before it indexes.
int32_t groupRow(const TeamListController& c) {
    const int32_t row = c.groupList ? c.groupList.cursor() : 0;
    return std::clamp(row, 0, std::max(c.groupCount - 1, 0));
}

GroupId currentGroup(const TeamListController& c) {
    return c.groupIds.empty() ? kNoGroupId : c.groupIds[groupRow(c)];
}

std::vector<int32_t> teamsToList(const TeamListController& c) {
    std::vector<int32_t> teams;
    if (c.matchMode) {
        // Both tests pass for any kind other than the two single sides, so such a kind lists side
        // 0 and then side 1.
        if (c.kind != TeamListKind::AwaySide) teams.push_back(0);
        if (c.kind != TeamListKind::HomeSide) teams.push_back(1);
        return teams;
    }
    // The listing calls below leave their result in this shared database list. It is sorted and
    // copied out at once, because the next listing would replace it.
    KddbList& ids = KDDB_list(KddbListId::TeamIds);
    if (c.kind == TeamListKind::UserTeams) {
        if (!c.tournament) return teams;
        TOURN_listuserteams(*c.tournament);
    } else {
        KDDB_listgroupteams(currentGroup(c));
    }
    KDDB_listsort(ids, KddbSortKind::Name);
    for (const uint16_t id : KDDB_listids(ids)) teams.push_back(id);
    return teams;
}

// Picks the longest form of the name that fits. With 120 for the width, a full name of 150 and a
// middle name of 110, the middle name is taken. The short name is the last resort and is not
// measured.
std::string rowName(const TeamListController& c, const KddbTeamInfo& team) {
    // Measuring uses the font set last, so the list's own font has to be set first.
    FER_setfont(c.teamList.font());
    for (const std::string_view name : {team.fullName.view(), team.middleName.view()}) {
        if (FER_measuretext(name).x <= c.nameWidth) return std::string(name);
    }
    return std::string(team.shortName.view());
}

int32_t teamRow(const TeamListController& c) {
    const int32_t row = c.teamList ? c.teamList.cursor() : 0;
    return std::clamp(row, 0, std::max(static_cast<int32_t>(c.teamIds.size()) - 1, 0));
}

// Gives a side rather than a team id in match mode, and kNoTeamId when no team is listed.
int32_t currentTeam(const TeamListController& c) {
    return c.teamIds.empty() ? kNoTeamId : c.teamIds[teamRow(c)];
}

// Changes the team list over to the group under the cursor. By the time this runs the group cursor
// has already moved, so the old team is filed under rememberedGroupRow, not under groupRow. Going
// from group row 2 to row 3 stores the old team in entry 2 and then looks up entry 3.
void fillTeams(TeamListController& c) {
    // Must come before the list is cleared, as currentTeam reads its cursor. A row of -1 (first
    // fill, or after TMLIST_rebind) or an empty teamIds means there is nothing to store.
    if (c.rememberedGroupRow >= 0 && c.rememberedGroupRow < static_cast<int32_t>(c.rememberedTeams.size()) &&
        !c.teamIds.empty()) {
        c.rememberedTeams[c.rememberedGroupRow] = currentTeam(c);
    }
    c.teamList.clear();
    c.teamList.setCursor(0);
    c.teamIds = teamsToList(c);
    const int32_t row = groupRow(c);
    const TeamId remembered = row < static_cast<int32_t>(c.rememberedTeams.size()) ? c.rememberedTeams[row] : kNoTeamId;
    // Stays 0, the first team, if the remembered team is no longer in the group or none was
    // remembered.
    int32_t cursor = 0;
    for (size_t index = 0; index < c.teamIds.size(); ++index) {
        const std::optional<KddbTeamInfo> team = TMLIST_teaminfo(c, c.teamIds[index]);
        c.teamList.append(team ? rowName(c, *team) : std::string());
        if (c.teamIds[index] == remembered) cursor = static_cast<int32_t>(index);
    }
    c.teamList.setCursor(cursor);
    c.rememberedGroupRow = row;
}

// A team that isn't listed leaves the cursor where fillTeams put it.
void selectTeam(TeamListController& c, TeamId team) {
    for (size_t index = 0; index < c.teamIds.size(); ++index) {
        if (c.teamIds[index] == team) c.teamList.setCursor(static_cast<int32_t>(index));
    }
}

void showFlag(TeamListController& c) {
    if (!c.flag) return;
    const std::optional<KddbTeamInfo> team = TMLIST_teaminfo(c, currentTeam(c));
    if (!team) return;
    // Clubs share one flag picture that is recoloured: colours 0, 1 and 2 go to palette entries 2,
    // 1 and 0. Other teams have a picture numbered by team id, and the work palette is dropped so
    // that club colours don't carry over to it.
    if (team->isClub) {
        c.flag.selectId("0000");
        const std::array<uint8_t, 3> colours = FESETUP_teamcolours(*team);
        for (int entry = 0; entry < 3; ++entry) c.flag.setPaletteEntry(2 - entry, FESETUP_flagcolour(colours[entry]));
        return;
    }
    c.flag.selectId(FEOBJ_findnumbered(team->id));
    c.flag.dropWorkPalette();
}

// The callback runs only when the current team has a record, so the screen is not told about an
// empty list.
void tellScreen(TeamListController& c) {
    if (!c.teamCallback) return;
    const std::optional<KddbTeamInfo> team = TMLIST_teaminfo(c, currentTeam(c));
    if (team) c.teamCallback(c, c.callbackContext, *team);
}

// Accepts -1, which TMLIST_shownrowindex returns when it finds nothing, and turns it into null.
const PlayListRow* modelRow(const TeamListController& c, int32_t index) {
    if (!c.model || index < 0 || index >= c.model->rowCount) return nullptr;
    return &c.model->rows[index];
}

void refillSquad(TeamListController& c, bool resetCursor) {
    if (!c.model || !c.squadList) return;
    // Read before the list is cleared. What is kept is the line number, not the player;
    // TMLIST_refreshsquad looks after the player.
    const int32_t cursor = resetCursor ? 0 : std::max(c.squadList.cursor(), 0);
    c.squadList.clear();
    c.shownCount = 0;
    c.shown = {};
    PLAYLIST_fill(*c.model, currentTeam(c), c.formation);
    std::string text;
    for (int32_t index = 0; index < c.model->rowCount; ++index) {
        text.clear();
        text.reserve(kSquadTextBytes);
        if (c.rowText && !c.rowText(c, c.shownCount, c.model->rows[index], text)) continue;
        c.squadList.append(text);
        c.shown[index] = true;
        ++c.shownCount;
    }
    // Comes before firstRow() is read, because moving the cursor can scroll the list.
    c.squadList.setCursor(cursor);
    if (!c.rowDraw) return;
    const int32_t first = c.squadList.firstRow();
    for (int32_t line = 0; line < c.squadList.visibleLines(); ++line) {
        if (const PlayListRow* row = TMLIST_shownrow(c, first + line)) c.rowDraw(c, line, *row);
    }
}

}  // namespace

// Each step needs the one before: the objects for the width, the group rows for startGroup, the
// team rows for startTeam. The final refresh fills the teams once more, but fillTeams first stores
// the team just selected and so finds it again. The caller owns the result and gives it back
// through TMLIST_free.
TeamListController* TMLIST_create(FEScreen& screen, FeName groupList, FeName teamList, FeName flag, GroupId startGroup,
                                  TeamId startTeam, TeamListKind kind, TMCUP* tournament, bool matchMode,
                                  float nameWidth) {
    auto* c = new TeamListController{};
    c->groupListId = groupList.id;
    c->teamListId = teamList.id;
    c->flagId = flag.id;
    c->kind = kind;
    c->tournament = tournament;
    c->matchMode = matchMode;
    findObjects(screen, *c);
    c->nameWidth = nameWidth == kNameWidthOfList ? c->teamList.width() : nameWidth;
    if (c->flag) {
        c->flag.keepWorkPalette();
        c->flag.setDrawMode(c->flag.drawMode() & ~kFeDrawTransparent);
    }
    fillGroups(*c);
    // A startGroup that isn't listed leaves the cursor on the first row.
    for (size_t row = 0; row < c->groupIds.size(); ++row) {
        if (c->groupIds[row] == startGroup) c->groupList.setCursor(static_cast<int32_t>(row));
    }
    fillTeams(*c);
    selectTeam(*c, startTeam);
    TMLIST_refresh(*c);
    return c;
}

// Nothing is reported here; the callback first runs at the next refresh.
void TMLIST_setteamcallback(TeamListController& controller, void* context, TeamListCallback callback) {
    controller.callbackContext = context;
    controller.teamCallback = callback;
}

// Binds the list without filling it, so a refresh has to follow. A model that already exists is
// kept, and then modelMatch and order have no effect, while the sheet callback is replaced on
// every call.
PlayListModel* TMLIST_bindsquad(FEScreen& screen, TeamListController& controller, FeName squadList,
                                SquadRowText rowText, SquadRowDraw rowDraw, PlayListSheetCallback sheetCallback,
                                bool modelMatch, SquadOrder order) {
    controller.squadListId = squadList.id;
    controller.squadList = FeList(screen, squadList);
    controller.rowText = rowText;
    controller.rowDraw = rowDraw;
    if (!controller.model) {
        controller.model =
            PLAYLIST_create(modelMatch ? SquadSource::Match : SquadSource::Database, controller.tournament, order);
    }
    if (controller.model) PLAYLIST_setcallback(*controller.model, sheetCallback);
    return controller.model;
}

// The model handed out by TMLIST_bindsquad goes with the controller, so pointers to it or its rows
// end here too.
void TMLIST_free(TeamListController* controller) {
    if (!controller) return;
    PLAYLIST_free(controller->model);
    delete controller;
}

void TMLIST_rebind(FEScreen& screen, TeamListController& controller) {
    findObjects(screen, controller);
    // Both are saved because fillGroups resets the remembered teams and the group cursor.
    const int32_t remembered = controller.rememberedGroupRow;
    const std::vector<TeamId> teams = controller.rememberedTeams;
    fillGroups(controller);
    controller.rememberedTeams = teams;
    controller.rememberedTeams.resize(std::max<size_t>(controller.groupIds.size(), kMinTeamRows), kNoTeamId);
    if (remembered >= 0) controller.groupList.setCursor(remembered);
    // The team list is new and its cursor says nothing about the old choice. With -1 and no team
    // ids, fillTeams skips storing and just restores the remembered team.
    controller.rememberedGroupRow = -1;
    controller.teamIds.clear();
    TMLIST_refresh(controller);
}

// Stores the choice while the lists can still be read, then lets go of what belongs to the screen
// being left. The model and the row functions stay for the next binding.
void TMLIST_detach(TeamListController& controller) {
    controller.rememberedGroupRow = groupRow(controller);
    if (controller.rememberedGroupRow < static_cast<int32_t>(controller.rememberedTeams.size())) {
        controller.rememberedTeams[controller.rememberedGroupRow] = currentTeam(controller);
    }
    controller.teamCallback = nullptr;
    controller.callbackContext = nullptr;
    controller.squadListId = kNoFeId;
    controller.squadList = {};
}

void TMLIST_refreshgroup(TeamListController& controller) {
    fillTeams(controller);
    showFlag(controller);
    tellScreen(controller);
}

// For a move within the team list. The screen is told before the squad is refilled, so its
// callback still sees the previous squad rows.
void TMLIST_refreshteam(TeamListController& controller) {
    showFlag(controller);
    tellScreen(controller);
    refillSquad(controller, true);
}

void TMLIST_refresh(TeamListController& controller) {
    TMLIST_refreshgroup(controller);
    refillSquad(controller, true);
}

void TMLIST_setformation(TeamListController& controller, int32_t formation) {
    controller.formation = formation;
    refillSquad(controller, false);
}

void TMLIST_refreshsquad(TeamListController& controller, bool keep) {
    const PlayListRow* before = keep ? TMLIST_currentrow(controller) : nullptr;
    // The id is copied because the refill rewrites the model rows that before points into.
    const PlayerId player = before ? before->player.id : kNoPlayerId;
    refillSquad(controller, !keep);
    // If the player is no longer listed, the cursor stays on the line that refillSquad restored.
    if (!keep || player == kNoPlayerId) return;
    for (int32_t shown = 0; shown < controller.shownCount; ++shown) {
        const PlayListRow* row = TMLIST_shownrow(controller, shown);
        if (row && row->player.id == player) return controller.squadList.setCursor(shown);
    }
}

ChosenTeam TMLIST_current(const TeamListController& controller) {
    const int32_t team = currentTeam(controller);
    if (controller.matchMode) return {.group = FESETUP_kit(team), .team = static_cast<TeamId>(team)};
    return {.group = currentGroup(controller), .team = static_cast<TeamId>(team)};
}

std::optional<KddbTeamInfo> TMLIST_teaminfo(const TeamListController& controller, int32_t team) {
    if (controller.matchMode) {
        // Keeps the index within the two sides; kNoTeamId from an empty list must not reach the
        // array.
        if (team != 0 && team != 1) return std::nullopt;
        return matchsettings.sides[team].team;
    }
    if (team == kNoTeamId) return std::nullopt;
    return KDDB_getteaminfo(static_cast<TeamId>(team));
}

GroupId TMLIST_findgroup(TeamId team) {
    for (int row = 0; row < kSetupGroupCount; ++row) {
        const GroupId group = FESETUP_groupid(row);
        if (group == kNationalTeamsGroup) continue;
        if (std::ranges::count(KDDB_groupteams(group), team) > 0) return group;
    }
    return kNoGroupId;
}

const PlayListRow* TMLIST_currentrow(const TeamListController& controller) {
    const int32_t cursor = TMLIST_squadcursor(controller);
    return cursor < 0 || controller.shownCount == 0 ? nullptr : TMLIST_shownrow(controller, cursor);
}

const PlayListRow* TMLIST_shownrow(const TeamListController& controller, int32_t shown) {
    return modelRow(controller, TMLIST_shownrowindex(controller, shown));
}

// Counts shown down over the flagged rows. With flags true, false, true and shown 1, row 0 lowers
// it to 0, row 1 is passed over without counting, and row 2 is the answer.
int32_t TMLIST_shownrowindex(const TeamListController& controller, int32_t shown) {
    if (!controller.model || shown < 0) return -1;
    for (int32_t index = 0; index < controller.model->rowCount; ++index) {
        if (controller.shown[index] && shown-- == 0) return index;
    }
    return -1;
}

int32_t TMLIST_showncount(const TeamListController& controller) {
    return controller.shownCount;
}

// Anything outside 0 to kMaxSquadSize - 1, the range of the shown flags, becomes -1 for no row.
int32_t TMLIST_squadcursor(const TeamListController& controller) {
    if (!controller.squadList) return -1;
    const int32_t cursor = controller.squadList.cursor();
    return cursor >= 0 && cursor < kMaxSquadSize ? cursor : -1;
}

const PlayListRow* TMLIST_findplayer(const TeamListController& controller, int32_t player) {
    if (!controller.model) return nullptr;
    PlayerId id = static_cast<PlayerId>(player);
    // A squad entry is first turned into the player's id, as the model's rows need not be in the
    // order of the match's squad. The range test has to precede the lookup.
    if (controller.matchMode) {
        const int32_t side = currentTeam(controller);
        if ((side != 0 && side != 1) || player < 0 ||
            player >= static_cast<int32_t>(matchsettings.sides[side].squadsize))
            return nullptr;
        id = matchsettings.sides[side].players[player].id;
    }
    for (const PlayListRow& row : controller.model->filledRows()) {
        if (row.player.id == id) return &row;
    }
    return nullptr;
}

// Leaves at most one row marked: old marks are cleared first, and any row out of range, not just
// -1, ends with none.
void TMLIST_markrow(TeamListController& controller, int32_t shown) {
    const FeList& list = controller.squadList;
    if (!list) return;
    for (int32_t item = 0; item < list.count(); ++item) list.setStatus(item, FeItemStatus::Depressed, false);
    if (shown >= 0 && shown < list.count()) {
        list.setCursor(0);
        // Back at the top the mark of a row below the last visible line would be out of sight, so it is scrolled to.
        list.setCursor(shown);
        list.setStatus(shown, FeItemStatus::Depressed);
        list.placeCursor(shown);
    }
    list.redraw();
}

void TMLIST_markcurrent(TeamListController& controller, bool clear) {
    TMLIST_markrow(controller, clear ? -1 : TMLIST_squadcursor(controller));
}

// When no listed starter holds the slot, nothing is called and the earlier mark stays.
void TMLIST_markslot(TeamListController& controller, int32_t slot) {
    for (int32_t shown = 0; shown < controller.shownCount; ++shown) {
        const PlayListRow* row = TMLIST_shownrow(controller, shown);
        // Only the starters stand in the formation's places; the others' places are where they would play.
        if (row && row->role == SquadRole::Starter && row->position == slot) return TMLIST_markrow(controller, shown);
    }
}
