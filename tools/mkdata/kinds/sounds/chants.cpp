/*
 * Sings each chant with a synthetic choir and stores it as a looping bank of one patch, next to a
 * single sequence that starts any of them. chantBank layers the singers into one buffer, adds the
 * accompaniment, wraps the result to the tune's exact length and checks the bank's size. Chants
 * are built in parallel, each with its own random numbers seeded by its name, so the outcome does
 * not depend on scheduling.
 */
#include "tools/mkdata/kinds/sounds/notation.h"
#include "tools/mkdata/kinds/sounds/recipe.h"
#include "tools/mkdata/kinds/sounds/sounds.h"
#include "tools/mkdata/kinds/sounds/voice.h"

namespace mkdata {
namespace {

constexpr size_t kChantBufferBytes = 61440;
constexpr size_t kChantNameLength = 8;
// Lies between the effects and the crowd's loops in banks.cpp.
constexpr int32_t kChantPriority = 110;
constexpr int kSingers = 48;

// Nobody on a terrace is quite in tune or in time, and a few sing an octave up.
void addSinger(Samples& choir, const Melody& melody, const Node& source, double eighth, Random& random) {
    // These four values are drawn once per singer and hold for the whole chant, so each voice
    // keeps its own character.
    const double octave = random.percent(15) ? 12 : 0;
    const double offKey = octave + random.uniform(-0.4, 0.4);
    const double lateness = random.uniform(0, 0.06);
    const double loudness = random.uniform(0.4, 1) * (octave > 0 ? 0.5 : 1);
    for (const MelodyNote& note : melody.notes) {
        const double hertz = hertzOfKey(note.key + offKey);
        // Singing 80 to 98 percent of the written length leaves a short gap before the next note.
        // The pitch starts 6 percent low, holds and sags by 3 percent at the end. A note without a
        // syllable fails in checkedVowels, which rejects empty text.
        const Utterance utterance{.seconds = note.length * eighth * random.uniform(0.8, 0.98),
                                  .pitch = {0.94 * hertz, hertz, hertz, hertz, hertz, hertz, 0.97 * hertz},
                                  .vowels = checkedVowels(note.syllable, source.where()),
                                  .breath = 0.45};
        Samples sung = utter(utterance, kCrowdRate, random);
        fadeEnds(sung, framesIn(0.03, kCrowdRate), framesIn(0.06, kCrowdRate));
        // A small delay per note comes on top of the singer's own, so one voice is not late by the
        // same amount throughout.
        const double start = note.start * eighth + lateness + random.uniform(0, 0.03);
        mixInto(choir, sung, framesIn(start, kCrowdRate), loudness);
    }
}

void addAccompaniment(Samples& song, const Node& part, const Node& sounds, int eighths, double eighth) {
    constexpr double kSingersLateness = 0.03;
    const Samples sound = renderRecipe(sounds[part.key()], kCrowdRate);
    // A step is an eighth here. Only the place and softness of a hit count; its semitones and
    // length are not used.
    const Rhythm rhythm = readRhythm(part);
    // A rhythm of 8 steps fits a tune of 32 eighths four times; one of 12 is refused.
    if (eighths % rhythm.length != 0) part.fail("the rhythm does not fit the tune's ", eighths, " eighths");
    for (int start = 0; start < eighths; start += rhythm.length) {
        for (const RhythmHit& hit : rhythm.hits) {
            // The delay is the middle of the singers' 0 to 0.06 seconds, so the beat falls amid
            // the voices.
            const size_t frame = framesIn((start + hit.step) * eighth + kSingersLateness, kCrowdRate);
            mixInto(song, sound, frame, hit.soft ? 0.7 : 1.2);
        }
    }
}

Bytes chantBank(const Node& chant, const Node& sounds) {
    chant.allowOnly({"tempo", "tune", "play"});
    if (chant.key().size() != kChantNameLength) chant.fail("a chant's name has ", kChantNameLength, " letters");
    // Half of 60 / tempo: at 120 beats a minute an eighth lasts 0.25 seconds.
    const double eighth = 30 / chant["tempo"].number(60, 240);
    const Melody melody = readMelody(chant["tune"]);
    Random random(chant.key());
    Samples song;
    for (int singer = 0; singer < kSingers; ++singer) addSinger(song, melody, chant["tune"], eighth, random);
    song = reverberated(song, kCrowdRate, 1.5, 0.6);
    // A known peak gives the accompaniment's 0.7 and 1.2 the same weight in every chant. It joins
    // after the reverb and so stays dry.
    scaleToPeak(song, 1);
    for (const Node& part : chant.itemsOrNone("play")) addAccompaniment(song, part, sounds, melody.length, eighth);
    // Late notes and reverb run past the last eighth, so the wrapping has to follow all mixing.
    // Limiting comes last, on the samples that are stored.
    song = wrappedIntoLoop(song, framesIn(melody.length * eighth, kCrowdRate));
    limitToPeak(song, 0.6);

    Timbre timbre = monoTimbre(std::move(song), kCrowdRate, kChantPriority);
    timbre.loops = true;
    Bytes bank = writeSoundBank({{timbre}});
    if (bank.size() > kChantBufferBytes) chant.fail("the chant is too long: seven seconds fit");
    return bank;
}

}  // namespace

void buildChants(Build& build) {
    const Node chants = build.sources.toml("sounds/chants.toml");
    const Node crowds = build.sources.toml("sounds/crowd.toml");
    parallelFor(chants.items().size(), [&](size_t i) {
        const Node& chant = chants.items()[i];
        build.output.write(concat("audio/chants/", chant.key(), ".bnk"), chantBank(chant, crowds["sounds"]));
    });

    // The note is never released, so the loop keeps its track alive until the game fades it out.
    SequenceWriter sequence;
    // Every chant's bank holds its sound as patch 0, so this one sequence suits them all.
    sequence.add(0, MidiStatus::Program, 0, 0);
    sequence.add(0, MidiStatus::NoteOn, 0, 60, 127);
    build.output.write("audio/chants/chant.oqm", sequence.bytes());
}

}  // namespace mkdata
