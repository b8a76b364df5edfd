// The formation model as the team management screens use it: where each place is drawn, how the lines are balanced
// when one of them is resized, which kick takers are refused, and what counts as a change.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>

#include "game/data/database/database.h"
#include "game/data/database/record_list.h"
#include "game/data/database/team_sheets.h"
#include "game/screens/team/formation_data.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

constexpr TeamId kTeam = 215;

// Marker box 400 x 400 pixels from (100, 40): one pitch unit is 0.4 of a pixel.
constexpr int kBoxX0 = 100;
constexpr int kBoxY0 = 40;
constexpr int kBoxSize = 400;

class FormationRules : public testing::Test {
protected:
    void SetUp() override {
        TMFORM_create(FormationSource::Database);
        TMFORM_setmarker(kBoxX0, kBoxY0, kBoxX0 + kBoxSize, kBoxY0 + kBoxSize);
        TMFORM_setpitchsize(24, 24);
    }
    void TearDown() override { TMFORM_free(); }

    // Stores a sheet whose first formation has this shape and no offsets, and loads it.
    void loadShape(TeamStyle style, uint8_t strategy = 2) {
        auto sheet = KDDB_getteamsheet(kTeam);
        ASSERT_TRUE(sheet);
        sheet->currentSet = 0;
        sheet->sets[0].style = style;
        sheet->sets[0].formation = strategy;
        for (auto& slot : sheet->sets[0].slots) slot.x = slot.y = 0;
        ASSERT_TRUE(KDDB_putteamsheet(*sheet, kTeam));
        // A stored sheet that is read back keeps its shape; the model then starts from it.
        ASSERT_TRUE(TMFORM_load(kTeam, 0, lines_, strategies_));
    }

    // Gives every formation of the model these lines.
    static LineRecords everyFormation(std::array<int32_t, 4> counts, std::array<int32_t, 4> options) {
        LineRecords records;
        for (LineRecord& record : records) record = {counts, options};
        return records;
    }

    const FormationMarker* marker(int slot) {
        markers_ = TMFORM_positions(0);
        for (int i = 0; i < markers_.count; ++i) {
            if (markers_.markers[i].slot == slot) return &markers_.markers[i];
        }
        return nullptr;
    }

    StartedFootballData data_;
    LineRecords lines_{};
    StrategyValues strategies_{};
    FormationMarkers markers_{};
};

constexpr TeamStyle kFourFourTwo{1, 0, 4, 4, 2};
constexpr TeamStyle kSweeperFourFourOne{1, 1, 4, 4, 1};

TEST_F(FormationRules, LoadGivesTheLinesCountsAndOptions) {
    struct Case {
        const char* name;
        TeamStyle style;
        LineRecord expected;
    };
    const Case cases[] = {
        // The goalkeeper line never has a choice; a plain four-man defence has option 0.
        {"four-four-two", kFourFourTwo, {{1, 4, 4, 2}, {3, 0, 0, 0}}},
        // The sweeper counts in the defence, which then has option 2; a lone striker leaves no choice.
        {"sweeper behind four", kSweeperFourFourOne, {{1, 5, 4, 1}, {3, 2, 0, 3}}},
        // A staggered midfield keeps option 1.
        {"staggered midfield", {1, 0, 4, 4, 2, 1, 0}, {{1, 4, 4, 2}, {3, 0, 1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(loadShape(c.style, 3));
        EXPECT_EQ(lines_[0], c.expected);
        EXPECT_EQ(strategies_[0], 3);
        EXPECT_EQ(TMFORM_playercount(), 11);
    }
}

TEST_F(FormationRules, MarkersStandOnTheBasePlacesOfThePitch) {
    ASSERT_NO_FATAL_FAILURE(loadShape(kFourFourTwo));
    const auto all = TMFORM_positions(0);
    EXPECT_EQ(all.count, 11);
    // Screen = place / 1000 x 400 + box corner.
    struct Case {
        const char* name;
        int slot;
        int line;
        float x, y;
    };
    const Case cases[] = {
        {"goalkeeper at (500, 110)", 0, 0, 300, 84},      {"right back at (150, 325)", 2, 1, 160, 170},
        {"centre back at (325, 325)", 3, 1, 230, 170},    {"left back at (850, 325)", 6, 1, 440, 170},
        {"right midfield at (150, 490)", 7, 2, 160, 236}, {"midfield at (675, 490)", 10, 2, 370, 236},
        {"striker at (325, 715)", 13, 3, 230, 326},       {"striker at (675, 715)", 15, 3, 370, 326},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto* m = marker(c.slot);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->line, c.line);
        EXPECT_FLOAT_EQ(m->base.x, c.x);
        EXPECT_FLOAT_EQ(m->base.y, c.y);
        EXPECT_FLOAT_EQ(m->position.x, c.x);
        EXPECT_FLOAT_EQ(m->position.y, c.y);
    }
    // A four-man line leaves its centre and the sweeper's place empty.
    EXPECT_EQ(marker(1), nullptr);
    EXPECT_EQ(marker(4), nullptr);
    EXPECT_EQ(marker(9), nullptr);
    EXPECT_EQ(marker(14), nullptr);
    // Markers come in place order.
    for (int i = 1; i < all.count; ++i) EXPECT_LT(all.markers[i - 1].slot, all.markers[i].slot);
}

// On a box of 1000 pixels a pixel is a pitch unit, so every base place shows as it stands.
TEST_F(FormationRules, AThousandPixelBoxShowsTheBasePlacesUnitForUnit) {
    TMFORM_setmarker(0, 0, 1000, 1000);
    ASSERT_NO_FATAL_FAILURE(loadShape(kFourFourTwo));
    constexpr struct {
        int slot;
        float x, y;
    } kCases[] = {{0, 500, 110},  {2, 150, 325},  {6, 850, 325}, {7, 150, 490},
                  {11, 850, 490}, {13, 325, 715}, {15, 675, 715}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.slot);
        const auto* m = marker(c.slot);
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(m->base.x, c.x);
        EXPECT_FLOAT_EQ(m->base.y, c.y);
    }
    // Staggered lines of two and of four, unit for unit: the second place moves by (175, -56), the fourth by
    // (-175, 56).
    for (const auto& [style, slot, x, y] : {std::tuple{TeamStyle{1, 0, 4, 4, 2, 0, 1}, 13, 500.0f, 659.0f},
                                            std::tuple{TeamStyle{1, 0, 4, 4, 2, 0, 1}, 15, 500.0f, 771.0f},
                                            std::tuple{TeamStyle{1, 0, 4, 4, 2, 1, 0}, 8, 500.0f, 434.0f},
                                            std::tuple{TeamStyle{1, 0, 4, 4, 2, 1, 0}, 10, 500.0f, 546.0f},
                                            // Five in midfield, staggered: the outer places stay, the second
                                            // and fourth go forward by 28 and the centre back by 56.
                                            std::tuple{TeamStyle{1, 0, 3, 5, 2, 1, 0}, 7, 150.0f, 490.0f},
                                            std::tuple{TeamStyle{1, 0, 3, 5, 2, 1, 0}, 8, 325.0f, 518.0f},
                                            std::tuple{TeamStyle{1, 0, 3, 5, 2, 1, 0}, 9, 500.0f, 434.0f},
                                            std::tuple{TeamStyle{1, 0, 3, 5, 2, 1, 0}, 10, 675.0f, 518.0f},
                                            std::tuple{TeamStyle{1, 0, 3, 5, 2, 1, 0}, 11, 850.0f, 490.0f},
                                            // And five up front likewise.
                                            std::tuple{TeamStyle{1, 0, 2, 3, 5, 0, 1}, 12, 150.0f, 715.0f},
                                            std::tuple{TeamStyle{1, 0, 2, 3, 5, 0, 1}, 13, 325.0f, 743.0f},
                                            std::tuple{TeamStyle{1, 0, 2, 3, 5, 0, 1}, 14, 500.0f, 659.0f},
                                            std::tuple{TeamStyle{1, 0, 2, 3, 5, 0, 1}, 15, 675.0f, 743.0f},
                                            std::tuple{TeamStyle{1, 0, 2, 3, 5, 0, 1}, 16, 850.0f, 715.0f},
                                            // Four up front, straight: the outer places of the attack.
                                            std::tuple{TeamStyle{1, 0, 3, 3, 4}, 12, 150.0f, 715.0f},
                                            std::tuple{TeamStyle{1, 0, 3, 3, 4}, 16, 850.0f, 715.0f}}) {
        SCOPED_TRACE(slot);
        ASSERT_NO_FATAL_FAILURE(loadShape(style));
        const auto* m = marker(slot);
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(m->base.x, x);
        EXPECT_FLOAT_EQ(m->base.y, y);
    }
}

TEST_F(FormationRules, AStaggeredLineMovesItsPlaces) {
    struct Case {
        const char* name;
        TeamStyle style;
        int slot;
        float x, y;
    };
    const Case cases[] = {
        // Four in midfield: the second place moves by (175, -56), the fourth by (-175, 56).
        {"four: second place to (500, 434)", {1, 0, 4, 4, 2, 1, 0}, 8, 300, 214},   // 173.6 rounds to 174
        {"four: fourth place to (500, 546)", {1, 0, 4, 4, 2, 1, 0}, 10, 300, 258},  // 218.4 rounds to 218
        {"four: outer place stays", {1, 0, 4, 4, 2, 1, 0}, 7, 160, 236},
        // Three up front: the centre moves back by 56.
        {"three: centre to (500, 659)", {1, 0, 4, 3, 3, 0, 1}, 14, 300, 304},  // 263.6 rounds to 264
        // Five in midfield: the second and fourth forward by 28, the centre back by 56.
        {"five: second place to (325, 518)", {1, 0, 3, 5, 2, 1, 0}, 8, 230, 247},  // 207.2 rounds to 207
        {"five: centre to (500, 434)", {1, 0, 3, 5, 2, 1, 0}, 9, 300, 214},
        // Without the option the line is straight.
        {"plain four: second place stays", kFourFourTwo, 8, 230, 236},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(loadShape(c.style));
        const auto* m = marker(c.slot);
        ASSERT_NE(m, nullptr);
        EXPECT_FLOAT_EQ(m->base.x, c.x);
        EXPECT_FLOAT_EQ(m->base.y, c.y);
    }
}

TEST_F(FormationRules, OffsetsConvertBetweenPixelsAndThirtySecondsOfAMarker) {
    // A stored offset of (-6, -6) in a 24-pixel marker is x = -(-6 x 24) / 32 = 4.5, y = -6 x 24 / 32 = -4.5.
    auto sheet = KDDB_getteamsheet(kTeam);
    ASSERT_TRUE(sheet);
    sheet->currentSet = 0;
    sheet->sets[0].style = kFourFourTwo;
    for (auto& slot : sheet->sets[0].slots) slot.x = slot.y = 0;
    ASSERT_TRUE(KDDB_putteamsheet(*sheet, kTeam));
    sheet = KDDB_getteamsheet(kTeam);
    sheet->sets[0].slots[2].x = -6;
    sheet->sets[0].slots[2].y = -6;
    ASSERT_TRUE(KDDB_putteamsheet(*sheet, kTeam));
    ASSERT_TRUE(TMFORM_load(kTeam, 0, lines_, strategies_));
    const auto* m = marker(2);
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->position.x, 160 + 4.5f);
    EXPECT_FLOAT_EQ(m->position.y, 170 - 4.5f);

    // Dragged by (5, -5) pixels: x = trunc(-(32 x 5) / 24) = -6 (not -7), y = trunc(32 x -5 / 24) = -6.
    TMFORM_setposition(3, 5, -5);
    // And by (-5, 5): the other way, 6 and 6.
    TMFORM_setposition(5, -5, 5);
    KddbTeamSheet stored{};
    TMFORM_store(stored);
    EXPECT_EQ(stored.sets[0].slots[3].x, -6);
    EXPECT_EQ(stored.sets[0].slots[3].y, -6);
    EXPECT_EQ(stored.sets[0].slots[5].x, 6);
    EXPECT_EQ(stored.sets[0].slots[5].y, 6);
    const auto* dragged = marker(3);
    ASSERT_NE(dragged, nullptr);
    EXPECT_FLOAT_EQ(dragged->position.x, 230 + 5);
    EXPECT_FLOAT_EQ(dragged->position.y, 170 - 5);
}

// A marker one pixel wide or one pixel high still stores its offsets, by the same rule as any other.
TEST_F(FormationRules, AMarkerOfOnePixelStillStoresItsOffsets) {
    const struct {
        const char* name;
        int32_t width, height, dx, dy;
        int8_t x, y;
    } kCases[] = {
        // x = trunc(-(32 x 1) / 1) = -32, y = trunc(32 x -3 / 24) = -4.
        {"one pixel wide", 1, 24, 1, -3, -32, -4},
        // x = trunc(-(32 x -3) / 24) = 4, y = trunc(32 x -1 / 1) = -32.
        {"one pixel high", 24, 1, -3, -1, 4, -32},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(loadShape(kFourFourTwo));
        TMFORM_setpitchsize(c.width, c.height);
        TMFORM_setposition(3, c.dx, c.dy);
        KddbTeamSheet stored{};
        TMFORM_store(stored);
        EXPECT_EQ(stored.sets[0].slots[3].x, c.x);
        EXPECT_EQ(stored.sets[0].slots[3].y, c.y);
    }
}

// One line resized, then balanced by its partners: the defence's are the attack then the midfield, the midfield's
// the defence then the attack, the attack's the midfield then the defence.
TEST_F(FormationRules, ResizingALineIsBalancedByItsPartners) {
    struct Case {
        const char* name;
        std::array<int32_t, 4> first;  // asked first of four-four-two, when not four-four-two itself
        std::array<int32_t, 4> reached;
        std::array<int32_t, 4> asked;
        std::array<int32_t, 4> counts;
        std::array<int32_t, 4> options;
    };
    constexpr std::array<int32_t, 4> k442{1, 4, 4, 2};
    const Case cases[] = {
        {"five at the back takes a striker", k442, k442, {1, 5, 4, 2}, {1, 5, 4, 1}, {3, 0, 0, 3}},
        {"three at the back gives the midfield one", k442, k442, {1, 3, 4, 2}, {1, 3, 5, 2}, {3, 0, 0, 0}},
        {"five in midfield takes a defender", k442, k442, {1, 4, 5, 2}, {1, 3, 5, 2}, {3, 0, 0, 0}},
        {"four up front takes two from midfield", k442, k442, {1, 4, 4, 4}, {1, 4, 2, 4}, {3, 0, 0, 0}},
        {"three in midfield gives the attack one", k442, k442, {1, 4, 3, 2}, {1, 4, 3, 3}, {3, 0, 0, 0}},
        {"three up front takes a midfielder", k442, k442, {1, 4, 4, 3}, {1, 4, 3, 3}, {3, 0, 0, 0}},
        {"one up front gives the defence one", k442, k442, {1, 4, 4, 1}, {1, 5, 4, 1}, {3, 0, 0, 3}},
        // Six defenders wrap to one; the four freed go to the midfield up to five, the rest to the attack.
        {"six at the back wraps to one", {1, 5, 4, 2}, {1, 5, 4, 1}, {1, 6, 4, 1}, {1, 1, 5, 4}, {3, 3, 0, 0}},
        // The defence cannot give four and stay at its least: it keeps one, and the attack gives the rest.
        {"the first partner stops at its least", {1, 4, 4, 5}, {1, 4, 1, 5}, {1, 4, 5, 5}, {1, 1, 5, 4}, {3, 3, 0, 0}},
        // The defence's first partner, a lone striker, is at its least: the midfield gives the player.
        {"a lone striker is kept, the midfield gives",
         {1, 4, 5, 1},
         {1, 4, 5, 1},
         {1, 5, 5, 1},
         {1, 5, 4, 1},
         {3, 0, 0, 3}},
        // None up front wraps to five; the four more come from the midfield down to one, then the defence.
        {"none up front wraps to five", {1, 5, 4, 1}, {1, 5, 4, 1}, {1, 5, 4, 0}, {1, 4, 1, 5}, {3, 0, 3, 0}},
        // Six in midfield wraps to one; the four freed fill the attack to five and give the defence one.
        {"six in midfield wraps to one", {1, 3, 5, 2}, {1, 3, 5, 2}, {1, 3, 6, 2}, {1, 4, 1, 5}, {3, 0, 3, 0}},
        // None in midfield is below the least of one: it wraps to five.
        {"none in midfield wraps to five", k442, k442, {1, 4, 0, 2}, {1, 3, 5, 2}, {3, 0, 0, 0}},
    };
    // Each formation is balanced on its own: all of them start from the same plain lines here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(loadShape(kFourFourTwo));
        lines_ = everyFormation(k442, {kLineNoChoice, kLinePlain, kLinePlain, kLinePlain});
        ASSERT_TRUE(TMFORM_setlines(lines_));
        for (LineRecord& record : lines_) record.counts = c.first;
        TMFORM_setlines(lines_);
        ASSERT_EQ(lines_[0].counts, c.reached);
        for (LineRecord& record : lines_) record.counts = c.asked;
        EXPECT_FALSE(TMFORM_setlines(lines_));
        for (int formation = 0; formation < kTacticSetCount; ++formation) {
            EXPECT_EQ(lines_[size_t(formation)].counts, c.counts) << "formation " << formation;
        }
        EXPECT_EQ(lines_[0].options, c.options);
        // The pitch shows the balanced formation, and the sheet being edited holds it, with no sweeper in these rows.
        EXPECT_EQ(TMFORM_positions(0).count, 11);
        KddbTeamSheet sheet{};
        TMFORM_getsheet(sheet);
        for (int formation = 0; formation < kTacticSetCount; ++formation) {
            const TeamStyle& style = sheet.sets[size_t(formation)].style;
            EXPECT_EQ(std::tuple(int(style.sweeper), int(style.defenders), int(style.midfielders), int(style.forwards)),
                      std::tuple(0, c.counts[1], c.counts[2], c.counts[3]))
                << "formation " << formation;
        }
    }
}

TEST_F(FormationRules, LinesThatFitAreTakenAsTheyCome) {
    ASSERT_NO_FATAL_FAILURE(loadShape(kFourFourTwo));
    EXPECT_TRUE(TMFORM_setlines(lines_));
    EXPECT_EQ(lines_[0], (LineRecord{{1, 4, 4, 2}, {3, 0, 0, 0}}));
    // A sweeper asked for on a full defence is kept, and stored as one sweeper and four defenders.
    lines_[0].counts = {1, 5, 4, 2};
    TMFORM_setlines(lines_);
    ASSERT_EQ(lines_[0].counts, (std::array<int32_t, 4>{1, 5, 4, 1}));
    lines_[0].options = {3, kLineWithSweeper, kLineStaggered, 3};
    EXPECT_TRUE(TMFORM_setlines(lines_));
    KddbTeamSheet sheet{};
    TMFORM_store(sheet);
    EXPECT_EQ(sheet.sets[0].style.goalkeeper, 1);
    EXPECT_EQ(sheet.sets[0].style.sweeper, 1);
    EXPECT_EQ(sheet.sets[0].style.defenders, 4);
    EXPECT_EQ(sheet.sets[0].style.midfielders, 4);
    EXPECT_EQ(sheet.sets[0].style.forwards, 1);
    EXPECT_EQ(sheet.sets[0].style.midfieldShape, 1);
    EXPECT_EQ(sheet.sets[0].style.attackShape, 0);
    // The sweeper's place is then drawn.
    EXPECT_NE(marker(1), nullptr);
}

// A line's option needs room for it: the goalkeeper's line never has a choice, a defence needs three, the midfield and
// the attack two. An option that fits is kept, and a line that grows back to the size gets the plain option. Every row
// places eleven, so only the options can move.
TEST_F(FormationRules, LineOptionsFollowTheLinesSizes) {
    constexpr int32_t P = kLinePlain;
    constexpr int32_t S = kLineStaggered;
    constexpr int32_t W = kLineWithSweeper;
    constexpr int32_t N = kLineNoChoice;
    const struct {
        const char* name;
        std::array<int32_t, 4> counts;
        std::array<int32_t, 4> given;
        std::array<int32_t, 4> expected;
        bool unchanged;
    } cases[] = {
        {"options that fit are kept", {1, 4, 4, 2}, {3, 2, 1, 1}, {3, 2, 1, 1}, true},
        {"the goalkeeper's line has no choice", {1, 4, 4, 2}, {0, 0, 0, 0}, {3, 0, 0, 0}, false},
        {"a defence of two has no choice", {1, 2, 5, 3}, {3, 2, 0, 0}, {3, 3, 0, 0}, false},
        {"a defence of three keeps its sweeper", {1, 3, 5, 2}, {3, 2, 0, 0}, {3, 2, 0, 0}, true},
        {"a defence of three gets a choice back", {1, 3, 5, 2}, {3, 3, 0, 0}, {3, 0, 0, 0}, false},
        {"an attack of one has no choice", {1, 5, 4, 1}, {3, 0, 1, 1}, {3, 0, 1, 3}, false},
        {"an attack of two gets a choice back", {1, 4, 4, 2}, {3, 0, 0, 3}, {3, 0, 0, 0}, false},
        {"a midfield of one has no choice", {1, 4, 1, 5}, {3, 0, 1, 0}, {3, 0, 3, 0}, false},
        {"a midfield of two keeps its staggering", {1, 4, 2, 4}, {3, 0, 1, 1}, {3, 0, 1, 1}, true},
        {"two defenders lock the defence", {1, 2, 4, 4}, {N, W, P, P}, {N, N, P, P}, false},
        {"three defenders free a locked defence", {1, 3, 4, 3}, {N, N, P, P}, {N, P, P, P}, false},
        {"three defenders keep their sweeper", {1, 3, 4, 3}, {N, W, P, P}, {N, W, P, P}, true},
        {"one midfielder locks the midfield", {1, 5, 1, 4}, {N, P, S, P}, {N, P, N, P}, false},
        {"two midfielders free a locked midfield", {1, 5, 2, 3}, {N, P, N, P}, {N, P, P, P}, false},
        {"two midfielders keep their staggered line", {1, 5, 2, 3}, {N, P, S, P}, {N, P, S, P}, true},
        {"one forward locks the attack", {1, 5, 4, 1}, {N, P, P, S}, {N, P, P, N}, false},
        {"two forwards free a locked attack", {1, 4, 4, 2}, {N, P, P, N}, {N, P, P, P}, false},
        {"two forwards keep their staggered line", {1, 4, 4, 2}, {N, P, P, S}, {N, P, P, S}, true},
    };
    ASSERT_NO_FATAL_FAILURE(loadShape(kFourFourTwo));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineRecords given = everyFormation(c.counts, c.given);
        EXPECT_EQ(TMFORM_setlines(given), c.unchanged);
        EXPECT_EQ(given[0].options, c.expected);
        EXPECT_EQ(given[0].counts, c.counts);
    }
}

// The sheet keeps a sweeper apart from the defenders behind whom he plays, and a line's staggering as its shape.
TEST_F(FormationRules, StoringWritesEachFormationsLinesIntoTheSheet) {
    const struct {
        const char* name;
        std::array<int32_t, 4> counts;
        std::array<int32_t, 4> options;
        TeamStyle stored;
    } cases[] = {
        {"a sweeper is one of the four at the back, the midfield staggered",
         {1, 4, 4, 2},
         {kLineNoChoice, kLineWithSweeper, kLineStaggered, kLinePlain},
         {1, 1, 3, 4, 2, 1, 0}},
        {"five plain at the back, the attack staggered",
         {1, 5, 3, 2},
         {kLineNoChoice, kLinePlain, kLinePlain, kLineStaggered},
         {1, 0, 5, 3, 2, 0, 1}},
    };
    ASSERT_NO_FATAL_FAILURE(loadShape(kFourFourTwo));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LineRecords lines = everyFormation(c.counts, c.options);
        ASSERT_TRUE(TMFORM_setlines(lines));
        KddbTeamSheet sheet{};
        TMFORM_store(sheet);
        for (int formation = 0; formation < kTacticSetCount; ++formation) {
            EXPECT_EQ(sheet.sets[size_t(formation)].style, c.stored) << "formation " << formation;
        }
    }
}

TEST_F(FormationRules, PenaltyTakersMustBeFiveDifferentPlayers) {
    ASSERT_NO_FATAL_FAILURE(loadShape(kFourFourTwo));
    const auto roles = TMFORM_getroles();
    const int32_t firstPenalty = roles[kFirstPenaltyTaker];
    ASSERT_NE(firstPenalty, roles[kFirstPenaltyTaker + 2]);
    // A penalty taker cannot take a second penalty.
    EXPECT_FALSE(TMFORM_setrole(kFirstPenaltyTaker + 2, firstPenalty));
    EXPECT_EQ(TMFORM_getroles(), roles);
    EXPECT_FALSE(TMFORM_setrole(kFirstPenaltyTaker + 4, firstPenalty));
    // Nor can any other of the five: the second for the last.
    EXPECT_FALSE(TMFORM_setrole(kFirstPenaltyTaker + 4, roles[kFirstPenaltyTaker + 1]));
    EXPECT_EQ(TMFORM_getroles(), roles);
    // He may take the corners and the free kicks as well.
    for (const int entry : {kLeftCornerTaker, kRightCornerTaker, kNearFreeKickTaker}) {
        EXPECT_TRUE(TMFORM_setrole(entry, firstPenalty)) << entry;
    }
    auto now = TMFORM_getroles();
    EXPECT_EQ(now[kLeftCornerTaker], firstPenalty);
    EXPECT_EQ(now[kRightCornerTaker], firstPenalty);
    EXPECT_EQ(now[kNearFreeKickTaker], firstPenalty);
    // A free kick taker who takes no penalty may take one: only the penalty roles keep their players apart.
    KddbTeamSheet edited{};
    TMFORM_getsheet(edited);
    const auto takesAPenalty = [&roles](int32_t player) {
        return std::find(roles.begin() + kFirstPenaltyTaker, roles.end(), player) != roles.end();
    };
    const auto& slots = edited.sets[0].slots;
    const auto other = std::find_if(slots.begin(), slots.end(), [&](const auto& slot) {
        return slot.player != 0 && slot.player != kNoPlayerId && !takesAPenalty(slot.player);
    });
    ASSERT_NE(other, slots.end()) << "a side has more players than penalty takers";
    const int32_t freeKickTaker = other->player;
    ASSERT_TRUE(TMFORM_setrole(kLongFreeKickTaker, freeKickTaker));
    EXPECT_TRUE(TMFORM_setrole(kFirstPenaltyTaker + 1, freeKickTaker));
    EXPECT_EQ(TMFORM_getroles()[kFirstPenaltyTaker + 1], freeKickTaker);
    // Kept through a save.
    TMFORM_save();
    auto sheet = KDDB_getteamsheet(kTeam);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->takers[kLeftCornerTaker], firstPenalty);
}

TEST_F(FormationRules, SwappingExchangesTheSlotAndTheReserve) {
    ASSERT_NO_FATAL_FAILURE(loadShape(kFourFourTwo));
    KddbTeamSheet sheet{};
    TMFORM_getsheet(sheet);
    const uint16_t starter = sheet.sets[0].slots[3].player;
    const uint16_t keeper = sheet.sets[0].slots[0].player;
    ASSERT_NE(starter, kNoPlayerId);
    const auto secondFormation = sheet.sets[1].slots;
    TMFORM_swapplayers(starter, keeper);
    TMFORM_getsheet(sheet);
    EXPECT_EQ(sheet.sets[0].slots[3].player, keeper);
    EXPECT_EQ(sheet.sets[0].slots[0].player, starter);
    EXPECT_EQ(sheet.sets[1].slots, secondFormation) << "only the first formation";
    uint16_t reserve = sheet.leftOut[0];
    if (reserve != 0 && reserve != kNoPlayerId) {
        TMFORM_swapplayers(reserve, keeper);
        TMFORM_getsheet(sheet);
        EXPECT_EQ(sheet.sets[0].slots[3].player, reserve);
        EXPECT_EQ(sheet.leftOut[0], keeper);
    }
}

TEST_F(FormationRules, ChangesAreSeenAgainstTheLoadedSheet) {
    ASSERT_NO_FATAL_FAILURE(loadShape(kFourFourTwo));
    // The sheet was stored by the loader above: the team has a record.
    const int space = KDDB_listspace(KDDB_list(KddbListId::TeamSheets));
    // Storing the model into a sheet of its own changes nothing either.
    KddbTeamSheet stored{};
    TMFORM_store(stored);
    auto same = TMFORM_changed();
    EXPECT_FALSE(same.changed);
    EXPECT_TRUE(same.hasRecord);
    EXPECT_EQ(same.freeRecords, space);
    // The style value of any of the three formations alone is a change, not only the one being edited.
    for (size_t set = 0; set < strategies_.size(); ++set) {
        SCOPED_TRACE(set);
        StrategyValues strategies = strategies_;
        strategies[set] = strategies_[set] == 4 ? 3 : 4;
        TMFORM_setvalues(strategies);
        EXPECT_EQ(TMFORM_currentvalue(), strategies[0]) << "the first formation is the one being edited";
        auto changed = TMFORM_changed();
        EXPECT_TRUE(changed.changed);
        EXPECT_EQ(changed.freeRecords, space);  // it has a record, so it needs none
        // Reloading drops it.
        TMFORM_reload(lines_, strategies_);
        EXPECT_FALSE(TMFORM_changed().changed);
    }
}

TEST_F(FormationRules, ANewTeamCountsTheRecordItWouldNeed) {
    constexpr TeamId kOther = 140;
    ASSERT_FALSE(KDDB_listfind(KDDB_list(KddbListId::TeamSheets), kOther));
    ASSERT_TRUE(TMFORM_load(kOther, 0, lines_, strategies_));
    const int space = KDDB_listspace(KDDB_list(KddbListId::TeamSheets));
    auto same = TMFORM_changed();
    EXPECT_FALSE(same.changed);
    EXPECT_FALSE(same.hasRecord);
    EXPECT_EQ(same.freeRecords, space);
    StrategyValues strategies = strategies_;
    strategies[0] = strategies_[0] == 0 ? 1 : 0;
    TMFORM_setvalues(strategies);
    auto changed = TMFORM_changed();
    EXPECT_TRUE(changed.changed);
    EXPECT_FALSE(changed.hasRecord);
    EXPECT_EQ(changed.freeRecords, space - 1);
    // Saved, it has one, which holds the change: the model then sees none.
    TMFORM_save();
    EXPECT_TRUE(KDDB_listfind(KDDB_list(KddbListId::TeamSheets), kOther));
    EXPECT_EQ(KDDB_getteamsheet(kOther)->sets[0].formation, strategies[0]);
    const auto saved = TMFORM_changed();
    EXPECT_FALSE(saved.changed);
    EXPECT_TRUE(saved.hasRecord);
}

}  // namespace
