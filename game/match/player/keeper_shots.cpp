// Reading a shot, and choosing the save move that meets it.

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/random.h"
#include "game/match/engine/vector_math.h"
#include "game/match/motion/move_table.h"
#include "game/match/player/keeper_plans.h"
#include "game/match/player/path_scan.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kFarOverTheBar = 341;
constexpr int32_t kHighestHandSave = 170;
constexpr int32_t kOverheadFrom = 48;  // in front of the goal line; nearer it, he can still reach back over his head
// The height tolerance widens by this step up to the widest, so KEEPER_choosesave makes at most
// ten passes over the moves, the closest fits first.
constexpr int32_t kToleranceStep = 16;
constexpr int32_t kWidestTolerance = 160;

// Empty both when the mark is not ahead of the ball and when no position is to be had for its
// step.
std::optional<PathPoint> markAhead(int32_t mark) {
    return BALL_markahead(mark) ? BALL_stepposition(mark) : std::nullopt;
}

bool KEEPER_neargoalline(const MatchPlayer& keeper, const Vec3& point) {
    return std::abs(point.x) <= pitch.halfwidth - 96 && inFrontOfGoalLine(keeper, point) <= 96;
}

// Where a line through `from` meets the keeper's goal line. The direction has any scale.
std::optional<Vec3> onGoalLine(const MatchPlayer& keeper, const Vec3& from, const Vec3& direction) {
    // A line parallel to the goal line has no crossing. The sign of the direction is not looked
    // at, so a crossing behind `from` is returned like one ahead; callers who care must test the
    // direction first.
    if (direction.z == 0) return std::nullopt;
    const int32_t goalLine = ownGoalCentre(keeper).z;
    const auto along = [&](int32_t start, int32_t rate) {
        // Multiplied in 64 bits before dividing, so that a 16.16 direction neither overflows nor
        // loses its fraction. With 300 to go in z and a direction of (3, 0, 6), x moves by 300 * 3
        // / 6 = 150.
        const int64_t reached = start + int64_t{goalLine - from.z} * rate / direction.z;
        // A nearly parallel line crosses very far away; the clamp keeps the result within 32 bits.
        return static_cast<int32_t>(std::clamp<int64_t>(reached, -pitch.length, pitch.length));
    };
    return Vec3{along(from.x, direction.x), along(from.y, direction.y), goalLine};
}

// Square to the ball, unless a shot could then slip in behind him at the near post.
PlaneScan KEEPER_saveplane(const MatchPlayer& keeper) {
    const int32_t distance = keeper.mover.toBall.length;
    const int32_t straightAhead = keeper.team->side == 1 ? kHalfTurn : 0;
    // With the ball right on top of him there is no direction to measure, so he is taken to face
    // up the pitch.
    const int32_t toBall = distance == 0 ? straightAhead : vectordirection(keeper.pos(), ball.position);
    const Vec3 point = pointatangle(onGround(keeper.pos()), std::min(distance, 16), toBall);
    Vec3 normal = offsetatangle(kFixedOne, toBall);

    const int32_t outsidePost = pitch.goalhalfwidth + 32;
    // The normal turned a quarter gives the plane's own line along the ground. When the ball is
    // straight out from goal that line is parallel to the goal line, there is no crossing, and the
    // plane stays square to the ball.
    const auto crossing = onGoalLine(keeper, keeper.pos(), {normal.z, 0, -normal.x});
    if (crossing && std::abs(crossing->x) <= outsidePost) {
        // The plane would cut the goal line inside the goal or within 32 of a post, so it is
        // turned to run parallel to the line from the keeper to a point 32 outside the post on
        // that side.
        const Vec3 toPost = Vec3{crossing->x < 0 ? -outsidePost : outsidePost, 0, crossing->z} - keeper.pos();
        normal = VEC3_normalise(toFixed({toPost.z, 0, -toPost.x}));
        if (std::abs(keeper.pos().x) > outsidePost) normal = -normal;
    }
    return PATH_planescanstart(toFixed(point), normal);
}

// A fresh reading is acted on only from the next tick, except at a penalty.
std::optional<KeeperPlan> KEEPER_readshot(const MatchPlayer& keeper) {
    KeeperBrain& brain = KEEPER_brain(keeper);
    KeeperPlan& plan = brain.shotplan;
    // The stored plan is reused while it belongs to this launch and the shot stays on target, or
    // whenever the ball is reserved by this keeper. A stored plan may also record that there is no
    // crossing, which saves scanning again. The overhead flag forces a new scan.
    if ((isCurrent(plan) && !brain.overhead && KEEPER_shotontarget(keeper)) || ball.reservedby == &keeper) {
        return plan.found ? std::optional(plan) : std::nullopt;
    }

    PlaneScan scan = KEEPER_saveplane(keeper);
    const auto crossing = PATH_planescannext(scan);
    // Neither case is stored, so the next call looks again: a crossing that comes only after the
    // ball meets the woodwork, or no crossing while part of the path is still unknown.
    if (crossing ? crossing->ticksAhead > 0 && !KEEPER_beforewoodwork(crossing->ticksAhead) : !wholePathIsKnown()) {
        return std::nullopt;
    }
    plan = {.generation = ball.launchcount};
    brain.overhead = false;
    if (!crossing) return std::nullopt;
    plan.found = true;
    plan.contact = crossing->position;
    // Kept as a time on the match clock, not as a countdown, so the plan stays right when it is
    // reused on later ticks.
    plan.contactTime = matchclock.ticks + crossing->ticksAhead;
    return keeper.action == ACT_KEEPER_PENALTY ? std::optional(plan) : std::nullopt;
}

// Ticks he can afford to hesitate, from 0 to 7: the nearer of the two marks ahead, less 8. A ball
// 12 steps from the woodwork gives 4; with neither mark ahead the 10000 is clamped to 7.
int32_t KEEPER_timetogoal() {
    int32_t ticks = 10000;
    for (const int32_t mark : {ball.path.marks.woodwork, ball.path.marks.leftPitch}) {
        if (BALL_markahead(mark)) ticks = std::min(ticks, mark - ball.nowstep);
    }
    return std::clamp(ticks - 8, 0, 7);
}

// A 16.16 scale on his hesitation. Level 0 gives 1.5 against a human and 1 otherwise, level 2
// about 0.6 and 0.7, any other level 0.8. So a human opponent slows the keeper at level 0 but
// sharpens him at level 2.
int32_t hesitationFactor(const MatchTeam& team) {
    const bool againstHuman = team.opponents->humancount > 0;
    if (team.ailevel == 0) return againstHuman ? kFixedOne * 3 / 2 : kFixedOne;
    if (team.ailevel == 2) return againstHuman ? 39321 : 45875;
    return 52428;
}

struct Shot {
    Vec3 contact;
    int32_t ticks = 0;
    Vec3 velocity;  // at the contact
    bool hardEnoughToParry = false;
    bool mayHandle = false;
};

// In the centre column the height of the guess does not matter, and only the move's first zone is
// looked at. Elsewhere one of the move's two zones must be the very zone guessed.
bool coversGuess(const SaveMove& move, int32_t guess) {
    if (KEEPER_zonecolumn(guess) == ZoneColumn::Centre && KEEPER_zonecolumn(move.zone3[0]) == ZoneColumn::Centre)
        return true;
    return move.zone3[0] == guess || move.zone3[1] == guess;
}

bool suitsShot(const SaveMove& move, const Shot& shot, int32_t tolerance, int32_t guess) {
    // Moves without hands are for when hands may not be used, and the others for when they may;
    // neither kind stands in for the other.
    if (move.nohands == shot.mayHandle) return false;
    // The first pass allows 16 / 2 + 16 = 24 of height either way, the last 160 / 2 + 16 = 96.
    if (std::abs(move.left.contactheight - shot.contact.y) > tolerance / 2 + 16) return false;
    // A slow-ball move needs time to play up to its contact, and a ball whose ground speed fits
    // the wait: with 20 ticks left, at most 20 / 2 + 18 = 28 whole units.
    if (move.slowball && (shot.ticks < move.left.contacttime ||
                          octagonallength(shot.velocity.x, shot.velocity.z) > (shot.ticks / 2 + 18) << 16)) {
        return false;
    }
    if (move.isDive() && !shot.hardEnoughToParry) return false;
    return guess == kNoPenaltyGuess || coversGuess(move, guess);
}

// Rates a move by how badly he would be placed for it; lower is better. It reads the side and
// reaction from the brain, so KEEPER_choosesave must set both first. Empty means that the move is
// ruled out.
std::optional<SaveRating> rateSave(const MatchPlayer& keeper, const SaveMove& move, const Shot& shot) {
    const KeeperBrain& brain = KEEPER_brain(keeper);
    const KeeperReach& reach = brain.side ? move.left : move.right;
    const Vec3 start = KEEPER_startpoint(keeper, reach, shot.contact, shot.velocity);
    if (!move.isDive() && !motionEndsInArea(keeper, reach, start, shot.contact)) return std::nullopt;

    const PlanarVector toStart = vectorbearing(keeper.pos(), start);
    // Time left for running once the move's lead-in and his hesitation are taken off: 30 ticks to
    // contact, 8 of lead-in and a reaction of 5 leave 17.
    const int32_t time = std::max(shot.ticks - reach.contacttime - brain.reaction, 0);
    int32_t run = LOCO_reachdistance(keeper.mover, keeper.mover.topSpeedA, toStart.angle, time, SpeedSet::A, false);
    if (move.slowball) {
        // A slow-ball move must be reached with 32 to spare, unless its start is within 48 of him.
        run -= 32;
        if (run < toStart.length && toStart.length > 48) return std::nullopt;
    }

    const int32_t gap = toStart.length == 0 ? 0 : std::max(toStart.length - run, 0);
    // This overshoots the start when he has time in hand, which does not matter: the point is used
    // only when there is a gap.
    const Vec3 reached = pointatangle(keeper.pos(), run, toStart.angle);
    const int32_t twist =
        gap > 0 ? anglebetween(vectordirection(reached, shot.contact), vectordirection(start, shot.contact)) : 0;
    // How much farther from the contact the start lies than he does now, that is, how far he would
    // have to back away.
    const int32_t backing =
        std::max(vectordistance(start, shot.contact) - vectordistance(keeper.pos(), shot.contact), 0);
    // A gap of 10, backing of 20 and no twist make a strain of 20. The score then adds three
    // quarters of the contact distance, so of two equally easy moves the one that meets the ball
    // closer to him wins.
    const int32_t strain = gap + backing / 2 + 3 * twist;
    return SaveRating{&move, gap, strain, strain + move.left.contactdist / 2 + move.left.contactdist / 4};
}

Shot describeShot(const MatchPlayer& keeper, const Vec3& contact, int32_t ticks) {
    Shot shot{.contact = contact, .ticks = ticks, .velocity = ball.velocity};
    const bool predicted = BALL_velocityahead(ticks, PathReach::Predicted, shot.velocity);
    const Vec3 speed = toWhole(shot.velocity);
    // When the velocity at the contact cannot be predicted the shot counts as hard, which keeps
    // the dives available.
    shot.hardEnoughToParry = !predicted || std::abs(speed.x) + std::abs(speed.y) + std::abs(speed.z) >= 5;
    shot.mayHandle = inKeepersArea(keeper, contact) && !handsAreBarred(keeper);
    return shot;
}

// The centre, then clockwise from the top, as a stick's zones go.
constexpr std::array<int32_t, 9> kGuessZones = {5, 2, 3, 6, 9, 8, 7, 4, 1};

// Only for a keeper with a control slot, since the pointer is not tested. KEEPER_penaltyguess
// calls it for human keepers alone.
int32_t zoneOfStick(const MatchPlayer& keeper) {
    const ControlSlot& slot = *keeper.controlSlot;
    if (!slot.analogue) return kGuessZones[slot.rawStick.zone];
    // At the negative end both axes are reversed, so that a push means the same corner of the goal
    // as seen from either end.
    const int32_t turn = keeper.pos().z < 0 ? -1 : 1;
    const auto third = [](int32_t axis) { return axis > 40 ? 2 : axis < -40 ? 0 : 1; };
    // Zones run 1 to 9 in rows of three. With a turn of 1, an X of 60 and Z at rest give 1 * 3 + 2
    // + 1 = 6; anything within 40 of rest counts as the middle.
    return third(-slot.analogueZ * turn) * 3 + third(slot.analogueX * turn) + 1;
}

}  // namespace

// He would rather hold the ball than parry it.
bool isBetterSave(const SaveRating& rating, const std::optional<SaveRating>& best) {
    if (!best) return true;
    // A move that is no dive beats a dive outright if it costs no strain, whatever the scores.
    if (!rating.move->isDive()) return (rating.strain == 0 && best->move->isDive()) || rating.score < best->score;
    // A dive never displaces another kind of move that he can reach in time. On equal scores the
    // earlier move in the table stays.
    return rating.score < best->score && (best->move->isDive() || best->gap > 0);
}

std::optional<ActionId> KEEPER_choosesave(const MatchPlayer& keeper, const Vec3& contact, int32_t ticks) {
    KeeperBrain& brain = KEEPER_brain(keeper);
    // Set before any move is rated, because rateSave picks the left or right reach by it.
    brain.side = KEEPER_shotside(keeper, contact);
    const int32_t hesitation = KEEPER_reactiondelay(keeper);
    const Shot shot = describeShot(keeper, contact, ticks);
    brain.reaction = shot.mayHandle ? hesitation : 0;

    std::optional<SaveRating> best;
    // Stops at the first tolerance that yields a save, so a move that fits the height closely is
    // taken even if a looser one would score better.
    for (int32_t tolerance = kToleranceStep; !best && tolerance <= kWidestTolerance; tolerance += kToleranceStep) {
        for (const SaveMove& move : keeperMoves().saves) {
            if (!suitsShot(move, shot, tolerance, brain.penaltyguess)) continue;
            const auto rating = rateSave(keeper, move, shot);
            if (rating && isBetterSave(*rating, best)) best = rating;
        }
    }
    if (!best) return std::nullopt;
    ENG_scheduletime(ticks - best->move->left.contacttime);
    return best->move->id;
}

int32_t KEEPER_reactiondelay(const MatchPlayer& keeper) {
    constexpr int32_t kDoubtOfAStraightBall = 3276;  // 16.16, for each unit that it has still to travel
    // The farther the ball and the more it spins, the greater the doubt; even without spin about a
    // twentieth of the distance counts. Spin of the opposite sign can cancel that share.
    const int32_t swerve = std::abs(fixmul(keeper.mover.toBall.length << 16, ball.spin + kDoubtOfAStraightBall) >> 16);
    const int32_t doubt = (swerve >> 4) + kSkillLevels - keeper.attributes->skill14;
    const int32_t longest = fixmul(doubt << 16, hesitationFactor(*keeper.team)) >> 16;
    if (longest < 0) return 0;
    // Drawn even when the ball leaves him no time to hesitate, so that the draws do not hang on its path.
    const int32_t limit = std::min(longest, KEEPER_timetogoal());
    const int32_t drawn = matchrandom();
    // The test for zero also guards the remainder. As the limit is at most 7, he never hesitates
    // for more than 6 ticks.
    return limit == 0 ? 0 : drawn % limit;
}

Vec3 ballVelocityIn(int32_t ticks) {
    Vec3 velocity = ball.velocity;
    BALL_velocityahead(ticks, PathReach::Predicted, velocity);
    return velocity;
}

int32_t keeperClipTurn() {
    return ruleIsOn(kRuleReversedDirections) ? kHalfTurn : 0;
}

// Wider than the goal itself, by 48 above the bar and 80 outside each post, so near misses count
// as on target.
bool KEEPER_ontarget(int32_t side, const Vec3& point) {
    return PITCH_inownhalf(side, point.z) && point.y <= pitch.goalheight + 48 &&
           std::abs(point.x) <= pitch.goalhalfwidth + 80;
}

bool KEEPER_shotharmless(const MatchPlayer& keeper) {
    const bool fromTeamMate = ball.lastholder && ball.lastholder->team == keeper.team;
    if (ball.holder || fromTeamMate || BALL_markahead(ball.path.marks.woodwork)) return false;
    const auto out = markAhead(ball.path.marks.leftPitch);
    // A ball with no known exit from the pitch is not written off.
    if (!out) return false;
    if (!KEEPER_neargoalline(keeper, out->position)) return true;
    // Near the goal line it is harmless only if it is off target, far over the bar both now and
    // where it goes out, and aimed outside the pitch.
    return !KEEPER_ontarget(keeper.team->side, out->position) && ball.position.y > kFarOverTheBar &&
           out->position.y > kFarOverTheBar && !PITCH_inside(ball.target);
}

bool KEEPER_shotontarget(const MatchPlayer& keeper) {
    const int32_t side = keeper.team->side;
    if (!PITCH_inownhalf(side, ball.position.z)) return false;
    for (const int32_t mark : {ball.path.marks.woodwork, ball.path.marks.leftPitch}) {
        if (const auto point = markAhead(mark); point && KEEPER_ontarget(side, point->position)) return true;
    }
    // Rules out a ball moving away from his goal or level with it. The last line relies on this:
    // with no z velocity onGoalLine would be empty, and its result is used there unchecked.
    if (ball.velocity.z * keeper.team->forward() >= 0) return false;
    if (!BALL_markahead(ball.path.marks.goalArea) && !PITCH_ingoalarea(side, ball.position)) return false;
    // A straight line at the present velocity, with no allowance for the ball's fall, which is why
    // it is tried only for a ball in or bound for the goal area.
    return KEEPER_ontarget(side, *onGoalLine(keeper, ball.position, ball.velocity));
}

bool KEEPER_beforewoodwork(int32_t ticks) {
    const int32_t mark = ball.path.marks.woodwork;
    // Reaching the contact on the same tick as the woodwork still counts as before it.
    return !BALL_markahead(mark) || mark - ball.nowstep >= ticks;
}

// True selects the move's left reach. The difference of angles is wrapped into one turn, and more
// than half a turn is the true side; a point dead ahead or dead behind gives false, one right
// under him true.
bool KEEPER_shotside(const MatchPlayer& keeper, const Vec3& point) {
    if (onGround(point) == onGround(keeper.pos())) return true;
    return ((vectordirection(keeper.pos(), point) - keeper.mover.facing) & (kFullTurn - 1)) > kHalfTurn;
}

// Works back from the contact to where he must stand for the move to meet the ball there. With a
// fixed point he stands on that point's side of the contact; otherwise he stands where the ball is
// heading, or towards his own goal if it has no ground speed.
Vec3 KEEPER_startpoint(const MatchPlayer& keeper, const KeeperReach& reach, const Vec3& contact,
                       const Vec3& ballVelocity, const Vec3* fixed) {
    int32_t direction = 0;
    if (!fixed) {
        const bool moving = ballVelocity.x != 0 || ballVelocity.z != 0;
        direction =
            moving ? fixatan2(ballVelocity.x, ballVelocity.z) >> 6 : vectordirection(contact, ownGoalCentre(keeper));
        direction += reach.contactangle - ANIM_rowturnat(reach.motion, MoveTime::Start) - keeperClipTurn();
    } else if (onGround(*fixed) != onGround(contact)) {
        direction = vectordirection(contact, *fixed);
    }
    return pointatangle(onGround(contact), reach.contactdist, wrapangle(direction));
}

std::optional<Vec3> KEEPER_motionend(const KeeperReach& reach, const Vec3& start, const Vec3& contact,
                                     const Vec3& shift) {
    const MoveDisplacement travel =
        ANIM_rowdisplacement(reach.motion, MoveTime::Start, MoveTime::End, MovePoint::Root, MovePoint::Root);
    if (reach.contacttime < 0 || travel.ticks < 0) return std::nullopt;
    // Undoes the contact angle to find which way he faces at the start. The shift moves the end
    // point but not this facing.
    const int32_t facing = vectordirection(start, contact) - reach.contactangle;
    return pointatangle(onGround(start + shift), travel.distance, wrapangle(facing + travel.direction));
}

bool motionEndsInArea(const MatchPlayer& keeper, const KeeperReach& reach, const Vec3& start, const Vec3& contact) {
    const auto end = KEEPER_motionend(reach, start, contact);
    // An end that cannot be worked out does not rule the move out.
    return !end || inKeepersArea(keeper, *end) || PITCH_ingoal(keeper.team->side, *end);
}

std::optional<ActionId> KEEPER_plansave(MatchPlayer& keeper) {
    KeeperBrain& brain = KEEPER_brain(keeper);
    // Once a penalty guess is made he goes through with a save even if the shot looks harmless.
    if (ball.holder || (brain.penaltyguess == kNoPenaltyGuess && KEEPER_shotharmless(keeper))) return std::nullopt;
    if (!inKeepersArea(keeper, keeper.pos())) return std::nullopt;
    const auto shot = KEEPER_readshot(keeper);
    if (!shot) return std::nullopt;

    const Vec3& contact = shot->contact;
    const bool barred = handsAreBarred(keeper);
    if (inFrontOfGoalLine(keeper, contact) > kOverheadFrom &&
        contact.y > (barred ? kHighDropHeight : kHighestHandSave)) {
        // Too high and too far out to be reached. The flag makes KEEPER_readshot scan afresh next
        // time instead of returning this same contact.
        brain.overhead = true;
        return std::nullopt;
    }
    if (!inKeepersArea(keeper, contact) && !PITCH_ingoal(keeper.team->side, contact)) return std::nullopt;
    const auto save = KEEPER_choosesave(keeper, contact, ticksUntil(shot->contactTime));
    // A claim takes precedence over the save, but is asked for only when a save was found and he
    // may use his hands.
    return save && (barred || !KEEPER_planclaim(keeper)) ? save : std::nullopt;
}

// A move's own motion reaches towards the right-hand column of the goal mouth, where its first zone lies, and its
// mirror towards the left. A guess in the middle says nothing of a side, so he then falls towards the shot, the way
// the move was chosen for, as he does with no guess at all.
const KeeperReach& saveSide(const MatchPlayer& keeper, const SaveMove& move) {
    const KeeperBrain& brain = KEEPER_brain(keeper);
    const ZoneColumn column = KEEPER_zonecolumn(brain.penaltyguess);
    const bool bySide = brain.penaltyguess == kNoPenaltyGuess || column == ZoneColumn::Centre;
    const bool ownMotion = bySide ? brain.side : column == ZoneColumn::Right;
    return ownMotion ? move.left : move.right;
}

// Fills in a copy of the stored plan: the start time and place set here do not go back into the
// brain.
std::optional<KeeperPlan> KEEPER_saveplan(MatchPlayer& keeper, const SaveMove& move) {
    auto plan = KEEPER_readshot(keeper);
    if (!plan || KEEPER_planclaim(keeper)) return std::nullopt;
    const KeeperReach& reach = saveSide(keeper, move);
    // A contact at 500 with a lead-in of 12 starts the move at 488.
    plan->startTime = plan->contactTime - reach.contacttime;
    ENG_scheduletime(ticksUntil(plan->startTime));
    plan->start = KEEPER_startpoint(keeper, reach, plan->contact, ballVelocityIn(ticksUntil(plan->contactTime)));
    return plan;
}

int32_t KEEPER_penaltyguess(const MatchPlayer& keeper) {
    if (!keeper.isHuman()) return kGuessZones[matchrandom() % kGuessZones.size()];
    const int32_t current = KEEPER_brain(keeper).penaltyguess;
    const ControlSlot& slot = *keeper.controlSlot;
    // Without a kick button held the stick is ignored and the earlier guess stands.
    if ((slot.held & kControlKickButtons) == 0) return current;
    const int32_t zone = zoneOfStick(keeper);
    // Letting go of the stick before the button keeps the guess.
    return zone == kCentreZone && (slot.pressed & kControlKickButtons) == 0 ? current : zone;
}
