// The small stored records: the options, the teams last chosen and the head of a replay file.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "game/data/ids.h"
#include "game/data/options.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/fixed_text.h"

std::array<uint8_t, kOptionsRecordSize> optionsAsBytes(const OptionsRecord& options);
// Holds every setting to its range. A byte that names no language becomes the current one.
OptionsRecord readOptions(ByteReader& in);

struct ChosenTeam {
    GroupId group = kNoGroupId;  // that it was picked from
    TeamId team = kNoTeamId;

    bool operator==(const ChosenTeam&) const = default;
};

struct DefaultsRecord {
    std::array<ChosenTeam, 2> sides{};
};

constexpr size_t kDefaultsRecordSize = 12;
Bytes defaultsAsBytes(const DefaultsRecord& defaults);
// Nothing without the magic.
std::optional<DefaultsRecord> readDefaults(ByteReader& in);

struct ReplayHeader {
    FixedText<16> name;
    GameMode gameMode = GameMode::None;
    std::array<GroupId, 2> groups{};
    std::array<TeamId, 2> teams{};
};

std::string replayPath(int slot);

constexpr size_t kReplayHeaderSize = 32;
Bytes replayHeaderAsBytes(const ReplayHeader& header);
// Nothing without the magic.
std::optional<ReplayHeader> readReplayHeader(ByteReader& in);
