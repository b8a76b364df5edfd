#include "game/match/ball/vector_ops.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/formations.h"
#include "game/match/engine/vector_math.h"
#include "game/match/player/decisions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class Choices : public BallPlayTest {
protected:
    static constexpr Vec3 kFrom = {0, 0, -1000};

    static MatchPlayer& passer() { return player(0, 4); }

    // Everybody of team 0 but the passer stands far out of every pass's reach.
    void clearTheWay() {
        startStillPlay();
        standAt(passer(), kFrom);
        for (MatchPlayer* each : matchteams[0].onPitch()) {
            if (each != &passer()) standAt(*each, {1900, 0, -2700});
        }
    }
};

// Each kind has its own window: a lofted pass (and one of a given length) 480 to 4800 and 171 off its line, a keeper's
// kick 1920 to 5600 and 114, a header 480 to 2400 and 171, a computer's cross 480 to 3840 and 256. Each edge is tried
// from both sides, the angles at the kind's ideal length; a given length is a quarter of its ideal.
TEST_F(Choices, EachKindOfPassLooksWithinItsOwnWindow) {
    constexpr struct {
        PassKind kind;
        int32_t shortest, longest, widest, ideal;
    } kWindows[] = {
        {PassKind::Lofted, 480, 4800, 171, 2560},      {PassKind::GivenLength, 480, 4800, 171, 2560},
        {PassKind::KeeperKick, 1920, 5600, 114, 3200}, {PassKind::Headed, 480, 2400, 171, 512},
        {PassKind::Cross, 480, 3840, 256, 2080},
    };
    constexpr Vec3 kFar = {0, 0, -2800};
    for (const auto& w : kWindows) {
        const struct {
            const char* name;
            int32_t distance, off;
            bool found;
        } kEdges[] = {
            {"a unit too near", w.shortest - 1, 0, false},
            {"near enough", w.shortest, 0, true},
            {"as far as it goes", w.longest, 0, true},
            {"a unit too far", w.longest + 1, 0, false},
            {"at the widest angle", w.ideal, w.widest, true},
            {"a unit wider", w.ideal, w.widest + 1, false},
            {"a unit wider the other way", w.ideal, -w.widest - 1, false},
        };
        for (const auto& e : kEdges) {
            SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(w.kind) << ": " << e.name);
            clearTheWay();
            MatchPlayer& mate = standAt(player(0, 8), kFar + Vec3{0, 0, e.distance});
            // So long a pass reaches the rest wherever they stand: they lie down, out of the choice.
            for (MatchPlayer* each : matchteams[0].onPitch()) {
                if (each != &mate && each != &passer()) each->playerflags.set(PlayerFlag::Down);
            }
            const int32_t direction = wrapangle(vectordirection(kFar, mate.pos()) + e.off);
            EXPECT_EQ(AI_passtarget(kFar, passer(), direction, matchteams[0], w.kind, w.ideal / 4),
                      e.found ? &mate : nullptr);
            for (MatchPlayer* each : matchteams[0].onPitch()) each->playerflags.clear(PlayerFlag::Down);
        }
    }
}

// A pass costs a unit for each unit off its line and one for each 16 off its ideal length (512); a keeper costs half as
// much again. One team-mate stands 512 away straight ahead, the other 336 away at 45 degrees (128), 11 dearer.
TEST_F(Choices, APassGoesToTheCheapestReceiver) {
    constexpr struct {
        bool keeperAhead;
        int32_t direction;
        bool toTheOneAhead;
    } kCostCases[] = {{false, 69, true}, {false, 70, false}, {true, 55, true}, {true, 56, false}};
    for (const auto& c : kCostCases) {
        SCOPED_TRACE(testing::Message() << (c.keeperAhead ? "keeper" : "team-mate") << " ahead, pass at "
                                        << c.direction);
        clearTheWay();
        MatchPlayer& ahead = standAt(player(0, c.keeperAhead ? 0 : 8), kFrom + Vec3{0, 0, 512});
        MatchPlayer& aside = standAt(player(0, 9), kFrom + Vec3{224, 0, 224});
        ASSERT_EQ(vectordirection(kFrom, aside.pos()), 128);
        ASSERT_EQ(vectordistance(kFrom, aside.pos()), 336);
        EXPECT_EQ(AI_passtarget(kFrom, passer(), c.direction, matchteams[0], PassKind::Ground, 0),
                  c.toTheOneAhead ? &ahead : &aside);
    }
}

// A header weighs the length at one for each 8 off 512, a cross at one for each 16 off 2080. One team-mate stands at
// the ideal length straight ahead, the other at 45 degrees (128) and so far that his length costs 11 and 20; between
// equal costs the first in the team is taken.
TEST_F(Choices, APassWeighsItsLengthByItsKind) {
    const struct {
        const char* name;
        PassKind kind;
        int32_t ahead;
        Vec3 aside;
        int32_t direction;
        bool toTheOneAhead;
    } kCases[] = {
        {"a header, nearer the one ahead", PassKind::Headed, 512, {400, 0, 400}, 69, true},
        {"a header, nearer the one aside", PassKind::Headed, 512, {400, 0, 400}, 70, false},
        {"a cross, nearer the one ahead", PassKind::Cross, 2080, {1600, 0, 1600}, 73, true},
        {"a cross, between the two", PassKind::Cross, 2080, {1600, 0, 1600}, 74, true},
        {"a cross, nearer the one aside", PassKind::Cross, 2080, {1600, 0, 1600}, 75, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearTheWay();
        MatchPlayer& ahead = standAt(player(0, 8), kFrom + Vec3{0, 0, c.ahead});
        MatchPlayer& aside = standAt(player(0, 9), kFrom + c.aside);
        ASSERT_EQ(vectordirection(kFrom, aside.pos()), 128);
        EXPECT_EQ(AI_passtarget(kFrom, passer(), c.direction, matchteams[0], c.kind, 0),
                  c.toTheOneAhead ? &ahead : &aside);
    }
}

// In open play the control goes to the man nearest where the ball is going, unless the other side will clearly get
// there first (its chaser more than 127 nearer the loose ball), when it goes to the man best placed to defend.
TEST_F(Choices, ControlGoesToTheNearestManUnlessTheRaceIsLost) {
    enum class Chasers { Both, OursOnly, TheirsOnly };
    const struct {
        const char* name;
        int32_t rivalNearer;  // than our chaser
        Chasers chasers;
        bool ours;  // the ball
        int chosen;
        bool atTheirFeet = false;
    } kCases[] = {
        {"level", 0, Chasers::Both, false, 5},
        {"level, the ball at their feet", 0, Chasers::Both, false, 5, true},
        {"a unit behind, the ball at their feet", 1, Chasers::Both, false, 6, true},
        {"127 behind", 127, Chasers::Both, false, 5},
        {"128 behind", 128, Chasers::Both, false, 6},
        {"128 behind with the ball ours", 128, Chasers::Both, true, 5},
        {"no chaser of ours", 128, Chasers::TheirsOnly, false, 5},
        {"no chaser of theirs", 128, Chasers::OursOnly, false, 5},
    };
    ControlSlot slot;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        clearTheWay();
        BALL_place({0, 0, 0});
        ball.target = ball.position;
        MatchPlayer& beyond = standAt(player(0, 5), {0, 0, 150});     // nearest, his back to his goal
        MatchPlayer& goalSide = standAt(player(0, 6), {0, 0, -250});  // between the ball and his goal
        for (MatchPlayer* each : {&beyond, &goalSide}) each->mover.toBall = vectorbearing(each->pos(), ball.position);
        MatchPlayer& rival = player(1, 9);
        rival.mover.toBall.length = beyond.mover.toBall.length - c.rivalNearer;
        matchteams[0].chaser = c.chasers == Chasers::TheirsOnly ? nullptr : &beyond;
        matchteams[1].chaser = c.chasers == Chasers::OursOnly ? nullptr : &rival;
        matchteams[0].teamflags.assign(TeamFlag::InPossession, c.ours);
        if (c.atTheirFeet) ball.holder = &rival;
        MatchPlayer& human = player(0, 7);
        human.controlSlot = &slot;
        const Handover handover = AI_handovercontrol(human, false);
        human.controlSlot = nullptr;
        EXPECT_EQ(handover.chosen, &player(0, c.chosen));
    }
}

}  // namespace
