/*
 * Draws text, shapes, rectangles and polygons by turning float coordinates into whole pixels and
 * handing them to the graphics library. One shared record holds the draw mode, the current font,
 * the loaded fonts, the colour pairs and the zone switch; setters change it and drawers read it,
 * so what a call draws depends on what was set before. Fonts have to be loaded before text can be
 * measured or drawn. The zone switch decides whether a frame is shown by a page flip or by its
 * zones.
 */
#include "game/fe/core/render.h"

#include <algorithm>

#include "game/fe/core/resources.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/blend.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/filtered_quad.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/cmn/gfx/polygon.h"
#include "lib/font/scaled_font.h"
#include "lib/win/gfx/display.h"
#include "lib/win/gfx/zones.h"

namespace {

constexpr int kZoneCapacity = 1000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// Sits in both colours of a font from FER_setfontcolours until the next FER_selecttextcolour puts
// a real pair there.
constexpr uint32_t kUnusedTextColour = 0xFF00FF00;

// The row number is the index callers pass, so rows must keep their places: kFeColourUserTeam, 2,
// reads 0xFF590000. A row with one value leaves `second` at 0; only the last row, pair 15, sets
// both.
constexpr std::array<FeTextColours, kFeTextColourCount> kFirstTextColours = {{
    {kWhite},
    {0xFFFFFF50},
    {0xFF590000},
    {0xFF404040},
    {0xFF182A46},
    {0xFF3B3D2E},
    {0xFF545741},
    {0xFFD4D3C7},
    {0xFFFAB700},
    {0xFF182A46},
    {0xFF646B80},
    {0xFF00497C},
    {kWhite},
    {kWhite},
    {kWhite},
    {kWhite, 0xFF000000},
}};

// A font and the file block it was created from. Both are set or neither is, because loadFont
// frees the file when no font comes of it.
struct LoadedFont {
    FontObject* font = nullptr;
    std::span<uint8_t> file;
};

struct RenderState {
    uint32_t drawMode = 0;
    int32_t currentFont = 0;
    bool zoneMode = true;
    std::array<LoadedFont, kFeFontFiles.size()> fonts{};
    std::array<FeTextColours, kFeTextColourCount> colours = kFirstTextColours;
} fer;

bool drawsWith(uint32_t bits) {
    return (fer.drawMode & bits) != 0;
}

// The font's clip is the screen size at the moment of loading, so a font loaded before a change of
// display size keeps the old clip.
LoadedFont loadFont(std::string_view name) {
    const std::span<uint8_t> file = FERES_load(FeFolder::Art, formattext("global\\%s", name), FePacking::MayBePacked);
    FontObject* font = file.data() ? FONT_create(file) : nullptr;
    if (!font) {
        FERES_free(file.data());
        return {};
    }
    const FeRect screen = FER_screenrect();
    FONT_setclip(*font, screen.x0, screen.y0, screen.x1, screen.y1);
    FONT_setattr(*font, FontAttribute::FaceColour, kWhite);
    return {font, file};
}

void colourFont(FontObject* font, FeTextColours colours) {
    if (!font) return;
    FONT_setattr(*font, FontAttribute::FaceColour, colours.text);
    FONT_setattr(*font, FontAttribute::BackgroundColour, colours.second);
}

ScreenPoint pixelAt(FePoint point) {
    return {nearestPixel(point.x), nearestPixel(point.y)};
}

// Clockwise from the top left, the order that flippedByMode unpacks. Each edge is rounded by
// itself, so rectangles with a common edge also meet on the same pixel.
QuadCorners cornersOf(const FeRect& rect) {
    return {pixelAt({rect.x0, rect.y0}), pixelAt({rect.x1, rect.y0}), pixelAt({rect.x1, rect.y1}),
            pixelAt({rect.x0, rect.y1})};
}

// Corners keep their place in the array and trade positions, which mirrors the picture mapped onto
// them. With left at x 10 and right at x 50, a flip in X puts topLeft at 50 and topRight at 10.
// Both flips together make a half turn.
QuadCorners flippedByMode(QuadCorners corners) {
    auto& [topLeft, topRight, bottomRight, bottomLeft] = corners;
    if (drawsWith(kFeDrawFlipX)) {
        std::swap(topLeft.x, topRight.x);
        std::swap(bottomLeft.x, bottomRight.x);
    }
    if (drawsWith(kFeDrawFlipY)) {
        std::swap(topLeft.y, bottomLeft.y);
        std::swap(topRight.y, bottomRight.y);
    }
    return corners;
}

}  // namespace

// Overwrites the font slots without freeing them, so loaded fonts have to go through FER_freefonts
// first.
void FER_init() {
    fer = {};
}

void FER_free() {
    FER_freefonts();
}

// Fills only empty slots, so it can be called again, and a font that failed earlier gets another
// try. A name listed twice, such as trip14b.ffn, is loaded once for each slot.
void FER_loadfonts() {
    for (size_t slot = 0; slot < fer.fonts.size(); ++slot) {
        if (!fer.fonts[slot].font) fer.fonts[slot] = loadFont(kFeFontFiles[slot]);
    }
}

void FER_freefonts() {
    for (LoadedFont& loaded : fer.fonts) {
        // The font goes before the file it was created from. Clearing the slot afterwards makes
        // FER_font answer null and lets FER_loadfonts fill it again.
        FONT_destroy(loaded.font);
        FERES_free(loaded.file.data());
        loaded = {};
    }
}

void FER_setfontcolours() {
    const uint32_t pixel = colourtopixel(kUnusedTextColour);
    for (const LoadedFont& loaded : fer.fonts) colourFont(loaded.font, {pixel, pixel});
}

void FER_setfont(int32_t index) {
    fer.currentFont = index;
}

// An index out of range answers null like an empty slot, which is why FER_setfont can store its
// index unchecked.
FontObject* FER_font(int32_t index) {
    return index >= 0 && index < std::ssize(fer.fonts) ? fer.fonts[index].font : nullptr;
}

void FER_settextcolourpair(int32_t index, FeTextColours colours) {
    if (index >= 0 && index < kFeTextColourCount) fer.colours[index] = colours;
}

FeTextColours FER_textcolourpair(int32_t index) {
    return fer.colours[index >= 0 && index < kFeTextColourCount ? index : 0];
}

// Colours are kept in the font object, not beside it, so the font has to be chosen first and the
// colour second.
void FER_selecttextcolour(int32_t index) {
    colourFont(FER_font(fer.currentFont), FER_textcolourpair(index));
}

FePoint FER_measuretext(std::string_view text) {
    const FontObject* font = FER_font(fer.currentFont);
    if (!font || text.empty()) return {};
    const FontRect extent = FONT_textextent(*font, text);
    return {extent.width, extent.height};
}

void FER_drawtext(std::string_view text, FePoint at) {
    FontObject* font = FER_font(fer.currentFont);
    const ScreenPoint pixel = pixelAt(at);
    if (font && !text.empty()) FONT_drawtext(*font, static_cast<float>(pixel.x), static_cast<float>(pixel.y), 0, text);
}

void FER_drawlabel(std::string_view text, FePoint at, float room, const FeTextStyle& style) {
    if (text.empty()) return;
    FER_setfont(style.font);
    FER_selecttextcolour(style.colour);
    // Has to follow FER_setfont, as FER_measuretext uses the current font. Left-aligned text needs
    // no width and skips the measuring.
    if (style.align != FeAlign::Left) at.x += alignmentOffset(style.align, room, FER_measuretext(text).x);
    FER_drawtext(text, at);
}

FeRect FER_screenrect() {
    const DisplaySize size = withDisplayDefaults(displaysize);
    return {0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
}

// A rectangle running from x 300 to x 200 is passed on as 300 to 300, never backwards.
void FER_setclip(const FeRect& rect) {
    const int32_t left = nearestPixel(rect.x0);
    const int32_t top = nearestPixel(rect.y0);
    // Two rectangles that do not meet intersect in one that is inside out.
    setcliprect(left, top, std::max(left, nearestPixel(rect.x1)), std::max(top, nearestPixel(rect.y1)));
}

void FER_resetclip() {
    resetcliprect();
}

void FER_fillrect(FePoint corner, FePoint size, uint32_t colour) {
    // Only full alpha takes the plain fill: 0xFF202020 is filled, while 0x80202020 goes to
    // shadepoly as four corners.
    if ((colour & kOpaqueAlpha) != kOpaqueAlpha) {
        shadepoly(colour, cornersOf(FeRect::sized(corner, size)));
        return;
    }
    fillrect(truncatedPixel(corner.x), truncatedPixel(corner.y), truncatedPixel(size.x), truncatedPixel(size.y),
             colourtopixel(colour));
}

void FER_framerect(const FeRect& rect, uint32_t colour) {
    drawrect(truncatedPixel(rect.x0), truncatedPixel(rect.y0), truncatedPixel(rect.x1), truncatedPixel(rect.y1),
             colourtopixel(colour));
}

void FER_setdrawmode(uint32_t mode) {
    fer.drawMode = mode;
}

uint32_t FER_drawmode() {
    return fer.drawMode;
}

void FER_drawshape(const FeShape& shape, FePoint at) {
    if (!shape) return;
    // A flip is done by swapping corners, so flipped shapes are drawn as a quad of their own size.
    // Without a flip, alpha wins over transparent when both bits are set.
    if (drawsWith(kFeDrawFlipX | kFeDrawFlipY)) return FER_drawshapequad(shape, at, shape->size);
    const auto draw = drawsWith(kFeDrawAlpha)         ? drawshapealphahot
                      : drawsWith(kFeDrawTransparent) ? drawshapecluthot
                                                      : drawshapehot;
    draw(*shape->shape, nearestPixel(at.x), nearestPixel(at.y));
}

void FER_drawshapequad(const FeShape& shape, FePoint corner, FePoint size) {
    if (!shape) return;
    const auto map = drawsWith(kFeDrawAlpha | kFeDrawTransparent) ? mapshapequadtrans : mapshapequad;
    map(*shape->shape, flippedByMode(cornersOf(FeRect::sized(corner, size))));
}

// The shape is used only when kFeDrawQuad is set and there are exactly four points; five points
// with that bit are filled with the colour instead. Four points with an empty shape draw nothing.
// The flip bits affect only the quad, and a missing colour means white.
void FER_drawpolygon(const FeShape& shape, std::span<const FePoint> points, std::optional<uint32_t> colour) {
    std::vector<ScreenPoint> pixels(points.size());
    std::ranges::transform(points, pixels.begin(), pixelAt);
    if (!drawsWith(kFeDrawQuad) || pixels.size() != std::tuple_size_v<QuadCorners>) {
        const FillMode mode = drawsWith(kFeDrawDarken) ? FillMode::Darken : FillMode::Colour;
        linpolyfill(colourtopixel(colour.value_or(kWhite)), pixels, mode);
    } else if (shape) {
        drawshapeonquad(*shape->shape, flippedByMode({pixels[0], pixels[1], pixels[2], pixels[3]}));
    }
}

bool FER_zonemode() {
    return fer.zoneMode;
}

void FER_setzonemode(bool on) {
    fer.zoneMode = on;
}

// The picture is kept from frame to frame, so nothing is cleared.
void FER_initzones() {
    zoneinit([] {}, kZoneCapacity);
}

void FER_freezones() {
    zoneexit();
}

// Does nothing with zones off, so callers can report rectangles without asking for the mode.
void FER_addzone(const FeRect& rect) {
    if (!fer.zoneMode) return;
    zoneaddrect(nearestPixel(rect.x0), nearestPixel(rect.y0), nearestPixel(rect.x1 - rect.x0),
                nearestPixel(rect.y1 - rect.y0));
}

void FER_flipzones() {
    if (fer.zoneMode) zoneflip();
}

void FER_begindrawing() {
    if (fer.zoneMode) zonereset();
    selectbackwindow();
}

void FER_enddrawing() {
    releasecurrentwindow();
}

// With zones on this also releases the current window, after the flip; the page flip returns
// without doing so.
void FER_present() {
    if (!fer.zoneMode) return pageflip();
    zoneflip();
    releasecurrentwindow();
}
