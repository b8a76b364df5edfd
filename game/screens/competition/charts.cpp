// The charts of the best scorers and the most booked players of the running competition, over all its players or for
// one team.
#include <algorithm>
#include <vector>

#include "game/data/database/database.h"
#include "game/data/database/groups.h"
#include "game/data/database/list_sorting.h"
#include "game/data/database/players.h"
#include "game/data/database/statistics.h"
#include "game/data/database/teams.h"
#include "game/data/language_strings.h"
#include "game/data/tournament/queries.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/screens/competition/competition_parts.h"
#include "game/screens/competition/screen_kit.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr int kMostChartLines = 20;
constexpr int kChartLinesShown = 9;
constexpr Language kShortNameLanguage = Language::German;

// These tag the questions asked in handle, so that the later Answer message can be matched to its
// question.
constexpr int32_t kQuitReply = 0;
constexpr int32_t kMainMenuReply = 1;

enum class ChartScope { AllPlayers = 0, OneTeam = 1 };
enum class Chart { Goals = 0, Discipline = 1 };
enum class ChartScreen { SuperLeague, Season };

// Shared by both chart screens and reset on Enter. The order of teams is that of the rows in
// "TEAM", so a cursor there is an index here.
struct Charts {
    ChartScreen screen = ChartScreen::Season;
    std::vector<TeamId> teams;  // of "TEAM"
};

Charts charts;

// The database's queries leave their results in shared work lists. The vector is separate from
// them, so a query made while looping over it cannot change the loop.
std::vector<uint16_t> workIds(KddbListId list) {
    return KDDB_listids(KDDB_list(list));
}

ChartScope scope(const FEScreen& screen) {
    return FeList(screen, "LEAG").cursor() == 1 ? ChartScope::OneTeam : ChartScope::AllPlayers;
}

Chart chart(const FEScreen& screen) {
    return FeList(screen, "GLTX").cursor() == 1 ? Chart::Discipline : Chart::Goals;
}

// In the goals chart the "REDD" column carries the goals and the "YELO" column stays blank;
// fillChart distributes its figures to match.
void setHeadings(const FEScreen& screen) {
    const bool goals = chart(screen) == Chart::Goals;
    FeWidget(screen, "REDD").setText(goals ? LangString::GoalsChart : LangString::RedHeading);
    FeWidget(screen, "YELO").setText(goals ? std::string_view() : KDLG_text(LangString::YellowHeading));
}

void showScope(const FEScreen& screen) {
    const bool oneTeam = scope(screen) == ChartScope::OneTeam;
    showObjects(screen, {"TEAM", "ALG5", "ALG6", "TMBR"}, oneTeam);
    // With one team chosen the team column is blank in each row, so its heading goes too.
    FeWidget(screen, "TEM2").setText(oneTeam ? std::string_view() : KDLG_text(LangString::TeamHeading));
}

// Rebuilds charts.teams and the "TEAM" rows together; changing one without the other would make
// listPlayers pick the wrong team.
void fillTeams(const FEScreen& screen) {
    charts.teams.clear();
    const TMCUP* state = shownTournament();
    if (charts.screen == ChartScreen::SuperLeague) {
        KDDB_listgroupteams(kSuperLeagueGroup);
        KDDB_listsort(KDDB_list(KddbListId::TeamIds), KddbSortKind::Name);
    } else if (state) {
        TOURN_listuserteams(*state);
    } else {
        // Without a tournament the work list would still hold the result of some earlier query.
        KDDB_list(KddbListId::TeamIds).count = 0;
    }
    for (const uint16_t team : workIds(KddbListId::TeamIds)) charts.teams.push_back(team);
    const FeList list(screen, "TEAM");
    list.clear();
    int selected = -1;
    for (int at = 0; at < std::ssize(charts.teams); ++at) {
        const TeamId team = charts.teams[at];
        list.append(currentLanguage() == kShortNameLanguage ? middleName(team) : longName(team));
        // Keeps the first match, so the cursor starts on a team that TOURN_hasteam accepts, or on
        // row 0 if there is none.
        if (selected < 0 && state && TOURN_hasteam(*state, team)) selected = at;
    }
    list.setCursor(std::max(selected, 0));
}

// Leaves its result, sorted for the current chart, in the shared PlayerIds list, which fillChart
// reads straight afterwards.
void listPlayers(const FEScreen& screen) {
    const TMCUP* state = shownTournament();
    if (scope(screen) == ChartScope::OneTeam) {
        const int entry = FeList(screen, "TEAM").cursor();
        // With no teams listed the cursor has no valid index, and the chart is then empty.
        if (entry >= 0 && entry < std::ssize(charts.teams)) {
            KDDB_listteamplayers(charts.teams[entry]);
        } else {
            KDDB_list(KddbListId::PlayerIds).count = 0;
        }
    } else if (charts.screen == ChartScreen::SuperLeague) {
        KDDB_listgroupplayers(kSuperLeagueGroup);
    } else if (state) {
        TOURN_listuserplayers(*state);
    } else {
        KDDB_list(KddbListId::PlayerIds).count = 0;
    }
    KDDB_sortplayers(chart(screen) == Chart::Goals ? KddbSortKind::Goals : KddbSortKind::Discipline);
}

// Expects the columns to be cleared already, as it adds its line to whatever "PLY1" holds.
void showNothingYet(const FEScreen& screen) {
    FeList(screen, "PLY1").append(LangString::NoMatchesPlayed);
    FeWidget(screen, "SCRO").hide();
}

void fillChart(const FEScreen& screen) {
    listPlayers(screen);
    const std::array columns = {FeList(screen, "NMBR"), FeList(screen, "PLY1"), FeList(screen, "TEM1"),
                                FeList(screen, "YCRD"), FeList(screen, "RCRD")};
    // Row n of the chart is row n of all five lists, so they are cleared together and each player
    // below adds one line to every list.
    for (const FeList& column : columns) column.clear();
    if (KDDB_statscount() == 0) return showNothingYet(screen);

    const TMCUP* state = shownTournament();
    const bool goals = chart(screen) == Chart::Goals;
    const bool allPlayers = scope(screen) == ChartScope::AllPlayers;
    int lines = 0;
    for (const uint16_t id : workIds(KddbListId::PlayerIds)) {
        if (lines == kMostChartLines) break;
        const std::optional<KddbPlayerInfo> player = KDDB_getplayer(id);
        const KddbPlayerStats stats = KDDB_getplayerstats(id);
        const bool listed = goals ? stats.goals > 0 : stats.yellowCards > 0 || stats.redCards > 0;
        // Ends the chart instead of skipping the player. This relies on the sort in listPlayers
        // putting those with nothing to show last: goals of 5, 3, 0 and 0 give two lines. An id
        // without a player record ends it as well.
        if (!player || !listed) break;
        // Marks the user's teams only in the chart of all players; with one team, each line would
        // look the same.
        const bool controlled = allPlayers && state && TOURN_hasteam(*state, stats.team);
        const int colour = controlled ? kUserColour : kChartColour;
        ++lines;
        columns[0].append(formattext("%d", lines));
        columns[1].append(formattext("{c%d}%s", colour, player->name.view()));
        // The single space is a placeholder that keeps this list as long as the others, as does
        // the one in the yellow column below.
        columns[2].append(allPlayers ? formattext("{c%d}%s", colour, longName(stats.team)) : std::string(" "));
        if (goals) {
            columns[3].append(" ");
            columns[4].append(formattext("{c%d}%d", colour, stats.goals));
        } else {
            columns[4].append(formattext("{c%d}%d", colour, stats.redCards));
            columns[3].append(formattext("{c%d}%d", colour, stats.yellowCards));
        }
    }
    if (lines == 0) return showNothingYet(screen);
    columns[1].setCursor(0);
    // Nine lines fit, so the scroll bar appears from the tenth.
    FeWidget(screen, "SCRO").show(lines > kChartLinesShown);
}

// The order matters: the headings, the scope and the chart are all read from the list cursors, so
// those are set first, and fillChart needs the teams that fillTeams has stored.
void enter(const FEScreen& screen) {
    FeWidget(screen, "PLY2").setText(LangString::PlayerHeading);
    FeList(screen, "LEAG").fill({LangString::AllPlayers, LangString::OneTeam});
    FeList(screen, "LEAG").setCursor(0);
    FeList(screen, "GLTX").fill({LangString::GoalsChart, LangString::DisciplineChart});
    FeList(screen, "GLTX").setCursor(0);
    setHeadings(screen);
    fillTeams(screen);
    showScope(screen);
    fillChart(screen);
    hideObjects(screen, {"IL01", "IL04", "IL03"});
}

bool isAmong(FeId sender, std::initializer_list<FeId> ids) {
    return std::ranges::find(ids, sender) != ids.end();
}

// Sorts a change into one of scope, chart or chosen team. The first two also update the widgets
// that depend on them, and all three end in a refill; any other sender returns without one.
void changed(const FEScreen& screen, const FeMessage& message) {
    const FeId sender = message.senderId();
    const bool superLeague = charts.screen == ChartScreen::SuperLeague;
    // Only the arrows report on the season screen; the super league's lists report themselves too, with 0.
    if (superLeague && message.param.number() != 0) return;
    const bool scopeChanged = superLeague
                                  ? isAmong(sender, {"LEAG"_id, "ALG1"_id, "ALG2"_id, "TEAM"_id, "ALG5"_id, "ALG6"_id})
                                  : isAmong(sender, {"ALG1"_id, "ALG2"_id});
    const bool chartChanged = isAmong(sender, superLeague ? std::initializer_list<FeId>{"GLTX"_id, "ALG3"_id, "ALG4"_id}
                                                          : std::initializer_list<FeId>{"ALG3"_id, "ALG4"_id});
    if (scopeChanged) {
        showScope(screen);
    } else if (chartChanged) {
        setHeadings(screen);
    } else if (superLeague || !isAmong(sender, {"ALG5"_id, "ALG6"_id})) {
        return;
    }
    fillChart(screen);
}

// A case that returns has dealt with the message completely, while one that breaks, Enter
// included, passes it on to the default handler at the end.
void handle(FEScreen& screen, const FeMessage& message, ChartScreen which) {
    const FeId sender = message.senderId();
    switch (message.kind) {
        case FeMsg::Enter:
            // Drops the teams left by the other chart screen, or by an earlier visit, before enter
            // reads the screen kind.
            charts = {.screen = which};
            enter(screen);
            break;
        case FeMsg::Answer:
            // Any answer but yes just hides the three objects that enter also hides, and the user
            // stays on the screen.
            if (message.param.as<FeAnswer>() != FeAnswer::Yes) return hideObjects(screen, {"IL01", "IL04", "IL03"});
            if (isAnswer(message, kQuitReply)) return FE_setresult(FeResult::Quit);
            if (isAnswer(message, kMainMenuReply)) return FE_gotoscreen("matchsel");
            return;
        case FeMsg::Accept:
        case FeMsg::Back: return FE_gotoreturnscreen();
        case FeMsg::Activated:
            if (sender == "IC03"_id) return FE_gotoreturnscreen();
            if (sender == "IC04"_id) return FEMSG_ask277(screen, kMainMenuReply);
            break;
        case FeMsg::Changed:
            if (sender == "IC01"_id) return FEMSG_ask284(screen, kQuitReply);
            return changed(screen, message);
        default: break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

void TRNSCR_registercharts() {
    FE_registerscreen("epchart", [](FEScreen& screen, const FeMessage& message) {
        handle(screen, message, ChartScreen::SuperLeague);
    });
}

void SEASCR_registercharts() {
    FE_registerscreen("spcharts",
                      [](FEScreen& screen, const FeMessage& message) { handle(screen, message, ChartScreen::Season); });
}
