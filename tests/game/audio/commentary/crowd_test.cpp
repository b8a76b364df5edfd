// How the crowd takes a goal or a save, and how far the commentary turns it down to be heard over it.

#include "game/audio/commentary/crowd_logic.h"
#include "tests/game/audio/commentary/listening.h"

namespace {

struct Ducked {
    std::vector<SpeechDuck> ducks;
    std::vector<int32_t> levels;  // sent to the crowd
    std::vector<int32_t> reactionLevels;
};

Ducked ducked;

AudioHooks crowdHooks() {
    AudioHooks hooks = listeningHooks(true);
    hooks.speech.duck = [](const SpeechDuck& duck) { ducked.ducks.push_back(duck); };
    hooks.crowd.setLevel = [](int32_t level) { ducked.levels.push_back(level); };
    hooks.crowd.react = [](CrowdReaction reaction, int32_t level) {
        heard.reactions.push_back(reaction);
        ducked.reactionLevels.push_back(level);
    };
    return hooks;
}

class Crowd : public CommentaryMatch {
protected:
    void listen() {
        listenToOpenPlay();
        installAudioHooks(crowdHooks());
        ducked = {};
        ball.position = {};
    }
};

// A goal raises the crowd at once: fully for the home side, less for the visitors, least for an own goal, with a
// cheer and, after the visitors' goal or an own goal, jeers or boos at three quarters of their level. The commentary
// then turns the crowd down by 40 at the least, and by 20 more the louder it is.
TEST_F(Crowd, TakesAGoalAndIsTurnedDownByHowLoudItIs) {
    struct Row {
        const char* name;
        int32_t scorers;
        bool ownGoal;
        int32_t level;
        std::vector<CrowdReaction> reactions;
        std::vector<int32_t> reactionLevels;
        int32_t duck;
    };
    const Row rows[] = {
        {"a home goal", 0, false, 100, {CrowdReaction::Goal}, {80}, 60},
        {"an away goal", 1, false, 90, {CrowdReaction::Goal, CrowdReaction::Jeers}, {80, 52}, 57},
        {"an own goal", 0, true, 80, {CrowdReaction::Goal, CrowdReaction::Boos}, {80, 39}, 54},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listen();
        CROWD_reactgoal(row.scorers, row.ownGoal);
        EXPECT_EQ(ducked.levels, std::vector<int32_t>{row.level});
        EXPECT_EQ(heard.reactions, row.reactions);
        EXPECT_EQ(ducked.reactionLevels, row.reactionLevels);
        CROWD_speechduck();
        ASSERT_EQ(ducked.ducks.size(), 1u);
        const SpeechDuck& duck = ducked.ducks[0];
        EXPECT_EQ(duck.crowdDuck, row.duck);
        EXPECT_EQ(duck.fadeIn, 36);
        EXPECT_EQ(duck.speechBoost, 0);
        EXPECT_EQ(duck.fadeOut, 90);
    }
}

// The turning down for a quiet crowd, a ball in a penalty area, a commented shot, the score or the closing lines, and
// held phrases.
TEST_F(Crowd, IsTurnedDownByWhatIsBeingSaid) {
    struct Row {
        const char* name;
        void (*setUp)();
        SpeechDuck duck;
    };
    const Row rows[] = {
        {"a quiet crowd", [] {}, {36, 40, 0, 90}},
        {"after a save", [] { CROWD_saveexcite(); }, {36, 54, 0, 90}},
        {"the ball in a penalty area",
         [] {
             CROWD_saveexcite();
             ball.position = {0, 0, pitch.halflength - 100};
         },
         {36, 40, 0, 90}},
        {"a shot commented",
         [] {
             CROWD_saveexcite();
             commentary.shotCommented = true;
         },
         {36, 30, 0, 90}},
        {"the score due", [] { commentary.scoreRemarkDue = 0; }, {36, 10, 30, 90}},
        {"the closing lines", [] { commentary.finalLines = true; }, {36, 10, 30, 90}},
        {"held phrases", [] { holdPhrases(true); }, {36, 15, 15, 90}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listen();
        row.setUp();
        CROWD_speechduck();
        holdPhrases(false);
        ASSERT_EQ(ducked.ducks.size(), 1u);
        const SpeechDuck& duck = ducked.ducks[0];
        EXPECT_EQ((std::array{duck.fadeIn, duck.crowdDuck, duck.speechBoost, duck.fadeOut}),
                  (std::array{row.duck.fadeIn, row.duck.crowdDuck, row.duck.speechBoost, row.duck.fadeOut}));
    }
}

}  // namespace
