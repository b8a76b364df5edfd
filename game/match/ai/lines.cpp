// Keeping the lines: who covers for whom, who no longer counts in his line, and where the lines stand.
#include <algorithm>
#include <optional>

#include "game/match/ai/team_ai.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/challenge.h"
#include "game/match/control/formations.h"
#include "game/match/control/places.h"

namespace {

// How far a busy man may be from his home point, as depth plus half the sideways distance, before
// dropStrays stops counting him in his line.
constexpr int32_t kDefenderStrays = 288;
constexpr int32_t kMidfielderStrays = 576;
constexpr int32_t kDefenceLineAhead = 480;
constexpr int32_t kMidfieldLineAhead = 720;
constexpr int32_t kGoalSideMargin = 48;
constexpr int32_t kLevelMargin = 96;

// The defence places over which a thinned line spreads, by the players left in it.
constexpr std::array<std::array<uint8_t, kPlacesPerLine>, kPlacesPerLine> kLineSpreads = {
    {{4}, {3, 5}, {3, 4, 5}, {2, 3, 5, 6}, {2, 3, 4, 5, 6}}};

// The opposing place that each place marks, as first and as second choice.
constexpr uint8_t kNoZone = kFormationPlaceCount;
// Indexed by the marking player's slot. kNoZone leads to the extra last element of
// Threats::byPlace, which has to stay null so that such a slot marks nobody.
constexpr std::array<std::array<uint8_t, kFormationPlaceCount>, 2> kZones = {{
    {kNoZone, kNoZone, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2},
    {kNoZone, 14, 15, 14, 14, 14, 13, 10, 9, 9, 9, 8, 5, 4, 4, 4, 3},
}};

Vec3 homePoint(MatchPlayer& player) {
    Vec3 point;
    FORM_cachedtarget(FORM_openplay, player, point, kBallsCell, TargetPlace::Home);
    return point;
}

// Copies the owner's home values, not his current ones. Two men can therefore swap places by two
// calls in a row without a temporary, and a call with the same man twice puts him back in his own
// place.
void takePlaceOf(MatchPlayer& player, const MatchPlayer& owner) {
    player.position = player.slot = owner.homePosition;
    player.line = owner.homeLine;
}

bool carriesBallOutOfPlace(const MatchTeam& team, const MatchPlayer& key) {
    if (ball.holder != &key || (key.homeLine == LineAttack && team.mentality > MentalityBalanced)) return false;
    if (!key.isGoalkeeper()) return true;
    // Halfway between the defence line and the own goal line, which is the negative of the
    // opposing one. Attacking towards positive z with the goal lines at 1000 and -1000 and the
    // defence at -400, this gives -700.
    const int32_t midpoint = (team.defenceLine - opposingGoalLine(team)) / 2;
    return !team.teamflags.has(TeamFlag::KeeperRushing) && (key.pos().z - midpoint) * team.forward() > 0;
}

// The man whose place the ball carrier has come nearest to takes the carrier's.
void coverForCarrier(MatchTeam& team) {
    MatchPlayer* const key = team.keyPlayer;
    if (!inOpenPlay() || !key || !carriesBallOutOfPlace(team, *key)) return;
    const TeamLine line = (key->pos().z - team.defenceLine) * team.forward() < 0 ? LineDefence : LineMidfield;
    // Starts from the carrier's distance to his own home point, so a cover man is found only if
    // another man's home point is strictly nearer. The strict test also passes over the carrier
    // himself.
    int32_t nearest = vectordistance(key->pos(), homePoint(*key));
    for (MatchPlayer* player : team.onPitch()) {
        if (player->line != line) continue;
        const int32_t distance = vectordistance(key->pos(), homePoint(*player));
        if (distance >= nearest) continue;
        nearest = distance;
        team.coverPlayer = player;
    }
    if (!team.coverPlayer) return;
    takePlaceOf(*team.coverPlayer, *key);
    takePlaceOf(*key, *team.coverPlayer);
    team.coverPlayer->playerflags.set(PlayerFlag::Covering, PlayerFlag::CoverSwap);
}

bool isBusy(const MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    const ActionId action = player.action;
    return player.isHuman() || &player == team.keyPlayer || &player == team.manMarker || !isFit(player) ||
           action == ACT_FETCH_BALL || action == ACT_PRESS || action == ACT_GET_UP ||
           (action == ACT_CHALLENGE && (CHAL_isstanding(player) || CHAL_islunging(player))) || player.markTarget ||
           (player.playerflags.has(PlayerFlag::Covering) && player.teamRole >= RoleHoldPosition);
}

// Has to run after coverForCarrier, because it reads the lines and the Covering flag set there.
// Being far from home is not enough to be dropped; the man must also be busy.
void dropStrays(MatchTeam& team) {
    for (MatchPlayer* player : team.onPitch()) {
        if ((player->line != LineDefence && player->line != LineMidfield) || !isBusy(*player)) continue;
        const Vec3 away = homePoint(*player) - player->pos();
        const bool defender = player->line == LineDefence;
        int32_t& left = defender ? team.defendersLeft : team.midfieldersLeft;
        // A defender 200 off in depth and 180 sideways scores 200 + 90 = 290 and is dropped, while
        // a midfielder there stays. The last man of a line is never dropped, which keeps the row
        // index left - 1 in spreadLine from going negative.
        if (std::abs(away.z) + (std::abs(away.x) >> 1) > (defender ? kDefenderStrays : kMidfielderStrays) && left > 1) {
            player->playerflags.set(PlayerFlag::OutOfPosition);
            --left;
        }
    }
}

// Goes through the places in ascending order, so the remaining men keep their order across the
// pitch. With three defenders left, the row {3, 4, 5} gives the man in the lowest place slot 3.
// Only the slot changes; position is what the search reads and must stay as it is.
void spreadLine(MatchTeam& team, int32_t firstPlace, int32_t firstOfLine, int32_t left) {
    size_t spread = 0;
    for (int32_t place = firstPlace; place < firstOfLine + kPlacesPerLine; ++place) {
        for (MatchPlayer* player : team.onPitch()) {
            if (player->position != place || player->playerflags.has(PlayerFlag::OutOfPosition)) continue;
            // The defence is searched from the sweeper's place on, so more men might match than a
            // row has entries; those beyond it keep their slot. The table holds defence places,
            // and the offset moves them to the line in question.
            if (spread < kPlacesPerLine)
                player->slot = kLineSpreads[left - 1][spread++] + firstOfLine - kFirstDefencePlace;
        }
    }
}

// From the first two who are holding it; a line that nobody holds is as far forward as can be.
int32_t lineDepth(const MatchTeam& team, bool (*inLine)(const MatchPlayer&)) {
    std::optional<int32_t> first;
    for (const MatchPlayer* player : team.onPitch()) {
        if (player->action != ACT_POSITION || player->isInjured() || !inLine(*player) ||
            player->playerflags.has(PlayerFlag::Covering, PlayerFlag::CoverSwap)) {
            continue;
        }
        // The mean of the first two in on-pitch order, not of the whole line, turned so that
        // larger means further forward for this team.
        if (first) return ((*first + player->pos().z) >> 1) * team.forward();
        first = player->pos().z;
    }
    return first ? *first * team.forward() : pitch.halflength;
}

struct Threats {
    std::array<MatchPlayer*, kNoZone + 1> byPlace{};
    int32_t deep = 0;
    int32_t inMidfield = 0;
};

Threats findThreats(const MatchTeam& team) {
    Threats threats;
    for (MatchPlayer* opponent : team.opponents->onPitch()) {
        if (!isFit(*opponent) || opponent == ball.holder) continue;
        if (!opponent->playerflags.has(PlayerFlag::OutOfPosition, PlayerFlag::Covering)) {
            // Filed by the slot he fills now, so an opponent who has been moved within his line is
            // marked where he plays.
            threats.byPlace[opponent->slot] = opponent;
        }
        // Counts opponents by where they are heading, not by where they are. The stored lines are
        // pitch coordinates and need the factor forward() before they compare with a depth.
        const int32_t depth = depthFor(team, opponent->mover.target);
        if (depth > team.midfieldLine * team.forward()) continue;
        ++(depth <= team.defenceLine * team.forward() ? threats.deep : threats.inMidfield);
    }
    return threats;
}

// An outnumbered line marks space, not men.
void markZones(MatchTeam& team) {
    Threats threats = findThreats(team);
    for (MatchPlayer* player : team.onPitch()) player->zoneTarget = nullptr;
    // All first choices are served before any second choice, so nobody loses his first-choice
    // opponent to another man's second.
    for (const auto& zones : kZones) {
        for (MatchPlayer* player : team.onPitch()) {
            const bool marks = playsInDefence(*player)
                                   ? threats.deep <= team.defendersLeft
                                   : player->line == LineMidfield && threats.inMidfield <= team.midfieldersLeft;
            if (!marks || player->action != ACT_POSITION || player->zoneTarget) continue;
            // The swap takes the opponent out of the table and leaves null there, so no opponent
            // is given to two men. This relies on zoneTarget being null, as cleared above and
            // tested just before.
            std::swap(player->zoneTarget, threats.byPlace[zones[player->slot]]);
        }
    }
}

}  // namespace

void TEAMAI_cover(MatchTeam& team) {
    if (!team.hasTurn()) return;
    const TeamStyle& style = currentTactics(team).style;
    const int32_t defenders = team.defendersLeft = style.sweeper + style.defenders;
    const int32_t midfielders = team.midfieldersLeft = style.midfielders;
    team.coverPlayer = nullptr;
    for (MatchPlayer* player : team.onPitch()) {
        // Undoes the swaps and spreads of the previous pass. Without it, a man who once covered
        // would keep the other's place.
        takePlaceOf(*player, *player);
        player->playerflags.clear(PlayerFlag::OutOfPosition, PlayerFlag::Covering, PlayerFlag::CoverSwap);
    }
    coverForCarrier(team);
    if (inOpenPlay()) dropStrays(team);
    // The slots are dealt out anew only if dropStrays took somebody out; a full line keeps the
    // places of the formation.
    if (team.defendersLeft < defenders) spreadLine(team, kSweeperPlace, kFirstDefencePlace, team.defendersLeft);
    if (team.midfieldersLeft < midfielders)
        spreadLine(team, kFirstMidfieldPlace, kFirstMidfieldPlace, team.midfieldersLeft);
}

void TEAMAI_countgoalside(MatchTeam& team) {
    if (!team.hasTurn()) return;
    team.goalSideCount = team.levelCount = team.freeDefendersGoalSide = 0;
    for (const MatchPlayer* player : team.onPitch()) {
        if (player->isGoalkeeper() || !isFit(*player)) continue;
        const int32_t aheadOfBall = depthFor(team, player->pos()) - depthFor(team, ball.position);
        // The two counts overlap: a man 50 behind the ball is in both, one 60 ahead only in
        // levelCount, and one 100 behind only in goalSideCount.
        if (aheadOfBall > -kLevelMargin) ++team.levelCount;
        if (aheadOfBall >= kGoalSideMargin) continue;
        ++team.goalSideCount;
        if (playsInDefence(*player) && !player->markTarget && player != team.keyPlayer) ++team.freeDefendersGoalSide;
    }
}

void TEAMAI_lines(MatchTeam& team) {
    if (!team.hasTurn()) return;
    const int32_t defence = lineDepth(team, playsInDefence);
    const int32_t midfield = lineDepth(team, [](const MatchPlayer& player) { return player.line == LineMidfield; });
    // An empty defence yields halflength, so the minimum falls back on the midfield. With depths
    // of -1000 and -200, the lines stand at depths -520 and 520.
    team.defenceLine = (std::min(defence, midfield) + kDefenceLineAhead) * team.forward();
    team.midfieldLine = (midfield + kMidfieldLineAhead) * team.forward();
    // Comes last because findThreats sorts the opponents by the two lines just set. In possession
    // the old zone targets are left untouched.
    if (!team.inPossession()) markZones(team);
}
