// The stadium's choices: which ground a match is played in and at what time of day, and where the teams come out.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/match/engine/pitch.h"
#include "game/present/ground/stadium.h"
#include "game/present/ground/stadium_record.h"

namespace {

// Works through the rules that turn a requested ground, time of day and weather into the one
// played, then the measures and tunnel of each ground. A test sets the game type and special
// flags, calls R3DSTAD_setfiles, and reads the outcome through the other R3DSTAD calls. All of
// this is global state, so the fixture resets it before and after each case.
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

// The rules build on each other, and the last row shows their order. Practice turns ground 7 into
// 19, forced conditions turn kind 0 and variant 4 into 3 and 1, and the practice ground then
// changes night kind 3 to day kind 1, giving {19, 1, 1}.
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
    // Game type and flags are written on every pass, before the choice is made, because they would
    // otherwise carry over from the previous row.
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

// Ground 4 keeps the kind it is given; at ground 19 kinds 2 and 3 would become 1 and never count
// as night.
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
        // This takes the tunnel from the ground chosen last, so it must follow R3DSTAD_setfiles.
        // It fills the shared pitch points, and PITCH_tunnelpoint must then give the same place
        // for 0 and 1.
        R3DSTAD_settunnelpoint();
        const Vec3 tunnel = side ? Vec3{2364, 0, 0} : Vec3{2103, 0, -3169};
        for (const Vec3& point : pitch.stadiumpoints) {
            EXPECT_EQ(point, tunnel);
        }
        EXPECT_EQ(PITCH_tunnelpoint(0), tunnel);
        EXPECT_EQ(PITCH_tunnelpoint(1), tunnel);
    }
}

}  // namespace
