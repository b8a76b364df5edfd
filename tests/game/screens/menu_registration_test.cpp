// The game's own menu screens, registered as the program registers them when the menus start.
#include <gtest/gtest.h>

#include "game/fe/core/screen.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using MenuRegistration = FrontEndTest;

// A screen that the menus can reach but nobody registered would leave the player on a blank screen.
TEST_F(MenuRegistration, EveryGroupOfMenuScreensIsThereWhenTheMenusStart) {
    constexpr struct {
        const char* group;
        const char* screen;
    } kCases[] = {
        {"the opening", "legalscr"},      {"the title", "title"},      {"the films", "fevideo"},
        {"the match choice", "matchsel"}, {"the loading", "fload"},    {"the teams", "fteam"},
        {"the squad", "tmmenu"},          {"the options", "foption"},  {"the competitions", "seasmenu"},
        {"the editors", "teamedit"},      {"the network", "mltiplyr"}, {"the controllers", "fcontrol"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.group);
        EXPECT_NE(FE_findscreenhandler(c.screen), nullptr) << c.screen;
    }
    EXPECT_EQ(FE_findscreenhandler("nosuchscr"), nullptr);
}

}  // namespace
