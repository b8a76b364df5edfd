/*
 * Reads a tagged patch into a list of timbres. After the header, `readSndPatch` gathers tags into
 * a `TagValues` until one closes the timbre, then has the coding, the shaping tables and the
 * sample worked out from what was gathered. Tags may thus come in any order within a timbre, and a
 * missing one falls back to a default. An unknown coding ends the reading at once, whereas a read
 * outside the bytes only marks the reader `in`, which is checked once at the end.
 */
#include "lib/cmn/snd/patch.h"

#include <array>

#include "lib/cmn/core/abort_message.h"

namespace {

struct TagValue {
    int32_t value = 0;
    // Where the value's first byte lies; table offsets count from here.
    size_t position = 0;
};

struct TagItem {
    SndTag tag = SndTag::End;
    // Empty for a tag that has no length byte, and for one whose value is longer than four bytes.
    std::optional<TagValue> value;
};

// The tags of one timbre.
class TagValues {
public:
    // A tag given twice in one timbre keeps the later value. The one-byte index cannot leave the
    // 256 entries.
    void set(SndTag tag, TagValue value) { values_[static_cast<uint8_t>(tag)] = value; }
    const std::optional<TagValue>& operator[](SndTag tag) const { return values_[static_cast<uint8_t>(tag)]; }
    int32_t valueOr(SndTag tag, int32_t otherwise) const { return (*this)[tag] ? (*this)[tag]->value : otherwise; }

private:
    std::array<std::optional<TagValue>, 256> values_;
};

TagItem iSNDnexttag(ByteReader& in) {
    const auto tag = static_cast<SndTag>(in.u8());
    // The empty item carries `SndTag::End`, so a patch that breaks off still ends the loop in
    // `readSndPatch`.
    if (!in.ok()) return {};
    // Tags from `Padding` upwards are a single byte, with neither length nor value.
    if (tag >= SndTag::Padding) return {tag, {}};
    uint32_t length = in.u8();
    // This one length value is an escape: the real length follows in four bytes.
    if (length == kSndLongTagLength) length = in.u32Be();
    const size_t position = in.position();
    const ByteSpan bytes = in.bytes(length);
    // The bytes have been read past by now, so a long value is skipped and the next tag is still
    // found. A length of 0 does give a value, namely 0.
    if (length > 4) return {tag, {}};
    return {tag, TagValue{iSNDreadbigendian(bytes), position}};
}

ByteSpan tableOf(ByteReader& in, const std::optional<TagValue>& tag, size_t length) {
    if (!tag) return {};
    // The offset is relative to the tag's own value: 24 stored at position 40 means a table at 64,
    // and -8 one at 32.
    ByteReader table = in.at(tag->position + tag->value);
    const ByteSpan bytes = table.bytes(length);
    // The table has a reader of its own, so its failure must be carried over to `in` or the final
    // check would miss it.
    if (!table.ok()) in.fail();
    return bytes;
}

SndShaping shapingOf(ByteReader& in, const TagValues& tags) {
    using enum SndTag;
    // Values arrive sign-extended, so a one-byte length of 200 reads as -56; the cast brings back
    // 200.
    const auto count = [&](SndTag tag, int32_t otherwise) {
        return static_cast<uint8_t>(tags.valueOr(tag, otherwise));
    };
    return {.envelope = tableOf(in, tags[Envelope], count(SegmentCount, 1) * kSndEnvelopeSegmentBytes),
            .volumeCurve = tableOf(in, tags[VolumeCurve], kSndCurveLength),
            .panCurve = tableOf(in, tags[PanCurve], kSndCurveLength),
            .bendCurve = tableOf(in, tags[BendCurve], kSndCurveLength),
            .tremolo = tableOf(in, tags[TremoloTable], count(TremoloLength, 0)),
            .vibrato = tableOf(in, tags[VibratoTable], count(VibratoLength, 0)),
            .releaseSegment = static_cast<int8_t>(tags.valueOr(ReleaseSegment, -1)),
            .vibratoDepth = static_cast<int16_t>(tags.valueOr(VibratoDepth, 0)),
            .bendRange = static_cast<int8_t>(tags.valueOr(BendRange, 0)),
            .panScale = static_cast<int8_t>(tags.valueOr(PanScale, 1)),
            .effectsLevel = count(EffectsLevel, 0)};
}

// Every sample of a bank is checked as the bank is read, not only one meant for a sound card's buffer, so that a bank
// holding a sample that nothing could play is refused whole, before any of it sounds; the report is the resolver's.
std::optional<SampleCoding> codingOf(const TagValues& tags, SndPatchUse use, SndReport report) {
    const int32_t compression = tags.valueOr(SndTag::Compression, 0);
    // A number that is none of the enumerators matches no case and falls through to the report at
    // the end.
    switch (static_cast<SndCompression>(compression)) {
        case SndCompression::Adpcm: return SampleCoding::Adpcm;
        case SndCompression::Speech: return SampleCoding::Speech;
        case SndCompression::Unplayable: return SampleCoding::Unplayable;
        case SndCompression::None: {
            // A patch that names no sample size is taken as 16-bit.
            const int32_t bits = tags.valueOr(SndTag::Bits, 16);
            if (bits == 8 || bits == 16) return bits == 8 ? SampleCoding::Pcm8 : SampleCoding::Pcm16;
            use == SndPatchUse::Bank ? sndComplain(report, "iSNDplatformresolve - bitspersample %i UNKNOWN.\n", bits)
                                     : sndComplain(report, "iSNDpatchtohdr - UNKNOWN BITS PER SAMPLE.\n");
            return std::nullopt;
        }
    }
    use == SndPatchUse::Bank ? sndComplain(report, "iSNDplatformresolve - compression %i UNKNOWN.\n", compression)
                             : sndComplain(report, "iSNDpatchtohdr - UNKNOWN COMPRESSION TYPE.\n");
    return std::nullopt;
}

SndSample sampleOf(ByteReader& in, const TagValues& tags, SampleCoding coding) {
    using enum SndTag;
    // Unlike a table's offset, this one counts from the start of the whole base. The cast keeps an
    // offset with its top bit set from turning negative.
    ByteReader data = in.at(static_cast<uint32_t>(tags.valueOr(DataOffset, 0)));
    // A rate of 44100 stored in two bytes reads as -21436, and the 16-bit cast restores it.
    const SampleFormat format{static_cast<uint16_t>(tags.valueOr(Rate, SampleFormat().rate)), tags.valueOr(Channels, 1),
                              coding};
    // A rate of 0 counts as damage, just as an offset outside the data does.
    if (!data.ok() || format.rate == 0) in.fail();
    // The data runs on to the end of the base, because the patch gives a frame count and no byte
    // length. Any negative loop point becomes -1.
    return {.description = {.format = format,
                            .playType = static_cast<SndPlayType>(
                                tags.valueOr(PlayType, static_cast<int32_t>(SndPlayType::Memory))),
                            .data = data.rest(),
                            .frames = tags.valueOr(Frames, 0),
                            .loopStart = std::max(tags.valueOr(LoopStart, -1), -1),
                            .loopEnd = std::max(tags.valueOr(LoopEnd, -1), -1)},
            .quality = std::clamp(tags.valueOr(Quality, 0), 0, 100),
            .method = static_cast<Snd3dMethod>(tags.valueOr(Method, 0)),
            .hasBufferSlot = tags[BufferSlot].has_value()};
}

SndTimbre timbreOf(ByteReader& in, const TagValues& tags, SampleCoding coding) {
    using enum SndTag;
    using T = SndTimbre;
    // Fields that take their tag's value unchanged. A new one of that kind needs only a row here
    // and a default in `SndTimbre`.
    constexpr std::pair<SndTag, int32_t T::*> kPlainFields[] = {
        {LowestVelocity, &T::lowestVelocity},
        {HighestVelocity, &T::highestVelocity},
        {LowestKey, &T::lowestKey},
        {HighestKey, &T::highestKey},
        {ChannelMask, &T::channelMask},
        {Priority, &T::priority},
        {RootKey, &T::rootKey},
        {ChannelsPerVoice, &T::channelsPerVoice},
        {Pan, &T::pan},
        {PanSpread, &T::panSpread},
        {Volume, &T::volume},
        {VolumeSpread, &T::volumeSpread},
        {Tuning, &T::tuning},
        {PitchSpread, &T::pitchSpread},
        {InitialLevel, &T::initialLevel},
        {TremoloRandomPhase, &T::tremoloRandomPhase},
        {VibratoRandomPhase, &T::vibratoRandomPhase},
    };
    SndTimbre timbre{.shaping = shapingOf(in, tags), .sample = sampleOf(in, tags, coding)};
    // The field's present value is the fallback, so a missing tag leaves the default from the
    // struct.
    for (const auto& [tag, field] : kPlainFields) timbre.*field = tags.valueOr(tag, timbre.*field);
    // Stays empty without the tag, which keeps "not given" apart from a spread of 0.
    if (tags[SharedPitchSpread]) timbre.sharedPitchSpread = tags[SharedPitchSpread]->value;
    // Cast as in `shapingOf`, so that lengths of 128 to 255 do not come out negative.
    timbre.tremoloLength = static_cast<uint8_t>(tags.valueOr(TremoloLength, 0));
    timbre.vibratoLength = static_cast<uint8_t>(tags.valueOr(VibratoLength, 0));
    return timbre;
}

bool readPatchHeader(ByteReader& in, SndReport report) {
    if (!in.matches(kSndPatchMagic)) {
        sndComplain(report, "iSNDresolvetaggedpatch - PATCH ID INCORRECT.\n");
        return false;
    }
    if (in.u8() != 0) {
        sndComplain(report, "iSNDresolvetaggedpatch - PATCH NOT FOR THIS PLATFORM.\n");
        return false;
    }
    // When this flag is set, four more header bytes stand before the first tag.
    if (in.u8() & kSndPatchLongHeader) in.skip(4);
    return true;
}

}  // namespace

int32_t iSNDreadbigendian(ByteSpan bytes) {
    // Starting from all ones carries the sign into the bytes that are not given: FF 38 becomes
    // -200, while 00 C8 becomes 200. Four bytes push the starting value out completely, and no
    // bytes give 0.
    uint32_t value = !bytes.empty() && bytes[0] >= 0x80 ? ~0u : 0;
    for (const uint8_t byte : bytes) value = value << 8 | byte;
    return static_cast<int32_t>(value);
}

std::optional<SndPatch> readSndPatch(ByteSpan base, size_t offset, SndPatchUse use, SndReport report) {
    ByteReader in = ByteReader(base).at(offset);
    if (!readPatchHeader(in, report)) return std::nullopt;

    SndPatch patch;
    TagValues tags;
    // The `Padding` item only gets the loop going; the first real tag is read inside.
    for (TagItem item{SndTag::Padding, {}}; item.tag != SndTag::End;) {
        item = iSNDnexttag(in);
        if (item.value) tags.set(item.tag, *item.value);
        // `End` closes a timbre as `EndOfTimbre` does, so a patch that is read through holds at
        // least one.
        if (item.tag != SndTag::EndOfTimbre && item.tag != SndTag::End) continue;

        const auto coding = codingOf(tags, use, report);
        if (!coding) return std::nullopt;
        patch.push_back(timbreOf(in, tags, *coding));
        // The play type carries over to the following timbres until another is given, while all
        // other tags start afresh. It is copied because the next line clears the table.
        const std::optional<TagValue> playType = tags[SndTag::PlayType];
        tags = {};
        if (playType) tags.set(SndTag::PlayType, *playType);
    }
    // Covers the tags as well as the tables and samples, whose failures were passed on to `in`.
    if (in.ok()) return patch;
    sndComplain(report, "iSNDresolvetaggedpatch - PATCH IS DAMAGED.\n");
    return std::nullopt;
}
