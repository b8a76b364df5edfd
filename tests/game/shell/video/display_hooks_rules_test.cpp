// Once a 3D driver module is chosen, the 2D library's display runs through it, and the clipper cuts what the card
// cannot take: only at the near plane for the PowerVR card, at every plane for the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "game/shell/video/render_path.h"
#include "lib/cmn/core/exit_list.h"
#include "lib/cmn/gfx/window.h"
#include "lib/glavn/clip_volume.h"
#include "lib/glavn/clipper.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/driver_display.h"
#include "lib/win/gfx/display.h"
#include "platform/module.h"
#include "platform/process.h"
#include "platform/settings.h"
#include "tests/game/shell/video/recording_glaven.h"
#include "tests/game/shell/video/recording_texture_manager.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

using Calls = std::vector<std::string>;

GlavenRecord& recordOf(const std::string& module) {
    platform::Module* loaded =
        platform::loadModule(std::string(RECORDING_MODULES_FOLDER) + "/glaven/" + module + ".so");
    auto* entry = reinterpret_cast<GlavenRecord* (*)()>(platform::findEntry(loaded, "GLAVEN_testrecord"));
    return *entry();
}

const Calls& callsOf(const std::string& module) {
    return recordOf(module).calls;
}

size_t countOf(const Calls& calls, const std::string& prefix) {
    return static_cast<size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.starts_with(prefix); }));
}

// No installation settings: the built-in list decides by which modules find their card.
void choose(std::string_view present, const RenderOptions& options = {}) {
    platform::setEnvironmentValue(kPresentModulesVariable, present);
    platform::setEnvironmentValue(kPalettisedVariable, "0");
    std::ofstream(std::string(platform::kSettingsFileName)) << "";
    platform::loadSettings();
    R3D_choosedriver(options);
}

class DisplayHooks : public testing::Test {
protected:
    DisplayHooks() {
        platform::setProgramFolder(RECORDING_MODULES_FOLDER);
        for (const char* module : {"tarsa", "orbita", "glyda"}) {
            recordOf(module) = {};
        }
        textureManagerCalls().clear();
    }
    ~DisplayHooks() override {
        runexitfunctions();
        restorehal();
        closedriver();
    }

    StartedMemory memory;
    ScratchFolder folder;
};

// The built-in list gives each module its family; Direct3D only on request.
constexpr struct Card {
    const char* name;
    const char* module;
    bool allowDirect3D;
    CardType type;
} kCards[] = {
    {"3dfx", "tarsa", false, CardType::ThreeDfx},
    {"PowerVR", "orbita", false, CardType::PowerVr},
    {"Direct3D", "glyda", true, CardType::Direct3D},
};

// After the choice the 2D library's flip, lock and restore reach the module, one call each.
void flipsLocksAndRestoresThroughTheModule(const Card& card) {
    choose(card.module, {.allowDirect3D = card.allowDirect3D});
    ASSERT_EQ(R3D_cardtype(), card.type);
    recordOf(card.module).calls.clear();
    pageflip();
    EXPECT_EQ(countOf(callsOf(card.module), "pageflip"), 1u);
    EXPECT_TRUE(setcurrentwindow(&getbackwindow()));
    EXPECT_EQ(countOf(callsOf(card.module), "lockwindow"), 1u);
    releasecurrentwindow();
    {
        // The hooks may not be taken away while the display is started.
        RecordedReports reports;
        EXPECT_FALSE(restorehal());
        EXPECT_TRUE(reports.take("restorehal - DO NOT CALL WHILE GRAPHICS INITIALIZED."));
    }
    restoregraphics();
    EXPECT_EQ(countOf(callsOf(card.module), "restore"), 1u);
    EXPECT_TRUE(restorehal());
}

TEST_F(DisplayHooks, ThreeDfxDisplayGoesThroughItsModule) {
    flipsLocksAndRestoresThroughTheModule(kCards[0]);
}
TEST_F(DisplayHooks, PowerVrDisplayGoesThroughItsModule) {
    flipsLocksAndRestoresThroughTheModule(kCards[1]);
}
TEST_F(DisplayHooks, Direct3DDisplayGoesThroughItsModule) {
    flipsLocksAndRestoresThroughTheModule(kCards[2]);
}

// On the software path no module is asked to show anything.
TEST_F(DisplayHooks, TheSoftwarePathLeavesTheModulesAlone) {
    choose("tarsa,orbita,glyda", {.softwareOnly = true});
    ASSERT_FALSE(R3D_ishardware());
    for (const char* module : {"tarsa", "orbita", "glyda"}) {
        SCOPED_TRACE(module);
        EXPECT_TRUE(callsOf(module).empty());
    }
}

// The display after the choice is 640 x 480; the clip volume is set to it with the near limit 1 (rhw) as the view
// does.
constexpr float kNearLimit = 1.0f;
constexpr float kFarLimit = 1.0f / 4096.0f;

DriverVertex corner(float x, float y, float rhw) {
    return {.x = x, .y = y, .z = 0.5f, .rhw = rhw, .colour = 0xFF204080, .specular = 0xFF000000, .u = 0, .v = 0};
}

struct QuadCase {
    const char* name;
    std::array<DriverVertex, 4> corners;
    bool wholeOnPowerVr;  // format 5 cuts only at the near plane
    bool wholeElsewhere;  // format 3 cuts at every plane
};

const QuadCase kQuadCases[] = {
    {"inside the screen",
     {corner(100, 100, 0.5f), corner(200, 100, 0.5f), corner(200, 200, 0.5f), corner(100, 200, 0.5f)},
     true,
     true},
    {"across the right edge",
     {corner(600, 100, 0.5f), corner(700, 100, 0.5f), corner(700, 200, 0.5f), corner(600, 200, 0.5f)},
     true,
     false},
    {"across the top edge",
     {corner(100, -50, 0.5f), corner(200, -50, 0.5f), corner(200, 50, 0.5f), corner(100, 50, 0.5f)},
     true,
     false},
    {"on the bottom-right edge, which is inside",
     {corner(540, 380, 0.5f), corner(640, 380, 0.5f), corner(640, 480, 0.5f), corner(540, 480, 0.5f)},
     true,
     true},
    {"through the near plane",
     {corner(100, 100, 0.5f), corner(200, 100, 2.0f), corner(200, 200, 2.0f), corner(100, 200, 0.5f)},
     false,
     false},
};

void drawsTheQuadsAsTheFormatSays(const Card& card) {
    choose(card.module, {.allowDirect3D = card.allowDirect3D});
    ASSERT_EQ(R3D_cardtype(), card.type);
    setclipvolume(0, 0, 640, 480, kNearLimit, kFarLimit);
    const bool powerVr = card.type == CardType::PowerVr;
    for (const QuadCase& c : kQuadCases) {
        SCOPED_TRACE(c.name);
        GlavenRecord& record = recordOf(card.module);
        record.calls.clear();
        record.quads.clear();
        clipquad(c.corners[0], c.corners[1], c.corners[2], c.corners[3]);
        const bool whole = powerVr ? c.wholeOnPowerVr : c.wholeElsewhere;
        EXPECT_EQ(countOf(record.calls, "drawquad"), whole ? 1u : 0u);
        if (whole) {
            ASSERT_EQ(record.quads.size(), 1u);
            ASSERT_GE(record.quads[0].size(), 24u);
            for (size_t i = 0; i < 4; ++i) {
                EXPECT_EQ(record.quads[0][i * 6], c.corners[i].x);
                EXPECT_EQ(record.quads[0][i * 6 + 1], c.corners[i].y);
            }
        } else {
            EXPECT_GE(countOf(record.calls, "drawtri"), 1u);  // the cut pieces go as triangles
        }
    }
}

TEST_F(DisplayHooks, ThreeDfxCutsAtEveryPlane) {
    drawsTheQuadsAsTheFormatSays(kCards[0]);
}
TEST_F(DisplayHooks, PowerVrCutsOnlyAtTheNearPlane) {
    drawsTheQuadsAsTheFormatSays(kCards[1]);
}
TEST_F(DisplayHooks, Direct3DCutsAtEveryPlane) {
    drawsTheQuadsAsTheFormatSays(kCards[2]);
}

}  // namespace
