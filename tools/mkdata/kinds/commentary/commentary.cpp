// Writes the commentary's files: the phrases of the script, and the spoken names of every team and player.

#include <algorithm>

#include "tools/mkdata/core/build.h"
#include "tools/mkdata/kinds/commentary/script.h"
#include "tools/mkdata/kinds/database/world.h"
#include "tools/mkdata/sound/sound_files.h"

namespace mkdata {
namespace {

// The game keeps the names of two teams and their squads in memory of a fixed size.
constexpr size_t kPlayerNameBytes = 6144;
constexpr size_t kTeamNameBytes = 7168;
// More room than for the home name, as the visitors' take begins with "against ".
constexpr size_t kVisitorsNameBytes = 10240;
// In samples per second; a name that would have to go below this is refused.
constexpr int32_t kLeastNameRate = 4000;
// The excited name is the calm recording played this much faster, and so higher too.
constexpr int32_t kExcitedSpeedPercent = 112;

std::string speechFile(std::string_view name) {
    return concat("audio/speech/", name);
}

// The voices know no accents.
Take nameTake(std::string_view latin1) {
    // The table has one letter for each Latin-1 code from 0xC0 to 0xFF, 64 in all: 0xE9 is at
    // position 41 and becomes "e". Codes below 0xC0 pass unchanged.
    constexpr unsigned char kFirstAccented = 0xC0;
    constexpr std::string_view kPlainLetters = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo ouuuuyty";
    Take take;
    for (const unsigned char letter : latin1)
        take.text += letter >= kFirstAccented ? kPlainLetters[letter - kFirstAccented] : static_cast<char>(letter);
    return take;
}

// Used both to collect the takes and to look them up again. The text must come out the same each
// time, or the recording is not found.
Take homeTake(const WorldTeam& team) {
    return nameTake(team.info.fullName.view());
}

Take visitorsTake(const WorldTeam& team) {
    return nameTake(concat("against ", team.info.fullName.view()));
}

// Packs the samples as one channel of ADPCM. The rate is only written down here; the samples are
// not converted to it.
Bytes streamOf(Samples samples, int32_t rate) {
    Timbre sound;
    sound.format = {rate, 1, SampleCoding::Adpcm};
    sound.samples = std::move(samples);
    return writeSoundStream(std::move(sound));
}

// A long name gives up some of its treble to fit.
Bytes nameStream(const Recordings& recordings, const Take& take, size_t mostBytes, int32_t speedPercent = 100) {
    // Each round scales the rate by how far the stream overshot, less 200 as a margin. At a rate
    // of 10000, 8192 bytes where 6144 are allowed give 7500 - 200 = 7300. The rate falls every
    // time, so the loop ends.
    for (int32_t rate = kStudioRate; rate >= kLeastNameRate;) {
        // The speed changes just the stated rate: samples made for 10000 and marked 11200 play 12%
        // faster and take up no more room.
        Bytes stream = streamOf(resampled(recordings.at(take), rate), rate * speedPercent / 100);
        if (stream.size() <= mostBytes) return stream;
        rate = static_cast<int32_t>(rate * mostBytes / stream.size()) - 200;
    }
    fail({"database"}, "\"", take.text, "\" takes too long to say");
}

// Returns where the stream begins, which is what the index files store.
uint32_t append(ByteWriter& file, const Bytes& stream) {
    const auto offset = static_cast<uint32_t>(file.size());
    file.bytes(stream);
    return offset;
}

// Writes the phrase index and its streams. The variants of phrase n are the elements from
// firsts[n] up to firsts[n + 1]. If phrase 1 has two variants and phrase 2 has none, firsts begins
// 0, 0, 2, 2.
void writePhrases(Output& output, const CommentaryScript& script, const Recordings& recordings) {
    ByteWriter streams;
    std::map<Take, uint32_t> offsets;
    std::vector<SpeechVariant> elements;
    std::vector<uint16_t> firsts;
    // Runs one number past the last phrase, so that this one has an end as well.
    for (int32_t number = 0; number <= kPhraseCount; ++number) {
        firsts.push_back(static_cast<uint16_t>(elements.size()));
        // A number without a phrase still has its entry in firsts, which makes its range empty.
        if (!script.contains(number)) continue;
        for (const Take& take : script.at(number).variants) {
            // A take used by several phrases, as happens with aliases, is stored once and shares
            // its offset.
            if (!offsets.contains(take)) offsets[take] = append(streams, streamOf(recordings.at(take), kStudioRate));
            elements.push_back({offsets[take], script.at(number).kind});
        }
    }

    ByteWriter index;
    index.zeros(kSpeechLanguageOffset);
    index.u32(0);  // English
    index.u16(static_cast<uint16_t>(firsts.size()));
    index.u16(static_cast<uint16_t>(elements.size()));
    // The elements are written as two separate columns, all offsets here and all kinds after the
    // firsts, in the same order.
    for (const SpeechVariant& element : elements) index.u32(element.offset);
    for (const uint16_t first : firsts) index.u16(first);
    for (const SpeechVariant& element : elements) index.u8(static_cast<uint8_t>(element.kind));
    output.write(speechFile("speech.inf"), index.take());
    output.write(speechFile("speech.str"), streams.take());
}

template <size_t SampleCount>
struct SpokenName {
    // A team's id, or a player's place in the world's list counted from 1.
    uint32_t key = 0;
    std::array<Bytes, SampleCount> samples;
};

// Writes one file of streams and its index: both counts, all keys, all offsets, then the size of
// the streams. Two names with five samples make 2 + 2 + 10 + 1 = 15 numbers, or 60 bytes.
template <size_t SampleCount>
void writeNames(Output& output, const std::string& stem, const std::vector<SpokenName<SampleCount>>& names) {
    ByteWriter index;
    ByteWriter streams;
    index.u32(static_cast<uint32_t>(names.size()));
    index.u32(SampleCount);
    for (const auto& name : names) index.u32(name.key);
    for (const auto& name : names) {
        // Every sample is appended, even a repeated one, so each stream ends where the next offset
        // begins; the size written last closes the final one.
        for (const Bytes& sample : name.samples) index.u32(append(streams, sample));
    }
    index.u32(static_cast<uint32_t>(streams.size()));
    output.write(speechFile(stem + ".off"), index.take());
    output.write(speechFile(stem + ".str"), streams.take());
}

void writeTeams(Output& output, const World& world, const Recordings& recordings) {
    std::vector<SpokenName<kTeamSampleCount>> names;
    for (const auto& [id, team] : world.teams) {
        const Bytes home = nameStream(recordings, homeTake(team), kTeamNameBytes);
        const Bytes visitors = nameStream(recordings, visitorsTake(team), kVisitorsNameBytes);
        // The five places hold just two different recordings, so the home name is stored three
        // times and the visitors' twice.
        names.push_back({static_cast<uint32_t>(id), {home, visitors, home, visitors, home}});
    }
    writeNames(output, "teams", names);
}

void writePlayers(Output& output, const World& world, const Recordings& recordings) {
    // Sized beforehand, so that each thread fills its own element and the order stays that of the
    // players.
    std::vector<SpokenName<kPlayerSampleCount>> names(world.players.size());
    parallelFor(names.size(), [&](size_t i) {
        const Take take = nameTake(world.players[i].name.view());
        names[i] = {static_cast<uint32_t>(i + 1),
                    {nameStream(recordings, take, kPlayerNameBytes),
                     nameStream(recordings, take, kPlayerNameBytes, kExcitedSpeedPercent)}};
    });
    writeNames(output, "players", names);

    // A sentence starts with the calm name, which namesakes can share here.
    ByteWriter index;
    ByteWriter streams;
    std::map<std::string_view, uint32_t> offsets;
    // Unlike the index above, this one sets each key beside its offset and has no size at the end,
    // since shared offsets do not mark where a stream stops.
    index.u32(static_cast<uint32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string_view surname = world.players[i].name.view();
        if (!offsets.contains(surname)) offsets[surname] = append(streams, names[i].samples.front());
        index.u32(names[i].key);
        index.u32(offsets[surname]);
    }
    output.write(speechFile("stitched.off"), index.take());
    output.write(speechFile("stitched.str"), streams.take());
}

}  // namespace

void buildCommentary(Build& build) {
    const CommentaryScript script = loadCommentaryScript(build.sources);
    const World world = loadWorld(build.sources);

    // Gathers every take before recording, because recordTakes() divides them among processes in
    // one go. The set drops duplicates. A take that a writer below looks up must be added here
    // first.
    std::set<Take> takes;
    for (const auto& [number, phrase] : script) takes.insert(phrase.variants.begin(), phrase.variants.end());
    for (const auto& [id, team] : world.teams) takes.insert({homeTake(team), visitorsTake(team)});
    for (const KddbPlayerInfo& player : world.players) takes.insert(nameTake(player.name.view()));
    const Recordings recordings = recordTakes(takes);

    writePhrases(build.output, script, recordings);
    writeTeams(build.output, world, recordings);
    writePlayers(build.output, world, recordings);
}

}  // namespace mkdata
