// Cuts at the right bound of a 640 x 480 screen, for a triangle and for a line, read off what reaches the driver.
#include <gtest/gtest.h>

#include <vector>

#include "lib/glavn/clip_volume.h"
#include "lib/glavn/clipper.h"
#include "tests/lib/glavn/recorded_driver.h"

namespace {

// The screen 0..640 x 0..480, rhw from 1 (the near limit) to 0.01.
void setTheScreen() {
    setclipvolume(0, 0, 640, 480, 1.0F, 0.01F);
}

DriverVertex at(float x, float y, float rhw = 0.5F, uint32_t colour = 0xFFFFFFFF, float u = 0) {
    DriverVertex v{};
    v.x = x;
    v.y = y;
    v.z = 0.5F;
    v.rhw = rhw;
    v.colour = colour;
    v.specular = 0xAB000000;
    v.u = u;
    v.v = 0;
    return v;
}

class Clipping : public RecordedDriver {
protected:
    void SetUp() override {
        RecordedDriver::SetUp();
        setTheScreen();
        setvertexformat(VertexFormat::Rgba);
    }
};

TEST_F(Clipping, OnlyTheNearPlaneCutsUnderTheNearOnlyFormat) {
    setvertexformat(VertexFormat::NearOnly);
    cliptri(at(600, 100), at(700, 100), at(600, 200));  // over the right edge
    EXPECT_EQ(record.triangles, 1);
    EXPECT_TRUE(record.meshes.empty());
    setvertexformat(VertexFormat::Rgba);
    cliptri(at(600, 100), at(700, 100), at(600, 200));
    EXPECT_EQ(record.triangles, 1);
    ASSERT_EQ(record.meshes.size(), 1U);
    // Right stage: C kept, A kept, a vertex on A-B, a vertex on B-C: a fan of two.
    EXPECT_EQ(record.meshes[0].size(), 2U);
    for (const auto& triangle : record.meshes[0]) {
        for (const DriverVertex& v : triangle) {
            EXPECT_LE(v.x, 640.0F);
        }
    }
}

// Only the near-only format drops what its cut leaves wholly off one side. There, a triangle with one corner too near
// and the others right of the screen keeps, after the near cut, corners that all lie right of it: nothing is drawn.
// Under the colour format a triangle reaching from too near to beyond the far plane keeps, after both cuts, four new
// corners that each carry the near bit that new corners get: it is drawn all the same.
TEST_F(Clipping, OnlyTheNearOnlyFormatDropsWhatItsCutLeavesOffOneSide) {
    const struct {
        const char* name;
        VertexFormat format;
        std::array<DriverVertex, 3> corners;
        std::array<ClipCode, 3> codes;
        size_t meshes;
    } cases[] = {
        {"near only, the rest right of the screen",
         VertexFormat::NearOnly,
         {at(600, 100, 2.0F), at(700, 100), at(700, 200)},
         {kClipCodeNear, kClipCodeRight, kClipCodeRight},
         0},
        {"colour, from too near to beyond the far plane",
         VertexFormat::Rgba,
         {at(300, 100, 2.0F), at(400, 300, 0.005F), at(200, 300, 0.005F)},
         {kClipCodeNear, kClipCodeFar, kClipCodeFar},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record = {};
        setvertexformat(c.format);
        drawtricodes({&c.corners[0], &c.corners[1], &c.corners[2]}, c.codes);
        EXPECT_EQ(record.triangles, 0);
        EXPECT_EQ(record.meshes.size(), c.meshes);
    }
}

TEST_F(Clipping, ALineIsMovedToTheBoundItCrosses) {
    const DriverVertex a = at(600, 100), b = at(700, 200);
    clipline3d(a, b, clipcode(a), clipcode(b));
    ASSERT_EQ(record.lines.size(), 1U);
    EXPECT_FLOAT_EQ(record.lines[0][0].x, 600.0F);
    EXPECT_FLOAT_EQ(record.lines[0][1].x, 640.0F);
    EXPECT_NEAR(record.lines[0][1].y, 140.0F, 1e-3F);
    const DriverVertex c = at(700, 100), d = at(800, 200);
    clipline3d(c, d, clipcode(c), clipcode(d));
    EXPECT_EQ(record.lines.size(), 1U);  // both right: not drawn
}

}  // namespace
