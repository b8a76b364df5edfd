// Fades and the loading bar: the texture cells that a 3D fade's tiles borrow, the picture a fade out starts from, when
// the vertex alpha is on, the software palette fade, and the loading bar filled at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/present/pipeline/fade.h"
#include "game/present/pipeline/host.h"
#include "game/present/pipeline/loading_bar.h"
#include "game/present/pipeline/tile_fade.h"
#include "game/present/textures/texture_manager.h"
#include "lib/cmn/gfx/draw.h"
#include "lib/cmn/gfx/palette.h"
#include "lib/cmn/gfx/window.h"
#include "lib/win/core/timer.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

struct DriverCall {
    enum Kind { Quad, State, Flip } kind;
    std::array<DriverVertex, 4> corners{};
    DriverStateId id = DriverStateId::Nothing;
    DriverStateValue value = 0;
};

struct Recording {
    GlavenInterface real;
    std::vector<DriverCall> calls;
};

Recording recording;

void recordQuad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    recording.calls.push_back({.kind = DriverCall::Quad, .corners = {a, b, c, d}});
    recording.real.drawquad(a, b, c, d);
}

DriverStateValue recordState(DriverStateId id, DriverStateValue value) {
    recording.calls.push_back({.kind = DriverCall::State, .id = id, .value = value});
    return recording.real.setstate(id, value);
}

bool recordFlip() {
    recording.calls.push_back({.kind = DriverCall::Flip});
    return recording.real.pageflip();
}

constexpr int kTilesOn640x480 = 5 * 4;

class CardFadeRules : public SceneTest {
protected:
    void SetUp() override {
        startScene(CardType::Direct3D);
        R3DFADE_clear();
        R3DFADE_cancel();
        recording.real = glaven;
        recording.calls.clear();
        glaven.drawquad = recordQuad;
        glaven.setstate = recordState;
        glaven.pageflip = recordFlip;
    }
    void TearDown() override {
        glaven = recording.real;
        scenehost.pause = PauseState::None;
    }
};

// On a card whose texture manager has laid out enough 128-pixel cells of the tiles' format (here twenty pictures in two
// rows, one a cell), the tiles borrow them: the textures in use stay where they are, and are not given up for tiles of
// their own.
TEST_F(CardFadeRules, TheTilesBorrowTheLaidOutCellsOfTheTextureManager) {
    const int32_t slot = R3DTEX_create("cells", {.width = 128, .height = 128, .bits = 16});
    for (int cell = 0; cell < kTilesOn640x480; ++cell) {
        R3DTEX_addshape(slot, 0, "c" + std::to_string(cell),
                        plain(128, {128 * (cell % 10), 128 * (cell / 10)}, static_cast<uint8_t>(cell)));
    }
    ASSERT_TRUE(R3DTEX_layout(slot));
    R3DTEX_upload(slot);
    ASSERT_TRUE(R3DTEX_islaidout());
    R3DFADE_3d(FadeKind::OutToPause);  // its tiles stay ready for the fade back in
    EXPECT_TRUE(R3DTEX_islaidout());
    R3DFADE_3d(FadeKind::InToPause);
    EXPECT_TRUE(R3DTEX_islaidout());
}

// A fade out takes its picture from the displayed page into the full-screen window, corner to corner.
TEST_F(CardFadeRules, AFadeOutCopiesTheDisplayedPageFromItsCorner) {
    ASSERT_NE(frontendwindow(), nullptr);
    displaywindow();
    clearwindow(colourtopixel(0xFF00FF00));
    fillrect(0, 0, 1, 1, colourtopixel(0xFFFF0000));
    releasecurrentwindow();
    R3DFADE_3d(FadeKind::Out);
    setcurrentwindow(frontendwindow());
    constexpr uint32_t kTopBits = 0xF0F0F0;  // the window keeps 16 bits a pixel
    const uint32_t corner = getargb(readpixel(0, 0)) & kTopBits;
    const uint32_t next = getargb(readpixel(1, 0)) & kTopBits;
    releasecurrentwindow();
    EXPECT_EQ(corner, 0xF00000u);
    EXPECT_EQ(next, 0x00F000u);
}

TEST_F(CardFadeRules, VertexAlphaIsOnOnlyWhileTheTilesAreDrawn) {
    R3DFADE_3d(FadeKind::InFromPage);
    bool alphaOn = false;
    int tilesWithAlphaOff = 0;
    for (const DriverCall& call : recording.calls) {
        if (call.kind == DriverCall::State && call.id == DriverStateId::PvrVertexAlpha) alphaOn = call.value != 0;
        if (call.kind == DriverCall::Quad && !alphaOn && call.corners[0].colour != 0xFFFFFFFFu) ++tilesWithAlphaOff;
    }
    EXPECT_EQ(tilesWithAlphaOff, 0);
    EXPECT_FALSE(alphaOn) << "switched off after the last level";
}

class SoftwareFadeRules : public SceneTest {
protected:
    void SetUp() override {
        startScene(CardType::Software);
        R3DFADE_clear();
    }
};

RgbPalette displayed() {
    RgbPalette palette{};
    getrgbpalette(0, kPaletteSize, palette);
    return palette;
}

TEST_F(SoftwareFadeRules, APaletteFadeTakesTwentyFourTicksAndEndsOnItsTarget) {
    RgbPalette target{};
    target[3] = 240;
    target[4] = 120;
    target[5] = 24;
    setrgbpalette(0, kPaletteSize, target);

    int32_t before = timerticks;
    R3DFADE_out(FadeKind::OutToPause);
    EXPECT_GE(timerticks - before, 24) << "24 steps of a tick each";
    EXPECT_LE(timerticks - before, 26);
    EXPECT_EQ(displayed(), RgbPalette{}) << "black whatever the kind";
    EXPECT_TRUE(R3DFADE_isblack());

    before = timerticks;
    R3DFADE_in(FadeKind::InFromPage, &target);
    EXPECT_GE(timerticks - before, 24);
    EXPECT_EQ(displayed(), target) << "exactly the target at the end";
    EXPECT_FALSE(R3DFADE_isblack());
}

class LoadingBarRules : public SceneTest {
protected:
    void SetUp() override { startScene(CardType::Software); }

    // The bar's colours in the scene palette: red, then green.
    static void startBar(int width) { R3DLOAD_init(10, 20, width, 2, 0xFF0000, 0x00FF00); }

    // How far each row of the bar is filled with a colour, from the left.
    static int filled(SceneColour colour, int width) {
        int count = 0;
        while (count < width && colourAt(10 + count, 20, true) == colour && colourAt(10 + count, 21, true) == colour) {
            ++count;
        }
        return count;
    }
};

TEST_F(LoadingBarRules, FinishingFillsTheBarOnce) {
    startBar(25);
    R3DLOAD_finish();
    EXPECT_EQ(filled(Red, 25), 25);
    EXPECT_EQ(colourAt(10 + 25, 20, true), Black);
    EXPECT_EQ(colourAt(10, 22, true), Black) << "two rows high";
}

}  // namespace
