// A team-mate takes over the place of the man on the ball who has carried it far from his own: a midfielder
// normally, a defender when the ball is behind the back line, and nobody for a forward of a defensive team.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>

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

// The two Tie places: a spot equally near the places of the first two of a line that have one, nearer than any other
// place of that line, behind the back line for defenders and ahead of it for midfielders.
enum class Where { FarLeft, FarRight, BehindTheBackLine, OwnHalfWing, TieOfDefenders, TieOfMidfielders };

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

Vec3 homeOf(MatchPlayer& who) {
    Vec3 point;
    FORM_cachedtarget(FORM_openplay, who, point, kBallsCell, TargetPlace::Home);
    return point;
}

// A spot equally near the places of a and b and nearer than any other place of their line.
std::optional<Vec3> spotBetween(MatchTeam& team, MatchPlayer& a, MatchPlayer& b) {
    const Vec3 ha = homeOf(a);
    const Vec3 hb = homeOf(b);
    for (int32_t dx = -2; dx <= 2; ++dx) {
        for (int32_t dz = -2; dz <= 2; ++dz) {
            const Vec3 spot = {(ha.x + hb.x) / 2 + dx, 0, (ha.z + hb.z) / 2 + dz};
            const int32_t d = vectordistance(spot, ha);
            if (vectordistance(spot, hb) != d) continue;
            if (std::ranges::all_of(team.onPitch(), [&](MatchPlayer* other) {
                    return other == &a || other == &b || other->homeLine != a.homeLine ||
                           vectordistance(spot, homeOf(*other)) > d;
                })) {
                return spot;
            }
        }
    }
    return std::nullopt;
}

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
        {"a forward evenly between two defenders' places: the earlier in number covers", LineAttack,
         Where::TieOfDefenders, true, MentalityBalanced, true, LineDefence},
        {"a forward evenly between two midfielders' places: the earlier in number covers", LineAttack,
         Where::TieOfMidfielders, true, MentalityBalanced, true, LineMidfield},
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
        const auto catchUpPlaces = [&team] {
            // The home places follow the ball's cell, and the formation cache answers one request a tick: ask for
            // every home place where the ball now is, and let the cache catch up.
            for (int pass = 0; pass < 2; ++pass) {
                for (MatchPlayer* each : team.onPitch()) homeOf(*each);
                for (int tick = 0; tick < kFormationPlaceCount; ++tick) FORM_tick();
            }
        };
        MatchPlayer* first = nullptr;   // of a tie, the earlier in number
        MatchPlayer* second = nullptr;  // and the later
        if (row.where == Where::TieOfDefenders || row.where == Where::TieOfMidfielders) {
            // The ball stays in the centre, so that the places stay put, and he is given it where he stands.
            const TeamLine line = row.where == Where::TieOfDefenders ? LineDefence : LineMidfield;
            catchUpPlaces();
            Vec3 at;
            for (MatchPlayer* a : team.onPitch()) {
                for (MatchPlayer* b : team.onPitch()) {
                    if (first || a->number >= b->number || a->homeLine != line || b->homeLine != line) continue;
                    if (const std::optional<Vec3> spot = spotBetween(team, *a, *b)) {
                        first = a;
                        second = b;
                        at = *spot;
                    }
                }
            }
            ASSERT_NE(first, nullptr) << "two places of the line have a spot equally near both";
            standAt(*key, at);
            ball.holder = key;
            team.defenceLine = at.z + (line == LineDefence ? 1 : -1) * team.forward();
        } else {
            // The back line a quarter of the pitch from his own goal.
            team.defenceLine = -pitch.halflength / 2;
            const int32_t wing = pitch.halfwidth - 16;
            Vec3 stand;
            switch (row.where) {
                case Where::FarLeft: stand = Vec3{-wing, 0, pitch.halflength - 28}; break;
                case Where::FarRight: stand = Vec3{wing, 0, pitch.halflength - 28}; break;
                case Where::BehindTheBackLine: stand = Vec3{wing, 0, team.defenceLine - 200}; break;
                case Where::OwnHalfWing:
                case Where::TieOfDefenders:
                case Where::TieOfMidfielders: stand = Vec3{wing, 0, team.defenceLine + 200}; break;
            }
            ASSERT_GT(stand.z, -pitch.halflength);
            standAt(*key, stand);
            if (row.holds) {
                BALL_place(stand);
                BALL_takepossession(*key, false);
                ASSERT_EQ(ball.holder, key);
            }
            catchUpPlaces();
        }
        team.manMarker = nullptr;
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
        if (first) {
            EXPECT_EQ(cover, first);
            EXPECT_EQ(second->position, second->homePosition);
        }
    }
}

}  // namespace
