// The cup bracket's scrolling: arrow and page scrolling with their sounds and limits, down to the last tie of a first
// round of sixteen or of eight ties, setting the scrolls directly, and the width of a finished cup with its winner.
#include <gtest/gtest.h>

#include <vector>

#include "game/data/database/teams.h"
#include "game/data/ids.h"
#include "game/data/tournament/description.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "game/fe/core/sound.h"
#include "tests/support/football_data/started_football_data.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The bubble is 100 x 20; the tree's box is 400 x 300.
constexpr int kBubbleWidth = 100;
constexpr int kBubbleHeight = 20;
constexpr int kBoxWidth = 400;
constexpr int kBoxHeight = 300;

class BracketScrolling : public FrontEndTest {
protected:
    void SetUp() override {
        writeArt("global/bubble.fsh", plainShapeFile({{"BUBL", kBubbleWidth, kBubbleHeight, 7}}));
        build(describeTournament(TournKind::OpenCup, {kDefaultHomeTeam}), kBoxHeight);
    }
    void build(const TournDescription& description, int boxHeight, bool played = false) {
        if (TOURN_current() != nullptr) TOURN_free();
        ASSERT_TRUE(TOURN_create(TOURN_alloc(), description));
        if (played) TOURN_simulaterest(*TOURN_current());
        FEScreen& screen = open(layoutBackdrop() + layoutObject(FeType::BracketTree, "TREE",
                                                                {20, 20, 20 + kBoxWidth, float(20 + boxHeight)},
                                                                "BUBBLEFILE=bubble.fsh|BUBBLESHAPE=BUBL"));
        frames(2);
        tree_ = FEOBJ_find(screen, "TREE");
        ASSERT_NE(tree_, nullptr);
    }
    void TearDown() override { TOURN_free(); }

    int32_t ask(FeMsg message) { return FEOBJ_send(tree_, message).number(); }
    // One message, then the frame that plays its sound; the sound heard, or None.
    FeSound step(FeMsg message) {
        frontEndRecord.sounds.clear();
        FEOBJ_send(tree_, message);
        frames(1);
        return frontEndRecord.sounds.empty() ? FeSound::None : frontEndRecord.sounds.back();
    }

    FEObject* tree_ = nullptr;
};

TEST_F(BracketScrolling, ArrowScrollingStopsAtTheLargestScrollWithOneRefusal) {
    // The largest y scroll is 600 - 300 = 300, in steps of 20.
    for (int scroll = 20; scroll <= 300; scroll += 20) {
        EXPECT_EQ(step(FeMsg::StepDown), FeSound::Move) << "to " << scroll;
        EXPECT_EQ(ask(FeMsg::GetScrollY), scroll);
    }
    EXPECT_EQ(step(FeMsg::StepDown), FeSound::Refused) << "past the end";
    EXPECT_EQ(ask(FeMsg::GetScrollY), 300);
    EXPECT_EQ(step(FeMsg::StepDown), FeSound::None) << "at the end already: no second refusal";
    EXPECT_EQ(ask(FeMsg::GetScrollY), 300);
    EXPECT_EQ(step(FeMsg::StepUp), FeSound::Move);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 280);
}

TEST_F(BracketScrolling, ArrowScrollingAboveTheTopIsRefused) {
    EXPECT_EQ(step(FeMsg::StepUp), FeSound::Refused);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 0);
    EXPECT_EQ(step(FeMsg::StepDown), FeSound::Move) << "moving again clears the end";
    EXPECT_EQ(step(FeMsg::StepUp), FeSound::Move);
    EXPECT_EQ(step(FeMsg::StepUp), FeSound::Refused) << "the refusal comes again after a move";
}

TEST_F(BracketScrolling, ANarrowTreeDoesNotScrollSideways) {
    // 176 - 400 is below 0: the largest x scroll is 0.
    EXPECT_EQ(step(FeMsg::StepRight), FeSound::Refused);
    EXPECT_EQ(ask(FeMsg::GetScrollX), 0);
    EXPECT_EQ(step(FeMsg::StepLeft), FeSound::None);
    EXPECT_EQ(ask(FeMsg::GetScrollX), 0);
}

TEST_F(BracketScrolling, PageScrollingClampsToTheTotalLessTheBoxWithoutSound) {
    EXPECT_EQ(step(FeMsg::PageDown), FeSound::None);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 100);
    EXPECT_EQ(step(FeMsg::PageDown), FeSound::None);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 200);
    EXPECT_EQ(step(FeMsg::PageDown), FeSound::None);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 300) << "600 - 300";
    // The whole height is kept: the last tie, 7 + 15 x 37 = 562 to 597 down the tree, shows within 300 to 600.
    EXPECT_EQ(step(FeMsg::PageDown), FeSound::None);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 300) << "no further";
    EXPECT_EQ(step(FeMsg::PageUp), FeSound::None);
    EXPECT_EQ(step(FeMsg::PageUp), FeSound::None);
    EXPECT_EQ(step(FeMsg::PageUp), FeSound::None);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 0);
    EXPECT_EQ(step(FeMsg::PageRight), FeSound::None);
    EXPECT_EQ(ask(FeMsg::GetScrollX), 0) << "176 - 400 is below 0";
}

TEST_F(BracketScrolling, ScrollsCanBeSetDirectly) {
    FEOBJ_send(tree_, FeMsg::SetScrollY, {}, 45);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 45);
    FEOBJ_send(tree_, FeMsg::SetTreeScrollY, {}, 60);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 60);
    FEOBJ_send(tree_, FeMsg::SetScrollX, {}, 7);
    EXPECT_EQ(ask(FeMsg::GetScrollX), 7);
    FEOBJ_send(tree_, FeMsg::SetTreeScrollX, {}, 9);
    EXPECT_EQ(ask(FeMsg::GetScrollX), 9);
}

// A knock-out of sixteen clubs, one leg a tie.
TournDescription sixteenClubs() {
    TournDescription description = describeTournament(TournKind::CustomCup, {kDefaultHomeTeam});
    description.shape = CustomShape::KnockOut;
    int count = 0;
    description.teams[size_t(count++)] = kDefaultHomeTeam;
    for (TeamId team = 1; team < 2048 && count < 16; ++team) {
        const auto info = KDDB_getteaminfo(team);
        if (info && info->isClub && team != kDefaultHomeTeam) description.teams[size_t(count++)] = team;
    }
    description.teamCount = 16;
    description.tieLegs = 1;
    description.finalLegs = 1;
    description.name.assign("Sixteen");
    return description;
}

TEST_F(BracketScrolling, AFirstRoundOfExactlyEightTiesScrollsToItsLastTie) {
    build(sixteenClubs(), 200);
    ASSERT_EQ(TOURN_bracketsize(*TOURN_current()), 3);
    // 8 x 37 - 2 = 294, taller than 200: total trunc(10 + 294) = 304 and largest y scroll 104.
    // The whole height is kept, not 20 less: at 104 the last tie, 7 + 7 x 37 = 266 to 301, shows within 104 to 304.
    EXPECT_EQ(ask(FeMsg::GetContentHeight), 304);
    for (int scroll = 20; scroll <= 100; scroll += 20) step(FeMsg::StepDown);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 100);
    EXPECT_EQ(step(FeMsg::StepDown), FeSound::Refused);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 104) << "stopped at the largest y scroll";
}

TEST_F(BracketScrolling, AFinishedCupCountsEveryRoundAndTheWinner) {
    build(sixteenClubs(), kBoxHeight, true);
    // Four rounds with teams and the winner: 38 + (38 + 100) x 5; 728 - 400 to scroll sideways.
    EXPECT_EQ(ask(FeMsg::GetContentWidth), 728);
    FEOBJ_send(tree_, FeMsg::SetScrollX, {}, 320);
    EXPECT_EQ(step(FeMsg::StepRight), FeSound::Refused) << "328 is the largest";
    EXPECT_EQ(ask(FeMsg::GetScrollX), 328);
}

}  // namespace
