/*
 * Plays stored note sequences through the sound engine: a registered sequence fills a slot, a play
 * of it takes a track, and a note is recorded together with the voice that sounds it. A server
 * client, called a hundred times a second, ticks the tracks; a tick performs the events that have
 * come due, which start, steer or release voices. The public calls look up a track by its handle
 * and work on the same shared state. SNDmidiinit has to come first, then SNDseqadd, then
 * SNDseqplayPVB, and a sequence can be removed only while no track plays it.
 */
#include "lib/cmn/snd/sequencer.h"

#include <algorithm>

#include "lib/cmn/snd/channels.h"

namespace {

// A play's handle modulo this count is its track's index, so the bases of handles have to be
// multiples of it.
constexpr int32_t kTrackCount = 32;
// Slot 0 has the handle 0x100 and slot 2 has 0x300, which leaves 0 free to mean no sequence.
constexpr int32_t kSequenceHandleStep = 0x100;
constexpr int32_t kLoopNotCounting = 127;        // from here up the count is loaded again at the loop's end
constexpr int32_t kMostEventsInATick = 1 << 16;  // more can only be an endless loop without a wait

struct SndSequence {
    int32_t bank = kSndNoBank;
    int32_t percussionBank = -1;
    ByteSpan events;
};

struct SndMidiChannel {
    int32_t pan = kSndCentre;
    int32_t volume = kSndFullVolume;
    int32_t bend = kSndCentre;
    int32_t program = 255;
};

// An idle track has handle -1 and sequence -1, and stopping a track puts all these defaults back.
// Notes refer to a track by its address, so tracks must not move within the sequencer.
struct SndSeqTrack {
    int32_t handle = -1;
    int32_t sequence = -1;
    bool paused = false;
    size_t cursor = 0;
    std::optional<size_t> loopStart;
    int32_t loopCount = 255;
    // The first tick counts this down to 0 and so performs the first event at once.
    int32_t wait = 1;
    SndRamp volume;
    int32_t pan = kSndCentre;
    int32_t bend = kSndCentre;
    std::array<SndMidiChannel, 16> channels;
};

// An entry is free as soon as its voice has ended, by whatever means, so nothing has to clear it.
// The key is the one in the event, even for percussion, because the note's end is matched against
// it.
struct SndSeqNote {
    const SndSeqTrack* track = nullptr;
    int32_t channel = 0;
    int32_t key = 0;
    int32_t voice = -1;
};

struct Sequencer {
    std::array<std::optional<SndSequence>, 32> sequences;
    std::array<SndSeqTrack, kTrackCount> tracks;
    std::array<SndSeqNote, 32> notes;
    int32_t playCounter = 0;
};

Sequencer sequencer;

// The defaults spell an end of track, which is what nextEvent returns when it cannot read a whole
// event.
struct MidiEvent {
    int32_t wait = 0;
    MidiStatus status = MidiStatus::Meta;
    int32_t channel = 0;
    int32_t first = kMidiEndOfTrack;
    int32_t second = 0;
    size_t end = 0;

    bool endsTrack() const { return status == MidiStatus::Meta && first == kMidiEndOfTrack; }
};

// Data that is cut short ends the track.
MidiEvent nextEvent(const SndSeqTrack& track) {
    using enum MidiStatus;
    // The bytes 04 93 3C 40 give a wait of 4, a NoteOn on channel 3, key 60 and velocity 64, with
    // the end four bytes on. The cursor itself is left to perform.
    ByteReader in = ByteReader(sequencer.sequences[track.sequence]->events).at(track.cursor);
    MidiEvent event{.wait = in.u8()};
    const uint8_t status = in.u8();
    event.status = static_cast<MidiStatus>(status & 0xF0);
    event.channel = status & 0x0F;
    event.first = in.u8();
    // Every other status has a single data byte. One that the enum does not name is read the same
    // way, and perform then passes over it.
    if (event.status == NoteOff || event.status == NoteOn || event.status == Controller || event.status == Bend)
        event.second = in.u8();
    event.end = in.position();
    return in.ok() ? event : MidiEvent{};
}

int32_t limited(int32_t level) {
    return std::clamp(level, 0, kSndFullVolume);
}

// clang-format off
int32_t volumeOf(const SndSeqTrack& track, int32_t channel) { return limited(track.channels[channel].volume * track.volume.whole() / kSndFullVolume); }
// Both pans count as offsets from the centre, so a channel at the centre gives the track's own
// pan, and a sum beyond either end is held at that end. Bends combine in the same way.
int32_t panOf(const SndSeqTrack& track, int32_t channel) { return limited(track.channels[channel].pan + track.pan - kSndCentre); }
int32_t bendOf(const SndSeqTrack& track, int32_t channel) { return limited(track.channels[channel].bend + track.bend - kSndCentre); }
// clang-format on

bool isSilent(const SndSeqNote& note) {
    return !iSNDhandletochan(note.voice);
}

// Skips entries whose voice has ended, since they keep their old track until another note takes
// them.
template <typename Action>
void forEachNote(const SndSeqTrack& track, Action action) {
    for (SndSeqNote& note : sequencer.notes) {
        if (note.track == &track && !isSilent(note)) action(note);
    }
}

void applyVolumes(const SndSeqTrack& track) {
    forEachNote(track, [&](const SndSeqNote& note) { SNDvol(note.voice, volumeOf(track, note.channel)); });
}

void stopNotes(const SndSeqTrack& track) {
    forEachNote(track, [](const SndSeqNote& note) { SNDstop(note.voice); });
}

bool iSNDseqnotesdone(const SndSeqTrack& track) {
    return std::ranges::all_of(sequencer.notes,
                               [&](const SndSeqNote& note) { return note.track != &track || isSilent(note); });
}

// Gives the handle of the sequence that was playing. An idle track's sequence is -1, so stopping
// it gives 0 and does no harm to a sweep over all tracks.
int32_t iSNDseqstoptrack(SndSeqTrack& track) {
    stopNotes(track);
    return (std::exchange(track, {}).sequence + 1) * kSequenceHandleStep;
}

void noteOn(const SndSeqTrack& track, const MidiEvent& event) {
    const auto note = std::ranges::find_if(sequencer.notes, isSilent);
    // All tracks share the 32 entries, so a note that finds none free is dropped.
    if (note == sequencer.notes.end()) return;
    const SndSequence& sequence = *sequencer.sequences[track.sequence];
    // On the percussion channel the key chooses the patch: key 36 plays patch 36 of the percussion
    // bank at the middle key. Without such a bank the channel plays like the others.
    const bool drum = event.channel == kMidiPercussionChannel && sequence.percussionBank >= 0;
    const int32_t voice = iSNDplay({.patch = drum ? event.first : track.channels[event.channel].program,
                                    .bank = drum ? sequence.percussionBank : sequence.bank,
                                    .key = drum ? kSndMiddleKey : limited(event.first),
                                    .velocity = limited(event.second),
                                    .pan = panOf(track, event.channel),
                                    .volume = volumeOf(track, event.channel),
                                    .bend = bendOf(track, event.channel)});
    *note = {&track, event.channel, event.first, voice};
}

// The entry stays in use while the released voice dies away, so volume, pan and bend still reach
// it and the track waits for it before it ends.
void noteOff(const SndSeqTrack& track, const MidiEvent& event) {
    const auto note = std::ranges::find_if(sequencer.notes, [&](const SndSeqNote& each) {
        return each.track == &track && each.channel == event.channel && each.key == event.first && !isSilent(each);
    });
    if (note == sequencer.notes.end()) return;
    SNDrelease(note->voice);
    note->key = -1;  // so that the next note of this key is released in its turn
}

// False when there is no loop to go back to.
bool endLoop(SndSeqTrack& track, int32_t repeats) {
    // With 2 repeats the first pass loads 2 and leaves 1, the second leaves 0, and the third goes
    // on past the loop, so the body sounds three times. A count of 128 drops to 127, is loaded
    // again at the next pass and so loops for ever.
    if (track.loopCount >= kLoopNotCounting) track.loopCount = repeats;
    if (track.loopCount == 0) return true;
    --track.loopCount;
    track.cursor = track.loopStart.value_or(0);
    return track.loopStart.has_value();
}

// False when the track cannot go on.
bool control(SndSeqTrack& track, const MidiEvent& event) {
    switch (static_cast<MidiController>(event.first)) {
        case MidiController::Volume:
            track.channels[event.channel].volume = event.second;
            applyVolumes(track);
            break;
        case MidiController::Pan:
            track.channels[event.channel].pan = event.second;
            forEachNote(track, [&](const SndSeqNote& note) { SNDpan(note.voice, panOf(track, note.channel)); });
            break;
        // perform has already moved the cursor past this event, so the loop goes back to the event
        // after it.
        case MidiController::LoopStart: track.loopStart = track.cursor; break;
        case MidiController::LoopEnd: return endLoop(track, event.second);
    }
    return true;
}

bool perform(SndSeqTrack& track, const MidiEvent& event) {
    // Both are set before the event is acted on, because a loop's end then overwrites the cursor,
    // while its wait still applies before the loop's first event.
    track.cursor = event.end;
    track.wait = event.wait;
    switch (event.status) {
        case MidiStatus::NoteOn: noteOn(track, event); break;
        case MidiStatus::NoteOff: noteOff(track, event); break;
        case MidiStatus::Controller: return control(track, event);
        case MidiStatus::Program: track.channels[event.channel].program = event.first; break;
        case MidiStatus::Bend:
            // The second byte carries the bend; of the first only the top bit counts, so 0x85 and
            // 64 give 65.
            track.channels[event.channel].bend = event.second + (event.first >> 7);
            forEachNote(track, [&](const SndSeqNote& note) { SNDpitchbend(note.voice, bendOf(track, note.channel)); });
            break;
        case MidiStatus::Meta: break;
    }
    return true;
}

// False when the track has ended.
bool tick(SndSeqTrack& track) {
    if (track.volume.advance()) {
        // Only a fade to kSndFadeAndStop takes the level below zero, and reaching it ends the
        // track.
        if (track.volume.value < 0) return false;
        applyVolumes(track);
    }
    track.wait = std::max(track.wait - 1, 0);
    // Looked at even while a wait is running, so a wait before the end of the track is not sat
    // out: the track ends once its last note is silent. Until then it stays alive, and its fades
    // go on.
    if (nextEvent(track).endsTrack()) return !iSNDseqnotesdone(track);
    // Events with a wait of 0 belong to the same tick, so the loop runs until one asks for a wait.
    for (int32_t count = 0; track.wait == 0; ++count) {
        const MidiEvent event = nextEvent(track);
        if (event.endsTrack()) return !iSNDseqnotesdone(track);
        if (count == kMostEventsInATick || !perform(track, event)) return false;
    }
    return true;
}

void iSNDseqserve() {
    for (SndSeqTrack& track : sequencer.tracks) {
        // A paused track is not ticked, which freezes its wait, its cursor and any fade where they
        // are.
        if (track.handle >= 0 && !track.paused && !tick(track)) iSNDseqstoptrack(track);
    }
}

template <typename Work>
int32_t withSequencer(const char* caller, Work work) {
    return whileSoundRuns([&] {
        // The exit function doubles as the mark that the module is initialized.
        if (!sndengine.midiExit) abortmessage("%s - MIDI MODULE NOT INITIALIZED.\n", caller);
        return work();
    });
}

// Play 69 looks in track 5 and must equal the handle there, so a handle from an earlier play of
// that track finds nothing. Negative numbers are ruled out first, as they would give a negative
// index.
SndSeqTrack* iSNDseqtrack(int32_t play) {
    return play >= 0 && sequencer.tracks[play % kTrackCount].handle == play ? &sequencer.tracks[play % kTrackCount]
                                                                            : nullptr;
}

template <typename Work>
int32_t withTrack(const char* caller, int32_t play, Work work) {
    return withSequencer(caller, [&] { return iSNDseqtrack(play) ? work(*iSNDseqtrack(play)) : kSndBadHandle; });
}

int32_t statusOf(const SndSeqTrack& track) {
    // A pause hides a fade under way, which shows again after the track is resumed.
    return track.paused ? kSndSeqPaused : track.volume.step != 0 ? kSndSeqFading : kSndSeqPlaying;
}

// 0x300 gives slot 2, while 0x301, 0 and the handle of an empty slot give nothing.
std::optional<int32_t> slotOf(int32_t sequence) {
    const int32_t slot = sequence / kSequenceHandleStep - 1;
    const bool valid = sequence % kSequenceHandleStep == 0 && slot >= 0 && slot < std::ssize(sequencer.sequences);
    return valid && sequencer.sequences[slot] ? std::optional(slot) : std::nullopt;
}

struct SequenceEvents {
    ByteSpan events;
    bool sound = true;  // the header was taken without a report
};

// A header that is not understood is reported, and its data is played as it is found.
SequenceEvents eventsOf(ByteSpan data, SndReport report) {
    if (ByteReader in(data); in.matches(kSndSequenceMagic)) return {in.rest()};
    ByteReader in(data);
    if (!in.matches("MD")) {
        sndComplain(report, "SNDseqadd - INCORRECT MIDI FILE ID.\n");
        return {data, false};
    }
    // The version byte and five more bytes separate the two-letter mark from the events.
    const int32_t version = in.u8();
    if (version != 0) sndComplain(report, "SNDseqadd - UNSUPPORTED MIDI FILE VERSION %i.\n", version);
    in.skip(5);
    return {in.rest(), version == 0};
}

}  // namespace

int32_t SNDmidiinit() {
    return whileSoundRuns([] {
        if (sndengine.midiExit) {
            abortmessage("SNDmidiinit - MIDI MODULE ALREADY INITIALIZED.\n");
            // Its tracks stop first, so that none of their voices is left playing with nobody to end it.
            SNDmidiexit();
        }
        // Puts the play counter back too, so handles start over from the beginning.
        sequencer = {};
        iSNDserveradd100hzclient(iSNDseqserve);
        sndengine.midiExit = SNDmidiexit;
        return 0;
    });
}

int32_t SNDmidiexit() {
    return whileSoundRuns([] {
        if (!sndengine.midiExit) return 0;
        // Has to come before midiExit is cleared, since withSequencer takes a null one for an
        // uninitialized module. These calls nest inside whileSoundRuns, which must allow that.
        SNDmidistopall();
        iSNDserverremove100hzclient(iSNDseqserve);
        sndengine.midiExit = nullptr;
        return 0;
    });
}

int32_t SNDmidistopall() {
    return withSequencer(__func__, [] {
        std::ranges::for_each(sequencer.tracks, iSNDseqstoptrack);
        return 0;
    });
}

int32_t SNDseqadd(int32_t bank, int32_t percussionBank, ByteSpan data) {
    return withSequencer(__func__, [&] {
        if (!iSNDcheckbank(bank)) abortmessage("SNDseqadd - INVALID BANK HANDLE.\n");
        const auto slot = std::ranges::find_if(sequencer.sequences, [](const auto& each) { return !each; });
        if (slot == sequencer.sequences.end()) return kSndListFull;
        *slot = SndSequence{bank, percussionBank, eventsOf(data, SndReport::Made).events};
        return static_cast<int32_t>(slot - sequencer.sequences.begin() + 1) * kSequenceHandleStep;
    });
}

bool isSndSequenceData(ByteSpan data) {
    return eventsOf(data, SndReport::Quiet).sound;
}

int32_t SNDseqremove(int32_t sequence) {
    return withSequencer(__func__, [&] {
        const auto slot = slotOf(sequence);
        if (!slot) return kSndBadHandle;
        // A playing track reads its events through the slot at every tick, so the slot must not be
        // emptied under it. Idle tracks hold -1 and match no slot.
        if (std::ranges::count(sequencer.tracks, *slot, &SndSeqTrack::sequence) > 0) return kSndFailed;
        sequencer.sequences[*slot].reset();
        return 0;
    });
}

int32_t SNDseqplayPVB(int32_t sequence, int32_t pan, int32_t volume, int32_t bend) {
    return withSequencer(__func__, [&] {
        const auto slot = slotOf(sequence);
        if (!slot) return kSndBadHandle;
        SndSeqTrack started{.sequence = *slot, .pan = checkSndRange(pan, "SNDseqplayPVB - PAN OF %i INVALID.\n")};
        started.volume.set(checkSndRange(volume, "SNDseqplayPVB - VOL OF %i INVALID.\n"));
        started.bend = checkSndRange(bend, "SNDseqplayPVB - BEND OF %i INVALID.\n");
        const int32_t base = nextSndHandleBase(sequencer.playCounter, kTrackCount);
        const auto track = std::ranges::find(sequencer.tracks, -1, &SndSeqTrack::handle);
        if (track == sequencer.tracks.end()) return kSndNoneFree;
        *track = started;
        // The handle is set last and makes the track visible to the server. A base of 64 on track
        // 5 gives 69.
        return track->handle = base | static_cast<int32_t>(track - sequencer.tracks.begin());
    });
}

int32_t SNDseqstop(int32_t play) {
    return withTrack(__func__, play, iSNDseqstoptrack);
}

int32_t SNDseqstatus(int32_t play) {
    return withSequencer(__func__, [&] {
        if (const SndSeqTrack* track = iSNDseqtrack(play)) return statusOf(*track);
        // A handle that was once given out but has no track now belongs to a finished play. With
        // the counter at 96, play 69 has base 64 and is stopped, while 133 has base 128 and is
        // bad.
        return play < 0 || play - play % kTrackCount > sequencer.playCounter ? kSndBadHandle : kSndSeqStopped;
    });
}

int32_t SNDseqvol(int32_t play, int32_t volume) {
    volume = checkSndRange(volume, "SNDseqvol - VOLUME OF %i OUT OF RANGE.\n");
    return withTrack(__func__, play, [&](SndSeqTrack& track) {
        // Ends a fade in any case, even where the call then fails because the track is paused. A
        // paused track accepts only the volume it already has.
        track.volume.step = 0;
        if (track.volume.value == volume << 16) return 0;
        if (track.paused) return kSndFailed;
        track.volume.set(volume);
        applyVolumes(track);
        return 0;
    });
}

int32_t SNDseqgetvol(int32_t play) {
    return withTrack(__func__, play, [](const SndSeqTrack& track) { return track.volume.whole(); });
}

int32_t SNDseqautovol(int32_t play, int32_t ticks, int32_t target) {
    target = checkSndRange(target, "SNDseqautovol - TARGETVOL OF %i OUT OF RANGE.\n", kSndFadeAndStop);
    return withTrack(__func__, play, [&](SndSeqTrack& track) {
        // On a paused track the request is ignored, yet still answered with 0.
        if (!track.paused) track.volume.start(ticks, target);
        return 0;
    });
}

int32_t SNDseqpause(int32_t play) {
    return withTrack(__func__, play, [](SndSeqTrack& track) {
        track.paused = true;
        stopNotes(track);
        return statusOf(track);
    });
}

int32_t SNDseqresume(int32_t play) {
    return withTrack(__func__, play, [](SndSeqTrack& track) {
        // Events go on from the cursor with what was left of the wait.
        track.paused = false;
        return statusOf(track);
    });
}
