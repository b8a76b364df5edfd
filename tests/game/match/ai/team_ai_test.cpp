// The team's own judgements on its turn to think: which zones its lines mark, and when a goalkeeper with the ball is
// covered.
#include "game/match/ai/team_ai.h"

#include <array>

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
