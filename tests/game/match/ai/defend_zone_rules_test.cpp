// A defender without a man to mark, in open play, sits between his place in the shape and the opponent in his zone;
// an opponent through on goal, a restart or his own team on the ball leaves him on his place.
#include <gtest/gtest.h>

#include "game/data/match_setup.h"
#include "game/match/ai/positioning.h"
#include "game/match/ball/ball.h"
#include "game/match/control/formations.h"
#include "game/match/engine/engine_state.h"
#include "game/match/player/actions.h"
#include "game/match/player/offside.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

constexpr int kDefender = 2;
constexpr int kForward = 10;

class DefendZone : public BallPlayTest {
protected:
    // Their 9 on the ball in our half, our defender level with him; their forward, in his zone, about to run
    // somewhere else than where he stands. The last-line step stays idle with the offside rule off.
    void arrange() {
        startStillPlay();
        matchsettings.rulebits &= static_cast<uint16_t>(~kRuleOffside);
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        for (MatchTeam& team : matchteams) {
            team.throughPlayer = nullptr;
            team.mostAdvanced = nullptr;
            team.markingMode = 0;
            team.teamflags.clear(TeamFlag::LongBallBack);
            team.teamflags.clear(TeamFlag::InPossession);
        }
        MatchPlayer& carrier = player(1, kStriker);
        standAt(carrier, {-300, 0, -900}, 512);
        BALL_place(carrier.pos());
        BALL_takepossession(carrier, false);
        standAt(defender(), {200, 0, -1400}, 0);
        standAt(forward(), {900, 0, -1700}, 512);
        defender().markTarget = nullptr;
        defender().zoneTarget = nullptr;
        forward().mover.target = {1100, 0, -2100};
    }

    static MatchPlayer& defender() { return player(0, kDefender); }
    static MatchPlayer& forward() { return player(1, kForward); }

    // Where the defender's own place puts him: his formation point by slot, kept onside.
    static Vec3 placeInShape() { return OFFSIDE_clamptarget(defender(), POS_slottarget(defender())); }

    static Vec3 blended(const Vec3& place) {
        Vec3 result = place;
        FORM_defendblend(result, *defender().team, place, forward().mover.target);
        return result;
    }
};

enum class Goes { ToBlend, ToPlace };

constexpr struct {
    const char* name;
    bool zone;
    PlayState state;
    bool throughOnGoal;  // one of theirs, not their most advanced
    bool ourShape;       // our team has the attacking shape
    Mentality mentality;
    Goes goes;
} kZoneCases[] = {
    {"with a zone opponent he sits between place and opponent", true, PlayState::InPlay, false, false,
     MentalityBalanced, Goes::ToBlend},
    {"the blend goes by his own team's mentality", true, PlayState::InPlay, false, false, MentalityAllOutDefence,
     Goes::ToBlend},
    {"without a zone opponent he keeps his place", false, PlayState::InPlay, false, false, MentalityBalanced,
     Goes::ToPlace},
    {"at a throw-in the zone opponent does not pull him", true, PlayState::ThrowIn, false, false, MentalityBalanced,
     Goes::ToPlace},
    {"an opponent through on goal takes the place of the zone", true, PlayState::InPlay, true, false, MentalityBalanced,
     Goes::ToPlace},
    {"with the attacking shape the blend leaves his place", true, PlayState::InPlay, false, true, MentalityBalanced,
     Goes::ToPlace},
};

TEST_F(DefendZone, SitsBetweenHisPlaceAndTheZoneOpponentOnlyInOpenPlay) {
    for (const auto& c : kZoneCases) {
        SCOPED_TRACE(c.name);
        arrange();
        MatchTeam& ours = *defender().team;
        ours.mentality = c.mentality;
        if (c.ourShape) ours.teamflags.set(TeamFlag::InPossession);
        matchteams[1].throughPlayer = c.throughOnGoal ? &player(1, 7) : nullptr;
        defender().zoneTarget = c.zone ? &forward() : nullptr;
        enginestate.playstate = c.state;
        const Vec3 place = placeInShape();
        if (!c.ourShape) {
            ASSERT_NE(blended(place).x, place.x) << "the blend must move him for the row to tell";
        }
        ACT_POSITION_DEFEND_handler(defender());
        const Vec3 expected = c.goes == Goes::ToBlend ? blended(place) : place;
        EXPECT_EQ(defender().mover.target.x, expected.x);
        EXPECT_EQ(defender().mover.target.z, expected.z);
        enginestate.playstate = PlayState::InPlay;
    }
}

}  // namespace
