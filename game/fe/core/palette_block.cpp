/*
 * Copies the colour table of an indexed shape, changes the copy, and writes it back on request. A
 * change shows in a shape only after copyTo. The colour effects all pass through changeEach, which
 * leaves any table but a 32-bit one untouched, and they work on the current entries, so repeated
 * effects add up.
 */
#include "game/fe/core/palette_block.h"

#include <algorithm>

#include "lib/cmn/gfx/pixel.h"

namespace {

constexpr int32_t kWhole = 256;

size_t entryBytes(ShapeType type) {
    return storedPixelBits(shapetypebpp(type)) / 8;
}

size_t tableBytes(const ShapeRecord& table) {
    // A negative width counts as an empty table instead of turning into a huge unsigned size.
    return std::max(table.width(), 0) * entryBytes(table.type());
}

// Rounded toward zero, so that a fade comes as near a brighter colour as it does a darker one.
int32_t share(int32_t value, int32_t amount) {
    // An amount outside 0 to 256 is clamped. At 128, 3 gives 1 and -3 gives -1.
    return value * std::clamp(amount, 0, kWhole) / kWhole;
}

}  // namespace

std::optional<FePalette> FePalette::of(const ShapeRecord& shape) {
    const bool indexed = shape.type() == ShapeType::Indexed4 || shape.type() == ShapeType::Indexed8;
    const ShapeRecord* table = indexed ? getshapeclut(&shape) : nullptr;
    if (!table) return std::nullopt;
    FePalette palette;
    palette.type_ = table->type();
    palette.entries_.assign(table->pixels(), table->pixels() + tableBytes(*table));
    return palette;
}

void FePalette::copyTo(ShapeRecord& shape) const {
    ShapeRecord* table = getshapeclut(&shape);
    // The sizes must match exactly, since the copy below has no bound of its own; otherwise the
    // shape keeps its colours.
    if (!table || table->type() != type_ || tableBytes(*table) != entries_.size()) return;
    std::ranges::copy(entries_, table->pixels());
}

void FePalette::setEntry(int32_t index, uint32_t colour) {
    const size_t size = entryBytes(type_);
    // With 256 entries of four bytes, index 255 ends at byte 1024 and passes, while 256 would end
    // at 1028 and is ignored.
    if (index < 0 || (index + size_t{1}) * size > entries_.size()) return;
    if (size == sizeof(uint32_t)) storePixel(entries_.data(), index, colour);
    if (size == sizeof(uint16_t)) storePixel(entries_.data(), index, static_cast<uint16_t>(colour));
    if (type_ == ShapeType::ClutRgb) {
        // Red comes first here, where a pixel has blue.
        storePixel(entries_.data(), index,
                   Pixel24::of(makeArgb(0, argbBlue(colour), argbGreen(colour), argbRed(colour))));
    }
}

// Only a table of 32-bit colours has an alpha to fade, and changing any other would scramble its colours.
template <typename Change>
void FePalette::changeEach(Change change) {
    if (type_ != ShapeType::ClutArgb) return;
    for (size_t index = 0; index < entries_.size() / sizeof(uint32_t); ++index) {
        storePixel<uint32_t>(entries_.data(), index, change(loadPixel<uint32_t>(entries_.data(), index)));
    }
}

template <typename Mix>
void FePalette::mixEach(uint32_t colour, Mix mix) {
    changeEach([&](uint32_t entry) {
        const auto alpha = static_cast<int32_t>(argbAlpha(entry));
        // After mixing, each channel is scaled by the entry's own alpha: a mixed 200 at alpha 128
        // is stored as 100. The alpha itself is kept.
        const auto channel = [&](int32_t own, int32_t other) { return share(mix(own, other), alpha); };
        return (entry & kOpaqueAlpha) | mixRgbChannels(entry, colour, channel);
    });
}

void FePalette::grey() {
    changeEach([](uint32_t entry) {
        const uint32_t level = (argbRed(entry) + argbGreen(entry) + argbBlue(entry)) / 3;
        return makeArgb(argbAlpha(entry), level, level, level);
    });
}

void FePalette::scaleAlpha(int32_t amount) {
    changeEach([&](uint32_t entry) {
        return makeArgb(share(argbAlpha(entry), amount), argbRed(entry), argbGreen(entry), argbBlue(entry));
    });
}

void FePalette::fadeTowards(uint32_t colour, int32_t amount) {
    // From 100 towards 200 at 64, the share of -100 is -25, which gives 125; at 256 the target is
    // reached. This is before the scaling by alpha in mixEach.
    mixEach(colour, [&](int32_t own, int32_t target) { return own - share(own - target, amount); });
}

void FePalette::tintWith(uint32_t colour, int32_t amount) {
    // The amount sets how far the factor drops from 256 towards the tint. A tint of 128 at full
    // amount gives the factor 128, so 200 becomes 100; at amount 0 the channel is unchanged.
    mixEach(colour, [&](int32_t own, int32_t tint) { return share(own, kWhole - share(kWhole - tint, amount)); });
}
