// Expands the few numbers of formations.toml into a point for every place and every cell of the ball grid.
#include <algorithm>

#include "game/match/control/formation_tables.h"
#include "game/match/control/places.h"
#include "tools/mkdata/core/archive.h"
#include "tools/mkdata/core/build.h"

namespace mkdata {
namespace {

constexpr int kTouchLine = 46;  // a stride inside it
constexpr int kColumnWidthTenths = 86;
constexpr int kRowLength = 8;
constexpr int kCornerRow = kGridRows - 2;
// Indexed by lineOfPlace and by LineDefence, so the order must be that of the team lines. The
// names are also the keys in the source.
constexpr std::array<std::string_view, kTeamLineCount> kLineNames = {"goalkeeper", "sweeper", "defence", "midfield",
                                                                     "attack"};

using Point = FormationPoint<int8_t>;

// The range is symmetrical, -127 to 127 for int8_t, so that cornerPoint can negate any x without
// overflow.
template <typename Unit>
FormationPoint<Unit> readPoint(const Node& node) {
    const auto coordinate = [&](size_t i) {
        return static_cast<Unit>(
            node.items(2)[i].integer(-std::numeric_limits<Unit>::max(), std::numeric_limits<Unit>::max()));
    };
    return {coordinate(0), coordinate(1)};
}

// Places before kFirstDefencePlace have a line to themselves, whose node is the point itself. The
// other lines list one point per lane.
template <typename Unit>
FormationPoint<Unit> pointOfPlace(const Node& shape, int place) {
    const Node& line = shape[kLineNames[lineOfPlace(place)]];
    return readPoint<Unit>(place < kFirstDefencePlace ? line : line.items(kPlacesPerLine)[laneOfPlace(place)]);
}

template <typename Unit>
PointPair<Unit> pairOfPlace(const Node& situation, int place) {
    return {pointOfPlace<Unit>(situation["with_ball"], place), pointOfPlace<Unit>(situation["without_ball"], place)};
}

// The goalkeeper's point is the same for every cell. Other places combine a fixed spot in their
// line with a share of the ball's distance from the grid's middle. For a ball two columns to the
// right, ballX is 2 * 86 / 10 = 17; with lane 20, width 100 and follow_x 50, x is (2000 + 850) /
// 100 = 28. The sweeper uses the defence's settings in lane 0.
Point openPlayPoint(const Node& openPlay, std::string_view situation, int place, int cell) {
    if (place == kGoalkeeperPlace) return readPoint<int8_t>(openPlay["goalkeeper"]);
    const bool sweeper = place == kSweeperPlace;
    const Node& line = openPlay[situation][kLineNames[sweeper ? LineDefence : lineOfPlace(place)]];
    const int lane = sweeper ? 0 : openPlay["lanes"].items(kPlacesPerLine)[laneOfPlace(place)].integer(-48, 48);
    const int ballX = (cell % kGridColumns - kGridColumns / 2) * kColumnWidthTenths / 10;
    const int ballY = (cell / kGridColumns - kGridRows / 2) * kRowLength;
    const int nearest = line["range"].items(2)[0].integer(-85, 85);
    // Its lower limit is the nearest value, because std::clamp below needs its bounds in order.
    const int farthest = line["range"].items(2)[1].integer(nearest, 85);

    const int x = (lane * line["width"].integer(0, 150) + ballX * line["follow_x"].integer(0, 100)) / 100;
    const int y = ballY * line["follow_y"].integer(0, 100) / 100 + line["depth"].integer(-85, 85);
    const int behind = sweeper ? openPlay["sweeper_behind"].integer(0, 20) : 0;
    // The sweeper's distance comes off after the clamp, so he stays behind the defence even when
    // it stands at its nearest limit. The lowest y is then -85 - 20 = -105, which still fits
    // int8_t.
    return {static_cast<int8_t>(std::clamp(x, -kTouchLine, kTouchLine)),
            static_cast<int8_t>(std::clamp(y, nearest, farthest) - behind)};
}

// The source describes a corner from one side. For the other side a place takes the point of its
// mirror place with x negated, so (12, 70) becomes (-12, 70).
Point cornerPoint(const Node& shape, int place, bool mirrored) {
    const Point point = pointOfPlace<int8_t>(shape, mirrored ? mirrorPlace(place) : place);
    return {static_cast<int8_t>(mirrored ? -point.x : point.x), point.y};
}

void fillSetPieces(const Node& corner, int place, const CellPoints& openPlay, CellPoints& setPiece) {
    // The defending team sees the pitch turned round.
    for (int cell = 0; cell < kGridCells; ++cell) {
        // Counting cells from the end turns the grid by half a turn: column c of row r becomes
        // column kGridColumns - 1 - c of row kGridRows - 1 - r.
        setPiece[cell] = {openPlay[cell].withBall, openPlay[kGridCells - 1 - cell].withoutBall};
    }
    // Overwrites the open-play points in the two outer columns on each side of the last two rows,
    // so it has to follow the loop above.
    for (int row = kCornerRow; row < kGridRows; ++row) {
        for (const int column : {0, 1, kGridColumns - 2, kGridColumns - 1}) {
            const bool atMinusX = column < kGridColumns / 2;
            // The two sides are mirrored in opposite cases, because a corner at minus x for the
            // attackers is at plus x for the defenders.
            setPiece[column + kGridColumns * row] = {cornerPoint(corner["with_ball"], place, atMinusX),
                                                     cornerPoint(corner["without_ball"], place, !atMinusX)};
        }
    }
}

void fillBlends(const Node& blend, FormationTables& tables) {
    for (int mentality = 0; mentality < kMentalityCount; ++mentality) {
        const std::span<const Node> lines = blend["stay_back"].items(kMentalityCount)[mentality].items(kTeamLineCount);
        for (int line = 0; line < kTeamLineCount; ++line) {
            tables.attackBlend[mentality][line] = lines[line].integer(0, kFullBlend);
        }
        tables.defenceBlend[mentality] = blend["mark"].items(kMentalityCount)[mentality].integer(0, kFullBlend);
    }
}

}  // namespace

void buildFormations(Build& build) {
    const Node source = build.sources.toml("formations/formations.toml");
    FormationTables tables;
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        tables.kickOff[place] = pairOfPlace<int8_t>(source["kick_off"], place);
        // Penalty points are read and kept in 16 bits, so they may lie beyond the 127 that limits
        // the other tables.
        tables.penalty[place] = pairOfPlace<int16_t>(source["penalty"], place);
        for (int cell = 0; cell < kGridCells; ++cell) {
            tables.openPlay[place][cell] = {openPlayPoint(source["open_play"], "with_ball", place, cell),
                                            openPlayPoint(source["open_play"], "without_ball", place, cell)};
        }
        // Needs every cell of this place's open play, since it also reads the opposite end of the
        // grid.
        fillSetPieces(source["corner"], place, tables.openPlay[place], tables.setPiece[place]);
    }
    fillBlends(source["blend"], tables);

    Archive archive;
    for (auto& [name, contents] : writeFormationTables(tables)) archive.add(name, std::move(contents));
    build.output.write("cmn/ai/gen4tbls.t", archive.bytes());
}

}  // namespace mkdata
