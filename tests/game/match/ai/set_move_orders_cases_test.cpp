// The set moves that a human orders his team to make: when each may start, who runs, and where the offside trap
// steps up to. Every expected value is read from the rules of the moves and worked out by hand (pitch 4080 x 5664).
#include <gtest/gtest.h>

#include <vector>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/tactics.h"
#include "game/match/control/control_slot.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

// Checks the set moves by writing the global match state (ball, enginestate, both teams) by hand,
// starting a move and reading back what the team and its players hold. Two layers are driven
// separately: TACTIC_step advances a team's move by one tick, while the ACT_TACTIC handlers are
// called directly for one player, so a test can tell which of them made a decision. Most tests
// loop over a table whose rows each begin with fresh(), since the state is shared and would
// otherwise carry over. Where players are placed, the sides are parked first and single players
// moved afterwards, because parking moves the whole side.
class SetMoveOrders : public DecisionTest {
protected:
    void SetUp() override {
        startStill();
        fresh();
    }

    // Every row starts from loose open play with no move on and nobody under human control.
    void fresh() {
        // Only the fields written below are reset. Positions, tacticTime, trapCount, tacticDone,
        // trapLine, the chosen runners and the key players keep their values from the row before,
        // so a test that depends on one of them has to set it itself.
        enginestate.playstate = PlayState::InPlay;
        ball.holder = nullptr;
        ball.lastholder = nullptr;
        for (MatchTeam& each : matchteams) {
            each.tacticMode = TacticMode::None;
            // The first test shrinks both sides, so the full count must come back before the next
            // row starts a move.
            each.playerCount = kPlayersPerTeam;
            for (MatchPlayer* who : each.onPitch()) {
                PLAYER_setaction(*who, ACT_NONE);
                who->controlSlot = nullptr;
                // Cleared by hand because several tests read this flag to see whether a player has
                // joined or left a move; one left over from an earlier row would be mistaken for a
                // result.
                who->playerflags.clear(PlayerFlag::InTactic);
            }
        }
    }

    // Position and target share x and can differ in z, because the trap line looks at both and
    // takes the one nearer the trapping side's goal. A ball at rest is given the same z twice.
    static void ballAt(int32_t x, int32_t z, int32_t targetZ) {
        ball.position = Vec3(x, 0, z);
        ball.target = Vec3(x, 0, targetZ);
    }

    // Everybody of the side out of the way: far from both far corners and well up the pitch.
    static void clearOut(MatchTeam& side, int32_t z) {
        // Eleven players stand in a row from x = -900 to -900 + 10 * 180 = 900, so no two share a
        // spot. The goalkeeper is moved along with the rest, so a test that needs him elsewhere
        // places him after this call.
        int32_t x = -900;
        for (MatchPlayer* who : side.onPitch()) {
            put(*who, x, z);
            x += 180;
        }
    }
};

TEST_F(SetMoveOrders, StartOnlyWithEnoughPlayersOnBothSides) {
    struct Row {
        const char* name;
        void (*start)(MatchTeam&);
        int32_t ours, theirs;
        TacticMode started;
    };
    // The rows sit on both sides of each limit: a trap needs five of ours and two of theirs, a
    // double team three and two. For the two runs only the opponents' count is varied, with two as
    // the least.
    const Row rows[] = {
        {"an offside trap with five against two", TACTIC_trapstart, 5, 2, TacticMode::OffsideTrap},
        {"no offside trap with four", TACTIC_trapstart, 4, 2, TacticMode::None},
        {"no offside trap against one", TACTIC_trapstart, 5, 1, TacticMode::None},
        {"a double team with three against two", TACTIC_doubleteamstart, 3, 2, TacticMode::DoubleTeam},
        {"no double team with two", TACTIC_doubleteamstart, 2, 2, TacticMode::None},
        {"no double team against one", TACTIC_doubleteamstart, 3, 1, TacticMode::None},
        {"a far-side run against two", TACTIC_farrunstart, 11, 2, TacticMode::FarSideRun},
        {"no far-side run against one", TACTIC_farrunstart, 11, 1, TacticMode::None},
        {"a wing run against two", TACTIC_wingrunstart, 11, 2, TacticMode::WingRun},
        {"no wing run against one", TACTIC_wingrunstart, 11, 1, TacticMode::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        ballAt(500, 0, 0);
        team().playerCount = row.ours;
        rivals().playerCount = row.theirs;
        // Set in every row, so that a refused double team comes from the player counts and not
        // from having nobody to press.
        rivals().keyPlayer = rivals().players[0];
        // Values that a fresh move must not have. Since fresh() leaves these fields alone, finding
        // 0, 0 and false afterwards proves that the start itself wrote them.
        team().tacticTime = 77;
        team().trapCount = 3;
        team().tacticDone = true;
        row.start(team());
        EXPECT_EQ(team().tacticMode, row.started);
        if (row.started == TacticMode::OffsideTrap) {
            EXPECT_EQ(team().trapCount, 0);
            EXPECT_EQ(team().tacticTime, 0);
            EXPECT_FALSE(team().tacticDone);
        }
        // The trap count is not checked here, as it belongs to the offside trap. The clock of the
        // two runs is checked in the runner test.
        if (row.started == TacticMode::DoubleTeam) {
            EXPECT_EQ(team().tacticTime, 0);
            EXPECT_FALSE(team().tacticDone);
        }
    }
}

TEST_F(SetMoveOrders, TheRunnerIsTheNearestComputerOutfieldPlayerToTheCorner) {
    // The first four values index the who array below in this order, so the two must be kept in
    // step. Nobody lies past its end and is tested for before each use as an index.
    enum Who { A, B, C, D, Nobody };
    struct Row {
        const char* name;
        void (*start)(MatchTeam&);
        int32_t ballX;
        Who human, holder;
        bool twinOfA;  // D stands as far from the far corner as A
        Who runner;
        // 1 is the right wing and 0 the left. The far-side rows carry -1, which is never compared.
        int32_t wingSide;
    };
    // Side 0 attacks +z, so the corners are at z = 2832. Far corner for a ball at x > 0: (-2040, 2832).
    // The goalkeeper at (-1600, 2200) is nearest to it: 440 + 632 = 1072; A at (-1500, 2000): 540 + 832 = 1372;
    // B at (-1400, 2000): 640 + 832 = 1472; C at (1500, 2000) is 1372 from the other corner (2040, 2832);
    // D, as a twin, at (-1540, 1960): 500 + 872 = 1372, otherwise far away.
    const Row rows[] = {
        {"the far side of a ball at the right is the left", TACTIC_farrunstart, 500, Nobody, Nobody, false, A, -1},
        {"the far side of a ball at the left is the right", TACTIC_farrunstart, -500, Nobody, Nobody, false, C, -1},
        {"a ball on the long axis counts as at the left", TACTIC_farrunstart, 0, Nobody, Nobody, false, C, -1},
        {"a human never runs", TACTIC_farrunstart, 500, A, Nobody, false, B, -1},
        {"the ball holder never runs", TACTIC_farrunstart, 500, Nobody, A, false, B, -1},
        {"of two as near the first in number order runs", TACTIC_farrunstart, 500, Nobody, Nobody, true, A, -1},
        {"a wing run goes down the ball's side at the right", TACTIC_wingrunstart, 500, Nobody, Nobody, false, C, 1},
        {"a wing run goes down the ball's side at the left", TACTIC_wingrunstart, -500, Nobody, Nobody, false, A, 0},
        {"a ball on the long axis sends the wing run left", TACTIC_wingrunstart, 0, Nobody, Nobody, false, A, 0},
        {"a human never makes a wing run", TACTIC_wingrunstart, -500, A, Nobody, false, B, 0},
        {"nor the ball holder", TACTIC_wingrunstart, -500, Nobody, A, false, B, 0},
        {"of two as near the wing run goes to the first in number order", TACTIC_wingrunstart, -500, Nobody, Nobody,
         true, A, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        // From z = -1500 even the closest parked player is 1140 + 4332 = 5472 from the corner
        // (-2040, 2832), against 1472 for B, so nobody outside the named players can win by
        // accident.
        clearOut(team(), -1500);
        clearOut(rivals(), -1000);
        MatchPlayer* who[] = {&outfieldOf(team(), 2), &outfieldOf(team(), 3), &outfieldOf(team(), 4),
                              &outfieldOf(team(), 5)};
        // Placed nearer the left corner than all the candidates on purpose: if goalkeepers were
        // not left out, he would be the runner in the rows that aim there.
        put(keeperOf(team()), -1600, 2200);
        put(*who[A], -1500, 2000);
        put(*who[B], -1400, 2000);
        put(*who[C], 1500, 2000);
        // Without the twin, D stays in the parked row. With it he ties with A at 1372, and A has
        // to win because he comes earlier in the side's order.
        if (row.twinOfA) put(*who[D], -1540, 1960);
        // Having a control slot is what marks a player as human here. With A taken and the ball at
        // x = 500, B runs at 1472, since C is 3540 + 832 = 4372 from the left corner.
        if (row.human != Nobody) who[row.human]->controlSlot = &controlslots[0];
        if (row.holder != Nobody) ball.holder = who[row.holder];
        ballAt(row.ballX, 0, 0);
        row.start(team());
        // The row's function pointer tells which move was ordered, and from it follow the mode,
        // the team field that holds the runner and the action he must be given.
        const bool far = row.start == TACTIC_farrunstart;
        ASSERT_EQ(team().tacticMode, far ? TacticMode::FarSideRun : TacticMode::WingRun);
        MatchPlayer* runner = far ? team().farRunner : team().wingRunner;
        ASSERT_EQ(runner, who[row.runner]);
        EXPECT_EQ(runner->action, far ? ACT_TACTIC_2 : ACT_TACTIC_3);
        EXPECT_TRUE(runner->playerflags.has(PlayerFlag::InTactic));
        EXPECT_EQ(team().tacticTime, 0);
        if (!far) {
            EXPECT_EQ(team().wingSide, row.wingSide);
        }
    }
}

TEST_F(SetMoveOrders, ARunWithNobodyToMakeItEndsAtOnce) {
    for (MatchPlayer* who : team().onPitch()) {
        // The goalkeeper is left to the computer, so the expected None also shows that he is not
        // taken when no outfield player is free.
        if (!who->isGoalkeeper()) who->controlSlot = &controlslots[0];
    }
    ballAt(500, 0, 0);
    TACTIC_farrunstart(team());
    EXPECT_EQ(team().tacticMode, TacticMode::None);
    // Needs no reset in between, because the refused far-side run has left the mode at None and
    // the same players under human control.
    TACTIC_wingrunstart(team());
    EXPECT_EQ(team().tacticMode, TacticMode::None);
}

TEST_F(SetMoveOrders, TheTrapLineStepsUpToTheirMostAdvancedPlayer) {
    struct Row {
        const char* name;
        bool theyTrap;  // the side that attacks -z sets the trap
        // The z of the opponent who is furthest towards the trapping side's goal. The expected
        // line is measured from him and not from the ball.
        int32_t ballZ, targetZ, theirMostAdvancedZ;
        bool done;
        int32_t trapLine;
    };
    // d = the distance in z from the more goal-side of the ball and its target to their most advanced player;
    // under 240 the trap players stop; otherwise the line is his z moved min(d - 240, 240) forward, at most to 0.
    const Row rows[] = {
        {"far off: the step is at most 240", false, -500, -500, -1000, false, -760},
        {"300 off: the step is 60", false, -700, -700, -1000, false, -940},
        {"exactly 240 off: no step, but the line is set", false, -760, -760, -1000, false, -1000},
        {"239 off: the trap players stop", false, -761, -761, -1000, true, 0},
        {"the ball's target nearer our goal counts", false, 400, -700, -1000, false, -940},
        {"the ball nearer our goal counts", false, -700, 400, -1000, false, -940},
        {"a ball behind him counts by its distance: 400 off", false, -1400, -1400, -1000, false, -840},
        {"the ball's target within 240 of him stops them", false, -200, -900, -1000, true, 0},
        {"never past the centre line", false, 400, 400, -100, false, 0},
        {"for the other side: far off", true, 500, 500, 1000, false, 760},
        {"for the other side: the target nearer their goal counts", true, -400, 700, 1000, false, 940},
        {"for the other side: never past the centre line", true, -400, -400, 100, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        MatchTeam& trapping = row.theyTrap ? rivals() : team();
        MatchTeam& against = *trapping.opponents;
        // The trapping side is parked in the half it attacks, well ahead of every expected line,
        // so this test is about the line alone and not about who steps up to it.
        clearOut(trapping, row.theyTrap ? -2000 : 2000);
        clearOut(against, 0);
        MatchPlayer& advanced = outfieldOf(against, 8);
        put(advanced, 0, row.theirMostAdvancedZ);
        // The field is assigned by hand to the player who was just placed, so the pointer and the
        // position must agree for the row's arithmetic to hold.
        against.mostAdvanced = &advanced;
        // With the ball at 400 and its target at -700 the target counts: d = 300, the step is 60
        // and the line -1000 + 60 = -940. With both at -1400, behind him, d is 400, the step 160
        // and the line -840.
        ballAt(300, row.ballZ, row.targetZ);
        TACTIC_trapstart(trapping);
        ASSERT_EQ(trapping.tacticMode, TacticMode::OffsideTrap);
        // In the rows where the trap players are told to stop, the step must leave the line as it
        // was, so the 0 written here is what they expect to read back.
        trapping.trapLine = 0;
        TACTIC_step(trapping);
        // Telling the trap players to stop does not end the move: tacticDone turns true while the
        // team's mode stays on the trap.
        EXPECT_EQ(trapping.tacticMode, TacticMode::OffsideTrap);
        EXPECT_EQ(trapping.tacticDone, row.done);
        EXPECT_EQ(trapping.trapLine, row.trapLine);
        EXPECT_EQ(trapping.tacticTime, 1);  // one tick a step here
    }
}

// The step does two things in one call: it sets the line, then gives the trap action to outfield
// players standing on or behind it until six have been asked.
TEST_F(SetMoveOrders, PlayersOnOrBehindTheTrapLineStepUpSixAtMost) {
    struct Row {
        const char* name;
        int32_t behind;  // outfield players who stand on or behind the line
        int32_t asked;
    };
    const Row rows[] = {
        {"three on or behind", 3, 3},
        {"six", 6, 6},
        {"seven: six at most", 7, 6},
        {"all ten: six at most", 10, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        // Parked ahead of the line, so only the players moved back below can be counted.
        clearOut(team(), 1500);
        clearOut(rivals(), 0);
        MatchPlayer& advanced = outfieldOf(rivals(), 8);
        put(advanced, 0, -1000);
        rivals().mostAdvanced = &advanced;
        ballAt(300, -500, -500);  // the line comes to -760
        // The goalkeeper stands behind the line too, so he would be asked if the step did not pass
        // over him.
        put(keeperOf(team()), 0, -2700);
        // The depths run from -760 for the first, on the line itself, down to -760 - 40 * 9 =
        // -1120 for the tenth. A line test that left out equality would lose the first player and
        // ask two in the first row.
        for (int which = 0; which < row.behind; ++which) {
            // The first stands exactly on the line, the rest behind it; one more just ahead of it.
            put(outfieldOf(team(), which), -900 + 180 * which, -760 - 40 * which);
        }
        // One unit ahead of the line, which must be enough to stay out. With all ten behind it
        // there is no outfield player left for this spot.
        if (row.behind < 10) put(outfieldOf(team(), row.behind), 0, -759);
        TACTIC_trapstart(team());
        TACTIC_step(team());
        ASSERT_EQ(team().trapLine, -760);
        EXPECT_EQ(team().trapCount, row.asked);
        int32_t stepping = 0;
        // Counts the players who really have the action, as trapCount alone could be right while
        // the wrong number of them had been set moving.
        for (MatchPlayer* who : team().onPitch()) stepping += who->action == ACT_TACTIC_1 ? 1 : 0;
        EXPECT_EQ(stepping, row.asked);
        EXPECT_NE(keeperOf(team()).action, ACT_TACTIC_1);
    }
}

TEST_F(SetMoveOrders, TheTrapEndsWithTheBallOrTheTime) {
    struct Row {
        const char* name;
        PlayState state;
        bool weHoldIt, theyHoldIt;
        // The limit is compared after the tick has been added: 359 becomes 360 and the trap goes
        // on, 360 becomes 361 and it ends.
        int32_t timeBefore;  // one tick is added on the step
        bool stillOn;
    };
    const Row rows[] = {
        {"open play, loose ball, 358 ticks in", PlayState::InPlay, false, false, 358, true},
        {"at 360 ticks it is still on", PlayState::InPlay, false, false, 359, true},
        {"past 360 ticks it ends", PlayState::InPlay, false, false, 360, false},
        {"a throw-in ends it", PlayState::ThrowIn, false, false, 0, false},
        {"a team-mate on the ball ends it", PlayState::InPlay, true, false, 0, false},
        {"an opponent on the ball keeps it on", PlayState::InPlay, false, true, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        clearOut(team(), 1500);
        clearOut(rivals(), 0);
        MatchPlayer& advanced = outfieldOf(rivals(), 8);
        put(advanced, 0, -1000);
        rivals().mostAdvanced = &advanced;
        ballAt(300, -500, -500);
        TACTIC_trapstart(team());
        ASSERT_EQ(team().tacticMode, TacticMode::OffsideTrap);
        // Written after the start, which sets the clock back to 0. The play state and the holder
        // are changed after it too, so each row begins with a trap that is already running.
        team().tacticTime = row.timeBefore;
        enginestate.playstate = row.state;
        if (row.weHoldIt) ball.holder = &outfieldOf(team(), 1);
        if (row.theyHoldIt) ball.holder = &outfieldOf(rivals(), 1);
        TACTIC_step(team());
        EXPECT_EQ(team().tacticMode, row.stillOn ? TacticMode::OffsideTrap : TacticMode::None);
        if (!row.stillOn) {
            for (MatchPlayer* who : team().onPitch()) EXPECT_FALSE(who->playerflags.has(PlayerFlag::InTactic));
        }
    }
}

TEST_F(SetMoveOrders, RunsEndOutsideOpenPlay) {
    for (void (*start)(MatchTeam&) : {TACTIC_farrunstart, TACTIC_wingrunstart}) {
        fresh();
        ballAt(500, 0, 0);
        start(team());
        // Taken from what the start produced, so the same checks serve both runs.
        const TacticMode on = team().tacticMode;
        ASSERT_NE(on, TacticMode::None);
        TACTIC_step(team());
        EXPECT_EQ(team().tacticMode, on) << "nothing happens in open play";
        enginestate.playstate = PlayState::Corner;
        TACTIC_step(team());
        EXPECT_EQ(team().tacticMode, TacticMode::None);
        // Ending the move for the team must also release its runner; a flag left set would keep
        // him marked as part of a move that is over.
        for (MatchPlayer* who : team().onPitch()) EXPECT_FALSE(who->playerflags.has(PlayerFlag::InTactic));
    }
}

TEST_F(SetMoveOrders, ARunnerAimsAtHisRunButStaysOnside) {
    struct Row {
        const char* name;
        bool wing;
        int32_t x, z;  // where the runner stands
        int32_t ballX, ballZ, lastDefenderZ;
        // Only x and z are compared with the runner's target.
        Vec3 target;
        bool secondPhase;
        // Defaults to false so that only the last two rows have to name it.
        bool noLastDefender = false;
    };
    // Side 0 attacks +z. The offside line is the furthest forward of the half-way line, the ball and their last
    // defender. First phase: across to x = 0 (far-side run) or to 2040 - 128 = 1912 on the ball's side (wing run),
    // and forward by max(960 - g, 160) for g his distance across from that x, kept 160 short of the offside line.
    // Within 160 (80 on the wing) across he runs the second phase at once: 240 across towards the ball (far side)
    // or on along the touchline (wing), 160 forward.
    const Row rows[] = {
        {"far across: forward 160", false, -1500, 0, 1000, 0, 2000, {0, 0, 160}, false},
        {"1000 across: forward 160 still", false, -1000, 1500, 1000, 0, 2000, {0, 0, 1660}, false},
        {"500 across: forward 460, kept 160 short of their last defender",
         false,
         -500,
         1500,
         1000,
         0,
         2000,
         {0, 0, 1840},
         false},
        {"the ball further up sets the offside line", false, -500, 1500, 1000, 2200, 2000, {0, 0, 1960}, false},
        {"their last defender in our half: the half-way line",
         false,
         -1000,
         -300,
         1000,
         -1000,
         -500,
         {0, 0, -160},
         false},
        {"161 across is still the first phase", false, -161, 0, 1000, 0, 2000, {0, 0, 799}, false},
        {"160 across the second phase starts", false, -160, 0, 1000, 0, 2000, {80, 0, 160}, true},
        {"the second phase goes across towards the ball", false, 150, 0, -1000, 0, 2000, {-90, 0, 160}, true},
        {"a wing run to the touchline: 1000 across", true, 912, 0, 1000, 0, 2000, {1912, 0, 160}, false},
        {"a wing run 500 across", true, 1412, 0, 1000, 0, 2000, {1912, 0, 460}, false},
        {"81 across is still the first phase", true, 1831, 0, 1000, 0, 2000, {1912, 0, 879}, false},
        {"80 across the wing run goes on along the line", true, 1832, 0, 1000, 0, 2000, {1912, 0, 160}, true},
        {"down the left wing", true, -1412, 0, -1000, 0, 2000, {-1912, 0, 460}, false},
        {"a wing run kept 160 short of their last defender", true, 1400, 600, 1000, 0, 1000, {1912, 0, 840}, false},
        {"far across with their last defender close: 160 short of him",
         false,
         -1000,
         0,
         1000,
         0,
         250,
         {0, 0, 90},
         false},
        {"no last defender, the ball in our half: the half-way line",
         false,
         -1000,
         -300,
         500,
         -200,
         0,
         {0, 0, -160},
         false,
         true},
        {"no last defender, the ball in their half sets the line",
         false,
         -1000,
         400,
         500,
         500,
         0,
         {0, 0, 340},
         false,
         true},
    };
    // Example: 500 across from z = 1500 asks for 960 - 500 = 460 forward, so 1960, which is cut to
    // 2000 - 160 = 1840. From z = -300 with the line at 0, the least step gives -140, which is cut
    // to -160. In the second phase a runner at x = 150 with the ball at -1000 aims at 150 - 240 =
    // -90.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        clearOut(team(), -1500);
        clearOut(rivals(), 2500);
        ballAt(row.ballX, row.ballZ, row.ballZ);
        MatchPlayer& last = outfieldOf(rivals(), 1);
        put(last, 0, row.lastDefenderZ);
        // Without a last defender the offside line rests on the half-way line and the ball alone.
        // With the ball at 500 a runner at z = 400 would aim at 560 and is held at 500 - 160 =
        // 340.
        rivals().lastDefender = row.noLastDefender ? nullptr : &last;
        // He is the only one who may run: everybody else is under human control.
        MatchPlayer& runner = outfieldOf(team(), 5);
        // The start picks the nearest free player to a corner, so leaving one free fixes the
        // choice wherever the row puts him.
        for (MatchPlayer* who : team().onPitch()) who->controlSlot = who == &runner ? nullptr : &controlslots[0];
        put(runner, row.x, row.z);
        // The start has to come before the handler: it names the runner and gives him his action.
        // The handler is then called once by hand, so the target read below is the one from his
        // first tick.
        row.wing ? TACTIC_wingrunstart(team()) : TACTIC_farrunstart(team());
        ASSERT_EQ(row.wing ? team().wingRunner : team().farRunner, &runner);
        team().keyPlayer = &outfieldOf(team(), 0);
        (row.wing ? ACT_TACTIC_3_handler : ACT_TACTIC_2_handler)(runner);
        ASSERT_EQ(runner.action, row.wing ? ACT_TACTIC_3 : ACT_TACTIC_2);
        // The action's step is 0 while he goes across and 1 once he is near enough. A row that
        // expects 1 also shows that the change and the new target come in the same call.
        EXPECT_EQ(runner.actionstep, row.secondPhase ? 1 : 0);
        EXPECT_EQ(runner.mover.target.x, row.target.x);
        EXPECT_EQ(runner.mover.target.z, row.target.z);
        // 0x50000 is 5 * 65536, a speed with sixteen fraction bits. The speed of the first phase
        // is not checked.
        if (row.secondPhase) {
            EXPECT_EQ(runner.mover.targetSpeed, 0x50000) << "5.0 a tick";
        }
    }
}

TEST_F(SetMoveOrders, ARunEndsWhenTheRunnerIsWellOffside) {
    struct Row {
        const char* name;
        bool wing;
        // Measured against a line at 2000: at 2160 he is exactly 160 beyond and may go on, at 2161
        // the run is over.
        int32_t z;  // in the second phase, their last defender at 2000
        bool ends;
    };
    const Row rows[] = {
        {"160 beyond the line goes on", false, 2160, false},
        {"161 beyond it ends", false, 2161, true},
        {"on the wing 160 beyond goes on", true, 2160, false},
        {"on the wing 161 beyond ends", true, 2161, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        clearOut(team(), -1500);
        clearOut(rivals(), 2500);
        // The ball is at z = 0, behind their last defender at 2000, so he and not the ball sets
        // the offside line.
        ballAt(1000, 0, 0);
        MatchPlayer& last = outfieldOf(rivals(), 1);
        put(last, 0, 2000);
        rivals().lastDefender = &last;
        MatchPlayer& runner = outfieldOf(team(), 5);
        for (MatchPlayer* who : team().onPitch()) who->controlSlot = who == &runner ? nullptr : &controlslots[0];
        // With nothing left to cover across, a single call of the handler both enters the second
        // phase and applies the offside limit.
        put(runner, row.wing ? 1912 : 0, row.z);  // on his run's line: the second phase at once
        row.wing ? TACTIC_wingrunstart(team()) : TACTIC_farrunstart(team());
        ASSERT_EQ(row.wing ? team().wingRunner : team().farRunner, &runner);
        team().keyPlayer = &outfieldOf(team(), 0);
        (row.wing ? ACT_TACTIC_3_handler : ACT_TACTIC_2_handler)(runner);
        const TacticMode on = row.wing ? TacticMode::WingRun : TacticMode::FarSideRun;
        EXPECT_EQ(team().tacticMode, row.ends ? TacticMode::None : on);
        // Compares two truths: the runner must have another action exactly when the run ends, so
        // he neither runs on after it nor stops early.
        EXPECT_EQ(runner.action != (row.wing ? ACT_TACTIC_3 : ACT_TACTIC_2), row.ends);
    }
}

TEST_F(SetMoveOrders, ATrapPlayerStepsUpToTheLineOrLeavesTheMove) {
    enum class Leaves { No, Done, OtherMove, Human };
    struct Row {
        const char* name;
        Leaves why;
    };
    const Row rows[] = {
        {"steps up to the line", Leaves::No},
        {"leaves once the trap players are told to stop", Leaves::Done},
        {"leaves when another move is on", Leaves::OtherMove},
        {"leaves when a human takes him over", Leaves::Human},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        clearOut(team(), 1500);
        clearOut(rivals(), 0);
        MatchPlayer& advanced = outfieldOf(rivals(), 8);
        put(advanced, 0, -1000);
        rivals().mostAdvanced = &advanced;
        ballAt(300, -500, -500);  // the line comes to -760
        MatchPlayer& defender = outfieldOf(team(), 1);
        // He is 1240 behind the line while his team-mates are parked ahead of it, so the step asks
        // him to join.
        put(defender, 0, -2000);
        TACTIC_trapstart(team());
        // The handler relies on this step having been made: it sets the line he moves to, gives
        // him the action and counts him in.
        TACTIC_step(team());
        ASSERT_EQ(defender.action, ACT_TACTIC_1);
        ASSERT_EQ(team().trapLine, -760);
        // Read before the handler runs, because a player who leaves takes himself off the count.
        const int32_t count = team().trapCount;
        if (row.why == Leaves::Done) team().tacticDone = true;
        // The mode is overwritten directly instead of through a start, so nothing else has
        // released the trap players and he has to notice the change himself.
        if (row.why == Leaves::OtherMove) team().tacticMode = TacticMode::DoubleTeam;
        if (row.why == Leaves::Human) defender.controlSlot = &controlslots[0];
        ACT_TACTIC_1_handler(defender);
        if (row.why == Leaves::No) {
            EXPECT_EQ(defender.action, ACT_TACTIC_1);
            EXPECT_TRUE(defender.playerflags.has(PlayerFlag::InTactic));
            // A lower bound and not an exact target: he may aim ahead of the line but not short of
            // it.
            EXPECT_GE(defender.mover.target.z, -760) << "never aims behind the trap line";
            EXPECT_EQ(team().trapCount, count);
        } else {
            EXPECT_NE(defender.action, ACT_TACTIC_1);
            EXPECT_FALSE(defender.playerflags.has(PlayerFlag::InTactic));
            // Exactly one less for each of the reasons, even when another move is already on. A
            // player taken off twice, or not at all, would leave trapCount out of step with those
            // still in the trap.
            EXPECT_EQ(team().trapCount, count - 1);
        }
    }
}

TEST_F(SetMoveOrders, ADoubleTeamFollowsTheBall) {
    enum class Ball { Loose, Ours, Theirs };
    struct Row {
        const char* name;
        Ball ball;
        bool theirKeyPlayer;
        PlayState state;
        TacticMode mode;
        bool done;
        // The rows in which the move ends use -2, which skips the checks on tacticDone and the
        // pressed player.
        int pressing;  // 0: their key player, 1: their holder, -1: nobody
    };
    const Row rows[] = {
        {"a loose ball: their key player is pressed", Ball::Loose, true, PlayState::InPlay, TacticMode::DoubleTeam,
         false, 0},
        {"their new holder is pressed", Ball::Theirs, true, PlayState::InPlay, TacticMode::DoubleTeam, false, 1},
        {"our ball ends it", Ball::Ours, true, PlayState::InPlay, TacticMode::None, false, -2},
        {"no key player of theirs: done, nobody pressed", Ball::Loose, false, PlayState::InPlay, TacticMode::DoubleTeam,
         true, -1},
        {"a stoppage ends it", Ball::Loose, true, PlayState::ThrowIn, TacticMode::None, false, -2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        fresh();
        clearOut(team(), -1000);
        clearOut(rivals(), 1000);
        MatchPlayer& key = outfieldOf(rivals(), 5);
        MatchPlayer& holder = outfieldOf(rivals(), 6);
        // Must be set before the start, which takes him as the player to press straight away.
        rivals().keyPlayer = &key;
        TACTIC_doubleteamstart(team());
        ASSERT_EQ(team().tacticMode, TacticMode::DoubleTeam);
        ASSERT_EQ(team().pressTarget, &key);
        team().tacticTime = 10;
        // Removed only after the start has chosen him, so the expected null shows that the step
        // clears an existing target.
        if (!row.theirKeyPlayer) rivals().keyPlayer = nullptr;
        if (row.ball == Ball::Ours) ball.holder = &outfieldOf(team(), 2);
        // Their new holder becomes their key player as well, as the two fields change together
        // here; the pressed player must then move from the old one to him.
        if (row.ball == Ball::Theirs) ball.holder = rivals().keyPlayer = &holder;
        enginestate.playstate = row.state;
        TACTIC_step(team());
        // Checked before the rows that end are skipped: the clock goes from 10 to 11 even on the
        // step that ends the move.
        EXPECT_EQ(team().tacticTime, 11);
        EXPECT_EQ(team().tacticMode, row.mode);
        if (row.pressing == -2) continue;
        EXPECT_EQ(team().tacticDone, row.done);
        EXPECT_EQ(team().pressTarget, row.pressing == 0 ? &key : row.pressing == 1 ? &holder : nullptr);
    }
}

TEST_F(SetMoveOrders, ARepeatedRunOrderRestartsTheRunAndAnotherOrderReplacesIt) {
    clearOut(team(), -1500);
    clearOut(rivals(), -1000);
    MatchPlayer& first = outfieldOf(team(), 2);
    MatchPlayer& second = outfieldOf(team(), 3);
    // The far corner for a ball at x = 500 is (-2040, 2832), so the first is 1372 away and the
    // second 1472, and the first is chosen.
    put(first, -1500, 2000);
    put(second, -1400, 2000);
    ballAt(500, 0, 0);
    TACTIC_farrunstart(team());
    ASSERT_EQ(team().farRunner, &first);
    team().tacticTime = 50;
    put(first, 1500, -2000);  // now far from the far corner
    // The first is now 3540 + 4832 = 8372 from the corner, so a true restart must choose again and
    // take the second. Keeping the old runner, or ignoring an order for a move that is already on,
    // would fail here.
    TACTIC_farrunstart(team());
    EXPECT_EQ(team().farRunner, &second) << "the run starts afresh";
    EXPECT_EQ(team().tacticTime, 0);
    EXPECT_NE(first.action, ACT_TACTIC_2) << "the first runner's run has ended";
    EXPECT_FALSE(first.playerflags.has(PlayerFlag::InTactic));
    EXPECT_EQ(second.action, ACT_TACTIC_2);

    // Given while the second player's run is still on: an order does not wait for the move before
    // it to end.
    TACTIC_trapstart(team());
    EXPECT_EQ(team().tacticMode, TacticMode::OffsideTrap) << "another order replaces the run";
}

}  // namespace
