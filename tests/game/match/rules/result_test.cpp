/*
 * Checks when a match ends and who has won it, from the tie rule and golden goals to shoot-outs,
 * forfeits and the running clock. Some tests play the engine on with playUntil and look at where
 * it stopped; others write the match globals by hand and call a single rule function, which makes
 * exact scores and tick counts possible. Since these globals are shared, each case starts or loads
 * a match anew before its result is read. Team 0 is the home side and team 1 the away side, and
 * kNoTeam stands for a result without a winner.
 */
#include "game/match/rules/result.h"

#include <set>

#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "game/match/rules/clock.h"
#include "game/match/rules/phases.h"
#include "game/match/rules/shootout.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

using Results = RulesTest;

TEST_F(Results, ALevelTieRunsThroughExtraTimeToAShootOut) {
    matchsettings.tieRule = TieRule::SingleLeg;
    startMatch();
    // Each pass plays one period to its whistle and starts the next by hand, so the last pass
    // starts the shoot-out itself. A level score must leave the match open each time.
    for (uint32_t period = 0; period < kShootOutPeriod; ++period) {
        SCOPED_TRACE(period);
        ASSERT_TRUE(playResumes());
        // Jumps to the end of normal time instead of playing it. The whistle may still have to
        // wait for a quiet moment, so the match is played on until it comes.
        matchclock.periodseconds = matchclock.periodlength;
        ASSERT_TRUE(playUntil(hasStopped));
        ASSERT_FALSE(isOver());
        startmatchperiod(period + 1);
    }
    // A shoot-out plays a scene or a run-up around its kicks and can go to sudden death, so it
    // gets 900 seconds instead of the default 90.
    ASSERT_TRUE(playUntil(hasStopped, 900));
    EXPECT_TRUE(isOver());
    const int32_t winner = enginestate.resultSide;
    EXPECT_GT(shootout.goals[winner], shootout.goals[1 - winner]);
    // The shoot-out counts as one goal in the result, however many kicks separate the teams: 4-2
    // in kicks is still a difference of 1.
    EXPECT_EQ(goalDifference(winner), 1);
}

TEST_F(Results, AGoldenGoalWinsAtOnceEvenForATeamBehindOnTheDay) {
    matchsettings.tieRule = TieRule::Aggregate;
    matchsettings.sides[0].firstLegGoals = 2;
    kickOff(2);
    // With the first leg this makes 2-2 on aggregate. The home goal that follows leaves the team
    // 1-2 down on the day but 3-2 up over both legs, so the winner must come from the aggregate.
    matchlog.score = {0, 2};
    score(0);
    // Two seconds leave no room for a restart: the goal itself has to stop the match.
    ASSERT_TRUE(playUntil(hasStopped, 2));
    EXPECT_TRUE(isOver());
    EXPECT_EQ(enginestate.resultSide, 0);
}

TEST_F(Results, FollowTheTieRuleAndTheThresholds) {
    using enum PlayState;
    // On aggregate, 0-1 and 3-0 make 3-1 for the home team. On away goals, 2-1 and 0-1 make 2-2,
    // and the away team's one goal here beats the home team's none in the first leg. With 2-1 and
    // 1-2 it is 3-3 and one away goal each, so play goes on.
    const struct {
        const char* name;
        TieRule rule;
        std::array<uint32_t, 2> score;
        std::array<uint32_t, 2> firstLeg;
        // Goals with which a side wins by rule although the score alone would not give it the tie:
        // `level` applies to a draw, `trail` to a defeat, `lead` to a victory. The rows meet their
        // thresholds exactly.
        WinThresholds away;
        PlayState end;
        int32_t winner;
        // Last and defaulted, so that only the rows with a home threshold have to name it. In the
        // final row both sides meet one, the home team leading with two and the away team trailing
        // with one, and the home team gets the win.
        WinThresholds home = {};
    } cases[] = {
        {"a draw stands", TieRule::DrawStands, {1, 1}, {}, {}, Drawn, kNoTeam},
        {"a draw goes on", TieRule::SingleLeg, {1, 1}, {}, {}, PeriodOver, kNoTeam},
        {"an away win", TieRule::DrawStands, {1, 2}, {}, {}, Won, 1},
        {"on aggregate", TieRule::Aggregate, {0, 1}, {3, 0}, {}, Won, 0},
        {"on away goals", TieRule::Aggregate, {2, 1}, {0, 1}, {}, Won, 1},
        {"level over both legs", TieRule::Aggregate, {2, 1}, {1, 2}, {}, PeriodOver, kNoTeam},
        {"a score draw is enough", TieRule::SingleLeg, {1, 1}, {}, {.level = 1}, WonByRule, 1},
        {"so is losing with two", TieRule::SingleLeg, {3, 2}, {}, {.trail = 2}, WonByRule, 1},
        {"or a home draw", TieRule::SingleLeg, {2, 2}, {}, {}, WonByRule, 0, {.level = 2}},
        {"or a home win", TieRule::SingleLeg, {2, 1}, {}, {.trail = 1}, WonByRule, 0, {.lead = 2}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        startMatch();
        matchsettings.tieRule = each.rule;
        // Rows without first-leg goals or thresholds write their empty values here too, otherwise
        // those of the row before would still count.
        for (const int team : {0, 1}) matchsettings.sides[team].firstLegGoals = each.firstLeg[team];
        matchsettings.sides[0].winThresholds = each.home;
        matchsettings.sides[1].winThresholds = each.away;
        matchlog.score = each.score;
        RULES_finalresult();
        EXPECT_EQ(enginestate.endState, each.end);
        EXPECT_EQ(enginestate.resultSide, each.winner);
        // PeriodOver is the one end state in the table that leaves the match to be continued.
        EXPECT_EQ(isOver(), each.end != PeriodOver);
    }
}

// After "x.x.x." the away team leads 3-0 and the home team has two kicks left, so it is over after
// six. In "xxxxxxxxxx.x" the ten regular kicks end 5-5 and the first uneven pair decides. A pair
// of two misses or two goals, as in the fourth string, only prolongs sudden death.
TEST_F(Results, AShootOutEndsAsSoonAsOneTeamIsOutOfReach) {
    // The away team kicks first.
    const std::pair<std::string_view, int32_t> cases[] = {
        {"x.x.x.", 1}, {"xxxxxxxxx.", 1}, {"xxxxxxxxxx.x", 0}, {"xxxxxxxxxx..xxx.", 1}, {".x.x.x", 0}};
    for (const auto& [kicks, winner] : cases) {
        SCOPED_TRACE(kicks);
        startMatch();
        startmatchperiod(kShootOutPeriod);
        // Each kick but the last must leave the shoot-out open, which catches a decision that
        // comes too early as well as one that comes too late.
        for (const char kick : kicks.substr(0, kicks.size() - 1)) ASSERT_EQ(RULES_shootoutkick(kick == 'x'), kNoTeam);
        EXPECT_EQ(RULES_shootoutkick(kicks.back() == 'x'), winner);
    }
}

// Both teams take the shoot-out's side, so every kick, whoever takes it and whatever came before, is taken at the one
// goal: from the spot 2832 - 576 = 2256 before the -z goal, against a keeper who goes to 32 in front of its line.
TEST_F(Results, AShootOutCallsTheNextTakerToTheOneGoalAndTellsHimWhetherHeCanWinItOrMustScore) {
    // The away team kicks first ('x' scored, '.' missed, each booked as the referee sees it).
    const struct {
        std::string_view kicks;
        int32_t kicker;
        // Set when a goal from the next taker would end it at once. At 4-4 with one kick left for
        // each team it is still false, because the opponents could reply.
        bool canWin;
        // Set when a miss would lose it. At 4-5 the home team's last kick can only level the
        // score, so canWin stays false.
        bool mustScore;
        int32_t pairs;  // completed
    } cases[] = {
        {"", 1, false, false, 0},            // the first kick
        {"x", 0, false, false, 0},           // after a goal
        {"x.", 1, false, false, 1},          // after a miss
        {"xxxxxxxx", 1, false, false, 4},    // one kick each left
        {"xxxxxxxx.", 0, true, false, 4},    // 4-4, the home team's last kick
        {"xxxxxxxxx", 0, false, true, 4},    // the home team one down with its last kick
        {"xxxxxxxxxx", 1, false, false, 5},  // sudden death after five each
    };
    for (const auto& [kicks, kicker, canWin, mustScore, pairs] : cases) {
        SCOPED_TRACE(testing::Message() << "after \"" << kicks << "\"");
        startMatch();
        startmatchperiod(kShootOutPeriod);
        ASSERT_EQ(matchteams[0].side, 0);
        ASSERT_EQ(matchteams[1].side, 0);
        // Lets the engine bring the first kick into flight by itself, so that the bookings below
        // start from a shoot-out in full progress. With no kicks to book, the first taker is
        // awaited further down.
        if (!kicks.empty()) {
            ASSERT_TRUE(playUntil([] { return rulesstate.phase == RestartPhase::PenaltyFlight; }));
        }
        for (const char kick : kicks) {
            // Puts the phase back to flight for each booking, so that a whole string of kicks can
            // be booked without playing between them.
            rulesstate.phase = RestartPhase::PenaltyFlight;
            RULES_event(kick == 'x' ? RulesEvent::Goal : RulesEvent::KickMissed, shootoutKickingTeam());
            ASSERT_FALSE(shootout.flags.has(ShootoutFlag::Decided));
        }
        EXPECT_EQ(shootout.flags.has(ShootoutFlag::CanWin), canWin);
        EXPECT_EQ(shootout.flags.has(ShootoutFlag::MustScore), mustScore);
        EXPECT_EQ(shootout.pairs, pairs);
        ASSERT_EQ(shootoutKickingTeam(), kicker);
        const MatchPlayer& keeper = *SIDE_goalkeeper(matchteams[1 - kicker]);
        // Only once the keeper has got past the first step of his penalty action are the kick's
        // spot and his target read, so that they belong to this kick and not to the one before.
        ASSERT_TRUE(playUntil([&] { return keeper.action == ACT_KEEPER_PENALTY && keeper.actionstep > 0; }));
        EXPECT_EQ(ball.restartspot, Vec3(0, 0, -2256));
        EXPECT_EQ(keeper.mover.target, Vec3(0, 0, -2800));
        EXPECT_EQ(enginestate.penaltyTaker->team->index, kicker);
    }
}

TEST_F(Results, AShootOutKickHasOneOutcome) {
    // Counts the kicks of both teams from what they have left: with five each and one taken, 10 -
    // 4 - 5 = 1. It holds for the regular kicks, not for sudden death.
    const auto kicksTaken = [] { return 2 * kRegularShootoutKicks - shootout.remaining[0] - shootout.remaining[1]; };
    startMatch();
    startmatchperiod(kShootOutPeriod);
    ASSERT_TRUE(playUntil([] { return rulesstate.phase == RestartPhase::PenaltyFlight; }));
    // An event that has no place in a shoot-out kick must leave the flight as it is.
    RULES_event(RulesEvent::Offside, 0);
    EXPECT_EQ(rulesstate.phase, RestartPhase::PenaltyFlight);
    ASSERT_TRUE(playUntil([&] { return kicksTaken() == 1; }));
    // Remembers the phase that followed the outcome, to show that a late event neither books a
    // second kick nor disturbs what is being played.
    const RestartPhase scene = rulesstate.phase;
    RULES_event(RulesEvent::KeeperHolds, 0);  // as he gathers the ball after it
    EXPECT_EQ(kicksTaken(), 1);
    EXPECT_EQ(rulesstate.phase, scene);
}

TEST_F(Results, AShootOutTakerWaitsASecondBeforeHeSetsOff) {
    constexpr int32_t kSettingOff = 1;
    startMatch();
    startmatchperiod(kShootOutPeriod);
    const auto takerOf = [] {
        for (const MatchTeam& team : matchteams) {
            for (const MatchPlayer* each : team.onPitch()) {
                if (each->action == ACT_PENALTY_KICK || each->action == ACT_PENALTY_KICK_2) return each;
            }
        }
        // The cast gives both return statements the same type, which the lambda's deduced return
        // type requires.
        return static_cast<const MatchPlayer*>(nullptr);
    };
    ASSERT_TRUE(playUntil([&] { return takerOf() && takerOf()->actionstep == kSettingOff; }));
    const MatchPlayer& taker = *takerOf();
    // playUntil advances two ticks at a time, so the step may already be under way when it is
    // noticed. Starting from the step's own timer keeps those ticks in the count.
    int32_t waited = taker.steptimer;
    // Single ticks make the count exact, and the limit of 600 ends the loop if the taker never
    // sets off.
    for (; taker.actionstep == kSettingOff && waited < 600; ++waited) advance(1);
    EXPECT_EQ(waited, kTicksPerSecond);
}

TEST_F(Results, AShootOutKickThatNobodyResolvesIsMissedAfterSixSeconds) {
    // Six seconds of 60 ticks are 360: one tick earlier the kick must still be open.
    for (const int32_t ticks : {359, 360}) {
        SCOPED_TRACE(ticks);
        startMatch();
        startmatchperiod(kShootOutPeriod);
        rulesstate.phase = RestartPhase::PenaltyFlight;
        rulesstate.stepTicks = ticks;
        ball.speed = 1;
        RESTART_penaltyflight();
        // The away team kicks first, so a miss shows as one kick fewer for team 1.
        EXPECT_EQ(shootout.remaining[1], ticks < 360 ? kRegularShootoutKicks : kRegularShootoutKicks - 1);
    }
}

TEST_F(Results, AGoalkeeperNamedAsTakerKicksOnceInEachRound) {
    startMatch();
    // The team sheet names takers by squad index, not by place in the team, so the goalkeeper's
    // has to be looked up. The order is then worked out again, as it was made before this change.
    matchteams[0].teamsheet.takers[kFirstPenaltyTaker] = player(0, 0).attributes->squadindex;
    RULES_shootoutorder(0);
    std::set<int32_t> takers;
    for (int32_t pair = 0; pair < kPlayersPerTeam; ++pair) takers.insert(RULES_shootouttaker(0, pair));
    EXPECT_EQ(RULES_shootouttaker(0, 0), 0);
    // As many different takers as rounds means that nobody, the goalkeeper included, kicks twice
    // before all have kicked.
    EXPECT_EQ(takers.size(), kPlayersPerTeam);
}

TEST_F(Results, TooFewPlayersAtTheStartForfeitAMatchOrAShootOut) {
    // Set before loadMatch, which the loop calls anew for each kind of period.
    matchsettings.sides[1].onpitch = 6;
    for (const ScheduleKind kind : {ScheduleKind::GoldenGoalMatch, ScheduleKind::ShootOut}) {
        loadMatch();
        // The schedule has to be changed between loading and the start of period 0, so startMatch,
        // which does both, is not used here.
        setperiodschedule(0, kind);
        startmatchperiod(0);
        ASSERT_TRUE(playUntil(hasStopped, 10));
        EXPECT_EQ(enginestate.resultSide, 0);
    }
}

// Once its time is up a period ends in a quiet moment: a loose ball in the middle third (944 either side of the
// half-way line), a settled possession outside the attacking third and the penalty areas, or an attack that has lost
// its way.
TEST_F(Results, APeriodEndsWhenNothingIsAboutToHappen) {
    // Marks a row without a holder. No row places a holder at z = -1, so the value cannot be
    // mistaken for a position.
    constexpr int kLoose = -1;
    const struct {
        const char* name;
        int32_t holderZ;
        int32_t ballZ, targetZ;
        // The slow and possession counters are in ticks, secondsOver in whole seconds past the
        // period's length and its added time. The rows sit on either side of each limit: 300 and
        // 301 slow ticks, 600 and 601 in possession, 29 and 30 seconds.
        uint32_t slowTicks, possessionTicks, secondsOver;
        bool mayEnd;
    } cases[] = {
        {"a loose ball in the middle third", kLoose, 944, -944, 0, 0, 0, true},
        {"a loose ball beyond it", kLoose, 945, 0, 0, 0, 0, false},
        {"a loose ball landing beyond it", kLoose, 0, -945, 0, 0, 0, false},
        {"an attack", 945, 0, 0, 300, 600, 29, false},
        {"an attack that dawdles", 945, 0, 0, 301, 600, 29, true},
        {"an attack held too long", 945, 0, 0, 300, 601, 29, true},
        {"an attack half a minute late", 945, 0, 0, 300, 600, 30, true},
        {"a settled possession in the middle third", 944, 0, 0, 0, 60, 0, true},
        {"an unsettled one", 944, 0, 0, 0, 59, 0, false},
        {"a possession in the own penalty area", -2400, 0, 0, 0, 60, 9, false},
        {"there ten seconds late", -2400, 0, 0, 0, 60, 10, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        startOpenPlay();
        // Open play may begin with someone on the ball, which would turn the loose-ball rows into
        // possessions.
        if (ball.holder) BALL_release(*ball.holder);
        if (each.holderZ != kLoose) {
            PLAYER_place(player(0, 9), Vec3{0, 0, each.holderZ});
            BALL_takepossession(player(0, 9), false);
            ball.position = player(0, 9).pos();
        } else {
            ball.position = {0, 0, each.ballZ};
            ball.target = {0, 0, each.targetZ};
        }
        // Written after the possession has been set up, so that the row's counts are the ones
        // judged.
        enginestate.slowpossessionticks = each.slowTicks;
        enginestate.possessionticks = each.possessionTicks;
        matchclock.periodseconds = matchclock.periodlength + matchclock.addedseconds + each.secondsOver;
        EXPECT_EQ(RULES_canendperiod(), each.mayEnd);
    }
}

// Level at the end of its time, a period goes on to the next unless it can decide the match.
TEST_F(Results, APeriodsTimeEndsItOrTheMatch) {
    // The last row shows that the game type can decide as well as the kind of period: a first half
    // ends the match when the whole game is played to a target score.
    const struct {
        PeriodKind kind;
        GameType type;
        PlayState end;
        WhistleKind whistle;
    } cases[] = {
        {PeriodKind::FirstHalf, GameType::Friendly, PlayState::PeriodOver, WhistleKind::TwoBlasts},
        {PeriodKind::GoldenGoal, GameType::Friendly, PlayState::PeriodOver, WhistleKind::TwoBlasts},
        {PeriodKind::SecondHalf, GameType::Friendly, PlayState::Drawn, WhistleKind::ThreeBlasts},
        {PeriodKind::TargetScore, GameType::Friendly, PlayState::Drawn, WhistleKind::ThreeBlasts},
        {PeriodKind::FirstHalf, GameType::TargetScore, PlayState::Drawn, WhistleKind::ThreeBlasts},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(each.kind) << " in game type "
                                        << static_cast<int>(each.type));
        startOpenPlay();
        matchsettings.gametype = each.type;
        matchsettings.tieRule = TieRule::DrawStands;
        matchsettings.clockstopsdead = 1;
        matchclock.periodkind = each.kind;
        // One tick short of full time: the last second has 59 of its 60 ticks, and a call adds
        // one. A single RULES_clock therefore completes the period.
        matchclock.periodseconds = matchclock.periodlength - 1;
        matchclock.clockfraction = kTicksPerSecond - 1;
        matchclock.clockticks = 1;
        RULES_clock();
        EXPECT_TRUE(matchclock.matchflags.has(MatchFlag::TimeUp));
        EXPECT_EQ(enginestate.endState, each.end);
        EXPECT_EQ(enginestate.whistleKind, each.whistle);
    }
}

TEST_F(Results, OnlyLongStoppagesAddTimeAndAnAttackIsPlayedOut) {
    startOpenPlay();
    // Each call of RULES_clock now counts two ticks, which is why runClock steps by two. Only the
    // clock runs, so the players and the ball stay where they are put.
    matchclock.clockticks = 2;
    const auto runClock = [](int seconds) {
        for (int ticks = 0; ticks < seconds * kTicksPerSecond; ticks += 2) RULES_clock();
    };
    matchclock.matchflags.set(MatchFlag::BallDead);
    // The first ten seconds of a stoppage are free, so twelve add two. A hundred more would make
    // 102, but added time stops at 60.
    runClock(12);
    EXPECT_EQ(matchclock.addedseconds, 2u);
    runClock(100);
    EXPECT_EQ(matchclock.addedseconds, 60u);

    matchclock.matchflags.clear(MatchFlag::BallDead);
    // Beyond the 944 of the middle third, so this is an attack and the whistle has to wait for it.
    PLAYER_place(player(0, 9), Vec3{0, 0, 1500});
    BALL_takepossession(player(0, 9), false);
    // 12 + 100 + 217 = 329 seconds have now run. The attack may go on until 240 + 60 + 30 = 330,
    // the period, its added time and half a minute more, so the next second brings the whistle.
    // The logged time stays at the period's 240.
    runClock(217);
    EXPECT_TRUE(inOpenPlay());
    EXPECT_EQ(loggedMatchSeconds(), 240);
    runClock(1);
    EXPECT_EQ(enginestate.playstate, PlayState::Whistle);
}

}  // namespace
