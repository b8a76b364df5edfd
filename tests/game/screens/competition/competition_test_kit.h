// A front end running the competition screens on small layouts, and what their tests do with it.
#pragma once

#include <string_view>

#include "game/data/tournament/description.h"
#include "game/data/tournament/tournament.h"
#include "tests/game/screens/competition/competition_layouts.h"

struct CompetitionScreensTest : FrontEndTest {
    CompetitionScreensTest();
    ~CompetitionScreensTest() override;

    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    FEScreen& go(std::string_view name);
    // By a click in the middle of the object.
    void clickOn(std::string_view id);
    void answerYes();
    // Steps a picker with its arrows, as a player does.
    void pick(std::string_view list, std::string_view backArrow, std::string_view forwardArrow, int entry);
    std::vector<std::string> entries(std::string_view list);
    // Puts the layouts and pictures that the game ships in place of the small ones.
    static void useShippedLayouts();
    // A cup of the kind, in place of any competition, in which a person controls one of its teams (the home side of
    // its first fixture, still in), or no team at all.
    static void createCup(TournKind kind, bool withAPlayer = true);
};
