// How the sources write music down: melodies as words such as "F#4:3", and rhythms as rows of steps.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/mkdata/core/node.h"

namespace mkdata {

struct MelodyNote {
    int start = 0;  // in eighth notes, like the length
    int length = 1;
    int key = 0;  // 60 is middle C
    std::string syllable;
};

struct Melody {
    std::vector<MelodyNote> notes;
    int length = 0;
};

struct RhythmHit {
    int step = 0;
    int length = 1;
    int semitones = 0;
    bool soft = false;
};

struct Rhythm {
    std::vector<RhythmHit> hits;
    int length = 0;
};

struct Chord {
    int root = 0;  // semitones above C
    bool minor = false;
};

Melody readMelody(const Node& text);
Rhythm readRhythm(const Node& text);
std::vector<Chord> readChords(const Node& text);
double hertzOfKey(double key);

}  // namespace mkdata
