// Meshes projected through a folded transform, copied out to the corners of their faces, and drawn through the
// quad-mesh clipper with work memory held only for the call.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "lib/cmn/core/memory.h"
#include "lib/glavn/clip_volume.h"
#include "lib/glavn/clipper.h"
#include "lib/glavn/fixed_projection.h"
#include "lib/glavn/projection.h"
#include "lib/glavn/view.h"
#include "tests/lib/glavn/recorded_driver.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

namespace {

constexpr float kFar = 100.0F;
constexpr float kEighthTurn = 0.125F;  // half-angle of 45 degrees: both projection scales are half the screen

// A 640 x 480 view at the origin: centre (320, 240), x scale 320, y scale -240, depth scale 1/100, and a clip volume
// of the screen with rhw limits 1.0 (near) and 0.01 (far).
void setTheView() {
    setview(0, 0, 640, 480, 1.0F, kFar, kEighthTurn, kEighthTurn);
}

constexpr float kPixel = 0.05F;

struct Expected {
    float x, y, z, rhw;
    ClipCode code;
};

// Mesh points, moved 10 forward by the mesh transform, and what the projection's rules give for them, worked out by
// hand.
constexpr Vec3f kLift = {0, 0, 10};
constexpr std::array<Vec3f, 3> kMeshPoints = {{{10, 20, 30}, {-20, 0, 0}, {0, 0, -9.5F}}};
constexpr std::array<Expected, 3> kProjected = {{
    {400, 120, 0.4F, 0.025F, 0},              // camera (10, 20, 40): on screen
    {-320, 240, 0.1F, 0.1F, kClipCodeLeft},   // camera (-20, 0, 10): off the left edge
    {320, 240, 0.005F, 2.0F, kClipCodeNear},  // camera (0, 0, 0.5): nearer than the near plane
}};
constexpr std::array<uint8_t, 3> kCopyCounts = {2, 0, 3};
constexpr std::array<int, 5> kCopiedFrom = {0, 0, 2, 2, 2};

void expectVertex(const DriverVertex& got, const Expected& want) {
    EXPECT_NEAR(got.x, want.x, kPixel);
    EXPECT_NEAR(got.y, want.y, kPixel);
    EXPECT_NEAR(got.z, want.z, 1e-5F);
    EXPECT_NEAR(got.rhw, want.rhw, want.rhw * 1e-4F);
}

}  // namespace

TEST(MeshCopies, EachMeshPointIsProjectedOnceAndCopiedAsOftenAsItsCountSays) {
    setTheView();
    setmeshtransform(kIdentityMat3f, kLift);
    std::array<DriverVertex, 3> out{};
    std::array<DriverVertex, 5> copies{};
    transformprojectcopies(kMeshPoints, out.data(), kCopyCounts, copies.data());
    for (size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(i);
        expectVertex(out[i], kProjected[i]);
    }
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        expectVertex(copies[i], kProjected[kCopiedFrom[i]]);
    }
}

TEST(MeshCopies, TheCodedFormCopiesEachPointsClipCodeWithIt) {
    setTheView();
    setmeshtransform(kIdentityMat3f, kLift);
    std::array<DriverVertex, 3> out{};
    std::array<DriverVertex, 5> copies{};
    std::array<ClipCode, 3> codes{0xFF, 0xFF, 0xFF};
    std::array<ClipCode, 5> copiedCodes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    transformprojectcopiescodes(kMeshPoints, out.data(), codes, kCopyCounts, copies.data(), copiedCodes);
    for (size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(i);
        expectVertex(out[i], kProjected[i]);
        EXPECT_EQ(codes[i], kProjected[i].code);
    }
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        expectVertex(copies[i], kProjected[kCopiedFrom[i]]);
        EXPECT_EQ(copiedCodes[i], kProjected[kCopiedFrom[i]].code);
    }
}

TEST(MeshCopies, CameraSpaceCopiesGiveTheSameVerticesAsTheMeshForm) {
    setTheView();
    std::array<Vec3f, 3> camera{};
    for (size_t i = 0; i < camera.size(); ++i) camera[i] = kMeshPoints[i] + kLift;
    std::array<DriverVertex, 3> out{};
    std::array<DriverVertex, 5> copies{};
    projectcopies(camera, out.data(), kCopyCounts, copies.data());
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        expectVertex(copies[i], kProjected[kCopiedFrom[i]]);
    }
}

// A mesh point whose folded depth is exactly zero takes rhw = 10000 x (1 / far), here 100, and then x = rhw x X with
// X = 320 x 1 + 320 x 0: the division by zero is avoided, not hidden.
TEST(MeshCopies, AFoldedDepthOfExactlyZeroTakesTheFixedReciprocalScaledByTheFarDistance) {
    setTheView();
    setmeshtransform(kIdentityMat3f, {0, 0, 0});
    const std::array<Vec3f, 1> point = {{{1, 0, 0}}};
    std::array<DriverVertex, 1> out{};
    std::array<DriverVertex, 1> copies{};
    const std::array<uint8_t, 1> once = {1};
    transformprojectcopies(point, out.data(), once, copies.data());
    EXPECT_NEAR(out[0].rhw, 100.0F, 0.01F);
    EXPECT_NEAR(out[0].x, 32000.0F, 5.0F);
    EXPECT_EQ(out[0].z, 0.0F);
    EXPECT_NEAR(copies[0].rhw, 100.0F, 0.01F);
}

// The view, the mesh projection and the integer projection are each set by their own routines and stay until then.
TEST(ProjectionState, RestoringTheViewStateLeavesTheMeshProjectionOfTheLastView) {
    setTheView();
    const ViewState wide = getviewstate();
    setview(100, 50, 200, 100, 1.0F, kFar, kEighthTurn, kEighthTurn);
    setviewstate(wide);
    EXPECT_FLOAT_EQ(getviewstate().centrex, 319.5F);
    EXPECT_FLOAT_EQ(getviewstate().centrey, 239.5F);
    // The small view's centre: 100 + 200 / 2 and 50 + 100 / 2.
    EXPECT_FLOAT_EQ(getmeshprojection().centrex, 200.0F);
    EXPECT_FLOAT_EQ(getmeshprojection().centrey, 100.0F);
}

TEST(ProjectionState, TheFloatViewAndTheIntegerProjectionDoNotDisturbEachOther) {
    setfixedprojection(8192, 0, 320, 200);
    const FixedProjection fixed = fixedprojection;
    setTheView();
    EXPECT_EQ(fixedprojection.xscale, fixed.xscale);
    EXPECT_EQ(fixedprojection.yscale, fixed.yscale);
    EXPECT_EQ(fixedprojection.centrex, fixed.centrex);
    EXPECT_EQ(fixedprojection.centrey, fixed.centrey);

    setfixedprojection(4096, 4096, 100, 60);
    EXPECT_FLOAT_EQ(getviewstate().centrex, 319.5F);
    EXPECT_FLOAT_EQ(getmeshprojection().centrex, 320.0F);
    EXPECT_NEAR(getmeshprojection().xscale, 320.0F, kPixel);
}

namespace {

// A mesh of eight points: two quads of 20 x 20 at camera depth 50 once moved by the mesh transform.
constexpr std::array<Vec3f, 8> kTwoQuads = {{
    {-10, -10, 0},
    {10, -10, 0},
    {10, 10, 0},
    {-10, 10, 0},  // screen 256..384 x 192..288
    {0, -10, 0},
    {20, -10, 0},
    {20, 10, 0},
    {0, 10, 0},  // screen 320..448
}};
// The second quad stretched to camera x 60, screen x 704: past the right edge.
constexpr std::array<Vec3f, 8> kOneQuadOverTheEdge = {{
    {-10, -10, 0},
    {10, -10, 0},
    {10, 10, 0},
    {-10, 10, 0},
    {0, -10, 0},
    {60, -10, 0},
    {60, 10, 0},
    {0, 10, 0},
}};
constexpr std::array<uint32_t, 8> kQuadCorners = {0, 1, 2, 3, 4, 5, 6, 7};

template <int32_t MemorySize>
class MeshDrawingIn : public RecordedDriver {
protected:
    StartedMemory memory{MemorySize};

    void SetUp() override {
        RecordedDriver::SetUp();
        setTheView();
        setvertexformat(VertexFormat::Rgba);
    }

    // Whatever way the driver was handed them, as triangles.
    int trianglesDrawn() const {
        int count = record.triangles + 2 * record.quads;
        for (const auto& mesh : record.meshes) count += static_cast<int>(mesh.size());
        return count;
    }
};

using MeshDrawing = MeshDrawingIn<StartedMemory::kDefaultSize>;
using MeshDrawingShortOfMemory = MeshDrawingIn<0x10000>;

}  // namespace

// What the quad-mesh path hands the driver is not fixed; these hold it to its answer and to drawing
// the visible faces in some form.
TEST_F(MeshDrawing, AnswersWhetherTheMeshIsInsideOutsideOrCrossingTheView) {
    constexpr struct {
        const char* name;
        const std::array<Vec3f, 8>* points;
        Vec3f place;
        MeshVisibility answer;
        bool drawn;
    } kCases[] = {
        {"both quads on screen", &kTwoQuads, {0, 0, 50}, MeshVisibility::Inside, true},
        {"the whole mesh off the left edge", &kTwoQuads, {-1000, 0, 50}, MeshVisibility::Outside, false},
        {"the whole mesh below the screen", &kTwoQuads, {0, -1000, 50}, MeshVisibility::Outside, false},
        {"one quad over the right edge", &kOneQuadOverTheEdge, {0, 0, 50}, MeshVisibility::Crossing, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        record = {};
        setmeshtransform(kIdentityMat3f, c.place);
        EXPECT_EQ(rquadmeshinview(*c.points, kQuadCorners), c.answer);
        EXPECT_EQ(trianglesDrawn() > 0, c.drawn);
    }
}

TEST_F(MeshDrawing, BothVisibleQuadsReachTheDriver) {
    setmeshtransform(kIdentityMat3f, {0, 0, 50});
    rquadmeshinview(kTwoQuads, kQuadCorners);
    EXPECT_EQ(trianglesDrawn(), 4);
}

TEST_F(MeshDrawing, GivesItsTwoWorkBlocksBackBeforeReturning) {
    setmeshtransform(kIdentityMat3f, {0, 0, 50});
    const int32_t freeBefore = classavailmem(kMemLow);
    rquadmeshinview(kOneQuadOverTheEdge, kQuadCorners);
    EXPECT_EQ(classavailmem(kMemLow), freeBefore);
}

// The call sets the stride to 32 bytes whatever it was, and it stays there: a later projection writes whole driver
// vertices one after the other.
TEST_F(MeshDrawing, LeavesTheProjectionStrideAtOneDriverVertex) {
    setmeshtransform(kIdentityMat3f, {0, 0, 50});
    setprojstride(sizeof(ProjectedPoint));
    rquadmeshinview(kTwoQuads, kQuadCorners);
    std::array<DriverVertex, 2> out{};
    const std::array<Vec3f, 2> points = {{{10, 20, 40}, {0, 0, 10}}};
    projectplain(points, out.data());
    EXPECT_NEAR(out[0].x, 400.0F, kPixel);
    EXPECT_NEAR(out[1].x, 320.0F, kPixel);
    EXPECT_NEAR(out[1].rhw, 0.1F, 1e-5F);
}

// The vertex block is n x 32 bytes of the default memory type; the report of the allocator names the block, its size
// and the type that was asked for.
TEST_F(MeshDrawingShortOfMemory, ReportsTheVertexBlockItCouldNotHaveWithTheDefaultType) {
    constexpr struct {
        const char* name;
        MemType type;
        const char* typeText;
    } kCases[] = {
        {"the library's own default", kMemLow, "type 0000"},
        {"a default from the high end", kMemHigh, "type 0010"},
    };
    const std::vector<Vec3f> points(4096, Vec3f{0, 0, 10});
    setmeshtransform(kIdentityMat3f, {0, 0, 50});
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        defaultmemtype = c.type;
        RecordedReports reports;
        rquadmeshinview(points, {});
        EXPECT_TRUE(reports.contains("OUT OF MEMORY"));
        EXPECT_TRUE(reports.contains("'GLmeshvert': 131072"));
        EXPECT_TRUE(reports.contains(c.typeText));
    }
    defaultmemtype = kMemLow;
}

// Room for the vertices but not for the n bytes of codes: the second block is reported by its own name.
TEST_F(MeshDrawingShortOfMemory, ReportsTheCodeBlockWhenOnlyTheVerticesFit) {
    const int32_t largest = classavailmem(kMemLow);
    const std::vector<Vec3f> points(static_cast<size_t>((largest - 96) / 32), Vec3f{0, 0, 10});
    setmeshtransform(kIdentityMat3f, {0, 0, 50});
    RecordedReports reports;
    rquadmeshinview(points, {});
    EXPECT_FALSE(reports.contains("'GLmeshvert'"));
    EXPECT_TRUE(reports.contains("'GLmeshcodes'"));
}
