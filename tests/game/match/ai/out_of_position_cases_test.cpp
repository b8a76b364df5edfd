// Players busy far from their places leave their line: the line is spread over the ones who are left, and at least
// one of each line always stays in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/match/ai/team_ai.h"
#include "game/match/ball/ball.h"
#include "game/match/control/formations.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/player/actions.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"

namespace {

enum class Busy { Pressing, GettingUp, Fetching, Challenging, Marking, KeyPlayer, ManMarker, Positioning };

// Where those sent away stand: at the far corner, or this far from their own place.
constexpr int32_t kFarCorner = -1;

struct OutRow {
    const char* name;
    TeamLine line;                // the line whose players are sent away
    int32_t sentAway;             // how many of that line, in number order
    Busy busy;                    // what they are doing there
    int32_t awayZ;                // from his place straight along the pitch, or kFarCorner
    int32_t awayX;                // across the pitch, towards its middle
    int32_t flagged;              // how many of them the rule flags out of position
    int32_t left;                 // the line's count left in it
    std::vector<int32_t> spread;  // the slots of those still in the line, by their place; empty: their own places
    int32_t challengeRow = 0;     // the challenge move, for Busy::Challenging
};

class OutOfPosition : public BallPlayTest {};

TEST_F(OutOfPosition, BusyPlayersFarFromTheirPlacesLeaveTheirLineToTheOthers) {
    // The plain 4-4-2: four defenders, four midfielders. A defender counts as away beyond 288, a midfielder beyond
    // 576, by the length along the pitch plus half the width across it. The spread rows for the men left: one, 4;
    // two, 3 and 5; three, 3, 4 and 5; midfielders the same five places on.
    const OutRow rows[] = {
        {"a defender getting up 288 from his place stays in the line",
         LineDefence,
         1,
         Busy::GettingUp,
         288,
         0,
         0,
         4,
         {}},
        {"a defender getting up 289 from his place leaves it",
         LineDefence,
         1,
         Busy::GettingUp,
         289,
         0,
         1,
         3,
         {3, 4, 5}},
        {"577 across is only 288 away", LineDefence, 1, Busy::GettingUp, 0, 577, 0, 4, {}},
        {"578 across is 289 away", LineDefence, 1, Busy::GettingUp, 0, 578, 1, 3, {3, 4, 5}},
        {"a defender pressing 289 from his place leaves it", LineDefence, 1, Busy::Pressing, 289, 0, 1, 3, {3, 4, 5}},
        {"a midfielder fetching the ball 576 from his place stays", LineMidfield, 1, Busy::Fetching, 576, 0, 0, 4, {}},
        {"a midfielder fetching the ball 577 from his place leaves",
         LineMidfield,
         1,
         Busy::Fetching,
         577,
         0,
         1,
         3,
         {8, 9, 10}},
        // Standing (row 1) and lunging (row 6) challenges keep him busy; a body check (row 9) does not.
        {"a defender in a standing challenge is busy", LineDefence, 1, Busy::Challenging, 289, 0, 1, 3, {3, 4, 5}, 1},
        {"a defender lunging in is busy", LineDefence, 1, Busy::Challenging, 289, 0, 1, 3, {3, 4, 5}, 6},
        {"a defender body-checking is not", LineDefence, 1, Busy::Challenging, 289, 0, 0, 4, {}, 9},
        {"a defender marking a man at the far end leaves the back line",
         LineDefence,
         1,
         Busy::Marking,
         kFarCorner,
         0,
         1,
         3,
         {3, 4, 5}},
        {"so does the key player, standing there", LineDefence, 1, Busy::KeyPlayer, kFarCorner, 0, 1, 3, {3, 4, 5}},
        {"and the team's man-marker", LineDefence, 1, Busy::ManMarker, kFarCorner, 0, 1, 3, {3, 4, 5}},
        {"a defender only positioning himself at the far end is still counted",
         LineDefence,
         1,
         Busy::Positioning,
         kFarCorner,
         0,
         0,
         4,
         {}},
        {"two defenders gone leave two to spread", LineDefence, 2, Busy::GettingUp, 289, 0, 2, 2, {3, 5}},
        {"two midfielders gone leave two to spread", LineMidfield, 2, Busy::GettingUp, 577, 0, 2, 2, {8, 10}},
        {"three midfielders gone leave one in the middle", LineMidfield, 3, Busy::GettingUp, 577, 0, 3, 1, {9}},
        {"the last defender always stays", LineDefence, 4, Busy::Pressing, kFarCorner, 0, 3, 1, {4}},
        {"a forward never leaves his line", LineAttack, 2, Busy::Pressing, kFarCorner, 0, 0, 4, {}},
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
            each->action = ACT_POSITION;
            each->markTarget = nullptr;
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
            Vec3 home;
            FORM_cachedtarget(FORM_openplay, away, home, kBallsCell, TargetPlace::Home);
            const int32_t across = home.x > 0 ? -row.awayX : row.awayX;
            standAt(away, row.awayZ == kFarCorner ? farCorner : home + Vec3{across, 0, row.awayZ});
            if (row.busy == Busy::Pressing) away.action = ACT_PRESS;
            if (row.busy == Busy::GettingUp) away.action = ACT_GET_UP;
            if (row.busy == Busy::Fetching) away.action = ACT_FETCH_BALL;
            if (row.busy == Busy::Challenging) away.action = ACT_CHALLENGE;
            away.actionvariant = row.challengeRow;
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

        // The men who left keep their own slots, and nobody outside the line is moved.
        std::vector<MatchPlayer*> stayed;
        for (MatchPlayer* each : team.onPitch()) {
            const bool ofThisLine = std::find(ofLine.begin(), ofLine.end(), each) != ofLine.end();
            if (ofThisLine && !each->playerflags.has(PlayerFlag::OutOfPosition)) {
                stayed.push_back(each);
            } else {
                EXPECT_EQ(each->slot, each->homePosition) << each->number;
            }
        }
        std::sort(stayed.begin(), stayed.end(),
                  [](const MatchPlayer* a, const MatchPlayer* b) { return a->homePosition < b->homePosition; });
        if (row.spread.empty()) {
            for (const MatchPlayer* each : stayed) EXPECT_EQ(each->slot, each->homePosition) << each->number;
        } else {
            EXPECT_EQ(stayed.size(), row.spread.size());
            if (stayed.size() != row.spread.size()) continue;
            for (size_t at = 0; at < stayed.size(); ++at) EXPECT_EQ(stayed[at]->slot, row.spread[at]) << at;
        }
    }
}

}  // namespace
