// The stadium's choices and its boards: which ground a match is played in and at what time of day, where the teams
// come out, and when and where a ball step crosses the advertising boards.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/match/engine/pitch.h"
#include "game/present/ground/stadium.h"
#include "game/present/ground/stadium_record.h"

namespace {

class GroundChoice : public testing::Test {
protected:
    void SetUp() override {
        matchsettings.gametype = GameType::Friendly;
        OPTIONS_inforce().specialFlags = 0;
        forgetStadiumChoice();
    }
    // The choice is forgotten again, so that no later case starts in this one's ground.
    void TearDown() override {
        matchsettings.gametype = GameType::Friendly;
        OPTIONS_inforce().specialFlags = 0;
        forgetStadiumChoice();
    }
};

constexpr struct {
    const char* name;
    bool practice, forced;
    int32_t stadium, kind, variant;
    StadiumChoice chosen;
} kChoiceCases[] = {
    {"as asked", false, false, 5, 2, 3, {5, 2, 3}},
    {"a night at the practice ground is a day", false, false, 19, 2, 4, {19, 1, 4}},
    {"the late night too", false, false, 19, 3, 0, {19, 1, 0}},
    {"a morning at the practice ground stays", false, false, 19, 0, 2, {19, 0, 2}},
    {"practice is always at the practice ground", true, false, 3, 0, 1, {19, 0, 1}},
    {"practice at night is by day", true, false, 3, 2, 1, {19, 1, 1}},
    {"forced conditions: late night in the second weather", false, true, 7, 0, 4, {7, 3, 1}},
    {"forced conditions at practice: the practice ground by day", true, true, 7, 0, 4, {19, 1, 1}},
};

TEST_F(GroundChoice, MatchIsPlayedWhereAndWhenTheRulesSay) {
    for (const auto& c : kChoiceCases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.practice ? GameType::Training : GameType::Friendly;
        OPTIONS_inforce().specialFlags = c.forced ? kOptionForcedConditions : 0;
        EXPECT_EQ(R3DSTAD_setfiles(c.stadium, c.kind, c.variant), 0) << "the attribute of every ground is 0";
        const StadiumChoice chosen = R3DSTAD_current();
        EXPECT_EQ(chosen.stadium, c.chosen.stadium);
        EXPECT_EQ(chosen.kind, c.chosen.kind);
        EXPECT_EQ(chosen.variant, c.chosen.variant);
    }
}

TEST_F(GroundChoice, NightIsEitherOfTheLastTwoKinds) {
    for (const int32_t kind : {0, 1, 2, 3}) {
        SCOPED_TRACE(kind);
        R3DSTAD_setfiles(4, kind, 0);
        EXPECT_EQ(R3DSTAD_current().isNight(), kind >= 2);
    }
}

// Grounds 2, 15, 17 and 18 have their tunnel at the side; the rest at a corner. Every ground has the same measures.
TEST_F(GroundChoice, EachGroundHasItsTypeAndTunnel) {
    for (int32_t stadium = 0; stadium < 20; ++stadium) {
        SCOPED_TRACE(stadium);
        const bool side = stadium == 2 || stadium == 15 || stadium == 17 || stadium == 18;
        R3DSTAD_setfiles(stadium, 0, 0);
        EXPECT_EQ(R3DSTAD_type(), side ? StadiumType::SideTunnel : StadiumType::CornerTunnel);
        EXPECT_EQ(R3DSTAD_attribute(), 0);
        EXPECT_FLOAT_EQ(R3DSTAD_pitchscale(), 415.0f);
        EXPECT_EQ(R3DSTAD_pitchsize().width, 9200);
        EXPECT_EQ(R3DSTAD_pitchsize().length, 11600);
        R3DSTAD_settunnelpoint();
        const Vec3 tunnel = side ? Vec3{2364, 0, 0} : Vec3{2103, 0, -3169};
        for (const Vec3& point : pitch.stadiumpoints) {
            EXPECT_EQ(point, tunnel);
        }
        EXPECT_EQ(PITCH_tunnelpoint(0), tunnel);
        EXPECT_EQ(PITCH_tunnelpoint(1), tunnel);
    }
}

constexpr int32_t fixed(double value) {
    return static_cast<int32_t>(value * 65536);
}
constexpr Vec3 at(double x, double y, double z) {
    return {fixed(x), fixed(y), fixed(z)};
}

// Boards stand at x = +-2400 and z = +-3220, 100 high; the share is how far along the step the board is crossed.
// The normal leans 20 degrees up into the pitch: 22413 up and 61603 across, in 16.16.
constexpr struct {
    const char* name;
    Vec3 start, end;
    int32_t share;
    Vec3 normal;
} kBoardCases[] = {
    {"over the far board, half way", at(100, 10, 3200), at(110, 10, 3240), 32768, {0, 22413, -61603}},
    {"over the near board, half way", at(100, 10, -3200), at(110, 10, -3240), 32768, {0, 22413, 61603}},
    {"over the +x board, half way", at(2390, 10, 100), at(2410, 10, 110), 32768, {-61603, 22413, 0}},
    // Read as the share from the start (10 of 30, 21845): the ball is moved that far along its step, so the share
    // beyond the boards (20 of 30) would leave it 10 units through them.
    {"over the -x board, a third along", at(-2390, 10, 100), at(-2420, 10, 90), 21845, {61603, 22413, 0}},
    {"at a corner the end boards are tested first", at(2390, 10, 3210), at(2410, 10, 3230), 32768, {0, 22413, -61603}},
    {"coming down onto it counts", at(100, 150, 3200), at(110, 50, 3240), 32768, {0, 22413, -61603}},
    {"the boards' very top still counts", at(100, 100, 3200), at(110, 100, 3240), 32768, {0, 22413, -61603}},
    {"from the near board's line outwards: met at once", at(100, 10, -3220), at(110, 10, -3240), 0, {0, 22413, 61603}},
};

TEST_F(GroundChoice, BallStepOverTheBoardsIsCaughtWhereItCrosses) {
    for (const auto& c : kBoardCases) {
        SCOPED_TRACE(c.name);
        Vec3 normal{};
        const int32_t share = R3DSTAD_boardcollide(c.start, c.end, normal);
        EXPECT_EQ(share, c.share);
        EXPECT_EQ(normal, c.normal);
        // The ball is put at start + share x step, which must lie on the board that the normal faces.
        const auto along = [&](int32_t from, int32_t to) {
            return static_cast<int32_t>(from + (int64_t{to - from} * share >> 16));
        };
        const int32_t placed = c.normal.z != 0 ? along(c.start.z, c.end.z) : along(c.start.x, c.end.x);
        EXPECT_NEAR(std::abs(placed), fixed(c.normal.z != 0 ? 3220 : 2400), 65536 / 64);
    }
}

constexpr struct {
    const char* name;
    Vec3 start, end;
} kMissCases[] = {
    {"straight along z over the end board", at(100, 10, 3200), at(100, 10, 3240)},
    {"straight along x over the side board", at(2390, 10, 100), at(2410, 10, 100)},
    {"above the boards all the way", at(100, 101, 3200), at(110, 150, 3240)},
    {"moving back into the pitch", at(100, 10, 3300), at(110, 10, 3250)},
    {"inside the boards", at(100, 10, 3000), at(110, 10, 3100)},
    {"ending on the near board's line is not past it", at(100, 10, -3200), at(110, 10, -3220)},
};

TEST_F(GroundChoice, StepsThatDoNotCrossTheBoardsAreNotCaught) {
    for (const auto& c : kMissCases) {
        SCOPED_TRACE(c.name);
        Vec3 normal{};
        EXPECT_EQ(R3DSTAD_boardcollide(c.start, c.end, normal), -1);
    }
}

}  // namespace
