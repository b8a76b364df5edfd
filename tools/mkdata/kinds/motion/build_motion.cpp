/*
 * Turns the motion scripts into two files, an archive of clips and a table of moves. The groups
 * are first flattened into one list, from which the table's rows are laid out and checked before
 * any clip is animated. Each script is then animated, checked and packed into 16-bit words, and
 * enters the archive and the table's list of motions in the same order. Both files are written
 * only after the last clip is built.
 */
#include "tools/mkdata/kinds/motion/build_motion.h"

#include "game/match/ball/ball_state.h"
#include "game/match/motion/motion_library.h"
#include "tools/mkdata/core/archive.h"
#include "tools/mkdata/kinds/motion/clip_checks.h"
#include "tools/mkdata/kinds/motion/clip_writer.h"

namespace mkdata {
namespace motion {
namespace {

// The hands follow the forearms, which leaves room in a frame for all the rest.
constexpr uint32_t kAnimatedBones = ((1 << kBoneCount) - 1) & ~(1 << BoneLeftHand | 1 << BoneRightHand);
constexpr uint16_t kMoveBlend = 4;
constexpr uint16_t kGaitBlend = 8;

// Rounds to the nearest clip unit; the scaled length has to fit in 16 bits.
int16_t storedLength(double length) {
    return static_cast<int16_t>(std::lround(length * kClipUnitsPerPitchUnit));
}

std::array<int16_t, 3> storedPoint(const Vector& point) {
    return {storedLength(point.x), storedLength(point.y), storedLength(point.z)};
}

MotionFrameHead storedHead(const AnimatedFrame& frame) {
    // Turned back into the player's own axes, so the phase is how far the right foot is ahead of
    // the left, and negative when it is behind. It is rounded to whole pitch units, not scaled
    // like the points.
    const Vector feetApart = yawed(-frame.turn) * (frame.body.joints[BoneRightFoot] - frame.body.joints[BoneLeftFoot]);
    // The root's offset takes its height from the pelvis, while the pelvis position among the
    // frame's words is measured from the root on the grass. The ball's centre is lowered by its
    // radius and raised by the clip's own lift.
    return {.tag = frame.tag,
            .turn = static_cast<int16_t>(std::lround(frame.turn / kDegreesPerDirection)),
            .phase = static_cast<int16_t>(std::lround(feetApart.z)),
            .rootOffset = storedPoint(frame.root + kUp * frame.body.joints[BonePelvis].y),
            .ballPoint = storedPoint(frame.ball + kUp * double{kClipBallLift - kBallRadius})};
}

// The game's matrices act on row vectors, so it stores the conjugate of the rotation from a bone to its parent.
Rotation storedRotation(const Body& body, int bone) {
    // A bone without a parent keeps its orientation in clip space; the others are stored relative
    // to their parent.
    const int parent = kSkeleton[bone].parent;
    return glm::conjugate(parent == kNoParentBone ? body.bones[bone]
                                                  : glm::inverse(body.bones[parent]) * body.bones[bone]);
}

std::vector<MotionFrame> storedFrames(const std::vector<AnimatedFrame>& frames) {
    std::vector<MotionFrame> stored;
    std::array<Rotation, kBoneCount> previous{};
    for (const AnimatedFrame& frame : frames) {
        stored.push_back({.head = storedHead(frame)});
        // The words start with three for the pelvis position, and four for each animated bone
        // follow in bone order. This must agree with the position and rotation masks that
        // buildClip gives to the writer.
        auto word =
            std::ranges::copy(storedPoint(frame.body.joints[BonePelvis] - frame.root), stored.back().words.begin()).out;
        for (int bone = 0; bone < kBoneCount; ++bone) {
            if (!(kAnimatedBones >> bone & 1)) continue;
            // Frames are interpolated component by component, so the sign must not flip between them.
            Rotation rotation = glm::normalize(storedRotation(frame.body, bone));
            if (glm::dot(rotation, previous[bone]) < 0) rotation = -rotation;
            // Kept after the sign is settled, so each frame is compared with what was really
            // stored before it.
            previous[bone] = rotation;
            for (const double component : {rotation.x, rotation.y, rotation.z, rotation.w}) {
                *word++ = static_cast<int16_t>(std::lround(component * kClipQuaternionOne));
            }
        }
    }
    return stored;
}

Bytes buildClip(const ClipScript& script) {
    const std::vector<AnimatedFrame> frames = animate(script);
    checkClip(script, frames);
    const int endNear = script.endNearTime();
    // A negative end-near time means there is none and is stored as 0; any other has the lead
    // added.
    return writeClip({.contactTime = static_cast<int16_t>(script.contactTime()),
                      .endTime = static_cast<int16_t>(endNear < 0 ? 0 : endNear + kClipEndNearLead),
                      .actionTime = static_cast<int16_t>(script.action),
                      .positionMask = 1 << BonePelvis,
                      .rotationMask = kAnimatedBones},
                     storedFrames(frames));
}

// Only a gait leaves out passing on the facing, because its facing follows the mover. Of the rest,
// a turn is the one that is not locked.
uint32_t flagsFor(PlayStyle play) {
    switch (play) {
        case PlayStyle::Gait: return kMoveLooping | kMoveCycle | kMoveFacingFollowsMover | kMoveMoverDriven;
        case PlayStyle::Loop: return kMoveLooping | kMovePassesOnFacing | kMoveLocked;
        case PlayStyle::Turn: return kMovePassesOnFacing;
        default: return kMovePassesOnFacing | kMoveLocked;
    }
}

// The twin plays the same clip mirrored, so it takes the last row and follow-on of the script and
// the opposite facing offset: 30 becomes -30. With a single follow-on, both rows share it.
MoveRow rowFor(const ClipScript& script, bool twin) {
    return {
        .id = twin ? script.rows.back() : script.rows.front(),
        .followOn = twin ? script.followOns.back() : script.followOns.front(),
        .facingOffset = static_cast<int16_t>(twin ? -script.facingOffset : script.facingOffset),
        .clipName = script.name,
        .blend = static_cast<uint16_t>(script.blend.value_or(script.play == PlayStyle::Gait ? kGaitBlend : kMoveBlend)),
        .continueBlend = kGaitBlend,
        .flags = flagsFor(script.play) | (twin ? kMoveMirrored : 0)};
}

std::vector<MoveRow> buildRows(const std::vector<ClipScript>& clips, const std::vector<MoveId>& spareRows,
                               const Location& spareList) {
    // An id of None marks a row as still free, both for the clash test and for the search for gaps
    // below.
    std::vector<MoveRow> rows(kMoveRowCount);
    const auto enter = [&rows](const MoveRow& row, const Location& where) {
        MoveRow& place = rows[static_cast<size_t>(row.id)];
        // A row can be filled once only, whether by a clip or by the spare list, so a move named
        // twice stops here with the place of the second.
        if (place.id != MoveId::None) fail(where, "row ", static_cast<int>(row.id), " already plays ", place.clipName);
        place = row;
    };
    for (const ClipScript& script : clips) {
        // The first row is the clip as scripted, and any after it is the twin.
        for (size_t row = 0; row < script.rows.size(); ++row) enter(rowFor(script, row > 0), script.where);
    }
    // Read after the clips have entered their rows, since spare rows borrow whatever clip the
    // standing move plays.
    const std::string standing = rows[static_cast<size_t>(MoveId::Stand)].clipName;
    for (const MoveId spare : spareRows) {
        enter({.id = spare,
               .clipName = standing,
               .blend = kMoveBlend,
               .continueBlend = kGaitBlend,
               .flags = kMovePassesOnFacing},
              spareList);
    }
    // With clashes already ruled out, this leaves every row filled exactly once.
    for (size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].id == MoveId::None) fail(spareList, "row ", row, " has no clip and is not spare");
    }
    // Waits for the full table, because a follow-on may lead to a row that a later clip fills.
    for (const ClipScript& script : clips) checkFollowOns(script, rows);
    return rows;
}

}  // namespace
}  // namespace motion

void buildMotion(Build& build) {
    const motion::MotionScripts scripts = motion::readMotionScripts(build.sources);
    std::vector<motion::ClipScript> clips;
    for (const motion::ClipGroup& group : scripts.groups)
        clips.insert(clips.end(), group.clips.begin(), group.clips.end());

    // A replay's empty pose record samples the first motion, so the rest pose comes first.
    MoveTableFile table{
        .rows = motion::buildRows(clips, scripts.spareRows, build.sources.locate("motion/spare_rows.txt")),
        .motions = {makeMotionEntry(kRestMotionName)}};
    Archive archive;
    // The rest clip goes first here too, so that the archive and the list of motions keep step.
    archive.add(std::string(kRestMotionName), motion::writeRestClip());
    for (const motion::ClipScript& script : clips) {
        archive.add(script.name, motion::buildClip(script), script.where);
        table.motions.push_back(makeMotionEntry(script.name));
    }
    build.output.write(kMotionArchivePath, archive.bytes());
    build.output.write(kMoveTablePath, writeMoveTableFile(table));
}

}  // namespace mkdata
