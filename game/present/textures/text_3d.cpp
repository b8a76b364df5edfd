/*
 * Draws text as textured quads, by turning a bitmap font's glyph page into a texture and giving
 * the font library a blitter that clips one quad for each glyph. VRF_use must run before the text
 * is drawn, since it sets the font, the blitter, the texture and the side that scales the
 * coordinates; colour and depth are shared by all fonts. The R3DTEXT routines keep a font for each
 * game slot and fall back to the flat IGTEXT text when 3D text cannot be used. R3DTEXT_init
 * forgets the slots without freeing them, so fonts that are still held must go through
 * R3DTEXT_free first.
 */
#include "game/present/textures/text_3d.h"

#include <algorithm>
#include <bit>
#include <utility>
#include <vector>

#include "game/present/overlay/game_text.h"
#include "game/present/pipeline/host.h"
#include "game/present/pipeline/pipeline.h"
#include "game/present/textures/dynamic_textures.h"
#include "game/present/textures/texel_formats.h"
#include "game/present/textures/texture_manager.h"
#include "game/shell/controls/controls.h"
#include "game/shell/files/whole_file.h"
#include "game/shell/video/render_path.h"
#include "game/shell/video/texture_slots.h"
#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/font/bitmap_font.h"
#include "lib/font/text.h"
#include "lib/glavn/clipper.h"
#include "lib/glavn/driver.h"

// ownedFile is set only for a font from VRF_loadfont. A font made straight from a block leaves it
// null, and that block stays with its owner and must outlast the font.
struct VRFFont {
    BitmapFont source;
    const void* ownedFile = nullptr;
    DriverTexture* texture = nullptr;
    int32_t side = 0;
    PixelFormatCode format = PixelFormatCode::None;
};

namespace {

constexpr uint32_t kSmallestSide = 32;
constexpr uint32_t kLargestSide = 256;
constexpr float kGlyphDepthRange = 65536;
constexpr uint32_t kFullCoverage = kGlyphLevels - 1;
// A converted glyph page goes to a texture and is never drawn as a shape; its type byte and the mark behind its
// texels say so.
constexpr auto kConvertedPageType = static_cast<ShapeType>(0xFF);
constexpr std::string_view kConvertedMark = "CSHP";  // behind the texels
// Indexed by the format code. These are not storage sizes: Argb1555 counts as 15 bits here, though
// its texel takes two bytes.
constexpr std::array<int32_t, 11> kBitsByFormat = {0, 4, 8, 15, 16, 24, 32, 16, 8, 0, 0};
// Tried from the first to the last. The first two hold alpha in the texel itself, while the
// indexed ones also need a colour table with alpha.
constexpr std::array kFormatsByMerit = {PixelFormatCode::AlphaIntensity44, PixelFormatCode::Argb4444,
                                        PixelFormatCode::Indexed4, PixelFormatCode::Indexed8,
                                        PixelFormatCode::Argb8888};

// The blitter receives only a glyph, so what else it needs about the current font and style is
// kept here.
struct Text3d {
    std::array<VRFFont*, kGameFontCount> fonts{};
    std::array<bool, kGameFontCount> suspended{};
    uint32_t colour = 0xFFFFFFFF;
    float side = 1;  // of the current font's texture
    float depth = kDefaultGlyphDepth;
};

Text3d text;

bool isIndexed(PixelFormatCode format) {
    return format == PixelFormatCode::Indexed4 || format == PixelFormatCode::Indexed8;
}

std::optional<PixelFormatCode> chooseFormat(const DriverAbout& about) {
    for (const PixelFormatCode format : kFormatsByMerit) {
        if (about.textureSupport(format) == 0) continue;
        // An index has no alpha of its own; the coverage reaches the screen through the alpha of
        // the table, so a driver without ARGB tables cannot use these formats.
        if (!isIndexed(format) || about.supportsClut(ClutFormat::Argb8888)) return format;
    }
    return std::nullopt;
}

// In a glyph page the left pixel is in the high bits.
uint32_t coverageAt(const ShapeRecord& page, int x, int y) {
    const uint8_t* row = page.pixels() + y * shaperowbytes(page);
    // One-bit pages have no steps between, so a set pixel counts as full coverage. Pixel 10 is bit
    // 5 of byte 1.
    if (shapebpp(page) == 1) return (row[x / 8] >> (7 - x % 8) & 1) * kFullCoverage;
    // Nibbles are counted from the low half of a byte, so each pair is swapped: pixel 0 reads
    // nibble 1 and pixel 1 reads nibble 0.
    return loadNibble(row, x ^ 1);
}

uint32_t whiteWith(uint32_t coverage) {
    return makeArgb(coverage * 0xFF / kFullCoverage, 0xFF, 0xFF, 0xFF);
}

void storeTexel(uint8_t* texels, int index, PixelFormatCode format, uint32_t coverage) {
    switch (format) {
        case PixelFormatCode::AlphaIntensity44:
            // Coverage goes into the alpha half and the intensity is full, so a coverage of 8
            // gives 0x8F.
            texels[index] = static_cast<uint8_t>(coverage << 4 | kFullCoverage);
            break;
        case PixelFormatCode::Argb4444: storePixel(texels, index, argbTo4444(whiteWith(coverage))); break;
        case PixelFormatCode::Argb8888: storePixel(texels, index, whiteWith(coverage)); break;
        case PixelFormatCode::Indexed4: storeNibble(texels, index, coverage); break;
        default: texels[index] = static_cast<uint8_t>(coverage); break;
    }
}

// Into cleared texels: beyond the page they stay all zero, and what does not fit is left out.
void drawPage(const ShapeRecord& page, PixelFormatCode format, uint8_t* texels, int width, int height) {
    for (int y = 0; y < std::min(height, page.height()); ++y) {
        for (int x = 0; x < std::min(width, page.width()); ++x) {
            // A row is as long as the target is wide, not the page, so a narrow page leaves a gap
            // at the end of each row.
            storeTexel(texels, y * width + x, format, coverageAt(page, x, y));
        }
    }
}

void makeTexture(VRFFont& font) {
    const bool indexed = isIndexed(font.format);
    font.texture = R3D_alloctexture("font", font.side, font.side, font.format,
                                    indexed ? ClutFormat::Argb8888 : ClutFormat::None, 0);
    // The vector starts zeroed, as drawPage requires. For Indexed4 it is twice as large as needed,
    // since two indices share a byte when stored: a side of 64 gives 4096 bytes and fills 2048.
    std::vector<uint8_t> texels(font.side * font.side * texelFormat(font.format).bytes);
    drawPage(*font.source.shape, font.format, texels.data(), font.side, font.side);
    ArgbPalette levels{};
    // Entry n is white with the alpha of coverage n, which lets the texels store the bare
    // coverage.
    for (uint32_t coverage = 0; coverage <= kFullCoverage; ++coverage) levels[coverage] = whiteWith(coverage);
    DTEX_load(font.texture, texels.data(), indexed ? levels.data() : nullptr);
}

void drawGlyphQuad(const GlyphBlit& glyph) {
    // The half texel is added on the left and top edges only. For a glyph 8 wide at 16 on a page
    // of side 128, u runs from 16.5/128 to 24/128.
    const float inset = R3D_uvoffset() ? 0.5f : 0;
    const auto corner = [&](int across, int down) {
        return DriverVertex{.x = static_cast<float>(glyph.x + across),
                            .y = static_cast<float>(glyph.y + down),
                            .z = text.depth / kGlyphDepthRange,
                            .rhw = 1 / text.depth,
                            .colour = text.colour,
                            .u = (static_cast<float>(glyph.glyphX + across) + (across == 0 ? inset : 0)) / text.side,
                            .v = (static_cast<float>(glyph.glyphY + down) + (down == 0 ? inset : 0)) / text.side};
    };
    clipquad(corner(0, 0), corner(glyph.width, 0), corner(glyph.width, glyph.height), corner(0, glyph.height));
}

bool isFontSlot(int slot) {
    return slot >= 0 && slot < kGameFontCount;
}

}  // namespace

VRFFont* VRF_createfont(ByteSpan block) {
    const std::optional<BitmapFont> source = openBitmapFont(block);
    if (!source) return nullptr;
    // A driver must be in use by now, because its description is read here.
    const std::optional<PixelFormatCode> format = chooseFormat(*glaven.about());
    if (!format) {
        abortmessage("VRF_createfont: unsupported texture type");
        return nullptr;
    }
    VRFFont* font = reservearray<VRFFont>("FONT", 1, kMemLow).data();
    if (!font) return nullptr;
    // The side is the next power of two within the limits: 20 gives 32 and 100 gives 128. A page
    // of 300 gives 256, and drawPage leaves out the rest.
    const auto longerSide = static_cast<uint32_t>(std::max(source->shape->width(), source->shape->height()));
    *font = {.source = *source,
             .side = static_cast<int32_t>(std::clamp(std::bit_ceil(longerSide), kSmallestSide, kLargestSide)),
             .format = *format};
    makeTexture(*font);
    return font;
}

VRFFont* VRF_loadfont(std::string_view name) {
    const std::string path = std::string(name) + ".ffn";
    const std::span<uint8_t> file = loadwholefile(path, kMemLow);
    // An empty file counts as not loaded rather than damaged, so it gets no report here.
    const bool damaged = !file.empty() && !isbitmapfont(file);
    // Named as the game's other font loaders name theirs: the font library's own report cannot say which file it is.
    if (damaged) reportloadfailure(path);
    VRFFont* font = file.empty() || damaged ? nullptr : VRF_createfont(file);
    if (font) {
        // VRF_createfont does not take over the block. The file passes to the font only on
        // success, and on failure it is given back below.
        font->ownedFile = file.data();
    } else {
        purgememadr(file.data());
    }
    return font;
}

void VRF_freefont(VRFFont* font) {
    if (!font) return;
    // This has to come first, as the pointer is stored in the font's own memory.
    purgememadr(font->ownedFile);
    purgememadr(font);
}

void VRF_use(VRFFont& font) {
    setfont(font.source.block);
    textstate.blitter = drawGlyphQuad;
    // Empty hooks replace those of the font used before, which would otherwise still run around
    // this one's text.
    textstate.beginHook = textstate.endHook = [] {};
    text.side = static_cast<float>(font.side);
    if (!font.texture) makeTexture(font);
    VRF_selecttexture(font);
}

void VRF_selecttexture(const VRFFont& font) {
    DTEX_select(font.texture);
}

void VRF_setcolour(uint32_t colour) {
    text.colour = colour;
}

// The depth must not be 0, since drawGlyphQuad divides by it. z is the depth over 65536.
void VRF_setdepth(float depth) {
    text.depth = depth;
}

int32_t VRF_bpp(PixelFormatCode format) {
    const auto code = static_cast<size_t>(format);
    return code < kBitsByFormat.size() ? kBitsByFormat[code] : 0;
}

ShapeRecord* FONT_convert(const ShapeRecord& page, PixelFormatCode format) {
    // The size below counts one byte for each texel, which holds for this format. Other formats
    // return null, as does a failed reservation.
    if (format != PixelFormatCode::AlphaIntensity44) return nullptr;
    const size_t texels = static_cast<size_t>(page.width()) * static_cast<size_t>(page.height());
    void* block = reservememadr("FONT_convert", kShapeHeaderSize + texels + kConvertedMark.size(), kMemLow);
    if (!block) return nullptr;
    ShapeRecord& converted = ShapeRecord::placeAt(block, kConvertedPageType, page.width(), page.height());
    converted.setHotSpot(page.hotX(), page.hotY());
    converted.setPosition(page.x(), page.y());
    // The new memory need not be cleared: at the page's own size every texel is written.
    drawPage(page, format, converted.pixels(), page.width(), page.height());
    std::ranges::copy(kConvertedMark, converted.pixels() + texels);
    return &converted;
}

void R3DTEXT_init() {
    text = {};
}

void R3DTEXT_free() {
    // Emptying the slot as it is freed lets R3DTEXT_makefont fill it again and makes a second call
    // harmless.
    for (VRFFont*& font : text.fonts) VRF_freefont(std::exchange(font, nullptr));
}

void R3DTEXT_makefont(int slot) {
    // A slot that already has a font keeps it; to replace one, free it first.
    if (!R3DPIPE_is3d() || !isFontSlot(slot) || text.fonts[slot] || IGTEXT_fontdata(slot).empty()) return;
    R3DTEX_freewindows();
    text.fonts[slot] = VRF_createfont(IGTEXT_fontdata(slot));
}

void R3DTEXT_use(VRFFont& font) {
    VRF_use(font);
}

void R3DTEXT_setfont(int slot) {
    const PauseState pause = PAUSE_ispaused();
    const bool flat = !R3DPIPE_is3d() || pause == PauseState::Menu || pause == PauseState::FlatScreen;
    if (flat || !isFontSlot(slot) || !text.fonts[slot]) return IGTEXT_setfont(slot);
    R3DTEXT_use(*text.fonts[slot]);
}

void R3DTEXT_setcolour(int colour) {
    // Only one of the two colours is set, by the state at the time of the call. The flat branch
    // leaves the colour of the glyph quads as it was.
    if (R3DPIPE_is3d() && CTRL_mode() == ControlsMode::Match && PAUSE_ispaused() != PauseState::FlatScreen) {
        VRF_setcolour(IGTEXT_colour(colour));
    } else {
        IGTEXT_setcolour(colour);
    }
}

void R3DTEXT_suspend() {
    // The marks are added to, not overwritten. A second suspend finds the slots already empty and
    // would otherwise forget which fonts to bring back.
    for (int slot = 0; slot < kGameFontCount; ++slot) text.suspended[slot] |= text.fonts[slot] != nullptr;
    R3DTEXT_free();
}

void R3DTEXT_resume() {
    for (int slot = 0; slot < kGameFontCount; ++slot) {
        // The mark is cleared even if the font cannot be made, for instance without 3D. The slot
        // then stays empty, and R3DTEXT_setfont uses the flat font.
        if (std::exchange(text.suspended[slot], false)) R3DTEXT_makefont(slot);
    }
}
