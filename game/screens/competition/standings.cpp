// The league and group tables, under six names, with the icon bar of a competition in progress and the way on to
// whatever comes next.
#include <array>

#include "game/data/database/statistics.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/qualification.h"
#include "game/data/tournament/queries.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/screens/competition/competition_parts.h"
#include "game/screens/competition/screen_kit.h"
#include "game/screens/setup/match_setup.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/core/text_format.h"

namespace {

// The ways on from a table. nextStep works one out when a screen is entered, and forward acts on
// it when the player accepts.
enum class StandingsNext : int32_t { NextMatch = 0, Over = 1, KnockOut = 2, NextGroupStage = 3 };

constexpr int kShownTableRows = 10;
constexpr std::array<std::string_view, 6> kStandingsScreens = {"estand",   "efinstnd", "scupstnd",
                                                               "scpfstnd", "sleastnd", "sflestnd"};

struct Standings {
    StandingsNext next = StandingsNext::NextMatch;
};

// Shared by all six screens, so enter sets it anew each time before forward can read it.
Standings standings;

bool showsGroups() {
    const GameMode mode = currentGameMode();
    return mode == GameMode::SuperLeague || mode == GameMode::CustomCup || mode == GameMode::Cup;
}

// The order of the tests matters: a finished tournament is over whatever else holds, and one that
// is not waiting simply has a match to play. Only a waiting tournament gets as far as
// TOURN_checkteams, which may still end it.
StandingsNext nextStep(TMCUP& state) {
    if (TOURN_isfinished(state)) return StandingsNext::Over;
    if (!state.waiting) return StandingsNext::NextMatch;
    const bool over = TOURN_checkteams(state);
    if (over) return StandingsNext::Over;
    // Only a stage shown as Ties leaves the choice to the kind of tournament; any other format
    // leads to the knock-out.
    if (TOURN_stageformat(state) != StageDisplay::Ties) return StandingsNext::KnockOut;
    switch (TOURN_kind(state)) {
        case TournKind::ChampionsCup: return StandingsNext::NextGroupStage;
        case TournKind::PairedCup:
        case TournKind::OpenCup: return StandingsNext::KnockOut;
        default: return StandingsNext::NextMatch;
    }
}

// Has to run before TRNSCR_filltable, which reads this list's cursor as the group to show. With
// one group or none the arrows are hidden and the list is disabled, but its cursor still stands at
// 0.
void fillGroupList(const FEScreen& screen, const TMCUP& state) {
    const FeList groups(screen, "GRUP");
    const int count = TOURN_groupcount(state);
    groups.clear();
    for (int group = 0; group < count; ++group) groups.append(groupName(group));
    groups.setCursor(0);
    debugprintf("NumGroups=%d\n", count);
    if (count > 1) return;
    debugprintf("Groups disabled\n");
    hideObjects(screen, {"AR03", "AR04"});
    groups.disable();
}

// Gives the focus to the first of the three that exists, is enabled and is shown, so it has to
// follow the disabling in enter. In a league of ten teams both GRUP and STAT are disabled, and the
// focus goes to IC03.
void focusFirst(FEScreen& screen) {
    for (const auto& [id, line] : {std::pair{"GRUP", "Selecting Groups\n"}, std::pair{"STAT", "Selecting Stats\n"},
                                   std::pair{"IC03", "Selecting Navs\n"}}) {
        const FeWidget object(screen, id);
        if (!object || !object.enabled() || !object.shown()) continue;
        debugprintf("%s", std::string_view(line));
        return FE_sendscreen(&screen, FeMsg::TakeFocus, object.object());
    }
}

// Without a tournament this stops early with NextMatch set; forward then does nothing, as it looks
// for the tournament again.
void enter(FEScreen& screen) {
    FESETUP_record().competition = true;
    standings.next = StandingsNext::NextMatch;
    TMCUP* state = shownTournament();
    if (!state) return;
    standings.next = nextStep(*state);
    // Only the kinds that keep their progress can be saved (not the single match that follows a finished league), and
    // none while a knock-out stage is next.
    FeWidget(screen, "IC05").enable(TOURN_isactive(*state) && standings.next != StandingsNext::KnockOut);
    if (showsGroups()) {
        fillGroupList(screen, *state);
    } else {
        // A league has one table, so its group list offers nothing to choose, as one of a single group.
        hideObjects(screen, {"AR03", "AR04"});
        FeWidget(screen, "GRUP").disable();
    }
    // The table is filled in either case. False says that its rows fit without scrolling, so the
    // scroll parts go and the list is passed over by focusFirst.
    if (!TRNSCR_filltable(screen)) {
        debugprintf("Stats disabled\n");
        hideObjects(screen, {"ARUP", "ARDN", "AR01", "AR02", "TAB1", "SCRO"});
        FeWidget(screen, "STAT").disable();
    }
    focusFirst(screen);
    const GameMode mode = currentGameMode();
    FeWidget(screen, "IC11").enable(mode == GameMode::SuperLeague || mode == GameMode::League);
    FeWidget(screen, "IC12").enable(KDDB_statscount() > 0);
}

// Acts in the super league and the season modes only. The tournament is moved on before the screen
// changes, so that the next screen opens on the new state.
void forward() {
    TMCUP* state = shownTournament();
    if (!state) return;
    const GameMode mode = currentGameMode();
    const bool superLeague = mode == GameMode::SuperLeague;
    if (!superLeague && !isSeasonMode(mode)) return;
    switch (standings.next) {
        case StandingsNext::NextMatch:
            TOURN_playtonext(*state);
            return FE_gotoscreen(superLeague ? "estadium" : "sstadium");
        case StandingsNext::Over:
            // MatchStarting must survive until FESETUP_competitionnext is called, so only another
            // state is replaced here. The super league leaves the state as it is.
            if (!superLeague && FESETUP_competitionstate() != CompetitionState::MatchStarting) {
                FESETUP_setcompetition(CompetitionState::FixtureLeft);
            }
            return FESETUP_competitionnext();
        case StandingsNext::KnockOut:
            // Ends the wait before play moves on: with this false, nextStep answers NextMatch for
            // an unfinished tournament and no longer asks about the stage.
            state->waiting = false;
            TOURN_playtonext(*state);
            return FE_gotoscreen(superLeague ? "estdplay" : "scpknoc");
        case StandingsNext::NextGroupStage:
            if (superLeague) return;
            state->waiting = false;
            TOURN_playtonext(*state);
            return FE_gotoscreen("scupstnd");
    }
}

void activated(FEScreen& screen, FeId sender) {
    const bool superLeague = currentGameMode() == GameMode::SuperLeague;
    switch (sender) {
        // The icon's own id goes along as the reply number. The Answer case in handle compares
        // with the same id, which keeps the two questions apart.
        case "IC01"_id: return FEMSG_ask284(screen, static_cast<int32_t>("IC01"_id));
        case "IC04"_id: return FEMSG_ask277(screen, static_cast<int32_t>("IC04"_id));
        case "IC05"_id: return FE_gotoscreen("savegame");
        case "IC08"_id: return FE_gotoscreen("tmmenu");
        case "IC10"_id: return FE_gotoscreen(superLeague ? "efixture" : "sfixture");
        case "IC11"_id: return FE_gotoscreen(superLeague ? "eresults" : "sresults");
        case "IC12"_id: return FE_gotoscreen(superLeague ? "epchart" : "spcharts");
        case "IC13"_id: return FE_gotoscreen("foption");
        default: return;
    }
}

// Cases that break, Enter among them, go on to FE_defaulthandler as well; those that return have
// dealt with the message completely.
void handle(FEScreen& screen, const FeMessage& message) {
    const FeId sender = message.senderId();
    switch (message.kind) {
        case FeMsg::Enter: enter(screen); break;
        case FeMsg::Accept: return forward();
        case FeMsg::Changed:
            if (sender == "AR03"_id || sender == "AR04"_id) TRNSCR_filltable(screen);
            return;
        case FeMsg::Activated: return activated(screen, sender);
        case FeMsg::Answer:
            if (answeredYes(message, static_cast<int32_t>("IC01"_id))) return FE_setresult(FeResult::Quit);
            if (answeredYes(message, static_cast<int32_t>("IC04"_id))) return FE_gotoscreen("matchsel");
            return;
        default: break;
    }
    FE_defaulthandler(screen, message);
}

}  // namespace

// Rebuilds the whole list, one line for each team: the name and seven numbers, parted by
// semicolons. The result tells whether the rows run past the ten that are shown, so 10 rows give
// false and 11 give true. Without a tournament the list is left empty and the result is false.
bool TRNSCR_filltable(const FEScreen& screen) {
    const FeList table(screen, "STAT");
    table.clear();
    const TMCUP* state = shownTournament();
    if (!state) return false;
    // A negative cursor counts as the first group. Modes without groups have their one table at
    // group 0.
    const int group = showsGroups() ? std::max(FeList(screen, "GRUP").cursor(), 0) : 0;
    const int rows = TOURN_groupsize(*state, group);
    for (int at = 0; at < rows; ++at) {
        const TournTableRow row = TOURN_tablerow(*state, group, at);
        const std::string prefix = TOURN_hasteam(*state, row.team) ? "{c2}" : "";
        table.append(formattext("%s%s;%d;%d;%d;%d;%d;%d;%d", prefix, longName(row.team), row.played, row.won, row.drawn,
                                row.lost, row.goalsFor, row.goalsAgainst, row.points));
    }
    return rows > kShownTableRows;
}

// The handler never looks at the screen's name: what differs between the six comes from the game
// mode and the tournament.
void TRNSCR_registerstandings() {
    for (const std::string_view name : kStandingsScreens) FE_registerscreen(name, handle);
}
