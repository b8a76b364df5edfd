/*
 * Feeds a voice from a queue of packets whose data stays the caller's. `SNDPKTPLAY_submit` appends
 * to the queue, the voice's feed takes packets from the front through `iSNDpktnextpacket`, and a
 * packet is released when the next one is asked for, or on a purge or stop. A player is created,
 * started and only then given packets; starting it again empties it. The players sit in one table
 * under the audio lock, which may be taken again by calls nested inside one another. Stream
 * headers are also read here, and their data rates worked out.
 */
#include "lib/cmn/snd/packet_player.h"

#include <algorithm>

#include "lib/cmn/snd/channels.h"

namespace {

struct QueuedPacket {
    int32_t id = 0;
    SamplePacket packet;
};

struct SndPacketPlayer {
    // One more than the queue may hold; see `spaceOf`.
    size_t capacity = 0;
    SndPacketCallbacks callbacks;
    // The handle of the running voice, or -1, which is how the rest of the code knows that the
    // player is not started.
    int32_t voice = -1;
    int32_t nextId = 0;
    std::vector<QueuedPacket> queue;
    // The data last handed to the mixer. It has left the queue but is still being read, so it is
    // not released yet.
    std::optional<ByteSpan> playing;
    // Rises by a whole packet as the mixer takes it, and falls as the mixer reports frames played.
    int32_t framesInMixer = 0;
};

// A player's number is its index here, and an empty entry is a free one.
std::array<std::optional<SndPacketPlayer>, 32> players;

void releasePlaying(int32_t number) {
    SndPacketPlayer& player = *players[number];
    // `playing` is emptied before the callback runs, so the same data cannot be released twice,
    // even if the callback comes back into the player.
    if (player.playing) player.callbacks.release(number, *std::exchange(player.playing, std::nullopt));
}

std::optional<SamplePacket> iSNDpktnextpacket(int32_t number) {
    // Comes before the look at the queue: the last packet goes back even when nothing follows it,
    // and a packet submitted from within the release callback can be taken in this same call.
    releasePlaying(number);
    SndPacketPlayer& player = *players[number];
    if (player.queue.empty()) return std::nullopt;
    const SamplePacket packet = player.queue.front().packet;
    player.queue.erase(player.queue.begin());
    player.playing = packet.data;
    player.framesInMixer += packet.frames;
    return packet;
}

void iSNDpktplayed(int32_t number, int32_t frames) {
    // Lowered before the callback, so that a count of outstanding frames asked for there already
    // leaves these out.
    players[number]->framesInMixer -= frames;
    players[number]->callbacks.consumed(number, frames);
}

// Runs `work` under the audio lock on an existing player. The range test has to come before the
// table is indexed; a number outside it, or of a free entry, gives `kSndBadHandle`.
template <typename Work>
int32_t withPlayer(int32_t number, Work work) {
    return whileSoundRuns([&] {
        return number >= 0 && number < std::ssize(players) && players[number] ? work(*players[number]) : kSndBadHandle;
    });
}

template <typename Work>
int32_t withStartedPlayer(const char* caller, int32_t number, Work work) {
    return withPlayer(number, [&](SndPacketPlayer& player) {
        if (player.voice < 0) abortmessage("%s - DO NOT CALL BEFORE SNDPKTPLAY_start.\n", caller);
        return work(player);
    });
}

int32_t spaceOf(const SndPacketPlayer& player) {
    // A capacity of 8 with 3 packets queued leaves 4. The unsigned subtraction cannot wrap, as the
    // capacity is at least 1 and `SNDPKTPLAY_submit` stops at a space of 0. A capacity of 1
    // therefore takes no packet at all.
    return static_cast<int32_t>(player.capacity - player.queue.size()) - 1;
}

}  // namespace

std::optional<SndStreamHeader> iSNDpatchtohdr(ByteSpan patch) {
    const auto timbres = readSndPatch(patch, 0, SndPatchUse::StreamHeader);
    if (!timbres) return std::nullopt;
    // There is always a first timbre, since the end tag of a patch closes one too. Any further
    // timbres are ignored.
    const SndTimbre& timbre = timbres->front();
    return SndStreamHeader{timbre.sample.description.format,
                           {timbre.channelMask, timbre.priority, timbre.shaping.effectsLevel, timbre.shaping.bendRange,
                            timbre.sample.quality},
                           timbre.sample.description.frames};
}

bool isSndStreamHeader(ByteSpan patch) {
    const auto timbres = readSndPatch(patch, 0, SndPatchUse::StreamHeader, SndReport::Quiet);
    if (!timbres || timbres->empty()) return false;
    // The formats that the platform and the mixer refuse, with a report, as the voice starts.
    const SampleFormat& format = timbres->front().sample.description.format;
    const bool channelsFit = format.channels == 1 || (format.channels == 2 && format.coding != SampleCoding::Speech);
    return channelsFit && format.coding != SampleCoding::Unplayable;
}

int32_t iSNDplatformcalcdatarate(const SampleFormat& format) {
    // Takes the bytes that 256 frames of one channel fill, so that codings with a fraction of a
    // byte to a frame stay in whole numbers. 16-bit stereo at 22050 gives 512 * 22050 * 2 / 256 =
    // 88200, and mono ADPCM at that rate 11714, rounded down. The 64-bit factor comes first, so
    // the product is worked out in 64 bits.
    const auto at = [&](int64_t bytesFor256) {
        return static_cast<int32_t>(bytesFor256 * format.rate * format.channels >> 8);
    };
    switch (format.coding) {
        case SampleCoding::Pcm16: return at(512);
        case SampleCoding::Pcm8: return at(256);
        case SampleCoding::Adpcm: return at(136);
        case SampleCoding::Speech: return at(51);
        case SampleCoding::Unplayable: break;
    }
    abortmessage("iSNDplatformcalcdatarate - UNRECOGNIZED SAMPLE REPRESENTATION %i.\n", format.coding);
    return 0;
}

int32_t SNDPKTPLAY_create(int32_t capacity, const SndPacketCallbacks& callbacks) {
    return whileSoundRuns([&] {
        const auto slot = std::ranges::find_if(players, [](const auto& player) { return !player; });
        if (slot == players.end()) return kSndNoneFree;
        *slot = SndPacketPlayer{.capacity = static_cast<size_t>(std::max(capacity, 1)), .callbacks = callbacks};
        return static_cast<int32_t>(slot - players.begin());
    });
}

int32_t SNDPKTPLAY_destroy(int32_t number) {
    return withPlayer(number, [&](SndPacketPlayer& player) {
        // Stopping hands back the queued packets and the one being played, which a bare reset
        // would drop without a release. After the reset `player` refers to nothing and must not be
        // used.
        if (player.voice >= 0) SNDPKTPLAY_stop(number);
        players[number].reset();
        return 0;
    });
}

int32_t SNDPKTPLAY_start(int32_t number, const SampleFormat& format, const SndStreamVoice& voice,
                         const SndPlayOpts& options) {
    return withPlayer(number, [&](SndPacketPlayer& player) {
        SndPlayOpts checked = iSNDcheckplayopts(options);
        // Tested before the running voice is stopped, so a refused format leaves the earlier
        // stream playing.
        if (format.coding == SampleCoding::Unplayable) {
            abortmessage("iSNDplatformpacketplay - UNSUPPORTED SAMPLE REPRESENTATION.\n");
            return kSndUnplayable;
        }
        // Started over a running voice, that voice would sound on and its packets would never be handed back.
        if (player.voice >= 0) SNDPKTPLAY_stop(number);
        // Only the capacity and the callbacks outlive a start; packet ids count from 0 again.
        player = {.capacity = player.capacity, .callbacks = player.callbacks};

        const SampleDescription fed{
            .format = format, .playType = SndPlayType::Packets, .feed = {iSNDpktnextpacket, iSNDpktplayed, number}};
        // The release segment is the one it holds for ever, so that a release leaves the stream playing. The
        // stream's own quality is the one it plays at.
        const SndTimbre timbre{
            .channelMask = voice.channelMask,
            .priority = voice.priority,
            .shaping = {.releaseSegment = 0, .bendRange = voice.bendRange, .effectsLevel = voice.effectsLevel},
            .sample = {.description = fed, .quality = voice.quality}};
        const int32_t handle = iSNDplaytaggedtimbre(timbre,
                                                    {.pan = checked.pan,
                                                     .volume = checked.volume,
                                                     .bend = checked.bend,
                                                     .send = checked.send,
                                                     .rateFactor = checked.rateFactor},
                                                    0);
        // Any negative result is kept as -1, so the player counts as not started, while the caller
        // gets the error code itself.
        player.voice = std::max(handle, -1);
        return handle;
    });
}

int32_t SNDPKTPLAY_stop(int32_t number) {
    return withStartedPlayer(__func__, number, [&](SndPacketPlayer& player) {
        // The voice goes first, because the owner may reuse a packet's memory as soon as it is
        // released.
        SNDstop(player.voice);
        // Has to run before `voice` becomes -1, as a purge needs a started player. Ids count up
        // from 0, so this range takes in the whole queue; the packet already with the mixer is not
        // in it and is released separately.
        if (player.voice >= 0) SNDPKTPLAY_purge(number, 0, INT32_MAX);
        releasePlaying(number);
        player.voice = -1;
        player.framesInMixer = 0;
        return 0;
    });
}

int32_t SNDPKTPLAY_submit(int32_t number, const SamplePacket& packet) {
    return withPlayer(number, [&](SndPacketPlayer& player) {
        if (player.voice < 0) abortmessage("SNDPKTPLAY_submit - DO NOT SUBMIT PACKETS BEFORE STARTING.\n");
        // A packet refused here was never taken over, so no release will follow for it.
        if (spaceOf(player) <= 0) return kSndListFull;
        player.queue.push_back({player.nextId, packet});
        return player.nextId++;
    });
}

int32_t SNDPKTPLAY_submitspace(int32_t number) {
    return withStartedPlayer(__func__, number, spaceOf);
}

// Both ids are included, and ids no longer queued are passed over. The packet that the mixer holds
// is left alone.
int32_t SNDPKTPLAY_purge(int32_t number, int32_t firstId, int32_t lastId) {
    return withStartedPlayer(__func__, number, [&](SndPacketPlayer& player) {
        const auto isDropped = [&](const QueuedPacket& queued) { return queued.id >= firstId && queued.id <= lastId; };
        // The release callback must not submit to or purge this player, since the queue is being
        // walked. The entries are erased only after all of them have been handed back.
        for (const QueuedPacket& queued : player.queue) {
            if (isDropped(queued)) player.callbacks.release(number, queued.packet.data);
        }
        std::erase_if(player.queue, isDropped);
        return 0;
    });
}

// With 500 frames left in the mixer and two queued packets of 1000, this gives 2500.
int32_t iSNDpktframesoutstanding(int32_t number) {
    return withStartedPlayer("SNDPKTPLAY_framesoutstanding", number, [](const SndPacketPlayer& player) {
        int32_t frames = player.framesInMixer;
        for (const QueuedPacket& queued : player.queue) frames += queued.packet.frames;
        return frames;
    });
}

int32_t SNDPKTPLAY_hardwareframesoutstanding(int32_t number) {
    return withStartedPlayer(__func__, number, [](const SndPacketPlayer& player) { return player.framesInMixer; });
}
