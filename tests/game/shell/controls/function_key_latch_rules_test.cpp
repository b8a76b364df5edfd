// A function key is reported once, when it is let go, and a key is latched only while no other is: a second function
// key pressed while the first is held changes nothing, so the first is the one reported when the keyboard is clear.
#include <gtest/gtest.h>

#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/device_readers.h"
#include "lib/win/core/main_window.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "tests/game/shell/controls/let_go.h"

extern bool pauseMenusUp;

namespace {

using platform::keyMessage;
using platform::MessageId;
using platform::ScanCode;

constexpr int kEscape = 1;
constexpr int kF1 = 59;
constexpr int kTab = 15;

struct FunctionKeyLatch : testing::Test {
    FunctionKeyLatch() {
        pauseMenusUp = false;
        openmainwindow(640, 480, true);
        INDEV_init();
        INDEV_adddevices();
        letGoOfEverything();
    }
    ~FunctionKeyLatch() override {
        INDEV_exit();
        closemainwindow();
    }
};

enum class Step { Press, LetGo };

// Each step, then what the next reading (in a match, the keyboard free) reports.
constexpr struct {
    const char* name;
    Step step;
    int key;
    FunctionKey reported;
} kSteps[] = {
    {"Esc pressed is latched, not reported", Step::Press, kEscape, FunctionKey::None},
    {"F1 pressed while Esc is held changes nothing", Step::Press, kF1, FunctionKey::None},
    {"Esc let go while F1 is held is not yet reported", Step::LetGo, kEscape, FunctionKey::None},
    {"F1 let go: the latched Esc is reported", Step::LetGo, kF1, FunctionKey::Escape},
    {"nothing down: nothing more", Step::LetGo, kF1, FunctionKey::None},
    {"Tab pressed alone is latched", Step::Press, kTab, FunctionKey::None},
    {"Tab let go is reported", Step::LetGo, kTab, FunctionKey::Tab},
    {"F1 pressed alone is latched afresh", Step::Press, kF1, FunctionKey::None},
    {"F1 let go is reported", Step::LetGo, kF1, FunctionKey::F1},
};

TEST_F(FunctionKeyLatch, ASecondKeyPressedWhileTheFirstIsHeldIsNeverReported) {
    for (const auto& c : kSteps) {
        SCOPED_TRACE(c.name);
        platform::postMessage(
            keyMessage(c.step == Step::Press ? MessageId::KeyDown : MessageId::KeyUp, static_cast<ScanCode>(c.key)));
        platform::sleep(1);
        ControlsRecord record;
        INDEV_readmatch(record);
        EXPECT_EQ(record.functionKey(), c.reported);
    }
}

}  // namespace
