// The team's own judgements on its turn to think: whether it attacks, who is goal-side of the ball, where its lines
// stand and who has strayed too far from his place to count in his line.
#include "game/match/ai/team_ai.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "game/match/ball/ball.h"
#include "game/match/control/formations.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

class TeamAi : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        for (MatchPlayer& each : matchplayers) standAt(each, {pitch.halfwidth + 600, 0, 64 * each.number});
        for (int tick = 0; tick < 11; ++tick) advance(1);
    }

    static MatchTeam& team() { return matchteams[0]; }

    // The first players of the line, in number order.
    static MatchPlayer& ofLine(TeamLine line, int nth = 0) {
        for (MatchPlayer* each : team().onPitch()) {
            if (each->line == line && nth-- == 0) return *each;
        }
        ADD_FAILURE() << "too few in line " << line;
        return player(0, 1);
    }

    static void takeTurn() { enginestate.sideorder = team().index; }
};

// Every place of the defence (sweeper 1, defenders 2 to 6) and of midfield (7 to 11) marks the zone that the two zonal
// tables give it: first 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7 and second 14, 15, 14, 14, 14, 13, 10, 9, 9, 9, 8
// (17 is no zone). A midfielder in a forward place (12 to 16) reads the same tables on: first 6, 5, 4, 3, 2 and
// second 5, 4, 4, 4, 3.
TEST_F(TeamAi, EachPlaceMarksTheZonesOfTheTables) {
    constexpr int32_t kNone = 17;
    constexpr std::array<int32_t, 17> kFirst = {kNone, kNone, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    constexpr std::array<int32_t, 17> kSecond = {kNone, 14, 15, 14, 14, 14, 13, 10, 9, 9, 9, 8, 5, 4, 4, 4, 3};
    for (int32_t slot = 1; slot <= 16; ++slot) {
        for (const bool second : {false, true}) {
            const int32_t zone = (second ? kSecond : kFirst)[slot];
            if (zone == kNone) continue;
            SCOPED_TRACE(testing::Message() << "slot " << slot << (second ? ", second choice" : ", first choice"));
            for (MatchPlayer* each : team().onPitch()) each->action = ACT_NONE;
            for (MatchPlayer* each : team().opponents->onPitch()) each->slot = 0;
            MatchPlayer& marker = ofLine(slot <= 6 ? LineDefence : LineMidfield);
            standAt(marker, {0, 0, -1000});
            marker.action = ACT_POSITION;
            marker.slot = slot;
            MatchPlayer& opponent = standAt(player(1, kStriker), {300, 0, -900});
            opponent.slot = zone;
            opponent.mover.target = {0, 0, 2500};  // on his way back, so no line is outnumbered
            team().teamflags.clear(TeamFlag::InPossession);
            takeTurn();
            TEAMAI_lines(team());
            EXPECT_EQ(marker.zoneTarget, &opponent);
        }
    }
}

// A forward who carries the ball out of his place hands it to the man of the line he has come back into whose place
// is nearest him: a defender goal-side of the defence line, else a midfielder. Two places equally near go to the
// earlier in number order. Each takes the other's place and line, and the one covering is flagged so.
TEST_F(TeamAi, TheNearestOfTheLineTheCarrierDropsIntoTakesHisPlace) {
    for (const TeamLine line : {LineDefence, LineMidfield}) {
        SCOPED_TRACE(line);
        const auto home = [](MatchPlayer& who) {
            Vec3 point;
            FORM_cachedtarget(FORM_openplay, who, point, kBallsCell, TargetPlace::Home);
            return point;
        };
        // Two places of the line, and a spot equally near both and nearer than any other place of the line.
        const auto evenlyBetween = [&](MatchPlayer& a, MatchPlayer& b, const Vec3& spot) {
            const int32_t d = vectordistance(spot, home(a));
            return vectordistance(spot, home(b)) == d && std::ranges::all_of(team().onPitch(), [&](MatchPlayer* other) {
                       return other == &a || other == &b || other->homeLine != line ||
                              vectordistance(spot, home(*other)) > d;
                   });
        };
        MatchPlayer& carrier = player(0, kStriker);
        const auto spotBetween = [&](MatchPlayer& a, MatchPlayer& b) -> std::optional<Vec3> {
            const Vec3 ha = home(a);
            const Vec3 hb = home(b);
            for (int32_t dx = -2; dx <= 2; ++dx) {
                for (int32_t dz = -2; dz <= 2; ++dz) {
                    const Vec3 spot = {(ha.x + hb.x) / 2 + dx, 0, (ha.z + hb.z) / 2 + dz};
                    if (evenlyBetween(a, b, spot)) return spot;
                }
            }
            return std::nullopt;
        };
        // The places follow the ball's cell, and the cache answers one request a tick: the ball stays put while he
        // is given it where he stands.
        BALL_place({0, 0, 0});
        for (int pass = 0; pass < 2; ++pass) {
            for (MatchPlayer* each : team().onPitch()) home(*each);
            for (int tick = 0; tick < kFormationPlaceCount; ++tick) FORM_tick();
        }
        MatchPlayer* first = nullptr;
        MatchPlayer* second = nullptr;
        Vec3 at;
        for (MatchPlayer* a : team().onPitch()) {
            for (MatchPlayer* b : team().onPitch()) {
                if (first || a->number >= b->number || a->homeLine != line || b->homeLine != line) continue;
                if (const std::optional<Vec3> spot = spotBetween(*a, *b)) {
                    first = a;
                    second = b;
                    at = *spot;
                }
            }
        }
        ASSERT_NE(first, nullptr) << "two places of the line have a spot equally near both";
        standAt(carrier, at);
        ball.holder = &carrier;
        ASSERT_EQ(carrier.homeLine, LineAttack);
        team().mentality = MentalityBalanced;
        team().manMarker = nullptr;
        team().keyPlayer = &carrier;
        team().defenceLine = at.z + (line == LineDefence ? 1 : -1) * team().forward();
        takeTurn();
        TEAMAI_cover(team());
        ASSERT_EQ(team().coverPlayer, first);
        EXPECT_EQ(first->position, carrier.homePosition);
        EXPECT_EQ(first->line, LineAttack);
        EXPECT_EQ(carrier.position, first->homePosition);
        EXPECT_EQ(carrier.line, line);
        EXPECT_TRUE(first->playerflags.has(PlayerFlag::Covering));
        EXPECT_TRUE(first->playerflags.has(PlayerFlag::CoverSwap));
        EXPECT_EQ(second->position, second->homePosition);
    }
}

// A goalkeeper with the ball is covered like any carrier only while he is not rushing out and stands forward of the
// midpoint between his own goal line and the defence line: with that line 1500 short of the halfway line, the
// midpoint lies 2166 back. At either end of the pitch.
TEST_F(TeamAi, AGoalkeeperWithTheBallIsCoveredOnlyBeyondHalfwayToTheDefenceLine) {
    const struct {
        const char* name;
        int32_t back;  // of the halfway line, in his team's way
        bool rushing;
        bool covered;
        TeamLine by = LineDefence;  // the line of the man who covers: behind the defence line a defender
    } kCases[] = {
        {"a unit forward of the midpoint", 2165, false, true},
        {"on the midpoint", 2166, false, false},
        {"rushing out, well forward of it", 1900, true, false},
        {"in midfield", 0, false, true, LineMidfield},
    };
    for (int32_t index : {0, 1}) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.name << ", team " << index);
            MatchTeam& t = matchteams[index];
            MatchPlayer& keeper = player(index, 0);
            standAt(keeper, {0, 0, -c.back * t.forward()});
            BALL_place(keeper.pos());
            // The home places follow the ball's cell, and the cache answers one request a tick.
            for (int pass = 0; pass < 2; ++pass) {
                for (MatchPlayer* each : t.onPitch()) {
                    Vec3 home;
                    FORM_cachedtarget(FORM_openplay, *each, home, kBallsCell, TargetPlace::Home);
                }
                for (int tick = 0; tick < kFormationPlaceCount; ++tick) FORM_tick();
            }
            ball.holder = &keeper;
            t.mentality = MentalityBalanced;
            t.manMarker = nullptr;
            t.keyPlayer = &keeper;
            t.defenceLine = -1500 * t.forward();
            t.teamflags.assign(TeamFlag::KeeperRushing, c.rushing);
            enginestate.sideorder = index;
            TEAMAI_cover(t);
            EXPECT_EQ(t.coverPlayer != nullptr, c.covered);
            if (t.coverPlayer) {
                EXPECT_EQ(t.coverPlayer->homeLine, c.by);
            }
            EXPECT_EQ(keeper.playerflags.has(PlayerFlag::Covering), false);
            if (!c.covered) {
                EXPECT_EQ(keeper.position, keeper.homePosition);
            }
        }
    }
}

}  // namespace
