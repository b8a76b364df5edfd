// The commentary heard through hooks that keep what it says, over a match that its tests set up as they need.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/audio/commentary/commentary.h"
#include "game/audio/commentary/hooks.h"
#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/state.h"
#include "game/match/ai/team_frame.h"
#include "game/match/ball/ball_state.h"
#include "game/match/engine/engine_state.h"
#include "game/match/engine/event_log.h"
#include "game/match/engine/random.h"
#include "lib/cmn/core/random.h"
#include "tests/support/match/match_fixture.h"

constexpr int32_t kRecordings = 2;
constexpr uint32_t kLongAfterTheLastLine = 1000;  // match ticks, so that quiet lines may be said

struct Heard {
    std::vector<int32_t> phrases;
    std::vector<int32_t> speakers;  // the name id that goes with each phrase, or -1
    std::vector<CrowdReaction> reactions;
    int32_t names = 0;
    int32_t effects = 0;
    int32_t refused = 0;
};

inline Heard heard;

// The hooks of a game with every sound loaded; without speech files no phrase has a recording.
inline AudioHooks listeningHooks(bool withSpeech) {
    AudioHooks hooks;
    if (withSpeech) hooks.speech.variantCount = [](int32_t phrase) { return phrase == 0 ? 0 : kRecordings; };
    hooks.speech.say = [](const Utterance& utterance) {
        heard.phrases.push_back(utterance.phrase);
        heard.speakers.push_back(utterance.nameId);
        return true;
    };
    hooks.speech.introduce = hooks.speech.say;
    hooks.speech.sayName = [](int32_t, NameForm) { return ++heard.names > 0; };
    hooks.crowd.react = [](CrowdReaction reaction, int32_t) { heard.reactions.push_back(reaction); };
    hooks.effect = [](EffectSource, int32_t, int32_t, int32_t) { ++heard.effects; };
    return hooks;
}

class CommentaryMatch : public MatchTest {
protected:
    // The library's generator is seeded once when the program starts, and the phrase tables live as long as the
    // sound, not a match: a case that ran before would leave both behind (the tables' reshuffle at the match reset
    // draws from the generator). Each case starts them as a program that has just begun does.
    CommentaryMatch() {
        srnd(0);
        releasePhraseTables();
        matchsettings.commentaryVariants = {false, true};
    }

    void startListening(uint32_t seed, const AudioHooks& hooks) {
        heard = {};
        loadMatch(seed);
        installAudioHooks(hooks);
        PHRASE_maxvariants();
        COMMENT_startmatch();
        COMMENT_introcompetition();
        COMMENT_introlines();
    }

    // The generator's last value after each step, as in a match that nobody hears.
    std::vector<uint16_t> playWholeMatch(uint32_t seed, const AudioHooks& hooks) {
        std::vector<uint16_t> draws;
        startListening(seed, hooks);
        for (uint32_t period = 0; period < 2; ++period) {
            if (period == 0) setperiodschedule(0, ScheduleKind::GoldenGoalMatch);
            startmatchperiod(period);
            for (uint32_t step = 0; !matchclock.matchflags.has(MatchFlag::Stopped) && step < 100'000; ++step) {
                advance(2);
                draws.push_back(enginestate.randomlast);
            }
            PHRASE_playheld();  // as the closing scene of a period does
        }
        return draws;
    }

    static size_t timesHeard(int32_t phrase) { return std::ranges::count(heard.phrases, phrase); }

    // Every line heard over some runs from open play, each with its own seed of the library's generator: for lines that
    // are said on a chance or chosen among others.
    template <typename Run>
    std::set<int32_t> linesOverSeeds(Run run) {
        constexpr uint32_t kSeeds = 20;
        std::set<int32_t> lines;
        for (uint32_t seed = 0; seed < kSeeds; ++seed) {
            listenToOpenPlay();
            srnd(seed * 2654435761u);  // seeds that lie close together start the generator alike, so they are spread
            run();
            lines.insert(heard.phrases.begin(), heard.phrases.end());
        }
        return lines;
    }

    // Open play with the teams at their kick-off places, long after anything was said.
    void listenToOpenPlay() {
        startOpenPlay();
        installAudioHooks(listeningHooks(true));
        PHRASE_maxvariants();
        COMMENT_startmatch();
        matchclock.ticks += kLongAfterTheLastLine;
        heard = {};
    }
};
