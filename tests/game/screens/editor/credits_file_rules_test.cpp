// The credits file as the credits screen reads it: records of three tokens (heading id, an unread field, a line),
// tokens ended by a tab or a line feed, a zero or a text heading going on with the block before, long tokens cut with
// their rest as the next token, and the limits of blocks and lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/editor/credits_file.h"

namespace {

struct Block {
    int32_t heading;
    std::vector<std::string> lines;
};

void expectBlocks(const std::vector<CreditBlock>& got, const std::vector<Block>& expected) {
    ASSERT_EQ(got.size(), expected.size());
    for (size_t block = 0; block < expected.size(); ++block) {
        SCOPED_TRACE(block);
        EXPECT_EQ(got[block].heading, expected[block].heading);
        EXPECT_EQ(got[block].lines, expected[block].lines);
    }
}

struct CreditsCase {
    const char* name;
    std::string file;
    std::vector<Block> blocks;
};

const std::vector<CreditsCase> kCreditsCases = {
    {"each heading id starts a block, and each record adds its line",
     "5\tx\tAlpha\n7\ty\tBeta\n",
     {{5, {"Alpha"}}, {7, {"Beta"}}}},
    {"a heading of 0 goes on with the block before",
     "5\tx\tAlpha\n0\ty\tBeta\n0\tz\tGamma\n",
     {{5, {"Alpha", "Beta", "Gamma"}}}},
    {"a text heading reads as 0 and goes on too", "5\tx\tAlpha\nmore\ty\tBeta\n", {{5, {"Alpha", "Beta"}}}},
    {"the second field is never read", "5\t123\tAlpha\n0\t9\tBeta\n", {{5, {"Alpha", "Beta"}}}},
    {"a heading repeated starts a block of its own", "5\tx\tAlpha\n5\tx\tBeta\n", {{5, {"Alpha"}}, {5, {"Beta"}}}},
    {"lines before the first heading are left out", "0\tx\tLost\n4\ty\tKept\n", {{4, {"Kept"}}}},
    {"two separators in a row give an empty token", "3\t\tLine\n", {{3, {"Line"}}}},
    {"an empty line text is still a line", "3\tx\t\n0\tx\tNext\n", {{3, {"", "Next"}}}},
    {"a tab ends a record's last token as a line feed does", "3\tx\tOne\t0\tx\tTwo\t", {{3, {"One", "Two"}}}},
    {"a last line without a line feed is read", "3\tx\tOne\n0\tx\tTwo", {{3, {"One", "Two"}}}},
    {"a heading read as a decimal number", "12\tx\tA\n0012\tx\tB\n", {{12, {"A"}}, {12, {"B"}}}},
};

TEST(CreditsFileText, RecordsOfThreeTokensMakeBlocksOfLines) {
    for (const CreditsCase& c : kCreditsCases) {
        SCOPED_TRACE(c.name);
        expectBlocks(parseCredits(c.file), c.blocks);
    }
}

// A token holds at most 179 characters; the rest becomes the next token, and the records after it shift.
TEST(CreditsFileText, ALongTokenIsCutAndItsRestIsTheNextToken) {
    const std::string longest(179, 'A');
    // At the limit: one line of 179 characters... but a line keeps at most 127 of them.
    {
        SCOPED_TRACE("179 characters: one token");
        const std::vector<CreditBlock> blocks = parseCredits("1\tx\t" + longest + "\n0\tx\tNext\n");
        ASSERT_EQ(blocks.size(), 1u);
        ASSERT_EQ(blocks[0].lines.size(), 2u);
        EXPECT_EQ(blocks[0].lines[0], std::string(127, 'A'));
        EXPECT_EQ(blocks[0].lines[1], "Next");
    }
    {
        SCOPED_TRACE("180 characters: the 180th starts the next record");
        // Tokens: "1", "x", 179 A, "9", "q", "Next": the rest "9" is the next record's heading.
        const std::vector<CreditBlock> blocks = parseCredits("1\tx\t" + longest + "9\tq\tNext\n");
        ASSERT_EQ(blocks.size(), 2u);
        EXPECT_EQ(blocks[0].heading, 1);
        ASSERT_EQ(blocks[0].lines.size(), 1u);
        EXPECT_EQ(blocks[1].heading, 9);
        EXPECT_EQ(blocks[1].lines, std::vector<std::string>{"Next"});
    }
}

TEST(CreditsFileText, ALineKeepsWhatItsTextHolds) {
    // A line text is 128 bytes: 127 characters and the end of the text.
    const std::string line(127, 'B');
    const std::vector<CreditBlock> blocks = parseCredits("1\tx\t" + line + "\n1\tx\t" + line + "C\n");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].lines[0], line) << "127 characters kept whole";
    EXPECT_EQ(blocks[1].lines[0], line) << "128 characters cut to the first 127";
}

TEST(CreditsFileText, TheTableHoldsAHundredAndThirtyBlocks) {
    std::string file;
    for (int block = 1; block <= 131; ++block) file += std::to_string(block) + "\tx\tLine\n";
    const std::vector<CreditBlock> blocks = parseCredits(file);
    ASSERT_EQ(blocks.size(), 130u);
    EXPECT_EQ(blocks.back().heading, 130) << "the 131st is left out";
}

TEST(CreditsFileText, ABlockHoldsAHundredLines) {
    std::string file = "1\tx\tLine 1\n";
    for (int line = 2; line <= 101; ++line) file += "0\tx\tLine " + std::to_string(line) + "\n";
    file += "2\tx\tAfter\n";
    const std::vector<CreditBlock> blocks = parseCredits(file);
    ASSERT_EQ(blocks.size(), 2u);
    ASSERT_EQ(blocks[0].lines.size(), 100u);
    EXPECT_EQ(blocks[0].lines.back(), "Line 100") << "the 101st is left out";
    EXPECT_EQ(blocks[1].lines, std::vector<std::string>{"After"}) << "the next block is still read";
}

}  // namespace
