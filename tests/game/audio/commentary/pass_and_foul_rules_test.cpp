// Passes, penalties, corners and tackles as the commentary hears them: a cross into the box, the penalty kick, the
// corner that follows a clearance, a rough match and a sending off.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/rules/shootout.h"
#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

constexpr int32_t kCrossLine = 971;
constexpr int32_t kCornerLine = 345;
constexpr int32_t kPenaltyKickLine = 410;
constexpr int32_t kRoughMatchLine = 66;
constexpr int32_t kSentOffLine = 412;
constexpr int32_t kFifthCardLine = 1001;
constexpr int32_t kPenaltyAreaHalfWidth = 1056;
constexpr int32_t kGoalAreaHalfWidth = 480;
constexpr int32_t kGoalAreaDepth = 288;

class PassAndFoul : public TriggerTest {
protected:
    // A home passer on the ball ahead of an away defence; both stand where the case puts them, as seen by the home
    // side attacking +z.
    void setUpCross(int32_t passerX, int32_t passerFromGoalLine, int32_t receiverX, int32_t receiverFromGoalLine,
                    TouchKind passerTouch) {
        listen({kCrossLine});
        MatchPlayer& p = standing(0, 10, passerX, pitch.halflength - passerFromGoalLine);
        MatchPlayer& r = standing(0, 9, receiverX, pitch.halflength - receiverFromGoalLine);
        TOUCHLOG_reset();
        TOUCHLOG_newtouch(p);
        TOUCHLOG_record(p, passerTouch);
        commentary.strike.striker = &p;
        commentary.strike.from = p.mover.pos;
        commentary.strike.kind = StrikeKind::Lofted;
        commentary.looseTicks = 0;
        ball.holder = nullptr;
        ball.lastholder = &p;
        ball.position = r.mover.pos;
        captured = {};
        COMMENT_onreceive(r);
    }
    static MatchPlayer& passer() { return player(0, 10); }
    static MatchPlayer& receiver() { return player(0, 9); }
};

// A cross is a pass from wide (beyond the penalty area's half-width) in the attacking third, to a receiver in his
// attacking third inside the penalty area and within the goal area's half-width. Outside the goal area it is spoken
// at once; inside it earns the passer 3 and play goes on. Either way the receiver's touch is a pass into the box.
TEST_F(PassAndFoul, ACrossIntoTheBoxIsSpokenOrScored) {
    const struct {
        const char* name;
        int32_t passerX;
        int32_t passerFromGoalLine;
        int32_t receiverX;
        int32_t receiverFromGoalLine;
        TouchKind passerTouch;
        bool cross;
        bool spoken;
    } cases[] = {
        {"to the penalty spot from the wing", 1300, 300, 0, 576, TouchKind::Possession, true, true},
        {"into the goal area from the wing", 1300, 300, 0, kGoalAreaDepth / 2, TouchKind::Possession, true, false},
        {"a passer a unit beyond the area's width", kPenaltyAreaHalfWidth + 1, 300, 0, 576, TouchKind::Possession, true,
         true},
        {"a passer on the area's width is not wide", kPenaltyAreaHalfWidth, 300, 0, 576, TouchKind::Possession, false,
         false},
        {"a receiver a unit inside the goal area's width", 1300, 300, kGoalAreaHalfWidth - 1, 576,
         TouchKind::Possession, true, true},
        {"a receiver on the goal area's width", 1300, 300, kGoalAreaHalfWidth, 576, TouchKind::Possession, false,
         false},
        {"after a run with the ball", 1300, 300, 0, 576, TouchKind::Run, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setUpCross(c.passerX, c.passerFromGoalLine, c.receiverX, c.receiverFromGoalLine, c.passerTouch);
        EXPECT_EQ(heardLine(kCrossLine), c.spoken);
        EXPECT_EQ(TOUCHLOG_was(1, &receiver(), {TouchKind::Interception}), c.cross);
        EXPECT_EQ(pointsOf(passer()).attack, c.cross && !c.spoken ? 3 : 0);
        if (c.spoken) {
            EXPECT_TRUE(heardReaction(CrowdReaction::Applause));
        }
    }
}

// The passer must be in his attacking third and still the last to have touched the ball.
TEST_F(PassAndFoul, ACrossNeedsTheLastToucherInHisAttackingThird) {
    listen();  // the pitch's measures
    const int32_t thirdFromGoalLine = pitch.halflength - pitch.halflength / 3;
    setUpCross(1300, thirdFromGoalLine + 50, 0, 576, TouchKind::Possession);
    EXPECT_FALSE(heardLine(kCrossLine));
    EXPECT_FALSE(TOUCHLOG_was(1, &receiver(), {TouchKind::Interception}));

    listen({kCrossLine});
    MatchPlayer& p = standing(0, 10, 1300, pitch.halflength - 300);
    MatchPlayer& r = standing(0, 9, 0, pitch.halflength - 576);
    TOUCHLOG_reset();
    TOUCHLOG_newtouch(p);
    commentary.strike.striker = &p;
    commentary.strike.from = p.mover.pos;
    ball.lastholder = &player(1, 4);  // touched on the way
    captured = {};
    COMMENT_onreceive(r);
    EXPECT_FALSE(heardLine(kCrossLine));
}

// A penalty in the match makes the taker's touch a penalty and says no shoot-out score; in a shoot-out the kick is
// spoken until it decides the shoot-out.
TEST_F(PassAndFoul, APenaltyKickIsNotedOrScoredAsAShootOutKick) {
    listen({1054, 1055, kPenaltyKickLine});
    MatchPlayer& taker = player(0, 9);
    TOUCHLOG_reset();
    COMMENT_onpenaltykick(taker);
    EXPECT_TRUE(TOUCHLOG_was(1, &taker, {TouchKind::Penalty}));
    EXPECT_FALSE(heardLine(1054));
    EXPECT_FALSE(heardLine(1055));

    const struct {
        const char* name;
        bool decided;
        bool spoken;
    } cases[] = {{"a kick of an open shoot-out", false, true}, {"the shoot-out is decided", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listen({kPenaltyKickLine});
        matchclock.periodkind = PeriodKind::ShootOut;
        shootout.flags = {};
        if (c.decided) {
            shootout.flags.set(ShootoutFlag::Decided);
        }
        COMMENT_onpenaltykick(player(0, 9));
        EXPECT_EQ(!captured.phrases.empty(), c.spoken);
    }
}

// At a corner the commentary says so, and the crowd applauds a clearance that gave it away.
TEST_F(PassAndFoul, ACornerIsAnnouncedAndAClearanceApplauded) {
    const struct {
        const char* name;
        TouchKind lastTouch;
        bool applause;
    } cases[] = {{"kicked out by a defender", TouchKind::KickedOut, true},
                 {"headed into touch", TouchKind::HeadedOut, false},
                 {"after a plain touch", TouchKind::Possession, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listen({kCornerLine});
        MatchPlayer& defender = player(1, 3);
        TOUCHLOG_reset();
        TOUCHLOG_newtouch(defender);
        TOUCHLOG_record(defender, c.lastTouch);
        enginestate.playstate = PlayState::Corner;
        enginestate.restartstate = PlayState::Corner;
        COMMENT_onrestartsetup(player(0, 10));
        EXPECT_TRUE(heardLine(kCornerLine));
        EXPECT_EQ(heardReaction(CrowdReaction::Clearance), c.applause);
    }
}

// After the first period a hard tackle calls it a rough match once the match's hard tackles reach 10 + rnd % 5:
// fourteen always do, nine never.
TEST_F(PassAndFoul, ARoughMatchIsRemarkedOnAfterEnoughHardTackles) {
    const struct {
        const char* name;
        uint32_t period;
        int32_t hardTacklesBefore;
        bool remarked;
    } cases[] = {
        {"the fourteenth in the second half", 1, 13, true},
        {"the ninth in the second half", 1, 8, false},
        {"the fourteenth in the first half", 0, 13, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint32_t seed = 0; seed < 8; ++seed) {
            listen({kRoughMatchLine});
            srnd(seed * 2654435761u);
            matchclock.periodindex = c.period;
            commentary.hardTackles = c.hardTacklesBefore;
            commentary.lastTackleLine = 0;
            commentary.strike.kind = StrikeKind::Lofted;
            MatchPlayer& tackler = player(1, 5);
            MatchPlayer& target = player(0, 7);
            COMMENT_tacklebegin(tackler, &target);
            COMMENT_tackleresult(TackleResult::Won);
            COMMENT_tackleballstate(TackledBall::Untouched);
            COMMENT_tacklecard(TacklePenalty::None);
            COMMENT_tackle();
            EXPECT_EQ(commentary.hardTackles, c.hardTacklesBefore + 1);
            EXPECT_EQ(heardLine(kRoughMatchLine), c.remarked) << "seed " << seed;
        }
    }
}

// A sending off waits for the restart; then the side's fifth card ends the lines of the match, and an earlier one is
// told against a full side.
TEST_F(PassAndFoul, ASendingOffIsToldAtTheRestart) {
    const struct {
        const char* name;
        int32_t cardsBefore;
        std::vector<int32_t> heard;
        bool finalLines;
    } cases[] = {
        {"the side's fifth card", 4, {kFifthCardLine}, true},
        {"the side's fourth card", 3, {kSentOffLine}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listen({kFifthCardLine, kSentOffLine});
        MatchPlayer& tackler = player(1, 5);
        MatchPlayer& target = player(0, 7);
        commentary.stats[1].sentOff = c.cardsBefore;
        COMMENT_tacklebegin(tackler, &target);
        COMMENT_tackleresult(TackleResult::Severe);
        COMMENT_tackledecision(TackleDecision::Harsh);
        COMMENT_tacklecard(TacklePenalty::SendingOff);
        COMMENT_tackle();
        EXPECT_EQ(commentary.stats[1].sentOff, c.cardsBefore + 1);
        EXPECT_TRUE(commentary.cardPending);
        EXPECT_TRUE(captured.phrases.empty()) << "nothing until the restart";
        COMMENT_cardpending();
        EXPECT_FALSE(commentary.cardPending);
        EXPECT_EQ(captured.phrases, c.heard);
        EXPECT_EQ(commentary.finalLines, c.finalLines);
    }
}

}  // namespace
