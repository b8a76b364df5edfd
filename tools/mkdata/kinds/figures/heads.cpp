/*
 * Paints heads, unrolled into a square, from marks listed in a text file. The marks under a
 * heading are read in order, and each pixel passes through all of them in that order, so a later
 * mark covers or shades what earlier ones left. Pixels are turned into an angle round the head and
 * a height by headAngleAt(), which undoes the mapping that the head's mesh uses, so a mark lands
 * at its angle on the model. Faces start from skin, while hair and beards start from an empty
 * paint to be laid over them.
 */
#include "tools/mkdata/kinds/figures/heads.h"

#include <algorithm>
#include <cmath>

#include "game/data/player_info.h"
#include "lib/cmn/core/text_format.h"
#include "tools/mkdata/kinds/figures/lofts.h"

namespace mkdata::figures {
namespace {

constexpr std::string_view kSource = "figures/heads.txt";
// Seven points at this distance reach from 0 at the front to 180 at the back; both sides share
// them.
constexpr double kDegreesPerHairlinePoint = 30;
constexpr size_t kHairlinePoints = 7;

// The names in readMark() must keep the order of these two enums, since the index of a name is
// cast to the value.
enum class MarkKind { Oval, Tone, Hairline };
enum class Grain { Smooth, Strands, Curls, Locks };

struct Mark {
    MarkKind kind;
    Paint paint;  // of a tone, only the change of shade
    Grain grain = Grain::Smooth;
    // For a hairline, its height at each point; else the angle and height of the centre, then the
    // half width and half height.
    std::vector<double> measures;
};

using Marks = std::vector<Mark>;

struct LayerSet {
    std::string_view heading;
    std::string_view prefix;
    int count;
};
// The last hair style and the last kind of facial hair are none at all.
constexpr std::array<LayerSet, 3> kLayerSets = {
    {{"face", "fa", kFaceCount}, {"hair", "hr", kHairStyleCount - 1}, {"beard", "fh", kFacialHairCount - 1}}};

Mark readMark(const SourceLine& line) {
    constexpr std::array<std::string_view, 3> kKinds = {"oval", "tone", "hairline"};
    constexpr std::array<std::string_view, 4> kGrains = {"smooth", "strands", "curls", "locks"};
    constexpr std::array<std::string_view, 4> kRampNames = {"skin", "hair", "lips", "grey"};
    constexpr std::array kRamps = {RampSkin, RampHair, RampLips, RampGrey};
    Mark mark = {static_cast<MarkKind>(choose(line.words[0], kKinds, line.where))};
    // A tone has no ramp or grain word, so its measures start one word earlier.
    const size_t first = mark.kind == MarkKind::Tone ? 2 : 3;
    for (size_t index = 0; index < (mark.kind == MarkKind::Hairline ? kHairlinePoints : 4); ++index) {
        mark.measures.push_back(numberAt(line, first + index));
    }
    if (mark.kind == MarkKind::Oval) {
        mark.paint = {kRamps[choose(line.words[1], kRampNames, line.where)], numberAt(line, 2)};
    } else {
        mark.paint = {RampHair, numberAt(line, 1)};
    }
    if (mark.kind == MarkKind::Hairline) mark.grain = static_cast<Grain>(choose(line.words[2], kGrains, line.where));
    return mark;
}

// Adds those under one heading.
void readMarks(Sources& sources, const std::vector<std::string>& heading, Marks& marks) {
    const std::vector<SourceLine> lines = sources.lines(kSource);
    // The heading must match word for word. Its marks end at the next line of two words or fewer,
    // which is how another heading is told from a mark.
    auto line = std::ranges::find(lines, heading, &SourceLine::words);
    if (line == lines.end()) fail(sources.locate(kSource), "there is no ", heading.front(), " ", heading.back());
    while (++line != lines.end() && line->words.size() > 2) marks.push_back(readMark(*line));
}

double grainAt(Grain grain, double angle, double height) {
    switch (grain) {
        case Grain::Strands: return 1.3 * std::sin(angle * 0.55 + height * 0.1) + 0.9 * std::sin(angle * 0.23 + 1);
        case Grain::Curls: return 2.2 * std::sin(angle * 0.45 + 2 * std::sin(height * 0.7)) * std::sin(height * 1.3);
        case Grain::Locks: return 3.5 * std::sin(angle * 0.36) + std::sin(height * 1.6);
        default: return 0.6 * std::sin(angle * 0.7 + height);
    }
}

void applyHairline(const Mark& mark, double angle, double height, Paint& paint) {
    // An angle of 75 gives 2.5, halfway between points 2 and 3. The limit of 5.999 keeps point + 1
    // within the seven heights at 180 degrees.
    const double place = std::min(std::abs(angle) / kDegreesPerHairlinePoint, kHairlinePoints - 1.001);
    const auto point = static_cast<size_t>(place);
    const double grain = grainAt(mark.grain, angle, height);
    // The grain that shades the hair also shifts its edge, so the hairline is ragged to match the
    // strands.
    const double above =
        height - std::lerp(mark.measures[point], mark.measures[point + 1], place - point) + 0.4 * grain;
    if (above < 0) return;
    paint = {RampHair, mark.paint.shade + grain + 2.5 * softSpot((height - 457) / 12) - 2.5 * softSpot(above / 4)};
}

void apply(const Mark& mark, double angle, double height, Paint& paint) {
    if (mark.kind == MarkKind::Hairline) return applyHairline(mark, angle, height, paint);
    const std::vector<double>& oval = mark.measures;
    // The distance is 1 on the oval's rim. Taking the angle without its sign puts a mark at 40
    // degrees on both sides of the head.
    const double distance = std::hypot((std::abs(angle) - oval[0]) / oval[2], (height - oval[1]) / oval[3]);
    if (mark.kind == MarkKind::Tone) {
        paint.shade += mark.paint.shade * softSpot(distance / 1.3);
    } else if (distance < 1) {
        paint = mark.paint;
    }
}

IndexedImage paintHead(const Marks& marks, int side, bool onSkin) {
    return paintPicture(side, side, [&](double u, double v) {
        const double angle = headAngleAt(u);
        const double height = std::lerp(kHeadHeights.top, kHeadHeights.bottom, v);
        Paint paint = onSkin ? Paint{RampSkin, 10 + 1.8 * softSpot(angle / 130)} : Paint{};
        for (const Mark& mark : marks) apply(mark, angle, height, paint);
        return paint;
    });
}

}  // namespace

std::vector<Shape> headLayers(Sources& sources, int side, const Palette& table) {
    std::vector<Shape> shapes;
    for (const LayerSet& set : kLayerSets) {
        const bool isFace = &set == kLayerSets.begin();
        for (int number = 0; number < set.count; ++number) {
            Marks marks;
            // The common marks go first, so that a face's own can cover them.
            if (isFace) readMarks(sources, {"all"}, marks);
            readMarks(sources, {std::string(set.heading), std::to_string(number)}, marks);
            shapes.push_back(
                indexedShape(formattext("%s%.2d", set.prefix, number), paintHead(marks, side, isFace), table));
        }
    }
    return shapes;
}

IndexedImage distantHead(Sources& sources, int side) {
    Marks marks;
    readMarks(sources, {"all"}, marks);
    readMarks(sources, {"hair", "0"}, marks);
    return paintHead(marks, side, true);
}

}  // namespace mkdata::figures
