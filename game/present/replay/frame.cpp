/*
 * Takes a snapshot of the match into a replay frame, and turns the displayed frame back into
 * positions and poses. RPLFRAME_fill reads the live ball, teams and referee. RPLFRAME_positions
 * and RPLFRAME_pose work from what RPLREC_displayed gives: a frame, the next one and the fraction
 * between them. Both sides share one figure numbering, which keeps a figure's place and pose
 * together. Player sizes and the camera's heading are not in the frame and are read live.
 */
#include "game/present/replay/frame.h"

#include <algorithm>
#include <cstdlib>

#include "game/match/ball/vector_ops.h"
#include "game/match/motion/motion_pose.h"
#include "game/match/rules/foul.h"
#include "game/present/camera/camera.h"
#include "game/present/replay/recorder.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

constexpr int32_t kFarthestStored = 32000;
// Lies beyond kFarthestStored, so a position that fits cannot be mistaken for it.
constexpr int16_t kOutOfSight = 32016;

constexpr int kNibbleBits = 4;
constexpr int kNetStateNibble = 2;
constexpr int kNetPartNibble = 3;

// Only ORs the bits in, so `nibbles` must start at zero. Counts of 11 and 10, a net state of 1 and
// a net part of 2 give 0x21AB.
void putNibble(ReplayFrame& frame, int nibble, int32_t value) {
    frame.nibbles |= (value & 0xF) << nibble * kNibbleBits;
}

int32_t nibbleOf(const ReplayFrame& frame, int nibble) {
    return frame.nibbles >> nibble * kNibbleBits & 0xF;
}

void recordFigure(ReplayFrame& frame, int figure, const PlayerMover& mover) {
    const Vec3 position = toWhole(mover.fixedPos);
    // If either x or z is too far, both are replaced: a plain cast to 16 bits could wrap and show
    // him somewhere else.
    const bool fits = std::abs(position.x) <= kFarthestStored && std::abs(position.z) <= kFarthestStored;
    frame.figures[figure] = {fits ? static_cast<int16_t>(position.x) : kOutOfSight, static_cast<int16_t>(position.y),
                             fits ? static_cast<int16_t>(position.z) : kOutOfSight,
                             static_cast<int16_t>(mover.reportedFacing)};
    frame.poses[figure] = POSE_pack(mover.anim ? mover.anim->channel : nullptr);
}

// The product can pass 32 bits, so it is widened. The shift rounds down: half of 3 gives 1, half
// of -3 gives -2.
int32_t shareOf(int32_t change, int32_t fraction) {
    return static_cast<int32_t>(int64_t{change} * fraction >> 16);
}

Vec3 between(const Vec3& from, const Vec3& to, int32_t fraction) {
    const Vec3 change = to - from;
    return from + Vec3{shareOf(change.x, fraction), shareOf(change.y, fraction), shareOf(change.z, fraction)};
}

// From a facing of 1000 to one of 24 the wrapped difference is 48, so halfway gives 1024; the sum
// is not wrapped again.
ShownFigure shownFigure(const DisplayedFrame& shown, int figure) {
    const FrameFigure& from = shown.frame.figures[figure];
    const FrameFigure& to = shown.next.figures[figure];
    // The facing turns the short way round, or a player facing across the wrap would spin between two frames.
    return {between({from.x, from.y, from.z}, {to.x, to.y, to.z}, shown.fraction),
            from.facing + shareOf(wrapangle(to.facing - from.facing), shown.fraction)};
}

Vec3 ballBetween(const ReplayFrame& from, const ReplayFrame& to, int32_t fraction) {
    return between({from.ballX, from.ballY, from.ballZ}, {to.ballX, to.ballY, to.ballZ}, fraction);
}

int32_t sizeOfFigure(int figure) {
    if (figure == kRefereeFigure) return kFixedOne;
    const MatchPlayer* player = matchteams[figure / kPlayersPerTeam].players[figure % kPlayersPerTeam];
    return player && player->motionscale != 0 ? player->motionscale : kFixedOne;
}

}  // namespace

void RPLFRAME_fill(ReplayFrame& frame) {
    // Assigning a whole new frame clears the nibbles and the slots of absent players, which would
    // otherwise keep an earlier tick's values.
    frame = {.ballX = static_cast<int16_t>(ball.position.x),
             .ballY = static_cast<int16_t>(ball.position.y),
             .ballZ = static_cast<int16_t>(ball.position.z),
             .ballRow = static_cast<int16_t>(ball.rollframe),
             .ballHeading = static_cast<int16_t>(ball.heading),
             .clock = static_cast<int32_t>(matchclock.ticks)};
    putNibble(frame, kNetStateNibble, static_cast<int32_t>(ball.netstate));
    putNibble(frame, kNetPartNibble, static_cast<int32_t>(ball.netpart));
    for (int team = 0; team < kTeamCount; ++team) {
        putNibble(frame, team, matchteams[team].playerCount);
        // Each team starts at a fixed slot, so a short first team does not shift the second.
        int figure = team * kPlayersPerTeam;
        for (const MatchPlayer* player : matchteams[team].onPitch()) recordFigure(frame, figure++, player->mover);
    }
    recordFigure(frame, kRefereeFigure, RULES_refereemover());
}

ShownPositions RPLFRAME_positions() {
    const DisplayedFrame shown = RPLREC_displayed();
    const ReplayFrame& frame = shown.frame;
    const SpriteView sprite =
        spriteviewframe(frame.ballRow, frame.ballHeading, MATCH_camera ? CAM_getheading(*MATCH_camera) : 0);
    ShownPositions positions{.referee = shownFigure(shown, kRefereeFigure),
                             .ball = ballBetween(frame, shown.next, shown.fraction),
                             .ballSprite = sprite.frame | (sprite.sideView ? kBallSpriteMirrored : 0),
                             .netState = static_cast<NetMode>(nibbleOf(frame, kNetStateNibble)),
                             .netPart = static_cast<NetPart>(nibbleOf(frame, kNetPartNibble))};
    for (int team = 0; team < kTeamCount; ++team) {
        // Four bits can hold up to 15, so the count is limited to keep the loop inside the arrays.
        positions.playerCounts[team] = std::min(nibbleOf(frame, team), kPlayersPerTeam);
        for (int number = 0; number < positions.playerCounts[team]; ++number) {
            positions.players[team][number] = shownFigure(shown, team * kPlayersPerTeam + number);
        }
    }
    return positions;
}

uint16_t RPLFRAME_pose(int figure, MotionState* state, MotionPose& pose, bool sampleOnly) {
    // A recorded motion that is not loaded leaves the pose alone, so it has to start from a usable
    // one.
    pose = MO_restpose();
    const DisplayedFrame shown = RPLREC_displayed();
    uint16_t tag = 0;
    if (!RPLREC_showsrecorded()) {
        tag = sampleOnly ? MO_samplestate(state, pose) : MO_pose(state, pose);
    } else if (shown.fraction == 0) {
        tag = POSE_unpack(shown.frame.poses[figure], pose, figure);
    } else {
        tag = POSE_unpackblend(shown.frame.poses[figure], shown.next.poses[figure], shown.fraction, pose, figure);
    }
    MO_scalebones(pose, sizeOfFigure(figure));
    return tag;
}

Vec3 RPL_balltarget() {
    if (!RPLREC_showsrecorded()) return {};
    const DisplayedFrame shown = RPLREC_displayed();
    // Once playback has met a cut, the target moves in whole frames only.
    return ballBetween(shown.frame, shown.next, RPLREC_playedcut() ? 0 : shown.fraction);
}
