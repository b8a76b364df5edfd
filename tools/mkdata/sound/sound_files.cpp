/*
 * Lays out four kinds of file for the sound engine. Banks and streams share writePatch, which
 * describes a sound by tags, and SampleEncoder, which codes its samples; a bank keeps both in one
 * body behind a table, a stream cuts the samples into chunks. Sequences are sorted by time as
 * events are added and coded when asked for. Where an offset depends on later data, that data
 * gathers in a second ByteWriter, appended at the end.
 */
#include "tools/mkdata/sound/sound_files.h"

#include <cmath>

#include "lib/mix/sample_source.h"

namespace mkdata {
namespace {

constexpr size_t kChunkFrames = 3024;  // whole ADPCM blocks and whole speech frames
constexpr size_t kPcmChunkFrames = 1024;
constexpr int32_t kDecayUnitsPerTick = 1986;

// One interface over all codings. Only the encoder that matches `coding_` is used, and it keeps
// its state between calls, so the pieces of one sound must pass through one object in order.
class SampleEncoder {
public:
    explicit SampleEncoder(const SampleFormat& format) : coding_(format.coding), adpcm_(format.channels) {}

    // Goes before encode for each packet: ADPCM writes its state, and speech writes 1 as long as
    // its encoder has not begun, then 0. PCM needs nothing.
    void startPacket(ByteWriter& out) {
        if (coding_ == SampleCoding::Adpcm) adpcm_.startPacket(out);
        if (coding_ == SampleCoding::Speech) out.u8(!speech_.hasBegun());
    }

    void encode(std::span<const float> samples, ByteWriter& out) {
        if (coding_ == SampleCoding::Adpcm) return adpcm_.encode(samples, out);
        if (coding_ == SampleCoding::Speech) return speech_.encode(samples, out);
        for (const float sample : samples) {
            const int16_t value = roundToPcm16(sample * 32767);
            // Eight bits keep the upper byte, still signed: 0x1234 becomes 0x12 and -1 becomes
            // 0xFF.
            coding_ == SampleCoding::Pcm8 ? out.u8(static_cast<uint8_t>(value >> 8)) : out.i16(value);
        }
    }

private:
    SampleCoding coding_;
    AdpcmEncoder adpcm_;
    SpeechEncoder speech_;
};

void writeMark(ByteWriter& out, SndTag tag) {
    out.u8(static_cast<uint8_t>(tag));
}

// Six bytes in all: the tag, the length 4 and the value, high byte first.
void writeTag(ByteWriter& out, SndTag tag, int32_t value) {
    writeMark(out, tag);
    out.u8(4);
    out.u32Be(static_cast<uint32_t>(value));
}

// The segments lie in an item that is too long to be read as a value, just before the tag that points to them.
void writeEnvelope(ByteWriter& out, const std::vector<EnvelopeSegment>& segments) {
    const auto length = static_cast<int32_t>(segments.size() * kSndEnvelopeSegmentBytes);
    writeMark(out, SndTag::Envelope);
    // The length has a single byte, which limits how many segments an envelope can have.
    out.u8(static_cast<uint8_t>(length));
    for (const auto& [ticks, level] : segments) {
        out.i32(ticks);
        out.i32(level);
    }
    // Counted from the value itself, which lies two bytes after the segments' end. Three segments
    // of 8 bytes take 24, so the value is -26.
    writeTag(out, SndTag::Envelope, -length - 2);
    writeTag(out, SndTag::SegmentCount, static_cast<int32_t>(segments.size()));
}

SndCompression compressionOf(SampleCoding coding) {
    return coding == SampleCoding::Adpcm    ? SndCompression::Adpcm
           : coding == SampleCoding::Speech ? SndCompression::Speech
                                            : SndCompression::None;
}

// Tags below Bits describe the voice and go first; the rest belong to the sample header behind its
// mark.
void writeTimbre(ByteWriter& out, const Timbre& timbre, size_t dataOffset) {
    for (const auto& [tag, value] : timbre.tags) {
        if (tag < SndTag::Bits) writeTag(out, tag, value);
    }
    if (!timbre.envelope.empty()) writeEnvelope(out, timbre.envelope);

    std::map<SndTag, int32_t> header(timbre.tags.lower_bound(SndTag::Bits), timbre.tags.end());
    // insert leaves existing keys alone, so a value in the timbre's own tags wins over the one
    // worked out here. The map also puts the tags in ascending order.
    header.insert({{SndTag::Bits, timbre.format.coding == SampleCoding::Pcm8 ? 8 : 16},
                   {SndTag::Channels, timbre.format.channels},
                   {SndTag::Compression, static_cast<int32_t>(compressionOf(timbre.format.coding))},
                   {SndTag::Rate, timbre.format.rate},
                   {SndTag::Frames, timbre.frames()},
                   {SndTag::DataOffset, static_cast<int32_t>(dataOffset)},
                   {SndTag::DataSlot, 0},
                   {SndTag::Quality, 100}});
    // The end is the last frame itself: 1000 frames loop from 0 to 999.
    if (timbre.loops) header.insert({{SndTag::LoopStart, 0}, {SndTag::LoopEnd, timbre.frames() - 1}});
    writeMark(out, SndTag::SampleHeader);
    for (const auto& [tag, value] : header) writeTag(out, tag, value);
}

// `dataOffsets` needs one entry for each timbre, in the same order.
void writePatch(ByteWriter& out, const Patch& patch, std::span<const size_t> dataOffsets) {
    out.bytes(asBytes(kSndPatchMagic));
    out.u16(0);
    for (size_t i = 0; i < patch.size(); ++i) {
        writeTimbre(out, patch[i], dataOffsets[i]);
        writeMark(out, i + 1 < patch.size() ? SndTag::EndOfTimbre : SndTag::End);
    }
}

void writeChunk(ByteWriter& out, uint32_t tag, ByteSpan body) {
    out.u32(tag);
    // The size includes the chunk's own header, so adding it to a chunk's start gives the next
    // one.
    out.u32(static_cast<uint32_t>(kChunkHeaderBytes + body.size()));
    out.bytes(body);
}

void writeCurve(ByteWriter& out, const std::vector<int>& points) {
    for (int32_t level = 0; level < kSndCrowdLevels; ++level) {
        // Stays below the last index, so there is a point after `before` to blend with. For {0,
        // 127}, halfway along gives 63.5, written as 64. With fewer than two points at() throws.
        const double along = static_cast<double>(level) * (points.size() - 1) / kSndCrowdLevels;
        const auto before = static_cast<size_t>(along);
        out.u8(static_cast<uint8_t>(std::lround(std::lerp(points.at(before), points.at(before + 1), along - before))));
    }
}

void writeBand(ByteWriter& out, const CrowdDescription::Band& band) {
    out.i16(band.level);
    out.i16(band.levelSpread);
    out.i32(band.ticks);
    out.i32(band.ticksSpread);
}

void writeCrowdEvent(ByteWriter& out, bool present, const CrowdDescription::Event& event) {
    out.u8(present);
    out.u8(static_cast<uint8_t>(event.patch));
    out.u16(0);
    out.i16(event.step);
    out.i16(event.peak);
    // The rise per tick in 16.16 fixed point: a step of 3 over 2 ticks gives 98304, or 1.5. At
    // least 1 is written, even for a step of 0. `riseTicks` must not be 0; the default of 1 keeps
    // absent events clear of that.
    out.i32(std::max((event.step << 16) / event.riseTicks, 1));
    out.i32(event.decayTicks * kDecayUnitsPerTick);
}

}  // namespace

Bytes writeSoundBank(const std::vector<Patch>& patches) {
    const size_t tableEnd = kSndBankTableOffset + 4 * patches.size();
    ByteWriter out;
    out.bytes(asBytes(kSndBankMagic));
    out.u16(kSndBankVersion);
    out.u16(static_cast<uint16_t>(patches.size()));
    out.u32(static_cast<uint32_t>(tableEnd));
    out.zeros(kSndBankTableOffset - out.size());

    ByteWriter body;
    for (const Patch& patch : patches) {
        std::vector<size_t> dataOffsets;
        for (const Timbre& timbre : patch) {
            // Counted from the start of the file, as the body will follow the table. A patch's
            // samples come before its description, so their offsets are known when that is
            // written.
            dataOffsets.push_back(tableEnd + body.size());
            // A new encoder for each timbre: its coding starts from the initial state, and no
            // packet header is written.
            SampleEncoder(timbre.format).encode(timbre.samples, body);
        }
        // Counted from the table entry itself: an entry at 24 for a patch at 300 holds 276. An
        // empty patch keeps its place with 0, so the numbers of the others do not shift.
        out.u32(patch.empty() ? 0 : static_cast<uint32_t>(tableEnd + body.size() - out.size()));
        if (!patch.empty()) writePatch(body, patch, dataOffsets);
    }
    out.bytes(body.take());
    return out.take();
}

Bytes writeSoundStream(Timbre sound) {
    // Has no effect when the caller's tags already hold a priority.
    sound.tags.insert({SndTag::Priority, 127});
    ByteWriter header;
    // The data offset is 0, since the samples follow in chunks of their own.
    writePatch(header, {sound}, std::array<size_t, 1>{});
    ByteWriter out;
    writeChunk(out, kSndHeaderChunk, header.take());

    const bool coded = compressionOf(sound.format.coding) != SndCompression::None;
    // Samples are interleaved, so a coded stereo chunk takes 3024 * 2 = 6048 of them. As full
    // chunks hold whole blocks, the encoder fills up with silence only in the last one: 5000 coded
    // frames split into 3024 and 1976.
    const size_t chunkSamples = (coded ? kChunkFrames : kPcmChunkFrames) * sound.format.channels;
    SampleEncoder encoder(sound.format);
    for (size_t start = 0; start < sound.samples.size(); start += chunkSamples) {
        const auto piece =
            std::span(sound.samples).subspan(start, std::min(chunkSamples, sound.samples.size() - start));
        ByteWriter packet;
        // Counts the real frames, without that filling.
        packet.u32(static_cast<uint32_t>(piece.size() / sound.format.channels));
        encoder.startPacket(packet);
        encoder.encode(piece, packet);
        writeChunk(out, kSndDataChunk, packet.take());
    }
    writeChunk(out, kSndEndChunk, {});
    return out.take();
}

void SequenceWriter::add(int32_t time, MidiStatus status, int channel, int first, std::optional<int> second) {
    // `channel` must lie in 0 to 15, or it would change the status bits.
    Bytes event = {static_cast<uint8_t>(static_cast<int>(status) | channel), static_cast<uint8_t>(first)};
    if (second) event.push_back(static_cast<uint8_t>(*second));
    // A multimap keeps events of equal time in the order they were added. When a key is struck
    // again just as it ends, adding the earlier note first puts its release before the new strike.
    events_.emplace(time, event);
}

void SequenceWriter::note(int32_t time, int32_t length, int channel, int key, int velocity) {
    add(time, MidiStatus::NoteOn, channel, key, velocity);
    add(time + length, MidiStatus::NoteOff, channel, key, 0);
}

// Each event is written behind a byte that holds the wait after it, so it is held back until the
// next time is known. Waits above 255 are split with empty events: a first event at 300 gives 255
// and 45, each with `nothing`, and only then is held itself.
Bytes SequenceWriter::bytes() const {
    const Bytes nothing = {0xFF, 0};
    ByteWriter out;
    out.bytes(asBytes(kSndSequenceMagic));
    int32_t now = 0;
    const Bytes* held = &nothing;  // until it is known how long to wait after it
    for (const auto& [time, event] : events_) {
        // Runs at least once, so that an event at the same time as the last still writes out the
        // held one, with a wait of 0.
        do {
            const int32_t wait = std::min(time - now, 255);
            out.u8(static_cast<uint8_t>(wait));
            out.bytes(*held);
            held = &nothing;
            now += wait;
        } while (now < time);
        held = &event;
    }
    // The last event has nothing to wait for, and the end mark follows it at once.
    out.u8(0);
    out.bytes(*held);
    out.bytes(Bytes{0, 0xFF, kMidiEndOfTrack});
    return out.take();
}

Bytes writeCrowd(const CrowdDescription& crowd) {
    ByteWriter out;
    out.bytes(asBytes(kSndCrowdMagic));
    out.u16(kSndCrowdVersion);
    out.u8(crowd.startEvent);
    out.u8(crowd.controlPercent);
    writeBand(out, crowd.low);
    writeBand(out, crowd.high);
    // Unused slots hold 0xFF; loops beyond the table are left out.
    for (size_t i = 0; i < kSndCrowdLoops; ++i) out.u8(i < crowd.loops.size() ? crowd.loops[i].patch : 0xFF);
    for (size_t i = 0; i < kSndCrowdEvents; ++i) {
        const bool present = crowd.events.contains(i);
        // An absent event is written from defaults, so the table keeps its fixed size.
        writeCrowdEvent(out, present, present ? crowd.events.at(i) : CrowdDescription::Event{});
    }

    // The curves begin behind two tables, volumes and bends, with a four-byte offset for each loop
    // slot.
    const size_t curvesStart = out.size() + 2 * 4 * kSndCrowdLoops;
    ByteWriter curves;
    for (const auto points : {&CrowdDescription::Loop::volumes, &CrowdDescription::Loop::bends}) {
        for (size_t i = 0; i < kSndCrowdLoops; ++i) {
            // Counted from the entry itself, as in a bank's table, with 0 for an unused slot. All
            // volume curves come before the first bend curve.
            out.u32(i < crowd.loops.size() ? static_cast<uint32_t>(curvesStart + curves.size() - out.size()) : 0);
            if (i < crowd.loops.size()) writeCurve(curves, crowd.loops[i].*points);
        }
    }
    out.bytes(curves.take());
    return out.take();
}

}  // namespace mkdata
