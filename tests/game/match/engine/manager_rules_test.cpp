// The computer as a manager: the three AI levels from the difficulty, the mentality from the score, the clock and the
// ball, and when and whom it substitutes, each against the cases worked out by hand.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball_state.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/management.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/random.h"
#include "tests/support/match/match_fixture.h"

namespace {

class Manager : public MatchTest {
protected:
    static void setHuman(int team, bool human) {
        matchteams[team].humancount = human ? 1 : 0;
        matchteams[team].setup().computercontrolled = !human;
    }
};

// Form makes the squad uneven, so a weak or a strong player is made so in every value that the average counts.
void setAllSkills(PlayerAttributes& r, int32_t value) {
    for (int32_t* skill :
         {&r.skill1, &r.skill2, &r.skill3, &r.skill4, &r.skill5, &r.skill6, &r.skill7, &r.skill8, &r.skill9, &r.skill10,
          &r.skill11, &r.skill12, &r.skill13, &r.skill14, &r.skill15, &r.skill16, &r.skill17, &r.speed, &r.stamina})
        *skill = value;
}

struct Levels {
    int32_t marking, effort, ai;
    bool operator==(const Levels&) const = default;
};

Levels levelsOf(const MatchTeam& team) {
    return {team.markingMode, team.effortlevel, team.ailevel};
}

struct LevelCase {
    const char* name;
    uint32_t aimode;
    uint32_t gametype;
    bool human0, human1;
    Levels team0, team1;
};
constexpr LevelCase kLevelCases[] = {
    {"no humans: easy counts as middling", 0, 0, false, false, {1, 1, 1}, {1, 1, 1}},
    {"no humans: hard counts as middling", 2, 0, false, false, {1, 1, 1}, {1, 1, 1}},
    {"middling for a human and the computer", 1, 0, true, false, {1, 1, 1}, {1, 1, 1}},
    {"easy: the computer marks and thinks least", 0, 0, true, false, {0, 0, 2}, {0, 1, 0}},
    {"hard: the computer marks and thinks most", 2, 0, true, false, {0, 2, 0}, {2, 1, 2}},
    {"easy between two humans", 0, 0, true, true, {0, 0, 0}, {0, 0, 0}},
    {"hard between two humans", 2, 0, true, true, {0, 2, 2}, {0, 2, 2}},
    {"game type 12 changes nothing", 1, 12, false, false, {1, 1, 1}, {1, 1, 1}},
    {"game type 13 rests the computer", 1, 13, false, false, {1, 0, 1}, {1, 0, 1}},
    {"game type 14 rests it and sharpens it", 1, 14, false, false, {1, 0, 2}, {1, 0, 2}},
    {"game type 16 rests it and sharpens it", 1, 16, false, false, {1, 0, 2}, {1, 0, 2}},
    {"game type 17 only rests it", 1, 17, false, false, {1, 0, 1}, {1, 0, 1}},
    {"sharpened hard computer stays at the top", 2, 15, true, false, {0, 2, 0}, {2, 0, 2}},
    {"sharpened easy computer", 0, 14, true, false, {0, 0, 2}, {0, 0, 1}},
    {"the game type leaves a human team alone", 1, 14, true, false, {1, 1, 1}, {1, 0, 2}},
};

TEST_F(Manager, AILevelsFollowTheDifficultyAndWhoIsHuman) {
    for (const LevelCase& c : kLevelCases) {
        SCOPED_TRACE(c.name);
        startMatch();
        matchsettings.aimode = c.aimode;
        matchsettings.gametype = static_cast<GameType>(c.gametype);
        setHuman(0, c.human0);
        setHuman(1, c.human1);
        TEAM_setailevels(matchteams[0]);
        TEAM_setailevels(matchteams[1]);
        EXPECT_EQ(levelsOf(matchteams[0]), c.team0);
        EXPECT_EQ(levelsOf(matchteams[1]), c.team1);
    }
}

// Team 0 defends the -z end. The halves are 45 minutes (2700 s): late is fewer than 1200 seconds to go in the second
// half. "Own", "mid" and "attack" are the thirds of the ball's target, "ownhalf" just inside its own half.
enum class Ball { OwnThird, OwnHalf, Middle, AttackingThird };
enum class Holder { Nobody, Us, Them };

struct MentalityCase {
    const char* name;
    uint32_t goals0, goals1;
    PeriodKind kind;
    uint32_t periodseconds;
    Ball ball;
    Holder holder;
    bool wing;
    Mentality mentality;
};
constexpr MentalityCase kMentalityCases[] = {
    {"two down late: all out attack", 0, 2, PeriodKind::SecondHalf, 2640, Ball::OwnThird, Holder::Nobody, false,
     MentalityAllOutAttack},
    {"one down, a second inside late", 0, 1, PeriodKind::SecondHalf, 1501, Ball::OwnThird, Holder::Nobody, false,
     MentalityAllOutAttack},
    {"one down, 1200 to go is not late", 0, 1, PeriodKind::SecondHalf, 1500, Ball::OwnHalf, Holder::Nobody, false,
     MentalityDefensive},
    {"one down, added time is not late", 0, 1, PeriodKind::SecondHalf, 2750, Ball::OwnHalf, Holder::Nobody, false,
     MentalityDefensive},
    {"three down, ball in own half", 0, 3, PeriodKind::FirstHalf, 100, Ball::OwnHalf, Holder::Nobody, false,
     MentalityAllOutDefence},
    {"three down, second half", 0, 3, PeriodKind::SecondHalf, 100, Ball::Middle, Holder::Nobody, false,
     MentalityAttacking},
    {"three down, first half", 0, 3, PeriodKind::FirstHalf, 100, Ball::Middle, Holder::Nobody, false,
     MentalityBalanced},
    {"one down, first half, attacking third", 0, 1, PeriodKind::FirstHalf, 100, Ball::AttackingThird, Holder::Nobody,
     false, MentalityBalanced},
    {"two down, second half, attacking third", 0, 2, PeriodKind::SecondHalf, 100, Ball::AttackingThird, Holder::Nobody,
     false, MentalityAttacking},
    {"level, they have it in our third", 1, 1, PeriodKind::FirstHalf, 100, Ball::OwnThird, Holder::Them, false,
     MentalityDefensive},
    {"level, they have it in midfield", 1, 1, PeriodKind::FirstHalf, 100, Ball::Middle, Holder::Them, false,
     MentalityBalanced},
    {"level, they have it in our attacking third", 1, 1, PeriodKind::FirstHalf, 100, Ball::AttackingThird, Holder::Them,
     false, MentalityDefensive},
    {"level, ours in midfield", 0, 0, PeriodKind::FirstHalf, 100, Ball::Middle, Holder::Us, false, MentalityAttacking},
    {"level, loose in midfield", 0, 0, PeriodKind::FirstHalf, 100, Ball::Middle, Holder::Nobody, false,
     MentalityAttacking},
    {"level, loose in our third", 0, 0, PeriodKind::FirstHalf, 100, Ball::OwnThird, Holder::Nobody, false,
     MentalityBalanced},
    {"level, loose in our third on a wing attack", 0, 0, PeriodKind::FirstHalf, 100, Ball::OwnThird, Holder::Nobody,
     true, MentalityAttacking},
    {"one up late", 1, 0, PeriodKind::SecondHalf, 2000, Ball::Middle, Holder::Nobody, false, MentalityAllOutDefence},
    {"one up early", 1, 0, PeriodKind::SecondHalf, 100, Ball::Middle, Holder::Nobody, false, MentalityBalanced},
    {"one up early, they attack", 1, 0, PeriodKind::SecondHalf, 100, Ball::AttackingThird, Holder::Them, false,
     MentalityDefensive},
    {"two up late", 2, 0, PeriodKind::SecondHalf, 2000, Ball::Middle, Holder::Nobody, false, MentalityDefensive},
    {"two up in the second half", 2, 0, PeriodKind::SecondHalf, 100, Ball::AttackingThird, Holder::Nobody, false,
     MentalityBalanced},
    {"two up, first half, ball in own half", 3, 1, PeriodKind::FirstHalf, 100, Ball::OwnHalf, Holder::Nobody, false,
     MentalityBalanced},
    {"two up, first half, ball upfield", 3, 1, PeriodKind::FirstHalf, 100, Ball::Middle, Holder::Nobody, false,
     MentalityAttacking},
    {"the first half is never late", 1, 0, PeriodKind::FirstHalf, 2000, Ball::Middle, Holder::Nobody, false,
     MentalityBalanced},
};

int32_t ballZ(Ball where) {
    switch (where) {
        case Ball::OwnThird: return pitch.thirdline[0] - 10;
        case Ball::OwnHalf: return -10;
        case Ball::Middle: return 10;
        case Ball::AttackingThird: return pitch.thirdline[1] + 10;
    }
    return 0;
}

TEST_F(Manager, MentalityFollowsTheScoreTheClockAndTheBall) {
    startMatch();
    ASSERT_EQ(matchteams[0].side, 0);
    for (const MentalityCase& c : kMentalityCases) {
        SCOPED_TRACE(c.name);
        matchlog.score = {c.goals0, c.goals1};
        matchclock.periodkind = c.kind;
        matchclock.periodlength = 2700;
        matchclock.periodseconds = c.periodseconds;
        ball.target = Vec3{0, 0, ballZ(c.ball)};
        ball.holder = c.holder == Holder::Us ? &player(0, 6) : c.holder == Holder::Them ? &player(1, 6) : nullptr;
        MatchTeam& team = matchteams[0];
        team.throughPlayer = nullptr;
        if (c.wing) {
            team.teamflags.set(TeamFlag::WingAttack);
        } else {
            team.teamflags.clear(TeamFlag::WingAttack);
        }
        team.mentality = c.mentality == MentalityAllOutAttack ? MentalityAllOutDefence : MentalityAllOutAttack;
        TEAM_choosementality(team);
        EXPECT_EQ(team.mentality, c.mentality);
    }
}

TEST_F(Manager, AHumanTeamKeepsItsMentality) {
    startMatch();
    setHuman(0, true);
    matchlog.score = {0, 2};
    matchclock.periodkind = PeriodKind::SecondHalf;
    matchclock.periodlength = 2700;
    matchclock.periodseconds = 2640;
    matchteams[0].mentality = MentalityDefensive;
    TEAM_choosementality(matchteams[0]);
    EXPECT_EQ(matchteams[0].mentality, MentalityDefensive);
    // With the computer flag set he is managed after all.
    matchteams[0].setup().computercontrolled = true;
    TEAM_choosementality(matchteams[0]);
    EXPECT_EQ(matchteams[0].mentality, MentalityAllOutAttack);
}

// Whether the check ran is seen in the generator: it draws at least once when it runs, and not at all otherwise.
TEST_F(Manager, SubstitutionsAreConsideredEveryTwentySecondsFromSecondTwenty) {
    constexpr struct {
        const char* name;
        uint32_t lastsubcheck, periodseconds;
        bool runs;
        uint32_t lastsubcheckAfter;
    } kCases[] = {
        {"second 19 is too early", 0, 19, false, 0},       {"second 20 is the first check", 0, 20, true, 20},
        {"19 seconds after the last", 20, 39, false, 20},  {"20 seconds after the last", 20, 40, true, 40},
        {"a new period checks at once", 40, 25, true, 25},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startMatch();
        matchclock.lastsubcheck = c.lastsubcheck;
        matchclock.periodseconds = c.periodseconds;
        seedmatchrandom(61);
        const uint16_t first = matchrandom();
        seedmatchrandom(61);
        SUBS_tick();
        EXPECT_EQ(matchclock.lastsubcheck, c.lastsubcheckAfter);
        EXPECT_EQ(matchrandom() != first, c.runs);
    }
}

// In the first half a team that has made no substitution looks for booked players who play below the team's average.
TEST_F(Manager, ABookedWeakPlayerIsTakenOffInTheFirstHalf) {
    startMatch();
    matchclock.periodindex = 0;
    matchclock.periodkind = PeriodKind::FirstHalf;
    MatchTeam& team = matchteams[0];
    MatchPlayer& weak = player(0, 3);
    ASSERT_FALSE(weak.isGoalkeeper());
    constexpr struct {
        const char* name;
        bool booked, belowAverage;
        bool takenOff;
    } kCases[] = {
        {"booked and weak", true, true, true},
        {"booked but average", true, false, false},
        {"weak but not booked", false, true, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (MatchPlayer* each : team.onPitch()) each->attributes->attrflags.clear(AttrFlag::Booked);
        if (c.booked) {
            weak.attributes->attrflags.set(AttrFlag::Booked);
        }
        setAllSkills(*weak.attributes, c.belowAverage ? 3 : 19);
        SubstituteKind kind = SubstituteKind::LikeForLike;  // as the check starts it
        const MatchPlayer* chosen = SUBS_choose(team, kind);
        EXPECT_EQ(chosen == &weak, c.takenOff);
        EXPECT_EQ(chosen != nullptr, c.takenOff);
        EXPECT_EQ(kind, SubstituteKind::LikeForLike);
    }
}

// The substitutions a team has made are what it has made: a limit raised or lowered at a pause (the options screen
// writes the match setting, while the team sheet keeps counting down from the limit the match began with) changes
// neither the count nor whom the first half lets go.
TEST_F(Manager, ALimitChangedAtAPauseLeavesTheSubstitutionsMadeAsTheyWere) {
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
        matchsettings.sublimit = c.limitAtKickOff;
        startMatch();
        matchclock.periodindex = 0;
        MatchPlayer& weak = player(0, 3);
        weak.attributes->attrflags.set(AttrFlag::Booked);
        setAllSkills(*weak.attributes, 3);
        sheetstates[0].remaining -= c.made;
        matchsettings.sublimit = c.limitAfterPause;
        SubstituteKind kind = SubstituteKind::LikeForLike;
        EXPECT_EQ(SUBS_choose(matchteams[0], kind) == &weak, c.takenOff);
    }
}

TEST_F(Manager, ABookedGoalkeeperIsNotTakenOff) {
    startMatch();
    matchclock.periodindex = 0;
    MatchPlayer& keeper = player(0, 0);
    ASSERT_TRUE(keeper.isGoalkeeper());
    keeper.attributes->attrflags.set(AttrFlag::Booked);
    setAllSkills(*keeper.attributes, 3);
    SubstituteKind kind = SubstituteKind::LikeForLike;
    EXPECT_EQ(SUBS_choose(matchteams[0], kind), nullptr);
}

// After the interval a tired player (stamina at most 4 − a coin toss) qualifies as well; 3 always does.
TEST_F(Manager, AnExhaustedWeakPlayerIsTakenOffAfterHalfTime) {
    startMatch();
    matchclock.periodindex = 1;
    matchclock.periodkind = PeriodKind::SecondHalf;
    matchclock.periodlength = 240;
    matchclock.periodseconds = 100;
    MatchPlayer& tired = player(0, 7);
    setAllSkills(*tired.attributes, 3);
    SubstituteKind kind = SubstituteKind::LikeForLike;
    EXPECT_EQ(SUBS_choose(matchteams[0], kind), &tired);
    // In extra time he still may; beyond it nobody is taken off.
    matchclock.periodindex = 2;
    EXPECT_EQ(SUBS_choose(matchteams[0], kind), &tired);
    matchclock.periodindex = 4;
    EXPECT_EQ(SUBS_choose(matchteams[0], kind), nullptr);
}

}  // namespace

namespace {

// Late in the second half (more than 0.9 of it gone) and in extra time a close score asks for an attacker when
// behind and a defender when ahead.
TEST_F(Manager, AClosingScoreAsksForAnAttackerOrADefender) {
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
        matchclock.periodlength = 240;
        matchclock.periodseconds = c.periodseconds;
        matchlog.score = {c.goals0, c.goals1};
        SubstituteKind kind = SubstituteKind::LikeForLike;
        SUBS_choose(matchteams[0], kind);
        EXPECT_EQ(kind, c.kind);
    }
}

}  // namespace
