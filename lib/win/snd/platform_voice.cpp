/*
 * Remembers for each channel where its voice sounds, how it is placed and how loud it is.
 * iSNDplatformplay tries the sample's card buffer first and falls back on the mixer; the method it
 * settles on then steers the stop, volume, placement, pitch and effect calls. For a mixer voice
 * the gains are worked out anew from the stored placement and volume, so changing one keeps the
 * other.
 */
#include "lib/win/snd/platform_voice.h"

#include <array>
#include <cstdlib>
#include <utility>

#include "lib/cmn/core/abort_message.h"
#include "lib/mix/resampler.h"
#include "lib/win/snd/output.h"

namespace {

struct PlatformVoice {
    Snd3dMethod method = Snd3dMethod::Plain;
    int32_t rate = 0;
    VoicePlacement placement;
    int32_t volume = 0;
    StereoGains surround;

    bool onCard() const { return method == Snd3dMethod::Hardware; }
    // A turn is 65536, so a pan 32 above centre becomes 8192, an eighth of a turn.
    int32_t azimuth() const { return placement.panned ? (placement.pan - kSndCentre) * 256 : placement.azimuth; }
    int32_t elevation() const { return placement.panned ? 0 : placement.elevation; }
    // The product is formed in 64 bits: a ratio of 12 at 44100 Hz already passes the signed 32-bit
    // range.
    int32_t frequency(int32_t pitch) const { return static_cast<int32_t>(int64_t{pitch} * rate / kSndUnitRatio); }
    // The output rate must not be 0 here. A 22050 Hz sample at unit pitch on 44100 Hz output steps
    // by half of kUnitStep.
    uint32_t step(int32_t pitch) const {
        return static_cast<uint32_t>(
            std::min<int64_t>(int64_t{pitch} * rate * (kUnitStep / kSndUnitRatio) / soundOutputRate(), kLargestStep));
    }
};

std::array<PlatformVoice, kSndChannelCount> voices;

// For surround this also stores the new gains, whose signs the next call starts from.
StereoGains gainsOf(PlatformVoice& voice) {
    if (voice.method == Snd3dMethod::Surround)
        return voice.surround = iSNDsurroundgains(voice.azimuth(), voice.volume, voice.surround);
    return voice.placement.panned ? iSNDpansplit(voice.placement.pan, voice.volume)
                                  : iSNDpan3d(voice.azimuth(), voice.volume);
}

void place(int32_t channel, const VoicePlacement& placement) {
    PlatformVoice& voice = voices[channel];
    voice.placement = placement;
    voice.onCard() ? soundModule().pos3d(channel, voice.azimuth(), voice.elevation())
                   : iSNDmixvol(channel, gainsOf(voice));
}

Snd3dMethod methodInMixer(const SndSample& sample) {
    if (sample.method < Snd3dMethod::Plain || sample.method > Snd3dMethod::Hardware) {
        abortmessage("iSNDplatformplay - UNSUPPORTED 3D PLAYBACK METHOD.\n");
    }
    if (sample.method != Snd3dMethod::Surround) return Snd3dMethod::Plain;
    if (sample.description.format.channels != 1)
        abortmessage("iSNDplatformplay - DOLBY PRO-LOGIC SOUNDS MUST BE MONO.\n");
    return Snd3dMethod::Surround;
}

}  // namespace

// Carries the previous signs over to the new levels and inverts one more side only when the sound
// passes between front and back. That is the left when the sound was and still is on the right,
// else the right. From 20, 80 in front to levels 10, 70 behind gives -10, 70; back in front, the
// left is inverted again and both are positive.
StereoGains iSNDsurroundgains(int32_t azimuth, int32_t volume, StereoGains previous) {
    StereoGains gains = iSNDpan3d(azimuth, volume);
    // True from 0x4000 up to 0xBFFF; the cast lets negative and wrapped angles go through the same
    // test.
    const bool behind = static_cast<uint16_t>(azimuth - 0x4000) < 0x8000;
    // Two negative gains are in phase with each other, so they count as in front.
    const bool wasBehind = (previous.left < 0) != (previous.right < 0);
    const int32_t rightLead = std::abs(previous.right) - std::abs(previous.left);
    const bool wasOnRight = rightLead > 0 || (rightLead == 0 && (wasBehind || previous.left < 0));
    const bool flipsLeft = wasOnRight && gains.left < gains.right;

    if (previous.left < 0) gains.left = -gains.left;
    if (previous.right < 0) gains.right = -gains.right;
    if (behind != wasBehind) (flipsLeft ? gains.left : gains.right) *= -1;
    return gains;
}

void iSNDplatformresolve(SndSample& sample) {
    if (sample.method != Snd3dMethod::HardwareWanted) return;
    if (lacksBufferSlot(sample))
        abortmessage("iSNDplatformresolve - 3D METHOD SET TO DIRECTSOUND, BUT NO 3D HARDWARE POINTER PRESENT.\n");
    const SampleDescription& stored = sample.description;
    sample.hardwareBuffer = soundModule().create3dbuf(
        stored.format.channels, static_cast<int32_t>(stored.format.coding), stored.format.rate, stored.frames,
        stored.loopStart, stored.loopEnd, stored.data.data());
    // Without a buffer the method stays HardwareWanted, and iSNDplatformplay uses the mixer.
    if (sample.hardwareBuffer != 0) sample.method = Snd3dMethod::Hardware;
}

void iSNDplatformunresolve(SndSample& sample) {
    if (sample.hardwareBuffer == 0) return;
    soundModule().removebuf(std::exchange(sample.hardwareBuffer, 0));
    sample.method = Snd3dMethod::HardwareWanted;
}

int32_t iSNDplatformplay(int32_t channel, const SndSample& sample, const VoicePlacement& placement, int32_t volume,
                         int32_t pitch, int32_t send) {
    const SampleDescription& stored = sample.description;
    PlatformVoice& voice = voices[channel];
    // Filled in before the attempt, because the arguments of play3d are computed from it. The
    // surround gains are kept, as they hold the channel's phase.
    voice = {Snd3dMethod::Hardware, stored.format.rate, placement, volume, voice.surround};
    if (sample.hardwareBuffer != 0 &&
        soundModule().play3d(sample.hardwareBuffer, channel, stored.looped(), voice.frequency(pitch), volume, send,
                             voice.azimuth(), voice.elevation()) >= 0) {
        return 0;
    }
    voice.method = methodInMixer(sample);
    if (stored.format.channels != 1 && stored.format.channels != 2) {
        stored.playType == SndPlayType::Packets ? abortmessage("iSNDplatformpacketplay - UNSUPPORTED SAMPLE FORMAT.\n")
                                                : abortmessage("iSNDplatformplay - UNSUPPORTED SAMPLE FORMAT.\n");
        return kSndUnsupported;
    }
    if (soundOutputRate() == 0) return kSndFailed;
    return iSNDmixstart(channel, stored, {gainsOf(voice), voice.step(pitch), sample.quality, send}) ? 0
                                                                                                    : kSndUnsupported;
}

// The method outlives the stop, so late changes still go where the voice was.
void iSNDstop(int32_t channel) {
    voices[channel].onCard() ? soundModule().stopbuf(channel) : iSNDmixstop(channel);
}

void iSNDvol(int32_t channel, int32_t volume) {
    PlatformVoice& voice = voices[channel];
    voice.volume = volume;
    voice.onCard() ? soundModule().vol(channel, volume) : iSNDmixvol(channel, gainsOf(voice));
}

void iSNDpan(int32_t channel, int32_t pan) {
    place(channel, {.pan = pan});
}

void iSNDplatform3dpos(int32_t channel, int32_t azimuth, int32_t elevation) {
    place(channel, {.panned = false, .azimuth = azimuth, .elevation = elevation});
}

void iSNDplatformpitch(int32_t channel, int32_t pitch) {
    const PlatformVoice& voice = voices[channel];
    voice.onCard() ? soundModule().rate(channel, voice.frequency(pitch)) : iSNDmixpitch(channel, voice.step(pitch));
}

void iSNDfxsetlevel(int32_t channel, int32_t level) {
    voices[channel].onCard() ? soundModule().fxlevel(channel, level) : iSNDfxsend(channel, level);
}
