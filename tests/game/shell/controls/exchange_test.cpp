// A key pressed on the keyboard reaches the player through the same road as in a match: the device reading, the
// record sent to the exchange, the frame that comes back a tick or two later, and the control slot.
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine.h"
#include "game/net/host.h"
#include "game/net/net_sync.h"
#include "game/shell/controls/controls.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "game/shell/controls/slots.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/win/core/main_window.h"
#include "platform/clock.h"
#include "tests/game/shell/controls/let_go.h"
#include "tests/support/match/match_fixture.h"

// A lone machine in a match, with no screens.
// clang-format off
bool controlsHostInPauseMenus() { return false; }
bool netHostMultiplayerScreenOpen() { return false; }
bool netHostMultiplayerScreenIdle() { return false; }
bool netHostOverlayOnTop() { return false; }
bool netHostInPauseMenus() { return false; }
bool netHostScreenOpen() { return false; }
void netHostShowNotice(std::string_view) {}
void netHostClearAnswerCallback() {}
void netHostStoreMatchSetup(std::span<uint8_t, kNetMatchSetupBytes>) {}
void netHostLoadMatchSetup(std::span<const uint8_t, kNetMatchSetupBytes>) {}
void netHostResetKeeperKits() {}
// clang-format on

namespace {

using platform::MessageId;
using platform::ScanCode;

constexpr int32_t kKeyboardId = 0;

int32_t viewQuadrant = 0;

struct Pressed {
    int32_t quadrant;
    ScanCode key;
    uint32_t onPitch;
};

// The keys are the screen's directions; the camera's quadrant turns them onto the pitch.
constexpr Pressed kPresses[] = {
    {0, ScanCode::Up, kControlLeft},   {1, ScanCode::Up, kControlDown},   {2, ScanCode::Up, kControlRight},
    {3, ScanCode::Up, kControlUp},     {0, ScanCode::Right, kControlUp},  {1, ScanCode::Left, kControlRight},
    {2, ScanCode::Down, kControlLeft}, {3, ScanCode::Down, kControlDown},
};

class ThroughTheExchange : public MatchTest {
protected:
    ThroughTheExchange() {
        inittimer(kDefaultTimerHz);
        openmainwindow(640, 480, true);
        letGoOfEverything();
        NETSYNC_op(NetSyncOp::Init);
        CTRL_op(ControlsOp::Init);
        INDEV_adddevices();
        putKeyboardOnTheHomeSide();
    }
    ~ThroughTheExchange() override {
        CTRL_op(ControlsOp::Exit);
        NETSYNC_op(NetSyncOp::Exit);
    }

    // As the controller screen does when the player taps Left.
    static void putKeyboardOnTheHomeSide() {
        ASSERT_TRUE(INDEV_take(kKeyboardId, 0));
        ControllerPort& port = controllerports.ports[0];
        ControllerPortEntry* const entry = qpop(port.free);
        ASSERT_NE(entry, nullptr);
        entry->side = 0;
        entry->deviceId = kKeyboardId;
        entry->deviceType = DeviceType::Keyboard;
        qinsert(port.assigned, entry);
        ++controllerports.sideCounts[0];
    }

    // One input frame: read and sent on this thread, as the match's timer does, and taken when it is back.
    static bool exchangeOneFrame() {
        CTRL_sendlocal();
        for (int ticks = 0; ticks < 10; ++ticks) {
            if (INP_takeframe()) return true;
            delayticks(1);
        }
        return false;
    }
};

TEST_F(ThroughTheExchange, AKeyRunsTheHomePlayerTurnedByTheCamera) {
    startOpenPlay();
    CTRL_setwordhook(CTRL_slotword);
    CTRL_bindslots([](int32_t slot, int32_t side, DeviceType device) {
        ENG_bindcontrolslot(slot, side, 0, static_cast<int32_t>(device));
    });
    ControlSlot& slot = controlslots[0];
    ASSERT_NE(slot.player, nullptr);
    EXPECT_EQ(slot.player->team, &matchteams[0]);
    EXPECT_EQ(CTRL_slotport(1), nullptr);

    CTRL_setmode(ControlsMode::Match);
    CTRL_setmatchhook([] { return viewQuadrant; });
    for (const Pressed& press : kPresses) {
        SCOPED_TRACE(testing::Message() << "quadrant " << press.quadrant << ", key " << static_cast<int>(press.key));
        viewQuadrant = press.quadrant;
        platform::postMessage(keyMessage(MessageId::KeyDown, press.key));
        platform::sleep(1);
        ASSERT_TRUE(exchangeOneFrame());
        CTRL_updateslot(slot, 2);
        EXPECT_EQ(slot.stick.zone, CTRL_directionindex(press.onPitch).zone);

        platform::postMessage(keyMessage(MessageId::KeyUp, press.key));
        platform::sleep(1);
        ASSERT_TRUE(exchangeOneFrame());
        CTRL_updateslot(slot, 2);
        EXPECT_EQ(slot.stick.zone, 0);
    }

    // A button goes the same way, and shows as pressed once.
    platform::postMessage(keyMessage(MessageId::KeyDown, ScanCode::D));
    platform::sleep(1);
    ASSERT_TRUE(exchangeOneFrame());
    CTRL_updateslot(slot, 2);
    EXPECT_NE(slot.pressed & controllerButton(2), 0u);
    ASSERT_TRUE(exchangeOneFrame());
    CTRL_updateslot(slot, 2);
    EXPECT_EQ(slot.pressed, 0u);
    EXPECT_NE(slot.held & controllerButton(2), 0u);
}

}  // namespace

namespace {

// The menus follow one machine's record, but act on the function key of the first machine that pressed one.
TEST_F(ThroughTheExchange, TheRecordThatTheMenusFollowCarriesTheFirstFunctionKeyPressed) {
    CTRL_setmode(ControlsMode::Menu);
    CTRL_op(ControlsOp::SetOwnRecord, 1);
    const int32_t count = INP_framecount();
    // A function key is reported once, as it is released.
    platform::postMessage(keyMessage(MessageId::KeyDown, ScanCode::F1));
    platform::sleep(1);
    ASSERT_TRUE(exchangeOneFrame());
    platform::postMessage(keyMessage(MessageId::KeyUp, ScanCode::F1));
    platform::sleep(1);
    ASSERT_TRUE(exchangeOneFrame());
    EXPECT_EQ(CTRL_allrecords()[1].functionKey(), FunctionKey::None);
    EXPECT_EQ(INP_ownrecord().functionKey(), FunctionKey::F1);
    EXPECT_EQ(CTRL_op(ControlsOp::FirstPressingMachine), 0);

    ASSERT_TRUE(exchangeOneFrame());
    EXPECT_EQ(INP_ownrecord().functionKey(), FunctionKey::None);
    // Each frame taken counts three.
    EXPECT_EQ(INP_framecount(), count + 9);
    CTRL_op(ControlsOp::ResetOwnRecord);
}

}  // namespace
