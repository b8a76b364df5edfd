/*
 * Synthesises the music tracks and writes each as a stereo stream. trackStream plays a track's
 * sections in order into an Arrangement, which keeps three buffers: a dry centre and one for each
 * ear. The parts of a section are all placed relative to its start, and addSection then moves that
 * start forward. stereoMix reads the final start as the track's end, so it has to run after the
 * last section. Tracks are built in parallel, each with its own Arrangement.
 */
#include <algorithm>
#include <array>

#include "tools/mkdata/kinds/sounds/notation.h"
#include "tools/mkdata/kinds/sounds/recipe.h"
#include "tools/mkdata/kinds/sounds/sounds.h"

namespace mkdata {
namespace {

constexpr size_t kMostTracks = 10;
constexpr size_t kLongestTrackName = 10;
// Makes a step a sixteenth note, with one chord lasting one bar.
constexpr int kStepsPerBar = 16;
constexpr int kStepsPerEighth = 2;
// Bass roots are folded into keys 33 to 44 and chord notes into 55 to 66.
constexpr int kLowestBassKey = 33;
constexpr int kLowestChordKey = 55;
constexpr double kRingOutSeconds = 1.5;
// The next track follows the end of a file, so a long fade would leave a silence between them, above all in the pause
// menus, where the music may play quietly.
constexpr double kFadeOutSeconds = 0.7;

// Two detuned sawtooths, one towards each ear, through a filter that closes as the note goes on.
struct Instrument {
    // Every setting is required and checked against its range. The lower bound of decay also keeps
    // playNote from dividing by zero.
    explicit Instrument(const Node& node)
        : gain(node["gain"].number(0, 2)),
          detune(node["detune"].number(0, 1)),
          body(node["body"].number(0, 4)),
          bright(node["bright"].number(50, 10000)),
          dark(node["dark"].number(50, 10000)),
          decay(node["decay"].number(0.01, 10)),
          sustain(node["sustain"].number(0, 1)),
          rise(node["rise"].number(0.001, 2)),
          fall(node["fall"].number(0.001, 2)),
          vibrato(node["vibrato"].number(0, 1)) {}

    // Detune and vibrato are in semitones, bright and dark in hertz, and decay, rise and fall in
    // seconds.
    double gain, detune, body, bright, dark, decay, sustain, rise, fall, vibrato;
};

Samples playNote(const Instrument& instrument, double key, double seconds) {
    constexpr double kVibratoHertz = 5.5;
    // The extra time holds the final fade, so the note keeps its level for the full length asked
    // for and falls afterwards.
    Samples sound(framesIn(seconds + instrument.fall, kNearRate));
    Sawtooth saw;
    Resonator filter;
    double bodyPhase = 0;
    // Pitch, loudness and filter are worked out once per block of kControlFrames, while the
    // oscillators advance every frame.
    for (size_t start = 0; start < sound.size(); start += kControlFrames) {
        const double time = static_cast<double>(start) / kNearRate;
        // The vibrato grows over the first half second: at 0.25 seconds it has half its depth.
        const double waver = instrument.vibrato * std::min(2 * time, 1.0) * std::sin(kFullTurn * kVibratoHertz * time);
        const double step = hertzOfKey(key + waver) / kNearRate;
        // Runs from 1 at the start towards 0 and is about 0.37 after the decay time. With a
        // sustain of 0.4 the loudness is then 0.4 + 0.6 * 0.37, about 0.62 of the gain.
        const double freshness = std::exp(-time / instrument.decay);
        const double loudness = instrument.gain * std::lerp(instrument.sustain, 1, freshness);
        filter.tune(std::lerp(instrument.dark, instrument.bright, freshness), 1.3, kNearRate);
        for (size_t i = start; i < std::min(start + kControlFrames, sound.size()); ++i) {
            // Adding up the phase, instead of computing it from the time, avoids a jump when the
            // pitch changes between blocks.
            bodyPhase += kFullTurn * step;
            const double body = instrument.body > 0 ? instrument.body * std::sin(bodyPhase) : 0;
            sound[i] = static_cast<float>(loudness * (filter.lowPass(saw.next(static_cast<float>(step))) - body));
        }
    }
    fadeEnds(sound, framesIn(instrument.rise, kNearRate), framesIn(instrument.fall, kNearRate));
    return sound;
}

// The chord's notes within the octave above the lowest chord key, so that they move little from bar to bar.
std::array<int, 3> voicing(const Chord& chord) {
    std::array keys = {chord.root, chord.root + (chord.minor ? 3 : 4), chord.root + 7};
    // Adding 120, a multiple of 12, keeps the remainder from going negative without changing the
    // note. C minor has 0, 3 and 7, which become 60, 63 and 55.
    for (int& key : keys) key = kLowestChordKey + (key + 120 - kLowestChordKey) % 12;
    // addArpeggio counts the notes upwards and relies on this order.
    std::ranges::sort(keys);
    return keys;
}

// Holds references to the music and track nodes, which must outlive it.
class Arrangement {
public:
    // A step is a quarter of a beat, 15 / tempo seconds: 0.125 at a tempo of 120. The drums are
    // rendered once here and reused for every hit.
    Arrangement(const Node& music, const Node& track)
        : instruments_(music["instruments"]), track_(track), stepSeconds_(15 / track["tempo"].number(60, 200)) {
        for (const Node& drum : music["drums"].items()) drums_[drum.key()] = renderRecipe(drum, kNearRate);
    }

    void addSection(const Node& section) {
        section.allowOnly({"chords", "tune", "bass", "stabs", "pad", "arpeggio", "drums"});
        const std::vector<Chord> chords = readChords(section["chords"]);
        const int steps = static_cast<int>(chords.size()) * kStepsPerBar;
        for (const Node& part : section.itemsOrNone("drums")) addDrum(part, steps);
        if (const Node* bass = section.find("bass")) addBass(*bass, chords);
        if (const Node* stabs = section.find("stabs")) addChords(*stabs, chords);
        if (const Node* pad = section.find("pad")) addChords(*pad, chords);
        if (const Node* arpeggio = section.find("arpeggio")) addArpeggio(*arpeggio, chords);
        if (const Node* tune = section.find("tune")) addTune(*tune, steps);
        // Must come last, since frameOf adds the section's start to each step the parts use.
        sectionStart_ += steps;
    }

    Samples stereoMix() const {
        // After the last section, step 0 is the end of the music, so the track is that long plus
        // the fade.
        const size_t frames = frameOf(0) + framesIn(kFadeOutSeconds, kNearRate);
        Samples mix(2 * frames);
        for (int side = 0; side < 2; ++side) {
            Samples sound = reverberated(sides_[side], kNearRate, kRingOutSeconds, 0.3, side);
            // The centre joins after the reverb, which keeps it dry, and equally on both sides.
            mixInto(sound, centre_);
            // Cuts off what still rings, or pads with silence, so that both sides have exactly the
            // frames the interleaving reads.
            sound.resize(frames);
            fadeEnds(sound, 0, framesIn(kFadeOutSeconds, kNearRate));
            for (size_t i = 0; i < frames; ++i) mix[2 * i + side] = sound[i];
        }
        limitToPeak(mix, 0.85);
        return mix;
    }

private:
    // Counting from the start of the track keeps rounding errors from adding up over many steps.
    size_t frameOf(int step) const { return framesIn((sectionStart_ + step) * stepSeconds_, kNearRate); }

    // The rhythm, repeated to fill the section.
    static std::vector<RhythmHit> hitsOf(const Node& part, size_t steps) {
        const Rhythm rhythm = readRhythm(part);
        // A rhythm of 16 steps fills a section of 64 four times; one of 24 is refused.
        if (steps % rhythm.length != 0) part.fail("the rhythm does not fit the section's ", steps, " steps");
        std::vector<RhythmHit> hits;
        for (size_t start = 0; start < steps; start += rhythm.length) {
            // Works on a copy, because the same hits are shifted again for the next repeat.
            for (RhythmHit hit : rhythm.hits) {
                hit.step += static_cast<int>(start);
                hits.push_back(hit);
            }
        }
        return hits;
    }

    // Renders the note twice, tuned down for the first side and up for the second. Each version
    // also reaches the other ear at 0.35 of its gain, which keeps the sides from falling apart.
    void addWideNote(const Instrument& instrument, int key, int step, int length, double gain = 1) {
        for (int side = 0; side < 2; ++side) {
            const double detuned = key + (side == 0 ? -instrument.detune : instrument.detune);
            const Samples note = playNote(instrument, detuned, 0.9 * length * stepSeconds_);
            mixInto(sides_[side], note, frameOf(step), gain);
            mixInto(sides_[1 - side], note, frameOf(step), 0.35 * gain);
        }
    }

    void addDrum(const Node& part, int steps) {
        const auto drum = drums_.find(part.key());
        if (drum == drums_.end()) part.fail("there is no drum called ", part.key());
        for (const RhythmHit& hit : hitsOf(part, steps))
            mixInto(centre_, drum->second, frameOf(hit.step), hit.soft ? 0.45 : 1);
    }

    void addBass(const Node& part, const std::vector<Chord>& chords) {
        const Instrument bass(instruments_["bass"]);
        for (const RhythmHit& hit : hitsOf(part, chords.size() * kStepsPerBar)) {
            // For C the root is 33 + 87 % 12 = 36, and a hit marked 7 then plays key 43. A held
            // note keeps the chord of the bar it began in.
            const int root = kLowestBassKey + (chords[hit.step / kStepsPerBar].root + 120 - kLowestBassKey) % 12;
            mixInto(centre_, playNote(bass, root + hit.semitones, 0.85 * hit.length * stepSeconds_), frameOf(hit.step));
        }
    }

    void addChords(const Node& part, const std::vector<Chord>& chords) {
        // The part's key, stabs or pad, also names the instrument.
        const Instrument instrument(instruments_[part.key()]);
        for (const RhythmHit& hit : hitsOf(part, chords.size() * kStepsPerBar)) {
            for (const int key : voicing(chords[hit.step / kStepsPerBar]))
                addWideNote(instrument, key, hit.step, hit.length, hit.soft ? 0.6 : 1);
        }
    }

    // Here a digit counts the chord's notes upwards.
    void addArpeggio(const Node& part, const std::vector<Chord>& chords) {
        const Instrument instrument(instruments_["arpeggio"]);
        for (const RhythmHit& hit : hitsOf(part, chords.size() * kStepsPerBar)) {
            // The remainder picks the note and the quotient the octave, starting one octave above
            // the chord. In C minor, 55, 60 and 63, digit 0 plays key 67 and digit 4 plays 60 + 24
            // = 84.
            const int key = voicing(chords[hit.step / kStepsPerBar])[hit.semitones % 3] + 12 * (1 + hit.semitones / 3);
            addWideNote(instrument, key, hit.step, hit.length);
        }
    }

    void addTune(const Node& tune, int steps) {
        constexpr int kEchoSteps = 3;
        const Instrument lead(instruments_[track_["lead"].text()]);
        const Melody melody = readMelody(tune);
        // The tune is not repeated like a rhythm, so it has to last exactly as long as the chords:
        // four bars need 32 eighths.
        if (melody.length * kStepsPerEighth != steps)
            tune.fail("the tune has ", melody.length, " eighths and its chords ", steps / kStepsPerEighth);
        for (const MelodyNote& note : melody.notes) {
            const int step = note.start * kStepsPerEighth;
            addWideNote(lead, note.key, step, note.length * kStepsPerEighth);
            // A quiet echo one eighth long, three steps after the note. Near a section's end it
            // sounds into what follows.
            addWideNote(lead, note.key, step + kEchoSteps, kStepsPerEighth, 0.2);
        }
    }

    const Node& instruments_;
    const Node& track_;
    double stepSeconds_;
    int sectionStart_ = 0;
    std::map<std::string, Samples> drums_;
    Samples centre_;  // the drums and the bass, which stay dry
    std::array<Samples, 2> sides_;
};

Bytes trackStream(const Node& music, const Node& track) {
    if (track.key().size() > kLongestTrackName) track.fail("a name has at most ", kLongestTrackName, " letters");
    Arrangement arrangement(music, track);
    // A section named more than once in the order is rendered again at its new place.
    for (const Node& name : track["order"].items()) arrangement.addSection(track[name.text()]);
    Timbre sound;
    sound.format = {kNearRate, 2, SampleCoding::Adpcm};
    sound.samples = arrangement.stereoMix();
    return writeSoundStream(std::move(sound));
}

}  // namespace

void buildMusic(Build& build) {
    const Node music = build.sources.toml("sounds/music.toml");
    const auto tracks = music["tracks"].items();
    if (tracks.size() > kMostTracks) music["tracks"].fail("the game plays at most ", kMostTracks, " tracks");
    parallelFor(tracks.size(), [&](size_t i) {
        build.output.write(concat("audio/musc/", tracks[i].key(), ".asf"), trackStream(music, tracks[i]));
    });
}

}  // namespace mkdata
