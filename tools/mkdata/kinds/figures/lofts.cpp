/*
 * Builds body parts as tubes of triangles from rings listed in text lines. loftBody() has
 * readLofts() pick the rings and side counts for one model, tubeOf() join neighbouring rings and
 * place the pictures, and addToPart() work out the outward directions and merge the tube into its
 * named part. Limbs are described for the right, and a pair is added again, mirrored, for the
 * left. headAngleAt() is the inverse of the head's mapping in acrossPicture(), so the two must
 * change together.
 */
#include "tools/mkdata/kinds/figures/lofts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/present/pipeline/formats/model_file.h"
#include "tools/mkdata/kinds/figures/ramps.h"

namespace mkdata::figures {
namespace {

// In the order of Surface, as the index of a name is cast to it. The back of the shirt has heights
// below but no name, because tubeOf() chooses it by angle.
constexpr std::array<std::string_view, 12> kSurfaceNames = {"shirt", "hips", "shorts", "sleeve", "arm",  "leg",
                                                            "sock",  "boot", "hand",   "glove",  "head", "shadow"};
// The heights at the top and bottom edge of each picture. A shirt corner at 322.5 lies halfway
// from 395 to 250 and gets v = 0.5.
constexpr std::array<HeightRange, 13> kSurfaceHeights = {{
    {395, 250},
    {250, 172},
    {250, 172},
    {390, 330},
    {330, 241},
    {173, 98},
    {98, 24},
    {24, 0},
    {243, 202},
    {248, 198},
    kHeadHeights,
    {462, 0},
    {395, 250},
}};

constexpr std::array<std::string_view, 9> kBoneNames = {"pelvis",  "torso", "neck", "head", "arm",
                                                        "forearm", "thigh", "shin", "foot"};
constexpr std::array<Bone, kBoneNames.size()> kRightBones = {BonePelvis,     BoneTorso,         BoneNeck,
                                                             BoneHead,       BoneRightUpperArm, BoneRightForearm,
                                                             BoneRightThigh, BoneRightShin,     BoneRightFoot};

constexpr double kShirtHalfWidth = 45;
constexpr double kHeel = -15;
constexpr double kToe = 45;
// Being below 1, it gives the front of the head more of the picture: the 60 degrees round the nose
// take about 28% of the width instead of 17%.
constexpr double kFaceMagnification = 0.72;  // the power to which the angle is raised
constexpr double kChestRoundness = 0.8;      // below 1, a ring is squarer than an ellipse

struct Ring {
    Vec3f centre;
    // Reaches from the centre, so the width is half the full one. The nose is added at the very
    // front alone.
    double width, front, back, nose;
    std::vector<Bone> bones;
    // Covers the band from this ring down to the next.
    Surface surface;
};

struct Loft {
    std::string part;
    bool pair = false;
    int sides = 0;
    std::vector<Ring> rings;
};

Ring readRing(const SourceLine& line) {
    constexpr size_t kBoneWord = 8;
    if (line.words.size() <= kBoneWord + 1) fail(line.where, "the line is too short");
    const auto length = [&](size_t word) { return static_cast<float>(numberAt(line, word)); };
    Ring ring = {.centre = {length(2), length(3), length(4)},
                 .width = length(5),
                 .front = length(6),
                 .back = length(7),
                 .nose = line.words.size() > kBoneWord + 2 ? length(kBoneWord + 2) : 0,
                 .surface = static_cast<Surface>(choose(line.words[kBoneWord + 1], kSurfaceNames, line.where))};
    const std::string_view bones = line.words[kBoneWord];
    // Two bones are written with a plus, as in torso+neck; without one, the first substr takes the
    // whole word.
    const size_t plus = bones.find('+');
    ring.bones.push_back(kRightBones[choose(bones.substr(0, plus), kBoneNames, line.where)]);
    if (plus != bones.npos) ring.bones.push_back(kRightBones[choose(bones.substr(plus + 1), kBoneNames, line.where)]);
    return ring;
}

std::vector<Loft> readLofts(const std::vector<SourceLine>& source, int model) {
    constexpr std::array<std::string_view, 2> kCounts = {"single", "pair"};
    std::vector<Loft> lofts;
    for (const SourceLine& line : source) {
        if (line.words[0] == "loft") {
            // The line has a side count for each model, and 0 leaves the loft out of that one.
            const auto sides = static_cast<int>(numberAt(line, 3 + model));
            lofts.push_back({line.words[1], choose(line.words[2], kCounts, line.where) == 1, sides});
        } else if (line.words[0] != "ring" || lofts.empty()) {
            fail(line.where, "expected a loft or one of its rings");
        } else if (numberAt(line, 1) <= model) {
            lofts.back().rings.push_back(readRing(line));
        }
    }
    // Waits until the end, because a loft with no sides must still collect its rings, or they
    // would join the loft before it.
    std::erase_if(lofts, [](const Loft& loft) { return loft.sides <= 0 || loft.rings.empty(); });
    return lofts;
}

// The seam lies where it is least seen: behind a head, and else on the left, which is the inside of a right limb.
double angleOf(const Loft& loft, double side) {
    return (loft.rings.front().surface == Surface::Head ? -180 : -90) + 360 * side / loft.sides;
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

BodyVertex vertexOn(const Loft& loft, const Ring& ring, int side) {
    const double angle = radians(angleOf(loft, side));
    const bool boxy = ring.surface == Surface::ShirtFront || ring.surface == Surface::Hips;
    const auto bend = [boxy](double value) {
        // Pushes the corners of a ring outwards: at 45 degrees both sine and cosine grow from 0.71
        // to 0.76, while the points at the front and sides stay put.
        return std::copysign(std::pow(std::abs(value), boxy ? kChestRoundness : 1), value);
    };
    // Few sides cut a lot off the circle, so they get some of it back.
    const double bulk = loft.sides < 6 ? 1 / std::sqrt(std::cos(std::numbers::pi / loft.sides)) : 1;
    const double across = bend(std::sin(angle)) * bulk;
    const double along = bend(std::cos(angle)) * bulk;
    const double reach = along > 0 ? ring.front + (angle == 0 ? ring.nose : 0) : ring.back;
    return {ring.centre + Vec3f{static_cast<float>(across * ring.width), 0, static_cast<float>(along * reach)},
            {},
            ring.bones};
}

double acrossPicture(Surface surface, const Loft& loft, double side, const Vec3f& position) {
    const double angle = angleOf(loft, side);
    switch (surface) {
        case Surface::ShirtFront:
        case Surface::ShirtBack: return 0.5 + position.x / (2 * kShirtHalfWidth);
        // Front and back share the left half of the picture: both middles, at 0 and 180 degrees,
        // give 0.25, and the sides, at 90, give 0.5.
        case Surface::Hips: return 0.5 - std::abs(std::asin(std::cos(radians(angle)))) / radians(360);
        case Surface::Boot: return (position.z - kHeel) / (kToe - kHeel);
        // Runs from 1 at -180 degrees through 0.5 at the front to 0 at 180; an angle of 90 gives
        // about 0.2.
        case Surface::Head: return 0.5 - std::copysign(std::pow(std::abs(angle) / 180, kFaceMagnification), angle) / 2;
        default: return side / loft.sides;
    }
}

BodyPart tubeOf(const Loft& loft) {
    BodyPart tube;
    std::vector<int> firstVertices;
    for (const Ring& ring : loft.rings) {
        firstVertices.push_back(static_cast<int>(tube.vertices.size()));
        // A ring without width closes the tube with a single vertex.
        for (int side = 0; side < (ring.width == 0 ? 1 : loft.sides); ++side)
            tube.vertices.push_back(vertexOn(loft, ring, side));
    }
    for (size_t upper = 0, lower = 1; lower < loft.rings.size(); upper = lower++) {
        for (int side = 0; side < loft.sides; ++side) {
            Surface surface = loft.rings[upper].surface;
            // Angles run from -90 to 270, so the sides whose middle is past 90 are the back.
            if (surface == Surface::ShirtFront && angleOf(loft, side + 0.5) > 90) surface = Surface::ShirtBack;
            const auto corner = [&](size_t ring, int at) {
                const bool closed = loft.rings[ring].width == 0;
                // The vertex wraps round but the picture does not: with 8 sides, the end of the
                // last one is vertex 0 again, yet has u = 1, or the whole picture would be
                // squeezed into that side. At a closed ring, u is taken from the middle of the
                // side.
                const int vertex = firstVertices[ring] + (closed ? 0 : at % loft.sides);
                const Vec3f& position = tube.vertices[vertex].position;
                const auto [top, bottom] = kSurfaceHeights[static_cast<size_t>(surface)];
                return BodyCorner{
                    vertex, std::clamp(acrossPicture(surface, loft, closed ? side + 0.5 : at, position), 0.0, 1.0),
                    std::clamp((top - position.y) / (top - bottom), 0.0, 1.0)};
            };
            // The diagonals of the two sides mirror each other, or a face would be lopsided.
            std::array quad = {corner(upper, side), corner(lower, side), corner(lower, side + 1),
                               corner(upper, side + 1)};
            if (std::sin(radians(angleOf(loft, side + 0.5))) < 0) std::ranges::rotate(quad, quad.begin() + 1);
            for (const auto& corners : {std::array{quad[0], quad[1], quad[2]}, std::array{quad[2], quad[3], quad[0]}}) {
                // Where a ring is closed, two corners of the quad are one vertex, and one of its
                // triangles has no area.
                const bool flat = corners[0].vertex == corners[1].vertex || corners[1].vertex == corners[2].vertex ||
                                  corners[2].vertex == corners[0].vertex;
                if (!flat) tube.triangles.push_back({surface, corners});
            }
        }
    }
    return tube;
}

void findOutwards(BodyPart& part) {
    for (const BodyTriangle& triangle : part.triangles) {
        const auto at = [&](int corner) { return part.vertices[triangle.corners[corner].vertex].position; };
        // Left at its full length, which grows with the triangle's area, so large faces count for
        // more in the average.
        const Vec3f normal = veccross(at(1) - at(0), at(2) - at(0));
        for (const BodyCorner& corner : triangle.corners) {
            part.vertices[corner.vertex].outward = part.vertices[corner.vertex].outward + normal;
        }
    }
    for (BodyVertex& vertex : part.vertices) vertex.outward = vecnormalise(vertex.outward);
}

BodyPart mirrored(BodyPart part) {
    for (BodyVertex& vertex : part.vertices) {
        vertex.position.x = -vertex.position.x;
        for (Bone& bone : vertex.bones) bone = kSkeleton[bone].mirror;
    }
    // Mirroring turns the triangles inside out, and swapping two corners turns them back. It must
    // come before findOutwards(), which goes by the order of the corners.
    for (BodyTriangle& triangle : part.triangles) std::swap(triangle.corners[1], triangle.corners[2]);
    return part;
}

void addToPart(std::vector<BodyPart>& parts, std::string name, std::string_view side, BodyPart piece) {
    if (const size_t mark = name.find('%'); mark != name.npos) name.replace(mark, 1, side);
    // Shortened before the search, so that a later loft with the same long name finds the part.
    name = name.substr(0, kModelMaxNameLength);
    auto part = std::ranges::find(parts, name, &BodyPart::name);
    if (part == parts.end()) part = parts.insert(part, {name});
    // Done on the piece by itself, so shading is not smoothed across to other pieces of the part.
    findOutwards(piece);
    mergeInto(*part, piece);
}

}  // namespace

double headAngleAt(double u) {
    return std::copysign(std::pow(std::abs(1 - 2 * u), 1 / kFaceMagnification), 0.5 - u) * 180;
}

void mergeInto(BodyPart& whole, const BodyPart& piece) {
    for (BodyTriangle triangle : piece.triangles) {
        // Counts the vertices already there, so the piece's own may be appended only after this
        // loop.
        for (BodyCorner& corner : triangle.corners) corner.vertex += static_cast<int>(whole.vertices.size());
        whole.triangles.push_back(triangle);
    }
    whole.vertices.insert(whole.vertices.end(), piece.vertices.begin(), piece.vertices.end());
}

std::vector<BodyPart> loftBody(const std::vector<SourceLine>& source, int model) {
    std::vector<BodyPart> parts;
    for (const Loft& loft : readLofts(source, model)) {
        const BodyPart tube = tubeOf(loft);
        addToPart(parts, loft.part, "right", tube);
        // With no % in its name, a pair puts both sides into the same part.
        if (loft.pair) addToPart(parts, loft.part, "left", mirrored(tube));
    }
    return parts;
}

}  // namespace mkdata::figures
