#include "game/data/tournament/play.h"

#include <tuple>

#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/qualification.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/save_image.h"
#include "game/data/tournament/simulation.h"
#include "game/data/tournament/stages.h"
#include "game/data/tournament/standings.h"

namespace {

// A group plays its fixtures in their order, so only its first wanted one can be next.
bool makeEarliestCurrent(TournStage& stage, bool usersOnly) {
    const TournFixture* earliest = nullptr;
    for (const TournGroup& group : stage.drawnGroups()) {
        const auto unplayed = stage.fixturesOf(group).subspan(group.fixturesPlayed);
        const auto next = usersOnly ? std::ranges::find_if(unplayed, &TournFixture::user) : unplayed.begin();
        if (next == unplayed.end()) continue;
        if (!earliest || TOURN_fixturekey(*next) < TOURN_fixturekey(*earliest)) earliest = &*next;
    }
    if (!earliest) return false;
    stage.currentGroup = earliest->group;
    stage.currentFixture = static_cast<int>(earliest - stage.fixtures.data());
    return true;
}

void record(TMCUP& state) {
    TOURN_recordresult(state);
    TOURN_recordgrid(state);
}

// False when the fixture is still waiting for its person.
bool replayUserFixture(TMCUP& state, TournFixture& fixture) {
    switch (TOURN_getcode(svtmp, state.codeIndex)) {
        case FixtureCode::Simulated: TOURN_simulate(state, fixture); break;
        case FixtureCode::Stored:
            std::tie(fixture.homeGoals, fixture.awayGoals) = svtmp.result(state.resultCursor++);
            break;
        default: return false;
    }
    ++state.codeIndex;
    return true;
}

// Returns whether it was a user's fixture.
bool takeCurrentFixture(TMCUP& state) {
    TournStage& stage = state.competition.stage;
    if (std::exchange(state.takenFixture, stage.currentFixture) != stage.currentFixture) ++state.fixturesTaken;
    TournFixture& fixture = stage.fixtures[stage.currentFixture];
    const bool user = fixture.user;
    if (!user) {
        TOURN_simulate(state, fixture);
    } else if (!state.replaying) {
        TOURN_setcode(svtmp, state.codeIndex, FixtureCode::Waiting);
        return true;
    } else if (!replayUserFixture(state, fixture)) {
        return true;
    }
    if (state.replaying && state.fixturesTaken >= svtmp.fixturesTaken()) state.replaying = false;
    record(state);
    return user;
}

// Continuing and finishing act only on a user fixture that is still unplayed: one that the person has played is
// already recorded, and simulating it as well would count it twice.
bool stoppedAtUserFixture(const TMCUP& state) {
    if (!state.takenFixture) return false;
    const TournFixture& fixture = state.competition.stage.fixtures[*state.takenFixture];
    return fixture.user && !fixture.played;
}

}  // namespace

void TOURN_play(TMCUP& state) {
    if (!TOURN_isactive(state) || state.waiting || state.finished) return;
    if (std::exchange(state.stagePending, false)) TOURN_nextstage(state);
    if (!state.replaying) ++state.playLoopCount;

    TournCompetition& competition = state.competition;
    bool stop = state.finished;
    while (!stop) {
        const bool userFixture = TOURN_findnextfixture(state) && takeCurrentFixture(state);
        if (std::ranges::all_of(competition.stage.drawnGroups(), &TournGroup::complete)) return TOURN_endstage(state);
        stop = std::exchange(competition.pauseAfterFixture, false) || userFixture;
    }
}

void TOURN_playtonext(TMCUP& state) {
    TOURN_resolvepending(state);
    TOURN_play(state);
}

void TOURN_resolvepending(TMCUP& state) {
    if (state.playLoopCount != 0 || state.kind != TournKind::ChampionsCup) return;
    const auto inAGroup = [&](const TournUserTeam& user) { return isInAnyGroup(state.competition.stage, user.team); };
    if (std::ranges::any_of(state.competition.userTeams, inAGroup)) return;
    TOURN_play(state);
    state.waiting = false;
}

void TOURN_advance(TMCUP& state) {
    if (state.waiting) return;
    const TournRound round = TOURN_groupkind(state);
    if (!stoppedAtUserFixture(state)) TOURN_playtonext(state);
    if (state.waiting) return;
    if (TOURN_stageformat(state) == StageDisplay::Bracket && TOURN_groupkind(state) != round) return;
    TOURN_finishuserfixture(state);
}

void TOURN_finishuserfixture(TMCUP& state) {
    if (state.finished || !stoppedAtUserFixture(state)) return;
    TOURN_findnextfixture(state);
    TournFixture& fixture = state.competition.stage.fixtures[state.competition.stage.currentFixture];
    if (!TOURN_forfeit(state, fixture)) {
        TOURN_simulate(state, fixture);
        TOURN_pushcode(state, FixtureCode::Simulated);
    }
    record(state);
}

// Meant for when the user's teams are out; one still in has his fixtures played by the computer as well, so that the
// loop, which would otherwise stop at his fixture each time round, always reaches the end.
void TOURN_simulaterest(TMCUP& state) {
    while (TOURN_isactive(state) && !state.competition.finished) {
        state.waiting = state.finished = false;
        TOURN_play(state);
        TOURN_finishuserfixture(state);
    }
}

bool TOURN_findnextfixture(TMCUP& state) {
    return makeEarliestCurrent(state.competition.stage, false);
}

bool TOURN_finduserfixture(TMCUP& state) {
    return makeEarliestCurrent(state.competition.stage, true);
}
