// The stored forms of sounds, shared with the data builder. A patch is a list of tags with big-endian values that
// describes one or more timbres; a bank is a table of patches followed by them and their samples; a stream is a row
// of chunks. Everything but a tag's value is little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr std::string_view kSndBankMagic = "BNKl";
constexpr uint8_t kSndBankVersion = 4;
constexpr uint8_t kSndOldBankVersion = 2;
constexpr size_t kSndBankTableOffset = 20;
constexpr size_t kSndOldBankTableOffset = 12;

constexpr std::string_view kSndPatchMagic = "PT";
constexpr uint8_t kSndPatchLongHeader = 0x2;  // a flag: four more bytes precede the tags
constexpr uint8_t kSndLongTagLength = 255;    // the real length follows

// The value of a curve, a table or an envelope is its offset from that value's own bytes.
enum class SndTag : uint8_t {
    PlayType = 0,
    LowestVelocity = 1,
    HighestVelocity = 2,
    LowestKey = 3,
    HighestKey = 4,
    ChannelMask = 5,
    Priority = 6,
    RootKey = 7,
    ReleaseSegment = 8,
    SegmentCount = 9,
    BendRange = 10,  // semitones
    ChannelsPerVoice = 11,
    Pan = 12,
    PanSpread = 13,
    Volume = 14,
    VolumeSpread = 15,
    Tuning = 16,  // cents, like the other pitches
    PitchSpread = 17,
    VolumeCurve = 18,
    EffectsLevel = 19,
    PanCurve = 21,
    BendCurve = 23,
    Envelope = 25,
    InitialLevel = 28,
    TremoloTable = 29,
    TremoloLength = 30,
    TremoloRandomPhase = 31,
    VibratoTable = 32,
    VibratoLength = 33,
    VibratoDepth = 34,
    VibratoRandomPhase = 35,
    SharedPitchSpread = 36,  // drawn once for this timbre and those after it
    PanScale = 37,

    Bits = 0x81,
    Channels = 0x82,
    Compression = 0x83,
    Rate = 0x84,
    Frames = 0x85,
    LoopStart = 0x86,
    LoopEnd = 0x87,
    DataOffset = 0x88,  // from the start of the bank
    DataSlot = 0x8A,
    Quality = 0x91,
    Method = 0x92,
    BufferSlot = 0x93,

    Padding = 252,  // these four have no value
    SampleHeader = 253,
    EndOfTimbre = 254,
    End = 255,
};

enum class SndCompression : int32_t { None = 0, Unplayable = 5, Adpcm = 7, Speech = 9 };

constexpr size_t kSndCurveLength = 128;
constexpr size_t kSndEnvelopeSegmentBytes = 8;  // its ticks and its target level
constexpr int32_t kSndHighestStealablePriority = 102;

constexpr uint32_t chunkTag(std::string_view name) {
    return static_cast<uint32_t>(name[0] | name[1] << 8 | name[2] << 16 | name[3] << 24);
}

// A chunk starts with its tag and its whole size.
constexpr size_t kChunkHeaderBytes = 8;
constexpr uint32_t kSndHeaderChunk = chunkTag("SCHl");  // a patch
constexpr uint32_t kSndCueChunk = chunkTag("SCCl");
constexpr uint32_t kSndDataChunk = chunkTag("SCDl");  // a count of frames, and those frames
constexpr uint32_t kSndEndChunk = chunkTag("SCEl");

// A sequence's event is the ticks to wait after it, a status with the channel in its low half, and its data.
constexpr std::string_view kSndSequenceMagic = "MIDx";
enum class MidiStatus : uint8_t {
    NoteOff = 0x80,
    NoteOn = 0x90,
    Controller = 0xB0,
    Program = 0xC0,
    Bend = 0xE0,
    Meta = 0xF0
};
enum class MidiController : uint8_t { Volume = 7, Pan = 10, LoopStart = 20, LoopEnd = 30 };
constexpr uint8_t kMidiEndOfTrack = 0x2F;
constexpr int32_t kMidiPercussionChannel = 9;

constexpr std::string_view kSndCrowdMagic = "CRDl";
constexpr uint8_t kSndCrowdVersion = 2;
constexpr size_t kSndCrowdLoops = 8;
constexpr size_t kSndCrowdEvents = 16;
constexpr int32_t kSndCrowdLevels = 512;
