/*
 * Turns the colour table of a shape into a full palette in one of three forms: ARGB words, 565
 * colours, or 565 colours with alpha above them. A shape without a table gets the library palette.
 * Some table types are copied or converted directly, and the rest go through `getclutptr`. That
 * one may return `libpalette` itself, so callers must use the returned reference, and must keep
 * their buffer alive as long as they do.
 */
#include "lib/cmn/gfx/clut.h"

#include <algorithm>

#include "lib/cmn/gfx/pixel_conversions.h"

using namespace pixel_conversions;

namespace {

// A BGR555 table counts as full whatever its width says. For the others the clamp keeps a negative
// or oversized width from running past the buffer.
int entryCount(const ShapeRecord& table) {
    return table.type() == ShapeType::ClutBgr555 ? kPaletteSize : std::clamp(table.width(), 0, kPaletteSize);
}

// Callers pass buffers on their stack, so entries that a short table leaves unwritten are cleared, not left as stack
// bytes for a stray index to draw. A table already in the wanted form is copied too, so that no read goes past it.
template <typename Entry, typename Buffer, typename Convert>
const Buffer& readEntries(const ShapeRecord& table, Buffer& buffer, Convert convert) {
    buffer.fill(0);
    const int count = entryCount(table);
    for (int index = 0; index < count; ++index) {
        buffer[index] = static_cast<typename Buffer::value_type>(convert(loadPixel<Entry>(table.pixels(), index)));
    }
    return buffer;
}

const ArgbPalette& readTriples(const ShapeRecord& table, ArgbPalette& buffer) {
    buffer.fill(0);
    const int count = entryCount(table);
    const auto convert = table.type() == ShapeType::ClutVga ? vgatoargb : rgbtoargb;
    // An entry takes three bytes: 16 entries read 48, and the rest of the buffer stays 0.
    convert(count, {table.pixels(), static_cast<size_t>(3 * count)}, buffer);
    return buffer;
}

template <typename Layout>
uint32_t withStoredAlpha(uint32_t entry) {
    // The top byte is kept as the alpha, and the colour below it is widened from its packed
    // layout.
    return (entry & kOpaqueAlpha) | Layout::unpack(entry);
}

uint32_t asStored(uint32_t entry) {
    return entry;
}

}  // namespace

const ArgbPalette& getclutptr(const ShapeRecord* shape, ArgbPalette& buffer) {
    const ShapeRecord* table = getshapeclut(shape);
    if (!table) return libpalette;
    switch (table->type()) {
        case ShapeType::ClutBgr555:
            return readEntries<uint16_t>(*table, buffer,
                                         [](uint16_t entry) { return from1555ToArgb(exchangeRedAndBlue(entry)); });
        case ShapeType::Clut565: return readEntries<uint16_t>(*table, buffer, from565ToArgb);
        case ShapeType::ClutArgb: return readEntries<uint32_t>(*table, buffer, asStored);
        case ShapeType::Clut565Alpha: return readEntries<uint32_t>(*table, buffer, withStoredAlpha<Layout565>);
        case ShapeType::Clut1555: return readEntries<uint16_t>(*table, buffer, from1555ToArgb);
        case ShapeType::Clut1555Alpha: return readEntries<uint32_t>(*table, buffer, withStoredAlpha<Layout555>);
        default: return readTriples(*table, buffer);  // VGA or RGB triples: `getshapeclut` finds no other types
    }
}

const Clut16& getclut16ptr(const ShapeRecord* shape, Clut16& buffer) {
    const ShapeRecord* table = getshapeclut(shape);
    switch (table ? table->type() : ShapeType::None) {
        case ShapeType::ClutBgr555: return readEntries<uint16_t>(*table, buffer, exchangeRedAndBlue);
        case ShapeType::Clut565: return readEntries<uint16_t>(*table, buffer, asStored);
        case ShapeType::Clut565Alpha: return readEntries<uint32_t>(*table, buffer, asStored);
        case ShapeType::Clut1555: return readEntries<uint16_t>(*table, buffer, from1555To565);
        case ShapeType::Clut1555Alpha: return readEntries<uint32_t>(*table, buffer, from1555To565);
        default: break;
    }
    // ARGB and triple tables, and shapes with no table, go by way of ARGB. `words` stays unused
    // when `getclutptr` returns `libpalette`.
    ArgbPalette words;
    std::ranges::transform(getclutptr(shape, words), buffer.begin(), argbTo565Threshold);
    return buffer;
}

const ArgbPalette& getclut16aptr(const ShapeRecord* shape, ArgbPalette& buffer) {
    const auto pack = [](uint32_t argb) { return (argb & kOpaqueAlpha) | Layout565::pack(argb); };
    const ShapeRecord* table = getshapeclut(shape);
    // These entries already have the wanted form, alpha above a 565 colour.
    if (table && table->type() == ShapeType::Clut565Alpha) return readEntries<uint32_t>(*table, buffer, asStored);
    if (table && table->type() == ShapeType::ClutBgr555) {
        return readEntries<uint16_t>(*table, buffer,
                                     [&](uint16_t entry) { return pack(from565ToArgb(exchangeRedAndBlue(entry))); });
    }
    // Packs in place when `getclutptr` has filled `buffer`, which works because each entry is read
    // before it is written; `libpalette` is only read.
    std::ranges::transform(getclutptr(shape, buffer), buffer.begin(), pack);
    return buffer;
}
