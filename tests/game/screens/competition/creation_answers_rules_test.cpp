// The two competition creation screens' ways out: forward to the team choice, back to the season menu, and the
// answers to their quit and main-menu questions.

#include <gtest/gtest.h>

#include <string_view>

#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/screen.h"
#include "tests/game/screens/competition/competition_test_kit.h"

namespace {

struct CreationAnswers : CompetitionScreensTest {
    void openCreation(std::string_view screen) {
        OPTIONS_setgamemode(screen == "scpcreat" ? GameMode::CustomCup : GameMode::CustomLeague);
        go("seasmenu");
        go(screen);
    }
    static void send(FeMsg message, FeArg data = {}, FeArg param = {}) {
        FE_sendscreen(FE_currentscreen(), message, data, param);
    }
    static void activate(std::string_view id) {
        FEObject* object = FEOBJ_find(*FE_currentscreen(), id);
        ASSERT_NE(object, nullptr) << id;
        send(FeMsg::Activated, object);
    }
    static std::string_view now() { return FE_currentscreenname(); }
};

constexpr std::string_view kCreationScreens[] = {"scpcreat", "slecreat"};

TEST_F(CreationAnswers, ForwardGoesToTheTeamChoiceAndBackToTheSeasonMenu) {
    struct {
        const char* name;
        bool icon;
        FeMsg key;
        std::string_view id, next;
    } const cases[] = {
        {"the forward key", false, FeMsg::Accept, "", "steam"},
        {"the forward icon", true, FeMsg::Activated, "IC03", "steam"},
        {"the back key", false, FeMsg::Back, "", "seasmenu"},
        {"the back icon", true, FeMsg::Activated, "IC02", "seasmenu"},
    };
    for (const std::string_view screen : kCreationScreens) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << screen << ": " << c.name);
            openCreation(screen);
            if (c.icon) {
                activate(c.id);
            } else {
                send(c.key);
            }
            frames(2);
            EXPECT_EQ(now(), c.next);
        }
    }
}

// Only a yes acts: to the quit question it quits, to the main-menu question it goes to the match selection.
TEST_F(CreationAnswers, OnlyAYesToAQuestionActs) {
    struct {
        const char* name;
        int32_t reply;
        FeAnswer answer;
        std::string_view next;
        FeResult result;
    } const cases[] = {
        {"no to quitting", 0, FeAnswer::No, "", FeResult::Running},
        {"no to the main menu", 1, FeAnswer::No, "", FeResult::Running},
        {"yes to the main menu", 1, FeAnswer::Yes, "matchsel", FeResult::Running},
        {"yes to quitting", 0, FeAnswer::Yes, "", FeResult::Quit},
    };
    for (const std::string_view screen : kCreationScreens) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << screen << ": " << c.name);
            openCreation(screen);
            send(FeMsg::Answer, c.reply, c.answer);
            frames(2);
            EXPECT_EQ(now(), c.next.empty() ? screen : c.next);
            EXPECT_EQ(FE_result(), c.result);
            FE_setresult(FeResult::Running);
        }
    }
}

// The cup screen's table puts "IC01" among its value changes (message 18), "IC04" among the activations; the layouts
// wire each icon so, and a click on it, as a player makes, asks the question whose yes then acts.
TEST_F(CreationAnswers, TheQuitAndMainMenuIconsAsk) {
    struct {
        std::string_view icon, next;
        FeResult result;
    } const cases[] = {
        {"IC01", "", FeResult::Quit},
        {"IC04", "matchsel", FeResult::Running},
    };
    for (const std::string_view screen : kCreationScreens) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << screen << ": " << c.icon);
            openCreation(screen);
            clickOn(c.icon);
            EXPECT_TRUE(FE_hasoverlay()) << "a question; on top: " << now() << ", screens " << FE_screencount();
            answerYes();
            frames(2);
            EXPECT_EQ(now(), c.next.empty() ? screen : c.next);
            EXPECT_EQ(FE_result(), c.result);
            FE_setresult(FeResult::Running);
            FE_closeall();
            frames(1);
        }
    }
}

}  // namespace
