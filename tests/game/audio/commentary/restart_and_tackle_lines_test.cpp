// What the commentary says and the crowd does at restarts, the set-piece scripts' cues, passes, tackles and cards,
// worked out by hand from the rules of each trigger.
#include "game/match/rules/foul.h"
#include "tests/game/audio/commentary/heard_triggers.h"

using RestartLines = TriggerTest;

// The slow-restart cues are a remark on a side that wastes time, so only a leading side's player on the ball, and
// only once the first period is over, gets one.
TEST_F(RestartLines, SlowRestartCuesNeedTheLeaderOnTheBallAfterTheFirstPeriod) {
    struct Case {
        const char* name;
        void (*cue)();
        bool holder;
        int32_t ownGoals, theirGoals;
        uint32_t period;
        int32_t line;  // -1 for silence
    };
    const Case cases[] = {
        {"free kick, leader late", COMMENT_cue26, true, 1, 0, 1, 346},
        {"throw-in, leader late", COMMENT_cue27, true, 2, 1, 1, 1094},
        {"goal kick, leader late", COMMENT_cue28, true, 1, 0, 2, 483},
        {"corner, leader late", COMMENT_cue29, true, 1, 0, 1, 425},
        {"first period", COMMENT_cue26, true, 1, 0, 0, -1},
        {"scores level", COMMENT_cue26, true, 1, 1, 1, -1},
        {"holder's side behind", COMMENT_cue27, true, 0, 1, 1, -1},
        {"nobody on the ball", COMMENT_cue28, false, 1, 0, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen();
        ball.holder = nullptr;
        if (c.holder) ball.holder = &player(0, 7);
        matchlog.score[0] = c.ownGoals;
        matchlog.score[1] = c.theirGoals;
        matchclock.periodindex = c.period;
        c.cue();
        if (c.line < 0) {
            EXPECT_TRUE(captured.phrases.empty());
        } else {
            EXPECT_EQ(captured.phrases, std::vector<int32_t>{c.line});
        }
    }
}

// The wasted-chance cues answer a near miss, unless a line on that miss was just said.
TEST_F(RestartLines, WastedChanceCuesStaySilentAfterTheirOwnMissLines) {
    struct Case {
        const char* name;
        void (*cue)();
        int32_t lastLine;
        int32_t line;
    };
    const Case cases[] = {
        {"cue 24 after 897", COMMENT_cue24, 897, -1},   {"cue 24 after 894", COMMENT_cue24, 894, -1},
        {"cue 24 after 893", COMMENT_cue24, 893, 1000}, {"cue 25 after 893", COMMENT_cue25, 893, -1},
        {"cue 25 after 900", COMMENT_cue25, 900, -1},   {"cue 25 after 901", COMMENT_cue25, 901, -1},
        {"cue 25 after 897", COMMENT_cue25, 897, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen();
        PHRASE_play(static_cast<Phrase>(c.lastLine));
        ASSERT_EQ(captured.phrases, std::vector<int32_t>{c.lastLine});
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

TEST_F(RestartLines, TakerDelayIsRemarkedOnlyWhenNoShotWasCommented) {
    for (bool commented : {false, true}) {
        SCOPED_TRACE(commented ? "after a shot line" : "no shot line");
        listen();
        commentary.shotCommented = commented;
        COMMENT_takerdelay(player(0, 0));
        EXPECT_EQ(captured.phrases, commented ? std::vector<int32_t>{} : std::vector<int32_t>{478});
    }
}

// A corner is always announced; the crowd applauds the clearance only when the ball was kicked out.
TEST_F(RestartLines, CornerSetUpCheersAKickedOutBallOnly) {
    struct Case {
        const char* name;
        TouchKind lastTouch;
        bool cheer;
    };
    const Case cases[] = {{"kicked out", TouchKind::KickedOut, true},
                          {"headed out", TouchKind::HeadedOut, false},
                          {"kicked clear", TouchKind::KickedClear, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen();
        TOUCHLOG_record(player(1, 3), c.lastTouch);
        enginestate.playstate = PlayState::Corner;
        COMMENT_onrestartsetup(player(0, 10));
        EXPECT_EQ(captured.phrases, std::vector<int32_t>{345});
        EXPECT_EQ(heardReaction(CrowdReaction::Clearance), c.cheer);
    }
}

// A throw-in deep in the end that the thrower's side attacks (within 80 of the penalty area's front, or beyond it) is
// a deep throw; after a clearance or a ball put out on purpose nothing is said of the throw.
TEST_F(RestartLines, ThrowInIsDeepFromEightyShortOfTheAreaLine) {
    struct Case {
        const char* name;
        int32_t forwardZ;  // 0 for the area line minus 80
        int32_t offset;
        TouchKind before;
        bool deep;
    };
    const Case cases[] = {
        {"at 80 short of the line", 1, 0, TouchKind::Possession, true},
        {"at 81 short of the line", 1, -1, TouchKind::Possession, false},
        {"beyond the line", 1, 200, TouchKind::Possession, true},
        {"same place at the own end", -1, 0, TouchKind::Possession, false},
        {"after a clearance", 1, 0, TouchKind::KickedClear, false},
        {"after a ball kicked out", 1, 0, TouchKind::KickedOut, false},
        {"after a headed clearance", 1, 0, TouchKind::HeadedClear, false},
        {"after a ball headed out", 1, 0, TouchKind::HeadedOut, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen({1092});
        MatchPlayer& thrower = player(0, 2);
        const int32_t depth = c.forwardZ * (pitch.penaltyline - 80 + c.offset);
        const int32_t z = towardGoal(0, depth);
        thrower.mover.pos = {pitch.halfwidth, 0, z};
        ball.restartspot = {pitch.halfwidth, 0, z};
        ball.position = ball.restartspot;
        TOUCHLOG_record(player(1, 4), c.before);
        TOUCHLOG_newtouch(thrower);
        enginestate.playstate = PlayState::ThrowIn;
        COMMENT_onrestartsetup(thrower);
        EXPECT_EQ(heardLine(1092), c.deep);
    }
}

// A free kick in range is spoken of, unless the fouled player has just been the taker of a restart: then that
// restart's own line stands. Only his touch silences it, and only while it is the latest.
TEST_F(RestartLines, AFreeKickIsNotSpokenOfWhileTheFouledPlayerIsStillTheRestartsTaker) {
    struct Case {
        const char* name;
        bool fouled;      // someone was fouled, team 0's number 7
        int toucher;      // team 0's player who touched last
        TouchKind touch;  // of that touch
        bool spoken;
    };
    const Case cases[] = {
        {"fouled player's touch as a restart's taker", true, 7, TouchKind::Offside, false},
        {"fouled player's touch of the ball", true, 7, TouchKind::Possession, true},
        {"a team-mate's touch as a restart's taker", true, 4, TouchKind::Offside, true},
        {"nobody fouled, a restart taker's touch", false, 4, TouchKind::Offside, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen();
        MatchPlayer& taker = standing(0, 9, 0, pitch.length / 6 + 128 + 200);
        ball.position = taker.pos();
        foulrecord.kind = FoulKind::Plain;
        foulrecord.victim = c.fouled ? &player(0, 7) : nullptr;
        TOUCHLOG_record(player(0, c.toucher), c.touch);
        COMMENT_onfreekick(taker);
        EXPECT_EQ(captured.phrases, c.spoken ? std::vector<int32_t>{11} : std::vector<int32_t>{});
    }
}

TEST_F(RestartLines, SetPieceTouchesAreLogged) {
    listen();
    COMMENT_notesetpiece(player(0, 6));
    EXPECT_TRUE(TOUCHLOG_was(1, &player(0, 6), {TouchKind::SetPiece}));
    COMMENT_notecorner(player(0, 7));
    EXPECT_TRUE(TOUCHLOG_was(1, &player(0, 7), {TouchKind::Corner}));
    COMMENT_onpenaltykick(player(1, 9));
    EXPECT_TRUE(TOUCHLOG_was(1, &player(1, 9), {TouchKind::Penalty}));
}

// A penalty kick is announced only when the foul before it gave one.
TEST_F(RestartLines, APenaltyKickIsAnnouncedAfterAPenaltyFoul) {
    for (bool given : {false, true}) {
        SCOPED_TRACE(given ? "penalty given" : "no penalty given");
        listen();
        foulrecord.penalty = given;
        COMMENT_onpenaltykick(player(1, 9));
        EXPECT_EQ(captured.phrases, given ? std::vector<int32_t>{410} : std::vector<int32_t>{});
    }
}

// The wall marks are cleared for both sides at the first mark after the wall was put away, and kept while it stands.
TEST_F(RestartLines, AWallClearsTheOldMarksOnce) {
    listen();
    auto marked = [](int team, int number) { return pointsOf(player(team, number)).inWall; };
    COMMENT_markwall(&player(1, 5));
    commentary.wallStands = false;
    COMMENT_markwall(&player(0, 3));
    EXPECT_FALSE(marked(1, 5));
    EXPECT_TRUE(marked(0, 3));
    EXPECT_TRUE(commentary.wallStands);
    COMMENT_markwall(&player(0, 4));
    EXPECT_TRUE(marked(0, 3));
    EXPECT_TRUE(marked(0, 4));
}

TEST_F(RestartLines, AStrikeStartsAFreshShotRecord) {
    listen();
    commentary.shotCommented = true;
    commentary.keeperHolds = true;
    COMMENT_onstrike(player(0, 9), StrikeKind::Shot);
    MatchPlayer& second = standing(1, 8, 40, 300);
    COMMENT_onstrike(second, StrikeKind::Shot);
    EXPECT_FALSE(commentary.shotCommented);
    EXPECT_FALSE(commentary.keeperHolds);
    EXPECT_EQ(commentary.strike.striker, &second);
    EXPECT_EQ(commentary.strike.previousStriker, &player(0, 9));
    EXPECT_EQ(commentary.strike.from, second.pos());
    EXPECT_EQ(commentary.strike.kind, StrikeKind::Shot);
}

// A set-piece pass between team-mates is applauded once it is longer than 128; a pass of 128 counts as a touch only.
// Past 128 it earns its point twice: once as a set piece, and again as the plain pass that it also is.
TEST_F(RestartLines, ASetPiecePassIsJudgedFrom129) {
    for (int32_t length : {128, 129}) {
        SCOPED_TRACE(length);
        listen();
        MatchPlayer& passer = standing(0, 6, 100, -200);
        MatchPlayer& receiver = standing(0, 7, 100, -200 + length);
        TOUCHLOG_record(passer, TouchKind::SetPiece);
        COMMENT_onstrike(passer, StrikeKind::GroundPass);
        ball.lastholder = &passer;
        ball.position = receiver.pos();
        enginestate.playstate = PlayState::InPlay;
        commentary.looseTicks = 0;
        commentary.shotInFlight = false;
        const int32_t before = pointsOf(passer).attack;
        COMMENT_onreceive(receiver);
        EXPECT_EQ(heardReaction(CrowdReaction::Applause), length == 129);
        EXPECT_EQ(pointsOf(passer).attack - before, length == 129 ? 2 : 0);
        EXPECT_TRUE(TOUCHLOG_was(1, &receiver, {TouchKind::Possession}));
    }
}

namespace {

struct TackleCase {
    const char* name;
    int tacklerTeam;
    bool keeperTarget;
    TackleResult result;
    TackledBall ball;
    TacklePenalty card = TacklePenalty::None;
    TackleDecision decision = TackleDecision::None;
    bool fromBehind = false;
    bool bodyHit = false;
};

// A tackle as the simulation reports it: the tackler of one team on a player of the other.
void reportTackle(MatchPlayer& tackler, MatchPlayer* target, const TackleCase& c) {
    COMMENT_tacklebegin(tackler, target);
    COMMENT_tackleresult(c.result);
    if (c.fromBehind) COMMENT_tacklenoteA();
    if (c.bodyHit) COMMENT_tacklenoteB();
    COMMENT_tackleballstate(c.ball);
    COMMENT_tackledecision(c.decision);
    COMMENT_tacklecard(c.card);
    COMMENT_tackle();
}

}  // namespace

using TackleLines = TriggerTest;

TEST_F(TackleLines, CrowdTakesATackleByHowItWentAndWhoMadeIt) {
    const TackleCase cases[] = {
        {"touched and won the ball", 0, false, TackleResult::Touched, TackledBall::Won},
        {"body hit knocks it loose", 0, false, TackleResult::Missed, TackledBall::KnockedLoose, {}, {}, false, true},
        {"touched and knocked loose", 0, false, TackleResult::Touched, TackledBall::KnockedLoose},
        {"body hit, ball untouched", 0, false, TackleResult::Touched, TackledBall::Untouched, {}, {}, false, true},
        {"home side takes the man", 0, false, TackleResult::Won, TackledBall::Untouched},
        {"away side takes the man", 1, false, TackleResult::Won, TackledBall::Untouched},
        {"on the keeper", 0, true, TackleResult::Touched, TackledBall::Untouched},
    };
    const std::vector<CrowdReaction> expected[] = {
        {CrowdReaction::Tackle}, {CrowdReaction::Tackle}, {}, {}, {CrowdReaction::Tackle},
        {CrowdReaction::Boos},   {CrowdReaction::Boos}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const TackleCase& c = cases[i];
        SCOPED_TRACE(c.name);
        listen({9999});
        MatchPlayer& tackler = standing(c.tacklerTeam, 4, 0, -100);
        MatchPlayer& target = standing(1 - c.tacklerTeam, c.keeperTarget ? 0 : 9, 0, 100);
        reportTackle(tackler, &target, c);
        EXPECT_EQ(captured.reactions, expected[i]);
    }
}

// A card makes the crowd jeer or boo, by a draw: over many draws both are heard and nothing else.
TEST_F(TackleLines, ACardIsJeeredOrBooed) {
    std::set<CrowdReaction> heard;
    for (uint32_t seed = 0; seed < 20; ++seed) {
        listen({9999});
        srnd(seed * 2654435761u);
        reportTackle(standing(0, 4, 0, -100), &standing(1, 9, 0, 100),
                     {"booking", 0, false, TackleResult::Won, TackledBall::Untouched, TacklePenalty::Booking});
        ASSERT_EQ(captured.reactions.size(), 1u);
        heard.insert(captured.reactions[0]);
    }
    EXPECT_EQ(heard, (std::set<CrowdReaction>{CrowdReaction::Jeers, CrowdReaction::Boos}));
}

TEST_F(TackleLines, TacklerLosesPointsByTheCard) {
    struct Case {
        const char* name;
        TacklePenalty card;
        bool alreadyBooked;
        int32_t points;
        bool penalty = false;
    };
    const Case cases[] = {{"foul", TacklePenalty::Foul, false, -4},
                          {"foul that gives a penalty", TacklePenalty::Foul, false, -25, true},
                          {"booking", TacklePenalty::Booking, false, -8},
                          {"second booking", TacklePenalty::Booking, true, -25},
                          {"sending off", TacklePenalty::SendingOff, false, -50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen({9999});
        foulrecord.penalty = c.penalty;
        MatchPlayer& tackler = standing(0, 4, 0, -100);
        if (c.alreadyBooked) tackler.attributes->attrflags.set(AttrFlag::Booked);
        const int32_t before = pointsOf(tackler).defence;
        reportTackle(tackler, &standing(1, 9, 0, 100),
                     {c.name, 0, false, TackleResult::Won, TackledBall::Untouched, c.card});
        EXPECT_EQ(pointsOf(tackler).defence - before, c.points);
        EXPECT_EQ(commentary.cardPending, c.card != TacklePenalty::Foul);
        tackler.attributes->attrflags.clear(AttrFlag::Booked);
    }
}

// Each line is the only one recorded, so it is heard exactly when the tackle asks for it.
TEST_F(TackleLines, ATackleWithoutACardAsksForTheLineOfItsOutcome) {
    struct Case {
        TackleCase tackle;
        int32_t tacklerForwardZ;
        int32_t line;
        bool heard;
    };
    const Case cases[] = {
        {{"won the ball in his own third", 0, false, TackleResult::Touched, TackledBall::Won}, -2800, 357, true},
        {{"won the ball up the pitch", 0, false, TackleResult::Touched, TackledBall::Won}, 0, 357, false},
        {{"hard, ball knocked loose", 0, false, TackleResult::Won, TackledBall::KnockedLoose}, 0, 64, true},
        {{"hard, ball untouched", 0, false, TackleResult::Won, TackledBall::Untouched}, 0, 413, true},
        {{"hard, ball untouched, other line", 0, false, TackleResult::Won, TackledBall::Untouched}, 0, 7, true},
        {{"soft, ball untouched", 0, false, TackleResult::Touched, TackledBall::Untouched}, 0, 413, false},
        {{"missed, ball loose, own third", 0, false, TackleResult::Missed, TackledBall::KnockedLoose},
         -2800,
         355,
         true},
        {{"missed, ball loose, up the pitch", 0, false, TackleResult::Missed, TackledBall::KnockedLoose},
         0,
         355,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tackle.name);
        listen({c.line});
        MatchPlayer& tackler = standing(0, 4, 0, c.tacklerForwardZ);
        reportTackle(tackler, &standing(1, 9, 0, c.tacklerForwardZ + 100), c.tackle);
        EXPECT_EQ(heardLine(c.line), c.heard);
    }
}

// Tackle lines are spaced: none within 420 ticks of the last.
TEST_F(TackleLines, TackleLinesKeep420TicksApart) {
    for (uint32_t gap : {419u, 420u}) {
        SCOPED_TRACE(gap);
        listen({7});
        const TackleCase hard{"hard", 0, false, TackleResult::Won, TackledBall::Untouched};
        reportTackle(standing(0, 4, 0, 0), &standing(1, 9, 0, 100), hard);
        ASSERT_EQ(captured.phrases, std::vector<int32_t>{7});
        matchclock.ticks += gap;
        reportTackle(standing(0, 5, 0, 0), &standing(1, 8, 0, 100), hard);
        EXPECT_EQ(captured.phrases.size(), gap >= 420 ? 2u : 1u);
    }
}

// The foul is spoken three seconds after it, as the referee's whistle has gone.
TEST_F(TackleLines, AFoulIsSpoken180TicksLater) {
    struct Case {
        const char* name;
        int32_t targetForwardZ;
        bool fromBehind;
        TackleResult result;
        int32_t line;
        bool heard;
        bool penalty = false;
    };
    listen();  // the pitch is measured as a match starts, and the marks below are taken from it
    const int32_t deep = pitch.length / 6 + 129;
    const int32_t shallow = pitch.length / 6 + 128;
    const Case cases[] = {
        {"plain foul", -500, false, TackleResult::Touched, 422, true},
        {"foul in a dangerous place", deep, false, TackleResult::Touched, 423, true},
        {"foul 128 past the third's line", shallow, false, TackleResult::Touched, 423, false},
        {"as deep, in the target's own end", -deep, false, TackleResult::Touched, 423, false},
        {"hard foul from behind", -500, true, TackleResult::Won, 1084, true},
        {"soft foul from behind", -500, true, TackleResult::Touched, 1084, false},
        {"penalty given", deep, false, TackleResult::Touched, 409, true, true},
        {"no foul line for a penalty", deep, false, TackleResult::Touched, 422, false, true},
        {"no dangerous place for a penalty", deep, false, TackleResult::Touched, 423, false, true},
        {"hard penalty foul from behind", deep, true, TackleResult::Won, 1085, true, true},
        {"soft penalty foul from behind", deep, true, TackleResult::Touched, 1085, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen({c.line, 424});
        MatchPlayer& target = standing(1, 9, 0, c.targetForwardZ);
        ball.position = target.pos();
        ball.restartspot = target.pos();
        // The rules keep the place of the foul, where its victim stood, and whether it gives a penalty.
        foulrecord.position = target.pos();
        foulrecord.penalty = c.penalty;
        MatchPlayer& tackler = player(0, 4);
        tackler.mover.pos = target.pos();
        reportTackle(tackler, &target,
                     {c.name, 0, false, c.result, TackledBall::Untouched, TacklePenalty::Foul, {}, c.fromBehind});
        const uint32_t fouledAt = matchclock.ticks;
        EXPECT_TRUE(captured.phrases.empty());
        while (matchclock.ticks < fouledAt + 179) {
            ++matchclock.ticks;
            COMMENT_tick();
        }
        EXPECT_TRUE(captured.phrases.empty()) << "before three seconds";
        for (int step = 0; step < 2; ++step) {
            ++matchclock.ticks;
            COMMENT_tick();
        }
        EXPECT_EQ(heardLine(c.line), c.heard);
    }
}

// The card's line: a booking, with its remark when the referee was fair or harsh.
TEST_F(TackleLines, ABookingIsAnnouncedWithItsRemarkForAFairDecision) {
    struct Case {
        TackleDecision decision;
        std::vector<int32_t> lines;
    };
    const Case cases[] = {
        {TackleDecision::Lenient, {415}}, {TackleDecision::Fair, {415, 61}}, {TackleDecision::Harsh, {415, 61}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.decision));
        listen({415, 61});
        reportTackle(
            standing(0, 4, 0, 0), &standing(1, 9, 0, 100),
            {"booking", 0, false, TackleResult::Won, TackledBall::Untouched, TacklePenalty::Booking, c.decision});
        EXPECT_TRUE(captured.phrases.empty()) << "the card waits for its cue";
        COMMENT_card();
        EXPECT_EQ(captured.phrases, c.lines);
        EXPECT_FALSE(commentary.cardPending);
    }
}

// A side whose fifth player is sent off has no match left: the abandonment is said and the match's lines end. First
// bookings do not count toward the five; second bookings and sendings off do, each side's its own.
TEST_F(TackleLines, TheFifthDismissalOfASideAbandonsTheMatch) {
    struct Case {
        const char* name;
        bool earlierAreFirstBookings;
        TacklePenalty fifth;
        bool abandoned;
        int earlierTeam = 0;
    };
    const Case cases[] = {{"five sendings off", false, TacklePenalty::SendingOff, true},
                          {"four sendings off and a second booking", false, TacklePenalty::Booking, true},
                          {"four first bookings and a sending off", true, TacklePenalty::SendingOff, false},
                          {"four sendings off of the other side", false, TacklePenalty::SendingOff, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen();
        for (int n = 0; n < 5; ++n) {
            const bool earlier = n < 4;
            const int team = earlier ? c.earlierTeam : 0;
            MatchPlayer& tackler = standing(team, 2 + n, 0, 0);
            const TacklePenalty card =
                earlier ? (c.earlierAreFirstBookings ? TacklePenalty::Booking : TacklePenalty::SendingOff) : c.fifth;
            if (!earlier && card == TacklePenalty::Booking) tackler.attributes->attrflags.set(AttrFlag::Booked);
            reportTackle(tackler, &standing(1 - team, 9, 0, 100),
                         {"card", team, false, TackleResult::Won, TackledBall::Untouched, card});
            COMMENT_card();
            tackler.attributes->attrflags.clear(AttrFlag::Booked);
            if (earlier) {
                EXPECT_FALSE(heardLine(1001)) << "after card " << n + 1;
            }
            later();
        }
        EXPECT_EQ(heardLine(1001), c.abandoned);
        EXPECT_EQ(commentary.finalLines, c.abandoned);
    }
}
