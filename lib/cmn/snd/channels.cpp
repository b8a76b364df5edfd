/*
 * Starts, steers and ends voices on a fixed set of channels. A play takes the timbres of a patch
 * that answer to its key and velocity, finds channels for each, works out volume, pan, pitch and
 * send, and hands the voice to the platform module. Voices started by one play share a group, and
 * the steering calls reach the whole group through the handle of one member. A tick moves ramps,
 * envelopes, tremolo and vibrato on. A voice's end comes back through iSNDfreechan, which frees
 * the channel. The state lies in sndchannels and the counters, which rely on the audio lock.
 */
#include "lib/cmn/snd/channels.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <tuple>

#include "lib/cmn/core/random.h"
#include "lib/win/snd/platform_voice.h"

namespace {

constexpr int32_t kCentsPerSemitone = 100;
constexpr int32_t kCentsPerOctave = 1200;
constexpr int32_t kMostOctavesUp = 16;
// The length of an envelope segment without an end. A difference of levels divided by it gives a
// step of 0, so such a segment holds the level it finds and never moves to its target.
constexpr int32_t kForEver = INT32_MAX;
constexpr int32_t kLastGroup = 255;

// Entry i is how far 2 to the power (i + 1) / 256 lies above 1, in 256ths.
const std::array<int32_t, 256> kOctaveSteps = [] {
    std::array<int32_t, 256> steps;
    // The last entry would come to 256, a whole octave, and is held at 255.
    for (size_t i = 0; i < steps.size(); ++i)
        steps[i] = std::min(static_cast<int32_t>((std::exp2((i + 1) / 256.0) - 1) * 256), 255);
    return steps;
}();

struct Counters {
    int32_t handle = 0;
    int32_t group = 0;
};

Counters counters;

// Works by address, so it needs the voice in sndchannels itself and not a copy.
int32_t channelOf(const SndVoice& voice) {
    return static_cast<int32_t>(&voice - sndchannels.data());
}

// The further channels of a wide voice are marked as playing too, but have no handle; only its
// first channel counts as sounding.
bool sounds(const SndVoice& voice) {
    return voice.state == SndVoiceState::Playing && voice.handle >= 0;
}

int32_t limited(int32_t level) {
    return std::clamp(level, 0, kSndFullVolume);
}

// A volume curve holds plain bytes; pan and bend curves hold signed ones.
int32_t through(ByteSpan curve, int32_t level) {
    return curve.empty() ? limited(level) : limited(curve[limited(level)]);
}

// Unlike through, this can give a negative result when there is a curve: a byte of 240 reads as
// -16. A caller that needs a plain level must limit it again, as pan() does.
int32_t throughSigned(ByteSpan curve, int32_t level) {
    return curve.empty() ? limited(level) : static_cast<int8_t>(curve[limited(level)]);
}

// Handle and group stay as they were, since iSNDfreechan still compares the group afterwards.
// Whether a handle is alive therefore depends on the state too.
void setFree(SndVoice& voice) {
    voice.state = SndVoiceState::Free;
    voice.stamp = sndengine.ticks;
}

// Does it to the handle's voice, or to all that still sound of its group.
template <typename Action>
int32_t steer(int32_t handle, Action action) {
    return whileSoundRuns([&] {
        // The handle of a group's master is found even after that voice has ended, so the rest of
        // the group can still be steered by it.
        const SndVoice* const addressed = iSNDhandletochan(handle);
        if (!addressed) return kSndBadHandle;
        const int32_t group = addressed->group;
        for (SndVoice& voice : sndchannels) {
            if (sounds(voice) && (group == 0 ? &voice == addressed : voice.group == group)) action(voice);
        }
        return 0;
    });
}

// Envelopes.

int32_t segmentCount(const SndVoice& voice) {
    // An empty envelope counts as one segment; enterSegment cannot read it and makes it endless.
    return std::max(static_cast<int32_t>(voice.shaping.envelope.size() / kSndEnvelopeSegmentBytes), 1);
}

// False when the segment has no duration; it is then given one tick.
bool enterSegment(SndVoice& voice, int32_t segment) {
    ByteReader in = ByteReader(voice.shaping.envelope).at(segment * kSndEnvelopeSegmentBytes);
    const int32_t duration = in.i32();
    const int32_t target = in.i32();
    voice.segment = segment;
    voice.envelopeTicks = !in.ok() || duration < 0 ? kForEver : std::max(duration, 1);
    // From level 0 to 100 in 50 ticks is a step of 131072, or 2 levels a tick. The duration is at
    // least 1 by now, so the division holds.
    voice.envelopeStep =
        (((in.ok() ? limited(target) : kSndFullVolume) << 16) - voice.envelopeLevel) / voice.envelopeTicks;
    return !in.ok() || duration != 0;
}

void tick(SndVoice& voice) {
    const SndShaping& shaping = voice.shaping;
    if (!shaping.vibrato.empty()) {
        voice.vibratoPhase = (voice.vibratoPhase + 1) % shaping.vibrato.size();
        iSNDplatformpitch(channelOf(voice), voice.pitch());
    }
    if (!shaping.tremolo.empty()) voice.tremoloPhase = (voice.tremoloPhase + 1) % shaping.tremolo.size();
    // The ramp must come first: behind another true operand, || would skip advance() and the ramp
    // would stand still.
    const bool changed = voice.ramp.advance() || !shaping.tremolo.empty() || voice.envelopeStep != 0;
    voice.envelopeLevel += voice.envelopeStep;
    // A ramp falls below 0 only when it fades towards kSndFadeAndStop. The stop goes by handle, so
    // one voice that reaches its end takes the rest of its group with it.
    if (voice.ramp.value < 0 || (voice.envelopeTicks == 0 && voice.segment + 1 >= segmentCount(voice))) {
        SNDstop(voice.handle);
        return;
    }
    if (voice.envelopeTicks == 0) enterSegment(voice, voice.segment + 1);
    --voice.envelopeTicks;
    if (changed) iSNDvol(channelOf(voice), voice.volume());
}

// Finding channels.

// A free channel comes first, the longest free of them; then the lowest priority, and the oldest of those.
SndVoice* bestChannel(std::bitset<kSndChannelCount> allowed) {
    // False sorts before true, which puts free channels first. The priority left over from an
    // ended voice is replaced by 0, so that it has no say among them.
    const auto rank = [](const SndVoice& voice) {
        const bool busy = voice.state != SndVoiceState::Free;
        return std::tuple(busy, busy ? voice.priority : 0, voice.stamp);
    };
    SndVoice* best = nullptr;
    for (SndVoice& voice : std::span(sndchannels).first(sndengine.voiceCount)) {
        const bool isProtected = voice.state != SndVoiceState::Free && voice.priority > kSndHighestStealablePriority;
        if (allowed[channelOf(voice)] && !isProtected && (!best || rank(voice) < rank(*best))) best = &voice;
    }
    return best;
}

// False when the voice on it does not end at once, as one on the sound card may not.
bool evict(const SndVoice& voice) {
    if (voice.state == SndVoiceState::Free) return true;
    const SndVoice& owner = sndchannels[voice.firstChannel];
    // The channels of a wide voice share the stamp of its start. If the first one is free or bears
    // another stamp, the voice that took this channel is gone, though the channel is still marked;
    // that happens when an earlier eviction in the same search has just ended it.
    if (&owner != &voice && (owner.state == SndVoiceState::Free || owner.stamp != voice.stamp)) return true;
    SNDstop(owner.handle);
    return SNDdone(owner.handle) == 1;
}

// All channels are picked before a voice is evicted, so a shortage stops no sound. An eviction
// that fails can still come after others that succeeded.
SndVoice* iSNDallocchan(uint32_t mask, int32_t count, int32_t priority) {
    const int32_t base = nextSndHandleBase(counters.handle, kSndChannelCount);
    if (count < 1 || count > kSndChannelCount) return nullptr;
    std::array<SndVoice*, kSndChannelCount> storage;
    const std::span<SndVoice*> picked = std::span(storage).first(count);
    std::bitset<kSndChannelCount> allowed = mask;
    for (SndVoice*& voice : picked) {
        voice = bestChannel(allowed);
        if (!voice) return nullptr;
        allowed.reset(channelOf(*voice));
    }
    if (!std::ranges::all_of(picked, [](const SndVoice* voice) { return evict(*voice); })) return nullptr;

    const int32_t first = channelOf(*picked.front());
    // Assigning a whole new voice also puts the fields not named here back to their defaults, so
    // nothing of the previous sound carries over.
    for (SndVoice* voice : picked) {
        *voice = {.firstChannel = first,
                  .state = SndVoiceState::Playing,
                  .priority = static_cast<uint8_t>(priority),
                  .stamp = sndengine.ticks};
    }
    // The base leaves the low bits to the channel, so that iSNDhandletochan gets it back as a
    // remainder: with 32 channels, base 64 and channel 5 make 69, and 69 % 32 is 5.
    picked.front()->handle = base | first;
    return picked.front();
}

// Ids run from 1 to 255 and then start again at 1; 0 is kept for lone voices. The search ends
// because there are far fewer channels than ids.
int32_t unusedGroup() {
    const auto isInUse = [](const SndVoice& voice) {
        return voice.state != SndVoiceState::Free && voice.group == counters.group;
    };
    do {
        counters.group = counters.group % kLastGroup + 1;
    } while (std::ranges::any_of(sndchannels, isInUse));
    return counters.group;
}

// Only the low 16 bits of the value count, read as signed, so 65535 means -1. A spread of 0 draws
// no random number.
int32_t scattered(int32_t value, int32_t spread) {
    return static_cast<int16_t>(value) + (spread != 0 ? sndRandomSpread(spread) : 0);
}

// The flag alone decides the draw, table or none, so that later users of the generator see one sequence; a length of 0
// has no phase to pick and starts at 0.
size_t startPhase(int32_t length, bool random) {
    if (!random) return 0;
    const uint32_t draw = rnd();
    return length > 0 ? draw % static_cast<uint32_t>(length) : 0;
}

bool answersTo(const SndTimbre& timbre, const SndPlayOpts& options) {
    return options.velocity >= timbre.lowestVelocity && options.velocity <= timbre.highestVelocity &&
           options.key >= timbre.lowestKey && options.key <= timbre.highestKey;
}

}  // namespace

int32_t ratioOfCents(int32_t cents) {
    // Sixteen octaves up already give a voice its highest pitch at the lowest rate factor; the ratio stays there
    // rather than outgrow its 32 bits. Thirteen octaves down it is 0.
    cents = std::min(cents, kMostOctavesUp * kCentsPerOctave);
    // The division rounds towards 0, so the remainder keeps the sign of the cents: -700 is 0
    // octaves and -700 cents.
    const int32_t octaves = std::max(cents / kCentsPerOctave, -13);
    // Needs 64 bits: 16 octaves up is 2 to the power 28, and the table factor below multiplies it
    // by up to 511.
    const int64_t ratio = octaves >= 0 ? int64_t{kSndUnitRatio} << octaves : kSndUnitRatio >> -octaves;
    // Scales 1200 cents to 256 table steps, rounding down: 700 becomes 149 and -700 becomes -150.
    const int32_t step = cents % kCentsPerOctave * 13981 >> 16;
    // A negative step is looked up from an octave below, hence the one further halving. 700 cents
    // give 4096 * 384 >> 8 = 6144, a ratio of 1.5; -700 give 4096 * 342 >> 9 = 2736, about 0.67.
    return static_cast<int32_t>(step >= 0 ? ratio * (256 + kOctaveSteps[step]) >> 8
                                          : ratio * (256 + kOctaveSteps[256 + step]) >> 9);
}

// Ramp, timbre volume and envelope multiply, and two divisions by full volume bring the product
// back to one level. It can be negative, through the timbre volume or tremolo; the lookup at the
// end limits it to 0 first.
int32_t SndVoice::volume() const {
    int32_t level = ramp.whole() * timbreVolume * (envelopeLevel >> 16) / (kSndFullVolume * kSndFullVolume);
    if (!shaping.tremolo.empty()) level = static_cast<int8_t>(shaping.tremolo[tremoloPhase]) * level / kSndFullVolume;
    return through(shaping.volumeCurve, level);
}

// The request counts as a distance from the centre, so a centred request leaves the timbre's own
// pan.
int32_t SndVoice::pan() const {
    return limited(throughSigned(shaping.panCurve, shaping.panScale * (requestedPan - kSndCentre) + timbrePan));
}

// Bend and vibrato reach their whole range 64 above the centre. A bend 32 above it with a range of
// 2 semitones adds 32 * 2 * 100 >> 6 = 100 cents.
int32_t SndVoice::pitch() const {
    int32_t cents =
        pitchOffset +
        ((throughSigned(shaping.bendCurve, bend) - kSndCentre) * shaping.bendRange * kCentsPerSemitone >> 6);
    if (!shaping.vibrato.empty())
        cents += (static_cast<int8_t>(shaping.vibrato[vibratoPhase]) - kSndCentre) * shaping.vibratoDepth >> 6;
    // Both factors are 4.12, so the shift restores that format. The cap lies just under 16 times
    // the normal rate.
    return static_cast<int32_t>(std::min<int64_t>(int64_t{ratioOfCents(cents)} * rateFactor >> 12, UINT16_MAX));
}

int32_t SndVoice::send() const {
    return shaping.effectsLevel * sndengine.bus.masterLevel * sendLevel / (kSndFullVolume * kSndFullVolume);
}

// Negative values, such as errors and the handles of merely held channels, are refused before the
// remainder could become a bad index. Comparing the whole handle tells a later voice on the same
// channel from the one asked for.
SndVoice* iSNDhandletochan(int32_t handle) {
    if (handle < 0) return nullptr;
    SndVoice& voice = sndchannels[handle % kSndChannelCount];
    return voice.state != SndVoiceState::Free && voice.handle == handle ? &voice : nullptr;
}

void iSNDfreechan(int32_t channel) {
    SndVoice& ended = sndchannels[channel];
    if (ended.state == SndVoiceState::Free) abortmessage("iSNDfreechan - CHANNEL %i ALREADY FREE.\n", channel);
    // Must come before the search below, or the ended voice would count as one that still sounds.
    setFree(ended);
    if (ended.group == 0) return;

    const auto inGroup = [&](const SndVoice& voice) { return voice.group == ended.group; };
    if (std::ranges::any_of(sndchannels, [&](const SndVoice& voice) { return inGroup(voice) && sounds(voice); })) {
        if (ended.groupMaster) ended.state = SndVoiceState::HoldingHandle;
        return;
    }
    // The last sounding voice of the group has ended, so a master that only held the handle can go
    // too.
    for (SndVoice& voice : sndchannels) {
        if (inGroup(voice) && voice.state == SndVoiceState::HoldingHandle) setFree(voice);
    }
}

SndPlayOpts iSNDcheckplayopts(SndPlayOpts options) {
    options.key = checkSndRange(options.key, "iSNDcheckplayopts - KEYNUM OF %i OUT OF RANGE 0..127.\n");
    options.velocity = checkSndRange(options.velocity, "iSNDcheckplayopts - VELOCITY OF %i OUT OF RANGE 0..127.\n");
    options.volume = checkSndRange(options.volume, "iSNDcheckplayopts - VOL OF %i OUT OF RANGE 0..127.\n");
    options.bend = checkSndRange(options.bend, "iSNDcheckplayopts - BEND OF %i OUT OF RANGE 0..127.\n");
    options.send = checkSndRange(options.send, "iSNDcheckplayopts - FXLEVEL0 OF %i OUT OF RANGE 0..127.\n");
    // Only one of elevation and pan is checked, and azimuth not at all.
    if (options.placedIn3d) {
        options.elevation = checkSndRange(
            options.elevation, "iSNDcheckplayopts - ELEVATION OF %i OUT OF RANGE -16384..16383.\n", -16384, 16383);
    } else {
        options.pan = checkSndRange(options.pan, "iSNDcheckplayopts - PAN OF %i OUT OF RANGE 0..127.\n");
    }
    return options;
}

int32_t iSNDplaytaggedtimbre(const SndTimbre& timbre, const SndPlayOpts& options, int32_t sharedPitchOffset) {
    // Drawn before a channel is sought, so a play that finds none has still used a random number.
    // Moving a draw in this function changes the sequence for later ones.
    const int32_t timbrePan = limited(scattered(timbre.pan, timbre.panSpread));
    SndVoice* const found =
        iSNDallocchan(static_cast<uint32_t>(timbre.channelMask), timbre.channelsPerVoice, timbre.priority);
    if (!found) return kSndNoneFree;

    SndVoice& voice = *found;
    // SNDbankremovepat finds the voices it must stop by these two numbers.
    voice.bank = options.bank;
    voice.patch = options.patch;
    voice.shaping = timbre.shaping;
    voice.ramp.set(options.volume);
    voice.timbrePan = timbrePan;
    voice.requestedPan = options.pan;
    voice.bend = options.bend;
    voice.rateFactor = options.rateFactor;
    voice.sendLevel = options.send;
    const int32_t transposition = (options.key - static_cast<int16_t>(timbre.rootKey)) * kCentsPerSemitone;
    voice.pitchOffset =
        static_cast<int16_t>(scattered(timbre.tuning, timbre.pitchSpread) + transposition + sharedPitchOffset);
    voice.timbreVolume =
        std::clamp(scattered(timbre.volume, timbre.volumeSpread), -128, 127) * options.velocity / kSndFullVolume;
    // Must be set before the first segment is entered, since its step is worked out from the
    // present level.
    voice.envelopeLevel = limited(timbre.initialLevel) << 16;
    enterSegment(voice, 0);
    voice.tremoloPhase = startPhase(timbre.tremoloLength, timbre.tremoloRandomPhase);
    voice.vibratoPhase = startPhase(timbre.vibratoLength, timbre.vibratoRandomPhase);

    const VoicePlacement placement{!options.placedIn3d, voice.pan(), options.azimuth, options.elevation};
    const int32_t result =
        iSNDplatformplay(channelOf(voice), timbre.sample, placement, voice.volume(), voice.pitch(), voice.send());
    if (result < 0) setFree(voice);
    return result < 0 ? result : voice.handle;
}

int32_t iSNDplaytaggedpatch(const SndPatch& patch, SndPlayOpts options) {
    options.velocity = checkSndRange(options.velocity, "iSNDplaytaggedpatch - VELOCITY OF %i OUT OF RANGE.\n");
    options.key = checkSndRange(options.key, "iSNDplaytaggedpatch - KEYNUM OF %i OUT OF RANGE.\n");
    options.volume = checkSndRange(options.volume, "iSNDplaytaggedtimbre - VOLUME OF %i OUT OF RANGE.\n");
    options.pan = checkSndRange(options.pan, "iSNDplaytaggedtimbre - PAN OF %i OUT OF RANGE.\n");
    options.send = checkSndRange(options.send, "iSNDplaytaggedpatch - FXLEVEL0 OF %i OUT OF RANGE.\n");
    options.bend = checkSndRange(options.bend, "iSNDplaytaggedpatch - PITCH BEND OF %i OUT OF RANGE.\n");

    // Every play takes an id, whether or not it starts more than one voice.
    const int32_t group = unusedGroup();
    std::bitset<kSndChannelCount> started;
    int32_t sharedPitchOffset = 0;
    int32_t handle = kSndNoneFree;
    for (const SndTimbre& timbre : patch) {
        // Drawn even for a timbre that does not answer, and it stays in force for the following
        // timbres until another one draws anew.
        if (timbre.sharedPitchSpread) sharedPitchOffset = sndRandomSpread(*timbre.sharedPitchSpread);
        if (!answersTo(timbre, options)) continue;
        handle = iSNDplaytaggedtimbre(timbre, options, sharedPitchOffset);
        if (handle < 0) break;
        started.set(handle % kSndChannelCount);
    }

    const bool grouped = started.count() > 1;
    for (SndVoice& voice : sndchannels) {
        if (!started[channelOf(voice)]) continue;
        // A play succeeds as a whole or not at all: one failed timbre stops the voices already
        // started. They have no group yet, so each needs its own stop.
        if (handle < 0) {
            SNDstop(voice.handle);
        } else {
            voice.group = grouped ? group : 0;
            // The last voice started becomes the master, because its handle is the one returned.
            voice.groupMaster = grouped && voice.handle == handle;
        }
    }
    return handle;
}

void iSNDstopall() {
    for (const SndVoice& voice : sndchannels) SNDstop(voice.handle);
}

// Each voice is tested just before its tick, as the tick of an earlier one may have stopped its
// whole group.
void tickSndChannels() {
    for (SndVoice& voice : sndchannels) {
        if (sounds(voice)) tick(voice);
    }
}

int32_t SNDplay(const SndPlayOpts& options) {
    return whileSoundRuns([&] { return iSNDplay(options); });
}

int32_t SNDstop(int32_t handle) {
    return steer(handle, [](SndVoice& voice) { iSNDstop(channelOf(voice)); });
}

// A stale or negative handle counts as done. The handle that a grouped play returned is done only
// when the last voice of the group has ended.
int32_t SNDdone(int32_t handle) {
    return whileSoundRuns([&] { return iSNDhandletochan(handle) ? 0 : 1; });
}

int32_t SNDvol(int32_t handle, int32_t volume) {
    volume = checkSndRange(volume, "SNDvol - vol OF %i IS OUT OR RANGE.\n");
    // Every voice of a group is set and ramped alike, so each voice's own ramp stands for the addressed voice's.
    return steer(handle, [&](SndVoice& voice) {
        if (voice.ramp.value == volume << 16) return;
        voice.ramp.set(volume);
        iSNDvol(channelOf(voice), voice.volume());
    });
}

int32_t SNDautovol(int32_t handle, int32_t ticks, int32_t target) {
    // The lower limit admits kSndFadeAndStop, with which the voice ends at the bottom of its fade
    // instead of playing on silently.
    target = checkSndRange(target, "SNDautovol - targetvol OF %i OUT OF RANGE.\n", kSndFadeAndStop);
    return steer(handle, [&](SndVoice& voice) { voice.ramp.start(ticks, target); });
}

int32_t SNDpitchbend(int32_t handle, int32_t bend) {
    bend = checkSndRange(bend, "SNDpitchbend - BEND OF %i OUT OR RANGE. VALID RANGE IS 0..127.\n");
    return steer(handle, [&](SndVoice& voice) {
        if (voice.bend == bend || voice.shaping.bendRange == 0) return;
        voice.bend = bend;
        iSNDplatformpitch(channelOf(voice), voice.pitch());
    });
}

int32_t SNDpan(int32_t handle, int32_t pan) {
    pan = checkSndRange(pan, "SNDpan - pan OF %i OUT OF RANGE.\n");
    return steer(handle, [&](SndVoice& voice) {
        if (std::exchange(voice.requestedPan, pan) != pan) iSNDpan(channelOf(voice), voice.pan());
    });
}

// Jumps only forwards: a voice already in its release segment or beyond is left alone, so a second
// release does not start the segment again.
int32_t SNDrelease(int32_t handle) {
    return steer(handle, [](SndVoice& voice) {
        const int32_t release = voice.shaping.releaseSegment;
        // A release segment past the envelope's end has nothing to jump to, and ends the sound like none at all.
        if (release < 0 || release >= segmentCount(voice)) {
            iSNDstop(channelOf(voice));
        } else if (release > voice.segment && !enterSegment(voice, release)) {
            abortmessage("SNDrelease - ENVELOPE IS MALFORMED, ENCOUNTERED A DURATION OF 0.\n");
        }
    });
}

// The azimuth wraps at 16 bits, so -1 becomes 65535, while the elevation stops at its limits
// without a report.
int32_t SND3dpos(int32_t handle, int32_t azimuth, int32_t elevation) {
    return steer(handle, [&](SndVoice& voice) {
        iSNDplatform3dpos(channelOf(voice), static_cast<uint16_t>(azimuth), std::clamp(elevation, -16384, 16383));
    });
}

int32_t SNDfxlevel(int32_t handle, int32_t bus, int32_t level) {
    if (!sndengine.initialised) return kSndNotStarted;
    // Bus 0 is the only one accepted without a report; the result is not used, and the level is
    // set either way.
    checkSndRange(bus, "SNDfxlevel - BUS OF %i OUT OF RANGE.\n", 0, 0);
    level = checkSndRange(level, "SNDfxlevel - LEVEL OF %i OUT OF RANGE.\n");
    return steer(handle, [&](SndVoice& voice) {
        voice.sendLevel = level;
        iSNDfxsetlevel(channelOf(voice), voice.send());
    });
}
