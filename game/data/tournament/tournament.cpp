/*
 * Owns the one current tournament and builds it from a description: the state is reset, the
 * program run, the first stage's groups filled, and only then the fixtures laid out and the
 * participants listed. It also holds the random generator behind the draws, and the redraw of the
 * groups, which saves the teams and random words needed to lay out the same stage again. The hooks
 * are kept outside the tournament, so they survive its being freed or replaced.
 */
#include "game/data/tournament/tournament.h"

#include <memory>

#include "game/data/database/groups.h"
#include "game/data/database/statistics.h"
#include "game/data/tournament/fixtures.h"
#include "game/data/tournament/program.h"
#include "game/data/tournament/save_image.h"
#include "lib/cmn/core/abort_message.h"

namespace {

// Room for every participant to bring a full squad; TOURN_collectteams cuts its list at the same
// kMaxParticipants.
constexpr int kTournamentStatsCapacity = kMaxParticipants * kMaxSquadSize;
constexpr int kDrawSwaps = 20;

struct TournamentModule {
    std::unique_ptr<TMCUP> current;
    TournHook createHook = nullptr;
    TournHook progressHook = nullptr;
};

TournamentModule tournaments;

// Each group takes the next teams, as many as it has room for.
void dealTeams(TMCUP& state, std::span<const TeamId> teams) {
    // A list that runs short leaves the later groups short or empty: 14 teams for two groups of 8
    // give 8 and 6.
    for (TournGroup& group : state.competition.stage.drawnGroups()) {
        const auto dealt = teams.first(std::min<size_t>(group.size, teams.size()));
        TOURN_placefromlist(state, group, dealt);
        teams = teams.subspan(dealt.size());
    }
}

void swapBetweenGroups(TMCUP& state) {
    TournStage& stage = state.competition.stage;
    // Each turn spends four draws whether or not it swaps, so a short group does not shift the
    // draws that follow. Both picks may name the same group.
    for (int swap = 0; swap < kDrawSwaps; ++swap) {
        std::vector<TeamId>& first = stage.groups[drawBelow(state, stage.groupCount)].teams;
        std::vector<TeamId>& second = stage.groups[drawBelow(state, stage.groupCount)].teams;
        const int firstSlot = drawBelow(state, stage.groups[0].size);
        const int secondSlot = drawBelow(state, stage.groups[0].size);
        // A group that its list left short has empty slots; a team swapped into one would leave a gap in its own.
        if (firstSlot < std::ssize(first) && secondSlot < std::ssize(second)) {
            std::swap(first[firstSlot], second[secondSlot]);
        }
    }
}

void TOURN_savepots(TMCUP& state) {
    for (size_t pot = 0; pot < state.pots.size(); ++pot) state.pots[pot] = state.competition.stage.groups[pot].teams;
}

void fillTies(TMCUP& state, const auto& groupOfTie) {
    for (int tie = 0; tie < kFirstRoundTies; ++tie) {
        TOURN_placefromlist(state, state.competition.stage.groups[tie], KDDB_groupteams(groupOfTie(tie)));
    }
}

void fillFirstStage(TMCUP& state) {
    switch (state.kind) {
        case TournKind::SuperLeague:
            dealTeams(state, KDDB_groupteams(kSuperLeagueGroup));
            TOURN_savepots(state);
            break;
        case TournKind::ChampionsCup:
            fillTies(state, [](int tie) { return static_cast<GroupId>(kChampionsCupFirstTie + tie); });
            break;
        case TournKind::PairedCup: fillTies(state, pairedCupTieGroup); break;
        case TournKind::OpenCup:
            dealTeams(state, KDDB_groupteams(kOpenCupGroup));
            swapBetweenGroups(state);
            break;
        case TournKind::CustomCup:
        case TournKind::CustomLeague: dealTeams(state, state.description.teams); break;
        default: break;
    }
}

void layOutFirstStage(TMCUP& state) {
    TOURN_buildfixtures(state);
    TOURN_markuserfixtures(state);
    // The participants are listed last, since building the fixtures can still put teams into the
    // groups.
    TOURN_collectteams(state);
}

void layOutRedrawnStage(TMCUP& state) {
    layOutFirstStage(state);
    if (state.kind == TournKind::SuperLeague) TOURN_savepots(state);
}

}  // namespace

// Ordinary memory: the football data has no part in the front end's own.
TMCUP& TOURN_alloc() {
    // Any earlier tournament is destroyed here, so references to it must not be kept.
    tournaments.current = std::make_unique<TMCUP>();
    return *tournaments.current;
}

void TOURN_free() {
    TOURN_freestats();
    tournaments.current.reset();
}

TMCUP* TOURN_current() {
    return tournaments.current.get();
}

void TOURN_initstats() {
    KDDB_createstats(kTournamentStatsCapacity);
}

void TOURN_freestats() {
    KDDB_freestats();
}

bool TOURN_create(TMCUP& state, const TournDescription& description) {
    if (!TOURN_build(state, description)) return false;
    // The last tournament's goals and bookings would otherwise name this one's leading scorer and its bans.
    KDDB_clearstats();
    // Takes over from the progress hook, which has served while the tournament was being built.
    if (tournaments.createHook) TOURN_sethook(state, tournaments.createHook);
    return true;
}

bool TOURN_build(TMCUP& state, const TournDescription& description) {
    // Checked before anything is reset, so a rejected description leaves the state as it was.
    if (!isSoundDescription(description)) {
        abortmessage("TOURN_build - INVALID COMPETITION DESCRIPTION\n");
        return false;
    }
    const TournDescription kept = description;  // which may be the state's own
    state = {};
    if (!kept.keepImage) svtmp.clear();
    state.kind = kept.kind;
    state.description = kept;
    state.random = kept.seed;
    state.storedRandom = kept.seed[0];
    state.hook = tournaments.progressHook;

    std::vector<TournUserTeam>& userTeams = state.competition.userTeams;
    for (const TeamId team : std::span(kept.userTeams).first(kept.userTeamCount)) userTeams.push_back({team});
    // The order matters beyond the draw: the UserOrder tie-break ranks users by their place in
    // this list.
    if (isActiveKind(state.kind)) swapAtRandom(state, userTeams, kDrawSwaps);

    TOURN_runprogram(state);
    fillFirstStage(state);
    layOutFirstStage(state);
    return true;
}

void TOURN_setcreatehook(TournHook hook) {
    tournaments.createHook = hook;
}

// Read when a tournament is built, so one already built keeps the hook it has.
void TOURN_setprogresshook(TournHook hook) {
    tournaments.progressHook = hook;
}

void TOURN_sethook(TMCUP& state, TournHook hook) {
    state.hook = hook;
}

// Each word is added into the one before it, with carry; the last word then counts up, with carry too.
uint16_t TOURN_random(TMCUP& state) {
    TournRandomState& words = state.random;
    uint32_t sum = 0;
    // Each sum uses the word just updated, and the carry is at most 1. With three words 1, 2 and
    // 0xFFFF, the middle sum is 0x10001, leaving 1 and a carry of 1, and the first word becomes 1
    // + 1 + 1 = 3.
    for (int word = static_cast<int>(words.size()) - 2; word >= 0; --word) {
        sum = (sum >> 16) + words[word + 1] + words[word];
        words[word] = static_cast<uint16_t>(sum);
    }
    // Starts at the last word and moves towards the first only while a word wraps to 0: in the
    // same example 0xFFFF becomes 0 and the middle word goes from 1 to 2.
    auto counter = words.rbegin();
    while (counter != words.rend() && ++*counter == 0) ++counter;
    return words[0];
}

int drawBelow(TMCUP& state, size_t count) {
    // The draw is spent even when there is nothing to choose from. A draw of 1000 with a count of
    // 6 gives 4.
    const uint16_t draw = TOURN_random(state);
    return count == 0 ? 0 : static_cast<int>(draw % count);
}

void TOURN_collectteams(TMCUP& state) {
    std::vector<TeamId>& teams = state.participants;
    teams.clear();
    for (const TournGroup& group : state.competition.stage.drawnGroups()) {
        std::ranges::copy(group.teams, std::back_inserter(teams));
    }
    // The seeds are in no qualifying tie; they enter through the pool when that stage ends, but
    // count as participants from the start.
    if (state.kind == TournKind::ChampionsCup) {
        std::ranges::copy(KDDB_groupteams(kChampionsCupSeeds), std::back_inserter(teams));
    }
    if (teams.size() > kMaxParticipants) teams.resize(kMaxParticipants);
}

void TOURN_shufflegroups(TMCUP& state) {
    // A saved redraw is made again before any play is replayed, so one made once play has begun could not be restored.
    if (state.playLoopCount != 0) return;
    ++state.shuffleCount;
    swapBetweenGroups(state);
    TOURN_collectteams(state);
    // Saved before the layout, whose own draws start from these words: a restore sets them again
    // and so repeats the same layout.
    svtmp.storeShuffle(state.participants, state.random);
    layOutRedrawnStage(state);
}

void TOURN_restoregroups(TMCUP& state) {
    dealTeams(state, svtmp.shuffledParticipants());
    state.random = svtmp.shuffledRandom();
    layOutRedrawnStage(state);
}
