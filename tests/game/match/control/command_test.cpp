/*
 * Sends set-piece commands straight to a taker through PCMD_restartcommand and reads the strike
 * left pending on him, without letting the match run. The fixture hands player 9 the keyboard slot
 * in open play, and each row then puts the restart state, the ball and the aim in place by hand
 * before the command goes out.
 */
#include "game/match/ball/ball.h"
#include "game/match/ball/set_piece_aim.h"
#include "game/match/control/commands.h"
#include "game/match/control/gestures.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/engine.h"
#include "game/match/engine/pitch.h"
#include "game/match/engine/searches.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "tests/support/match/match_fixture.h"

namespace {

using enum PlayerCommand;

class Commands : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
        switchcontrol(controlslots[0].player, &human());
        // A failed hand-over stops the test here, before the rows run for a man whom nobody
        // controls.
        ASSERT_EQ(slot().player, &human());
    }

    static MatchPlayer& human() { return player(0, 9); }
    static ControlSlot& slot() { return controlslots[0]; }
};

// A taker who aims alone kicks at his aim point: a throw by its length and the flight that the button chose, and a
// kick with the curl that he set.
TEST_F(Commands, SetPiecesFlyByTheButtonAndTheAim) {
    // Throws are held between 192 and 1600 and free kicks to at most 2880, so an aim at 100 is
    // thrown 192. The apex comes from the held length in whole numbers: a high throw of 800 gives
    // 12 + 100 + 85 = 197.
    constexpr struct {
        const char* name;
        PlayState state;
        PlayerCommand command;
        int32_t distance;
        int32_t length;
        int32_t apex;
        int32_t spin;
    } kCases[] = {
        {"a high throw", PlayState::ThrowIn, SetPieceHigh, 800, 800, 800 / 64 + 800 / 8 + 85, 0},
        {"a driven throw", PlayState::ThrowIn, SetPieceDriven, 800, 800, 800 / 64 + 800 / 32, 0},
        {"the longest driven throw", PlayState::ThrowIn, SetPieceDriven, 1600, 1600, 1600 / 64 + 1600 / 32, 0},
        {"a plain throw", PlayState::ThrowIn, SetPiecePlain, 800, 800, 800 / 64, 0},
        {"a short throw", PlayState::ThrowIn, SetPiecePlain, 100, 192, 192 / 64, 0},
        {"a long throw", PlayState::ThrowIn, SetPiecePlain, 2000, 1600, 1600 / 64, 0},
        {"a high free kick", PlayState::FreeKick, SetPieceHighThrough, 1200, 1200, 1200 / 6, 8000},
        {"a driven free kick", PlayState::FreeKick, SetPieceDrivenThrough, 1200, 1200, 1200 / 12, 8000},
        {"a plain free kick", PlayState::FreeKick, SetPiecePlain2, 1200, 1200, 0, 8000},
        {"a free kick out of reach", PlayState::FreeKick, SetPiecePlain2, 4000, 2880, 0, 8000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        enginestate.playstate = c.state;
        enginestate.aimStage = AimStage::TakerAlone;
        enginestate.mayAim = true;
        ball.holder = &human();
        ball.position = human().pos();
        // The aim lies straight along z from the ball, so the distance in the row is the whole
        // length of the aim.
        setpieceaim.aimpoint = ball.position + Vec3{0, 0, c.distance};
        // Throws get the full curve as well, yet their rows expect a spin of 0; it shows in the
        // free kicks alone, as 8000.
        setpieceaim.aimcurve = kMostAimCurve;
        PCMD_restartcommand(human(), c.command, nullptr);
        // The command must also end the aiming that the row switched on.
        EXPECT_FALSE(enginestate.mayAim);
        EXPECT_NEAR(human().pendingstrike.vector.length, c.length, 1);
        EXPECT_EQ(human().pendingstrike.kickParam, c.apex);
        EXPECT_EQ(human().pendingstrike.spin, c.spin);
    }
}

}  // namespace
