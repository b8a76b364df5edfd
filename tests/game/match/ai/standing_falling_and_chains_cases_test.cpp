// A player who stands or pauses before his next choice, a player knocked down and what the referee's view of the foul
// makes of his fall, the short chains of moves that a restart taker plays, and his search for the man farthest up.
#include <gtest/gtest.h>

#include <array>

#include "game/match/ai/falls.h"
#include "game/match/ai/move_sequence.h"
#include "game/match/ai/positioning.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"
#include "tests/game/match/ai/decision_fixture.h"

namespace {

// Most of these tests put one player into an action, write the few fields that decide its outcome,
// call that action's handler once, and look at the action, step, move or flags it leaves behind.
// PLAYER_setaction comes first and the timers, flags and steps are written after it, so that
// entering the action cannot undo them. Inputs such as the foul record, the ball and the two
// teams' pass targets are shared globals. The chain and search tests call their functions
// directly, without a handler. Loops reuse the same players, so each row must set again whatever
// the row before could have changed.
class StandingAndFalling : public DecisionTest {
protected:
    void SetUp() override { startStill(); }
};

TEST_F(StandingAndFalling, AComputerPlayerStandsUntilHisThinkDelayHasRunOut) {
    constexpr struct {
        const char* name;
        int32_t thinkdelay;
        ActionId after;
    } kCases[] = {
        {"still thinking", 3, ACT_STAND},
        {"one tick left", 1, ACT_STAND},
        {"ready", 0, ACT_POSITION},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = outfieldOf(team(), 4);
        PLAYER_setaction(who, ACT_STAND, {.force = true});
        who.thinkdelay = c.thinkdelay;
        // One call with a delay of 1 must leave him standing, so the handler may not count the
        // last tick down and act on it in the same call; only a delay that is already 0 lets him
        // move on.
        ACT_STAND_handler(who);
        EXPECT_EQ(who.action, c.after);
    }
}

TEST_F(StandingAndFalling, APauseLastsTwiceTheTicksThatHisReactionsFallShortOfTwenty) {
    constexpr struct {
        const char* name;
        int32_t reactions;
        int32_t ticks;
        ActionId after;
    } kCases[] = {
        // 2 x (20 - 19) = 2
        {"quick reactions, a tick short", 19, 1, ACT_PAUSE},
        {"quick reactions, time up", 19, 2, ACT_STAND},
        // 2 x (20 - 3) = 34
        {"slow reactions, a tick short", 3, 33, ACT_PAUSE},
        {"slow reactions, time up", 3, 34, ACT_STAND},
        {"slow reactions, past it", 3, 35, ACT_STAND},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = outfieldOf(team(), 4);
        // The row before may have left him standing, so he is put back into the pause before his
        // reactions and timer are set.
        PLAYER_setaction(who, ACT_PAUSE, {.force = true});
        who.attributes->skill14 = c.reactions;
        who.thinkdelay = 5;  // so that standing, once reached, is not left again in the same call
        // The pause ends when the timer reaches its length, not when it passes it: with reactions
        // of 3 the length is 34, so 33 still pauses and 34 already stands.
        who.steptimer = c.ticks;
        ACT_PAUSE_handler(who);
        EXPECT_EQ(who.action, c.after);
    }
}

TEST_F(StandingAndFalling, TheRefereesViewOfTheFoulDecidesWhatFollowsAFall) {
    constexpr struct {
        const char* name;
        int32_t severity;
        ActionId after;
    } kCases[] = {
        {"no contact: straight up", 0, ACT_GET_UP},
        {"light: a short recovery", 1, ACT_FALL_RECOVER},
        {"medium: lying hurt", 2, ACT_HURT},
        {"severe: injured", 3, ACT_INJURED},
        {"the value past severe: injured too", 4, ACT_INJURED},
        {"any other value: he falls again next tick", 5, ACT_FALL},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = outfieldOf(team(), 4);
        // The two arguments arrive as actionarg1 and actionarg2. Values of 30 and 100 differ from
        // each other and from zero, so a follow-up that swapped or dropped them would show.
        PLAYER_setaction(who, ACT_FALL, {.force = true, .first = 30, .second = 100});
        // The row before left this flag set, so without clearing it the check below would pass
        // even if the handler never touched it.
        who.playerflags.clear(PlayerFlag::Down);
        // The table keeps severity as a plain number so that it can also try 4 and 5. The value 4
        // ends like 3, while 5 selects no follow-up and leaves him in ACT_FALL, still marked as
        // down and with both arguments kept.
        foulrecord.severity = static_cast<FoulSeverity>(c.severity);
        ACT_FALL_handler(who);
        EXPECT_EQ(who.action, c.after);
        EXPECT_TRUE(who.playerflags.has(PlayerFlag::Down)) << "a fall puts him down";
        EXPECT_EQ(who.actionarg1, 30) << "the follow-up keeps the fall's move";
        EXPECT_EQ(who.actionarg2, 100) << "and its facing";
    }
}

class RestartChains : public DecisionTest {
protected:
    void SetUp() override { startStill(); }
};

TEST_F(RestartChains, ASequenceReportsWhetherItPlaysAndWhetherItsLastEntryHasBegun) {
    MatchPlayer& taker = outfieldOf(team(), 8);
    EXPECT_EQ(MOVESEQ_state(taker), SequenceState::Finished) << "nothing started";

    const std::array<MoveSequenceEntry, 1> turn{{{.move = static_cast<MoveId>(337), .flag = SequenceFlag::Last}}};
    MOVESEQ_start(taker, 0, turn);
    EXPECT_EQ(MOVESEQ_state(taker), SequenceState::OnLastEntry) << "a single last entry plays at once";
    EXPECT_EQ(static_cast<uint16_t>(taker.anim.move()), 337);
    // The index has already moved past the only entry although its move, 337, is the one playing.
    // The index alone therefore does not tell which entry is on; MOVESEQ_state does.
    EXPECT_EQ(taker.moveseqindex, 1);

    const std::array<MoveSequenceEntry, 3> runUp{{
        {.move = static_cast<MoveId>(333), .count = 1},
        {.move = static_cast<MoveId>(334), .count = 60, .timed = true},
        {.move = static_cast<MoveId>(335), .count = 1, .flag = SequenceFlag::Last},
    }};
    // The second chain starts while the first is still on its last entry, so starting must replace
    // the old chain completely: the index goes back from 1 to 0, and the plays and the count start
    // from 0.
    MOVESEQ_start(taker, 0, runUp);
    EXPECT_EQ(MOVESEQ_state(taker), SequenceState::Playing) << "the run-up starts with its first entry";
    EXPECT_EQ(taker.moveseqindex, 0);
    EXPECT_EQ(taker.moveseqplays, 0);
    EXPECT_EQ(taker.moveseqcount, 0);
    EXPECT_EQ(static_cast<uint16_t>(taker.anim.move()), 333);
}

TEST_F(RestartChains, TheTakerFindsTheManUpfieldNearestTheGoalHeAttacks) {
    // Every player stands on his own goal line, out of the search, except those that a case moves. The measure is the
    // distance from the opposing goal line along the pitch plus the distance from the middle across it.
    struct Placed {
        int number;
        int32_t x, z;
    };
    // The search skips by place in the team and not by shirt number; kNobody is the value that
    // matches no one's place.
    constexpr int32_t kNoSkip = kNobody;
    const struct {
        const char* name;
        bool otherTeam;
        int32_t from;
        std::array<Placed, 2> placed;
        int32_t skip;
        int downNumber;  // -1: nobody down
        int found;       // -1: nobody
    } kCases[] = {
        // 2832 - 1000 + 0 = 1832 against 2832 - 1400 + 500 = 1932
        {"nearer the goal by the sum of both ways", false, 0, {{{2, 0, 1000}, {3, 500, 1400}}}, kNoSkip, -1, 2},
        {"the other way round", false, 0, {{{2, 0, 1000}, {3, 300, 1400}}}, kNoSkip, -1, 3},
        {"a tie keeps the earlier number", false, 0, {{{2, 100, 1000}, {3, -100, 1000}}}, kNoSkip, -1, 2},
        {"one standing on the line from which he searches counts",
         false,
         1000,
         {{{2, 0, 1000}, {3, 0, 999}}},
         kNoSkip,
         -1,
         2},
        {"nobody beyond it", false, 1001, {{{2, 0, 1000}, {3, 0, 999}}}, kNoSkip, -1, -1},
        {"a man down is passed over", false, 0, {{{2, 0, 1000}, {3, 500, 1400}}}, kNoSkip, 2, 3},
        {"the place he skips is passed over", false, 0, {{{2, 0, 1000}, {3, 500, 1400}}}, -2, -1, 3},
        // The other team attacks -z: beyond the line means below it, and on it does not count.
        {"the other team searches towards -z", true, 0, {{{2, 0, -1000}, {3, 500, -1400}}}, kNoSkip, -1, 2},
        {"and the line itself is not beyond it", true, -1000, {{{2, 0, -1000}, {3, 0, -999}}}, kNoSkip, -1, -1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchTeam& side = c.otherTeam ? rivals() : team();
        // Side 0 defends -2832 and attacks +z, the other side the reverse. A player parked on his
        // own goal line lies behind every line searched from here, so he can never be the answer.
        const int32_t ownGoal = side.side == 0 ? -2832 : 2832;
        for (MatchPlayer* each : side.onPitch()) {
            put(*each, 0, ownGoal);
            // The row with a man down would otherwise carry over and hide him from the rows after
            // it.
            each->playerflags.clear(PlayerFlag::Down, PlayerFlag::Reserved);
        }
        // This must follow the parking loop, which would send the placed men back to their goal
        // line. The distance across counts without its sign: x 100 and x -100 at z 1000 both
        // measure 1832 + 100 = 1932, which makes the tie.
        for (const Placed& p : c.placed) put(*side.players[p.number], p.x, p.z);
        if (c.downNumber >= 0) side.players[c.downNumber]->playerflags.set(PlayerFlag::Down);
        // The table cannot know which place player 2 holds until the team exists, so -2 stands for
        // it there and is looked up here.
        const int32_t skip = c.skip == -2 ? side.players[2]->position : c.skip;
        MatchPlayer* got = SIDE_nearestahead(side, c.from, skip);
        // When nobody qualifies the search returns a null pointer, which a caller has to expect.
        EXPECT_EQ(got, c.found < 0 ? nullptr : side.players[c.found]);
    }
}

TEST_F(StandingAndFalling, AnInjuredPlayerLiesInTheWayHisFallLeftHimAndGetsUpAfter300Ticks) {
    constexpr struct {
        const char* name;
        int32_t fallRow;
        uint16_t lying;
    } kCases[] = {
        {"fall row 16", 16, 451}, {"fall row 17", 17, 451}, {"fall row 18", 18, 451}, {"fall row 30", 30, 451},
        {"fall row 47", 47, 451}, {"fall row 55", 55, 451}, {"fall row 15", 15, 37},  {"fall row 19", 19, 37},
        {"fall row 31", 31, 37},  {"fall row 46", 46, 37},  {"fall row 54", 54, 37},  {"fall row 56", 56, 37},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = outfieldOf(team(), 4);
        // The first argument is the row of the fall he suffered, and it picks the way he lies. The
        // table tries the rows that give 451 and neighbours of them, such as 15 and 19 around 16
        // to 18, that give 37.
        PLAYER_setaction(who, ACT_INJURED, {.force = true, .first = c.fallRow, .second = 0});
        ANIM_playmove(who.anim, MoveId::Stand, {}, 0);  // the fall itself is over
        // Step 1 chooses the lying move and passes on to step 2, which waits on the ground; step 3
        // is getting up.
        PLAYER_setstep(who, 1);
        ACT_INJURED_handler(who);
        EXPECT_EQ(static_cast<uint16_t>(who.anim.move()), c.lying);
        EXPECT_EQ(who.actionstep, 2);
    }
    constexpr struct {
        const char* name;
        int32_t ticks;
        int32_t step;
    } kLying[] = {{"300 ticks on the ground", 300, 2}, {"301 ticks", 301, 3}};
    for (const auto& c : kLying) {
        SCOPED_TRACE(c.name);
        MatchPlayer& who = outfieldOf(team(), 4);
        PLAYER_setaction(who, ACT_INJURED, {.force = true, .first = 30, .second = 0});
        PLAYER_setstep(who, 2);
        // Unlike the pause, this wait must be exceeded: at 300 he still lies in step 2, and 301
        // takes him to step 3.
        who.steptimer = c.ticks;
        ACT_INJURED_handler(who);
        EXPECT_EQ(who.actionstep, c.step);
        if (c.step == 3) {
            EXPECT_EQ(static_cast<uint16_t>(who.anim.move()), 39) << "getting up";
        }
    }
}

TEST_F(StandingAndFalling, AStumblingPlayerLosesTheBallAndNobodyPassesToAnyoneMeanwhile) {
    MatchPlayer& who = outfieldOf(team(), 4);
    // He must really hold the ball first, or the check that he lost it would prove nothing.
    BALL_takepossession(who, false);
    team().passTarget = &outfieldOf(team(), 6);
    // Both teams get a target because one stumble clears the rivals' target as well as his own
    // team's.
    rivals().passTarget = &outfieldOf(rivals(), 6);
    PLAYER_setaction(who, ACT_STUMBLE, {.force = true});
    ACT_STUMBLE_handler(who);
    EXPECT_NE(ball.holder, &who);
    EXPECT_EQ(team().passTarget, nullptr);
    EXPECT_EQ(rivals().passTarget, nullptr);
    EXPECT_EQ(static_cast<uint16_t>(who.anim.move()), 115);
    EXPECT_EQ(who.actionstep, 1);
}

}  // namespace
