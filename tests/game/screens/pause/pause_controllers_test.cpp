// The controller screen of a pause as the game ships it: wherever the keyboard is pushed, the page shows where it
// is, and it tells how to bring it back, as the screen before the match does.

#include <gmock/gmock.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/language_strings.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/present/pipeline/pause_background.h"
#include "game/screens/pause/pause_control.h"
#include "game/screens/pause/pause_screens.h"
#include "game/screens/screens.h"
#include "game/screens/setup/controller_screens.h"
#include "game/shell/controls/controls_record.h"
#include "game/shell/controls/device_pool.h"
#include "game/shell/controls/ports.h"
#include "lib/win/gfx/display.h"
#include "tests/game/screens/pause/pause_test_host.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr uint8_t kKeyboard = 1;
// The hint under the pictures, by the text id that the page's layout gives it.
constexpr int kBringBackHintId = 1692;

struct PauseControllers : FrontEndTest {
    PauseControllers() {
        restart(FeMode::Pause);
        selectdisplaymode(640, 480, 8);
        for (const char* file : {"pmcntrl/pmcntrl.lay", "pmcntrl/controllers.fsh", "global/match.fsh"}) {
            writeArt(file, readFileBytes(gameFolder() / "data/beart" / file));
        }
        registerPauseScreens();
        startPausedMatch();
        INDEV_init();
        CTRL_initports();
    }

    ~PauseControllers() override {
        FE_closeall();
        R3DVIEW_forgetpause();
        CTRL_exitports();
        INDEV_exit();
        endPausedMatch();
    }

    FEScreen& openControllers() {
        EXPECT_TRUE(PAUSE_enter(PauseReason::PeriodEnd));
        FE_gotoscreen("pmcntrl");
        frames(2);
        return *FE_currentscreen();
    }

    static void pushKeyboard(const FEScreen& screen, uint8_t direction) {
        std::array<ControlsRecord, kMaxMachines> records{};
        records[0].setDescriptor(0, {.type = DeviceType::Keyboard, .id = kKeyboard, .directions = direction});
        CTRLSCR_assign(screen, records);
    }

    // The keyboard pictures that the page shows, by object id.
    static std::vector<std::string> shownKeyboards(const FEScreen& screen) {
        std::vector<std::string> shown;
        for (const char* id : {"CNKB", "CN00", "CN10"}) {
            if (FePicture(screen, id).shown()) shown.emplace_back(id);
        }
        return shown;
    }
};

// Each press moves the keyboard one step: from the middle to the side pushed towards, from a side back to the middle.
TEST_F(PauseControllers, TheKeyboardStaysOnThePageWhereverItIsPushed) {
    struct Step {
        const char* name;
        uint8_t push;
        const char* shown;
    };
    constexpr Step kSteps[] = {
        {"Left: to the home side", kControllerLeft, "CN00"},
        {"Right: back to the middle from home", kControllerRight, "CNKB"},
        {"Right: to the away side", kControllerRight, "CN10"},
        {"Right again: stays away", kControllerRight, "CN10"},
        {"Left: back to the middle from away", kControllerLeft, "CNKB"},
    };
    const FEScreen& screen = openControllers();
    ASSERT_EQ(std::string_view(screen.name), "pmcntrl");
    EXPECT_EQ(shownKeyboards(screen), std::vector<std::string>{"CNKB"}) << "before any press: in the middle";
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        pushKeyboard(screen, step.push);
        EXPECT_EQ(shownKeyboards(screen), std::vector<std::string>{step.shown});
    }
}

// Compared with the string table's text, so that it holds in whichever language is loaded.
TEST_F(PauseControllers, ThePageTellsHowToBringAControllerBackToTheMiddle) {
    const std::string hint(KDLG_text(KDLG_textindex(kBringBackHintId)));
    ASSERT_FALSE(hint.empty()) << "the string table has the hint";
    const FEScreen& screen = openControllers();
    std::vector<std::string> texts;
    for (FEObject* object : screen.objects) {
        if (object->type == FeType::Text) texts.emplace_back(FeWidget(object).text());
    }
    EXPECT_THAT(texts, testing::Contains(hint));
}

}  // namespace
