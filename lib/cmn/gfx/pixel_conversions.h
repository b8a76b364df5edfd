// The rules that turn one pixel into another type, shared by the row converters and the colour-table readers.
// Internal to the graphics library.
#pragma once

#include "lib/cmn/gfx/convert.h"
#include "lib/cmn/gfx/pixel.h"

namespace pixel_conversions {

inline constexpr uint32_t kFaintestVisibleArgb = 0x40000000;

inline uint16_t from1555To565(uint16_t pixel) {
    return static_cast<uint16_t>((pixel >> 5) << 6 | (pixel & 0x1F));
}

inline uint32_t from1555ToArgb(uint16_t pixel) {
    return pixel == convkey ? 0 : kOpaqueAlpha | Layout555::unpack(pixel);
}

inline uint16_t exchangeRedAndBlue(uint16_t pixel) {
    return static_cast<uint16_t>((pixel >> 10 & 0x1F) | (pixel & 0x83E0) | (pixel & 0x1F) << 10);
}

inline uint16_t from565To555(uint16_t pixel) {
    return Layout555::pack(Layout565::unpack(pixel));
}

inline uint32_t from565ToArgb(uint16_t pixel) {
    return pixel == convkey ? 0 : kOpaqueAlpha | Layout565::unpack(pixel);
}

// Opaque black becomes the darkest blue, because 0 is transparent.
inline uint16_t argbTo565Threshold(uint32_t argb) {
    if (argb < kFaintestVisibleArgb) return 0;
    const uint16_t pixel = Layout565::pack(argb);
    return pixel == 0 ? 1 : pixel;
}

inline uint16_t argbTo1555Threshold(uint32_t argb) {
    return argb < kFaintestVisibleArgb ? 0 : Layout555::kPresentBit | Layout555::pack(argb);
}

inline uint16_t argbTo1555Plain(uint32_t argb) {
    return argb == 0 ? 0 : Layout555::kPresentBit | Layout555::pack(argb);
}

}  // namespace pixel_conversions
