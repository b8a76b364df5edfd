// The commentary of open play and set pieces: the points and crowd reactions of tackles, fouls and cards, when their
// lines are said, how passes between team-mates and to opponents are judged, and the lines of the set-piece scripts'
// cues.
#include <gtest/gtest.h>

#include "game/audio/commentary/phrase.h"
#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/state.h"
#include "game/match/ai/team_frame.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "heard_triggers.h"
#include "lib/cmn/core/random.h"
#include "lib/cmn/core/trigonometry.h"

namespace {

// Drives the commentary hooks by hand and checks three results: the lines spoken, the crowd's
// reactions and the points credited to players. A test starts listening afresh, places players,
// reports an event through the COMMENT_ calls, then reads what was captured. The clock, the ball,
// the score and the commentary's own record are globals that the calls share, so table-driven
// tests reset the listening for each row. Delayed lines need more than the event itself: the clock
// must move and COMMENT_tick run, or the restart must ask for the pending card. The fixtures for
// passes and high clearances build on the tackle fixture and stage a strike before the part under
// test.
constexpr auto line = [](int32_t p) { return static_cast<Phrase>(p); };

class OpenPlay : public TriggerTest {
protected:
    // Google Test runs this once per test, not once per table row, which is why the loops below
    // call hear() again themselves.
    void SetUp() override { hear(); }
    void hear(std::set<int32_t> lines = {}) {
        listen(std::move(lines));
        clockAt(0, 600);
    }

    // The defaults describe a missed tackle that leaves the ball alone and earns no card, so a
    // test names only the fields that matter to it.
    struct Tackle {
        TackleResult result = TackleResult::Missed;
        TackledBall ball = TackledBall::Untouched;
        TacklePenalty card = TacklePenalty::None;
        bool flagA = false;
        bool flagB = false;
    };
    // Reports one whole tackle. COMMENT_tacklebegin names the players, the details follow, and
    // COMMENT_tackle closes it, so everything the verdict depends on has to be reported before
    // that last call. The notes and the card are optional reports: without a card
    // COMMENT_tacklecard is not called at all, rather than called with None.
    static void tackle(const MatchPlayer& tackler, const MatchPlayer* target, const Tackle& t) {
        COMMENT_tacklebegin(tackler, target);
        COMMENT_tackleresult(t.result);
        COMMENT_tackleballstate(t.ball);
        if (t.flagA) {
            COMMENT_tacklenoteA();
        }
        if (t.flagB) {
            COMMENT_tacklenoteB();
        }
        if (t.card != TacklePenalty::None) {
            COMMENT_tacklecard(t.card);
        }
        COMMENT_tackle();
    }
    // Moves the clock before each COMMENT_tick, one tick at a time, so a line due after n ticks is
    // met exactly on the nth call. Writing to matchclock.ticks directly moves the time without
    // running the commentary's own tick.
    static void ticks(uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) {
            matchclock.ticks += 1;
            COMMENT_tick();
        }
    }
};

// What a tackle costs the tackler (B) by the card it earns.
struct TacklePointsCase {
    const char* name;
    TacklePenalty card;
    // Compared with the tackler's defence points, counted from a fresh start in each row, so a
    // cost is negative.
    int32_t tacklerB;
};
constexpr TacklePointsCase kTacklePoints[] = {
    {"a fair tackle costs nothing", TacklePenalty::None, 0},
    {"a foul costs 4", TacklePenalty::Foul, -4},
    {"a booking costs 8", TacklePenalty::Booking, -8},
    {"a sending off costs 50", TacklePenalty::SendingOff, -50},
};

TEST_F(OpenPlay, ChargesTheTacklerForHisCard) {
    for (const TacklePointsCase& c : kTacklePoints) {
        SCOPED_TRACE(c.name);
        hear();
        const MatchPlayer& tackler = standing(0, 6, 0, 0);
        const MatchPlayer& target = standing(1, 7, 20, 0);
        tackle(tackler, &target, {.result = TackleResult::Touched, .card = c.card});
        EXPECT_EQ(pointsOf(tackler).defence, c.tacklerB);
    }
}

// The crowd's reaction to a tackle without a card on an outfield player.
struct TackleCrowdCase {
    const char* name;
    int tacklerTeam;
    TackleResult result;
    TackledBall ball;
    // Adds COMMENT_tacklenoteB to the report, which the rows call a body hit. It earns applause
    // for a missed tackle only if the ball was knocked loose as well; with the ball untouched the
    // crowd stays quiet.
    bool flagB;
    // Empty means that no reaction at all may be captured, not that the reaction is left
    // unchecked.
    std::optional<CrowdReaction> reaction;
};
// For team 0 a mere touch needs the ball to be won, while a Won result is applauded even with the
// ball reported as Untouched. The same Won and Untouched pair by team 1 turns the applause into
// boos.
const TackleCrowdCase kTackleCrowd[] = {
    {"a touch that wins the ball is applauded", 0, TackleResult::Touched, TackledBall::Won, false,
     CrowdReaction::Tackle},
    {"a touch that knocks it loose is not", 0, TackleResult::Touched, TackledBall::KnockedLoose, false, std::nullopt},
    {"a body hit that knocks it loose is", 0, TackleResult::Missed, TackledBall::KnockedLoose, true,
     CrowdReaction::Tackle},
    {"a body hit that leaves the ball is not", 0, TackleResult::Missed, TackledBall::Untouched, true, std::nullopt},
    {"a missed tackle is not", 0, TackleResult::Missed, TackledBall::Won, false, std::nullopt},
    {"a won tackle by the home side is applauded", 0, TackleResult::Won, TackledBall::Untouched, false,
     CrowdReaction::Tackle},
    {"a won tackle by the away side is booed", 1, TackleResult::Won, TackledBall::Untouched, false,
     CrowdReaction::Boos},
    {"a severe tackle by the away side is booed", 1, TackleResult::Severe, TackledBall::Won, false,
     CrowdReaction::Boos},
};

TEST_F(OpenPlay, LetsTheCrowdReactToATackle) {
    for (const TackleCrowdCase& c : kTackleCrowd) {
        SCOPED_TRACE(c.name);
        hear();
        const MatchPlayer& tackler = standing(c.tacklerTeam, 6, 0, 0);
        // The target is an outfield player of the other side, number 7, because a tackle on the
        // keeper follows a rule of its own.
        const MatchPlayer& target = standing(1 - c.tacklerTeam, 7, 20, 0);
        tackle(tackler, &target, {.result = c.result, .ball = c.ball, .flagB = c.flagB});
        if (c.reaction) {
            EXPECT_EQ(captured.reactions, std::vector<CrowdReaction>{*c.reaction});
        } else {
            EXPECT_TRUE(captured.reactions.empty());
        }
    }
}

TEST_F(OpenPlay, BoosATackleOnTheKeeper) {
    const MatchPlayer& tackler = standing(0, 9, 0, 0);
    // Number 0 is the keeper. The tackler is from the home side and earns no card, and a plain
    // miss on an outfield player draws no reaction, so the boos can come only from whom he
    // tackled.
    tackle(tackler, &player(1, 0), {.result = TackleResult::Missed});
    EXPECT_EQ(captured.reactions, std::vector<CrowdReaction>{CrowdReaction::Boos});
}

// With a card the crowd jeers on a draw above 3 of ten, and boos otherwise: the first draw of the tackle.
TEST_F(OpenPlay, JeersOrBoosACardByTheDraw) {
    int jeered = 0;
    int booed = 0;
    for (const uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        hear();
        const MatchPlayer& tackler = standing(0, 6, 0, 0);
        const MatchPlayer& target = standing(1, 7, 20, 0);
        srnd(seed);
        // Works out the expected answer from the same generator: of the remainders 0 to 9, the six
        // from 4 to 9 mean jeers and the four from 0 to 3 mean boos.
        const bool jeers = rnd() % 10 > 3;
        // Seeding again rewinds the generator, so that the tackle's first draw repeats the one
        // just used for the prediction. A new draw placed earlier in the tackle code would shift
        // the sequence and break this test.
        srnd(seed);
        tackle(tackler, &target, {.result = TackleResult::Won, .card = TacklePenalty::Foul});
        // Stops the test before front() is called on an empty vector, which would be undefined
        // behaviour.
        ASSERT_FALSE(captured.reactions.empty());
        EXPECT_EQ(captured.reactions.front(), jeers ? CrowdReaction::Jeers : CrowdReaction::Boos);
        ++(jeers ? jeered : booed);
    }
    // Without these two counts the loop could pass with seeds that all fall on one side, leaving
    // the other outcome untested.
    EXPECT_GT(jeered, 0) << "the seeds draw each outcome";
    EXPECT_GT(booed, 0);
}

// A tackle on oneself counts as a won tackle (the crowd applauds the home side's) and is said only through requests
// already made, so nothing is heard.
TEST_F(OpenPlay, TakesATackleOnOneselfAsWonAndSaysNothing) {
    const MatchPlayer& tackler = standing(0, 6, 0, 0);
    // Against another player this report, a miss with note B and the ball untouched, draws no
    // reaction. The applause therefore shows that the reported result was replaced by a won
    // tackle.
    tackle(tackler, &tackler, {.result = TackleResult::Missed, .flagB = true});
    EXPECT_EQ(captured.reactions, std::vector<CrowdReaction>{CrowdReaction::Tackle});
    EXPECT_TRUE(captured.phrases.empty());
}

TEST_F(OpenPlay, CreditsTheTargetWhoKeepsTheBall) {
    struct {
        const char* name;
        int32_t forwardZ;  // of the target, toward the goal his team attacks
        // Change in the target's attack points. Keeping the ball earns him a defence point in both
        // rows, but in his own third it also takes an attack point from him.
        int32_t targetA;
    } cases[] = {
        {"in midfield", 0, 0},
        {"in his defensive third", -1500, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hear();
        const MatchPlayer& target = standing(1, 7, 20, c.forwardZ);
        // The sides attack opposite ends and each place is measured in the player's own direction,
        // so the sign is turned to bring the two together: 1500 behind halfway for the target is
        // 1500 beyond it for the tackler.
        const MatchPlayer& tackler = standing(0, 6, 0, -c.forwardZ);
        ASSERT_EQ(standsInOwnThird(target), c.forwardZ < 0);
        tackle(tackler, &target, {.result = TackleResult::Missed, .ball = TackledBall::Won});
        EXPECT_EQ(pointsOf(target).defence, 1);
        EXPECT_EQ(pointsOf(target).attack, c.targetA);
    }
}

TEST_F(OpenPlay, SaysASevereTackleOnAPlayerWithoutTheBallAndItsFollowUp) {
    // Both lines are expected from the one tackle, in this order and without a tick in between, so
    // the follow-up is not a delayed line.
    hear({1088, 65});
    const MatchPlayer& tackler = standing(0, 6, 0, 0);
    const MatchPlayer& target = standing(1, 7, 20, 0);
    tackle(tackler, &target, {.result = TackleResult::Severe});
    EXPECT_EQ(captured.phrases, (std::vector<int32_t>{1088, 65}));
}

// After a tackle line, tackles are not spoken of again for 420 ticks.
TEST_F(OpenPlay, LeavesTackleLinesAlone420TicksAfterTheLast) {
    hear({7});
    const MatchPlayer& tackler = standing(0, 6, 0, 0);
    const MatchPlayer& target = standing(1, 7, 20, 0);
    const Tackle won{.result = TackleResult::Won};
    tackle(tackler, &target, won);
    ASSERT_EQ(captured.phrases, std::vector<int32_t>{7});
    // The wait is counted from this tick, and the clock is then set to exact distances from it.
    const uint32_t said = matchclock.ticks;
    matchclock.ticks = said + 419;
    tackle(tackler, &target, won);
    EXPECT_EQ(captured.phrases.size(), 1u) << "a tick too soon";
    // The silent attempt at 419 must not start the wait again. If it did, only one tick would have
    // passed by now and the second line would not be heard.
    matchclock.ticks = said + 420;
    tackle(tackler, &target, won);
    EXPECT_EQ(captured.phrases.size(), 2u) << "on time";
}

// A foul is spoken of three seconds later.
TEST_F(OpenPlay, SaysTheFoulThreeSecondsLater) {
    hear({422});
    const MatchPlayer& tackler = standing(0, 6, 0, 0);
    const MatchPlayer& target = standing(1, 7, 20, 0);
    tackle(tackler, &target, {.result = TackleResult::Won, .card = TacklePenalty::Foul});
    EXPECT_TRUE(captured.phrases.empty()) << "at once";
    // Three seconds are 180 ticks, 60 to the second. Stopping at 179 and then adding one pins the
    // delay from both sides.
    ticks(179);
    EXPECT_TRUE(captured.phrases.empty()) << "a tick early";
    ticks(1);
    EXPECT_EQ(captured.phrases, std::vector<int32_t>{422});
}

// A booking or a sending off waits for the restart; the side's fifth card there ends the match's lines.
struct CardCase {
    const char* name;
    TacklePenalty card;
    int32_t cardsBefore;
    bool fifth;
};
constexpr CardCase kCardCases[] = {
    {"a fourth sending off is an ordinary one", TacklePenalty::SendingOff, 3, false},
    {"a fifth sending off ends the match's lines", TacklePenalty::SendingOff, 4, true},
};

TEST_F(OpenPlay, SaysACardAtTheRestartAndTheFifthAsTheLast) {
    for (const CardCase& c : kCardCases) {
        SCOPED_TRACE(c.name);
        hear();
        const MatchPlayer& tackler = standing(0, 6, 0, 0);
        const MatchPlayer& target = standing(1, 7, 20, 0);
        // Sets the side's count as if earlier cards had been shown. The tackle adds its own, so 3
        // becomes 4 and stays ordinary, while 4 becomes 5 and brings the final lines.
        commentary.stats[0].sentOff = c.cardsBefore;
        tackle(tackler, &target, {.result = TackleResult::Won, .card = c.card});
        EXPECT_TRUE(commentary.cardPending);
        EXPECT_TRUE(captured.phrases.empty()) << "nothing until the restart";
        EXPECT_EQ(commentary.stats[0].sentOff, c.cardsBefore + 1);
        later(200);
        COMMENT_cardpending();
        EXPECT_FALSE(commentary.cardPending);
        ASSERT_FALSE(captured.phrases.empty());
        EXPECT_EQ(captured.phrases.front() == 1001, c.fifth);
        EXPECT_EQ(commentary.finalLines, c.fifth);
    }
}

// Passes. The passer strikes from where he stands; the receiver stands along the pitch from him.
class Passes : public OpenPlay {
protected:
    // Stages a pass by team 0's number 6 and hands it to the receiver. The touch and the strike
    // are reported first, since COMMENT_onreceive judges the pass by them. Length is the distance
    // along the pitch between passer and receiver, and the receiver is returned so that his points
    // can be read.
    MatchPlayer& pass(int32_t fromZ, int32_t length, int receiverTeam, int receiverNumber = 8) {
        MatchPlayer& passer = standing(0, 6, 0, fromZ);
        TOUCHLOG_newtouch(passer);
        TOUCHLOG_record(passer, TouchKind::Possession);
        COMMENT_onstrike(passer, StrikeKind::GroundPass);
        MatchPlayer& receiver = player(receiverTeam, receiverNumber);
        // Measured in team 0's direction even when the receiver is an opponent, because the pass
        // is played that way.
        receiver.mover.pos = {0, 0, towardGoal(0, fromZ + length)};
        ball.lastholder = &passer;
        ball.holder = nullptr;
        // A short spell loose, well inside the 60 ticks after which a received ball no longer
        // earns the passer credit.
        commentary.looseTicks = 10;
        // Drops whatever the strike itself set off, so that the tests see only what the reception
        // causes.
        captured = {};
        COMMENT_onreceive(receiver);
        return receiver;
    }
};

TEST_F(Passes, JudgesATeamPassOnlyBeyond128) {
    // At 128 the receiver simply has the ball; at 129 the pass is judged, and a pass whose passer is no longer the
    // last to touch the ball ends there, without a new touch.
    MatchPlayer& near = pass(0, 128, 0);
    EXPECT_TRUE(TOUCHLOG_was(1, &near, {TouchKind::Possession}));

    hear();
    MatchPlayer& passer = standing(0, 6, 0, 0);
    TOUCHLOG_newtouch(passer);
    TOUCHLOG_record(passer, TouchKind::Possession);
    COMMENT_onstrike(passer, StrikeKind::GroundPass);
    MatchPlayer& receiver = player(0, 8);
    receiver.mover.pos = {0, 0, towardGoal(0, 129)};
    // The opponent's touch is what cuts the judgement short. The pass() helper always makes the
    // passer the last holder, so this half of the test has to set up the strike by hand.
    ball.lastholder = &player(1, 5);
    COMMENT_onreceive(receiver);
    EXPECT_FALSE(TOUCHLOG_was(1, &receiver, {TouchKind::Possession}));
}

struct LongPassCase {
    const char* name;
    int32_t length;
    int32_t passerA;
    CrowdReaction reaction;
};
constexpr LongPassCase kLongPasses[] = {
    {"a short pass forward", 300, 1, CrowdReaction::Applause},
    {"a long pass just short of 1440", 1439, 1, CrowdReaction::Applause},
    {"a pass of 1440 is a long ball", 1440, 2, CrowdReaction::LongPass},
};

TEST_F(Passes, RewardsAForwardPassByItsLength) {
    for (const LongPassCase& c : kLongPasses) {
        SCOPED_TRACE(c.name);
        hear();
        MatchPlayer& receiver = pass(-300, c.length, 0);
        // The passes start at -300, so the receivers stand between 0 and 1140. These two checks
        // make sure that neither the defensive third nor the penalty area affects the result,
        // leaving length as the only difference.
        ASSERT_FALSE(standsInOwnThird(receiver));
        ASSERT_FALSE(PITCH_inpenaltyarea(receiver.pos()));
        EXPECT_EQ(pointsOf(player(0, 6)).attack, c.passerA);
        EXPECT_EQ(captured.reactions, std::vector<CrowdReaction>{c.reaction});
    }
}

struct LostPassCase {
    const char* name;
    int32_t length;
    bool wall;
    // The opponent's defence points for winning the ball; the field below it holds the passer's
    // attack points.
    int32_t receiverB;
    int32_t passerA;
};
constexpr LostPassCase kLostPasses[] = {
    {"a pass of 176 to an opponent is not held against anyone", 176, false, 0, 0},
    {"a pass of 177 to an opponent is", 177, false, 2, -1},
    {"a pass into a wall is not", 500, true, 0, 0},
};

TEST_F(Passes, ChargesAPassLostToAnOpponent) {
    for (const LostPassCase& c : kLostPasses) {
        SCOPED_TRACE(c.name);
        hear();
        if (c.wall) {
            // Number 8 is the receiver that pass() picks by default, so the ball goes to a man in
            // the wall. At 500 the pass is far beyond 176 and would otherwise be charged to the
            // passer.
            COMMENT_markwall(&player(1, 8));
        } else {
            // Marking a wall leaves this flag up, so the other rows put it down to be judged as
            // ordinary passes.
            commentary.wallStands = false;
        }
        MatchPlayer& receiver = pass(-300, c.length, 1);
        EXPECT_EQ(pointsOf(receiver).defence, c.receiverB);
        EXPECT_EQ(pointsOf(player(0, 6)).attack, c.passerA);
    }
}

// The set-piece scripts' cues and the restart lines.
TEST_F(OpenPlay, SaysTheScriptsRemarkUnlessTheMissWasJustSaid) {
    struct {
        const char* name;
        void (*cue)();
        int32_t last;
        int32_t line;  // -1: nothing
    } cases[] = {
        {"cue 24 after another line", COMMENT_cue24, 896, 1000},
        {"cue 24 after 897", COMMENT_cue24, 897, -1},
        {"cue 24 after 894", COMMENT_cue24, 894, -1},
        {"cue 25 after another line", COMMENT_cue25, 896, 999},
        {"cue 25 after 893", COMMENT_cue25, 893, -1},
        {"cue 25 after 900", COMMENT_cue25, 900, -1},
        {"cue 25 after 901", COMMENT_cue25, 901, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hear();
        PHRASE_play(line(c.last));
        // Makes sure the earlier line was really spoken. If it had been held back, the rows
        // expecting silence would not be testing the rule about the last line.
        ASSERT_EQ(captured.phrases, std::vector<int32_t>{c.last});
        later();
        captured = {};
        c.cue();
        if (c.line < 0) {
            EXPECT_TRUE(captured.phrases.empty());
        } else {
            EXPECT_EQ(captured.phrases, std::vector<int32_t>{c.line});
        }
    }
}

TEST_F(OpenPlay, RemarksOnALeadFromTheSecondPeriod) {
    struct {
        const char* name;
        uint32_t period;
        bool held;
        std::array<uint32_t, 2> score;
        bool says;
    } cases[] = {
        {"the holder's side leads in the second half", 1, true, {1, 0}, true},
        {"in the first half", 0, true, {1, 0}, false},
        {"the other side leads", 1, true, {0, 1}, false},
        {"level", 1, true, {1, 1}, false},
        {"nobody on the ball", 1, false, {1, 0}, false},
    };
    const std::pair<void (*)(), int32_t> cues[] = {
        {COMMENT_cue26, 346}, {COMMENT_cue27, 1094}, {COMMENT_cue28, 483}, {COMMENT_cue29, 425}};
    for (const auto& c : cases) {
        for (const auto& [cue, expected] : cues) {
            SCOPED_TRACE(testing::Message() << c.name << ", line " << expected);
            listen();
            // Sets the row's own period, which hear() would have fixed at the first half.
            clockAt(c.period, 600);
            matchlog.score = c.score;
            // The holder is from team 0, so the first score is his side's. The remark needs all
            // three conditions together: the second half, a man on the ball and his side ahead.
            ball.holder = c.held ? &player(0, 9) : nullptr;
            later(200);
            captured = {};
            cue();
            if (c.says) {
                EXPECT_EQ(captured.phrases, std::vector<int32_t>{expected});
            } else {
                EXPECT_TRUE(captured.phrases.empty());
            }
        }
    }
}

TEST_F(OpenPlay, SaysTheTakerIsWaitingUnlessAShotWasCommented) {
    const MatchPlayer& taker = standing(0, 6, 0, 0);
    COMMENT_takerdelay(taker);
    EXPECT_EQ(captured.phrases, std::vector<int32_t>{478});
    hear();
    commentary.shotCommented = true;
    COMMENT_takerdelay(taker);
    EXPECT_TRUE(captured.phrases.empty());
}

TEST_F(OpenPlay, LogsTheSetPieceTouches) {
    const MatchPlayer& taker = standing(0, 6, 0, 0);
    // Each call is checked before the next is made, always at position 1 of the touch log, so each
    // new kind has to show there in turn.
    COMMENT_notesetpiece(taker);
    EXPECT_TRUE(TOUCHLOG_was(1, &taker, {TouchKind::SetPiece}));
    COMMENT_notecorner(taker);
    EXPECT_TRUE(TOUCHLOG_was(1, &taker, {TouchKind::Corner}));
    COMMENT_onpenaltykick(taker);
    EXPECT_TRUE(TOUCHLOG_was(1, &taker, {TouchKind::Penalty}));
}

TEST_F(OpenPlay, MarksAWallAfreshAfterItWasCleared) {
    COMMENT_markwall(&player(1, 4));
    COMMENT_markwall(&player(1, 5));
    EXPECT_TRUE(commentary.wallStands);
    EXPECT_TRUE(pointsOf(player(1, 4)).inWall);
    EXPECT_TRUE(pointsOf(player(1, 5)).inWall);
    // Only the flag goes down; the two players keep their inWall marks for now. While it is up,
    // marks add up to one wall, as with numbers 4 and 5. The next mark finds it down, wipes the
    // old wall and starts another.
    commentary.wallStands = false;
    COMMENT_markwall(&player(1, 6));
    EXPECT_FALSE(pointsOf(player(1, 4)).inWall) << "the first mark since the flag was cleared clears the old wall";
    EXPECT_TRUE(pointsOf(player(1, 6)).inWall);
}

}  // namespace

namespace {

// A free kick in the attacking third, far enough from the half-way line (the pitch's length / 6 + 128 = 1072 here),
// is announced as a chance.
TEST_F(OpenPlay, AnnouncesAFreeKickWithinRange) {
    struct {
        const char* name;
        int32_t forwardZ;
        bool says;
    } cases[] = {
        {"a unit beyond the mark", 1073, true},
        {"on the mark", 1072, false},
        {"in midfield", 0, false},
    };
    // The marks in the table hold only for this pitch: its length is 2 * 2832 = 5664, a sixth of
    // that is 944, and 128 more gives 1072. The comparison is strict, so 1072 itself is silent.
    ASSERT_EQ(pitch.halflength, 2832);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hear({11});
        later();
        const MatchPlayer& taker = standing(0, 6, 0, c.forwardZ);
        ball.restartspot = taker.pos();
        ball.position = taker.pos();
        enginestate.playstate = PlayState::FreeKick;
        COMMENT_onfreekick(taker);
        EXPECT_EQ(captured.phrases, c.says ? std::vector<int32_t>{11} : std::vector<int32_t>{});
    }
}

TEST_F(OpenPlay, NotesAnOffsideAgainstThePlayer) {
    hear({970});
    const MatchPlayer& offside = standing(0, 9, 0, 1500);
    COMMENT_onrestarttaker(offside);
    EXPECT_TRUE(TOUCHLOG_was(1, &offside, {TouchKind::Offside}));
    EXPECT_EQ(captured.phrases, std::vector<int32_t>{970});
}

TEST_F(OpenPlay, AnnouncesACornerAndCheersOneKickedOut) {
    const MatchPlayer& taker = standing(0, 6, 1900, 2800);
    enginestate.playstate = PlayState::Corner;
    COMMENT_onrestartsetup(taker);
    EXPECT_EQ(captured.phrases, std::vector<int32_t>{345});
    EXPECT_TRUE(captured.reactions.empty());

    hear();
    // Measured in his own side's direction, -2700 is close to the goal line he defends, the end at
    // which the corner is taken. Only his KickedOut touch separates this half from the first,
    // where the crowd stays silent.
    const MatchPlayer& clearer = standing(1, 4, 0, -2700);
    TOUCHLOG_newtouch(clearer);
    TOUCHLOG_record(clearer, TouchKind::KickedOut);
    enginestate.playstate = PlayState::Corner;
    COMMENT_onrestartsetup(standing(0, 6, 1900, 2800));
    EXPECT_EQ(captured.phrases, std::vector<int32_t>{345});
    EXPECT_EQ(captured.reactions, std::vector<CrowdReaction>{CrowdReaction::Clearance});
}

}  // namespace

namespace {

// A high clearance: team 0's player in his defensive third kicks the ball high across the half-way line. Once the ball
// is further from him than the kick's range (half its power, 1000 here, or 48 less), the clearance is spoken of.
class HighClearance : public OpenPlay {
protected:
    // Stages the kick up to the moment the ball leaves. The striker stands at -1500 and aims 2000
    // upfield, so the ball is meant for 500 beyond halfway, far from the opponents gathered at
    // -2700. Number 0 makes the kicker the keeper, and peak is the height the ball reaches.
    MatchPlayer& clear(int number = 5, int32_t peak = 300) {
        hear({353, 1011});
        later();
        for (int i = 0; i < 11; ++i) {
            player(1, i).mover.pos = {-1900, 0, towardGoal(0, -2700)};  // nobody near where it lands
        }
        MatchPlayer& striker = standing(0, number, 0, -1500);
        // An EXPECT rather than an ASSERT, because Google Test's fatal checks can be used only in
        // functions that return void.
        EXPECT_TRUE(standsInOwnThird(striker));
        TOUCHLOG_newtouch(striker);
        TOUCHLOG_record(striker, TouchKind::Possession);
        striker.pendingstrike.vector = {.length = 2000, .dx = 0, .dz = towardGoal(0, 2000), .angle = 0};
        ball.apexheight = peak;
        ball.position = striker.pos();
        ball.holder = nullptr;
        ball.lastholder = &striker;
        COMMENT_onstrike(striker, StrikeKind::Lofted);
        captured = {};
        return striker;
    }
    // The simulation keeps each player's distance to the ball; here it follows the ball by hand.
    static void ballAt(int32_t forwardZ) {
        ball.position = {0, 100, towardGoal(0, forwardZ)};
        for (int team = 0; team < 2; ++team) {
            for (int i = 0; i < 11; ++i) {
                MatchPlayer& p = player(team, i);
                // Distance over the ground only: the ball's height of 100 is left out. It must be
                // brought up to date before the ticks below, since the clearance is judged by how
                // far the ball is from the striker.
                p.mover.toBall.length = vectorlength(ball.position.x - p.pos().x, ball.position.z - p.pos().z);
            }
        }
        for (int i = 0; i < 4; ++i) {
            matchclock.ticks += 1;
            COMMENT_tick();
        }
    }
};

TEST_F(HighClearance, SpeaksOfItOnceTheBallIsPastItsRange) {
    MatchPlayer& striker = clear();
    // The range is 1000 or 952 by a random draw. The distances 900 and 1100 lie on either side of
    // both, so the test does not depend on the draw.
    ballAt(-1500 + 900);
    EXPECT_TRUE(captured.phrases.empty()) << "still within its range";
    ballAt(-1500 + 1100);
    EXPECT_EQ(captured.phrases, std::vector<int32_t>{353});
    EXPECT_EQ(captured.reactions, std::vector<CrowdReaction>{CrowdReaction::Clearance});
    EXPECT_EQ(pointsOf(striker).defence, 2);
    EXPECT_TRUE(TOUCHLOG_was(1, &striker, {TouchKind::KickedClear}));
}

TEST_F(HighClearance, LetsALowBallGo) {
    // 161 is the greatest peak still too low to count as a high clearance. The ball then passes
    // the range as before, so height alone explains the silence and the missing points.
    MatchPlayer& striker = clear(5, 161);
    ballAt(-1500 + 1100);
    EXPECT_TRUE(captured.phrases.empty());
    EXPECT_EQ(pointsOf(striker).defence, 0);
}

TEST_F(HighClearance, LetsACaughtBallGo) {
    MatchPlayer& striker = clear();
    ball.holder = &player(0, 7);
    ballAt(-1500 + 1100);
    // The ball is loose again and further out than the range, which would be praised if the
    // clearance were still being followed. Being held once has ended it for good, not merely
    // paused it.
    ball.holder = nullptr;
    ballAt(-1500 + 1200);
    EXPECT_TRUE(captured.phrases.empty()) << "done once it was held";
    EXPECT_EQ(pointsOf(striker).defence, 0);
}

TEST_F(HighClearance, SaysTheKeepersLongClearance) {
    // The same kick by number 0 gets the keeper's own line, with the same cheer from the crowd.
    clear(0);
    ballAt(-1500 + 1100);
    EXPECT_EQ(captured.phrases, std::vector<int32_t>{1011});
    EXPECT_EQ(captured.reactions, std::vector<CrowdReaction>{CrowdReaction::Clearance});
}

}  // namespace

namespace {

// A booking is said at the restart, with the follow-up of a fair or harsh decision.
TEST_F(OpenPlay, SaysABookingWithItsDecision) {
    struct {
        const char* name;
        TackleDecision decision;
        std::vector<int32_t> lines;
    } cases[] = {
        {"a lenient booking", TackleDecision::Lenient, {415}},
        {"a fair booking", TackleDecision::Fair, {415, 61}},
        {"a harsh booking", TackleDecision::Harsh, {415, 61}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hear({415, 61});
        const MatchPlayer& tackler = standing(0, 6, 0, 0);
        const MatchPlayer& target = standing(1, 7, 20, 0);
        // Reported call by call because the tackle() helper has no step for the referee's
        // decision, which has to come before COMMENT_tackle closes the report.
        COMMENT_tacklebegin(tackler, &target);
        COMMENT_tackleresult(TackleResult::Won);
        COMMENT_tackledecision(c.decision);
        COMMENT_tackledecision(TackleDecision::Lenient);  // only the first decision counts
        COMMENT_tacklecard(TacklePenalty::Booking);
        COMMENT_tackle();
        EXPECT_TRUE(captured.phrases.empty());
        later(200);
        COMMENT_cardpending();
        EXPECT_EQ(captured.phrases, c.lines);
    }
}

}  // namespace
