/*
 * Turns the options, the last chosen teams and replay headers into stored bytes and back. The
 * options are copied whole and then capped by a table, while the other two go field by field in an
 * order that writer and reader must share. Those two end with the magic, so a reader fills its
 * fields first and drops them if the magic does not match.
 */
#include "game/data/saves/user_records.h"

#include "game/data/database/database.h"
#include "game/data/match_setup.h"
#include "lib/cmn/core/text_format.h"

namespace {

constexpr std::string_view kMagicText(kUserFileMagic.data(), kUserFileMagic.size());

using OptionSetting = uint8_t OptionsRecord::*;

// `most` is the highest value allowed, not a count: with 19 stadium codes the stadium stops at 18.
struct OptionRange {
    OptionSetting setting;
    uint8_t most;
};

// The settings that index a table somewhere.
constexpr OptionRange kOptionRanges[] = {
    {&OptionsRecord::difficulty, 2},
    {&OptionsRecord::refereeStrictness, 100},
    {&OptionsRecord::substitutions, 2},
    {&OptionsRecord::gameSpeed, 3},
    {&OptionsRecord::viewSize, kFullViewSize},
    {&OptionsRecord::musicVolume, kMostVolume},
    {&OptionsRecord::commentaryVolume, kMostVolume},
    {&OptionsRecord::matchEffectsVolume, kMostVolume},
    {&OptionsRecord::menuEffectsVolume, kMostVolume},
    {&OptionsRecord::stadium, kStadiumCodeCount - 1},
    {&OptionsRecord::timeOfDay, static_cast<uint8_t>(TimeOfDay::Night)},
    {&OptionsRecord::halfLength, kHalfLengthMinutes.size() - 1},
    {&OptionsRecord::weather, kRandomWeatherOption},
    {&OptionsRecord::camera, 7},
};

}  // namespace

// Every field of the record is a single byte, so its stored form is the record itself.
std::array<uint8_t, kOptionsRecordSize> optionsAsBytes(const OptionsRecord& options) {
    return std::bit_cast<std::array<uint8_t, kOptionsRecordSize>>(options);
}

OptionsRecord readOptions(ByteReader& in) {
    std::array<uint8_t, kOptionsRecordSize> bytes;
    in.copyTo(bytes);
    auto options = std::bit_cast<OptionsRecord>(bytes);
    // The stored bytes are taken as they come and capped here: a difficulty of 9 becomes 2, while
    // 1 stays 1. Language is not in the table because an unknown one is replaced, not capped.
    for (const auto& [setting, most] : kOptionRanges) options.*setting = std::min(options.*setting, most);
    if (options.language >= kLanguageCount) {
        options.language = static_cast<uint8_t>(KDDB_language().value_or(KDDB_startlanguage()));
    }
    return options;
}

Bytes defaultsAsBytes(const DefaultsRecord& defaults) {
    ByteWriter out;
    for (const ChosenTeam& side : defaults.sides) {
        out.u16(side.group);
        out.u16(side.team);
    }
    out.text(kMagicText);
    return out.take();
}

std::optional<DefaultsRecord> readDefaults(ByteReader& in) {
    DefaultsRecord defaults;
    // Initialisers in braces run from left to right, so the group is read before the team, as
    // defaultsAsBytes wrote them.
    for (ChosenTeam& side : defaults.sides) side = {.group = in.u16(), .team = in.u16()};
    if (!in.matches(kMagicText)) return std::nullopt;
    return defaults;
}

std::string replayPath(int slot) {
    return formattext("user\\replay%02.2d.sav", slot);
}

Bytes replayHeaderAsBytes(const ReplayHeader& header) {
    ByteWriter out;
    // The name takes 16 bytes, the mode 4, the groups 4 and the teams 4, which puts the magic at
    // offset 28 of 32.
    out.fixedText(header.name.view(), sizeof header.name);
    out.u32(static_cast<uint32_t>(header.gameMode));
    for (const GroupId group : header.groups) out.u16(group);
    for (const TeamId team : header.teams) out.u16(team);
    out.text(kMagicText);
    return out.take();
}

std::optional<ReplayHeader> readReplayHeader(ByteReader& in) {
    ReplayHeader header;
    header.name.assign(in.fixedText(sizeof header.name));
    header.gameMode = static_cast<GameMode>(in.u32());
    for (GroupId& group : header.groups) group = in.u16();
    for (TeamId& team : header.teams) team = in.u16();
    if (!in.matches(kMagicText)) return std::nullopt;
    return header;
}
