/*
 * Lays texture slots out into driver textures and then fills those with pixels. Layout comes
 * first: it marks the page cells in which a slot's entries lie, picks the pixel format and
 * allocates a texture for each occupied cell. Upload draws the entries of each such cell into a
 * scratch window and loads the result, or the pixels of a single whole-cell shape, into the cell's
 * texture. Composing also writes the entries' texture coordinates. The library's palette and key
 * colour are swapped while a slot needs its own, and put back afterwards.
 */
#include <algorithm>
#include <bitset>
#include <utility>

#include "game/present/pipeline/pipeline.h"
#include "game/present/textures/dynamic_textures.h"
#include "game/present/textures/game_palette.h"
#include "game/present/textures/texture_tables.h"
#include "game/shell/video/texture_slots.h"
#include "lib/cmn/gfx/blit.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/pixel.h"
#include "lib/cmn/gfx/scaled.h"

namespace {

constexpr uint16_t kShadow4444 = 0x6000;

// Where cells are put together; kept because most slots have one of two sizes.
std::array<WIND*, 2> scratchWindows{};

WIND* scratchWindowFor(const TextureSlot& slot) {
    for (WIND* window : scratchWindows) {
        if (window && window->width == slot.cellWidth() && window->height == slot.cellHeight() &&
            window->bpp == slot.options.bits) {
            return window;
        }
    }
    // Places fill from the front, so a window in the last one means that both are taken; both are
    // then dropped rather than choosing one. A failed creation leaves its place null, to be tried
    // again on the next call.
    if (scratchWindows.back()) R3DTEX_freewindows();
    return *std::ranges::find(scratchWindows, nullptr) =
               createwindow(slot.cellWidth(), slot.cellHeight(), slot.options.bits, kMemHigh | kMainMemClassAlias);
}

void choosePalette(TextureSlot& slot, const ShapeRecord& shape) {
    const PaletteView table = SHP_palette(shape);
    // The driver reads a whole palette.
    const bool usable = table.size() >= kPaletteSize;
    // A palette that the slot already has wins over the shape's own.
    if (!slot.palette && usable) slot.palette = table.bytes.data();
    slot.clutFormat = usable && table.type == ShapeType::ClutArgb ? ClutFormat::Argb8888 : ClutFormat::Rgb888;
}

PixelFormatCode formatFor(const TextureSlotOptions& options) {
    switch (options.bits) {
        case 8: return PixelFormatCode::Indexed8;
        case 15: return PixelFormatCode::Argb1555;
        case 16: return options.alpha ? PixelFormatCode::Argb4444 : PixelFormatCode::Rgb565;
        default: return PixelFormatCode::None;
    }
}

// The shape whose pixels a direct slot hands to the driver. One that is not a whole cell is composed like any other.
const ShapeRecord* directShape(int32_t index, int32_t group) {
    const TextureSlot& slot = texturetables.slots[index];
    auto entries = texturetables.entriesOf(index, group);
    if (!slot.options.direct || entries.empty()) return nullptr;
    const ShapeRecord& shape = *entries.front().shape;
    // The driver gets the pixels as they lie in the shape, so size and depth must match the cell
    // exactly and the data must not be packed.
    const bool fits = shape.width() == slot.cellWidth() && shape.height() == slot.cellHeight() &&
                      shapebpp(shape) == slot.options.bits && !shape.packed();
    return fits ? &shape : nullptr;
}

// Only a following block proves that the levels which a shape claims are there.
int32_t mipLevels(const ShapeRecord* shape) {
    if (!shape) return 0;
    int32_t size = kShapeHeaderSize;
    // The shift applies to the whole product, so each level adds a quarter of the one before. With
    // 64 bytes a row, 64 rows and two further levels, that is 4096 + 1024 + 256 = 5376 bytes after
    // the header. A smaller offset to the next block, or none, gives 0 levels.
    for (int level = 0; level <= shape->yFlags(); ++level) size += shaperowbytes(*shape) * shape->height() >> 2 * level;
    return shape->nextOffset() >= size ? shape->yFlags() : 0;
}

void drawPiece(const TextureSlot& slot, const ShapeRecord& shape, ScreenPoint at) {
    if (slot.options.halve) {
        drawshapescaledopaque(shape, at.x, at.y, shape.width() / 2, shape.height() / 2);
    } else {
        drawshape(shape, at.x, at.y);
    }
}

// A shape without attached blocks takes the library's palette.
void drawPieceInLibraryColours(const TextureSlot& slot, ShapeRecord& shape, ScreenPoint at) {
    if (shape.packed()) {
        const ShapeInType unpacked(shape,
                                   static_cast<ShapeType>(static_cast<uint8_t>(shape.type()) & ~kShapePackedBit));
        if (unpacked) drawPiece(slot, *unpacked, at);
        return;
    }
    const int32_t attached = shape.nextOffset();
    // Hides the attached blocks, a palette among them, only while drawing. The offset must come
    // back, because the shape belongs to the entry and mipLevels and choosePalette depend on its
    // blocks.
    shape.setNextOffset(0);
    drawPiece(slot, shape, at);
    shape.setNextOffset(attached);
}

TextureCorners texelCentres(const TextureSlot& slot, const ShapeRecord& shape, ScreenPoint at) {
    const auto centre = [](int32_t texel, int32_t side) {
        return (static_cast<float>(texel) + 0.5f) / static_cast<float>(side);
    };
    const float left = centre(at.x, slot.cellWidth());
    const float right = centre(at.x + slot.stored(shape.width()) - 1, slot.cellWidth());
    const float top = centre(at.y, slot.cellHeight());
    const float bottom = centre(at.y + slot.stored(shape.height()) - 1, slot.cellHeight());
    return {{right, left, left, right}, {bottom, bottom, top, top}};
}

// Draws into the current window, which uploadCells must have set beforehand.
void composeCell(int32_t index, int32_t group, int32_t cell) {
    const TextureSlot& slot = texturetables.slots[index];
    clearwindow(0);
    for (TextureEntry& entry : texturetables.entriesOf(index, group)) {
        if (slot.cellAt(entry.x, entry.y) != cell) continue;
        // Page position to position within the cell: in a halved slot 128 wide the cell is 64
        // wide, so x = 200 is stored as 100 and lands at 36.
        const ScreenPoint at = {slot.stored(entry.x) % slot.cellWidth(), slot.stored(entry.y) % slot.cellHeight()};
        slot.palette16 ? drawPieceInLibraryColours(slot, *entry.shape, at) : drawPiece(slot, *entry.shape, at);
        entry.corners = texelCentres(slot, *entry.shape, at);
        // A clone walks its source's entries, which must go on pointing at the source's textures.
        if (!slot.isClone()) entry.texture = slot.cells[cell];
    }
}

OwnedShape withKeyColours(const TextureSlot& slot, const ShapeRecord& picture) {
    // The conversion reads the key colour from this global, so it is set just for the call and
    // restored before any return.
    const uint16_t usualKey = std::exchange(convkey, slot.keyColour);
    OwnedShape keyed(convertshapetype(picture, ShapeType::Argb4444));
    convkey = usualKey;
    if (!keyed || slot.shadowColour == 0 || slot.shadowColour == slot.keyColour) return keyed;
    for (int texel = 0; texel < picture.width() * picture.height(); ++texel) {
        // Compares the 16-bit source texels, not the converted ones, since the shadow colour is
        // given in the source's format. Shadow texels become black with an alpha of 6 out of 15.
        if (loadPixel<uint16_t>(picture.pixels(), texel) == slot.shadowColour) {
            storePixel(keyed->pixels(), texel, kShadow4444);
        }
    }
    return keyed;
}

void setWindowType(WIND& window, ShapeType type) {
    window.type = type;
    window.shape().setType(type);
}

void uploadCells(int32_t index, int32_t group, WIND& window) {
    const TextureSlot& slot = texturetables.slots[index];
    const ShapeRecord* direct = directShape(index, group);
    const bool keyed = slot.convertTo4444 && slot.options.bits == 16;
    const ShapeType usualType = window.type;
    // Without keying, the pieces are drawn as 4444 straight away. With keying, the window keeps
    // its usual type and each finished cell is converted below.
    if (slot.format == PixelFormatCode::Argb4444 && !keyed) setWindowType(window, ShapeType::Argb4444);
    setcurrentwindow(&window);
    for (int32_t cell = 0; cell < kCellsPerPage; ++cell) {
        if (!slot.cells[cell]) continue;
        // Needed for a direct shape too: its pixels bypass the window, but the entry still gets
        // its corners and texture here.
        composeCell(index, group, cell);
        const OwnedShape converted = keyed && !direct ? withKeyColours(slot, window.shape()) : nullptr;
        const ShapeRecord& texels = direct ? *direct : converted ? *converted : window.shape();
        DTEX_load(slot.cells[cell], texels.pixels(), slot.palette);
    }
    releasecurrentwindow();
    // The window stays in the scratch store, where it is matched by size and depth alone, so a
    // later slot must not inherit this type.
    setWindowType(window, usualType);
}

}  // namespace

void R3DTEX_freewindows() {
    for (WIND*& window : scratchWindows) {
        if (window) purgewindow(std::exchange(window, nullptr));
    }
}

// A slot that is already laid out returns at once, whatever the group, so repeated calls allocate
// nothing. A group without entries leaves the slot New and gives false.
bool R3DTEX_layout(int32_t index, int32_t group) {
    TextureSlot* slot = texturetables.slot(index);
    if (!slot) return false;
    if (!R3DPIPE_is3d() || slot->state == TextureSlotState::LaidOut) return true;

    std::bitset<kCellsPerPage> occupied;
    const ShapeRecord* lastShape = nullptr;
    for (const TextureEntry& entry : texturetables.entriesOf(index, group)) {
        if (const std::optional<int32_t> cell = slot->cellAt(entry.x, entry.y)) occupied.set(*cell);
        lastShape = entry.shape;
    }
    slot->state = lastShape ? TextureSlotState::LaidOut : TextureSlotState::New;
    if (!lastShape) return false;

    slot->group = group;
    slot->format = formatFor(slot->options);
    if (slot->format == PixelFormatCode::Indexed8) choosePalette(*slot, *lastShape);
    const int32_t mips = mipLevels(directShape(index, group));
    for (int32_t cell = 0; cell < kCellsPerPage; ++cell) {
        slot->cells[cell] = occupied[cell] ? R3D_alloctexture(slot->name.view(), slot->cellWidth(), slot->cellHeight(),
                                                              slot->format, slot->clutFormat, mips)
                                           : nullptr;
    }
    return true;
}

void R3DTEX_upload(int32_t index, int32_t group) {
    const TextureSlot* slot = texturetables.slot(index);
    if (!R3DPIPE_is3d() || !slot || slot->state != TextureSlotState::LaidOut) return;

    const ArgbPalette usualPalette = libpalette;
    if (slot->palette16) libpalette = *slot->palette16;
    // Runs under the slot's palette and before any cell is composed, so changes it makes to the
    // shapes go up in this same pass.
    if (slot->prebuild) slot->prebuild(index, group);
    if (WIND* window = scratchWindowFor(*slot)) uploadCells(index, group, *window);
    if (slot->palette16) libpalette = usualPalette;
    if (slot->isClone()) return;

    // A detached entry shows whatever now lies in its place.
    for (TextureEntry& entry : texturetables.entriesOf(index, kDetachedTextureGroup)) {
        entry.texture = slot->textureOf(entry);
    }
    for (int32_t other = 0; other < texturetables.slotCount; ++other) {
        // Clones draw from the same entries and have to follow their source. The recursion is one
        // level deep, because a clone returns above before reaching this loop.
        if (texturetables.slots[other].cloneSource == index) R3DTEX_upload(other, group);
    }
}
