// Where a segment in camera space meets each of the six planes of the view, and the buffer kept for such clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "lib/glavn/frustum_clip.h"
#include "lib/glavn/view.h"
#include "tests/support/started_library.h"

namespace {

using Meet = float (*)(const Vec3f&, const Vec3f&, Vec3f&);

// Near 1, far 100; the vertical half-angle has cosine 0.8 and sine 0.6, the horizontal one cosine 0.6 and sine 0.8.
void useThreeFourFiveView() {
    ViewState view = getviewstate();
    view.near = 1;
    view.far = 100;
    view.cosvfov = 0.8F;
    view.sinvfov = 0.6F;
    view.coshfov = 0.6F;
    view.sinhfov = 0.8F;
    setviewstate(view);
}

TEST(FrustumClip, EachPlaneIsMetWhereItsEdgeLies) {
    useThreeFourFiveView();
    const struct {
        const char* name;
        Meet meet;
        Vec3f a;
        Vec3f b;
        float t;
        Vec3f met;
    } kCases[] = {
        {"near: z of the near distance", rclipnear, {0, 0, 0}, {2, 4, 4}, 0.25F, {0.5F, 1, 1}},
        {"far: z of the far distance", rclipfar, {0, 0, 50}, {0, 10, 150}, 0.5F, {0, 5, 100}},
        {"top: 0.8 y = 0.6 z", rcliptop, {0, 0, 10}, {0, 20, 10}, 0.375F, {0, 7.5F, 10}},
        {"bottom: 0.8 y = -0.6 z", rclipbottom, {0, 0, 10}, {0, -20, 10}, 0.375F, {0, -7.5F, 10}},
        {"left: 0.6 x = -0.8 z", rclipleft, {0, 0, 3}, {-10, 0, 3}, 0.4F, {-4, 0, 3}},
        {"right: 0.6 x = 0.8 z", rclipright, {0, 0, 3}, {10, 0, 3}, 0.4F, {4, 0, 3}},
        // A side's plane holds the axis along it: the other coordinate counts for nothing.
        {"top, off the middle", rcliptop, {7, 0, 10}, {7, 20, 10}, 0.375F, {7, 7.5F, 10}},
        {"bottom, off the middle", rclipbottom, {-7, 0, 10}, {-7, -20, 10}, 0.375F, {-7, -7.5F, 10}},
        {"left, off the middle", rclipleft, {0, 5, 3}, {-10, 5, 3}, 0.4F, {-4, 5, 3}},
        {"right, off the middle", rclipright, {0, -5, 3}, {10, -5, 3}, 0.4F, {4, -5, 3}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Vec3f out{c.b.x - c.a.x, c.b.y - c.a.y, c.b.z - c.a.z};  // the caller passes the segment's direction
        EXPECT_NEAR(c.meet(c.a, c.b, out), c.t, 1e-6);
        EXPECT_NEAR(out.x, c.met.x, 1e-5);
        EXPECT_NEAR(out.y, c.met.y, 1e-5);
        EXPECT_NEAR(out.z, c.met.z, 1e-5);
    }
}

TEST(FrustumClip, ItsBufferIsReservedClearedAndGivenBackForTheCallersOwn) {
    StartedMemory memory;
    auto* reserved = static_cast<uint8_t*>(rclipbuf(64, kMemLow));
    ASSERT_NE(reserved, nullptr);
    EXPECT_TRUE(std::all_of(reserved, reserved + 64, [](uint8_t byte) { return byte == 0; }));
    EXPECT_FALSE(memory.everyBlockWasPurged());
    ASSERT_NE(rclipbuf(32, kMemLow), nullptr);  // the first is given back before the second is reserved
    uint8_t own[16];
    rsetclipbuf(sizeof own, own);
    EXPECT_TRUE(memory.everyBlockWasPurged());
    rsetclipbuf(0, nullptr);  // the caller's block is not given back
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

}  // namespace
