// The callback at the contact moment of a strike move. It works on the player whose tick is running: it frees the
// ball he had reserved, and with no strike waiting for contact it does nothing more, not even to the pass roles.
#include <gtest/gtest.h>

#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/ballplay/pending_strike.h"
#include "game/match/ballplay/strike.h"
#include "game/match/engine/engine_state.h"
#include "game/match/player/offside.h"
#include "tests/support/match/match_fixture.h"

namespace {

enum class Current { Nobody, TheReserver, SomeoneElse };

struct ContactRow {
    const char* name;
    Current current;
    bool reservationKept;
};

class KickContact : public MatchTest {};

TEST_F(KickContact, ContactFreesTheReservedBallButStrikesNothingWithoutAWaitingStrike) {
    const ContactRow rows[] = {
        {"nobody's tick: the reservation stands", Current::Nobody, true},
        {"the reserver's own tick frees the ball", Current::TheReserver, false},
        {"another player's tick leaves the reservation", Current::SomeoneElse, true},
    };
    for (const ContactRow& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer& striker = player(0, 7);
        MatchPlayer& other = player(0, 8);
        STRIKE_reset(other);
        // A shot is set up for him but not armed for contact.
        striker.pendingstrike = {.striker = &striker, .strikeKind = StrikeKind::Shot};
        striker.pendingstrike.flags.clear(StrikeFlag::Armed);
        BALL_place(striker.pos() + Vec3{0, 0, 40});
        ball.reservedby = &striker;
        // He is already the one the last pass was meant for and the team's runner: without a strike neither changes.
        enginestate.lastplayer = &striker;
        striker.team->runner = &striker;
        MatchPlayer* const passTarget = striker.team->passTarget;
        const int32_t launches = ball.launchcount;
        const StrikeCount strikes = strikecount;
        const Vec3 velocity = ball.velocity;
        enginestate.currentPlayer = row.current == Current::Nobody        ? nullptr
                                    : row.current == Current::TheReserver ? &striker
                                                                          : &other;
        AI_onkick();
        EXPECT_EQ(ball.reservedby, row.reservationKept ? &striker : nullptr);
        EXPECT_EQ(ball.launchcount, launches);
        EXPECT_EQ(strikecount.played, strikes.played);
        EXPECT_EQ(ball.velocity, velocity);
        EXPECT_EQ(enginestate.lastplayer, &striker);
        EXPECT_EQ(striker.team->runner, &striker);
        EXPECT_EQ(striker.team->passTarget, passTarget);
        EXPECT_FALSE(striker.pendingstrike.flags.has(StrikeFlag::Armed));
        enginestate.currentPlayer = nullptr;
    }
}

}  // namespace
