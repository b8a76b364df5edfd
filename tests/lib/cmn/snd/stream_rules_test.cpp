// Streams: the packet player's queue and what it hands back, the stream buffer's creation and how it deals chunks to
// its readers, and the stream player's checks and answers.
#include <gtest/gtest.h>

#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/snd/channels.h"
#include "lib/cmn/snd/packet_player.h"
#include "lib/cmn/snd/stream_buffer.h"
#include "lib/cmn/snd/stream_player.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/sound/started_sound.h"

namespace {

// Ten packets fit here, 0 to 9, so a case that submits a packet numbered 10 or above needs a
// larger array. The bytes stay zero: only their addresses matter, because they tell the release
// callback which packet came back.
std::array<uint8_t, 2000> packetBytes{};  // packet n is the 100 frames of 16-bit mono at byte 200 x n
// Packet numbers in the order they were handed back. It is shared by all the cases, so `started`
// empties it, and a case empties it again before the step whose releases it wants to see alone.
std::vector<int32_t> released;

// The packet number comes from the address alone: data starting at byte 1000 gives 1000 / 200 = 5.
// It equals the submit id only because the cases submit packet n as the nth one.
SndPacketCallbacks recording() {
    return {.release = [](int32_t, ByteSpan data) { released.push_back((data.data() - packetBytes.data()) / 200); },
            .consumed = [](int32_t, int32_t) {}};
}
SamplePacket packet(int32_t n) {
    return {100, ByteSpan(packetBytes).subspan(200 * n, 200)};
}

class Packets : public testing::Test, protected StartedSound {
protected:
    // This checks with EXPECT, not ASSERT, because a function that returns a value cannot use
    // ASSERT. A failed start is therefore recorded and the case still goes on with the player.
    int32_t started(int32_t capacity, SndPlayOpts options = {}) {
        released.clear();
        const int32_t player = SNDPKTPLAY_create(capacity, recording());
        EXPECT_GE(SNDPKTPLAY_start(player, {kTestSoundRate, 1, SampleCoding::Pcm16}, {}, options), 0);
        return player;
    }
    // The 32 players outlive the engine, so each case gives back those it made.
    void TearDown() override {
        // The loop also passes numbers that the case never created, so it relies on destroy
        // accepting them.
        for (int32_t player = 0; player < 32; ++player) SNDPKTPLAY_destroy(player);
    }
};

TEST_F(Packets, QueueOneFewerThanTheirCapacity) {
    const int32_t player = started(8);
    for (int32_t n = 0; n < 3; ++n) EXPECT_EQ(SNDPKTPLAY_submit(player, packet(n)), n) << "ids count from 0";
    // A capacity of 8 holds 7 packets, and 3 are in, so 8 - 1 - 3 = 4 remain.
    EXPECT_EQ(SNDPKTPLAY_submitspace(player), 4);
    for (int32_t n = 3; n < 7; ++n) EXPECT_EQ(SNDPKTPLAY_submit(player, packet(n)), n);
    EXPECT_EQ(SNDPKTPLAY_submitspace(player), 0);
    // The refused packet leaves no trace: the frames outstanding below are those of the seven
    // accepted packets, 7 x 100.
    EXPECT_EQ(SNDPKTPLAY_submit(player, packet(7)), kSndListFull);
    EXPECT_EQ(iSNDpktframesoutstanding(player), 700);
}

// Both ends of a purge range are included: 0 to 3 takes four packets and 5 to 7 takes three. The
// second range leaves a gap in the middle of the queue, with 4 before it and 8 and 9 after it.
TEST_F(Packets, PurgeReleasesTheIdsInItsRangeInOrderAndKeepsTheRest) {
    const int32_t player = started(12);
    for (int32_t n = 0; n < 10; ++n) SNDPKTPLAY_submit(player, packet(n));
    EXPECT_EQ(SNDPKTPLAY_purge(player, 0, 3), 0);
    // The first purge has already recorded 0 to 3, so the list is emptied to compare the second
    // purge alone.
    released.clear();
    EXPECT_EQ(SNDPKTPLAY_purge(player, 5, 7), 0);
    EXPECT_EQ(released, (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(iSNDpktframesoutstanding(player), 300) << "4, 8 and 9 stay";
    released.clear();
    // Stopping fades the voice out over 127 frames first, which draws 4 and then 8 through the mixer; the purge then
    // hands back 9, and the packet still playing comes last.
    EXPECT_EQ(SNDPKTPLAY_stop(player), 0);
    // Packet 4 covers the first 100 frames of the fade and 8 the other 27. So 4 comes back when
    // the mixer moves on, 9 is purged unplayed, and 8 is still in use until the end.
    EXPECT_EQ(released, (std::vector<int32_t>{4, 9, 8}));
}

TEST_F(Packets, StopHandsBackWhatIsQueuedInOrderWhenTheFadeDrawsNothing) {
    SndPlayOpts silent;
    silent.volume = 0;  // a silent voice has no fade-out to draw packets for
    const int32_t player = started(8, silent);
    for (int32_t n = 0; n < 3; ++n) SNDPKTPLAY_submit(player, packet(n));
    EXPECT_EQ(SNDPKTPLAY_stop(player), 0);
    EXPECT_EQ(released, (std::vector<int32_t>{0, 1, 2}));
}

// The purge cuts out 1 to 3 behind packet 0, so the player must step from 0 straight to 4.
TEST_F(Packets, PlayWhatAPurgeKeepsInTheOrderItWasSubmitted) {
    const int32_t player = started(12);
    for (int32_t n = 0; n < 10; ++n) SNDPKTPLAY_submit(player, packet(n));
    SNDPKTPLAY_purge(player, 1, 3);
    released.clear();
    // Seven packets remain, which last less than 3.5 ticks together, so ten ticks are enough for
    // the mixer to ask again after the last one and have it released.
    listen(10);  // a packet is under half a tick
    EXPECT_EQ(released, (std::vector<int32_t>{0, 4, 5, 6, 7, 8, 9}))
        << "each is handed back when the mixer next asks, the last when none is left";
}

// The player is created but not started, because the three reports are about calls made in that
// state. The start that follows is refused for its sample coding.
TEST_F(Packets, RefuseASampleThatCannotBePlayedHereAndReportCallsBeforeStarting) {
    released.clear();
    const int32_t player = SNDPKTPLAY_create(8, recording());
    ASSERT_GE(player, 0);
    {
        RecordedReports reports;
        SNDPKTPLAY_submit(player, packet(0));
        EXPECT_TRUE(reports.take("SNDPKTPLAY_submit - DO NOT SUBMIT PACKETS BEFORE STARTING.\n"));
        SNDPKTPLAY_submitspace(player);
        EXPECT_TRUE(reports.take("SNDPKTPLAY_submitspace - DO NOT CALL BEFORE SNDPKTPLAY_start.\n"));
        SNDPKTPLAY_purge(player, 0, 1);
        EXPECT_TRUE(reports.take("SNDPKTPLAY_purge - DO NOT CALL BEFORE SNDPKTPLAY_start.\n"));
        EXPECT_EQ(SNDPKTPLAY_start(player, {kTestSoundRate, 1, SampleCoding::Unplayable}, {}, {}), kSndUnplayable);
    }
    // The lock is taken after the player's calls are over and held for the whole scan, so the
    // voices are read as one consistent state.
    const AudioLock lock;
    for (const SndVoice& voice : sndchannels) EXPECT_EQ(voice.state, SndVoiceState::Free) << "its channel is freed";
}

// Each row starts from default options and spoils a single field, so a report can only come from
// that field. Placement in 3d decides which of pan and elevation is checked, and a wild value in
// the other one must stay silent.
TEST_F(Packets, ChecksPlayOptionsByWhetherTheyArePlacedIn3d) {
    const struct {
        const char* name;
        void (*spoil)(SndPlayOpts&);
        const char* report;  // null: none
    } cases[] = {
        {"key", [](SndPlayOpts& o) { o.key = 128; }, "iSNDcheckplayopts - KEYNUM OF 128 OUT OF RANGE 0..127.\n"},
        {"velocity", [](SndPlayOpts& o) { o.velocity = -1; },
         "iSNDcheckplayopts - VELOCITY OF -1 OUT OF RANGE 0..127.\n"},
        {"volume", [](SndPlayOpts& o) { o.volume = 128; }, "iSNDcheckplayopts - VOL OF 128 OUT OF RANGE 0..127.\n"},
        {"bend", [](SndPlayOpts& o) { o.bend = 128; }, "iSNDcheckplayopts - BEND OF 128 OUT OF RANGE 0..127.\n"},
        {"send", [](SndPlayOpts& o) { o.send = 128; }, "iSNDcheckplayopts - FXLEVEL0 OF 128 OUT OF RANGE 0..127.\n"},
        {"pan by pan", [](SndPlayOpts& o) { o.pan = 128; }, "iSNDcheckplayopts - PAN OF 128 OUT OF RANGE 0..127.\n"},
        {"elevation in 3d",
         [](SndPlayOpts& o) {
             o.placedIn3d = true;
             // The range is lopsided: -16384 is allowed, but 16384 is one past the top.
             o.elevation = 16384;
         },
         "iSNDcheckplayopts - ELEVATION OF 16384 OUT OF RANGE -16384..16383.\n"},
        {"pan is not looked at in 3d",
         [](SndPlayOpts& o) {
             o.placedIn3d = true;
             o.pan = 200;
         },
         nullptr},
        {"elevation is not looked at by pan", [](SndPlayOpts& o) { o.elevation = -20000; }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        SndPlayOpts options;
        c.spoil(options);
        (void)iSNDcheckplayopts(options);
        // Rows with a report ask only that it is among those recorded, while rows without one ask
        // that nothing at all was recorded.
        if (c.report) {
            EXPECT_TRUE(reports.contains(c.report));
        } else {
            EXPECT_TRUE(reports.empty());
        }
    }
}

// The size field counts the 8 bytes of tag and size as well as the body, so a body of 24 bytes is
// written as 32. The byte counts expected in the cases below include that header.
void addChunk(ByteWriter& out, std::string_view tag, size_t bodyBytes) {
    out.text(tag);
    out.u32(static_cast<uint32_t>(8 + bodyBytes));
    out.zeros(bodyBytes);
}

// The rows sit on both sides of each limit: 2 to 256 requests, 1 to 16 tracks, and 1 reader up to
// as many as there are tracks.
TEST(StreamBuffer, RefusesNumbersOutOfRangeAndARingTooSmall) {
    // The ring has room for the 256-request row too, so a refusal in the table comes from the
    // numbers and not from the memory.
    std::vector<uint8_t> ring(kSmallestStreamRing + 4096);
    const std::span<uint8_t> enough(ring);
    constexpr struct {
        const char* name;
        int32_t requests, tracks, readers;
        bool made;
    } kCases[] = {
        {"the fewest of each", 2, 1, 1, true},
        {"one request", 1, 1, 1, false},
        {"the most requests", 256, 1, 1, true},
        {"one request too many", 257, 1, 1, false},
        {"no track", 2, 0, 1, false},
        {"the most tracks and readers", 2, 16, 16, true},
        {"a seventeenth track", 2, 17, 1, false},
        {"no reader", 2, 1, 0, false},
        {"more readers than tracks", 2, 2, 3, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        StreamReader* reader = STRM_create(c.requests, c.tracks, c.readers, enough);
        EXPECT_EQ(reader != nullptr, c.made);
        // Every row builds in the same ring memory, so a buffer has to be destroyed before the
        // next row creates one there.
        if (reader) STRM_destroy(reader);
    }
    // The counts are the valid ones of the first row, which leaves the 100 bytes as the only
    // reason to refuse.
    EXPECT_EQ(STRM_create(2, 1, 1, std::span<uint8_t>(ring).first(100)), nullptr) << "no room for a ring";
}

TEST(StreamBuffer, DealsChunksByTrackAndReadsAMemoryRequestToItsEndChunk) {
    std::vector<uint8_t> ring(kSmallestStreamRing * 2);
    StreamReader* first = STRM_create(4, 2, 2, ring);
    ASSERT_NE(first, nullptr);
    // The mask has all 32 bits set, so a chunk's whole tag must match before it goes to reader 2.
    // Chunks that match no such track stay with the first reader, as the header and the end chunk
    // do below.
    STRM_settrack(*first, 1, 0xFFFFFFFF, kSndDataChunk, 2);
    StreamReader* second = STRM_getreader(*first, 2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(STRM_readernumber(*second), 2);
    // Readers are numbered from 1, so with two of them 3 is the first number that names none.
    EXPECT_EQ(STRM_getreader(*first, 3), nullptr);

    ByteWriter out;
    // With their headers the chunks take 32, 108, 68, 8 and 48 bytes. Reading stops after the end
    // chunk, so the last 48 must not show up in any count.
    addChunk(out, "SCHl", 24);
    addChunk(out, "SCDl", 100);
    addChunk(out, "SCDl", 60);
    addChunk(out, "SCEl", 0);
    addChunk(out, "SCDl", 40);  // after the end: not part of the request
    const Bytes data = out.take();
    const int32_t request = STRM_requestmem(*first, data, kSndEndChunk);
    ASSERT_NE(request, 0);
    // A request from memory is already complete when the call returns, so the case does not wait
    // before it looks at the chunks.
    EXPECT_EQ(STRM_requeststate(*first, request), StreamRequestState::Complete);
    EXPECT_EQ(STRM_requeststate(*first, request + 1), StreamRequestState::Unknown);
    EXPECT_EQ(STRM_pendingbytes(*first), 32 + 8) << "the header and the end";
    EXPECT_EQ(STRM_pendingbytes(*second), 108 + 68) << "the two data chunks before the end";
    // Pending bytes are counted for each reader, but buffered bytes cover the whole ring: 40 for
    // the first reader and 176 for the second make 216.
    EXPECT_EQ(STRM_buffered(*first), 32 + 108 + 68 + 8);

    // A packet is the whole chunk with its header. Taking it lowers the reader's pending bytes but
    // keeps its room in the ring until it is released.
    const ByteSpan data1 = STRM_getpacket(*second);
    const ByteSpan data2 = STRM_getpacket(*second);
    EXPECT_EQ(data1.size(), 108u);
    EXPECT_EQ(data2.size(), 68u);
    EXPECT_TRUE(STRM_getpacket(*second).empty());
    EXPECT_EQ(STRM_pendingbytes(*second), 0);
    // The second chunk is given back while the first is still held, so the order of release is
    // free. The count falls from 216 to 148.
    STRM_releasepacket(*second, data2.data() + 10);
    EXPECT_EQ(STRM_buffered(*first), 32 + 108 + 8) << "given back by an address inside it";
    STRM_releasepacket(*second, data2.data());
    EXPECT_EQ(STRM_buffered(*first), 32 + 108 + 8) << "a chunk already free is ignored";

    // The purge also frees the first data chunk, which was taken and never released, so `data1`
    // must not be read after this.
    STRM_purge(*first);
    EXPECT_EQ(STRM_buffered(*first), 0);
    EXPECT_EQ(STRM_pendingbytes(*first), 0);
    STRM_destroy(first);
}

// Callers keep an id whole and only match it or take the larger as the newer; none reads a record number out of it.
TEST(StreamBuffer, GivesEachRequestAnIdOfItsOwnAndNamesTheOneWhoseChunkIsNext) {
    std::vector<uint8_t> ring(kSmallestStreamRing * 2);
    // The buffer has two request records. Each request below needs only 12 + 8 = 20 bytes, so it
    // is the records that run out and not the ring.
    StreamReader* reader = STRM_create(2, 1, 1, ring);
    ASSERT_NE(reader, nullptr);
    ByteWriter out;
    addChunk(out, "SCHl", 4);
    addChunk(out, "SCEl", 0);
    const Bytes data = out.take();
    const int32_t first = STRM_requestmem(*reader, data, kSndEndChunk);
    const int32_t second = STRM_requestmem(*reader, data, kSndEndChunk);
    EXPECT_NE(first, 0);
    EXPECT_GT(second, first) << "the newer is the larger";
    EXPECT_EQ(STRM_requestmem(*reader, data, kSndEndChunk), 0) << "both records are held";
    // 0 is the answer of a refused request, so it must never name a real one.
    EXPECT_EQ(STRM_requeststate(*reader, 0), StreamRequestState::Unknown);

    EXPECT_EQ(STRM_packetrequest(*reader), first);
    STRM_getpacket(*reader);
    // The id changes only when the next pending chunk belongs to another request, so it takes two
    // packets to get past the first one.
    EXPECT_EQ(STRM_packetrequest(*reader), first) << "its end chunk is still to come";
    STRM_getpacket(*reader);
    EXPECT_EQ(STRM_packetrequest(*reader), second);
    STRM_getpacket(*reader);
    STRM_getpacket(*reader);
    EXPECT_EQ(STRM_packetrequest(*reader), 0) << "nothing pending";
    STRM_destroy(reader);
}

TEST(StreamBuffer, DiscardsChunksOfATrackWithoutAReader) {
    std::vector<uint8_t> ring(kSmallestStreamRing * 2);
    StreamReader* reader = STRM_create(4, 2, 1, ring);
    // The cue chunk of 4 + 8 = 12 bytes is dropped on arrival. It is missing from the buffered
    // bytes as well as the pending ones, so it holds no room that a reader would have to give
    // back.
    STRM_settrack(*reader, 1, 0xFFFFFFFF, kSndCueChunk, kDiscardChunks);
    ByteWriter out;
    addChunk(out, "SCCl", 4);
    addChunk(out, "SCDl", 16);
    addChunk(out, "SCEl", 0);
    const Bytes data = out.take();
    STRM_requestmem(*reader, data, kSndEndChunk);
    EXPECT_EQ(STRM_pendingbytes(*reader), 24 + 8);
    EXPECT_EQ(STRM_buffered(*reader), 24 + 8);
    STRM_destroy(reader);
}

class Streams : public testing::Test, protected StartedSound {};

TEST_F(Streams, ChecksTheirCreationAndAnswersForRequestsTheyDoNotHold) {
    std::vector<uint8_t> ring(kSmallestStreamRing);
    {
        RecordedReports reports;
        SNDSTRM_create({}, 0, 8, ring);
        EXPECT_TRUE(reports.contains("SNDSTRM_create... - maxrequests OF 0 IS OUT OF RANGE. VALID RANGE IS 1..127.\n"));
        reports.clear();
        SNDSTRM_create({}, 128, 8, ring);
        EXPECT_TRUE(
            reports.contains("SNDSTRM_create... - maxrequests OF 128 IS OUT OF RANGE. VALID RANGE IS 1..127.\n"));
        reports.clear();
        // One byte below the smallest ring, with valid counts, so the size is the only thing left
        // to report.
        std::vector<uint8_t> small(kSmallestStreamRing - 1);
        SNDSTRM_create({}, 2, 8, small);
        EXPECT_TRUE(reports.contains("SNDSTRM_create... - INSUFFICIENT AMOUNT OF MEMORY FOR STREAMING.\n"));
    }
    // The live stream gets a ring of its own, apart from the one passed to the failed attempts
    // above, whose results are not looked at.
    std::vector<uint8_t> own(kSmallestStreamRing);
    const int32_t stream = SNDSTRM_create({}, 2, 8, own);
    ASSERT_GE(stream, 0);
    ByteWriter out;
    addChunk(out, "SCEl", 0);
    const Bytes data = out.take();
    EXPECT_GT(SNDSTRM_queue(stream, 0, data), 0);
    EXPECT_GT(SNDSTRM_queue(stream, 0, data), 0);
    EXPECT_EQ(SNDSTRM_queue(stream, 0, data), kSndListFull) << "two requests at most";

    // Every field starts with a value other than the expected one, so the checks below prove that
    // the call wrote each of them. An unknown request is answered as finished, not as an error.
    SndRequestStatus status{.state = SndRequestState::Playing, .playedMs = 5, .remainingMs = 5, .submittedMs = 5};
    EXPECT_EQ(SNDSTRM_requeststatus(0x7F00, status), 0);
    EXPECT_EQ(status.state, SndRequestState::Finished);
    EXPECT_EQ(status.playedMs, 0);
    EXPECT_EQ(status.remainingMs, 0);
    EXPECT_EQ(status.submittedMs, 0);
    EXPECT_EQ(SNDSTRM_vol(31, 10), kSndBadHandle) << "a free stream";
    EXPECT_EQ(SNDSTRM_destroy(stream), 0);
}

}  // namespace
