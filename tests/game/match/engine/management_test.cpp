#include "game/match/engine/management.h"

#include "game/match/ball/ball_state.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/random.h"
#include "tests/support/match/match_fixture.h"

using Management = MatchTest;

// A human's team is left as he set it; a slot that the computer drives leaves the team to manage itself.
TEST_F(Management, AHumanTeamIsManagedOnlyOnceTheComputerDrivesItsSlot) {
    matchsettings.halflength = 45;
    startOpenPlay();
    matchlog.score = {5, 5};
    matchclock.periodkind = PeriodKind::FirstHalf;
    matchclock.periodseconds = 0;
    ball.target.z = 0;
    ball.holder = nullptr;
    ENG_bindcontrolslot(0, 0, 0, 1);
    TEAM_setmentality(matchteams[0], 5);
    TEAM_choosementality(matchteams[0]);
    EXPECT_EQ(matchteams[0].mentality, MentalityBalanced);
    controlslots[0].options.set(SlotOption::NotHuman);
    ENG_setcomputerflag(0);
    TEAM_choosementality(matchteams[0]);
    EXPECT_EQ(matchteams[0].mentality, MentalityAttacking);
}

TEST_F(Management, AGoalAgainstTightMarkingStrengthensTheComputersSide) {
    startOpenPlay();
    // A human on team 0 at the easy level: the computer marks loosely (levels as the manager rules give them).
    matchsettings.aimode = 0;
    ENG_bindcontrolslot(0, 0, 0, 1);
    TEAM_setailevels(matchteams[0]);
    TEAM_setailevels(matchteams[1]);

    const int32_t before = player(0, 5).attributes->skill5;
    TEAM_goalboost(matchteams[1]);
    EXPECT_EQ(player(0, 5).attributes->skill5, before + 1);

    // A human side that scores while marking tightly makes the computer's side stronger, and otherwise not.
    const int32_t computers = player(1, 5).attributes->skill5;
    for (const auto& [marking, boost] : {std::pair{1, 0}, {2, 1}}) {
        matchteams[0].markingMode = marking;
        TEAM_goalboost(matchteams[0]);
        EXPECT_EQ(player(1, 5).attributes->skill5, computers + boost) << marking;
    }
    EXPECT_EQ(player(0, 5).attributes->skill5, before + 1);
}

TEST_F(Management, ReplacesAWeakBookedPlayerOnce) {
    for (const int entry : {2, 3}) matchsettings.sides[1].players[entry].skills.values.fill(4);
    startOpenPlay();
    for (const int entry : {2, 3}) EVLOG_book(1, entry, Card::Yellow);
    for (uint32_t second = 0; second < 2000; ++second) {
        matchclock.periodseconds = second;
        SUBS_tick();
        ASSERT_EQ(matchclock.lastsubcheck, second - second % 20);
    }
    EXPECT_EQ(sheetstates[0].waiting, 0);
    EXPECT_EQ(sheetstates[1].waiting, 1);
    EXPECT_TRUE(sheetstates[1].confirmed[2] >= kPlayersPerTeam || sheetstates[1].confirmed[3] >= kPlayersPerTeam);
}

// Behind late on, the weakest defender makes room for an attacker; ahead, the weakest attacker for a defender.
TEST_F(Management, GivesUpADefenderOrAnAttackerToChangeALateScore) {
    for (const int entry : {2, 6, 10}) matchsettings.sides[0].players[entry].skills.values.fill(3);
    const struct {
        const char* name;
        std::array<uint32_t, 2> score;
        int leaving;
        SubstituteKind kind;
    } kCases[] = {{"behind", {0, 1}, 2, SubstituteKind::Attacker}, {"ahead", {1, 0}, 10, SubstituteKind::Defender}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        ATTR_derive(0, {});
        for (MatchPlayer* each : matchteams[0].onPitch()) each->attributes->stamina = kPlainSkill;
        matchlog.score = c.score;
        matchclock.periodindex = 1;
        SubstituteKind kind{};
        matchclock.periodseconds = 216;
        EXPECT_EQ(SUBS_choose(matchteams[0], kind), nullptr);
        matchclock.periodseconds = 217;
        EXPECT_EQ(SUBS_choose(matchteams[0], kind), &player(0, c.leaving));
        EXPECT_EQ(kind, c.kind);
    }
}

// A substitution made to chase or hold the late score marks the team as having changed for the score; replacing an
// injured player like for like does not.
TEST_F(Management, OnlyASubstitutionForTheScoreIsMarkedAsOne) {
    for (const bool forTheScore : {true, false}) {
        SCOPED_TRACE(forTheScore ? "behind late on" : "an injured player, level");
        for (const int entry : {2, 6, 10}) matchsettings.sides[0].players[entry].skills.values.fill(3);
        startOpenPlay();
        ATTR_derive(0, {});
        for (MatchPlayer* each : matchteams[0].onPitch()) each->attributes->stamina = kPlainSkill;
        matchteams[0].setup().computercontrolled = true;
        matchlog.score = {0, forTheScore ? 1u : 0u};
        matchclock.periodindex = 1;
        if (!forTheScore) {
            player(0, 4).attributes->attrflags.set(AttrFlag::Injured);
            matchteams[0].injuredonpitch = 1;
        }
        matchclock.periodseconds = 220;
        SUBS_tick();
        ASSERT_EQ(sheetstates[0].waiting, 1);
        EXPECT_EQ(sheetstates[0].changedForScore, forTheScore);
    }
}

TEST_F(Management, TakesOffTiredOrBookedPlayersOnlyWhileThePeriodAllowsIt) {
    matchsettings.sides[0].players[2].skills.values.fill(4);
    startOpenPlay();
    MatchTeam& home = matchteams[0];
    MatchPlayer& weak = player(0, 2);
    weak.attributes->stamina = 3;
    EVLOG_book(0, weak.attributes->squadindex, Card::Yellow);
    struct Case {
        const char* name;
        uint32_t period;
        int32_t used;
        bool oneForScore;
        bool off;
    };
    constexpr Case kCases[] = {
        {"first half, none used", 0, 0, false, true},         {"first half, one used", 0, 1, false, false},
        {"second half, none used", 1, 0, false, true},        {"second half, one used", 1, 1, false, false},
        {"second half, one for the score", 1, 1, true, true}, {"extra time, one used", 2, 1, false, true},
        {"extra time, two used", 3, 2, false, false},         {"extra time, two, one for the score", 2, 2, true, true},
        {"extra time, three used", 2, 3, true, false},        {"the shoot-out", 4, 0, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        matchclock.periodindex = c.period;
        sheetstates[0].remaining = static_cast<int32_t>(matchsettings.sublimit) - c.used;
        sheetstates[0].changedForScore = c.oneForScore;
        SubstituteKind kind{};
        EXPECT_EQ(SUBS_choose(home, kind) == &weak, c.off);
    }

    // At a stamina of 4 a player counts as tired on an even draw only.
    weak.attributes->stamina = 4;
    sheetstates[0].changedForScore = false;
    sheetstates[0].remaining = static_cast<int32_t>(matchsettings.sublimit);
    matchclock.periodindex = 2;
    int32_t takenOff = 0;
    seedmatchrandom(1);
    for (int check = 0; check < 20; ++check) {
        SubstituteKind kind{};
        if (SUBS_choose(home, kind) == &weak) ++takenOff;
    }
    EXPECT_GT(takenOff, 2);
    EXPECT_LT(takenOff, 18);

    // Only booked players are taken off in the first half, and only tired ones in extra time.
    sheetstates[0] = {.remaining = static_cast<int32_t>(matchsettings.sublimit),
                      .allowed = static_cast<int32_t>(matchsettings.sublimit)};
    weak.attributes->stamina = kPlainSkill;
    matchclock.periodindex = 2;
    SubstituteKind kind{};
    EXPECT_EQ(SUBS_choose(home, kind), nullptr);
    weak.attributes->stamina = 3;
    weak.attributes->attrflags.clear(AttrFlag::Booked);
    matchclock.periodindex = 0;
    EXPECT_EQ(SUBS_choose(home, kind), nullptr);
}

TEST_F(Management, ReplacesAnInjuredPlayerOnlyWithASubstitutionLeft) {
    for (const int32_t left : {0, 1}) {
        SCOPED_TRACE(left);
        startOpenPlay();
        MatchTeam& away = matchteams[1];
        player(1, 4).attributes->attrflags.set(AttrFlag::Injured);
        away.injuredonpitch = 1;
        sheetstates[1].remaining = left;
        for (uint32_t second = 0; second < 2000; ++second) {
            matchclock.periodseconds = second;
            SUBS_tick();
        }
        EXPECT_EQ(sheetstates[1].waiting, left);
    }
}
