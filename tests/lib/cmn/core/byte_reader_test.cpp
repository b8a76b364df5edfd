/*
 * Checks the byte writer against the exact bytes it leaves and the reader against values, texts
 * and its failed state. Both work from a position that seek can move, and the cases look at what
 * happens when it moves back, past the end or over a gap.
 */
#include <gtest/gtest.h>

#include "lib/cmn/core/byte_writer.h"

namespace {

TEST(ByteWriter, KeepsByteOrderAndPatchesInPlace) {
    ByteWriter out;
    out.u16(0);
    out.u24Be(0x010203);
    out.i16(-2);
    out.fixedText("abc", 2);
    // Nine bytes are written by now, so three zeros bring the length to 12.
    out.alignTo(4);
    out.seek(0);
    out.u16(0x0C0D);
    EXPECT_EQ(out.take(), (Bytes{0x0D, 0x0C, 1, 2, 3, 0xFE, 0xFF, 'a', 'b', 0, 0, 0}));
}

TEST(ByteWriter, WritesBytesOverTheEndAndPastAGap) {
    ByteWriter out;
    out.text("abcd");
    out.seek(2);
    out.text("XYZ");
    // The text ends at 5, so offsets 5 and 6 are filled with zeros.
    out.seek(7);
    out.text("q");
    EXPECT_EQ(out.position(), 8u);
    out.seek(1);
    out.text("BC");
    EXPECT_EQ(out.position(), 3u);
    EXPECT_EQ(out.take(), (Bytes{'a', 'B', 'C', 'Y', 'Z', 0, 0, 'q'}));
}

TEST(ByteReader, ReadsBothByteOrdersAndTexts) {
    const Bytes bytes = {0xFE, 0xFF, 1, 2, 3, 4, 'a', 0, 'x', 'b', 'c', 0};
    ByteReader in(bytes);
    EXPECT_EQ(in.i16(), -2);
    EXPECT_EQ(in.u32Be(), 0x01020304u);
    // Stops at the null but uses up three bytes, so the 'x' is skipped.
    EXPECT_EQ(in.fixedText(3), "a");
    EXPECT_EQ(in.terminatedText(), "bc");
    EXPECT_TRUE(in.ok() && in.atEnd());
}

TEST(ByteReader, StaysFailedAfterAnyOverrun) {
    const Bytes bytes = {'a', 'b', 'c'};
    void (*const overruns[])(ByteReader&) = {
        [](ByteReader& in) { in.u32(); },
        [](ByteReader& in) { in.skip(SIZE_MAX); },
        [](ByteReader& in) { in.seek(4); },
        [](ByteReader& in) { in.terminatedText(); },
    };
    for (const auto overrun : overruns) {
        ByteReader in(bytes);
        overrun(in);
        // Going back to a valid offset does not clear the failure, and reads then give 0.
        in.seek(0);
        EXPECT_EQ(in.u8(), 0);
        EXPECT_FALSE(in.ok());
    }
}

}  // namespace
