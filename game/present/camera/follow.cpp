/*
 * Works out the camera's view once a frame. FOLLOW_compute smooths the ball's position into a
 * target, moves the eye after that target, aims from the eye's new place, limits the aim by the
 * preset and turns part of the way towards it. What lasts between frames sits in `follow` and in
 * the shared `followflags`, so the steps depend on their order. A raised NewKind or Jump makes the
 * eye and the angles land at once instead of easing. While recorded play is shown, the recorded
 * ball replaces the live one and counts as loose.
 */
#include "game/present/camera/follow.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/match_team.h"
#include "game/present/replay/recorder.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

constexpr int32_t kHeightDivisor = 64;

struct FollowState {
    CameraKind kind = CameraKind::Side;
    Vec3 eye;
    // Distance per call, with the step already worked in; `angleVelocity` is per tick and is
    // scaled when it is used.
    Vec3 eyeVelocity;
    CameraAngles angles;
    CameraAngles angleVelocity;
    Vec3 target;
    int32_t holderSide = 0;  // of whoever last had the ball
    std::optional<uint32_t> leadHeldUntil;
    ReplayClock replayClock;
};

FollowState follow;

bool startsAfresh() {
    return followflags.has(FollowFlag::NewKind, FollowFlag::Jump);
}

// The product is taken in 64 bits because a step of one tick is already 65536. The shift rounds
// down, so at half a tick a rate of 1 gives 0 but a rate of -1 gives -1.
int32_t timesStep(int32_t perTick, int32_t step) {
    return static_cast<int32_t>(int64_t{perTick} * step >> 16);
}

template <typename Zone>
const Zone& zoneAt(std::span<const Zone> zones, int32_t coordinate) {
    // The search stops before the last zone, which therefore takes whatever is left, and the list
    // must not be empty. A coordinate equal to a limit belongs to the next zone: -2000 in the side
    // headings picks the second.
    return *std::find_if(zones.begin(), zones.end() - 1, [&](const Zone& zone) { return coordinate < zone.limit; });
}

// Beyond the first and last rows their slopes carry on.
EyeRow rowAt(std::span<const EyeRow> rows, int32_t z) {
    // Leaving out the first and last rows keeps a row on both sides of `next`, so a table needs at
    // least two rows with different z. For z 0 in the side table that attacks up, the pair is
    // -1000 and 1000, the share is a half and the x offset is 75.
    const auto next = std::find_if(rows.begin() + 1, rows.end() - 1, [&](const EyeRow& row) { return row.z > z; });
    const EyeRow& row = next[-1];
    const int32_t share = fixdiv(z - row.z, next->z - row.z);
    return {fixlerp(row.xOffset, next->xOffset, share), fixlerp(row.height, next->height, share), z};
}

// Closes a 64th of the gap per tick, in whole units: 640 too low climbs 10. A climb of less than
// 64 would round to no movement, so it goes on at 1 per tick and stops at `wanted`. A drop needs
// no such case, since the shift rounds -1 to -64 down to -1.
int32_t heightTowards(int32_t height, int32_t wanted, int32_t step) {
    const int32_t rate = fixdiv(wanted - height, kHeightDivisor) >> 16;
    return rate != 0 ? height + timesStep(rate, step) : std::min(height + timesStep(1, step), wanted);
}

Vec3 insideBox(const EyeRule& rule, const Vec3& point) {
    // The centre has height 0, so the point keeps its own y.
    const Vec3 centre{rule.boxX, 0, rule.boxZ};
    return centre + keptWithin(point - centre, rule.boxWidth / 2, rule.boxLength / 2);
}

void FOLLOW_moveeye(const EyeRule& rule, int32_t step) {
    const Vec3 plain = onGround(follow.target) + rule.offset;
    Vec3 wanted = plain;
    int32_t height = plain.y;
    if (!rule.rows[0].empty()) {
        // With the ball loose the last holder's side stays in force, so the eye does not change
        // tables during a pass.
        if (const MatchPlayer* holder = FOLLOW_player()) follow.holderSide = holder->team->side;
        // The row goes by the eye's own z before this move, not by the ball's.
        const EyeRow row = rowAt(rule.rows[follow.holderSide], follow.eye.z);
        wanted.x += row.xOffset;
        wanted.y = row.height;
        height = heightTowards(follow.eye.y, row.height, step);
    }

    if (startsAfresh()) {
        follow.eye = insideBox(rule, plain);
        // A jump lands on the table's height at once. A new kind starts at the preset's plain
        // height and eases from there on later frames.
        if (followflags.has(FollowFlag::Jump)) follow.eye.y = wanted.y;
        follow.eyeVelocity = {};
        return;
    }
    const Vec3 way = insideBox(rule, wanted) - follow.eye;
    const Vec3 pull{timesStep(way.x / rule.divisor, step), 0, timesStep(way.z / rule.divisor, step)};
    // Averaging with the last movement softens starts and stops. From rest, 2400 units away with
    // divisor 24 and a step of one tick, the pull is 100 and the eye moves 50. Height takes no
    // part in this and is set below.
    follow.eyeVelocity = halfWay(pull, follow.eyeVelocity);
    follow.eye = follow.eye + follow.eyeVelocity;
    follow.eye.y = height;
}

Vec3 FOLLOW_lookpoint(const FollowPreset& preset, const Vec3& ballTarget) {
    const MatchPlayer* holder = FOLLOW_player();
    if (!holder) return ballTarget;

    const bool inGoal = holder->position == kGoalkeeperPlace;
    const Vec3 look = inGoal ? holder->pos() : ballTarget;
    if (follow.leadHeldUntil) {
        // The hold is tested only while somebody has the ball, and the frame that ends it still
        // looks without a lead, so looking ahead begins on the next call.
        if (enginestate.playstate != PlayState::KickOff && matchclock.ticks >= *follow.leadHeldUntil) {
            follow.leadHeldUntil.reset();
        }
        return look;
    }

    // The zone goes by the z of the point looked at, which for a player in the goalkeeper's place
    // is his own position and not the ball's.
    const int32_t lead = zoneAt(preset.leads, look.z).lead[holder->team->side];
    // A goalkeeper turns about with the ball in his hands, but it can only go up the pitch.
    if (inGoal && holder == holder->team->goalkeeper) return look + Vec3{0, 0, holder->pos().z <= 0 ? lead : -lead};
    // Facings count in coarser steps than camera angles, so they are scaled up before the sine and
    // cosine are taken.
    const int32_t facing = holder->mover.facing * kCameraAnglesPerDirection;
    return look + Vec3{lead * fixsin(facing) >> 16, 0, lead * fixcos(facing) >> 16};
}

AngleRange rangeAt(const AngleLimits& limits, const Vec3& point) {
    const auto& area = limits.exempt;
    // All four comparisons are strict, so a ball exactly on the area's border still gets its
    // zone's range.
    const bool exempt =
        area && point.x > area->fromX && point.x < area->toX && point.z > area->fromZ && point.z < area->toZ;
    return limits.zones.empty() || exempt ? limits.range : zoneAt(limits.zones, point.*limits.zoneAxis).range;
}

void followHighBall(const HighBallRule& rule, const Vec3& look, CameraAngles& wanted) {
    // Once raised, the flag makes the pitch follow the ball on every call, without another test of
    // the entry angle, until FOLLOW_highwide clears it.
    if (followflags.has(FollowFlag::HighBall)) {
        wanted.pitch = FOLLOW_clamppitch(FOLLOW_angles(follow.eye, look).pitch, rule.pitch);
        return;
    }
    const int32_t elevation = FOLLOW_anglesraw(follow.eye, look).pitch;
    if (FOLLOW_anglediff(elevation, wanted.pitch) > rule.entryAngle) {
        wanted.pitch = FOLLOW_clamppitch(elevation, rule.pitch);
        followflags.set(FollowFlag::HighBall);
    }
}

void followWideBall(const WideHeadingRule& rule, const Vec3& look, CameraAngles& wanted) {
    const int32_t heading = FOLLOW_angles(follow.eye, look).heading;
    // Nobody has the ball here, so `wanted` was aimed at the same ball and then limited. The
    // difference is thus how far the usual range cut the heading short, and 0 for a ball within
    // it.
    const int32_t missedBy = FOLLOW_anglediff(heading, wanted.heading);
    if (followflags.has(FollowFlag::WideHeading)) {
        if (missedBy < rule.exitAngle) followflags.clear(FollowFlag::WideHeading);
    } else if (missedBy > rule.entryAngle) {
        wanted.heading = FOLLOW_clampheading(heading, rule.heading);
        followflags.set(FollowFlag::WideHeading);
    }
}

void FOLLOW_highwide(const FollowPreset& preset, Vec3 look, CameraAngles& wanted) {
    // A player on the ball ends both special modes, which also brings back the usual divisors in
    // turnTowards. During a replay FOLLOW_player returns null, so the ball is treated as loose
    // throughout.
    if (FOLLOW_player()) {
        followflags.clear(FollowFlag::HighBall, FollowFlag::WideHeading);
        return;
    }
    if (look.y > preset.highBall.height) {
        // `look` is a copy, so the lift changes the aim and not the ball. With the side preset a
        // ball at 300 is looked at as if it were at 200.
        look.y += preset.highBall.lookLift;
        followHighBall(preset.highBall, look, wanted);
    } else {
        followflags.clear(FollowFlag::HighBall);
    }
    followWideBall(preset.wide, look, wanted);
}

void turnTowards(const FollowPreset& preset, CameraAngles wanted, int32_t step) {
    if (startsAfresh()) {
        follow.angles = wanted;
        follow.angleVelocity = {};
        return;
    }
    // The flags choose the divisors, so FOLLOW_highwide has to run before this.
    const int32_t pitchDivisor = followflags.has(FollowFlag::HighBall) ? preset.highBall.divisor : preset.pitch.divisor;
    const int32_t headingDivisor =
        followflags.has(FollowFlag::WideHeading) ? preset.wide.divisor : preset.heading.divisor;
    CameraAngles& angles = follow.angles;
    angles.pitch = FOLLOW_smoothangle(angles.pitch, wanted.pitch, follow.angleVelocity.pitch, pitchDivisor, step);
    angles.heading =
        FOLLOW_smoothangle(angles.heading, wanted.heading, follow.angleVelocity.heading, headingDivisor, step);
}

int32_t clampAcrossZero(int32_t angle, AngleRange range) {
    // The half turn decides which end applies. In a range from 64500 to 1000, 2000 becomes 1000,
    // 63000 becomes 64500, and 65000 stays.
    return angle < kCameraHalfTurn ? std::min(angle, range.high) : std::max(angle, range.low);
}

}  // namespace

void FOLLOW_restart() {
    // This also puts the kind back to Side and drops a held lead, so FOLLOW_loadpreset and
    // FOLLOW_holdlead must come after it.
    follow = {};
    followflags = {};
    followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
}

// Does not raise NewKind: without that flag the eye and angles ease over from where they were.
void FOLLOW_loadpreset(CameraKind kind) {
    follow.kind = kind;
    followflags.clear(FollowFlag::HighBall, FollowFlag::WideHeading);
}

void FOLLOW_holdlead(uint32_t untilTick) {
    follow.leadHeldUntil = untilTick;
}

void FOLLOW_compute(CameraKey& key) {
    const FollowPreset& preset = followPresetOf(follow.kind);
    // A cut must raise its flags first, because the step, the target, the eye and the angles below
    // all read them.
    if (RPLREC_playedcut()) followflags.set(FollowFlag::Jump, FollowFlag::ResetTarget);
    const int32_t step = RPL_playing() ? FOLLOW_replaystep() : FOLLOW_step();

    FOLLOW_smoothtarget();
    FOLLOW_moveeye(preset.eye, step);

    const Vec3 ballTarget = FOLLOW_balltarget();
    // The aim may lie ahead of the player, but the limits go by the ball itself, so a change of
    // lead does not switch zones.
    CameraAngles wanted = FOLLOW_angles(follow.eye, FOLLOW_lookpoint(preset, ballTarget));
    wanted.heading = FOLLOW_clampheading(wanted.heading, rangeAt(preset.heading, ballTarget));
    wanted.pitch = FOLLOW_clamppitch(wanted.pitch, rangeAt(preset.pitch, ballTarget));
    FOLLOW_highwide(preset, ballTarget, wanted);
    turnTowards(preset, wanted, step);

    key.eye = follow.eye;
    setAngles(key, follow.angles);
    // Cleared last, since both the eye and the angles have to see them. FOLLOW_smoothtarget clears
    // ResetTarget itself.
    followflags.clear(FollowFlag::NewKind, FollowFlag::Jump);
}

// The still frame of the replay view counts as played back: the cameras look at the ball that is drawn, not at the
// live one, which the stoppage has moved since.
const MatchPlayer* FOLLOW_player() {
    return RPLREC_showsrecorded() ? nullptr : ball.holder;
}

Vec3 FOLLOW_balltarget() {
    return RPLREC_showsrecorded() ? RPL_balltarget() : ball.position;
}

void FOLLOW_smoothtarget() {
    const Vec3 ballTarget = FOLLOW_balltarget();
    // Half the gap closes per call, whatever the step: from 0 towards 100 the target goes 50, 75,
    // 87.
    follow.target = followflags.has(FollowFlag::ResetTarget) ? ballTarget : halfWay(follow.target, ballTarget);
    followflags.clear(FollowFlag::ResetTarget);
}

Vec3 FOLLOW_gettarget() {
    return follow.target;
}

int32_t FOLLOW_step() {
    return matchclock.stepticks * kFixedOne;
}

int32_t FOLLOW_replaystep() {
    const ReplayClock now = RPL_clockparts();
    // The clock is stored even on a fresh start, so that the next call measures from this frame. A
    // second call in the same frame would measure no time.
    const ReplayClock before = std::exchange(follow.replayClock, now);
    if (startsAfresh()) return 0;
    // Absolute differences keep the step from going negative when the replay runs backwards.
    return std::abs(now.ticks - before.ticks) * kFixedOne + std::abs(now.fraction - before.fraction);
}

CameraAngles FOLLOW_anglesraw(const Vec3& eye, const Vec3& point) {
    const Vec3 away = eye - point;
    return {fixatan2(away.x, away.z), fixatan2(away.y, vectorlength(away.x, away.z))};
}

CameraAngles FOLLOW_angles(const Vec3& eye, const Vec3& point) {
    const CameraAngles raw = FOLLOW_anglesraw(eye, point);
    // Turns the bearing of the eye into the direction in which it looks. From x 1700 and height
    // 650, a ball at the origin gives heading 16384 and, looking down, a pitch of about 61700.
    return {withinTurn(kCameraHalfTurn - raw.heading), withinTurn(-raw.pitch)};
}

int32_t FOLLOW_anglediff(int32_t first, int32_t second) {
    const auto [low, high] = std::minmax(first, second);
    // Expects angles within one turn. 500 and 65000 lie 1036 apart across 0; the short way is
    // taken only when one is in the first quarter and the other in the last.
    return low < kCameraQuarterTurn && high > kCameraThreeQuarterTurn ? kCameraTurn - (high - low) : high - low;
}

int32_t FOLLOW_clamppitch(int32_t angle, AngleRange range) {
    if (range.low > range.high) return clampAcrossZero(angle, range);
    // Below a half turn the camera looks up, which is past the high end although the number is
    // small. With 60500 to 60900 a pitch of 300 must give 60900, where a plain clamp would give
    // 60500.
    return angle < kCameraHalfTurn ? range.high : std::clamp(angle, range.low, range.high);
}

int32_t FOLLOW_clampheading(int32_t angle, AngleRange range) {
    return range.low > range.high ? clampAcrossZero(angle, range) : std::clamp(angle, range.low, range.high);
}

int32_t FOLLOW_smoothangle(int32_t current, int32_t target, int32_t& velocity, int32_t divisor, int32_t step) {
    int32_t way = target - current;
    if (way == 0) return target;
    // Takes the short way round: from 65000 to 500 is 1036 forwards, not 64500 back.
    if (std::abs(way) >= kCameraHalfTurn) way += way > 0 ? -kCameraTurn : kCameraTurn;
    // Whole-number division leaves a dead zone: with divisor 50 a camera at rest stays put until
    // the target is 100 units off.
    velocity = (way / divisor + velocity) / 2;
    const int32_t move = timesStep(velocity, step);
    // The limit prevents overshooting. A velocity that still points the other way passes through,
    // so a reversal is eased too.
    return withinTurn(current + (way > 0 ? std::min(move, way) : std::max(move, way)));
}
