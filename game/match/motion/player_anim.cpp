/*
 * Runs a player's animation: it picks a row, starts its clip on the motion channel and reacts to
 * the clip's events. ANIM_play and ANIM_playscripted are the two ways onto the channel, and the
 * callback that they hand over sees to the ball and, for unscripted moves, may start the next one.
 * In mover-driven rows the mover leads and ANIM_aimhead places the clip on it; in a Forced move
 * ANIM_update writes the clip's root back to the mover. A full ANIM_reset, with the mover already
 * set, has to come first, since later calls use the row and channel unchecked.
 */
#include "game/match/motion/player_anim.h"

#include <algorithm>
#include <utility>

#include "game/match/ball/ball.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/vector_math.h"
#include "game/match/motion/motion_channel.h"
#include "game/match/motion/motion_layer.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/player_mover.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

// Each of these two waits both sets a deadline and is the longest wait given to ticksUntil when it
// is tested, so the two uses must stay equal.
constexpr uint16_t kGaitHoldTicks = 30;
constexpr uint16_t kGaitDecisionTicks = 10;
constexpr int kPhaseSearchFrames = 6;
constexpr int32_t kLeaningTurn = 28;            // heading change in a step
constexpr int32_t kMostSpeedMismatch = 78640;   // stretches a gait's playback by 0.3
constexpr int32_t kLeastHeadingMove = 0x18000;  // a shorter move says nothing about the heading
constexpr int32_t kShortestScriptedBlend = 2;

constexpr int32_t kRestingBend = -14;
constexpr int32_t kAcceleratingBend = 28;
constexpr int32_t kDeceleratingBend = -14;
// At 1024 to the turn, the head bends about 70 degrees back and 50 forward, and turns 50 to either
// side.
constexpr int32_t kMostBendBack = -199;
constexpr int32_t kMostBendForward = 142;
constexpr int32_t kMostHeadTurn = 142;

constexpr uint32_t kSynchronisedGait = kMoveCycle | kMoveLooping | kMoveMoverDriven;
constexpr uint32_t kEventBits = kMotionContactNow | kMotionEndNearNow | kMotionTickNow;

uint16_t tickAfter(uint16_t ticks) {
    return static_cast<uint16_t>(matchclock.ticks + ticks);
}

// Deadlines are 16-bit ticks that wrap, so one that seems further off than it was ever set has passed.
int32_t ticksUntil(uint16_t deadline, uint16_t longestWait) {
    // A deadline set 10 ticks ahead reads 7 after 3 ticks. One tick too late the subtraction wraps
    // to 65535, which is more than 10 and so gives -1.
    const auto wait = static_cast<uint16_t>(deadline - matchclock.ticks);
    return wait <= longestWait ? wait : -1;
}

// Gives the part of a tick that the clock has already run, in motion time, so that a new clip
// starts in step with the clock and not on a whole tick.
int32_t tickFraction() {
    return static_cast<int32_t>((matchclock.stepfraction & 0xFFFF) >> (16 - kMotionTickShift));
}

PlayerAnim& animOf(const MotionState& state) {
    return *static_cast<PlayerAnim*>(state.userPointer);
}

Vec3 ballPosition(MotionState& state) {
    Vec3 point = toWhole(MO_ballpoint(state, kFixedOne));
    point.y = std::max(point.y - kClipBallLift, 0);
    return point;
}

void handleBall(MotionState& state, uint32_t events) {
    PlayerAnim& anim = animOf(state);
    if (events & kMotionEndNearNow) {
        // The ball is put at its release point before the hold is dropped, and the hook comes last
        // because it may start another move.
        if (anim.holdsBall()) BALL_carry(ballPosition(state));
        anim.stateFlags &= ~kAnimBallHeld;
        if (motionlayer.moveEventHook) motionlayer.moveEventHook();
    } else if (events & kMotionPastContact) {
        anim.stateFlags |= kAnimBallHeld;
    }
}

// Clears the given events and sees to the ball. False once the state is no longer the one that plays,
// which the move-event hook can bring about too.
bool takeEvents(MotionState& state, uint32_t taken) {
    // Copied before the clearing, which wipes the very bits that handleBall looks at. A fading
    // state loses its events too, but no longer touches the ball.
    const uint32_t events = state.flags;
    state.flags &= ~taken;
    if (events & kMotionFadingOut) return false;
    handleBall(state, events);
    return animOf(state).channel == &state;
}

int32_t travelFacing(const PlayerAnim& anim, const PlayerMover& mover) {
    return anim.gait == Gait::Stand ? mover.facing : mover.heading;
}

bool gaitDecisionDue(const PlayerAnim& anim) {
    return (anim.stateFlags & kAnimDecisionRequested) || ticksUntil(anim.nextDecision, kGaitDecisionTicks) <= 0;
}

void applySpeedRequest(PlayerAnim& anim) {
    // A request is spent when it is applied; 0 means that there is none and leaves the playback
    // speed alone.
    if (anim.speedRequest != 0) MO_setspeed(*anim.channel, std::exchange(anim.speedRequest, 0));
}

void decideGait(PlayerAnim& anim) {
    // During a blend nothing is decided, and a pending request stays set for a later call.
    if (anim.channel->flags & kMotionBlendingIn) return;
    const MoveId move = ANIM_choosegait(anim);
    // Cleared before ANIM_play, because adoptRow carries this one flag over into the new row.
    anim.stateFlags &= ~kAnimDecisionRequested;
    if (move != anim.move()) {
        ANIM_play(anim, move, {}, MoveStart::Fresh, travelFacing(anim, *anim.mover));
    } else {
        applySpeedRequest(anim);
        // Only needed when the gait stays, as adoptRow sets the deadline for a new one.
        anim.nextDecision = tickAfter(kGaitDecisionTicks);
    }
}

// Ends a one-shot move by starting its successor: the row's followOn, unless the chain's chooser
// names another and fills in the chain that goes with it. The facing of 0 is a placeholder, since
// a continuing start works out its own.
void ANIM_moveevent(MotionState& state) {
    if ((state.flags & kMotionFadingOut) || !takeEvents(state, kEventBits)) return;
    PlayerAnim& anim = animOf(state);
    const int32_t ticksLeft = (state.length - state.time) >> kMotionTickShift;
    // With a continueBlend of 6, a clip of 40 ticks goes on at tick 34, where 6 are left, and
    // hands over once fewer than 6 whole ticks remain. A clip that has ended hands over whatever
    // the blend.
    if (!(state.flags & kMotionEnded) && ticksLeft >= anim.row->continueBlend) return;

    MoveId next = anim.row->followOn;
    MoveChain nextChain;
    if (anim.chain.choose) next = anim.chain.choose(anim.move(), next, nextChain);
    ANIM_play(anim, next, nextChain, MoveStart::Continuing, 0);
}

void ANIM_loopevent(MotionState& state) {
    // Read now because takeEvents clears the bit.
    const bool wrapped = state.flags & kMotionWrappedNow;
    if (!takeEvents(state, kEventBits | kMotionWrappedNow)) return;
    PlayerAnim& anim = animOf(state);
    if (!wrapped || !anim.chain.choose) return;

    MoveChain nextChain;
    const MoveId next = anim.chain.choose(anim.move(), anim.move(), nextChain);
    if (next != anim.move()) {
        ANIM_play(anim, next, nextChain, MoveStart::Continuing, 0);
    } else {
        // ANIM_play returns early for the move that already plays and would drop the new chain, so
        // it is stored here.
        anim.chain = nextChain;
    }
}

void ANIM_gaitevent(MotionState& state) {
    if (!takeEvents(state, kEventBits | kMotionWrappedNow)) return;
    PlayerAnim& anim = animOf(state);
    // A planted foot is a moment to change gait even before the deadline; without one, the
    // decision waits until it is due or requested.
    const bool footPlanted = MO_currentframe(&state) & (kTagLeftFootPlant | kTagRightFootPlant);
    if (footPlanted || gaitDecisionDue(anim)) decideGait(anim);
}

void ANIM_scriptevent(MotionState& state) {
    takeEvents(state, kEventBits);
}

bool isSynchronisedGait(const MoveRow& row) {
    return (row.flags & kSynchronisedGait) == kSynchronisedGait;
}

// A null callback is a meaningful answer: a synchronised gait without events has nothing to call
// it, so adoptRow marks it to be decided by ANIM_update.
MotionCallback callbackFor(const MoveRow& row) {
    if (isSynchronisedGait(row)) return (row.flags & kMoveHasEvents) ? ANIM_gaitevent : nullptr;
    return (row.flags & kMoveLooping) ? ANIM_loopevent : ANIM_moveevent;
}

// Joins the new gait where its stride matches the one that is playing.
int32_t ANIM_phasestart(const MotionStart& request, MotionState* current) {
    if (!current) return 0;
    const int32_t match = MO_matchphase(*request.motion, request.flags & kMotionMirrored,
                                        request.flags & kMotionLooping, MO_framephases(*current), kPhaseSearchFrames);
    // A clip of one frame has no stride to match, and starts at its beginning rather than before it.
    return match < 0 ? 0 : match + fixmul(MO_lock(*current->motion).frameTime(), current->fraction);
}

void adoptRow(PlayerAnim& anim, const MoveRow& row, MoveChain chain) {
    anim.row = &row;
    anim.chain = chain;
    // All state but a pending decision is dropped and rebuilt from the row, including the scripted
    // and ball-held flags. Whatever depends on the old flags must be read before this.
    anim.stateFlags &= kAnimDecisionRequested;
    if (row.flags & kMoveFacingFollowsMover) anim.stateFlags |= kAnimFacingFollowsMover;
    if (row.flags & kMoveCycle) anim.stateFlags |= kAnimCycle;
    if (row.flags & kMoveLocked) anim.stateFlags |= kAnimLocked;
    if (row.flags & kMoveMoverDriven) anim.stateFlags |= kAnimMoverDriven;
    // A gait whose clip has events decides in its callback, so only one without any leaves it to the update.
    if (!callbackFor(row)) anim.stateFlags |= kAnimDecidesGait;
    anim.holdUntil = tickAfter(kGaitHoldTicks);
    anim.nextDecision = tickAfter(kGaitDecisionTicks);
    anim.scriptedHeight = 0;
}

// Looks at the outgoing row, so it must run before adoptRow. Without the pass-on flag, the new
// facing is the direction from the mover's position to the clip's root.
int32_t handOverFacing(const PlayerAnim& anim, const Vec3& root) {
    if (anim.row->flags & kMovePassesOnFacing) return MO_facing(*anim.channel);
    return vectorangle(root.x - anim.mover->fixedPos.x, root.z - anim.mover->fixedPos.z);
}

bool alreadyPlays(const PlayerAnim& anim, MoveId move) {
    return !(anim.stateFlags & kAnimScripted) && anim.row && anim.row->id == move && anim.channel &&
           !(anim.channel->flags & kMotionEnded);
}

void drift(PlayerAnim& anim) {
    // The last step takes only what is left: a drift of 5 ticks with steps of 2 is applied as 2, 2
    // and 1, so it never overshoots.
    const int32_t ticks = std::min(matchclock.stepticks, anim.driftTicks);
    const Vec3 shift{anim.driftX * ticks, 0, anim.driftZ * ticks};
    MO_setrootposition(*anim.channel, MO_rootposition(*anim.channel) + shift);
    anim.driftTicks -= ticks;
}

void followClip(PlayerAnim& anim, PlayerMover& mover) {
    const Vec3 root = MO_rootposition(*anim.channel);
    // Taken before the mover's position is overwritten, or the heading would be lost.
    const Vec3 moved = root - mover.fixedPos;
    mover.fixedPos = {root.x, anim.scriptedHeight * kFixedOne, root.z};
    mover.reportedFacing = wrapangle(MO_facing(*anim.channel));
    mover.reportedHeading =
        octagonallength(moved.x, moved.z) > kLeastHeadingMove ? vectorangle(moved.x, moved.z) : mover.reportedFacing;
    anim.headAngle = static_cast<int16_t>(mover.reportedFacing);
}

void runTimer(PlayerAnim& anim) {
    // The timer stops at 0 and is not set again here, so the callback runs on every update until
    // it is removed or the timer is given a new value.
    anim.timer = static_cast<int16_t>(std::max(anim.timer - matchclock.stepticks, 0));
    if (anim.timer == 0) anim.timerCallback(anim, anim.move());
}

// Gives the head's angle from the body.
int32_t turnHead(PlayerAnim& anim) {
    const int32_t body = MO_facing(*anim.channel);
    const int32_t wanted = (anim.modeFlags & kAnimModeHeadFollowsBody)
                               ? body
                               : body + std::clamp(wrapangle(anim.lookAngle - body), -kMostHeadTurn, kMostHeadTurn);
    // The limit applies to a single step. With the body at 0, a look angle of 300 and a limit of
    // 20, the wanted angle is 142 and the head goes from 0 to 20.
    const int32_t limit = motionlayer.headTurnLimit;
    const int32_t angle = anim.headAngle + std::clamp(wrapangle(wanted - anim.headAngle), -limit, limit);
    // Clamped again around the body, which may have turned faster than the head can follow; the
    // head is then dragged along at 142 from it.
    const int32_t twist = std::clamp(wrapangle(angle - body), -kMostHeadTurn, kMostHeadTurn);
    anim.headAngle = static_cast<int16_t>(wrapangle(body + twist));
    return twist;
}

int32_t wantedBend(const PlayerAnim& anim) {
    // An explicit target replaces the gait's bend altogether, unless the head is tied to the body.
    // Otherwise the parts add up: accelerating from the resting bend gives -14 + 28 = 14.
    if ((anim.modeFlags & kAnimModeBendToTarget) && !(anim.modeFlags & kAnimModeHeadFollowsBody))
        return anim.bendTarget;
    int32_t bend = anim.gait >= Gait::Jog && anim.gait <= Gait::Sprint ? anim.baseBend : kRestingBend;
    if (anim.modeFlags & kAnimModeAccelerating) bend += kAcceleratingBend;
    if (anim.modeFlags & kAnimModeDecelerating) bend += kDeceleratingBend;
    return bend;
}

int32_t bendHead(PlayerAnim& anim) {
    const int32_t wanted = std::clamp(wantedBend(anim), kMostBendBack, kMostBendForward);
    const int32_t limit = motionlayer.headTurnLimit;
    anim.bend = static_cast<int16_t>(anim.bend + std::clamp(wanted - anim.bend, -limit, limit));
    return anim.bend;
}

}  // namespace

void ANIM_reset(PlayerAnim& anim, AnimReset kind) {
    // Clearing the row and channel keeps ANIM_play from taking the standing move as already
    // playing or reading an old channel. Other resets keep both, so a player who already stands
    // goes on with the same clip.
    if (kind == AnimReset::Full) {
        anim.row = nullptr;
        anim.chain = {};
        anim.channel = nullptr;
        anim.baseBend = kRestingBend;
    }
    ANIM_play(anim, MoveId::Stand, {}, MoveStart::Fresh, 0);
    anim.pose = &motionlayer.sharedPose;
    // Set after ANIM_play, which may choose a gait itself when the old one was Forced.
    anim.gait = Gait::Stand;
    anim.bend = anim.baseBend;
    anim.bendTarget = 0;
    // Look and head start along the body, so turnHead has nothing to catch up with.
    anim.lookAngle = anim.headAngle = static_cast<int16_t>(MO_facing(*anim.channel));
}

// Starts a move and returns the one really started, which differs from the request when a fallback
// or a chosen gait takes its place. A move that already plays is left alone, together with its
// chain.
MoveId ANIM_play(PlayerAnim& anim, MoveId move, MoveChain chain, MoveStart start, int32_t facing) {
    if (alreadyPlays(anim, move)) return move;
    move = ANIM_resolverow(move);
    if (ANIM_row(move).flags & kMoveCycle) {
        // A gait that follows a Forced move is chosen from how the mover moves now, not taken from
        // the row that asked for it.
        if (anim.gait == Gait::Forced) move = ANIM_choosegait(anim);
        anim.timerCallback = nullptr;
        anim.timer = 0;
    }

    const MoveRow& row = ANIM_row(move);
    MotionStart request{.motion = row.clip,
                        .flags = row.flags >> kMoveStartFlagsShift,
                        .userWord = static_cast<int32_t>(move),
                        .userPointer = &anim,
                        .callback = callbackFor(row),
                        .position = anim.mover->fixedPos};
    int32_t blend = row.blend;
    // A continuing start takes position and facing from the clip on the channel, so the caller's
    // facing is ignored. With no channel it falls back to a fresh start.
    if (start == MoveStart::Continuing && anim.channel) {
        blend = row.continueBlend;
        request.position = MO_rootposition(*anim.channel);
        facing = handOverFacing(anim, request.position);
    }
    // Leaving a scripted clip is a cut. This must precede adoptRow, which clears the flag.
    if (anim.stateFlags & kAnimScripted) blend = 0;
    request.facing = wrapangle(facing + row.facingOffset);
    request.startTime = isSynchronisedGait(row) ? ANIM_phasestart(request, anim.channel) : tickFraction();

    adoptRow(anim, row, chain);
    anim.facing = static_cast<int16_t>(request.facing);
    // The channel is still the outgoing state here; its pending events are dropped so that they do
    // not count for the new move.
    if (anim.channel && !isSynchronisedGait(row)) anim.channel->flags &= ~(kEventBits | kMotionWrappedNow);
    MO_blendmotion(anim.channel, request, blend * kMotionTick);
    return move;
}

MoveId ANIM_playmove(PlayerAnim& anim, MoveId move, MoveChain chain, int32_t facing) {
    // Forced makes the clip lead the mover. If the move resolves to a gait, ANIM_play sees Forced
    // and chooses a gait afresh.
    anim.gait = Gait::Forced;
    // A drift belongs to one move, so ANIM_setdrift has to be called after this.
    anim.driftTicks = 0;
    anim.stateFlags &= ~kAnimDecisionRequested;
    return ANIM_play(anim, move, chain, MoveStart::Fresh, facing);
}

bool ANIM_playgaitmove(PlayerAnim& anim, GaitMove kind, int32_t facing) {
    if (anim.modeFlags == kAnimModeHoldingBall) return false;
    const GaitTables& tables = motionlayer.gaits;
    const GaitMoveRows& moves = (anim.modeFlags & kAnimModeTrickTurns) ? tables.trickMoves : tables.plainMoves;
    // A player in a Forced move has no gait to look up, so the jogging column stands in.
    const Gait gait = anim.gait == Gait::Forced ? Gait::Jog : anim.gait;
    const MoveId move = moves[static_cast<int>(kind)][static_cast<int>(gait)];
    if (move == MoveId::None) return false;
    ANIM_playmove(anim, move, {}, facing);
    return true;
}

// Takes either a row number or the id of a registered list entry, and returns the id played, which
// for a row may be its fallback's. The clip loops until something else is started.
int ANIM_playscripted(PlayerAnim& anim, int id, int32_t facing, int32_t startTick, int32_t blendTicks, bool mirror) {
    const bool namesRow = id >= 0 && id < kMoveRowCount;
    const MoveRow& row = ANIM_row(ANIM_resolverow(namesRow ? static_cast<MoveId>(id) : MoveId::Stand));
    const MotionEntry* clip = row.clip;
    bool mirrored = row.mirrored();
    if (namesRow) {
        id = static_cast<int>(row.id);
        // A negative blend asks for the row's own and 0 for the shortest. List entries have no
        // blend, so both mean the shortest there.
        if (blendTicks <= 0) blendTicks = blendTicks < 0 ? row.blend : kShortestScriptedBlend;
        // Mirroring swaps left and right, so the offset changes sign.
        facing += mirror ? -row.facingOffset : row.facingOffset;
    } else {
        if (blendTicks <= 0) blendTicks = kShortestScriptedBlend;
        // An id that no registered list holds, or a list clip that is missing, plays the standing clip in its place.
        if (const MoveListEntry* entry = findMoveListEntry(id); entry && MO_available(entry->clip)) {
            clip = entry->clip;
            mirrored = entry->flags & kMoveListMirrored;
        }
    }

    // List clips borrow the standing row, because ANIM_aimhead and others read the row without a
    // check.
    anim.row = &row;
    anim.chain = {};
    anim.gait = Gait::Forced;
    anim.holdUntil = anim.nextDecision = 0;
    anim.speedRequest = 0;
    // Replaces all flags, so the clip is not mover-driven and ANIM_aimhead gives it no twist or
    // bend. The scripted flag also makes the next ANIM_play start anew with no blend.
    anim.stateFlags = kAnimScripted | kAnimLocked | (anim.stateFlags & kAnimDecisionRequested);
    anim.scriptedHeight = 0;
    anim.facing = static_cast<int16_t>(facing);
    // Mirroring a clip that is already mirrored gives the plain one, hence the comparison of the
    // two flags.
    const MotionStart request{
        .motion = clip,
        .flags = (mirrored != mirror ? kMotionMirrored : 0) | kMotionLooping | kMotionRealTimeEvents,
        .startTime = tickFraction() + startTick * kMotionTick,
        .userWord = id,
        .userPointer = &anim,
        .callback = ANIM_scriptevent,
        .facing = facing,
        .position = anim.mover->fixedPos};
    MO_blendmotion(anim.channel, request, blendTicks * kMotionTick);
    return id;
}

// Updates the player's gait and speed request as well as returning the move; the caller must then
// play the move or apply the request.
MoveId ANIM_choosegait(PlayerAnim& anim) {
    const PlayerMover& mover = *anim.mover;
    const Gait current = anim.gait == Gait::Forced ? Gait::Stand : anim.gait;
    anim.gait = gaitFor(mover, current);
    // Once the hold is over, an unchanged gait is judged again as if from standing, so that the
    // current gait no longer sways the result.
    if (anim.gait == current && ticksUntil(anim.holdUntil, kGaitHoldTicks) <= 0)
        anim.gait = gaitFor(mover, Gait::Stand);

    const GaitTables& tables = motionlayer.gaits;
    const auto style = static_cast<int>(gaitStyleFor(anim.modeFlags));
    const auto gait = static_cast<int>(anim.gait);
    MoveId move = tables.straight[style][gait];
    if (std::abs(mover.headingChange) > kLeaningTurn) {
        move = (mover.headingChange < 0 ? tables.turningLeft : tables.turningRight)[style][gait];
        // Leaning rows have no reference speed here, so their playback is left as it is.
        anim.speedRequest = 0;
    } else {
        const int32_t mismatch = mover.speed() - tables.referenceSpeeds[style][gait];
        // A quarter of the mismatch goes into the playback speed: 26214 too fast adds 6553, about
        // a tenth, and the clamp keeps the speed between 0.7 and 1.3.
        anim.speedRequest = kFixedOne + (std::clamp(mismatch, -kMostSpeedMismatch, kMostSpeedMismatch) >> 2);
    }
    if (move == MoveId::Stand && (anim.modeFlags & kAnimModeAlert)) {
        // The request above was measured against the plain standing row, so the alert one plays at
        // normal speed.
        anim.speedRequest = kFixedOne;
        move = ANIM_resolverow(MoveId::StandAlert);
    }
    return move;
}

void ANIM_update(PlayerAnim& anim, PlayerMover& mover) {
    if ((anim.modeFlags & kAnimModeGaitDecision) && (anim.stateFlags & kAnimMoverDriven)) {
        anim.stateFlags |= kAnimDecisionRequested;
    }
    if (anim.stateFlags & kAnimDecidesGait) {
        // Decided before the channel is advanced, so a new gait already moves in this step.
        if (gaitDecisionDue(anim)) decideGait(anim);
    } else if (anim.gait == Gait::Forced && anim.driftTicks > 0) {
        drift(anim);
    }
    MO_advanceall(anim.channel);
    // Comes after the advance, so the mover gets this step's root. The gait is tested afresh
    // because a decision above may have ended the Forced move.
    if (anim.gait == Gait::Forced) followClip(anim, mover);
    if (anim.timerCallback) runTimer(anim);
}

void ANIM_updatescripted(PlayerAnim& anim, PlayerMover&) {
    if (!(anim.stateFlags & kAnimScripted)) return;
    if (anim.turnStep != 0) {
        anim.facing = static_cast<int16_t>(wrapangle(anim.facing + anim.turnStep));
        MO_setfacing(*anim.channel, anim.facing);
    }
    // A scripted clip does not move the mover; only its turn, speed and time are handled here.
    applySpeedRequest(anim);
    MO_advanceall(anim.channel);
}

void ANIM_aimhead(PlayerAnim& anim, PlayerMover& mover, bool placed, const Vec3* lookPoint) {
    if (!anim.channel) return;
    MotionState& channel = *anim.channel;
    // While a gait decision is pending the clip keeps its facing, unless there is a look point,
    // which turns it to the mover regardless.
    const bool followsMover =
        (anim.stateFlags & kAnimFacingFollowsMover) && !(anim.stateFlags & kAnimDecisionRequested);
    if (followsMover || lookPoint) MO_setfacing(channel, travelFacing(anim, mover) + anim.row->facingOffset);

    const bool moverDriven = anim.stateFlags & kAnimMoverDriven;
    // A clip that carries the player keeps its own root unless the caller has placed the player.
    if (moverDriven || placed) MO_setrootposition(channel, mover.fixedPos);
    MO_settwist(channel, moverDriven ? turnHead(anim) : 0);
    MO_setbend(channel, moverDriven ? bendHead(anim) : 0);
}

bool ANIM_setdrift(PlayerAnim& anim, int32_t dx, int32_t dz, int32_t ticks) {
    // Also keeps the divisions below from dividing by zero.
    if (anim.moveEnded() || ticks == 0 || (dx == 0 && dz == 0)) return false;
    // Scaled before dividing, so that 3 units over 4 ticks give 0.75 a tick and not 0.
    anim.driftX = dx * kFixedOne / ticks;
    anim.driftZ = dz * kFixedOne / ticks;
    anim.driftTicks = ticks;
    return true;
}

Vec3 ANIM_predictend(const PlayerAnim& anim) {
    const MoveDisplacement rest =
        ANIM_rowdisplacement(anim.move(), moveTick(ANIM_time(anim)), MoveTime::End, MovePoint::Root, MovePoint::Root);
    // Both angles hold the row's facing offset, which must count once.
    const int32_t direction = rest.direction + anim.facing - anim.row->facingOffset;
    // The tick count runs down as the drift is applied, so this is only the part still to come.
    const Vec3 driftLeft = toWhole({anim.driftX * anim.driftTicks, 0, anim.driftZ * anim.driftTicks});
    return pointatangle(onGround(anim.mover->pos), rest.distance, direction) + driftLeft;
}

Vec3 ANIM_ballpoint(const PlayerAnim& anim) {
    return ballPosition(*anim.channel);
}

int32_t ANIM_time(const PlayerAnim& anim) {
    return anim.channel->time >> kMotionTickShift;
}

int32_t ANIM_length(const PlayerAnim& anim) {
    return anim.channel->length >> kMotionTickShift;
}

int32_t ANIM_actiontime(const PlayerAnim& anim) {
    // Any negative time becomes -1, the sign that the clip has no action time.
    return std::max(MO_lock(*anim.channel->motion).actionAt() >> kMotionTickShift, -1);
}
