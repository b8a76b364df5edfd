// A team-mate takes over the place of the man on the ball who has carried it far from his own: a midfielder
// normally, a defender when the ball is behind the back line, and nobody for a forward of a defensive team.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/match/ai/team_ai.h"
#include "game/match/ball/ball.h"
#include "game/match/ball/ball_state.h"
#include "game/match/control/formations.h"
#include "game/match/control/places.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

enum class Where { FarLeft, FarRight, BehindTheBackLine, OwnHalfWing };

struct CoverRow {
    const char* name;
    TeamLine keyLine;  // the man on the ball: a central midfielder, or a forward
    Where where;
    bool holds;
    Mentality mentality;
    bool covered;
    TeamLine coverLine;  // the line of the one who takes over, when somebody does
    // The slot of the one who takes over when the line he joins has thinned (0: the slot of the place he took). The
    // man on the ball, in the cover's midfield place and far from his own, no longer counts in that line, so the
    // three left spread over 8, 9 and 10 in the order of their places.
    int32_t spreadSlot = 0;
};

class CoveringTheManOnTheBall : public BallPlayTest {};

// The places are read from the team as built. The rows rest on one reading of the plain 4-4-2: from a far corner a
// wide player of a line is nearer than a central one of that line, and midfield places are nearer the wings of the
// own half than the forwards' places are.
TEST_F(CoveringTheManOnTheBall, TheNearestOfTheLineTakesOverHisPlace) {
    const CoverRow rows[] = {
        {"a midfielder far up the right wing: a midfielder covers", LineMidfield, Where::FarRight, true,
         MentalityBalanced, true, LineMidfield, 8},
        {"far up the left wing as well, the cover second of the three left in midfield", LineMidfield, Where::FarLeft,
         true, MentalityBalanced, true, LineMidfield, 9},
        {"without the ball nobody covers", LineMidfield, Where::FarRight, false, MentalityBalanced, false, LineKeeper},
        {"behind the back line a defender covers", LineMidfield, Where::BehindTheBackLine, true, MentalityBalanced,
         true, LineDefence},
        {"a forward on the wing of his own half: a midfielder covers", LineAttack, Where::OwnHalfWing, true,
         MentalityBalanced, true, LineMidfield},
        {"not when his team is defensive", LineAttack, Where::OwnHalfWing, true, MentalityDefensive, false, LineKeeper},
    };
    for (const CoverRow& row : rows) {
        SCOPED_TRACE(row.name);
        startStillPlay();
        const int us = matchteams[0].side == 0 ? 0 : 1;
        MatchTeam& team = matchteams[us];
        BALL_place(Vec3{0, 0, 0});
        advance(1);

        MatchPlayer* key = nullptr;
        for (MatchPlayer* each : team.onPitch()) {
            if (each->homeLine != row.keyLine) continue;
            const int32_t lane = laneOfPlace(each->homePosition);
            if (row.keyLine == LineAttack || (lane >= 1 && lane <= 3)) {
                key = each;
                break;
            }
        }
        ASSERT_NE(key, nullptr);
        // The back line a quarter of the pitch from his own goal.
        team.defenceLine = -pitch.halflength / 2;
        const int32_t wing = pitch.halfwidth - 16;
        Vec3 stand;
        switch (row.where) {
            case Where::FarLeft: stand = Vec3{-wing, 0, pitch.halflength - 28}; break;
            case Where::FarRight: stand = Vec3{wing, 0, pitch.halflength - 28}; break;
            case Where::BehindTheBackLine: stand = Vec3{wing, 0, team.defenceLine - 200}; break;
            case Where::OwnHalfWing: stand = Vec3{wing, 0, team.defenceLine + 200}; break;
        }
        ASSERT_GT(stand.z, -pitch.halflength);
        standAt(*key, stand);
        if (row.holds) {
            BALL_place(stand);
            BALL_takepossession(*key, false);
            ASSERT_EQ(ball.holder, key);
        }
        // The home places follow the ball's cell, and the formation cache answers one request a tick: ask for every
        // home place where the ball now is, and let the cache catch up.
        for (int pass = 0; pass < 2; ++pass) {
            for (MatchPlayer* each : team.onPitch()) {
                Vec3 home;
                FORM_cachedtarget(FORM_openplay, *each, home, kBallsCell, TargetPlace::Home);
            }
            for (int tick = 0; tick < kFormationPlaceCount; ++tick) FORM_tick();
        }
        team.keyPlayer = key;
        team.mentality = row.mentality;
        enginestate.sideorder = team.index;

        TEAMAI_cover(team);

        MatchPlayer* cover = team.coverPlayer;
        EXPECT_EQ(cover != nullptr, row.covered);
        if (cover == nullptr || !row.covered) continue;
        EXPECT_NE(cover, key);
        EXPECT_EQ(cover->homeLine, row.coverLine);
        EXPECT_EQ(cover->position, key->homePosition);
        EXPECT_EQ(cover->slot, row.spreadSlot != 0 ? row.spreadSlot : key->homePosition);
        EXPECT_EQ(cover->line, key->homeLine);
        EXPECT_EQ(key->position, cover->homePosition);
        EXPECT_EQ(key->slot, cover->homePosition);
        EXPECT_EQ(key->line, cover->homeLine);
        EXPECT_TRUE(cover->playerflags.has(PlayerFlag::Covering));
        EXPECT_TRUE(cover->playerflags.has(PlayerFlag::CoverSwap));
    }
}

}  // namespace
