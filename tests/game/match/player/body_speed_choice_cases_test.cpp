// The speed that the body update sets when his action lets it: a jogging player 4.5, everyone 15.0 while a restart
// sequence hurries the players to their places, else a human's stick decides and a computer player keeps the speed
// his action gave. 16.16 units a tick: 4.5 is 294912, 15.0 is 983040, the stick's least push 1.6 is 104857.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/engine_state.h"
#include "game/match/player/body.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int32_t kUntouched = 3 << 16;

struct SpeedRow {
    const char* name;
    bool human;
    bool speedEnabled;
    bool jogging;
    bool sequence;  // a restart sequence is running
    bool hurry;     // and the players are hurried to their places
    int32_t expected;
};

class BodySpeedChoice : public MatchTest {};

TEST_F(BodySpeedChoice, BodyUpdateSetsJogHurryOrStickSpeed) {
    const SpeedRow rows[] = {
        {"jogging: 4.5, even for a human", true, true, true, false, false, 294912},
        {"jogging beats the hurry", true, true, true, true, true, 294912},
        {"hurried in a restart sequence: 15.0", true, true, false, true, true, 983040},
        {"a computer player hurried too", false, true, false, true, true, 983040},
        {"a sequence without the hurry: the stick", true, true, false, true, false, 104857},
        {"the hurry bit outside a sequence: the stick", true, true, false, false, true, 104857},
        {"a human otherwise: the stick", true, true, false, false, false, 104857},
        {"a computer player otherwise keeps his speed", false, true, false, false, false, kUntouched},
        {"speed not enabled: nothing is set", true, false, true, true, true, kUntouched},
    };
    for (const SpeedRow& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& who = player(0, 6);
        BALL_place(who.pos() + Vec3{0, 0, 1500});
        ControlSlot slot;
        slot.analogue = true;
        slot.magnitude = 1;
        slot.player = &who;
        who.controlSlot = row.human ? &slot : nullptr;
        who.playerflags.set(PlayerFlag::StickMove);
        who.playerflags.assign(PlayerFlag::SpeedEnabled, row.speedEnabled);
        who.playerflags.clear(PlayerFlag::LookEnabled);
        who.playerflags.assign(PlayerFlag::Jogging, row.jogging);
        who.action = ACT_STAND;
        who.attributes->sprintrequest = 0;
        enginestate.flags.assign(EngineFlag::SequenceRunning, row.sequence);
        enginestate.flags.assign(EngineFlag::HurryToPositions, row.hurry);
        who.mover.targetSpeed = kUntouched;
        PLAYER_bodytick(who, false);
        EXPECT_EQ(who.mover.targetSpeed, row.expected);
        who.controlSlot = nullptr;
    }
}

}  // namespace
