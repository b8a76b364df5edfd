/*
 * Plays motion clips on channels, each a chain of states with the newest first. MO_startmotion and
 * MO_blendmotion fill a state; MO_advance moves its time on, plays the fading clip along, calls
 * the callback at events and frees the state at the end. Frames, root, ball point and turn are
 * worked out on demand and cached until setTime changes the time. Root travel is added step by
 * step to the world position. Callbacks may start clips on the same channel, so a state can change
 * during a call.
 */
#include "game/match/motion/motion_channel.h"

#include <algorithm>

#include "game/match/motion/motion_library.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

// 0xC00 units. A match step is at most six ticks, so only a channel held back at speed 0 ever meets it.
constexpr int32_t kLongestAdvance = 12 * kMotionTick;
constexpr int32_t kPeriodicTick = 4 * kMotionTick;
constexpr int32_t kShortestBlend = 2 * kMotionTick;
constexpr int32_t kSlowestWeightRate = 256;
constexpr int32_t kBallHeightPerSize = 48 * kFixedOne;
constexpr int32_t kTurnMask = 0x3FF;

// Carry adds the travel since the last computed offset to the world position; Stay just takes the
// new offset as the base for later travel.
enum class RootMove { Carry, Stay };

void setTime(MotionState& state, int32_t time) {
    if (state.time != time) state.cache = 0;
    state.time = time;
}

void needFrames(MotionState& state) {
    if (!(state.cache & kMotionCacheFrames)) MO_fetchframes(state);
}

// The sine and cosine are of the negated angle, as fromRoot expects them: at facing 256 a clip
// step of 10 along z becomes 10 along x.
void storeFacing(MotionState& state, int32_t angle) {
    state.facing = angle;
    getsincos(-angle, state.facingSine, state.facingCosine);
}

using FramePoint = std::array<int16_t, 3> MotionFrameHead::*;

// A point of the current frame pair, in clip space.
Vec3 interpolate(MotionState& state, FramePoint point) {
    needFrames(state);
    const auto component = [&](int axis) {
        return fixlerp((state.frameA->head.*point)[axis] * kFixedPerClipUnit,
                       (state.frameB->head.*point)[axis] * kFixedPerClipUnit, state.fraction);
    };
    return {state.mirrored() ? -component(0) : component(0), component(1), component(2)};
}

// The world point that lies (dx, dz) of clip space from the root.
Vec3 fromRoot(const MotionState& state, int32_t dx, int32_t dz, int32_t height) {
    return {state.rootPosition.x + fixmul(dx, state.facingCosine) + fixmul(dz, -state.facingSine), height,
            state.rootPosition.z + fixmul(dx, state.facingSine) + fixmul(dz, state.facingCosine)};
}

// Travel is measured from the offset last seen, so a change of facing bends the path from here on
// and a position set from outside stays in force.
void MO_computeroot(MotionState& state, RootMove move) {
    const Vec3 offset = interpolate(state, &MotionFrameHead::rootOffset);
    const int32_t dx = (state.flags & kMotionIgnoreRootX) ? 0 : offset.x - state.rootOffset.x;
    const int32_t dz = (state.flags & kMotionIgnoreRootZ) ? 0 : offset.z - state.rootOffset.z;
    state.rootOffset = offset;
    state.cache |= kMotionCacheRoot;
    if (move == RootMove::Carry && (dx != 0 || dz != 0)) state.rootPosition = fromRoot(state, dx, dz, offset.y);
}

void needRoot(MotionState& state) {
    if (state.motion && !(state.cache & kMotionCacheRoot)) MO_computeroot(state, RootMove::Carry);
}

void MO_computeballpoint(MotionState& state, int32_t size) {
    needRoot(state);
    const Vec3 point = interpolate(state, &MotionFrameHead::ballPoint);
    const int32_t height = std::max(point.y + fixmul(kBallHeightPerSize, size) - kBallHeightPerSize, 0);
    state.ballPoint = fromRoot(state, point.x - state.rootOffset.x, point.z - state.rootOffset.z, height);
    state.cache |= kMotionCacheBallPoint;
}

// A clip started from inside a periodic callback keeps that callback's rhythm.
int32_t firstEventMark(const MotionState& state, int32_t startTime) {
    // If the older clip has run to 1100 and its callback stands at 1024, a new clip starting at 0
    // gets the mark -76, and its first periodic call comes at 948.
    const MotionState* older = state.older;
    if (!older || !(older->flags & kMotionTickNow) || older->savedTime <= older->time) return startTime;
    return startTime - (older->savedTime - older->time);
}

void MO_setupstate(MotionState& state, const MotionStart& request) {
    state.motion = request.motion;
    state.eventMark = firstEventMark(state, request.startTime);
    state.weight = state.weightRate = 0;
    state.speed = kFixedOne;
    state.savedTime = state.time = request.startTime;
    state.flags = request.flags | (state.flags & (kMotionInUse | kMotionHasOlder));
    // At least one frame, since looping divides by the length.
    state.length = std::max(MO_duration(*request.motion), kMotionFrameTime);
    state.userValue = request.userValue;
    state.userWord = request.userWord;
    state.userPointer = request.userPointer;
    state.callback = request.callback;
    storeFacing(state, request.facing);
    state.rootPosition = request.position;
    state.twist = state.bend = 0;
    state.cache = 0;
    state.frame = -1;
    state.ring.clipIndex = -1;
    state.stamp = MO_clock();
    // Stay makes the first offset the base, so the player starts at the requested position. It
    // needs the motion and time set above.
    MO_computeroot(state, RootMove::Stay);
}

// Each answers whether the state has just reached the event, and flags it.
bool reachContact(MotionState& state) {
    const int32_t contact = MO_lock(*state.motion).contactAt();
    if (contact < 0 || contact > state.time || (state.flags & (kMotionPastContact | kMotionPastEndNear))) return false;
    state.flags |= kMotionContactNow | kMotionPastContact;
    return true;
}

bool reachEndNear(MotionState& state) {
    const int32_t endNear = MO_lock(*state.motion).endNearAt();
    if (endNear < 0 || endNear > state.time || (state.flags & kMotionPastEndNear)) return false;
    state.flags = (state.flags & ~kMotionPastContact) | kMotionEndNearNow | kMotionPastEndNear;
    return true;
}

// A start time already past an event flags it here, so the start callback reports it and the next
// step does not report it again.
void MO_presetevents(MotionState& state) {
    reachContact(state);
    reachEndNear(state);
}

void announceStart(MotionState& state) {
    if (!state.callback) return;
    MO_presetevents(state);
    state.callback(state);
}

// The callback may refill the state, which is why the time comes back from the state's own field.
void callAt(MotionState& state, int32_t eventTime) {
    if (!state.callback) return;
    // Without kMotionRealTimeEvents the callback sees the exact moment: if a step goes from 900 to
    // 1400 past a contact at 1024, the time is 1024 during the call and 1400 afterwards. Moving
    // eventMark there restarts the periodic count from the event.
    state.savedTime = state.time;
    if (!(state.flags & kMotionRealTimeEvents)) {
        setTime(state, eventTime);
        state.eventMark = eventTime;
    }
    needFrames(state);
    if (state.older) needFrames(*state.older);
    state.callback(state);
    setTime(state, state.savedTime);
}

// The fading clip gets no events of its own. When it runs out without looping, the blend ends at
// once unless kMotionKeepFading is set.
void playOlder(MotionState& state, int32_t elapsed) {
    MotionState& older = *state.older;
    setTime(older, older.time + elapsed);
    if (older.time < older.length) return;
    if (older.flags & kMotionLooping) {
        older.time %= older.length;
    } else if (!(older.flags & kMotionKeepFading)) {
        MO_stopblend(state);
    }
}

void wrapAround(MotionState& state) {
    state.flags |= kMotionWrappedNow;
    // With length 1000 and time 1300 the mark drops by 1000, and 300 is the time to return to.
    // This mark lasts only under kMotionRealTimeEvents; otherwise it becomes -1 below.
    state.eventMark -= state.time - state.time % state.length;
    state.savedTime = state.time % state.length;
    setTime(state, state.length);
    // Carries the root to the clip's last point before the time wraps; the Stay afterwards keeps
    // the jump to the beginning from pulling the player back.
    MO_computeroot(state, RootMove::Carry);
    if (state.callback) {
        if (!(state.flags & kMotionRealTimeEvents)) state.eventMark = state.length;
        state.callback(state);
    }
    setTime(state, state.savedTime);
    MO_computeroot(state, RootMove::Stay);
    if (!(state.flags & kMotionRealTimeEvents)) state.eventMark = -1;
}

void reportEvents(MotionState& state) {
    if (state.time < state.length) {
        if (reachContact(state)) callAt(state, MO_lock(*state.motion).contactAt());
        if (reachEndNear(state)) callAt(state, MO_lock(*state.motion).endNearAt());
    } else if (state.flags & kMotionLooping) {
        wrapAround(state);
    } else {
        state.flags |= kMotionEnded;
        callAt(state, state.length);
    }
    if (state.callback && state.time - state.eventMark >= kPeriodicTick) {
        state.flags |= kMotionTickNow;
        state.eventMark += kPeriodicTick;
        callAt(state, state.eventMark);
    }
}

void rampWeight(MotionState& state, int32_t elapsed) {
    state.weight += (elapsed * state.weightRate) >> kMotionTickShift;
    if (state.weight >= kFixedOne) MO_stopblend(state);
}

}  // namespace

// Reuses the channel's own state if there is one. The callback runs last, on a finished state,
// because it may start another clip.
MotionState& MO_startmotion(MotionState*& channel, const MotionStart& request) {
    if (channel) {
        MO_stopblend(*channel);
    } else {
        channel = &MO_takestate();
    }
    MotionState& state = *channel;
    MO_setupstate(state, request);
    state.weight = kFixedOne;
    state.flags &= ~kMotionHasOlder;
    announceStart(state);
    return state;
}

void MO_blendmotion(MotionState*& channel, const MotionStart& request, int32_t blendTime) {
    const bool canBlend = channel && MO_hasfreestate();
    // A one-off clip can fade no longer than it has left: with 10 ticks to go, a blend of 16 is
    // cut to 10, and the weight rises by 6553 a tick.
    if (canBlend && !(channel->flags & kMotionLooping))
        blendTime = std::min(blendTime, channel->length - channel->time);
    if (!canBlend || blendTime < kShortestBlend) {
        MO_startmotion(channel, request);
        return;
    }

    MotionState& fading = *channel;
    // Two clips blend at a time, so an earlier fade is dropped before a new state goes on the
    // chain.
    if (fading.flags & kMotionHasOlder) MO_stopblend(fading);
    MotionState& state = MO_pushstate(fading);
    channel = &state;
    fading.flags |= kMotionFadingOut;
    MO_setupstate(state, request);
    state.flags |= kMotionBlendingIn | kMotionHasOlder | kMotionWeightRamp;
    state.weight = state.weightRate = std::max(kFixedOne / (blendTime >> kMotionTickShift), kSlowestWeightRate);
    fading.weight = kFixedOne - state.weight;
    announceStart(state);
}

void MO_stopblend(MotionState& state) {
    state.weight = kFixedOne;
    // A fade that is cut short is over as well; a gait that still seemed to blend in could never change.
    state.flags &= ~(kMotionHasOlder | kMotionWeightRamp | kMotionBlendingIn);
    while (state.older && (state.older->flags & kMotionFadingOut)) MO_freestate(*state.older);
}

void MO_advance(MotionState*& channel) {
    // A fading state is moved by playOlder with the clip that replaces it; moving it here too
    // would run it at double pace. The stamp prevents a second advance at the same clock.
    if (!channel || (channel->flags & kMotionFadingOut) || channel->stamp >= MO_clock()) return;
    MotionState& state = *channel;
    const int32_t elapsed = fixmul(std::min(MO_clock() - state.stamp, kLongestAdvance), state.speed);
    // Returns without a new stamp, so time too small to count at a slow speed builds up for a
    // later call.
    if (elapsed == 0) return;

    if (!(state.flags & kMotionTimeFrozen)) {
        setTime(state, state.time + elapsed);
        if (state.flags & kMotionHasOlder) playOlder(state, elapsed);
    }
    reportEvents(state);
    if (!(state.flags & kMotionInUse)) return;  // its callbacks have started two clips, and the second freed it

    if (state.flags & kMotionEnded) {
        if (state.flags & kMotionHasOlder) MO_stopblend(state);
        MotionState* neighbour = MO_freestate(state);
        // A callback may have pointed the channel at a newer state, which must stay.
        if (channel == &state) channel = neighbour;
        return;
    }
    if (state.flags & kMotionWeightRamp) rampWeight(state, elapsed);
    state.stamp = MO_clock();
}

void MO_advanceall(MotionState*& channel) {
    MO_advance(channel);
    // Passing the link itself lets a state that ends be replaced in the chain by its neighbour.
    for (MotionState* state = channel; state; state = state->older) MO_advance(state->older);
}

void MO_setspeed(MotionState& state, int32_t speed) {
    state.speed = std::max(speed, 0);
}

void MO_setfacing(MotionState& state, int32_t angle) {
    if (angle != state.facing) storeFacing(state, angle);
}

void MO_settwist(MotionState& state, int32_t angle) {
    state.twist = angle;
}

void MO_setbend(MotionState& state, int32_t angle) {
    state.bend = angle;
}

void MO_setrootposition(MotionState& state, const Vec3& position) {
    // Travel still due is added first; otherwise it would later be put on top of the new position.
    needRoot(state);
    state.rootPosition.x = position.x;
    state.rootPosition.z = position.z;
}

Vec3 MO_rootposition(MotionState& state) {
    needRoot(state);
    return {state.rootPosition.x, 0, state.rootPosition.z};
}

int32_t MO_rootheight(MotionState& state) {
    needRoot(state);
    return state.rootPosition.y;
}

Vec3 MO_ballpoint(MotionState& state, int32_t size) {
    if (!(state.cache & kMotionCacheBallPoint)) MO_computeballpoint(state, size);
    return state.ballPoint;
}

int32_t MO_computeturn(MotionState& state) {
    if (state.cache & kMotionCacheTurn) return state.turn;
    needFrames(state);
    const int32_t from = state.frameA->head.turn;
    // Takes the shorter way round: from 1000 to 20 is 44 forward or 980 back, so halfway is 1022.
    // The result is not folded into range.
    const int32_t forward = (state.frameB->head.turn - from) & kTurnMask;
    const int32_t backward = -forward & kTurnMask;
    const int32_t turn =
        forward < backward ? from + fixmul(forward, state.fraction) : from - fixmul(backward, state.fraction);
    state.turn = state.mirrored() ? -turn : turn;
    state.cache |= kMotionCacheTurn;
    return state.turn;
}

int32_t MO_facing(MotionState& state) {
    return (state.flags & kMotionFixedFacing) ? state.facing : state.facing + MO_computeturn(state);
}

uint16_t MO_currentframe(MotionState* state) {
    if (!state || !state->motion) return 0;
    needFrames(*state);
    const uint16_t tag = state->frameA->head.tag;
    return state->mirrored() ? MO_mirrortag(tag) : tag;
}

PhasePair MO_framephases(MotionState& state) {
    needFrames(state);
    // Mirroring swaps left and right, so the phases change sign.
    const int32_t sign = state.mirrored() ? -1 : 1;
    return {sign * state.frameA->head.phase, sign * state.frameB->head.phase};
}
