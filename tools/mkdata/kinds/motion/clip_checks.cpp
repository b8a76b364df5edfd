/*
 * Stops the build when a clip, or the chain of rows that follows it, breaks a rule of the match.
 * checkClip tests the script's times first, because the later tests count frames from them, then
 * compares neighbouring frames for the ball's speed and for hanging in the air, and last measures
 * the gap at the contact. checkFollowOns walks the move table instead, so the rows it can reach
 * must be filled in before the call.
 */
#include "tools/mkdata/kinds/motion/clip_checks.h"

namespace mkdata::motion {
namespace {

constexpr int kShortestClip = 16;
constexpr int kLeastTicksAfterRelease = 8;  // or a long step, or the hand-over, could lose the event
constexpr double kFurthestFromBall = 12;
constexpr double kAirborneHips = 80;
constexpr double kLeastStoredMove = 1.0 / kClipUnitsPerPitchUnit;

// The actions that play these rows end them themselves.
constexpr std::array kEndlessRows = {MoveId::HurtFaceDown,   MoveId::HurtOnBack,   MoveId::HurtOnSide,
                                     MoveId::WallStance,     MoveId::WallBrace,    MoveId::WallFidgetStart,
                                     MoveId::WallFidgetLoop, MoveId::WallFidgetEnd};

template <typename... Pieces>
void require(bool holds, const ClipScript& script, const Pieces&... problem) {
    if (!holds) fail(script.where, script.title(), " ", problem...);
}

void checkTimes(const ClipScript& script) {
    // A time that the script leaves unset is -1, so negative values pass.
    for (const int time : {script.action, script.release, script.duration}) {
        require(time < 0 || time % kTicksPerFrame == 0, script, "has an odd time, which falls between frames");
    }
    // A window opens 4 ticks before its action, so an action at 2 would put the contact at -2 and
    // is refused here.
    require(script.timing == Timing::None || script.contactTime() >= 0, script, "has its contact before its start");
    require(script.timing != Timing::Carry || script.release > script.action, script, "lets go before it has the ball");
    require(script.duration >= kShortestClip, script, "lasts under ", kShortestClip, " ticks");
    // A strike at 20 needs a length of 28 or more. Where endNearTime gives -1 this asks for just
    // 7, which the shortest length already covers.
    require(script.duration >= script.endNearTime() + kLeastTicksAfterRelease, script, "ends under ",
            kLeastTicksAfterRelease, " ticks after it lets the ball go");
}

void checkStep(const ClipScript& script, const AnimatedFrame& from, const AnimatedFrame& to, int tick) {
    // Both ends of the step must lie in the carrying span, so a jump of the ball into the contact
    // or after the release isn't measured.
    if (script.carrying().holds(tick - kTicksPerFrame) && script.carrying().holds(tick)) {
        const Vector speed = glm::abs(to.ball - from.ball) / double{kTicksPerFrame};
        require(std::max(speed.x, speed.z) <= kFastestCarryAcross && speed.y <= kFastestCarryUp, script,
                "carries the ball too fast at tick ", tick);
    }
    // The match reads a player's height only while his root moves.
    if (from.body.joints[BonePelvis].y > kAirborneHips) {
        require(glm::distance(from.root, to.root) > 1.5 * kLeastStoredMove, script, "hangs in the air at tick ", tick);
    }
}

}  // namespace

void checkClip(const ClipScript& script, const std::vector<AnimatedFrame>& frames) {
    checkTimes(script);
    for (size_t frame = 1; frame < frames.size(); ++frame) {
        checkStep(script, frames[frame - 1], frames[frame], static_cast<int>(frame) * kTicksPerFrame);
    }
    if (script.hasAction() && script.timing != Timing::Carry && script.timing != Timing::Reach) {
        // checkTimes has made the action a whole number of frames, so the division loses nothing.
        const AnimatedFrame& contact = frames[script.action / kTicksPerFrame];
        const double miss = glm::distance(strikerOf(contact.body, script.striker), contact.ball);
        require(miss <= kFurthestFromBall, script, "misses the ball by ", std::lround(miss));
    }
}

void checkFollowOns(const ClipScript& script, const std::vector<MoveRow>& rows) {
    for (const MoveId move : script.rows) {
        if (std::ranges::count(kEndlessRows, move) > 0) continue;
        const MoveRow* row = &rows[static_cast<size_t>(move)];
        // The count of steps ends the walk if rows that don't loop lead round in a ring.
        for (int steps = 0; steps < kMoveRowCount && !(row->flags & kMoveLooping); ++steps) {
            row = &rows[static_cast<size_t>(row->followOn)];
        }
        require(row->flags & kMoveCycle, script, "never leads back to a gait");
    }
}

}  // namespace mkdata::motion
