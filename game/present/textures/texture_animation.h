// Textures that run back and forth through several shapes. A frame's comment reads "TANIM animation, frame, duration",
// the duration in units of twelve timer ticks. Main thread only.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "game/present/textures/texture_manager.h"

struct ShapeNumbers {
    std::array<int32_t, 5> values{};
    int32_t count = 0;
};

// The numbers after a keyword in the shape's comment; none when the keyword is not there.
std::optional<ShapeNumbers> R3DTEX_shapenumbers(const ShapeRecord& shape, std::string_view keyword);

constexpr std::string_view kAnimatedShapeKeyword = "TANIM";

void R3DTEX_animreset();
// For an object that was bound without meshes, and that outlives the next reset.
void R3DTEX_buildanim(PCOB& object, std::span<ShapeFile* const> files, TextureSlotList slots);
void R3DTEX_animate();
// Holds nothing of its own to free: the animations point into textures that the texture manager frees.
void R3DTEX_animfree();
