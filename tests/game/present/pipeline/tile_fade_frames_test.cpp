// What a 3D fade asks of the driver: the tiles that cut the screen into 128-pixel squares, their corners and texture
// coordinates, the grey level of each of the ten frames and the three still ones, the states around them, and when a
// filed request runs. Worked by hand from the fade's rules on a 640 × 480 screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/present/pipeline/fade.h"
#include "game/present/pipeline/loading_bar.h"
#include "lib/glavn/driver.h"
#include "lib/glavn/driver_records.h"
#include "lib/glavn/driver_states.h"
#include "lib/win/core/timer.h"
#include "tests/support/scene/scene_fixture.h"

namespace {

struct StateSet {
    int32_t id;
    intptr_t value;
    bool operator==(const StateSet&) const = default;
};

// What the recorders below collect until a test empties it. Quads lie in drawing order, twenty to
// a frame, so tile t of frame f is quads[f * kTiles + t].
struct DriverLog {
    std::vector<std::array<DriverVertex, 4>> quads;
    std::vector<StateSet> states;
    int32_t flips = 0;
};

inline DriverLog driverlog;
inline GlavenInterface realDriver;

void recordQuad(const DriverVertex& a, const DriverVertex& b, const DriverVertex& c, const DriverVertex& d) {
    driverlog.quads.push_back({a, b, c, d});
    realDriver.drawquad(a, b, c, d);
}
// The real driver's result is handed back, so a caller that uses the return value behaves as it
// would without the recorder.
DriverStateValue recordState(DriverStateId id, DriverStateValue value) {
    driverlog.states.push_back({static_cast<int32_t>(id), value});
    return realDriver.setstate(id, value);
}
bool recordFlip() {
    ++driverlog.flips;
    return realDriver.pageflip();
}

class TileFadeFrames : public SceneTest {
protected:
    // The order matters: glaven must be copied before its entries are replaced, or the recorders
    // would forward to themselves without end. The log is emptied last, so nothing from starting
    // the scene counts towards a test.
    void SetUp() override {
        startScene(CardType::Direct3D);
        R3DFADE_clear();
        realDriver = glaven;
        glaven.drawquad = recordQuad;
        glaven.setstate = recordState;
        glaven.pageflip = recordFlip;
        driverlog = {};
    }
    void TearDown() override {
        glaven = realDriver;
        R3DFADE_clear();
    }

    // The fade's own states, in order, leaving out those that drawing the tiles sets.
    static std::vector<StateSet> fadeStates() {
        std::vector<StateSet> kept;
        for (const auto& s : driverlog.states) {
            if (s.id == 6 || s.id == 3 || s.id == 7 || s.id == 201 || s.id == 206) {
                kept.push_back(s);
            }
        }
        return kept;
    }
};

constexpr int kTiles = 20;  // 5 columns by 4 rows on 640 × 480
// Frame n has level n * 255 / 9, rounded down: frame 1 gives 28.33, so 28, and frame 5 gives
// 141.67, so 141. Frame 9 reaches 255 exactly.
constexpr uint32_t kLevels[10] = {0, 28, 56, 85, 113, 141, 170, 198, 226, 255};

// The multiplication copies the level into the three colour bytes under a full top byte: 28 (0x1C)
// gives 0xFF1C1C1C. The level must stay within 0 to 255, or one byte would carry into the next.
uint32_t grey(uint32_t level) {
    return 0xFF000000u | level * 0x010101u;
}

// A fade-out takes the levels as 255 - level: frame 0 is drawn at 255, frame 1 at 227 and frame 9
// at 0. Thirteen flips against ten frames of tiles show that the still frames are presented
// without drawing.
TEST_F(TileFadeFrames, FadeOutDarkensTenFramesThenShowsBlack) {
    R3DFADE_out(FadeKind::Out);
    EXPECT_TRUE(R3DFADE_isblack());
    ASSERT_EQ(driverlog.quads.size(), 10u * kTiles) << "the three last frames of a fade-out draw no tiles";
    EXPECT_EQ(driverlog.flips, 13);
    for (int frame = 0; frame < 10; ++frame) {
        SCOPED_TRACE(frame);
        for (int tile = 0; tile < kTiles; ++tile) {
            for (const auto& corner : driverlog.quads[frame * kTiles + tile]) {
                EXPECT_EQ(corner.colour, grey(255 - kLevels[frame]));
            }
        }
    }
    R3DFADE_in(FadeKind::InFromPage);
    EXPECT_FALSE(R3DFADE_isblack()) << "a fade back in leaves the screen black no more";
}

TEST_F(TileFadeFrames, FadeInBrightensTenFramesThenHoldsFullColour) {
    R3DFADE_in(FadeKind::InFromPage);
    EXPECT_FALSE(R3DFADE_isblack());
    // Unlike a fade-out, a fade-in draws its tiles in the three still frames too: 13 * 20 = 260
    // quads.
    ASSERT_EQ(driverlog.quads.size(), 13u * kTiles);
    EXPECT_EQ(driverlog.flips, 13);
    for (int frame = 0; frame < 13; ++frame) {
        SCOPED_TRACE(frame);
        // kLevels has ten entries, so frames 10 to 12 take 255 directly; using them as an index
        // would run past the table.
        const uint32_t level = frame < 10 ? kLevels[frame] : 255;
        for (int tile = 0; tile < kTiles; ++tile) {
            for (const auto& corner : driverlog.quads[frame * kTiles + tile]) {
                EXPECT_EQ(corner.colour, grey(level));
            }
        }
    }
}

// Column by column, row by row; half a texel in from the left and top edges; the bottom row cut at the screen's
// foot, at three quarters of its texture.
TEST_F(TileFadeFrames, TilesCoverTheScreenInColumns) {
    R3DFADE_out(FadeKind::Out);
    ASSERT_GE(driverlog.quads.size(), static_cast<size_t>(kTiles));
    constexpr float kHalfTexel = 1.0f / 256;
    for (int tile = 0; tile < kTiles; ++tile) {
        // Tile 7 is column 1, row 3: its left edge is at 128, its top at 384 and its bottom at
        // 480. That leaves 96 of 128 pixels, hence 0.75 for the lower v. The loop looks at the
        // first frame's tiles only.
        const int column = tile / 4;
        const int row = tile % 4;
        SCOPED_TRACE(testing::Message() << "column " << column << " row " << row);
        const auto& q = driverlog.quads[tile];
        const float left = column * 128.0f;
        const float top = row * 128.0f;
        const float bottom = row == 3 ? 480.0f : top + 128;
        const float lowV = row == 3 ? 0.75f : 1.0f;
        // Corners go round from the top left: top right, bottom right, bottom left. The four
        // arrays share this order, so index k means the same corner in each.
        const float xs[4] = {left, left + 128, left + 128, left};
        const float ys[4] = {top, top, bottom, bottom};
        const float us[4] = {kHalfTexel, 1, 1, kHalfTexel};
        const float vs[4] = {kHalfTexel, kHalfTexel, lowV, lowV};
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_FLOAT_EQ(q[k].x, xs[k]);
            EXPECT_FLOAT_EQ(q[k].y, ys[k]);
            EXPECT_FLOAT_EQ(q[k].u, us[k]);
            EXPECT_FLOAT_EQ(q[k].v, vs[k]);
            // Both values follow from one depth of 10: z is 10 / 65536 and rhw is 1 / 10.
            EXPECT_FLOAT_EQ(q[k].z, 10.0f / 65536);
            EXPECT_FLOAT_EQ(q[k].rhw, 0.1f);
        }
    }
}

TEST_F(TileFadeFrames, StatesAroundTheFrames) {
    R3DFADE_out(FadeKind::Out);
    const auto states = fadeStates();
    ASSERT_GE(states.size(), 4u);
    EXPECT_EQ(states[0], (StateSet{6, 1}));
    EXPECT_EQ(states[1], (StateSet{3, 0}));
    EXPECT_EQ(states[2], (StateSet{7, 0}));
    EXPECT_EQ(states[3], (StateSet{201, 0}));
    int vertexAlphaOn = 0;
    int vertexAlphaOff = 0;
    for (const auto& s : states) {
        // Each comparison adds 1 or 0. Ten of each match the ten frames that draw tiles; the three
        // still frames of a fade-out add none.
        vertexAlphaOn += s == StateSet{206, 1};
        vertexAlphaOff += s == StateSet{206, 0};
    }
    EXPECT_EQ(vertexAlphaOn, 10);
    EXPECT_EQ(vertexAlphaOff, 10);
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2], (StateSet{7, 1}));
    EXPECT_EQ(states.back(), (StateSet{201, 2}));
}

// Kinds 6 and 8 leave the filtering and sorting as the pause screens want them.
struct EndStateCase {
    const char* name;
    FadeKind kind;
    bool restores;
};
constexpr EndStateCase kEndStateCases[] = {
    {"a fade-in from the page restores them", FadeKind::InFromPage, true},
    {"a fade-in from the window leaves them", FadeKind::InFromWindow, false},
    {"a fade-in to a pause leaves them", FadeKind::InToPause, false},
    {"a fade-out between pauses restores them", FadeKind::OutBetweenPauses, true},
};

TEST_F(TileFadeFrames, FilteringComesBackUnlessAPauseScreenFollows) {
    for (const auto& c : kEndStateCases) {
        SCOPED_TRACE(c.name);
        driverlog = {};
        // The number of the kind picks the direction: from 6 up it goes to R3DFADE_in, below that
        // to R3DFADE_out. A new row in the table has to fit this split.
        if (static_cast<int>(c.kind) >= 6) {
            R3DFADE_in(c.kind);
        } else {
            R3DFADE_out(c.kind);
        }
        const auto states = fadeStates();
        ASSERT_GE(states.size(), 2u);
        const bool restored = states[states.size() - 2] == StateSet{7, 1} && states.back() == StateSet{201, 2};
        EXPECT_EQ(restored, c.restores);
        R3DFADE_clear();
    }
}

bool restoredFiltering() {
    int filterOn = 0;
    for (const auto& s : driverlog.states) {
        filterOn += s == StateSet{7, 1};
    }
    return filterOn > 0;
}

// R3DFADE_start returns the tick at which the fade falls due, 500 + 40 = 540. The step at 539
// leaves the request pending; the step at 540 runs the whole fade, 13 frames, within one call.
TEST_F(TileFadeFrames, DelayedFadeInRunsAtItsTick) {
    scenehost.tickCount = 500;
    EXPECT_EQ(R3DFADE_start(40, FadeKind::InFromPage), 540);
    EXPECT_TRUE(R3DFADE_isinpending());
    EXPECT_FALSE(R3DFADE_isidle());
    scenehost.tickCount = 539;
    MATCH_fadestep();
    EXPECT_FALSE(R3DFADE_ran()) << "a tick early";
    EXPECT_TRUE(driverlog.quads.empty());
    EXPECT_TRUE(R3DFADE_isinpending());
    scenehost.tickCount = 540;
    MATCH_fadestep();
    EXPECT_TRUE(R3DFADE_ran());
    EXPECT_EQ(driverlog.quads.size(), 13u * kTiles);
    EXPECT_TRUE(R3DFADE_isidle());
    driverlog = {};
    MATCH_fadestep();
    EXPECT_FALSE(R3DFADE_ran()) << "the flag is cleared by the next present";
    EXPECT_TRUE(driverlog.quads.empty());
}

struct PausedCase {
    const char* name;
    PauseState pause;
    bool restores;  // a fade-in from the page; kind 6 in its place leaves the filtering
};
constexpr PausedCase kPausedCases[] = {
    {"in play it fades from the page", PauseState::None, true},
    {"under a pause menu from the window", PauseState::Menu, false},
    {"under a flat screen from the window", PauseState::FlatScreen, false},
    {"under a replay from the page", PauseState::Replay, true},
};

// Every row files the same request, InFromPage. Which fade really ran is read from the states: {7,
// 1} comes back after a fade from the page and is missing after one from the window, as
// kEndStateCases shows.
TEST_F(TileFadeFrames, FadeInFromThePageUnderAPauseUsesTheWindow) {
    for (const auto& c : kPausedCases) {
        SCOPED_TRACE(c.name);
        scenehost.pause = c.pause;
        driverlog = {};
        R3DFADE_request(FadeKind::InFromPage, false);
        MATCH_fadestep();
        EXPECT_TRUE(R3DFADE_ran());
        EXPECT_EQ(restoredFiltering(), c.restores);
        scenehost.pause = PauseState::None;
        R3DFADE_clear();
    }
}

TEST_F(TileFadeFrames, LastRequestWinsAndCancelLeavesNothing) {
    R3DFADE_request(FadeKind::InFromPage, false);
    // Filing the borders drops the fade filed before it. Their step draws no tiles and does not
    // count as a fade that ran, yet it uses the request up.
    R3DFADE_borders();
    MATCH_fadestep();
    EXPECT_TRUE(driverlog.quads.empty()) << "the borders request replaced the fade";
    EXPECT_FALSE(R3DFADE_ran());
    EXPECT_TRUE(R3DFADE_isidle());
    R3DFADE_request(FadeKind::InFromPage, false);
    R3DFADE_cancel();
    EXPECT_TRUE(R3DFADE_isidle());
    MATCH_fadestep();
    EXPECT_TRUE(driverlog.quads.empty());
}

inline int whenBlackCalls = 0;
inline bool blackWhenCalled = false;

TEST_F(TileFadeFrames, CallbackRunsOnceAfterTheFadeOut) {
    whenBlackCalls = 0;
    // This files the fade-out together with its callback, so no separate request is made.
    // R3DFADE_isinpending stays false because the waiting fade is not a fade-in.
    R3DFADE_setcallback(
        [] {
            ++whenBlackCalls;
            blackWhenCalled = R3DFADE_isblack();
        },
        FadeKind::Out);
    EXPECT_FALSE(R3DFADE_isinpending());
    MATCH_fadestep();
    EXPECT_TRUE(R3DFADE_ran());
    EXPECT_EQ(driverlog.quads.size(), 10u * kTiles);
    EXPECT_EQ(whenBlackCalls, 1);
    EXPECT_TRUE(blackWhenCalled);
    MATCH_fadestep();
    EXPECT_EQ(whenBlackCalls, 1);
}

// The loading bar grows a pixel every three library ticks, at most ten a call, and refills in its other colour.
class LoadingBarFill : public SceneTest {
protected:
    // The timer handlers are held because the tests set timerticks by hand; TearDown has to
    // release them again.
    void SetUp() override {
        startScene(CardType::Direct3D);
        holdtimerhandlers();
        timerticks = 1000;
    }
    void TearDown() override { releasetimerhandlers(); }

    static void tickAt(int32_t tick) {
        timerticks = tick;
        R3DLOAD_tick();
    }
    // How far the bar at (100, 100) is filled in a colour, along both of its rows.
    static int filled(SceneColour colour) {
        int length = 0;
        // A column counts when both of its rows have the colour, and counting stops at the first
        // that fails. The limit of 30 is the width the tests give the bar.
        while (length < 30 && colourAt(100 + length, 100, true) == colour &&
               colourAt(100 + length, 101, true) == colour) {
            ++length;
        }
        return length;
    }
};

TEST_F(LoadingBarFill, GrowsByTheTicksThatHavePassed) {
    R3DLOAD_init(100, 100, 30, 2, 0xFF0000, 0x0000FF);
    tickAt(1000);  // the first call only starts the clock
    EXPECT_EQ(filled(Red), 0);
    tickAt(1002);
    EXPECT_EQ(filled(Red), 0) << "two ticks are not enough";
    tickAt(1003);
    EXPECT_EQ(filled(Red), 1) << "three ticks since the start";
    // From 1003 to 1063 is 60 ticks, worth 20 pixels, but the limit makes it 1 + 10 = 11. The
    // surplus is dropped: the clock restarts at 1063, so the next pixel is due at 1066.
    tickAt(1063);
    EXPECT_EQ(filled(Red), 11) << "sixty ticks give ten pixels at most";
    tickAt(1065);
    EXPECT_EQ(filled(Red), 11) << "the start moved to the last advance";
    tickAt(1066);
    EXPECT_EQ(filled(Red), 12);
    EXPECT_NE(colourAt(112, 100, true), Red);
}

TEST_F(LoadingBarFill, FullBarRefillsInTheOtherColour) {
    R3DLOAD_init(100, 100, 30, 2, 0xFF0000, 0x0000FF);
    tickAt(1000);
    // A hundred ticks would be worth 33 pixels; the limit makes it 10, so three such calls fill
    // the 30 exactly.
    tickAt(1100);  // 10
    tickAt(1200);  // 20
    tickAt(1300);  // 30: full, the colours change places
    EXPECT_EQ(filled(Red), 30);
    tickAt(1303);
    EXPECT_EQ(filled(Blue), 1) << "the second colour from the left end";
    // The refill paints over the old colour instead of clearing the bar first, so the second pixel
    // is still red.
    EXPECT_EQ(colourAt(101, 100, true), Red);
}

}  // namespace
