/*
 * Turns the effects and crowd sources into sound banks, crowd descriptions and archives of MIDI
 * sequences. buildBanks reads both TOML files, renders the recipes into patches and writes the
 * results, adding up the sizes of those that must share a match's memory. A sound's position in
 * its source list ties the outputs together: crowdBank uses it as the patch number, describeCrowd
 * as the loop number and Phrase as both channel and program. Reordering a list is therefore
 * harmless as long as all its users still read the same one.
 */
#include <algorithm>

#include "tools/mkdata/core/archive.h"
#include "tools/mkdata/kinds/sounds/notation.h"
#include "tools/mkdata/kinds/sounds/recipe.h"
#include "tools/mkdata/kinds/sounds/sounds.h"

namespace mkdata {
namespace {

// Compared with the summed sizes of the files that go through writeResident in buildBanks.
constexpr size_t kMatchMemoryBytes = 1'300'000;
constexpr int kEffectPatches = 87;
// Patches from this number on get no pitch spread. The shouts are numbered 0 to 16, so they all
// get it.
constexpr int kFirstMenuPatch = 80;
constexpr int kShoutPatches = 17;
constexpr int kTicksPerSecond = 100;
constexpr int kUnshiftedKey = 60;
constexpr int kStartEvent = 11;  // the one reaction that play never triggers

// When voices run short, shouts give way first and the crowd's loops never.
constexpr int32_t kShoutPriority = 30;
constexpr int32_t kPhrasePriority = 60;
constexpr int32_t kEffectPriority = 90;
constexpr int32_t kLoopPriority = 120;

// A recipe is rendered anew for each patch number it lists, with the number as the variant that
// seeds its randomness, so patches of one recipe differ slightly. Numbers that no recipe lists
// stay empty patches in the bank.
std::vector<Patch> effectPatches(const Node& recipes, int count, int rate, int32_t priority) {
    constexpr int32_t kPitchSpreadCents = 40;  // no two kicks sound quite alike
    std::vector<Patch> patches(count);
    for (const Node& recipe : recipes.items()) {
        for (const int number : recipe["patches"].integers(0, count - 1)) {
            if (!patches[number].empty()) recipe.fail("patch ", number, " is already taken");
            Timbre timbre = monoTimbre(renderRecipe(recipe, rate, number), rate, priority);
            if (number < kFirstMenuPatch) timbre.tags[SndTag::PitchSpread] = kPitchSpreadCents;
            patches[number] = {std::move(timbre)};
        }
    }
    return patches;
}

// The vector has its full size before the parallel loop starts and each task writes just its own
// element, so the order in which tasks finish does not matter.
Bytes crowdBank(const Node& recipes, int rate, int32_t priority) {
    std::vector<Patch> patches(recipes.items().size());
    parallelFor(patches.size(), [&](size_t i) {
        const Node& recipe = recipes.items()[i];
        Timbre timbre = monoTimbre(renderRecipe(recipe, rate), rate, priority);
        // The same key makes renderRecipe wrap the samples into a loop, so the flag and the
        // sound's shape agree.
        timbre.loops = recipe.has("loop");
        timbre.tags[SndTag::BendRange] = 2;
        patches[i] = {std::move(timbre)};
    });
    return writeSoundBank(patches);
}

std::vector<int> readCurve(const Node& curve) {
    if (curve.items().size() < 2) curve.fail("a curve needs at least two points");
    return curve.integers(0, 127);
}

CrowdDescription describeCrowd(const Node& loops) {
    if (loops.items().size() > kSndCrowdLoops) loops.fail("a crowd has at most ", kSndCrowdLoops, " loops");
    CrowdDescription crowd;
    crowd.startEvent = kStartEvent;
    crowd.controlPercent = 70;
    crowd.low = {.level = 100, .levelSpread = 30, .ticks = 500, .ticksSpread = 200};
    crowd.high = {.level = 200, .levelSpread = 40, .ticks = 400, .ticksSpread = 150};
    // The training crowd is given no reactions, so this is the one event filled in for it.
    crowd.events[kStartEvent] = {.step = 150, .peak = 200, .riseTicks = 100, .decayTicks = 300};
    for (const Node& loop : loops.items()) {
        if (!loop.has("loop")) loop.fail("a crowd's sound must be a loop");
        // The size is read before the push, so loops are numbered 0, 1, 2 and so on, matching the
        // patches that crowdBank makes from the same node.
        crowd.loops.push_back(
            {static_cast<int8_t>(crowd.loops.size()), readCurve(loop["volumes"]), readCurve(loop["bends"])});
    }
    return crowd;
}

// Rounds to the nearest tick: 0.125 seconds is 12.5 ticks and becomes 13. The range allows 0 to
// 2000 ticks.
int32_t ticksOf(const Node& seconds) {
    return static_cast<int32_t>(std::lround(seconds.number(0, 20) * kTicksPerSecond));
}

// Each sound plays on the channel of its own number. No note is ever released: the samples end by themselves.
class Phrase {
public:
    // Keeps a view of the node's items, so the node must outlive the phrase.
    explicit Phrase(const Node& sounds) : sounds_(sounds.items()) {
        if (sounds_.size() > 16) sounds.fail("there are channels for only 16 sounds");
        // Sets every channel's program at tick 0, before the notes. Program i is patch i of
        // cmidi.bnk, which is built from the same list.
        for (int i = 0; i < std::ssize(sounds_); ++i) sequence_.add(0, MidiStatus::Program, i, i);
    }

    // The part's key names the sound, and its index in the list becomes the channel. Semitones
    // shift the note from key 60, so -1 plays key 59.
    void play(const Node& part, int32_t tick, int semitones, int velocity) {
        const auto sound = std::ranges::find(sounds_, part.key(), &Node::key);
        if (sound == sounds_.end()) part.fail("there is no sound called ", part.key());
        const auto channel = static_cast<int>(sound - sounds_.begin());
        sequence_.add(tick, MidiStatus::NoteOn, channel, kUnshiftedKey + semitones, velocity);
    }

    Bytes bytes() const { return sequence_.bytes(); }

private:
    std::span<const Node> sounds_;
    SequenceWriter sequence_;
};

// Makes the same phrase three times, a semitone down, as written and a semitone up, under the
// names pitch0, pitch1 and pitch2.
Bytes reactionVariations(const Node& reaction, const Node& sounds) {
    Archive variations;
    for (const int semitones : {-1, 0, 1}) {
        Phrase phrase(sounds);
        for (const Node& part : reaction["play"].items()) {
            for (const Node& entry : part.items()) {
                const auto values = entry.items(2);
                // An entry is a pair of seconds and velocity. Velocity starts at 1 because MIDI
                // treats a note-on with velocity 0 as a release. Ticks may step backwards when the
                // next part begins.
                phrase.play(part, ticksOf(values[0]), semitones, values[1].integer(1, 127));
            }
        }
        variations.add(concat("pitch", semitones + 1), phrase.bytes());
    }
    return variations.bytes();
}

CrowdDescription::Event reactionEvent(const Node& reaction) {
    // The peak below lies 200 levels above the lift, capped at the top level: a lift of 150 aims
    // at 350 if the scale reaches that far.
    const auto lift = static_cast<int16_t>(reaction["lift"].integer(1, kSndCrowdLevels - 1));
    return {.step = lift,
            .peak = static_cast<int16_t>(std::min(lift + 200, kSndCrowdLevels - 1)),
            .riseTicks = 40,
            .decayTicks = ticksOf(reaction["settle"])};
}

Bytes patternSequence(const Node& pattern, const Node& sounds) {
    constexpr int kRepeats = 2;
    pattern.allowOnly({"step", "play"});
    Phrase phrase(sounds);
    for (const Node& part : pattern["play"].items()) {
        const Rhythm rhythm = readRhythm(part);
        // Each part repeats its own rhythm, so parts of different lengths also end at different
        // times.
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            for (const RhythmHit& hit : rhythm.hits) {
                // The step is rounded to ticks before it is multiplied, which keeps the hits
                // evenly spaced: 0.125 seconds gives 13 ticks, so step 8 falls on tick 104.
                const int32_t tick = (repeat * rhythm.length + hit.step) * ticksOf(pattern["step"]);
                phrase.play(part, tick, hit.semitones, hit.soft ? 80 : 120);
            }
        }
    }
    return phrase.bytes();
}

}  // namespace

void buildBanks(Build& build) {
    size_t resident = 0;
    const auto writeResident = [&](std::string_view path, Bytes contents) {
        // The size has to be read before the contents are moved away.
        resident += contents.size();
        build.output.write(path, std::move(contents));
    };

    const Node effects = build.sources.toml("sounds/effects.toml");
    writeResident("audio/sfxs/game00.bnk",
                  writeSoundBank(effectPatches(effects["effects"], kEffectPatches, kNearRate, kEffectPriority)));
    writeResident("audio/sfxs/plrs00.bnk",
                  writeSoundBank(effectPatches(effects["shouts"], kShoutPatches, kCrowdRate, kShoutPriority)));

    const Node crowds = build.sources.toml("sounds/crowd.toml");
    // The reactions, the patterns and cmidi.bnk must all use this one list, or the program numbers
    // would select other sounds.
    const Node& sounds = crowds["sounds"];
    CrowdDescription stadium = describeCrowd(crowds["stadium"]);
    Archive reactions;
    size_t event = 0;
    for (const Node& reaction : crowds["reactions"].items(kSndCrowdEvents)) {
        reaction.allowOnly({"lift", "settle", "play"});
        stadium.events[event++] = reactionEvent(reaction);
        // The line above has already advanced the counter, so event 0 is stored as react1.
        reactions.add(concat("react", event), reactionVariations(reaction, sounds));
    }
    Archive patterns;
    for (const Node& pattern : crowds["patterns"].items())
        patterns.add(pattern.key(), patternSequence(pattern, sounds), pattern.where());

    // The whole stadium around the pitch keeps its treble: a crowd without it sounds as if behind a wall.
    writeResident("audio/crwd/crowd.bnk", crowdBank(crowds["stadium"], kNearRate, kLoopPriority));
    writeResident("audio/crwd/crowd.crd", writeCrowd(stadium));
    writeResident("audio/crwd/cmidi.bnk", crowdBank(sounds, kNearRate, kPhrasePriority));
    writeResident("audio/crwd/crwd.big", reactions.bytes());
    writeResident("audio/crwd/como.big", patterns.bytes());
    if (resident > kMatchMemoryBytes)
        crowds.fail("a match's sounds take ", resident, " bytes, but there is room for ", kMatchMemoryBytes);

    // Written directly, so the training crowd does not count towards the match's memory.
    build.output.write("audio/crwd/traff.bnk", crowdBank(crowds["training"], kCrowdRate, kLoopPriority));
    build.output.write("audio/crwd/traff.crd", writeCrowd(describeCrowd(crowds["training"])));
}

}  // namespace mkdata
