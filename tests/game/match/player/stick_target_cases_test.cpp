// Where a human's stick sends his player: 192 units from where he stands in the stick's direction, (sin, cos) of
// its angle for an analogue stick, a whole 192 on each pressed axis for a digital one; kept on the pitch, whose
// touchlines on the standard pitch are at x +-2040.
#include <gtest/gtest.h>

#include "game/match/control/control_slot.h"
#include "game/match/motion/player_mover.h"
#include "game/match/player/body.h"
#include "tests/support/match/match_fixture.h"

namespace {

struct TargetRow {
    const char* name;
    bool analogue;
    int32_t stickX;  // digital
    int32_t stickZ;
    int32_t direction;  // analogue, 1024ths of a turn from +z towards +x
    int32_t magnitude;  // analogue, 16.16
    Vec3 at;
    Vec3 expected;
};

class StickTarget : public MatchTest {};

TEST_F(StickTarget, StickSendsHim192InItsDirection) {
    const TargetRow rows[] = {
        {"digital right", false, 1, 0, 0, 0, {100, 0, 200}, {292, 0, 200}},
        {"digital up the pitch and to the left: both axes whole", false, -1, 1, 0, 0, {100, 0, 200}, {-92, 0, 392}},
        {"digital down the pitch", false, 0, -1, 0, 0, {100, 0, 200}, {100, 0, 8}},
        {"analogue a quarter turn: straight across", true, 0, 0, 256, 65536, {100, 0, 200}, {292, 0, 200}},
        // Off the ground (in a jump, say) his target is still on it.
        {"analogue straight up the pitch, from off the ground", true, 0, 0, 0, 65536, {100, 50, 200}, {100, 0, 392}},
        // An eighth of a turn: 192 x 0.7071 = 135.8 on each axis, rounded to 136.
        {"analogue an eighth of a turn: each axis rounded", true, 0, 0, 128, 65536, {100, 0, 200}, {236, 0, 336}},
        {"analogue half a turn", true, 0, 0, 512, 65536, {100, 0, 200}, {100, 0, 8}},
        // A half push points the same way: the offset does not scale with the push.
        {"analogue half pushed: still 192", true, 0, 0, 256, 32768, {100, 0, 200}, {292, 0, 200}},
        {"analogue at rest: where he stands", true, 0, 0, 256, 0, {100, 0, 200}, {100, 0, 200}},
        {"at the touchline the target stays on the pitch", false, 1, 0, 0, 0, {2000, 0, 0}, {2040, 0, 0}},
    };
    for (const TargetRow& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& who = player(0, 6);
        ControlSlot slot;
        slot.analogue = row.analogue;
        slot.stick.x = row.stickX;
        slot.stick.z = row.stickZ;
        slot.stick.zone = (row.stickX != 0 || row.stickZ != 0) ? 1 : 0;
        slot.direction = row.direction;
        slot.magnitude = row.magnitude;
        slot.player = &who;
        who.controlSlot = &slot;
        who.stickOffset = {};
        LOCO_place(who.mover, row.at);
        const Vec3 got = PLAYER_sticktarget(who);
        EXPECT_EQ(got.x, row.expected.x);
        EXPECT_EQ(got.y, row.expected.y);
        EXPECT_EQ(got.z, row.expected.z);
        who.controlSlot = nullptr;
    }
}

}  // namespace
