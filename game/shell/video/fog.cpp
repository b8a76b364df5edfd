/*
 * Turns a start depth and a density into a table of fog strengths, keeps it with the colour, and
 * hands both to the driver. After one R3D_setfog, R3D_fogoff and R3D_fogon can alternate without a
 * new table. The driver is given a pointer into the kept state, so the table must outlive the
 * call.
 */
#include "game/shell/video/fog.h"

#include <algorithm>
#include <array>

#include "game/shell/video/render_path.h"
#include "lib/glavn/driver.h"

namespace {

constexpr int32_t kDepthsPerEntry = 256 / kDriverFogTableSize;

struct FogState {
    bool set = false;
    uint32_t colour = 0;
    std::array<uint8_t, kDriverFogTableSize> table{};
};

FogState fog;

}  // namespace

void R3D_setfog(int32_t start, int32_t density, uint32_t colour) {
    if (!R3D_ishardware()) return;
    fog = {.set = true, .colour = colour};
    // With density 16 the slope is 256 / 255, about 1, so a depth 100 past the start gives 100, or
    // the colour's alpha if that is less.
    const float slope = static_cast<float>(density) * static_cast<float>(density) / 255;
    const double thickest = colour >> 24;
    for (int32_t entry = 0; entry < kDriverFogTableSize; ++entry) {
        const double beyondStart = static_cast<double>(entry * kDepthsPerEntry) - start;
        fog.table[entry] = static_cast<uint8_t>(std::clamp(beyondStart * slope, 0.0, thickest));
    }
    R3D_fogon();
}

void R3D_fogon() {
    if (!fog.set || R3D_ispowervr()) return;
    setdriverstate(DriverStateId::Fog, DriverFog::On);
    setdriverstate(DriverStateId::FogColour, fog.colour);
    setdriverstate(DriverStateId::FogTable, fog.table.data());
}

void R3D_fogoff() {
    if (!fog.set) return;
    if (R3D_cardtype() == CardType::ThreeDfx) setdriverstate(DriverStateId::FogTable, nullptr);
    setdriverstate(DriverStateId::Fog, DriverFog::Off);
}
