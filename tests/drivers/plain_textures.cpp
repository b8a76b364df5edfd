// The texture manager reduced to passing everything on to the driver, so that these tests need nothing above the 3D
// set-up.
#include "game/shell/video/host.h"
#include "lib/glavn/driver.h"

void DTEX_enable() {}
void DTEX_disable() {}
void DTEX_reset() {
    glaven.treset();
}
int32_t DTEX_layout() {
    return 0;
}
void DTEX_upload(DriverTexture* texture, const void* pixels, const void* palette) {
    glaven.tupdate(texture, pixels, palette);
}
void DTEX_bind(DriverTexture* texture) {
    glaven.settexture(texture);
}

DriverTexture* DTEX_alloc(int32_t width, int32_t height, PixelFormatCode format, ClutFormat clutFormat, int32_t mips,
                          std::string_view) {
    return glaven.talloc(width, height, format, clutFormat, mips);
}
