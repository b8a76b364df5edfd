// The stadium as the match sees it: which ground, time of day and weather a choice ends up with, each stadium's kind
// and measures, where the teams come out, and where a ball meets the advertising boards.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/match/engine/pitch.h"
#include "game/present/ground/stadium.h"
#include "game/shell/files/match_data.h"
#include "game/shell/files/paths.h"
#include "tests/support/folders.h"
#include "tests/support/started_library.h"

namespace {

Bytes textBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

class StadiumSeen : public testing::Test {
protected:
    void SetUp() override {
        savedSettings_ = matchsettings;
        savedInForce_ = OPTIONS_inforce();
        savedCurrent_ = OPTIONS_current();
        matchsettings.gametype = GameType::Friendly;
        setSpecialFlags(0);
    }
    void TearDown() override {
        matchsettings = savedSettings_;
        OPTIONS_inforce() = savedInForce_;
        OPTIONS_current() = savedCurrent_;
    }
    // The options that the match was started with; the user's own options say the opposite, and are not read.
    static void setSpecialFlags(uint8_t flags) {
        OPTIONS_inforce().specialFlags = flags;
        OPTIONS_current().specialFlags = static_cast<uint8_t>(flags ^ 0xC0);
    }

private:
    MatchSettings savedSettings_;
    OptionsRecord savedInForce_;
    OptionsRecord savedCurrent_;
};

// What a choice of stadium, time of day and weather becomes: the practice ground in training, never at night, and
// the last of the night kinds with the second weather when conditions are forced.
constexpr struct {
    const char* name;
    GameType game;
    bool forced;
    int32_t stadium, kind, variant;
    int32_t givenStadium, givenKind, givenVariant;
} kChoiceCases[] = {
    {"a friendly keeps what was asked", GameType::Friendly, false, 3, 2, 4, 3, 2, 4},
    {"training is always at the practice ground", GameType::Training, false, 3, 0, 2, 19, 0, 2},
    {"the practice ground in the first night kind plays by day", GameType::Friendly, false, 19, 2, 0, 19, 1, 0},
    {"the practice ground in the second night kind plays by day", GameType::Friendly, false, 19, 3, 0, 19, 1, 0},
    {"the practice ground's day kinds stay", GameType::Friendly, false, 19, 0, 3, 19, 0, 3},
    {"forced conditions give the second night kind and the second weather", GameType::Friendly, true, 5, 0, 0, 5, 3, 1},
    {"forced conditions at the practice ground end by day", GameType::Training, true, 5, 0, 0, 19, 1, 1},
};

TEST_F(StadiumSeen, AChoiceOfGroundTimeAndWeatherFollowsTheMatch) {
    for (const auto& c : kChoiceCases) {
        SCOPED_TRACE(c.name);
        matchsettings.gametype = c.game;
        setSpecialFlags(c.forced ? kOptionForcedConditions : 0);
        R3DSTAD_setfiles(c.stadium, c.kind, c.variant);
        const StadiumChoice choice = R3DSTAD_current();
        EXPECT_EQ(choice.stadium, c.givenStadium);
        EXPECT_EQ(choice.kind, c.givenKind);
        EXPECT_EQ(choice.variant, c.givenVariant);
        EXPECT_EQ(choice.isNight(), c.givenKind >= 2);
    }
}

// Each stadium's code names its folder; its kind is 2, or 4 for those with the tunnel at the side.
constexpr struct {
    int32_t stadium;
    const char* code;
    StadiumType type;
} kStadiumCases[] = {
    {0, "gen1", StadiumType::CornerTunnel},  {1, "manc", StadiumType::CornerTunnel},
    {2, "gen6", StadiumType::SideTunnel},    {3, "mila", StadiumType::CornerTunnel},
    {4, "gen5", StadiumType::CornerTunnel},  {5, "gen3", StadiumType::CornerTunnel},
    {6, "muni", StadiumType::CornerTunnel},  {7, "gen1", StadiumType::CornerTunnel},
    {8, "gen1", StadiumType::CornerTunnel},  {9, "gen5", StadiumType::CornerTunnel},
    {10, "gen4", StadiumType::CornerTunnel}, {11, "pari", StadiumType::CornerTunnel},
    {12, "gen3", StadiumType::CornerTunnel}, {13, "gen4", StadiumType::CornerTunnel},
    {14, "gen1", StadiumType::CornerTunnel}, {15, "gen2", StadiumType::SideTunnel},
    {16, "gen3", StadiumType::CornerTunnel}, {17, "gen2", StadiumType::SideTunnel},
    {18, "gen2", StadiumType::SideTunnel},   {19, "prac", StadiumType::CornerTunnel},
};

TEST_F(StadiumSeen, EachStadiumHasItsCodeKindAndMeasures) {
    for (const auto& c : kStadiumCases) {
        SCOPED_TRACE(c.stadium);
        EXPECT_EQ(R3DSTAD_setfiles(c.stadium, 0, 0), 0) << "every stadium's attribute is 0";
        EXPECT_EQ(R3DSTAD_type(), c.type);
        EXPECT_EQ(R3DSTAD_attribute(), 0);
        EXPECT_EQ(R3DSTAD_pitchscale(), 415.0f);
        EXPECT_EQ(R3DSTAD_pitchsize().width, 9200);
        EXPECT_EQ(R3DSTAD_pitchsize().length, 11600);
    }
}

// A stadium's own files come from its folder under the stadiums', named by its code: its model by day is read from
// there and from nowhere else.
TEST_F(StadiumSeen, EachStadiumsFilesComeFromItsOwnFolder) {
    const StartedLibrary library;
    PATH_init();
    for (const auto& c : kStadiumCases) {
        SCOPED_TRACE(c.stadium);
        const std::string code(c.code);
        const std::string model = code + "___d.pc";
        writeFileBytes("data/stadium/" + code + "/" + model, textBytes("the model of " + code));
        writeFileBytes("data/stadium/" + model, textBytes("a model outside the stadium's folder"));
        R3DSTAD_setfiles(c.stadium, 0, 0);
        ASSERT_TRUE(MDATA_load(MatchFile::StadiumModel));
        const std::span<uint8_t> loaded = MDATA_get(MatchRow::StadiumModel);
        EXPECT_EQ(std::string(loaded.begin(), loaded.end()), "the model of " + code);
        MDATA_free(MatchFile::StadiumModel);
    }
    PATH_exit();
}

// The teams come out at the side for a stadium of kind 4, and at the corner for the others.
TEST_F(StadiumSeen, TheTeamsComeOutOfTheStadiumsTunnel) {
    constexpr struct {
        int32_t stadium;
        Vec3 tunnel;
    } kCases[] = {{2, {2364, 0, 0}}, {15, {2364, 0, 0}}, {0, {2103, 0, -3169}}, {19, {2103, 0, -3169}}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.stadium);
        R3DSTAD_setfiles(c.stadium, 0, 0);
        pitch.stadiumpoints = {};
        R3DSTAD_settunnelpoint();
        for (const Vec3& point : pitch.stadiumpoints) {
            EXPECT_EQ(point, c.tunnel);
        }
    }
}

constexpr int32_t fixed(double value) {
    return static_cast<int32_t>(value * 65536.0);
}
constexpr Vec3 at(double x, double y, double z) {
    return {fixed(x), fixed(y), fixed(z)};
}

// A ball's step against the boards: planes at x = +-2400 and z = +-3220, 100 high, with the normal pointing into the
// pitch, 20 degrees up, and the end boards tried before the side ones. The share is the part of the step from its
// start to the crossing, since the ball is put back at start + share x step: the part beyond the boards,
// (|end| - board) / (|end| - |start|), would leave a ball that crossed a quarter of the way along put three quarters
// along, through the boards.
constexpr Vec3 kIntoPitchFromMinusZ{0, 22413, 61603};
constexpr Vec3 kIntoPitchFromPlusZ{0, 22413, -61603};
constexpr Vec3 kIntoPitchFromMinusX{61603, 22413, 0};
constexpr Vec3 kIntoPitchFromPlusX{-61603, 22413, 0};
constexpr struct {
    const char* name;
    Vec3 start, end;
    int32_t share;
    Vec3 normal;
} kBoardCases[] = {
    {"through the far boards at -z, a quarter along", at(0, 10, -3210), at(1, 10, -3250), fixed(0.25),
     kIntoPitchFromMinusZ},
    {"through the boards at +z", at(0, 10, 3200), at(1, 10, 3240), fixed(0.5), kIntoPitchFromPlusZ},
    {"through the boards at -x", at(-2390, 10, 0), at(-2410, 10, 1), fixed(0.5), kIntoPitchFromMinusX},
    {"through the boards at -x, a third along", at(-2390, 10, 100), at(-2420, 10, 90), 21845, kIntoPitchFromMinusX},
    {"through the boards at +x", at(2380, 10, 0), at(2420, 10, 1), fixed(0.5), kIntoPitchFromPlusX},
    {"into a corner, the end boards first", at(-2390, 10, -3210), at(-2410, 10, -3230), fixed(0.5),
     kIntoPitchFromMinusZ},
    {"from above the boards to end at their top", at(0, 120, -3210), at(1, 100, -3250), fixed(0.25),
     kIntoPitchFromMinusZ},
    {"coming down onto the boards from above", at(100, 150, 3200), at(110, 50, 3240), fixed(0.5), kIntoPitchFromPlusZ},
    {"along the boards' very top", at(100, 100, 3200), at(110, 100, 3240), fixed(0.5), kIntoPitchFromPlusZ},
    {"from the boards' own line outwards: met at once", at(100, 10, -3220), at(110, 10, -3240), 0,
     kIntoPitchFromMinusZ},
};

TEST_F(StadiumSeen, ABallMeetsTheBoardsWhereItsStepCrossesThem) {
    const auto placedAlong = [](int32_t from, int32_t to, int32_t share) {
        return static_cast<int32_t>(from + (int64_t{to - from} * share >> 16));
    };
    for (const auto& c : kBoardCases) {
        SCOPED_TRACE(c.name);
        Vec3 normal{};
        const int32_t share = R3DSTAD_boardcollide(c.start, c.end, normal);
        EXPECT_EQ(share, c.share);
        EXPECT_EQ(normal, c.normal);
        // Put back by that share, the ball stands on the boards that the normal faces.
        const bool endBoards = c.normal.z != 0;
        const int32_t placed =
            endBoards ? placedAlong(c.start.z, c.end.z, share) : placedAlong(c.start.x, c.end.x, share);
        EXPECT_NEAR(std::abs(placed), fixed(endBoards ? 3220 : 2400), 65536 / 64);
    }
}

constexpr struct {
    const char* name;
    Vec3 start, end;
} kNoBoardCases[] = {
    {"a step straight along the pitch", at(0, 10, -3210), at(0, 10, -3250)},
    {"a step straight across the pitch", at(2380, 10, 0), at(2420, 10, 0)},
    {"a step over the boards", at(0, 101, -3210), at(1, 101, -3250)},
    {"a step that stops on the boards' line", at(0, 10, -3200), at(1, 10, -3220)},
    {"a step away from the boards beyond them", at(0, 10, -3250), at(1, 10, -3230)},
};

TEST_F(StadiumSeen, SomeStepsNeverMeetTheBoards) {
    for (const auto& c : kNoBoardCases) {
        SCOPED_TRACE(c.name);
        Vec3 normal{};
        EXPECT_EQ(R3DSTAD_boardcollide(c.start, c.end, normal), -1);
    }
}

}  // namespace
