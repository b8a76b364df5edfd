// The scene's small pictures: markers, radar, shadows, netting, the ball and the snowflakes. In software all are
// painted in one short list of colours, which the match takes into its palette.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/present/ground/goal_shape.h"
#include "tools/mkdata/kinds/ground/ground_art.h"

namespace mkdata {
namespace {

constexpr int kCellCount = 2;
constexpr int kMarkerKinds = 5;
constexpr int kRampShades = 16;
constexpr int kBallSide = 32;
constexpr int kRollPhases = 4;
constexpr int kFlakeCellSide = 32;
// One cell of 32 pixels has to take all five: side by side they need 8 + 6 + 5 + 4 + 3 = 26.
constexpr int kFlakeSides[] = {8, 6, 5, 4, 3};

constexpr std::string_view kNetting[] = {"ball", "net2", "net3"};
// The radar's pitch is not among them: a darkened board behind it would still outshine its dots.
constexpr std::string_view kDarkening[] = {"bsha", "lshd", "mshd"};
constexpr std::string_view kTinted[] = {"sa00", "sb00"};  // on a 3D card, so they are white there
constexpr std::pair<std::string_view, std::string_view> kFaintShadows[] = {{"lshd", "lsh2"}, {"mshd", "msh2"}};

bool isAmong(std::span<const std::string_view> names, std::string_view name) {
    return std::ranges::count(names, name) > 0;
}

struct SceneColours {
    Palette palette;
    IndexRange indices;
};

// Twelve dark patches on a white ball. It looks the same after a third of a turn about the z axis.
Colour leatherAt(const Vec3f& direction) {
    constexpr float kGolden = std::numbers::phi_v<float>;
    // A cosine: a patch reaches about 21 degrees from its middle.
    constexpr float kPatchEdge = 0.935f;
    // Lays the z axis along the diagonal (1, 1, 1), about which the patches repeat every 120
    // degrees. `paintBall` relies on that to close its loop.
    const Vec3f point = vecnormalise({1, -1, 0}) * direction.x + vecnormalise({1, 1, -2}) * direction.y +
                        vecnormalise({1, 1, 1}) * direction.z;
    // The patch centres come in mirrored sets of four, such as (0, ±1, ±golden), so folding the
    // point into the positive octant leaves three to test instead of twelve.
    const Vec3f folded = {std::abs(point.x), std::abs(point.y), std::abs(point.z)};
    for (const Vec3f& patch : {Vec3f{0, 1, kGolden}, Vec3f{1, kGolden, 0}, Vec3f{kGolden, 0, 1}}) {
        if (vecdot(folded, vecnormalise(patch)) > kPatchEdge) return Colour::fromRgb(0x13284F);
    }
    return kWhite;
}

// The dark rim keeps it visible on snow.
Image paintBall(const Vec3f& axle, int phase) {
    constexpr int kSamples = 4;
    constexpr float kRadius = kBallSide * kSamples / 2.0f;
    constexpr float kRim = 0.9f;
    // Four phases share a third of a turn: 0, 30, 60 and 90 degrees. The next would be 120, which
    // looks like phase 0, so the frames loop without a jump.
    const float turn = 2 * std::numbers::pi_v<float> / 3 * static_cast<float>(phase) / kRollPhases;
    // The axle must be horizontal and of length 1. Otherwise `first`, `second` and the axle are
    // not perpendicular unit vectors, and the patches are distorted.
    const Vec3f level = veccross({0, 1, 0}, axle);
    const Vec3f first = level * std::cos(turn) + Vec3f{.y = std::sin(turn)};
    const Vec3f second = veccross(axle, first);
    const Vec3f toLight = vecnormalise({-0.35f, 0.65f, 0.7f});
    const auto paint = [&](float column, float row) {
        const float x = (column + 0.5f) / kRadius - 1;
        const float y = 1 - (row + 0.5f) / kRadius;
        const float distance = std::hypot(x, y);
        if (distance >= 1) return kClear;
        const Vec3f normal = {x, y, std::sqrt(1 - distance * distance)};
        const double light = std::min(0.68 + 0.45 * vecdot(normal, toLight), 1.0) * (distance > kRim ? 0.6 : 1);
        // The pattern is looked up in the ball's own axes, with the axle as z, while the light is
        // worked out from the unturned normal and so stays in place as the ball rolls.
        return shaded(leatherAt({vecdot(normal, first), vecdot(normal, second), vecdot(normal, axle)}), light);
    };
    return shrunk(Image::painted(kBallSide * kSamples, kBallSide * kSamples, paint), kSamples);
}

// Rolling across the view, along it and diagonally.
Pictures paintBallFrames() {
    Pictures frames;
    for (const Vec3f& axle : {Vec3f{0, 0, 1}, Vec3f{1, 0, 0}, vecnormalise({1, 0, 1})}) {
        // The number is the count of frames so far: the first axle gives `bl00` to `bl03`, the
        // second `bl04` to `bl07` and the diagonal one `bl08` to `bl11`.
        for (int phase = 0; phase < kRollPhases; ++phase)
            frames.push_back({numberedName("bl", static_cast<int>(frames.size())), paintBall(axle, phase)});
    }
    return frames;
}

Pictures paintFlakes() {
    Pictures flakes;
    for (const int side : kFlakeSides) {
        Canvas canvas(side, side);
        canvas.fillCircle({side / 2.0, side / 2.0}, side * 0.42, kWhite);
        flakes.push_back({numberedName("", static_cast<int>(flakes.size())), canvas.image()});
    }
    return flakes;
}

Pictures readPictures(Sources& sources, std::span<const Node> markerColours, bool forDriver) {
    const auto markersIn = [&](const std::string& colour) {
        return readSheet(sources, "ground/markers.svg", {{"marker", colour}});
    };
    const Pictures white = markersIn("#ffffff");
    Pictures pictures;
    for (int kind = 0; kind < kMarkerKinds; ++kind) {
        const Pictures markers = markersIn(markerColours[kind].text());
        for (size_t index = 0; index < markers.size(); ++index) {
            const std::string name = numberedName(markers[index].name, kind);
            // Both readings are of one sheet with another colour filled in, so an index means the
            // same marker in each. A name is the stem and the kind, and thus only kind 0 of `sa`
            // and `sb` turns white.
            const Picture& marker = forDriver && isAmong(kTinted, name) ? white[index] : markers[index];
            pictures.push_back({name, marker.image, marker.where});
        }
    }
    std::ranges::move(readSheet(sources, "ground/props.svg"), std::back_inserter(pictures));
    // Only the names and the size of the ball's frames go in here, to hold their places. The
    // painted frames are handed over separately, as `ball`.
    for (const Picture& frame : paintBallFrames()) pictures.push_back({frame.name, Image(kBallSide, kBallSide)});
    return pictures;
}

uint8_t nettingIndex(Colour pixel) {
    // Rounds alpha to the nearest level. Alpha 0 gives 0, which is transparent; alpha 255 would
    // give `kNettingLevels` and is capped one lower, so the last index in use is
    // `kFirstNettingIndex + kNettingLevels - 2`.
    const int eighths = std::min((pixel.alpha * kNettingLevels + 127) / 255, kNettingLevels - 1);
    return eighths == 0 ? kTransparentIndex : kFirstNettingIndex + eighths - 1;
}

// Translucent black becomes the code that darkens what is underneath.
bool darkens(Colour pixel) {
    constexpr int kFaintest = 48;
    constexpr int kBrightest = 56;
    return pixel.alpha >= kFaintest && std::max({pixel.red, pixel.green, pixel.blue}) <= kBrightest;
}

Shape softwareShape(const Picture& picture, const SceneColours& colours) {
    Shape shape = indexedShapes({picture}, colours.palette, colours.indices).front();
    // The special codes overwrite the ordinary indices pixel by pixel, which needs the shape to
    // keep the image's size and pixel order. In a darkening picture, a pixel that fails `darkens`,
    // such as one of alpha 47, keeps its ordinary index.
    for (size_t index = 0; index < picture.image.pixels.size(); ++index) {
        const Colour pixel = picture.image.pixels[index];
        if (isAmong(kNetting, picture.name)) shape.pixels[index] = nettingIndex(pixel);
        if (isAmong(kDarkening, picture.name) && darkens(pixel)) shape.pixels[index] = kShadeIndex;
    }
    return shape;
}

// The game gives a team's dot its colour: each pixel is a shade of the kit's ramp, by its index or as a grey of "cidx".
Shapes radarDots(bool forDriver) {
    constexpr int kSide = 8;
    constexpr uint8_t kRimShade = 3;
    constexpr uint8_t kFaceShade = 12;
    const IndexedImage dot = IndexedImage::painted(kSide, kSide, [](int x, int y) {
        // Measured from the middle of the pixel: (0, 3) lies 3.5 out and is clear, (1, 3) lies 2.5
        // out and is rim, (2, 3) lies 1.6 out and is face.
        const double distance = std::hypot(x + 0.5 - kSide / 2, y + 0.5 - kSide / 2);
        return distance > 3 ? kTransparentIndex : distance > 2.3 ? kRimShade : kFaceShade;
    });
    const IndexedImage shades =
        IndexedImage::painted(kRampShades, 1, [](int x, int) { return static_cast<uint8_t>(x); });
    Palette greys = blankPalette();
    fillRamp(greys, {0, kRampShades - 1}, kBlack, kWhite);

    Shapes shapes;
    for (const auto& [name, image] : {std::pair{"rpl0", dot}, {"rpl1", dot}, {"cidx", shades}}) {
        shapes.push_back(forDriver ? trueColourShape(name, expand(image, greys), ShapeType::Argb4444)
                                   : indexedShape(name, image, greys));
    }
    return shapes;
}

Image fainter(Image shadow) {
    // Alpha 200 becomes 80; the colour itself is left as it is.
    for (Colour& pixel : shadow.pixels) pixel.alpha = static_cast<uint8_t>(pixel.alpha * 2 / 5);
    return shadow;
}

// A faint shadow lies on top of its dark one, and the game uploads one of the two.
Shapes arrange(Shapes shapes, const Pictures& pictures, bool forDriver) {
    std::ranges::move(radarDots(forDriver), std::back_inserter(shapes));
    // Packing comes before the faint copies are made, so that a copy inherits the place of its
    // dark shadow instead of being given one of its own.
    shapes = inCells(std::move(shapes), kGroundCellSide, kCellCount);
    for (const auto& [darkName, faintName] : kFaintShadows) {
        const auto dark = std::ranges::find(pictures, darkName, &Picture::name);
        if (dark == pictures.end()) fail({}, "ground/props.svg lacks the picture \"", darkName, "\"");
        // Shapes and pictures run in step, because the radar's dots were appended behind them;
        // anything put in front would shift the index to a wrong shape. In software the copy keeps
        // the dark pixels, and only its name differs.
        Shape faint = shapes[dark - pictures.begin()];
        faint.name = faintName;
        if (forDriver) faint.pixels = trueColourShape(faint.name, fainter(dark->image), faint.type).pixels;
        shapes.push_back(std::move(faint));
    }
    return shapes;
}

}  // namespace

SmallPictures makeSmallPictures(Sources& sources) {
    const Node description = sources.toml("ground/props.toml");
    const std::vector<Colour> listed = readColours(description["colours"], Look(sources));
    // Both ends of the range count: 12 listed colours would take the indices 0 to 11.
    const SceneColours colours = {paletteOf(listed), {0, static_cast<int>(listed.size()) - 1}};
    const std::span<const Node> markerColours = description["markers"].items(kMarkerKinds);

    const Pictures forSoftware = readPictures(sources, markerColours, false);
    const Pictures forDriver = readPictures(sources, markerColours, true);
    Shapes software;
    for (const Picture& picture : forSoftware) software.push_back(softwareShape(picture, colours));

    return {.software = arrange(std::move(software), forSoftware, false),
            .driver = arrange(translucentShapes(forDriver), forDriver, true),
            .ball = indexedShapes(paintBallFrames(), colours.palette, colours.indices),
            .flakes = inCells(indexedShapes(paintFlakes(), colours.palette, colours.indices), kFlakeCellSide, 1),
            .goalShadow = translucentShapes(readSheet(sources, "ground/goal_shadow.svg"))};
}

}  // namespace mkdata
