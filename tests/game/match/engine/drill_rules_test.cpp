// Training drills: setting them up, crediting outcomes, the lead of the computer side, the history of twenty, and
// where the drill's base spot is kept, against cases read from the rules.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "game/match/ball/ball_state.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/drills.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

namespace {

// Starts a training match with ten outfield players and a keeper on both sides, so a test can
// write drillphase, enginestate and matchlog directly without setting up a drill of its own. The
// game type is in place before loadMatch, and PHASE_init comes last because it works on the loaded
// teams.
class Drills : public MatchTest {
protected:
    void SetUp() override {
        matchsettings.gametype = GameType::Training;
        loadMatch();
        PHASE_init(DrillType::OpenPlay, DrillTeam{10, true}, DrillTeam{10, true});
    }
};

TEST_F(Drills, StartingDrillsClearsTheScoreAndWaitsForTheKickOff) {
    // Leftovers of an earlier drill: without these non-zero values the zeros expected below would
    // also hold if PHASE_init reset nothing.
    matchlog.score = {3, 4};
    drillphase.maxlead = 5;
    PHASE_init(DrillType::Corner, DrillTeam{4, true}, DrillTeam{3, false});
    EXPECT_EQ(drillphase.drilltype, DrillType::Corner);
    EXPECT_TRUE(drillphase.kickoffpending);
    EXPECT_TRUE(drillphase.firstsetup);
    EXPECT_EQ(drillphase.outcomes, 0);
    EXPECT_EQ(drillphase.maxlead, 0);
    EXPECT_EQ(drillphase.historycount, 0);
    EXPECT_EQ(drillphase.elapsed, 0);
    EXPECT_EQ(matchlog.score[0], 0u);
    EXPECT_EQ(matchlog.score[1], 0u);
    EXPECT_EQ(matchclock.periodlength, 3000u);
    EXPECT_EQ(enginestate.playstate, PlayState::Whistle);
    // The keeper counts on top of the outfield players: 4 + 1 = 5 here, while team 1, set up
    // without one, stays at 3 and has a null goalkeeper.
    EXPECT_EQ(matchteams[0].playerCount, 5);
    EXPECT_EQ(matchteams[1].playerCount, 3);
    EXPECT_EQ(matchteams[1].goalkeeper, nullptr);
    // Team 0 has no human player.
    EXPECT_EQ(drillphase.humanside, 1);
}

TEST_F(Drills, AnEmptyTeamHasNobodyOnThePitch) {
    // SetUp gave this team ten men and a keeper, so the call has to drop the old goalkeeper
    // pointer as well as the count.
    PHASE_setupteam(matchteams[1], DrillTeam{0, false});
    EXPECT_EQ(matchteams[1].playerCount, 0);
    EXPECT_EQ(matchteams[1].goalkeeper, nullptr);
}

// The computer's best lead is the most that the side without humans has been ahead by.
TEST_F(Drills, AnOutcomeIsCreditedAndTheComputersBestLeadKept) {
    // The state before the goal and the team credited, then what PHASE_score must leave. The lead
    // is taken after the goal is added and can be negative: from 2 - 0 the computer, team 1,
    // scores to trail 1 - 2, a lead of -1, and the best stays at 0.
    struct Row {
        const char* name;
        // 0 or 1 names the side with the humans, which makes the other one the computer's. 2 means
        // humans on both sides, where no lead is kept even at 0 - 6.
        int32_t humanside;
        std::array<uint32_t, 2> score;
        int32_t maxlead;
        int32_t team;
        std::array<uint32_t, 2> scoreAfter;
        int32_t maxleadAfter;
    };
    const Row rows[] = {
        {"the computer goes ahead", 0, {0, 0}, 0, 1, {0, 1}, 1},           // 1 - 0
        {"the computer still behind", 0, {2, 0}, 0, 1, {2, 1}, 0},         // 1 - 2 is below 0
        {"the human side is team 1", 1, {0, 0}, 0, 0, {1, 0}, 1},          // 1 - 0
        {"a lower lead keeps the best", 0, {0, 1}, 3, 1, {0, 2}, 3},       // 2 - 0 is below 3
        {"the human scoring lowers nothing", 1, {4, 1}, 3, 1, {4, 2}, 3},  // 4 - 2 is below 3
        {"humans on both sides keep no lead", 2, {0, 5}, 0, 1, {0, 6}, 0},
    };
    for (const Row& row : rows) {
        // PHASE_score adds to what already stands, so all three inputs are written afresh and no
        // row inherits the goals or the best lead of the row before.
        drillphase.humanside = row.humanside;
        drillphase.maxlead = row.maxlead;
        matchlog.score = row.score;
        PHASE_score(row.team);
        SCOPED_TRACE(row.name);
        EXPECT_EQ(matchlog.score, row.scoreAfter);
        EXPECT_EQ(drillphase.maxlead, row.maxleadAfter);
        EXPECT_EQ(drillphase.lastoutcome.lastscorer, row.team);
    }
}

// One finished attempt and what PHASE_attemptend must make of it. The rows fill it by position, so
// the two members with defaults have to stay last: a row that stops at minutes gets 150 seconds
// and no earlier time.
struct AttemptCase {
    const char* name;
    DrillType type;
    // Kind and result decide the credit together. Scored goes to team 0 in the four kinds tabled.
    // Cleared is a point for team 1 at a corner or free kick but a mere failure in open play, and
    // Conceded is the reverse. TimeUp is a failure at a free kick, yet at a penalty it counts for
    // team 1, as a miss does.
    DrillResult result;
    // Settles the last unit that a penalty adds to elapsed: 1025 when the human side wins it, 1024
    // when it loses. Side 0 wins by scoring, side 1 by a miss or by time running out.
    int32_t humanside;
    uint32_t score0, score1, failures;
    // elapsed is the running total, while minutes belongs to this attempt alone and is cut to
    // whole minutes: 150 seconds after an earlier 100 give 250 elapsed but 2 minutes, not 4. A
    // penalty leaves its seconds out of both: with 100 before, a human win gives 100 + 1024 + 1 =
    // 1125 and 0 minutes.
    int32_t elapsed, minutes;
    uint32_t seconds = 150;
    int32_t elapsedBefore = 0;
};
// 150 seconds of the attempt, unless a case says otherwise: two minutes.
constexpr AttemptCase kAttemptCases[] = {
    {"open play scored", DrillType::OpenPlay, DrillResult::Scored, 1, 1, 0, 0, 150, 2},
    {"open play conceded", DrillType::OpenPlay, DrillResult::Conceded, 1, 0, 1, 0, 150, 2},
    {"open play cleared is a failure", DrillType::OpenPlay, DrillResult::Cleared, 1, 0, 0, 1, 150, 2},
    {"a corner scored", DrillType::Corner, DrillResult::Scored, 1, 1, 0, 0, 150, 2},
    {"a corner cleared", DrillType::Corner, DrillResult::Cleared, 1, 0, 1, 0, 150, 2},
    {"a corner conceded is a failure", DrillType::Corner, DrillResult::Conceded, 1, 0, 0, 1, 150, 2},
    {"a free kick cleared", DrillType::FreeKick, DrillResult::Cleared, 1, 0, 1, 0, 150, 2},
    {"a penalty scored by the human side", DrillType::Penalty, DrillResult::Scored, 0, 1, 0, 0, 1025, 0},
    {"a penalty scored by the computer", DrillType::Penalty, DrillResult::Scored, 1, 1, 0, 0, 1024, 0},
    {"a penalty missed against the human keeper", DrillType::Penalty, DrillResult::PenaltyMissed, 1, 0, 1, 0, 1025, 0},
    {"a penalty missed by the human side", DrillType::Penalty, DrillResult::PenaltyMissed, 0, 0, 1, 0, 1024, 0},
    {"a free kick scored", DrillType::FreeKick, DrillResult::Scored, 1, 1, 0, 0, 150, 2},
    {"a free kick conceded is a failure", DrillType::FreeKick, DrillResult::Conceded, 1, 0, 0, 1, 150, 2},
    {"a free kick timed out is a failure", DrillType::FreeKick, DrillResult::TimeUp, 1, 0, 0, 1, 150, 2},
    {"a penalty run out of time is the keeper's, won by the human keeper", DrillType::Penalty, DrillResult::TimeUp, 1,
     0, 1, 0, 1025, 0},
    {"a penalty run out of time is the keeper's, lost by the human side", DrillType::Penalty, DrillResult::TimeUp, 0, 0,
     1, 0, 1024, 0},
    {"59 seconds are no whole minute", DrillType::OpenPlay, DrillResult::Scored, 1, 1, 0, 0, 59, 0, 59},
    {"60 seconds are a minute", DrillType::OpenPlay, DrillResult::Scored, 1, 1, 0, 0, 60, 1, 60},
    {"119 seconds are still a minute", DrillType::OpenPlay, DrillResult::Scored, 1, 1, 0, 0, 119, 1, 119},
    {"a penalty shows no minutes however long it took", DrillType::Penalty, DrillResult::Scored, 1, 1, 0, 0, 1024, 0,
     119},
    {"an attempt adds its seconds to the time so far", DrillType::OpenPlay, DrillResult::Scored, 1, 1, 0, 0, 250, 2,
     150, 100},
    {"a penalty adds 1024 and the human side's win to the time so far", DrillType::Penalty, DrillResult::Scored, 0, 1,
     0, 0, 1125, 0, 150, 100},
};

TEST_F(Drills, AnAttemptIsCreditedByItsKindAndResult) {
    for (const AttemptCase& c : kAttemptCases) {
        SCOPED_TRACE(c.name);
        // Score, elapsed and failures are totals that PHASE_attemptend adds to, so they are put
        // back for each case; otherwise they would grow from row to row.
        matchlog.score = {};
        drillphase.drilltype = c.type;
        drillphase.result = c.result;
        drillphase.humanside = c.humanside;
        drillphase.elapsed = c.elapsedBefore;
        drillphase.failures = 0;
        // The attempt's length is read from the period clock, so it must be set before
        // PHASE_attemptend.
        matchclock.periodseconds = c.seconds;
        PHASE_attemptend();
        EXPECT_EQ(drillphase.lastoutcome.lastresult, c.result);
        EXPECT_EQ(drillphase.lastoutcome.lastminutes, c.minutes);
        EXPECT_EQ(drillphase.elapsed, c.elapsed);
        EXPECT_EQ(matchlog.score[0], c.score0);
        EXPECT_EQ(matchlog.score[1], c.score1);
        EXPECT_EQ(drillphase.failures, c.failures);
    }
}

TEST_F(Drills, TheHistoryKeepsTheLastTwentyOutcomes) {
    // The first call after PHASE_init ends the first setup. With the score at 0 - 0 there is
    // nothing to file yet.
    PHASE_next();
    EXPECT_FALSE(drillphase.firstsetup);
    EXPECT_EQ(drillphase.historycount, 0) << "no outcome yet";
    for (int32_t outcome = 1; outcome <= 21; ++outcome) {
        // PHASE_next files lastoutcome only when the score has moved, so a point is added by hand
        // before the call. The end of this test changes lastoutcome alone, and nothing is filed.
        ++matchlog.score[outcome % 2];
        // The minutes serve as a serial number, so that the checks can tell which outcome sits in
        // which slot.
        drillphase.lastoutcome = {outcome % 2, DrillResult::Scored, outcome};
        PHASE_next();
        EXPECT_EQ(drillphase.outcomes, outcome);
        // The count runs on to 21 although the array holds twenty, so a loop over the history has
        // to stop at kDrillHistoryLength and not at this count.
        EXPECT_EQ(drillphase.historycount, outcome);
        // Exactly full, nothing may be dropped yet: slots 0 to 19 hold outcomes 1 to 20, oldest
        // first. The next outcome moves them down by one, so slot 0 then holds 2 and slot 19 holds
        // 21.
        if (outcome == 20) {
            for (int i = 0; i < kDrillHistoryLength; ++i) EXPECT_EQ(drillphase.history[i].lastminutes, i + 1) << i;
        }
    }
    // The 21st outcome drops the oldest.
    for (int i = 0; i < kDrillHistoryLength; ++i) EXPECT_EQ(drillphase.history[i].lastminutes, i + 2) << i;
    EXPECT_EQ(drillphase.history[19].lastscorer, 1);

    drillphase.lastoutcome = {0, DrillResult::Scored, 99};
    PHASE_next();  // no new outcome
    EXPECT_EQ(drillphase.history[19].lastminutes, 21);
    EXPECT_EQ(drillphase.historycount, 21);
}

// On the large pitch: half width 2040, half length 2832, penalty line 1968.
TEST_F(Drills, ACornerBaseGoesToTheChosenCorner) {
    // The expected spots are literal coordinates, so the test stops here if a pitch of another
    // size was loaded.
    ASSERT_EQ(pitch.halfwidth, 2040);
    drillphase.drilltype = DrillType::Corner;
    constexpr struct {
        const char* name;
        // A held direction beats the side the base is on: with up, a base at x = 500 still goes to
        // -2040. Without one the sign of x decides, and 0 falls to the -x corner.
        uint32_t bits;
        int32_t x, expectedX;
    } kCases[] = {
        {"up picks -x", kControlUp, 500, -2040},
        {"down picks +x", kControlDown, -500, 2040},
        {"no direction: by the side it is on", 0, 1, 2040},
        {"no direction, on the left", 0, -1, -2040},
        {"no direction, in the middle", 0, 0, -2040},
        {"up and down together: up is looked at first", kControlUp | kControlDown, 500, -2040},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // z starts at 100, far from the goal line, to show that the base is carried along the
        // pitch to 2832 as well as out to the touch line.
        enginestate.periodstartball = Vec3{c.x, 0, 100};
        PHASE_placebase(c.bits);
        EXPECT_EQ(enginestate.periodstartball, (Vec3{c.expectedX, 0, 2832}));
    }
}

// Only a spot beyond the strip's far edge goes beside the area: one on the edge itself is still in the strip. A spot on
// the area's side line already stands beside the area, since that is where spots beyond the strip are put.
TEST_F(Drills, AFreeKickBaseIsKeptOutOfThePenaltyArea) {
    // PHASE_placebase picks its rule by the drill type, so changing the type is enough and no new
    // drill has to be started.
    drillphase.drilltype = DrillType::FreeKick;
    constexpr struct {
        const char* name;
        // Take {100, 0, 3000}: z is held 16 short of the goal line, 2832 - 16 = 2816, which is
        // past the strip from 1968 to 2000, so x moves out to the area's side line at 1056. Inside
        // the strip z gives way instead, back to 1968. x is held at 2040 - 16 = 2024. Dead centre
        // goes to +x here, whereas a corner sends it to -x.
        Vec3 spot, placed;
    } kCases[] = {
        {"in our half is brought to the centre line", {100, 0, -50}, {100, 0, 0}},
        {"beyond the goal line", {100, 0, 3000}, {1056, 0, 2816}},
        {"on the goal line", {100, 0, 2832}, {1056, 0, 2816}},
        {"just beyond the strip goes beside the area", {-100, 0, 2001}, {-1056, 0, 2001}},
        {"dead centre counts as the right", {0, 0, 2500}, {1056, 0, 2500}},
        {"already beside the area", {1500, 0, 2500}, {1500, 0, 2500}},
        {"beyond the touch line beside the area", {3000, 0, 2500}, {2024, 0, 2500}},
        {"in the strip within the width", {100, 0, 1969}, {100, 0, 1968}},
        {"at the far edge of the strip within the width", {100, 0, 2000}, {100, 0, 1968}},
        {"in the strip outside the width", {1200, 0, 1990}, {1200, 0, 1990}},
        {"in the strip on the area's side line is beside the area", {-1056, 0, 1990}, {-1056, 0, 1990}},
        {"wide in midfield", {-5000, 0, 100}, {-2024, 0, 100}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.periodstartball = c.spot;
        PHASE_placebase(0);
        EXPECT_EQ(enginestate.periodstartball, c.placed);
    }
}

// On a first setup the old base is ignored: the corner starts at the +x corner, open play and the
// free kick at the centre spot. Later, open play keeps its z and moves x to the touch line on its
// own side.
TEST_F(Drills, TheBaseIsResetByTheDrillsKind) {
    constexpr struct {
        const char* name;
        DrillType type;
        bool firstsetup;
        Vec3 before, after;
    } kCases[] = {
        {"first corner", DrillType::Corner, true, {7, 0, 7}, {2040, 0, 2832}},
        {"first open play", DrillType::OpenPlay, true, {7, 0, 7}, {0, 0, 0}},
        {"first free kick: the centre spot, not the drill ball", DrillType::FreeKick, true, {7, 0, 7}, {0, 0, 0}},
        {"later open play on the right", DrillType::OpenPlay, false, {5, 0, 300}, {2040, 0, 300}},
        {"later open play on the left", DrillType::OpenPlay, false, {-5, 0, 300}, {-2040, 0, 300}},
        {"later open play in the middle", DrillType::OpenPlay, false, {0, 0, 300}, {-2040, 0, 300}},
        {"later free kick: the drill ball", DrillType::FreeKick, false, {5, 0, 300}, {-40, 0, 900}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        drillphase.drilltype = c.type;
        // Set by hand, because PHASE_init in SetUp raised it and the later rows need it lowered.
        drillphase.firstsetup = c.firstsetup;
        // Unlike the bases in the table, so a result of {-40, 0, 900} can only have come from the
        // drill ball.
        drillphase.ball = Vec3{-40, 0, 900};
        enginestate.periodstartball = c.before;
        PHASE_resetbase();
        EXPECT_EQ(enginestate.periodstartball, c.after);
    }
}

}  // namespace

namespace {

// PHASE_outspot derives its spots from the base. The out position lies one unit further along z
// than the drill ball: 2832 + 1 = 2833 for the corner, 1500 + 1 = 1501 for the free kick. The
// corner keeps its x but swaps its z of 100 for the goal line.
TEST_F(Drills, ABallOutInACornerOrFreeKickDrillGoesBackToTheBase) {
    constexpr struct {
        const char* name;
        DrillType type;
        Vec3 base, out, drillBall;
        bool setsRestart;
    } kCases[] = {
        {"a corner: the base goes to the goal line",
         DrillType::Corner,
         {2040, 0, 100},
         {2040, 0, 2833},
         {2040, 0, 2832},
         false},
        {"a free kick: the base is the restart spot",
         DrillType::FreeKick,
         {300, 0, 1500},
         {300, 0, 1501},
         {300, 0, 1500},
         true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        drillphase.drilltype = c.type;
        enginestate.periodstartball = c.base;
        // A mark that matches neither base, so a restart spot left alone can be told from one that
        // was written.
        ball.restartspot = Vec3{9, 9, 9};
        PHASE_outspot();
        EXPECT_EQ(ball.outposition, c.out);
        EXPECT_EQ(drillphase.ball, c.drillBall);
        EXPECT_EQ(ball.restartspot, c.setsRestart ? c.base : (Vec3{9, 9, 9}));
    }
    // Other drills leave everything alone.
    drillphase.drilltype = DrillType::Penalty;
    // Fresh marks, different from what the free kick row has just left, so that a write by the
    // penalty drill would show.
    drillphase.ball = Vec3{1, 1, 1};
    ball.outposition = Vec3{2, 2, 2};
    PHASE_outspot();
    EXPECT_EQ(drillphase.ball, (Vec3{1, 1, 1}));
    EXPECT_EQ(ball.outposition, (Vec3{2, 2, 2}));
}

}  // namespace
