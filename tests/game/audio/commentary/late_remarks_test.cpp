// The remarks that come late or on their own: the line three seconds after a shot is noted, the level score in added
// time, and the line on coming back from a replay.

#include <gmock/gmock.h>

#include <set>

#include "game/match/engine/pitch.h"
#include "game/match/host.h"
#include "game/match/rules/shootout.h"
#include "tests/game/audio/commentary/listening.h"

namespace {

constexpr uint32_t kNotedRemarkDelay = 180;  // ticks

std::set<int32_t> notedRemarks() {
    std::set<int32_t> lines;
    for (const int32_t phrase : heard.phrases)
        if (phrase >= 1076 && phrase <= 1080) lines.insert(phrase);
    return lines;
}

class LateRemarks : public CommentaryMatch {
protected:
    LateRemarks() { matchsettings.commentaryVariants = {false, false}; }

    // Runs the commentary's steps over the given number of ticks, one tick a step.
    static void runTicks(uint32_t ticks) {
        for (uint32_t tick = 0; tick < ticks; ++tick) {
            ++matchclock.ticks;
            COMMENT_tick();
        }
    }
};

// The line waits 180 ticks; the keeper has his own line, else the first, second and third have theirs (the third only
// when the set-up's value is 3), and the plain line 1076 is always on offer beside it.
TEST_F(LateRemarks, NotedShotLineByTheSidesCountAndTheKeeper) {
    const struct {
        const char* name;
        int number;  // 0 is the keeper
        int times;   // notes before the line is due
        uint32_t setupValue;
        std::set<int32_t> lines;
    } rows[] = {
        {"the keeper", 0, 1, 3, {1076, 1078}},
        {"the first", 5, 1, 3, {1076, 1077}},
        {"the second, noted twice before the line", 5, 2, 3, {1076, 1079}},
        {"the third when the set-up keeps 3", 5, 3, 3, {1076, 1080}},
        {"the third when the set-up keeps 5", 5, 3, 5, {1076}},
        {"a fourth", 5, 4, 3, {1076}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::set<int32_t> early;
        const std::set<int32_t> lines = linesOverSeeds([&] {
            matchsettings.sublimit = row.setupValue;
            for (int note = 0; note < row.times; ++note) COMMENT_noteshot(player(0, row.number));
            runTicks(kNotedRemarkDelay - 1);
            const std::set<int32_t> before = notedRemarks();
            early.insert(before.begin(), before.end());
            runTicks(1);
        });
        EXPECT_THAT(early, testing::IsEmpty()) << "said before 180 ticks";
        std::set<int32_t> said;
        for (const int32_t line : lines)
            if (line >= 1076 && line <= 1080) said.insert(line);
        EXPECT_EQ(said, row.lines);
    }
}

TEST_F(LateRemarks, NotedShotLineIsNotSaidRightAfterAnotherOfItsKind) {
    for (const Phrase last : {Phrase::Substitution, Phrase::LastSubstitution}) {
        listenToOpenPlay();
        matchsettings.sublimit = 3;
        PHRASE_play(last);
        matchclock.ticks += kLongAfterTheLastLine;
        heard = {};
        COMMENT_noteshot(player(0, 5));
        runTicks(kNotedRemarkDelay);
        EXPECT_THAT(notedRemarks(), testing::IsEmpty()) << static_cast<int>(last);
    }
}

// In the second half, with play on in the middle half of the pitch, level, no score remark due and the last line not
// the five-minutes line: 1098. Each condition fails alone.
TEST_F(LateRemarks, LevelInAddedTimeNeedsEveryCondition) {
    listenToOpenPlay();  // the pitch's measures
    const int32_t middleEdge = pitch.halflength / 2;
    const struct {
        const char* name;
        uint32_t period;
        int32_t z;
        bool inPlay;
        uint32_t away;
        bool remarkDue;
        bool afterFiveMinutesLine;
        bool said;
    } rows[] = {
        {"all met", 1, 0, true, 1, false, false, true},
        {"on the edge of the middle half", 1, -middleEdge, true, 1, false, false, true},
        {"beyond the middle half", 1, middleEdge + 1, true, 1, false, false, false},
        {"the first half", 0, 0, true, 1, false, false, false},
        {"play stopped", 1, 0, false, 1, false, false, false},
        {"not level", 1, 0, true, 2, false, false, false},
        {"a score remark due", 1, 0, true, 1, true, false, false},
        {"right after the five-minutes line", 1, 0, true, 1, false, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        if (row.afterFiveMinutesLine) {
            PHRASE_play(Phrase::FiveMinutesLeft);
            matchclock.ticks += kLongAfterTheLastLine;
            heard = {};
        }
        matchclock.periodindex = row.period;
        ball.position = {0, 0, row.z};
        enginestate.playstate = row.inPlay ? PlayState::InPlay : PlayState::ThrowIn;
        matchlog.score = {1, row.away};
        if (row.remarkDue) commentary.scoreRemarkDue = matchclock.ticks + 100;
        COMMENT_latedraw(0);
        EXPECT_EQ(std::ranges::count(heard.phrases, 1098), row.said ? 1 : 0);
    }
}

TEST_F(LateRemarks, BackFromAReplayIsLine513) {
    listenToOpenPlay();
    COMMENT_endreplay();
    EXPECT_THAT(heard.phrases, testing::ElementsAre(513));
}

}  // namespace

namespace {

// When a shoot-out ends: 450 + k and then k, held until the period's closing scene lets them go, with k 1 when the
// winning kick went in, 2 for a miss, 3 for a save. The rules clear their can-win flag as soon as the shoot-out is
// decided and never tell the commentary of the deciding goal, so their mark of the last kick's goal stands for it.
TEST_F(LateRemarks, ShootOutEndLinesByTheLastKick) {
    const struct {
        const char* name;
        ShootOutKickResult lastKick;
        bool lastKickScored;
        int32_t first;
        int32_t second;
    } rows[] = {
        {"the winner went in", ShootOutKickResult::Saved, true, 451, 1},
        {"missed", ShootOutKickResult::Missed, false, 452, 2},
        {"saved", ShootOutKickResult::Saved, false, 453, 3},
        {"a goal booked earlier is not the last kick", ShootOutKickResult::Scored, false, 453, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        matchlog.score = {1, 1};
        matchclock.periodkind = PeriodKind::ShootOut;
        matchclock.periodindex = 4;
        shootout.goals = {4, 5};
        commentary.lastKick = row.lastKick;
        enginestate.flags.assign(EngineFlag::ShootOutKickScored, row.lastKickScored);
        COMMENT_endperiod();
        EXPECT_TRUE(commentary.finalLines);
        EXPECT_THAT(heard.phrases, testing::IsEmpty()) << "held for the closing scene";
        PHRASE_playheld();
        EXPECT_THAT(heard.phrases, testing::ElementsAre(row.first, row.second));
    }
    enginestate.flags.clear(EngineFlag::ShootOutKickScored);
}

}  // namespace
