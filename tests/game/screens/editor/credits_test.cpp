#include "game/fe/core/screen.h"
#include "game/screens/editor/credits_file.h"
#include "game/screens/editor/editor_screens.h"
#include "lib/cmn/core/text_format.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using testing::ElementsAre;

std::string creditLine(int heading, std::string_view text) {
    return formattext("%d\t-\t%s\n", heading, text);
}

std::vector<std::string> linesOf(const std::vector<CreditBlock>& blocks, size_t block) {
    return block < blocks.size() ? blocks[block].lines : std::vector<std::string>{};
}

TEST(CreditsFile, GroupsLinesUnderTheirHeadingsWithinItsLimits) {
    const std::string longLine(200, 'x');
    std::string tooMany;
    for (int line = 0; line < 101; ++line) tooMany += creditLine(line == 0 ? 31 : 0, "line");
    std::string tooManyBlocks;
    for (int block = 1; block <= 131; ++block) tooManyBlocks += creditLine(block, "only");

    const std::vector<CreditBlock> plain = parseCredits(creditLine(0, "before") + creditLine(30, "first") +
                                                        creditLine(0, "second") + creditLine(40, "third"));
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[0].heading, 30);
    EXPECT_THAT(plain[0].lines, ElementsAre("first", "second"));
    EXPECT_THAT(linesOf(plain, 1), ElementsAre("third"));

    EXPECT_THAT(linesOf(parseCredits(creditLine(30, longLine.substr(0, 179))), 0), ElementsAre(std::string(127, 'x')));
    // 200 characters make two tokens, so the record after them is out of step.
    EXPECT_EQ(parseCredits(creditLine(30, longLine) + creditLine(0, "next")).size(), 1u);
    EXPECT_EQ(linesOf(parseCredits(tooMany), 0).size(), 100u);
    EXPECT_EQ(parseCredits(tooManyBlocks).size(), 130u);
    EXPECT_TRUE(parseCredits("").empty());
}

struct Credits : FrontEndTest {
    Credits() {
        const std::string fading = "FADESPEED=4|LINEHEIGHT=16|FONTID=1|TEXTCOLOURID=1";
        writeText("credits/credits.lay",
                  "[Screen]\n" + layoutObject(FeType::FilledRectangle, "BACK", {0, 0, 640, 480}, "COLOUR=0xFF000000") +
                      layoutObject(FeType::FadingText, "FAD1", {0, 40, 640, 60}, fading) +
                      layoutObject(FeType::FadingText, "FAD2", {0, 100, 640, 340}, fading));
        addScreen("matchsel", layoutBackdrop());
        CREDITS_register();
    }

    // Frames until the credits give way to the main menu.
    int framesShown(int most) {
        for (int frame = 1; frame <= most; ++frame) {
            frames();
            if (FE_currentscreenname() == "matchsel") return frame;
        }
        return most + 1;
    }
};

TEST_F(Credits, ShowTenLinesAtATimeAndEndByThemselves) {
    std::string file = creditLine(30, "first");
    for (int line = 1; line < 25; ++line) file += creditLine(0, "more");
    writeArt("credits.txt", asBytes(file + creditLine(40, "last")));
    FE_gotoscreen("credits");
    frames();
    EXPECT_TRUE(FE_creditsopen());
    EXPECT_FALSE(FeWidget(FE_cursorobject()).shown());
    // Three passes of the first block and one of the second, a last wait, and the pause at the end.
    constexpr int kPass = 12 + 38;
    constexpr int kExpected = 4 * kPass + 12 + 100 / kFeTicksPerFrame;
    const int shown = framesShown(kExpected + 5);
    EXPECT_GE(shown, kExpected - 2);
    EXPECT_LE(shown, kExpected + 2);
    EXPECT_FALSE(FE_creditsopen());
    EXPECT_TRUE(FeWidget(FE_cursorobject()).shown());
}

// Ten lines at a time: a block of ten takes one pass, one of eleven or twenty two, and one of 21 three.
TEST_F(Credits, ShowABlockInPassesOfTenLines) {
    constexpr struct {
        int lines;
        int passes;
    } kCases[] = {{10, 1}, {11, 2}, {20, 2}, {21, 3}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.lines);
        std::string file = creditLine(30, "first");
        for (int line = 1; line < c.lines; ++line) file += creditLine(0, "more");
        writeArt("credits.txt", asBytes(file + creditLine(40, "last")));
        FE_gotoscreen("credits");
        frames();
        constexpr int kPass = 12 + 38;
        const int expected = (c.passes + 1) * kPass + 12 + 100 / kFeTicksPerFrame;
        const int shown = framesShown(expected + kPass);
        EXPECT_GE(shown, expected - 2);
        EXPECT_LE(shown, expected + 2);
    }
}

// The lines of blocks 67 to 70 stand 16 + 8 pixels apart, those of every other block 16 + 5: seen as the distance
// between the tops of a block's two lines, pass after pass.
TEST_F(Credits, SetBlocks67To70WiderApart) {
    constexpr int kBlocks = 72;
    std::string file;
    for (int block = 0; block < kBlocks; ++block) file += creditLine(30, "WW") + creditLine(0, "WW");
    writeArt("credits.txt", asBytes(file));
    FE_gotoscreen("credits");
    frames();
    std::vector<int> gaps;
    bool inked = false;
    for (int frame = 0; frame < kBlocks * 60; ++frame) {
        frames();
        if (FE_currentscreenname() != "credits") {
            break;
        }
        const auto shot = picture();
        std::vector<int> tops;
        bool previous = false;
        for (int y = 100; y < 340; ++y) {
            bool row = false;
            // Only a bright pixel counts, so that the dim end of a fade parts one pass from the next.
            for (int x = 0; x < 640 && !row; ++x) row = (shot.at(x, y) & 0x808080) != 0;
            if (row && !previous) tops.push_back(y);
            previous = row;
        }
        if (tops.empty()) {
            inked = false;
            continue;
        }
        if (!inked) gaps.push_back(0);
        inked = true;
        if (tops.size() == 2) gaps.back() = tops[1] - tops[0];
    }
    std::vector<int> expected(kBlocks, 21);
    for (int block = 67; block <= 70; ++block) expected[block] = 24;
    EXPECT_EQ(gaps, expected);
}

TEST_F(Credits, LeaveAtOnceOnAClick) {
    writeArt("credits.txt", asBytes(creditLine(30, "first")));
    FE_gotoscreen("credits");
    frames(20);
    click(320, 240);
    EXPECT_LE(framesShown(2), 2);
}

}  // namespace
