/*
 * Drives the two driver modules, one for each card type, through the glaven table and checks the
 * result by reading pixels back or from the simulated display's screenshot. BothModules runs its
 * cases once for either card, with the driver started beforehand. ModulesCompared starts and stops
 * the driver itself, so that one test can draw the same scene with both modules and compare the
 * pictures. Drawing is flushed before its pixels are read, and a page flip brings it to the
 * display.
 */
#include <gmock/gmock.h>

#include <bit>

#include "lib/glavn/clipper.h"
#include "lib/glavn/view.h"
#include "platform/clock.h"
#include "platform/virtual/simulation.h"
#include "tests/drivers/started_driver.h"

#ifdef VANT_SANITIZED
// The leak check at exit stops every thread through a tracer, and in some builds that tracer crashes over the threads
// that a driver module and the software GL stack leave running, failing cases that passed. The address checks stay on.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options() {
    return "detect_leaks=0";
}
#endif

namespace {

class BothModules : public StartedDriver, public testing::WithParamInterface<CardType> {
protected:
    void SetUp() override { start(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(, BothModules, testing::Values(CardType::Direct3D, CardType::PowerVr),
                         [](const auto& info) { return info.param == CardType::Direct3D ? "glyda" : "orbita"; });

TEST_P(BothModules, BindEveryEntryPointAndSampleTexelCentres) {
    // Seen as 34 pointers, the table has a single null entry, which the next check shows to be
    // idle.
    EXPECT_THAT((std::bit_cast<std::array<void*, 34>>(glaven)), testing::Contains(nullptr).Times(1));
    EXPECT_EQ(glaven.idle, nullptr);
    platform::Module* module = platform::loadModule(R3D_isd3d() ? "glaven\\glyda.dll" : "glaven\\orbita.dll");
    EXPECT_NE(platform::findEntry(module, "_GLAVEN_idle@0"), nullptr);
    platform::freeModule(module);
    EXPECT_FALSE(R3D_uvoffset());
    EXPECT_FALSE(R3D_usepaltex());
}

TEST_P(BothModules, ShowAFlippedFrameAndAWriteToTheFront) {
    beginFrame();
    drawSquare(10, 10, 20, 5, kRed);
    glaven.flushwindow();
    EXPECT_EQ(platform::simulation::screenshot().at(15, 15), 0u);
    glaven.pageflip();
    EXPECT_EQ(pixel(15, 15, DriverSurface::Front), kRed565);
    EXPECT_EQ(platform::simulation::screenshot().at(15, 15), 0xFF0000u);

    // No flip follows: a write to the front has to reach the display by itself.
    EXPECT_TRUE(glaven.writerect(639, 479, 1, 1, &kGreen565));
    EXPECT_EQ(platform::simulation::screenshot().at(639, 479), 0x00FF00u);
    const uint16_t two[2] = {};
    EXPECT_FALSE(glaven.writerect(639, 479, 2, 1, two));
    EXPECT_FALSE(glaven.writerect(0, -1, 1, 1, two));
}

// A rectangle on the surface is copied once the lock succeeds, an empty one too (it copies nothing). One that reaches
// off the surface is refused rather than copied into memory beyond it.
TEST_P(BothModules, CopyEveryRectangleOnTheSurfaceAndNoneBeyondIt) {
    constexpr struct {
        const char* name;
        std::array<int32_t, 4> area;  // x, y, width, height
        bool copied;
    } kCases[] = {
        {"the top left pixel", {0, 0, 1, 1}, true},
        {"no width", {5, 5, 0, 1}, true},
        {"no height", {5, 5, 1, 0}, true},
        {"a negative width", {5, 5, -1, 1}, false},
        {"a negative height", {5, 5, 1, -1}, false},
        {"left of the surface", {-1, 5, 1, 1}, false},
        {"above the surface", {5, -1, 1, 1}, false},
        {"the bottom right pixel", {639, 479, 1, 1}, true},
        {"a pixel beyond the right", {640, 5, 1, 1}, false},
        {"a pixel below", {5, 480, 1, 1}, false},
    };
    ASSERT_TRUE(glaven.window(DriverSurface::Back));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        uint16_t texel = kRed565;
        EXPECT_EQ(glaven.writerect(c.area[0], c.area[1], c.area[2], c.area[3], &texel), c.copied);
        EXPECT_EQ(glaven.readrect(c.area[0], c.area[1], c.area[2], c.area[3], &texel), c.copied);
    }
}

// At shutdown every buffer of the longest chain is cleared, so that no old frame shows as the display goes.
TEST_P(BothModules, LeaveEveryBufferBlankAtShutdown) {
    ASSERT_TRUE(glaven.setvideomode(kDriverMode640x480, 3, true));
    // Each round draws into the buffer that the flip before it brought to the back, so three
    // rounds leave red in all three.
    for (int buffer = 0; buffer < 3; ++buffer) {
        beginFrame();
        drawSquare(10, 10, 20, 5, kRed);
        glaven.flushwindow();
        glaven.pageflip();
    }
    ASSERT_EQ(pixel(15, 15, DriverSurface::Front), kRed565);
    R3D_blankbuffers();
    // The flips bring each buffer to the front in turn, so one missed by the blanking would show
    // red.
    for (int buffer = 0; buffer < 3; ++buffer) {
        SCOPED_TRACE(buffer);
        EXPECT_EQ(pixel(15, 15, DriverSurface::Front), 0);
        EXPECT_EQ(platform::simulation::screenshot().at(15, 15), 0u);
        glaven.pageflip();
    }
}

TEST_P(BothModules, FlipSixtyTimesASecond) {
    const uint32_t start = platform::milliseconds();
    for (int frame = 0; frame < 60; ++frame) glaven.pageflip();
    // Sixty refreshes take 1000 ms; the margin of 20 ms is a little more than one refresh of 16.7
    // ms.
    EXPECT_NEAR(platform::milliseconds() - start, 1000, 20);
}

TEST_P(BothModules, DrawEveryKindOfPrimitive) {
    setdriverstate(DriverStateId::Cull, DriverCull::CounterClockwise);
    beginFrame();
    const auto red = [](float x, float y) { return at(x, y, 5, kRed); };
    DriverVertex strip[] = {red(0, 20), red(0, 0), red(20, 20), red(20, 0), red(40, 20)};
    // The counts are of primitives, not of vertices: 5 vertices make 3 triangles here, 4 make 2 in
    // the fan and 3 make 2 lines in the line strip.
    glaven.drawtristrip(3, strip);
    DriverVertex fan[] = {red(100, 0), red(120, 0), red(120, 20), red(100, 20)};
    glaven.drawtrifan(2, fan);
    DriverVertex marks[] = {red(200.5f, 5.5f), red(220.5f, 5.5f), red(220.5f, 25.5f), red(300.5f, 7.5f),
                            red(400.5f, 9.5f)};
    glaven.drawlinestrip(2, marks);
    // A count of 1 must stop at index 3 and leave vertex 4, at (400, 9), undrawn.
    glaven.drawpointmesh(1, marks, std::array<uint32_t, 2>{3, 4}.data());
    glaven.drawpointstrip(1, &marks[3]);
    // Every element of a mesh is drawn, the last as well as the first.
    const DriverVertex triangles[] = {red(500, 20), red(500, 0), red(520, 20), red(540, 20), red(540, 0), red(560, 20)};
    glaven.drawtrimesh(2, triangles, std::array<uint32_t, 6>{3, 4, 5, 0, 1, 2}.data());
    const DriverVertex quads[] = {red(500, 40), red(520, 40), red(520, 60), red(500, 60),
                                  red(540, 40), red(560, 40), red(560, 60), red(540, 60)};
    glaven.drawquadmesh(2, quads, std::array<uint32_t, 8>{4, 5, 6, 7, 0, 1, 2, 3}.data());
    const DriverVertex ends[] = {red(500.5f, 80.5f), red(520.5f, 80.5f), red(540.5f, 80.5f), red(560.5f, 80.5f)};
    glaven.drawlinemesh(2, ends, std::array<uint32_t, 4>{2, 3, 0, 1}.data());
    glaven.flushwindow();
    // One point on each primitive: the first three lie in the strip's three triangles, (118, 2)
    // and (102, 18) on either side of the fan's diagonal.
    for (const auto& [x, y] : {std::pair{2, 5},
                               {15, 10},
                               {22, 18},
                               {118, 2},
                               {102, 18},
                               {210, 5},
                               {220, 15},
                               {300, 7},
                               {503, 15},
                               {543, 15},
                               {505, 50},
                               {545, 50},
                               {510, 80},
                               {550, 80}}) {
        EXPECT_EQ(pixel(x, y), kRed565) << x << ", " << y;
    }
    EXPECT_NE(pixel(400, 9), kRed565);  // the mesh's and the strip's one point only
}

TEST_P(BothModules, SortByDepthWithCornersFarOffScreen) {
    beginFrame();
    // At x = 320 this triangle is 1 / 0.06 away by rhw and 30 away by z.
    glaven.drawtri(at(-19680, -9000, 10, kRed), at(20320, 240, 50, kRed), at(-19680, 9000, 10, kRed));
    const float distance = R3D_isd3d() ? 30 : 1 / 0.06f;
    // The squares lie 1% nearer and 1% farther than the triangle: 29.7 and 30.3 by z, about 16.5
    // and 16.8 by rhw. Across their 10 pixels the triangle's own z changes by only 0.01, so its
    // slope does not affect the outcome.
    drawSquare(315, 100, 10, distance * 0.99f, kGreen);
    drawSquare(315, 200, 10, distance * 1.01f, kGreen);
    glaven.flushwindow();
    EXPECT_EQ(pixel(320, 105), kGreen565);
    EXPECT_EQ(pixel(320, 205), kRed565);
}

TEST_P(BothModules, KeepWhatWasDrawnWhenATextureChangesInMidFrame) {
    beginFrame();
    std::array<uint32_t, 256> clut{};
    clut[7] = kRed;
    const auto indices = texels<uint8_t>([](int, int) { return 7; });
    DriverTexture* texture = useTexture(PixelFormatCode::Indexed8, indices, ClutFormat::Argb8888, clut.data());
    drawSquare(0, 0, 32, 5, kWhite);
    clut[7] = kGreen;
    // The first square may still be waiting to be drawn here; it has to keep the old colour
    // although the texture's data is replaced.
    glaven.tupdate(texture, indices.data(), clut.data());
    drawSquare(32, 0, 32, 5, kWhite);
    glaven.flushwindow();
    EXPECT_EQ(pixel(16, 16), kRed565);
    EXPECT_EQ(pixel(48, 16), kGreen565);
}

TEST_P(BothModules, SurviveModeSetsDoubleRestoreAndReloading) {
    for (const int32_t mode : {0, 3, 17, -1}) EXPECT_FALSE(glaven.setvideomode(mode, 2, true)) << mode;
    for (const int32_t mode : {kDriverMode800x600, kDriverMode640x480}) {
        ASSERT_TRUE(glaven.setvideomode(mode, 5, true));
        beginFrame();
        useTexture(PixelFormatCode::Rgb565, texels([](int, int) { return kBlue565; }));
        // A side of 900 covers either mode, so the last column of the mode shows whether its full
        // width is in use.
        drawSquare(0, 0, 900, 5, kWhite);
        glaven.flushwindow();
        EXPECT_EQ(pixel(mode == kDriverMode800x600 ? 799 : 639, 479), kBlue565);
    }
    drawSquare(0, 0, 10, 5, kWhite);
    // The square above has not been flushed when restore is called, and the second call follows an
    // idle.
    EXPECT_TRUE(glaven.restore());
    setdriverstate(DriverStateId::Idle);
    EXPECT_TRUE(glaven.restore());
    stop();
    start(GetParam());
    EXPECT_FALSE(R3D_uvoffset());
}

class ModulesCompared : public StartedDriver {
protected:
    // A floor that recedes from distance 2 to 8, a cut-out over it, and a triangle that faces away.
    static std::vector<uint16_t> drawScene(CardType card) {
        start(card);
        setview(0, 0, 640, 480, 1, 100, 0.125f, 0.125f);
        setdriverstate(DriverStateId::Cull, DriverCull::CounterClockwise);
        setdriverstate(DriverStateId::Filter, DriverFilter::Nearest);
        beginFrame();
        // Rows 0 to 15 are red; below, a texel holds 2x in green and x in blue, so x = 10 gives 20
        // << 5 | 10 = 650.
        useTexture(PixelFormatCode::Rgb565, texels([](int x, int y) { return y < 16 ? kRed565 : x * 2 << 5 | x; }),
                   ClutFormat::None, nullptr, 1);
        clipquad(at(240, 100, 8, kWhite, 0, 0), at(400, 100, 8, kWhite, 1, 0), at(640, 400, 2, kWhite, 1, 1),
                 at(0, 400, 2, kWhite, 0, 1));
        // Columns below 16 have alpha 0 and should let the floor through; the others are opaque
        // blue.
        useTexture(PixelFormatCode::Argb4444, texels([](int x, int) { return x < 16 ? 0x0FFF : 0xF00F; }));
        drawSquare(300, 110, 32, 1.5f, kWhite);
        glaven.settexture(nullptr);
        // Nearer than everything else, this triangle would hide much of the scene if it were not
        // culled.
        cliptri(at(0, 0, 1.2f, kGreen), at(0, 480, 1.2f, kGreen), at(640, 480, 1.2f, kGreen));
        glaven.flushwindow();
        std::vector<uint16_t> picture(640 * 480);
        EXPECT_TRUE(glaven.readrect(0, 0, 640, 480, picture.data()));
        stop();
        return picture;
    }
};

TEST_F(ModulesCompared, DrawTheSamePerspectiveScene) {
    const std::vector<uint16_t> direct3D = drawScene(CardType::Direct3D);
    const std::vector<uint16_t> powerVr = drawScene(CardType::PowerVr);

    // Half of the floor's length is a fifth of the way down its picture.
    EXPECT_EQ(direct3D[158 * 640 + 320], kRed565);
    // The floor spans rows 100 to 400, so the red ends at row 100 + 300 / 5 = 160. Without
    // perspective it would end at row 250, and this pixel would still be red.
    EXPECT_NE(direct3D[162 * 640 + 320], kRed565);
    EXPECT_EQ(direct3D[120 * 640 + 305], kRed565);
    EXPECT_EQ(direct3D[120 * 640 + 325], kBlue565);
    // Black proves the culling: the floor ends at row 400, but the green triangle would cover this
    // pixel.
    EXPECT_EQ(direct3D[450 * 640 + 10], 0);
    for (size_t i = 0; i < direct3D.size(); ++i) {
        // Red and blue have to match exactly, while green, with its 6 bits, may differ by one
        // step. The first mismatch ends the test.
        ASSERT_EQ(direct3D[i] & ~kGreen565, powerVr[i] & ~kGreen565) << i;
        ASSERT_NEAR(direct3D[i] >> 5 & 63, powerVr[i] >> 5 & 63, 1) << i;
    }
}

}  // namespace
