// The results grids: a row for each team and leg, a column for each opponent. "eresults" shows one of the super
// league's two pots, "sresults" every team of a season.
#include <algorithm>
#include <vector>

#include "game/data/database/database.h"
#include "game/data/database/list_sorting.h"
#include "game/data/tournament/queries.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/screens/competition/competition_parts.h"
#include "game/screens/competition/screen_kit.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr int32_t kQuitReply = 0;
constexpr int kLabelledRows = 9;
// The grids lie pot by pot and then leg by leg, so pot 1 starts at grid 2 and its second leg is
// grid 3.
constexpr int kGridsPerPot = 2;

// The pot on show, 0 or 1. It outlives the screen, so Enter sets it back to 0.
struct ResultsScreens {
    int pot = 0;
};

ResultsScreens results;

// Sorts the shared team list in place by name and returns a copy of its ids. The list holds
// whatever was put there last, so the fill functions call TOURN_listpot or TOURN_listuserteams
// just before this.
std::vector<TeamId> sortedWorkList() {
    KddbList& work = KDDB_list(KddbListId::TeamIds);
    KDDB_listsort(work, KddbSortKind::Name);
    const std::vector<uint16_t> ids = KDDB_listids(work);
    return {ids.begin(), ids.end()};
}

// The grids hold each team at its place in the order of ids.
std::vector<int> idRanks(const std::vector<TeamId>& byName) {
    // For ids 30, 10, 20 in name order, the sorted copy is 10, 20, 30 and the ranks are 2, 0, 1.
    // Rows and columns are shown by name, while these ranks are what the result queries take.
    std::vector<TeamId> byId = byName;
    std::ranges::sort(byId);
    std::vector<int> ranks;
    for (const TeamId team : byName) ranks.push_back(static_cast<int>(std::ranges::find(byId, team) - byId.begin()));
    return ranks;
}

// A played match gives text such as "2-1;". The closing semicolon ends the cell, so the text
// passed for an unplayed match has to bring its own.
std::string cell(const TMCUP& state, int grid, int home, int away, std::string_view unplayed) {
    if (!TOURN_resultplayed(state, grid, home, away)) return std::string(unplayed);
    const TournGridCell goals = TOURN_resultgoals(state, grid, home, away);
    return formattext("%d-%d;", goals.homeGoals, goals.awayGoals);
}

// Positions 0 to 8 give "T1" to "T9". From 9 on, the numbered form counts on with plain figures,
// while the other form has the fixed text "10".
std::string rowLabel(int position, bool numbered) {
    if (position < kLabelledRows) return formattext("T%d", position + 1);
    return numbered ? formattext("%d", position + 1) : std::string("10");
}

// The 2 in this colour code is the value of kUserColour; the two have to change together.
std::string_view colourPrefix(const TMCUP& state, TeamId team) {
    return TOURN_hasteam(state, team) ? "{c2}" : "";
}

}  // namespace

// Rebuilds the grid for one pot, with one line of text for a team and leg. The grid is cleared
// before the tournament is looked up, so without one it ends up empty and shows no old results.
void ERESULTS_fill(const FEScreen& screen, int pot) {
    const FeList grid(screen, "TEAM");
    grid.clear();
    const TMCUP* state = shownTournament();
    if (!state) return;
    TOURN_listpot(*state, pot);
    const std::vector<TeamId> teams = sortedWorkList();
    const std::vector<int> ranks = idRanks(teams);
    // The smaller of the two counts keeps the row and column indexes inside the name list when it
    // is shorter than the team count.
    const int n = std::min<int>(TOURN_teamcount(*state), teams.size());
    const int legs = TOURN_legs(*state);
    for (int row = 0; row < n; ++row) {
        const TeamId team = teams[row];
        for (int leg = 0; leg < legs; ++leg) {
            std::string line;
            if (leg == 0) {
                const FeWidget label(screen, row < kLabelledRows ? formattext("TM0%d", row + 1) : "TM10");
                label.setText(rowLabel(row, false));
                if (TOURN_hasteam(*state, team)) label.setTextColour(kUserColour);
                line = formattext("%s%s;{c4} ;", colourPrefix(*state, team), longName(team));
            } else {
                // The two semicolons match the two that follow the name in a first-leg line, so
                // the results of later legs stay in the same columns.
                line = "; ; ";
            }
            for (int column = 0; column < n; ++column) {
                line += cell(*state, pot * kGridsPerPot + leg, ranks[row], ranks[column], "-----;");
            }
            grid.append(line);
        }
    }
}

// Fills three lists side by side: labels, names and results. Here the result cells are appended
// singly and the grid breaks them into rows, so its size is set first: 4 teams and 2 legs make 8
// rows of 4 cells.
void SRESULTS_fill(const FEScreen& screen) {
    const TMCUP* state = shownTournament();
    const FeList grid(screen, "TM03");
    const FeList names(screen, "TM02");
    const FeList labels(screen, "TM01");
    if (!state) {
        for (const FeList& list : {grid, names, labels}) list.clear();
        return;
    }
    const int n = TOURN_teamcount(*state);
    const int legs = TOURN_legs(*state);
    grid.setRows(n * legs);
    grid.setItemsPerRow(n);
    grid.clear();
    names.setRows(legs * n);
    names.clear();
    labels.setItemsPerRow(n);
    labels.clear();
    // This fills the list that sortedWorkList reads on the next line.
    TOURN_listuserteams(*state);
    const std::vector<TeamId> teams = sortedWorkList();
    const std::vector<int> ranks = idRanks(teams);
    const int shown = std::min<int>(n, teams.size());
    for (int row = 0; row < shown; ++row) {
        const TeamId team = teams[row];
        const std::string_view prefix = colourPrefix(*state, team);
        for (int leg = 0; leg < legs; ++leg) {
            // Later legs append a blank name, so the names list keeps one entry for each row of
            // the grid. The labels list gets one entry per team instead.
            names.append(leg == 0 ? formattext("%s%s", prefix, longName(team)) : std::string(" "));
            if (leg == 0) labels.append(formattext("%s%s", prefix, rowLabel(row, true)));
            for (int column = 0; column < shown; ++column)
                grid.append(cell(*state, leg, ranks[row], ranks[column], "----;"));
        }
    }
}

namespace {

// Serves both results screens, with pots telling the super league's from the season's. Only Enter
// and messages without a case here go on to the default handler.
void handle(FEScreen& screen, const FeMessage& message, bool pots) {
    const FeId sender = message.senderId();
    switch (message.kind) {
        case FeMsg::Enter:
            hideObjects(screen, {"IL01", "IL03"});
            if (!pots) {
                SRESULTS_fill(screen);
                break;
            }
            results.pot = 0;
            FeList(screen, "GRUP").fill({groupNameText(0), groupNameText(1)});
            ERESULTS_fill(screen, results.pot);
            break;
        case FeMsg::Changed:
            if (pots && (sender == "AR03"_id || sender == "ARO4"_id)) {
                // With two pots, one step either way is the same flip: 0 becomes 1 and 1 becomes
                // 0.
                results.pot = 1 - results.pot;
                ERESULTS_fill(screen, results.pot);
            }
            return;
        case FeMsg::Activated:
            if (sender == "IC01"_id) return FEMSG_ask284(screen, kQuitReply);
            if (sender == "IC03"_id) return FE_gotoreturnscreen();
            return;
        case FeMsg::Accept:
        case FeMsg::Back: return FE_gotoreturnscreen();
        case FeMsg::Answer:
            if (answeredYes(message, kQuitReply)) FE_setresult(FeResult::Quit);
            return;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

void ERESULTS_register() {
    FE_registerscreen("eresults", [](FEScreen& screen, const FeMessage& message) { handle(screen, message, true); });
}

void SRESULTS_register() {
    FE_registerscreen("sresults", [](FEScreen& screen, const FeMessage& message) { handle(screen, message, false); });
}
