// Scrolling a bracket tree sideways through a cup played out to its winner: by arrows, with the sounds of moving and
// of reaching an end, and by pages, without sounds; and both ways of setting a scroll.

#include <gtest/gtest.h>

#include <vector>

#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "lib/cmn/core/debug_output.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

int32_t dropDebugLine(std::string_view) {
    return 1;
}

// Bubbles of 100 x 20 in an object of 400 x 300. A cup of 32 played out has five rounds and a winner: six columns of
// 38 + 100 pixels after a first spacing of 38, 866 wide, so it scrolls sideways by 866 - 400 = 466.
constexpr int32_t kTotalWidth = 866;
constexpr int32_t kLargestX = 466;

struct BracketScroll : FrontEndTest {
    void SetUp() override {
        writeArt("global/bubble.fsh", plainShapeFile({{"BUBL", 100, 20, kArtWhite}}));
        ASSERT_TRUE(TOURN_create(*TOURN_current(), describeTournament(TournKind::OpenCup, {})));
        TOURN_simulaterest(*TOURN_current());
        ASSERT_TRUE(TOURN_isfinished(*TOURN_current())) << "set-up";
        debugoutput = dropDebugLine;
        FEScreen& screen = open(
            layoutObject(FeType::BracketTree, "TREE", {100, 100, 500, 400}, "BUBBLEFILE=bubble.fsh|BUBBLESHAPE=BUBL"));
        tree = FEOBJ_find(screen, "TREE");
        ASSERT_NE(tree, nullptr);
        frames();
        frontEndRecord.sounds.clear();
    }
    void TearDown() override { debugoutput = debugputs; }
    int32_t ask(FeMsg message) const { return FEOBJ_send(tree, message).number(); }
    void tell(FeMsg message, int32_t value = 0) const { FEOBJ_send(tree, message, {}, value); }
    std::vector<FeSound> sounds() {
        frames();
        std::vector<FeSound> heard = frontEndRecord.sounds;
        frontEndRecord.sounds.clear();
        return heard;
    }
    FEObject* tree = nullptr;
};

TEST_F(BracketScroll, APlayedOutCupIsSixColumnsWide) {
    EXPECT_EQ(ask(FeMsg::GetContentWidth), kTotalWidth);
    EXPECT_EQ(ask(FeMsg::GetVisibleWidth), 400);
    EXPECT_EQ(ask(FeMsg::GetVisibleHeight), 300);
}

TEST_F(BracketScroll, BothMessagesSetEachScroll) {
    struct {
        const char* name;
        FeMsg set, get;
        int32_t value;
    } const cases[] = {
        {"x by the list's message", FeMsg::SetScrollX, FeMsg::GetScrollX, 120},
        {"x by the tree's own", FeMsg::SetTreeScrollX, FeMsg::GetScrollX, 77},
        {"y by the list's message", FeMsg::SetScrollY, FeMsg::GetScrollY, 45},
        {"y by the tree's own", FeMsg::SetTreeScrollY, FeMsg::GetScrollY, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tell(c.set, c.value);
        EXPECT_EQ(ask(c.get), c.value);
    }
}

// The arrow and page messages to the right add to the scroll, those to the left take from it.
// Arrows move 20 pixels with the move sound; one that would pass an end stops there with the refused sound, once.
TEST_F(BracketScroll, SidewaysArrowsStopAtEitherEnd) {
    struct {
        const char* name;
        int32_t from;
        FeMsg arrow;
        int32_t to;
        FeSound sound;
    } const cases[] = {
        {"right from the start", 0, FeMsg::StepRight, 20, FeSound::Move},
        {"left to the start", 20, FeMsg::StepLeft, 0, FeSound::Move},
        {"left at the start", 0, FeMsg::StepLeft, 0, FeSound::Refused},
        {"left from within the first step", 5, FeMsg::StepLeft, 0, FeSound::Refused},
        {"right onto the end", kLargestX - 20, FeMsg::StepRight, kLargestX, FeSound::Move},
        {"right from just short of the end", kLargestX - 1, FeMsg::StepRight, kLargestX, FeSound::Refused},
        {"right at the end", kLargestX, FeMsg::StepRight, kLargestX, FeSound::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tell(FeMsg::SetScrollX, 200);
        tell(FeMsg::StepRight);  // a step within the range, which clears an earlier end
        tell(FeMsg::SetScrollX, c.from);
        sounds();
        tell(c.arrow);
        EXPECT_EQ(ask(FeMsg::GetScrollX), c.to);
        EXPECT_EQ(sounds(), std::vector<FeSound>{c.sound});
    }
}

TEST_F(BracketScroll, TheRefusedSoundComesOnceAtAnEnd) {
    tell(FeMsg::SetScrollX, 0);
    tell(FeMsg::StepLeft);
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Refused});
    tell(FeMsg::StepLeft);
    EXPECT_EQ(sounds(), std::vector<FeSound>{}) << "already at the end";
    tell(FeMsg::StepRight);
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Move});
    tell(FeMsg::StepLeft);
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Move}) << "back to the start is still a move";
    tell(FeMsg::StepLeft);
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Refused}) << "moved, then at the end again";
}

// Pages are the page width of 100, clamped to the ends without a sound.
TEST_F(BracketScroll, SidewaysPagesClampWithoutASound) {
    struct {
        const char* name;
        int32_t from;
        FeMsg page;
        int32_t to;
    } const cases[] = {
        {"a page right", 0, FeMsg::PageRight, 100},
        {"a page right onto the end", kLargestX - 100, FeMsg::PageRight, kLargestX},
        {"a page right past the end", 400, FeMsg::PageRight, kLargestX},
        {"a page left", 300, FeMsg::PageLeft, 200},
        {"a page left onto the start", 100, FeMsg::PageLeft, 0},
        {"a page left past the start", 50, FeMsg::PageLeft, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tell(FeMsg::SetScrollX, c.from);
        sounds();
        tell(c.page);
        EXPECT_EQ(ask(FeMsg::GetScrollX), c.to);
        EXPECT_EQ(sounds(), std::vector<FeSound>{});
    }
}

}  // namespace
