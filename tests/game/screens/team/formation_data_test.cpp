/*
 * Edits the formations of a database team that plays 4-4-2 and checks how the model corrects,
 * stores and compares them. The fixture creates the model, sizes its marker box and loads the
 * team, which fills lines_ and strategies_. A test changes these copies and hands them back;
 * TMFORM_setlines writes its corrections into the records it was given and returns false when it
 * had to make one. Results are then read from those records, from a sheet or from the markers.
 * TMFORM_create must come before the other model calls, and TMFORM_free ends each test.
 */
#include "game/screens/team/formation_data.h"

#include <gtest/gtest.h>

#include "game/data/database/team_sheets.h"
#include "game/data/database/teams.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

// A club whose first formation is 4-4-2.
TeamId clubPlayingFourFourTwo() {
    // An id without a sheet gives an empty optional and is passed over, so gaps in the numbering
    // do no harm.
    for (TeamId team = 1; team < 1000; ++team) {
        const std::optional<KddbTeamSheet> sheet = KDDB_getteamsheet(team);
        // Forwards need no check: eleven players less a goalkeeper, four defenders and four
        // midfielders leave two.
        if (sheet && sheet->sets[0].style.players() == 11 && sheet->sets[0].style.sweeper == 0 &&
            sheet->sets[0].style.defenders == 4 && sheet->sets[0].style.midfielders == 4) {
            return team;
        }
    }
    return kNoTeamId;
}

class FormationData : public testing::Test {
protected:
    void SetUp() override {
        team_ = clubPlayingFourFourTwo();
        ASSERT_NE(team_, kNoTeamId);
        TMFORM_create(FormationSource::Database);
        // 320 pixels stand for 1000 pitch units, so one unit is 0.32 of a pixel.
        TMFORM_setmarker(0, 0, 320, 320);
        // Offsets are stored in thirty-seconds of a marker, so with 16 pixels each pixel dragged
        // becomes two stored units.
        TMFORM_setpitchsize(16, 16);
        ASSERT_TRUE(TMFORM_load(team_, 0, lines_, strategies_));
    }
    void TearDown() override { TMFORM_free(); }

    // Members are built before SetUp and destroyed after TearDown, so the football data outlives
    // the model's use of it.
    StartedFootballData data_;
    TeamId team_ = kNoTeamId;
    LineRecords lines_{};
    StrategyValues strategies_{};
};

TEST_F(FormationData, BalancesTheLinesAfterTheUserChangesOne) {
    struct Case {
        const char* name;
        int line;
        int32_t chosen;
        std::array<int32_t, 4> counts;
    };
    // Each row changes one line of 4-4-2 and gives the whole shape expected. In the last, six
    // wraps to one and frees three defenders: the midfield takes one and is full at five, the
    // attack takes two.
    const Case cases[] = {
        {"five defenders take a forward", kDefenceLine, 5, {1, 5, 4, 1}},
        {"three defenders give the midfield one", kDefenceLine, 3, {1, 3, 5, 2}},
        {"five midfielders take a defender", kMidfieldLine, 5, {1, 3, 5, 2}},
        {"three forwards take a midfielder", kAttackLine, 3, {1, 4, 3, 3}},
        {"six defenders wrap to one", kDefenceLine, 6, {1, 1, 5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The records do not say which line was changed, so every row must start again from the
        // loaded 4-4-2.
        ASSERT_TRUE(TMFORM_load(team_, 0, lines_, strategies_));
        EXPECT_EQ(lines_[0].counts, (std::array<int32_t, 4>{1, 4, 4, 2}));
        lines_[0].counts[c.line] = c.chosen;
        EXPECT_FALSE(TMFORM_setlines(lines_));
        EXPECT_EQ(lines_[0].counts, c.counts);
        EXPECT_EQ(TMFORM_positions(0).count, 11);
        KddbTeamSheet sheet;
        TMFORM_getsheet(sheet);
        // These plain defences have no sweeper, so the sheet's defenders equal the line's count.
        EXPECT_EQ(sheet.sets[0].style.defenders, c.counts[1]);
        EXPECT_EQ(sheet.sets[0].style.forwards, c.counts[3]);
    }
}

TEST_F(FormationData, TakesConsistentLinesAsTheyCome) {
    lines_[0].options[kMidfieldLine] = kLineStaggered;
    EXPECT_TRUE(TMFORM_setlines(lines_));
    EXPECT_EQ(lines_[0].options[kMidfieldLine], kLineStaggered);
}

// A defence of fewer than three has no sweeper to choose, a midfield or attack of one no shape: such a line's option
// is "no choice", and it returns to the plain line once the line is long enough; a choice already made is kept. The
// keeper's line never has a choice. Every row places eleven, so only the options can move.
TEST_F(FormationData, LocksALineTooShortForAChoiceAndFreesItWhenLongEnough) {
    constexpr int32_t P = kLinePlain;
    constexpr int32_t S = kLineStaggered;
    constexpr int32_t W = kLineWithSweeper;
    constexpr int32_t N = kLineNoChoice;
    struct Case {
        const char* name;
        std::array<int32_t, 4> counts;
        std::array<int32_t, 4> before;
        std::array<int32_t, 4> after;
    };
    // The model gets the options under "before" and must turn them into "after". In the first row
    // a defence of two loses its sweeper option, while the plain midfield and attack stay as they
    // are.
    const Case cases[] = {
        {"two defenders lock the defence", {1, 2, 4, 4}, {N, W, P, P}, {N, N, P, P}},
        {"three defenders free a locked defence", {1, 3, 4, 3}, {N, N, P, P}, {N, P, P, P}},
        {"three defenders keep their sweeper", {1, 3, 4, 3}, {N, W, P, P}, {N, W, P, P}},
        {"one midfielder locks the midfield", {1, 5, 1, 4}, {N, P, S, P}, {N, P, N, P}},
        {"two midfielders free a locked midfield", {1, 5, 2, 3}, {N, P, N, P}, {N, P, P, P}},
        {"two midfielders keep their staggered line", {1, 5, 2, 3}, {N, P, S, P}, {N, P, S, P}},
        {"one forward locks the attack", {1, 5, 4, 1}, {N, P, P, S}, {N, P, P, N}},
        {"two forwards free a locked attack", {1, 4, 4, 2}, {N, P, P, N}, {N, P, P, P}},
        {"two forwards keep their staggered line", {1, 4, 4, 2}, {N, P, P, S}, {N, P, P, S}},
        {"the keeper's line is given no choice", {1, 4, 4, 2}, {P, P, P, P}, {N, P, P, P}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(TMFORM_load(team_, 0, lines_, strategies_));
        lines_[0].counts = c.counts;
        lines_[0].options = c.before;
        // The result is ignored because some rows are corrected and others are taken unchanged.
        TMFORM_setlines(lines_);
        EXPECT_EQ(lines_[0].counts, c.counts);
        EXPECT_EQ(lines_[0].options, c.after);
    }
}

TEST_F(FormationData, SeesAChangeOfStrategyButNotALoadAndStore) {
    EXPECT_FALSE(TMFORM_changed().changed);
    KddbTeamSheet sheet;
    TMFORM_store(sheet);
    EXPECT_FALSE(TMFORM_changed().changed);
    StrategyValues strategies = strategies_;
    // Steps to the next value, or back to 0 from the highest, so the new value differs and stays
    // in range.
    strategies[1] = strategies[1] == kMaxStrategy ? 0 : strategies[1] + 1;
    TMFORM_setvalues(strategies);
    EXPECT_TRUE(TMFORM_changed().changed);
    TMFORM_reload(lines_, strategies_);
    EXPECT_FALSE(TMFORM_changed().changed);
}

TEST_F(FormationData, KeepsFivePenaltyTakersApart) {
    const TakerRoles roles = TMFORM_getroles();
    const int32_t taker = roles[kFirstPenaltyTaker];
    // He already takes the first penalty, so the third is refused and the roles stay as they were.
    EXPECT_FALSE(TMFORM_setrole(kFirstPenaltyTaker + 2, taker));
    EXPECT_EQ(TMFORM_getroles(), roles);
    EXPECT_TRUE(TMFORM_setrole(kLeftCornerTaker, taker));
    EXPECT_TRUE(TMFORM_setrole(kRightCornerTaker, taker));
    EXPECT_EQ(TMFORM_getroles()[kRightCornerTaker], taker);
}

TEST_F(FormationData, SavesTheSheetIntoTheDatabase) {
    // This asks for twelve players; balancing takes a forward, and {1, 5, 4, 1} is what gets
    // saved.
    lines_[0].counts[kDefenceLine] = 5;
    TMFORM_setlines(lines_);
    TMFORM_save();
    // After a save the model compares with the saved sheet, so the edit no longer counts as a
    // change.
    EXPECT_FALSE(TMFORM_changed().changed);
    EXPECT_TRUE(TMFORM_changed().hasRecord);
    EXPECT_EQ(KDDB_getteamsheet(team_)->sets[0].style.defenders, 5);
}

TEST_F(FormationData, MovesAPlaceByWholeUnitsOfTheMarker) {
    const FormationMarker keeper = TMFORM_convertcurrent().markers[0];
    EXPECT_EQ(keeper.slot, 0);
    // The goalkeeper's place is (500, 110): 500 x 0.32 = 160, and 110 x 0.32 = 35.2 is rounded to
    // 35.
    EXPECT_EQ(keeper.base.x, 160);
    EXPECT_EQ(keeper.base.y, 35);
    TMFORM_setposition(keeper.slot, 8, -4);
    KddbTeamSheet sheet;
    TMFORM_store(sheet);
    // The sheet's x runs against the screen's: -(32 x 8) / 16 = -16, while y keeps its sign: 32 x
    // -4 / 16 = -8.
    EXPECT_EQ(sheet.sets[0].slots[0].x, -16);
    EXPECT_EQ(sheet.sets[0].slots[0].y, -8);
    EXPECT_EQ(TMFORM_convertcurrent().markers[0].position.x, 168);
}

}  // namespace
