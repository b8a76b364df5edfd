// Choices made on the way to the ball.
#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/decision_rules.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_path.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/random.h"
#include "game/match/engine/vector_math.h"

namespace {

constexpr int32_t kReachToSpare = 96;
constexpr int32_t kNearLine = 128;
constexpr int32_t kShepherdDistance = 96;
constexpr int32_t kBeatsRivalInOwnArea = 240;  // by how much farther he may be from the drop than his rival
constexpr int32_t kBeatsRival = 144;

// Never 0: a value of 0 counts as the negative side, so the points and angles built from it still
// move off.
int32_t signOf(int32_t value) {
    return value > 0 ? 1 : -1;
}

bool shouldLetItRun(const MatchPlayer& player, const MatchPlayer* rival) {
    const int32_t ticksLeft = ball.path.marks.leftPitch - ball.nowstep;
    // He lets it go only when an opponent had it last and it is due out within a second, plus a
    // quarter of the rival's distance from the ball in ticks: a rival 200 away allows 50 more.
    return BALL_markahead(ball.path.marks.leftPitch) && ball.lastholder && ball.lastholder->team != player.team &&
           ticksLeft < (rival ? rival->mover.toBall.length >> 2 : 0) + kTicksPerSecond;
}

// He swings out wide until he is nearly there or already outside the ball. `across` is the axis that crosses the line.
Vec3 pointBesideBall(const MatchPlayer& player, Vec3Axis across, Vec3Axis along) {
    const int32_t outwards = signOf(ball.position.*across);
    const bool nearlyThere = std::abs(player.mover.target.*across - player.pos().*across) <= 32;
    const bool outside = (player.pos().*across - ball.position.*across) * outwards >= 28;
    // Until he is nearly there or outside the ball he aims 112 beyond it and 112 to his own side
    // along the line, which bends his run; after that both shrink to 16.
    const int32_t step = nearlyThere || outside ? 16 : 112;
    Vec3 point = ball.position;
    point.*across += step * outwards;
    point.*along += step * signOf(player.pos().*along - ball.position.*along);
    return point;
}

}  // namespace

bool AI_highballtest(const MatchPlayer& player, const MatchPlayer* rival) {
    const int32_t level = player.team->markingMode;
    // Below level 2 half the chances are let go. The shift is done before the mask, so level 0
    // tests bit 0 of the draw and level 1 bit 4.
    if (!rival || (level < 2 && (matchrandom() >> 4 * level & 1) == 0)) return false;
    const Vec3& drop = ball.highdropposition;
    const PlanarVector way = vectorbearing(player.pos(), drop);
    const int32_t reach = LOCO_reachdistance(player.mover, player.mover.targetSpeed, way.angle,
                                             ball.highdropstep - ball.nowstep, SpeedSet::B, true);
    if (reach - way.length < kReachToSpare) return false;
    const int32_t behindRival = way.length - vectordistance(rival->pos(), drop);
    // In the opposing area the rival's distance does not matter. Elsewhere he must be less than
    // 144 farther from the drop than his rival, or 240 when it comes down in his own area.
    return inOpposingPenaltyArea(*player.team, drop) ||
           behindRival < (PITCH_inpenaltyarea(drop) ? kBeatsRivalInOwnArea : kBeatsRival);
}

std::optional<LineBallTarget> AI_lineball(const MatchPlayer& player, const MatchPlayer* rival) {
    const int32_t acrossToBall = std::abs(ball.position.x - player.pos().x);
    const int32_t alongToBall = std::abs(ball.position.z - player.pos().z);
    const bool byTouchLine = std::abs(ball.position.x) > pitch.halfwidth - kNearLine && acrossToBall > 2 * alongToBall;
    const bool byGoalLine = std::abs(ball.position.z) > pitch.halflength - kNearLine && alongToBall > 2 * acrossToBall;
    const bool goingIn = BALL_markahead(ball.path.marks.leftPitch) && BALL_markahead(ball.path.marks.goal) &&
                         !PITCH_inownhalf(player.team->side, ball.position.z);
    // Each flag needs one distance to be over twice the other, so both can never hold; equal flags
    // mean that neither does.
    if (byTouchLine == byGoalLine || goingIn) return std::nullopt;
    if (shouldLetItRun(player, rival)) {
        return LineBallTarget{pointatangle(ball.position, kShepherdDistance, player.mover.ballAngle - kHalfTurn), true};
    }
    return LineBallTarget{byTouchLine ? pointBesideBall(player, &Vec3::x, &Vec3::z)
                                      : pointBesideBall(player, &Vec3::z, &Vec3::x)};
}

int32_t AI_interceptdirection(const MatchPlayer& player) {
    const int32_t wanted = runningDirection(player);
    const Chaser chaser = chaserOf(player);
    if (!chaser.player) return wanted;
    const int32_t offChaser = foldangle(wanted - chaser.direction);
    // A wanted course more than a sixth of a turn off the chaser is turned a twelfth further away;
    // a nearer one is replaced by the chaser's direction plus the dodge.
    if (std::abs(offChaser) > kSixthTurn) return wanted + signOf(offChaser) * kTwelfthTurn;
    return chaser.direction + signOf(offChaser) * dodgeAngle(chaser.distance);
}
