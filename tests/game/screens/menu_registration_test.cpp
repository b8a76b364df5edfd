// The game's own menu screens, registered as the program registers them when the menus start.
#include <gtest/gtest.h>

#include "game/fe/core/screen.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

using MenuRegistration = FrontEndTest;

// A screen that the menus can reach but nobody registered would leave the player on a blank screen: every screen that
// the menus' registration names is there, and the message box with them.
TEST_F(MenuRegistration, TheFrontEndRegistersEveryMenuScreen) {
    const char* const screens[] = {
        "message",  "foption",  "fevideo",  "legalscr", "title",    "loadgame", "savegame", "eresults", "sresults",
        "loadhigh", "teamedit", "plyredit", "credits",  "debugger", "matchsel", "fteam",    "gteam",    "tteam",
        "gstadium", "fstadium", "estadium", "sstadium", "efixture", "sfixture", "sfload",   "efload",   "sload",
        "eload",    "fload",    "gload",    "tload",    "hload",    "fcontrol", "gcontrol", "tcontrol", "econtrol",
        "scontrol", "mltiplyr", "tmtranfr", "tmmenu",   "tmstart",  "tmkickrs", "tmforma",  "tmpositn", "tmstratg",
        "seasmenu", "scpcreat", "slecreat", "eteam",    "steam",    "spfteam",  "egroup",   "scgroup",  "scpbrack",
        "estand",   "efinstnd", "scupstnd", "scpfstnd", "sleastnd", "sflestnd", "estdplay", "efstplay", "scpknoc",
        "scpfknoc", "epchart",  "spcharts",
    };
    for (const char* name : screens) EXPECT_NE(FE_findscreenhandler(name), nullptr) << name;
    EXPECT_EQ(FE_findscreenhandler("pmpausg"), nullptr) << "the pause menus are the match's own";
    EXPECT_EQ(FE_findscreenhandler("nosuchsc"), nullptr);
}

}  // namespace
