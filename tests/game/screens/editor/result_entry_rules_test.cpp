// What the screen for entering a match result by hand offers on entering, which side each arrow enters for, and when
// it gives up and plays the match.
#include <gmock/gmock.h>

#include "game/data/language_strings.h"
#include "game/data/options.h"
#include "game/data/string_numbers.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/object.h"
#include "game/fe/core/screen.h"
#include "game/screens/editor/result_debugger.h"
#include "game/screens/setup/match_setup.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// Drives the "debugger" screen with two clubs set up for a friendly, and checks it from three
// directions: the text of its lists and labels, the entries that DEBUGGER_sides reports, and the
// result of the front end. Each test goes through enter first, which registers and opens the
// screen; after that top finds the screen afresh, rows reads a list and idle measures the ticks
// since the last input. Arrows and buttons are played by handing their messages to the screen and
// running frames, after which the effects can be read.
struct ResultEntry : FrontEndTest {
    // Returns void because a failing ASSERT leaves the function with a bare return.
    void enter() {
        std::vector<TeamId> clubs;
        // Takes the two lowest-numbered clubs. A number without team info, or with a team that is
        // no club, is passed over; fewer than two clubs by 2047 fails the assertion below.
        for (TeamId team = 1; team < 2048 && clubs.size() < 2; ++team) {
            const auto info = FESETUP_teaminfo(team);
            if (info && info->isClub) clubs.push_back(team);
        }
        ASSERT_EQ(clubs.size(), 2u);
        OPTIONS_setgamemode(GameMode::Friendly);
        FESETUP_setteam(0, clubs[0]);
        FESETUP_setteam(1, clubs[1]);
        writeText("debugger/debugger.lay", "[Screen]\n" + debuggerLayout());
        DEBUGGER_register();
        FE_gotoscreen("debugger");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "debugger");
    }
    static FEScreen& top() { return FE_screenat(FE_screencount() - 1); }
    // Copies the cells in list order, so one comparison with an expected vector checks the number
    // of rows, their order and their wording. An empty list gives an empty vector.
    static std::vector<std::string> rows(std::string_view id) {
        const FeList list(top(), id);
        std::vector<std::string> texts;
        for (int item = 0; item < list.count(); ++item) texts.push_back(list.cellText(item));
        return texts;
    }
    // Unsigned arithmetic keeps the distance right when the tick counter wraps: a last input at
    // 4294967290 and a present tick of 4 give 10.
    static uint32_t idle() { return FE_ticks() - FE_lastinputtick(); }
};

TEST_F(ResultEntry, EnteringOffersGoalsCardsInjuriesAndNoScore) {
    enter();
    std::vector<std::string> goals;
    // Row number and goals agree, from "0" in row 0 to "19" in row 19; the arrow test relies on it
    // when it sets the cursor to 4 for four goals.
    for (int goal = 0; goal <= 19; ++goal) goals.push_back(std::to_string(goal));
    // The order matters as well as the words: row 2 has to be the two yellows that the arrow test
    // expects as DebugCard::TwoYellows.
    const std::vector<std::string> cards = {"None", "Yellow", "2xYellow", "Red", "Yellow+Red"};
    const std::vector<std::string> injuries = {std::string(KDLG_text(static_cast<LangString>(1594))),
                                               std::string(KDLG_text(static_cast<LangString>(2558)))};
    for (const char* id : {"GOL1", "GOL2"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(rows(id), goals);
    }
    for (const char* id : {"CRD1", "CRD2"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(rows(id), cards);
    }
    for (const char* id : {"INJ1", "INJ2"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(rows(id), injuries);
    }
    EXPECT_EQ(FeWidget(top(), "SCR1").text(), "00");
    EXPECT_EQ(FeWidget(top(), "SCR2").text(), "00");
    EXPECT_EQ(DEBUGGER_sides()[0].score, 0);
    EXPECT_EQ(DEBUGGER_sides()[1].score, 0);
}

// The first two arrows of each group serve the home side, the last two the away side. Choosing a player shows what
// was entered for him in the goals, card and injury lists.
TEST_F(ResultEntry, EachArrowEntersForItsOwnSideAndChoosingAPlayerShowsHisEntries) {
    struct Row {
        const char* rule;
        int side;
        const char* player;
        const char* goals;
        const char* card;
        const char* injury;
    };
    // The injury arrows are numbered ahead of the goals and card arrows, so the columns do not run
    // in numeric order.
    const std::vector<Row> rows = {
        {"the home side's first arrows", 0, "AR01", "AR09", "AR13", "AR05"},
        {"the home side's second arrows", 0, "AR02", "AR10", "AR14", "AR06"},
        {"the away side's first arrows", 1, "AR03", "AR11", "AR15", "AR07"},
        {"the away side's second arrows", 1, "AR04", "AR12", "AR16", "AR08"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.rule);
        // Opened anew for each row. The third row expects the home side at nothing although the
        // first two entered four goals for it, so entering has to start from an empty result.
        enter();
        // Side 0 gives '1' and side 1 gives '2', so named("PLY") is "PLY1" for the home side and
        // "PLY2" for the away side.
        const char digit = static_cast<char>('1' + row.side);
        const auto named = [digit](const char* stem) { return std::string(stem) + digit; };
        const FeList players(top(), named("PLY"));
        const FeList goals(top(), named("GOL"));
        const FeList cards(top(), named("CRD"));
        const FeList injuries(top(), named("INJ"));
        // Row 1 receives the entries and row 0 stays untouched for the comparison further down.
        ASSERT_GE(players.count(), 2);
        const auto changed = [this](const char* arrow) {
            FE_sendscreen(&top(), FeMsg::Changed, FEOBJ_find(top(), arrow), 0);
            frames(1);
        };
        // The player is chosen before anything is entered, because the other lists write to the
        // chosen player. The cursor is placed first each time, and the arrow's message then makes
        // the screen read it.
        players.setCursor(1);
        changed(row.player);
        goals.setCursor(4);
        changed(row.goals);
        cards.setCursor(2);
        changed(row.card);
        injuries.setCursor(1);
        changed(row.injury);
        const DebugPlayerRow entered = DEBUGGER_sides()[row.side].rows[1];
        EXPECT_EQ(entered.goals, 4);
        EXPECT_EQ(entered.card, DebugCard::TwoYellows);
        EXPECT_TRUE(entered.injured);
        EXPECT_EQ(DEBUGGER_sides()[row.side].score, 4);
        EXPECT_EQ(FeWidget(top(), named("SCR")).text(), "04");
        EXPECT_EQ(FeWidget(top(), row.side == 0 ? "SCR2" : "SCR1").text(), "00");
        EXPECT_EQ(DEBUGGER_sides()[1 - row.side].score, 0);
        for (const DebugPlayerRow& other : DEBUGGER_sides()[1 - row.side].rows) {
            EXPECT_EQ(other.goals, 0);
            EXPECT_EQ(other.card, DebugCard::None);
            EXPECT_FALSE(other.injured);
        }

        // Going by way of a player without entries is what proves the storage: the cursors would
        // otherwise still stand at 4, 2 and 1 from the entering itself.
        players.setCursor(0);
        changed(row.player);
        EXPECT_EQ(goals.cursor(), 0);
        EXPECT_EQ(cards.cursor(), 0);
        EXPECT_EQ(injuries.cursor(), 0);
        players.setCursor(1);
        changed(row.player);
        EXPECT_EQ(goals.cursor(), 4);
        EXPECT_EQ(cards.cursor(), 2);
        EXPECT_EQ(injuries.cursor(), 1);
    }
}

TEST_F(ResultEntry, CancellingPlaysTheMatch) {
    enter();
    EXPECT_EQ(FE_result(), FeResult::Running);
    // The small layout's buttons carry no message lines: activate it as a click's line would.
    FE_nullhandler(top(), FeMessage{FeMsg::Activated, FEOBJ_find(top(), "BTN2"), 0});
    frames(1);
    EXPECT_EQ(FE_result(), FeResult::StartMatch);
}

TEST_F(ResultEntry, LeftAloneForMoreThanAThousandTicksThePlayIsStarted) {
    enter();
    moveTo(300, 400);
    frames(1);
    const uint32_t since = FE_lastinputtick();
    // Stops while one more frame of up to three ticks could pass the limit: at 996 elapsed, 999 is
    // within 1000 and a frame runs; at 999, 1002 is not and the loop ends. The cap on frames ends
    // it even if the ticks stand still.
    for (int frame = 0; frame < 1000 && FE_ticks() - since + 3 <= 1000; ++frame) frames(1);
    EXPECT_LE(idle(), 1000u);
    EXPECT_EQ(FE_result(), FeResult::Running) << "a thousand ticks are not yet too many";
    for (int frame = 0; frame < 3 && FE_result() == FeResult::Running; ++frame) frames(1);
    EXPECT_EQ(FE_result(), FeResult::StartMatch);
    EXPECT_GT(idle(), 1000u);
    EXPECT_LE(idle(), 1000u + 3) << "started on the first frame past a thousand ticks";
}

TEST_F(ResultEntry, AQuestionOnTopKeepsTheScreenWaiting) {
    enter();
    addScreen("ovl", layoutBackdrop());
    FE_gotoscreen("ovl", FeGoto::Overlay);
    frames(1);
    ASSERT_TRUE(FE_hasoverlay());
    // The check on idle below proves that the wait was long enough, so a result still Running is
    // due to the overlay and not to a short wait.
    for (int frame = 0; frame < 400; ++frame) frames(1);
    EXPECT_GT(idle(), 1000u);
    EXPECT_EQ(FE_result(), FeResult::Running);
}

}  // namespace
