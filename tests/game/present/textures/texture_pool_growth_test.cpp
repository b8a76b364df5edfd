// The texture pool's first block reserves the largest pool that can be had: 12 MiB first, then 256 KiB less each time
// down to 512 KiB, and no pool when even that is refused.
#include <gtest/gtest.h>

#include "game/present/textures/texture_pool.h"
#include "tests/game/present/textures/pages_stand_in.h"

namespace {

constexpr size_t kKiB = 1024;

// 12 MiB, 12 MiB - 256 KiB, ..., 512 KiB: 47 sizes.
std::vector<size_t> sizesDownTo(size_t last) {
    std::vector<size_t> sizes;
    for (size_t size = 12 * 1024 * kKiB; size >= last; size -= 256 * kKiB) sizes.push_back(size);
    return sizes;
}

TEST(TexturePoolGrowth, TriesEverySizeDownToHalfAMebibyte) {
    const struct {
        const char* name;
        size_t largestGiven;
        bool given;
        size_t lastTried;
    } kCases[] = {
        {"only the smallest pool can be had", 512 * kKiB, true, 512 * kKiB},
        {"a pool a step larger is had first", 768 * kKiB, true, 768 * kKiB},
        {"no pool at all", 512 * kKiB - 1, false, 512 * kKiB},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        pageStandIn = {.largestGiven = c.largestGiven};
        TexturePool pool;
        EXPECT_EQ(pool.takeLow(64) != nullptr, c.given);
        EXPECT_EQ(pageStandIn.asked, sizesDownTo(c.lastTried));
        pool.release();
    }
    EXPECT_EQ(sizesDownTo(512 * kKiB).size(), 47u);
}

}  // namespace
