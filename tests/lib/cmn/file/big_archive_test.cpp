/*
 * Checks how entries are found in archives of the compact and the wide layout, using images made
 * by the writers as well as images spelled out byte by byte. Lookups go by name or by index and
 * hand back a span into the image. Some also leave the entry's size in the global
 * bigentrylastsize, which has to be read before another lookup. RecordedReports catches the
 * messages, so that a miss can be told from a quiet miss. Both layouts finally go through the
 * shared damaged-file tests with one common reader.
 */
#include "lib/cmn/file/big_archive.h"

#include <gtest/gtest.h>

#include "tests/lib/cmn/file/sample_data.h"
#include "tests/support/damaged_file.h"
#include "tests/support/recorded_reports.h"

namespace {

// The first and last names differ only in case, so a lookup by name must choose between them.
// "empty" has no bytes, which must not look like a miss.
const BigMember kMembers[] = {{"ball.fsh", {'b'}}, {"a", {'a', 'a'}}, {"empty", {}}, {"BALL.FSH", {'x'}}};

TEST(BigArchive, FindsEntriesByNameAndNumberInBothLayouts) {
    for (const Bytes& archive : {writebigfile(kMembers), writeCompactArchive(kMembers)}) {
        RecordedReports reports;
        EXPECT_EQ(bigentrycount(archive), 4);
        // Case is ignored, so entries 0 and 3 both match; "b" shows that the first one wins.
        EXPECT_EQ(asText(locatebigentrybyname(archive, "Ball.FSH")), "b");
        EXPECT_EQ(asText(locatebigentrybyname(archive, "A")), "aa");
        EXPECT_EQ(bigentrylastsize, 2u);
        // An entry that is found but empty has a pointer that is not null, while a miss gives
        // null. Testing the length alone would mix the two up.
        EXPECT_NE(locatebigentrybyname(archive, "empty").data(), nullptr);
        EXPECT_EQ(asText(locatebigentrybyindex(archive, 3)), "x");
        EXPECT_EQ(bigentryname(archive, 2), "empty");
        EXPECT_TRUE(reports.empty());
    }
}

TEST(BigArchive, TheWrittenHeaderIsBigEndianAndHoldsTheLength) {
    using namespace std::string_view_literals;
    // The directory ends at 16 header bytes + 8 for offset and size + 3 for "ab" and its zero =
    // 27, or 0x1B. Five zero bytes bring the data to 0x20, and its one byte makes the whole 33, or
    // 0x21.
    EXPECT_EQ(asText(writebigfile(std::array{BigMember{"ab", {'!'}}})),
              "BIGF\0\0\0\x21\0\0\0\1\0\0\0\x1B"
              "\0\0\0\x20\0\0\0\1ab\0\0\0\0\0\0!"sv);
}

// Archives written byte by byte, so that field widths, byte order and the compact layout's end bias are pinned.
TEST(BigArchive, ReadsTheStoredFieldsOfBothLayouts) {
    using namespace std::string_view_literals;
    const struct {
        std::string_view archive;
        BigLayout layout;
        // The compact layout stores its end 4 too low: 0x10 is read as 16 + 4 = 20, which is 6
        // header bytes + 6 for offset and size + 8 for the name. The wide layout stores 0x1D = 29
        // as it is.
        uint32_t directoryEnd;
        std::string_view name;
        uint32_t offset;
    } cases[] = {
        {"\xC0\xFB\0\x10\0\1"
         "\1\2\3\0\0\x10"
         "abcdefg\0 and the data"sv,
         BigLayout::Compact, 20, "ABCDEFG", 0x010203},
        {"BIGF\xFF\xFF\xFF\xFF\0\0\0\1\0\0\0\x1D"
         "\1\2\3\4\0\0\0\x10"
         "abcd\0 and the data"sv,
         BigLayout::Wide, 29, "ABCD", 0x01020304},
    };
    for (const auto& c : cases) {
        const RecordedReports reports;
        const ByteSpan archive = asBytes(c.archive);
        EXPECT_EQ(typeofbigfile(archive), c.layout);
        EXPECT_EQ(bigheaderlength(archive), c.directoryEnd);
        EXPECT_EQ(bigentrycount(archive), 1);
        // The directory search returns the stored offset even though it points far past this small
        // image. Only the call that hands out the data, further down, turns that into null.
        const std::optional<BigEntry> entry = searchbigdirectory(archive, c.name);
        ASSERT_TRUE(entry) << c.name;
        EXPECT_EQ(entry->offset, c.offset);
        EXPECT_EQ(entry->size, 0x10u);
        EXPECT_EQ(bigentryoffset(archive, c.name), c.offset);
        EXPECT_EQ(bigentrylastsize, 0x10u);
        EXPECT_EQ(locatebigentrybynamequiet(archive, c.name).data(), nullptr);  // its data lies past the image
        EXPECT_TRUE(reports.empty());
    }
}

// A damaged entry count must not send a caller's loop over entries that the directory cannot hold.
TEST(BigArchive, CountsNoMoreEntriesThanTheDirectoryHasRoomFor) {
    const auto compact = [](uint16_t count, size_t directory) {
        ByteWriter out;
        out.u16Be(kCompactBigMagic);
        out.u16Be(static_cast<uint16_t>(6 + directory - 4));
        out.u16Be(count);
        // The image runs 8 bytes past the directory, so the limit has to come from the stored end
        // and not from the size of the image.
        out.bytes(Bytes(directory + 8));
        return out.take();
    };
    const auto wide = [](uint32_t count, size_t directory) {
        ByteWriter out;
        out.u32Be(kWideBigMagic);
        out.u32Be(0);
        out.u32Be(count);
        out.u32Be(static_cast<uint32_t>(kWideBigHeaderSize + directory));
        out.bytes(Bytes(directory + 8));
        return out.take();
    };
    const struct {
        Bytes archive;
        int32_t count;
    } cases[] = {
        {compact(0xFFFF, 42), 6}, {compact(2, 42), 2}, {wide(0xFFFFFFFF, 72), 8}, {wide(3, 72), 3}, {compact(5, 0), 0}};
    // The smallest compact entry takes 3 + 3 + 1 = 7 bytes, so 42 bytes hold at most 6; the
    // smallest wide one takes 4 + 4 + 1 = 9, so 72 bytes hold 8. A stored count below the limit is
    // kept.
    for (const auto& c : cases) EXPECT_EQ(bigentrycount(c.archive), c.count);
}

TEST(BigArchive, ReportsANullImageApartFromOneThatIsNoArchive) {
    RecordedReports reports;
    EXPECT_EQ(typeofbigfile(ByteSpan()), BigLayout::None);
    EXPECT_TRUE(reports.take("typeofbigfile - NO BIG FILE SET (NULL POINTER)"));
    EXPECT_EQ(bigentrycount(asBytes("\xC0\xFB\0")), 0);
    EXPECT_TRUE(reports.take("typeofbigfile - FILE IS NOT A BIG FILE"));
    EXPECT_EQ(bigheaderlength(asBytes("\xC0\xFB\0")), 0u);
    // take() removed the two earlier reports, so just the one from bigheaderlength is left.
    EXPECT_EQ(reports.count(), 1u);
}

TEST(BigArchive, AMissIsReportedExceptByTheQuietForms) {
    RecordedReports reports;
    const Bytes archive = writebigfile(kMembers);
    // The start of a stored name is no match: "ball" does not find "ball.fsh".
    EXPECT_FALSE(searchbigdirectory(archive, "ball"));
    EXPECT_EQ(locatebigentrybynamequiet(archive, "ball").data(), nullptr);
    EXPECT_EQ(locatebigentrybyindexquiet(asBytes("BIGH"), 0).data(), nullptr);
    EXPECT_TRUE(reports.empty());

    EXPECT_EQ(locatebigentrybyindex(archive, 4).data(), nullptr);
    EXPECT_TRUE(reports.take("ENTRY #4 NOT FOUND"));
    // The data of entry 3 is the last byte of the archive. With that byte cut off the directory is
    // still whole, but the entry no longer fits and counts as not found.
    EXPECT_EQ(locatebigentrybyindex(ByteSpan(archive).first(archive.size() - 1), 3).data(), nullptr);
    EXPECT_TRUE(reports.take("ENTRY #3 NOT FOUND"));
    EXPECT_EQ(typeofbigfile(asBytes("BIGH and some more")), BigLayout::None);
    EXPECT_TRUE(reports.take("FILE IS NOT A BIG FILE"));

    const std::vector<ByteSpan> entries = locatebigs(archive, "goal,a");
    EXPECT_TRUE(reports.take("locatebigs - FILE NOT FOUND 'goal'"));
    // A missing name keeps its place in the result, so "a" is still at index 1.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(asText(entries[1]), "aa");
}

bool readEveryEntry(ByteSpan archive) {
    const RecordedReports reports;
    for (int32_t index = 0; index < bigentrycount(archive); ++index) {
        // Goes from index to name and back to an entry, so both directory walks run on damaged
        // bytes. With names that repeat, this gives the first match.
        const ByteSpan entry = locatebigentrybyname(archive, bigentryname(archive, index));
        EXPECT_TRUE(entry.empty() || (entry.begin() >= archive.begin() && entry.end() <= archive.end()));
    }
    // True means that the image was read through without a single report.
    return reports.empty();
}

INSTANTIATE_TEST_SUITE_P(Archives, DamagedFile,
                         testing::Values(StoredFormat{"Wide", [] { return writebigfile(kMembers); }, readEveryEntry},
                                         StoredFormat{"Compact", [] { return writeCompactArchive(kMembers); },
                                                      readEveryEntry}),
                         storedFormatName);

}  // namespace
