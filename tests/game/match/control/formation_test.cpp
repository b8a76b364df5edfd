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
            check();
        }
    }

    static Vec3 targetOf(MatchPlayer& player, PlayState state, int32_t cell = kBallsCell) {
        Vec3 target;
        FORM_target(state, player, target, cell, 0, false);
        return target;
    }

    static void checkShape(MatchTeam& team, int32_t cell) {
        int32_t highestDefender = -pitch.length;
        int32_t deepestMidfielder = pitch.length;
        for (MatchPlayer* player : team.onPitch()) {
            const Vec3 target = targetOf(*player, PlayState::InPlay, cell);
            ASSERT_LE(std::abs(target.x), pitch.halfwidth);
            ASSERT_LE(std::abs(target.z), pitch.halflength);
            const int32_t depth = target.z * team.forward();
            if (player->line == LineDefence) highestDefender = std::max(highestDefender, depth);
            if (player->line == LineMidfield) deepestMidfielder = std::min(deepestMidfielder, depth);
        }
        ASSERT_TRUE(team.inPossession() || highestDefender < deepestMidfielder);
    }
};

TEST_F(Formations, KeepEveryoneOnThePitchAndTheDefenceBehindTheMidfield) {
    forEveryFormation([] {
        for (MatchTeam& team : matchteams) {
            for (const bool attacking : {false, true}) {
                team.teamflags.assign(TeamFlag::InPossession, attacking);
                for (int32_t cell = 0; cell < kGridCells; ++cell) {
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
                ball.outposition = {x, 0, attackers.forward() * (pitch.halflength + 10)};
                RULES_placeball(PlayState::Corner);
                ENG_setplaystate(PlayState::Corner, attackers.index);
                for (const MatchTeam& team : matchteams) {
                    const auto inTheBox = std::ranges::count_if(team.onPitch(), [&](MatchPlayer* player) {
                        return PITCH_inarea(1 - attackers.side, targetOf(*player, PlayState::Corner));
                    });
                    EXPECT_GE(inTheBox, 3) << "team " << team.index << " at a corner for " << attackers.index;
                }
            }
        }
    });
}

// A player of a line that is not five strong moves towards his partner on the other wing, by a fraction that depends
// on his lane, the number who hold the line and whether his team has the ball; never by more than half of what the gap
// between them exceeds the line's least gap, which narrows towards the goals.
struct SqueezeCase {
    const char* name;
    int32_t place;
    int32_t holding;  // of the player's line
    bool withBall;
    bool kickOff;
    int8_t x;  // of the player; his partner stands at -x
    int8_t y;
    int32_t targetX;
};

constexpr SqueezeCase kSqueezeCases[] = {
    {"a defence of two", 3, 2, false, false, -28, 80, -320},
    {"a defence of three with the ball spreads", 3, 3, true, false, -28, 80, -1184},
    {"a defence of three without it stays", 3, 3, false, false, -28, 80, -896},
    {"the wing of a defence of four with the ball", 2, 4, true, false, -40, 80, -1056},
    {"the wing of a defence of four without it", 2, 4, false, false, -40, 80, -640},
    {"inside a defence of four", 3, 4, false, false, -28, 80, -224},
    {"a midfield of two", 8, 2, false, false, -28, 80, -864},
    {"a midfield of three spreads", 8, 3, false, false, -28, 80, -992},
    {"the wing of a midfield of four with the ball", 7, 4, true, false, -40, 80, -1280},
    {"the wing of a midfield of four without it", 7, 4, false, false, -40, 80, -1056},
    {"inside a midfield of four", 8, 4, true, false, -28, 80, -640},
    {"an attack of three spreads", 13, 3, false, false, -28, 80, -1344},
    {"an attack of three with the ball spreads alike", 13, 3, true, false, -28, 80, -1344},
    {"the other inner forward of three spreads the other way", 15, 3, true, false, 28, 80, 1344},
    {"an attack of four keeps its points", 13, 4, false, false, -28, 80, -896},
    {"partners at the least gap", 8, 4, false, false, -8, 0, -256},
    {"partners just beyond it", 8, 4, false, false, -9, 0, -256},
    {"defenders a little upfield, a unit beyond their narrower gap", 3, 4, false, false, -8, 9, -256},
    {"defenders a little upfield, two units beyond it", 3, 4, false, false, -9, 9, -256},
    {"a line of three spreads wider at a kick-off", 3, 3, false, true, -20, -80, -1088},
    {"at a kick-off the wing of a line of three spreads too", 2, 3, false, true, -20, -80, -1088},
    {"at a kick-off an attack of three spreads by both its fractions", 13, 3, false, true, -20, -80, -1408},
};

TEST_F(FormationPoints, SqueezeCloseTheGapsOfAShortLine) {
    MatchTeam& team = matchteams[0];
    MatchPlayer& moved = player(0, 1);
    for (const SqueezeCase& c : kSqueezeCases) {
        SCOPED_TRACE(c.name);
        moved.position = c.place;
        moved.line = lineOfPlace(c.place);
        currentTactics(team).slots[c.place].x = currentTactics(team).slots[c.place].y = 0;
        team.defendersLeft = team.midfieldersLeft = c.holding;  // this style has no sweeper
        currentTactics(team).style.forwards = static_cast<uint8_t>(c.holding);
        team.teamflags.assign(TeamFlag::InPossession, c.withBall);
        enginestate.playstate = c.kickOff ? PlayState::KickOff : PlayState::InPlay;
        putOpenPlay(c.place, kTestCell, c.x, c.y);
        putOpenPlay(mirrorPlace(c.place), kTestCell, static_cast<int8_t>(-c.x), c.y);
        putKickOff(c.place, c.x, c.y);
        putKickOff(mirrorPlace(c.place), static_cast<int8_t>(-c.x), c.y);

        Vec3 target;
        (c.kickOff ? FORM_kickoff : FORM_openplay)(moved, target, kTestCell, 0);
        EXPECT_EQ(target.x, c.targetX);
    }
}

Bytes builtFormations() {
    return readFileBytes(gameFolder() / "data/cmn/ai/gen4tbls.t");
}

// Loading the tables forgets the remembered ball cell: it is column 0, row 0 again, the corner beyond the pitch, so a
// kept look-up within 80 of that cell stays in it. This pitch is 2860 by 5380: eleven columns of 260 from x -1430 and
// 21 rows of 5380 / 21 from z -2690, so the corner cell widened by 80 reaches to x -1350 and z -2610.
TEST_F(FormationPoints, LoadingTheTablesForgetsTheBallCell) {
    FORM_ballcell({0, 0, 0}, false);
    ASSERT_TRUE(FORM_load(builtFormations()));
    ASSERT_EQ(pitch.width, 2860);
    ASSERT_EQ(pitch.length, 5380);
    EXPECT_EQ(FORM_ballcell({-1400, 0, -2650}, true)[0], 0);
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
            std::ranges::copy(to, at);
        }
        FormationTables tables;
        std::string damaged;
        EXPECT_EQ(readFormationTables(archive, tables, &damaged), c.loads);
        EXPECT_EQ(damaged, c.damaged);
    }
}

INSTANTIATE_TEST_SUITE_P(Formations, DamagedFile,
                         testing::Values(StoredFormat{"Archive", builtFormations,
                                                      [](ByteSpan archive) { return FORM_load(archive); }}),
                         storedFormatName);

}  // namespace
