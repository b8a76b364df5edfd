// How finely each figure and its shadow are drawn, from its height on the screen in pixels. The bounds of neighbouring
// levels overlap, so that a figure does not flicker between two. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "game/match/motion/motion_library.h"
#include "game/present/players/kits/figure_art.h"
#include "game/shell/video/render_path.h"

constexpr int kShadowKindCount = 5;

// What a machine can afford.
struct DetailSet {
    std::array<int32_t, kFigureLevelCount> mostAtLevel{};
    std::array<int32_t, kShadowKindCount> mostWithShadow{};
    bool netShadows = false;
    bool cornerFlagShadows = false;
    bool positionShading = false;
};

struct DrawParams {
    DetailSet detail;
    std::array<int32_t, kMotionFigureCount> sizes{};  // 0 for one who is not seen, who then keeps his levels
    std::array<int, kMotionFigureCount> levels{};
    std::array<int, kMotionFigureCount> shadows{};
};

int detailSetFor(int64_t processorHz, CardType card);
DrawParams R3DPLYR_setparams(int detailSet);
// The height, enlarged by a tenth for each favour.
int32_t R3DPLYR_objectsize(float height, int favours);
// The largest figures choose first. Without `limit`, any number may have each level.
void R3DPLYR_chooselevels(DrawParams& params, bool limit);
