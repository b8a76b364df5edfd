/*
 * Renders a recipe's layers into one sound. renderRecipe mixes the layers, adds any echo, shapes
 * the end and limits the peak; renderLayer builds each layer from one or many randomly varied
 * copies made by the generator its keys select. All randomness comes from one generator seeded
 * with the recipe's name and variant, so a build is repeatable, but an added or removed draw
 * changes everything drawn after it.
 */
#include "tools/mkdata/kinds/sounds/recipe.h"

#include <algorithm>

#include "tools/mkdata/kinds/sounds/voice.h"

namespace mkdata {
namespace {

constexpr double kLongestSeconds = 20;
constexpr double kSyllablesPerSecond = 4.5;

double setting(const Node& table, std::string_view key, double fallback, double least, double most) {
    // The range applies to values from the source; the fallback is returned unchecked.
    return table.has(key) ? table[key].number(least, most) : fallback;
}

// A single number stands for a contour that does not change.
std::vector<double> readContour(const Node& node, double least, double most) {
    if (node.isNumber()) return {node.number(least, most)};
    std::vector<double> points;
    for (const Node& point : node.items()) points.push_back(point.number(least, most));
    if (points.empty()) node.fail("a contour needs at least one point");
    return points;
}

// One of a layer's copies.
struct Grain {
    // Refers to the layer's node, which must outlive the grain.
    const Node& layer;
    int rate;
    double seconds;
    std::vector<double> pitch;

    size_t frames() const { return framesIn(seconds, rate); }
    double pitchAt(size_t frame) const { return contourAt(pitch, static_cast<double>(frame) / (seconds * rate)); }
};

Samples tone(const Grain& grain, Random& random) {
    const double trill = setting(grain.layer, "trill", 0, 0, 200);
    const double trillDepth = trill > 0 ? 1 : 0;
    Samples sound(grain.frames());
    double phase = 0;
    double trillPhase = 0;
    for (size_t i = 0; i < sound.size(); ++i) {
        // A whistle's pea both bends and chokes the note as it goes round.
        trillPhase += kFullTurn * trill * random.uniform(0, 2) / grain.rate;
        const double pea = trillDepth * std::sin(trillPhase);
        // The pea bends the pitch by up to 4.5 percent. Without a trill it stays 0 and leaves a
        // plain sine.
        phase += kFullTurn * grain.pitchAt(i) * (1 + 0.045 * pea) / grain.rate;
        sound[i] = static_cast<float>(std::sin(phase) * (1 + 0.6 * pea));
    }
    return sound;
}

Samples noise(const Grain& grain, Random& random) {
    const double sharpness = setting(grain.layer, "sharp", 1, 0.3, 50);
    Samples sound(grain.frames());
    Resonator filter;
    for (size_t i = 0; i < sound.size(); ++i) {
        if (i % kControlFrames == 0) filter.tune(grain.pitchAt(i), sharpness, grain.rate);
        sound[i] = filter.bandPass(whiteNoise(random));
    }
    return sound;
}

Samples horn(const Grain& grain, Random& random) {
    Samples sound(grain.frames());
    // A random starting phase keeps several horns from moving in step.
    Sawtooth reed(random.uniform());
    Resonator bell;
    // The filter is set once, from the contour's last pitch, and does not follow the note.
    bell.tune(5 * grain.pitch.back(), 2, grain.rate);
    for (size_t i = 0; i < sound.size(); ++i)
        sound[i] = bell.lowPass(reed.next(static_cast<float>(grain.pitchAt(i) / grain.rate)));
    return sound;
}

Samples voice(const Grain& grain, Random& random) {
    Utterance utterance{grain.seconds, grain.pitch, "", setting(grain.layer, "breath", 0.3, 0, 1)};
    if (const Node* say = grain.layer.find("say")) {
        // With a list, each copy picks its own words.
        const Node& words = say->isArray() && !say->items().empty() ? random.pick(say->items()) : *say;
        utterance.vowels = checkedVowels(words.text(), words.where());
    } else {
        utterance.spoken = true;
        // Gives at least one vowel, however short the sound: one second gets 5, the first count
        // that reaches 4.5.
        do {
            utterance.vowels += random.pick(kVowels);
        } while (static_cast<double>(utterance.vowels.size()) < grain.seconds * kSyllablesPerSecond);
    }
    return utter(utterance, grain.rate, random);
}

struct Generator {
    std::string_view key;
    Samples (*render)(const Grain&, Random&);
};
constexpr Generator kGenerators[] = {{"tone", tone}, {"noise", noise}, {"horn", horn}, {"voice", voice}};

const Generator& generatorOf(const Node& layer) {
    for (const Generator& generator : kGenerators) {
        // The first match in the table's order wins if a layer has several of these keys.
        if (layer.has(generator.key)) return generator;
    }
    layer.fail("a layer needs a tone, a noise, a horn or a voice");
}

// A layer that rises is held and then falls; any other is struck and dies away.
void applyEnvelope(Samples& sound, const Grain& grain) {
    if (grain.layer.has("rise")) {
        const double rise = grain.layer["rise"].number(0, kLongestSeconds);
        const double fall = setting(grain.layer, "fall", rise, 0, kLongestSeconds);
        return fadeEnds(sound, framesIn(rise, grain.rate), framesIn(fall, grain.rate));
    }
    // Falls to about 0.7 percent by the end, so the fade over the last fifth is needed to reach
    // silence. The half millisecond at the start softens the click.
    for (size_t i = 0; i < sound.size(); ++i) sound[i] *= std::exp(-5 * static_cast<float>(i) / sound.size());
    fadeEnds(sound, framesIn(0.0005, grain.rate), sound.size() / 5);
}

Samples renderLayer(const Node& layer, int rate, Random& random) {
    layer.allowOnly({"tone", "noise", "horn", "voice", "length", "gain", "at", "rise", "fall", "trill", "sharp", "say",
                     "breath", "count", "over", "spread", "swell"});
    const Generator& generator = generatorOf(layer);
    // The upper bound is half the sample rate, the highest frequency the samples can hold.
    const std::vector<double> pitch = readContour(layer[generator.key], 20, rate / 2.0);
    const std::vector<double> swell = layer.has("swell") ? readContour(layer["swell"], 0, 1) : std::vector{1.0};
    const double seconds = layer["length"].number(0.002, kLongestSeconds);
    const int count = layer.integerOr("count", 1, 1, 5000);
    const double over = setting(layer, "over", 0, 0, kLongestSeconds);
    const double spread = setting(layer, "spread", 0, 0, 24);
    // Zero for a single copy, which then keeps its exact length and full loudness.
    const double unevenness = count > 1 ? 1 : 0;

    Samples mix;
    for (int copy = 0; copy < count; ++copy) {
        // Each copy starts within its own share of the time, which leaves a loop no holes.
        const double along = (copy + random.uniform()) / count;
        Grain grain{layer, rate, seconds * (1 + unevenness * random.uniform(-0.3, 0.3)), pitch};
        const double transposition = semitoneRatio(random.uniform(-spread, spread));
        // Shifts the whole contour by one ratio, so a copy keeps the shape of its pitch.
        for (double& hertz : grain.pitch) hertz *= transposition;
        Samples sound = generator.render(grain, random);
        applyEnvelope(sound, grain);
        // The farthest copies are a quarter as loud as the nearest.
        const double distance = 1 + unevenness * random.uniform(0, 3);
        mixInto(mix, sound, framesIn(along * over, rate), contourAt(swell, along) / distance);
    }
    // Scaling the finished mix makes the gain the layer's peak, whatever the number of copies.
    scaleToPeak(mix, setting(layer, "gain", 1, 0, 10));
    return mix;
}

}  // namespace

std::string checkedVowels(std::string_view vowels, const Location& where) {
    // Empty text is refused as well, so an utterance has at least one vowel.
    if (vowels.empty() || vowels.find_first_not_of(kVowels) != std::string_view::npos)
        fail(where, "a voice can only say the letters ", kVowels);
    return std::string(vowels);
}

Samples renderRecipe(const Node& recipe, int rate, int variant) {
    // Patches, volumes and bends are allowed because banks.cpp reads them from the same nodes.
    recipe.allowOnly({"layers", "seconds", "loop", "peak", "echo", "patches", "volumes", "bends"});
    Random random(recipe.key(), static_cast<uint64_t>(variant));
    Samples sound;
    for (const Node& layer : recipe["layers"].items())
        mixInto(sound, renderLayer(layer, rate, random), framesIn(setting(layer, "at", 0, 0, kLongestSeconds), rate));
    if (const Node* echo = recipe.find("echo")) {
        const auto values = echo->items(2);
        sound = reverberated(sound, rate, values[0].number(0.1, 5), values[1].number(0, 10));
    }

    if (recipe.has("loop")) {
        // A loop takes precedence, and seconds is then ignored.
        sound = wrappedIntoLoop(sound, framesIn(recipe["loop"].number(0.5, kLongestSeconds), rate));
    } else if (recipe.has("seconds")) {
        // Shortens the sound or pads it with silence; the last fifth of the new length fades out.
        sound.resize(framesIn(recipe["seconds"].number(0.01, kLongestSeconds), rate));
        fadeEnds(sound, 0, sound.size() / 5);
    }
    // Comes last because overlapping layers, echo and wrapping can all raise the peak.
    limitToPeak(sound, setting(recipe, "peak", 0.8, 0.01, 0.95));
    return sound;
}

}  // namespace mkdata
