/*
 * Turns processor speed and card into one of four budgets, which is then copied into the draw
 * parameters. For each frame the figures' sizes go in, and a level for the figure and one for its
 * shadow come out, under separate budgets. The levels of the frame before are the starting point,
 * so the same parameters must be kept from frame to frame.
 */
#include "game/present/players/detail_levels.h"

#include <algorithm>
#include <numeric>

#include "game/present/pipeline/scene_math.h"

namespace {

// Each list runs from the coarsest level to the finest and says how many figures may have it.
constexpr std::array<DetailSet, 4> kDetailSets = {{
    {{23, 3, 2, 2}, {23, 4, 3, 2, 2}, false, false, false},
    {{23, 8, 3, 2}, {23, 4, 3, 2, 2}, false, false, false},
    {{23, 23, 6, 3}, {23, 5, 4, 3, 2}, true, true, false},
    {{23, 23, 8, 4}, {23, 8, 6, 4, 3}, true, true, true},
}};

// A 200 MHz processor falls in class 6; at 297 MHz and above it is the last, 9.
constexpr int64_t kHzPerSpeedClass = 33'000'000;
using SetBySpeedClass = std::array<int, 10>;
constexpr SetBySpeedClass kSetsInSoftware = {0, 0, 0, 0, 0, 0, 1, 1, 2, 2};
constexpr SetBySpeedClass kSetsWithCard = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3};
constexpr SetBySpeedClass kSetsWithHighResolutionCard = {0, 0, 0, 0, 1, 2, 2, 3, 3, 3};

constexpr float kFavourFactor = 1.1f;

struct SizeBounds {
    int32_t lower;
    int32_t upper;
};
// A figure 45 pixels high stays at level 0 or 1, whichever it had; at 51 it leaves level 0.
constexpr std::array<SizeBounds, kFigureLevelCount> kLevelBounds = {{{0, 50}, {40, 80}, {70, 150}, {140, 1000}}};
constexpr std::array<SizeBounds, kShadowKindCount> kShadowBounds = {
    {{0, 40}, {30, 60}, {50, 80}, {70, 130}, {120, 1000}}};

// `room` counts down how many more may have each level.
int chooseLevel(int level, int32_t size, std::span<const SizeBounds> bounds, std::span<int32_t> room, bool limit) {
    while (level > 0 && size < bounds[level].lower) --level;
    while (level + 1 < std::ssize(bounds) && size > bounds[level].upper) ++level;
    while (limit && level > 0 && room[level] <= 0) --level;
    // May go below zero, as level 0 is given even when it is full, and without a limit nothing
    // checks the room.
    --room[level];
    return level;
}

}  // namespace

int detailSetFor(int64_t processorHz, CardType card) {
    // The card codes run 0..7, in bands: 0..2 draw as software does, 3..6 are the 3D cards and 7 the high resolution
    // one. The render path names only 0 and 4..7; the bands keep any other code in the class it belongs to.
    const int code = static_cast<int>(card);
    const SetBySpeedClass& sets = code <= 2 ? kSetsInSoftware
                                  : code == static_cast<int>(CardType::ThreeDfxHighResolution)
                                      ? kSetsWithHighResolutionCard
                                      : kSetsWithCard;
    return sets[std::clamp<int64_t>(processorHz / kHzPerSpeedClass, 0, sets.size() - 1)];
}

DrawParams R3DPLYR_setparams(int detailSet) {
    return {.detail = kDetailSets[detailSet]};
}

int32_t R3DPLYR_objectsize(float height, int favours) {
    // A height of 100 with two favours gives 121.
    for (; favours > 0; --favours) height *= kFavourFactor;
    return height > 0 ? roundSaturated(height) : 0;
}

void R3DPLYR_chooselevels(DrawParams& params, bool limit) {
    std::array<int, kMotionFigureCount> order;
    std::iota(order.begin(), order.end(), 0);
    // Equal sizes are ordered by figure number, so ties do not swap levels between frames.
    std::ranges::sort(order, {}, [&](int figure) { return std::pair{-params.sizes[figure], figure}; });
    // A copy, so that the budget is whole again next time.
    DetailSet room = params.detail;
    for (const int figure : order) {
        const int32_t size = params.sizes[figure];
        // The sizes are in falling order, so all the rest are unseen too.
        if (size <= 0) return;
        params.levels[figure] = chooseLevel(params.levels[figure], size, kLevelBounds, room.mostAtLevel, limit);
        params.shadows[figure] = chooseLevel(params.shadows[figure], size, kShadowBounds, room.mostWithShadow, limit);
    }
}
