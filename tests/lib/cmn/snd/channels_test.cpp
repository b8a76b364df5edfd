#include "lib/cmn/snd/channels.h"

#include <gmock/gmock.h>

namespace {

TEST(Pitch, TakesOctavesWholeAndTheRestFromTheStepTable) {
    const struct {
        int32_t cents;
        int32_t ratio;
    } cases[] = {
        {0, 4096},    {1200, 8192},  {-1200, 2048}, {2400, 16384},  // whole octaves
        {100, 4336},  {1100, 7728},                                 // a semitone and a seventh above
        {-100, 3864}, {-2500, 966},                                 // below, from the table's other end
        {1199, 8176}, {-1199, 2048},                                // the table's last step stays below a whole octave
    };
    for (const auto& [cents, ratio] : cases) EXPECT_EQ(ratioOfCents(cents), ratio) << cents;
}

TEST(Voices, TakeTheirVolumeFromRampTimbreEnvelopeTremoloAndCurve) {
    std::array<uint8_t, 128> halving;
    for (size_t i = 0; i < halving.size(); ++i) halving[i] = static_cast<uint8_t>(i / 2);
    const std::array<uint8_t, 2> tremolo = {127, 64};
    const std::array<uint8_t, 2> inverting = {127, 0xC0};  // -64
    const struct {
        const char* name;
        int32_t ramp;
        int32_t timbre;
        int32_t envelope;
        ByteSpan tremolo;
        size_t phase;
        ByteSpan curve;
        int32_t volume;
    } cases[] = {
        {"everything full", 127, 127, 127, {}, 0, {}, 127},
        {"half the ramp", 64, 127, 127, {}, 0, {}, 64},
        {"a product of three", 100, 100, 50, {}, 0, {}, 31},
        {"the tremolo's full entry", 127, 127, 127, tremolo, 0, {}, 127},
        {"the tremolo's half entry", 127, 127, 127, tremolo, 1, {}, 64},
        {"a negative tremolo entry", 127, 127, 127, inverting, 1, {}, 0},
        {"through the curve", 100, 127, 127, {}, 0, halving, 50},
        {"a ramp faded below silence", -1, 127, 127, {}, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SndVoice voice{.timbreVolume = c.timbre};
        voice.ramp.value = c.ramp * 65536;
        voice.envelopeLevel = c.envelope << 16;
        voice.shaping.tremolo = c.tremolo;
        voice.tremoloPhase = c.phase;
        voice.shaping.volumeCurve = c.curve;
        EXPECT_EQ(voice.volume(), c.volume);
    }
}

TEST(Voices, PanByTheirScaleAroundTheTimbresPan) {
    std::array<uint8_t, 128> reversed;
    for (size_t i = 0; i < reversed.size(); ++i) reversed[i] = static_cast<uint8_t>(127 - i);
    const struct {
        const char* name;
        int32_t requested;
        int32_t scale;
        int32_t timbre;
        ByteSpan curve;
        int32_t pan;
    } cases[] = {
        {"centre", 64, 1, 64, {}, 64},
        {"as asked", 100, 1, 64, {}, 100},
        {"moved by the timbre", 100, 1, 40, {}, 76},
        {"fixed at the timbre's", 100, 0, 40, {}, 40},
        {"mirrored", 100, -1, 64, {}, 28},
        {"held at the right", 120, 1, 100, {}, 127},
        {"held at the left", 10, 1, 20, {}, 0},
        {"through the curve", 100, 1, 64, reversed, 27},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SndVoice voice{.timbrePan = c.timbre, .requestedPan = c.requested};
        voice.shaping.panScale = c.scale;
        voice.shaping.panCurve = c.curve;
        EXPECT_EQ(voice.pan(), c.pan);
    }
}

TEST(Voices, BendVibrateAndScaleTheirPitch) {
    const std::array<uint8_t, 2> vibrato = {64, 127};
    const struct {
        const char* name;
        int32_t offset;
        int32_t bend;
        int32_t bendRange;
        size_t phase;
        int32_t depth;
        int32_t rate;
        int32_t pitch;
    } cases[] = {
        {"unchanged", 0, 64, 0, 0, 0, 4096, 4096},
        {"an octave up", 1200, 64, 0, 0, 0, 4096, 8192},
        {"bent fully up by two semitones", 0, 127, 2, 0, 0, 4096, 4576},
        {"bent fully down by two semitones", 0, 0, 2, 0, 0, 4096, 3648},
        {"a bend without a range", 0, 127, 0, 0, 0, 4096, 4096},
        {"the vibrato's centre", 0, 64, 0, 0, 100, 4096, 4096},
        {"the vibrato's top", 0, 64, 0, 1, 100, 4096, 4320},
        {"at half the rate", 0, 64, 0, 0, 0, 2048, 2048},
        {"an octave up at twice the rate", 1200, 64, 0, 0, 0, 8192, 16384},
        {"beyond what a pitch can hold", 4800, 64, 0, 0, 0, 16384, 65535},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SndVoice voice{.bend = c.bend, .pitchOffset = c.offset, .rateFactor = c.rate};
        voice.shaping.bendRange = c.bendRange;
        voice.shaping.vibrato = vibrato;
        voice.shaping.vibratoDepth = c.depth;
        voice.vibratoPhase = c.phase;
        EXPECT_EQ(voice.pitch(), c.pitch);
    }
}

TEST(Voices, SendTheProductOfTheirLevelsToTheEffectsBus) {
    const struct {
        int32_t effects;
        int32_t master;
        int32_t send;
        int32_t heard;
    } cases[] = {{127, 127, 127, 127}, {64, 127, 127, 64}, {127, 64, 100, 50}, {127, 0, 127, 0}};
    for (const auto& [effects, master, send, heard] : cases) {
        sndengine.bus.masterLevel = master;
        SndVoice voice{.sendLevel = send};
        voice.shaping.effectsLevel = effects;
        EXPECT_EQ(voice.send(), heard) << effects << " " << master << " " << send;
    }
    sndengine.bus = {};
}

}  // namespace
