// The commentary, the crowd's logic and the effects' triggers touch neither the sound engine nor the files. They are
// heard through these hooks, which do nothing by default, so they run the same with any part of the audio missing.
// Levels are percentages and times are match ticks.
#pragma once

#include <cstdint>

#include "game/match/host.h"

enum class NameForm { Calm, Excited, Stitched };
enum class SpeechMode : uint8_t { WhenQuiet, Queued, Interrupting };
enum class EffectSource { Row, RandomShout };
enum class ChantCategory { Home, Away, Generic };

struct Utterance {
    int32_t phrase = 0;
    int32_t variant = 0;
    SpeechMode mode = SpeechMode::WhenQuiet;
    int32_t nameId = -1;  // of the player whom it concerns, and his side
    int32_t side = -1;
};

struct SpeechDuck {
    int32_t fadeIn = 0;
    int32_t crowdDuck = 0;
    int32_t speechBoost = 0;
    int32_t fadeOut = 0;
};

struct ChantOrder {
    ChantCategory category = ChantCategory::Generic;
    int32_t fadeIn = 0;
    int32_t fadeOut = 0;
    int32_t hold = 0;
    int32_t level = 0;
};

struct AudioHooks {
    // Those that give a truth value say whether it will be heard.
    struct Speech {
        bool (*sayName)(int32_t nameId, NameForm form) = [](int32_t, NameForm) { return false; };
        int32_t (*variantCount)(int32_t phrase) = [](int32_t) { return 0; };
        bool (*say)(const Utterance& utterance) = [](const Utterance&) { return false; };
        bool (*introduce)(const Utterance& utterance) = [](const Utterance&) { return false; };
        void (*duck)(const SpeechDuck& duck) = [](const SpeechDuck&) {};
    };
    struct Crowd {
        void (*start)(int32_t level) = [](int32_t) {};
        void (*react)(CrowdReaction reaction, int32_t level) = [](CrowdReaction, int32_t) {};
        void (*setLevel)(int32_t level) = [](int32_t) {};
        void (*song)(int32_t level) = [](int32_t) {};
    };
    struct Chants {
        void (*start)(const ChantOrder& order) = [](const ChantOrder&) {};
        void (*fadeAll)(int32_t ticks) = [](int32_t) {};
    };

    Speech speech;
    Crowd crowd;
    Chants chants;
    // The pan is -100..100.
    void (*effect)(EffectSource source, int32_t row, int32_t pan, int32_t level) = [](EffectSource, int32_t, int32_t,
                                                                                      int32_t) {};
};

inline AudioHooks audiohooks;

// Training and a bare shoot-out get fewer of them.
void installAudioHooks(const AudioHooks& hooks);
