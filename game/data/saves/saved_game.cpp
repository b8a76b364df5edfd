/*
 * Turns the running competition into a saved game and back. The file holds a summary for the slot
 * list, then magic, checks and sizes, then a body made of the packed tournament image and the
 * packed block of edits. Loading checks the header, the body and both packed pieces before it
 * touches the running competition, and takes over the options last. In a network game the master
 * alone saves and loads the file; guests receive his result when saving and the whole file when
 * loading.
 */
#include "game/data/saves/saved_game.h"

#include "game/data/data_files.h"
#include "game/data/database/teams.h"
#include "game/data/saves/exchange_block.h"
#include "game/data/saves/sharing.h"
#include "game/data/tournament/progress.h"
#include "game/data/tournament/queries.h"
#include "game/data/tournament/tournament.h"
#include "game/net/net_sync.h"
#include "lib/cmn/core/crc16.h"
#include "lib/cmn/core/text_format.h"
#include "lib/cmn/file/lz_pack.h"

namespace {

constexpr std::string_view kSaveMagics = "tnaVcp31";
constexpr size_t kLongestCompetitionName = 32;

std::string_view competitionName(const TMCUP& state) {
    if (isNationalLeague(state.kind)) return KDLG_text(nationalLeagueOf(state.kind).name);
    // This view points into the state, so it must be used while the state still exists.
    if (isCustomKind(state.kind)) return state.description.name.view();
    switch (state.kind) {
        case TournKind::SuperLeague: return KDLG_text(LangString::SuperLeague);
        case TournKind::ChampionsCup: return KDLG_text(LangString::ChampionsCup);
        case TournKind::PairedCup: return KDLG_text(LangString::PairedCup);
        case TournKind::OpenCup: return KDLG_text(LangString::OpenCup);
        default: return KDLG_text(LangString::UnnamedCompetition);
    }
}

// A guest keeps his own display, sound and language.
void takeSavedOptions(const OptionsRecord& saved) {
    OptionsRecord& own = OPTIONS_current();
    if (!isNetworkGuest()) return OPTIONS_copy(saved, own);
    // A guest needs the same rules and mode as the master for the competition to go on alike. A
    // field that is neither copied by this call nor listed below stays the guest's own.
    OPTIONS_copymatchrules(saved, own);
    own.gameMode = saved.gameMode;
    own.valid = saved.valid;
    own.spareFlags = saved.spareFlags;
    own.specialFlags = saved.specialFlags;
    own.spare = saved.spare;
}

}  // namespace

SaveSummary SAVE_makeheader(const TMCUP& state) {
    const TournFixture fixture = TOURN_currentfixture(state);
    SaveSummary summary;
    // A team that cannot be found gives an empty name. The temporary team info lives only to the
    // end of the statement, so the text is copied within it.
    summary.homeTeam.assign(KDDB_getteaminfo(fixture.home).value_or(KddbTeamInfo{}).fullName.view());
    summary.awayTeam.assign(KDDB_getteaminfo(fixture.away).value_or(KddbTeamInfo{}).fullName.view());
    summary.competition.assign(competitionName(state).substr(0, kLongestCompetitionName));
    summary.kind = state.kind;
    summary.stageFormat = static_cast<uint32_t>(TOURN_stageformat(state));
    summary.tournamentName.assign(state.description.name.view());
    return summary;
}

Bytes saveSummaryAsBytes(const SaveSummary& summary) {
    ByteWriter out;
    // A text takes the full size of its field however short it is. The order here is the file's
    // layout, and readSaveSummary must follow it.
    const auto text = [&](const auto& field) { out.fixedText(field.view(), sizeof field); };
    text(summary.homeTeam);
    text(summary.awayTeam);
    text(summary.competition);
    out.u32(static_cast<uint32_t>(summary.kind));
    out.u32(summary.stageFormat);
    // The same word is stored twice. The reader takes the first and skips the second to reach the
    // tournament's name.
    out.u32(summary.stageFormat);
    text(summary.tournamentName);
    return out.take();
}

// Does not report input that ends early; the caller has to ask the reader whether it is still ok.
SaveSummary readSaveSummary(ByteReader& in) {
    SaveSummary summary;
    const auto text = [&](auto& field) { field.assign(in.fixedText(sizeof field)); };
    text(summary.homeTeam);
    text(summary.awayTeam);
    text(summary.competition);
    summary.kind = static_cast<TournKind>(in.u32());
    summary.stageFormat = in.u32();
    in.skip(sizeof summary.stageFormat);
    text(summary.tournamentName);
    return summary;
}

std::optional<SaveHeader> SAVE_checkheader(ByteSpan file) {
    ByteReader in(file);
    // The summary stands before the magic, so it is read before anything shows that this is a
    // saved game. It is handed out only if all the checks below pass.
    SaveHeader header{.summary = readSaveSummary(in)};
    if (!in.matches(kSaveMagics)) return std::nullopt;
    header.bodyCheck = in.u32();
    const uint32_t summaryCheck = in.u32();
    header.tournamentSize = in.u32();
    header.blockSize = in.u32();
    if (!in.ok() || header.tournamentSize == 0 || header.blockSize == 0) return std::nullopt;
    // Comes after the test of the reader, which proves that the file is long enough for this
    // slice. The body's check is only passed on, since a probe has just the start of the file.
    if (summaryCheck != crc16(file.first(kSaveSummarySize))) return std::nullopt;
    return header;
}

Bytes SAVE_buildgame(const TMCUP& state) {
    const Bytes summary = saveSummaryAsBytes(SAVE_makeheader(state));
    const Bytes tournament = lzpacked(TOURN_save(state, OPTIONS_current()).bytes());
    const Bytes block = KDDB_writeblock(kAllKddbParts);
    ByteWriter body;
    body.bytes(tournament);
    body.bytes(block);

    ByteWriter out;
    out.bytes(summary);
    out.text(kSaveMagics);
    out.u32(crc16(body.written()));
    out.u32(crc16(summary));
    // Both sizes are those of the packed pieces, as the loader splits the body before it unpacks
    // anything.
    out.u32(static_cast<uint32_t>(tournament.size()));
    out.u32(static_cast<uint32_t>(block.size()));
    out.bytes(body.written());
    return out.take();
}

SaveResult SAVE_applygame(ByteSpan file) {
    const std::optional<SaveHeader> header = SAVE_checkheader(file);
    if (!header) return SaveResult::Missing;
    ByteReader in = ByteReader(file).at(kSaveHeaderSize);
    // Widened before adding: in 32 bits, damaged sizes of 0xFFFFFFFF and 2 would add up to 1 and
    // pass for a tiny body.
    const ByteSpan body = in.bytes(size_t{header->tournamentSize} + header->blockSize);
    if (!in.ok() || crc16(body) != header->bodyCheck) return SaveResult::Unusable;

    // The block is checked but not applied: restoring the image empties the same four lists and refills them from its
    // own copy, so applying it first would change nothing, and a damaged block must leave the game untouched.
    TournImage image;
    // The order matters: TOURN_load is the only step that changes the game, and it runs only when
    // the block, the image and a running competition are all there. With sizes 700 and 300 the
    // image is bytes 0 to 699 of the body and the block the rest.
    const bool loaded = KDDB_parseblock(body.last(header->blockSize), kAllKddbParts) &&
                        image.assign(unpackedBytes(body.first(header->tournamentSize), TournImage::kSize)) &&
                        TOURN_current() && TOURN_load(*TOURN_current(), image);
    if (!loaded) return SaveResult::Unusable;
    takeSavedOptions(image.options());
    return SaveResult::Done;
}

std::string savedGamePath(int slot) {
    // Slot 7 gives game0007.sav.
    return formattext("user\\game%04.4d.sav", slot);
}

SlotContents slotOfUnopenedFile(std::string_view path) {
    switch (loadfault(path)) {
        case FileFault::Missing: return SlotContents::Empty;
        case FileFault::Unreadable: return SlotContents::Unreadable;
        default: return SlotContents::Damaged;
    }
}

// A file that is there but will not open is the user's all the same, and keeps its slot.
GameSlot SAVE_probegame(int slot) {
    // Only the start is read, so damage in the body goes unseen here: a slot can be Used and still
    // fail to load.
    const std::optional<Bytes> start = readFileStart(savedGamePath(slot), kSaveHeaderSize);
    if (!start) return {.contents = slotOfUnopenedFile(savedGamePath(slot))};
    const std::optional<SaveHeader> header = SAVE_checkheader(*start);
    if (!header) return {.contents = SlotContents::Damaged};
    return {.contents = SlotContents::Used, .summary = header->summary};
}

SaveResult SAVE_savegame(int slot) {
    // Stays so on a master with no running competition. A guest's value is replaced by the
    // master's when the result is shared.
    SaveResult result = SaveResult::Unusable;
    if (!isNetworkGuest() && TOURN_current()) {
        const bool written = saveUserFile(savedGamePath(slot), SAVE_buildgame(*TOURN_current()));
        result = written ? SaveResult::Done : SaveResult::Failed;
    }
    result = shareResult(result);
    NETSYNC_barrier();
    return result;
}

SaveResult SAVE_loadgame(int slot) {
    Bytes file;
    if (!isNetworkGuest()) file = loadDataFile(savedGamePath(slot)).value_or(Bytes{});
    // Must be noted before the file is moved away in the next statement. It keeps a file that
    // could not be read from being marked Damaged in place of the fault its load left.
    const bool read = !file.empty();
    const SaveResult result = SAVE_applygame(shareBlock(std::move(file)));
    if (read && result != SaveResult::Done) noteFileFault(savedGamePath(slot), FileFault::Damaged);
    NETSYNC_barrier();
    return result;
}
