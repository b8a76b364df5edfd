// The transfers screen as the user moves a player: the two sides never show the same club, a move is asked about
// first and then made, and leaving back after a move asks whether to keep it while leaving without one goes at once.
#include <gtest/gtest.h>

#include <string>

#include "game/fe/core/front_end.h"
#include "game/fe/core/message_box.h"
#include "game/fe/core/object.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/editor/editor_screens.h"
#include "game/screens/team/team_management.h"
#include "tests/game/screens/editor/editor_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

// The team menu's layout: the family is entered through it.
std::string menuLayout() {
    std::string layout = layoutBackdrop();
    layout += layoutObject(FeType::List, "LEAG", {20, 40, 180, 56},
                           "FONTID=1|FORMAT=\"{%s}\"|NUMITEMSH=1|NUMITEMSV=20|NUMCOLUMNS=1|NUMLINES=1|ITEMHEIGHT=16|"
                           "ITEMWIDTH=160");
    layout += layoutObject(FeType::List, "TEAM", {20, 60, 180, 76},
                           "FONTID=1|FORMAT=\"{%s}\"|NUMITEMSH=1|NUMITEMSV=60|NUMCOLUMNS=1|NUMLINES=1|ITEMHEIGHT=16|"
                           "ITEMWIDTH=160");
    return layout;
}

// Enters the transfers screen by way of the team menu, so that leaving has "tmmenu" to return to.
// The helpers all work through the screen pointer, which is taken once on entry; a test that
// leaves and opens the screen again has to take it anew before using them.
struct TransferMoves : FrontEndTest {
    FEScreen* screen = nullptr;

    TransferMoves() {
        writeText("tmmenu/tmmenu.lay", "[Screen]\n" + menuLayout());
        writeText("tmtranfr/tmtranfr.lay", "[Screen]\n" + transfersLayout());
        TMSCR_registermenu();
        TRANSFERS_register();
        FE_gotoscreen("tmmenu");
        frames();
        TMSCR_goto(TeamScreen::Transfers);  // as the menu's transfers button does
        frames();
        screen = &FE_screenat(FE_screencount() - 1);
        // EXPECT and not ASSERT, since a constructor cannot hold the return that ASSERT makes.
        EXPECT_EQ(FE_currentscreenname(), "tmtranfr");
    }
    // Runs before the destructor of FrontEndTest, so the screens are closed while the base fixture
    // still stands.
    ~TransferMoves() override { FE_closeall(); }

    FeList list(std::string_view id) const { return {*screen, id}; }
    // Gives the club's text and not its row, because the two sides can show different groups,
    // where equal rows stand for different clubs.
    std::string current(std::string_view teams) const {
        const FeList names = list(teams);
        return names.cellText(names.cursor());
    }
    void send(FeMsg message, std::string_view id, int32_t value = 0) const {
        FE_sendscreen(screen, message, FEOBJ_find(*screen, id), value);
    }
    // The first player of the left squad picked, and dropped on the right.
    void moveFirstLeftPlayer() {
        // The focus picks the player in the cursor's row and the change with value 0 drops him.
        // This gets only as far as the question; the caller still has to close the box and send
        // the answer.
        list("LST1").setCursor(0);
        send(FeMsg::Focus, "LST1");
        send(FeMsg::Changed, "LST2", 0);
        frames();
    }
    void answer(int32_t reply, FeAnswer given) {
        // Goes straight to the transfers screen, not through the box, so callers close an open box
        // first. The reply number tells which question is answered: 7 is the move, 1 is leaving
        // with moves made.
        FE_sendscreen(screen, FeMsg::Answer, reply, given);
        frames();
    }
};

TEST_F(TransferMoves, TheTwoSidesNeverShowTheSameClub) {
    EXPECT_NE(current("TEAM"), current("TEA2")) << "on entry";
    // The right side chooses the left's club: it steps on to the next.
    const FeList left = list("TEAM");
    const FeList right = list("TEA2");
    // Puts the right side in the left's group, so that the same row means the same club on both
    // sides.
    list("LEA2").setCursor(list("LEAG").cursor());
    send(FeMsg::Changed, "BTR3");
    // The step forward needs a row to land on: with the left club in row 3 of a list of four,
    // there would be no row 4 to expect.
    ASSERT_GT(left.count(), left.cursor() + 1) << "the left club is not its group's last";
    right.setCursor(left.cursor());
    send(FeMsg::Changed, "BTR4");
    EXPECT_NE(current("TEAM"), current("TEA2"));
    EXPECT_EQ(right.cursor(), left.cursor() + 1) << "one team further on";
}

TEST_F(TransferMoves, AMoveIsAskedAboutAndThenMade) {
    const int leftBefore = list("LST1").count();
    const int rightBefore = list("LST2").count();
    ASSERT_GT(leftBefore, 0);
    moveFirstLeftPlayer();
    ASSERT_TRUE(FE_hasoverlay()) << "the move is asked about first";
    // Reads the transfers screen under the open box, since list goes through the stored pointer
    // and not through the topmost screen.
    EXPECT_EQ(list("LST1").count(), leftBefore) << "nothing moved yet";
    FE_closeoverlay();
    frames();
    answer(7, FeAnswer::Yes);
    EXPECT_EQ(list("LST1").count(), leftBefore - 1);
    EXPECT_EQ(list("LST2").count(), rightBefore + 1);
}

TEST_F(TransferMoves, AMoveNotConfirmedChangesNothing) {
    const int leftBefore = list("LST1").count();
    moveFirstLeftPlayer();
    ASSERT_TRUE(FE_hasoverlay());
    FE_closeoverlay();
    frames();
    answer(7, FeAnswer::No);
    EXPECT_EQ(list("LST1").count(), leftBefore);
}

TEST_F(TransferMoves, LeavingWithoutAMoveGoesAtOnce) {
    FE_sendscreen(screen, FeMsg::Back);
    frames();
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
}

TEST_F(TransferMoves, LeavingBackAfterAMoveAsksAndNoKeepsTheScreen) {
    moveFirstLeftPlayer();
    FE_closeoverlay();
    frames();
    answer(7, FeAnswer::Yes);
    const int leftAfter = list("LST1").count();
    FE_sendscreen(screen, FeMsg::Back);
    frames();
    EXPECT_TRUE(FE_hasoverlay()) << "asked whether to keep the moves";
    EXPECT_EQ(FE_currentscreenname(), "tmtranfr");
    FE_closeoverlay();
    frames();
    answer(1, FeAnswer::No);
    EXPECT_EQ(FE_currentscreenname(), "tmtranfr") << "no keeps the screen open";
    EXPECT_EQ(list("LST1").count(), leftAfter) << "with the moves";
}

TEST_F(TransferMoves, LeavingBackAndAnsweringYesUndoesTheMoves) {
    const int leftBefore = list("LST1").count();
    moveFirstLeftPlayer();
    FE_closeoverlay();
    frames();
    answer(7, FeAnswer::Yes);
    ASSERT_EQ(list("LST1").count(), leftBefore - 1);
    // No Back message comes before this: the reply number alone makes the screen take it as the
    // answer to the leaving question.
    answer(1, FeAnswer::Yes);
    EXPECT_EQ(FE_currentscreenname(), "tmmenu");
    FE_gotoscreen("tmtranfr");
    frames();
    // The screen was left and opened again, so the pointer from the constructor no longer serves;
    // list would otherwise read through the old one.
    screen = &FE_screenat(FE_screencount() - 1);
    EXPECT_EQ(list("LST1").count(), leftBefore) << "the player is back";
}

}  // namespace
