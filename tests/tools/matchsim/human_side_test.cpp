// A human through a control slot, at the easiest level: one who runs at the goal and shoots, and one who does nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/match/ball/ball_state.h"
#include "game/match/control/control_slot.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/match_player.h"
#include "game/match/engine/match_team.h"
#include "game/match/engine/pitch.h"
#include "game/shell/controls/slots.h"
#include "tests/support/football_data/started_football_data.h"
#include "tests/support/match/scripted_stick.h"
#include "tools/matchsim/runner/headless_match.h"

// Whole series of matches take too long under the sanitizers, which play a few single matches instead.
#ifndef VANT_SANITIZED
namespace {

constexpr TeamId kHome = 215;
constexpr TeamId kAway = 140;
constexpr uint32_t kEasiest = 0;
constexpr int32_t kHumanTeam = 0;
constexpr uint32_t kMatches = 24;

// The buttons of the control word.
constexpr uint32_t kShootButton = 0x40;
constexpr uint32_t kStandingTackleButton = 0x40;
constexpr int32_t kShootingRange = 1400;
constexpr int32_t kTackleRange = 120;

// Taps a button every other step.
uint32_t tap(uint32_t button) {
    return (matchclock.ticks / 2) % 2 == 0 ? button : 0;
}

// With the ball he runs at the goal and shoots from close in; without it he chases the ball and tackles its holder.
uint32_t runAtGoalAndShoot(int32_t slot) {
    const MatchPlayer* const human = controlslots[slot].player;
    if (!human) return 0;
    const Vec3 goal{0, 0, human->team->side == 0 ? pitch.halflength : -pitch.halflength};
    if (ball.holder == human) {
        const bool inRange = std::abs(goal.z - human->pos().z) < kShootingRange;
        return stickTowards(human->pos(), goal) | (inRange ? tap(kShootButton) : 0);
    }
    const bool closeToHolder = ball.holder && ball.holder->team != human->team &&
                               std::abs(ball.holder->pos().x - human->pos().x) < kTackleRange &&
                               std::abs(ball.holder->pos().z - human->pos().z) < kTackleRange;
    return stickTowards(human->pos(), ball.position) | (closeToHolder ? tap(kStandingTackleButton) : 0);
}

uint32_t doNothing(int32_t) {
    return 0;
}

// Goals that the human struck himself: his team-mates and the other side's own goals are not his. Whether a kick was
// his is judged at the end of the step that made it, before the controls can pass him over for a loose ball.
struct HumanGoals {
    int32_t launches = 0;
    bool lastKickHuman = false;
    uint32_t logged = 0;
    uint32_t scored = 0;

    void afterStep() {
        if (ball.launchcount != launches) {
            launches = ball.launchcount;
            lastKickHuman = ball.kicker && ball.kicker->isHuman();
        }
        for (; logged < matchlog.goalCount; ++logged) {
            const GoalLogEntry& goal = matchlog.goals[logged];
            if (goal.team == kHumanTeam && !goal.ownGoal && lastKickHuman) ++scored;
        }
    }
};

class HumanSide : public testing::Test {
protected:
    HumanSide() : files_(readMatchFiles(gameFolder().string())) {}

    struct Record {
        uint32_t matchesScoredIn = 0;  // by the human himself
        uint32_t lost = 0;
        uint32_t won = 0;
    };

    Record playAgainstComputer(uint32_t (*word)(int32_t)) {
        Record record;
        CTRL_setwordhook(word);
        for (uint32_t seed = 1; seed <= kMatches; ++seed) {
            std::optional<MatchSettings> settings = headlessSettings(kHome, kAway, 2);
            EXPECT_TRUE(settings && files_);
            if (!settings || !files_) return record;
            settings->aimode = kEasiest;
            settings->sides[kHumanTeam].computercontrolled = false;
            matchsettings = *settings;
            HumanGoals human;
            const std::optional<MatchFigures> figures =
                playHeadlessMatch(*files_, seed,
                                  {.beforeKickOff = [] { ENG_bindcontrolslot(0, kHumanTeam, 0, kKeyboardControlSet); },
                                   .afterStep = [&human] { human.afterStep(); }});
            EXPECT_TRUE(figures && figures->finished) << "seed " << seed;
            if (!figures) return record;
            record.matchesScoredIn += human.scored > 0;
            record.won += figures->homeGoals > figures->awayGoals;
            record.lost += figures->homeGoals < figures->awayGoals;
        }
        return record;
    }

private:
    StartedFootballData data_;
    std::optional<MatchFiles> files_;
};

TEST_F(HumanSide, ScoresBySimplyRunningAtTheGoal) {
    const Record record = playAgainstComputer(runAtGoalAndShoot);
    EXPECT_GE(record.matchesScoredIn, 1u) << "lost " << record.lost << " of " << kMatches;
}

TEST_F(HumanSide, LosesMostMatchesByDoingNothing) {
    const Record record = playAgainstComputer(doNothing);
    EXPECT_GT(record.lost, kMatches / 2) << "won " << record.won << " of " << kMatches;
}

}  // namespace
#endif
