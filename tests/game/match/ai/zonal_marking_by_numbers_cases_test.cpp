// Zonal marking when defending: the defenders and midfielders pick up the men in their zones only while there are no
// more rivals in their band of the pitch than they have men left to mark them.
#include <gtest/gtest.h>

#include "game/match/ai/team_ai.h"
#include "game/match/engine/engine_state.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

class ZonalMarkingTest : public DecisionTest {
protected:
    // The team defends -z. Its two first defenders stand at -2000 and its two first midfielders at -1200, so the
    // defence line is -2000 + 480 = -1520 and the midfield line -1200 + 720 = -480. Every rival stands forward of the
    // midfield line at 500 unless put in a band: the midfield band at -1000, the deep band at -1800.
    void setUpLines(int32_t inMidfieldBand, int32_t inDeepBand) {
        startStill();
        team().teamflags.clear(TeamFlag::InPossession);
        enginestate.sideorder = team().index;
        int defenders = 0;
        int midfielders = 0;
        for (MatchPlayer* each : team().onPitch()) {
            if (each->isGoalkeeper()) continue;
            PLAYER_setaction(*each, ACT_POSITION);
            const bool defender = each->line == LineDefence || each->line == LineSweeper;
            const bool midfielder = each->line == LineMidfield;
            if (defender && defenders < 2) {
                put(*each, -300 + 600 * defenders++, -2000);
            } else if (midfielder && midfielders < 2) {
                put(*each, -300 + 600 * midfielders++, -1200);
            } else {
                put(*each, 0, -300);
            }
        }
        int placed = 0;
        for (MatchPlayer* each : rivals().onPitch()) {
            if (each->isGoalkeeper()) continue;
            const int32_t x = -900 + 200 * placed;
            if (placed < inMidfieldBand) {
                put(*each, x, -1000);
            } else if (placed < inMidfieldBand + inDeepBand) {
                put(*each, x, -1800);
            } else {
                put(*each, x, 500);
            }
            ++placed;
        }
        everybodySeesTheBall();
    }

    int32_t withZoneTarget(TeamLine line) {
        int32_t count = 0;
        for (MatchPlayer* each : team().onPitch()) {
            const bool ofLine =
                line == LineDefence ? (each->line == LineDefence || each->line == LineSweeper) : each->line == line;
            if (ofLine && each->zoneTarget != nullptr) ++count;
        }
        return count;
    }
};

TEST_F(ZonalMarkingTest, ALineMarksItsZonesOnlyWhileItHasAManLeftForEveryRivalInItsBand) {
    struct Row {
        const char* name;
        int32_t inMidfieldBand;
        int32_t inDeepBand;
        int32_t midfieldersLeft;
        int32_t defendersLeft;
        bool midfieldersMark;
        bool defendersMark;
    };
    const Row rows[] = {
        {"three rivals in midfield, three midfielders left: they mark", 3, 0, 3, 4, true, true},
        {"three rivals in midfield, two midfielders left: they leave their zones", 3, 0, 2, 4, false, true},
        {"two rivals deep, two defenders left: they mark", 0, 2, 4, 2, true, true},
        {"two rivals deep, one defender left: they leave their zones", 0, 2, 4, 1, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        setUpLines(row.inMidfieldBand, row.inDeepBand);
        team().midfieldersLeft = row.midfieldersLeft;
        team().defendersLeft = row.defendersLeft;
        TEAMAI_lines(team());
        EXPECT_EQ(team().defenceLine, -1520);
        EXPECT_EQ(team().midfieldLine, -480);
        EXPECT_EQ(withZoneTarget(LineMidfield) > 0, row.midfieldersMark);
        EXPECT_EQ(withZoneTarget(LineDefence) > 0, row.defendersMark);
    }
}

}  // namespace
