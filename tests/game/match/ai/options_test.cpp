// How a computer player rates his passes and shots, worked by hand for an empty pitch on which the opponents stand
// far away: the kind of each pass, its chance, what the receiver's position and the advance are worth, and the same
// for shots from straight in front of the goal.
#include <map>

#include "game/match/ai/pair_cache.h"
#include "game/match/ai/pass_options.h"
#include "game/match/ai/shot_options.h"
#include "game/match/ball/ball.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int kPasser = 5;
constexpr int kReceiver = 9;

class Options : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        passer().attributes->skill10 = kPlainSkill;
        player(0, kReceiver).attributes->skill16 = kPlainSkill;
    }

    static MatchPlayer& passer() { return player(0, kPasser); }
    static MatchPlayer& receiver() { return player(0, kReceiver); }

    // Long enough for the distances between players to be measured afresh.
    static void settle() {
        for (int tick = 0; tick < 11; ++tick) advance(1);
        matchteams[0].mentality = MentalityBalanced;
    }

    // The pass from one point to the other, aimed at where the receiver stands.
    static PassOption ratePass(const Vec3& from, const Vec3& to) {
        standAt(passer(), from);
        standAt(receiver(), to);
        BALL_place(from);
        settle();
        passer().mover.heading = passer().mover.facing = 0;
        receiver().mover.toBall.length = 0;
        receiver().movetarget = to;
        return PASS_options(passer()).options[kReceiver];
    }

    enum class Exact { Angle, Length };

    // A point about that far in about that direction from `from`, one of the two exactly as the game measures it
    // (octagonally, so it lies nearer than the distance).
    static Vec3 pointAt(const Vec3& from, int32_t distance, int32_t angle, Exact exact) {
        for (int32_t radius = distance * 3 / 4; radius <= distance; ++radius) {
            for (int32_t nudge = -2; nudge <= 2; ++nudge) {
                const Vec3 point = pointatangle(from, radius, angle) + Vec3{nudge, 0, 0};
                const PlanarVector pass = vectorbearing(from, point);
                const bool sameAngle = exact == Exact::Angle ? pass.angle == angle : std::abs(pass.angle - angle) < 4;
                const bool sameLength =
                    exact == Exact::Length ? pass.length == distance : std::abs(pass.length - distance) < 4;
                if (sameAngle && sameLength) return point;
            }
        }
        ADD_FAILURE() << "no point at " << distance << " and " << angle;
        return from;
    }
};

// Ahead within a sixth of a turn is forward, behind within a third of the direction of attack is back; between them
// a short pass is square and a long one back, and a pass longer than 1920 is back even nearer ahead. A long back
// pass is not rated at all.
TEST_F(Options, TellsForwardSquareAndBackPasses) {
    const struct {
        const char* name;
        int32_t distance;
        int32_t angle;
        PassWay kind;
        Exact exact = Exact::Angle;
        bool rated = true;
    } kCases[] = {
        {"ahead", 600, 170, PassForward},
        {"a sixth of a turn off", 600, 171, PassSquare},
        {"nearly behind, short", 623, 300, PassSquare, Exact::Length},
        {"nearly behind, long", 624, 300, PassBack, Exact::Length},
        {"a third of a turn off", 600, 340, PassSquare},
        {"beyond a third of a turn", 600, 341, PassBack},
        {"off to the side, not too long", 1920, 200, PassSquare, Exact::Length},
        {"off to the side, too long", 1921, 200, PassBack, Exact::Length, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 from = {0, 0, -300};
        const PassOption option = ratePass(from, pointAt(from, c.distance, c.angle, c.exact));
        EXPECT_EQ(option.kind, c.kind);
        EXPECT_EQ(option.score > 0, c.rated);
    }
    const Vec3 from = {0, 0, 1000};
    SCOPED_TRACE("back beyond a quarter of the length");
    EXPECT_EQ(ratePass(from, from - Vec3{0, 0, pitch.quarterlength}).success, 100);
    EXPECT_EQ(ratePass(from, from - Vec3{0, 0, pitch.quarterlength + 1}).score, 0);
}

// On an empty pitch every pass of 192 or more arrives. Its score is the chance as a percentage of the facing, rounded
// to 4, with an eighth of what the receiver's place and the advance are worth. A long ball is lofted over a long-pass
// mark, a ball into the opponents' area gains 50 for the advance, and a valuable pass is a safe one.
TEST_F(Options, RatesAPassByItsChanceAndByWhatItGains) {
    const struct {
        const char* name;
        Vec3 from;
        Vec3 to;
        int32_t success;
        int32_t blockmark;
        int32_t receivervalue;
        int32_t advancevalue;
        int32_t score;
    } kCases[] = {
        {"too short", {0, 0, 0}, {0, 0, 191}, 0, 0, 0, 0, 0},
        {"too short, in their area", {0, 0, 2300}, {0, 0, 2400}, 0, 0, 0, 0, 0},
        // Short (20), in the opponents' half but near the half-way line (20); forward for mentality 2 (80).
        {"just long enough", {0, 0, 0}, {0, 0, 192}, 100, 0, 40, 80, 100 + 120 / 8},
        // Long (20), deep in their half (50); 80 + 50 into the middle of their area; (2000 >> 3) + (2000 >> 6).
        {"into the area", {0, 0, 0}, {0, 0, 2000}, 100, 281, 70, 130, 100 + 200 / 8},
        // Short into the own third, worth twice as much (40), deep and wide in the own half (40); forward, since it
        // goes upfield on the wing.
        {"up the wing in the own half", {-1200, 0, -2000}, {-1200, 0, -1500}, 100, 0, 80, 80, 100 + 160 / 8},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const PassOption option = ratePass(c.from, c.to);
        EXPECT_EQ(option.success, c.success);
        EXPECT_EQ(option.blockmark, c.blockmark);
        EXPECT_EQ(option.facing, 100);
        EXPECT_EQ(option.receivervalue, c.receivervalue);
        EXPECT_EQ(option.advancevalue, c.advancevalue);
        EXPECT_EQ(option.score, c.score);
    }
    for (const int32_t z : {192, 2000}) {
        ratePass({0, 0, 0}, {0, 0, z});
        const bool safe = z == 2000;
        const PassRatings ratings = PASS_options(passer());
        EXPECT_EQ(ratings.byKind[PassForward].any, kReceiver);
        EXPECT_EQ(ratings.byKind[PassForward].safe == kReceiver, safe);
        EXPECT_EQ(ratings.overall.safe == kReceiver, safe);
    }
}

// A forward pass into the area from the wing, deep in the opponents' half, gains 80 more for a cross: from beyond 984
// of the middle (half the width less half the area's width). The receiver is in the area but not central (20).
TEST_F(Options, ValuesAForwardPassFromTheWingAsACross) {
    const int32_t deep = pitch.penaltyline + 432;  // beyond the farthest of the random depths
    for (const auto& [x, value] : {std::pair{985, 80 + 20 + 80}, std::pair{984, 80 + 20}}) {
        SCOPED_TRACE(x);
        const PassOption option = ratePass({x, 0, deep}, {800, 0, pitch.penaltyline + 300});
        ASSERT_EQ(option.kind, PassForward);
        EXPECT_EQ(option.advancevalue, value);
    }
}

// What the receiver's place is worth by the length of the pass, for a ball straight upfield from deep in the own
// half: 20 for a short pass, 15 for a medium one to a receiver still in the own half, 40 for a medium one and 20 for
// a long one into the other half, and nothing beyond 2639; with 20 for his place near the half-way line.
TEST_F(Options, ValuesTheReceiverByTheLengthOfThePass) {
    const struct {
        int32_t length;
        int32_t value;
    } kCases[] = {{959, 20 + 20}, {960, 15 + 20}, {1679, 40 + 20}, {1680, 20 + 20}, {2639, 20 + 20}, {2640, 0 + 20}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.length);
        const Vec3 from = {0, 0, -1400};
        EXPECT_EQ(ratePass(from, from + Vec3{0, 0, c.length}).receivervalue, c.value);
    }
}

// A player kicks as well as he faces within a quarter turn; turned further, or behind him, as his passing allows.
TEST_F(Options, KicksWorseAwayFromTheWayHeFaces) {
    const struct {
        int32_t turn;
        int32_t factor;
        int32_t passing = kPlainSkill;
    } kCases[] = {{255, 100}, {256, 80}, {341, 80}, {342, 50}, {-342, 50}, {256, 20, 0}, {342, 3, 0}, {342, 120, 19}};
    passer().mover.facing = 100;
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.turn << " with passing " << c.passing);
        passer().attributes->skill10 = c.passing;
        EXPECT_EQ(PASS_facing(passer(), 100 + c.turn), c.factor);
    }
}

class Shots : public Options {
protected:
    static MatchPlayer& shooter() { return player(0, kReceiver); }

    static ShotRatings rateShots(int32_t fromGoalLine, Mentality mentality = MentalityBalanced, int32_t across = 0) {
        standAt(shooter(), {across, 0, pitch.halflength - fromGoalLine});
        settle();
        matchteams[0].mentality = mentality;
        shooter().mover.heading = shooter().mover.facing = 0;
        return SHOT_options(shooter());
    }
};

// From straight in front of the goal with nobody near, the middle aim is as far as he stands from the line. Its
// chance loses a quarter beyond 864, and there is none beyond 1728 for a striker who can shoot farther; the distance
// is worth 200 up to 287 and 150 up to 575 (measured 32 short for a plain striker's power), 50 up to 959 and nothing
// from 1344, and 100 more inside the area; the goal mouth seen wider than a sixth of a turn is worth 100, than a ninth
// 95 and narrower 60.
TEST_F(Shots, RatesAShotByItsChanceDistanceAndAngle) {
    constexpr int kMiddle = 4;
    const struct {
        int32_t distance;
        int32_t success;
        int32_t distancevalue;
        int32_t anglevalue;
        int32_t power = kPlainSkill;
    } kCases[] = {{300, 100, 200 + 100, 100},
                  {500, 100, 150 + 100, 95},
                  {607, 100, 150 + 100, 95},
                  {608, 100, 50 + 100, 95},
                  {864, 100, 50, 60},
                  {865, 75, 50, 60},
                  {1728, 75, 0, 0, kPlainSkill + 1},
                  {1729, 0, 0, 0, kPlainSkill + 1}};
    ASSERT_EQ(shooter().line, LineAttack);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.distance);
        shooter().attributes->skill16 = c.power;
        const ShotOption shot = rateShots(c.distance).options[kMiddle];
        EXPECT_EQ(shot.success, c.success);
        EXPECT_EQ(shot.keeperbeat, kKeeperNotConsidered);
        if (c.success == 0) {
            EXPECT_EQ(shot.score, 0);
            continue;
        }
        EXPECT_EQ(shot.facing, 100);
        if (c.power != kPlainSkill) continue;
        EXPECT_EQ(shot.distancevalue, c.distancevalue);
        EXPECT_EQ(shot.anglevalue, c.anglevalue);
    }
    // Each aim scores alike from close in, and the last one rated wins the tie.
    shooter().attributes->skill16 = kPlainSkill;
    const ShotRatings close = rateShots(500);
    for (const ShotOption& shot : close.options) {
        EXPECT_EQ(shot.score, 100 + (250 + 95) / 2);
    }
    EXPECT_EQ(close.best, kMiddle);

    // The aims: 24 inside the one post, half way to the posts on either side at random, 16 inside the other post and
    // the middle, all moved alike by the shooter's error.
    const int32_t middle = close.options[kMiddle].point.x;
    const int32_t post = pitch.goalhalfwidth;
    EXPECT_EQ(close.options[0].point.x - middle, post - 24);
    EXPECT_EQ(std::abs(close.options[1].point.x - middle), post / 2);
    EXPECT_EQ(close.options[3].point.x - middle, middle - close.options[1].point.x);
    EXPECT_EQ(close.options[2].point.x - middle, 16 - post);
}

// A goalkeeper closer than 336 makes the shooter commit, three times in four, to a low shot under him or to one
// placed past him, at random; from 336 he aims as usual.
TEST_F(Shots, AGoalkeeperCloseByIsBeatenLowOrPlaced) {
    for (const int32_t keeperAway : {335, 336}) {
        SCOPED_TRACE(keeperAway);
        standAt(player(1, 0), {0, 0, pitch.halflength - 600 + keeperAway});
        std::map<int32_t, int> beaten;
        for (int attempt = 0; attempt < 40; ++attempt) {
            for (const ShotOption& shot : rateShots(600).options) {
                ++beaten[shot.keeperbeat];
                EXPECT_TRUE(shot.keeperbeat != 0 || shot.point.y == 0);
            }
        }
        EXPECT_EQ(beaten.size(), keeperAway < 336 ? 2u : 1u);
        EXPECT_GT(beaten[kKeeperNotConsidered], 0);
        EXPECT_EQ(beaten.count(0), keeperAway < 336 ? 1u : 0u);
    }
}

// A goalkeeper well placed in the way of a shot of more than 768, nearer the shooter than half of it, must be beaten
// by a placed shot: keeperbeat is the distance >> 4, + 205 (1000 gives 267).
TEST_F(Shots, AWellPlacedGoalkeeperIsBeatenByAPlacedShot) {
    constexpr int kMiddle = 4;
    const struct {
        const char* name;
        int32_t distance;
        int32_t keeperAway;
        int32_t keeperbeat;
    } kCases[] = {
        {"1000 out, keeper 400 off", 1000, 400, 1000 / 16 + 205},
        {"1000 out, keeper half way", 1000, 500, kKeeperNotConsidered},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(player(1, 0), {0, 0, pitch.halflength - c.distance + c.keeperAway});
        EXPECT_EQ(rateShots(c.distance).options[kMiddle].keeperbeat, c.keeperbeat);
    }
}

// Facing away from the goal, he has room to turn for a shot only when the nearest opponent, standing still, is 128
// away or more, or stands a sixth of a turn or more off the way the shot goes.
TEST_F(Shots, TurnsToShootOnlyWithRoomToTurn) {
    const struct {
        const char* name;
        int32_t away;
        int32_t offShot;
        bool room;
    } kCases[] = {
        {"close behind the line of the shot", 127, 150, false},
        {"far enough behind it", 128, 150, true},
        {"close, but well off it", 60, 180, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vec3 at = {0, 0, pitch.halflength - 600};
        MatchPlayer& opponent = standAt(player(1, 5), pointAt(at, c.away, c.offShot, Exact::Length));
        rateShots(600);
        shooter().mover.facing = kHalfTurn;
        opponent.mover.heading = playerangle(shooter(), opponent);  // running straight away from him
        opponent.mover.targetSpeed = 0;
        ASSERT_EQ(playerdistance(shooter(), opponent), c.away);
        EXPECT_EQ(SHOT_turnallowed(shooter(), &opponent, 0), c.room);
        EXPECT_EQ(SHOT_options(shooter()).options[4].success > 0, c.room);
    }
    EXPECT_FALSE(SHOT_turnallowed(shooter(), nullptr, 0));
}

// The more a team attacks, the more it values a shot from a narrow angle or from far out.
TEST_F(Shots, ValuesTheDistanceAndTheAngleByTheTeamsMentality) {
    const struct {
        Mentality mentality;
        int32_t closeAngle;  // the goal mouth seen wider than a sixth of a turn, at 300
        int32_t midAngle;    // between a twenty-fourth and a ninth, at 864
        int32_t midDistance;
        int32_t longDistance;  // from 1200, measured 1168
        int32_t farDistance;   // from 1400, measured 1368
        // Near goal every mind values the distance alike, and 100 more inside the area: at 300 and at 500.
        int32_t closeDistance = 200 + 100;
        int32_t nearDistance = 150 + 100;
        // The mouth seen between a ninth and a sixth of a turn (about 139 at 500), between 14 and a twenty-fourth
        // (about 27, 1000 out and 400 from the line) and narrower than 14 (about 7, 1500 out and 200 from it).
        int32_t nearAngle = 0;
        int32_t narrowAngle = 0;
        int32_t narrowestAngle = 0;
    } kCases[] = {{MentalityAllOutAttack, 100, 100, 80, 20, 10, 300, 250, 100, 50, 40},
                  {MentalityAttacking, 100, 90, 60, 10, 5, 300, 250, 100, 35, 20},
                  {MentalityBalanced, 100, 60, 50, 5, 0, 300, 250, 95, 20, 5},
                  {MentalityDefensive, 100, 60, 0, 0, 0, 300, 250, 95, 20, 0},
                  {MentalityAllOutDefence, 100, 60, 0, 0, 0, 300, 250, 95, 20, 0}};
    constexpr int kMiddle = 4;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mentality);
        const ShotOption close = rateShots(300, c.mentality).options[kMiddle];
        EXPECT_EQ(close.anglevalue, c.closeAngle);
        EXPECT_EQ(close.distancevalue, c.closeDistance);
        EXPECT_EQ(rateShots(500, c.mentality).options[kMiddle].distancevalue, c.nearDistance);
        const ShotOption far = rateShots(864, c.mentality).options[kMiddle];
        EXPECT_EQ(far.anglevalue, c.midAngle);
        EXPECT_EQ(far.distancevalue, c.midDistance);
        EXPECT_EQ(rateShots(1200, c.mentality).options[kMiddle].distancevalue, c.longDistance);
        EXPECT_EQ(rateShots(1400, c.mentality).options[kMiddle].distancevalue, c.farDistance);
        EXPECT_EQ(rateShots(500, c.mentality).options[kMiddle].anglevalue, c.nearAngle);
        const ShotOption narrow = rateShots(400, c.mentality, 1000).options[kMiddle];
        ASSERT_GT(narrow.success, 0);
        EXPECT_EQ(narrow.anglevalue, c.narrowAngle);
        const ShotOption narrowest = rateShots(200, c.mentality, 1500).options[kMiddle];
        ASSERT_GT(narrowest.success, 0);
        EXPECT_EQ(narrowest.anglevalue, c.narrowestAngle);
    }
}

}  // namespace
