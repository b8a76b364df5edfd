/*
 * Lays out, measures and prints strings with the font, pen and colours held in `textstate`.
 * Printing and extents share `layOut`, which walks the string once and hands each glyph to a
 * callback, so a measured box follows the same placement as the drawn text. The glyph routine and
 * the blend data derive from the font, the blending flag, the foreground and the current window,
 * so functions that change the first three refresh them. A font has to be set before text is laid
 * out, and its colours chosen after it.
 */
#include "lib/font/text.h"

#include <cstdarg>
#include <cstdio>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/core/frame_rate.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/font/glyph_blit.h"

TextState textstate;

namespace {

constexpr uint32_t kTopLevel = kGlyphLevels - 1;

// Scales each channel by level / kTopLevel and ignores the alpha of `argb`. Level 0 is fully
// transparent and the top level is the opaque colour itself; with 16 levels, a channel of 255 at
// level 5 gives 85.
void buildtextlevels(uint32_t argb, std::span<uint32_t, kGlyphLevels> levels) {
    for (uint32_t level = 0; level <= kTopLevel; ++level) {
        const auto covered = [=](uint32_t channel) { return channel * level / kTopLevel; };
        levels[level] =
            makeArgb(covered(255), covered(argbRed(argb)), covered(argbGreen(argb)), covered(argbBlue(argb)));
    }
}

void applytextcolours() {
    TextWorkBlock* work = textstate.work;
    // Only blended 4-bit glyphs read the work block, so in other cases the costly build is
    // skipped.
    if (!work || !textstate.blending || textstate.font.glyphDepth != 4) return;
    buildtextlevels(getargb(textstate.foreground), work->levels);
    if (currentwindow.bpp <= 8) buildtextblend(work->levels, work->blend);
}

// Adapts the argument order of the frame rate hook, position first, to that of `fortextboxxy`.
void printOverBox(int32_t x, int32_t y, std::string_view text) {
    fortextboxxy(text, x, y);
}

bool hasFont() {
    if (!textstate.font.shape) abortmessage("fortext - font not set or font version incorrect\n");
    // The result lets callers leave without touching the shape if the message call returns.
    return textstate.font.shape != nullptr;
}

// Calls place(glyph) for each glyph of a text that starts at `start`, and gives where the next text would start.
template <typename Place>
ScreenPoint layOut(std::string_view text, ScreenPoint start, Place place) {
    if (!hasFont()) return start;
    const BitmapFont& font = textstate.font;
    ScreenPoint pen{start.x + font.header.xOffset, start.y + font.header.yOffset};
    // The reader takes one character off the front of `text`, which may be more than one byte, and
    // gives 0 at the end.
    while (const uint16_t code = font.reader(text)) {
        if (code == '\n') {
            pen = {start.x, pen.y + font.lineHeight()};
        } else if (code <= ' ') {
            pen.x += font.spaceAdvance();
        } else if (const std::optional<GlyphEntry> glyph = font.find(code)) {
            place(GlyphBlit{pen.x + glyph->xOffset, pen.y + glyph->yOffset, font.shape, glyph->x, glyph->y,
                            glyph->width, glyph->height, font.rowBytes});
            pen.x += glyph->advance;
        }
    }
    // The header offsets were added at the start; leaving them in would shift each further string
    // on the same line by them again.
    return {pen.x - font.header.xOffset, pen.y - font.header.yOffset};
}

}  // namespace

void inittextstate() {
    // Gives back what an earlier call may have left before the state starts afresh.
    exittextstate();
    addexitfunction(exittextstate);
    frameratetexthook = printOverBox;
}

void exittextstate() {
    // Must come before the reset, which would lose the pointer to the work block.
    exittextdraw();
    textstate = {};
}

void inittextdraw() {
    // An existing block is kept, so repeated calls do not reserve more. If none can be had,
    // `applytextcolours` does nothing.
    if (!textstate.work) textstate.work = reservearray<TextWorkBlock>("fontdraw", 1, defaultmemtype).data();
    applytextcolours();
    const GlyphBlitter antiAliased = textstate.blending ? fortext4blend : fortext4;
    textstate.blitter = textstate.font.glyphDepth == 1 ? fortext1 : antiAliased;
    // `settextramp` also comes through here, so it drops installed hooks just as `setfont` does.
    textstate.beginHook = textstate.endHook = nullptr;
}

void exittextdraw() {
    purgememadr(textstate.work);
    textstate.work = nullptr;
    // Without a glyph routine `fortext` still moves the pen but draws nothing.
    textstate.blitter = nullptr;
}

bool setfont(FontBlock block) {
    // Opened into a local first, so that a refused block leaves the whole state as it was.
    const std::optional<BitmapFont> font = openBitmapFont(block);
    if (!font) return false;
    // The pen and the work block carry over; colours and ramp return to zero, so `textcolour` has
    // to be called again. Dropping the work pointer here would leak the block.
    textstate = {.x = textstate.x, .y = textstate.y, .font = *font, .blending = true, .work = textstate.work};
    inittextdraw();
    return true;
}

void textcolour(uint32_t foreground, uint32_t background) {
    if (currentwindow.bpp == 8 && foreground >= kPaletteSize) {
        abortmessage("textcolour - INVALID COLOUR INDEX.\nCURRENT WINDOW BPP %d. REQUESTED TEXTCOLOUR(0x%x,0x%x).\n",
                     currentwindow.bpp, foreground, background);
    }
    textstate.foreground = foreground;
    textstate.background = background;
    // Colours arrive as pixel values, which cannot be mixed directly in a palette window; they are
    // mixed as ARGB and each result is turned back into a pixel.
    const uint32_t front = getargb(foreground);
    const uint32_t back = getargb(background);
    for (uint32_t level = 0; level <= kTopLevel; ++level) {
        const auto mix = [=](uint32_t to, uint32_t from) {
            // With 16 levels, white over black gives 8 * 255 / 16 = 127 at level 8 and 239 at
            // level 15.
            return ((kTopLevel - level) * from + level * to) / kGlyphLevels;
        };
        textstate.ramp[level] = colourtopixel(level * kGlyphLevels << 24 | mixRgbChannels(front, back, mix));
    }
    applytextcolours();
}

void settextxy(int x, int y) {
    textstate.x = x;
    textstate.y = y;
}

void settextramp(bool blending) {
    textstate.blending = blending;
    inittextdraw();
}

bool gettextramp() {
    return textstate.blending;
}

int textheight() {
    return textstate.font.lineHeight();
}

TextState gettextstate() {
    return textstate;
}

void settextstate(const TextState& state) {
    TextWorkBlock* work = textstate.work;  // the saved one may have been given back since
    textstate = state;
    textstate.work = work;
    // The saved state holds a pointer to the block, not its contents, so these are rebuilt from
    // the restored foreground.
    applytextcolours();
}

std::optional<GlyphEntry> getcharacter(uint16_t code) {
    return hasFont() ? textstate.font.find(code) : std::nullopt;
}

// `limit` counts characters, not bytes. Only advances are added: a newline does not start a new
// line, and a missing glyph adds 0.
int textnpixels(std::string_view text, int limit) {
    int width = 0;
    for (int read = 0; read < limit; ++read) {
        const uint16_t code = textstate.font.reader(text);
        if (code == 0) break;
        width += getcharacter(code).value_or(GlyphEntry{}).advance;
    }
    return width;
}

int textwidth(std::string_view text) {
    return textnpixels(text, kLongestMeasuredText);
}

TextExtent textextentn(std::string_view text, int length) {
    ScreenPoint least;
    ScreenPoint most;
    const auto textmeasure = [&](const GlyphBlit& glyph) {
        least = {std::min(least.x, glyph.x), std::min(least.y, glyph.y)};
        most = {std::max(most.x, glyph.x + glyph.width), std::max(most.y, glyph.y + glyph.height)};
    };
    // Laid out from a zero pen, so the box is relative to wherever the text is printed. `length`
    // counts bytes; a negative one measures an empty string.
    const ScreenPoint end = layOut(text.substr(0, std::clamp(length, 0, kLongestMeasuredText)), {}, textmeasure);
    // The end of the pen counts too, so trailing spaces widen the box: glyphs ending at 20 with
    // the pen at 28 give a width of 28.
    return {least.x, least.y, std::max(most.x - least.x, end.x), most.y - least.y};
}

TextExtent textextent(std::string_view text) {
    return textextentn(text, kLongestMeasuredText);
}

void fortext(std::string_view text) {
    if (textstate.beginHook) textstate.beginHook();
    const ScreenPoint end = layOut(text, {textstate.x, textstate.y}, [](const GlyphBlit& glyph) {
        if (textstate.blitter) textstate.blitter(glyph);
    });
    if (textstate.endHook) textstate.endHook();
    // Without a font `layOut` returns its start, and the pen stays where it was.
    settextxy(end.x, end.y);
}

void fortextxy(std::string_view text, int x, int y) {
    settextxy(x, y);
    fortext(text);
}

void fortextbox(std::string_view text) {
    const TextExtent box = textextent(text);
    fillrect(textstate.x + box.x, textstate.y + box.y, box.width, box.height, textstate.background);
    // The window may have changed since the colours were set, and the blend data depends on its
    // depth and on how it maps the foreground.
    applytextcolours();
    fortext(text);
}

void fortextboxxy(std::string_view text, int x, int y) {
    settextxy(x, y);
    fortextbox(text);
}

void movftxy(int x, int y, const char* format, ...) {
    if (textstate.font.reader == getchar2)
        abortmessage("text function - THIS FUNCTION DOES NOT SUPPORT JIS STRINGS.\n");
    std::array<char, kLongestMeasuredText> text;
    va_list arguments;
    va_start(arguments, format);
    // Longer output is cut to 255 characters. The terminating zero is needed, as the string view
    // made below finds its length by it.
    std::vsnprintf(text.data(), text.size(), format, arguments);
    va_end(arguments);
    fortextboxxy(text.data(), x, y);
}
