// What the commentary says of open play: free kicks, a keeper's long kick, clearances, passes and balls won, heard
// through hooks.

#include <set>

#include "game/match/ai/team_frame.h"
#include "game/match/rules/foul.h"
#include "tests/game/audio/commentary/listening.h"

namespace {

class OpenPlay : public CommentaryMatch {
protected:
    OpenPlay() { matchsettings.commentaryVariants = {false, false}; }

    static MatchPlayer& keeper() { return player(0, 0); }
    static MatchPlayer& defender() { return player(0, 4); }
};

// A keeper's kick is remarked on a second after it only when it is long and goes upfield; the huge one reaches well
// beyond the halfway line, and the plain line is not said straight after the taker was told to hurry. Each line is
// said on a chance, so over some seeds every line on offer is heard.
TEST_F(OpenPlay, AKeepersLongKickIsRemarkedOnByHowFarItGoes) {
    listenToOpenPlay();
    const int32_t halfway = pitch.halflength;
    struct Row {
        const char* name;
        int32_t length;
        int32_t upfield;
        bool hurried;
        bool byTheKeeper;
        std::vector<int32_t> lines;
    };
    const Row rows[] = {
        {"not long enough", 960, 960, false, true, {}},
        {"long", 961, 961, false, true, {479}},
        {"backwards", 3000, -3000, false, true, {}},
        {"by someone else", 3000, 3000, false, false, {}},
        {"to just beyond halfway", halfway + 96, halfway + 96, true, true, {}},
        {"to well beyond halfway", halfway + 97, halfway + 97, true, true, {480}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::set<int32_t> lines = linesOverSeeds([&] {
            if (row.hurried) COMMENT_takerdelay(keeper());
            matchclock.ticks += kLongAfterTheLastLine;
            heard = {};
            keeper().pendingstrike.vector = {row.length, 0, row.upfield * keeper().team->forward()};
            ball.lastholder = row.byTheKeeper ? &keeper() : &defender();
            TOUCHLOG_record(keeper(), TouchKind::GoalKick);
            COMMENT_onstrike(keeper(), StrikeKind::GroundPass);
            ASSERT_FALSE(commentary.timers.empty());
            EXPECT_EQ(commentary.timers.back().delay, 60u);
            EXPECT_TRUE(commentary.timers.back().callback());
        });
        EXPECT_EQ(lines, std::set<int32_t>(row.lines.begin(), row.lines.end()));
    }
}

// A clearance into touch is good defending too when it ends a run that began less than 90 ticks before. Which of the
// lines on offer is said is chosen, so over some seeds the remark is heard.
TEST_F(OpenPlay, AClearanceThatStopsARunIsGoodDefending) {
    for (const auto& [since, remarked] : {std::pair(89u, true), std::pair(90u, false)}) {
        SCOPED_TRACE(since);
        const std::set<int32_t> lines = linesOverSeeds([&] {
            MatchPlayer& runner = player(1, 9);
            defender().mover.pos = {0, 0, -pitch.halflength / 2 * defender().team->forward()};
            TOUCHLOG_record(runner, TouchKind::Run);
            TOUCHLOG_newtouch(defender());
            ball.possessiontime = matchclock.ticks - since;
            defender().pendingstrike.vector = {1000, pitch.halfwidth * 2, 0};
            ball.holder = nullptr;
            ball.lastholder = &defender();
            COMMENT_onstrike(defender(), StrikeKind::GroundPass);
            ASSERT_TRUE(commentary.delayed.callback);
            ball.position.x = pitch.halfwidth;
            EXPECT_FALSE(commentary.delayed.callback()) << "still on the line";
            ball.position.x = pitch.halfwidth + 1;
            EXPECT_TRUE(commentary.delayed.callback());
            ASSERT_FALSE(heard.phrases.empty());
        });
        EXPECT_EQ(lines.contains(static_cast<int32_t>(Phrase::GoodDefending)), remarked);
    }
}

// A clearance toward the touchline is praised once the ball has gone out, or once a long enough flight is predicted to
// take it out.
TEST_F(OpenPlay, AClearanceIntoTouchIsPraisedOnceTheBallIsOut) {
    struct Row {
        const char* name;
        int32_t across;  // beyond the touchline
        int32_t flight;
        bool predictedOut;
        bool out;
    };
    const Row rows[] = {
        {"on the line", 0, 0, false, false},
        {"over the line", 1, 0, false, true},
        {"predicted out", 0, 240, true, true},
        {"predicted out, too soon to tell", 0, 239, true, false},
        {"a long flight that stays in", 0, 240, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        defender().mover.pos = {0, 0, -pitch.halflength / 2 * defender().team->forward()};
        defender().pendingstrike.vector = {1000, pitch.halfwidth * 2, 0};
        ball.holder = nullptr;
        ball.lastholder = &defender();
        COMMENT_onstrike(defender(), StrikeKind::GroundPass);
        ASSERT_TRUE(commentary.delayed.callback);
        ball.position.x = pitch.halfwidth + row.across;
        ball.landdistance = row.flight;
        ball.path.step = 10;
        ball.path.marks.leftPitch = row.predictedOut ? ball.nowstep + 5 : kNoStep;
        EXPECT_EQ(commentary.delayed.callback(), row.out);
        EXPECT_EQ(pointsOf(defender()).defence, row.out ? 2 : 0);
    }
}

// A high ball upfield out of defence is praised once it has gone as far as it was struck to, if it falls where no
// opponent waits; a keeper's is cheered unless it was his goal kick or a ball from his hands.
TEST_F(OpenPlay, AHighClearanceIsPraisedWhereItFalls) {
    struct Row {
        const char* name;
        bool byTheKeeper;
        TouchKind touch;
        int32_t peak;
        int32_t gone;         // of the range
        int32_t opponentOff;  // from the aim, or 0 for none near
        std::set<int32_t> lines;
        bool done;
    };
    const Row rows[] = {
        {"into space", false, TouchKind::Possession, 162, 1, 0, {353}, true},
        {"to an opponent", false, TouchKind::Possession, 162, 1, 71, {}, true},
        {"past an opponent", false, TouchKind::Possession, 162, 1, 72, {353}, true},
        {"not high enough", false, TouchKind::Possession, 161, 1, 0, {}, true},
        {"still going", false, TouchKind::Possession, 162, 0, 0, {}, false},
        {"by the keeper", true, TouchKind::Possession, 162, 1, 0, {1011}, true},
        {"a goal kick", true, TouchKind::GoalKick, 162, 1, 0, {}, true},
        {"from the keeper's hands", true, TouchKind::KeeperDistribution, 162, 1, 0, {}, true},
    };
    std::set<int32_t> ranges;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::set<int32_t> lines = linesOverSeeds([&] {
            MatchPlayer& kicker = row.byTheKeeper ? keeper() : defender();
            const int32_t forward = kicker.team->forward();
            kicker.mover.pos = {0, 0, -(pitch.halflength - (row.byTheKeeper ? 100 : 900)) * forward};
            kicker.pendingstrike.vector = {3000, 1000, 2800 * forward};
            const Vec3 aim = kicker.pos() + Vec3{1000, 0, 2800 * forward};
            for (MatchPlayer* rival : kicker.team->opponents->onPitch()) rival->mover.pos = {-2000, 0, aim.z};
            if (row.opponentOff) player(1, 5).mover.pos = aim + Vec3{row.opponentOff, 0, -row.opponentOff};
            TOUCHLOG_record(kicker, TouchKind::Possession);
            ball.holder = nullptr;
            COMMENT_onstrike(kicker, StrikeKind::GroundPass);
            ASSERT_TRUE(commentary.delayed.callback);
            TOUCHLOG_record(kicker, row.touch);  // as the simulation marks the kick
            ball.apexheight = row.peak;
            kicker.mover.toBall.length = commentary.strike.range + row.gone;
            ranges.insert(commentary.strike.range);
            EXPECT_EQ(commentary.delayed.callback(), row.done);
            const bool praised = !heard.phrases.empty() && !row.byTheKeeper;
            EXPECT_EQ(pointsOf(kicker).defence, praised ? 2 : 0);
            if (!heard.phrases.empty()) {
                EXPECT_EQ(heard.reactions, std::vector{CrowdReaction::Clearance});
            }
        });
        EXPECT_EQ(lines, row.lines);
    }
    EXPECT_EQ(ranges, (std::set<int32_t>{1500 - 48, 1500})) << "half the strike, less 48 on an even draw";
}

// A header clear out of defence is praised once it has gone as far as it was struck to, if it falls where no opponent
// waits within 72 either way; one that falls to an opponent is let go unpraised.
TEST_F(OpenPlay, AHeadedClearanceIsPraisedWhereItFalls) {
    struct Row {
        const char* name;
        int32_t gone;         // of the range
        int32_t opponentOff;  // from the aim, or 0 for none near
        bool praised;
        bool done;
    };
    const Row rows[] = {
        {"into space", 1, 0, true, true},
        {"to an opponent", 1, 71, false, true},
        {"past an opponent", 1, 72, true, true},
        {"still going", 0, 0, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        const int32_t forward = defender().team->forward();
        defender().mover.pos = {0, 0, -(pitch.halflength - 900) * forward};
        defender().pendingstrike.vector = {3000, 1000, 2800 * forward};
        const Vec3 aim = defender().pos() + Vec3{1000, 0, 2800 * forward};
        for (MatchPlayer* rival : defender().team->opponents->onPitch()) rival->mover.pos = {-2000, 0, aim.z};
        if (row.opponentOff) player(1, 5).mover.pos = aim + Vec3{row.opponentOff, 0, -row.opponentOff};
        ball.holder = nullptr;
        COMMENT_onstrike(defender(), StrikeKind::Header);
        ASSERT_TRUE(commentary.delayed.callback);
        defender().mover.toBall.length = commentary.strike.range + row.gone;
        EXPECT_EQ(commentary.delayed.callback(), row.done);
        EXPECT_EQ(pointsOf(defender()).defence, row.praised ? 2 : 0);
        EXPECT_EQ(heard.phrases,
                  row.praised ? std::vector{static_cast<int32_t>(Phrase::HeadedClear)} : std::vector<int32_t>{});
    }
}

// A header that carries a team-mate's ball on, well up the pitch from outside the area, is watched as a flick-on; it
// earns its header a point, and a line outside the attacking third.
TEST_F(OpenPlay, AHeaderOnFromATeamMateIsAFlickOn) {
    struct Row {
        const char* name;
        int32_t fromSide;
        int32_t upfield;
        bool watched;
    };
    for (const Row row : {Row{"from a team-mate", 0, 241, true}, Row{"from an opponent", 1, 1000, false},
                          Row{"not far enough", 0, 240, false}}) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        MatchPlayer& header = player(0, 8);
        header.mover.pos = {0, 0, 0};
        commentary.strike.striker = &player(row.fromSide, 6);
        header.pendingstrike.vector = {row.upfield, 0, row.upfield * header.team->forward()};
        COMMENT_onstrike(header, StrikeKind::Header);
        EXPECT_TRUE(TOUCHLOG_was(1, &header, {TouchKind::HeadedOn}));
        ASSERT_EQ(commentary.delayed.callback != nullptr, row.watched);
        if (!row.watched) continue;
        ball.holder = nullptr;
        EXPECT_TRUE(commentary.delayed.callback());
        EXPECT_EQ(pointsOf(header).attack, 1);
        EXPECT_EQ(heard.phrases, std::vector{static_cast<int32_t>(Phrase::FlickedOn)});
    }
}

// A pass from midfield to a team-mate is judged by what it was: a back-heel, a ball from a corner, or a long ball
// forward, which earns twice.
TEST_F(OpenPlay, APassToATeamMateIsJudgedByWhatItWas) {
    struct Row {
        const char* name;
        StrikeKind kind;
        bool fromACorner;
        int32_t forward;
        int32_t credit;
        Phrase line;
        bool kickedLoose = false;
        int32_t looseTicks = 0;
    };
    const Row rows[] = {
        {"a back-heel", StrikeKind::BackHeel, false, 300, 1, Phrase::BackHeel},
        {"a short pass", StrikeKind::GroundPass, false, 300, 1, Phrase::None},
        {"forward but no longer than 320", StrikeKind::GroundPass, false, 320, 1, Phrase::None},
        {"forward and just longer than 320", StrikeKind::GroundPass, false, 321, 1, Phrase::ForwardPass},
        {"forward", StrikeKind::GroundPass, false, 1439, 1, Phrase::ForwardPass},
        {"long forward", StrikeKind::GroundPass, false, 1440, 2, Phrase::LongPass},
        {"long from a corner", StrikeKind::GroundPass, true, 1440, 1, Phrase::None},
        {"a loose kick", StrikeKind::GroundPass, false, 1440, 0, Phrase::None, true},
        {"loose too long", StrikeKind::GroundPass, false, 1440, 0, Phrase::None, false, 61},
        {"loose a moment", StrikeKind::GroundPass, false, 1440, 2, Phrase::LongPass, false, 60},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::set<int32_t> lines = linesOverSeeds([&] {
            MatchPlayer& passer = player(0, 6);
            MatchPlayer& receiver = player(0, 7);
            passer.mover.pos = {-1500, 0, 0};
            receiver.mover.pos = {-1500, 0, row.forward * passer.team->forward()};
            TOUCHLOG_record(passer, row.fromACorner ? TouchKind::Corner : TouchKind::Possession);
            ball.lastholder = &passer;
            commentary.strike = {.striker = &passer, .from = passer.pos(), .kind = row.kind};
            commentary.shotInFlight = row.kickedLoose;
            commentary.looseTicks = row.looseTicks;
            COMMENT_onreceive(receiver);
            ASSERT_EQ(pointsOf(passer).attack, row.credit);
            EXPECT_TRUE(TOUCHLOG_was(1, &receiver, {TouchKind::Possession}));
        });
        EXPECT_EQ(lines, row.line == Phrase::None ? std::set<int32_t>{} : std::set{static_cast<int32_t>(row.line)});
    }
}

// A keeper's pass taken by a team-mate in the half that his side attacks is applauded; one taken in their own half, or
// by an opponent, is not.
TEST_F(OpenPlay, AKeepersPassToATeamMateUpfieldIsApplauded) {
    const struct {
        const char* name;
        int32_t side;     // of the receiver
        int32_t forward;  // of the receiver, toward the goal that the keeper's side attacks
        bool applause;
    } rows[] = {
        {"a team-mate in the attacking half", 0, 400, true},
        {"a team-mate in their own half", 0, -400, false},
        {"an opponent in that half", 1, 400, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        MatchPlayer& receiver = player(row.side, 6);
        receiver.mover.pos = {0, 0, row.forward * keeper().team->forward()};
        TOUCHLOG_record(keeper(), TouchKind::Possession);
        ball.lastholder = &keeper();
        commentary.strike = {.striker = &keeper(), .from = keeper().pos(), .kind = StrikeKind::Lofted};
        heard.reactions.clear();
        COMMENT_onreceive(receiver);
        EXPECT_EQ(std::ranges::count(heard.reactions, CrowdReaction::Applause), row.applause ? 1 : 0);
    }
}

// A pass that an opponent takes costs the passer once it has gone further than 176.
TEST_F(OpenPlay, APassLostToAnOpponentCountsFromJustBeyondTheShortest) {
    for (const auto& [length, cost] : {std::pair{176, 0}, {177, -1}}) {
        SCOPED_TRACE(length);
        listenToOpenPlay();
        MatchPlayer& passer = player(0, 6);
        const MatchPlayer& receiver = player(1, 7);
        ball.lastholder = &passer;
        commentary.strike = {.striker = &passer, .from = receiver.pos() - Vec3{length, 0, 0}};
        COMMENT_onreceive(receiver);
        EXPECT_EQ(pointsOf(passer).attack, cost);
        EXPECT_EQ(pointsOf(receiver).defence, -2 * cost);
    }
}

// A long ball out of defence that an opponent takes is remarked on as wasted when it went more than 1440 from the
// passer. The remark is one of the lines on offer, so over some seeds it is heard.
TEST_F(OpenPlay, ALongBallLostIsWastedFromBeyond1440) {
    for (const auto& [length, wasted] : {std::pair{1440, false}, {1441, true}}) {
        SCOPED_TRACE(length);
        const std::set<int32_t> lines = linesOverSeeds([&] {
            MatchPlayer& passer = player(0, 4);
            MatchPlayer& receiver = player(1, 7);
            const int32_t forward = passer.team->forward();
            passer.mover.pos = {0, 0, -pitch.halflength / 2 * forward};
            receiver.mover.pos = passer.pos() + Vec3{0, 0, length * forward};
            ball.lastholder = &passer;
            commentary.strike = {.striker = &passer, .from = passer.pos(), .kind = StrikeKind::GroundPass};
            COMMENT_onreceive(receiver);
        });
        EXPECT_EQ(lines.contains(static_cast<int32_t>(Phrase::LongBallWasted)), wasted);
    }
}

// An interception is vital when a team-mate of the passer stood at least 96 further up the pitch than the interceptor,
// in the attacking third, 96 to 2400 from the kick and within 113/1024 of a turn (about 40 degrees) of the pass's line;
// otherwise it is a plain interception. Places are along the pitch toward the passer's attacking end from the kick, on
// the centre spot, and across it.
TEST_F(OpenPlay, AnInterceptionIsVitalOnlyWithAMateWaitingBeyondIt) {
    const struct {
        const char* name;
        int32_t interceptor;  // along
        int32_t mateAlong;
        int32_t mateAcross;
        bool vital;
    } rows[] = {
        {"a mate 2400 from the kick", 500, 2400, 0, true},
        {"a mate 2401 from the kick", 500, 2401, 0, false},
        {"a mate 96 beyond the interceptor", 1500, 1596, 0, true},
        {"a mate 95 beyond the interceptor", 1500, 1595, 0, false},
        {"a mate beyond, short of the attacking third", 200, 800, 0, false},
        {"a mate 32 degrees off the pass's line", 500, 1600, 1000, true},
        {"a mate 45 degrees off the pass's line", 500, 1600, 1600, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool inTheirThird = false;
        const std::set<int32_t> lines = linesOverSeeds([&] {
            MatchPlayer& passer = player(0, 6);
            MatchPlayer& mate = player(0, 9);
            MatchPlayer& interceptor = player(1, 7);
            const int32_t forward = passer.team->forward();
            passer.mover.pos = {0, 0, 0};
            interceptor.mover.pos = {0, 0, row.interceptor * forward};
            mate.mover.pos = {row.mateAcross, 0, row.mateAlong * forward};
            inTheirThird = standsInFinalThird(mate);
            ball.lastholder = &passer;
            commentary.strike = {.striker = &passer, .from = passer.pos(), .kind = StrikeKind::GroundPass};
            COMMENT_onreceive(interceptor);
        });
        EXPECT_EQ(inTheirThird, row.mateAlong != 800) << "the mate's place";
        EXPECT_EQ(lines.contains(static_cast<int32_t>(Phrase::VitalInterception)), row.vital);
        EXPECT_EQ(lines.contains(static_cast<int32_t>(Phrase::Interception)), !row.vital);
    }
}

// A free kick in range is said to be; late on, with the kicker's side level or a goal up, it could also win the match.
// An offside free kick is not spoken of. Each line is one of those on offer, so over some seeds every one is heard.
TEST_F(OpenPlay, AFreeKickInRangeIsSpokenOf) {
    struct Row {
        const char* name;
        int32_t fromHalfway;  // beyond a sixth of the pitch and 128
        uint32_t period;
        int32_t seconds;
        std::array<uint32_t, 2> score;
        bool offside;
        std::set<int32_t> lines;
    };
    const Row rows[] = {
        {"out of range", 0, 0, 600, {0, 0}, false, {}},
        {"in range", 1, 0, 600, {0, 0}, false, {11}},
        {"offside", 1, 0, 600, {0, 0}, true, {}},
        {"late and level", 1, 1, 2000, {0, 0}, false, {11, 12}},
        {"late and a goal up", 1, 1, 2000, {1, 0}, false, {11, 12}},
        {"late and two up", 1, 1, 2000, {2, 0}, false, {11}},
        {"late and behind", 1, 1, 2000, {0, 1}, false, {11}},
        {"level before the hour", 1, 1, 1300, {0, 0}, false, {11}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::set<int32_t> lines = linesOverSeeds([&] {
            matchclock.periodindex = row.period;
            matchclock.periodlength = 2700;
            matchclock.periodseconds = row.seconds;
            matchlog.score = row.score;
            foulrecord.kind = row.offside ? FoulKind::Offside : FoulKind::Plain;
            MatchPlayer& taker = player(0, 9);
            const int32_t z = (pitch.length / 6 + 128 + row.fromHalfway) * taker.team->forward();
            taker.mover.pos = {0, 0, z};
            ball.position = taker.pos();
            COMMENT_onfreekick(taker);
        });
        EXPECT_EQ(lines, row.lines);
    }
}

// An offside is a narrow one while the taker stands within 64 along the pitch of the other side's last defender, far
// from halfway as near it; without a last defender it is plain.
TEST_F(OpenPlay, AnOffsideIsNarrowWithinSixtyFourOfTheLastDefender) {
    const struct {
        const char* name;
        int32_t beyond;  // along the pitch, from the last defender to the taker
        bool lastDefender;
        std::set<int32_t> lines;
    } rows[] = {
        {"level with him", 0, true, {969, 43, 970}},    {"64 beyond him", 64, true, {969, 43, 970}},
        {"64 short of him", -64, true, {969, 43, 970}}, {"65 beyond him", 65, true, {970, 42}},
        {"with no last defender", 0, false, {970}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::set<int32_t> lines = linesOverSeeds([&] {
            MatchPlayer& taker = player(1, 9);
            MatchPlayer& last = defender();
            last.mover.pos = {0, 0, -1800 * taker.team->forward()};
            taker.mover.pos = {300, 0, last.mover.pos.z + row.beyond * taker.team->forward()};
            taker.team->opponents->lastDefender = row.lastDefender ? &last : nullptr;
            COMMENT_onrestarttaker(taker);
        });
        EXPECT_EQ(lines, row.lines);
    }
}

// A ball won in the air from a long kick of the other side's is remarked on, outside the areas and only after a flight
// of 160 or more; a cross from wide that a team-mate takes in the goal area earns the crosser three and no line, but
// not when an opponent takes it.
TEST_F(OpenPlay, ABallTakenFromAKickIsWonInTheAirOrACross) {
    struct Row {
        const char* name;
        bool byATeamMate;
        bool fromWide;
        int32_t flight;
        TouchKind passersTouch;
        std::set<int32_t> lines;
        int32_t credit;
    };
    const Row rows[] = {
        {"won in the air", false, false, 160, TouchKind::Possession, {510}, 0},
        {"too short a flight", false, false, 159, TouchKind::Possession, {}, 0},
        {"from a throw-in", false, false, 160, TouchKind::ThrowIn, {}, 0},
        {"a cross taken by a team-mate", true, true, 160, TouchKind::Possession, {}, 3},
        {"a long ball that a team-mate takes in midfield is no cross",
         true,
         false,
         160,
         TouchKind::Possession,
         {510},
         0},
        {"a cross taken by an opponent", false, true, 160, TouchKind::Possession, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        int32_t credit = 0;
        const std::set<int32_t> lines = linesOverSeeds([&] {
            MatchPlayer& passer = player(0, 7);
            MatchPlayer& taker = player(row.byATeamMate ? 0 : 1, 9);
            const int32_t forward = passer.team->forward();
            const int32_t goalLine = pitch.halflength * forward;
            if (row.fromWide) {
                passer.mover.pos = {pitch.halfwidth - 100, 0, goalLine - 400 * forward};
                taker.mover.pos = {0, 0, goalLine - 100 * forward};
            } else {
                passer.mover.pos = {0, 0, -400 * forward};
                taker.mover.pos = {0, 0, 400 * forward};
            }
            TOUCHLOG_record(passer, row.passersTouch);
            TOUCHLOG_newtouch(taker);
            ball.lastholder = &passer;
            ball.landdistance = row.flight;
            commentary.strike = {.striker = &passer, .from = passer.pos(), .kind = StrikeKind::GroundPass};
            COMMENT_oninterception(taker);
            credit = pointsOf(passer).attack;
        });
        EXPECT_EQ(lines, row.lines);
        EXPECT_EQ(credit, row.credit);
    }
}

}  // namespace
