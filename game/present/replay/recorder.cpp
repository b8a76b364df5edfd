/*
 * Records the match into a ring of difference records, and plays the ring or a saved block
 * forwards and backwards. RPLREC_recordframe fills `newest` and appends its difference from
 * `previous`. The ring holds no full frame, so playback starts at the newest one and undoes
 * records to go back. Match events hold, release or empty the recording. Live play, playback and
 * the still view share the one `recorder`, from which RPLREC_displayed picks the frames to show.
 * RPLREC_alloc must come first: without a ring, recording and playback do nothing.
 */
#include "game/present/replay/recorder.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

#include "game/match/engine/events.h"
#include "game/present/camera/follow.h"
#include "game/present/replay/delta.h"
#include "lib/cmn/core/fixed_point.h"

namespace {

// Kept free ahead of the write position, so that a record never has to be split.
constexpr size_t kRoomForARecord = kLongestReplayDelta + 4;
constexpr size_t kBlockHeadSize = 4 + kReplayFrameSize;
constexpr int32_t kFirstPlayedFrame = 1;
constexpr int32_t kFractionMask = kFixedOne - 1;

constexpr uint32_t kTicksRecordedAfterGoal = 90;
constexpr uint32_t kTicksRecordedOfRestart = 20;

constexpr ReplayFrame kEmptyFrame;

struct Playback {
    int32_t owner = kAnyReplayOwner;
    ByteSpan records;  // the ring or a block
    // Also the number of records, as record i leads from frame i to frame i + 1.
    int32_t lastIndex = 0;
    // The index of the frame now in `played`; `fraction` is the 16.16 way from it to the next.
    int32_t cursor = 0;
    int32_t fraction = 0;
    // Stays set until playback ends, even after moving away from the cut.
    bool passedCut = false;
};

struct Recorder {
    std::span<uint8_t> ring;
    std::span<uint32_t> offsets;  // during playback, of the record that turns frame i into frame i + 1
    ReplayFrame* newest = nullptr;
    ReplayFrame* previous = nullptr;  // while held, the live frame
    ReplayFrame* played = nullptr;    // also the frame that the replay view holds still
    ReplayFrame* playedNext = nullptr;

    size_t writePosition = 0;
    size_t oldestPosition = 0;
    // -1 when nothing is recorded; otherwise also the number of records in the ring, one fewer
    // than the frames.
    int32_t newestIndex = -1;
    bool held = false;
    bool cutPending = false;
    bool showingStill = false;
    std::optional<Playback> playback;
};

Recorder recorder;

size_t lengthAt(size_t position) {
    return ByteReader(recorder.ring).at(position).u16Be();
}

// A record starts only where the longest one still fits. In a ring of 100000 bytes the last
// possible start is 99148, so a next position of 99200 becomes 0.
size_t positionAfter(size_t position) {
    const size_t next = position + lengthAt(position);
    return next > recorder.ring.size() - kRoomForARecord ? 0 : next;
}

void appendDelta() {
    RPLREC_encode(*recorder.previous, *recorder.newest,
                  recorder.ring.subspan(recorder.writePosition).first<kLongestReplayDelta>());
    recorder.writePosition = positionAfter(recorder.writePosition);
    // Makes room for the next record in advance. With the write position at 1000 and the oldest
    // record at 1500, records are dropped until the oldest starts at 1852 or later, or has wrapped
    // to the start. Equal positions here mean a full ring, not an empty one.
    while (recorder.writePosition <= recorder.oldestPosition &&
           recorder.writePosition + kRoomForARecord > recorder.oldestPosition) {
        recorder.oldestPosition = positionAfter(recorder.oldestPosition);
        // Indices count from the oldest record, so losing one moves the remaining frames down by
        // one.
        --recorder.newestIndex;
    }
}

// Calls `visit` with the index and position of every record in the ring, oldest first.
void forEachRecord(const auto& visit) {
    size_t position = recorder.oldestPosition;
    for (int32_t index = 0; index < recorder.newestIndex; ++index, position = positionAfter(position))
        visit(index, position);
}

std::optional<Playback> openRing() {
    if (recorder.newestIndex < 0) return std::nullopt;
    *recorder.played = *recorder.newest;
    // Records differ in length, so playback needs their positions listed to reach one by index.
    forEachRecord([](int32_t index, size_t position) { recorder.offsets[index] = static_cast<uint32_t>(position); });
    return Playback{.records = recorder.ring, .lastIndex = recorder.newestIndex};
}

std::optional<Playback> openBlock(ByteSpan block) {
    ByteReader in(block);
    const uint32_t count = in.u32();
    *recorder.played = readReplayFrame(in);
    // A block from a file is checked record by record: a count or length beyond it would read past its end.
    if (!in.ok() || count > recorder.offsets.size()) return std::nullopt;
    for (uint32_t& offset : recorder.offsets.first(count)) {
        offset = static_cast<uint32_t>(in.position());
        const ByteSpan record = replayDeltaAt(block.subspan(offset));
        if (record.empty()) return std::nullopt;
        in.skip(record.size());
    }
    return Playback{.records = block, .lastIndex = static_cast<int32_t>(count)};
}

void applyRecord(ReplayFrame& frame, int32_t index, DeltaDirection direction) {
    RPLREC_apply(frame, recorder.playback->records.subspan(recorder.offsets[index]), direction);
}

// Leaves the frame after the target in `playedNext`.
void playTo(int32_t target) {
    Playback& playback = *recorder.playback;
    ReplayFrame& frame = *recorder.played;
    // The starting frame and each frame on the way are checked, because a step of several frames
    // could otherwise jump over a cut unnoticed.
    playback.passedCut |= frame.followsCut();
    while (playback.cursor != target) {
        // Going from frame 5 to frame 3 undoes records 4 and 3, so the cursor drops before a
        // backward step but rises after a forward one.
        if (playback.cursor < target) {
            applyRecord(frame, playback.cursor++, DeltaDirection::Forwards);
        } else {
            applyRecord(frame, --playback.cursor, DeltaDirection::Backwards);
        }
        playback.passedCut |= frame.followsCut();
    }
    *recorder.playedNext = frame;
    if (target < playback.lastIndex) applyRecord(*recorder.playedNext, target, DeltaDirection::Forwards);
}

void onMatchEvent(MatchEvent event) {
    switch (event) {
        case MatchEvent::PlayResumes:
        case MatchEvent::RestartTaken:
        case MatchEvent::PenaltyRunUp: RPLREC_hold(false); break;
        case MatchEvent::SentOffPlayerGone:
        case MatchEvent::SubstituteEnters: RPLREC_reset(); break;  // the old frames show other players
        default: RPLREC_hold(true); break;
    }
}

bool holdAfterAWhile(MatchEvent event, uint32_t age) {
    const bool isRestart = event == MatchEvent::RestartPresented;
    // For a shoot-out kick, outside training and shoot-out games, each call empties the recording,
    // so nothing from before the kick is left to replay.
    if (isRestart && enginestate.restartstate == PlayState::ShootOutKick && !inTraining() &&
        matchsettings.gametype != GameType::ShootOut) {
        RPLREC_reset();
    }
    if (age < (isRestart ? kTicksRecordedOfRestart : kTicksRecordedAfterGoal)) return true;
    RPLREC_hold(true);
    return false;
}

}  // namespace

// Does nothing when the ring already exists. The offsets have room for a ring full of the shortest
// records: 96000 bytes give 1002 entries.
void RPLREC_alloc(int32_t ringSize, MemType memType) {
    if (!recorder.ring.empty()) return;
    const auto reserveFrame = [&](std::string_view name) { return reservearray<ReplayFrame>(name, 1, memType).data(); };
    recorder = {.ring = reservearray<uint8_t>("REPLAY", ringSize, memType),
                .offsets = reservearray<uint32_t>("REP_PTR", ringSize / kShortestReplayDelta + 2, memType),
                .newest = reserveFrame("REP_F0"),
                .previous = reserveFrame("REP_F1"),
                .played = reserveFrame("REP_FW"),
                .playedNext = reserveFrame("REP_F2")};
}

void RPLREC_free() {
    // Playback holds a view of the ring, so it has to end before the memory goes.
    RPLREC_stopplayback(kAnyReplayOwner);
    purgememadr(recorder.ring.data());
    purgememadr(recorder.offsets.data());
    for (const ReplayFrame* frame : {recorder.newest, recorder.previous, recorder.played, recorder.playedNext})
        purgememadr(frame);
    recorder = {};
}

void RPL_registerevents() {
    using enum MatchEvent;
    for (const MatchEvent event : {PlayResumes, PlayStops, PeriodEnds, RestartTaken, ReplayCue, FoulSequence,
                                   PenaltyRunUp, SentOffPlayerGone, SubstituteEnters, ScenarioRequested}) {
        EVT_register(event, onMatchEvent);
    }
    EVT_registertimed(Goal, holdAfterAWhile);
    EVT_registertimed(RestartPresented, holdAfterAWhile);
}

// `held` stays as it was, so emptying a held recorder does not start it recording.
void RPLREC_reset() {
    if (recorder.ring.empty()) return;
    RPLREC_stopplayback(kAnyReplayOwner);
    recorder.writePosition = recorder.oldestPosition = 0;
    recorder.newestIndex = -1;
    recorder.cutPending = false;
    recorder.showingStill = false;
    *recorder.newest = *recorder.previous = {};
}

void RPLREC_recordframe() {
    if (recorder.ring.empty() || RPL_playing()) return;
    if (recorder.held) {
        // `previous` is free for the live picture until the next recorded frame. `newest` must
        // remain the last recorded one, because the next difference is taken from it.
        RPLFRAME_fill(*recorder.previous);
        return;
    }
    std::swap(recorder.newest, recorder.previous);
    RPLFRAME_fill(*recorder.newest);
    // The cut belongs to the next recorded frame; a live frame shown while held is never kept and needs no mark.
    if (std::exchange(recorder.cutPending, false)) recorder.newest->clock = -recorder.newest->clock;
    // The first frame has nothing before it to differ from, so it adds no record.
    if (++recorder.newestIndex > 0) appendDelta();
}

void RPLREC_hold(bool on) {
    recorder.held = on;
    // During playback only the hold itself changes: no cut is marked and the camera's target is
    // left alone.
    if (on || RPL_playing()) return;
    recorder.cutPending = true;
    followflags.set(FollowFlag::ResetTarget);
}

int32_t RPLREC_framecount() {
    return recorder.newestIndex + 1;
}

Bytes RPLREC_copy(int32_t count, size_t limit) {
    int32_t kept = std::min(count, RPLREC_framecount()) - 1;
    // A limit without room for the count and the newest frame gives nothing rather than a block cut short.
    if (kept < 0 || limit < kBlockHeadSize) return {};

    std::vector<ByteSpan> records;
    forEachRecord(
        [&](int32_t, size_t position) { records.push_back(recorder.ring.subspan(position, lengthAt(position))); });
    size_t size = kBlockHeadSize;
    for (const ByteSpan record : std::span(records).last(kept)) size += record.size();
    // Drops the oldest records first. Records of 100, 200 and 300 bytes make 1360 with the
    // 760-byte head; a limit of 1300 loses the first and leaves 1260. The limit has room for the
    // head, so the loop ends at the latest with no records.
    for (; size > limit; --kept) size -= records[records.size() - kept].size();

    ByteWriter out;
    out.i32(kept);
    writeReplayFrame(out, *recorder.newest);
    for (const ByteSpan record : std::span(records).last(kept)) out.bytes(record);
    return out.take();
}

// Gives the number of frames, or 0 when playback did not start. It opens on the last frame, so the
// caller steps back to reach the earlier ones.
int32_t RPLREC_startplayback(ByteSpan block, int32_t owner) {
    if (recorder.ring.empty() || RPL_playing()) return 0;
    recorder.playback = block.empty() ? openRing() : openBlock(block);
    if (!recorder.playback) return 0;
    recorder.showingStill = false;
    recorder.playback->owner = owner;
    recorder.playback->cursor = recorder.playback->lastIndex;
    *recorder.playedNext = *recorder.played;
    followflags.set(FollowFlag::Jump, FollowFlag::ResetTarget);
    return recorder.playback->lastIndex + 1;
}

bool RPLREC_stopplayback(int32_t owner) {
    if (!RPL_playing()) return false;
    const int32_t present = recorder.playback->owner;
    // kAnyReplayOwner on either side matches; otherwise only the owner that started playback can
    // end it.
    if (owner != kAnyReplayOwner && present != kAnyReplayOwner && owner != present) return false;
    recorder.playback.reset();
    recorder.cutPending = false;
    followflags.set(FollowFlag::NewKind, FollowFlag::ResetTarget);
    return true;
}

ReplayStep RPLREC_stepforward(int32_t amount) {
    // A negative amount is no step forward; taken as written it would only eat into the fraction.
    if (!RPL_playing() || amount < 0) return ReplayStep::NotMoved;
    Playback& playback = *recorder.playback;
    if (playback.cursor == playback.lastIndex) return ReplayStep::AtEnd;

    // From a fraction of 0.75 a step of 0.5 makes 1.25: the cursor moves on by one and 0.25 stays.
    // Steps too small to move the cursor still add up in the fraction.
    const int64_t ahead = int64_t{playback.fraction} + amount;
    playback.fraction = ahead & kFractionMask;
    if (ahead < kFixedOne) return ReplayStep::NotMoved;
    playTo(std::min(playback.cursor + static_cast<int32_t>(ahead >> 16), playback.lastIndex));
    if (playback.cursor < playback.lastIndex) return ReplayStep::Moved;
    playback.fraction = 0;
    return ReplayStep::AtEnd;
}

ReplayStep RPLREC_stepback(int32_t amount) {
    if (!RPL_playing() || amount < 1) return ReplayStep::NotMoved;
    Playback& playback = *recorder.playback;
    // A single frame plays at frame 0: stepping back from there would leave the cursor past the last frame.
    if (playback.cursor <= kFirstPlayedFrame) return ReplayStep::AtEnd;

    const int32_t ahead = playback.fraction - amount;
    // The shift rounds down: 0.25 less 0.5 is -0.25, which moves the cursor back by one and leaves
    // a fraction of 0.75.
    const int32_t target = playback.cursor + (ahead >> 16);
    playback.fraction = target < kFirstPlayedFrame ? 0 : ahead & kFractionMask;
    playTo(std::max(target, kFirstPlayedFrame));
    // Reaching frame 1 counts as the end even with a fraction left.
    return playback.cursor == kFirstPlayedFrame ? ReplayStep::AtEnd : ReplayStep::Moved;
}

bool RPLREC_showlast(ByteSpan block) {
    if (recorder.ring.empty() || RPL_playing()) return false;
    if (block.empty()) {
        if (recorder.newestIndex < 0) return false;
        *recorder.played = *recorder.newest;
    } else {
        ByteReader in(block);
        in.skip(sizeof(uint32_t));
        // Read into a local first, so that a block cut short leaves `played` untouched.
        const ReplayFrame newest = readReplayFrame(in);
        if (!in.ok()) return false;
        *recorder.played = newest;
    }
    return recorder.showingStill = true;
}

void RPLREC_hidelast() {
    recorder.showingStill = false;
}

bool RPLREC_showsrecorded() {
    return RPL_playing() || recorder.showingStill;
}

DisplayedFrame RPLREC_displayed() {
    if (recorder.ring.empty()) return {kEmptyFrame, kEmptyFrame};
    if (recorder.showingStill) return {*recorder.played, *recorder.played};
    if (!RPL_playing()) {
        const ReplayFrame& live = recorder.held ? *recorder.previous : *recorder.newest;
        return {live, live};
    }
    // Blending over a cut would slide the figures across the gap, so the frame stands still there.
    const bool atCut = recorder.played->followsCut() || recorder.playedNext->followsCut();
    return {*recorder.played, *recorder.playedNext, atCut ? 0 : recorder.playback->fraction};
}

bool RPLREC_playedcut() {
    return RPL_playing() && recorder.playback->passedCut;
}

bool RPL_playing() {
    return recorder.playback.has_value();
}

ReplayClock RPL_clockparts() {
    const DisplayedFrame shown = RPLREC_displayed();
    const int64_t ticks = std::abs(int64_t{shown.frame.clock});
    // Takes playback's own fraction and not the displayed one, so the clock runs on at a cut while
    // the picture stands. From 1000 to 1010 at a quarter it adds 2.5 ticks, giving 1002 and a
    // fraction of 32768.
    const int64_t beyond =
        (std::abs(int64_t{shown.next.clock}) - ticks) * (RPL_playing() ? recorder.playback->fraction : 0);
    return {static_cast<int32_t>(ticks + (beyond >> 16)), static_cast<int32_t>(beyond & kFractionMask)};
}

// In 16.16 ticks, and 0 outside playback. It needs 64 bits, as 32 would overflow from 32768 ticks
// on.
int64_t RPL_clock() {
    const ReplayClock clock = RPL_clockparts();
    return RPL_playing() ? int64_t{clock.ticks} * kFixedOne + clock.fraction : 0;
}
