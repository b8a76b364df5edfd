/*
 * Keeps a tournament as its description plus counters, lists, statistics and the user fixtures'
 * codes, and brings it back by repeating the play loop as often as it ran before. Everything
 * passes through the shared image `svtmp`, which must hold the right codes and statistics before a
 * rebuild starts, because the replay reads from it. Both loads therefore update `svtmp` first and
 * then share rebuild(). The tables and the out flags are worked out afresh on the way.
 */
#include "game/data/tournament/progress.h"

#include "game/data/database/statistics.h"
#include "game/data/tournament/match.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/qualification.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"

namespace {

// Lends the team-id work list to the statistics, which are saved and loaded for the teams in it.
class RecordedTeamsListed {
public:
    // The old list is copied while the member is being initialised, before the body overwrites it.
    explicit RecordedTeamsListed(const TMCUP& state) : before_(KDDB_listsave(KDDB_list(KddbListId::TeamIds))) {
        TOURN_listrecorded(state);
    }
    // Puts the borrowed list back on every way out of the scope. Copying is deleted because a
    // second object would put it back a second time.
    ~RecordedTeamsListed() { KDDB_listload(before_, KDDB_list(KddbListId::TeamIds)); }
    RecordedTeamsListed(const RecordedTeamsListed&) = delete;

private:
    Bytes before_;
};

void restoreStatistics(const TMCUP& state) {
    // The list must be in place before the read, as the statistics belong to the teams in it.
    const RecordedTeamsListed listed(state);
    ByteReader in = svtmp.statistics();
    KDDB_loadstats(in);
}

// Repeats what had happened since the tournament was built. The groups' shuffles and the override
// lists come before the play loop, so that the fixtures are played under the same conditions. An
// inactive tournament stops there, without user flags or statistics.
void TOURN_replay(TMCUP& state, const TournProgress& progress) {
    state.shuffleCount = progress.shuffleCount;
    if (state.shuffleCount != 0) TOURN_restoregroups(state);
    for (const KddbListSection& section : progress.lists) KDDB_restorelist(section);
    state.playLoopCount = progress.playLoopCount;
    if (!TOURN_isactive(state)) return;

    TOURN_restoreuserflags(state);
    state.replaying = true;
    // Runs TOURN_play as many times as it was called before the save, or fewer if something in it
    // clears `replaying`.
    for (int call = 0; call < progress.playLoopCount && state.replaying; ++call) {
        // The saved tournament may have been played on after the user's teams were out.
        state.finished = state.competition.finished;
        TOURN_play(state);
    }
    // Loaded after the loop, so the replay cannot add to the saved figures.
    restoreStatistics(state);
    state.replaying = false;
}

// Takes the progress by value because it sets a flag in the description. Lists and statistics are
// emptied before building, and the out flags come last since they depend on the replayed tables.
void rebuild(TMCUP& state, TournProgress progress) {
    KDDB_resetlists();
    KDDB_clearstats();
    progress.description.keepImage = true;
    TOURN_build(state, progress.description);
    TOURN_replay(state, progress);
    TOURN_updatequalified(state);
}

}  // namespace

const TournImage& TOURN_save(const TMCUP& state, const OptionsRecord& options) {
    svtmp.storeOptions(options);
    TOURN_saveprogress(state);
    return svtmp;
}

void TOURN_saveprogress(const TMCUP& state) {
    Bytes statistics;
    if (TOURN_isactive(state) || state.celebratingTeam != kNoTeamId) {
        // The participants are marked before the list is made up, so that it is drawn from
        // up-to-date marks. Without an active tournament or a celebrating team, the statistics are
        // stored empty.
        for (const TeamId team : state.participants) TOURN_markrecorded(state, team);
        const RecordedTeamsListed listed(state);
        statistics = KDDB_savestats();
    }
    svtmp.storeProgress(state, statistics);
    if (TOURN_isactive(state)) TOURN_saveuserflags(state);
}

bool TOURN_load(TMCUP& state, const TournImage& image) {
    // Decoded before anything is touched, which is what lets a damaged image leave the current one
    // as it was.
    const std::optional<TournProgress> progress = image.progress();
    if (!progress) return false;
    svtmp = image;
    rebuild(state, *progress);
    return true;
}

bool TOURN_load(TMCUP& state, MatchEnding ending) {
    const std::optional<TournProgress> progress = svtmp.progress();
    if (!progress) return false;
    // An abandoned fixture goes back to waiting and a played one gets its result. Either is
    // written into `svtmp` before the rebuild, whose replay then meets it in its turn.
    if (ending == MatchEnding::Abandoned) {
        TOURN_setcode(svtmp, svtmp.codeIndex(), FixtureCode::Waiting);
    } else {
        TOURN_storeresult();
    }
    rebuild(state, *progress);
    // Has to be set before the next call: true after an abandoned match, false after a played one.
    state.resultRecorded = ending == MatchEnding::Abandoned;
    TOURN_recordplayerstats(state);
    return true;
}

void TOURN_restore(MatchEnding ending) {
    TMCUP* state = TOURN_current();
    if (!state || !TOURN_load(*state, ending)) return;
    const OptionsRecord options = svtmp.options();
    if (!options.valid) return;  // no match was started from this image
    OPTIONS_applylanguage(options);
    OPTIONS_setoverride(options);
}
