// How the computer sets a team's levels from the difficulty and its mentality from the score, the clock and where the
// ball is going, with the answers read from the rules.
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/management.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Sets up a position in the global match state, calls one of the two team decisions and compares
// what it writes into the team. The levels come from the difficulty, the game type and whether
// humans play on either side; the mentality comes from the score, the clock, the ball and the
// team's own attack flags. The match is started once per case and the rows share it, so each row
// has to write again every input it depends on.
class TeamManagerCases : public MatchTest {
protected:
    TeamManagerCases() { startMatch(); }
};

TEST_F(TeamManagerCases, TheDifficultySetsTheLevelsOfMarkingEffortAndPlay) {
    struct Row {
        const char* name;
        uint32_t aimode;
        bool human, opponentsHuman;
        uint32_t gametype;
        // Expected levels, each from 0 to 2.
        int32_t marking, effort, ai;
    };
    // With a human on either side marking equals aimode. A computer team's ai is aimode too, plus
    // one in game types 14 to 16 but at most 2: hard in type 16 gives 3, held at 2. A human team's
    // effort follows aimode, while its ai is 2 - aimode against the computer (easy gives 2, hard
    // 0) and aimode against another human.
    const Row rows[] = {
        {"no humans: always the middle, easy", 0, false, false, 0, 1, 1, 1},
        {"no humans: always the middle, hard", 2, false, false, 0, 1, 1, 1},
        {"computer against a human, easy", 0, false, true, 0, 0, 1, 0},
        {"computer against a human, middle", 1, false, true, 0, 1, 1, 1},
        {"computer against a human, hard", 2, false, true, 0, 2, 1, 2},
        {"from game type 13 the computer spares its effort", 1, false, true, 13, 1, 0, 1},
        {"up to game type 17", 1, false, true, 17, 1, 0, 1},
        {"but not in game type 12", 1, false, true, 12, 1, 1, 1},
        {"game types 14 to 16 also play sharper", 1, false, true, 14, 1, 0, 2},
        {"sharper still is held at two", 2, false, true, 16, 2, 0, 2},
        {"sharper from easy", 0, false, true, 15, 0, 0, 1},
        {"a human against the computer, easy", 0, true, false, 0, 0, 0, 2},
        {"a human against a human, easy", 0, true, true, 0, 0, 0, 0},
        {"a human against the computer, hard", 2, true, false, 0, 0, 2, 0},
        {"a human against a human, hard", 2, true, true, 0, 0, 2, 2},
        {"a human team, middle", 1, true, false, 0, 1, 1, 1},
        {"the game type leaves a human team alone", 1, true, false, 14, 1, 1, 1},
    };
    for (const Row& row : rows) {
        matchsettings.aimode = row.aimode;
        matchsettings.gametype = static_cast<GameType>(row.gametype);
        // Team 1 counts here only as the opponent; the levels are set and checked for team 0
        // alone.
        matchteams[0].humancount = row.human ? 1 : 0;
        matchteams[1].humancount = row.opponentsHuman ? 1 : 0;
        TEAM_setailevels(matchteams[0]);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(matchteams[0].markingMode, row.marking);
        EXPECT_EQ(matchteams[0].effortlevel, row.effort);
        EXPECT_EQ(matchteams[0].ailevel, row.ai);
    }
}

TEST_F(TeamManagerCases, TheMentalityFollowsTheScoreTheClockAndTheBall) {
    enum Holder { Nobody, Us, Them };
    // The order matters: these values index the z array in the loop below.
    enum Target { OwnThird, OwnHalf, Middle, AttackingThird };
    enum Clock { FirstHalf, SecondHalf, Late, AddedTime };
    struct Row {
        const char* name;
        int32_t difference;
        Clock clock;
        Holder holder;
        Target target;
        bool wingAttack, throughPlayer;
        int32_t mentality;  // 0 all-out attack .. 4 all-out defence
    };
    // Their ball in our attacking third raises the result to at least 3: two up in the first half
    // goes from 1 to 3, while a goal up late is already 4 and stays there.
    const Row rows[] = {
        {"behind late: all out attack", -1, Late, Nobody, Middle, false, false, 0},
        {"behind in added time is not late", -1, AddedTime, Nobody, Middle, false, false, 2},
        {"behind with the ball coming back", -1, SecondHalf, Nobody, OwnHalf, false, false, 3},
        {"behind in the second half with the ball going forward", -1, SecondHalf, Nobody, AttackingThird, false, false,
         1},
        {"behind in the first half with the ball going forward", -1, FirstHalf, Nobody, AttackingThird, false, false,
         2},
        {"well behind with the ball coming back", -3, FirstHalf, Nobody, OwnHalf, false, false, 4},
        {"well behind in the second half", -3, SecondHalf, Nobody, Middle, false, false, 1},
        {"well behind in the first half", -3, FirstHalf, Nobody, Middle, false, false, 2},
        {"level, their ball coming at our goal", 0, FirstHalf, Them, OwnThird, false, false, 3},
        {"level, their ball in our half", 0, FirstHalf, Them, OwnHalf, false, false, 2},
        {"level, a loose ball upfield", 0, FirstHalf, Nobody, Middle, false, false, 1},
        {"level, our ball at our end", 0, FirstHalf, Us, OwnThird, false, false, 2},
        {"level, our end but attacking down the wing", 0, FirstHalf, Nobody, OwnThird, true, false, 1},
        {"level, our end but a runner through", 0, FirstHalf, Us, OwnThird, false, true, 1},
        {"a goal up late", 1, Late, Nobody, Middle, false, false, 4},
        {"a goal up", 1, SecondHalf, Nobody, Middle, false, false, 2},
        {"two up late", 2, Late, Nobody, Middle, false, false, 3},
        {"two up in the second half", 2, SecondHalf, Nobody, Middle, false, false, 2},
        {"two up with the ball coming back", 3, FirstHalf, Nobody, OwnHalf, false, false, 2},
        {"two up in the first half", 2, FirstHalf, Nobody, Middle, false, false, 1},
        {"their ball in our attacking third drops us back", 2, FirstHalf, Them, AttackingThird, false, false, 3},
        {"level, their ball in our attacking third", 0, FirstHalf, Them, AttackingThird, false, false, 3},
        {"well behind, their ball in our attacking third", -3, FirstHalf, Them, AttackingThird, false, false, 3},
        {"a goal up late stays all out defence", 1, Late, Them, AttackingThird, false, false, 4},
    };
    const int32_t third = pitch.thirdline[1];
    MatchTeam& team = matchteams[0];
    MatchTeam& opponents = matchteams[1];
    for (const Row& row : rows) {
        // With side 0 the team attacks towards positive z, so its own third lies at the negative
        // end.
        team.side = 0;
        opponents.side = 1;
        // No humans on the team and computer control switched on, so the choice is the computer's
        // to make.
        team.humancount = 0;
        opponents.humancount = 0;
        team.setup().computercontrolled = true;
        // The difference is split into two unsigned goal counts, the sign being tested before the
        // cast: -3 becomes 0 to 3, and 2 becomes 2 to 0.
        matchlog.score = {row.difference > 0 ? static_cast<uint32_t>(row.difference) : 0u,
                          row.difference < 0 ? static_cast<uint32_t>(-row.difference) : 0u};
        matchclock.periodkind = row.clock == FirstHalf ? PeriodKind::FirstHalf : PeriodKind::SecondHalf;
        // AddedTime's 2750 seconds are 50 past this length, and being behind then gives 2 where
        // Late gives 0: the late rule ends with the regular time.
        matchclock.periodlength = 2700;
        // Late is under 1200 seconds left: 1501 played leaves 1199; 1500 leaves 1200.
        matchclock.periodseconds = row.clock == Late ? 1501 : row.clock == AddedTime ? 2750 : 1500;
        ball.holder = row.holder == Us ? &player(0, 5) : row.holder == Them ? &player(1, 5) : nullptr;
        // Each outer target lies 100 beyond a third line. Middle is exactly z 0, which the level
        // row with a loose ball already counts as upfield.
        const int32_t z[] = {-third - 100, -100, 0, third + 100};
        ball.target = {0, 0, z[row.target]};
        team.teamflags.assign(TeamFlag::WingAttack, row.wingAttack);
        team.throughPlayer = row.throughPlayer ? &player(0, 9) : nullptr;
        // Put back before each call so that no row starts from the mentality the row before it
        // left.
        team.mentality = MentalityBalanced;
        TEAM_choosementality(team);
        EXPECT_EQ(team.mentality, row.mentality) << row.name;
    }

    // A human's team keeps the mentality he chose, unless the computer was asked to run it.
    team.humancount = 1;
    team.setup().computercontrolled = false;
    // Far from what this position would earn, so a choice made by the computer would show.
    team.mentality = MentalityAllOutDefence;
    matchlog.score = {0, 0};
    // The last row left a goal lead, a late second half and their ball; these lines undo that.
    // periodseconds stays at 1501, which does not matter in a level first half.
    matchclock.periodkind = PeriodKind::FirstHalf;
    ball.holder = nullptr;
    ball.target = {0, 0, 0};
    team.teamflags.clear(TeamFlag::WingAttack);
    team.throughPlayer = nullptr;
    TEAM_choosementality(team);
    EXPECT_EQ(team.mentality, MentalityAllOutDefence);
    // Only this flag changes between the two calls, so it alone hands a human's team over to the
    // computer.
    team.setup().computercontrolled = true;
    TEAM_choosementality(team);
    EXPECT_EQ(team.mentality, MentalityAttacking) << "level with a loose ball upfield";
}

}  // namespace
