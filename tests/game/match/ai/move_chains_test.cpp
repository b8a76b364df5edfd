// A restart taker's short chains of moves, and his search for the team-mate farthest upfield.
#include <gtest/gtest.h>

#include <array>

#include "game/match/ai/move_sequence.h"
#include "game/match/motion/player_anim.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class MoveChains : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        for (MatchTeam& team : matchteams) {
            // Everyone well back in his own half, out of the searches below.
            for (MatchPlayer* each : team.onPitch()) standAt(*each, {64 * each->number, 0, -2400 * team.forward()});
        }
    }
};

TEST_F(MoveChains, TheStateTellsWhetherASequencePlaysAndWhetherItIsOnItsLastMove) {
    static constexpr std::array<MoveSequenceEntry, 1> kTurn{
        {{MoveId::KickOffFootByBall, 1, false, SequenceFlag::Last}}};
    static constexpr std::array<MoveSequenceEntry, 3> kRunUp{{
        {MoveId::HandsOnHipsStart, 1, false, SequenceFlag::None},
        {MoveId::HandsOnHipsLoop, 60, true, SequenceFlag::None},
        {MoveId::HandsOnHipsEnd, 1, false, SequenceFlag::Last},
    }};
    MatchPlayer& taker = player(0, 7);
    EXPECT_EQ(MOVESEQ_state(taker), SequenceState::Finished);

    MOVESEQ_start(taker, 100, kTurn);
    EXPECT_EQ(MOVESEQ_state(taker), SequenceState::OnLastEntry);
    EXPECT_EQ(taker.anim.move(), MoveId::KickOffFootByBall);
    EXPECT_EQ(taker.moveseqindex, 1) << "past the entry that plays";
    advance(30);
    EXPECT_EQ(MOVESEQ_state(taker), SequenceState::OnLastEntry);  // until another sequence starts

    MOVESEQ_start(taker, 100, kRunUp);
    EXPECT_EQ(MOVESEQ_state(taker), SequenceState::Playing);
    EXPECT_EQ(taker.anim.move(), MoveId::HandsOnHipsStart);
    EXPECT_EQ(taker.moveseqindex, 0);
    EXPECT_EQ(taker.moveseqplays, 0);
    EXPECT_EQ(taker.moveseqcount, 0);
}

// The loop is played again at each hand-over until 60 ticks have passed since it was taken.
TEST_F(MoveChains, ATimedEntryLoopsForItsTicks) {
    static constexpr std::array<MoveSequenceEntry, 3> kRunUp{{
        {MoveId::HandsOnHipsStart, 1, false, SequenceFlag::None},
        {MoveId::HandsOnHipsLoop, 60, true, SequenceFlag::None},
        {MoveId::HandsOnHipsEnd, 1, false, SequenceFlag::Last},
    }};
    MatchPlayer& taker = player(0, 7);
    MOVESEQ_start(taker, 0, kRunUp);
    int32_t guard = 0;
    while (taker.anim.move() != MoveId::HandsOnHipsLoop && guard++ < 600) advance(1);
    ASSERT_EQ(taker.anim.move(), MoveId::HandsOnHipsLoop);
    const int32_t loopLength = ANIM_length(taker.anim);
    int32_t looped = 0;
    while (taker.anim.move() == MoveId::HandsOnHipsLoop && looped < 600) {
        advance(1);
        ++looped;
    }
    EXPECT_GE(looped, 60);
    EXPECT_LE(looped, 60 + loopLength);  // it leaves at the first hand-over once the time is up
    EXPECT_EQ(taker.anim.move(), MoveId::HandsOnHipsEnd);
    // Taking the last entry at the end of the list also ends the sequence, so it no longer counts as playing.
    EXPECT_EQ(MOVESEQ_state(taker), SequenceState::Finished);
}

TEST_F(MoveChains, TheReceiverUpfieldIsTheOneNearestTheOpposingGoal) {
    // Side 0 attacks +z: the goal line is at +2832. The value is the distance to it along z plus |x|.
    constexpr struct {
        const char* name;
        Vec3 first;   // line-up 5
        Vec3 second;  // line-up 9
        int32_t z;
        int32_t skip;
        int32_t found;  // line-up number, -1 for nobody
    } kCases[] = {
        {"the nearer to the goal", {0, 0, 1000}, {200, 0, 2000}, 0, kNobody, 9},
        {"width counts with depth", {0, 0, 1000}, {1101, 0, 2000}, 0, kNobody, 5},
        {"equal: the earlier", {500, 0, 1500}, {0, 0, 1000}, 0, kNobody, 5},
        {"standing on the line counts", {0, 0, 1000}, {0, 0, 400}, 1000, kNobody, 5},
        {"a unit short of it does not", {0, 0, 999}, {0, 0, 400}, 1000, kNobody, -1},
        {"the skipped place is passed over", {0, 0, 2000}, {0, 0, 1000}, 0, 7, 9},
        {"nobody beyond the line", {0, 0, 1000}, {0, 0, 2000}, 2500, kNobody, -1},
    };
    MatchTeam& team = matchteams[0];
    ASSERT_EQ(team.side, 0);
    ASSERT_EQ(player(0, 5).position, 7);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(player(0, 5), c.first);
        standAt(player(0, 9), c.second);
        const MatchPlayer* found = SIDE_nearestahead(team, c.z, c.skip);
        EXPECT_EQ(found, c.found < 0 ? nullptr : &player(0, c.found));
    }
}

TEST_F(MoveChains, TheReceiverUpfieldIsNeitherDownNorReservedAndTheOtherEndCounts) {
    MatchTeam& team = matchteams[1];
    ASSERT_EQ(team.side, 1);  // attacks -z: ahead of z means below it
    standAt(player(1, 5), {0, 0, -2000});
    standAt(player(1, 9), {0, 0, -1000});
    EXPECT_EQ(SIDE_nearestahead(team, 0, kNobody), &player(1, 5));
    EXPECT_EQ(SIDE_nearestahead(team, -1000, kNobody), &player(1, 5));
    EXPECT_EQ(SIDE_nearestahead(team, -2001, kNobody), nullptr);
    player(1, 5).playerflags.set(PlayerFlag::Down);
    EXPECT_EQ(SIDE_nearestahead(team, 0, kNobody), &player(1, 9));
    player(1, 5).playerflags.clear(PlayerFlag::Down);
    player(1, 5).playerflags.set(PlayerFlag::Reserved);
    EXPECT_EQ(SIDE_nearestahead(team, 0, kNobody), &player(1, 9));
    player(1, 5).playerflags.clear(PlayerFlag::Reserved);
    // For this end, one standing on the line is not beyond it.
    standAt(player(1, 5), {0, 0, -1000});
    standAt(player(1, 9), {0, 0, -999});
    EXPECT_EQ(SIDE_nearestahead(team, -1000, kNobody), nullptr);
}

}  // namespace
