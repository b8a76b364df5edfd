// How often and how urgently each phrase may be said.
#pragma once

#include "game/audio/commentary/hooks.h"

namespace phrase_attributes {

// The least time, in match ticks, before a phrase is said again.
enum Repeat : uint32_t { Always = 0, Every2s = 120, Every5s = 300, Every10s = 600, Every30s = 1800, Once = UINT32_MAX };

using enum SpeechMode;

// A row holds for the phrases after the previous row's, up to and including its own.
struct PhraseAttr {
    // Rows must stay in ascending order, because attributesOf finds the first row whose lastPhrase
    // is not below the id by binary search. Phrase 350 falls to the row of 351, as the one before
    // ends at 349. To give one phrase a rule of its own, the phrases before it need a row that
    // ends just below it. The last row must reach the highest recording, as the search result is
    // used without a check for the end. Ids are those after PHRASE_remap: remark 13 has a chance
    // of 50, its counterpart 83 has 100.
    int32_t lastPhrase;
    // Measured from when any variant of the recording was last handed over, so another variant
    // does not get round it. The first time is free of it. Once is the largest tick count there
    // is, which in practice bars the phrase until PHRASE_reset clears its count.
    Repeat repeat;
    // PHRASE_allowed itself acts only on WhenQuiet; the other modes are just passed on with the
    // utterance. A follow-up tried in the same tick as its phrase is refused if its row says
    // WhenQuiet, since no ticks have passed since that phrase.
    SpeechMode mode;
    // A percentage, drawn anew at each attempt: with 60, remainders 0 to 59 pass, and 100 lets
    // each one through. A refusal leaves no trace in the statistics, so the next attempt may
    // succeed.
    uint32_t chance = 100;
};

// clang-format off
constexpr PhraseAttr kRows[] = {
    {0, Always, WhenQuiet}, {3, Once, Queued}, {5, Every10s, WhenQuiet},
    {7, Always, WhenQuiet}, {10, Always, Queued}, {12, Always, WhenQuiet},
    {13, Always, Queued, 50}, {14, Once, Queued}, {15, Always, Queued},
    {16, Once, Queued}, {38, Always, Queued}, {40, Always, WhenQuiet},
    {41, Always, Interrupting}, {51, Always, Queued}, {52, Always, WhenQuiet},
    {54, Once, Queued}, {62, Always, Queued}, {63, Always, WhenQuiet, 60},
    {64, Always, WhenQuiet}, {65, Always, Queued}, {66, Once, WhenQuiet},
    {67, Once, Queued}, {70, Always, WhenQuiet}, {73, Once, Queued},
    {77, Always, WhenQuiet}, {80, Always, Queued}, {82, Always, WhenQuiet},
    {83, Always, Queued}, {84, Once, Queued}, {85, Always, Queued},
    {86, Once, Queued}, {108, Always, Queued}, {110, Always, WhenQuiet},
    {111, Always, Interrupting}, {121, Always, Queued}, {122, Always, WhenQuiet},
    {124, Once, Queued}, {132, Always, Queued}, {133, Always, WhenQuiet, 60},
    {134, Always, WhenQuiet}, {135, Always, Queued}, {136, Once, WhenQuiet},
    {343, Once, Queued}, {344, Every10s, WhenQuiet}, {345, Every5s, WhenQuiet},
    {346, Every10s, WhenQuiet}, {349, Once, WhenQuiet}, {351, Every10s, WhenQuiet},
    {352, Always, WhenQuiet}, {355, Every10s, WhenQuiet}, {356, Every5s, WhenQuiet},
    {358, Every10s, WhenQuiet}, {359, Every10s, WhenQuiet, 80}, {361, Every10s, WhenQuiet},
    {362, Every10s, WhenQuiet, 80}, {364, Every10s, WhenQuiet}, {408, Once, Queued},
    {409, Always, Interrupting}, {410, Every5s, WhenQuiet}, {411, Once, Interrupting},
    {412, Every2s, Interrupting}, {413, Every10s, WhenQuiet}, {424, Every2s, Interrupting},
    {425, Every10s, WhenQuiet}, {426, Once, Interrupting}, {450, Once, Queued},
    {453, Once, Interrupting}, {462, Once, Queued}, {471, Once, WhenQuiet},
    {477, Once, Queued}, {479, Every10s, WhenQuiet}, {480, Every10s, WhenQuiet, 70},
    {483, Every10s, WhenQuiet}, {484, Always, Interrupting}, {486, Once, Interrupting},
    {505, Always, Interrupting}, {506, Once, Interrupting}, {508, Always, Interrupting},
    {509, Every5s, WhenQuiet}, {510, Every10s, WhenQuiet, 60}, {511, Every5s, WhenQuiet},
    {512, Every10s, WhenQuiet, 80}, {513, Every5s, WhenQuiet}, {724, Once, Queued},
    {740, Always, Queued}, {890, Once, Queued}, {894, Every2s, WhenQuiet},
    {895, Every2s, Interrupting}, {898, Every2s, WhenQuiet}, {899, Every2s, Interrupting},
    {902, Every2s, WhenQuiet}, {909, Once, Queued}, {920, Always, Queued},
    {952, Once, Queued}, {968, Always, Queued}, {970, Every2s, Interrupting},
    {973, Every5s, WhenQuiet}, {974, Every5s, WhenQuiet, 80}, {988, Always, Interrupting},
    {991, Once, WhenQuiet}, {997, Always, Queued}, {998, Every10s, WhenQuiet},
    {1000, Every30s, WhenQuiet}, {1001, Once, Interrupting}, {1002, Every30s, Interrupting},
    {1004, Always, WhenQuiet}, {1005, Once, Interrupting}, {1007, Always, Interrupting},
    {1008, Always, WhenQuiet}, {1010, Always, Interrupting}, {1013, Always, WhenQuiet},
    {1014, Once, Interrupting}, {1016, Always, Interrupting}, {1017, Always, WhenQuiet},
    {1071, Always, Queued}, {1072, Always, Interrupting}, {1074, Always, WhenQuiet},
    {1075, Always, Queued}, {1080, Every10s, Queued}, {1081, Every2s, Interrupting},
    {1083, Every10s, WhenQuiet}, {1085, Every2s, Interrupting}, {1087, Every5s, WhenQuiet, 70},
    {1088, Every5s, Interrupting}, {1091, Every10s, WhenQuiet}, {1093, Every5s, WhenQuiet},
    {1096, Every10s, WhenQuiet}, {1099, Once, WhenQuiet},
};
// clang-format on

}  // namespace phrase_attributes
