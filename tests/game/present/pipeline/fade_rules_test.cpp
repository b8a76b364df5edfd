// Fades and the loading bar as their rules give them: which request a presented frame carries out and when, the ten
// levels and three closing frames of a 3D fade, its 128-pixel tiles with their corners, the states it leaves, the
// software palette fade, and how the loading bar grows by the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/present/pipeline/fade.h"
#include "game/present/pipeline/host.h"
#include "game/present/pipeline/loading_bar.h"
#include "game/present/pipeline/tile_fade.h"
#include "game/present/textures/texture_manager.h"
#include "lib/cmn/core/system_tasks.h"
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

int countOf(DriverCall::Kind kind) {
    int count = 0;
    for (const DriverCall& call : recording.calls) count += call.kind == kind ? 1 : 0;
    return count;
}

std::vector<DriverCall> quads() {
    std::vector<DriverCall> found;
    for (const DriverCall& call : recording.calls) {
        if (call.kind == DriverCall::Quad) found.push_back(call);
    }
    return found;
}

// Whether the driver was told `value` for `id` after the last tile was drawn.
bool setAfterTheTiles(DriverStateId id, DriverStateValue value) {
    size_t last = 0;
    for (size_t i = 0; i < recording.calls.size(); ++i) {
        if (recording.calls[i].kind == DriverCall::Quad) last = i;
    }
    for (size_t i = last; i < recording.calls.size(); ++i) {
        const DriverCall& call = recording.calls[i];
        if (call.kind == DriverCall::State && call.id == id && call.value == value) return true;
    }
    return false;
}

constexpr int kTilesOn640x480 = 5 * 4;
constexpr std::array<int, 10> kLevels = {0, 28, 56, 85, 113, 141, 170, 198, 226, 255};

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

uint32_t grey(int level) {
    return 0xFF000000u | static_cast<uint32_t>(level) * 0x010101u;
}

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

TEST_F(CardFadeRules, AFadeInDrawsTenRisingLevelsThenThreeFullFrames) {
    R3DFADE_3d(FadeKind::InFromPage);
    const std::vector<DriverCall> drawn = quads();
    ASSERT_EQ(drawn.size(), static_cast<size_t>(13 * kTilesOn640x480));
    EXPECT_EQ(countOf(DriverCall::Flip), 13);
    for (int frame = 0; frame < 13; ++frame) {
        const uint32_t expected = frame < 10 ? grey(kLevels[frame]) : 0xFFFFFFFFu;
        for (int tile = 0; tile < kTilesOn640x480; ++tile) {
            const DriverCall& quad = drawn[frame * kTilesOn640x480 + tile];
            for (const DriverVertex& corner : quad.corners) {
                EXPECT_EQ(corner.colour, expected) << "frame " << frame << " tile " << tile;
            }
        }
    }
}

TEST_F(CardFadeRules, AFadeOutDrawsTenFallingLevelsThenThreeEmptyFramesAndLeavesTheScreenBlack) {
    R3DFADE_out(FadeKind::Out);
    const std::vector<DriverCall> drawn = quads();
    ASSERT_EQ(drawn.size(), static_cast<size_t>(10 * kTilesOn640x480));
    EXPECT_EQ(countOf(DriverCall::Flip), 13);
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_EQ(drawn[frame * kTilesOn640x480].corners[0].colour, grey(255 - kLevels[frame])) << "frame " << frame;
    }
    EXPECT_TRUE(R3DFADE_isblack());
    R3DFADE_in(FadeKind::InFromPage);
    EXPECT_FALSE(R3DFADE_isblack());
}

TEST_F(CardFadeRules, TilesAre128PixelsColumnByColumnWithHalfATexelInAndTheLastRowCut) {
    R3DFADE_3d(FadeKind::InFromPage);
    const std::vector<DriverCall> drawn = quads();
    ASSERT_GE(drawn.size(), static_cast<size_t>(kTilesOn640x480));
    const float half = 1.0f / 256;
    for (int tile = 0; tile < kTilesOn640x480; ++tile) {
        SCOPED_TRACE(tile);
        const int column = tile / 4;
        const int row = tile % 4;
        const float left = 128.0f * column;
        const float top = 128.0f * row;
        const float bottom = row == 3 ? 480.0f : top + 128;
        const float lowV = row == 3 ? 0.75f : 1.0f;
        const auto& [a, b, c, d] = drawn[tile].corners;
        EXPECT_FLOAT_EQ(a.x, left);
        EXPECT_FLOAT_EQ(a.y, top);
        EXPECT_FLOAT_EQ(b.x, left + 128);
        EXPECT_FLOAT_EQ(b.y, top);
        EXPECT_FLOAT_EQ(c.x, left + 128);
        EXPECT_FLOAT_EQ(c.y, bottom);
        EXPECT_FLOAT_EQ(d.x, left);
        EXPECT_FLOAT_EQ(d.y, bottom);
        EXPECT_FLOAT_EQ(a.u, half);
        EXPECT_FLOAT_EQ(a.v, half);
        EXPECT_FLOAT_EQ(b.u, 1);
        EXPECT_FLOAT_EQ(b.v, half);
        EXPECT_FLOAT_EQ(c.u, 1);
        EXPECT_FLOAT_EQ(c.v, lowV);
        EXPECT_FLOAT_EQ(d.u, half);
        EXPECT_FLOAT_EQ(d.v, lowV);
        for (const DriverVertex& corner : drawn[tile].corners) {
            EXPECT_FLOAT_EQ(corner.z, 10.0f / 65536);
            EXPECT_FLOAT_EQ(corner.rhw, 0.1f);
        }
    }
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

TEST_F(CardFadeRules, FilteringComesBackAfterEveryKindButTheTwoFromTheWindow) {
    struct Row {
        const char* name;
        FadeKind kind;
        bool filterBack;
    };
    const std::vector<Row> rows = {
        {"in from the page", FadeKind::InFromPage, true},
        {"in from the window", FadeKind::InFromWindow, false},
        {"in to a pause", FadeKind::InToPause, false},
        {"out", FadeKind::Out, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        recording.calls.clear();
        R3DFADE_3d(row.kind);
        EXPECT_EQ(setAfterTheTiles(DriverStateId::Filter, 1), row.filterBack);
        EXPECT_EQ(setAfterTheTiles(DriverStateId::PvrTranslucentSort, 2), row.filterBack);
    }
}

TEST_F(CardFadeRules, ADelayedFadeInWaitsForItsTick) {
    scenehost.tickCount = 100;
    EXPECT_EQ(R3DFADE_start(40, FadeKind::InFromPage), 140);
    EXPECT_TRUE(R3DFADE_isinpending());
    EXPECT_FALSE(R3DFADE_isidle());
    scenehost.tickCount = 139;
    MATCH_fadestep();
    EXPECT_FALSE(R3DFADE_ran()) << "one tick early";
    EXPECT_EQ(countOf(DriverCall::Quad), 0);
    EXPECT_TRUE(R3DFADE_isinpending());
    scenehost.tickCount = 140;
    MATCH_fadestep();
    EXPECT_TRUE(R3DFADE_ran()) << "at the tick";
    EXPECT_EQ(countOf(DriverCall::Quad), 13 * kTilesOn640x480);
    EXPECT_TRUE(R3DFADE_isidle());
    EXPECT_FALSE(R3DFADE_isinpending());
    MATCH_fadestep();
    EXPECT_FALSE(R3DFADE_ran()) << "the next present has nothing to do";
}

TEST_F(CardFadeRules, AFadeInFromThePageDuringAPauseMenuComesFromTheWindow) {
    struct Row {
        const char* name;
        PauseState pause;
        bool filterBack;  // only kind 6 leaves it off
    };
    const std::vector<Row> rows = {
        {"not paused: from the page", PauseState::None, true},
        {"pause menu: from the window", PauseState::Menu, false},
        {"replay view: from the page", PauseState::Replay, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        scenehost.pause = row.pause;
        recording.calls.clear();
        R3DFADE_request(FadeKind::InFromPage, false);
        EXPECT_TRUE(R3DFADE_isinpending());
        MATCH_fadestep();
        EXPECT_TRUE(R3DFADE_ran());
        EXPECT_EQ(setAfterTheTiles(DriverStateId::Filter, 1), row.filterBack);
    }
}

int callbacks = 0;

TEST_F(CardFadeRules, AFadeOutRequestRunsItsCallbackOnceWhenBlack) {
    callbacks = 0;
    R3DFADE_setcallback([] { ++callbacks; }, FadeKind::Out);
    EXPECT_FALSE(R3DFADE_isinpending()) << "a fade-out is not an awaited fade-in";
    MATCH_fadestep();
    EXPECT_TRUE(R3DFADE_ran());
    EXPECT_TRUE(R3DFADE_isblack());
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(countOf(DriverCall::Quad), 10 * kTilesOn640x480);
    MATCH_fadestep();
    EXPECT_EQ(callbacks, 1) << "cleared once run";
}

TEST_F(CardFadeRules, TheLastRequestWinsAndACancelledOneDoesNothing) {
    R3DFADE_request(FadeKind::InFromPage, false);
    R3DFADE_cancel();
    EXPECT_TRUE(R3DFADE_isidle());
    MATCH_fadestep();
    EXPECT_FALSE(R3DFADE_ran());
    EXPECT_EQ(countOf(DriverCall::Quad), 0);

    callbacks = 0;
    R3DFADE_setcallback([] { ++callbacks; }, FadeKind::Out);
    R3DFADE_borders();
    MATCH_fadestep();
    EXPECT_FALSE(R3DFADE_ran()) << "clearing the borders is no fade";
    EXPECT_EQ(countOf(DriverCall::Quad), 0);
    EXPECT_TRUE(R3DFADE_isidle());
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

TEST_F(LoadingBarRules, TheBarGrowsAPixelEveryThreeTicksAndTenAtMost) {
    startBar(100);
    R3DLOAD_tick();  // the start
    EXPECT_EQ(filled(Red, 100), 0);
    delayticks(2);
    R3DLOAD_tick();
    EXPECT_EQ(filled(Red, 100), 0) << "within two ticks it does not move";
    delayticks(1);
    R3DLOAD_tick();
    EXPECT_EQ(filled(Red, 100), 1) << "three ticks since the start: one pixel";
    delayticks(8);
    R3DLOAD_tick();
    EXPECT_EQ(filled(Red, 100), 3) << "eight ticks: two more";
    delayticks(33);
    R3DLOAD_tick();
    EXPECT_EQ(filled(Red, 100), 13) << "eleven pixels' worth moves it ten";
    EXPECT_EQ(colourAt(10 + 13, 20, true), Black) << "not beyond the fill edge";
}

TEST_F(LoadingBarRules, AFullBarRefillsInTheOtherColour) {
    startBar(12);
    R3DLOAD_tick();
    delayticks(30);
    R3DLOAD_tick();
    EXPECT_EQ(filled(Red, 12), 10);
    delayticks(30);
    R3DLOAD_tick();
    EXPECT_EQ(filled(Red, 12), 12) << "stops at the right end";
    EXPECT_EQ(colourAt(10 + 12, 20, true), Black);
    delayticks(6);
    R3DLOAD_tick();
    EXPECT_EQ(filled(Green, 12), 2) << "starts again from the left in the second colour";
    EXPECT_EQ(colourAt(10 + 2, 20, true), Red);
}

TEST_F(LoadingBarRules, FinishingFillsTheBarOnce) {
    startBar(25);
    R3DLOAD_finish();
    EXPECT_EQ(filled(Red, 25), 25);
    EXPECT_EQ(colourAt(10 + 25, 20, true), Black);
    EXPECT_EQ(colourAt(10, 22, true), Black) << "two rows high";
}

}  // namespace
