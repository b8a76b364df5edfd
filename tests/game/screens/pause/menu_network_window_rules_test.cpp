// The pause menus over the stopped match: the match's own picture behind them, the name of the player whose menus
// they are in a network game, the buttons that player alone may use, and how a quit in a network game ends the match
// on this machine, stops its session and lets the leaving player's controllers go.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/data/match_setup.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/render.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screens.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/cmn/core/memory.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/gfx/window.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/front_end/front_end_fixture.h"
#include "tests/support/net_stand_ins/net_match_stand_in.h"
#include "tests/support/net_stand_ins/net_sync_stand_in.h"

namespace {

std::string button(std::string_view id, int x, int y) {
    return layoutObject(FeType::Button, id, {float(x), float(y), float(x + 80), float(y + 24)},
                        "TEXTID=2001|" + kClickActivates);
}

std::string text(std::string_view id, int y) {
    return layoutObject(FeType::Text, id, {300, float(y), 620, float(y + 12)});
}

// The picture behind a menu, in its layout a small red box away from the corner (in place of the usual backdrop).
constexpr FeRect kBackInLayout{100, 50, 140, 70};

std::string menuHead() {
    return layoutObject(FeType::Picture, "BACK", kBackInLayout, "FNAME=art.fsh|SHAPEID=RED") + text("TITL", 8) +
           text("SUBT", 24);
}

void addMenus() {
    std::string menu = menuHead();
    int y = 40;
    for (const char* id : {"CONT", "REST", "RSTT", "RSTS", "EXIT", "QUIT"}) {
        menu += button(id, 40, y);
        y += 32;
    }
    for (const char* name : {"pmpausg", "pmpostg", "pmpaust", "pmpostt"}) RunningFrontEnd::addScreen(name, menu);
    for (const char* name : {"pmquit", "pmexit"}) RunningFrontEnd::addScreen(name, menuHead());
    const std::string notice = menuHead() + text("TXT1", 100) + text("TXT2", 120) + text("TXT3", 140) +
                               button("BUT1", 40, 400) + button("BUT2", 200, 400);
    for (const char* name : {"pmcomm1", "pmcomm2", "pmcomm3"}) RunningFrontEnd::addScreen(name, notice);
    std::string box = layoutObject(FeType::FilledRectangle, "BACK", {160, 160, 480, 320}, "COLOUR=0xFF000000");
    for (int line = 1; line <= 5; ++line) box += text(formattext("LIN%d", line), 160 + 12 * line);
    RunningFrontEnd::addScreen("pmover2", box + button("BTN1", 200, 280) + button("BTN2", 400, 280));
}

struct NetworkMenus : FrontEndTest {
    NetworkMenus() {
        restart(FeMode::Pause);
        addMenus();
        registerPauseScreens();
        startPausedMatch();
        INDEV_init();
        CTRL_initports();
        netSyncStandIn = {};
        netMatchStandIn = {};
    }
    ~NetworkMenus() override {
        FE_closeall();
        CTRL_op(ControlsOp::ResetOwnRecord);
        CTRL_exitports();
        INDEV_exit();
        if (pauseHost.screenWindow) purgewindow(pauseHost.screenWindow);
        pauseHost.screenWindow = nullptr;
        endPausedMatch();
        matchsettings = {};
        netSyncStandIn = {};
        netMatchStandIn = {};
    }

    // The quit and exit screens put their question up at once.
    void open(std::string_view name, PauseState state = PauseState::Menu) {
        ASSERT_TRUE(PAUSE_enter(PauseReason::PeriodEnd));
        PAUSE_setpaused(state);
        FE_gotoscreen(name);
        frames(2);
        const bool asks = name == "pmquit" || name == "pmexit";
        ASSERT_EQ(top(), asks ? "pmover2" : name);
    }
    void activate(std::string_view id) {
        FEObject* object = FEOBJ_find(FE_screenat(FE_screencount() - 1), id);
        ASSERT_NE(object, nullptr) << id;
        FE_sendscreen(&FE_screenat(FE_screencount() - 1), FeMsg::Activated, object);
        frames(2);
    }
    static FEScreen& topScreen() { return FE_screenat(FE_screencount() - 1); }
    static std::string_view top() { return FE_currentscreen() ? std::string_view(FE_currentscreen()->name) : ""; }
    static bool paused() { return PAUSE_ispaused() != PauseState::None; }

    // A network game of `machines`, seen from machine `own`, whose menus are `owner`'s.
    static void network(int32_t own, int32_t owner, int32_t master, int32_t machines) {
        netSyncStandIn.active = true;
        netSyncStandIn.ownId = own;
        netSyncStandIn.masterId = master;
        netSyncStandIn.machineCount = machines;
        CTRL_op(ControlsOp::SetOwnRecord, owner);
    }
    // One controller of the machine plays for the side.
    static void seat(int32_t machine, uint8_t side) {
        ControllerPort& port = controllerports.ports[machine];
        ControllerPortEntry* entry = qpop(port.free);
        if (!entry) entry = &port.entries[0];
        entry->port = machine;
        entry->side = side;
        qbottom(port.assigned, entry);
        ++controllerports.sideCounts[side];
    }
};

// --- The match's picture behind the menu ---

struct WindowSize {
    const char* name;
    int width, height;
    float shownWidth, shownHeight;
};

TEST_F(NetworkMenus, TheMatchPictureFillsTheCornerClippedToTheScreen) {
    const FeRect screen = FER_screenrect();
    ASSERT_EQ(screen.x1 - screen.x0, 640);
    ASSERT_EQ(screen.y1 - screen.y0, 480);
    const WindowSize rows[] = {
        {"smaller than the screen", 320, 200, 320, 200},
        {"the screen's size", 640, 480, 640, 480},
        {"a pixel wider and taller", 641, 481, 640, 480},
        {"wider only", 800, 300, 640, 300},
        {"taller only", 200, 600, 200, 480},
    };
    for (const WindowSize& row : rows) {
        SCOPED_TRACE(row.name);
        startPausedMatch();
        pauseHost.screenWindow = createwindow(row.width, row.height, 16, kMemLow);
        ASSERT_NE(pauseHost.screenWindow, nullptr);
        open("pmpausg");
        const FePicture back(topScreen(), "BACK");
        EXPECT_EQ(back.shape(), &pauseHost.screenWindow->shape());
        EXPECT_TRUE(back.shown());
        EXPECT_EQ(back.drawMode(), 4u);
        const FEObject* object = FEOBJ_find(topScreen(), "BACK");
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->x, 0);
        EXPECT_EQ(object->y, 0);
        EXPECT_EQ(object->width, row.shownWidth);
        EXPECT_EQ(object->height, row.shownHeight);
        FE_closeall();
        PAUSE_leave();
        purgewindow(pauseHost.screenWindow);
        pauseHost.screenWindow = nullptr;
    }
}

TEST_F(NetworkMenus, WithoutAMatchPictureTheBackKeepsItsLayout) {
    open("pmpausg");
    const FePicture back(topScreen(), "BACK");
    EXPECT_NE(back.shape(), nullptr);
    const FEObject* object = FEOBJ_find(topScreen(), "BACK");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->x, kBackInLayout.x0);
    EXPECT_EQ(object->y, kBackInLayout.y0);
    EXPECT_EQ(object->width, kBackInLayout.x1 - kBackInLayout.x0);
    EXPECT_EQ(object->height, kBackInLayout.y1 - kBackInLayout.y0);
}

TEST_F(NetworkMenus, DuringTheInstantReplayTheBackIsDisabledAndNotReplaced) {
    pauseHost.screenWindow = createwindow(320, 200, 16, kMemLow);
    ASSERT_NE(pauseHost.screenWindow, nullptr);
    open("pmpausg", PauseState::Replay);
    const FePicture back(topScreen(), "BACK");
    EXPECT_FALSE(back.enabled());
    EXPECT_NE(back.shape(), &pauseHost.screenWindow->shape());
    const FEObject* object = FEOBJ_find(topScreen(), "BACK");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->x, kBackInLayout.x0);
    EXPECT_EQ(object->y, kBackInLayout.y0);
}

// --- Whose menus they are ---

TEST_F(NetworkMenus, InANetworkGameTheSubtitleNamesTheMenuOwner) {
    netMatchStandIn.slots[0].name.assign("Bruno");
    netMatchStandIn.slots[2].name.assign("Ana");
    network(/*own*/ 0, /*owner*/ 2, /*master*/ 0, /*machines*/ 3);
    open("pmpausg");
    EXPECT_EQ(FeWidget(topScreen(), "SUBT").text(), "Ana");
}

TEST_F(NetworkMenus, OutsideANetworkGameTheSubtitleIsLeftAlone) {
    netMatchStandIn.slots[0].name.assign("Bruno");
    netMatchStandIn.slots[2].name.assign("Ana");
    CTRL_op(ControlsOp::SetOwnRecord, 2);
    open("pmpausg");
    EXPECT_EQ(FeWidget(topScreen(), "SUBT").text(), "");
}

struct OwnerButtons {
    const char* name;
    const char* screen;
    bool training;
    int32_t own, owner;
    bool rest, rstt, rsts;  // shown; the training buttons are not looked at on a game's menus
};

// The training menus hide the training buttons in place of "REST". The game type is set to training with them, so that
// either reading (by the screen or by the game type) is met.
TEST_F(NetworkMenus, OnlyTheMenuOwnerSeesTheRestartButtons) {
    const OwnerButtons rows[] = {
        {"game pause, owner elsewhere", "pmpausg", false, 0, 1, false, true, true},
        {"game pause, own menus", "pmpausg", false, 0, 0, true, true, true},
        {"game post-match, owner elsewhere", "pmpostg", false, 3, 1, false, true, true},
        {"game post-match, own menus", "pmpostg", false, 3, 3, true, true, true},
        {"training pause, owner elsewhere", "pmpaust", true, 1, 0, true, false, false},
        {"training pause, own menus", "pmpaust", true, 1, 1, true, true, true},
        {"training post-match, owner elsewhere", "pmpostt", true, 0, 2, true, false, false},
        {"training post-match, own menus", "pmpostt", true, 2, 2, true, true, true},
    };
    for (const OwnerButtons& row : rows) {
        SCOPED_TRACE(row.name);
        startPausedMatch();
        matchsettings.gametype = row.training ? GameType::Training : GameType::Friendly;
        network(row.own, row.owner, /*master*/ 0, /*machines*/ 4);
        open(row.screen);
        EXPECT_EQ(FeWidget(topScreen(), "REST").shown(), row.rest);
        if (row.training) {
            EXPECT_EQ(FeWidget(topScreen(), "RSTT").shown(), row.rstt);
            EXPECT_EQ(FeWidget(topScreen(), "RSTS").shown(), row.rsts);
        }
        FE_closeall();
        PAUSE_leave();
    }
}

// --- Ending a network match ---

struct NetworkQuit {
    const char* name;
    const char* screen;
    const char* press;  // then yes in the question box; "" where the screen itself asks, or for a notice's BUT2
    int32_t own, owner, master, machines;
    HostResult result;
    int stops;
};

TEST_F(NetworkMenus, AQuitEndsTheMatchOnTheRightMachines) {
    const NetworkQuit rows[] = {
        // Quit the match: the owner's machine leaves, and stops its session unless it is the master.
        {"owner quits, not the master", "pmpausg", "QUIT", 1, 1, 0, 3, HostResult::Exit, 1},
        {"owner quits as the master", "pmpausg", "QUIT", 0, 0, 0, 3, HostResult::Exit, 0},
        {"owner quits from the quit question", "pmquit", "", 2, 2, 0, 4, HostResult::Exit, 1},
        // Another machine's menus: the master's take everyone out, two machines leave together, else play on.
        {"the master quits, three machines", "pmpausg", "QUIT", 1, 0, 0, 3, HostResult::Exit, 0},
        {"another quits, two machines", "pmpausg", "QUIT", 0, 1, 0, 2, HostResult::Exit, 0},
        {"another quits, three machines", "pmpausg", "QUIT", 2, 1, 0, 3, HostResult::None, 0},
        {"another quits, four machines", "pmpostg", "QUIT", 3, 1, 0, 4, HostResult::None, 0},
        // Exit the program: in a network game it only leaves the match, and the owner always stops its session.
        {"owner exits, not the master", "pmpausg", "EXIT", 1, 1, 0, 3, HostResult::Exit, 1},
        {"owner exits as the master", "pmpausg", "EXIT", 0, 0, 0, 3, HostResult::Exit, 1},
        {"owner exits from the exit question", "pmexit", "", 0, 0, 0, 2, HostResult::Exit, 1},
        {"another exits, three machines", "pmpausg", "EXIT", 2, 1, 0, 3, HostResult::None, 0},
        {"the master exits, three machines", "pmexit", "", 2, 0, 0, 3, HostResult::Exit, 0},
        // A notice's second button, then as its first: only "pmcomm3" ends the match of its own.
        {"owner leaves from a notice, as the master", "pmcomm2", "", 0, 0, 0, 3, HostResult::Exit, 1},
        {"owner leaves from a notice", "pmcomm1", "", 1, 1, 0, 3, HostResult::Exit, 1},
        {"another leaves from a notice, three machines", "pmcomm1", "", 2, 1, 0, 3, HostResult::None, 0},
        {"another leaves from the last notice", "pmcomm3", "", 2, 1, 0, 3, HostResult::Exit, 0},
        {"another leaves from a notice, two machines", "pmcomm2", "", 0, 1, 0, 2, HostResult::Exit, 0},
    };
    for (const NetworkQuit& row : rows) {
        SCOPED_TRACE(row.name);
        startPausedMatch();
        netSyncStandIn = {};
        CTRL_resetports();
        network(row.own, row.owner, row.master, row.machines);
        seat(row.owner, 0);
        const int32_t other = row.owner == 0 ? 1 : 0;
        seat(other, 1);
        ASSERT_EQ(qlength(controllerports.ports[row.owner].assigned), 1);
        open(row.screen);
        const bool notice = std::string_view(row.screen).starts_with("pmcomm");
        if (notice) {
            activate("BUT2");
        } else {
            if (*row.press) activate(row.press);
            ASSERT_EQ(top(), "pmover2");
            activate("BTN1");
        }
        EXPECT_EQ(pauseHost.result, row.result);
        EXPECT_EQ(netSyncStandIn.stops, row.stops);
        EXPECT_FALSE(paused());
        // The leaving player's controllers are let go, the others' kept, and the slots bound again.
        EXPECT_EQ(qlength(controllerports.ports[row.owner].assigned), 0);
        EXPECT_EQ(controllerports.sideCounts[0], 0);
        EXPECT_EQ(qlength(controllerports.ports[other].assigned), 1);
        EXPECT_EQ(controllerports.sideCounts[1], 1);
        EXPECT_EQ(pauseHost.bindings, 1);
        FE_closeall();
        PAUSE_leave();
    }
}

TEST_F(NetworkMenus, NoToTheQuitQuestionTouchesNoMachine) {
    network(/*own*/ 1, /*owner*/ 1, /*master*/ 0, /*machines*/ 3);
    seat(1, 0);
    open("pmpausg");
    activate("QUIT");
    ASSERT_EQ(top(), "pmover2");
    activate("BTN2");
    EXPECT_EQ(pauseHost.result, HostResult::None);
    EXPECT_EQ(netSyncStandIn.stops, 0);
    EXPECT_EQ(qlength(controllerports.ports[1].assigned), 1);
    EXPECT_EQ(pauseHost.bindings, 0);
    EXPECT_EQ(top(), "pmpausg");
}

// No screen asks with a mode above 2, but the rule is the same at every machine: the owner's own machine sets nothing,
// nor do the master's menus, two machines leave together in any mode; the leaving player's controllers go in every
// case.
TEST_F(NetworkMenus, AnUnknownQuitModeEndsOnlyATwoMachineMatch) {
    struct Row {
        const char* name;
        int32_t own, owner, machines;
        HostResult result;
    };
    const Row rows[] = {
        {"the owner's machine", 1, 1, 2, HostResult::None},
        {"another machine, two playing", 0, 1, 2, HostResult::Exit},
        {"another machine, three playing", 2, 1, 3, HostResult::None},
        {"the master's menus, three playing", 2, 0, 3, HostResult::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startPausedMatch();
        netSyncStandIn = {};
        CTRL_resetports();
        network(row.own, row.owner, /*master*/ 0, row.machines);
        seat(row.owner, 0);
        PAUSE_netquit(static_cast<NetQuit>(3));
        EXPECT_EQ(pauseHost.result, row.result);
        EXPECT_EQ(netSyncStandIn.stops, 0);
        EXPECT_EQ(qlength(controllerports.ports[row.owner].assigned), 0);
        EXPECT_EQ(pauseHost.bindings, 1);
        EXPECT_EQ(CTRL_op(ControlsOp::OwnRecord), 0) << "the menus are nobody's until the next pause";
    }
}

// The quit and exit screens were only the question: no leaves the pause, and touches no machine either.
TEST_F(NetworkMenus, NoOnTheQuestionScreensLeavesThePause) {
    for (const char* screen : {"pmquit", "pmexit"}) {
        SCOPED_TRACE(screen);
        startPausedMatch();
        netSyncStandIn = {};
        CTRL_resetports();
        network(/*own*/ 1, /*owner*/ 1, /*master*/ 0, /*machines*/ 3);
        seat(1, 0);
        open(screen);
        activate("BTN2");
        EXPECT_FALSE(paused());
        EXPECT_EQ(pauseHost.result, HostResult::None);
        EXPECT_EQ(netSyncStandIn.stops, 0);
        EXPECT_EQ(qlength(controllerports.ports[1].assigned), 1);
        EXPECT_EQ(pauseHost.bindings, 0);
        FE_closeall();
        PAUSE_leave();
    }
}

}  // namespace
