// How the crowd takes a goal, a save, a reaction and a set-piece cue, and how far it turns down under a line: the
// levels and volumes sent out through the sound hooks, worked by hand from the crowd's rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/audio/commentary/crowd_logic.h"
#include "game/audio/commentary/hooks.h"
#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/state.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/pitch.h"
#include "game/match/host.h"
#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

inline std::vector<SpeechDuck> ducks;

class CrowdMoodRules : public TriggerTest {
protected:
    void SetUp() override {
        listen();
        AudioHooks hooks = capturingHooks();
        hooks.speech.duck = [](const SpeechDuck& duck) { ducks.push_back(duck); };
        installAudioHooks(hooks);
        ducks.clear();
        commentary.scoreRemarkDue.reset();
        commentary.finalLines = false;
        holdPhrases(false);
    }
};

// Reaction volume × master 80 / 100; the boos after an own goal at 75 percent of that.
struct GoalCase {
    const char* name;
    int32_t scoringTeam;
    bool ownGoal;
    int32_t level;
    std::vector<CrowdReaction> reactions;
    std::vector<int32_t> volumes;
};
const GoalCase kGoalCases[] = {
    {"the home side scores to a full roar", 0, false, 100, {CrowdReaction::Goal}, {80}},
    {"the away side scores to 90 and jeers", 1, false, 90, {CrowdReaction::Goal, CrowdReaction::Jeers}, {80, 52}},
    {"an own goal is 80 and boos", 0, true, 80, {CrowdReaction::Goal, CrowdReaction::Boos}, {80, 39}},
    {"an own goal counts before the scoring side", 1, true, 80, {CrowdReaction::Goal, CrowdReaction::Boos}, {80, 39}},
};

TEST_F(CrowdMoodRules, GoalSetsTheLevelAtOnceAndReacts) {
    for (const auto& c : kGoalCases) {
        SCOPED_TRACE(c.name);
        later();
        captured = {};
        CROWD_reactgoal(c.scoringTeam, c.ownGoal);
        EXPECT_EQ(captured.crowdLevels, (std::vector<int32_t>{c.level}));
        EXPECT_EQ(captured.reactions, c.reactions);
        EXPECT_EQ(captured.reactionLevels, c.volumes);
    }
}

TEST_F(CrowdMoodRules, SaveRaisesTheCrowdTo80) {
    CROWD_saveexcite();
    EXPECT_EQ(captured.crowdLevels, (std::vector<int32_t>{80}));
}

struct ReactionCase {
    const char* name;
    CrowdReaction reaction;
    int32_t volume;
};
constexpr ReactionCase kReactionCases[] = {
    {"applause", CrowdReaction::Applause, 36},
    {"a tackle", CrowdReaction::Tackle, 52},
    {"a goal", CrowdReaction::Goal, 80},
    {"boos at 75 percent", CrowdReaction::Boos, 39},
    {"a home save", CrowdReaction::HomeSave, 79},
    {"the final whistle", CrowdReaction::FinalWhistle, 72},
    {"a routine save", CrowdReaction::RoutineSave, 76},
};

TEST_F(CrowdMoodRules, ReactionVolumeIsItsOwnTimesTheMaster) {
    for (const auto& c : kReactionCases) {
        SCOPED_TRACE(c.name);
        later();
        captured = {};
        CROWD_react(c.reaction);
        EXPECT_EQ(captured.reactions, (std::vector<CrowdReaction>{c.reaction}));
        EXPECT_EQ(captured.reactionLevels, (std::vector<int32_t>{c.volume}));
    }
}

// Every reaction waits 60 ticks before it is heard again, and is heard again at the sixtieth.
TEST_F(CrowdMoodRules, ReactionIsNotRepeatedWithinItsInterval) {
    CROWD_react(CrowdReaction::Tackle);
    later(59);
    CROWD_react(CrowdReaction::Tackle);
    EXPECT_EQ(captured.reactions.size(), 1u) << "59 ticks later";
    CROWD_react(CrowdReaction::Shot);
    EXPECT_EQ(captured.reactions.size(), 2u) << "another reaction has its own interval";
    later(1);
    CROWD_react(CrowdReaction::Tackle);
    EXPECT_EQ(captured.reactions.size(), 3u) << "60 ticks after the first";
}

struct CueCase {
    const char* name;
    void (*cue)();
    CrowdReaction reaction;
    int32_t volume;  // reaction volume × 80 / 100 × k / 100
};
const CueCase kCueCases[] = {
    {"cue 1: applause at 85", AUDCUE_crowd1, CrowdReaction::Applause, 30},
    {"cue 2: an away save at 65", AUDCUE_crowd2, CrowdReaction::AwaySave, 51},
    {"cue 3: an away save at 85", AUDCUE_crowd3, CrowdReaction::AwaySave, 67},
    {"cue 4: boos at 90", AUDCUE_crowd4, CrowdReaction::Boos, 46},
    {"cue 5: jeers at 100", AUDCUE_crowd5, CrowdReaction::Jeers, 52},
};

TEST_F(CrowdMoodRules, SetPieceCuesReactWithoutWaiting) {
    for (const auto& c : kCueCases) {
        SCOPED_TRACE(c.name);
        captured = {};
        c.cue();
        c.cue();
        EXPECT_EQ(captured.reactions, (std::vector<CrowdReaction>{c.reaction, c.reaction}));
        EXPECT_EQ(captured.reactionLevels, (std::vector<int32_t>{c.volume, c.volume}));
    }
}

void expectDuck(const SpeechDuck& duck, int32_t fadeIn, int32_t crowdDuck, int32_t boost, int32_t fadeOut) {
    EXPECT_EQ(duck.fadeIn, fadeIn);
    EXPECT_EQ(duck.crowdDuck, crowdDuck);
    EXPECT_EQ(duck.speechBoost, boost);
    EXPECT_EQ(duck.fadeOut, fadeOut);
}

// (d − 25) × 20 / 75 + 40, d the crowd's level kept within 25..100.
TEST_F(CrowdMoodRules, DuckGrowsWithTheCrowdLevel) {
    CROWD_speechduck();  // the level 20 of the match's start counts as 25
    CROWD_saveexcite();  // 80
    CROWD_speechduck();
    later();
    CROWD_reactgoal(0, false);  // 100
    CROWD_speechduck();
    ASSERT_EQ(ducks.size(), 3u);
    expectDuck(ducks[0], 36, 40, 0, 90);
    expectDuck(ducks[1], 36, 54, 0, 90);
    expectDuck(ducks[2], 36, 60, 0, 90);
}

TEST_F(CrowdMoodRules, DuckInThePenaltyAreaIs40) {
    CROWD_reactgoal(0, false);
    ball.position = {0, 0, pitch.halflength - pitch.penaltyareadepth / 2};
    ASSERT_TRUE(PITCH_inpenaltyarea(ball.position));
    CROWD_speechduck();
    ASSERT_EQ(ducks.size(), 1u);
    expectDuck(ducks[0], 36, 40, 0, 90);
}

TEST_F(CrowdMoodRules, DuckUnderCheeringAndHeldLines) {
    commentary.scoreRemarkDue = matchclock.ticks + 100;
    CROWD_speechduck();
    commentary.scoreRemarkDue.reset();
    commentary.finalLines = true;
    CROWD_speechduck();
    commentary.finalLines = false;
    holdPhrases(true);
    CROWD_speechduck();
    holdPhrases(false);
    ASSERT_EQ(ducks.size(), 3u);
    expectDuck(ducks[0], 36, 10, 30, 90);
    expectDuck(ducks[1], 36, 10, 30, 90);
    expectDuck(ducks[2], 36, 15, 15, 90);
}

// A shot predicted into the goal while the crowd's level is still moving cuts its breath at once to 30 percent of
// its level, a penalty's raises it to a full roar; once excited it does not jump again.
struct ShotCase {
    const char* name;
    TouchKind touch;
    int32_t level;
};
constexpr ShotCase kShotCases[] = {
    {"a shot on goal from open play", TouchKind::Possession, 23},  // 30 percent of 80 − 55 / 30
    {"a penalty on goal", TouchKind::Penalty, 100},
};

TEST_F(CrowdMoodRules, ShotOnGoalJumpsTheLevel) {
    for (const auto& c : kShotCases) {
        SCOPED_TRACE(c.name);
        listen();
        CROWD_tick();        // the ball is in play: the match's phase begins
        CROWD_saveexcite();  // level 80, settled
        MatchPlayer& striker = standing(0, 9, 0, 0);
        TOUCHLOG_record(striker, c.touch);
        ball.holder = &striker;
        ball.lastholder = &striker;
        ball.position = {0, 0, 0};
        commentary.crowdExcited = false;
        CROWD_tick();  // an outfield player on the ball at the centre: toward 25 over 30 ticks, no longer settled
        ball.flags.set(BallFlag::KickerGoal);
        captured = {};
        CROWD_tick();
        EXPECT_EQ(captured.crowdLevels, (std::vector<int32_t>{c.level}));
        EXPECT_TRUE(commentary.crowdExcited);
        captured = {};
        CROWD_tick();
        EXPECT_TRUE(captured.crowdLevels.empty()) << "an excited crowd stays where it jumped";
    }
}

}  // namespace
