// The goalkeeper on his line for a penalty: how he takes up the stance, where he stands, and how a human keeper
// shuffles along the line. (His stance against a free kick is tested with his other calm moments.)
#include <gtest/gtest.h>

#include "game/match/ball/ball_state.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/pitch.h"
#include "game/match/motion/player_mover.h"
#include "game/match/player/actions.h"
#include "game/match/player/keeper.h"
#include "game/match/player/keeper_actions.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int32_t kGoalLine = 2832;  // the standard pitch's half length

enum PenaltyStep : int32_t { SettingOff = 0, WalkingToLine = 1, OnTheLine = 2 };

class SetPieceStance : public MatchTest {
protected:
    void SetUp() override {
        startOpenPlay();
        ASSERT_EQ(pitch.halflength, kGoalLine);
        ASSERT_EQ(pitch.goalhalfwidth, 228);
    }

    // Team 0 defends the goal at -z.
    static MatchPlayer& keeper() { return player(0, 0); }

    static void place(MatchPlayer& who, const Vec3& point) {
        const Vec3 ahead = point + Vec3{0, 0, 1000};
        LOCO_placefacing(who.mover, &point, &ahead);
    }

    // The keeper already on his line, waiting for the kick from the spot at his end.
    static void onTheLine(int32_t x) {
        enginestate.playstate = PlayState::Penalty;
        enginestate.playstateteam = 1;
        ball.restartspot = {0, 0, -(kGoalLine - pitch.penaltyspotdistance)};
        place(keeper(), {x, 0, -(kGoalLine - 32)});
        PLAYER_setaction(keeper(), ACT_KEEPER_PENALTY);
        keeper().actionstep = OnTheLine;
    }

    static ControlSlot& humanKeeper() {
        ControlSlot& slot = controlslots[0];
        slot.player = &keeper();
        keeper().controlSlot = &slot;
        slot.held = 0;
        slot.analogue = false;
        slot.rawStick = {};
        return slot;
    }
};

// On his line a computer keeper stays at the centre; a human one moves 16 a tick by his stick, within the posts, and
// not while he holds a kick button.
TEST_F(SetPieceStance, AHumanKeeperShufflesAlongHisLine) {
    enum class Input { Computer, Digital, Analogue };
    const struct {
        const char* name;
        Input input;
        int32_t x;
        int32_t stick;  // digital -1..1, or the analogue axis
        uint32_t held;
        int32_t targetX;
    } kCases[] = {
        {"a computer keeper keeps to the centre", Input::Computer, 100, 0, 0, 0},
        {"digital right", Input::Digital, 100, 1, 0, 116},
        {"digital left", Input::Digital, 100, -1, 0, 84},
        {"digital, stopped at the post", Input::Digital, 220, 1, 0, 228},
        {"not with the shoot button held", Input::Digital, 100, 1, kControlShootButton, 100},
        {"not with the pass button held", Input::Digital, 100, 1, kControlPassButton, 100},
        {"not with the lob button held", Input::Digital, 100, 1, kControlLobButton, 100},
        {"analogue at -41", Input::Analogue, 100, -41, 0, 84},
        {"analogue at -40 is still", Input::Analogue, 100, -40, 0, 100},
        {"analogue at 40 is still", Input::Analogue, 100, 40, 0, 100},
        {"analogue at 41", Input::Analogue, 100, 41, 0, 116},
        {"analogue, stopped at the far post", Input::Analogue, -220, -41, 0, -228},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        onTheLine(c.x);
        if (c.input != Input::Computer) {
            ControlSlot& slot = humanKeeper();
            slot.held = c.held;
            slot.analogue = c.input == Input::Analogue;
            if (slot.analogue) {
                slot.analogueX = c.stick;
            } else {
                slot.rawStick.x = c.stick;
            }
        }
        ACT_KEEPER_PENALTY_handler(keeper());
        EXPECT_EQ(keeper().action, ACT_KEEPER_PENALTY);
        EXPECT_EQ(keeper().mover.target.x, c.targetX);
        EXPECT_EQ(keeper().mover.target.z, -(kGoalLine - 32));
        EXPECT_FALSE(keeper().playerflags.has(PlayerFlag::LookEnabled));
    }
}

// At the other end the digital stick's direction is turned round, as he faces the other way.
TEST_F(SetPieceStance, ADigitalStickIsTurnedRoundAtThePositiveEnd) {
    onTheLine(100);
    ControlSlot& slot = humanKeeper();
    ball.restartspot = {0, 0, kGoalLine - pitch.penaltyspotdistance};
    place(keeper(), {100, 0, kGoalLine - 32});
    slot.rawStick.x = 1;
    ACT_KEEPER_PENALTY_handler(keeper());
    EXPECT_EQ(keeper().mover.target.x, 84);
    EXPECT_EQ(keeper().mover.target.z, kGoalLine - 32);
}

}  // namespace
