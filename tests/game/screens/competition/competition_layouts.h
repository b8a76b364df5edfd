// Small layouts for the competition screens: each object that the screens' code finds by id, wired as the game's own
// layouts wire it, laid out on a grid so that a test can click any button.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/front_end/front_end_fixture.h"

struct FixtureObject {
    FeType type;
    std::string id;
    // Space-separated: "31" and "18" (or "18/1") for a click to the screen, "f19" for focus, "s96" for a click that
    // first sends the object itself 96, "p19" for 19 on the press.
    std::string wiring;
    std::string keys;
};

struct FixtureScreen {
    std::string name;
    std::vector<FixtureObject> objects;
};

// Every competition screen.
const std::vector<FixtureScreen>& competitionScreens();
const FixtureScreen& competitionScreen(std::string_view name);

// Writes every layout, and registers the screens themselves.
void installCompetitionScreens();
// The screens that the competition screens lead to but that are not theirs; each is a bare backdrop.
void installNeighbourScreens();

// Where the object was put.
FePoint centreOf(const FixtureScreen& screen, std::string_view id);
