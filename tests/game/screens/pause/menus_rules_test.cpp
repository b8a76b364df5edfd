// How the pause menus split a notice into lines and who leaves a network match at a quit, worked out by hand.
#include <gtest/gtest.h>

#include "game/screens/pause/pause_screens.h"

namespace {

// Checks two pause rules as plain calls on tables of cases, with no screen or match set up: how a
// notice's text is cut into four lines, and who leaves the match and the session when a machine
// quits. Each row names its case, and a failure reports that name.
TEST(PauseText, SplitsANoticeIntoLinesOfAtMost32Characters) {
    // In the second row the separator ends line one and is dropped. "and pass it to a team-mate"
    // has 26 characters; " quickly" would make 34, over the limit of 32, so it moves down. Unused
    // lines stay empty, and text beyond the fourth line is dropped.
    struct {
        const char* name;
        std::string_view text;
        char separator;
        PauseLines lines;
    } const cases[] = {
        {"a text of exactly 32 characters stays on one line",
         "abcdefghijklmnopqrstuvwxyz012345",
         ':',
         {"abcdefghijklmnopqrstuvwxyz012345", "", "", ""}},
        {"the first line ends at its separator, and later lines at a blank",
         "Win the ball back:and pass it to a team-mate quickly",
         ':',
         {"Win the ball back", "and pass it to a team-mate", "quickly", ""}},
        {"without a separator the first line takes 32 characters",
         "abcdefghijklmnopqrstuvwxyz0123456789",
         ':',
         {"abcdefghijklmnopqrstuvwxyz012345", "6789", "", ""}},
        {"the fourth line takes 32 characters of what is left, blanks or not",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb ccccccccccccccccccccccccccccccc dddd dddd "
         "dddd dddd dddd dddd dddd dddd",
         ':',
         {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb", "ccccccccccccccccccccccccccccccc",
          "dddd dddd dddd dddd dddd dddd dd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PAUSE_splittext(c.text, c.separator), c.lines);
    }
}

TEST(PauseNetworkQuit, TheRightMachinesLeaveTheMatchAndTheSession) {
    constexpr int32_t kMaster = 0;
    // The outcome's first flag is leaving the match, the second leaving the session. With owner 1
    // quitting, machine 2 of three gets false for both, while machine 0 of two leaves the match
    // but keeps the session.
    struct {
        const char* name;
        NetQuit mode;
        int32_t owner, own, machines;
        NetQuitOutcome outcome;
    } const cases[] = {
        {"the owner of the menu quits and leaves the session", NetQuit::Quit, 1, 1, 3, {true, true}},
        {"the master quits but keeps the session", NetQuit::Quit, 0, 0, 3, {true, false}},
        {"the master leaving the program stops the session", NetQuit::Exit, 0, 0, 3, {true, true}},
        {"the master leaving through the comms notice stops the session", NetQuit::Comms, 0, 0, 3, {true, true}},
        {"the others leave with a master who quits", NetQuit::Quit, 0, 2, 3, {true, false}},
        {"among three, the others play on without another machine", NetQuit::Quit, 1, 2, 3, {false, false}},
        {"of two machines, the other leaves too", NetQuit::Quit, 1, 0, 2, {true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PAUSE_netquitoutcome(c.mode, c.owner, c.own, kMaster, c.machines), c.outcome);
    }
}

}  // namespace
