// The grass: mown stripes across the pitch, as one tile for the software renderer and as patches on a lit model for a
// 3D card, where it is also worn and has a rougher surround.
#include <algorithm>
#include <cmath>

#include "tools/mkdata/core/random.h"
#include "tools/mkdata/kinds/ground/ground_art.h"

namespace mkdata {
namespace {

constexpr int kTurfSide = 64;
constexpr int kMeanIndex = 1;
constexpr IndexRange kTurfColours = {2, 12};

constexpr int kPatchSide = 128;
constexpr IndexRange kPatchColours = {0, 127};
constexpr int kPatchCells = 2;

// Patches are counted from the centre spot, and their edges fall on the lines.
constexpr int kColumnsToTouchline = 4;
constexpr int kRowsToGoalLine = 6;
constexpr int kColumnsToEdge = 10;
constexpr int kRowsToEdge = 13;
constexpr int kRowsInPart = 7;
constexpr float kPatchWidth = 19.663f / kColumnsToTouchline;
constexpr float kPatchLength = 27.296f / kRowsToGoalLine;

// Smooth values of -1 to 1 that repeat with the picture. Places are shares of its side.
class Noise {
public:
    Noise(std::string_view purpose, int steps) {
        Random random(purpose, steps);
        lattice_ = Raster<double>::painted(steps, steps, [&](int, int) { return random.uniform(-1, 1); });
    }

    double at(double x, double y) const {
        const int steps = lattice_.width;
        const auto column = static_cast<int>(x * steps);
        const auto row = static_cast<int>(y * steps);
        const auto along = [&](int line) {
            return std::lerp(lattice_.at(column % steps, line % steps), lattice_.at((column + 1) % steps, line % steps),
                             x * steps - column);
        };
        return std::lerp(along(row), along(row + 1), y * steps - row);
    }

private:
    Raster<double> lattice_;
};

// An ellipse of bare earth, in shares of a patch from its bottom left corner.
struct Wear {
    double y = 0;
    double width = 0;
    double length = 0;
};

constexpr Wear kGoalmouthWear = {0.3, 0.62, 0.3};
constexpr Wear kCentreWear = {0, 0.24, 0.26};

class GrassPainter {
public:
    GrassPainter(const Node& description, const Look& look)
        : earth_(look.colour(description["earth"])),
          flecks_(look.colour(description["flecks"])),
          cover_(description["cover"].number(0, 1)),
          roughness_(description["roughness"].number(0, 1)) {}

    Colour at(Colour ground, double x, double y, const Wear& wear = {}) const {
        const double mottle = 0.25 * broad_.at(x, y) + 0.4 * tufts_.at(x, y) + 0.35 * blades_.at(x, y);
        Colour colour = mix(ground, flecks_, std::clamp(cover_ + mottle * 0.9 - 0.25, 0.0, 0.6));
        if (wear.width > 0) {
            const double distance = std::hypot(x / wear.width, (1 - y - wear.y) / wear.length);
            colour = mix(colour, earth_, std::clamp((1 - distance) * (1.1 - 1.2 * mottle), 0.0, 0.8));
        }
        return shaded(colour, 1 + roughness_ * blades_.at(y, x));
    }

    Image patch(Colour ground, const Wear& wear = {}) const {
        return Image::painted(kPatchSide, kPatchSide,
                              [&](double x, double y) { return at(ground, x / kPatchSide, y / kPatchSide, wear); });
    }

private:
    Noise broad_{"grass", 8};
    Noise tufts_{"grass", 32};
    Noise blades_{"grass", 64};
    Colour earth_;
    Colour flecks_;
    double cover_;
    double roughness_;
};

// Nothing lights the tile, so it is as dark as the model's grass is on average.
Shape makeTurf(const GrassPainter& painter, Colour light, Colour dark) {
    constexpr double kAverageLight = 0.92;
    const Image image = Image::painted(kTurfSide, kTurfSide, [&](double x, double y) {
        return shaded(painter.at(x < kTurfSide / 2 ? light : dark, x / kTurfSide, y / kTurfSide), kAverageLight);
    });
    const Pictures tile = {{"turf", image}};
    Palette palette = sharedPalette(tile, kTurfColours);
    palette[kMeanIndex] = shrunk(image, kTurfSide).at(0, 0);
    // No texel uses these. They put darker grass into the match's palette, for the shadows that fall on it.
    int spare = kTurfColours.last;
    for (const double shade : {0.76, 0.6, 0.46}) {
        for (const Colour stripe : {light, dark}) palette[++spare] = shaded(stripe, kAverageLight * shade);
    }
    return indexedShapes(tile, palette, {kMeanIndex, kTurfColours.last}).front();
}

Colour floodlight(const Vec3f& point) {
    constexpr double kPoolRadius = 12.5;
    const auto pool = [&](double x, double z) {
        return std::exp(-std::pow(std::hypot(std::abs(point.x) - x, std::abs(point.z) - z) / kPoolRadius, 2));
    };
    return shaded(kWhite, std::min(0.68 + 0.34 * pool(9, 20) + 0.25 * pool(3, 0), 1.0));
}

Colour daylight(const Vec3f& point) {
    return shaded(kWhite, 0.95 + 0.05 * std::sin(point.x * 0.23 + point.z * 0.11) * std::cos(point.z * 0.17));
}

void addPatch(ModelBuilder& builder, int column, int row) {
    const auto corner = [](int x, int z) { return Vec3f{x * kPatchWidth, 0, z * kPatchLength}; };
    const Quad quad = {corner(column, row + 1), corner(column + 1, row + 1), corner(column + 1, row),
                       corner(column, row)};
    const int across = column < 0 ? -1 - column : column;
    const int along = row < 0 ? -1 - row : row;
    if (across >= kColumnsToTouchline || along >= kRowsToGoalLine) return builder.addQuad("edge", quad);

    const char stripe = row % 2 == 0 ? 'l' : 'd';
    const bool inGoalmouth = along == kRowsToGoalLine - 1;
    if (across > 0 || (along > 0 && !inGoalmouth)) return builder.addQuad(concat("mow", stripe), quad);

    // One picture serves all four patches, mirrored so that its bottom left corner is on the worn spot.
    PictureArea area;
    if (column < 0) std::swap(area.left, area.right);
    if ((row < 0) != inGoalmouth) std::swap(area.bottom, area.top);
    builder.addQuad(concat(inGoalmouth ? "gol" : "cen", stripe), quad, area);
}

}  // namespace

Grass makeGrass(const Node& description, const Look& look) {
    description.allowOnly({"light", "dark", "surround", "earth", "flecks", "cover", "roughness"});
    const GrassPainter painter(description, look);
    const Colour light = look.colour(description["light"]);
    const Colour dark = look.colour(description["dark"]);

    Pictures patches = {{"edge", painter.patch(look.colour(description["surround"]))}};
    for (const auto& [stripe, colour] : {std::pair{'l', light}, {'d', dark}}) {
        patches.push_back({concat("mow", stripe), painter.patch(colour)});
        patches.push_back({concat("gol", stripe), painter.patch(colour, kGoalmouthWear)});
        patches.push_back({concat("cen", stripe), painter.patch(colour, kCentreWear)});
    }
    const Shapes shapes = indexedShapes(patches, sharedPalette(patches, kPatchColours), kPatchColours);
    return {makeTurf(painter, light, dark), inCells(shapes, kGroundCellSide, kPatchCells)};
}

ModelDescription makePitchModel(bool floodlit) {
    ModelBuilder builder;
    for (int row = -kRowsToEdge; row < kRowsToEdge; ++row) {
        if ((row + kRowsToEdge) % kRowsInPart == 0) builder.beginPart("grass", floodlit ? floodlight : daylight);
        for (int column = -kColumnsToEdge; column < kColumnsToEdge; ++column) addPatch(builder, column, row);
    }
    return builder.model();
}

}  // namespace mkdata
