// "rparms.dat": the light, fog and colours of the scene for each time of day and weather, shared by the game and the
// data builder. Colours are 0xAARRGGBB.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "lib/cmn/core/byte_writer.h"

constexpr int kRenderParameterSets = 4;
constexpr int kRenderParametersPerSet = 5;  // one for each weather
constexpr int kDayRenderParameters = 0;
constexpr int kNightRenderParameters = 2;

// Turns the brightness of a spot on the pitch into the tint of what stands there.
struct ColourRamp {
    int32_t near = 0;
    int32_t far = 0;
    uint32_t nearColour = 0;
    uint32_t farColour = 0;
};

struct FogParameters {
    int32_t start = 0;  // 256ths of the depth range
    int32_t density = 0;
    uint32_t colour = 0;  // the alpha is the thickest that it gets
};

// From `low` to `high` along x ^ (gamma / 255). The defaults change nothing.
struct ToneCurve {
    int32_t gamma = 255;
    int32_t low = 0;
    int32_t high = 255;
};

struct ColourAdjustment {
    int32_t hueShift = 0;  // 256ths of the colour circle
    ToneCurve saturation;
    ToneCurve value;
};

struct RenderParameters {
    ColourRamp playerRamp;
    FogParameters playerFog;
    uint32_t shadowColour = 0;
    ColourRamp ballRamp;
    uint32_t ballShadowColour = 0;
    ColourAdjustment pitchAdjustment;
    FogParameters pitchFog;
    uint32_t lineColour = 0;
    ColourAdjustment stadiumAdjustment;
    FogParameters stadiumFog;
    ColourRamp goalRamp;
    ColourRamp cornerFlagRamp;
    uint32_t skyTopColour = 0;
    uint32_t skyBottomColour = 0;
    uint32_t groundColour = 0;
};

using RenderParameterTable = std::array<std::array<RenderParameters, kRenderParametersPerSet>, kRenderParameterSets>;

// None when the file does not reach that record.
std::optional<RenderParameters> readRenderParameters(ByteSpan file, int set, int record);
Bytes writeRenderParameters(const RenderParameterTable& table);
