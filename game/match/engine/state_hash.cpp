/*
 * Folds the last match draw and the ball's recorded positions into a running FNV-1a hash, one step
 * at a time.
 */
#include "game/match/engine/state_hash.h"

#include <algorithm>
#include <span>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/random.h"

namespace {

constexpr uint64_t kFnvPrime = 1099511628211ull;

}  // namespace

void MatchStateHash::add(uint32_t word) {
    for (int byte = 0; byte < 4; ++byte) {
        // Bytes go in lowest first by shifting, so the result does not depend on the machine's
        // byte order.
        value ^= (word >> (8 * byte)) & 0xFF;
        value *= kFnvPrime;
    }
}

void MatchStateHash::addStep() {
    add(MATCH_randstate());
    // Keeps the span within the recorded positions, however long the step.
    const int32_t ticks = std::clamp(matchclock.stepticks, 0, kRecordedBallTicks);
    for (const Vec3& position : std::span(ball.tickpositions).first(static_cast<size_t>(ticks))) {
        add(static_cast<uint32_t>(position.x));
        add(static_cast<uint32_t>(position.y));
        add(static_cast<uint32_t>(position.z));
    }
}
