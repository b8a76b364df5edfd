// What a computer player does with a ball he cannot pass forward: a clearance within a quarter turn of straight ahead,
// by one draw, to the team-mate nearest where it lands; and a first-time cross, given up when nobody is near the spot.
#include "game/match/ai/ball_decisions.h"
#include "game/match/ai/pass_options.h"
#include "game/match/ball/vector_ops.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

int32_t octagonal(const Vec3& a, const Vec3& b) {
    const int32_t dx = a.x > b.x ? a.x - b.x : b.x - a.x;
    const int32_t dz = a.z > b.z ? a.z - b.z : b.z - a.z;
    return dx + dz - (dx < dz ? dx : dz) / 2;
}

class HeadedClearance : public BallPlayTest {
protected:
    void SetUp() override { startStillPlay(); }

    static MatchTeam& home() { return matchteams[0]; }  // attacks towards +z in the first half
};

// In his own third, with every team-mate behind him, a player on the ball clears it: the direction is straight ahead
// + 64 - (draw AND 127). Team-mates wait on both wings behind him, so the wing the clearance goes to names the
// direction's side.
TEST_F(HeadedClearance, ClearsWithinAQuarterTurnOfStraightAheadByOneDraw) {
    const struct {
        const char* name;
        int32_t draw;  // AND 127
        int32_t turn;  // from straight ahead
    } cases[] = {
        {"a draw of 0", 0, 64}, {"a draw of 63", 63, 1}, {"a draw of 65", 65, -1}, {"a draw of 127", 127, -63}};
    ASSERT_EQ(home().side, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& p = player(0, 7);
        standAt(p, {0, 0, -1500}, 0);
        // Everyone else behind him, in two wings; the nearest of each wing at z = -2000.
        int32_t row[2] = {0, 0};
        for (int32_t n = 0; n < home().playerCount; ++n) {
            MatchPlayer& mate = *home().players[n];
            if (&mate == &p) continue;
            const int32_t wing = n % 2;
            standAt(mate, {wing == 0 ? -1800 : 1800, 0, -2000 - 60 * row[wing]++}, 0);
        }
        MatchPlayer& leftNearest = *home().players[0];
        MatchPlayer& rightNearest = *home().players[1];
        BALL_place(pointatangle(p.pos(), 10, 0));
        BALL_takepossession(p, false);
        home().passTarget = nullptr;
        static int32_t wanted;
        wanted = c.draw;
        ASSERT_TRUE(drawsComeUp([] { return (matchrandom() & 127) == wanted; }));
        AI_distribute(p, StrikeMotion::HighBall);
        const Vec3 landing = pointatangle(ball.position, pitch.halflength, c.turn);
        MatchPlayer& expected = landing.x < 0 ? leftNearest : rightNearest;
        ASSERT_NE(landing.x, 0);
        EXPECT_EQ(home().passTarget, &expected) << "landing x " << landing.x;
        EXPECT_EQ(p.action, ACT_KICK);
    }
}

// A short first-time cross goes to the team-mate nearest the penalty spot, and is given up when he is more than 960
// from it.
TEST_F(HeadedClearance, GivesUpAFirstTimeCrossWithNobodyNearTheSpot) {
    const struct {
        const char* name;
        int32_t fromSpot;
        bool crosses;
    } cases[] = {{"960 from the spot", 960, true}, {"961 from the spot", 961, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        enginestate.possessionticks = 0;
        const Vec3 spot = pitch.penaltyspot[1];
        ASSERT_GT(spot.z, 0) << "the home side attacks the goal at +z";
        MatchPlayer& p = player(0, 7);
        MatchPlayer& inBox = player(0, 9);  // the forward option, in the box
        MatchPlayer& nearSpot = player(0, 10);
        home().runner = nullptr;
        home().caller = nullptr;
        // Out on the wing beside the box, deeper than 2400 (the penalty line and half the box's depth), so that the
        // cross does not hang on a draw.
        standAt(p, {pitch.penaltyhalfwidth + 450, 0, pitch.penaltyline + pitch.penaltyareadepth / 2 + 56}, 0);
        standAt(inBox, {pitch.penaltyhalfwidth - 56, 0, p.pos().z + 50}, 512);
        standAt(p, p.pos(), vectorbearing(p.pos(), inBox.pos()).angle);
        // His free space is where he stands, whichever point the rating takes for him.
        for (MatchPlayer* mate : home().players) {
            if (mate) mate->movetarget = mate->pos();
        }
        standAt(nearSpot, {spot.x - c.fromSpot, 0, spot.z}, 0);
        ASSERT_EQ(octagonal(nearSpot.pos(), spot), c.fromSpot);
        // Two defenders back on the far side, so that nobody of the home side is offside.
        standAt(player(1, 2), {-1800, 0, pitch.halflength - 100}, 512);
        standAt(player(1, 3), {-1700, 0, pitch.halflength - 150}, 512);
        ASSERT_GT(octagonal(inBox.pos(), spot), 961);
        BALL_place(pointatangle(p.pos(), 10, 0));
        ball.holder = nullptr;
        home().passTarget = nullptr;
        // The scene gives the forward option in the box that the cross needs, whichever of his two points the rating
        // takes for the receiver (it alternates between calls, so two calls leave it as it was).
        for (int32_t call = 0; call < 2; ++call) {
            const PassRatings ratings = PASS_options(p, PassBack);
            const int32_t f = ratings.byKind[PassForward].any;
            ASSERT_EQ(f, inBox.number);
            ASSERT_GT(ratings.options[f].score, 0);
            ASSERT_TRUE(PITCH_inpenaltyarea(ratings.options[f].point));
        }
        const bool kicked = AI_firsttimekick(p, 85);
        EXPECT_EQ(kicked, c.crosses);
        EXPECT_EQ(home().passTarget, c.crosses ? &nearSpot : nullptr);
    }
}

// A goalkeeper with nobody to pass to forward clears to his one team-mate on the pitch: the kick is (d >> 3) + (d >> 4)
// of the clearance's length d (the way to the team-mate, a sixteenth longer along the pitch), at least 114, and beyond
// 720 at least 142. The team-mate stands straight up the pitch from the ball, so d is worked out here by hand, and
// deeper than a quarter of the pitch into the keeper's half, where a pass to him counts as a back pass, which the own
// third leaves out.
TEST_F(HeadedClearance, AKeepersClearanceIsNeverSofterThanItsLength) {
    const struct {
        const char* name;
        int32_t apart;  // from the ball along the pitch
        int32_t kick;
    } cases[] = {
        {"490 on: d 520, 97 raised to 114", 490, 114},
        {"678 on: d 720, 135", 678, 135},
        {"679 on: d 721, 135 raised to 142", 679, 142},
        {"890 on: d 945, 177", 890, 177},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        MatchPlayer& keeper = player(0, 0);
        MatchPlayer& mate = player(0, 6);
        const Vec3 at = keeper.pos();
        // Everybody else behind the goal line, off the pitch.
        for (MatchTeam& team : matchteams) {
            for (int32_t n = 0; n < team.playerCount; ++n) {
                MatchPlayer& other = *team.players[n];
                if (&other == &keeper || &other == &mate) continue;
                standAt(other, {(team.index == 0 ? 300 : -300) + 60 * n, 0, -pitch.halflength - 400}, 0);
            }
        }
        const Vec3 ballAt{at.x, 60, at.z + 10};
        standAt(mate, {ballAt.x, 0, ballAt.z + c.apart}, 0);
        mate.movetarget = mate.pos();
        standAt(keeper, at, 0);
        BALL_place(ballAt);
        BALL_takepossession(keeper, true);
        PLAYER_setaction(keeper, ACT_KEEPER_HOLD);
        home().passTarget = nullptr;
        AI_distribute(keeper, StrikeMotion::Punt);
        ASSERT_EQ(home().passTarget, &mate) << "he clears to the one team-mate";
        EXPECT_EQ(keeper.pendingstrike.kickParam, c.kick) << "length " << keeper.pendingstrike.vector.length;
        EXPECT_EQ(keeper.action, ACT_KICK);
    }
}

}  // namespace
