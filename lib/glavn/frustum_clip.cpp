/*
 * Finds where a segment meets each plane of the view's frustum, and holds the clip buffer. The
 * near and far functions share `meetDepth`, the four sides share `meetSide`, and all six read the
 * view state at the time of the call. `buffer` notes whether its block was reserved here, because
 * a block from the caller must not be purged.
 */
#include "lib/glavn/frustum_clip.h"

#include <span>

#include "lib/glavn/view.h"

namespace {

struct FrustumClipBuffer {
    std::span<uint8_t> bytes;
    bool reservedHere = false;
};

FrustumClipBuffer buffer;

float meetDepth(const Vec3f& a, const Vec3f& b, Vec3f& out, float depth) {
    // The ends must differ in z. From z 2 to z 10 with the plane at 4 this is -2 / -8 = 0.25.
    const float along = (a.z - depth) / (a.z - b.z);
    out = a + out * along;
    out.z = depth;
    return along;
}

// The four sides pass through the eye.
float meetSide(const Vec3f& a, Vec3f& out, const Vec3f& normal) {
    // Points on the plane have a dot product of 0 with the normal, so its length and sign cancel
    // out.
    const float along = -vecdot(a, normal) / vecdot(out, normal);
    out = a + out * along;
    return along;
}

}  // namespace

void* rclipbuf(size_t size, MemType type) {
    rsetclipbuf(0, nullptr);
    buffer = {.bytes = reservearray<uint8_t>("RMCLIP", static_cast<int64_t>(size), type), .reservedHere = true};
    return buffer.bytes.data();
}

void rsetclipbuf(size_t size, void* block) {
    if (buffer.reservedHere) purgememadr(buffer.bytes.data());
    buffer = {.bytes = {static_cast<uint8_t*>(block), block ? size : 0}};
}

float rclipnear(const Vec3f& a, const Vec3f& b, Vec3f& out) {
    return meetDepth(a, b, out, getviewstate().near);
}

float rclipfar(const Vec3f& a, const Vec3f& b, Vec3f& out) {
    return meetDepth(a, b, out, getviewstate().far);
}

float rcliptop(const Vec3f& a, const Vec3f&, Vec3f& out) {
    return meetSide(a, out, {0, getviewstate().cosvfov, -getviewstate().sinvfov});
}

float rclipbottom(const Vec3f& a, const Vec3f&, Vec3f& out) {
    return meetSide(a, out, {0, getviewstate().cosvfov, getviewstate().sinvfov});
}

float rclipleft(const Vec3f& a, const Vec3f&, Vec3f& out) {
    return meetSide(a, out, {getviewstate().coshfov, 0, getviewstate().sinhfov});
}

float rclipright(const Vec3f& a, const Vec3f&, Vec3f& out) {
    return meetSide(a, out, {getviewstate().coshfov, 0, -getviewstate().sinhfov});
}
