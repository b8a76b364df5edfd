// The computer as a manager: the three AI levels from the difficulty, the mentality from the score, the clock and the
// ball, and when and whom it substitutes, each against the cases read from the rules.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball_state.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/management.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Puts a match into a known state and asks the computer's management what it would do: whom to
// take off and for what kind of replacement, which levels of marking, effort and play a team gets,
// and how attacking its mentality is. The engine's functions are called directly, and the answer
// is read from the return value, the team record or the clock. Most cases are table rows that
// share the same global records, so whatever a row depends on is written again before its call.
// Where a random draw plays a part, it is seeded or the values are chosen to give one answer for
// either outcome.
class Manager : public MatchTest {
protected:
    static void setHuman(int team, bool human) {
        matchteams[team].humancount = human ? 1 : 0;
        matchteams[team].setup().computercontrolled = !human;
    }
};

// Form makes the squad uneven, so a weak or a strong player is made so in every value that the average counts.
void setAllSkills(PlayerAttributes& r, int32_t value) {
    // All nineteen values are written, stamina among them, so a player made weak this way is tired
    // as well; a test that wants him weak but fresh has to set his stamina again afterwards.
    for (int32_t* skill :
         {&r.skill1, &r.skill2, &r.skill3, &r.skill4, &r.skill5, &r.skill6, &r.skill7, &r.skill8, &r.skill9, &r.skill10,
          &r.skill11, &r.skill12, &r.skill13, &r.skill14, &r.skill15, &r.skill16, &r.skill17, &r.speed, &r.stamina})
        *skill = value;
}

// The substitutions a team has made are what it has made: a limit raised or lowered at a pause (the options screen
// writes the match setting, while the team sheet keeps counting down from the limit the match began with) changes
// neither the count nor whom the first half lets go.
TEST_F(Manager, ALimitChangedAtAPauseLeavesTheSubstitutionsMadeAsTheyWere) {
    // Working the count out from the setting would go wrong both ways. With 3 remaining and the
    // limit raised from 3 to 5, 5 - 3 would look like two made; with two made out of 5 and the
    // limit lowered to 3, 3 - 3 would look like none. The last row changes no limit and shows that
    // a single substitution already stops the first half from letting him go.
    constexpr struct {
        const char* name;
        uint32_t limitAtKickOff, limitAfterPause;
        int32_t made;
        bool takenOff;
    } kCases[] = {
        {"none made, limit raised", 3, 5, 0, true},
        {"none made, limit lifted", 3, 9999, 0, true},
        {"two made, limit lowered", 5, 3, 2, false},
        {"one made, limit unchanged", 3, 3, 1, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The limit has to be in place before the match starts, because the team sheet begins its
        // countdown from it.
        matchsettings.sublimit = c.limitAtKickOff;
        startMatch();
        matchclock.periodindex = 0;
        MatchPlayer& weak = player(0, 3);
        // The first half asks for a player who is both booked and weak; with just one of the two
        // he would stay on whatever the count said, and the rows could not differ.
        weak.attributes->attrflags.set(AttrFlag::Booked);
        setAllSkills(*weak.attributes, 3);
        // The substitutions are taken straight off the countdown instead of being carried out, so
        // the line-up stays as it was and the weak player is still there to be chosen.
        sheetstates[0].remaining -= c.made;
        matchsettings.sublimit = c.limitAfterPause;
        SubstituteKind kind = SubstituteKind::LikeForLike;
        // Comparing with this one player turns the answer into yes or no; a row that expects false
        // passes when nobody is chosen, and would also pass for a different player.
        EXPECT_EQ(SUBS_choose(matchteams[0], kind) == &weak, c.takenOff);
    }
}

}  // namespace

namespace {

// Late in the second half (more than 0.9 of it gone) and in extra time a close score asks for an attacker when
// behind and a defender when ahead.
TEST_F(Manager, AClosingScoreAsksForAnAttackerOrADefender) {
    // Nine tenths of 240 seconds is 216, and the limit is strict: 216 played is not yet late, 217
    // is. The gap has to be one or two goals. In periods 2 and 3 the clock is not asked, so five
    // seconds played are enough there.
    constexpr struct {
        const char* name;
        uint32_t periodindex, periodseconds;
        uint32_t goals0, goals1;
        SubstituteKind kind;
    } kCases[] = {
        {"one down with 0.904 gone", 1, 217, 0, 1, SubstituteKind::Attacker},
        {"one down with 0.9 gone is not yet", 1, 216, 0, 1, SubstituteKind::LikeForLike},
        {"two down", 1, 230, 1, 3, SubstituteKind::Attacker},
        {"three down is beyond help", 1, 230, 0, 3, SubstituteKind::LikeForLike},
        {"two up", 1, 230, 2, 0, SubstituteKind::Defender},
        {"three up needs nothing", 1, 230, 3, 0, SubstituteKind::LikeForLike},
        {"level", 1, 230, 1, 1, SubstituteKind::LikeForLike},
        {"one up early in extra time", 2, 5, 1, 0, SubstituteKind::Defender},
        {"one down in the second extra half", 3, 5, 0, 1, SubstituteKind::Attacker},
        {"one down in the first half", 0, 230, 0, 1, SubstituteKind::LikeForLike},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startMatch();
        matchclock.periodindex = c.periodindex;
        // Written after the start, so that the fraction played is taken of 240 seconds whatever
        // half length the match began with.
        matchclock.periodlength = 240;
        matchclock.periodseconds = c.periodseconds;
        matchlog.score = {c.goals0, c.goals1};
        SubstituteKind kind = SubstituteKind::LikeForLike;
        // The returned player is ignored, as this test is about the kind that comes back through
        // the second argument. It goes in as LikeForLike, so a row expecting that value also
        // passes when the call leaves it untouched.
        SUBS_choose(matchteams[0], kind);
        EXPECT_EQ(kind, c.kind);
    }
}

}  // namespace

namespace {

TEST_F(Manager, TheDifficultySetsTheLevelsOfMarkingEffortAndPlay) {
    startMatch();
    struct Row {
        const char* name;
        uint32_t aimode;
        bool human, opponentsHuman;
        uint32_t gametype;
        int32_t marking, effort, ai;
    };
    // Against a human, a computer team takes marking and play from the difficulty and keeps effort
    // at 1. A human team takes its effort from the difficulty; its play is the same number against
    // a human but 2 minus it against the computer, so easy gives 2 and hard 0. Its marking is 1 on
    // the middle difficulty and 0 on the other two. For computer teams, game types 13 to 17 take
    // one off effort and 14 to 16 add one to play, at most 2: easy in type 15 gives 0 + 1 = 1.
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
        {"game type 12 leaves a hard computer as it is", 2, false, true, 12, 2, 1, 2},
        {"game type 17 rests an easy computer", 0, false, true, 17, 0, 0, 0},
        {"an unknown difficulty counts as the middle", 3, false, true, 0, 1, 1, 1},
        {"no humans, game type 13: only resting", 1, false, false, 13, 1, 0, 1},
        {"no humans, game type 14: resting and sharper", 1, false, false, 14, 1, 0, 2},
        {"no humans, game type 16: resting and sharper", 1, false, false, 16, 1, 0, 2},
        {"no humans, game type 17: only resting", 1, false, false, 17, 1, 0, 1},
    };
    for (const Row& row : rows) {
        matchsettings.aimode = row.aimode;
        // The cast lets a row give the game type by number, so the edges of the ranges, 12 against
        // 13 and 16 against 17, can be tested side by side.
        matchsettings.gametype = static_cast<GameType>(row.gametype);
        matchteams[0].humancount = row.human ? 1 : 0;
        matchteams[1].humancount = row.opponentsHuman ? 1 : 0;
        // The levels are not reset between rows, so the call has to write all three; one it left
        // out would still hold the value of the row before.
        TEAM_setailevels(matchteams[0]);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(matchteams[0].markingMode, row.marking);
        EXPECT_EQ(matchteams[0].effortlevel, row.effort);
        EXPECT_EQ(matchteams[0].ailevel, row.ai);
    }
}

TEST_F(Manager, TheMentalityFollowsTheScoreTheClockAndTheBall) {
    startMatch();
    enum Holder { Nobody, Us, Them };
    // The order matters: a target is used below as the index into the table of z positions, so a
    // name added or moved here needs the same change there.
    enum Target { OwnThird, OwnHalf, Middle, AttackingThird };
    enum Clock { FirstHalf, FirstHalfLate, SecondHalf, Late, AddedTime };
    struct Row {
        const char* name;
        // Goals for minus goals against, as team 0 sees it.
        int32_t difference;
        Clock clock;
        Holder holder;
        Target target;
        bool wingAttack, throughPlayer;
        int32_t mentality;  // 0 all-out attack .. 4 all-out defence
    };
    // The score, the clock and the ball work together. Level with the ball heading for our own
    // third gives 3 when they hold it, 2 when we do, and 1 once there is a wing attack or a runner
    // through. Their holding the ball in our attacking third pulls the result back to 3, even from
    // the 1 of being two up in the first half, but it does not soften the 4 of a goal up late.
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
        {"three up with the ball coming back", 3, FirstHalf, Nobody, OwnHalf, false, false, 2},
        {"two up in the first half", 2, FirstHalf, Nobody, Middle, false, false, 1},
        {"their ball in our attacking third drops us back", 2, FirstHalf, Them, AttackingThird, false, false, 3},
        {"level, their ball in our attacking third", 0, FirstHalf, Them, AttackingThird, false, false, 3},
        {"well behind, their ball in our attacking third", -3, FirstHalf, Them, AttackingThird, false, false, 3},
        {"a goal up late stays all out defence", 1, Late, Them, AttackingThird, false, false, 4},
        {"two behind late: all out attack", -2, Late, Nobody, OwnThird, false, false, 0},
        {"level, their ball in midfield", 0, FirstHalf, Them, Middle, false, false, 2},
        {"level, our ball in midfield", 0, FirstHalf, Us, Middle, false, false, 1},
        {"the first half is never late", 1, FirstHalfLate, Nobody, Middle, false, false, 2},
        {"behind in the first half with the ball coming back", -1, FirstHalf, Nobody, OwnHalf, false, false, 3},
        {"two behind in the second half going forward", -2, SecondHalf, Nobody, AttackingThird, false, false, 1},
        {"two behind in added time is not late", -2, AddedTime, Nobody, Middle, false, false, 2},
    };
    const int32_t third = pitch.thirdline[1];
    MatchTeam& team = matchteams[0];
    MatchTeam& opponents = matchteams[1];
    for (const Row& row : rows) {
        // The sides are fixed because own and attacking third depend on them: on side 0 the team
        // defends the -z end, so a target below -third is close to its own goal.
        team.side = 0;
        opponents.side = 1;
        team.humancount = 0;
        opponents.humancount = 0;
        team.setup().computercontrolled = true;
        // One team is left without goals: a difference of -3 becomes {0, 3} and 2 becomes {2, 0}.
        // The goals are unsigned, so a negative difference is turned round before the cast.
        matchlog.score = {row.difference > 0 ? static_cast<uint32_t>(row.difference) : 0u,
                          row.difference < 0 ? static_cast<uint32_t>(-row.difference) : 0u};
        const bool firstHalf = row.clock == FirstHalf || row.clock == FirstHalfLate;
        matchclock.periodkind = firstHalf ? PeriodKind::FirstHalf : PeriodKind::SecondHalf;
        matchclock.periodlength = 2700;
        // Late is under 1200 seconds left: 1501 played leaves 1199; 1500 leaves 1200.
        const bool late = row.clock == Late || row.clock == FirstHalfLate;
        // Added time has 2750 seconds played of 2700, so the time left is below zero. The rows
        // expect this not to count as late, although it is less than 1200.
        matchclock.periodseconds = late ? 1501 : row.clock == AddedTime ? 2750 : 1500;
        ball.holder = row.holder == Us ? &player(0, 5) : row.holder == Them ? &player(1, 5) : nullptr;
        const int32_t z[] = {-third - 100, -100, 0, third + 100};
        ball.target = {0, 0, z[row.target]};
        team.teamflags.assign(TeamFlag::WingAttack, row.wingAttack);
        team.throughPlayer = row.throughPlayer ? &player(0, 9) : nullptr;
        // Wipes the answer of the row before, so that a row cannot pass on a value left over from
        // it.
        team.mentality = MentalityBalanced;
        TEAM_choosementality(team);
        EXPECT_EQ(team.mentality, row.mentality) << row.name;
    }

    // A human's team keeps the mentality he chose, unless the computer was asked to run it.
    team.humancount = 1;
    team.setup().computercontrolled = false;
    // All-out defence is a value the rules would not give here, since level with a loose ball at z
    // = 0 means attacking. Finding it unchanged therefore shows that the call left the team alone.
    team.mentality = MentalityAllOutDefence;
    matchlog.score = {0, 0};
    matchclock.periodkind = PeriodKind::FirstHalf;
    ball.holder = nullptr;
    ball.target = {0, 0, 0};
    team.teamflags.clear(TeamFlag::WingAttack);
    team.throughPlayer = nullptr;
    TEAM_choosementality(team);
    EXPECT_EQ(team.mentality, MentalityAllOutDefence);
    // The human count stays at 1, so it is this flag alone that hands the team to the computer.
    team.setup().computercontrolled = true;
    TEAM_choosementality(team);
    EXPECT_EQ(team.mentality, MentalityAttacking) << "level with a loose ball upfield";
}

TEST_F(Manager, TheComputerLooksAtItsBenchEveryTwentySeconds) {
    startMatch();
    // Both teams human-driven, so that a check takes its draw and goes no further.
    for (MatchTeam& team : matchteams) {
        team.humancount = 1;
        team.setup().computercontrolled = false;
    }
    struct Row {
        const char* name;
        uint32_t lastcheck, seconds;
        bool checked;
    };
    // A check needs second 20 of the period and twenty seconds since the last check. A last check
    // at 100 when the clock shows 25 must come from an earlier period, and counts as long enough
    // ago.
    const Row rows[] = {
        {"not before second 20", 0, 19, false},         {"at second 20", 0, 20, true},
        {"19 seconds after the last", 20, 39, false},   {"20 seconds after the last", 20, 40, true},
        {"a new period checks at once", 100, 25, true}, {"but not before its second 20", 100, 19, false},
    };
    for (const Row& row : rows) {
        matchclock.lastsubcheck = row.lastcheck;
        matchclock.periodseconds = row.seconds;
        seedmatchrandom(5);
        // Drawn once to learn the number, then seeded again so that the bench check meets the same
        // one. A single draw leaves the generator's state equal to the number it returned, so the
        // state afterwards shows whether exactly one was taken.
        const uint16_t draw = matchrandom();
        seedmatchrandom(5);
        const uint32_t before = MATCH_randstate();
        SUBS_tick();
        SCOPED_TRACE(row.name);
        // Without a check the stored time has to stay as it was; if it moved on with each call,
        // twenty seconds would never pass.
        EXPECT_EQ(matchclock.lastsubcheck, row.checked ? row.seconds : row.lastcheck);
        EXPECT_EQ(MATCH_randstate(), row.checked ? draw : before) << "one draw for a check, none without";
    }
}

// Every value that the average counts at 10, nobody booked.
void evenTeam(MatchTeam& team) {
    // The bench keeps its own values. For those on the pitch this also removes the booking, the
    // low skill and the stamina that the row before gave its player.
    for (MatchPlayer* each : team.onPitch()) {
        setAllSkills(*each->attributes, 10);
        each->attributes->attrflags.clear(AttrFlag::Booked);
    }
}

TEST_F(Manager, TheWeakBookedEarlyTheWeakTiredLater) {
    startMatch();
    MatchTeam& team = matchteams[0];
    // The first half lets somebody go only while no substitution has been made, so the row that
    // expects a change there depends on this.
    ASSERT_EQ(SHEET_subsleft(0), static_cast<int32_t>(matchsettings.sublimit)) << "no substitution made yet";
    ASSERT_EQ(team.injuries, 0);
    MatchPlayer* keeper = nullptr;
    MatchPlayer* marked = nullptr;
    for (MatchPlayer* each : team.onPitch()) {
        if (each->isGoalkeeper()) {
            keeper = each;
        } else if (marked == nullptr) {
            // The first outfield player met will do, because evenTeam makes them equal before each
            // row.
            marked = each;
        }
    }
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(marked, nullptr);
    enum Who { Outfield, Keeper };
    struct Row {
        const char* name;
        uint32_t period;
        Who who;
        bool booked, weak;
        int32_t stamina;
        bool chosen;
    };
    // Weak: skill 1 at 5, so his total is below the team's average. Tired: stamina at most 4 - (draw & 1).
    const Row rows[] = {
        {"first half: a weak booked player", 0, Outfield, true, true, 10, true},
        {"first half: booked but as good as the rest", 0, Outfield, true, false, 10, false},
        {"first half: weak but not booked", 0, Outfield, false, true, 10, false},
        {"first half: weak and tired but not booked", 0, Outfield, false, true, 3, false},
        {"first half: never the goalkeeper", 0, Keeper, true, true, 10, false},
        {"second half: weak and tired", 1, Outfield, false, true, 3, true},
        {"second half: weak and booked", 1, Outfield, true, true, 10, true},
        {"second half: weak but fresh", 1, Outfield, false, true, 5, false},
        {"extra time: weak and tired", 2, Outfield, false, true, 3, true},
        {"extra time: bookings no longer count", 2, Outfield, true, true, 10, false},
        {"the shoot-out: nobody", 4, Outfield, true, true, 3, false},
    };
    for (const Row& row : rows) {
        // Has to come before the row's own changes, which it would otherwise overwrite.
        evenTeam(team);
        matchlog.score = {0, 0};
        matchclock.periodindex = row.period;
        matchclock.periodseconds = 10;
        matchclock.periodlength = 240;
        MatchPlayer& target = row.who == Keeper ? *keeper : *marked;
        target.attributes->attrflags.assign(AttrFlag::Booked, row.booked);
        // Lowering one value is enough: his total drops by the full five, while the team's average
        // drops by just his share of it.
        if (row.weak) target.attributes->skill1 = 5;
        target.attributes->stamina = row.stamina;
        SubstituteKind kind = SubstituteKind::LikeForLike;  // as the bench check starts it
        MatchPlayer* chosen = SUBS_choose(team, kind);
        SCOPED_TRACE(row.name);
        // The others are unbooked and at 10 throughout, so when the target may not go the answer
        // has to be nobody, not a team-mate.
        EXPECT_EQ(chosen, row.chosen ? &target : nullptr);
        if (row.chosen) {
            EXPECT_EQ(kind, SubstituteKind::LikeForLike) << "level: like for like";
        }
    }
}

}  // namespace
