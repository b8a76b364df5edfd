// Players busy far from their places leave their line: the line is spread over the ones who are left, and at least
// one of each line always stays in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/match/ai/team_ai.h"
#include "game/match/ball/ball.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

enum class Busy { Pressing, Marking, KeyPlayer, ManMarker, Idle };

struct OutRow {
    const char* name;
    TeamLine line;                // the line whose players are sent away
    int32_t sentAway;             // how many of that line, in number order, stand at the far corner
    Busy busy;                    // what they are doing there
    int32_t flagged;              // how many of them the rule flags out of position
    int32_t left;                 // the line's count left in it
    std::vector<int32_t> spread;  // the slots of those still in the line, by their place; empty: their own places
};

class OutOfPosition : public BallPlayTest {};

TEST_F(OutOfPosition, BusyPlayersFarFromTheirPlacesLeaveTheirLineToTheOthers) {
    // The plain 4-4-2: four defenders, four midfielders. The spread for the defenders still in the line: three
    // left: 3, 4, 5; one left: 4. The older team tables show pressing, fetching and getting up at the edges of the
    // distances, and the spread over each line; these rows are the other ways of being busy, the last who stays and
    // the forwards.
    const OutRow rows[] = {
        {"a defender marking a man at the far end leaves the back line",
         LineDefence,
         1,
         Busy::Marking,
         1,
         3,
         {3, 4, 5}},
        {"so does the key player, standing there", LineDefence, 1, Busy::KeyPlayer, 1, 3, {3, 4, 5}},
        {"and the team's man-marker", LineDefence, 1, Busy::ManMarker, 1, 3, {3, 4, 5}},
        {"a defender standing idle at the far end is still counted", LineDefence, 1, Busy::Idle, 0, 4, {}},
        {"the last defender always stays", LineDefence, 4, Busy::Pressing, 3, 1, {4}},
        {"a forward never leaves his line", LineAttack, 2, Busy::Pressing, 0, 4, {}},
    };
    for (const OutRow& row : rows) {
        SCOPED_TRACE(row.name);
        startStillPlay();
        const int us = matchteams[0].side == 0 ? 0 : 1;
        MatchTeam& team = matchteams[us];
        MatchTeam& rivals = matchteams[1 - us];
        BALL_place(Vec3{0, 0, -1000});
        advance(1);

        std::vector<MatchPlayer*> ofLine;
        MatchPlayer* forward = nullptr;
        for (MatchPlayer* each : team.onPitch()) {
            if (each->homeLine == row.line) ofLine.push_back(each);
            if (each->homeLine == LineAttack && forward == nullptr) forward = each;
        }
        ASSERT_GE(static_cast<int32_t>(ofLine.size()), row.sentAway);
        ASSERT_NE(forward, nullptr);
        // The key player is a forward who is not on the ball, so nobody swaps places with him.
        MatchPlayer* key = row.line == LineAttack ? team.onPitch()[0] : forward;
        team.keyPlayer = key;
        team.manMarker = nullptr;
        const Vec3 farCorner{pitch.halfwidth - 16, 0, pitch.halflength - 28};
        for (int32_t sent = 0; sent < row.sentAway; ++sent) {
            MatchPlayer& away = *ofLine[static_cast<size_t>(sent)];
            standAt(away, farCorner);
            away.markTarget = nullptr;
            if (row.busy == Busy::Pressing) PLAYER_setaction(away, ACT_PRESS);
            if (row.busy == Busy::Marking) away.markTarget = rivals.onPitch()[5];
            if (row.busy == Busy::KeyPlayer) team.keyPlayer = &away;
            if (row.busy == Busy::ManMarker) team.manMarker = &away;
        }
        enginestate.sideorder = team.index;

        TEAMAI_cover(team);

        int32_t flagged = 0;
        for (int32_t sent = 0; sent < row.sentAway; ++sent) {
            flagged += ofLine[static_cast<size_t>(sent)]->playerflags.has(PlayerFlag::OutOfPosition) ? 1 : 0;
        }
        EXPECT_EQ(flagged, row.flagged);
        EXPECT_EQ(team.defendersLeft, row.line == LineDefence ? row.left : 4);
        EXPECT_EQ(team.midfieldersLeft, row.line == LineMidfield ? row.left : 4);

        std::vector<MatchPlayer*> stayed;
        for (MatchPlayer* each : ofLine) {
            if (!each->playerflags.has(PlayerFlag::OutOfPosition)) stayed.push_back(each);
        }
        std::sort(stayed.begin(), stayed.end(),
                  [](const MatchPlayer* a, const MatchPlayer* b) { return a->homePosition < b->homePosition; });
        if (row.spread.empty()) {
            for (const MatchPlayer* each : stayed) EXPECT_EQ(each->slot, each->homePosition) << each->number;
        } else {
            ASSERT_EQ(stayed.size(), row.spread.size());
            for (size_t at = 0; at < stayed.size(); ++at) EXPECT_EQ(stayed[at]->slot, row.spread[at]) << at;
        }
    }
}

}  // namespace
