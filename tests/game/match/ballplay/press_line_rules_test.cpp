// Closing down the ball carrier and marking a man: how deep the presser keeps his line, when he breaks off, who is sent
// to help against the opponents' most advanced man, and where a marker stands or gives up.
#include "game/match/ballplay/ball_actions.h"
#include "game/match/ballplay/press.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/searches.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

int32_t octagonal(const Vec3& a, const Vec3& b) {
    const int32_t dx = a.x > b.x ? a.x - b.x : b.x - a.x;
    const int32_t dz = a.z > b.z ? a.z - b.z : b.z - a.z;
    return dx + dz - (dx < dz ? dx : dz) / 2;
}

class PressLine : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    // Home players press, away players hold the ball; in the first half the home side's own goal is at negative z.
    static MatchPlayer& presser() { return player(0, 7); }
    static MatchPlayer& holder() { return player(1, 9); }

    static void holderAt(const Vec3& at) {
        MatchPlayer& h = holder();
        standAt(h, at, 512);
        BALL_place(pointatangle(at, 8, 512));
        ball.holder = &h;
        ball.heldposition = ball.position;
        ball.heldvelocity = {};
        ball.target = ball.position;
    }

    // The presser stands so that his way to the ball has that direction and length.
    static void presserAt(MatchPlayer& p, int32_t ballAngle, int32_t distance) {
        const Vec3 at = pointatangle(ball.position, distance, ballAngle + 512);
        standAt(p, {at.x, 0, at.z}, ballAngle);
        p.mover.ballAngle = ballAngle & 1023;
        p.mover.toBall.length = octagonal(p.pos(), ball.position);
        p.mover.previousBallDistance = p.mover.toBall.length;
    }
};

TEST_F(PressLine, BreaksOffByTheTeamsMarkingLevel) {
    const struct {
        const char* name;
        int32_t level;
        int32_t draw;  // AND 31
        bool breaksOff;
    } cases[] = {
        {"level 0 never, even on 0", 0, 0, false},
        {"level 0 never on 31", 0, 31, false},
        {"level 1 on 0", 1, 0, true},
        {"level 1 on 11", 1, 11, true},
        {"level 1 not on 12", 1, 12, false},
        {"level 1 not on 27, whose low four bits are 11", 1, 27, false},
        {"level 2 on 0", 2, 0, true},
        {"level 2 on 31", 2, 31, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = presser();
        p.team->markingMode = c.level;
        static int32_t wanted;
        wanted = c.draw;
        ASSERT_TRUE(drawsComeUp([] { return (matchrandom() & 31) == wanted; }));
        EXPECT_EQ(PRESS_breakoff(p), c.breaksOff);
        const uint16_t next = matchrandom();
        ASSERT_TRUE(drawsComeUp([] { return (matchrandom() & 31) == wanted; }));
        matchrandom();
        EXPECT_EQ(next, matchrandom()) << "one draw";
    }
}

constexpr int32_t kInTheAreaHeAttacks = -99999;

// The depth he stays off the holder: the base by marking level in the holder's own half, half of it less the holder's
// depth scaled by level in the holder's attacking half, less 64 for every 128 ticks of possession; never below 64.
TEST_F(PressLine, StaysOffTheHolderByTheDepth) {
    const struct {
        const char* name;
        int32_t level;
        int32_t holderZ;  // the holder's own goal is at positive z
        uint32_t possession;
        int32_t depth;
    } cases[] = {
        {"level 0 in his own half", 0, 300, 0, 448},
        {"level 1 in his own half", 1, 300, 0, 320},
        {"level 2 anywhere", 2, -640, 0, 240},
        {"127 ticks of possession count for nothing", 0, 300, 127, 448},
        {"128 ticks take 64", 0, 300, 128, 384},
        {"128 ticks take 64 at level 1 too", 1, 300, 128, 256},
        {"a long possession leaves 64", 0, 300, 1280, 64},
        {"level 0 up the pitch: 224 less 800/16", 0, -800, 0, 174},
        {"level 0 just up the pitch: 224 less 400/16", 0, -400, 0, 199},
        {"level 0 farther up the pitch: 224 less 1000/16", 0, -1000, 0, 162},
        {"level 1 just up the pitch: 160 less 400/8", 1, -400, 0, 110},
        {"level 1 up the pitch: 160 less 640/8", 1, -640, 0, 80},
        {"level 1 far up the pitch, at least 64", 1, -800, 0, 64},
        {"level 2 in the area he attacks", 2, kInTheAreaHeAttacks, 0, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MatchPlayer& p = presser();
        p.team->markingMode = c.level;
        enginestate.possessionticks = c.possession;
        holderAt({0, 0, c.holderZ == kInTheAreaHeAttacks ? -(pitch.halflength - 60) : c.holderZ});
        EXPECT_EQ(PRESS_depth(p, holder()), c.depth);
    }
}

// The press line: the depth short of the holder; a defender no higher than a sixth of the pitch short of the
// half-way line; a presser already nearer the ball and screening the goal keeps his own depth; never within the goal
// area's depth of either goal line. Level 2 throughout (depth 240), no possession yet.
TEST_F(PressLine, SetsTheLineShortOfTheHolder) {
    constexpr int32_t kDepth = 240;
    const struct {
        const char* name;
        TeamLine line;
        int32_t holderZ;
        int32_t presserDistance;
        int32_t presserAngle;  // of his way to the ball; the goal's way to the ball is 0
        int32_t expected;      // kDeep: a sixth of the pitch short of half-way; kGoalArea: the goal area's depth
    } cases[] = {
        {"a midfielder behind the line", LineMidfield, 0, 900, 0, -kDepth},
        {"a defender is held back", LineDefence, 0, 1300, 0, -1},
        {"a midfielder ahead of the line, screening", LineMidfield, 0, 100, 0, -2},
        {"ahead of the line, 102 off the goal's way", LineMidfield, 0, 268, 102, -2},
        {"ahead of the line, 103 off the goal's way", LineMidfield, 0, 268, 103, -kDepth},
        {"never nearer his goal than the goal area", LineMidfield, kInTheAreaHeAttacks, 40, 0, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& p = presser();
        p.team->markingMode = 2;
        enginestate.possessionticks = 0;
        p.line = c.line;
        p.position = 8;
        const int32_t holderZ = c.holderZ == kInTheAreaHeAttacks ? -(pitch.halflength - 60) : c.holderZ;
        holderAt({0, 0, holderZ});
        presserAt(p, c.presserAngle, c.presserDistance);
        if (c.presserAngle != 0) {
            // So that the angle limit is 85 + 18 = 103, and he is ahead of the line.
            ASSERT_GE(p.mover.toBall.length, 288);
            ASSERT_LT(p.mover.toBall.length, 304);
            ASSERT_GT(p.pos().z, -kDepth);
        }
        PRESS_setline(p, holder());
        int32_t expected = c.expected;
        if (expected == -1) {
            expected = -pitch.length / 6;
            ASSERT_LT(expected, -kDepth) << "the pitch is long enough for the defenders' limit to show";
        } else if (expected == -2) {
            expected = p.pos().z;
        } else if (expected == -3) {
            expected = -(pitch.halflength - pitch.goalareadepth);
        } else if (c.holderZ != kInTheAreaHeAttacks) {
            expected = holderZ + c.expected;
        }
        EXPECT_EQ(p.pressline, expected) << "presser at " << p.pos().z;
    }
}

// For the side whose goal is at positive z the line is worked out as seen from that goal and turned back.
TEST_F(PressLine, SetsTheAwaySidesLineTurnedBack) {
    MatchPlayer& p = player(1, 7);
    MatchPlayer& h = player(0, 9);
    p.team->markingMode = 2;
    enginestate.possessionticks = 0;
    p.line = LineMidfield;
    standAt(h, {0, 0, 0}, 0);
    BALL_place({0, 0, 8});
    ball.holder = &h;
    ball.heldposition = ball.position;
    ball.heldvelocity = {};
    standAt(p, {0, 0, 900}, 512);
    p.mover.ballAngle = 512;
    p.mover.toBall.length = 892;
    p.mover.previousBallDistance = 892;
    PRESS_setline(p, h);
    EXPECT_EQ(p.pressline, 240);
}

// Against the opponents' most advanced man the presser sends one team-mate to press with him. The still play leaves
// every team-mate in a task that may not be broken off; he is sent all the same.
TEST_F(PressLine, SendsHelpAgainstTheMostAdvancedMan) {
    const struct {
        const char* name;
        bool mostAdvanced;
        int32_t helpers;
    } cases[] = {{"the most advanced man", true, 1}, {"another man", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& p = presser();
        p.team->markingMode = 1;
        p.team->keyPlayer = &p;
        p.thinkdelay = 0;
        holderAt({0, 0, 100});
        // Out wide, so that a team-mate is better placed between the holder and the goal.
        presserAt(p, 300, 900);
        const MatchPlayer* const best = SIDE_bestfacingor(holder().pos(), *p.team, kNobody);
        ASSERT_NE(best, nullptr);
        ASSERT_NE(best, &p);
        holder().team->mostAdvanced = c.mostAdvanced ? &holder() : &player(1, 2);
        PLAYER_setaction(p, ACT_PRESS);
        PLAYER_setstep(p, 1);
        p.pressline = 12345;
        ACT_PRESS_handler(p);
        EXPECT_NE(p.pressline, 12345) << "the press step ran and moved his line";
        int32_t helpers = 0;
        for (int32_t n = 0; n < p.team->playerCount; ++n) {
            const MatchPlayer& mate = *p.team->players[n];
            if (&mate != &p && mate.action == ACT_PRESS) {
                ++helpers;
            }
        }
        EXPECT_EQ(helpers, c.helpers) << "presser in " << p.action << " step " << p.actionstep;
        EXPECT_EQ(best->action == ACT_PRESS, c.mostAdvanced) << "the best placed man is the one sent";
    }
}

// A marker goal-side of his man stands between him and the goal: in the man's attacking third 16 from him within 288 of
// his own goal, 32 within 576, else 48. Beaten, a defender or anyone with two or fewer free defenders behind him races
// back to halfway between the man and the goal; a forward with three or more gives the man up.
TEST_F(PressLine, MarksGoalSideOrGivesUpWhenBeaten) {
    const struct {
        const char* name;
        TeamLine line;
        int32_t marker;  // his distance from his goal line's centre
        int32_t man;     // the man's
        int32_t freeDefenders;
        int32_t standOff;  // from the man towards the goal; -1 halfway; -2 gives up
        // Away from his attacking third the mode follows the mentality: 0 by pace, 1 by ball and goal, 2 by ball, for
        // a man in his own half.
        Mentality mentality = MentalityBalanced;
        int32_t ballDistance = -1;  // the marker's; -1 leaves it as placed
        int32_t pace = -1;          // the man's skill8; -1 leaves it
        int32_t place = -1;         // the marker's position index, 1 the sweeper's; -1 leaves it
        int32_t manX = 0;
    } cases[] = {
        {"287 from goal", LineMidfield, 287, 620, 3, 16},
        {"288 from goal", LineMidfield, 288, 620, 3, 32},
        {"575 from goal", LineMidfield, 575, 620, 3, 32},
        {"576 from goal", LineMidfield, 576, 620, 3, 48},
        {"a beaten forward with three free defenders", LineAttack, 640, 400, 3, -2},
        {"a beaten forward with two", LineAttack, 640, 400, 2, -1},
        {"a beaten defender", LineDefence, 640, 400, 3, -1},
        {"a beaten sweeper chases back whatever the free defenders", LineAttack, 640, 400, 5, -1, MentalityBalanced, -1,
         -1, 1},
        {"level with his man is beaten", LineMidfield, 640, 640, 3, -2},
        {"a beaten midfielder with two, his man off the middle: halfway across too", LineMidfield, 1932, 1832, 2, -1,
         MentalityBalanced, -1, -1, -1, 400},
        // A man 500 into his own half: his pace (10) + 80.
        {"by pace", LineMidfield, 3232, 3332, 3, 90, MentalityAllOutAttack, 100, 10},
        // Half the marker's ball distance, at least 48, at most 480 and half his distance from goal.
        {"by ball and goal, close to the ball: 48", LineMidfield, 3232, 3332, 3, 48, MentalityAttacking, 90},
        {"by ball and goal: half his ball distance", LineMidfield, 3232, 3332, 3, 100, MentalityAttacking, 200},
        {"by ball and goal, far from the ball: 480", LineMidfield, 3232, 3332, 3, 480, MentalityAttacking, 2000},
        {"by ball and goal, 932 from goal: 466", LineMidfield, 932, 3032, 3, 466, MentalityAttacking, 2000},
        {"by ball and goal, 60 from goal: 30, under 48", LineMidfield, 60, 3032, 3, 30, MentalityAttacking, 60},
        // A man 1500 into his own half: half the marker's ball distance.
        {"by ball", LineMidfield, 3832, 4332, 3, 150, MentalityBalanced, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& p = presser();
        MatchPlayer& man = player(1, 9);
        const int32_t goalZ = -pitch.halflength;
        p.line = c.line;
        p.homeLine = c.line;
        p.team->freeDefendersGoalSide = c.freeDefenders;
        p.team->mentality = c.mentality;
        if (c.place >= 0) p.position = c.place;
        if (c.pace >= 0) man.attributes->skill8 = c.pace;
        standAt(man, {c.manX, 0, goalZ + c.man}, 512);
        if (c.ballDistance < 0) {
            ASSERT_TRUE(PITCH_inattackingthird(man.team->side, man.pos().z));
        }
        standAt(p, {c.manX, 0, goalZ + c.marker}, 512);
        BALL_place({300, 0, 0});
        ball.holder = nullptr;
        if (c.ballDistance >= 0) p.mover.toBall.length = c.ballDistance;
        p.markTarget = &man;
        man.markedBy = &p;
        PLAYER_setaction(p, ACT_MARK);
        p.mover.target = p.pos();
        ACT_MARK_handler(p);
        if (c.standOff == -2) {
            EXPECT_NE(p.action, ACT_MARK);
            EXPECT_EQ(p.markTarget, nullptr);
            EXPECT_EQ(man.markedBy, nullptr);
        } else {
            ASSERT_EQ(p.action, ACT_MARK);
            const int32_t expectedZ = c.standOff == -1 ? goalZ + c.man / 2 : goalZ + c.man - c.standOff;
            EXPECT_EQ(p.mover.target.x, c.standOff == -1 ? c.manX / 2 : c.manX);
            EXPECT_EQ(p.mover.target.z, expectedZ);
        }
    }
}

constexpr PlanarVector kStill = {};
constexpr PlanarVector kJogAcross = {unitsPerTick(2), unitsPerTick(2), 0, 256};
constexpr PlanarVector kRunAcross = {unitsPerTick(4), unitsPerTick(4), 0, 256};
constexpr PlanarVector kJogBack = {unitsPerTick(2), -unitsPerTick(2), 0, 768};
constexpr PlanarVector kJogUp = {unitsPerTick(2), 0, unitsPerTick(2), 0};
constexpr PlanarVector kJogDown = {unitsPerTick(2), 0, -unitsPerTick(2), 512};

// The tackle score: nothing before the possession minimum of the marking level (45, 20, 0 ticks) or against a holder
// who is challenging himself; 200 within 32 of the ball; nearer the ball than the holder, 8 a unit of the lead less 56,
// and 100 more within his playing distance (85, 66, 47 by effort level).
TEST_F(PressLine, ScoresTheMomentForATackle) {
    const struct {
        const char* name;
        int32_t level;
        uint32_t possession;
        int32_t effort;
        int32_t his;              // ball distance
        int32_t holders;          // ball distance
        int32_t holderChallenge;  // his challenge's variant; -1: none
        int32_t score;
        // Only the score from farther off than the holder reads these.
        PlanarVector velocity{};
        int32_t holdersAngle = 0;  // the direction from the holder to the ball; his is 0
        PlanarVector holdersVelocity{};
        int32_t holdersHeading = 0;
    } cases[] = {
        {"level 0 after 45 ticks, at 31", 0, 45, 0, 31, 60, -1, 200},
        {"level 0 after 44 ticks", 0, 44, 0, 31, 60, -1, 0},
        {"level 1 after 20 ticks", 1, 20, 0, 31, 60, -1, 200},
        {"level 1 after 19 ticks", 1, 19, 0, 31, 60, -1, 0},
        {"level 2 at once", 2, 0, 0, 31, 60, -1, 200},
        {"at 32, 28 nearer than the holder", 2, 0, 0, 32, 60, -1, 28 * 8 - 56 + 100},
        {"at 50, effort 1 reaches 66", 2, 0, 1, 50, 60, -1, 10 * 8 - 56 + 100},
        {"at 50, effort 2 reaches 47", 2, 0, 2, 50, 60, -1, 10 * 8 - 56},
        {"at 47, effort 2", 2, 0, 2, 47, 60, -1, 13 * 8 - 56},
        {"at 46, effort 2", 2, 0, 2, 46, 60, -1, 14 * 8 - 56 + 100},
        {"the holder is challenging", 2, 0, 0, 31, 60, 0, 0},
        {"the holder is lunging", 2, 0, 0, 31, 60, 4, 0},
        {"a holder's body check does not stop him", 2, 0, 0, 31, 60, 8, 200},
        {"level with the holder, within reach", 2, 0, 0, 80, 80, -1, 0 * 8 - 56 + 100},
        {"level with the holder, out of reach", 2, 0, 0, 100, 100, -1, 0 * 8 - 56},
        {"at 84, effort 0 reaches 85", 2, 0, 0, 84, 100, -1, 16 * 8 - 56 + 100},
        {"at 85, effort 0", 2, 0, 0, 85, 100, -1, 15 * 8 - 56},
        // Farther off than the holder, from within 64 of the way he comes at the ball: 50.
        {"farther, from the holder's side", 2, 0, 0, 200, 100, -1, 50, kStill, 63},
        // Otherwise half the holder's distance, a closing term, 70 less the distance beyond 160 over 4 (up to 288), 30
        // more for a standing holder, weighed by the angle between them: 0.25 from 64, 0.5 from 128, 1.0 from 192, 1.5
        // from 256, 1.0 from 384, 0.8 from 448. While either moves slowly, the closing term is 50 less 4 a unit of
        // their speed apart: (50 + 42 + 60) / 2 for a slow holder jogging across.
        {"farther, a quarter turn apart, the holder jogging", 2, 0, 0, 200, 100, -1, 76, kStill, 128, kJogAcross},
        {"farther, just off the holder's side", 2, 0, 0, 200, 100, -1, 38, kStill, 64, kJogAcross},
        {"farther, jogging alongside him", 2, 0, 0, 200, 100, -1, 80, kJogAcross, 128, kJogAcross},
        {"farther, jogging towards him", 2, 0, 0, 200, 100, -1, 72, kJogBack, 128, kJogAcross},
        {"farther, jogging alongside him upfield", 2, 0, 0, 200, 100, -1, 80, kJogUp, 128, kJogUp},
        {"farther, jogging towards him down the field", 2, 0, 0, 200, 100, -1, 72, kJogDown, 128, kJogUp},
        // Both faster: 50 less an eighth of how far his way to the ball is from the holder's heading turned back,
        // 50 - 200 / 8 with a heading of 312; (50 + 25 + 60) by the weight.
        {"both running, a quarter turn apart", 2, 0, 0, 200, 100, -1, 68, kJogAcross, 128, kRunAcross, 312},
        {"both running, behind him", 2, 0, 0, 200, 100, -1, 203, kJogAcross, 320, kRunAcross, 312},
        {"both running, square", 2, 0, 0, 200, 100, -1, 203, kJogAcross, 256, kRunAcross, 312},
        {"both running, past square", 2, 0, 0, 200, 100, -1, 135, kJogAcross, 192, kRunAcross, 312},
        {"both running, well behind him", 2, 0, 0, 200, 100, -1, 135, kJogAcross, 384, kRunAcross, 312},
        // 50 + 50 + 30 for a standing holder + (70 - 288 / 4), by 0.8.
        {"far off, the holder standing", 2, 0, 0, 500, 100, -1, 102, kStill, 448},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& p = presser();
        MatchPlayer& h = holder();
        p.team->markingMode = c.level;
        p.team->effortlevel = c.effort;
        enginestate.possessionticks = c.possession;
        holderAt({0, 0, 0});
        standAt(p, {0, 0, ball.position.z - c.his}, 0);
        p.mover.toBall.length = c.his;
        p.mover.ballAngle = 0;
        h.mover.toBall.length = c.holders;
        p.mover.velocity = c.velocity;
        h.mover.ballAngle = c.holdersAngle;
        h.mover.velocity = c.holdersVelocity;
        h.mover.heading = c.holdersHeading;
        if (c.holderChallenge >= 0) {
            PLAYER_setaction(h, ACT_CHALLENGE, {.first = 0});
            h.actionvariant = c.holderChallenge;
        }
        EXPECT_EQ(PRESS_tacklescore(p, h), c.score);
    }
}

}  // namespace
