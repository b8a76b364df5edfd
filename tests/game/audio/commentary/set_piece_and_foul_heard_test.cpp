// Set pieces, passes, tackles and cards as the commentary hears them: what a tackle costs the tackler, how the crowd
// takes it, when a sending off closes the match's lines, when a pass between team-mates is judged at all, and which
// free kicks and restarts are remarked on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/audio/commentary/phrase.h"
#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

class SetPieceAndFoulHeard : public TriggerTest {
protected:
    void SetUp() override { freshPlay(); }

    // Open play early in the first half, nothing said and nobody on the ball.
    void freshPlay() {
        listen();
        clockAt(0, 60);
        enginestate.playstate = PlayState::InPlay;
    }

    // A whole tackle by team 0's midfielder on team 1's, as the simulation reports it.
    static void tackleReported(TackleResult result, TackledBall state, TacklePenalty penalty, bool bodyHit = false,
                               int tacklerTeam = 0, int targetNumber = 6) {
        MatchPlayer& tackler = player(tacklerTeam, 6);
        MatchPlayer& target = player(1 - tacklerTeam, targetNumber);
        COMMENT_tacklebegin(tackler, &target);
        COMMENT_tackleresult(result);
        if (bodyHit) COMMENT_tacklenoteB();
        COMMENT_tackleballstate(state);
        COMMENT_tacklecard(penalty);
        COMMENT_tackle();
    }
};

// What a tackle costs the tackler's points B, by the card that it brings.
constexpr struct {
    const char* name;
    TacklePenalty penalty;
    int32_t cost;
} kTackleCostCases[] = {
    {"a foul costs 4", TacklePenalty::Foul, -4},
    {"a booking costs 8", TacklePenalty::Booking, -8},
    {"a sending off costs 50", TacklePenalty::SendingOff, -50},
    {"a fair tackle costs nothing", TacklePenalty::None, 0},
};

TEST_F(SetPieceAndFoulHeard, ATackleCostsTheTacklerByItsCard) {
    for (const auto& c : kTackleCostCases) {
        SCOPED_TRACE(c.name);
        freshPlay();
        const int32_t before = pointsOf(player(0, 6)).defence;
        tackleReported(TackleResult::Won, TackledBall::Untouched, c.penalty);
        EXPECT_EQ(pointsOf(player(0, 6)).defence - before, c.cost);
    }
}

// How the crowd takes a tackle without a card on an outfield player: a touch that wins the ball, or a body hit that
// moves it, is applauded as a tackle; a hard tackle is booed when the away side makes it; a keeper tackled is booed.
constexpr struct {
    const char* name;
    TackleResult result;
    TackledBall state;
    bool bodyHit;
    int tacklerTeam;
    int targetNumber;
    int reaction;  // -1: none
} kTackleCrowdCases[] = {
    {"a touch that wins the ball", TackleResult::Touched, TackledBall::Won, false, 0, 6, 1},
    {"a touch that knocks it loose", TackleResult::Touched, TackledBall::KnockedLoose, false, 0, 6, -1},
    {"a body hit that knocks it loose", TackleResult::Touched, TackledBall::KnockedLoose, true, 0, 6, 1},
    {"a body hit that misses the ball", TackleResult::Missed, TackledBall::Untouched, true, 0, 6, -1},
    {"a hard tackle by the home side", TackleResult::Won, TackledBall::Untouched, false, 0, 6, 1},
    {"a hard tackle by the away side", TackleResult::Won, TackledBall::Untouched, false, 1, 6, 4},
    {"a tackle on the keeper", TackleResult::Touched, TackledBall::Won, false, 0, 0, 4},
};

TEST_F(SetPieceAndFoulHeard, TheCrowdTakesATackleByHowItWent) {
    ASSERT_EQ(matchteams[1].side, 1);
    for (const auto& c : kTackleCrowdCases) {
        SCOPED_TRACE(c.name);
        freshPlay();
        tackleReported(c.result, c.state, TacklePenalty::None, c.bodyHit, c.tacklerTeam, c.targetNumber);
        if (c.reaction < 0) {
            EXPECT_TRUE(captured.reactions.empty());
        } else {
            ASSERT_EQ(captured.reactions.size(), 1u);
            EXPECT_EQ(static_cast<int>(captured.reactions[0]), c.reaction);
        }
    }
}

TEST_F(SetPieceAndFoulHeard, AKeepersTackleIsNotHeard) {
    MatchPlayer& keeper = player(0, 0);
    const int32_t before = pointsOf(keeper).defence;
    COMMENT_tacklebegin(keeper, &player(1, 9));
    COMMENT_tackleresult(TackleResult::Won);
    COMMENT_tacklecard(TacklePenalty::Booking);
    COMMENT_tackle();
    EXPECT_EQ(pointsOf(keeper).defence, before);
    EXPECT_TRUE(captured.reactions.empty());
    EXPECT_TRUE(captured.phrases.empty());
}

// A sending off that brings the side's cards to five plays 1001 and closes the match's lines; at four or six it does
// not.
constexpr struct {
    const char* name;
    int32_t cardsBefore;
    bool closes;
} kFifthCardCases[] = {
    {"the fourth card", 3, false},
    {"the fifth card", 4, true},
    {"the sixth card", 5, false},
};

TEST_F(SetPieceAndFoulHeard, ASendingOffThatIsTheSidesFifthCardClosesTheMatchLines) {
    for (const auto& c : kFifthCardCases) {
        SCOPED_TRACE(c.name);
        freshPlay();
        commentary.stats[0].sentOff = c.cardsBefore;
        tackleReported(TackleResult::Severe, TackledBall::Untouched, TacklePenalty::SendingOff);
        EXPECT_TRUE(commentary.cardPending);
        EXPECT_EQ(commentary.stats[0].sentOff, c.cardsBefore + 1);
        captured = {};
        later();
        COMMENT_cardpending();
        EXPECT_FALSE(commentary.cardPending);
        EXPECT_EQ(heardLine(1001), c.closes);
        EXPECT_EQ(commentary.finalLines, c.closes);
    }
}

TEST_F(SetPieceAndFoulHeard, ABookingIsNotCountedAsACardOfTheSide) {
    tackleReported(TackleResult::Won, TackledBall::Untouched, TacklePenalty::Booking);
    EXPECT_EQ(commentary.stats[0].sentOff, 0);
    EXPECT_TRUE(commentary.cardPending);
}

// A booking is called at the restart (415), with the second voice's remark (61) when the referee's decision was fair
// or harsh; the first decision reported is the one kept.
constexpr struct {
    const char* name;
    std::array<TackleDecision, 2> decisions;
    bool remark;
} kBookingCases[] = {
    {"a lenient decision", {TackleDecision::Lenient, TackleDecision::Harsh}, false},
    {"a fair decision", {TackleDecision::Fair, TackleDecision::Lenient}, true},
    {"a harsh decision", {TackleDecision::Harsh, TackleDecision::None}, true},
};

TEST_F(SetPieceAndFoulHeard, ABookingIsCalledAtTheRestart) {
    for (const auto& c : kBookingCases) {
        SCOPED_TRACE(c.name);
        freshPlay();
        MatchPlayer& tackler = player(0, 6);
        COMMENT_tacklebegin(tackler, &player(1, 6));
        COMMENT_tackleresult(TackleResult::Won);
        COMMENT_tackledecision(c.decisions[0]);
        COMMENT_tackledecision(c.decisions[1]);
        COMMENT_tacklecard(TacklePenalty::Booking);
        COMMENT_tackle();
        later();
        captured = {};
        COMMENT_cardpending();
        EXPECT_TRUE(heardLine(415));
        EXPECT_EQ(heardLine(61), c.remark);
    }
}

// A pass between team-mates of 128 or less is only a new touch; from 129 it is judged, and a plain square pass earns
// the passer a point and the crowd's applause.
constexpr struct {
    const char* name;
    int32_t length;
    bool judged;
} kShortPassCases[] = {
    {"a pass of 128 is not judged", 128, false},
    {"a pass of 129 is judged", 129, true},
    {"a pass of 300 is judged", 300, true},
};

TEST_F(SetPieceAndFoulHeard, APassBetweenTeamMatesIsJudgedFromJustOver128) {
    for (const auto& c : kShortPassCases) {
        SCOPED_TRACE(c.name);
        freshPlay();
        MatchPlayer& passer = standing(0, 6, -200, 0);
        MatchPlayer& receiver = standing(0, 7, -200 + c.length, 0);
        TOUCHLOG_record(passer, TouchKind::Possession);
        COMMENT_onstrike(passer, StrikeKind::GroundPass);
        ball.lastholder = &passer;
        ball.holder = &receiver;
        ball.position = receiver.pos();
        commentary.looseTicks = 0;
        captured = {};
        const int32_t before = pointsOf(passer).attack;
        COMMENT_onreceive(receiver);
        EXPECT_EQ(pointsOf(passer).attack - before, c.judged ? 1 : 0);
        EXPECT_EQ(heardReaction(CrowdReaction::Applause), c.judged);
    }
}

// A free kick in the attacking third further than a sixth of the pitch's length and 128 beyond from the centre line
// is remarked on (11).
constexpr struct {
    const char* name;
    int32_t beyondTheThirdsLine;  // beyond a sixth of the length from the centre line
    bool remarked;
} kFreeKickCases[] = {
    {"128 beyond the line is not remarked on", 128, false},
    {"129 beyond the line is remarked on", 129, true},
    {"inside the middle third", -1, false},
};

TEST_F(SetPieceAndFoulHeard, AFreeKickWellIntoTheAttackingThirdIsRemarkedOn) {
    for (const auto& c : kFreeKickCases) {
        SCOPED_TRACE(c.name);
        listen({11});
        clockAt(0, 60);
        enginestate.playstate = PlayState::FreeKick;
        const int32_t z = pitch.halflength / 3 + c.beyondTheThirdsLine;
        MatchPlayer& taker = standing(0, 6, 0, z);
        ball.position = taker.pos();
        TOUCHLOG_record(taker, TouchKind::SetPiece);
        COMMENT_onfreekick(taker);
        EXPECT_EQ(heardLine(11), c.remarked);
    }
}

TEST_F(SetPieceAndFoulHeard, ATakerWhoWaitsIsRemarkedOnUnlessAShotWasCommented) {
    for (bool commented : {false, true}) {
        SCOPED_TRACE(commented ? "after a shot line" : "with nothing said");
        listen({478});
        clockAt(0, 60);
        commentary.shotCommented = commented;
        COMMENT_takerdelay(player(0, 6));
        EXPECT_EQ(heardLine(478), !commented);
    }
}

// The set-piece scripts' cues 24 and 25 answer a miss, unless the miss's own line was just the same kind of line.
constexpr struct {
    const char* name;
    int cue;
    int32_t lastLine;
    bool heard;
} kCueCases[] = {
    {"cue 24 after a narrow miss", 24, 894, false}, {"cue 24 after a shot over", 24, 897, false},
    {"cue 24 after another line", 24, 898, true},   {"cue 25 after a close miss", 25, 893, false},
    {"cue 25 after a high shot", 25, 900, false},   {"cue 25 after a wide shot", 25, 901, false},
    {"cue 25 after another line", 25, 894, true},
};

TEST_F(SetPieceAndFoulHeard, TheScriptsCuesAnswerAMissUnlessItWasJustSaid) {
    for (const auto& c : kCueCases) {
        SCOPED_TRACE(c.name);
        listen();
        clockAt(0, 60);
        PHRASE_play(static_cast<Phrase>(c.lastLine));
        later();
        captured = {};
        if (c.cue == 24) {
            COMMENT_cue24();
        } else {
            COMMENT_cue25();
        }
        EXPECT_EQ(heardLine(c.cue == 24 ? 1000 : 999), c.heard);
    }
}

// The first player put in a wall since the marks were last given up clears every earlier mark of both sides.
TEST_F(SetPieceAndFoulHeard, TheFirstPlayerInANewWallClearsTheOldMarks) {
    COMMENT_markwall(&player(1, 4));
    COMMENT_markwall(&player(1, 5));
    EXPECT_TRUE(pointsOf(player(1, 4)).inWall);
    EXPECT_TRUE(pointsOf(player(1, 5)).inWall);
    commentary.wallStands = false;
    COMMENT_markwall(&player(0, 3));
    EXPECT_FALSE(pointsOf(player(1, 4)).inWall);
    EXPECT_FALSE(pointsOf(player(1, 5)).inWall);
    EXPECT_TRUE(pointsOf(player(0, 3)).inWall);
    EXPECT_TRUE(commentary.wallStands);
}

}  // namespace
