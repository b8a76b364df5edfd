/*
 * Supplies the team choice with its groups, strength bars and colours, and decides what follows
 * when a competition is over. The group functions map a displayed row through an order that
 * depends on the language. The end of a competition goes through one shared record:
 * FESETUP_checkcompetitionend works out whether a controlled team has earned an extra match and
 * notes the team, and FESETUP_competitionnext reads that note to set up the match or return to the
 * main menu.
 */
#include "game/screens/competition/setup_stand_in.h"

#include <algorithm>

#include "game/data/database/teams.h"
#include "game/data/options.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/standings.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/front_end.h"

namespace {

// The emblem is stored because it does not always follow from the row: group 50 stands at index 8
// but has emblem 9.
struct GroupRow {
    GroupId group;
    int emblem;
};

// In the base order.
constexpr std::array<GroupRow, kSetupGroupRows> kGroupRows = {{{195, 0},
                                                               {39, 1},
                                                               {37, 2},
                                                               {40, 3},
                                                               {48, 4},
                                                               {38, 5},
                                                               {42, 6},
                                                               {196, 7},
                                                               {50, 9},
                                                               {41, 8},
                                                               {52, 10},
                                                               {43, 11},
                                                               {284, 13},
                                                               {45, 12}}};

using RowOrder = std::array<uint8_t, kSetupGroupRows>;
// One order for each language number, listing indexes into kGroupRows. An order must name each of
// the 14 rows once, or a group would appear twice and another be out of reach. Language 2 begins
// with 4, so its top row is group 48.
constexpr std::array<RowOrder, 8> kRowOrders = {{
    {0, 1, 4, 2, 3, 5, 6, 7, 8, 9, 11, 10, 12, 13},
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13},
    {4, 2, 0, 1, 8, 9, 11, 3, 5, 6, 7, 10, 12, 13},
    {0, 1, 4, 2, 3, 5, 6, 7, 8, 10, 9, 11, 12, 13},
    {0, 1, 3, 4, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13},
    {4, 0, 1, 8, 9, 11, 3, 6, 2, 5, 7, 10, 12, 13},
    {4, 0, 1, 11, 8, 9, 3, 6, 2, 5, 7, 10, 12, 13},
    {0, 1, 2, 3, 6, 5, 7, 8, 9, 10, 4, 11, 12, 13},
}};

constexpr int kBarFloor = 27;

struct SetupStandIn {
    bool competitionFlag = false;
    CompetitionEnd end = CompetitionEnd::None;
    TeamId celebratingTeam = kNoTeamId;
    int celebratingSide = 0;
};

SetupStandIn setup;

const GroupRow& rowOf(int displayRow) {
    return kGroupRows[FESETUP_grouprow(displayRow)];
}

// Turns an average into a bar from 10 to 99. The halving drops the remainder before the
// multiplication, so bars below the cap move in tens: 40 is 13 above the floor, which gives 6 and
// then 60. An average of 27 or less gives 10, and 47 reaches 100 and is cut to 99.
int32_t barValue(int average) {
    const int above = std::max(average - kBarFloor, 1);
    return std::clamp(above / 2 * 10, 10, 99);
}

}  // namespace

// A row outside the table is moved to its nearest end, and a language without an order of its own
// uses the base order.
int FESETUP_grouprow(int displayRow) {
    const int row = std::clamp(displayRow, 0, kSetupGroupRows - 1);
    const uint8_t language = OPTIONS_current().language;
    return language < kRowOrders.size() ? kRowOrders[language][row] : row;
}

GroupId FESETUP_groupid(int displayRow) {
    return rowOf(displayRow).group;
}

int FESETUP_groupemblem(int displayRow) {
    return rowOf(displayRow).emblem;
}

TeamBars FESETUP_teambars(TeamId team) {
    const std::optional<KddbTeamInfo> info = KDDB_getteaminfo(team);
    if (!info) return {};
    const TeamAverages& lines = info->averages;
    return {.all = barValue(lines.overall),
            .defence = barValue(lines.defending),
            .shooting = barValue(lines.shooting),
            .passing = barValue(lines.passing),
            .speed = barValue(lines.speed)};
}

// Orders the three colours so that two equal ones are not neighbours, unless all three are equal.
// Shirt 3, trim 5 and shorts 3 give 3, 5, 3; shirt 3 with trim and shorts 5 gives 5, 3, 5. An
// unknown team gives three zeros.
std::array<uint8_t, 3> FESETUP_teamcolours(TeamId team) {
    const std::optional<KddbTeamInfo> info = KDDB_getteaminfo(team);
    if (!info) return {};
    const uint8_t shirt = info->homeKit.shirtColours[0];
    const uint8_t trim = info->homeKit.shirtColours[1];
    const uint8_t shorts = info->homeKit.shortsColours[0];
    if (shirt == shorts) return {shirt, trim, shorts};
    if (shorts == trim) return {shorts, shirt, trim};
    return {shirt, shorts, trim};
}

// A colour number past the end of the table gives the last entry.
uint32_t FESETUP_flagcolour(uint8_t colour) {
    return kitcolours[std::min<size_t>(colour, kitcolours.size() - 1)];
}

bool FESETUP_competitionflag() {
    return setup.competitionFlag;
}

void FESETUP_setcompetitionflag(bool on) {
    setup.competitionFlag = on;
}

void FESETUP_setcompetition(CompetitionEnd state) {
    setup.end = state;
}

CompetitionEnd FESETUP_competitionstate() {
    return setup.end;
}

// Leaves None and MatchStarted as they are and works any other state out afresh. A result of
// ExtraMatch is therefore checked again on the next call, not simply repeated.
CompetitionEnd FESETUP_checkcompetitionend() {
    if (setup.end == CompetitionEnd::None || setup.end == CompetitionEnd::MatchStarted) return setup.end;
    // Set before the checks, so that each way out without a celebrating team reports None.
    setup.end = CompetitionEnd::None;
    TMCUP* state = TOURN_current();
    const GameMode mode = OPTIONS_current().gameMode;
    if (!isCompetitionMode(mode) || !state || !TOURN_isfinished(*state)) return setup.end;

    TOURN_simulaterest(*state);
    const TeamId winner = TOURN_groupwinner(*state);
    const TeamId runnerUp = TOURN_grouprunnerup(*state);
    const bool groupCup = mode == GameMode::SuperLeague || mode == GameMode::CustomCup || mode == GameMode::Cup;
    // A runner-up gets the extra match only in the cup modes and the super league, and only if the
    // last stage was a bracket; second place in a league does not count.
    const bool runnerUpCounts = groupCup && TOURN_stageformat(*state) == StageDisplay::Bracket;
    if (TOURN_hasteam(*state, winner)) {
        // The whole record is replaced, so the competition flag has to be carried over by hand or
        // it would fall back to false. Side 0 stands for the winner and side 1, below, for the
        // runner-up.
        setup = {.competitionFlag = setup.competitionFlag, .end = CompetitionEnd::ExtraMatch,
                 .celebratingTeam = winner, .celebratingSide = 0};
    } else if (runnerUpCounts && TOURN_hasteam(*state, runnerUp)) {
        setup = {.competitionFlag = setup.competitionFlag, .end = CompetitionEnd::ExtraMatch,
                 .celebratingTeam = runnerUp, .celebratingSide = 1};
    }
    return setup.end;
}

void FESETUP_competitionnext() {
    TMCUP* state = TOURN_current();
    // The check comes first because it also writes the celebrating team and side that the next
    // line uses; those fields mean something only after ExtraMatch.
    if (FESETUP_checkcompetitionend() != CompetitionEnd::ExtraMatch || !state) return FE_gotoscreen("matchsel");
    TOURN_setupsinglematch(*state, setup.celebratingTeam, setup.celebratingSide);
    FE_gotoscreen(OPTIONS_current().gameMode == GameMode::SuperLeague ? "efload" : "sfload");
}
