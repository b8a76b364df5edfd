// Editing a database team's formations: rebalancing the lines when one changes, the line options, where each place
// is drawn on the pitch, how pixel offsets are written back into the sheet, change detection, kick-taker roles and
// swapping players. Every expected value is worked out by hand from the editing rules.
#include <gtest/gtest.h>

#include <array>

#include "game/data/database/team_sheets.h"
#include "game/data/ids.h"
#include "game/screens/team/formation_data.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

// Plain options, or no choice where a line is too small for one.
std::array<int32_t, 4> fittingOptions(const std::array<int32_t, 4>& counts) {
    // A defence needs three players for a choice, the midfield and the attack two. So {1, 5, 4, 1}
    // gives no choice for the goalkeeper and the lone striker, and the plain option for the two
    // lines between.
    return {kLineNoChoice, counts[1] < 3 ? kLineNoChoice : kLinePlain, counts[2] <= 1 ? kLineNoChoice : kLinePlain,
            counts[3] <= 1 ? kLineNoChoice : kLinePlain};
}

// The football data is a base class here, so it is ready before SetUp runs and is released after
// TearDown has freed the model.
class FormationEditing : public testing::Test, protected StartedFootballData {
protected:
    void SetUp() override {
        ASSERT_TRUE(KDDB_getteamsheet(kDefaultHomeTeam).has_value());
        TMFORM_create(FormationSource::Database);
        // The box is 400 pixels each way from (10, 20), which makes a pitch unit 0.4 of a pixel.
        // Its corner has a different x and y, as the marker has a different width and height, so a
        // mix-up of the axes would show in the expected numbers.
        TMFORM_setmarker(10, 20, 410, 420);
        TMFORM_setpitchsize(64, 48);
        ASSERT_TRUE(TMFORM_load(kDefaultHomeTeam, 0, lines, strategies));
        ASSERT_EQ(TMFORM_playercount(), 11);
    }
    void TearDown() override { TMFORM_free(); }

    // Puts every formation into the given shape first, so that the next change has a known starting point.
    void startFrom(std::array<int32_t, 4> counts) { startFrom(counts, fittingOptions(counts)); }
    // Takes the options as given, for tests that need a sweeper or a staggered line. They must fit
    // the counts, and the counts must place eleven, or TMFORM_setlines corrects them and the
    // assertion fails.
    void startFrom(std::array<int32_t, 4> counts, std::array<int32_t, 4> options) {
        LineRecords start;
        for (LineRecord& record : start) {
            record.counts = counts;
            record.options = options;
        }
        ASSERT_TRUE(TMFORM_setlines(start)) << "a shape that fits is taken as it comes";
    }

    LineRecords lines{};
    StrategyValues strategies{};
};

// Handed in with each resized shape, even where the balanced attack or midfield ends with one
// player and can have no choice; that test compares counts alone.
constexpr std::array<int32_t, 4> kPlainOptions = {kLineNoChoice, kLinePlain, kLinePlain, kLinePlain};

// "from" is the shape the model holds first and "to" is the request, which differs from it in one
// line and so places ten or twelve. "expected" places eleven again.
struct LinesRow {
    const char* rule;
    std::array<int32_t, 4> from;
    std::array<int32_t, 4> to;
    std::array<int32_t, 4> expected;
};

TEST_F(FormationEditing, ChangingOneLineRebalancesItsPartnerLines) {
    // A line that grows takes players from one partner first, and a line that shrinks gives them
    // to the other first. The defence takes from the attack but gives to the midfield, the
    // midfield takes from the defence but gives to the attack, and the attack takes from the
    // midfield but gives to the defence. A partner stops at one or at five, and the remaining
    // partner settles the rest: with the attack wrapped from one to five, four players are needed,
    // so the midfield gives three and the defence one.
    const LinesRow rows[] = {
        {"a fifth defender comes from the attack", {1, 4, 4, 2}, {1, 5, 4, 2}, {1, 5, 4, 1}},
        {"a third defender's freed player goes to the midfield", {1, 4, 4, 2}, {1, 3, 4, 2}, {1, 3, 5, 2}},
        {"a fifth midfielder comes from the defence", {1, 4, 4, 2}, {1, 4, 5, 2}, {1, 3, 5, 2}},
        {"a smaller midfield gives its player to the attack", {1, 4, 4, 2}, {1, 4, 3, 2}, {1, 4, 3, 3}},
        {"a third attacker comes from the midfield", {1, 4, 4, 2}, {1, 4, 4, 3}, {1, 4, 3, 3}},
        {"a smaller attack gives its player to the defence", {1, 4, 4, 2}, {1, 4, 4, 1}, {1, 5, 4, 1}},
        {"the first partner kept at its minimum, the rest from the second", {1, 4, 5, 1}, {1, 5, 5, 1}, {1, 5, 4, 1}},
        {"stepping the defence above five wraps it to one", {1, 5, 4, 1}, {1, 6, 4, 1}, {1, 1, 5, 4}},
        {"stepping the attack below one wraps it to five", {1, 5, 4, 1}, {1, 5, 4, 0}, {1, 4, 1, 5}},
        {"stepping the midfield above five wraps it to one, the attack full", {1, 3, 5, 2}, {1, 3, 6, 2}, {1, 4, 1, 5}},
    };
    for (const LinesRow& row : rows) {
        // Balancing starts from the shape the model holds, and the row before has left its own
        // result there.
        startFrom(row.from);
        LineRecords changed;
        for (LineRecord& record : changed) {
            record.counts = row.to;
            record.options = kPlainOptions;
        }
        EXPECT_FALSE(TMFORM_setlines(changed)) << row.rule;
        // Each formation was given the same request and is balanced by itself, so all must reach
        // the same shape.
        for (int formation = 0; formation < kTacticSetCount; ++formation) {
            EXPECT_EQ(changed[size_t(formation)].counts, row.expected) << row.rule << ", formation " << formation;
        }
    }
}

// "unchanged" is the result expected from TMFORM_setlines: true when the given options already fit
// the counts.
struct OptionRow {
    const char* rule;
    std::array<int32_t, 4> counts;
    std::array<int32_t, 4> given;
    std::array<int32_t, 4> expected;
    bool unchanged;
};

TEST_F(FormationEditing, LineOptionsFollowTheLinesSizes) {
    // In the option columns 0 is plain, 1 staggered, 2 with a sweeper and 3 no choice. The counts
    // of every row add up to eleven, so the model takes them without balancing, even when several
    // lines differ from the row before.
    const OptionRow rows[] = {
        {"options that fit are kept", {1, 4, 4, 2}, {3, 2, 1, 1}, {3, 2, 1, 1}, true},
        {"the goalkeeper's line has no choice", {1, 4, 4, 2}, {0, 0, 0, 0}, {3, 0, 0, 0}, false},
        {"a defence of two has no choice", {1, 2, 5, 3}, {3, 2, 0, 0}, {3, 3, 0, 0}, false},
        {"a defence of three keeps its sweeper", {1, 3, 5, 2}, {3, 2, 0, 0}, {3, 2, 0, 0}, true},
        {"a defence of three gets a choice back", {1, 3, 5, 2}, {3, 3, 0, 0}, {3, 0, 0, 0}, false},
        {"an attack of one has no choice", {1, 5, 4, 1}, {3, 0, 1, 1}, {3, 0, 1, 3}, false},
        {"an attack of two gets a choice back", {1, 4, 4, 2}, {3, 0, 0, 3}, {3, 0, 0, 0}, false},
        {"a midfield of one has no choice", {1, 4, 1, 5}, {3, 0, 1, 0}, {3, 0, 3, 0}, false},
        {"a midfield of two keeps its staggering", {1, 4, 2, 4}, {3, 0, 1, 1}, {3, 0, 1, 1}, true},
    };
    for (const OptionRow& row : rows) {
        LineRecords given;
        for (LineRecord& record : given) {
            record.counts = row.counts;
            record.options = row.given;
        }
        // The call corrects "given" in place. For the attack of one, {3, 0, 1, 1} becomes {3, 0,
        // 1, 3}: the lone striker loses his option, the midfield keeps its staggering, and the
        // result is false.
        EXPECT_EQ(TMFORM_setlines(given), row.unchanged) << row.rule;
        EXPECT_EQ(given[0].options, row.expected) << row.rule;
        EXPECT_EQ(given[0].counts, row.counts) << row.rule;
    }
}

TEST_F(FormationEditing, StoringWritesTheLinesIntoTheSheet) {
    startFrom({1, 4, 4, 2}, {kLineNoChoice, kLineWithSweeper, kLineStaggered, kLinePlain});
    KddbTeamSheet sheet;
    TMFORM_store(sheet);
    for (const TacticSet& set : sheet.sets) {
        EXPECT_EQ(set.style.goalkeeper, 1);
        EXPECT_EQ(set.style.sweeper, 1) << "a sweeper is one of the four at the back";
        EXPECT_EQ(set.style.defenders, 3);
        EXPECT_EQ(set.style.midfielders, 4);
        EXPECT_EQ(set.style.forwards, 2);
        EXPECT_EQ(set.style.midfieldShape, 1);
        EXPECT_EQ(set.style.attackShape, 0);
    }
    // The second shape reverses the choices and is stored into the same sheet, so the sweeper and
    // the midfield shape left by the first must be overwritten with 0.
    startFrom({1, 5, 3, 2}, {kLineNoChoice, kLinePlain, kLinePlain, kLineStaggered});
    TMFORM_store(sheet);
    EXPECT_EQ(sheet.sets[1].style.sweeper, 0);
    EXPECT_EQ(sheet.sets[1].style.defenders, 5);
    EXPECT_EQ(sheet.sets[1].style.midfielders, 3);
    EXPECT_EQ(sheet.sets[1].style.midfieldShape, 0);
    EXPECT_EQ(sheet.sets[1].style.attackShape, 1);
}

TEST_F(FormationEditing, MarkersStandAtTheirPlacesScaledIntoTheMarkerBox) {
    TMFORM_setmarker(10, 20, 410, 420);
    TMFORM_setpitchsize(64, 48);
    startFrom({1, 4, 4, 2}, {kLineNoChoice, kLinePlain, kLineStaggered, kLinePlain});
    // TMFORM_setposition takes no formation number, so the formation to edit is chosen first.
    TMFORM_setformation(0);
    // The loaded sheet may bring offsets of its own; clearing them makes each marker stand exactly
    // on its base place.
    for (int slot = 0; slot < kFormationPlaceCount; ++slot) TMFORM_setposition(slot, 0, 0);
    const FormationMarkers markers = TMFORM_positions(0);
    EXPECT_EQ(markers.count, 11);
    bool sawKeeper = false;
    bool sawStaggered = false;
    for (int i = 0; i < markers.count; ++i) {
        const FormationMarker& marker = markers.markers[size_t(i)];
        if (i > 0) {
            // Strictly rising slots also mean that no place is drawn twice.
            EXPECT_LT(markers.markers[size_t(i - 1)].slot, marker.slot) << "in place order";
        }
        if (marker.slot == 0) {
            sawKeeper = true;
            EXPECT_EQ(marker.line, 0);
            EXPECT_EQ(marker.base, (FePoint{210, 64})) << "500 x 0.4 + 10, 110 x 0.4 + 20";
        }
        // Four staggered midfielders: the second and fourth places move in and forward or back.
        if (marker.slot == 8) {
            sawStaggered = true;
            EXPECT_EQ(marker.line, 2);
            EXPECT_EQ(marker.base, (FePoint{210, 194})) << "(325 + 175, 490 - 56) x 0.4, rounded, + box corner";
        }
        // A midfield of four leaves slot 9 empty and fills 7, 8, 10 and 11. Staggering brings 8
        // and 10 to the same x of 500, one in front of the other: 546 x 0.4 = 218.4, rounded to
        // 218, plus 20 gives 238.
        if (marker.slot == 10) {
            EXPECT_EQ(marker.base, (FePoint{210, 238})) << "(675 - 175, 490 + 56) x 0.4, rounded, + box corner";
        }
        if (marker.slot == 3) {
            EXPECT_EQ(marker.base, (FePoint{140, 150})) << "a plain defence: 325 x 0.4 + 10, 325 x 0.4 + 20";
            EXPECT_EQ(marker.line, 1);
        }
        EXPECT_EQ(marker.position, marker.base) << "no offsets, slot " << marker.slot;
    }
    // The checks inside the loop run only for slots that turn up, so these flags make a missing
    // goalkeeper or second midfielder fail the test.
    EXPECT_TRUE(sawKeeper);
    EXPECT_TRUE(sawStaggered);
}

TEST_F(FormationEditing, PixelOffsetsAreWrittenBackInThirtySecondsOfAMarkerTruncated) {
    TMFORM_setmarker(10, 20, 410, 420);
    TMFORM_setpitchsize(64, 48);
    startFrom({1, 4, 4, 2});
    TMFORM_setformation(0);
    TMFORM_setposition(0, 5, 5);
    const FormationMarkers markers = TMFORM_positions(0);
    ASSERT_GT(markers.count, 0);
    EXPECT_EQ(markers.markers[0].slot, 0);
    EXPECT_EQ(markers.markers[0].position, (FePoint{215, 69})) << "the base moved by the pixel offset";

    KddbTeamSheet sheet;
    TMFORM_store(sheet);
    // Rounding down would give -3 here, so the value tells the two ways of rounding apart.
    EXPECT_EQ(sheet.sets[0].slots[0].x, -2) << "-(32 x 5) / 64 = -2.5, toward zero";
    EXPECT_EQ(sheet.sets[0].slots[0].y, 3) << "32 x 5 / 48 = 3.33";

    // A new offset replaces the last one. If the two were added they would cancel out, and the
    // sheet would hold 0 for both axes.
    TMFORM_setposition(0, -5, -5);
    TMFORM_store(sheet);
    EXPECT_EQ(sheet.sets[0].slots[0].x, 2) << "-(32 x -5) / 64 = 2.5, toward zero";
    EXPECT_EQ(sheet.sets[0].slots[0].y, -3) << "-3.33 toward zero";
}

TEST_F(FormationEditing, AnUnchangedSheetIsNotAChangeButAStyleValueIs) {
    EXPECT_FALSE(TMFORM_changed().changed) << "loaded and compared as it is";
    StrategyValues changed = strategies;
    // Stays within the permitted values: the highest goes back to 0, any other goes up by one.
    changed[0] = strategies[0] == kMaxStrategy ? 0 : strategies[0] + 1;
    TMFORM_setvalues(changed);
    EXPECT_TRUE(TMFORM_changed().changed) << "only the style value of the first formation";
    // A change is judged by comparing values, not by whether a setter was called, so restoring the
    // old value clears it.
    TMFORM_setvalues(strategies);
    EXPECT_FALSE(TMFORM_changed().changed) << "the style value put back";
}

TEST_F(FormationEditing, PenaltyTakersMustBeFiveDifferentPlayers) {
    TakerRoles roles = TMFORM_getroles();
    // The two names follow the role numbers: roles 4 to 8 are the five penalties, so "fourth"
    // takes the first penalty and "fifth" the second.
    const int32_t fourth = roles[4];
    const int32_t fifth = roles[5];
    ASSERT_NE(fourth, fifth);

    EXPECT_FALSE(TMFORM_setrole(6, fourth)) << "the first penalty taker cannot take the third penalty as well";
    EXPECT_EQ(TMFORM_getroles(), roles) << "nothing is stored when refused";
    EXPECT_FALSE(TMFORM_setrole(8, fifth)) << "nor the second the last";
    EXPECT_EQ(TMFORM_getroles(), roles);

    EXPECT_TRUE(TMFORM_setrole(3, fourth)) << "a penalty taker may take a free kick";
    // The local copy follows each accepted change, so the comparison also shows that no other role
    // moved.
    roles[3] = fourth;
    EXPECT_EQ(TMFORM_getroles(), roles);
    EXPECT_TRUE(TMFORM_setrole(0, fifth)) << "and a corner";
    roles[0] = fifth;
    EXPECT_EQ(TMFORM_getroles(), roles);
}

TEST_F(FormationEditing, SwappingPlayersExchangesThemInTheFirstFormationAndTheReserves) {
    KddbTeamSheet before;
    TMFORM_getsheet(before);
    const uint16_t first = before.sets[0].slots[0].player;
    // Looks for a second place that is in use and holds another player; -1 means none was found,
    // and the assertion below stops the test before it is used as an index.
    int other = -1;
    for (int slot = 1; slot < kFormationPlaceCount; ++slot) {
        if (before.sets[0].slots[size_t(slot)].used && before.sets[0].slots[size_t(slot)].player != first) {
            other = slot;
            break;
        }
    }
    ASSERT_GE(other, 0);
    const uint16_t second = before.sets[0].slots[size_t(other)].player;
    TMFORM_swapplayers(first, second);
    KddbTeamSheet after;
    TMFORM_getsheet(after);
    EXPECT_EQ(after.sets[0].slots[0].player, second);
    EXPECT_EQ(after.sets[0].slots[size_t(other)].player, first);
    for (int reserve = 0; reserve < kMaxLeftOut; ++reserve) {
        const uint16_t was = before.leftOut[size_t(reserve)];
        // A reserve who is one of the two players becomes the other, and everyone else stays. The
        // rule is worked out from the sheet before the swap, so it holds whether or not either
        // player is among the reserves.
        const uint16_t expected = was == first ? second : was == second ? first : was;
        EXPECT_EQ(after.leftOut[size_t(reserve)], expected) << "reserve " << reserve;
    }
    // The other formations may name the same two players, yet the second must keep its places as
    // they were.
    EXPECT_EQ(after.sets[1].slots, before.sets[1].slots) << "only the first formation";
}

}  // namespace
