/*
 * Turns the three byte images into one KddbImage. The main image is checked for tag and version
 * and gives the group, team and player tables; the other two then supply names for vectors that
 * run parallel to those tables. That order is needed, because the name readers compare their entry
 * counts with the tables. Both public binding functions go through bindInto, which stops at the
 * first image that fails, and the half-filled result is then dropped.
 */
#include "game/data/database/image_tables.h"

#include "game/data/database/image_format.h"

namespace {

// Leaves the reader at the section's first record or offset.
uint32_t enterSection(ByteReader& image, KddbSection section) {
    // The section number selects one u32 of the offset array: section 2 is read 8 bytes past
    // kKddbSectionOffsetsAt.
    image.seek(kKddbSectionOffsetsAt + sizeof(uint32_t) * static_cast<size_t>(section));
    image.seek(image.u32());
    const uint32_t count = image.u32();
    image.skip(sizeof(uint32_t));
    return count;
}

// Calls `readEntry` with a reader at each entry of an offset table. Returns their number.
std::optional<int> readEntries(ByteSpan image, KddbSection section, const auto& readEntry) {
    ByteReader offsets(image);
    const uint32_t count = enterSection(offsets, section);
    // Bounds the loop before it starts. The player limit serves every section here;
    // fitsTheWorkLists applies each table's own limit later.
    if (!offsets.ok() || count > kKddbMaxPlayers) return std::nullopt;
    // Entry offsets count from the section's header, which enterSection has already passed.
    const size_t start = offsets.position() - kKddbSectionHeaderSize;
    for (uint32_t index = 0; index < count; ++index) {
        const size_t offset = offsets.u32();
        ByteReader entry = offsets.at(start + offset);
        readEntry(entry);
        // This is tested after the callback, so a callback may have stored part of a truncated
        // entry. Callers have to give up the whole image on an empty result.
        if (!offsets.ok() || !entry.ok()) return std::nullopt;
    }
    return static_cast<int>(count);
}

bool readTable(ByteSpan image, KddbSection section, KddbListType type, size_t recordSize, KddbList& table) {
    ByteReader in(image);
    const uint32_t count = enterSection(in, section);
    table = makeImageBackedList(type, in.bytes(count * recordSize));
    return in.ok() && KDDB_listisordered(table);
}

bool readGroups(ByteSpan main, KddbImage& image) {
    // A group is a head followed by a varying number of member ids, so the section itself has no
    // fixed record size. The heads are collected here to form a table that has one.
    ByteWriter heads;
    const auto count = readEntries(main, KddbSection::Groups, [&](ByteReader& in) {
        const ByteSpan head = in.bytes(kGroupHeadSize);
        if (!in.ok()) return;
        heads.bytes(head);
        KddbGroup& group = image.groups.emplace_back();
        mapGroupHead(FieldReader{head}, group);
        for (int member = 0; member < group.memberCount; ++member) group.memberIds[member] = in.u16();
    });
    image.groupTable = makeImageBackedList(KddbListType::Groups, heads.written());
    return count && KDDB_listisordered(image.groupTable);
}

bool readLanguageNames(ByteSpan languageImage, KddbImage& image) {
    size_t named = 0;
    const auto groups = readEntries(languageImage, KddbSection::Groups, [&](ByteReader& in) {
        const std::string_view name = in.terminatedText();
        // Surplus names are passed over instead of written past the end; the count comparison
        // below then rejects the image.
        if (named < image.groups.size()) image.groups[named++].name.assign(name);
    });
    const auto teams = readEntries(languageImage, KddbSection::Teams, [&](ByteReader& in) {
        KddbTeamNames& names = image.teamNames.emplace_back();
        names.shortest.assign(in.fixedText(kKddbShortNameSize));
        names.middle.assign(in.fixedText(kKddbMiddleNameSize));
        names.full.assign(in.terminatedText());
    });
    // An empty optional equals no count, so a failed read and a wrong number of entries both give
    // false.
    return groups == image.groupTable.count && teams == image.teamTable.count;
}

bool readPlayerNames(ByteSpan playerNames, KddbImage& image) {
    const auto players = readEntries(playerNames, KddbSection::Players,
                                     [&](ByteReader& in) { image.playerNames.emplace_back(in.terminatedText()); });
    return players == image.playerTable.count;
}

bool fitsTheWorkLists(const KddbImage& image) {
    return image.groupTable.count <= kKddbMaxGroups && image.teamTable.count <= kKddbMaxTeams &&
           image.playerTable.count <= kKddbMaxPlayers;
}

// Needs both tables in order, since the players are looked up by id. The && chain in bindInto sees
// to that.
bool everySquadPlayerExists(const KddbImage& image) {
    for (int position = 0; position < image.teamTable.count; ++position) {
        KddbTeamInfo team;
        mapImageTeam(FieldReader{image.teamTable.record(position)}, team);
        for (const PlayerId player : team.players()) {
            if (!KDDB_listfind(image.playerTable, player)) return false;
        }
    }
    return true;
}

}  // namespace

bool KDDB_checkimage(ByteSpan main) {
    ByteReader in(main);
    return in.matches(kKddbTag) && in.u32() == kKddbImageVersion;
}

namespace {

KddbImageFault bindInto(ByteSpan main, ByteSpan languageImage, ByteSpan playerNames, KddbImage& image) {
    const bool mainSound =
        KDDB_checkimage(main) && readGroups(main, image) &&
        readTable(main, KddbSection::Teams, KddbListType::Teams, kImageTeamSize, image.teamTable) &&
        readTable(main, KddbSection::Players, KddbListType::Players, kImagePlayerSize, image.playerTable) &&
        fitsTheWorkLists(image) && everySquadPlayerExists(image);
    if (!mainSound) return KddbImageFault::Main;
    if (!readLanguageNames(languageImage, image)) return KddbImageFault::LanguageImage;
    if (!readPlayerNames(playerNames, image)) return KddbImageFault::PlayerNames;
    return KddbImageFault::None;
}

}  // namespace

std::optional<KddbImage> KDDB_bindsections(ByteSpan main, ByteSpan languageImage, ByteSpan playerNames) {
    KddbImage image;
    if (bindInto(main, languageImage, playerNames, image) != KddbImageFault::None) return std::nullopt;
    return image;
}

// Repeats the complete binding and discards the result, so it costs as much as KDDB_bindsections.
KddbImageFault KDDB_imagefault(ByteSpan main, ByteSpan languageImage, ByteSpan playerNames) {
    KddbImage image;
    return bindInto(main, languageImage, playerNames, image);
}
