/*
 * Tells from what ends up in the back buffer whether the card samples off the texel. A striped
 * texture is drawn at its own size over black, and the dark pixels of the top row are counted.
 * R3D_uvtest needs an open display and changes the filter, cull and blend states, so the drawing
 * states must be set again after it.
 */
#include "game/shell/video/sampling_probe.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "game/shell/video/host.h"
#include "lib/glavn/driver.h"

namespace {

constexpr int32_t kSide = 128;
constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// As far away as a 16-bit z-buffer can tell.
constexpr float kDepth = std::bit_cast<float>(0x3F7FFF00);
constexpr float kRhw = std::bit_cast<float>(0x37800080);

// The first row alternates between the faintest blue and black.
void bindStripedTexture() {
    std::vector<uint16_t> texels(kSide * kSide);
    // In Rgb565 the value 1 is the lowest bit of blue; the vector starts out as zeros, so the
    // other texels are black.
    for (int32_t x = 0; x < kSide; x += 2) texels[x] = 1;
    DriverTexture* texture = DTEX_alloc(kSide, kSide, PixelFormatCode::Rgb565, ClutFormat::None, 0, "UV Test");
    if (!texture) return;
    DTEX_layout();
    DTEX_upload(texture, texels.data(), nullptr);
    DTEX_bind(texture);
}

DriverVertex corner(float u, float v) {
    return {.x = u * kSide, .y = v * kSide, .z = kDepth, .rhw = kRhw, .colour = kWhite, .u = u, .v = v};
}

}  // namespace

bool R3D_uvtest() {
    DTEX_reset();
    setdriverstate(DriverStateId::Cull, DriverCull::None);
    setdriverstate(DriverStateId::Filter, DriverFilter::Nearest);
    setdriverstate(DriverStateId::AlphaBlend, DriverAlphaBlend::On);
    glaven.window(DriverSurface::Back);
    setdriverstate(DriverStateId::Background, kOpaqueBlack);
    glaven.clearwindow();

    bindStripedTexture();
    glaven.drawquad(corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1));
    glaven.flushwindow();
    glaven.sync(DriverSync::WaitUntilIdle);

    std::array<uint16_t, kSide> row{};
    glaven.window(DriverSurface::Back);
    glaven.readrect(0, 0, kSide, 1, row.data());
    DTEX_reset();
    // Exact sampling leaves 64 of the 128 pixels dark. If another row of the texture is sampled,
    // all 128 are dark and the result is true.
    return std::ranges::count_if(row, [](uint16_t pixel) { return (pixel & 0xF) == 0; }) != kSide / 2;
}
