#include "lib/cmn/file/big_archive.h"

#include <gtest/gtest.h>

#include "tests/lib/cmn/file/sample_data.h"
#include "tests/support/damaged_file.h"
#include "tests/support/recorded_reports.h"

namespace {

const BigMember kMembers[] = {{"ball.fsh", {'b'}}, {"a", {'a', 'a'}}, {"empty", {}}, {"BALL.FSH", {'x'}}};

TEST(BigArchive, FindsEntriesByNameAndNumberInBothLayouts) {
    for (const Bytes& archive : {writebigfile(kMembers), writeCompactArchive(kMembers)}) {
        RecordedReports reports;
        EXPECT_EQ(bigentrycount(archive), 4);
        EXPECT_EQ(asText(locatebigentrybyname(archive, "Ball.FSH")), "b");
        EXPECT_EQ(asText(locatebigentrybyname(archive, "A")), "aa");
        EXPECT_EQ(bigentrylastsize, 2u);
        EXPECT_NE(locatebigentrybyname(archive, "empty").data(), nullptr);
        EXPECT_EQ(asText(locatebigentrybyindex(archive, 3)), "x");
        EXPECT_EQ(bigentryname(archive, 2), "empty");
        EXPECT_TRUE(reports.empty());
    }
}

TEST(BigArchive, TheWrittenHeaderIsBigEndianAndHoldsTheLength) {
    using namespace std::string_view_literals;
    EXPECT_EQ(asText(writebigfile(std::array{BigMember{"ab", {'!'}}})),
              "BIGF\0\0\0\x21\0\0\0\1\0\0\0\x1B"
              "\0\0\0\x20\0\0\0\1ab\0\0\0\0\0\0!"sv);
}

TEST(BigArchive, AMissIsReportedExceptByTheQuietForms) {
    RecordedReports reports;
    const Bytes archive = writebigfile(kMembers);
    EXPECT_FALSE(searchbigdirectory(archive, "ball"));
    EXPECT_EQ(locatebigentrybynamequiet(archive, "ball").data(), nullptr);
    EXPECT_EQ(locatebigentrybyindexquiet(asBytes("BIGH"), 0).data(), nullptr);
    EXPECT_TRUE(reports.empty());

    EXPECT_EQ(locatebigentrybyindex(archive, 4).data(), nullptr);
    EXPECT_TRUE(reports.take("ENTRY #4 NOT FOUND"));
    EXPECT_EQ(locatebigentrybyindex(ByteSpan(archive).first(archive.size() - 1), 3).data(), nullptr);
    EXPECT_TRUE(reports.take("ENTRY #3 NOT FOUND"));
    EXPECT_EQ(typeofbigfile(asBytes("BIGH and some more")), BigLayout::None);
    EXPECT_TRUE(reports.take("FILE IS NOT A BIG FILE"));

    const std::vector<ByteSpan> entries = locatebigs(archive, "goal,a");
    EXPECT_TRUE(reports.take("locatebigs - FILE NOT FOUND 'goal'"));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(asText(entries[1]), "aa");
}

bool readEveryEntry(ByteSpan archive) {
    const RecordedReports reports;
    for (int32_t index = 0; index < bigentrycount(archive); ++index) {
        const ByteSpan entry = locatebigentrybyname(archive, bigentryname(archive, index));
        EXPECT_TRUE(entry.empty() || (entry.begin() >= archive.begin() && entry.end() <= archive.end()));
    }
    return reports.empty();
}

INSTANTIATE_TEST_SUITE_P(Archives, DamagedFile,
                         testing::Values(StoredFormat{"Wide", [] { return writebigfile(kMembers); }, readEveryEntry},
                                         StoredFormat{"Compact", [] { return writeCompactArchive(kMembers); },
                                                      readEveryEntry}),
                         storedFormatName);

}  // namespace
