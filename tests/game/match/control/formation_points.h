// A match on the reference pitch, where one formation unit is exactly 32 pitch units, with formation points that a
// test writes itself into a cell that the built data would otherwise fill.
#pragma once

#include "game/match/control/formation_state.h"
#include "game/match/control/places.h"
#include "game/match/engine/pitch.h"
#include "tests/support/match/match_fixture.h"

constexpr int32_t kTestCell = 100;
constexpr int32_t kOtherTestCell = 101;
constexpr int32_t kUnitsPerFormationUnit = 32;

class FormationPoints : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        pitch.width = 2860;
        pitch.length = 5380;
        PITCH_setgeometry(5);  // keeps the size just set
        FORM_setpitch();
        ASSERT_EQ(matchteams[0].side, 0);
    }

    // The same point whether the team has the ball or not.
    static void putOpenPlay(int32_t place, int32_t cell, int8_t x, int8_t y) {
        formationtables.openPlay[place][cell] = {{x, y}, {x, y}};
    }

    static void putKickOff(int32_t place, int8_t x, int8_t y) { formationtables.kickOff[place] = {{x, y}, {x, y}}; }

    static MatchPlayer& inPlace(int team, int32_t place) {
        for (MatchPlayer* each : matchteams[team].onPitch()) {
            if (each->position == place) return *each;
        }
        ADD_FAILURE() << "nobody in place " << place;
        return *matchteams[team].players[0];
    }
};
