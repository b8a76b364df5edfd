/*
 * Keeps the game's fonts as saved text states and, for 8-bit windows, each colour's finished
 * blends, so that changing font or colour is mostly a copy into the text library's global state.
 * Loading fills the font slots first and then builds the colours, which need the font in slot 0.
 * Everything loaded hangs on one structure, gameText, and is released together. Other code may
 * change the library's state directly, so the last chosen colour is checked against it before a
 * change is skipped.
 */
#include "game/present/overlay/game_text.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "game/shell/controls/controls.h"
#include "game/shell/files/whole_file.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/window.h"
#include "lib/font/bitmap_font.h"
#include "lib/font/text.h"

namespace {

// A match has no font in the last slot.
constexpr std::array<std::string_view, kGameFontCount> kFontNames = {"trip8b.ffn",  "trip10b.ffn", "trip10bi.ffn",
                                                                     "trip12b.ffn", "trip7b.ffn",  "trip7b.ffn"};

constexpr std::array<uint32_t, kGameTextColourCount> kColours = {
    0x00001070, 0xFFFFFFFF, 0xFFFFFF00, 0xFFC896FF, 0xFFDE7582, 0xFF646478, 0xFF3B3D2E, 0xFF545741,
    0xFFD4D3C7, 0xFFFAB700, 0xFFFFD13D, 0xFFFFFF9C, 0xFF98D4F8, 0xFF00D600, 0xFF000000, 0xFFBBBBBB,
    0xFF87BFD9, 0xFFBC2D2E, 0xFFBF3F3C, 0xFF6089C8, 0xFFC73B37, 0xFFC73B37, 0xFFAAAAAA,
};

constexpr std::string_view kEllipsis = ". . .";
constexpr int kPalettedDepth = 8;

// What `textcolour` leaves in the text state on an 8-bit window.
struct PreparedColour {
    uint32_t pixel;
    std::array<uint32_t, kGlyphLevels> ramp;
    TextWorkBlock work;
};

// The pixel value shows whether somebody else has set a colour since.
struct ChosenColour {
    int colour = 0;
    // The depth belongs to the comparison because a colour set up for an 8-bit window is of no use
    // on a deeper one.
    int depth = 0;
    uint32_t pixel = 0;

    bool operator==(const ChosenColour&) const = default;
};

// The saved fonts refer to data inside the archive or the loose files, so those blocks must stay
// allocated as long as the fonts are in use.
struct GameText {
    std::span<uint8_t> archive;
    std::array<std::span<uint8_t>, kGameFontCount> looseFiles{};
    std::array<std::optional<TextState>, kGameFontCount> fonts{};
    std::span<PreparedColour> prepared;
    std::optional<ChosenColour> chosen;
};

GameText gameText;

// Makes a small 8-bit window current for as long as it lives, so that colours become palette indices.
class PalettedTarget {
public:
    PalettedTarget() { setcurrentwindow(window_); }
    // A copy would purge the same window a second time.
    PalettedTarget(const PalettedTarget&) = delete;
    ~PalettedTarget() {
        // The earlier window comes back first, so that the current window is never one that has
        // been purged.
        setwindowstate(before_);
        purgewindow(window_);
    }

private:
    // Set before the constructor's body switches windows, so it holds the caller's state.
    WindowState before_ = getwindowstate();
    WIND* window_ = createwindow(16, 16, kPalettedDepth, kMemHigh);
};

bool namesColour(int colour) {
    return colour >= 0 && colour < kGameTextColourCount;
}

// Null for a number out of range or a slot that was not loaded. The pointer leads into gameText
// and must not be kept across IGTEXT_freefonts.
const TextState* fontIn(int slot) {
    return slot >= 0 && slot < kGameFontCount && gameText.fonts[slot] ? &*gameText.fonts[slot] : nullptr;
}

std::string looseFontPath(int slot) {
    return "data\\fe\\" + std::string(kFontNames[slot]);
}

// Loose files are tried only when there is no archive at all; a font missing from a loaded archive
// stays missing. A loose file is remembered so that it can be released later.
FontBlock fetchFont(int slot) {
    if (!gameText.archive.empty()) return locatebigentrybynamequiet(gameText.archive, kFontNames[slot]);
    return gameText.looseFiles[slot] = loadwholefile(looseFontPath(slot), kMemLow);
}

void loadFonts() {
    const bool inMatch = CTRL_mode() != ControlsMode::Menu;
    const PalettedTarget target;
    const std::string archive = inMatch ? "data\\fe\\pack\\igfonts.big" : "data\\fe\\pack\\fefonts.big";
    gameText.archive = loadwholefile(archive, kMemLow);
    for (int slot = 0; slot < kGameFontCount - (inMatch ? 1 : 0); ++slot) {
        const FontBlock font = fetchFont(slot);
        // The slot stays empty, and IGTEXT_setfont then leaves the current font as it is.
        if (font.empty()) continue;
        // The font library's own report of a damaged font cannot say where the font came from.
        if (!isbitmapfont(font)) {
            return reportloadfailure(gameText.archive.empty() ? looseFontPath(slot)
                                                              : archive + "|" + std::string(kFontNames[slot]));
        }
        // Selecting the font makes the library work out its state, which is then saved whole for
        // this slot.
        if (setfont(font)) gameText.fonts[slot] = gettextstate();
    }
}

std::string fitted(std::string_view text, int width) {
    // The text must be strictly narrower: one exactly as wide as the limit is shortened too.
    if (textwidth(text) < width) return std::string(text);
    // The ellipsis counts towards the width: with a limit of 100 and an ellipsis of 20, the text
    // is cut until it measures 80 or less. If no character fits, the ellipsis stands alone.
    const int room = width - textwidth(kEllipsis);
    while (!text.empty() && textwidth(text) > room) text.remove_suffix(1);
    return std::string(text).append(kEllipsis);
}

}  // namespace

void IGTEXT_loadfonts() {
    IGTEXT_freefonts();
    loadFonts();
    IGTEXT_buildcolours();
    const PalettedTarget target;
    IGTEXT_setcolour(kGameTextWhite);
}

void IGTEXT_freefonts() {
    for (const std::optional<TextState>& font : gameText.fonts) {
        // The library must not keep a current font whose data is about to be released.
        if (font && font->font.block.data() == textstate.font.block.data()) textstate.font = {};
    }
    purgememadr(gameText.archive.data());
    for (const std::span<uint8_t> file : gameText.looseFiles) purgememadr(file.data());
    purgememadr(gameText.prepared.data());
    gameText = {};
}

void IGTEXT_buildcolours() {
    // The remembered pixel belongs to the old palette; if it were kept, the next IGTEXT_setcolour
    // could take the colour as already set and leave old blends in place.
    gameText.chosen.reset();
    if (!fontIn(0)) return;
    if (gameText.prepared.empty())
        gameText.prepared = reservearray<PreparedColour>("FONT", kGameTextColourCount, kMemLow);

    const PalettedTarget target;
    // Besides choosing a font, this sets up the text work block if there is none yet, and the loop
    // below copies from it.
    IGTEXT_setfont(0);
    for (size_t colour = 0; colour < gameText.prepared.size(); ++colour) {
        textcolour(colourtopixel(kColours[colour]), 0);
        gameText.prepared[colour] = {textstate.foreground, textstate.ramp, *textstate.work};
    }
}

void IGTEXT_setcolour(int colour) {
    if (!namesColour(colour) || gameText.chosen == ChosenColour{colour, currentwindow.bpp, textstate.foreground})
        return;
    if (currentwindow.bpp == kPalettedDepth && !gameText.prepared.empty() && textstate.work) {
        const PreparedColour& prepared = gameText.prepared[colour];
        textstate.foreground = prepared.pixel;
        textstate.background = 0;
        textstate.ramp = prepared.ramp;
        *textstate.work = prepared.work;
    } else {
        textcolour(colourtopixel(kColours[colour]), colourtopixel(kColours[kGameTextBlack]));
    }
    // The pixel is read back from the text state, so the test at the top can notice when other
    // code has changed it.
    gameText.chosen = {colour, currentwindow.bpp, textstate.foreground};
}

void IGTEXT_setfont(int slot) {
    const TextState* font = fontIn(slot);
    if (!font) return;
    if (!textstate.work) inittextdraw();
    // The colours stay, which also saves working out their blends again.
    textstate.font = font->font;
    textstate.blending = font->blending;
    textstate.blitter = font->blitter;
    textstate.beginHook = textstate.endHook = nullptr;
}

std::span<const uint8_t> IGTEXT_fontdata(int slot) {
    return fontIn(slot) ? fontIn(slot)->font.block : FontBlock{};
}

// A number that names nothing gives white here, whereas IGTEXT_setcolour ignores it.
uint32_t IGTEXT_colour(int colour) {
    return kColours[namesColour(colour) ? colour : kGameTextWhite];
}

void IGTEXT_drawfit(std::string_view text, int x, int y, int width) {
    const std::string shown = fitted(text, std::abs(width));
    // The shortened text is measured, so it ends at x: with x 200, width -80 and a text of 60,
    // drawing starts at 140.
    if (width < 0) x -= textwidth(shown);
    const int colour = gameText.chosen ? gameText.chosen->colour : kGameTextBlack;
    // These three colours get a black copy one pixel down and to the right. The chosen colour is
    // then set again before the text itself is drawn over it.
    if (colour == kGameTextWhite || colour == kGameTextCream || colour == kGameTextRed) {
        IGTEXT_setcolour(kGameTextBlack);
        fortextxy(shown, x + 1, y + 1);
        IGTEXT_setcolour(colour);
    }
    fortextxy(shown, x, y);
}
