/*
 * Takes a finished match back into the tournament: it books what the players did and picks the
 * screen to show next. Player records come from the global match data, where a squad entry and its
 * attributes share an index. Moving on first restores the tournament, then plays to the next stop,
 * and only then asks which screen fits the new state.
 */
#include "game/data/database/teams.h"
#include "game/data/host.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/simulation.h"
#include "game/data/tournament/tournament.h"
#include "game/match/engine/attributes.h"

namespace {

// An injured player misses one match or two, by the parity of his id and the stored random word.
constexpr int kShortestInjury = 1;
constexpr int kInjuryLengths = 2;

// A player outside the side's match squad gets blank deeds.
PlayerMatchDeeds deedsInMatch(const TMCUP& state, int sideIndex, PlayerId player) {
    const MatchSide& side = matchsettings.sides[sideIndex];
    // The search is held to the entries in use, and to the array's size should `squadsize` be
    // larger.
    const auto squad = std::span(side.players).first(std::min<size_t>(side.squadsize, kMatchSquadSize));
    const auto entry = std::ranges::find(squad, player, &KddbPlayerInfo::id);
    if (entry == squad.end()) return {};
    const PlayerAttributes& record = teamattributes[sideIndex].players[entry - squad.begin()];
    // An even sum gives one match and an odd sum two: id 7 with stored word 4 makes 11, so two.
    const int injuryLength = kShortestInjury + (player + state.storedRandom) % kInjuryLengths;
    // The two booking flags are added, so a player with both counts two yellow cards.
    return {.goals = record.goalstat,
            .yellowCards = record.attrflags.has(AttrFlag::Booked) + record.attrflags.has(AttrFlag::Unpunished),
            .redCards = record.attrflags.has(AttrFlag::RedCard),
            .injury = record.attrflags.has(AttrFlag::Injured) ? injuryLength : 0};
}

}  // namespace

void TOURN_nextscreen(MatchEnding ending) {
    TMCUP* state = TOURN_current();
    if (!state) return;
    TOURN_restore(ending);
    TOURN_playtonext(*state);
    dataHostResetPorts();
    if (state->kind == TournKind::Demonstration) {
        dataHostPlayIntroMovie();
    } else {
        dataHostGoToScreen(screenAfterMatch(*state));
    }
}

// League kinds are settled before the display is looked at, so they get a standings screen
// whatever the stage's format.
std::string_view screenAfterMatch(const TMCUP& state) {
    const bool finished = TOURN_isfinished(state);
    const bool table = TOURN_stageformat(state) == StageDisplay::Table;
    if (isLeagueKind(state.kind)) return finished ? "sflestnd" : "sleastnd";
    if (state.kind == TournKind::SuperLeague) {
        if (table) return finished ? "efinstnd" : "estand";
        return finished ? "efstplay" : "estdplay";
    }
    if (!isCupKind(state.kind)) return "matchsel";
    if (table) return finished ? "scpfstnd" : "scupstnd";
    return finished ? "scpfknoc" : "scpknoc";
}

void TOURN_recordplayerstats(const TMCUP& state) {
    // Setting up a match clears `resultRecorded`; once it is set, a second call books nothing.
    if (state.resultRecorded || !TOURN_isactive(state)) return;
    for (int side = 0; side < std::ssize(matchsettings.sides); ++side) {
        const KddbTeamInfo team = KDDB_getteaminfo(matchsettings.sides[side].team.id).value_or(KddbTeamInfo{});
        // Goes through the team's players in the database, not just the match squad, so those left
        // out are passed on too, with blank deeds.
        for (const PlayerId player : team.players()) {
            TOURN_addplayerstats(state, player, team.id, deedsInMatch(state, side, player));
        }
    }
}
