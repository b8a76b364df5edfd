/*
 * Mixes the active voices piece by piece into a stereo bus and converts that to the output format.
 * For each voice, a source delivers frames, the resampler brings them to the output rate, and the
 * result is added to the mix and, if the voice has a send, to the effects bus, whose reverb joins
 * the mix before conversion. The public functions forward to whichever of the two Mixer types the
 * variant holds. iSNDmixinit has to come first, since it chooses that type and sets the callback
 * that stopping a voice calls.
 */
#include "lib/mix/mixer.h"

#include <variant>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/core/trigonometry.h"
#include "lib/mix/resampler.h"
#include "lib/mix/reverb.h"
#include "lib/mix/sample_source.h"
#include "lib/win/core/cpu_info.h"

namespace {

// The buses hold this many frames, which is also more than the 127 that a fade from full volume to
// nothing takes.
constexpr int32_t kPieceFrames = 256;
// A bus that no voice has fed for this many pieces is no longer computed: its tail has long died away by then, and
// an idle bus costs nothing. A new feed goes on with the delay lines as they were.
constexpr int32_t kReverbTailPieces = 500;
constexpr int32_t kCoarsestQuality = 25;  // up to here a float voice takes the nearest frame

int16_t saturated(int32_t value) {
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

// The arithmetic of the mix, in each of the two sample types.
template <typename Sample>
struct SndKernelTable;

template <>
struct SndKernelTable<float> {
    // Full volume is given as exactly 1, which the rounded factor need not yield; 64 gives about
    // 0.504.
    static float gain(int32_t volume) {
        return volume == kSndFullVolume ? 1 : static_cast<float>(volume) * 0.0078740148f;
    }
    static void add(float& mix, float sample, float gain) { mix += gain * sample; }
    static void addReverb(float& mix, float sample) { mix += sample; }
    static int16_t stereo16(float mix) { return roundToPcm16(mix); }
    static int16_t mono16(float left, float right) { return roundToPcm16((left + right) * 0.5f); }
    static int32_t mono8(float left, float right) {
        return std::clamp<int32_t>(roundToPcm16((left + right) / 512), -128, 127);
    }
};

// The mix is kept at half scale, for headroom.
template <>
struct SndKernelTable<int16_t> {
    // Together with the shift by 16 in add, this makes the half scale: at volume 127 a sample of
    // 10000 adds 10000 * 32512 >> 16 = 4960, and stereo16 doubles it to 9920.
    static int32_t gain(int32_t volume) { return volume * 256; }
    static void add(int16_t& mix, int16_t sample, int32_t gain) { mix = saturated(mix + (sample * gain >> 16)); }
    static void addReverb(int16_t& mix, float sample) { mix = roundToPcm16(mix + sample); }
    static int16_t stereo16(int16_t mix) { return saturated(2 * mix); }
    // Two sides at half scale add up to their mean at full scale, so nothing is doubled here.
    static int16_t mono16(int16_t left, int16_t right) { return saturated(left + right); }
    static int32_t mono8(int16_t left, int16_t right) { return mono16(left, right) >> 8; }
};

template <typename Sample>
struct SndMixVoice {
    bool active = false;
    StereoGains current;
    StereoGains target;
    int32_t send = 0;
    int32_t effectsVolume = 0;
    SampleSource<Sample> source;
    Resampler<Sample> resampler;

    // The send is scaled by the mean of both sides: a send of 100 with gains of 127 and 127 gives
    // 100 * 127 >> 7 = 99. Opposite gains cancel to 0.
    void updateEffectsVolume() { effectsVolume = send * ((current.left + current.right) >> 1) >> 7; }
};

struct MixerSetUp {
    uint32_t outputFormat = kSndStereo16;
    void (*voiceEnded)(int32_t voice) = nullptr;
    bool reverbOn = false;
    Reverb reverb;
};

// Lives outside the variant, so that the output format, the callback and the reverb outlast a
// change of mixer.
MixerSetUp setUp;

template <typename Sample>
class Mixer {
public:
    // Takes over the slot whatever it was playing, without calling voiceEnded for the former
    // sound. The number must be within 0..31.
    void start(int32_t number, const SampleDescription& sample, const MixSettings& settings) {
        Voice& voice = voices_[number];
        voice.source.open(sample);
        voice.resampler = {voice.source.channels(),
                           !std::is_floating_point_v<Sample> || settings.quality > kCoarsestQuality};
        voice.resampler.setStep(settings.step);
        // Equal gains mean that the voice starts at its volume without a ramp. They have to be in
        // place before setSend, which works out the effects volume from them.
        voice.current = voice.target = settings.gains;
        setSend(number, settings.send);
        voice.active = true;
    }

    // Mixes the whole fade at once into the front of the bus, where the next renderPiece adds the
    // other voices to it. The voice is therefore free, and reported as ended, before its fade is
    // heard. A voice that is not active is left alone, so a second stop makes no second callback.
    void stop(int32_t number) {
        Voice& voice = voices_[number];
        if (!voice.active) return;
        setGains(number, {});
        ramp(voice, kPieceFrames);
        voice.active = false;
        setUp.voiceEnded(number);
    }

    void setGains(int32_t number, StereoGains gains) {
        voices_[number].target = gains;
        voices_[number].updateEffectsVolume();
    }

    void setSend(int32_t number, int32_t level) {
        voices_[number].send = level;
        voices_[number].updateEffectsVolume();
    }

    void setStep(int32_t number, uint32_t step) { voices_[number].resampler.setStep(step); }

    // Returns the end of what it wrote.
    uint8_t* renderPiece(uint8_t* output, int32_t frames) {
        for (int32_t number = 0; number < kSndChannelCount; ++number) {
            Voice& voice = voices_[number];
            if (!voice.active) continue;
            const int32_t done = ramp(voice, frames);
            // The ramp goes frame by frame; once the gains have settled, the rest of the piece is
            // mixed in one go. If the ramp broke off because the source delivered nothing, this
            // read tells whether the source has ended.
            if (done < frames && mix(voice, done, frames - done) == SourceRead::Ended) stop(number);
        }
        addReverb(frames);
        output = convert(output, frames);
        dropFrames(mix_, frames);
        return output;
    }

private:
    using Voice = SndMixVoice<Sample>;
    using Kernels = SndKernelTable<Sample>;
    using Bus = std::array<Sample, 2 * kPieceFrames>;

    // A fade-out may reach beyond a short piece, and goes on in the next.
    static void dropFrames(Bus& bus, int32_t frames) {
        // Moves what lies beyond the piece to the front and clears the space behind it. After a
        // stop at volume 127 and a piece of 50 frames, 77 frames of fade remain for the next. For
        // a full piece shift_left moves nothing and returns the beginning, so the whole bus is
        // cleared.
        std::fill(std::shift_left(bus.begin(), bus.end(), 2 * frames), bus.end(), Sample{});
    }

    static void addFrames(Sample* bus, const Sample* source, size_t channels, int32_t frames, StereoGains gains) {
        // Silence is skipped only here, after the source has been read, so a muted voice keeps its
        // place in the sound.
        if (gains == StereoGains{}) return;
        const auto left = Kernels::gain(gains.left);
        const auto right = Kernels::gain(gains.right);
        for (int32_t i = 0; i < frames; ++i, source += channels) {
            Kernels::add(*bus++, source[0], left);
            // For a mono source this is source[0] again, so both sides get the same sample.
            Kernels::add(*bus++, source[channels - 1], right);
        }
    }

    SourceRead mix(Voice& voice, int32_t position, int32_t frames) {
        // Leaves room in front of the new frames, because resample copies the frames it held back
        // to just before them.
        Sample* const decoded = decoded_.data() + kResamplerHeldSamples;
        const SourceRead result = voice.source.read(voice.resampler.needed(frames), decoded);
        if (result != SourceRead::Delivered) return result;
        const Sample* const samples = voice.resampler.resample(frames, decoded, resampled_.data());
        addFrames(&mix_[2 * position], samples, voice.source.channels(), frames, voice.current);
        // Without this test the reverb could run before its delay lines have been set up:
        // idlePieces_ leaves its limit only here, and addReverb does nothing while it is at the
        // limit.
        if (setUp.reverbOn && voice.effectsVolume != 0) {
            addFrames(&effects_[2 * position], samples, voice.source.channels(), frames,
                      {voice.effectsVolume, voice.effectsVolume});
            idlePieces_ = 0;
        }
        return result;
    }

    // Returns how many frames the change of volume took.
    int32_t ramp(Voice& voice, int32_t frames) {
        // Moves by one towards the target, or not at all once there. Each side does so on its own,
        // so going from 100 and 100 to 97 and 90 takes 10 frames, the left side resting after 3.
        const auto approach = [](int32_t& value, int32_t target) { value += (target > value) - (target < value); };
        int32_t done = 0;
        for (; done < frames && voice.current != voice.target; ++done) {
            approach(voice.current.left, voice.target.left);
            approach(voice.current.right, voice.target.right);
            if (mix(voice, done, 1) != SourceRead::Delivered) break;
        }
        return done;
    }

    void addReverb(int32_t frames) {
        // The count stops at the limit, so that it never wraps round to a live bus.
        if (idlePieces_ == kReverbTailPieces || ++idlePieces_ == kReverbTailPieces) return;
        std::array<float, kPieceFrames> mono;
        // Both sides carry the same effects volume, so the reverb is fed their plain sum. 16-bit
        // samples are added as int and cannot wrap.
        for (int32_t i = 0; i < frames; ++i) mono[i] = static_cast<float>(effects_[2 * i] + effects_[2 * i + 1]);
        dropFrames(effects_, frames);
        setUp.reverb.iSNDreverb(std::span(mono).first(frames));
        for (int32_t i = 0; i < 2 * frames; ++i) Kernels::addReverb(mix_[i], mono[i / 2]);
    }

    uint8_t* convert(uint8_t* output, int32_t frames) const {
        // Shifts -128..127 to the unsigned 0..255, with silence at 128.
        const auto put8 = [&](int32_t sample) { *output++ = static_cast<uint8_t>(sample + 128); };
        // Writes the low byte first, whatever the byte order of the processor.
        const auto put16 = [&](int16_t sample) {
            *output++ = static_cast<uint8_t>(sample);
            *output++ = static_cast<uint8_t>(sample >> 8);
        };
        const uint32_t format = setUp.outputFormat;
        for (int32_t i = 0; i < frames; ++i) {
            const Sample left = mix_[2 * i];
            const Sample right = mix_[2 * i + 1];
            if (format == kSndStereo16) {
                put16(Kernels::stereo16(left));
                put16(Kernels::stereo16(right));
            } else if (format == kSndStereo8) {
                put8(Kernels::stereo16(left) >> 8);
                put8(Kernels::stereo16(right) >> 8);
            } else {
                format == kSndMono16 ? put16(Kernels::mono16(left, right)) : put8(Kernels::mono8(left, right));
            }
        }
        return output;
    }

    std::array<Voice, kSndChannelCount> voices_;
    // Enough for a full piece at the largest step: 256 * 8 frames and 2 to spare, in two channels,
    // plus the 4 held samples, 4104 in all.
    std::array<Sample, kResamplerHeldSamples + 2 * (kPieceFrames * kLargestStep / kUnitStep + 2)> decoded_{};
    Bus resampled_{};
    Bus mix_{};
    Bus effects_{};
    // Starts at the limit, so the bus costs nothing until a voice feeds it.
    int32_t idlePieces_ = kReverbTailPieces;
};

std::variant<Mixer<float>, Mixer<int16_t>> mixer;

void iSNDmixsetkernels() {
    if (cpuhasmmx) {
        mixer.emplace<Mixer<int16_t>>();
    } else {
        mixer.emplace<Mixer<float>>();
    }
}

const char* complaintAbout(const SampleDescription& sample) {
    const SampleFormat& format = sample.format;
    if (format.channels != 1 && format.channels != 2) return "UNSUPPORTED SAMPLE FORMAT";
    if (format.coding == SampleCoding::Unplayable) return "UNSUPPORTED COMPRESSION TYPE";
    if (format.coding == SampleCoding::Speech && format.channels != 1) return "MALFORMED SAMPLE";
    if (sample.playType < SndPlayType::Packets || sample.playType > SndPlayType::Refilled)
        return "UNSUPPORTED PLAY TYPE";
    return format.coding == SampleCoding::Speech && sample.looped() ? "CODEC NOT INITED" : nullptr;
}

}  // namespace

void iSNDmixinit(uint32_t mode, void (*voiceEnded)(int32_t)) {
    // The new mixer has every voice free, an empty mix and effects bus and an idle bus, which is all the reset that
    // a new start needs; the reverb's delay lines and filters are the bus's own and stay as they are.
    iSNDmixsetkernels();
    setUp.voiceEnded = voiceEnded;
    iSNDmixreinit(mode);
}

void iSNDmixreinit(uint32_t mode) {
    // The first match in this order wins, so a mode with several format bits gets the richest: 0x9
    // selects 16-bit stereo. Without a match the former format stays.
    for (const uint32_t format : {kSndStereo16, kSndStereo8, kSndMono16, kSndMono8}) {
        if ((mode & format) == 0) continue;
        setUp.outputFormat = format;
        return;
    }
    abortmessage("iSNDmixreinit - INVALID OUTPUT FORMAT.\n");
}

bool iSNDmixstart(int32_t voice, const SampleDescription& sample, const MixSettings& settings) {
    // Checked before the voice is touched, so a refused sample leaves whatever plays there
    // running.
    if (const char* complaint = complaintAbout(sample)) {
        abortmessage("iSNDmixstart - %s.\n", complaint);
        return false;
    }
    std::visit([&](auto& chosen) { chosen.start(voice, sample, settings); }, mixer);
    return true;
}

void iSNDmixstop(int32_t voice) {
    std::visit([&](auto& chosen) { chosen.stop(voice); }, mixer);
}

void iSNDmixvol(int32_t voice, StereoGains gains) {
    std::visit([&](auto& chosen) { chosen.setGains(voice, gains); }, mixer);
}

void iSNDmixpitch(int32_t voice, uint32_t step) {
    std::visit([&](auto& chosen) { chosen.setStep(voice, step); }, mixer);
}

void iSNDfxsend(int32_t voice, int32_t level) {
    std::visit([&](auto& chosen) { chosen.setSend(voice, level); }, mixer);
}

void iSNDmixreverb(int32_t outputRate) {
    setUp.reverb.setUp(outputRate);
    setUp.reverbOn = true;
}

void iSNDmixbuffer(void* output, int32_t frames) {
    auto* next = static_cast<uint8_t*>(output);
    // 600 frames are rendered as pieces of 256, 256 and 88. A count of zero or less writes
    // nothing.
    for (; frames > 0; frames -= kPieceFrames) {
        next =
            std::visit([&](auto& chosen) { return chosen.renderPiece(next, std::min(frames, kPieceFrames)); }, mixer);
    }
}

// The near side keeps the full volume and only the far side falls. At volume 127 a pan of 96 gives
// 127 * 31 >> 6 = 61 on the left and 127 on the right.
StereoGains iSNDpansplit(int32_t pan, int32_t volume) {
    return {pan > kSndCentre ? volume * (kSndFullVolume - pan) >> 6 : volume,
            pan < kSndCentre ? volume * pan >> 6 : volume};
}

StereoGains iSNDpan3d(int32_t azimuth, int32_t volume) {
    int32_t sine = 0;
    int32_t cosine = 0;
    getsincos(static_cast<uint16_t>(azimuth) >> 6, sine, cosine);
    // Straight ahead, both sides get the volume itself. Directly to the right, the left gets 0 and
    // the right twice the volume, limited to 127: 60 becomes 120, but 100 becomes 127.
    return {std::min((0x10000 - sine) * volume >> 16, kSndFullVolume),
            std::min((0x10000 + sine) * volume >> 16, kSndFullVolume)};
}

std::array<float, 3> iSNDposto3d(int32_t azimuth, int32_t elevation) {
    int32_t up = 0;
    int32_t level = 0;
    getsincos(static_cast<uint16_t>(elevation) >> 6, up, level);
    // The cosine of the elevation shortens the horizontal part, which keeps the length the same at
    // every elevation.
    const float share = static_cast<float>(level) / 0x10000;
    return {share * static_cast<float>(fixsin(azimuth)), static_cast<float>(up),
            share * static_cast<float>(fixcos(azimuth))};
}
