// Whole-shape conversion: a copy in a block of its own even when nothing changes, named by the bits it went from and
// to, and the refusals of types without a conversion class and of memory that cannot be had.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "lib/cmn/core/memory.h"
#include "lib/cmn/gfx/convert.h"
#include "tests/support/drawing.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/started_library.h"

// The type stays the same in each case, so what must differ from the source is the block's
// address, while its name gives the bits on both sides: an 888 shape yields 24to24.
TEST(ShapeConversion, ASameTypeConversionIsACopyInABlockNamedForItsBits) {
    constexpr struct {
        const char* name;
        ShapeType type;
        const char* block;
    } kCases[] = {
        {"8-bit", ShapeType::Indexed8, "8to8"},
        {"565", ShapeType::Rgb565, "16to16"},
        {"888", ShapeType::Rgb888, "24to24"},
        {"8888", ShapeType::Argb8888, "32to32"},
    };
    StartedMemory memory;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        TestShape source(c.type, 5, 3, {0x12, 0x34, 0x56});
        const Bytes before = source.bytes();
        ShapeRecord* const copy = convertshapetype(source.shape(), c.type);
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, &source.shape());
        EXPECT_EQ(source.bytes(), before) << "the shape handed in is untouched";
        ASSERT_NE(memblockname(copy), nullptr);
        EXPECT_STREQ(memblockname(copy), c.block);
        EXPECT_EQ(copy->type(), c.type);
        // The 3 is the shape's height, so all three rows are compared in one go. That works only
        // because source and copy share a type and so a row length.
        EXPECT_EQ(std::memcmp(copy->pixels(), source.shape().pixels(), static_cast<size_t>(shaperowbytes(*copy) * 3)),
                  0);
        // The caller owns the copy; one left behind would fail the check after the loop.
        purgememadr(copy);
    }
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

TEST(ShapeConversion, ATypeWithoutAConversionClassIsReported) {
    StartedMemory memory;
    TestShape mono(ShapeType::Mono1, 8, 2, {0xFF});
    // This type is accepted as a source, so the second refusal can only come from the target.
    TestShape indexed(ShapeType::Indexed8, 4, 2, {1});
    {
        SCOPED_TRACE("a 1-bit source");
        RecordedReports reports;
        EXPECT_EQ(convertshapetype(mono.shape(), ShapeType::Rgb565), nullptr);
        EXPECT_TRUE(reports.contains("convertshapedepth - INVALID SOURCE SHAPE TYPE ($79)\n"));
    }
    {
        SCOPED_TRACE("a 1-bit target");
        RecordedReports reports;
        EXPECT_EQ(convertshapetype(indexed.shape(), ShapeType::Mono1), nullptr);
        EXPECT_TRUE(reports.contains("convertshapedepth - INVALID DESTINATION SHAPE TYPE SPECIFIED ($79)\n"));
    }
    EXPECT_TRUE(memory.everyBlockWasPurged());
}

// 200 x 200 at 16 bits is 16 + 200 x 400 + 4 = 80020 bytes, more than a 64 KB memory holds.
TEST(ShapeConversion, AStepBlockThatCannotBeHadEndsTheConversionWithNone) {
    // The source cannot lie in this memory, since its pixels alone take 200 x 200 x 2 = 80000
    // bytes and only 65536 are there. The request that fails is therefore the one for the copy.
    StartedMemory memory(0x10000);
    TestShape big(ShapeType::Rgb565, 200, 200, {0x1234});
    RecordedReports reports;
    EXPECT_EQ(convertshapetype(big.shape(), ShapeType::Rgb565), nullptr);
    EXPECT_TRUE(reports.contains("requested '16to16': 80020"));
    // A conversion that gives up must not leave a block behind.
    EXPECT_TRUE(memory.everyBlockWasPurged());
}
