// Moves the ball along its predicted path, where what the prediction flagged takes effect.

#include <algorithm>
#include <bit>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_path.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/control/formations.h"
#include "game/match/engine/events.h"
#include "game/match/engine/match_team.h"
#include "game/match/host.h"
#include "game/match/player/keeper.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kGlanceDistance = 64;

// Below this speed the roll advances in proportion to the speed, reaching 12516 a tick; above it,
// it grows far more slowly from that base.
constexpr int32_t kSlowRoll = kFixedOne / 2;
constexpr int32_t kSlowRollRate = 25032;
constexpr int32_t kFastRollRate = 1134;
constexpr int32_t kRollRateAtSlowRoll = 12516;
// Wraps the 16.16 phase within four frames, which works as a mask because four is a power of two.
constexpr int32_t kRollPhaseMask = (4 << 16) - 1;

// A ball that was stopped dead earlier in this step has no path yet, and stays where it is.
PathEntry nextEntry(const BallPath& path) {
    if (path.ahead > 0) return path.entries[path.nextindex];
    PathEntry standing{ball.position16, ball.tickflags};
    // Outside is kept so that a ball lying out of play stays out; a bounce or a post in the old
    // flags would otherwise take effect again on every tick.
    standing.entryflags.keepOnly(PathFlag::Outside);
    return standing;
}

void dropEntry(BallPath& path) {
    if (path.ahead == 0) {
        path.emptyRing();
        return;
    }
    // Wraps from entry 179 to 0. What leaves ahead is added to free, so the sum of the two is
    // unchanged.
    path.nextindex = (path.nextindex + 1) % kBallPathLength;
    ++path.free;
    --path.ahead;
}

void moveTo(const Vec3& position16) {
    // The old position has to be saved before it is overwritten. The velocity is the distance
    // really covered in this tick, so a standing ball gets zero.
    ball.tickstart16 = ball.position16;
    ball.previousposition = toWhole(ball.tickstart16);
    ball.position16 = position16;
    ball.position = toWhole(position16);
    ball.velocity = position16 - ball.tickstart16;
    ball.speed = octagonallength(ball.velocity.x, ball.velocity.z);
}

void offerToGoalkeepers() {
    for (MatchTeam& team : matchteams) {
        if (team.goalkeeper != nullptr) KEEPER_incidentalsave(*team.goalkeeper);
    }
}

void checkOutOfPlay(Flags<PathFlag> flags) {
    // The outsides of the side nets count as out even without the Outside flag.
    if (!flags.has(PathFlag::Outside, pathFlagOf(NetPart::OppositeSideOutside), pathFlagOf(NetPart::SameSideOutside))) {
        ball.flags.clear(BallFlag::OutOfPlay);
        return;
    }
    // In other states of play the flag is left as it was, neither set nor cleared.
    if (!inOpenPlay() && enginestate.playstate != PlayState::FreeKick && !inShootOut()) return;

    for (MatchTeam& team : matchteams) team.passTarget = nullptr;
    ball.flags.set(BallFlag::OutOfPlay);
    BALL_setheld(false);
    // Moves the recorded spot one unit further towards the end that the ball is at.
    ball.outposition = ball.position + Vec3{0, 0, ball.position.z > 0 ? 1 : -1};
    if (ball.path.marks.goal != kNoStep) {
        ball.flags.set(BallFlag::InGoal);
    } else if (!ball.flags.has(BallFlag::InGoal)) {
        COMMENT_shotmisscheck();
    }
}

void checkNet(Flags<PathFlag> flags) {
    if (!flags.has(PathFlag::AnyNetPart)) {
        ball.netstate = NetMode::Free;
        ball.netpart = NetPart::None;
        return;
    }
    // Undoes pathFlagOf: SameSideInside is 3 and has the bit 0x40000, which shifts down to 4, with
    // two trailing zeros, and 1 + 2 is 3 again. InNet lies above the part bits, so it cannot be
    // picked while one of them is set.
    ball.netpart = static_cast<NetPart>(1 + std::countr_zero(flags.bits >> 16));
    ball.reservedby = nullptr;
    if (ball.holder != nullptr) BALL_release(*ball.holder);
    ball.netstate = flags.has(PathFlag::InNet) ? NetMode::Inside : NetMode::Leaving;
}

void countShotOffWoodwork(Flags<PathFlag> flags) {
    // A ball that goes in off the frame is not a miss, so nothing is counted while the goal mark
    // is still ahead.
    if (BALL_markahead(ball.path.marks.goal) || inShootOut() || flags.has(PathFlag::Boundary)) return;
    if (ball.holder != nullptr || ball.kicker == nullptr) return;
    const int32_t end = ball.position.z > 0 ? 1 : 0;
    // Counts only at the end that is not his own team's side.
    if (ball.kicker->team->side != end) ++ball.kicker->team->attributes().shotswide;
}

void announceWoodwork(void (*comment)()) {
    comment();
    SFX_playat(ball.position, SoundEffect::Woodwork);
    if (ball.kicker != nullptr && ball.kicker->pendingstrike.strikeKind == StrikeKind::Shot) {
        EVT_raise(MatchEvent::Woodwork);
    }
}

void checkWoodwork(Flags<PathFlag> flags) {
    if (flags.has(PathFlag::Post, PathFlag::Crossbar)) countShotOffWoodwork(flags);
    if (flags.has(PathFlag::Post)) announceWoodwork(COMMENT_hitwoodwork1);
    if (flags.has(PathFlag::Crossbar)) announceWoodwork(COMMENT_hitwoodwork2);
}

void reboundFromBoundary() {
    ball.reservedby = nullptr;
    ball.flags.set(BallFlag::Rebound);
    SFX_playat(ball.position, SoundEffect::BoundaryRebound);
}

// Drops the step that the ball has just passed, and tells where it will be at the next one listed.
template <size_t Capacity>
std::optional<Vec3> moveOnToNext(StepList<Capacity>& list) {
    list.dropFirst();
    if (list.count == 0) return std::nullopt;
    // Listed steps count from the launch, so nowstep is taken off: step 40 with nowstep at 25 lies
    // 15 ticks ahead.
    const int32_t index = BALL_pathindex(list.steps[0] - ball.nowstep);
    if (index == kNoPathIndex) return std::nullopt;
    return toWhole(ball.path.entries[index].position16);
}

void bounce() {
    ++ball.contacts;
    // A bounce close to the holder launches the ball anew with a quarter of its vertical speed.
    // The new launch replaces the path, so the lists of the old one are not moved on.
    if (ball.holder != nullptr && ball.holder->mover.toBall.length < kGlanceDistance) {
        BALL_launch({ball.velocity.x, ball.velocity.y >> 2, ball.velocity.z}, ball.spin);
        return;
    }
    SFX_ballbounce();
    // With no further apex in reach the old height stays, until a Rolling entry sets it to 0.
    if (const auto apex = moveOnToNext(ball.path.apexsteps)) ball.apexheight = apex->y;
    const auto landing = moveOnToNext(ball.path.bouncesteps);
    if (landing && !ball.flags.has(BallFlag::TableKick)) ball.target = onGround(*landing);
}

void consumeTick(int32_t tickOfStep) {
    // A copy, since a save or a glance launches the ball anew and rewrites the ring.
    const auto [position16, flags] = nextEntry(ball.path);
    moveTo(position16);
    if (tickOfStep < kRecordedBallTicks) ball.tickpositions[tickOfStep] = ball.position;
    // Keepers get no chance on a tick in which the ball met the frame, the boundary or a net. They
    // are asked before tickflags changes, so during a save it still holds the previous tick's
    // flags.
    if (!flags.has(PathFlag::Post, PathFlag::Crossbar, PathFlag::Boundary, PathFlag::AnyNetPart)) offerToGoalkeepers();
    ball.tickflags = flags;

    checkOutOfPlay(flags);
    checkNet(flags);
    checkWoodwork(flags);
    if (flags.has(PathFlag::Boundary)) reboundFromBoundary();
    if (flags.has(PathFlag::Bounce)) bounce();
    if (flags.has(PathFlag::Rolling)) ball.apexheight = 0;
    dropEntry(ball.path);
}

// The teams take up their shape for where a flighted ball is going, not for where it is.
void updateCell(int32_t ticks) {
    const int32_t firstBounce = ball.path.marks.firstBounce;
    const int32_t index = firstBounce == kNoStep ? kNoPathIndex : BALL_pathindex(firstBounce);
    const Vec3& point16 = index == kNoPathIndex ? ball.position16 : ball.path.entries[index].position16;
    ball.cell = FORM_ballcell(toWhole(point16), true);
    // Compared before lastcell is overwritten. The count restarts at 0 on a change of cell, and
    // only the first of the two views is watched.
    ball.cellticks = ball.cell[0] == ball.lastcell ? ball.cellticks + ticks : 0;
    ball.lastcell = ball.cell[0];
}

void animateRoll(int32_t ticks) {
    const int32_t rate = ball.speed < kSlowRoll ? fixmul(ball.speed, kSlowRollRate)
                                                : fixmul(ball.speed, kFastRollRate) + kRollRateAtSlowRoll;
    ball.rollphase = (ball.rollphase + rate * ticks) & kRollPhaseMask;
    ball.rollframe = ball.rollphase >> 16;
    // A ball with no movement over the ground keeps its last heading.
    if (ball.velocity.x != 0 || ball.velocity.z != 0) ball.heading = vectorangle(ball.velocity.x, ball.velocity.z);
}

}  // namespace

void BALL_consume(int32_t ticks) {
    // Only the count of recorded positions is capped at six; all the ticks are still consumed.
    ball.stepticks = std::min(ticks, kRecordedBallTicks);
    for (int32_t tick = 0; tick < ticks; ++tick) consumeTick(tick);

    updateCell(ticks);
    ball.nowstep += ticks;
    // On the arrival step itself the target still stands; from the next one on, the ball is its
    // own target.
    if (ball.nowstep > ball.arrivalstep) ball.target = ball.position;
    if (!ball.isHeld()) animateRoll(ticks);
}
