// What the commentary says of saves, of the keeper's tally of saves, of shots that go wide and of the ball hitting the
// goal frame, worked out by hand from the rules of each trigger.
#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

class KeeperLines : public TriggerTest {
protected:
    static MatchPlayer& shotHeld(int32_t x, int32_t forwardZ) { return shotHeldByKeeper(x, forwardZ); }
};

}  // namespace

// After a keeper's real save from a shot in the final third, three times in ten his name is said (interrupting) and
// then his tally of saves in the match: one line for each of 1..9, the lines 725..730 for 10..15 and one for more.
TEST_F(KeeperLines, TheKeepersTallyLineFitsHisSaveCount) {
    struct Case {
        const char* name;
        uint32_t saves;      // of his side in the match record
        int32_t theirGoals;  // of the striker's side
        bool named;
        int32_t line;  // -1 for none
    };
    const Case cases[] = {
        {"first save", 1, 0, true, 731},
        {"ninth save", 9, 0, true, 739},
        {"tenth save", 10, 0, true, 725},
        {"fifteenth save", 15, 0, true, 730},
        {"sixteenth save", 16, 0, true, 740},
        {"fortieth save", 40, 0, true, 740},
        {"no save in the record", 0, 0, false, -1},
        {"opponents have scored", 3, 1, true, -1},
    };
    KddbPlayerInfo spoken;  // the plain match's players have no spoken names, and a nameless keeper is never named
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int32_t> tallies;
        bool named = false;
        for (uint32_t seed = 0; seed < 30; ++seed) {
            listen();
            spoken = *player(1, 0).info;
            spoken.nameId = spoken.id;
            player(1, 0).info = &spoken;
            matchclock.ticks += 100'000;
            MatchPlayer& striker = shotHeld(0, pitch.halflength - 700);
            matchteams[1].attributes().saves = c.saves;
            matchlog.score[0] = c.theirGoals;
            srnd(seed * 2654435761u);
            COMMENT_onkeepersave(player(1, 0), SaveType::RushDive, 1);
            (void)striker;
            for (const HeardName& n : captured.names) {
                if (n.form == NameForm::Stitched) named = true;
            }
            for (int32_t p : captured.phrases) {
                if (p >= 725 && p <= 740) tallies.insert(p);
            }
        }
        EXPECT_EQ(named, c.named);
        EXPECT_EQ(tallies, c.line < 0 ? std::set<int32_t>{} : std::set<int32_t>{c.line});
    }
}

// Each save asks for its own line; only that line is recorded, so it is heard exactly when asked for.
TEST_F(KeeperLines, EachKindOfSaveAsksForItsLine) {
    struct Case {
        const char* name;
        SaveType type;
        int32_t holdClass;
        bool keeperHolds;
        bool blockedFirst;
        int32_t line;
        bool heard;
    };
    const Case cases[] = {
        {"claim, nothing before", SaveType::Claim, 1, true, false, 1012, true},
        {"claim after a block", SaveType::Claim, 1, true, true, 1013, true},
        {"claim after a block is not a plain claim", SaveType::Claim, 1, true, true, 1012, false},
        {"block, keeper holding", SaveType::Block, 1, true, false, 1006, true},
        {"block, ball loose", SaveType::Block, 1, false, false, 352, true},
        {"rush dive held", SaveType::RushDive, 1, true, false, 1016, true},
        {"rush dive not held", SaveType::RushDive, 1, false, false, 1016, false},
        {"tip over", SaveType::TipOver, 1, false, false, 1007, true},
        {"tip over, its second line", SaveType::TipOver, 1, false, false, 1010, true},
        {"no hands: nothing to say", SaveType::WithoutHands, 1, true, false, 1006, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int32_t> lines;
        for (uint32_t seed = 0; seed < 12; ++seed) {
            listen({c.line});
            shotHeld(0, pitch.halflength - 700);
            if (!c.keeperHolds) ball.holder = nullptr;
            commentary.blocked = c.blockedFirst;
            srnd(seed * 2654435761u);
            COMMENT_onkeepersave(player(1, 0), c.type, c.holdClass);
            lines.insert(captured.phrases.begin(), captured.phrases.end());
        }
        EXPECT_EQ(lines.contains(c.line), c.heard);
    }
}

// A save from a shot on target says nothing yet; it marks the keeper's touch only when he touched the ball last, and
// then the striker is the other side's last kicker.
TEST_F(KeeperLines, ASaveOnTargetMarksTheKeepersTouchOnlyWhenHeTouchedLast) {
    const struct {
        const char* name;
        bool keeperLast;
        bool touched;
    } cases[] = {
        {"the striker touched last", false, false},
        {"the keeper touched last", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listen();
        MatchPlayer& striker = shotHeld(0, pitch.halflength - 700);
        ball.flags.set(BallFlag::KickerGoal);
        ball.teamkicker = {&striker, nullptr};
        if (c.keeperLast) ball.lastholder = &player(1, 0);
        commentary.keeperTouched = false;
        COMMENT_onkeepersave(player(1, 0), SaveType::Catch, 1);
        EXPECT_EQ(commentary.keeperTouched, c.touched);
        EXPECT_TRUE(captured.phrases.empty());
    }
}

// A save from a ball faster than 0x1AFFFF may also name the striker for the fierceness of his shot (1072).
TEST_F(KeeperLines, AFierceShotIsNamedOnlyAboveItsSpeed) {
    const struct {
        const char* name;
        SaveType type;
        int32_t speed;
        bool heard;
    } cases[] = {
        {"tipped over, at the fierce speed", SaveType::TipOver, 0x1B0000, true},
        {"tipped over, a unit slower", SaveType::TipOver, 0x1AFFFF, false},
        {"blocked, at the fierce speed", SaveType::Block, 0x1B0000, true},
        {"blocked, a unit slower", SaveType::Block, 0x1AFFFF, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int32_t> lines;
        for (uint32_t seed = 0; seed < 12; ++seed) {
            listen({1072});
            shotHeld(0, pitch.halflength - 700);
            ball.speed = c.speed;
            srnd(seed * 2654435761u);
            COMMENT_onkeepersave(player(1, 0), c.type, 1);
            lines.insert(captured.phrases.begin(), captured.phrases.end());
        }
        EXPECT_EQ(lines.contains(1072), c.heard);
    }
}

// Late in a match, a keeper of more than three saves with a clean sheet gets the clean-sheet remark (54) after his
// held dive's line as well as its own (60): after the first period, with his side's save count above 3, and no goal
// by the opponents.
TEST_F(KeeperLines, ALateRunOfSavesWithACleanSheetIsRemarked) {
    const struct {
        const char* name;
        uint32_t period;
        uint32_t saves;
        uint32_t theirGoals;
        bool remarked;
    } cases[] = {
        {"the second period, four saves", 1, 4, 0, true},
        {"three saves are not above 3", 1, 3, 0, false},
        {"the first period", 0, 4, 0, false},
        {"the opponents have scored", 1, 4, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int32_t> lines;
        for (uint32_t seed = 0; seed < 20; ++seed) {
            listen({1016, 54, 60});
            shotHeld(0, pitch.halflength - 700);
            matchclock.periodindex = c.period;
            matchteams[1].attributes().saves = c.saves;
            matchlog.score[0] = c.theirGoals;
            srnd(seed * 2654435761u);
            COMMENT_onkeepersave(player(1, 0), SaveType::RushDive, 1);
            lines.insert(captured.phrases.begin(), captured.phrases.end());
        }
        EXPECT_TRUE(lines.contains(1016));
        EXPECT_EQ(lines.contains(54), c.remarked);
    }
}

TEST_F(KeeperLines, ASaveByAKeeperWhoseSideHasTheBallIsOnlyCounted) {
    listen();
    shotHeld(0, pitch.halflength - 700);
    matchteams[1].teamflags.set(TeamFlag::InPossession);
    const int32_t before = commentary.stats[1].saves;
    COMMENT_onkeepersave(player(1, 0), SaveType::RushDive, 1);
    EXPECT_EQ(commentary.stats[1].saves, before + 1);
    EXPECT_TRUE(captured.phrases.empty());
    EXPECT_EQ(captured.crowdLevels, std::vector<int32_t>{80});
}

namespace {

class MissLines : public TriggerTest {
protected:
    // Team 0's striker has shot from a point given toward the goal that team 1 defends; the ball is on its way past
    // the goal line, `wide` beyond a post, at a height.
    MatchPlayer& shotGoingWide(int32_t x, int32_t forwardZ, int32_t wide, int32_t height) {
        MatchPlayer& striker = standing(0, 9, x, forwardZ);
        TOUCHLOG_record(striker, TouchKind::Possession);
        COMMENT_onstrike(striker, StrikeKind::Shot);
        const int32_t goalLine = towardGoal(0, pitch.halflength);
        ball.outposition = {pitch.goalhalfwidth + wide, height, goalLine};
        ball.position = {pitch.goalhalfwidth + wide, height, towardGoal(0, pitch.halflength - 200)};
        ball.speed = 0x100000;
        ball.kicker = &striker;
        ball.lastholder = &striker;
        ball.holder = nullptr;
        ball.flags.clear(BallFlag::KickerGoal);
        enginestate.playstate = PlayState::InPlay;
        commentary.looseTicks = 0;
        return striker;
    }
};

}  // namespace

// How wide a shot went decides its line. From the middle third a shot up to 80 past a post is narrowly wide and up to
// 240 wide; from the final third, outside the area, the second mark is at 193. A ball over the bar and 32 above it
// counts one class wider. The near misses make the crowd gasp; the striker's points go with how near it was.
// Reading: the striker's "inside the penalty area's width" band is standing in the area itself; read as width alone it
// would take every central shot from the middle third, against the rule's own 80 and 81 marks there.
TEST_F(MissLines, AShotWideIsJudgedByHowWideItWent) {
    struct Case {
        const char* name;
        int32_t forwardZ;
        int32_t wide;
        int32_t height;
        int32_t line;
        int32_t points;
        bool gasp;
    };
    listen();  // the pitch is measured as a match starts, and the marks below are taken from it
    const int32_t middle = pitch.length / 6 - 44;
    const int32_t final = pitch.halflength - 1100;
    const Case cases[] = {
        {"middle third, 80 wide", middle, 80, 40, 894, 1, true},
        {"middle third, 81 wide", middle, 81, 40, 898, -1, true},
        {"middle third, 240 wide", middle, 240, 40, 898, -1, true},
        {"middle third, 241 wide", middle, 241, 40, 901, -3, false},
        {"final third, 80 wide", final, 80, 40, 894, 1, true},
        {"final third, 192 wide", final, 192, 40, 898, -1, true},
        {"final third, 193 wide", final, 193, 40, 901, -3, false},
        {"crossing at half the pitch's half-width is still a miss", middle, pitch.halfwidth / 2 - pitch.goalhalfwidth,
         40, 901, -3, false},
        {"narrowly wide at the bar's height plus 32", middle, 40, pitch.goalheight + 32, 894, 1, true},
        {"narrowly wide and higher", middle, 40, pitch.goalheight + 33, 898, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen({894, 898, 901});
        MatchPlayer& striker = shotGoingWide(0, c.forwardZ, c.wide, c.height);
        const int32_t before = pointsOf(striker).attack;
        COMMENT_shotmisscheck();
        EXPECT_EQ(captured.phrases, std::vector<int32_t>{c.line});
        EXPECT_EQ(pointsOf(striker).attack - before, c.points);
        EXPECT_EQ(heardReaction(CrowdReaction::Gasp), c.gasp);
        EXPECT_TRUE(commentary.shotCommented);
    }
}

// How far out a shot came from is measured from the middle of the goal line octagonally (across plus along, less half
// the shorter): from beyond 2400 a miss is not worth a word, and from 1680 it was a try from far out. Off centre the
// distance is longer than the way along the pitch: 800 across and 2000 along is 2400, 400 across and 1480 along 1680.
TEST_F(MissLines, AShotsRangeCountsHowFarOffCentreItWasStruck) {
    struct Case {
        const char* name;
        int32_t x, along;  // of the striker, across the pitch and from the goal line
        int32_t line;      // the one line recorded
        bool heard;
    };
    const Case cases[] = {
        {"2400 out, off centre: the miss is said", 800, 2000, 894, true},
        {"2401 out, off centre: nothing", 800, 2001, 894, false},
        {"2401 out on the other side: nothing", -800, 2001, 894, false},
        {"1679 out, off centre: no try from far", 400, 1479, 1073, false},
        {"1680 out, off centre: a try from far", 400, 1480, 1073, true},
        {"1680 out on the other side: a try from far", -400, 1480, 1073, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen({c.line});
        shotGoingWide(c.x, pitch.halflength - c.along, 40, 40);
        COMMENT_shotmisscheck();
        EXPECT_EQ(heardLine(c.line), c.heard);
        EXPECT_TRUE(commentary.shotCommented);
    }
}

TEST_F(MissLines, AMissIsPassedOverWhenItCannotBeAShot) {
    struct Case {
        const char* name;
        void (*change)(MatchPlayer& striker);
    };
    const Case cases[] = {
        {"nothing in the way: the miss is said", nullptr},
        {"already commented", [](MatchPlayer&) { commentary.shotCommented = true; }},
        {"keeper holds", [](MatchPlayer&) { commentary.keeperHolds = true; }},
        {"ball has gone past the half-width mark", [](MatchPlayer&) { ball.outposition.x = pitch.halfwidth / 2 + 1; }},
        {"ball loose for more than 150 ticks", [](MatchPlayer&) { commentary.looseTicks = 151; }},
        {"struck from the own third",
         [](MatchPlayer& s) {
             s.mover.pos.z = TriggerTest::towardGoal(0, -pitch.length / 6 - 200);
             COMMENT_onstrike(s, StrikeKind::Shot);
         }},
        {"a clearance", [](MatchPlayer& s) { TOUCHLOG_record(s, TouchKind::KickedClear); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen({894});
        MatchPlayer& striker = shotGoingWide(0, pitch.length / 6 - 44, 40, 40);
        if (c.change) c.change(striker);
        COMMENT_shotmisscheck();
        EXPECT_EQ(captured.phrases, c.change ? std::vector<int32_t>{} : std::vector<int32_t>{894});
    }
}

// With no shot in flight a miss is still said of the kicker of a ball that is not predicted in, no slower than
// 0x80001, and in the half that the other side defends; each of these alone keeps it unsaid.
TEST_F(MissLines, AFirmlyStruckBallWideIsAMissWithoutAShotInFlight) {
    struct Case {
        const char* name;
        int32_t speed;
        int32_t depth;  // of the ball, beyond the half-way line toward the goal that the kicker attacks
        bool goingIn;
        bool said;
    };
    const Case cases[] = {
        {"0x80001, in their half", 0x80001, 1, false, true},
        {"0x80000, in their half", 0x80000, 1, false, false},
        {"0x80001, on the half-way line", 0x80001, 0, false, false},
        {"0x80001, predicted in", 0x80001, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listen({894, 898, 901});
        shotGoingWide(0, pitch.length / 6 - 44, 40, 40);
        commentary.shotInFlight = false;
        ball.speed = c.speed;
        ball.position.z = towardGoal(0, c.depth);
        ball.path.step = 10;
        ball.path.marks.goal = c.goingIn ? ball.nowstep + 5 : kNoStep;
        COMMENT_shotmisscheck();
        EXPECT_EQ(commentary.shotCommented, c.said);
        EXPECT_EQ(captured.phrases.empty(), !c.said);
    }
}

// The ball off the frame, not going in: the post and the bar have lines of their own, spoken unless from a penalty.
TEST_F(MissLines, TheFrameIsRemarkedByWhichPartWasHit) {
    struct Case {
        const char* name;
        void (*hit)();
        TouchKind touch;
        bool holder;
        std::set<int32_t> lines;
    };
    const Case cases[] = {
        {"post", COMMENT_hitwoodwork1, TouchKind::Possession, false, {41}},
        {"bar", COMMENT_hitwoodwork2, TouchKind::Possession, false, {895}},
        {"post from a penalty", COMMENT_hitwoodwork1, TouchKind::Penalty, false, {}},
        {"post with a player on the ball", COMMENT_hitwoodwork1, TouchKind::Possession, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int32_t> lines;
        bool gasp = false;
        int32_t points = 0;
        for (uint32_t seed = 0; seed < 8; ++seed) {
            listen({41, 895});
            MatchPlayer& striker = standing(0, 9, 0, pitch.halflength - 600);
            TOUCHLOG_record(striker, c.touch);
            COMMENT_onstrike(striker, StrikeKind::Shot);
            ball.lastholder = &striker;
            ball.holder = c.holder ? &player(1, 4) : nullptr;
            ball.speed = 0x40000;
            enginestate.playstate = PlayState::InPlay;
            const int32_t before = pointsOf(striker).attack;
            srnd(seed * 2654435761u);
            c.hit();
            points = pointsOf(striker).attack - before;
            gasp = heardReaction(CrowdReaction::Gasp);
            lines.insert(captured.phrases.begin(), captured.phrases.end());
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(points, c.holder ? 0 : 2);
        EXPECT_EQ(gasp, !c.holder);
    }
}
