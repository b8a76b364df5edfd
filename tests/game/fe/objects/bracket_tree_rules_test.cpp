// A bracket tree over a 32-team knock-out cup: its rounds and heights, how far it scrolls, and the sounds and lines of
// its scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "game/data/database/teams.h"
#include "game/data/tournament/play.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/fe/core/render.h"
#include "lib/cmn/core/debug_output.h"
#include "lib/cmn/gfx/window.h"
#include "tests/support/drawing.h"
#include "tests/support/football_data/first_teams.h"
#include "tests/support/football_data/started_football_data.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::string debugLines;
int32_t keepDebugLine(std::string_view text) {
    debugLines += text;
    return 1;
}

// How far below the point that a text is written at its ink starts, in the tree's font: written alone, in a window of
// its own, which is then given back to the front end's display.
int inkBelowThePen(std::string_view text) {
    constexpr int kWidth = 400, kPenY = 10;
    int top = -1;
    {
        const TestWindow window(kWidth, 40, 16, 0);
        FER_drawlabel(text, {0, kPenY}, 0, {.font = 1, .colour = kFeColourOtherTeam});
        const PixelValues pixels = window.pixels();
        const auto lit = std::ranges::find_if(pixels, [](uint32_t value) { return value != 0; });
        if (lit != pixels.end()) top = static_cast<int>(lit - pixels.begin()) / kWidth;
    }
    selectbackwindow();
    return top < 0 ? -1000 : top - kPenY;
}

struct PointColour {
    const char* name;
    int x, y;
    uint32_t colour;
};

// Bubbles of 100 x 20 in an object of 400 x 300. A cup of 32 has bracket size 4: five rounds of 16, 8, 4, 2 and 1.
// Round 0 is 16 x (2 x 20 - 5 + 2) - 2 = 590 high, so it starts at 20 / 2 - 3 = 7, the tree is 20 / 2 + 590 = 600
// high and it scrolls down 600 - 300 = 300. No height is taken off for a round of more than eight brackets: a scroll
// bar pages and drags within the height, and 100 less would leave the last two ties out of its reach.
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
    // A two-legged final of two clubs, played out, in a tree whose rounds stand 300 apart unless asked otherwise.
    void playTwoLeggedFinal(int roundSpacing = 300) {
        TournDescription cup = describeTournament(TournKind::CustomCup, {});
        cup.shape = CustomShape::KnockOut;
        cup.finalLegs = 2;
        addFirstTeams(cup, 2);
        ASSERT_TRUE(TOURN_create(*TOURN_current(), cup));
        for (int stage = 0; stage < 8 && !TOURN_isfinished(*TOURN_current()); ++stage) {
            TOURN_play(*TOURN_current());
        }
        ASSERT_TRUE(TOURN_isfinished(*TOURN_current()));
        ASSERT_TRUE(TOURN_tiefixture(*TOURN_current(), TOURN_bracketvalue(*TOURN_current(), 0), 1).played);
        screen =
            &open(layoutObject(FeType::BracketTree, "TREE", {100, 100, 500, 400},
                               "BUBBLEFILE=bubble.fsh|BUBBLESHAPE=BUBL|ROUNDXSPACING=" + std::to_string(roundSpacing)));
        frames(2);
    }
    // A knock-out cup of the first clubs of the database, each tie a single match.
    static void createKnockOut(int clubs) {
        TournDescription cup = describeTournament(TournKind::CustomCup, {});
        cup.shape = CustomShape::KnockOut;
        cup.tieLegs = 1;
        cup.finalLegs = 1;
        addFirstTeams(cup, clubs);
        ASSERT_EQ(cup.teamCount, clubs);
        ASSERT_TRUE(TOURN_create(*TOURN_current(), cup));
    }
    // Sixteen clubs: bracket size 3.
    static void createSixteenClubCup() {
        ASSERT_NO_FATAL_FAILURE(createKnockOut(16));
        ASSERT_EQ(TOURN_bracketsize(*TOURN_current()), 3);
    }
    int32_t ask(FeMsg message) const { return FEOBJ_send(tree, message).number(); }
    static void expectColours(std::span<const PointColour> points) {
        for (const PointColour& point : points) {
            SCOPED_TRACE(point.name);
            EXPECT_EQ(colourAt(point.x, point.y), point.colour);
        }
    }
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
    EXPECT_EQ(ask(FeMsg::GetContentHeight), 600);
    EXPECT_EQ(ask(FeMsg::GetVisibleWidth), 400);
    EXPECT_EQ(ask(FeMsg::GetVisibleHeight), 300);
    // A cup not yet played has teams only in its first round's brackets and no winner: one column of a spacing and a
    // bubble, after one spacing.
    EXPECT_EQ(ask(FeMsg::GetContentWidth), 38 + (38 + 100));
}

// An arrow that the end of the scroll stops short of a whole step is refused (its height is a row of
// ScrollsDownAsFarAsItsFirstRoundReaches).
TEST_F(BracketTreeRules, AnArrowStoppedShortOfAWholeStepIsRefused) {
    ASSERT_NO_FATAL_FAILURE(createSixteenClubCup());
    screen = &open(
        layoutObject(FeType::BracketTree, "TREE", {100, 100, 500, 300}, "BUBBLEFILE=bubble.fsh|BUBBLESHAPE=BUBL"));
    tree = FEOBJ_find(*screen, "TREE");
    ASSERT_NE(tree, nullptr);
    frames();
    FEOBJ_send(tree, FeMsg::SetScrollY, {}, 100);
    sounds();
    FEOBJ_send(tree, FeMsg::StepDown);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 104);
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Refused});
}

// How far the tree scrolls down, by arrows and by pages alike, as its first round meets the object's height h. Each tie
// takes 2 x 20 - 5 + 2 = 37 pixels: eight ties are 294 high, sixteen 590 and four 146. A first round shorter than h is
// centred, its first bubble (h - A) / 2 below the object's top, and does not scroll; otherwise it starts at
// 20 / 2 - 3 = 7, and the tree is 20 / 2 + A high and scrolls by that less h. Nothing is taken off
// that height for a first round of eight ties or more: pages clamp at the height less h, so a height 20 or 100 short
// would stop them, and a scroll bar, short of the last ties that the arrows still reach.
TEST_F(BracketTreeRules, ScrollsDownAsFarAsItsFirstRoundReaches) {
    const struct {
        const char* name;
        int clubs;
        float height;
        int32_t largestScroll;
        std::optional<int32_t> contentHeight;  // none for a centred round, which is given no height
        int firstBubbleTop;                    // below the object's top
    } cases[] = {
        {"eight ties a pixel shorter than the tree do not scroll", 16, 295, 0, std::nullopt, (295 - 294) / 2},
        {"four ties in a tree of 300 are centred", 8, 300, 0, std::nullopt, (300 - 146) / 2},
        {"eight ties as tall as the tree scroll by the top margin", 16, 294, 10, 304, 7},
        {"eight ties a pixel taller than the tree", 16, 293, 11, 304, 7},
        {"eight ties in a tree of 200", 16, 200, 104, 304, 7},
        {"sixteen ties keep the whole height", 32, 200, 400, 600, 7},
        {"four ties taller than the tree", 8, 100, 56, 156, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(createKnockOut(c.clubs));
        screen = &open(layoutObject(FeType::BracketTree, "TREE", {100, 100, 500, 100 + c.height},
                                    "BUBBLEFILE=bubble.fsh|BUBBLESHAPE=BUBL"));
        tree = FEOBJ_find(*screen, "TREE");
        ASSERT_NE(tree, nullptr);
        frames();
        if (c.contentHeight) {
            EXPECT_EQ(ask(FeMsg::GetContentHeight), *c.contentHeight);
        }
        // Left of the names, in the bubbles' first column.
        const auto shot = picture();
        EXPECT_EQ(shot.at(101, 100 + c.firstBubbleTop), kArtWhite) << "the first bubble's top row";
        if (c.firstBubbleTop > 0) {
            EXPECT_EQ(shot.at(101, 100 + c.firstBubbleTop - 1), kArtBlue) << "the row above it";
        }
        FEOBJ_send(tree, FeMsg::SetScrollY, {}, std::max(c.largestScroll - 5, 0));
        FEOBJ_send(tree, FeMsg::StepDown);
        EXPECT_EQ(ask(FeMsg::GetScrollY), c.largestScroll) << "an arrow step from just above the end";
        FEOBJ_send(tree, FeMsg::SetScrollY, {}, 0);
        for (int page = 0; page < 7; ++page) {
            FEOBJ_send(tree, FeMsg::PageDown);
        }
        EXPECT_EQ(ask(FeMsg::GetScrollY), c.largestScroll) << "pages from the top";
    }
}

// Played out, the cup of sixteen has four rounds and a winner: 38 + (38 + 100) x 5 = 728 wide, so it scrolls sideways
// by 728 - 400 = 328.
TEST_F(BracketTreeRules, AFinishedCupOfSixteenCountsEveryRoundAndTheWinner) {
    ASSERT_NO_FATAL_FAILURE(createSixteenClubCup());
    TOURN_simulaterest(*TOURN_current());
    ASSERT_TRUE(TOURN_isfinished(*TOURN_current()));
    screen = &open(
        layoutObject(FeType::BracketTree, "TREE", {100, 100, 500, 400}, "BUBBLEFILE=bubble.fsh|BUBBLESHAPE=BUBL"));
    tree = FEOBJ_find(*screen, "TREE");
    ASSERT_NE(tree, nullptr);
    frames();
    EXPECT_EQ(ask(FeMsg::GetContentWidth), 728);
    FEOBJ_send(tree, FeMsg::SetScrollX, {}, 320);
    sounds();
    FEOBJ_send(tree, FeMsg::StepRight);
    EXPECT_EQ(ask(FeMsg::GetScrollX), 328);
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Refused});
}

// A final of two legs, both played: one tie, centred in the object 300 high at (300 - 35) / 2 = 132, so its line runs
// from row 232 + 15 = 247 down to 277. The scores start at x 100 + 160 + 3 = 263, the second leg's 20 to the right, at
// 283; "%2d" leaves the first character blank. The winner's bubble is pushed out of the object by a round spacing of
// 300.
TEST_F(BracketTreeRules, DrawsTheSecondLegsScoresRightOfTheFirst) {
    ASSERT_NO_FATAL_FAILURE(playTwoLeggedFinal());
    const auto drawnIn = [](int left, int top, int right, int bottom) {
        const auto shot = picture();
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (shot.at(x, y) != kArtBlue) {
                    return true;
                }
            }
        }
        return false;
    };
    constexpr int kHomeRow = 247 - 12 - 2, kAwayRow = 277 + 3 + 1;
    for (const int row : {kHomeRow, kAwayRow}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(drawnIn(230, row, 256, row + 12)) << "nothing left of the first";
        EXPECT_FALSE(drawnIn(263, row, 271, row + 12)) << "the first leg's blank";
        EXPECT_TRUE(drawnIn(271, row, 279, row + 12)) << "the first leg's score";
        EXPECT_FALSE(drawnIn(283, row, 291, row + 12)) << "the second leg's blank";
        EXPECT_TRUE(drawnIn(291, row, 299, row + 12)) << "the second leg's score";
    }
}

// The away side's first-leg score takes the colour of the home side's second-leg score, and its second-leg score that
// of the home side's first; the away scores sit 15 + 30 + 3 + 1 - (15 - 12 - 2) = 48 rows below the home scores.
TEST_F(BracketTreeRules, DrawsEachSidesAwayScoreInTheOtherColourBelowTheLine) {
    ASSERT_NO_FATAL_FAILURE(playTwoLeggedFinal());
    const auto shot = picture();
    struct Cell {
        std::set<uint32_t> colours;
        int top = -1;
    };
    const auto cellAt = [&shot](int left, int row) {
        Cell cell;
        for (int y = row - 2; y < row + 12; ++y) {
            for (int x = left; x < left + 8; ++x) {
                if (shot.at(x, y) == kArtBlue) {
                    continue;
                }
                cell.colours.insert(shot.at(x, y));
                if (cell.top < 0) {
                    cell.top = y;
                }
            }
        }
        return cell;
    };
    const Cell homeFirst = cellAt(271, 233), homeSecond = cellAt(291, 233);
    const Cell awayFirst = cellAt(271, 281), awaySecond = cellAt(291, 281);
    ASSERT_FALSE(homeFirst.colours.empty());
    ASSERT_NE(homeFirst.colours, homeSecond.colours) << "the two colours must differ";
    EXPECT_EQ(awayFirst.colours, homeSecond.colours);
    EXPECT_EQ(awaySecond.colours, homeFirst.colours);
    EXPECT_EQ(awayFirst.top - homeFirst.top, 48);
    EXPECT_EQ(awaySecond.top - homeSecond.top, 48);
}

// The final's tie starts at row 232 and the next would start 37 below, at 269; the winner's bubble stands one round
// pitch (100 + 38) to the right at 269 - 20 / 2 - 20 - 2 = 237, so rows 237 to 256 of column 238 onwards.
TEST_F(BracketTreeRules, DrawsTheWinnerBesideTheFinal) {
    ASSERT_NO_FATAL_FAILURE(playTwoLeggedFinal(38));
    constexpr PointColour kPoints[] = {
        {"the row above the winner's bubble", 240, 236, kArtBlue},
        {"its top row", 240, 237, kArtWhite},
        {"its last row", 240, 256, kArtWhite},
        {"the row below it", 240, 257, kArtBlue},
        {"the column left of it", 237, 245, kArtBlue},
    };
    expectColours(kPoints);
}

// The brackets of the first round are the ties from the first on, in order: only the team of the first tie is the
// user's, so only the first bracket's home name is drawn in the user's colour. That colour is made pure red and the
// other clubs' pure green, both kept exactly in the window's pixels.
TEST_F(BracketTreeRules, TheFirstBracketHoldsTheFirstTie) {
    ASSERT_NO_FATAL_FAILURE(createSixteenClubCup());
    TMCUP& state = *TOURN_current();
    const TeamId firstHome = TOURN_tiefixture(state, TOURN_bracketvalue(state, 0), 0).home;
    state.competition.userTeams = {TournUserTeam{.team = firstHome}};
    constexpr uint32_t kRed = 0xFF0000;
    constexpr uint32_t kGreen = 0x00FF00;
    FER_settextcolourpair(kFeColourUserTeam, {.text = 0xFF000000 | kRed});
    FER_settextcolourpair(kFeColourOtherTeam, {.text = 0xFF000000 | kGreen});
    screen = &open(
        layoutObject(FeType::BracketTree, "TREE", {100, 100, 500, 300}, "BUBBLEFILE=bubble.fsh|BUBBLESHAPE=BUBL"));
    frames(2);
    // Round 0 starts 7 below the object's top, a tie every 37 rows; a name 10 right of and 8 below its bubble's corner.
    const auto shot = picture();
    const auto nameColours = [&shot](int bubbleTop) {
        std::set<uint32_t> colours;
        for (int y = bubbleTop + 8; y < bubbleTop + 20; ++y) {
            for (int x = 110; x < 200; ++x) {
                if (shot.at(x, y) != kArtWhite) {
                    colours.insert(shot.at(x, y));
                }
            }
        }
        return colours;
    };
    EXPECT_EQ(nameColours(107), std::set{kRed}) << "the user's team heads the first bracket";
    EXPECT_EQ(nameColours(144), std::set{kGreen}) << "another club";
    EXPECT_EQ(nameColours(181), std::set{kGreen}) << "another club";
}

// A name is written at its bubble's corner moved by the text offsets, 10 and 8 unless the layout says otherwise: the
// ink of the first tie's two names (rows 100 to 143, all in one colour, pure green) starts within a letter's width
// right of 100 + 10, and as far below 107 + 8 as the home name's own ink starts below where it is written; moving the
// offsets moves the ink by exactly as much.
TEST_F(BracketTreeRules, WritesEachNameAtItsTextOffsets) {
    constexpr uint32_t kGreen = 0x00FF00;
    const struct {
        const char* name;
        std::string keys;
        int xOffset, yOffset;
    } cases[] = {
        {"the default offsets", "", 10, 8},
        {"offsets of the layout", "|TEXTXOFFSET=30|TEXTYOFFSET=4", 30, 4},
    };
    struct Ink {
        int left = 10000, top = 10000;
    };
    std::vector<Ink> inks;
    ASSERT_NO_FATAL_FAILURE(createSixteenClubCup());
    const TMCUP& state = *TOURN_current();
    const std::optional<KddbTeamInfo> firstHome =
        KDDB_getteaminfo(TOURN_tiefixture(state, TOURN_bracketvalue(state, 0), 0).home);
    ASSERT_TRUE(firstHome.has_value());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FER_settextcolourpair(kFeColourUserTeam, {.text = 0xFF000000 | kGreen});
        FER_settextcolourpair(kFeColourOtherTeam, {.text = 0xFF000000 | kGreen});
        screen = &open(layoutObject(FeType::BracketTree, "TREE", {100, 100, 500, 300},
                                    "BUBBLEFILE=bubble.fsh|BUBBLESHAPE=BUBL" + c.keys));
        frames(2);
        const auto shot = picture();
        Ink ink;
        for (int y = 100; y < 144; ++y) {
            for (int x = 100; x < 400; ++x) {
                if (shot.at(x, y) == kGreen) {
                    ink = {std::min(ink.left, x), std::min(ink.top, y)};
                }
            }
        }
        ASSERT_LT(ink.left, 400) << "no name drawn";
        EXPECT_GE(ink.left, 100 + c.xOffset);
        EXPECT_LT(ink.left, 100 + c.xOffset + 8);
        EXPECT_EQ(ink.top, 107 + c.yOffset + inkBelowThePen(firstHome->fullName.view()))
            << "the bubble's top row is 107";
        inks.push_back(ink);
    }
    EXPECT_EQ(inks[1].left - inks[0].left, 20);
    EXPECT_EQ(inks[1].top - inks[0].top, -4);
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
    FEOBJ_send(tree, FeMsg::StepDown);
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Move});
    FEOBJ_send(tree, FeMsg::StepUp);
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Move}) << "back to the top is still a move";
    FEOBJ_send(tree, FeMsg::StepUp);
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Refused}) << "moved, then at the top again";
}

// The cup not yet played is 176 wide, narrower than its object of 400: it has no room to scroll sideways.
TEST_F(BracketTreeRules, ANarrowTreeDoesNotScrollSideways) {
    FEOBJ_send(tree, FeMsg::StepRight);
    EXPECT_EQ(ask(FeMsg::GetScrollX), 0);
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Refused});
    FEOBJ_send(tree, FeMsg::StepLeft);
    EXPECT_EQ(ask(FeMsg::GetScrollX), 0);
    EXPECT_EQ(sounds(), std::vector<FeSound>{}) << "once at the end";
    FEOBJ_send(tree, FeMsg::PageRight);
    EXPECT_EQ(ask(FeMsg::GetScrollX), 0);
    EXPECT_EQ(sounds(), std::vector<FeSound>{});
}

TEST_F(BracketTreeRules, PagesWithinItsHeightWithoutASound) {
    FEOBJ_send(tree, FeMsg::SetScrollY, {}, 50);
    FEOBJ_send(tree, FeMsg::PageUp);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 0);
    FEOBJ_send(tree, FeMsg::PageDown);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 100) << "a page is 100 pixels";
    FEOBJ_send(tree, FeMsg::PageDown);
    FEOBJ_send(tree, FeMsg::PageDown);
    FEOBJ_send(tree, FeMsg::PageDown);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 300) << "at most the height less the object's: 600 - 300";
    EXPECT_EQ(sounds(), std::vector<FeSound>{});
}

TEST_F(BracketTreeRules, ATreeWithoutItsBubbleShowsNothing) {
    debugLines.clear();
    screen = &open(
        layoutObject(FeType::BracketTree, "TREE", {100, 100, 500, 400}, "BUBBLEFILE=bubble.fsh|BUBBLESHAPE=NONE"));
    frames();
    EXPECT_NE(debugLines.find("*************** ######### no bubble texture\n"), std::string::npos);
}

// A tree that was never built has no room to scroll: an arrow step either way is refused and leaves it at nought.
TEST_F(BracketTreeRules, ATreeNeverBuiltDoesNotScroll) {
    screen = &open(
        layoutObject(FeType::BracketTree, "TREE", {100, 100, 500, 400}, "BUBBLEFILE=bubble.fsh|BUBBLESHAPE=NONE"));
    tree = FEOBJ_find(*screen, "TREE");
    ASSERT_NE(tree, nullptr);
    frames();
    frontEndRecord.sounds.clear();
    FEOBJ_send(tree, FeMsg::StepRight);
    FEOBJ_send(tree, FeMsg::StepDown);
    EXPECT_EQ(ask(FeMsg::GetScrollX), 0);
    EXPECT_EQ(ask(FeMsg::GetScrollY), 0);
    EXPECT_EQ(sounds(), std::vector<FeSound>{FeSound::Refused}) << "once at the end";
}

// The first tie drawn with the default measures, at x 100 with round 0 starting 7 below the object's top at 100: its
// home bubble from row 107 and its away bubble 20 - 5 below, the next tie 2 x 20 - 5 + 2 = 37 below; its bracket line
// from 100 + 160 - 2 = 258 to 100 + 160 + 34 = 294 at row 107 + 15 = 122, down 30 to row 152, and back.
TEST_F(BracketTreeRules, DrawsTheFirstTiesBubblesAndBracketLine) {
    constexpr uint32_t kLine = 0x000000;
    constexpr PointColour kPoints[] = {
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
    expectColours(kPoints);
}

}  // namespace
