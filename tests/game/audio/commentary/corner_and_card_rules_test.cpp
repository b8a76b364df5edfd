// A corner that the other side wins, and the sending-off line that weighs the score late in the match, each from the
// rules of its trigger. Lines are given recordings one case at a time, so that a line is heard exactly when asked for.
#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

constexpr int32_t kSeeds = 16;  // the best of equal requests is drawn; over these both are chosen

class CornerAndCard : public TriggerTest {
protected:
    // Team 0's taker plays the ball from the corner flag of the end that it attacks (or, not from a corner, from the
    // same place in open play) and team 1's player takes it at a point given along team 0's attack.
    static MatchPlayer& cornerWonBack(bool corner, int32_t x, int32_t forwardZ, int32_t looseTicks) {
        MatchPlayer& taker = standing(0, 7, pitch.halfwidth, pitch.halflength);
        MatchPlayer& receiver = player(1, 5);
        receiver.mover.pos = {x, 0, towardGoal(0, forwardZ)};
        TOUCHLOG_record(taker, corner ? TouchKind::Corner : TouchKind::Possession);
        ball.position = taker.pos();
        COMMENT_onstrike(taker, StrikeKind::Lofted);
        ball.holder = nullptr;
        ball.lastholder = &taker;
        ball.position = receiver.pos();
        commentary.looseTicks = looseTicks;
        commentary.wallStands = false;
        captured = {};
        COMMENT_onreceive(receiver);
        return receiver;
    }
};

}  // namespace

// A corner lost to the other side: 344 when the receiver is outside the penalty areas, and the taker loses a point A;
// the receiver's B +2 of an ordinary lost pass is not given. A pass of at most 176 or after more than 60 loose ticks
// is not judged at all.
TEST_F(CornerAndCard, ACornerWonByTheOtherSideOutsideTheBoxIsRemarked) {
    listen();  // for the pitch's measurements
    const int32_t hl = pitch.halflength;
    const int32_t hw = pitch.halfwidth;
    struct Case {
        const char* name;
        bool corner;
        int32_t x;
        int32_t forwardZ;
        int32_t looseTicks;
        bool heard;
        int32_t takerPoints;     // A
        int32_t receiverPoints;  // B
    };
    const Case cases[] = {
        {"a corner cleared to the half-way line", true, 0, 0, 0, true, -1, 0},
        {"a corner won in the box", true, 0, hl - 400, 0, false, -1, 0},
        {"an open-play pass lost far out", false, 0, 0, 0, false, -1, 2},
        {"a corner lost 177 along the touchline", true, hw, hl - 177, 0, true, -1, 0},
        {"a corner lost 176 along the touchline is not judged", true, hw, hl - 176, 0, false, 0, 0},
        {"a corner won back after 60 loose ticks", true, 0, 0, 60, true, -1, 0},
        {"a corner won back after 61 loose ticks is not judged", true, 0, 0, 61, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen({static_cast<int32_t>(Phrase::CornerCleared)});
        // Whether the taker's point goes with the line or with every corner lost is left open; rows of a corner won
        // in the box expect it with every corner.
        const int32_t takerBefore = pointsOf(player(0, 7)).attack;
        const int32_t receiverBefore = pointsOf(player(1, 5)).defence;
        const MatchPlayer& receiver = cornerWonBack(c.corner, c.x, c.forwardZ, c.looseTicks);
        ASSERT_EQ(PITCH_inpenaltyarea(receiver.pos()), c.forwardZ == hl - 400);
        EXPECT_EQ(heardLine(344), c.heard);
        EXPECT_EQ(pointsOf(player(0, 7)).attack - takerBefore, c.takerPoints);
        EXPECT_EQ(pointsOf(player(1, 5)).defence - receiverBefore, c.receiverPoints);
    }
}

// A sending off asks for 414 with its remark (10) when side 0 is level or one ahead from the second half's middle on,
// not in a target-score game; the plain 414 is asked for as well, so the remark is heard on some seeds only.
TEST_F(CornerAndCard, ASendingOffLateInACloseMatchIsRemarked) {
    const uint32_t half = plainMatchSettings().halflength * 60;
    struct Case {
        const char* name;
        int offendingTeam;
        uint32_t period;
        uint32_t seconds;
        uint32_t homeGoals;  // side 0's
        uint32_t awayGoals;
        bool targetScore;
        bool remarked;
    };
    const Case cases[] = {
        {"late, level", 0, 1, half * 7 / 8, 1, 1, false, true},
        {"late, side 0 one ahead, side 1 sent off", 1, 1, half * 7 / 8, 2, 1, false, true},
        {"a second past the middle", 0, 1, half / 2 + 1, 0, 0, false, true},
        {"at the middle", 0, 1, half / 2, 0, 0, false, false},
        {"late, side 0 two ahead", 0, 1, half * 7 / 8, 2, 0, false, false},
        {"late, side 0 one behind", 1, 1, half * 7 / 8, 0, 1, false, false},
        {"late in the first half", 0, 0, half * 7 / 8, 0, 0, false, false},
        {"early in extra time is later still", 0, 2, half / 8, 0, 0, false, true},
        {"late, level, in a target-score game", 0, 1, half * 7 / 8, 1, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int32_t> lines;
        for (int32_t seed = 0; seed < kSeeds; ++seed) {
            listen({static_cast<int32_t>(Phrase::SentOff), static_cast<int32_t>(Phrase::SentOffRemark)});
            if (c.targetScore) {
                matchsettings.gametype = GameType::TargetScore;
                matchsettings.targetscore = 10;
            }
            clockAt(c.period, c.seconds);
            matchlog.score = {c.homeGoals, c.awayGoals};
            MatchPlayer& tackler = player(c.offendingTeam, 4);
            MatchPlayer& target = player(1 - c.offendingTeam, 9);
            srnd(static_cast<uint32_t>(seed) * 2654435761u);
            COMMENT_tacklebegin(tackler, &target);
            COMMENT_tackleresult(TackleResult::Won);
            COMMENT_tackledecision(TackleDecision::Lenient);
            COMMENT_tacklecard(TacklePenalty::SendingOff);
            COMMENT_tackle();
            COMMENT_card();
            lines.insert(captured.phrases.begin(), captured.phrases.end());
            matchsettings = plainMatchSettings();
            matchsettings.commentaryVariants = {false, false};
        }
        EXPECT_TRUE(lines.contains(414));
        EXPECT_EQ(lines.contains(10), c.remarked);
    }
}
