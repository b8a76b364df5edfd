// What the 3D set-up needs of the dynamic texture manager, which game/present/textures defines. A texture of that
// manager travels as a `DriverTexture*` too, so its record derives from that type.
#pragma once

#include <cstdint>
#include <string_view>

#include "lib/glavn/driver_records.h"

void DTEX_enable();
void DTEX_disable();
void DTEX_reset();
DriverTexture* DTEX_create(int32_t width, int32_t height, PixelFormatCode format, ClutFormat clutFormat, int32_t mips);
DriverTexture* DTEX_alloc(int32_t width, int32_t height, PixelFormatCode format, ClutFormat clutFormat, int32_t mips,
                          std::string_view name);
void DTEX_upload(DriverTexture* texture, const void* pixels, const void* palette);
void DTEX_bind(DriverTexture* texture);
void DTEX_reserve(int32_t list, int32_t count, int32_t width, int32_t height, PixelFormatCode format, int32_t mips);
int32_t DTEX_layout();
