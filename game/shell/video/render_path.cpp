/*
 * Settles on a card type, opens the display through its driver module, and answers later questions
 * from the one record that this leaves behind. R3D_choosedriver tries modules until one reports
 * hardware, sets up the buffers, probes the texture sampling and sets the drawing states. A
 * failure while opening undoes the set-up and puts the card back to Software, so that one value
 * tells callers which path is in use. Until R3D_choosedriver has run, the answers are those of the
 * software path.
 */
#include "game/shell/video/render_path.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "game/shell/video/host.h"
#include "game/shell/video/sampling_probe.h"
#include "lib/cmn/core/text_format.h"
#include "lib/glavn/clipper.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/driver_display.h"
#include "lib/win/core/mouse.h"
#include "lib/win/gfx/display.h"
#include "platform/process.h"
#include "platform/settings.h"

namespace {

struct CardFamily {
    CardType type;
    std::string_view group;   // its name in the settings
    std::string_view module;  // tried, in this order, when the settings name none that works
};

constexpr std::array<CardFamily, 3> kFamilies = {{
    {CardType::ThreeDfx, "3dfx", "tarsa"},
    {CardType::PowerVr, "nec", "orbita"},
    {CardType::Direct3D, "d3d", "glyda"},
}};

struct RenderPath {
    CardType card = CardType::Software;
    const DriverAbout* about = nullptr;
    float gamma = 0;
    bool uvOffset = false;
    bool notNvidia = true;
};

RenderPath path;

// The name becomes part of the path of a library that is then run.
bool isPlainName(std::string_view name) {
    return std::ranges::all_of(name, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// A switch is kept as a number, whose low byte decides; a value that is not a number counts as not set.
std::optional<bool> settingSwitch(std::string_view name) {
    const std::optional<std::string> text = platform::settingText(name);
    if (!text) return std::nullopt;
    if (text->empty()) return false;  // there, but with nothing in it: its first byte is the end
    const std::optional<int> number = platform::settingNumber(name);
    // Only the low byte counts: 256 gives false and 257 gives true.
    return number ? std::optional(static_cast<uint8_t>(*number) != 0) : std::nullopt;
}

std::optional<CardType> tryInstalledModule() {
    const std::optional<std::string> name = platform::settingText("Glaven Driver");
    const std::string group = platform::settingText("Group").value_or("");
    if (!name || !isPlainName(*name)) return std::nullopt;
    for (const CardFamily& family : kFamilies) {
        // The group must match a family and the module must start; a module that the settings call
        // x is looked for as xa. The card type comes from the group, since the module's name does
        // not tell it.
        if (equalignoringcase(group, family.group) && R3D_trydriver(*name + "a")) return family.type;
    }
    return std::nullopt;
}

CardType chooseCard(const RenderOptions& options) {
    if (options.softwareOnly || !settingSwitch("Hardware Acceleration").value_or(true)) return CardType::Software;
    if (const std::optional<CardType> installed = tryInstalledModule()) return *installed;
    for (const CardFamily& family : kFamilies) {
        // Direct3D is tried here only when the options allow it; a module that the settings name
        // has already been tried without that condition.
        const bool allowed = family.type != CardType::Direct3D || options.allowDirect3D;
        if (allowed && R3D_trydriver(family.module)) return family.type;
    }
    return CardType::Software;
}

void prepare3dfxEnvironment() {
    platform::setEnvironmentValue("SST_SLIDETECT", "0");
    for (const std::string_view name : {"SST_RGAMMA", "SST_GGAMMA", "SST_BGAMMA", "SST_GAMMA", "SSTV2_RGAMMA",
                                        "SSTV2_GGAMMA", "SSTV2_BGAMMA", "SSTV2_GAMMA"}) {
        platform::setEnvironmentValue(name, formattext("%f", path.gamma));
    }
}

bool setUpPowerVrBuffers() {
    if (!glaven.setvideomode(kDriverMode640x480, 3, true)) return false;
    glaven.window(DriverSurface::Back);
    glaven.clearwindow();
    return true;
}

void flipAndWait() {
    glaven.pageflip();
    glaven.sync(DriverSync::WaitUntilIdle);
}

bool setUpBuffers() {
    flipAndWait();
    // Two buffers unless the setting asks for three; R3D_blankbuffers relies on three being the
    // most.
    if (!glaven.setvideomode(kDriverMode640x480, settingSwitch("Triple Buffer").value_or(false) ? 3 : 2, true))
        return false;
    setmouselimits(0, 0, displaysize.width, displaysize.height);
    glaven.window(DriverSurface::Back);
    glaven.clip(0, 0, displaysize.width, displaysize.height);
    glaven.clearwindow();
    flipAndWait();
    return true;
}

bool openDisplayOnDriver() {
    if (R3D_dynamictextures()) DTEX_enable();
    // Before inithal, so that the variables are in place when the driver starts.
    if (path.card == CardType::ThreeDfx) prepare3dfxEnvironment();
    if (!inithal() || !selectdisplaymode(displaysize.width, displaysize.height, displaysize.depth)) return false;
    path.about = glaven.about();
    return R3D_ispowervr() ? setUpPowerVrBuffers() : setUpBuffers();
}

void fallBackToSoftware() {
    fxrestore();
    restorehal();
    DTEX_disable();
    // Also drops the pointer to the module's description, so that R3D_usepaltex no longer reads
    // it.
    path = {};
}

// True when the setting names neither of these cards, and also when there is no setting, which
// agrees with the default of the field.
bool R3D_checknvidia() {
    const std::string card = platform::settingText("3D Card").value_or("");
    return !equalignoringcase(card, "NVidia TNT") && !equalignoringcase(card, "NVidia RIVA 128");
}

}  // namespace

void R3D_choosedriver(const RenderOptions& options) {
    // The card goes in before the display is opened, because openDisplayOnDriver and the functions
    // it calls choose their steps by it.
    path = {.card = chooseCard(options), .gamma = options.gamma};
    if (R3D_ishardware() && !openDisplayOnDriver()) fallBackToSoftware();
    // The card is Software here both when no module was chosen and when opening one failed, so
    // either way the driver is closed.
    if (!R3D_ishardware()) return closedriver();

    setvertexformat(R3D_ispowervr() ? VertexFormat::NearOnly : VertexFormat::Rgba);
    path.uvOffset = R3D_uvtest();
    path.notNvidia = R3D_checknvidia();
    // Last, because R3D_uvtest leaves the filter at Nearest, and this sets it to Bilinear.
    R3D_initstates();
}

bool R3D_trydriver(std::string_view name) {
    // The entry is checked for null before it is called, so a module without it counts as not
    // working.
    return selectdriver(formattext("!glaven\\%s.dll", name)) && glaven.is && glaven.is() != 0;
}

void R3D_initstates() {
    if (!R3D_ishardware()) return;
    setdriverstate(DriverStateId::Shading, DriverShading::Gouraud);
    setdriverstate(DriverStateId::Filter, DriverFilter::Bilinear);
    setdriverstate(DriverStateId::PvrTranslucentSort, DriverTranslucentSort::Full);
    setdriverstate(DriverStateId::Cull, DriverCull::None);
    setdriverstate(DriverStateId::AlphaBlend, DriverAlphaBlend::On);
    setdriverstate(DriverStateId::TextureAddress, DriverTextureAddress::Wrap);
    setdriverstate(DriverStateId::FanHint, true);
    if (R3D_isd3d()) glaven.flushwindow();
    if (path.card == CardType::ThreeDfx) setdriverstate(DriverStateId::Gamma, path.gamma);
}

void R3D_blankbuffers() {
    constexpr int kLongestChain = 3;
    if (!R3D_ishardware() || graphicsstate != GraphicsState::OnDriver) return;
    // First, because letting go of a lock also deselects the driver's surface.
    releasecurrentwindow();
    // A chain of two needs no case of its own: one of its buffers is just cleared twice.
    for (int buffer = 0; buffer < kLongestChain; ++buffer) {
        glaven.window(DriverSurface::Back);
        glaven.clearwindow();
        glaven.flushwindow();
        glaven.pageflip();
    }
}

bool R3D_ishardware() {
    return path.card != CardType::Software;
}

CardType R3D_cardtype() {
    return path.card;
}

bool R3D_isd3d() {
    return path.card == CardType::Direct3D;
}

bool R3D_ispowervr() {
    return path.card == CardType::PowerVr;
}

bool R3D_usepaltex() {
    if (!R3D_ishardware()) return true;
    // A module that converts indexed texels itself needs them again with every change of palette.
    const int32_t support = path.about ? path.about->textureSupport(PixelFormatCode::Indexed8) : 0;
    // Direct3D gives false whatever the module supports, and so does a module with no description,
    // as support is then 0.
    return !R3D_isd3d() && (support & kTextureFormatAccepted) && !(support & kTextureFormatConverted);
}

bool R3D_uvoffset() {
    return path.uvOffset;
}

bool R3D_notnvidia() {
    return path.notNvidia;
}

bool R3D_dynamictextures() {
    return R3D_isd3d();
}
