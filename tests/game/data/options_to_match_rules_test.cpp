// How an options record becomes the match's settings. Each row changes one byte of the default record, by its place in
// the stored record.
#include <gtest/gtest.h>

#include <cstring>

#include "game/data/match_setup.h"
#include "game/data/options.h"
#include "game/data/saves/user_records.h"
#include "game/match/engine/random.h"
#include "tests/support/football_data/started_football_data.h"

namespace {

constexpr int kDifficultyByte = 10;
constexpr int kOffsideByte = 11;
constexpr int kInjuriesByte = 12;
constexpr int kCardsByte = 13;
constexpr int kRandomRefereeByte = 14;
constexpr int kStrictnessByte = 15;
constexpr int kSubstitutionsByte = 16;
constexpr int kFatigueByte = 17;
constexpr int kGameSpeedByte = 18;
constexpr int kTimeOfDayByte = 34;
constexpr int kHalfLengthByte = 35;
constexpr int kAutoReplayByte = 37;
constexpr int kClockByte = 38;
constexpr int kCeremoniesByte = 44;
constexpr int kWeatherByte = 45;

OptionsRecord withByte(OptionsRecord options, int at, uint8_t value) {
    auto bytes = optionsAsBytes(options);
    bytes[at] = value;
    std::memcpy(&options, bytes.data(), kOptionsRecordSize);
    return options;
}

OptionsRecord defaults() {
    OptionsRecord options;
    OPTIONS_setdefaults(options);
    return options;
}

// What the match had before the options were applied: nothing that a row expects, and every rule switch on, so that a
// switch at 0 must clear its bit.
constexpr uint16_t kEverySwitch = kRuleCards | kRuleOffside | kRuleInjuries | kRuleAutoReplay | kRuleCeremonies;

MatchSettings earlierMatch() {
    MatchSettings settings;
    settings.halflength = 77;
    settings.weather = Weather::HeavyRain;
    settings.sublimit = 42;
    settings.timeofday = TimeOfDay::Night;
    settings.rulebits = kRuleLeadBoost | kEverySwitch;
    settings.refereestrictness = 99;
    return settings;
}

class OptionsToMatch : public testing::Test {
protected:
    void SetUp() override { matchsettings = earlierMatch(); }
    void TearDown() override { matchsettings = {}; }

    StartedFootballData data;
};

}  // namespace

TEST_F(OptionsToMatch, HalfLengthWeatherAndSubstitutionsComeFromTheirTablesAndAnythingElseLeavesThem) {
    constexpr struct {
        const char* name;
        int byte;
        uint8_t value;
        uint32_t halfLength;
        Weather weather;
        uint32_t substitutions;
    } kCases[] = {
        {"the shortest half", kHalfLengthByte, 0, 4, Weather::Clear, 3},
        {"the second length", kHalfLengthByte, 1, 6, Weather::Clear, 3},
        {"eight minutes", kHalfLengthByte, 2, 8, Weather::Clear, 3},
        {"ten minutes", kHalfLengthByte, 3, 10, Weather::Clear, 3},
        {"twenty minutes", kHalfLengthByte, 4, 20, Weather::Clear, 3},
        {"a full half", kHalfLengthByte, 5, 45, Weather::Clear, 3},
        {"the longest half", kHalfLengthByte, 6, 120, Weather::Clear, 3},
        {"a length past the table leaves the match's", kHalfLengthByte, 7, 77, Weather::Clear, 3},
        {"hot", kWeatherByte, 1, 4, Weather::Hot, 3},
        {"rain", kWeatherByte, 2, 4, Weather::Rain, 3},
        {"snow, the last weather", kWeatherByte, 4, 4, Weather::Snow, 3},
        {"a weather past random leaves the match's", kWeatherByte, 6, 4, Weather::HeavyRain, 3},
        {"five substitutes", kSubstitutionsByte, 1, 4, Weather::Clear, 5},
        {"no limit", kSubstitutionsByte, 2, 4, Weather::Clear, 9999},
        {"a limit past the table leaves the match's", kSubstitutionsByte, 3, 4, Weather::Clear, 42},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings = earlierMatch();
        OPTIONS_applytomatch(withByte(withByte(defaults(), kRandomRefereeByte, 0), c.byte, c.value));
        EXPECT_EQ(matchsettings.halflength, c.halfLength);
        EXPECT_EQ(matchsettings.weather, c.weather);
        EXPECT_EQ(matchsettings.sublimit, c.substitutions);
    }
}

// Only the competition modes keep the time of day that the competition gave the match.
TEST_F(OptionsToMatch, TheCompetitionModesKeepTheMatchsTimeOfDay) {
    constexpr struct {
        const char* name;
        GameMode mode;
        TimeOfDay timeOfDay;
    } kCases[] = {
        {"a network match takes the options'", GameMode::Multiplayer, TimeOfDay::Day},
        {"a custom cup keeps the match's", GameMode::CustomCup, TimeOfDay::Night},
        {"a custom league keeps the match's", GameMode::CustomLeague, TimeOfDay::Night},
        {"a cup keeps the match's", GameMode::Cup, TimeOfDay::Night},
        {"a league keeps the match's", GameMode::League, TimeOfDay::Night},
        {"a mode past the league takes the options'", static_cast<GameMode>(12), TimeOfDay::Day},
        {"the super league takes the options'", GameMode::SuperLeague, TimeOfDay::Day},
        {"a friendly takes the options'", GameMode::Friendly, TimeOfDay::Day},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings = earlierMatch();
        OptionsRecord options = withByte(defaults(), kTimeOfDayByte, static_cast<uint8_t>(TimeOfDay::Day));
        options.gameMode = c.mode;
        OPTIONS_applytomatch(options);
        EXPECT_EQ(matchsettings.timeofday, c.timeOfDay);
    }
}

// A rule switch is its lowest bit alone, and each writes only its own bit of the match's rules: the match starts with
// every switch's bit set, so a switch at 0 clears it and the others, all at 0, clear theirs.
TEST_F(OptionsToMatch, EachRuleSwitchSetsItsOwnBitFromItsLowestBit) {
    constexpr struct {
        const char* name;
        int byte;
        uint16_t bit;
    } kSwitches[] = {
        {"cards", kCardsByte, kRuleCards},
        {"offside", kOffsideByte, kRuleOffside},
        {"injuries", kInjuriesByte, kRuleInjuries},
        {"replays", kAutoReplayByte, kRuleAutoReplay},
        {"ceremonies", kCeremoniesByte, kRuleCeremonies},
    };
    constexpr struct {
        const char* name;
        uint8_t value;
        bool on;
    } kValues[] = {{"off", 0, false}, {"on", 1, true}, {"two is off", 2, false}, {"three is on", 3, true}};
    for (const auto& s : kSwitches) {
        for (const auto& v : kValues) {
            SCOPED_TRACE(std::string(s.name) + ", " + v.name);
            matchsettings = earlierMatch();
            OptionsRecord options = defaults();
            for (const auto& other : kSwitches) {
                options = withByte(options, other.byte, 0);
            }
            OPTIONS_applytomatch(withByte(options, s.byte, v.value));
            EXPECT_EQ(matchsettings.rulebits, kRuleLeadBoost | (v.on ? s.bit : 0));
        }
    }
}

TEST_F(OptionsToMatch, TheOtherRuleValuesAreCopiedAsTheyStand) {
    OptionsRecord options = defaults();
    options = withByte(options, kDifficultyByte, 2);
    options = withByte(options, kFatigueByte, 0);
    options = withByte(options, kGameSpeedByte, 3);
    options = withByte(options, kClockByte, 1);
    OPTIONS_applytomatch(options);
    EXPECT_EQ(matchsettings.aimode, 2u);
    EXPECT_EQ(matchsettings.fatigue, 0u);
    EXPECT_EQ(matchsettings.gamespeed, 3u);
    EXPECT_EQ(matchsettings.clockstopsdead, 1u);

    // Copied whole, not by their lowest bit.
    options = withByte(withByte(options, kClockByte, 5), kFatigueByte, 2);
    OPTIONS_applytomatch(options);
    EXPECT_EQ(matchsettings.clockstopsdead, 5u);
    EXPECT_EQ(matchsettings.fatigue, 2u);
}

// A random weather is drawn first and a random referee second, one draw each, from the match's own generator. Seeded
// with 4711, the generator's first three draws are 2061, 19213 and 13968, found by a short script that takes the
// generator's seeding and draw steps as the rules give them, from the seed and its seed text: a weather from the first
// is 2061 mod 5 = 1 (hot), a referee from it 50 + 2061 mod 31 = 65, and a referee after a weather 50 + 19213 mod 31
// = 74.
TEST_F(OptionsToMatch, ARandomWeatherAndRefereeTakeOneDrawEachInThatOrder) {
    constexpr uint32_t kSeed = 4711;
    constexpr uint16_t kDraws[] = {2061, 19213, 13968};
    constexpr struct {
        const char* name;
        bool randomWeather;
        uint8_t refereeSwitch;  // the random referee's byte
        uint8_t strictness;
        Weather weather;
        uint32_t strictnessTaken;
        int drawsTaken;
    } kCases[] = {
        {"neither draws", false, 0, 0, Weather::Rain, 0, 0},
        {"the strictest referee, set by hand", false, 0, 100, Weather::Rain, 100, 0},
        {"a random referee", false, 1, 0, Weather::Rain, 65, 1},
        {"a switch set to any value is set, not only to 1", false, 2, 0, Weather::Rain, 65, 1},  // set means not 0
        {"a random weather", true, 0, 60, Weather::Hot, 60, 1},
        {"both", true, 1, 0, Weather::Hot, 74, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings = earlierMatch();
        OptionsRecord options = withByte(defaults(), kStrictnessByte, c.strictness);
        options = withByte(options, kRandomRefereeByte, c.refereeSwitch);
        options = withByte(options, kWeatherByte, c.randomWeather ? kRandomWeatherOption : 2);
        seedgamerandom(kSeed);
        OPTIONS_applytomatch(options);
        EXPECT_EQ(matchsettings.weather, c.weather);
        EXPECT_EQ(matchsettings.refereestrictness, c.strictnessTaken);
        EXPECT_EQ(gamerandom(), kDraws[c.drawsTaken]) << "the next draw is the one after those taken";
    }
}
