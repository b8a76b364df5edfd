// A patch as it is played: read once from its tags and checked, with its tables and samples left in the stored bytes.
#pragma once

#include <optional>
#include <vector>

#include "lib/cmn/core/abort_message.h"
#include "lib/cmn/snd/sound.h"
#include "lib/cmn/snd/sound_format.h"

enum class Snd3dMethod : int32_t { Plain = 0, Surround = 1, HardwareWanted = 2, Hardware = 3 };

struct SndSample {
    SampleDescription description;
    int32_t quality = 0;
    Snd3dMethod method = Snd3dMethod::Plain;
    bool hasBufferSlot = false;
    intptr_t hardwareBuffer = 0;
};

// A sample that asks for a buffer of its own on a sound card must have room for that buffer's handle.
inline bool lacksBufferSlot(const SndSample& sample) {
    return sample.method == Snd3dMethod::HardwareWanted && !sample.hasBufferSlot;
}

// What shapes a voice while it plays. Each table may be empty.
struct SndShaping {
    ByteSpan envelope;  // without one, the full level is held for ever
    ByteSpan volumeCurve;
    ByteSpan panCurve;
    ByteSpan bendCurve;
    ByteSpan tremolo;
    ByteSpan vibrato;
    int32_t releaseSegment = -1;
    int32_t vibratoDepth = 0;
    int32_t bendRange = 0;  // semitones
    int32_t panScale = 1;
    int32_t effectsLevel = 0;
};

struct SndTimbre {
    int32_t lowestVelocity = 0;
    int32_t highestVelocity = 127;
    int32_t lowestKey = 0;
    int32_t highestKey = 127;
    int32_t channelMask = -1;
    int32_t priority = 0;
    int32_t rootKey = kSndMiddleKey;
    int32_t channelsPerVoice = 1;
    int32_t pan = kSndCentre;
    int32_t panSpread = 0;
    int32_t volume = kSndFullVolume;
    int32_t volumeSpread = 0;
    int32_t tuning = 0;
    int32_t pitchSpread = 0;
    std::optional<int32_t> sharedPitchSpread;
    int32_t initialLevel = kSndFullVolume;
    int32_t tremoloRandomPhase = 0;
    int32_t vibratoRandomPhase = 0;
    // Entries, as the patch gives them whether or not it gives a table; a random start phase is drawn below these.
    int32_t tremoloLength = 0;
    int32_t vibratoLength = 0;
    SndShaping shaping;
    SndSample sample;
};

using SndPatch = std::vector<SndTimbre>;

// Whether a reader reports the damage it finds, or leaves that to a caller that knows where the bytes came from.
enum class SndReport { Made, Quiet };

template <typename... Args>
void sndComplain(SndReport report, ReportFormat<Args...> format, const Args&... args) {
    if (report == SndReport::Made) abortmessage(format, args...);
}

// A patch of a bank, or the header of a stream, whose damage is reported in that reader's name.
enum class SndPatchUse { Bank, StreamHeader };

// The patch at that offset of `base`, from whose start its samples are counted. Nothing, after a report unless it is
// quiet, when it is damaged.
std::optional<SndPatch> readSndPatch(ByteSpan base, size_t offset, SndPatchUse use = SndPatchUse::Bank,
                                     SndReport report = SndReport::Made);

// Of one to four bytes, sign-extended.
int32_t iSNDreadbigendian(ByteSpan bytes);
