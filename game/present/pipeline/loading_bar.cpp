/*
 * Draws the loading title and a bar that grows with the timer, both by selecting the displayed
 * window, drawing and releasing it again. R3DLOAD_init sets the bar up, repeated ticks extend it,
 * and R3DLOAD_finish goes on ticking until one full pass is done.
 */
#include "game/present/pipeline/loading_bar.h"

#include <algorithm>
#include <optional>

#include "game/data/language_strings.h"
#include "game/present/pipeline/pipeline.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/font/builtin_fonts.h"
#include "lib/font/text.h"
#include "lib/win/core/timer.h"
#include "lib/win/gfx/display.h"

namespace {

constexpr uint32_t kTicksPerPixel = 3;
constexpr uint32_t kLongestStep = 10;
constexpr int kTitleHeight = 16;

struct LoadingBar {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t colour = 0;
    uint32_t nextColour = 0;
    int32_t filled = 0;
    std::optional<uint32_t> lastStep = {};
    bool hasBeenFull = false;
};

LoadingBar bar;

void setTitleColours() {
    // Looks at the current window's depth, so the display window must already be selected.
    if (R3DPIPE_is3d() || currentwindow.bpp > 8) return textcolour(colourtopixel(0xFFFFFF), colourtopixel(0));
    constexpr std::array<uint8_t, 6> kBlackAndWhite = {0, 0, 0, 255, 255, 255};
    // With a palette the two colours have to be made first: entries 0 and 1 become black and
    // white.
    setrgbpalette(0, 2, kBlackAndWhite);
    textcolour(1, 0);
}

}  // namespace

void R3DLOAD_drawtitle() {
    const std::string_view title = KDLG_text(LangString::LoadingTitle);
    displaywindow();
    setfont(builtinTextFont());
    setTitleColours();
    fortextxy(title, (displaysize.width - textwidth(title)) / 2, (displaysize.height - kTitleHeight) / 2);
    releasecurrentwindow();
}

void R3DLOAD_init(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t firstColour, uint32_t secondColour) {
    // Also empties the bar and forgets the last step and hasBeenFull.
    bar = {x, y, width, height, firstColour, secondColour};
}

void R3DLOAD_tick() {
    const auto now = static_cast<uint32_t>(timerticks);
    if (!bar.lastStep) bar.lastStep = now;
    // 7 ticks give 2 pixels and the odd tick is dropped; 100 ticks give 33, cut to 10, so that a
    // long stall does not show as one big jump.
    const auto due = static_cast<int32_t>(std::min((now - *bar.lastStep) / kTicksPerPixel, kLongestStep));
    // Leaving lastStep alone lets calls that come less than 3 ticks apart add up.
    if (due == 0) return;
    bar.lastStep = now;

    const int32_t step = std::min(due, bar.width - bar.filled);
    displaywindow();
    fillrect(bar.x + bar.filled, bar.y, step, bar.height, colourtopixel(bar.colour));
    releasecurrentwindow();
    bar.filled += step;
    if (bar.filled < bar.width) return;
    std::swap(bar.colour, bar.nextColour);
    bar.filled = 0;
    bar.hasBeenFull = true;
}

void R3DLOAD_finish() {
    // Ends only if timerticks moves on while this loops.
    while (!bar.hasBeenFull) {
        dosystemtasks();
        R3DLOAD_tick();
    }
}
