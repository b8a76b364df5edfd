// Players ask for their targets in every step, but each team has only two computed in one. The delay is part of how
// they play: a line shifts man by man.
#include <algorithm>
#include <bitset>
#include <utility>

#include "game/match/ball/ball_state.h"
#include "game/match/control/formation_state.h"
#include "game/match/control/places.h"

namespace {

// Keeps the last target worked out for each place of a team, with the arguments for the next, once
// for current places and once for home places. FORM_cachedtarget hands out the stored position at
// once and queues a request if the place is dirty or its cell or blend has changed. FORM_tick
// follows the line counts, then takes the oldest request from each cache. FORM_target works a
// target out on the spot and can store it, which settles a request still waiting.
constexpr int32_t kNoCell = -1;
constexpr int32_t kBlendBias = 16;

// Any state but Idle means that the place stands in the ring. AnsweredWhileQueued marks an entry
// whose answer FORM_target has already stored; it uses up its turn without any work.
enum class RequestState { Idle, AnsweredWhileQueued, Queued };

struct PositionRequest {
    RequestState state = RequestState::Idle;
    bool rereadCell = false;
    int32_t blend = 0;
    // Equals no cell of zero or more, so a first request is queued although a reset leaves the
    // dirty bit clear.
    int32_t cell = kNoCell;
    PositionFunction function = nullptr;
    MatchPlayer* player = nullptr;
    Vec3 position;
};

struct PositionCache {
    // A set bit forces a new request even when cell and blend are unchanged.
    std::bitset<kFormationPlaceCount> dirty;
    int32_t defenders = 0;
    int32_t midfielders = 0;
    bool inPossession = false;
    ByPlace<PositionRequest> requests{};
    ByPlace<int32_t> queue{};  // a ring of places, each at most once
    int32_t head = 0;
    int32_t queued = 0;

    // The goalkeeper positions himself.
    void markDirty(int32_t place) { dirty[place] = place != kGoalkeeperPlace; }
    void markAllDirty() { dirty.set().reset(kGoalkeeperPlace); }
};

struct TeamCaches {
    PositionCache current;
    PositionCache home;
};

std::array<TeamCaches, kTeamCount> caches;
const MatchStateGuard cachesGuard{caches};

int32_t cellOrBalls(int32_t cell, const MatchTeam& team) {
    return cell < 0 ? ball.cell[team.side] : cell;
}

int32_t blendFor(const MatchPlayer& player, TeamLine line) {
    const MatchTeam& team = *player.team;
    const bool breaking = team.throughPlayer || team.teamflags.has(TeamFlag::WingAttack);
    // A skill7 of 8 leaves the table's value alone, since 16 - 2 * 8 is 0; 12 takes 8 off and 4
    // adds 8, before the clamp.
    const int32_t caution = formationtables.attackBlend[breaking ? MentalityAllOutAttack : team.mentality][line];
    return std::clamp(caution + kBlendBias - 2 * player.attributes->skill7, 0, kFullBlend);
}

// The position functions read the place and the line counts from the records, which are lent to them for the call.
void computeAs(MatchTeam& team, PositionRequest& request, int32_t place, const PositionCache& cache) {
    MatchPlayer& player = *request.player;
    // A home request may be for a place other than his present one. The function has to return
    // normally, or the lent values would stay in the records.
    const int32_t ownPlace = std::exchange(player.position, place);
    const TeamLine ownLine = std::exchange(player.line, lineOfPlace(place));
    const int32_t defenders = std::exchange(team.defendersLeft, cache.defenders);
    const int32_t midfielders = std::exchange(team.midfieldersLeft, cache.midfielders);
    request.function(player, request.position, request.cell, request.blend);
    player.position = ownPlace;
    player.line = ownLine;
    team.defendersLeft = defenders;
    team.midfieldersLeft = midfielders;
}

void answerOldestRequest(MatchTeam& team, PositionCache& cache) {
    if (cache.queued == 0) return;
    const int32_t place = cache.queue[cache.head];
    cache.head = (cache.head + 1) % kFormationPlaceCount;
    --cache.queued;
    PositionRequest& request = cache.requests[place];
    if (std::exchange(request.state, RequestState::Idle) != RequestState::Queued) return;
    // The ball may have moved while the request waited. The fresh cell stays in the request, so
    // the next call compares with the one really used.
    if (std::exchange(request.rereadCell, false)) request.cell = ball.cell[team.side];
    computeAs(team, request, place, cache);
    cache.dirty.reset(place);
}

// Marking dirty queues nothing: a place is worked out again once its player asks.
void followLines(const MatchTeam& team, PositionCache& cache) {
    if (cache.defenders == team.defendersLeft && cache.midfielders == team.midfieldersLeft &&
        cache.inPossession == team.inPossession()) {
        return;
    }
    cache.defenders = team.defendersLeft;
    cache.midfielders = team.midfieldersLeft;
    cache.inPossession = team.inPossession();
    cache.markAllDirty();
}

void countHomeLines(MatchTeam& team) {
    const TeamStyle& style = currentTactics(team).style;
    // A sweeper counts as a defender: one sweeper and four defenders make 5.
    caches[team.index].home.defenders = style.sweeper + style.defenders;
    caches[team.index].home.midfielders = style.midfielders;
}

}  // namespace

void FORM_resetcache() {
    caches = {};
    // The home places are worked out with the style's lines, and nothing but a change of tactic set would count them
    // again; left at zero, no short line of a home place would close up for the whole period.
    for (MatchTeam& team : matchteams) countHomeLines(team);
}

void FORM_selectset(int32_t team, int32_t set) {
    matchteams[team].teamsheet.currentSet = static_cast<uint8_t>(set);
    caches[team].current.markAllDirty();
    caches[team].home.markAllDirty();
    countHomeLines(matchteams[team]);
}

// Lines are followed first, so that the answers use this step's counts. With ten places waiting in
// one cache, the last is reached in the tenth tick.
void FORM_tick() {
    for (const MatchTeam& team : matchteams) followLines(team, caches[team.index].current);
    for (MatchTeam& team : matchteams) {
        answerOldestRequest(team, caches[team.index].current);
        answerOldestRequest(team, caches[team.index].home);
    }
}

PositionFunction FORM_target(PlayState state, MatchPlayer& player, Vec3& target, int32_t cell, int32_t blend,
                             bool store) {
    const PositionFunction function = positionFunctionFor(state);
    cell = cellOrBalls(cell, *player.team);
    function(player, target, cell, blend);

    TeamCaches& own = caches[player.team->index];
    PositionRequest& request = own.current.requests[player.position];
    if (request.function != function) {
        own.current.markDirty(player.position);
        own.home.markDirty(player.position);
    }
    if (store) {
        // An entry cannot leave the middle of the ring, so it is marked as answered. Idle would
        // let FORM_cachedtarget queue the place a second time.
        const bool inQueue = request.state != RequestState::Idle;
        request = {inQueue ? RequestState::AnsweredWhileQueued : RequestState::Idle,
                   request.rereadCell,
                   blend,
                   cell,
                   function,
                   &player,
                   target};
        own.current.dirty.reset(player.position);
    }
    return function;
}

void FORM_cachedtarget(PositionFunction function, MatchPlayer& player, Vec3& target, int32_t cell, TargetPlace which) {
    const bool home = which == TargetPlace::Home;
    PositionCache& cache = home ? caches[player.team->index].home : caches[player.team->index].current;
    const int32_t place = home ? player.homePosition : player.position;
    const int32_t blend = blendFor(player, home ? player.homeLine : player.line);
    const int32_t wantedCell = cellOrBalls(cell, *player.team);
    PositionRequest& request = cache.requests[place];
    // The caller gets the last answer even if it is out of date; a new one shows in a later call.
    target = request.position;
    if (!cache.dirty[place] && request.cell == wantedCell && request.blend == blend) return;

    // A place already in the ring keeps its turn, so the ring, with room for each place once,
    // cannot overflow.
    if (request.state == RequestState::Idle) cache.queue[(cache.head + cache.queued++) % kFormationPlaceCount] = place;
    // The newest arguments replace those still waiting, and the old position is carried over until
    // the answer comes.
    request = {RequestState::Queued, cell == kBallsCell, blend, wantedCell, function, &player, request.position};
}
