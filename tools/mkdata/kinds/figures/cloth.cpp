/*
 * Reads the patterns of shirts, shorts and socks, and works out the colour ramp and shade of any
 * point on cloth, skin, gloves and boots. A pattern is a stack of layers over a plain first
 * colour: covers and coversSleeve say whether a layer reaches a point, and topColour takes the
 * last one that does. The painters map a picture's u and v to the garment, add that colour to the
 * garment's first ramp, and compute light and folds separately. The printed digits are drawn as
 * text with cairo instead, then reduced to ink, outline and ground.
 */
#include "tools/mkdata/kinds/figures/cloth.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ranges>

#include "tools/mkdata/picture/canvas.h"

namespace mkdata::figures {
namespace {

// The index of a name is cast to LayerKind, so both lists must have the same order.
constexpr std::array<std::string_view, 20> kLayerNames = {
    "stripes", "hoops", "checks", "diamonds", "slants", "band",   "bar",   "bars",    "yoke",  "chevron",
    "zigzag",  "sash",  "half",   "quarters", "split",  "collar", "vneck", "sleeves", "cuffs", "armstripes"};

constexpr double kShirtTallness = 3.2;  // its length over its half width
constexpr double kSleeveLength = 0.42;  // of the shirt's

// Reads a word such as "hoops=2,5,0.5": the kind, the colour counted from 1, then up to two sizes.
// Here the layer gets colour 1, as colours are stored from 0, and the sizes 5 and 0.5. Sizes left
// out keep their defaults.
Layer readLayer(std::string_view text, int colours, const Location& where) {
    const size_t equals = text.find('=');
    Layer layer = {static_cast<LayerKind>(choose(text.substr(0, equals), kLayerNames, where))};
    std::vector<double> numbers;
    for (const auto word : std::views::split(text.substr(equals + 1), ',')) {
        numbers.push_back(parseNumber({word.begin(), word.end()}, where));
    }
    if (numbers.empty() || numbers.size() > 1 + layer.sizes.size() || numbers[0] < 1 || numbers[0] > colours) {
        fail(where, "\"", text, "\" needs a colour from 1 to ", colours, " and at most two sizes");
    }
    layer.colour = static_cast<int>(numbers[0]) - 1;
    std::copy(numbers.begin() + 1, numbers.end(), layer.sizes.begin());
    return layer;
}

// From the nearest whole number, 0 to 0.5.
double offWhole(double value) {
    // For 2.7 this is 0.3. Compared with half a width, it makes a band around every whole number,
    // which is how the repeated patterns are built.
    return std::abs(value - std::round(value));
}

bool isOdd(double value) {
    // Rounding down keeps the alternation going across zero: -0.5 is in cell -1, which is odd.
    // Plain truncation would put -0.5 and 0.5 in the same cell and make it twice as wide.
    return (static_cast<int>(std::floor(value)) & 1) != 0;
}

bool within(double value, double middle, double width) {
    // The width is the full one, and its sign is ignored because a sash uses the sign for its
    // direction.
    return std::abs(value - middle) < std::abs(width) / 2;
}

// `neck` is how far the neckline dips.
bool covers(const Layer& layer, double x, double y, double neck) {
    const auto [first, second] = layer.sizes;
    // x runs from -1 to 1 and y from 0 to 1 down the shirt. This puts the height in half widths
    // too, so that checks come out square.
    const double down = y * kShirtTallness;
    switch (layer.kind) {
        using enum LayerKind;
        // The first size is the number of stripes, the second their share of the width. With 4 and
        // 0.5, stripes 0.25 wide are centred on x = -0.75, -0.25, 0.25 and 0.75, and the middle
        // stays uncovered.
        case Stripes: return offWhole(x * first / 2 + 0.5) < second / 2;
        // The limit keeps the shoulders plain, where the hoop around y = 0 would otherwise show.
        case Hoops: return offWhole(y * first) < second / 2 && y > 0.1;
        case Checks: return isOdd(x * first) != isOdd(down * first);
        case Diamonds: return offWhole(x * first / 2) + offWhole(down * first / 3) < 0.5;
        case Slants: return offWhole((x + down) * first / 3) < second / 2;
        case Band: return within(y, first, second);
        case Bar: return within(x, first, second);
        case Bars: return within(std::abs(x), first, second);
        case Yoke: return y < first;
        case Chevron: return within(y, first - 0.26 * std::abs(x), second);
        case Zigzag: return within(y, first + 0.2 * (offWhole(x * 2) - 0.25), second);
        // With sizes 0.2 and 0, the middle runs from y = -0.02 at x = 1 to 1.02 at x = -1. A first
        // size of -0.2 leans the other way, and the second moves the sash up or down.
        case Sash: return within(y, 0.5 + second - std::copysign(0.52, first) * x, first);
        case Half: return x < 0;
        case Quarters: return (x < 0) != (y < 0.5);
        case Split: return y > 0.5 + 0.52 * x;
        case Collar: return std::hypot(x / 0.52, y / (0.07 + neck / 2)) < 1;
        case VNeck: return std::abs(x) / 0.55 + y / (0.07 + neck * 1.3) < 1;
        // Layers made for sleeves do not show on the body, and so do not count in shareOfShirt
        // either.
        default: return false;
    }
}

bool coversSleeve(const Layer& layer, double round, double along) {
    switch (layer.kind) {
        case LayerKind::Sleeves: return true;
        case LayerKind::Cuffs: return along > 0.84;
        case LayerKind::ArmStripes: return within(std::abs(round), 0.11, 0.12);
        // Continues the body's yoke: the sleeve starts 0.04 down the shirt and is 0.42 of its
        // length. A yoke of 0.25 therefore covers the upper half of the sleeve.
        case LayerKind::Yoke: return along * kSleeveLength < layer.sizes[0] - 0.04;
        // Relies on the repeating patterns being the first kinds, up to Slants. They go on down
        // the sleeve at the shirt's own scale, while single bands, sashes and the like stop at the
        // body.
        default: return layer.kind <= LayerKind::Slants && covers(layer, round, 0.04 + along * kSleeveLength, 0);
    }
}

// Later layers lie on top of earlier ones, so the order of words in the source matters. Where none
// reaches, the colour is 0.
template <typename Test>
int topColour(const Pattern& pattern, Test isCovered) {
    int colour = 0;
    for (const Layer& layer : pattern.layers) {
        if (isCovered(layer)) colour = layer.colour;
    }
    return colour;
}

int colourAt(const Pattern& pattern, double x, double y, double neck = 0) {
    return topColour(pattern, [&](const Layer& layer) { return covers(layer, x, y, neck); });
}

// Light falls on the outer front of a limb, and its inner side is in the body's shade.
double limbShade(double u) {
    // Runs from 8.4 to 12.4, with the lightest line at u = 0.42. It is the same at u = 0 and u =
    // 1, so no seam shows where the picture closes around the limb.
    return 10.4 + 2 * std::cos(2 * std::numbers::pi * (u - 0.42));
}

// A crease along y = height + slope * x: dark in the fold, with a light ridge above it.
double crease(double x, double y, double height, double slope, double depth) {
    const double off = (y - height - slope * x) / 0.035;
    return depth * (0.5 * softSpot(off + 1.2) - softSpot(off));
}

double shirtShade(double x, double y, ShirtSide side) {
    const double out = std::abs(x);
    // The cube leaves the middle nearly even and darkens the sides: 0.45 is lost halfway out, but
    // 3.6 at the edge. This sets in gradually over the top quarter.
    double shade = kPlainShade + 0.3 - 3.6 * std::pow(out, 3) * std::min(1.0, y * 4) +
                   1.2 * softSpot((y - 0.08) / 0.2) - 2.2 * softSpot((y - 1) / 0.1) - 0.9 * y;
    const double flank = softSpot((out - 0.8) / 0.75);
    // The first two creases use the distance from the middle and so appear on both flanks. The
    // last uses x itself and crosses the whole shirt at a slant.
    shade += flank * (crease(out, y, 0.68, -0.3, 2) + crease(out, y, 0.88, -0.22, 2.2)) + crease(x, y, 0.84, 0.06, 1.2);
    if (side == ShirtSide::Front) return shade + softSpot(std::hypot((out - 0.4) / 0.45, (y - 0.27) / 0.16));
    return shade - 0.8 * softSpot(x / 0.14) * softSpot((y - 0.6) / 0.5);
}

// A shield centred on x = -0.42, y = 0.27. Its sides are straight down to 0.2 below the middle,
// then close to a fifth of the width at the tip.
bool isOnBadge(double x, double y, double size) {
    const double down = (y - 0.27) / (0.055 * size);
    return std::abs(down) < 1 && std::abs(x + 0.42) < 0.13 * size * std::min(1.0, 1.2 - down);
}

}  // namespace

std::vector<Pattern> readPatterns(Sources& sources, std::string_view kind, size_t count, int colours) {
    constexpr std::string_view kSource = "figures/kits.txt";
    std::vector<Pattern> patterns;
    for (const SourceLine& line : sources.lines(kSource)) {
        if (line.words[0] != kind) continue;
        // The patterns of a kind must be numbered from 0 without gaps, in the order of the file,
        // because callers use the index as the game's number. Lines of other kinds may lie
        // between.
        if (numberAt(line, 1) != static_cast<double>(patterns.size()))
            fail(line.where, "expected number ", patterns.size());
        Pattern& pattern = patterns.emplace_back(line.where);
        for (const std::string& word : std::span(line.words).subspan(2))
            pattern.layers.push_back(readLayer(word, colours, line.where));
    }
    if (patterns.size() != count) fail(sources.locate(kSource), "the game needs ", count, " of \"", kind, "\"");
    return patterns;
}

// Samples the middle of each cell of a 40 by 40 grid, from x = -0.975 to 0.975, with the neckline
// undipped. Badge and sleeves are not counted.
double shareOfShirt(const Pattern& pattern, int colour) {
    constexpr int kSide = 40;
    const auto colours = Raster<int>::painted(
        kSide, kSide, [&](int x, int y) { return colourAt(pattern, (2.0 * x + 1) / kSide - 1, (y + 0.5) / kSide); });
    return static_cast<double>(std::ranges::count(colours.pixels, colour)) / (kSide * kSide);
}

Paint paintShirt(const Pattern& pattern, ShirtSide side, double u, double v) {
    const bool front = side == ShirtSide::Front;
    // u = 0 is x = 1 on the front but -1 on the back. The two are seen from opposite sides, so a
    // half or a sash needs this to meet itself at the flanks.
    const double x = front ? 1 - 2 * u : 2 * u - 1;
    const double shade = shirtShade(x, v, side);
    // The opening of the neck and the badge are decided before the pattern, so no layer can cover
    // them. The badge is a smaller shield in the second colour on a larger one in the number's
    // colour.
    if (front && std::abs(x) / 0.3 + v / 0.09 < 1) return {RampShirt1, 3};
    if (front && isOnBadge(x, v, 1)) return {isOnBadge(x, v, 0.55) ? RampShirt2 : RampNumber, shade};
    // The ramps of the shirt's three colours must follow one another, as the colour is added to
    // the first.
    return {RampShirt1 + colourAt(pattern, x, v, front ? 0.12 : 0), shade};
}

Paint paintSleeve(const Pattern& pattern, double u, double v) {
    const int colour = topColour(pattern, [&](const Layer& layer) { return coversSleeve(layer, 2 * u - 1, v); });
    return {RampShirt1 + colour, limbShade(u) + 1.8 * softSpot(v / 0.4) + crease(u, v * 0.4, 0.16, 0.15, 1.2)};
}

// Uses the shirt's layers with u stretched over -1 to 1, so a kind made for sleeves has no effect
// here.
Paint paintShorts(const Pattern& pattern, double u, double v) {
    const double folds = 0.7 * v * std::sin(u * 34 + v * 3);
    return {RampShorts1 + colourAt(pattern, 2 * u - 1, v), limbShade(u) + 0.5 + folds - 2.5 * softSpot(v / 0.12)};
}

Paint paintSock(const Pattern& pattern, double u, double v) {
    return {RampSocks1 + colourAt(pattern, 2 * u - 1, v), limbShade(u) + 0.6 - v - 2 * softSpot((v - 0.27) / 0.05)};
}

Paint paintArm(double u, double v) {
    return {RampSkin,
            limbShade(u) - 3 * softSpot(v / 0.12) - softSpot((v - 0.3) / 0.1) + 0.6 * softSpot((v - 0.52) / 0.2)};
}

Paint paintLeg(double u, double v) {
    const double kneecap = softSpot(std::hypot((u - 0.25) / 0.16, (v - 0.72) / 0.14));
    return {RampSkin, limbShade(u) - 4 * softSpot(v / 0.22) + 1.5 * kneecap - 1.5 * softSpot((v - 0.92) / 0.1)};
}

Paint paintHand(double u, double v) {
    // Beyond v = 0.55, dark lines at every eighth of u separate the fingers.
    return {RampSkin, limbShade(u) - (v > 0.55 ? 2.5 * softSpot(offWhole(u * 8) / 0.3) : 0)};
}

Paint paintGlove(double u, double v) {
    if (v < 0.2) return {RampGrey, 2};
    const bool onBack = within(u, 0.5, 0.3) && within(v, 0.42, 0.25);
    // The glove borrows the hand's shade, fingers included, and is a little lighter.
    return {onBack ? RampAccent : RampGloves, paintHand(u, v).shade + 0.8};
}

Paint paintBoot(double u, double v) {
    if (v > 0.9) return {RampGrey, 4};
    // The stripe leans: at v = 0.4 it covers u from 0.32 to 0.48. The sole, tested first, cuts it
    // off at 0.9.
    if (within(u + 0.25 * v, 0.5, 0.16) && v > 0.36) return {RampAccent, 11};
    return {RampGrey, 1.2 + 1.6 * softSpot((u - 0.8) / 0.25) + softSpot(v / 0.3)};
}

IndexedImage paintDigit(int digit, int width, int height, bool outlined) {
    constexpr int kOversampling = 4;
    constexpr double kDigitHeightOfEm = 0.73;
    // An outlined digit needs a free pixel on every side for its outline; the smallest needs
    // hardly any room.
    const double margin = outlined ? 1.5 : 0.3;
    const TextStyle style = {.face = Typeface::Heading, .size = 100, .align = Align::Centre};
    Canvas canvas(width * kOversampling, height * kOversampling);
    // The width of "0" sets the scale for every digit, so a "1" stays narrow instead of being
    // stretched to fill its picture.
    const double across = (width - margin) * kOversampling / canvas.textWidth("0", style);
    const double down = (height - 2 * margin) * kOversampling / (style.size * kDigitHeightOfEm);
    // Moves the origin to the middle of the baseline before scaling, so that the scale does not
    // affect the margin. At high detail the digit is 26 of 29 rows high and stands 1.5 above the
    // bottom.
    cairo_translate(canvas.cairo(), width * kOversampling / 2.0, (height - margin) * kOversampling);
    cairo_scale(canvas.cairo(), across, down);
    canvas.text({}, std::to_string(digit), style);

    const Image cover = shrunk(canvas.image(), kOversampling);
    // Pixels outside the picture count as no ink, which lets the outline test look beyond the
    // edges.
    const auto isInk = [&](int x, int y) { return cover.contains(x, y) && cover.at(x, y).alpha >= kLeastVisibleAlpha; };
    return IndexedImage::painted(width, height, [&](int x, int y) {
        if (isInk(x, y)) return indexOf({RampNumber, kPlainShade + 1});
        // Only the four direct neighbours count, so the outline is one pixel wide and leaves
        // corners open.
        const bool beside = isInk(x - 1, y) || isInk(x + 1, y) || isInk(x, y - 1) || isInk(x, y + 1);
        return indexOf(outlined && beside ? Paint{RampNumberOutline} : Paint{});
    });
}

}  // namespace mkdata::figures
