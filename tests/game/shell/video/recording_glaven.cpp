// Every entry point writes its call into the record and answers as a working card would.
#include "tests/game/shell/video/recording_glaven.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "drivers/common/exports.h"

#ifndef RECORDING_GLAVEN_NAME
#error "the build names the module"
#endif

namespace {

// Nothing here clears the record, so calls from an earlier case stay in front of later ones unless
// the holder of the pointer empties it.
GlavenRecord record;

// Keeps the size past talloc, because tupdate gets only a DriverTexture pointer and needs the
// width to know how long a row is. The cast back in tupdate holds only for textures made by
// talloc.
struct Texture : DriverTexture {
    int32_t width = 0;
    int32_t height = 0;
};
// Owns what talloc made. treset deletes the textures, and pointers handed out before it dangle
// afterwards.
std::vector<Texture*> textures;

// Eight entries, for the format numbers 0 to 7 that about gives as its range. The two tables
// differ in the first three, which are accepted here and 0 in kDirectFormats.
constexpr int32_t kPalettisedFormats[] = {kTextureFormatAccepted, kTextureFormatAccepted, kTextureFormatAccepted,
                                          kTextureFormatAccepted, kTextureFormatAccepted, 0,
                                          kTextureFormatAccepted, kTextureFormatAccepted};
constexpr int32_t kDirectFormats[] = {
    0, 0, 0, kTextureFormatAccepted, kTextureFormatAccepted, 0, kTextureFormatAccepted, kTextureFormatAccepted};
constexpr int32_t kCluts[] = {0, 0, 2, 3, 4};

// The blank first entry is not counted in about.modeCount, which is 2: 640 by 480 sits at index 1
// and 800 by 600 at index 2.
const DisplayMode kModes[] = {
    {},
    {640, 480, 16, PixelFormatCode::Rgb565, true, 3, 2},
    {800, 600, 16, PixelFormatCode::Rgb565, true, 3, 2},
};

DriverAbout about;
std::vector<uint16_t> surface(800 * 600);
DriverLock lock;

void note(std::string call) {
    record.calls.push_back(std::move(call));
}

// 64 bits hold both int32_t and uint32_t without a change of sign, so a state value of 0xFFFFFFFF
// is written as 4294967295 and not as -1.
std::string number(int64_t value) {
    return std::to_string(value);
}

// Looks for a whole name in a comma-separated list. With "tarsa,orbita", "orbita" is found on the
// second round and "orb" never. An unset or empty variable gives false, and blanks around a name
// count as part of it. The variable is read again at each call, so a change takes effect at once.
bool environmentSays(const char* variable, std::string_view value) {
    const char* text = std::getenv(variable);
    if (!text) {
        return false;
    }
    std::string_view list = text;
    while (!list.empty()) {
        const auto comma = list.find(',');
        if (list.substr(0, comma) == value) {
            return true;
        }
        // The last name has no comma after it. Without this exit npos + 1 would wrap to 0, nothing
        // would be removed and the loop would not end.
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
    }
    return false;
}

bool speaksThisInterface() {
    return !environmentSays(kOlderModulesVariable, RECORDING_GLAVEN_NAME);
}

// A name other than the two tested here takes the last identity.
uint32_t identityOfThisModule() {
    const std::string_view name = RECORDING_GLAVEN_NAME;
    if (name == "tarsa") {
        return driverIdentity("3DFX");
    }
    if (name == "orbita") {
        return driverIdentity("PWVR");
    }
    return driverIdentity("D3D5");
}

// Adds six floats to the quad's own list, but the colours go to flat lists shared by the quads:
// quad n has entries 4n to 4n + 3 there.
void noteVertex(std::vector<float>& corners, const DriverVertex& v) {
    corners.insert(corners.end(), {v.x, v.y, v.z, v.rhw, v.u, v.v});
    record.quadColours.push_back(v.colour);
    record.quadSpeculars.push_back(v.specular);
}

}  // namespace

// Hands out the live record, not a copy, and leaves no note of its own in it.
extern "C" GlavenRecord* GLAVEN_testrecord() {
    return &record;
}

extern "C" {

// Fills the same static structure again at each call, so the pointer stays valid and the answers
// follow the environment of the moment.
const DriverAbout* GLAVEN_about() {
    note("about");
    about.identity = identityOfThisModule();
    about.size = sizeof(DriverAbout);
    // An older module reports one version less, and setstate gives the same answer for
    // InterfaceVersion. The two have to agree.
    about.version = speaksThisInterface() ? kGlavenVersion : kGlavenVersion - 1;
    about.capabilities = kDriverBaseCapabilities;
    about.textureWidth = {8, 256, 8};
    about.textureHeight = {8, 256, 8};
    about.textureAlignment = 8;
    about.highestTextureFormat = 7;
    about.textureFormats = environmentSays(kPalettisedVariable, "1") ? kPalettisedFormats : kDirectFormats;
    about.highestClutFormat = 4;
    about.clutFormats = kCluts;
    about.modeCount = 2;
    about.modes = kModes;
    // Stops one short of the array, so the last element is left alone to end a name that fills the
    // rest.
    std::strncpy(about.deviceName.data(), RECORDING_GLAVEN_NAME, about.deviceName.size() - 1);
    about.textureMemory = 4 << 20;
    return &about;
}

int32_t GLAVEN_is() {
    note("is");
    return environmentSays(kPresentModulesVariable, RECORDING_GLAVEN_NAME) ? 100 : 0;
}

int32_t GLAVEN_init() {
    note("init");
    return 1;
}

bool GLAVEN_restore() {
    note("restore");
    return true;
}

bool GLAVEN_selectdisplay(int32_t display) {
    note("selectdisplay " + number(display));
    return true;
}

// Fails only for three buffers on a module named in the variable; the same module accepts two. The
// call is noted first, so a refused attempt shows in the record too.
bool GLAVEN_setvideomode(int32_t mode, int32_t buffers, bool depthBuffer) {
    note("setvideomode " + number(mode) + " " + number(buffers) + " " + number(depthBuffer ? 1 : 0));
    return buffers != 3 || !environmentSays(kNoTripleBufferVariable, RECORDING_GLAVEN_NAME);
}

DriverTexture* GLAVEN_talloc(int32_t width, int32_t height, PixelFormatCode format, ClutFormat clutFormat,
                             int32_t mips) {
    note("talloc " + number(width) + " " + number(height) + " " + number(static_cast<int32_t>(format)) + " " +
         number(static_cast<int32_t>(clutFormat)) + " " + number(mips));
    auto* texture = new Texture;
    texture->width = width;
    texture->height = height;
    textures.push_back(texture);
    return texture;
}

// Records the first row alone, as 16-bit units whatever format talloc was given, so the texels
// must hold at least twice the width in bytes. Without a texture or texels the call is noted but
// no upload is added, and uploads then has fewer entries than there are "tupdate" notes.
DriverTexture* GLAVEN_tupdate(DriverTexture* texture, const void* texels, const void* clut) {
    note(std::string("tupdate") + (clut ? " clut" : ""));
    const auto* known = static_cast<Texture*>(texture);
    if (known && texels) {
        const auto* row = static_cast<const uint16_t*>(texels);
        record.uploads.emplace_back(row, row + known->width);
    }
    return texture;
}

bool GLAVEN_treset() {
    note("treset");
    for (Texture* texture : textures) {
        delete texture;
    }
    textures.clear();
    return true;
}

bool GLAVEN_window(DriverSurface which) {
    note("window " + number(static_cast<int32_t>(which)));
    return which == DriverSurface::Front || which == DriverSurface::Back;
}

bool GLAVEN_clearwindow() {
    note("clearwindow");
    return true;
}

bool GLAVEN_flushwindow() {
    note("flushwindow");
    return true;
}

bool GLAVEN_pageflip() {
    note("pageflip");
    return true;
}

void GLAVEN_idle() {
    note("idle");
}

int32_t GLAVEN_sync(DriverSync mode) {
    note("sync " + number(static_cast<int32_t>(mode)));
    return 0;
}

bool GLAVEN_clip(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    note("clip " + number(x0) + " " + number(y0) + " " + number(x1) + " " + number(y1));
    return true;
}

DriverStateValue GLAVEN_setstate(DriverStateId id, DriverStateValue value) {
    note("setstate " + number(static_cast<int32_t>(id)) + " " + number(static_cast<uint32_t>(value)));  // low 32 bits
    if (id == DriverStateId::InterfaceVersion) {
        return speaksThisInterface() ? kGlavenVersion : kGlavenVersion - 1;
    }
    return 1;
}

bool GLAVEN_settexture(DriverTexture* texture) {
    note(texture ? "settexture" : "settexture none");
    return true;
}

const DriverLock* GLAVEN_lockwindow() {
    note("lockwindow");
    // Describes a 640 by 480 picture with rows of 1280 bytes, whatever mode was set. The surface
    // behind it has room for 800 by 600.
    lock = {reinterpret_cast<uint8_t*>(surface.data()), 640 * 2, PixelFormatCode::Rgb565, 640, 480};
    return &lock;
}

bool GLAVEN_unlockwindow(const DriverLock*) {
    note("unlockwindow");
    return true;
}

// Counts over the whole rectangle, not row by row: with the variable at "64", a 128 by 1 read
// gives 64 counted pixels and then 64 uncounted ones. Unset or not a number means 0. The
// destination must hold width times height 16-bit pixels with no gap between rows.
bool GLAVEN_readrect(int32_t x, int32_t y, int32_t width, int32_t height, void* destination) {
    note("readrect " + number(x) + " " + number(y) + " " + number(width) + " " + number(height));
    const char* text = std::getenv(kZeroNibblesVariable);
    const int counted = text ? std::atoi(text) : 0;
    auto* pixels = static_cast<uint16_t*>(destination);
    for (int i = 0; i < width * height; ++i) {
        pixels[i] = i < counted ? kCountedPixel : kUncountedPixel;
    }
    return true;
}

bool GLAVEN_writerect(int32_t x, int32_t y, int32_t width, int32_t height, const void*) {
    note("writerect " + number(x) + " " + number(y) + " " + number(width) + " " + number(height));
    return true;
}

// Keeps the corners in the order a, b, c, d, which makes 24 floats for a quad.
void GLAVEN_drawquad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    note("drawquad");
    std::vector<float> corners;
    for (const DriverVertex* v : {&a, &b, &c, &d}) {
        noteVertex(corners, *v);
    }
    record.quads.push_back(corners);
}

// The mesh, strip and fan calls note their count and never look at the vertices or indices.
void GLAVEN_drawquadmesh(int32_t count, const DriverVertex*, const uint32_t*) {
    note("drawquadmesh " + number(count));
}
void GLAVEN_drawtri(const DriverVertex&, const DriverVertex&, const DriverVertex&) {
    note("drawtri");
}
void GLAVEN_drawtrimesh(int32_t count, const DriverVertex*, const uint32_t*) {
    note("drawtrimesh " + number(count));
}
void GLAVEN_drawtristrip(int32_t count, DriverVertex*) {
    note("drawtristrip " + number(count));
}
void GLAVEN_drawtrifan(int32_t count, DriverVertex*) {
    note("drawtrifan " + number(count));
}
void GLAVEN_drawline(const DriverVertex&, const DriverVertex&) {
    note("drawline");
}
void GLAVEN_drawlinemesh(int32_t count, const DriverVertex*, const uint32_t*) {
    note("drawlinemesh " + number(count));
}
void GLAVEN_drawlinestrip(int32_t count, const DriverVertex*) {
    note("drawlinestrip " + number(count));
}
void GLAVEN_drawpoint(DriverVertex&) {
    note("drawpoint");
}
void GLAVEN_drawpointmesh(int32_t count, DriverVertex*, const uint32_t*) {
    note("drawpointmesh " + number(count));
}
void GLAVEN_drawpointstrip(int32_t count, DriverVertex*) {
    note("drawpointstrip " + number(count));
}

}  // extern "C"
