// A match between two plain 4-4-2 teams on the built formations and clips, without controls, sound or scenes.
// A test may change `matchsettings` before it calls startMatch.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/engine/engine.h"
#include "game/match/engine/match_team.h"
#include "tests/support/started_library.h"

constexpr uint8_t kPlainSkill = 10;

// Four-minute halves with every rule on, and squads of sixteen whose first eleven start in the order of their places.
MatchSettings plainMatchSettings();

class MatchTest : public testing::Test {
protected:
    MatchTest();
    ~MatchTest() override;

    // Starts the engine afresh, as far as the reset.
    void loadMatch(uint32_t seed = 1);
    // And begins the first half.
    void startMatch(uint32_t seed = 1);
    // And jumps into open play, with the teams standing in their kick-off positions.
    void startOpenPlay(uint32_t seed = 1);

    static MatchPlayer& player(int team, int number) { return *matchteams[team].players[number]; }
    static void advance(int32_t ticks) { advancematch(ticks << 16, ticks << 16); }

private:
    StartedMemory memory_;
    Bytes formations_;
    Bytes motions_;
    Bytes moveTable_;
};
