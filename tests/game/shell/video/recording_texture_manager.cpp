/*
 * Writes texture manager requests as text into one shared list and passes those that concern a
 * texture on to the driver through glaven. A request is noted before it is passed on, so the list
 * keeps the order in which requests arrived. Textures come straight from glaven.talloc, and
 * nothing here keeps or frees them. The glaven entries treset, tupdate, settexture and talloc have
 * to be in place before the functions that use them are called.
 */
#include "tests/game/shell/video/recording_texture_manager.h"

#include "game/shell/video/host.h"
#include "lib/glavn/driver.h"

namespace {

std::string describe(int32_t width, int32_t height, PixelFormatCode format, ClutFormat clutFormat, int32_t mips) {
    return std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(static_cast<int32_t>(format)) +
           " " + std::to_string(static_cast<int32_t>(clutFormat)) + " " + std::to_string(mips);
}

}  // namespace

std::vector<std::string>& textureManagerCalls() {
    // Built at the first call, so it is ready whichever source file asks first. It grows until a
    // caller clears it through the reference.
    static std::vector<std::string> calls;
    return calls;
}

void DTEX_enable() {
    textureManagerCalls().push_back("enable");
}
void DTEX_disable() {
    textureManagerCalls().push_back("disable");
}
void DTEX_reset() {
    textureManagerCalls().push_back("reset");
    glaven.treset();
}
int32_t DTEX_layout() {
    textureManagerCalls().push_back("layout");
    return 0;
}
void DTEX_upload(DriverTexture* texture, const void* pixels, const void* palette) {
    textureManagerCalls().push_back("upload");
    glaven.tupdate(texture, pixels, palette);
}
void DTEX_bind(DriverTexture* texture) {
    textureManagerCalls().push_back("bind");
    glaven.settexture(texture);
}
DriverTexture* DTEX_create(int32_t width, int32_t height, PixelFormatCode format, ClutFormat clutFormat, int32_t mips) {
    textureManagerCalls().push_back("create " + describe(width, height, format, clutFormat, mips));
    return glaven.talloc(width, height, format, clutFormat, mips);
}
DriverTexture* DTEX_alloc(int32_t width, int32_t height, PixelFormatCode format, ClutFormat clutFormat, int32_t mips,
                          std::string_view name) {
    textureManagerCalls().push_back("alloc " + std::string(name) + " " +
                                    describe(width, height, format, clutFormat, mips));
    return glaven.talloc(width, height, format, clutFormat, mips);
}
// Leaves a note and reserves nothing: the driver hears of a texture only through DTEX_create or
// DTEX_alloc.
void DTEX_reserve(int32_t list, int32_t count, int32_t width, int32_t height, PixelFormatCode format, int32_t mips) {
    textureManagerCalls().push_back("reserve " + std::to_string(list) + " " + std::to_string(count) + " " +
                                    std::to_string(width) + " " + std::to_string(height) + " " +
                                    std::to_string(static_cast<int32_t>(format)) + " " + std::to_string(mips));
}
