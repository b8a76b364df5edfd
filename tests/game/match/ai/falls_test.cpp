// What follows a fall: the referee's verdict on it decides whether the player gets straight up, recovers, lies hurt
// or is injured, and a player who lies hurt appeals to the referee when the referee is on the pitch.
#include "game/match/ai/falls.h"

#include "game/data/match_setup.h"
#include "game/match/ball/ball.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/referee.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Falls : public BallPlayTest {
protected:
    static MatchPlayer& victim() { return player(0, kStriker); }

    void knockDown(FoulSeverity severity, MoveId fall, uint16_t rulebits = 0) {
        matchsettings.rulebits = rulebits;
        matchsettings.sublimit = 0;
        startStillPlay();
        standAt(victim(), {0, 0, 1000});
        BALL_place({0, 0, 0});
        foulrecord = {};
        foulrecord.severity = severity;
        foulrecord.victim = &victim();
        PLAYER_setaction(victim(), ACT_FALL, {.first = static_cast<int32_t>(fall), .second = 0});
        advance(1);
    }

    // The ticks until the action has ended, recording every move he plays on the way.
    int32_t ticksDown(std::vector<MoveId>& moves) {
        int32_t ticks = 0;
        for (; ticks < 1500 && victim().playerflags.has(PlayerFlag::Down); ++ticks) {
            if (moves.empty() || moves.back() != victim().anim.move()) moves.push_back(victim().anim.move());
            advance(1);
        }
        return ticks;
    }

    static bool played(const std::vector<MoveId>& moves, MoveId move) {
        return std::ranges::find(moves, move) != moves.end();
    }
};

// A player getting up waits while his forced fall plays, and plays on, standing where he is, once it has given way.
TEST_F(Falls, GettingUpWaitsOnlyWhileTheFallPlays) {
    const struct {
        const char* name;
        Gait gait;
        bool stillDown;
    } kCases[] = {{"the fall plays", Gait::Forced, true}, {"the fall has given way to a jog", Gait::Jog, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startStillPlay();
        standAt(victim(), {0, 0, 1000});
        BALL_place({0, 0, 0});
        PLAYER_setaction(victim(), ACT_GET_UP, {.force = true});
        victim().actionstep = 1;  // falling
        victim().anim.gait = c.gait;
        victim().mover.target = {500, 0, 500};
        ACT_GET_UP_handler(victim());
        EXPECT_EQ(victim().action == ACT_GET_UP, c.stillDown);
        if (!c.stillDown) {
            EXPECT_EQ(victim().mover.target, (Vec3{0, 0, 1000}));
        }
    }
}

// A fall onto the knees leaves him face down, one onto his back on his back; after lying hurt the appeal comes only
// when the referee is on the pitch.
TEST_F(Falls, AnInjuredPlayerLiesAsHeFellAndAppealsToTheReferee) {
    const struct {
        const char* name;
        MoveId fall;
        uint16_t rulebits;
        MoveId lies;
        bool appeals;
    } kCases[] = {
        {"on his knees", MoveId::FallToKnees, 0, MoveId::HurtFaceDown, false},
        {"on his back", MoveId::FallOnBack, 0, MoveId::HurtOnBack, false},
        {"with the referee there", MoveId::FallToKnees, kRuleFiguresLoaded, MoveId::HurtFaceDown, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        knockDown(FoulSeverity::Severe, c.fall, c.rulebits);
        std::vector<MoveId> moves;
        EXPECT_GT(ticksDown(moves), 300);
        EXPECT_TRUE(played(moves, c.lies));
        EXPECT_TRUE(played(moves, MoveId::GetUpSlowly));
        EXPECT_EQ(played(moves, MoveId::ProtestArmsWide) || played(moves, MoveId::ProtestPointing), c.appeals);
    }
}

// An injured player who appeals does so only once he is back on his feet: he gets up as slowly as one who does not.
TEST_F(Falls, AnInjuredPlayerAppealsOnlyOnceHeIsUp) {
    const auto ticksGettingUp = [this](uint16_t rulebits) {
        knockDown(FoulSeverity::Severe, MoveId::FallToKnees, rulebits);
        int32_t ticks = 0;
        for (int tick = 0; tick < 1500 && victim().playerflags.has(PlayerFlag::Down); ++tick) {
            // The referee stands straight in front of him, so that he need not turn to appeal.
            const Vec3 inFront = victim().pos() + Vec3{0, 0, 600};
            LOCO_placefacing(refereefigure.mover, &inFront, &victim().pos());
            if (victim().anim.move() == MoveId::GetUpSlowly) {
                ++ticks;
            } else if (ticks > 0) {
                break;
            }
            advance(1);
        }
        return ticks;
    };
    const int32_t withoutAppeal = ticksGettingUp(0);
    EXPECT_GT(withoutAppeal, 1);
    EXPECT_EQ(ticksGettingUp(kRuleFiguresLoaded), withoutAppeal);
    const MoveId next = victim().anim.move();
    EXPECT_TRUE(next == MoveId::ProtestArmsWide || next == MoveId::ProtestPointing);
}

}  // namespace
