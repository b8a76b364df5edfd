/*
 * Turns the pixel masks and modes that the platform reports into the driver interface's format
 * codes and mode table, and back again when a mode is set. A mode is classified first, then
 * recorded with its format and buffer counts. The table holds 15 bits for 555 pixels where the
 * platform says 16, so modes go through toPlatformMode before they are compared or set.
 */
#include "drivers/common/display_modes.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

struct KnownPixels {
    platform::PixelMasks masks;
    bool anyAlpha;
    PixelFormatCode format;
};

// The first match wins, so the 1555 row that demands its alpha mask must stay before the one that
// takes any alpha; the other way round, Argb1555 would never be found.
constexpr std::array<KnownPixels, 6> kKnownPixels = {{
    {platform::kMasks1555, false, PixelFormatCode::Argb1555},
    {platform::kMasks1555, true, PixelFormatCode::Rgb555},
    {platform::kMasks565, true, PixelFormatCode::Rgb565},
    {platform::kMasks4444, false, PixelFormatCode::Argb4444},
    {{24, 0xFF0000, 0xFF00, 0xFF}, true, PixelFormatCode::Rgb888},
    {{32, 0xFF0000, 0xFF00, 0xFF}, true, PixelFormatCode::Argb8888},
}};

std::optional<int32_t> presetFor(const platform::DisplayMode& mode) {
    for (const int32_t index : {kDriverMode640x480, kDriverMode800x600}) {
        // Only size and depth are compared; the validity and buffer counts given here play no
        // part.
        if (mode == toPlatformMode(presetMode(index, true, {}))) return index;
    }
    return std::nullopt;
}

}  // namespace

PixelFormatCode classifyPixels(const platform::PixelMasks& masks) {
    const auto known = std::ranges::find_if(kKnownPixels, [&masks](const KnownPixels& row) {
        return masks.bits == row.masks.bits && masks.red == row.masks.red && masks.green == row.masks.green &&
               masks.blue == row.masks.blue && (row.anyAlpha || masks.alpha == row.masks.alpha);
    });
    return known == kKnownPixels.end() ? PixelFormatCode::None : known->format;
}

void recordMode(std::span<DisplayMode> table, int32_t& count, const platform::DisplayMode& mode, PixelFormatCode format,
                BufferCounts buffers) {
    std::optional<int32_t> index = presetFor(mode);
    // With 10 entries, index 8 is the last one given out; once `count` is 9, further modes are
    // dropped. Presets are still updated in a full table.
    if (!index && count + 1 < std::ssize(table)) index = count++;
    if (!index) return;
    const bool is555 = format == PixelFormatCode::Argb1555 || format == PixelFormatCode::Rgb555;
    table[*index] = {mode.width,    mode.height,      is555 ? 15 : mode.bitsPerPixel, format, true,
                     buffers.plain, buffers.withDepth};
}

int32_t buffersThatFit(int32_t videoMemory, const platform::DisplayMode& mode) {
    // Rounds down: 8,388,608 bytes hold 13 buffers of 640 x 480 x 16, at 614,400 each. Width,
    // height and depth must not be zero.
    return videoMemory / (mode.width * mode.height * mode.bitsPerPixel / 8);
}

bool hasMode(const DriverAbout& about, int32_t index) {
    // `modeCount` itself is allowed, so the table needs one entry more than the count; its zero
    // width makes the answer false.
    return about.modes && index >= 0 && index <= about.modeCount && about.modes[index].width != 0;
}

platform::DisplayMode toPlatformMode(const DisplayMode& mode) {
    return {mode.width, mode.height, mode.bitsPerPixel == 15 ? 16 : mode.bitsPerPixel};
}

bool makeFlippingChain(platform::FlipDisplay& display, const DisplayMode& mode, int32_t buffers) {
    using Result = platform::FlipDisplay::Result;
    Result result = display.setFullScreen(toPlatformMode(mode), buffers);
    // Only a lack of video memory is worth another try: 4 buffers become 3, then 2, and there it
    // gives up.
    while (result == Result::OutOfVideoMemory && buffers > 2)
        result = display.setFullScreen(toPlatformMode(mode), --buffers);
    return result == Result::Done;
}

PixelFormatCode lockFormatOf(const platform::PixelMasks& masks, PixelFormatCode previous) {
    switch (masks.bits) {
        // Green alone decides, so 4444 pixels are reported as Rgb555 too.
        case 16: return masks.green == platform::kMasks565.green ? PixelFormatCode::Rgb565 : PixelFormatCode::Rgb555;
        case 32: return PixelFormatCode::Rgb888;
        default: return previous;
    }
}

DriverLock lockRecordOf(platform::Surface& surface, PixelFormatCode format) {
    return {surface.pixels(), surface.pitch(), format, surface.width(), surface.height()};
}
