// Draws each built clip as a strip of figures, posed by the game's own code. The marks on the grass are fixed to it, so
// a planted foot keeps its place among them; the left limbs are the paler ones.
#include <cmath>
#include <functional>

#include "game/match/ball/ball_state.h"
#include "game/match/motion/motion_frames.h"
#include "game/match/motion/motion_library.h"
#include "game/match/motion/motion_pose.h"
#include "lib/cmn/core/fixed_point.h"
#include "lib/cmn/file/big_archive.h"
#include "tools/mkdata/core/sheets.h"
#include "tools/mkdata/kinds/motion/build_motion.h"
#include "tools/mkdata/kinds/motion/clip_script.h"
#include "tools/mkdata/picture/canvas.h"

namespace mkdata {
namespace motion {
namespace {

constexpr int kFiguresInStrip = 10;
constexpr int kCellWidth = 92;
constexpr int kStripWidth = kFiguresInStrip * kCellWidth + 40;
constexpr int kStripHeight = 150;
constexpr int kGrassDepth = 14;
constexpr int kStripsAcross = 2;
constexpr size_t kStripsInSheet = 18;
constexpr double kScale = 0.8;
constexpr double kMarkSpacing = 24;

// Degrees round from behind the figure.
constexpr double kSideView = 80;
constexpr double kFrontView = 170;
constexpr double kCornerView = 130;

constexpr Colour kSky = Colour::fromRgb(0x14203A);
constexpr Colour kGrass = Colour::fromRgb(0x24663A);
constexpr Colour kShirt = Colour::fromRgb(0xD8452F);
constexpr Colour kShorts = Colour::fromRgb(0x5B82D6);
constexpr Colour kSkin = Colour::fromRgb(0xD9A070);
constexpr Colour kAccent = Colour::fromRgb(0xFFD23C);

struct Stroke {
    Vector from, to;
    double width;
    Colour colour;
};

Vector toVector(const Vec3& fixed) {
    return Vector(fixed.x, fixed.y, fixed.z) / double{kFixedOne};
}

std::vector<Stroke> figureStrokes(const BoneMatrices& matrices) {
    const auto at = [&](int bone, const Vec3& offset = {}) {
        return toVector(matrices[bone].translation + MO_rotatevector(toFixed(offset), matrices[bone]));
    };
    std::vector<Stroke> strokes = {
        {at(BonePelvis), at(BoneTorso), 14, kShorts},
        {at(BoneTorso, {3, 0, 0}), at(BoneTorso, {18, 0, 0}), 16, kShirt},
        {at(BoneLeftUpperArm), at(BoneRightUpperArm), 8, kShirt},
        {at(BoneNeck), at(BoneHead), 5, kSkin},
        {at(BoneHead, {2, 0, 0}), at(BoneHead, {kHeadLength - 5, 0, 0}), 11, kSkin},
        {at(BoneHead, {3, 5, 0}), at(BoneHead, {2, 7, 0}), 3, kSkin},
    };
    for (const Side side : kSides) {
        const int arm = side == Left ? BoneLeftUpperArm : BoneRightUpperArm;
        const int leg = side == Left ? BoneLeftThigh : BoneRightThigh;
        const auto tinted = [side](Colour colour) { return side == Left ? mix(colour, kWhite, 0.5) : colour; };
        strokes.push_back({at(arm), at(arm + 1), 6.5, tinted(kShirt)});
        strokes.push_back({at(arm + 1), at(arm + 2, {kHandLength - 2, 0, 0}), 4.5, tinted(kSkin)});
        strokes.push_back({at(leg), at(leg + 1), 9, tinted(kShorts)});
        strokes.push_back({at(leg + 1), at(leg + 2), 6, tinted(kSkin)});
        strokes.push_back({at(leg + 2, {2, 2, 0}), at(leg + 2, {2, 2 - kFootLength, 0}), 4, tinted(kShirt)});
    }
    return strokes;
}

// Shows the clip from where its movement is plainest.
double viewFor(const ClipScript& script) {
    if (std::abs(script.ball.x) > std::abs(script.ball.z) || std::abs(script.direction) == 90) return kFrontView;
    return script.hasAction() || script.entrySpeed.value_or(0) > 1 ? kSideView : kCornerView;
}

void drawFigure(Canvas& canvas, std::vector<Stroke> strokes, const Vector& root, double view, Point ground) {
    const Rotation toCamera = yawed(view);
    const auto project = [&](const Vector& point) {
        const Vector seen = toCamera * (point - root);
        return Point{ground.x + seen.x * kScale, ground.y - seen.y * kScale};
    };
    const double reach = kCellWidth / kScale / 2;
    const double along = (toCamera * root).x;
    for (double mark = std::ceil((along - reach) / kMarkSpacing) * kMarkSpacing; mark < along + reach;
         mark += kMarkSpacing) {
        const double x = ground.x + (mark - along) * kScale;
        canvas.line({x, ground.y}, {x, ground.y + 3}, kWhite.withAlpha(120));
    }
    std::ranges::sort(strokes, std::greater(),
                      [&](const Stroke& stroke) { return (toCamera * (stroke.from + stroke.to)).z; });
    for (const Stroke& stroke : strokes) {
        canvas.line(project(stroke.from), project(stroke.to), stroke.colour, stroke.width * kScale);
        for (const Vector& end : {stroke.from, stroke.to})
            canvas.fillCircle(project(end), stroke.width * kScale / 2, stroke.colour);
    }
}

// Spread over the clip, with the action among them.
std::vector<int> ticksToShow(const ClipScript& script) {
    std::vector<int> ticks;
    for (int figure = 0; figure < kFiguresInStrip; ++figure)
        ticks.push_back(script.duration * figure / (kFiguresInStrip - 1));
    if (script.hasAction()) {
        *std::ranges::min_element(ticks, {}, [&](int tick) { return std::abs(tick - script.action); }) = script.action;
    }
    return ticks;
}

void drawStrip(Canvas& canvas, const ClipScript& script, const MotionEntry& clip, MotionPose pose, Point corner) {
    Point ground{corner.x + kCellWidth * 0.7, corner.y + kStripHeight - kGrassDepth};
    canvas.fillBox({corner.x + 4, ground.y, kStripWidth - 8, kGrassDepth}, kGrass);
    canvas.text({corner.x + 6, corner.y + 14}, script.title(), {.size = 13, .colour = kAccent});
    for (const int tick : ticksToShow(script)) {
        const int32_t frameTime = tick / 2 * kMotionFrameTime;
        BoneMatrices matrices;
        MO_poseclip(clip, {}, frameTime, false, 0, matrices, pose);
        std::vector<Stroke> strokes = figureStrokes(matrices);
        if (script.carrying().holds(tick) || (script.hasAction() && std::abs(tick - script.action) <= 4)) {
            const Vector ball =
                toVector(MO_ballpointat(clip, frameTime, false)) - kUp * double{kClipBallLift - kBallRadius};
            strokes.push_back({ball, ball, 2 * kBallRadius, kWhite});
        }
        drawFigure(canvas, strokes, flat(toVector(MO_rootoffset(clip, frameTime, false))), viewFor(script), ground);
        canvas.text({ground.x, ground.y + kGrassDepth - 1}, std::to_string(tick / 2 * 2),
                    {.size = 10, .colour = tick == script.action ? kAccent : kWhite, .align = Align::Centre});
        ground.x += kCellWidth;
    }
}

MotionEntry loadClip(const Bytes& archive, std::string_view name) {
    MotionEntry entry = makeMotionEntry(name);
    if (!MO_bindclip(entry, locatebigentrybynamequiet(archive, name)))
        fail({}, "the built clip ", name, " is unreadable");
    return entry;
}

Bytes drawSheet(std::span<const ClipScript> clips, const Bytes& archive) {
    MotionPose rest{};
    MotionRing ring;
    MO_sample(loadClip(archive, kRestMotionName), 0, false, 0, rest, ring);

    const int rows = (static_cast<int>(clips.size()) + kStripsAcross - 1) / kStripsAcross;
    Canvas canvas(kStripsAcross * kStripWidth, rows * kStripHeight, kSky);
    for (int strip = 0; strip < std::ssize(clips); ++strip) {
        const Point corner{1.0 * (strip % kStripsAcross * kStripWidth), 1.0 * (strip / kStripsAcross * kStripHeight)};
        drawStrip(canvas, clips[strip], loadClip(archive, clips[strip].name), rest, corner);
    }
    return canvas.png();
}

}  // namespace
}  // namespace motion

void drawMotionSheets(Sheets& sheets) {
    const Bytes archive = sheets.read(kMotionArchivePath);
    for (const motion::ClipGroup& group : motion::readMotionScripts(sheets.sources).groups) {
        std::span<const motion::ClipScript> left = group.clips;
        for (int page = 1; !left.empty(); ++page) {
            const size_t count = std::min(left.size(), motion::kStripsInSheet);
            sheets.save(concat(group.name, "_", page), motion::drawSheet(left.first(count), archive));
            left = left.subspan(count);
        }
    }
}

}  // namespace mkdata
