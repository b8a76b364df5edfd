// The credits file: records of three tokens split at tabs and line feeds, a non-zero first token starting a block
// under that heading, zero or text going on with the block, and tokens and lines cut at their limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/editor/credits_file.h"

namespace {

struct Block {
    int32_t heading;
    std::vector<std::string> lines;
};

void expectBlocks(const std::vector<CreditBlock>& got, const std::vector<Block>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t b = 0; b < want.size(); ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(got[b].heading, want[b].heading);
        EXPECT_EQ(got[b].lines, want[b].lines);
    }
}

TEST(CreditsFile, RecordsOfThreeTokensFormBlocksUnderHeadings) {
    const struct {
        const char* name;
        std::string file;
        std::vector<Block> blocks;
    } kCases[] = {
        {"two blocks", "12\tx\tAlpha\n0\tx\tBeta\n13\ty\tGamma\n", {{12, {"Alpha", "Beta"}}, {13, {"Gamma"}}}},
        {"a zero heading goes on with the block before",
         "4\t\tOne\n0\t\tTwo\n0\t\tThree\n",
         {{4, {"One", "Two", "Three"}}}},
        {"a text heading goes on with the block before", "4\t\tOne\nabc\t\tTwo\n", {{4, {"One", "Two"}}}},
        {"the second field is never read", "9\t77\tLine\n", {{9, {"Line"}}}},
        {"line feeds separate tokens as tabs do", "9\nignored\nLine\n", {{9, {"Line"}}}},
        {"an empty line text is a line", "9\t\t\n", {{9, {""}}}},
        {"a line before the first heading is left out", "0\tx\tStray\n5\tx\tA\n", {{5, {"A"}}}},
        {"the same heading twice starts a second block", "5\t\tA\n5\t\tB\n", {{5, {"A"}}, {5, {"B"}}}},
        {"an unfinished last record adds nothing", "5\t\tA\n6\t", {{5, {"A"}}}},
        {"a separator at the very end starts no token", "5\t\tA\n6\t\t", {{5, {"A"}}}},
        {"a first separator ends an empty first token", "\t\t\t7\t\tA\n", {{7, {"A"}}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        expectBlocks(parseCredits(c.file), c.blocks);
    }
}

// A token of more than 179 characters is cut, and its rest is the next token, which shifts the records after it.
TEST(CreditsFile, ALongTokenIsCutAndItsRestReadAsTheNextToken) {
    const std::string longLine(180, 'a');
    // Tokens: "3", "x", 179 a's | "a", "4", "q" | "B" and the end.
    const auto blocks = parseCredits("3\tx\t" + longLine + "\n4\tq\tB\n");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].heading, 3);
    ASSERT_EQ(blocks[0].lines.size(), 2u);
    // A line keeps at most kLongestCreditLine characters (a 128-byte text with its terminator).
    EXPECT_EQ(blocks[0].lines[0], std::string(127, 'a'));
    EXPECT_EQ(blocks[0].lines[1], "q");
}

TEST(CreditsFile, AToken179CharactersLongIsKeptWhole) {
    const std::string heading = "7";
    const std::string field(179, 'f');
    const auto blocks = parseCredits(heading + "\t" + field + "\tLine\n");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].lines, std::vector<std::string>{"Line"});
}

TEST(CreditsFile, ABlockHoldsAHundredLinesAndTheTableAHundredAndThirtyBlocks) {
    std::string file = "1\t\tfirst\n";
    for (int line = 1; line < 101; ++line) {
        file += "0\t\tline" + std::to_string(line) + "\n";
    }
    const auto one = parseCredits(file);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].lines.size(), 100u) << "the hundred-and-first line is kept";
    EXPECT_EQ(one[0].lines.back(), "line99");

    std::string many;
    for (int block = 1; block <= 131; ++block) {
        many += std::to_string(block) + "\t\tL\n";
    }
    const auto blocks = parseCredits(many);
    ASSERT_EQ(blocks.size(), 130u);
    EXPECT_EQ(blocks.back().heading, 130);
}

}  // namespace
