// A human off the ball calls his goalkeeper off the line by holding the second skill button; the call is his until
// he lets go of it or holds both skill buttons.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ball/ball.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/gestures.h"
#include "game/match/engine/searches.h"
#include "game/match/player/keeper.h"
#include "tests/support/match/match_fixture.h"

namespace {

enum class Holder { Nobody, TeamMate, Opponent };
// Whose call stands, from the point of view of the slot under test; slotFor turns it into the
// pointer that the keeper stores.
enum class Caller { Nobody, ThisSlot, AnotherSlot };

struct KeeperCallCase {
    const char* name;
    uint32_t held;
    Holder holder;
    Caller before;
    Caller after;
    bool contextCleared;                       // the call ends the choice with no context
    int32_t contextAfter = kNoControlContext;  // when it does not: the context chosen, if the row names one
};

constexpr uint32_t kSkill6 = kControlSkillButton6;
constexpr uint32_t kSkill7 = kControlSkillButton7;

// The rows with both buttons include the calling button, so testing that bit alone would wrongly
// make or keep a call. The rows with AnotherSlot check that a second human can neither take over a
// call nor end it.
constexpr KeeperCallCase kKeeperCallCases[] = {
    {"holding the button calls him to a loose ball", kSkill7, Holder::Nobody, Caller::Nobody, Caller::ThisSlot, true},
    {"holding the button calls him when the opponents have it", kSkill7, Holder::Opponent, Caller::Nobody,
     Caller::ThisSlot, true},
    {"no call while his own side has the ball", kSkill7, Holder::TeamMate, Caller::Nobody, Caller::Nobody, false},
    {"no call taken from another human", kSkill7, Holder::Nobody, Caller::AnotherSlot, Caller::AnotherSlot, false},
    {"both skill buttons are no call", kSkill6 | kSkill7, Holder::Nobody, Caller::Nobody, Caller::Nobody, false},
    {"letting go ends his call", 0, Holder::Nobody, Caller::ThisSlot, Caller::Nobody, false},
    {"both skill buttons end his call", kSkill6 | kSkill7, Holder::Nobody, Caller::ThisSlot, Caller::Nobody, false},
    {"letting go leaves another human's call", 0, Holder::Nobody, Caller::AnotherSlot, Caller::AnotherSlot, false},
    {"letting go with the opponents on the ball, he is back to defending", 0, Holder::Opponent, Caller::ThisSlot,
     Caller::Nobody, false, ContextDefending},
};

class KeeperCall : public MatchTest {};

TEST_F(KeeperCall, IsMadeAndEndedByTheSecondSkillButton) {
    for (const auto& c : kKeeperCallCases) {
        SCOPED_TRACE(c.name);
        // Each row changes the global ball, slots and keeper, so play is started again for each
        // one.
        startOpenPlay();
        MatchPlayer& human = player(0, 5);
        ControlSlot& slot = controlslots[0];
        ControlSlot& other = controlslots[1];
        // Slot and player are linked both ways: PCMD_update is given only the player, while the
        // slot names the man it controls.
        slot.player = &human;
        human.controlSlot = &slot;
        slot.held = c.held;
        // No button is newly pressed, so a call has to come from the button being held.
        slot.pressed = 0;
        MatchPlayer* keeper = SIDE_goalkeeper(matchteams[0]);
        ASSERT_NE(keeper, nullptr);
        // Serves both the starting call and the expected one; Nobody becomes a null pointer.
        const auto slotFor = [&](Caller who) -> ControlSlot* {
            return who == Caller::ThisSlot ? &slot : who == Caller::AnotherSlot ? &other : nullptr;
        };
        KEEPER_brain(*keeper).callslot = slotFor(c.before);
        // The holder is never the human himself: he is player 5, and a team-mate on the ball is
        // player 8.
        ball.holder = c.holder == Holder::TeamMate   ? &player(0, 8)
                      : c.holder == Holder::Opponent ? &player(1, 8)
                                                     : nullptr;
        ball.flags.clear(BallFlag::Held);

        // A single update has to settle both the call and the context.
        PCMD_update(human);

        EXPECT_EQ(KEEPER_brain(*keeper).callslot, slotFor(c.after));
        if (c.contextCleared) {
            EXPECT_EQ(slot.gestures.context, kNoControlContext);
        } else {
            // Where no call is made, some context must still be chosen, even if the row does not
            // say which.
            EXPECT_NE(slot.gestures.context, kNoControlContext);
            // In a row, kNoControlContext means that no particular context is expected; only the
            // last row names one.
            if (c.contextAfter != kNoControlContext) {
                EXPECT_EQ(slot.gestures.context, c.contextAfter);
            }
        }
    }
}

}  // namespace
