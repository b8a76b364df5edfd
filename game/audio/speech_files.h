// The index files of the commentary's recordings, shared with the data builder. Each recording is a whole stream at
// some offset of the ".str" file that goes with its index.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "lib/cmn/core/byte_reader.h"

constexpr int32_t kPhraseCount = 1100;
constexpr size_t kSpeechLanguageOffset = 16;

// What is said before or after the recording itself.
enum class SpeechKind : uint8_t { Plain, TeamFirst, PlayerFirst, TeamLast, PlayerLast, BothTeamsLast };
constexpr uint8_t kSpeechExcitedName = 0x80;  // joined to the kind in the file

struct SpeechVariant {
    uint32_t offset = 0;
    SpeechKind kind = SpeechKind::Plain;
    bool excitedName = false;
};

// "speech.inf": the variants of every phrase.
std::optional<std::vector<std::vector<SpeechVariant>>> readSpeechIndex(ByteSpan file);

struct SampleRange {
    uint32_t offset = 0;
    uint32_t size = 0;
};

// The samples of a team: "Home", "against Away", the same two again, and its plain name.
constexpr size_t kTeamSampleCount = 5;
// Of a player: his calm name and his excited one.
constexpr size_t kPlayerSampleCount = 2;

// "teams.off" and "players.off": none when the key is not listed or the file is damaged.
std::vector<SampleRange> findNameSamples(ByteSpan index, uint32_t key);
// How long its ".str" file must be; none when the index itself is damaged.
std::optional<uint32_t> nameSamplesEnd(ByteSpan index);
// "stitched.off": a player's name as the start of a sentence.
std::optional<uint32_t> findStitchedName(ByteSpan index, uint32_t key);
// Where the last of them starts; none when the index is damaged or empty.
std::optional<uint32_t> lastStitchedName(ByteSpan index);
// Where the next one after that offset starts; UINT32_MAX after the last.
uint32_t nextStitchedName(ByteSpan index, uint32_t offset);
// Where the recordings of "speech.inf" start, each once, in order.
std::vector<uint32_t> recordingStarts(const std::vector<std::vector<SpeechVariant>>& phrases);
