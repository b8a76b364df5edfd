/*
 * Holds one clip volume and tells, as a set of bits, which of its planes a projected vertex lies
 * beyond.
 */
#include "lib/glavn/clip_volume.h"

namespace {

ClipVolume volume;

}  // namespace

void setclipvolume(float left, float top, float width, float height, float nearLimit, float farLimit) {
    volume = {left, top, left + width, top + height, nearLimit, farLimit};
}

const ClipVolume& getclipvolume() {
    return volume;
}

ClipCode clipcode(float x, float y, float rhw) {
    // Projection mirrors a point that lies behind the eye, so its sides change places.
    const bool mirrored = rhw < 0;
    // `rhw` grows as a point comes nearer, so the near limit is an upper bound, and reaching it
    // already counts as outside. Points behind the eye have a negative value and need their own
    // test.
    ClipCode code = mirrored || rhw >= volume.nearLimit ? kClipCodeNear : 0;
    if (y < volume.top) {
        code |= mirrored ? kClipCodeBottom : kClipCodeTop;
    } else if (y > volume.bottom) {
        code |= mirrored ? kClipCodeTop : kClipCodeBottom;
    }
    if (x < volume.left) {
        code |= mirrored ? kClipCodeRight : kClipCodeLeft;
    } else if (x > volume.right) {
        code |= mirrored ? kClipCodeLeft : kClipCodeRight;
    }
    return code;
}

ClipCode clipcodedepth(const DriverVertex& vertex) {
    return clipcode(vertex) & kClipCodeNear;
}
