#include "game/present/replay/replay.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/data/data_files.h"
#include "game/match/engine/events.h"
#include "game/net/net_sync.h"
#include "game/present/replay/recorder.h"
#include "game/present/replay/snapshot.h"
#include "game/shell/files/whole_file.h"
#include "lib/cmn/core/crc16.h"

namespace {

// A file is its header, a check value over all that follows, the frames, the snapshot and some padding.
constexpr size_t kCheckOffset = kReplayHeaderSize;
constexpr size_t kFramesOffset = kCheckOffset + 4;
constexpr size_t kFramesSize = 65536;
constexpr size_t kSnapshotOffset = kFramesOffset + kFramesSize;
constexpr size_t kNameSize = sizeof(ReplayHeader::name);

struct ReplayControl {
    ReplayMode mode = ReplayMode::None;
    ReplayRequest request = ReplayRequest::None;
    int32_t speed = 0;
    FixedText<kNameSize + 1> name;
    std::span<uint8_t> data;
};

ReplayControl control;

uint32_t checkValueOf(ByteSpan file) {
    return crc16(file.subspan(kFramesOffset, kReplayFileSize - kFramesOffset));
}

// A whole replay file in a block, or why there is none.
struct FetchedFile {
    std::span<uint8_t> block;
    SaveResult result = SaveResult::Failed;
};

// The layout is fixed and read at its own offsets, and the check ends with it: bytes after it are no part of the
// replay, so a file that has gained some is loaded as it was written. One that is shorter cannot be read.
FetchedFile readAndSend(int slot) {
    const std::span<uint8_t> file = loadwholefile(replayPath(slot), kMemHigh);
    const bool whole = file.size() >= kReplayFileSize;
    if (file.empty()) noteFailedLoad(replayPath(slot));
    if (!file.empty() && !whole) noteFileFault(replayPath(slot), FileFault::Damaged);
    if (NETSYNC_isactive()) {
        ByteWriter size;
        size.u32(whole ? kReplayFileSize : 0);
        NETSYNC_sendbulk(size.written());
        NETSYNC_barrier();
        if (whole) NETSYNC_sendbulk(file.first(kReplayFileSize));
    }
    return {file, whole ? SaveResult::Done : SaveResult::Failed};
}

FetchedFile receive() {
    std::array<uint8_t, 4> size{};
    const bool announced = NETSYNC_waitbulk(size) == size.size() && ByteReader(size).u32() == kReplayFileSize;
    NETSYNC_barrier();
    if (!announced) return {};

    // Without a block the transfer is still taken, and dropped.
    auto* memory = static_cast<uint8_t*>(reservememadrquiet("xfer", kReplayFileSize, kMemHigh));
    const std::span<uint8_t> file(memory, memory ? kReplayFileSize : 0);
    const bool whole = NETSYNC_waitbulk(file) == kReplayFileSize;
    return {file, !memory ? SaveResult::Unusable : whole ? SaveResult::Done : SaveResult::Failed};
}

bool keepData(std::string_view blockName, ByteSpan data) {
    auto* memory = static_cast<uint8_t*>(reservememadrquiet(blockName, std::ssize(data), kMemHigh));
    if (!memory) return false;
    std::ranges::copy(data, memory);
    RPL_freebuffer();
    control.data = {memory, data.size()};
    return true;
}

SaveResult install(ByteSpan file) {
    ByteReader in(file);
    if (!readReplayHeader(in)) return SaveResult::Failed;
    // A file that fails its check leaves the replay that was loaded before it, rather than none.
    if (in.u32() != checkValueOf(file)) return SaveResult::Unusable;
    in.seek(kSnapshotOffset);
    const std::optional<MatchSnapshot> snapshot = readMatchSnapshot(in);
    if (!snapshot) return SaveResult::Failed;
    if (!keepData("replaybuf", file.subspan(kFramesOffset))) return SaveResult::Unusable;

    MATCH_loadsnapshot(*snapshot);
    control.mode = ReplayMode::FromFile;
    control.name.assign(in.at(0).fixedText(kNameSize));
    return SaveResult::Done;
}

}  // namespace

void RPL_init() {
    control.request = ReplayRequest::None;
    control.name = {};
    // Nothing starts an automatic replay; its listener only holds its place on the bus.
    for (const MatchEvent event :
         {MatchEvent::PlayStops, MatchEvent::Goal, MatchEvent::CelebrationEnds, MatchEvent::PeriodEnds}) {
        EVT_register(event, [](MatchEvent) {});
    }
}

void RPL_reset() {
    RPL_freebuffer();
    control = {};
}

ReplayMode RPL_getmode() {
    return control.mode;
}

void RPL_setmode(ReplayMode mode) {
    control.mode = mode;
}

ReplayRequest RPL_getrequest() {
    return control.request;
}

void RPL_setrequest(ReplayRequest request) {
    control.request = request;
}

int32_t RPL_getspeed() {
    return control.speed;
}

void RPL_setspeed(int32_t speed) {
    control.speed = speed;
}

int32_t RPL_framecount() {
    return RPLREC_framecount();
}

void RPL_stop() {
    RPLREC_stopplayback(kAnyReplayOwner);
    control.request = ReplayRequest::Ended;
}

void RPL_showview() {
    RPLREC_showlast(control.mode == ReplayMode::FromFile ? control.data : ByteSpan{});
}

void RPL_hideview() {
    RPLREC_hidelast();
}

SaveResult RPL_loadslot(int slot) {
    const FetchedFile file = NETSYNC_ismaster() ? readAndSend(slot) : receive();
    const SaveResult result =
        file.result == SaveResult::Done ? install(file.block.first(kReplayFileSize)) : file.result;
    if (file.result == SaveResult::Done && result != SaveResult::Done && NETSYNC_ismaster()) {
        noteFileFault(replayPath(slot), FileFault::Damaged);
    }
    purgememadr(file.block.data());
    NETSYNC_barrier();
    return result;
}

SaveResult RPL_savefile(const ReplayHeader& header, std::string_view path) {
    if (RPLREC_framecount() == 0) return SaveResult::Unusable;
    ByteWriter out;
    out.bytes(replayHeaderAsBytes(header));
    out.seek(kFramesOffset);
    out.bytes(RPLREC_copy(RPLREC_framecount(), kFramesSize));
    out.seek(kSnapshotOffset);
    MATCH_storesnapshot(out);
    out.seek(kReplayFileSize);

    const uint32_t check = checkValueOf(out.written());
    out.seek(kCheckOffset);
    out.u32(check);
    return saveUserFile(path, out.written()) ? SaveResult::Done : SaveResult::Failed;
}

std::string_view RPL_name() {
    return control.name.view();
}

void RPL_allocbuffer() {
    if (!control.data.empty()) keepData("replay", control.data);
}

void RPL_freebuffer() {
    purgememadr(std::exchange(control.data, {}).data());
}
