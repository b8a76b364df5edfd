// The stadium: one cross-section swept round the pitch, with floodlights, screens, dugouts and a tunnel. The software
// renderer has no lighting, so each picture is made twice, and the day's and the night's model name their own.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/mkdata/kinds/ground/ground_art.h"

namespace mkdata {
namespace {

// The front wall. Behind it lies a low terrace that the cameras pass over, and so it keeps square corners; all that is
// further back rounds them.
constexpr float kFrontHalfWidth = 25.6f;
constexpr float kFrontHalfLength = 33;
constexpr Vec3f kTerraceDepths = {7.3f, 0, 5.7f};

constexpr float kBayWidth = 5.3f;
constexpr int kCornerBays = 6;
constexpr int kCellCount = 3;
constexpr IndexRange kSoftwareColours = {1, 60};  // the kits get what is left of the palette

// A point of the cross-section. Up to 0, `back` is the share of the terrace still to come, negated.
struct SectionPoint {
    float back;
    float height;
};

// One of the lines along which the cross-section is set up.
struct Rib {
    Vec3f front;
    Vec3f terrace;
    Vec3f outwards;

    // Up to 0 only the terrace counts, and beyond it the whole terrace plus a plain distance
    // outwards. On a long side, -1 gives 25.6 from the middle, -0.5 gives 29.25, 0 gives 32.9 and
    // 10 gives 42.9.
    Vec3f at(SectionPoint point) const {
        return front + terrace * (1 + std::min(point.back, 0.0f)) + outwards * std::max(point.back, 0.0f) +
               Vec3f{.y = point.height};
    }
};

Vec3f terraceTowards(const Vec3f& direction) {
    return {direction.x * kTerraceDepths.x, 0, direction.z * kTerraceDepths.z};
}

std::vector<Rib> makeRibs() {
    std::vector<Rib> ribs;
    // The ribs must follow one another round the pitch, as `addBand` joins each to the next and
    // the last to the first. A side leaves out its right end, which the corner adds as its bay 0.
    for (const auto& [left, right] : sidesOf(kFrontHalfWidth, kFrontHalfLength)) {
        const Vec3f along = vecnormalise(right - left);
        const Vec3f outwards = {-along.z, 0, along.x};
        const int bays = piecesBetween(left, right, kBayWidth);
        for (int bay = 0; bay < bays; ++bay)
            ribs.push_back({between(left, right, static_cast<float>(bay) / bays), terraceTowards(outwards), outwards});
        // All six ribs stand on the same front corner. The angle grows by 15 degrees from 0 to 75,
        // and the next side's first rib supplies the 90.
        for (int bay = 0; bay < kCornerBays; ++bay) {
            const float share = static_cast<float>(bay) / kCornerBays;
            const float angle = share * std::numbers::pi_v<float> / 2;
            // The two terrace factors trace a square: a share of 0 gives (1, 0), 1/3 gives (1,
            // 2/3), 1/2 gives (1, 1), the corner itself, and 2/3 gives (2/3, 1). Further back,
            // cosine and sine follow a true arc.
            ribs.push_back(
                {right, terraceTowards(outwards * std::min(2 - 2 * share, 1.0f) + along * std::min(2 * share, 1.0f)),
                 outwards * std::cos(angle) + along * std::sin(angle)});
        }
    }
    return ribs;
}

SectionPoint readPoint(const Node& node) {
    const std::span<const Node> pair = node.items(2);
    return {static_cast<float>(pair[0].number(-1, 40)), static_cast<float>(pair[1].number(0, 40))};
}

class StadiumBuilder {
public:
    StadiumBuilder(const Node& mood, char letter, const Look& look)
        : letter_(letter),
          lowLight_(look.colour(mood["light"].items(2)[0])),
          highLight_(look.colour(mood["light"].items(2)[1])) {}

    // The parts pile up in `builder_`, which is not emptied, so a second call would add the whole
    // stadium again.
    ModelDescription build(const Node& bands, bool floodlit) {
        for (const Node& band : bands.items()) addBand(band);
        addTunnel();
        addDugouts();
        addScreens();
        addPylons(floodlit);
        return builder_.withFirstPartTurned();
    }

private:
    // `makeStadium` adds the same letter to the names of its pictures, so `tun` is `tund` by day
    // and `tunn` by night. The two places must agree.
    std::string picture(std::string_view stem) const { return concat(stem, letter_); }

    // Light falls off towards the roof, and between the floodlights.
    ModelBuilder::Lighting standLighting() const {
        return [this](const Vec3f& point) {
            constexpr double kRoofHeight = 18;
            // The product runs from -1 to 1, so the pools vary the light between 0.88 and 1. The
            // mix of the two colours changes up to a height of 18 and is constant above it.
            const double pool = std::cos(point.x * 0.21) * std::cos(point.z * 0.19);
            return shaded(mix(lowLight_, highLight_, std::min(point.y / kRoofHeight, 1.0)), 0.94 + 0.06 * pool);
        };
    }

    void addBand(const Node& band) {
        band.allowOnly({"from", "to", "pictures", "ends", "rows", "shows", "lit", "whole"});
        const SectionPoint from = readPoint(band["from"]);
        const SectionPoint to = readPoint(band["to"]);
        const int rows = band.integerOr("rows", 1, 1, 4);
        builder_.beginPart(band.key(), band.booleanOr("lit", false) ? ModelBuilder::Lighting{} : standLighting());
        size_t turn = 0;
        for (size_t rib = 0; rib < ribs_.size(); ++rib) {
            const Rib& left = ribs_[rib];
            const Rib& right = ribs_[(rib + 1) % ribs_.size()];
            const Quad bay = {left.at(to), right.at(to), right.at(from), left.at(from)};
            // The width is taken a quarter of the way from the `to` edge. The `from` edge alone
            // would not do: the ribs of a corner share their front point, so its length there can
            // be 0.
            const int columns =
                piecesBetween(between(bay[0], bay[3], 0.25f), between(bay[1], bay[2], 0.25f), kBayWidth * 1.1f);
            for (int piece = 0; piece < columns * rows; ++piece) {
                const Quad panel = pieceOf(bay, gridCell(piece % columns, columns, piece / columns, rows));
                // The added term shifts the cycle by `rows - 1` for each rib. With two rows, one
                // column and two pictures, rib 0 gets 0 and 1, while rib 1 gets 3 and 4, so
                // pictures 1 and 0: a chequerboard. Without it both ribs would get 0 and 1, which
                // makes stripes.
                addPanel(choosePicture(band, left, right, turn++ + rib * (rows - 1)), panel, band);
            }
        }
    }

    std::string choosePicture(const Node& band, const Rib& left, const Rib& right, size_t turn) const {
        // The exact comparison works because the straight ribs of an end lead outwards along z
        // alone, and the corner's bay 0 adds only the sine of 0. From the next rib on x is not 0,
        // so rounded corners take the ordinary pictures.
        const bool behindGoal = left.outwards.x == 0 && right.outwards.x == 0;
        if (behindGoal && band.has("ends")) return picture(band["ends"].items(2)[left.front.z > 0 ? 0 : 1].text());
        const std::span<const Node> names = band["pictures"].items();
        // Has to come before the modulo below, which would divide by zero.
        if (names.empty()) band["pictures"].fail("a band needs a picture");
        return picture(names[turn % names.size()].text());
    }

    // A panel that is narrower than a bay shows less of its picture, and so the spectators keep their size.
    void addPanel(const std::string& name, const Quad& panel, const Node& band) {
        const Node* shows = band.find("shows");
        const auto bottom = static_cast<float>(shows ? shows->items(2)[0].number(0, 1) : 0);
        const auto top = static_cast<float>(shows ? shows->items(2)[1].number(0, 1) : 1);
        // The least full width is 0.9 of a bay, 4.77, so a panel 2.4 wide shows about half of its
        // picture. From 4.77 on, the longer edge shows all of it.
        const float fullWidth =
            std::max({vecdistance(panel[0], panel[1]), vecdistance(panel[3], panel[2]), kBayWidth * 0.9f});
        const auto shown = [&](const Vec3f& left, const Vec3f& right) {
            return band.booleanOr("whole", false) ? 1 : vecdistance(left, right) / fullWidth;
        };
        builder_.addFace(name, {{{panel[0], 0, top},
                                 {panel[1], shown(panel[0], panel[1]), top},
                                 {panel[2], shown(panel[3], panel[2]), bottom},
                                 {panel[3], 0, bottom}}});
    }

    // Its walls end where they meet the terrace, because software would draw what is buried as well.
    void addTunnel() {
        constexpr float kHalfWidth = 1.2f;
        constexpr float kHeight = 1.85f;
        // Here `back` is the distance from the middle of the pitch, which `at` turns into a
        // negative z. The floor starts 1.8 in front of the wall at 33, rises 0.5 there and then
        // climbs with the terrace.
        constexpr SectionPoint kFloor[] = {{31.2f, 0},    {33, 0},       {33, 0.5f},
                                           {34.4f, 0.6f}, {35.8f, 0.9f}, {37.2f, 1.2f}};
        const auto at = [](float side, SectionPoint point) {
            return Vec3f{kTunnelX + side * kHalfWidth, point.height, -point.back};
        };
        builder_.beginPart("tunnel", standLighting());
        builder_.addQuad(picture("mou"), upright(at(1, kFloor[0]), at(-1, kFloor[0]), kHeight));
        for (size_t step = 0; step + 1 < std::size(kFloor); ++step) {
            const SectionPoint nearTop = {kFloor[step].back, kHeight};
            const SectionPoint farTop = {kFloor[step + 1].back, kHeight};
            // The upright step at 33 has no length, so its roof and walls would have no area.
            if (nearTop.back == farTop.back) continue;
            builder_.addQuad(picture("tun"), {at(1, nearTop), at(1, farTop), at(-1, farTop), at(-1, nearTop)});
            for (const float side : {-1.0f, 1.0f})
                builder_.addQuad(picture("tun"), {at(side, nearTop), at(side, farTop), at(side, kFloor[step + 1]),
                                                  at(side, kFloor[step])});
        }
    }

    void addDugouts() {
        constexpr float kHeight = 1.7f;
        constexpr float kLength = 4.6f;
        constexpr Vec3f kDepth = {-1.4f, 0, 0};
        builder_.beginPart("dugouts", standLighting());
        // The two run from -6.6 to -2 and from 2 to 6.6. With `kDepth` they reach back to x =
        // -25.5, just short of the front wall at -25.6.
        for (const float start : {-2 - kLength, 2.0f}) {
            const Quad front = upright({-24.1f, 0, start}, {-24.1f, 0, start + kLength}, kHeight);
            builder_.addSliced(picture("dug"), front, 2, 1);
            builder_.addTiled(picture("tun"), {front[0] + kDepth, front[1] + kDepth, front[1], front[0]}, 2, 1);
            for (const Vec3f& foot : {front[2], front[3]})
                builder_.addQuad(picture("tun"), upright(foot, foot + kDepth, kHeight));
        }
    }

    // A card that faces the centre spot.
    void addCard(std::string_view stem, const Vec3f& foot, float width, float height) {
        // (z, 0, -x) is at right angles to (x, 0, z), so the card lies square to the line from the
        // centre, and its height does not tilt it. A foot with x and z both 0 would leave no
        // direction to take.
        const Vec3f toRight = vecsetlength({foot.z, 0, -foot.x}, width / 2);
        builder_.addQuad(picture(stem), upright(foot - toRight, foot + toRight, height));
    }

    void addScreens() {
        builder_.beginPart("screens");
        for (const float end : {-1.0f, 1.0f}) addCard("scr", {0, 14.6f, end * 41.4f}, 10, 5);
    }

    void addPylons(bool floodlit) {
        constexpr float kLampHeight = 29;
        constexpr float kMastSection = 7;
        const auto forEachCorner = [](float shareOfDistance, auto add) {
            for (const auto& [corner, next] : sidesOf(45, 51)) add(corner * shareOfDistance);
        };
        builder_.beginPart("pylons_drawl");
        forEachCorner(1, [&](const Vec3f& foot) {
            for (const float below : {2, 1})
                addCard("mas", foot + Vec3f{.y = kLampHeight - below * kMastSection}, 2.6f, kMastSection);
            addCard("lam", foot + Vec3f{.y = kLampHeight}, 10, 5);
        });
        if (!floodlit) return;
        builder_.beginPart("swglow_drawlast");
        // Set 3% nearer to the centre, so that the glow stands in front of the lamps. It spans the
        // heights 21 to 41, and its middle, 31, nearly meets that of the lamps, 31.5.
        forEachCorner(0.97f, [&](const Vec3f& foot) { addCard("glo", foot + Vec3f{.y = kLampHeight - 8}, 28, 20); });
    }

    std::vector<Rib> ribs_ = makeRibs();
    ModelBuilder builder_;
    char letter_;
    Colour lowLight_;
    Colour highLight_;
};

}  // namespace

void setStadiumShapes(Scenery& scenery, const Pictures& pictures) {
    // One palette serves all the pictures passed in, so the day's and the night's have to come in
    // one call. A second call would replace the shapes of the first.
    const Palette palette = sharedPalette(pictures, kSoftwareColours);
    scenery.software = inCells(indexedShapes(pictures, palette, kSoftwareColours), kGroundCellSide, kCellCount);
    scenery.driver = inCells(translucentShapes(pictures), kGroundCellSide, kCellCount);
}

Scenery makeStadium(Sources& sources) {
    const Look look(sources);
    const Node stadium = sources.toml("ground/stadium.toml");
    const Node words = sources.toml(kWordsSource);
    Pictures pictures;
    const auto buildMood = [&](std::string_view name) {
        const Node& mood = stadium[name];
        Pictures own = readSheet(sources, "ground/stadium.svg", sheetValues(mood["sheet"]), &words["stadium"]);
        for (const Node& block : stadium["crowds"].items())
            own.push_back({block.key(), paintCrowd(block, mood, look), block.where()});
        for (Picture& picture : own)
            pictures.push_back({picture.name + name.front(), std::move(picture.image), picture.where});
        return StadiumBuilder(mood, name.front(), look).build(stadium["bands"], name == "night");
    };
    Scenery scenery;
    scenery.day = buildMood("day");
    scenery.night = buildMood("night");
    setStadiumShapes(scenery, pictures);
    return scenery;
}

}  // namespace mkdata
