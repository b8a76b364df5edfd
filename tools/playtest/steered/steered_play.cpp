#include "tools/playtest/steered/steered_play.h"

#include <algorithm>
#include <utility>

#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/ballplay/pending_strike.h"
#include "game/match/engine/match_player.h"

namespace {

void watchRuns(SteeredPlay& play) {
    for (const ControlSlot& slot : controlslots) {
        const MatchPlayer* const player = slot.player;
        const bool same = player && play.players[slot.number] == player;
        if (same && (slot.held & kControlDirections) != 0) {
            play.distance += vectordistance(play.places[slot.number], player->pos());
        }
        play.players[slot.number] = player;
        play.places[slot.number] = player ? player->pos() : Vec3{};
    }
}

// A pass to a team-mate hands the controller to him as the ball leaves, so the passer may be steered no longer.
bool steeredThisStep(const SteeredPlay& play, const MatchPlayer& player) {
    return player.isHuman() || std::ranges::find(play.players, &player) != play.players.end();
}

bool isPassKind(StrikeKind kind) {
    return kind == StrikeKind::GroundPass || kind == StrikeKind::Lofted;
}

// The first player other than the passer to play the ball since the last look, by kicking it or by taking it.
const MatchPlayer* takerOfPass(const MatchPlayer& passer, const MatchPlayer* kicker) {
    if (kicker && kicker != &passer) return kicker;
    return ball.holder != &passer ? ball.holder : nullptr;
}

// A touch of the ball as a player runs with it is marked with a ground pass's kind too, so only a kick that the match
// counts as struck is a pass or a shot. A pass has reached a team-mate when the first other player to play the ball,
// before play stops, is on the passer's side. A launch that names no player leaves the last kicker in place, which is
// why the passer's own launches neither end his pass nor start another unless he strikes the ball.
void watchKicks(SteeredPlay& play) {
    const bool launched = std::exchange(play.launches, ball.launchcount) != ball.launchcount;
    const uint32_t struckSoFar = strikecount.played - strikecount.missed;
    const bool struck = std::exchange(play.strikes, struckSoFar) != struckSoFar;
    const bool stopped = enginestate.playstate != play.playstate && enginestate.playstate != PlayState::InPlay;
    play.playstate = enginestate.playstate;
    if (stopped) play.passer = nullptr;

    const MatchPlayer* const kicker = launched ? ball.kicker : nullptr;
    if (play.passer) {
        if (const MatchPlayer* const taker = takerOfPass(*play.passer, kicker)) {
            if (taker->team == play.passer->team) ++play.passes;
            play.passer = nullptr;
        }
    }
    if (!struck || !kicker || !steeredThisStep(play, *kicker)) return;
    play.passer = isPassKind(ball.kickkind) ? kicker : nullptr;
    if (ball.kickkind == StrikeKind::Shot) ++play.shots;
}

}  // namespace

void watchSteeredPlay(SteeredPlay& play) {
    if (!std::exchange(play.seen, true)) {
        play.launches = ball.launchcount;
        play.strikes = strikecount.played - strikecount.missed;
        play.playstate = enginestate.playstate;
    } else {
        watchKicks(play);
    }
    watchRuns(play);
}
