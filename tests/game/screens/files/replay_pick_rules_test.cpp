// The replay load screen loads only a replay that was picked: the load button with nothing picked, an answer or a
// change of focus leave the screen as it was.
#include <gtest/gtest.h>

#include "game/fe/core/front_end.h"
#include "game/fe/core/screen.h"
#include "game/screens/files/files.h"
#include "game/screens/setup/match_setup.h"
#include "tests/support/folders.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The middle of the shipped layout's load button.
constexpr int kLoadButtonX = 564;
constexpr int kLoadButtonY = 448;

struct ReplayPickRules : FrontEndTest {
    ReplayPickRules() {
        const std::filesystem::path art = gameFolder() / "data/feart";
        for (const char* picture : {"global/menu.fsh", "global/editor.fsh", "loadhigh/loadhigh.lay"}) {
            writeArt(picture, readFileBytes(art / picture));
        }
        LOADHIGH_register();
        FE_setreplayloaded(false);
        FE_gotoscreen("loadhigh");
        frames();
    }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
};

TEST_F(ReplayPickRules, NothingPickedLoadsNothing) {
    constexpr struct {
        const char* name;
        FeMsg message;
        const char* sender;  // empty: a click on the load button
    } kCases[] = {
        {"the load button with nothing picked", FeMsg::Changed, ""},
        {"an answer", FeMsg::Answer, ""},
        {"a change of focus", FeMsg::Focus, "IC06"},
    };
    ASSERT_EQ(FE_currentscreenname(), "loadhigh");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        FEScreen& screen = top();
        if (*c.sender == '\0') {
            click(kLoadButtonX, kLoadButtonY);
        } else {
            FE_sendscreen(&screen, c.message, FEOBJ_find(screen, c.sender), 1);
        }
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), "loadhigh");
        EXPECT_FALSE(FE_hasoverlay()) << "a question was asked";
        EXPECT_FALSE(FE_replayloaded());
    }
}

}  // namespace
