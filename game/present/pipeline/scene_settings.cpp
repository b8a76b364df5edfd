/*
 * Fetches render parameters from the loaded match data and passes colour and fog settings on to
 * the modules that apply them; the one calculation here is the colour ramp.
 */
#include "game/present/pipeline/scene_settings.h"

#include "game/present/pipeline/pipeline.h"
#include "game/shell/files/match_data.h"
#include "game/shell/video/fog.h"

RenderParameters R3DPARM_get(int set, int record) {
    const auto parameters = readRenderParameters(MDATA_get(MatchRow::RenderParameters), set, record);
    if (!parameters) MDATA_reportdamaged(MatchRow::RenderParameters);
    return parameters.value_or(RenderParameters{});
}

uint32_t R3DPARM_ramp(const ColourRamp& ramp, int32_t brightness) {
    if (brightness <= ramp.near) return ramp.nearColour;
    if (brightness >= ramp.far) return ramp.farColour;
    // The tests above leave near < brightness < far, so `length` cannot be 0; far - near may need
    // more than 32 bits.
    const int64_t along = int64_t{brightness} - ramp.near;
    const int64_t length = int64_t{ramp.far} - ramp.near;
    uint32_t colour = 0;
    for (const int shift : {0, 8, 16, 24}) {
        const int64_t from = ramp.nearColour >> shift & 0xFF;
        const int64_t to = ramp.farColour >> shift & 0xFF;
        // Each byte runs by itself: with near 100, far 200 and brightness 150, one going from 16
        // to 48 gives 16 + 50 * 32 / 100 = 32. It stays between its two ends, so nothing carries
        // into the next byte.
        colour |= static_cast<uint32_t>(from + along * (to - from) / length) << shift;
    }
    return colour;
}

void R3DPARM_setcolouradjust(const ColourAdjustment& adjustment, ColourScope scope) {
    R3DOBJ_sethueshift(adjustment.hueShift, scope);
    R3DOBJ_setsatcurve(adjustment.saturation, scope);
    R3DOBJ_setvalcurve(adjustment.value, scope);
}

void R3DPARM_setfog(const FogParameters* fog) {
    if (!R3DPIPE_is3d()) return;
    if (fog) {
        R3D_setfog(fog->start, fog->density, fog->colour);
    } else {
        R3D_fogoff();
    }
}
