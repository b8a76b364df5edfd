/*
 * Decodes the binary indexes of the commentary's recordings, keeping no state between calls.
 * Lookups by key scan the index from its start and give an empty result when the key is not there,
 * while nameSamplesEnd and lastStitchedName first hold the whole index to the exact size that its
 * counts imply. recordingStarts works on the phrases that readSpeechIndex has decoded.
 */
#include "game/audio/speech_files.h"

#include <algorithm>

std::optional<std::vector<std::vector<SpeechVariant>>> readSpeechIndex(ByteSpan file) {
    ByteReader in = ByteReader(file).at(kSpeechLanguageOffset + 4);
    const size_t phraseEntries = in.u16();
    // Both counts are 16-bit, so even a damaged file makes these vectors no longer than 65535
    // entries before in.ok() is checked below.
    std::vector<SpeechVariant> elements(in.u16());
    for (SpeechVariant& element : elements) element.offset = in.u32();
    std::vector<uint16_t> firsts(phraseEntries);
    for (uint16_t& first : firsts) first = in.u16();
    for (SpeechVariant& element : elements) {
        const uint8_t kind = in.u8();
        // The top bit is the excited flag and the rest is the kind: 0x82 gives PlayerFirst with an
        // excited name.
        element.kind = static_cast<SpeechKind>(kind & ~kSpeechExcitedName);
        element.excitedName = (kind & kSpeechExcitedName) != 0;
        if (element.kind > SpeechKind::BothTeamsLast) in.fail();
    }
    // Phrase p owns the elements from firsts[p] up to firsts[p + 1], so the last phrase, 1099,
    // needs entry 1100 as its end. Sorted starts that stay within the elements keep each range
    // below valid; two equal neighbours give a phrase without variants.
    if (!in.ok() || phraseEntries <= kPhraseCount || !std::ranges::is_sorted(firsts) || firsts.back() > elements.size())
        return std::nullopt;

    std::vector<std::vector<SpeechVariant>> phrases;
    for (int32_t phrase = 0; phrase < kPhraseCount; ++phrase) {
        phrases.emplace_back(elements.begin() + firsts[phrase], elements.begin() + firsts[phrase + 1]);
    }
    return phrases;
}

std::vector<SampleRange> findNameSamples(ByteSpan index, uint32_t key) {
    ByteReader in(index);
    const size_t names = in.u32();
    const size_t samplesEach = in.u32();
    const size_t offsetsStart = in.position() + 4 * names;
    size_t name = 0;
    while (name < names && in.ok() && in.u32() != key) ++name;
    // Holding samplesEach to kTeamSampleCount also bounds the vector made below, whatever the file
    // claims.
    if (name == names || samplesEach > kTeamSampleCount) return {};

    // A sample ends where the next begins, so each lookup reads one offset more than it has
    // samples: name 2 with 5 samples each uses offsets 10 to 15.
    in.seek(offsetsStart + 4 * name * samplesEach);
    std::vector<SampleRange> samples(samplesEach);
    uint32_t start = in.u32();
    for (SampleRange& sample : samples) {
        const uint32_t end = in.u32();
        if (end < start) in.fail();
        sample = {start, end - start};
        start = end;
    }
    return in.ok() ? samples : std::vector<SampleRange>();
}

std::optional<uint32_t> findStitchedName(ByteSpan index, uint32_t key) {
    ByteReader in(index);
    for (uint32_t left = in.u32(); left > 0 && in.ok(); --left) {
        const uint32_t listed = in.u32();
        const uint32_t offset = in.u32();
        if (listed == key && in.ok()) return offset;
    }
    return std::nullopt;
}

std::optional<uint32_t> nameSamplesEnd(ByteSpan index) {
    ByteReader in(index);
    const uint64_t names = in.u32();
    const uint64_t samplesEach = in.u32();
    const uint64_t offsets = names * samplesEach + 1;
    // The sums are 64-bit so that a huge count cannot wrap round to the right size. With 3 names
    // of 2 samples there are 7 offsets, and the index must be 8 + 4 * (3 + 7) = 48 bytes.
    if (!in.ok() || samplesEach > kTeamSampleCount || index.size() != 8 + 4 * (names + offsets)) return std::nullopt;
    in.seek(8 + 4 * names);
    uint32_t end = 0;
    for (uint64_t offset = 0; offset < offsets; ++offset) {
        const uint32_t next = in.u32();
        // Offsets may repeat, as for an empty sample, but not go back, so the last one is also the
        // highest.
        if (next < end) return std::nullopt;
        end = next;
    }
    return end;
}

std::optional<uint32_t> lastStitchedName(ByteSpan index) {
    ByteReader in(index);
    const uint64_t names = in.u32();
    if (!in.ok() || names == 0 || index.size() != 4 + 8 * names) return std::nullopt;
    uint32_t last = 0;
    for (uint64_t name = 0; name < names; ++name) {
        in.u32();
        last = std::max(last, in.u32());
    }
    return last;
}

uint32_t nextStitchedName(ByteSpan index, uint32_t offset) {
    uint32_t next = UINT32_MAX;
    ByteReader in(index);
    for (uint32_t left = in.u32(); left > 0 && in.ok(); --left) {
        in.u32();
        const uint32_t start = in.u32();
        // Entries need not be in offset order, so all are looked at; a start equal to the given
        // offset does not count as next.
        if (in.ok() && start > offset) next = std::min(next, start);
    }
    return next;
}

std::vector<uint32_t> recordingStarts(const std::vector<std::vector<SpeechVariant>>& phrases) {
    std::vector<uint32_t> starts;
    for (const auto& variants : phrases) {
        for (const SpeechVariant& variant : variants) starts.push_back(variant.offset);
    }
    std::ranges::sort(starts);
    // unique drops only equal neighbours, so it relies on the sort before it.
    starts.erase(std::ranges::unique(starts).begin(), starts.end());
    return starts;
}
