// The stream buffer as its readers see it: which sizes it accepts, which reader each chunk goes to, where a request
// ends, how the ring's space comes back only in order, what requests report, and what cancelling and purging drop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/snd/sound_format.h"
#include "lib/cmn/snd/stream_buffer.h"
#include "tests/support/folders.h"
#include "tests/support/started_library.h"

namespace {

// Runs the stream buffer over chunks of chosen sizes and checks byte counts, states, ids and the
// very addresses that chunks come back at. Each chunk's body repeats one mark, so its last byte
// tells which chunk a reader got. Requests in memory are copied inside the request call, or later
// inside the release that makes room, so those tests need no waiting. File requests move on in the
// background, and their fixture runs the system tasks until the buffer is idle. A test must store
// what make returns in the fixture, which then destroys it at the end.
constexpr uint32_t kHeader = chunkTag("SCHl");
constexpr uint32_t kData = chunkTag("SCDl");
constexpr uint32_t kEnd = chunkTag("SCEl");
constexpr uint32_t kCue = chunkTag("SCCl");

// Chunks as they are stored: tag, whole size with the header, and a body of a byte that names the chunk.
struct Chunks {
    Bytes bytes;
    // The size is that of the whole chunk and must be at least 8, since a smaller one would cut
    // into the header. Size 24, for example, gives 8 header bytes and 16 bytes of the mark.
    // Returning the object lets calls be chained; the chain's result is copied into a named Chunks
    // before the temporary ends.
    Chunks& add(uint32_t tag, uint32_t size, uint8_t mark) {
        ByteWriter out;
        out.u32(tag);
        out.u32(size);
        Bytes chunk = out.take();
        // Resizing fills just the bytes behind the header, so the last byte is the mark whenever
        // the size exceeds 8.
        chunk.resize(size, mark);
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        return *this;
    }
};

// Puts the tag together from its lowest byte up, the order in which it is stored, so it compares
// directly with the constants above. The chunk must not be empty.
uint32_t tagOf(ByteSpan chunk) {
    return static_cast<uint32_t>(chunk[0] | chunk[1] << 8 | chunk[2] << 16 | chunk[3] << 24);
}
// Reads the size as it stands in the ring, which shows whether the buffer has left anything of its
// own in that word.
uint32_t sizeWordOf(ByteSpan chunk) {
    return static_cast<uint32_t>(chunk[4] | chunk[5] << 8 | chunk[6] << 16 | chunk[7] << 24);
}

class StreamRing : public testing::Test {
protected:
    // The reader works in the fixture's ring, and assigning the ring anew may move its memory, so
    // do not call this while an earlier reader is alive. Two tracks and two readers are the
    // default because a routing rule needs one track besides the last, which must catch the rest.
    StreamReader* make(size_t ringBytes = kSmallestStreamRing, int32_t requests = 4, int32_t tracks = 2,
                       int32_t readers = 2) {
        ring_.assign(ringBytes, 0);
        return STRM_create(requests, tracks, readers, ring_);
    }
    // Runs before the members are destroyed, so the reader goes while its ring and the library
    // still exist. The pointer stays null in a test that makes its readers itself.
    void TearDown() override {
        if (reader_) {
            STRM_destroy(reader_);
        }
    }

    StartedLibrary library_;
    std::vector<uint8_t> ring_;
    StreamReader* reader_ = nullptr;
};

// The first two rows sit on the limits and must pass; every other row steps just outside one of
// them, such as 17 tracks or a ring one byte short.
TEST_F(StreamRing, AcceptsOnlyCountsAndRingsInRange) {
    struct {
        const char* name;
        int32_t requests;
        int32_t tracks;
        int32_t readers;
        size_t ring;
        bool made;
    } cases[] = {
        {"the smallest of everything", 2, 1, 1, kSmallestStreamRing, true},
        {"the largest of everything", 256, 16, 16, kSmallestStreamRing, true},
        {"one request", 1, 1, 1, kSmallestStreamRing, false},
        {"257 requests", 257, 1, 1, kSmallestStreamRing, false},
        {"no track", 2, 0, 1, kSmallestStreamRing, false},
        {"17 tracks", 2, 17, 1, kSmallestStreamRing, false},
        {"no reader", 2, 2, 0, kSmallestStreamRing, false},
        {"more readers than tracks", 2, 2, 3, kSmallestStreamRing, false},
        {"a ring a byte short", 2, 1, 1, kSmallestStreamRing - 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> ring(c.ring);
        StreamReader* reader = STRM_create(c.requests, c.tracks, c.readers, ring);
        EXPECT_EQ(reader != nullptr, c.made);
        if (reader) {
            // Creation hands back reader 1, and numbers run from there up to the count asked for,
            // so both 0 and the count plus one find nothing.
            EXPECT_EQ(STRM_readernumber(*reader), 1);
            EXPECT_EQ(STRM_ringsize(*reader), static_cast<int32_t>(c.ring));
            EXPECT_EQ(STRM_state(*reader), StreamState::Idle);
            EXPECT_EQ(STRM_getreader(*reader, c.readers + 1), nullptr);
            EXPECT_EQ(STRM_getreader(*reader, 0), nullptr);
            STRM_destroy(reader);
        }
    }
}

TEST_F(StreamRing, GivesEveryChunkToTheFirstReaderUntilTracksAreSet) {
    reader_ = make();
    // The sizes add up to 16 + 24 + 12 = 52 bytes. With no track set, all of them go to the first
    // reader.
    const Chunks data = Chunks{}.add(kHeader, 16, 1).add(kData, 24, 2).add(kEnd, 12, 3);
    const int32_t id = STRM_requestmem(*reader_, data.bytes, kEnd);
    ASSERT_NE(id, 0);
    EXPECT_EQ(STRM_requeststate(*reader_, id), StreamRequestState::Complete);
    EXPECT_EQ(STRM_state(*reader_), StreamState::Idle);
    EXPECT_EQ(STRM_pendingbytes(*reader_), 52);
    EXPECT_EQ(STRM_buffered(*reader_), 52);
    EXPECT_EQ(STRM_pendingbytes(*STRM_getreader(*reader_, 2)), 0);
    EXPECT_EQ(STRM_packetrequest(*reader_), id);
    const struct {
        uint32_t tag;
        size_t size;
        uint8_t mark;
    } expected[] = {{kHeader, 16, 1}, {kData, 24, 2}, {kEnd, 12, 3}};
    // Taking chunks brings the pending bytes from 52 down to 36, 12 and 0, while the buffered
    // bytes stay at 52 because nothing is given back.
    int32_t pending = 52;
    for (const auto& e : expected) {
        const ByteSpan chunk = STRM_getpacket(*reader_);
        ASSERT_EQ(chunk.size(), e.size);
        EXPECT_EQ(tagOf(chunk), e.tag);
        // The whole word is compared, so a single bit left over in it would fail here.
        EXPECT_EQ(sizeWordOf(chunk), e.size) << "the reader's stamp is cleared";
        EXPECT_EQ(chunk.back(), e.mark);
        pending -= static_cast<int32_t>(e.size);
        EXPECT_EQ(STRM_pendingbytes(*reader_), pending);
    }
    EXPECT_TRUE(STRM_getpacket(*reader_).empty());
    EXPECT_EQ(STRM_packetrequest(*reader_), 0);
    EXPECT_EQ(STRM_buffered(*reader_), 52) << "until they are given back";
    // Idle asks for nothing being read and nothing pending. It holds here although three chunks
    // are still out and take up the ring.
    EXPECT_TRUE(STRM_isidle(*reader_));
}

TEST_F(StreamRing, RoutesDataChunksToTheirOwnReader) {
    reader_ = make();
    STRM_settrack(*reader_, 1, 0xFFFFFFFF, kData, 2);
    StreamReader& second = *STRM_getreader(*reader_, 2);
    EXPECT_EQ(STRM_readernumber(second), 2);
    const Chunks data =
        Chunks{}.add(kHeader, 16, 1).add(kData, 24, 2).add(kCue, 12, 3).add(kData, 20, 4).add(kEnd, 12, 5);
    ASSERT_NE(STRM_requestmem(*reader_, data.bytes, kEnd), 0);
    // Reader 2 gets the data chunks, 24 + 20 = 44 bytes; the header, cue and end chunks, 16 + 12 +
    // 12 = 40, fall to reader 1.
    EXPECT_EQ(STRM_pendingbytes(second), 44);
    EXPECT_EQ(STRM_pendingbytes(*reader_), 40);
    // Each reader has its own order: the second may take marks 2 and 4 before the first has taken
    // mark 1.
    EXPECT_EQ(STRM_getpacket(second).back(), 2);
    EXPECT_EQ(STRM_getpacket(second).back(), 4);
    EXPECT_EQ(STRM_getpacket(*reader_).back(), 1);
    EXPECT_EQ(STRM_getpacket(*reader_).back(), 3);
    EXPECT_EQ(STRM_getpacket(*reader_).back(), 5);
}

TEST_F(StreamRing, DiscardsChunksOfADiscardingTrack) {
    reader_ = make();
    STRM_settrack(*reader_, 1, 0xFFFFFFFF, kCue, kDiscardChunks);
    const Chunks data = Chunks{}.add(kCue, 12, 1).add(kData, 24, 2).add(kEnd, 12, 3);
    ASSERT_NE(STRM_requestmem(*reader_, data.bytes, kEnd), 0);
    // The data and end chunks make 24 + 12 = 36. The cue's 12 bytes appear neither here nor in the
    // buffered count, so nobody has to give them back.
    EXPECT_EQ(STRM_pendingbytes(*reader_), 36);
    EXPECT_EQ(STRM_buffered(*reader_), 36) << "a discarded chunk is not buffered";
    EXPECT_EQ(STRM_getpacket(*reader_).back(), 2);
}

TEST_F(StreamRing, EndsARequestAfterItsEndChunk) {
    reader_ = make();
    // The last chunk of 40 bytes lies behind the end chunk; reading it would make the count 92
    // instead of 52.
    const Chunks data = Chunks{}.add(kHeader, 16, 1).add(kData, 24, 2).add(kEnd, 12, 3).add(kData, 40, 4);
    const int32_t id = STRM_requestmem(*reader_, data.bytes, kEnd);
    ASSERT_NE(id, 0);
    EXPECT_EQ(STRM_pendingbytes(*reader_), 52) << "nothing after the end chunk";
    EXPECT_EQ(STRM_requeststate(*reader_, id), StreamRequestState::Complete);
}

TEST_F(StreamRing, RefusesTrackChangesThatWouldLoseChunks) {
    reader_ = make();
    // If the last track took data chunks alone, the end chunk below would match no track at all.
    STRM_settrack(*reader_, 2, 0xFFFFFFFF, kData, 2);  // the last track must catch everything: refused
    STRM_settrack(*reader_, 1, 0xFFFFFFFF, kData, 3);  // no reader 3: refused
    const Chunks data = Chunks{}.add(kData, 24, 2).add(kEnd, 12, 3);
    ASSERT_NE(STRM_requestmem(*reader_, data.bytes, kEnd), 0);
    EXPECT_EQ(STRM_pendingbytes(*reader_), 36);
    // Either call, had it been accepted, could have moved the data chunk away from reader 1; all
    // 36 bytes staying there shows that both were refused.
    EXPECT_EQ(STRM_pendingbytes(*STRM_getreader(*reader_, 2)), 0);
}

// Space comes back only from the oldest chunk on: a chunk given back behind one still held frees nothing yet.
TEST_F(StreamRing, ReusesSpaceOnlyInOrder) {
    reader_ = make();
    Chunks first;
    Chunks second;
    // Both requests have five chunks of 4096 bytes, 20480 in all, with the end chunk last. The
    // ring of 24576 then has 4096 bytes left, less 8 for the wrap marker, so a sixth chunk does
    // not fit.
    for (uint8_t i = 0; i < 5; ++i) {
        first.add(i == 4 ? kEnd : kData, 4096, static_cast<uint8_t>(10 + i));
        second.add(i == 4 ? kEnd : kData, 4096, static_cast<uint8_t>(20 + i));
    }
    ASSERT_NE(STRM_requestmem(*reader_, first.bytes, kEnd), 0);
    ASSERT_EQ(STRM_pendingbytes(*reader_), 5 * 4096);
    std::vector<ByteSpan> held;
    for (int i = 0; i < 5; ++i) {
        held.push_back(STRM_getpacket(*reader_));
    }
    // A lack of room does not refuse a request: it gets its id and waits in the queue.
    const int32_t later = STRM_requestmem(*reader_, second.bytes, kEnd);
    ASSERT_NE(later, 0);
    EXPECT_EQ(STRM_state(*reader_), StreamState::WaitingForSpace) << "4088 bytes left at the ring's end";
    for (int i = 1; i < 5; ++i) {
        // An address 5 bytes into the chunk is enough to find it; it need not be the start.
        STRM_releasepacket(*reader_, held[i].data() + 5);
    }
    EXPECT_EQ(STRM_state(*reader_), StreamState::WaitingForSpace) << "the first chunk is still held";
    EXPECT_EQ(STRM_pendingbytes(*reader_), 0);
    // Buffered counts the one chunk still held. The 16384 bytes given back are off the count but
    // cannot be filled yet, because they lie behind it.
    EXPECT_EQ(STRM_buffered(*reader_), 4096);

    // Once every chunk is back the whole ring is free, from its start: keeping the old read-out point as the limit
    // could leave a buffer with nothing held waiting for a release that never comes.
    STRM_releasepacket(*reader_, held[0].data());
    EXPECT_EQ(STRM_pendingbytes(*reader_), 5 * 4096) << "copied at once, as far as the room allows";
    EXPECT_EQ(STRM_requeststate(*reader_, later), StreamRequestState::Complete);
    EXPECT_EQ(STRM_state(*reader_), StreamState::Idle);
    for (int i = 0; i < 5; ++i) {
        const ByteSpan chunk = STRM_getpacket(*reader_);
        ASSERT_EQ(chunk.back(), 20 + i);
        // The new chunks lie exactly over the old ones. The held spans serve here just as
        // addresses, since their bytes now belong to the second request.
        EXPECT_EQ(chunk.data(), held[i].data()) << "from the ring's start again";
    }
}

// The same in two halves of the ring: the second request waits until the oldest chunk comes back.
TEST_F(StreamRing, WaitsForTheOldestChunkBeforeReadingOn) {
    reader_ = make();
    // Two chunks of 8192 fill 16384 bytes and leave 8192 at the end, 8184 without the marker's
    // room.
    const Chunks first = Chunks{}.add(kData, 8192, 1).add(kEnd, 8192, 2);
    const Chunks second = Chunks{}.add(kData, 4096, 3).add(kEnd, 4096, 4);
    ASSERT_NE(STRM_requestmem(*reader_, first.bytes, kEnd), 0);
    const ByteSpan one = STRM_getpacket(*reader_);
    const ByteSpan two = STRM_getpacket(*reader_);
    ASSERT_EQ(two.size(), 8192u);
    // The second request needs 8192 bytes in all, 8 more than are left. Its first chunk alone
    // would be small enough, yet none of it may reach the reader before the oldest chunk is back.
    const int32_t next = STRM_requestmem(*reader_, second.bytes, kEnd);
    EXPECT_EQ(STRM_state(*reader_), StreamState::WaitingForSpace) << "8184 bytes left at the ring's end";
    STRM_releasepacket(*reader_, two.data());
    EXPECT_EQ(STRM_state(*reader_), StreamState::WaitingForSpace) << "the oldest chunk is still held";
    EXPECT_EQ(STRM_pendingbytes(*reader_), 0);
    STRM_releasepacket(*reader_, one.data() + 100);
    // Both chunks of the second request, 2 * 4096 bytes, arrive within the release itself.
    EXPECT_EQ(STRM_pendingbytes(*reader_), 8192);
    EXPECT_EQ(STRM_state(*reader_), StreamState::Idle);
    EXPECT_EQ(STRM_requeststate(*reader_, next), StreamRequestState::Complete);
    const ByteSpan three = STRM_getpacket(*reader_);
    EXPECT_EQ(three.data(), ring_.data()) << "from the ring's start again";
    EXPECT_EQ(three.back(), 3);
}

TEST_F(StreamRing, IgnoresAChunkGivenBackTwiceOrFromOutside) {
    reader_ = make();
    const Chunks data = Chunks{}.add(kData, 24, 2).add(kEnd, 12, 3);
    ASSERT_NE(STRM_requestmem(*reader_, data.bytes, kEnd), 0);
    const ByteSpan chunk = STRM_getpacket(*reader_);
    STRM_releasepacket(*reader_, chunk.data());
    EXPECT_EQ(STRM_buffered(*reader_), 12);
    // The same address again must not lower the count a second time, or the end chunk's 12 bytes
    // would be lost from it.
    STRM_releasepacket(*reader_, chunk.data());
    EXPECT_EQ(STRM_buffered(*reader_), 12) << "already free";
    // A local variable lies outside the ring, so its address belongs to no chunk.
    const uint8_t outside = 0;
    STRM_releasepacket(*reader_, &outside);
    EXPECT_EQ(STRM_buffered(*reader_), 12);
}

TEST_F(StreamRing, NamesRequestsBySlotAndRefusesWhenFull) {
    reader_ = make(kSmallestStreamRing, 2);
    const Chunks data = Chunks{}.add(kData, 24, 2).add(kEnd, 12, 3);
    const int32_t a = STRM_requestmem(*reader_, data.bytes, kEnd);
    const int32_t b = STRM_requestmem(*reader_, data.bytes, kEnd);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_EQ(a & 0xFF, 0) << "the first free record";
    EXPECT_EQ(b & 0xFF, 1) << "the next free record";
    // An id is a counter in steps of 256 plus the record's number in the low byte, which has room
    // for the largest count of 256 records. If the first id were 0x500, the second would be 0x601.
    EXPECT_EQ((b & ~0xFF) - (a & ~0xFF), 256) << "the counter grows by 256: " << std::hex << a << " then " << b;
    // Both requests are read to the end, but their chunks have not been consumed, and that keeps
    // the records taken.
    EXPECT_EQ(STRM_requestmem(*reader_, data.bytes, kEnd), 0) << "both records are in use";
    // This id has the right record number but a counter not handed out yet, so looking at the low
    // byte alone would wrongly find the first request.
    EXPECT_EQ(STRM_requeststate(*reader_, a + 256 * 7), StreamRequestState::Unknown);
    EXPECT_EQ(STRM_packetrequest(*reader_), a);
    // Taking the first request's two chunks is enough to move on to the second's; they need not be
    // given back for that.
    STRM_getpacket(*reader_);
    STRM_getpacket(*reader_);
    EXPECT_EQ(STRM_packetrequest(*reader_), b) << "the next chunk is the second request's";
}

// A finished request's record is used again once its data is consumed; its old id then names nothing.
TEST_F(StreamRing, ForgetsAnIdWhoseRecordWasReused) {
    reader_ = make(kSmallestStreamRing, 2);
    const Chunks data = Chunks{}.add(kData, 24, 2).add(kEnd, 12, 3);
    const int32_t first = STRM_requestmem(*reader_, data.bytes, kEnd);
    ASSERT_NE(first, 0);
    for (int i = 0; i < 2; ++i) {
        STRM_releasepacket(*reader_, STRM_getpacket(*reader_).data());
    }
    // The first request's data is consumed, but its record is kept until a newer request starts,
    // so this one goes to record 1. That start frees record 0 for the third.
    const int32_t second = STRM_requestmem(*reader_, data.bytes, kEnd);
    const int32_t third = STRM_requestmem(*reader_, data.bytes, kEnd);
    ASSERT_NE(second, 0);
    ASSERT_NE(third, 0) << "the first request's record was free again";
    EXPECT_EQ(second & 0xFF, 1) << "the first request's record is still held while no newer request has started";
    EXPECT_EQ(third & 0xFF, first & 0xFF) << "the first free record is the first request's";
    // Same record, later counter: this difference is what makes the old id answer Unknown rather
    // than report the third request's state.
    EXPECT_NE(third, first);
    EXPECT_EQ(STRM_requeststate(*reader_, first), StreamRequestState::Unknown);
    EXPECT_EQ(STRM_requeststate(*reader_, third), StreamRequestState::Complete);
}

TEST_F(StreamRing, CancelsARequestAndItsChunks) {
    reader_ = make();
    const Chunks one = Chunks{}.add(kData, 24, 1).add(kEnd, 12, 2);
    const Chunks two = Chunks{}.add(kData, 40, 3).add(kEnd, 12, 4);
    const int32_t a = STRM_requestmem(*reader_, one.bytes, kEnd);
    const int32_t b = STRM_requestmem(*reader_, two.bytes, kEnd);
    // The first request has 24 + 12 = 36 bytes and the second 40 + 12 = 52.
    ASSERT_EQ(STRM_pendingbytes(*reader_), 88);
    STRM_cancel(*reader_, b);
    EXPECT_EQ(STRM_requeststate(*reader_, b), StreamRequestState::Cancelled);
    EXPECT_EQ(STRM_pendingbytes(*reader_), 36);
    // None of the cancelled chunks had been taken, so the buffered count drops along with the
    // pending one, from 88 to 36.
    EXPECT_EQ(STRM_buffered(*reader_), 36);
    EXPECT_EQ(STRM_getpacket(*reader_).back(), 1);
    EXPECT_EQ(STRM_getpacket(*reader_).back(), 2);
    EXPECT_TRUE(STRM_getpacket(*reader_).empty());
    EXPECT_EQ(STRM_requeststate(*reader_, a), StreamRequestState::Complete);
}

TEST_F(StreamRing, PurgesEverything) {
    reader_ = make();
    const Chunks one = Chunks{}.add(kData, 24, 1).add(kEnd, 12, 2);
    STRM_requestmem(*reader_, one.bytes, kEnd);
    STRM_requestmem(*reader_, one.bytes, kEnd);
    // One chunk is held across the purge, so the buffered count of 0 below shows that chunks in a
    // reader's hands are dropped too.
    STRM_getpacket(*reader_);
    STRM_purge(*reader_);
    EXPECT_EQ(STRM_pendingbytes(*reader_), 0);
    EXPECT_EQ(STRM_buffered(*reader_), 0);
    EXPECT_TRUE(STRM_getpacket(*reader_).empty());
    EXPECT_EQ(STRM_state(*reader_), StreamState::Idle);
    const int32_t again = STRM_requestmem(*reader_, one.bytes, kEnd);
    ASSERT_NE(again, 0);
    EXPECT_EQ(STRM_pendingbytes(*reader_), 36) << "the ring reads again after a purge";
}

// Files read in the background from their offset.
class StreamFiles : public StreamRing {
protected:
    // The base class has already started the library here. The timer has to run because pump waits
    // by library ticks.
    StreamFiles() { library_.startTimer(); }
    // Runs the system tasks and waits a tick per round until the buffer is idle. The number of
    // rounds is bounded so that a read that gets stuck ends in a failed check rather than a hang;
    // a caller that needs the data must therefore check the state afterwards.
    void pump(int rounds = 400) {
        for (int i = 0; i < rounds && STRM_state(*reader_) != StreamState::Idle; ++i) {
            dosystemtasks();
            waitticks(1);
        }
    }
};

TEST_F(StreamFiles, ReadsAFileFromItsOffsetToItsEndChunk) {
    reader_ = make(0x10000);  // room for the whole file: nothing is given back while it reads
    Chunks file;
    // Read as a chunk header, these bytes would give a size far beyond the ring, so a request that
    // ignored its offset would deliver nothing.
    file.bytes.assign(100, 0xEE);  // whatever precedes the offset
    file.add(kHeader, 16, 1);
    for (uint8_t i = 0; i < 6; ++i) {
        file.add(kData, 3000, static_cast<uint8_t>(2 + i));
    }
    // The chunk with mark 10 follows the end chunk and must not come out, even though the file
    // goes on and the ring has room for it.
    file.add(kEnd, 12, 9).add(kData, 500, 10);
    writeFileBytes("speech.dat", file.bytes);
    const int32_t id = STRM_request(*reader_, "speech.dat", 100, kEnd);
    ASSERT_NE(id, 0);
    pump();
    ASSERT_EQ(STRM_state(*reader_), StreamState::Idle);
    EXPECT_EQ(STRM_requeststate(*reader_, id), StreamRequestState::Complete);
    EXPECT_EQ(STRM_pendingbytes(*reader_), 16 + 6 * 3000 + 12);
    // Mark 8 was not used: the six data chunks carry 2 to 7 and the end chunk carries 9.
    for (const uint8_t mark : {1, 2, 3, 4, 5, 6, 7, 9}) {
        const ByteSpan chunk = STRM_getpacket(*reader_);
        ASSERT_FALSE(chunk.empty());
        EXPECT_EQ(chunk.back(), mark);
        STRM_releasepacket(*reader_, chunk.data());
    }
    EXPECT_TRUE(STRM_getpacket(*reader_).empty());
}

TEST_F(StreamFiles, GivesNothingForAFileThatIsNotThere) {
    reader_ = make();
    // The request is accepted and gets an id even though the file does not exist; the reader
    // notices it just by getting no data.
    const int32_t id = STRM_request(*reader_, "missing.dat", 0, kEnd);
    ASSERT_NE(id, 0);
    pump(50);
    EXPECT_EQ(STRM_pendingbytes(*reader_), 0);
    EXPECT_TRUE(STRM_getpacket(*reader_).empty());
}

}  // namespace
