#include "game/present/ground/stadium.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

constexpr int32_t kNoCrossing = -1;
constexpr int32_t kBoardHeight = 100 * kFixedOne;

// The boards lean back by twenty degrees.
constexpr int32_t kNormalUp = 22413;
constexpr int32_t kNormalInwards = 61603;

struct BoardPair {
    Vec3Axis axis;
    int32_t distance;  // from the centre spot
};

constexpr BoardPair kBoards[] = {{&Vec3::z, 3220 * kFixedOne}, {&Vec3::x, 2400 * kFixedOne}};

}  // namespace

int32_t R3DSTAD_boardcollide(const Vec3& start, const Vec3& end, Vec3& normal) {
    if (start.x == end.x || start.z == end.z) return kNoCrossing;
    if (start.y > kBoardHeight && end.y > kBoardHeight) return kNoCrossing;

    for (const auto& [axis, distance] : kBoards) {
        const int32_t outwards = end.*axis < 0 ? -1 : 1;
        const int64_t from = int64_t{start.*axis} * outwards;
        const int64_t to = int64_t{end.*axis} * outwards;
        if (to <= distance || to <= from) continue;

        normal = {.y = kNormalUp};
        normal.*axis = -outwards * kNormalInwards;
        // A ball that flew over the boards does not meet them again on its way out.
        if (from > distance) return kNoCrossing;
        // The share of the step taken before the boards, which is how far along it the ball code puts the ball.
        return static_cast<int32_t>((distance - from) * kFixedOne / (to - from));
    }
    return kNoCrossing;
}
