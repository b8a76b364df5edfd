// Writes the database images. Each language has its own file of names, in which only the groups' names can differ:
// teams keep their names everywhere.
#include "game/data/database/image_format.h"
#include "game/data/language_strings.h"
#include "lib/cmn/core/byte_writer.h"
#include "tools/mkdata/core/build.h"
#include "tools/mkdata/kinds/database/world.h"

namespace mkdata {
namespace {

constexpr std::string_view kFolder = "cmn/fe/";

// `write` appends one item's record or entry.
Bytes recordArray(const auto& items, const auto& write) {
    ByteWriter out;
    out.u32(static_cast<uint32_t>(items.size()));
    // The count comes first and the records start at a fixed distance, whatever the count. An
    // empty collection still yields a header, unlike the empty Bytes with which image() is told to
    // leave a section out.
    out.seek(kKddbSectionHeaderSize);
    for (const auto& item : items) write(item, out);
    return out.take();
}

// Entries of varying length are gathered apart while recordArray writes one offset for each, then
// joined on behind the offsets. Offsets count from the start of the section: with three items the
// first is the header size plus 12, and if that entry takes 5 bytes, the second is the header size
// plus 17.
Bytes offsetTable(const auto& items, const auto& write) {
    const size_t entriesAt = kKddbSectionHeaderSize + sizeof(uint32_t) * items.size();
    ByteWriter entries;
    Bytes section = recordArray(items, [&](const auto& item, ByteWriter& offsets) {
        offsets.u32(static_cast<uint32_t>(entriesAt + entries.size()));
        write(item, entries);
    });
    std::ranges::copy(entries.written(), std::back_inserter(section));
    return section;
}

Bytes image(const Bytes& groups, const Bytes& teams, const Bytes& players) {
    ByteWriter out;
    out.text(kKddbTag);
    out.u32(kKddbImageVersion);
    ByteWriter sections;
    for (const Bytes* section : {&groups, &teams, &players}) {
        // Counts from the start of the image, with 0 for a section left out. It must be worked out
        // before the section is appended, while `sections` still ends where this one begins.
        out.u32(section->empty() ? 0 : static_cast<uint32_t>(kKddbImageHeaderSize + sections.size()));
        sections.bytes(*section);
        sections.alignTo(sizeof(uint32_t));
    }
    out.bytes(sections.written());
    return out.take();
}

// A group's length varies with its member count, so groups go through offsetTable, while teams and
// players have records of one size and need no offsets.
void writeGroup(std::pair<GroupId, KddbGroup> entry, ByteWriter& out) {
    std::array<uint8_t, kGroupHeadSize> head{};
    mapGroupHead(FieldWriter{head}, entry.second);
    out.bytes(head);
    for (const uint16_t member : entry.second.members()) out.u16(member);
}

void writeTeam(std::pair<TeamId, WorldTeam> entry, ByteWriter& out) {
    std::array<uint8_t, kImageTeamSize> record{};
    mapImageTeam(FieldWriter{record}, entry.second.info);
    out.bytes(record);
}

void writePlayer(KddbPlayerInfo player, ByteWriter& out) {
    std::array<uint8_t, kImagePlayerSize> record{};
    mapImagePlayer(FieldWriter{record}, player);
    out.bytes(record);
}

void writeTeamNames(const std::pair<const TeamId, WorldTeam>& entry, ByteWriter& out) {
    const KddbTeamInfo& team = entry.second.info;
    out.fixedText(team.shortName.view(), kKddbShortNameSize);
    out.fixedText(team.middleName.view(), kKddbMiddleNameSize);
    out.terminatedText(team.fullName.view());
}

void writePlayerName(const KddbPlayerInfo& player, ByteWriter& out) {
    out.terminatedText(player.name.view());
}

// Walks the same collections in the same order as the main image, so an entry here belongs to the
// record at the same position there. Team names are repeated in each language's file.
Bytes namesImage(const World& world, size_t language) {
    const auto writeGroupName = [&](const std::pair<const GroupId, KddbGroup>& entry, ByteWriter& out) {
        out.terminatedText(world.groupNames.at(entry.first)[language]);
    };
    return image(offsetTable(world.groups, writeGroupName), offsetTable(world.teams, writeTeamNames), {});
}

}  // namespace

void buildDatabase(Build& build) {
    const World world = loadWorld(build.sources);
    build.output.write(concat(kFolder, kKddbMainImage),
                       image(offsetTable(world.groups, writeGroup), recordArray(world.teams, writeTeam),
                             recordArray(world.players, writePlayer)));
    build.output.write(concat(kFolder, kKddbPlayerNameImage),
                       image({}, {}, offsetTable(world.players, writePlayerName)));

    for (size_t language = 0; language < kLanguageCodes.size(); ++language) {
        build.output.write(concat(kFolder, kddbLanguageImage(kLanguageCodes[language])), namesImage(world, language));
    }
}

}  // namespace mkdata
