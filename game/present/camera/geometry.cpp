/*
 * Supplies the angle and position arithmetic as functions without state; some results are left
 * unreduced, so callers must wrap them into one turn where that matters.
 */
#include "game/present/camera/geometry.h"

#include <algorithm>

#include "lib/cmn/core/trigonometry.h"

CameraAngles CAM_aim(const Vec3& eye, const Vec3& look) {
    const Vec3 sight = look - eye;
    return {withinTurn(headingTowards(eye, look)), withinTurn(fixatan2(sight.y, vectorlength(sight.z, sight.x)))};
}

PolarOffset CAM_polar(int32_t angle, int32_t radius) {
    return {fixmul(radius, fixcos(angle)), fixmul(radius, fixsin(angle))};
}

int32_t CAM_tanlength(int32_t length, int32_t angle) {
    // The length times the tangent. The angle must stay off a quarter and three quarters of a
    // turn, where the cosine is 0.
    return fixmul(length, fixdiv(fixsin(angle), fixcos(angle)));
}

int32_t CAM_angleaverage(int32_t first, int32_t second) {
    const auto [low, high] = std::minmax(first, second);
    const bool acrossWrap = low < kCameraQuarterTurn && high > kCameraThreeQuarterTurn;
    // 1000 and 65000 give 65768, which the caller has to reduce to 232.
    return (first + second + (acrossWrap ? kCameraTurn : 0)) / 2;
}

Vec3 eyeBehind(const Vec3& centre, int32_t heading, int32_t distance, int32_t height) {
    const PolarOffset offset = CAM_polar(heading, distance);
    // `height` is absolute and not added to the centre's. Heading 0 puts the eye at smaller z, a
    // quarter turn at greater x.
    return {centre.x + offset.sine, height, centre.z - offset.cosine};
}

int32_t headingTowards(const Vec3& eye, const Vec3& point) {
    return fixatan2(eye.z - point.z, eye.x - point.x) + kCameraQuarterTurn;
}

Vec3 halfWay(const Vec3& first, const Vec3& second) {
    const Vec3 sum = first + second;
    // Division rounds towards 0, so repeated halving from 0 towards 100 comes to rest at 99.
    return {sum.x / 2, sum.y / 2, sum.z / 2};
}

Vec3 keptWithin(const Vec3& point, int32_t halfWidth, int32_t halfLength) {
    return {std::max(-halfWidth, std::min(point.x, halfWidth)), point.y,
            std::max(-halfLength, std::min(point.z, halfLength))};
}
