// Which team-mate a pass goes to, for crosses, passes of a given length and runners in a team move, worked out by
// hand from the pass table: cost = angle off the line + (|distance - ideal| >> 4).
#include <gtest/gtest.h>

#include <optional>

#include "game/match/player/decisions.h"
#include "tests/support/match/match_fixture.h"

namespace {

struct Spot {
    int32_t x;
    int32_t z;
};

class PassReceiver : public MatchTest {
protected:
    void SetUp() override { startOpenPlay(); }

    // The passer (number 9) stands on the centre spot (or fromZ up the middle) and passes straight up the pitch
    // (direction 0). Everyone else is down, except team-mates 5 and 6 where given.
    MatchPlayer* choose(PassKind kind, int32_t length, std::optional<Spot> five, std::optional<Spot> six,
                        bool sixInTactic = false, TacticMode mode = TacticMode::None, int32_t fromZ = 0) {
        MatchTeam& team = matchteams[0];
        for (MatchPlayer* each : team.onPitch()) each->playerflags.set(PlayerFlag::Down);
        MatchPlayer& passer = player(0, 9);
        passer.playerflags.clear(PlayerFlag::Down);
        passer.mover.pos = Vec3{0, 0, fromZ};
        const auto stand = [](MatchPlayer& who, std::optional<Spot> spot) {
            if (!spot) return;
            who.playerflags.clear(PlayerFlag::Down);
            who.mover.pos = Vec3{spot->x, 0, spot->z};
        };
        stand(player(0, 5), five);
        stand(player(0, 6), six);
        if (sixInTactic) player(0, 6).playerflags.set(PlayerFlag::InTactic);
        team.tacticMode = mode;
        return AI_passtarget(Vec3{0, 0, fromZ}, passer, 0, team, kind, length);
    }
};

TEST_F(PassReceiver, CrossLooksFrom480To3840WithinAQuarterTurn) {
    struct Row {
        const char* name;
        Spot five;
        bool chosen;
        int32_t fromZ = 0;
    };
    const Row rows[] = {
        {"479 away is too short", {0, 479}, false},
        {"480 away is long enough", {0, 480}, true},
        {"3840 away is not too long", {0, 1840}, true, -2000},
        {"3841 away is too long", {0, 1841}, false, -2000},
        {"square, a quarter turn off the line", {2080, 0}, true},
        {"behind square is too far off the line", {2080, -100}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer* chosen = choose(PassKind::Cross, 0, row.five, std::nullopt, false, TacticMode::None, row.fromZ);
        EXPECT_EQ(chosen, row.chosen ? &player(0, 5) : nullptr);
    }
}

TEST_F(PassReceiver, EachKindPrefersTheTeamMateNearestItsIdealLength) {
    struct Row {
        const char* name;
        PassKind kind;
        int32_t length;
        Spot five;
        Spot six;
        int chosen;  // 5, 6 or 0 for nobody
    };
    const Row rows[] = {
        // Cross, ideal 2080: 5 at 2080 costs 0, 6 at 2560 costs 480 >> 4 = 30.
        {"cross goes to the one at 2080", PassKind::Cross, 0, {0, 2080}, {0, 2560}, 5},
        // Lofted, ideal 2560: 5 costs 30, 6 costs 0.
        {"lofted pass goes to the one at 2560", PassKind::Lofted, 0, {0, 2080}, {0, 2560}, 6},
        // Given length 300 is an ideal of 1200: 5 at 1200 costs 0, 6 at 2560 costs 1360 >> 4 = 85.
        {"a given length of 300 looks 1200 away", PassKind::GivenLength, 300, {0, 1200}, {0, 2560}, 5},
        // Given length 640 is an ideal of 2560: 5 costs 85, 6 costs 0.
        {"a given length of 640 looks 2560 away", PassKind::GivenLength, 640, {0, 1200}, {0, 2560}, 6},
        // A given length keeps the lofted window (from 480) and the lofted angle limit (171).
        {"a given length is no shorter than 480", PassKind::GivenLength, 100, {0, 479}, {0, -3000}, 0},
        {"a given length keeps the lofted angle", PassKind::GivenLength, 520, {2080, 0}, {0, -3000}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MatchPlayer* chosen = choose(row.kind, row.length, row.five, row.six);
        MatchPlayer* expected = row.chosen == 0 ? nullptr : &player(0, row.chosen);
        EXPECT_EQ(chosen, expected);
    }
}

TEST_F(PassReceiver, CrossNeverGoesToTheGoalkeeper) {
    MatchPlayer& keeper = player(0, 0);
    ASSERT_TRUE(keeper.isGoalkeeper());
    for (MatchPlayer* each : matchteams[0].onPitch()) each->playerflags.set(PlayerFlag::Down);
    MatchPlayer& passer = player(0, 9);
    passer.playerflags.clear(PlayerFlag::Down);
    passer.mover.pos = Vec3{0, 0, 0};
    keeper.playerflags.clear(PlayerFlag::Down);
    keeper.mover.pos = Vec3{0, 0, 2080};
    EXPECT_EQ(AI_passtarget(Vec3{0, 0, 0}, passer, 0, matchteams[0], PassKind::Cross, 0), nullptr);
    EXPECT_EQ(AI_passtarget(Vec3{0, 0, 0}, passer, 0, matchteams[0], PassKind::Ground, 0), &keeper);
}

// A runner in a far-side or wing run is wanted whatever his distance: his angle off the line counts half, and within
// the limit he costs nothing. Ground pass: 5 straight ahead at 700 costs 188 >> 4 = 11; 6 runs about 1100 away.
TEST_F(PassReceiver, RunnerInATeamMoveIsPreferredWithinTwiceTheAngle) {
    struct Row {
        const char* name;
        Spot six;
        bool inTactic;
        TacticMode mode;
        int chosen;
    };
    const Spot at300{964, -267};  // about 300 off the line: half of it, 150, is within 199
    const Spot at450{371, -928};  // about 450 off the line: half of it, 225, is not
    const Row rows[] = {
        {"far-side runner 300 off the line", at300, true, TacticMode::FarSideRun, 6},
        {"wing runner 300 off the line", at300, true, TacticMode::WingRun, 6},
        {"runner 450 off the line is too far round", at450, true, TacticMode::FarSideRun, 5},
        {"no team move, the runner is too far off the line", at300, true, TacticMode::None, 5},
        {"an offside trap is no run", at300, true, TacticMode::OffsideTrap, 5},
        {"a double team is no run", at300, true, TacticMode::DoubleTeam, 5},
        {"not in the move himself", at300, false, TacticMode::FarSideRun, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        startOpenPlay();
        MatchPlayer* chosen = choose(PassKind::Ground, 0, Spot{0, 700}, row.six, row.inTactic, row.mode);
        EXPECT_EQ(chosen, &player(0, row.chosen));
    }
}

}  // namespace
