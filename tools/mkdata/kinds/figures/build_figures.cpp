// Everything that the players and the referee are drawn from. The game binds the models' texture coordinates once, so
// a picture of one name has the same size and place in every kit, and all styles of shorts or socks share theirs.
#include <functional>

#include "game/present/players/kits/kit_choice.h"
#include "lib/cmn/core/text_format.h"
#include "tools/mkdata/core/archive.h"
#include "tools/mkdata/kinds/figures/body_models.h"
#include "tools/mkdata/kinds/figures/cloth.h"
#include "tools/mkdata/kinds/figures/heads.h"
#include "tools/mkdata/picture/cells.h"

namespace mkdata {
namespace figures {
namespace {

constexpr int kPageCell = 128;

// A width of 0 means that the picture does not exist at that detail, and FigurePictures::add then
// skips it.
struct Place {
    int x, y, width, height;
};
// At high, medium and low detail. Each detail's names begin with its letter.
using Places = std::array<Place, 3>;
// Indexed like Places, so the letters and the three places must keep the same order.
constexpr std::string_view kDetailLetters = "hml";
constexpr size_t kLowDetail = 2;

// A kit fills the cells (0, 0), (1, 0) and (0, 1), skin has (2, 0), and all that is seen from afar lies in the square
// of 64 at (0, 256). The backs are copied into each player's own textures.
constexpr Places kShirtFronts = {{{0, 0, 64, 64}, {128, 0, 32, 32}, {0, 256, kLowShirtWidth, kLowShirtHeight}}};
// With no third place, the backs have no small picture of their own: from afar the back is the
// left half of "ljer".
constexpr Places kShirtBacks = {{{128, 128, 64, 64}, {192, 128, 32, 32}}};
constexpr Places kSleeves = {{{64, 0, 48, 32}, {160, 0, 24, 16}}};
constexpr Places kShorts = {{{0, 128, 64, 32}, {0, 192, 32, 16}, {0, 288, 24, 12}}};
constexpr Places kSocks = {{{64, 128, 32, 32}, {32, 192, 16, 16}, {24, 288, 8, 12}}};
constexpr Places kBoots = {{{96, 128, 32, 16}, {48, 192, 16, 8}, {32, 288, 8, 4}}};
constexpr Places kArms = {{{256, 0, 32, 32}, {256, 64, 16, 16}, {40, 288, 8, 12}}};
constexpr Places kLegs = {{{288, 0, 32, 32}, {272, 64, 16, 16}}};
constexpr Places kHands = {{{320, 0, 32, 16}, {288, 64, 16, 8}}};
constexpr Places kGloves = {{{352, 0, 32, 16}, {304, 64, 16, 8}}};
// Fits to the right of the small shirt, which ends at column 48. Shorts, socks, boots and skin
// share the row at 288, below the shirt's last row, 283.
constexpr Place kDistantHead = {48, 256, 16, 16};
constexpr Place kLowCell = {0, 256, 64, 64};
// The y is the row at which they are printed.
constexpr Places kDigits = {{{0, 14, 24, 29}, {0, 7, 12, 15}, {0, 5, 9, 11}}};

using Painter = std::function<Paint(double u, double v)>;

// A match names at most 550 pictures. The scenery keeps to 70 (the ground's data checks that), and each figure takes
// eight of its own, and one more for each shape of its kit and of the common file that lies in the low cell.
constexpr size_t kMatchPictures = 550;
constexpr size_t kSceneryPictures = 70;
constexpr size_t kFigureCount = 23;
constexpr size_t kPicturesOfEachFigure = 8;

// Counts a shape only if it lies wholly inside; touching the edge is allowed. The small skin at
// (40, 288), 8 by 12, ends at (48, 300) and counts.
size_t inLowCell(std::span<const Shape> shapes) {
    return std::ranges::count_if(shapes, [](const Shape& shape) {
        return shape.x >= kLowCell.x && shape.x + shape.width <= kLowCell.x + kLowCell.width && shape.y >= kLowCell.y &&
               shape.y + shape.height <= kLowCell.y + kLowCell.height;
    });
}

// The scenery leaves 480 pictures, or 20 for each of the 23 figures. Eight are taken already, so
// kit and common shapes in the low cell may come to 12 together: 23 * 20 + 70 is 530, but one more
// for each figure makes 553.
void checkPictureCount(size_t kitShapesInLowCell, size_t commonShapesInLowCell) {
    const size_t count = kFigureCount * (kPicturesOfEachFigure + kitShapesInLowCell + commonShapesInLowCell);
    if (count + kSceneryPictures > kMatchPictures) {
        fail({}, "the figures name ", count, " pictures in a match (", kitShapesInLowCell, " of each kit and ",
             commonShapesInLowCell, " of the common file in the low cell), and with the scenery's ", kSceneryPictures,
             " there is room for ", kMatchPictures);
    }
}

// Paints the kits, the skin and the common pictures with one ramp bank and one palette. Its
// methods change none of its members, which lets writeKits paint several kits at once.
class FigurePictures {
public:
    explicit FigurePictures(Build& build) : build_(build), bank_(build.sources), table_(bank_.samplePalette()) {}

    // Each returns how many of a file's shapes lie in the low cell.
    size_t writeKits(std::string_view kind, std::string_view prefix, int digits, size_t count) const;
    size_t writeSkin() const;
    void writeCommon() const;

private:
    Shape placed(std::string name, const IndexedImage& image, const Place& place) const;
    // One for each detail that has a place.
    void add(std::vector<Shape>& shapes, std::string_view name, const Places& places, const Painter& painter) const;
    std::vector<Shape> kitShapes(const Pattern& pattern) const;
    Bytes stylesFile(std::string_view kind, size_t count, std::string_view name, const Places& places,
                     Paint (*painter)(const Pattern&, double, double)) const;
    Bytes digitsFile(size_t detail) const;

    Build& build_;
    // Must stay before table_, which the constructor fills from it; members are initialised in the
    // order of their declaration.
    RampBank bank_;
    Palette table_;
};

// For pictures whose small version is painted separately, under another name but in the same
// place.
Places withoutLowDetail(Places places) {
    places[kLowDetail] = {};
    return places;
}

// Paints back, front and sleeves as one picture, split as placeInPicture expects. Rows up to 23
// are the body, and row 23 gives exactly v = 1. Rows 24 to 27 are the sleeve, sampled at the
// middle of each quarter: 0.125, 0.375, 0.625 and 0.875.
Paint paintLowShirt(const Pattern& pattern, double u, double v) {
    const double row = v * (kLowShirtHeight - 1);
    if (row > kLowShirtBodyHeight - 0.5) {
        return paintSleeve(pattern, u, (row - kLowShirtBodyHeight + 0.5) / (kLowShirtHeight - kLowShirtBodyHeight));
    }
    return paintShirt(pattern, u < 0.5 ? ShirtSide::Back : ShirtSide::Front, u < 0.5 ? 2 * u : 2 * u - 1,
                      row / (kLowShirtBodyHeight - 1));
}

// The game chooses kits by what it believes of each pattern's colours.
void checkShirtColours(const Pattern& pattern, int32_t number) {
    constexpr double kLeastEqualShare = 0.4;
    // Colours are counted from 0, so 2 is the third. Naming it in a layer is enough, even if later
    // layers hide it.
    const bool usesThird = std::ranges::count(pattern.layers, 2, &Layer::colour) != 0;
    if (usesThird != patternHasThirdColour(number))
        fail(pattern.where, "this shirt must have ", usesThird ? "two" : "three", " colours");
    // For example, "half=2" covers 20 of the 40 sampled columns, a share of 0.5, so the game must
    // hold that pattern to be two-toned.
    if ((shareOfShirt(pattern, 1) >= kLeastEqualShare) != patternIsTwoTone(number)) {
        fail(pattern.where, "this shirt must show its second colour ",
             patternIsTwoTone(number) ? "as much as" : "less than", " its first");
    }
}

Shape FigurePictures::placed(std::string name, const IndexedImage& image, const Place& place) const {
    Shape shape = indexedShape(std::move(name), image, table_);
    shape.x = place.x;
    shape.y = place.y;
    return shape;
}

// Paints the same picture once for each size. The name "slv" gives "hslv" and "mslv", and no third
// shape, because kSleeves has no low place.
void FigurePictures::add(std::vector<Shape>& shapes, std::string_view name, const Places& places,
                         const Painter& painter) const {
    for (size_t detail = 0; detail < places.size(); ++detail) {
        const Place& place = places[detail];
        if (place.width == 0) continue;
        shapes.push_back(placed(kDetailLetters[detail] + std::string(name),
                                paintPicture(place.width, place.height, painter), place));
    }
}

std::vector<Shape> FigurePictures::kitShapes(const Pattern& pattern) const {
    std::vector<Shape> shapes;
    add(shapes, "jfr", withoutLowDetail(kShirtFronts), std::bind_front(paintShirt, pattern, ShirtSide::Front));
    add(shapes, "jbk", kShirtBacks, std::bind_front(paintShirt, pattern, ShirtSide::Back));
    add(shapes, "slv", kSleeves, std::bind_front(paintSleeve, pattern));
    // Only the third place is filled, so this adds "ljer" alone. Of a kit's seven shapes it is the
    // only one in the low cell.
    add(shapes, "jer", {{{}, {}, kShirtFronts[kLowDetail]}}, std::bind_front(paintLowShirt, pattern));
    checkCells(shapes, kPageCell);
    return shapes;
}

// Paints each pattern into a file of its own and returns the largest low-cell count among them.
// The count must be at least 1, as there is no maximum of nothing.
size_t FigurePictures::writeKits(std::string_view kind, std::string_view prefix, int digits, size_t count) const {
    const std::vector<Pattern> patterns = readPatterns(build_.sources, kind, count, 3);
    // Each number writes only to its own slot, so the parallel work needs no lock for the counts.
    std::vector<size_t> lowCounts(count);
    parallelFor(count, [&](size_t number) {
        if (kind == "shirt") checkShirtColours(patterns[number], static_cast<int32_t>(number));
        // Files are numbered from 1 and patterns from 0: with three digits, pattern 0 becomes
        // "001". The count must not need more digits than given, or the padding would be negative.
        std::string serial = std::to_string(number + 1);
        serial.insert(0, digits - serial.size(), '0');
        const std::vector<Shape> shapes = kitShapes(patterns[number]);
        lowCounts[number] = inLowCell(shapes);
        build_.output.write(formattext("player/textures/%s%s.fsh", prefix, serial), shapeFile(shapes));
    });
    return std::ranges::max(lowCounts);
}

size_t FigurePictures::writeSkin() const {
    std::vector<Shape> shapes;
    // The arms' small place belongs to "lskn", added below, which serves arms, legs, hands and
    // gloves from afar.
    add(shapes, "arm", withoutLowDetail(kArms), paintArm);
    add(shapes, "leg", kLegs, paintLeg);
    add(shapes, "hnd", kHands, paintHand);
    add(shapes, "glv", kGloves, paintGlove);
    // One height of the arm, 0.6, is used for all skin rows, so that the arm's shading from top to
    // bottom does not appear on legs and hands. The last quarter is glove.
    add(shapes, "skn", {{{}, {}, kArms[kLowDetail]}},
        [](double u, double v) { return v < 0.75 ? paintArm(u, 0.6) : Paint{RampGloves}; });
    checkCells(shapes, kPageCell);
    // Both files get the same shapes, painted once.
    for (const char* path : {"player/textures/skin.fsh", "player/textures/skinsw.fsh"})
        build_.output.write(path, shapeFile(shapes));
    return inLowCell(shapes);
}

// All styles of a garment go into one file and differ in their number only: "hsh0", "msh0" and
// "lsh0", then "hsh1". At most two colours are allowed, unlike the three of a kit.
Bytes FigurePictures::stylesFile(std::string_view kind, size_t count, std::string_view name, const Places& places,
                                 Paint (*painter)(const Pattern&, double, double)) const {
    std::vector<Shape> shapes;
    for (int style = 0; const Pattern& pattern : readPatterns(build_.sources, kind, count, 2)) {
        add(shapes, formattext("%s%d", name, style++), places, std::bind_front(painter, pattern));
    }
    return shapeFile(shapes);
}

// The shapes are called "num0" to "num9" at every detail; the letter is in the file's name
// instead. The smallest digits get no outline.
Bytes FigurePictures::digitsFile(size_t detail) const {
    const Place& place = kDigits[detail];
    std::vector<Shape> shapes;
    for (int digit = 0; digit < 10; ++digit) {
        shapes.push_back(placed(formattext("num%d", digit),
                                paintDigit(digit, place.width, place.height, detail != kLowDetail), place));
    }
    return shapeFile(shapes);
}

void FigurePictures::writeCommon() const {
    std::vector<Shape> boots;
    add(boots, "clt", kBoots, paintBoot);
    Archive common;
    common.add("paljer.fsh", shapeFile(bank_.bankShapes()));
    common.add("skins.fsh", shapeFile(std::array{bank_.skinsShape()}));
    common.add("hfaces.fsh", shapeFile(headLayers(build_.sources, 64, table_)));
    common.add("mfaces.fsh", shapeFile(headLayers(build_.sources, 32, table_)));
    // The distant head is one picture, named "hair" without a detail letter, just as the models
    // name it at low detail.
    common.add("lfaces.fsh",
               shapeFile(std::array{placed("hair", distantHead(build_.sources, kDistantHead.width), kDistantHead)}));
    common.add("shorts.fsh", stylesFile("shorts", kShortsStyleCount, "sh", kShorts, paintShorts));
    common.add("socks.fsh", stylesFile("socks", kSocksStyleCount, "sk", kSocks, paintSock));
    common.add("cleat.fsh", shapeFile(boots));
    for (size_t detail = 0; detail < kDigits.size(); ++detail)
        common.add(kDetailLetters[detail] + std::string("jnum.fsh"), digitsFile(detail));
    build_.output.write("player/textures/common.big", common.bytes());
}

}  // namespace
}  // namespace figures

// The kits and the skin are written first because their low-cell counts are needed for the check.
// The largest count of the three kinds of kit stands for them all.
void buildFigures(Build& build) {
    figures::buildModels(build);
    const figures::FigurePictures pictures(build);
    const size_t kitShapesInLowCell = std::max({pictures.writeKits("shirt", "pk", 3, kShirtPatternCount),
                                                pictures.writeKits("keeper", "gk", 2, kKeeperKitCount),
                                                pictures.writeKits("referee", "rk", 2, kRefereeKitCount)});
    figures::checkPictureCount(kitShapesInLowCell, pictures.writeSkin());
    pictures.writeCommon();
}

}  // namespace mkdata
