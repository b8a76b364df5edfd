// Going for a loose ball: where to run, whether to wait under it, head it or leave it to a rival, and when to take it.
#include <algorithm>

#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball.h"
#include "game/match/ballplay/approach.h"
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/header.h"
#include "game/match/ballplay/runs.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/searches.h"
#include "game/match/player/keeper_plans.h"

namespace {

enum FetchStep : int32_t {
    ReadBall,
    JudgeHighBall,
    GoForBall,
    GoToHighDrop,
    WaitAtLowDrop,
    WaitUnderBall,
    MeetHeadOn,
    MakeWay,
};

// Where he goes in this tick. Without one he has taken up another action.
struct Course {
    Vec3 target;
    bool flatOut = false;  // through the point, not just to it
};
using MaybeCourse = std::optional<Course>;

constexpr int32_t kTakesBallWithin = 96;
constexpr int32_t kAtHisFeet = 32;
// Making way for the rival who is there first.
constexpr int32_t kRivalNearHisSpot = 287;
constexpr int32_t kRivalLaterBy = 48;  // along the ball's way to the two spots
constexpr int32_t kRivalSlowerBy = 80;
constexpr int32_t kTimidity = 3;  // for a team that does not mark
constexpr int32_t kStillFarFromBall = 128;
constexpr int32_t kStandOffRival = 64;
constexpr int32_t kStandOffRivalTired = 112;
// Sprinting for the ball.
constexpr int32_t kMakingWayFrom = 320;
constexpr int32_t kRivalAtHisShoulder = 240;
constexpr int32_t kBehindInOwnHalf = 480;
constexpr int32_t kBehindInFinalThird = 320;
// Clearing at once with a rival at hand.
constexpr int32_t kRivalAtBallInOwnThird = 96;
constexpr int32_t kRivalAtBallInOwnArea = 192;
// Judging a high ball: he waits at the low drop only with this much reach to spare, and is woken a little before it.
constexpr int32_t kReachToSpare = 48;
constexpr int32_t kWakeBeforeDrop = 4;
constexpr int32_t kFarRoundTurn = 398;  // he must turn so far round that he counts on a unit a tick less again
// Going for a ball on the ground.
constexpr int32_t kRunnerTakesBallWithin = 128;
constexpr int32_t kHeadOnWithin = 16;  // of an angle: he and the ball come straight at each other
constexpr int32_t kOffHeadOnBeyond = 17;
constexpr int32_t kHeadOnWalkWithin = 15;
constexpr int32_t kWalksWithin = 80;
constexpr int32_t kWalksWithinSprinting = 160;
// Going for a high ball.
constexpr int32_t kUnderTheBallWithin = 16;
constexpr uint32_t kHeaderLookBits = 63;  // a computer player looks for a header when these bits of a draw are 0
constexpr int32_t kAwaitsHighBallWithin = 256;
constexpr int32_t kFirstTimeWithin = 128;
// A human is left to his stick once the ball is this far off, or he turns this far from the planned course.
constexpr int32_t kStickFrom = 192;
constexpr int32_t kTurnsAwayBeyond = 85;
// Handing over: a rival who faces the ball and comes at it from nearly the same way is left to it; he himself cannot
// take a ball this far behind his facing.
constexpr int32_t kRivalFacesBallWithin = 340;
constexpr int32_t kRivalSameWayWithin = 85;
constexpr int32_t kBehindHimBeyond = 341;
// A ball just struck is too fast to take for a moment.
constexpr int32_t kJustStruckSteps = 16;
constexpr int32_t kJustStruckSpeed = unitsPerTick(1.5625);

const MatchPlayer* rivalOf(const MatchPlayer& player) {
    return player.team->opponents->keyPlayer;
}

bool isGoalSideOf(const MatchPlayer& player, const Vec3& point) {
    return depthFor(*player.team, player.pos()) < depthFor(*player.team, point);
}

bool computerPlaysHighBalls(const MatchPlayer& player) {
    return player.team->humancount == 0 || hasAutomaticHeaders(player);
}

// Rather than lose the race and be left behind, he stays between the rival and the goal.
bool shouldMakeWay(const MatchPlayer& player, RivalCall call) {
    const MatchPlayer* const rival = rivalOf(player);
    if (player.isHuman() || !rival || distanceToTarget(*rival) > kRivalNearHisSpot || ballDrawsAway(*rival)) {
        return false;
    }
    if (PITCH_inattackingthird(player.team->side, ball.target.z) || !isGoalSideOf(player, rival->pos())) return false;
    if (player.actionstep == MakeWay || player.actionstep == ReadBall) return false;
    if (call == RivalCall::TurnedAway || call == RivalCall::MakingWay) return false;

    const int32_t timidity = player.team->markingMode == 0 ? kTimidity : 1;
    const int32_t margin = call == RivalCall::RunningOn ? 0 : kRivalLaterBy * timidity;
    const int32_t rivalMeetsLaterBy = vectordistance(ball.position, rival->mover.activeTarget()) -
                                      vectordistance(ball.position, player.mover.activeTarget());
    return rivalMeetsLaterBy < -margin ||
           (rivalMeetsLaterBy < margin && distanceToBall(player) > kStillFarFromBall &&
            distanceToTarget(*rival) - distanceToTarget(player) < kRivalSlowerBy * timidity);
}

void answerRival(MatchPlayer& player, RivalCall call) {
    const int32_t step = player.actionstep;
    if (call == RivalCall::UnderHighBall) PLAYER_setstep(player, GoToHighDrop);
    if (call == RivalCall::AtLowDrop && step == GoForBall) PLAYER_setstep(player, WaitAtLowDrop);
    if (call == RivalCall::WaitingForDrop && step == GoForBall) PLAYER_setstep(player, WaitUnderBall);
    if (call == RivalCall::TurnedAway && step == MakeWay) PLAYER_setstep(player, ReadBall);
    if (shouldMakeWay(player, call)) PLAYER_setstep(player, MakeWay);
}

// True when his goalkeeper has called for the ball.
bool hearCalls(MatchPlayer& player) {
    const std::optional<PendingCall> call = takePendingCall(player);
    if (call && call->kind == CallKind::RivalOnBall) answerRival(player, static_cast<RivalCall>(call->argument));
    return call && call->kind == CallKind::KeepersBall && call->argument != 0;
}

bool mayGoForBall(const MatchPlayer& player) {
    const bool penaltiesOnly = inShootOut() || (inTraining() && drillphase.drilltype == DrillType::Penalty);
    return player.thinkdelay == 0 && !penaltiesOnly && !ball.holder && inOpenPlay();
}

bool canTrapBall(const MatchPlayer& player) {
    return (player.team->humancount > 0 || player.actionstep == WaitAtLowDrop) && ball.peakHeight() > kLowDropHeight &&
           ticksToLowDrop() >= 0 && !ballDrawsAway(player) && player.pos().y == 0 && AI_canreachball(player);
}

Course switchTo(MatchPlayer& player, FetchStep step, const Vec3& target) {
    PLAYER_setstep(player, step);
    return {target};
}

Course readBall(MatchPlayer& player) {
    const bool onTheGround = ball.position.y == 0 && ball.velocity.y == 0;
    if (ball.arrivalstep == kNoStep && ball.lowdropstep == kNoStep && !onTheGround) return {ball.target};
    if (player.team->humancount == 0 && AI_highballtest(player, rivalOf(player))) {
        return switchTo(player, GoToHighDrop, ball.target);
    }
    return switchTo(player, ball.peakHeight() > kPlayerHeight ? JudgeHighBall : GoForBall, ball.target);
}

Course judgeHighBall(MatchPlayer& player) {
    const PlanarVector toDrop = vectorbearing(player.pos(), ball.lowdropposition);
    const int32_t reach =
        LOCO_reachdistance(player.mover, player.mover.topSpeedB, toDrop.angle, ticksToLowDrop(), SpeedSet::B, true);
    if (reach <= toDrop.length + kReachToSpare) return switchTo(player, GoForBall, ball.target);
    ENG_scheduletime(ticksToLowDrop() - kWakeBeforeDrop);
    return switchTo(player, WaitAtLowDrop, ball.lowdropposition);
}

// The speed that he can count on, which is less when he must first turn round.
int32_t chasingSpeed(MatchPlayer& player) {
    PlayerMover& mover = player.mover;
    const bool sprinting = PLAYER_issprinting(player);
    int32_t speed = (mover.speed() + (sprinting ? mover.topSpeedA : mover.topSpeedB)) / 2;
    const int32_t turn = anglebetween(mover.heading, LOCO_targetangle(mover));
    if (turn > kQuarterTurn) speed -= sprinting ? unitsPerTick(2) : unitsPerTick(1);
    if (turn > kFarRoundTurn) speed -= unitsPerTick(1);
    return std::max(speed, unitsPerTick(1));
}

// By how much he and the ball fall short of running straight at each other.
int32_t offCollisionCourse(const PlayerMover& mover) {
    return std::max(anglebetween(mover.ballAngle, ball.heading + kHalfTurn),
                    anglebetween(mover.ballAngle, mover.heading));
}

MaybeCourse chaseLowBall(MatchPlayer& player) {
    if (isReadyRunner(player) && distanceToBall(player) <= kRunnerTakesBallWithin) {
        BALL_takepossession(player, false);
        playRequestedKick(player);
        return std::nullopt;
    }
    if (const std::optional<LineBallTarget> line = AI_lineball(player, rivalOf(player))) {
        return Course{line->point, !line->letItRun};
    }
    const Interception meeting = meetRollingBall(player, chasingSpeed(player), ball.velocity.x, ball.velocity.z);
    if (meeting.ticks && player.team->humancount == 0 &&
        HEAD_canattack(player, ballPositionIn(*meeting.ticks), *meeting.ticks)) {
        PLAYER_setaction(player, ACT_HEADER, {.runNow = true});
        return std::nullopt;
    }
    if (ball.speed != 0 && !ballDrawsAway(player) && offCollisionCourse(player.mover) <= kHeadOnWithin) {
        PLAYER_setstep(player, MeetHeadOn);
        return Course{ball.position, true};
    }
    return Course{meeting.ticks ? meeting.point : ball.target,
                  distanceToTarget(player) > (PLAYER_issprinting(player) ? kWalksWithinSprinting : kWalksWithin)};
}

MaybeCourse goForBall(MatchPlayer& player) {
    callRival(player, RivalCall::GoingForBall);
    const MatchPlayer* const rival = rivalOf(player);
    if (rival && rival->action == ACT_INTERCEPT) PLAYER_setstep(player, GoToHighDrop);
    if (ball.peakHeight() <= kPlayerHeight) return chaseLowBall(player);
    if (computerPlaysHighBalls(player) && attackDroppingBall(player)) return std::nullopt;
    if (distanceToTarget(player) <= kUnderTheBallWithin && ticksToLowDrop() > kTicksPerSecond) {
        PLAYER_setstep(player, WaitUnderBall);
    }
    return Course{ball.target};
}

Course ballHasDropped(MatchPlayer& player) {
    callRival(player, RivalCall::GoingForBall);
    return switchTo(player, GoForBall, ball.target);
}

MaybeCourse goToHighDrop(MatchPlayer& player) {
    callRival(player, RivalCall::UnderHighBall);
    if (ticksToHighDrop() <= 0) return ballHasDropped(player);
    const bool computerTeam = player.team->humancount == 0;
    const bool looksForHeader = (computerTeam && (matchrandom() & kHeaderLookBits) == 0) || hasAutomaticHeaders(player);
    if (looksForHeader && attackDroppingBall(player)) return std::nullopt;
    if (!computerTeam || distanceToTarget(player) > kAwaitsHighBallWithin) return Course{ball.highdropposition};
    PLAYER_setaction(player, ACT_AWAIT_HIGH_BALL);
    return std::nullopt;
}

MaybeCourse waitAtLowDrop(MatchPlayer& player) {
    callRival(player, RivalCall::AtLowDrop);
    if (ticksToLowDrop() <= 0) return ballHasDropped(player);
    if (attackDroppingBall(player)) return std::nullopt;
    const bool hasTime =
        vectordistance(player.pos(), ball.lowdropposition) <= kFirstTimeWithin && ticksToLowDrop() > kTicksPerSecond;
    if (!computerPlaysHighBalls(player) || !hasTime || !AI_firsttimekick(player, kLowDropHeight)) {
        return Course{ball.lowdropposition};
    }
    PLAYER_setaction(player, ACT_FIRST_TIME_KICK);
    return std::nullopt;
}

MaybeCourse waitUnderBall(MatchPlayer& player) {
    callRival(player, RivalCall::WaitingForDrop);
    if (ballDrawsAway(player)) PLAYER_setstep(player, GoForBall);
    if (attackDroppingBall(player)) return std::nullopt;
    return Course{LOCO_facingsettled(player.mover) ? ball.lowdropposition : ball.target};
}

Course meetHeadOn(MatchPlayer& player) {
    callRival(player, RivalCall::GoingForBall);
    if (distanceToTarget(player) <= kHeadOnWalkWithin && !LOCO_facingball(player.mover)) return {ball.position};
    if (offCollisionCourse(player.mover) > kOffHeadOnBeyond) PLAYER_setstep(player, GoForBall);
    return {ball.position, true};
}

Course makeWay(MatchPlayer& player) {
    callRival(player, RivalCall::MakingWay);
    const MatchPlayer* const rival = rivalOf(player);
    if (!rival) return switchTo(player, ReadBall, ball.target);
    if (rival->action == ACT_STAND || rival->action == ACT_POSITION) PLAYER_setstep(player, ReadBall);
    const Vec3& meeting = rival->mover.activeTarget();
    const int32_t room = player.team->effortlevel == 0 ? kStandOffRivalTired : kStandOffRival;
    return {pointatangle(meeting, room, vectordirection(meeting, ownGoalCentre(player)))};
}

MaybeCourse chooseCourse(MatchPlayer& player) {
    switch (player.actionstep) {
        case ReadBall: return readBall(player);
        case JudgeHighBall: return judgeHighBall(player);
        case GoForBall: return goForBall(player);
        case GoToHighDrop: return goToHighDrop(player);
        case WaitAtLowDrop: return waitAtLowDrop(player);
        case WaitUnderBall: return waitUnderBall(player);
        case MeetHeadOn: return meetHeadOn(player);
        default: return makeWay(player);
    }
}

// A human is taken to a pass that is meant for him, and to any ball that is high or close.
bool followsStick(const MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    return player.isHuman() && (ball.peakHeight() < kWaistHeight || ball.kicker == &player) && !team.runner &&
           distanceToBall(player) > kStickFrom && enginestate.lastplayer != &player && team.passTarget != &player;
}

Course stickCourse(MatchPlayer& player, const Course& planned) {
    const Vec3 target = PLAYER_sticktarget(player);
    const int32_t offCourse =
        anglebetween(vectordirection(player.pos(), target), vectordirection(player.pos(), planned.target));
    // Standing by while the ball lies still counts too, or a rival would make way for him for ever.
    const bool leavesBall = target == onGround(player.pos()) ? ballLiesStill() : offCourse > kTurnsAwayBeyond;
    if (leavesBall) callRival(player, RivalCall::TurnedAway);
    return {target};
}

bool FETCH_shouldsprint(const MatchPlayer& player, bool makingWay) {
    const MatchPlayer* const rival = rivalOf(player);
    if (!rival) return false;
    if (makingWay) return distanceToTarget(player) > kMakingWayFrom && !isGoalSideOf(player, ball.position);
    if (PITCH_inpenaltyarea(player.pos())) return true;
    if (vectordistance(player.pos(), rival->pos()) <= kRivalAtHisShoulder &&
        rival->mover.speed() >= player.mover.speed()) {
        return true;
    }
    const int32_t behindBy = distanceToTarget(player) - distanceToTarget(*rival);
    if (behindBy <= 0) return false;
    if (depthFor(*player.team, rival->pos()) < depthFor(*player.team, player.pos())) return true;
    return (standsInOwnHalf(player) && behindBy < kBehindInOwnHalf) ||
           (standsInFinalThird(player) && behindBy < kBehindInFinalThird);
}

bool rivalShieldsBall(const MatchPlayer& player) {
    const MatchPlayer* const rival = rivalOf(player);
    return rival && distanceToBall(*rival) < distanceToBall(player) && rival->thinkdelay == 0 &&
           anglebetween(rival->mover.facing, rival->mover.ballAngle) <= kRivalFacesBallWithin &&
           anglebetween(rival->mover.ballAngle, player.mover.ballAngle) < kRivalSameWayWithin;
}

bool ballIsThereToTake(const MatchPlayer& player) {
    if (distanceToBall(player) > kTakesBallWithin || ball.position.y > kPlayerHeight) return false;
    const bool awkward =
        ballDrawsAway(player) || anglebetween(player.mover.facing, player.mover.ballAngle) > kBehindHimBeyond;
    return !(awkward && distanceToBall(player) > kAtHisFeet) && !rivalShieldsBall(player);
}

bool mustClearAtOnce(const MatchPlayer& player) {
    const MatchPlayer* const rival = rivalOf(player);
    if (player.isHuman() || ball.position.y >= kWaistHeight || !rival) return false;
    return (standsInOwnThird(player) && distanceToBall(*rival) <= kRivalAtBallInOwnThird) ||
           (standsInOwnPenaltyArea(player) && distanceToBall(*rival) <= kRivalAtBallInOwnArea);
}

void takeBall(MatchPlayer& player) {
    const MatchTeam& team = *player.team;
    if (!player.isHuman() && team.humancount > 0 && !team.caller && !player.isGoalkeeper() && team.runner != &player) {
        SIDE_takecontrol(player);
    }
    const bool justKicked = ball.nowstep < kJustStruckSteps && ball.speed > kJustStruckSpeed;
    if (distanceToBall(player) > KEEPER_reach(player) || justKicked) return;
    if (!mustClearAtOnce(player)) return PLAYER_setaction(player, ACT_RECEIVE, {.runNow = true});
    BALL_takepossession(player, false);
    AI_distribute(player, StrikeMotion::HighBall);
}

}  // namespace

void ACT_FETCH_BALL_handler(MatchPlayer& player) {
    const bool keepersBall = hearCalls(player);
    if (!mayGoForBall(player) || (keepersBall && !player.isHuman())) return PLAYER_endaction(player);
    PLAYER_aispeed(player);
    if (canTrapBall(player)) return PLAYER_setaction(player, ACT_INTERCEPT, {.runNow = true});
    if (player.team->runner == &player) PLAYER_startsprint(player);

    MaybeCourse course = chooseCourse(player);
    if (!course) return;
    if (followsStick(player)) course = stickCourse(player, *course);
    if (!player.isHuman() && FETCH_shouldsprint(player, player.actionstep == MakeWay)) PLAYER_startsprint(player);
    if (course->flatOut) {
        runThrough(player, withinLines(course->target));
    } else {
        PLAYER_moveto(player, withinLines(course->target));
    }
    if (!keepersBall && ballIsThereToTake(player)) takeBall(player);
}

void ACT_TO_FETCH_handler(MatchPlayer& player) {
    PLAYER_setaction(player, ACT_FETCH_BALL, {.runNow = true});
}
