// One human voice: a buzzing, breathy source that is shaped by the three lowest resonances of the mouth.
// A crowd is many of these, each with a throat, a pitch and a timing of its own.
#pragma once

#include <string>

#include "tools/mkdata/kinds/sounds/signal.h"

namespace mkdata {

// As in father, bed, see, law, boot and bird; then a hum.
constexpr std::string_view kVowels = "aeiourm";

struct Utterance {
    double seconds = 0;
    std::vector<double> pitch;  // a contour
    std::string vowels;         // glided through in order
    double breath = 0.2;        // 0 is sung and 1 is hoarse
    bool spoken = false;        // each vowel is a syllable with a pitch of its own
};

// It starts and ends abruptly; the caller fades it.
Samples utter(const Utterance& utterance, int rate, Random& random);

}  // namespace mkdata
