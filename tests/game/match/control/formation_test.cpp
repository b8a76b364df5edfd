/*
 * Puts both teams through the fourteen eleven-a-side formations and checks where FORM_target sends
 * the players: on the pitch with the defence behind the midfield in open play, and into one shared
 * penalty area at corners. These checks work on the global teams, ball and pitch, so startMatch
 * runs again before each formation. The other tests feed table archives to the loader and look at
 * the remembered ball cell, at renamed directory entries and at damaged bytes.
 */
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/control/formation_tables.h"
#include "game/match/control/formations.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/pitch.h"
#include "game/match/rules/rules.h"
#include "tests/game/match/control/formation_points.h"
#include "tests/support/damaged_file.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Formations 0 to 13 index kFormationDefaults, so this must not exceed the entries of that table.
constexpr int32_t kElevenASideFormations = 14;

class Formations : public MatchTest {
protected:
    // Both teams in each formation in turn, so that both ends are covered.
    void forEveryFormation(auto check) {
        for (int32_t formation = 0; formation < kElevenASideFormations; ++formation) {
            SCOPED_TRACE(testing::Message() << "formation " << formation);
            startMatch();
            for (const MatchTeam& team : matchteams) {
                FORM_applystyle(team.index, kFormationDefaults[formation]);
                SHEET_resolveplayers(team.index);
                SHEET_autolineup(team.index);
            }
            // A failed ASSERT inside check returns from the lambda only, so the loop still goes on
            // to the next formation.
            check();
        }
    }

    // Static, like checkShape, because the tests call both from lambdas that capture nothing.
    static Vec3 targetOf(MatchPlayer& player, PlayState state, int32_t cell = kBallsCell) {
        Vec3 target;
        FORM_target(state, player, target, cell, 0, false);
        return target;
    }

    static void checkShape(MatchTeam& team, int32_t cell) {
        // Both start values lie outside the depths allowed below, so a team with no defender or no
        // midfielder on the pitch passes.
        int32_t highestDefender = -pitch.length;
        int32_t deepestMidfielder = pitch.length;
        for (MatchPlayer* player : team.onPitch()) {
            const Vec3 target = targetOf(*player, PlayState::InPlay, cell);
            ASSERT_LE(std::abs(target.x), pitch.halfwidth);
            ASSERT_LE(std::abs(target.z), pitch.halflength);
            // Turns z into depth towards the goal the team attacks, so that one comparison serves
            // both ends: with forward() at -1, z -1000 is depth 1000.
            const int32_t depth = target.z * team.forward();
            if (player->line == LineDefence) highestDefender = std::max(highestDefender, depth);
            if (player->line == LineMidfield) deepestMidfielder = std::min(deepestMidfielder, depth);
        }
        // Only a team without the ball must keep its lines apart, and then strictly: a defender
        // level with the deepest midfielder fails.
        ASSERT_TRUE(team.inPossession() || highestDefender < deepestMidfielder);
    }
};

TEST_F(Formations, KeepEveryoneOnThePitchAndTheDefenceBehindTheMidfield) {
    forEveryFormation([] {
        for (MatchTeam& team : matchteams) {
            for (const bool attacking : {false, true}) {
                team.teamflags.assign(TeamFlag::InPossession, attacking);
                for (int32_t cell = 0; cell < kGridCells; ++cell) {
                    // The wrapper ends the check at the first bad cell; a plain call would go on
                    // and report every later one too.
                    ASSERT_NO_FATAL_FAILURE(checkShape(team, cell)) << "team " << team.index << ", cell " << cell;
                }
            }
        }
    });
}

TEST_F(Formations, GatherBothTeamsAtTheSameGoalForACorner) {
    forEveryFormation([] {
        for (const MatchTeam& attackers : matchteams) {
            for (const int32_t x : {-900, 900}) {
                // Ten units beyond the goal line that the attackers play towards, once on each
                // side of the goal.
                ball.outposition = {x, 0, attackers.forward() * (pitch.halflength + 10)};
                RULES_placeball(PlayState::Corner);
                ENG_setplaystate(PlayState::Corner, attackers.index);
                for (const MatchTeam& team : matchteams) {
                    const auto inTheBox = std::ranges::count_if(team.onPitch(), [&](MatchPlayer* player) {
                        // Both teams are measured against the same area, at the end opposite the
                        // attackers' own: for side 0 that is area 1.
                        return PITCH_inarea(1 - attackers.side, targetOf(*player, PlayState::Corner));
                    });
                    EXPECT_GE(inTheBox, 3) << "team " << team.index << " at a corner for " << attackers.index;
                }
            }
        }
    });
}

Bytes builtFormations() {
    return readFileBytes(gameFolder() / "data/cmn/ai/gen4tbls.t");
}

// Loading the tables forgets the remembered ball cell: it is column 0, row 0 again, the corner beyond the pitch, so a
// kept look-up within 80 of that cell stays in it. This pitch is 2860 by 5380: eleven columns of 260 from x -1430 and
// 21 rows of 5380 / 21 from z -2690, so the corner cell widened by 80 reaches to x -1350 and z -2610.
TEST_F(FormationPoints, LoadingTheTablesForgetsTheBallCell) {
    // Remembers a cell in midfield first, so the kept look-up below can give 0 only if loading has
    // reset it.
    FORM_ballcell({0, 0, 0}, false);
    ASSERT_TRUE(FORM_load(builtFormations()));
    ASSERT_EQ(pitch.width, 2860);
    ASSERT_EQ(pitch.length, 5380);
    EXPECT_EQ(FORM_ballcell({-1400, 0, -2650}, true)[0], 0);
    // Without keeping, the same point falls in the first column and row on the pitch. A row has 13
    // cells, the eleven columns and one beyond each side, so the cell is 14.
    EXPECT_EQ(FORM_ballcell({-1400, 0, -2650}, false)[0], 1 + 13);
}

// Each table may come under either of its two names; a table under neither, or bytes that are no archive, are refused,
// and the first table at fault is named.
TEST(FormationTables, AreRefusedWithTheNameOfTheFirstMissingTable) {
    using Renames = std::vector<std::pair<std::string_view, std::string_view>>;  // in the archive's directory
    const struct {
        const char* name;
        Renames renames;
        bool loads;
        const char* damaged;
    } kCases[] = {
        {"as built", {}, true, ""},
        {"under its other name", {{"J23PL.FMT", "J23PL.FMM"}}, true, ""},
        {"missing", {{"J23PL.FMT", "J23PL.FMX"}}, false, "J23PL.FMT"},
        {"two missing", {{"J23DF.FMT", "J23DF.FMX"}, {"J23AT.FMT", "J23AT.FMX"}}, false, "J23AT.FMT"},
        {"no archive", {{"BIGF", "GIBF"}}, false, ""},
    };
    const Bytes built = builtFormations();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        Bytes archive = built;
        for (const auto& [from, to] : c.renames) {
            const auto at = std::search(archive.begin(), archive.end(), from.begin(), from.end());
            ASSERT_NE(at, archive.end());
            // Overwrites the name in place, so a replacement must be as long as the original or it
            // would spill into the bytes after it.
            std::ranges::copy(to, at);
        }
        FormationTables tables;
        std::string damaged;
        EXPECT_EQ(readFormationTables(archive, tables, &damaged), c.loads);
        // The order is the reader's and not the row's: with both gone, J23AT.FMT is named although
        // J23DF.FMT is renamed first.
        EXPECT_EQ(damaged, c.damaged);
    }
}

INSTANTIATE_TEST_SUITE_P(Formations, DamagedFile,
                         testing::Values(StoredFormat{"Archive", builtFormations,
                                                      [](ByteSpan archive) { return FORM_load(archive); }}),
                         storedFormatName);

}  // namespace
