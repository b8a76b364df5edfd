// Strong definitions of the calls that show a strike, a touch or a tackle; the rest of the surroundings stay silent.
#include "tools/matchsim/runner/play_counts.h"

#include "game/match/ball/ball_path.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ballplay/pending_strike.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"
#include "game/match/host.h"

namespace {

bool isPass(StrikeKind kind) {
    return kind == StrikeKind::GroundPass || kind == StrikeKind::Lofted;
}

// A header or volley with nobody to receive it counts as a shot when it is going in or at the woodwork.
bool isShot(const MatchPlayer& striker, StrikeKind kind) {
    if (kind == StrikeKind::Shot) return true;
    if (kind != StrikeKind::Header && kind != StrikeKind::Volley && kind != StrikeKind::Overhead) return false;
    if (striker.pendingstrike.receiver) return false;
    return ball.flags.has(BallFlag::KickerGoal) || BALL_markahead(ball.path.marks.woodwork);
}

}  // namespace

void PLAYCOUNT_playstopped() {
    playcounts.passer = nullptr;
}

void COMMENT_onstrike(const MatchPlayer& striker, StrikeKind kind) {
    playcounts.passer = nullptr;
    if (kind == StrikeKind::Header) ++playcounts.headers;
    if (isShot(striker, kind)) {
        ++playcounts.shots;
        ++playcounts.shotsBySide[striker.team->index];
    } else if (isPass(kind)) {
        ++playcounts.passes;
        playcounts.passer = &striker;
    }
}

void TOUCHLOG_newtouch(const MatchPlayer& player) {
    const MatchPlayer* const passer = playcounts.passer;
    playcounts.passer = nullptr;
    if (passer && passer != &player && passer->team == player.team) ++playcounts.passesCompleted;
}

// A challenge counts as a tackle when it wins the ball or knocks it loose.
void COMMENT_tackleballstate(TackledBall) {
    ++playcounts.tackles;
}
