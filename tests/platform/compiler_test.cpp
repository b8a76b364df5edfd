// The build's own compiler flags must not lose a store. One compiler release deletes an element written into a filled
// local table when a second such table shares its stack slot and both are block-copied out to tables of another unit;
// the build turns that compiler's dead-store pass off (cmake/compiler.cmake), and this case fails without it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace platform::compiler_check {

using Table = std::array<uint32_t, 256>;
Table first;
Table second;
void buildBoth();

namespace {

TEST(Compiler, KeepsEveryElementOfTablesCopiedOut) {
    buildBoth();
    EXPECT_EQ(first[0], 0xFF000000u);
    EXPECT_EQ(first[1], 1u);
    EXPECT_EQ(first[2], 2u);
    EXPECT_EQ(first[3], 3u);
    EXPECT_EQ(first[4], 0xFF000000u);
    EXPECT_EQ(second[3], 6u);
    EXPECT_EQ(second[255], 0xFF000000u);
}

}  // namespace
}  // namespace platform::compiler_check
