// A bracket tree over a 32-team knock-out cup: its rounds and heights, how far it scrolls, and the sounds and lines of
// its scrolling.
#include <gtest/gtest.h>

#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "lib/cmn/core/debug_output.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::string debugLines;
int32_t keepDebugLine(std::string_view text) {
    debugLines += text;
    return 1;
}

// Bubbles of 100 x 20 in an object of 400 x 300. A cup of 32 has bracket size 4: five rounds of 16, 8, 4, 2 and 1.
// Round 0 is 16 x (2 x 20 - 5 + 2) - 2 = 590 high, so it starts at 20 / 2 - 3 = 7, the tree is 20 / 2 + 590 = 600
// high, it scrolls down 600 - 300 = 300, and then, for more than eight brackets, its height counts 100 less.
struct BracketTreeRules : FrontEndTest {
    void SetUp() override {
        writeArt("global/bubble.fsh", plainShapeFile({{"BUBL", 100, 20, kArtWhite}}));
        ASSERT_TRUE(TOURN_create(*TOURN_current(), describeTournament(TournKind::OpenCup, {})));
        ASSERT_EQ(TOURN_bracketsize(*TOURN_current()), 4);
        debugLines.clear();
        debugoutput = keepDebugLine;
        screen = &open(
            layoutObject(FeType::BracketTree, "TREE", {100, 100, 500, 400}, "BUBBLEFILE=bubble.fsh|BUBBLESHAPE=BUBL"));
        tree = FEOBJ_find(*screen, "TREE");
        ASSERT_NE(tree, nullptr);
        frames();
        frontEndRecord.sounds.clear();
    }
    void TearDown() override { debugoutput = debugputs; }
    int32_t ask(FeMsg message) const { return FEOBJ_send(tree, message).number(); }
    std::vector<FeSound> sounds() {
        frames();
        std::vector<FeSound> heard = frontEndRecord.sounds;
        frontEndRecord.sounds.clear();
        return heard;
    }

    FEScreen* screen = nullptr;
    FEObject* tree = nullptr;
};

TEST_F(BracketTreeRules, BuildsItsRoundsFromTheCup) {
    EXPECT_NE(debugLines.find("No Rounds enum: 4\n"), std::string::npos) << debugLines;
    EXPECT_NE(debugLines.find("No Rounds: 5\n"), std::string::npos);
    EXPECT_NE(debugLines.find("Round: 0  No Bracket: 16\n"), std::string::npos);
    EXPECT_NE(debugLines.find("Round: 4  No Bracket: 1\n"), std::string::npos);
    EXPECT_EQ(ask(FeMsg::GetContentHeight), 500);
    EXPECT_EQ(ask(FeMsg::GetVisibleWidth), 400);
    EXPECT_EQ(ask(FeMsg::GetVisibleHeight), 300);
    // A cup not yet played has teams only in its first round's brackets and no winner: one column of a spacing and a
    // bubble, after one spacing.
    EXPECT_EQ(ask(FeMsg::GetContentWidth), 38 + (38 + 100));
}

TEST_F(BracketTreeRules, ScrollsByArrowsUpToTheLargestScroll) {
    FEOBJ_send(tree, FeMsg::StepDown);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 20);
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Move});
    FEOBJ_send(tree, FeMsg::SetScrollY, {}, 290);
    debugLines.clear();
    FEOBJ_send(tree, FeMsg::StepDown);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 300) << "it stops at 300";
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Refused});
    EXPECT_NE(debugLines.find("Max yScroll: "), std::string::npos);
    FEOBJ_send(tree, FeMsg::StepDown);
    EXPECT_EQ(sounds(), std::vector<FeSound>{}) << "once at the end";
    FEOBJ_send(tree, FeMsg::StepUp);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 280);
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Move});
    FEOBJ_send(tree, FeMsg::SetScrollY, {}, 10);
    FEOBJ_send(tree, FeMsg::StepUp);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 0);
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Refused});
}

TEST_F(BracketTreeRules, PagesWithinItsHeightWithoutASound) {
    FEOBJ_send(tree, FeMsg::SetScrollY, {}, 50);
    FEOBJ_send(tree, FeMsg::PageUp);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 0);
    FEOBJ_send(tree, FeMsg::PageDown);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 100) << "a page is 100 pixels";
    FEOBJ_send(tree, FeMsg::PageDown);
    FEOBJ_send(tree, FeMsg::PageDown);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 200) << "at most the height less the object's: 500 - 300";
    EXPECT_EQ(sounds(), std::vector<FeSound>{});
}

TEST_F(BracketTreeRules, ATreeWithoutItsBubbleShowsNothing) {
    debugLines.clear();
    screen = &open(
        layoutObject(FeType::BracketTree, "TREE", {100, 100, 500, 400}, "BUBBLEFILE=bubble.fsh|BUBBLESHAPE=NONE"));
    frames();
    EXPECT_NE(debugLines.find("*************** ######### no bubble texture\n"), std::string::npos);
}

// The first tie drawn with the default measures, at x 100 with round 0 starting 7 below the object's top at 100: its
// home bubble from row 107 and its away bubble 20 - 5 below, the next tie 2 x 20 - 5 + 2 = 37 below; its bracket line
// from 100 + 160 - 2 = 258 to 100 + 160 + 34 = 294 at row 107 + 15 = 122, down 30 to row 152, and back.
TEST_F(BracketTreeRules, DrawsTheFirstTiesBubblesAndBracketLine) {
    constexpr uint32_t kLine = 0x000000;
    constexpr struct {
        const char* name;
        int x, y;
        uint32_t colour;
    } kPoints[] = {
        {"the row above the home bubble", 105, 106, kArtBlue},
        {"the home bubble's top row", 105, 107, kArtWhite},
        {"the away bubble's last row", 105, 141, kArtWhite},
        {"between the ties", 105, 142, kArtBlue},
        {"the next tie's home bubble", 105, 144, kArtWhite},
        {"a pixel left of the line's start", 257, 122, kArtBlue},
        {"the line's start", 258, 122, kLine},
        {"the upper line", 276, 122, kLine},
        {"the upper line's right end", 294, 122, kLine},
        {"the line down", 294, 137, kLine},
        {"a pixel right of the line down", 295, 137, kArtBlue},
        {"the lower line", 276, 152, kLine},
        {"the lower line's last pixel: a line leaves out its end point", 259, 152, kLine},
        {"inside the bracket", 276, 137, kArtBlue},
    };
    for (const auto& point : kPoints) {
        SCOPED_TRACE(point.name);
        EXPECT_EQ(colourAt(point.x, point.y), point.colour);
    }
}

}  // namespace
