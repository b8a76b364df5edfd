// On a pitch larger than the reference one, formation units grow by only a quarter of the extra size,
// while the ball's grid keeps dividing the real pitch and targets are kept on it.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "game/match/control/formations.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/control/formation_points.h"

namespace {

// 3813 wide is 953 over the reference 2860; a quarter of that (238) comes off, leaving 3575, which is
// exactly 40 pitch units a formation unit. Likewise 7173 long leaves 6725: 40 units a formation unit.
constexpr int32_t kWideWidth = 3813;
constexpr int32_t kLongLength = 7173;

class LargePitchFormation : public FormationPoints {
protected:
    void SetUp() override {
        FormationPoints::SetUp();
        pitch.width = kWideWidth;
        pitch.length = kLongLength;
        PITCH_setgeometry(5);  // keeps the size just set
        FORM_setpitch();
        for (int team = 0; team < 2; ++team) {
            KddbTeamSheet& sheet = matchteams[team].teamsheet;
            for (FormationSlot& slot : sheet.sets[sheet.currentSet].slots) {
                slot.x = 0;
                slot.y = 0;
            }
            FORM_selectset(team, sheet.currentSet);
        }
    }
};

}  // namespace

TEST_F(LargePitchFormation, FormationUnitsGrowByAQuarterOfTheExtraPitchAndTargetsStayOnIt) {
    struct Row {
        std::string rule;
        int team;
        int8_t x;
        int8_t y;
        Vec3 expected;
    };
    const Row rows[] = {
        {"a point scales by the reduced width and length", 0, 10, -20, {400, 0, -800}},
        {"the far end turns the point through half a turn", 1, 10, -20, {-400, 0, 800}},
        {"a point beyond the touchline is kept on the real pitch", 0, 60, 0, {1906, 0, 0}},
        {"a point beyond the goal line is kept on the real pitch", 0, 0, 100, {0, 0, 3586}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        MatchPlayer& keeper = inPlace(row.team, 0);
        putOpenPlay(0, kTestCell, row.x, row.y);
        Vec3 target{};
        FORM_openplay(keeper, target, kTestCell, 0);
        EXPECT_EQ(target.x, row.expected.x);
        EXPECT_EQ(target.y, row.expected.y);
        EXPECT_EQ(target.z, row.expected.z);
    }
}

TEST_F(LargePitchFormation, BallCellsDivideTheRealPitchNotTheReducedOne) {
    struct Row {
        std::string rule;
        Vec3 point;
        std::array<int32_t, 2> expected;
    };
    const Row rows[] = {
        // 1800 of a half width of 1906 is still column 11; of the reduced 1787 it would be past the line.
        {"a point near the touchline is in the last column on the pitch", {1800, 0, 0}, {154, 144}},
        // 3400 of a half length of 3586 is row 21; of the reduced 3362 it would be behind the goal line.
        {"a point near the goal line is in the last row on the pitch", {1800, 0, 3400}, {284, 14}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        EXPECT_EQ(FORM_ballcell(row.point, false), row.expected);
    }
}
