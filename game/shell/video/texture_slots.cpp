/*
 * Picks how a texture is made by whether the render path uses dynamic textures, and reserves or
 * gives back the manager's slots from one table. R3D_choosedriver must have run first, since its
 * choice decides both. A flag records the reservation, so a release without one does nothing.
 */
#include "game/shell/video/texture_slots.h"

#include <array>

#include "game/shell/video/host.h"
#include "game/shell/video/render_path.h"

namespace {

// The texture manager gives each kind one slot, then those of its first list, then those of its second.
struct SlotReservation {
    int32_t side;
    PixelFormatCode format;
    std::array<int32_t, 2> countByList;
};

constexpr std::array<SlotReservation, 8> kReservations = {{
    {256, PixelFormatCode::Argb4444, {4, 4}},
    {128, PixelFormatCode::Argb4444, {0, 0}},
    {64, PixelFormatCode::Argb4444, {0, 0}},
    {32, PixelFormatCode::Argb4444, {0, 0}},
    {256, PixelFormatCode::Rgb565, {0, 0}},
    {128, PixelFormatCode::Rgb565, {19, 2}},
    {64, PixelFormatCode::Rgb565, {15, 53}},
    {32, PixelFormatCode::Rgb565, {29, 16}},
}};

bool slotsReserved = false;

void setReservations(bool reserved) {
    slotsReserved = reserved;
    for (const auto& [side, format, countByList] : kReservations) {
        for (int32_t list = 0; list < std::ssize(countByList); ++list) {
            // For 128 by 128 in Rgb565 this asks for 19 slots in list 0 and 2 in list 1; giving
            // them back sends 0 for both.
            DTEX_reserve(list, reserved ? countByList[list] : 0, side, side, format, 0);
        }
    }
}

}  // namespace

DriverTexture* R3D_alloctexture(std::string_view name, int32_t width, int32_t height, PixelFormatCode format,
                                ClutFormat clutFormat, int32_t mips) {
    // The name is passed on only for dynamic textures.
    return R3D_dynamictextures() ? DTEX_alloc(width, height, format, clutFormat, mips, name)
                                 : DTEX_create(width, height, format, clutFormat, mips);
}

void R3D_reservetexslots() {
    if (R3D_dynamictextures()) setReservations(true);
}

void R3D_releasetexslots() {
    if (slotsReserved) setReservations(false);
}
