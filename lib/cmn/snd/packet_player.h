// Plays a queue of sample packets on one channel, and hands each back to its owner when it has been played. The
// conventions are those of sound.h; the callbacks run with the audio lock held, mostly on the serve thread.
#pragma once

#include <optional>

#include "lib/cmn/snd/sound.h"

struct SndStreamVoice {
    int32_t channelMask = -1;
    int32_t priority = 0;
    int32_t effectsLevel = 0;
    int32_t bendRange = 0;  // semitones
    int32_t quality = 0;

    bool operator==(const SndStreamVoice&) const = default;
};

struct SndStreamHeader {
    SampleFormat format;
    SndStreamVoice voice;
    int32_t frames = 0;

    bool soundsLike(const SndStreamHeader& other) const { return format == other.format && voice == other.voice; }
};

// Nothing, after a report, when the patch is damaged.
std::optional<SndStreamHeader> iSNDpatchtohdr(ByteSpan patch);
// Without a report: whether the patch is a header that a stream can start a voice with.
bool isSndStreamHeader(ByteSpan patch);
// Bytes a second.
int32_t iSNDplatformcalcdatarate(const SampleFormat& format);

struct SndPacketCallbacks {
    void (*release)(int32_t player, ByteSpan data) = nullptr;
    void (*consumed)(int32_t player, int32_t frames) = nullptr;
};

// Gives the player's number. It can queue one packet fewer than its capacity.
int32_t SNDPKTPLAY_create(int32_t capacity, const SndPacketCallbacks& callbacks);
int32_t SNDPKTPLAY_destroy(int32_t player);
// Gives the voice's handle.
int32_t SNDPKTPLAY_start(int32_t player, const SampleFormat& format, const SndStreamVoice& voice,
                         const SndPlayOpts& options);
int32_t SNDPKTPLAY_stop(int32_t player);
// Gives the packet's id.
int32_t SNDPKTPLAY_submit(int32_t player, const SamplePacket& packet);
int32_t SNDPKTPLAY_submitspace(int32_t player);
int32_t SNDPKTPLAY_purge(int32_t player, int32_t firstId, int32_t lastId);
// The frames that are queued or in the mixer, and the latter alone.
int32_t iSNDpktframesoutstanding(int32_t player);
int32_t SNDPKTPLAY_hardwareframesoutstanding(int32_t player);
