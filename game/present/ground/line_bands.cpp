/*
 * Paints a band as a row of one-pixel slices whose two edges are interpolated between its ends.
 * Both public raster functions only decide on which side of the segment the width lies; rasterise
 * then picks the slicing direction and hands two Slice ends to a SlicePainter. The painter clips
 * to the view and the window, fills the inner pixels and blends the two edge pixels through the
 * caller's table.
 */
#include "game/present/ground/line_bands.h"

#include <algorithm>
#include <cstdlib>

#include "game/present/pipeline/match_view.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

constexpr int kCoverageShift = 12;  // from a 16-bit fraction to a level
constexpr int64_t kFractionMask = kFixedOne - 1;

// A band is painted in slices: rows when it is mostly vertical, and otherwise columns. This is one of its ends, with
// its place along that direction and its two edges across it.
struct Slice {
    int64_t along;
    int64_t low;
    int64_t high;
};

struct PixelRange {
    int64_t first;
    int64_t end;
};

class SlicePainter {
public:
    SlicePainter(bool vertical, const AntiAliasTable& table) : table_(table), vertical_(vertical) {
        const PixelRange columns = {std::max(matchview.left(), currentwindow.minx),
                                    std::min(matchview.right(), currentwindow.maxx)};
        const PixelRange rows = {std::max(matchview.top(), currentwindow.miny),
                                 std::min(matchview.bottom(), currentwindow.maxy)};
        along_ = vertical ? rows : columns;
        across_ = vertical ? columns : rows;
    }

    void paintBand(Slice from, Slice to) const {
        // An edge pair travels with its end, so swapping the ends leaves the band as it was and
        // makes length positive. length cannot be zero: rasterise drops anything shorter than a
        // pixel and slices along the longer axis.
        if (from.along > to.along) std::swap(from, to);
        const int64_t length = to.along - from.along;
        // The slopes are 16.16 pixels per slice. An edge that shifts by 2 pixels over a length of
        // 8 gives 131072 * 65536 / 524288 = 16384, a quarter of a pixel.
        const int64_t lowSlope = (to.low - from.low) * kFixedOne / length;
        const int64_t highSlope = (to.high - from.high) * kFixedOne / length;
        const int64_t start = from.along >> 16;
        const int64_t end = std::min(to.along >> 16, along_.end);
        // The last slice is left out, so bands that share an end do not blend it twice. Edges are
        // measured from the unclipped start; measuring from the first visible slice would shift a
        // clipped band sideways.
        for (int64_t along = std::max(start, along_.first); along < end; ++along) {
            paint({along, from.low + lowSlope * (along - start), from.high + highSlope * (along - start)});
        }
    }

private:
    // Here `along` is in whole pixels.
    void paint(const Slice& slice) const {
        const int64_t first = slice.low >> 16;
        const int64_t last = slice.high >> 16;
        const int64_t firstLevel = (kFixedOne - (slice.low & kFractionMask)) >> kCoverageShift;
        const int64_t lastLevel = (slice.high & kFractionMask) >> kCoverageShift;
        // Both edges fall in one pixel, so the two coverages overlap by a whole pixel, which is
        // taken off. Edges at 0.25 and 0.75 give 12 + 12 - 16 = 8 sixteenths.
        if (first >= last) return blend(slice.along, first, firstLevel + lastLevel - kAntiAliasLevels);

        blend(slice.along, first, firstLevel);
        for (int64_t across = std::max(first + 1, across_.first); across < std::min(last, across_.end); ++across) {
            pixel(slice.along, across) = table_.pixel;
        }
        blend(slice.along, last, lastLevel);
    }

    void blend(int64_t along, int64_t across, int64_t level) const {
        // Level 0 leaves the pixel alone and has no row: level 1 uses the first one.
        if (level <= 0 || across < across_.first || across >= across_.end) return;
        uint8_t& target = pixel(along, across);
        target = table_.rows[level - 1][target];
    }

    uint8_t& pixel(int along, int across) const {
        return *(vertical_ ? currentwindow.pixelAddress(across, along) : currentwindow.pixelAddress(along, across));
    }

    const AntiAliasTable& table_;
    bool vertical_;
    PixelRange along_{};
    PixelRange across_{};
};

// `lowHalves` is how many halves of the width lie above, or to the left of, the segment.
void rasterise(BandEnd from, BandEnd to, const AntiAliasTable& table, int lowHalves) {
    if (currentwindow.bpp != 8 || isShorterThanPixel(from.point, to.point)) return;
    const bool vertical = isMostlyVertical(from.point, to.point);
    const auto sliceAt = [&](const BandEnd& end) {
        // With x = 100 and a width of 4, lowHalves of 0, 1 and 2 give the edges 100 to 104, 98 to
        // 102 and 96 to 100. The width is measured along the screen axis, not square to the
        // segment.
        const int64_t low = (vertical ? end.point.x : end.point.y) - int64_t{end.width} * lowHalves / 2;
        return Slice{vertical ? end.point.y : end.point.x, low, low + end.width};
    };
    SlicePainter(vertical, table).paintBand(sliceAt(from), sliceAt(to));
}

int64_t gap(int32_t from, int32_t to) {
    return std::abs(int64_t{to} - from);
}

}  // namespace

bool isShorterThanPixel(ScreenPoint from, ScreenPoint to) {
    return gap(from.x, to.x) < kFixedOne && gap(from.y, to.y) < kFixedOne;
}

bool isMostlyVertical(ScreenPoint from, ScreenPoint to) {
    return gap(from.x, to.x) < gap(from.y, to.y);
}

void R3DLINE_raster(BandEnd from, BandEnd to, const AntiAliasTable& table) {
    rasterise(from, to, table, 1);
}

void R3DLINE_edgeraster(BandEnd from, BandEnd to, const AntiAliasTable& table, BandSide side) {
    // Screen y grows downwards, so whoever walks down has the right hand towards smaller x, and
    // whoever walks left has it towards smaller y.
    const bool rightIsLow =
        isMostlyVertical(from.point, to.point) ? to.point.y > from.point.y : to.point.x < from.point.x;
    rasterise(from, to, table, rightIsLow == (side == BandSide::Right) ? 2 : 0);
}
