// A team list controller ties up to four objects of a screen together: a list of groups, the list of the chosen
// group's teams, the chosen team's flag and its squad. When the user moves in a list it refills the lists that depend
// on it, remembers the team chosen in each group and tells the screen. In match mode it lists the sides of the running
// match instead of the database's teams. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/data/ids.h"
#include "game/data/saves/user_records.h"
#include "game/data/team_info.h"
#include "game/fe/objects/squad_list.h"
#include "game/fe/objects/widgets.h"

struct TMCUP;
struct TeamListController;

enum class TeamListKind : int32_t {
    Groups = 0,  // the groups of the set-up screens, in the user's language
    GroupsWithoutNations = 1,
    CompetitionGroup = 2,  // the one group of the tournament's competition
    UserTeams = 3,         // the tournament's own teams
    HomeSide = 4,          // match mode
    AwaySide = 5,
    BothSides = 6,
};

using TeamListCallback = void (*)(TeamListController& controller, void* context, const KddbTeamInfo& team);
// Makes the text of a squad row, and answers whether the row is listed at all.
using SquadRowText = bool (*)(TeamListController& controller, int32_t shownIndex, const PlayListRow& row,
                              std::string& text);
// Called for each visible squad line after a refill.
using SquadRowDraw = void (*)(TeamListController& controller, int32_t line, const PlayListRow& row);

constexpr float kNameWidthOfList = -1;
constexpr int kMinTeamRows = 14;

struct TeamListController {
    FEScreen* screen = nullptr;
    FeList teamList;
    FeId teamListId = kNoFeId;
    FeList groupList;
    FeId groupListId = kNoFeId;
    int32_t rememberedGroupRow = -1;
    std::vector<TeamId> rememberedTeams;  // by group row
    std::vector<GroupId> groupIds;        // by group row
    int32_t groupCount = 0;
    std::vector<int32_t> teamIds;  // by team row: team ids, or in match mode sides
    TeamListKind kind = TeamListKind::Groups;
    TMCUP* tournament = nullptr;
    TeamListCallback teamCallback = nullptr;
    void* callbackContext = nullptr;
    float nameWidth = 0;
    bool matchMode = false;
    FePicture flag;
    FeId flagId = kNoFeId;
    FeList squadList;
    FeId squadListId = kNoFeId;
    SquadRowText rowText = nullptr;
    SquadRowDraw rowDraw = nullptr;
    PlayListModel* model = nullptr;
    int32_t formation = 0;
    std::array<bool, kMaxSquadSize> shown{};  // by model row
    int32_t shownCount = 0;
};

// Missing objects are left out. Null when the front end has no room for it.
TeamListController* TMLIST_create(FEScreen& screen, FeName groupList, FeName teamList, FeName flag, GroupId startGroup,
                                  TeamId startTeam, TeamListKind kind, TMCUP* tournament, bool matchMode,
                                  float nameWidth = kNameWidthOfList);
void TMLIST_setteamcallback(TeamListController& controller, void* context, TeamListCallback callback);
PlayListModel* TMLIST_bindsquad(FEScreen& screen, TeamListController& controller, FeName squadList,
                                SquadRowText rowText, SquadRowDraw rowDraw, PlayListSheetCallback sheetCallback,
                                bool modelMatch, SquadOrder order);
void TMLIST_free(TeamListController* controller);

// After the screen was loaded again: finds the objects by id and shows the remembered group.
void TMLIST_rebind(FEScreen& screen, TeamListController& controller);
// Before the screen is left for another of its family.
void TMLIST_detach(TeamListController& controller);
void TMLIST_refreshgroup(TeamListController& controller);
void TMLIST_refreshteam(TeamListController& controller);
void TMLIST_refresh(TeamListController& controller);
void TMLIST_setformation(TeamListController& controller, int32_t formation);
// With keep, the cursor stays with the player who was under it.
void TMLIST_refreshsquad(TeamListController& controller, bool keep);

// In match mode the group is that of the current side.
ChosenTeam TMLIST_current(const TeamListController& controller);
std::optional<KddbTeamInfo> TMLIST_teaminfo(const TeamListController& controller, int32_t team);
// The first group of the set-up screens (the nations left out) that has the team; kNoGroupId when none.
GroupId TMLIST_findgroup(TeamId team);

const PlayListRow* TMLIST_currentrow(const TeamListController& controller);
const PlayListRow* TMLIST_shownrow(const TeamListController& controller, int32_t shown);
int32_t TMLIST_shownrowindex(const TeamListController& controller, int32_t shown);
int32_t TMLIST_showncount(const TeamListController& controller);
int32_t TMLIST_squadcursor(const TeamListController& controller);
// In match mode the player is a squad entry of the current side.
const PlayListRow* TMLIST_findplayer(const TeamListController& controller, int32_t player);

// -1 clears every mark.
void TMLIST_markrow(TeamListController& controller, int32_t shown);
void TMLIST_markcurrent(TeamListController& controller, bool clear);
void TMLIST_markslot(TeamListController& controller, int32_t slot);
