// How a goalkeeper reads the ball's path and plans to meet it. The plans are asked for in every tick, both to choose
// an action and while it runs; they are kept in his KeeperBrain. Points are in whole units.
#pragma once

#include <optional>

#include "game/match/ball/ball_path.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_moves.h"

// The ground that the plans share.

inline const Vec3& ownGoalCentre(const MatchPlayer& keeper) {
    return pitch.goalcentre[keeper.team->side];
}

inline bool inKeepersArea(const MatchPlayer& keeper, const Vec3& point) {
    return PITCH_inarea(keeper.team->side, point);
}

inline int32_t inFrontOfGoalLine(const MatchPlayer& keeper, const Vec3& point) {
    return (point.z - ownGoalCentre(keeper).z) * keeper.team->forward();
}

// After a back pass, or once he has put the ball down.
inline bool handsAreBarred(const MatchPlayer& keeper) {
    return keeper.team->keepermark || KEEPER_brain(keeper).droppedball;
}

inline int32_t ticksUntil(uint32_t matchTime) {
    return static_cast<int32_t>(matchTime - matchclock.ticks);
}

inline bool isCurrent(const KeeperPlan& plan) {
    return plan.generation == ball.launchcount;
}

inline bool ballLiesStill() {
    return ball.velocity == Vec3{} && ball.position.y == 0;
}

// When this holds, a longer prediction would show nothing new.
inline bool wholePathIsKnown() {
    return BALL_markahead(ball.path.marks.atRest) || ballLiesStill();
}

// The ball's present velocity when the path is shorter.
Vec3 ballVelocityIn(int32_t ticks);
// Straight ahead at a sprint.
int32_t sprintReach(const MatchPlayer& player, int32_t ticks);
// The clips may be made facing away from the ball.
int32_t keeperClipTurn();

// Reading a shot.

bool KEEPER_shotharmless(const MatchPlayer& keeper);
bool KEEPER_ontarget(int32_t side, const Vec3& point);
bool KEEPER_shotontarget(const MatchPlayer& keeper);
bool KEEPER_beforewoodwork(int32_t ticks);
// True when the point is on his left.
bool KEEPER_shotside(const MatchPlayer& keeper, const Vec3& point);
// Where he must start a motion for it to meet the ball: on the side of `fixed`, or else facing the oncoming ball.
Vec3 KEEPER_startpoint(const MatchPlayer& keeper, const KeeperReach& reach, const Vec3& contact,
                       const Vec3& ballVelocity, const Vec3* fixed = nullptr);
// Where the motion leaves him; nothing when its clip lacks the marks.
std::optional<Vec3> KEEPER_motionend(const KeeperReach& reach, const Vec3& start, const Vec3& contact,
                                     const Vec3& shift = {});
// Whether it leaves him in his area or his goal. A motion that cannot be measured does.
bool motionEndsInArea(const MatchPlayer& keeper, const KeeperReach& reach, const Vec3& start, const Vec3& contact);

// Ticks that he hesitates before a save: more for a swerving ball from far out, less for a skilled keeper, and never
// so long that the ball is past him first. Draws one number.
int32_t KEEPER_reactiondelay(const MatchPlayer& keeper);
// How well a save move meets a shot.
struct SaveRating {
    const SaveMove* move = nullptr;
    int32_t gap = 0;     // by which he fails to get to the start point
    int32_t strain = 0;  // 0 for a move that needs no bending and no step back
    int32_t score = 0;   // the lower the better
};
// Whether the rated move replaces the best so far; of two alike, the earlier stays.
bool isBetterSave(const SaveRating& rating, const std::optional<SaveRating>& best);
// The save move that meets the ball at the point in that many ticks: of those that suit its height at the smallest
// tolerance, the one that he can best get to. Nothing when none suits.
std::optional<ActionId> KEEPER_choosesave(const MatchPlayer& keeper, const Vec3& contact, int32_t ticks);
std::optional<ActionId> KEEPER_plansave(MatchPlayer& keeper);
// The side to which the chosen save goes.
const KeeperReach& saveSide(const MatchPlayer& keeper, const SaveMove& move);
std::optional<KeeperPlan> KEEPER_saveplan(MatchPlayer& keeper, const SaveMove& move);
int32_t KEEPER_penaltyguess(const MatchPlayer& keeper);

// His other ways to the ball.

std::optional<KeeperPlan> KEEPER_plancatch(MatchPlayer& keeper, ActionId id);
std::optional<KeeperPlan> KEEPER_plantip(MatchPlayer& keeper);
std::optional<KeeperPlan> KEEPER_planclaim(MatchPlayer& keeper);
std::optional<KeeperPlan> KEEPER_plansweep(MatchPlayer& keeper);
bool KEEPER_shouldrush(const MatchPlayer& keeper);
const KeeperReach& rushSide(const MatchPlayer& keeper);

// A human team-mate is calling him off his line: at an opponent with the ball, or at a loose ball as well.
bool KEEPER_calledout(const MatchPlayer& keeper);
bool KEEPER_calledoutany(const MatchPlayer& keeper);

struct KeeperSteering {
    Vec3 reach;          // as near to the start point as the move can be bent
    int32_t facing = 0;  // from there to the ball
    bool getsThere = false;
};

// `lunge` is how far the move can be bent from a standstill.
KeeperSteering steerWithLunge(const MatchPlayer& player, const Vec3& start, const Vec3& contact, int32_t lunge);
KeeperSteering KEEPER_steer(const MatchPlayer& keeper, const Vec3& start, const Vec3& contact, int32_t contactTime);

// Where and when the carrier will enter the keeper's area if he keeps going.
std::optional<PathPoint> KEEPER_carriercrossing(const MatchPlayer& keeper, const MatchPlayer& carrier);
// Where he stands in open play.
Vec3 KEEPER_position(const MatchPlayer& keeper);

// Playing a motion.

enum class KeeperContact { NotYet, Caught, Missed, Ended };

// Whether the ball point of his move, be it a hand or a foot, is at the ball.
bool KEEPER_handsatball(const MatchPlayer& keeper);
// The distance within which any player can play the ball with his feet.
int32_t KEEPER_reach(const MatchPlayer& keeper);
KeeperContact KEEPER_contactcheck(const MatchPlayer& keeper, MoveId motion);
// Starts it towards the ball, bent as the steering says.
void playKeeperMotion(MatchPlayer& keeper, const KeeperReach& reach, const KeeperSteering& steering,
                      MoveChain chain = {});
void takeBallInHands(MatchPlayer& keeper);
void startHoldingBall(MatchPlayer& keeper);
void keeperFacesBall(MatchPlayer& keeper);
