/*
 * Builds one packed block from up to four lists of user edits and takes it apart again. Writing
 * and parsing walk the same table of parts, so a part's place in that table ties its size word to
 * its section. Nothing is restored until all the requested sections have been read. Saving and
 * loading use one block per file, and a load ends with an exchange in which guests take the
 * master's lists.
 */
#include "game/data/saves/exchange_block.h"

#include "game/data/data_files.h"
#include "game/data/saves/sharing.h"
#include "game/net/net_sync.h"
#include "lib/cmn/file/lz_pack.h"

namespace {

constexpr uint32_t kBlockVersion = 0x10000;
constexpr uint32_t kBlockHeaderSize = 32;
constexpr size_t kLargestBlock = 0x40000;  // four full lists take little more than half of this

struct Part {
    KddbParts flag;
    KddbListId list;
    std::string_view file;
};

// In the order of their sections.
constexpr std::array<Part, 4> kParts = {{
    {kKddbTransfersPart, KddbListId::Transfers, "user\\xfer.db"},
    {kKddbTeamSheetsPart, KddbListId::TeamSheets, "user\\tmmng.db"},
    {kKddbCustomTeamsPart, KddbListId::CustomTeams, "user\\custom.db"},
    {kKddbCustomPlayersPart, KddbListId::CustomPlayers, "user\\cusplyr.db"},
}};

}  // namespace

Bytes KDDB_writeblock(KddbParts parts) {
    ByteWriter sizes;
    ByteWriter sections;
    for (const Part& part : kParts) {
        // A part that is not asked for still gets a size word of 0, so the header keeps its
        // length. With parts 5 the second and fourth words are 0.
        const Bytes section = parts & part.flag ? KDDB_dumplist(part.list) : Bytes{};
        sizes.u32(static_cast<uint32_t>(section.size()));
        sections.bytes(section);
    }
    ByteWriter block;
    block.text(kKddbTag);
    block.u32(kBlockVersion);
    // Counts the unpacked bytes: sections of 100 and 40 give 172. The parser compares this with
    // what it unpacked.
    block.u32(kBlockHeaderSize + static_cast<uint32_t>(sections.size()));
    block.u32(kBlockHeaderSize);
    block.bytes(sizes.written());
    block.bytes(sections.written());
    return lzpacked(block.written());
}

std::optional<std::vector<KddbListSection>> KDDB_parseblock(ByteSpan packed, KddbParts parts) {
    const Bytes block = unpackedBytes(packed, kLargestBlock);
    ByteReader header(block);
    if (!header.matches(kKddbTag) || header.u32() != kBlockVersion) return std::nullopt;
    if (header.u32() != block.size() || header.u32() != kBlockHeaderSize) return std::nullopt;

    ByteReader body = header.at(kBlockHeaderSize);
    std::vector<KddbListSection> sections;
    for (const Part& part : kParts) {
        // The size is read and the body advanced even for a part that is then skipped, or the next
        // part would start in the wrong place. With sizes 100, 0, 40, 0 and only the third part
        // wanted, its section starts at byte 100.
        ByteReader in(body.bytes(header.u32()));
        if (!(parts & part.flag)) continue;
        std::optional<KddbListSection> section = KDDB_readlistsection(part.list, in);
        if (!section) return std::nullopt;
        sections.push_back(std::move(*section));
    }
    return sections;
}

// A damaged block empties only the parts it was meant to hold: each part has its own file, and one damaged file
// should not cost the user the edits kept in the others.
bool KDDB_readblock(ByteSpan packed, KddbParts parts) {
    for (const Part& part : kParts) {
        if (parts & part.flag) KDDB_listclear(KDDB_list(part.list));
    }
    const std::optional<std::vector<KddbListSection>> sections = KDDB_parseblock(packed, parts);
    if (sections) std::ranges::for_each(*sections, KDDB_restorelist);
    return sections.has_value();
}

SaveResult SAVE_saveparts(KddbParts parts) {
    const auto saved = [&](const Part& part) {
        // Packing finds some damage but not a changed byte inside a name, so the file carries a check of its own.
        return !(parts & part.flag) || saveUserFile(part.file, KDDB_writeblock(part.flag), true);
    };
    const bool done = isNetworkGuest() || std::ranges::all_of(kParts, saved);
    NETSYNC_barrier();
    return done ? SaveResult::Done : SaveResult::Failed;
}

bool SAVE_loadparts(KddbParts parts) {
    for (const Part& part : kParts) {
        if (!(parts & part.flag) || isNetworkGuest()) continue;
        const std::optional<Bytes> file = loadDataFile(part.file);
        // A file that loaded can only fail below by its contents. A missing one goes on as an
        // empty block, which clears the list without a report.
        const FileFault fault = file ? FileFault::Damaged : lastFileFault();
        if (!KDDB_readblock(file.value_or(Bytes{}), part.flag) && fault != FileFault::Missing) {
            reportDamagedUserFile(part.file, fault);
        }
    }
    NETSYNC_barrier();
    return SAVE_exchangedbparts(parts);
}

bool SAVE_exchangedbparts(KddbParts parts) {
    if (!NETSYNC_isactive()) return false;
    const bool guest = isNetworkGuest();
    // A guest puts in nothing and takes out the master's block. The master does not read his own
    // back, so his lists stay as they are.
    const Bytes block = shareBlock(guest ? Bytes{} : KDDB_writeblock(parts));
    const bool exchanged = !block.empty() && (!guest || KDDB_readblock(block, parts));
    NETSYNC_barrier();
    return exchanged;
}
