// The ways out of the credits: the cancel key, the pointer's button and the back icon stop the movie and return to
// the match selection; any other release does not; a yes in a message box ends the program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/editor/editor_screens.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/fresh_program.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

std::string creditLine(int heading, std::string_view text) {
    return std::to_string(heading) + "\t-\t" + std::string(text) + "\n";
}

struct CreditsLeaving : FrontEndTest {
    CreditsLeaving() {
        const std::string fading = "FADESPEED=4|LINEHEIGHT=16|FONTID=1|TEXTCOLOURID=1";
        writeText("credits/credits.lay",
                  "[Screen]\n" + layoutObject(FeType::FilledRectangle, "BACK", {0, 0, 640, 480}, "COLOUR=0xFF000000") +
                      layoutObject(FeType::FadingText, "FAD1", {0, 40, 640, 60}, fading) +
                      layoutObject(FeType::FadingText, "FAD2", {0, 100, 640, 340}, fading) +
                      layoutObject(FeType::Button, "IC01", {0, 440, 40, 460}, "TEXTID=2001") +
                      layoutObject(FeType::Button, "IC02", {60, 440, 100, 460}, "TEXTID=2001"));
        addScreen("matchsel", layoutBackdrop());
        CREDITS_register();
        std::string file;
        for (int line = 0; line < 30; ++line) file += creditLine(line == 0 ? 30 : 0, "line");
        writeArt("credits.txt", asBytes(file));
    }
    void openCredits() {
        FE_gotoscreen("credits");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "credits");
    }
    static FEScreen& credits() { return FE_screenat(0); }
};

// Released: the cancel key and the pointer's button leave; any other input does not. The back icon leaves; another
// icon does not.
TEST_F(CreditsLeaving, TheCancelKeyThePointerAndTheBackIconLeave) {
    struct Case {
        const char* name;
        FeMsg message;
        const char* icon;  // for an activation
        int32_t input;     // for a release
        bool leaves;
    };
    const Case kCases[] = {
        {"the cancel key released", FeMsg::InputRelease, nullptr, 27, true},
        {"the pointer's button released", FeMsg::InputRelease, nullptr, 0x40000000, true},
        {"the enter key released", FeMsg::InputRelease, nullptr, 13, false},
        {"the back icon", FeMsg::Activated, "IC02", 0, true},
        {"the quit icon", FeMsg::Activated, "IC01", 0, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        openCredits();
        FePoint at{};
        if (c.message == FeMsg::Activated) {
            FE_sendscreen(&credits(), FeMsg::Activated, FEOBJ_find(credits(), c.icon));
        } else {
            FE_sendscreen(&credits(), FeMsg::InputRelease, &at, c.input);
        }
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), c.leaves ? "matchsel" : "credits");
        EXPECT_EQ(FE_creditsopen(), !c.leaves);
        EXPECT_EQ(FE_result(), FeResult::Running);
        if (!c.leaves) {
            FE_gotoscreen("matchsel");
            frames(2);
        }
    }
}

// A yes in a message box ends the program; a no leaves the credits running.
TEST_F(CreditsLeaving, AYesEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    openCredits();
    expectStillRunning([&] {
        FE_sendscreen(&credits(), FeMsg::Answer, 0, FeAnswer::No);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), "credits");
    });
    EXPECT_EXIT(
        {
            FE_sendscreen(&credits(), FeMsg::Answer, 0, FeAnswer::Yes);
            frames(2);
            std::abort();  // not reached when the program ends
        },
        [](int status) { return WIFEXITED(status); }, "");
}

}  // namespace
