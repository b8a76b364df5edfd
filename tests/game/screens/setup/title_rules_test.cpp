// The screens the menus begin with: the legal notice gives way to the title after 500 ticks, the title's prompt is
// shown for 100 ticks and hidden for 50, and the video screen moves on by the number of the movie it played.
#include <gtest/gtest.h>

#include <string>

#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/resources.h"
#include "game/fe/core/screen.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/title_screens.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

int musicStarts = 0;
int musicFades = 0;
void startMusic() {
    ++musicStarts;
}
void fadeMusic() {
    ++musicFades;
}

struct TitleRules : FrontEndTest {
    void SetUp() override {
        addScreen("legalscr", layoutBackdrop());
        addScreen("title", layoutBackdrop() +
                               layoutObject(FeType::Text, "PRES", FeRect::sized({200, 300}, {200, 16}), "FONTID=1"));
        addScreen("fevideo", layoutBackdrop());
        for (const char* name : {"matchsel", "fload", "eload", "gload"}) {
            addScreen(name, layoutBackdrop());
        }
        LEGAL_register();
        TITLE_register();
        FEVIDEO_register();
        musicStarts = musicFades = 0;
        FERES_setcallbacks(startMusic, fadeMusic);
    }
    void TearDown() override { OPTIONS_setgamemode(GameMode::None); }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    void go(const char* name) {
        FE_gotoscreen(name);
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), name);
    }
};

// It waits while no more than 500 ticks have passed, and goes as soon as more have (within the frame that follows).
TEST_F(TitleRules, TheLegalNoticeGivesWayToTheTitleAfter500Ticks) {
    FE_gotoscreen("legalscr");
    frames();
    ASSERT_EQ(FE_currentscreenname(), "legalscr");
    const uint32_t start = FE_ticks();
    EXPECT_EQ(musicFades, 1) << "the legal notice fades the music out";
    EXPECT_FALSE(FeWidget(FE_cursorobject()).shown()) << "the pointer shows over the legal notice";
    uint32_t passedWhenLeft = 0;
    for (int frame = 0; frame < 400 && FE_currentscreenname() == "legalscr"; ++frame) {
        frames();
        passedWhenLeft = FE_ticks() - start;
    }
    EXPECT_EQ(FE_currentscreenname(), "title");
    EXPECT_GT(passedWhenLeft, kLegalNoticeTicks);
    EXPECT_LE(passedWhenLeft, kLegalNoticeTicks + 3 * kFeTicksPerFrame) << "it stayed too long";
    EXPECT_EQ(musicStarts, 1) << "the title starts the music";
    EXPECT_TRUE(FeWidget(FE_cursorobject()).shown()) << "the pointer stays hidden after the legal notice";
}

TEST_F(TitleRules, ThePromptIsShownFor100TicksAndHiddenFor50) {
    go("title");
    // Runs of one state, in ticks, once the first toggle has happened.
    std::vector<std::pair<bool, uint32_t>> runs;
    bool state = FeWidget(FEOBJ_find(top(), "PRES")).shown();
    uint32_t since = FE_ticks();
    for (int frame = 0; frame < 300; ++frame) {
        frames();
        const bool now = FeWidget(FEOBJ_find(top(), "PRES")).shown();
        if (now != state) {
            runs.emplace_back(state, FE_ticks() - since);
            state = now;
            since = FE_ticks();
        }
    }
    ASSERT_GE(runs.size(), 5u);
    for (size_t run = 1; run < runs.size(); ++run) {  // the first run began with the screen
        SCOPED_TRACE(run);
        const uint32_t want = runs[run].first ? 100 : 50;
        EXPECT_GE(runs[run].second, want);
        EXPECT_LE(runs[run].second, want + kFeTicksPerFrame);
    }
}

TEST_F(TitleRules, TheTitleLeadsToTheMainMenu) {
    for (const FeMsg message : {FeMsg::InputRelease, FeMsg::Accept, FeMsg::Activated}) {
        SCOPED_TRACE(static_cast<int>(message));
        go("title");
        FE_sendscreen(&top(), message);
        frames(2);
        EXPECT_EQ(FE_currentscreenname(), "matchsel");
    }
}

// No movie plays in this system, so each movie ends at once and the screen moves on by the movie's number. The title
// movie and the replayed one are rows of VideoScreen, where a movie plays until it ends.
TEST_F(TitleRules, AfterAMovieTheVideoScreenMovesOnByItsNumber) {
    constexpr struct {
        const char* name;
        uint8_t movie;
        GameMode mode;
        const char* next;
    } kCases[] = {
        {"the opening leads through the title movie to the title", 0, GameMode::None, "title"},
        {"a stadium's movie before a friendly", 3, GameMode::Friendly, "fload"},
        {"a stadium's movie before the fixed tournament", 4, GameMode::SuperLeague, "eload"},
        {"a stadium's movie before a target-score match", 18, GameMode::TargetScore, "gload"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        go("matchsel");
        OPTIONS_setgamemode(c.mode);
        musicFades = 0;
        FEVIDEO_play(c.movie);
        EXPECT_GE(musicFades, 1) << "asking for a movie fades the music";
        for (int frame = 0; frame < 10 && FE_currentscreenname() != c.next; ++frame) {
            frames();
        }
        EXPECT_EQ(FE_currentscreenname(), c.next);
        EXPECT_FALSE(FEVIDEO_isopen());
    }
}

}  // namespace
