// The stream buffer on requests in memory, which it reads at once: the routing of chunks to readers, the end of a
// request, the reuse of the ring as chunks come back, and cancelling.

#include "lib/cmn/snd/stream_buffer.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/snd/sound_format.h"

namespace {

// Lays chunks out in memory, hands them to STRM_requestmem and compares what STRM_getpacket gives
// back with what went in. The data is copied inside the request call as far as the ring has room,
// so the tests can look at counts and states right after it. A chunk counts as pending until a
// reader takes it and as buffered until it is given back, and many checks turn on that difference.
// The fixture holds the ring and the first reader; further readers are looked up through the first
// one by number.
constexpr uint32_t kEnd = kSndEndChunk;

// A chunk whose body is `bytes` long and filled with `fill`.
void addChunk(Bytes& data, std::string_view tag, size_t bytes, uint8_t fill = 0) {
    ByteWriter out;
    out.u32(chunkTag(tag));
    // The size word covers the header as well: a body of 8 bytes is stored as 16.
    out.u32(static_cast<uint32_t>(kChunkHeaderBytes + bytes));
    data.insert(data.end(), out.written().begin(), out.written().end());
    data.insert(data.end(), bytes, fill);
}

// With the default body each chunk is 16 bytes whole, which is why the expected byte counts below
// are multiples of 16.
Bytes chunks(std::initializer_list<std::string_view> tags, size_t bytes = 8) {
    Bytes data;
    for (const std::string_view tag : tags) addChunk(data, tag, bytes);
    return data;
}

// An empty span, which means that no chunk was pending, gives an empty name; stepping four bytes
// into it would run past its end.
std::string tagOf(ByteSpan chunk) {
    return chunk.empty() ? "" : std::string(chunk.begin(), chunk.begin() + 4);
}

class StreamBufferTest : public testing::Test {
protected:
    // The destructor's body runs before the members go, so the ring is still there while the
    // reader over it is destroyed.
    ~StreamBufferTest() override { STRM_destroy(first); }

    // Call it once per test: a second call would overwrite the pointer that the destructor needs.
    // The result is used unchecked, so the counts must lie within the limits that the first test
    // lists.
    StreamReader& make(int32_t requests = 4, int32_t tracks = 1, int32_t readers = 1) {
        first = STRM_create(requests, tracks, readers, ring);
        return *first;
    }

    // Takes every chunk that the reader has, gives each back, and names them.
    static std::vector<std::string> drain(StreamReader& reader) {
        std::vector<std::string> tags;
        // One chunk is held at a time and they go back in order, so a request waiting for space
        // can go on during the loop. The result may therefore name more chunks than were pending
        // at the start.
        for (ByteSpan chunk = STRM_getpacket(reader); !chunk.empty(); chunk = STRM_getpacket(reader)) {
            // The tag is copied before the release, since the span points into the ring and new
            // data may then be written over it.
            tags.push_back(tagOf(chunk));
            STRM_releasepacket(reader, chunk.data());
        }
        return tags;
    }

    std::vector<uint8_t> ring = std::vector<uint8_t>(kSmallestStreamRing);
    StreamReader* first = nullptr;
};

// Accepted are 2 to 256 requests, 1 to 16 tracks, and from 1 reader up to as many as there are
// tracks. Each refused row breaks one of these limits or has a ring one byte too small.
TEST_F(StreamBufferTest, IsMadeOnlyWithinItsLimits) {
    struct Row {
        int32_t requests, tracks, readers;
        size_t ring;
        bool made;
    };
    for (const Row row : {Row{2, 1, 1, kSmallestStreamRing, true}, Row{256, 16, 16, kSmallestStreamRing, true},
                          Row{1, 1, 1, kSmallestStreamRing, false}, Row{257, 1, 1, kSmallestStreamRing, false},
                          Row{2, 0, 1, kSmallestStreamRing, false}, Row{2, 17, 1, kSmallestStreamRing, false},
                          Row{2, 2, 0, kSmallestStreamRing, false}, Row{2, 2, 3, kSmallestStreamRing, false},
                          Row{2, 1, 1, kSmallestStreamRing - 1, false}}) {
        std::vector<uint8_t> memory(row.ring);
        StreamReader* const reader = STRM_create(row.requests, row.tracks, row.readers, memory);
        EXPECT_EQ(reader != nullptr, row.made) << row.requests << " " << row.tracks << " " << row.readers;
        if (reader) {
            EXPECT_EQ(STRM_ringsize(*reader), static_cast<int32_t>(row.ring));
            // Readers count from 1, so the number after the last one must find nothing.
            EXPECT_EQ(STRM_getreader(*reader, row.readers + 1), nullptr);
            EXPECT_EQ(STRM_readernumber(*STRM_getreader(*reader, row.readers)), row.readers);
        }
        STRM_destroy(reader);
    }
}

TEST_F(StreamBufferTest, DealsChunksToTheFirstTrackThatTheirTagMatches) {
    StreamReader& sound = make(4, 3, 2);
    StreamReader& data = *STRM_getreader(sound, 2);
    STRM_settrack(sound, 1, 0xFFFFFFFF, kSndDataChunk, 2);
    // The mask drops the tag's fourth character, so JNKa and JNKb both match. The length 4 is
    // passed because a view made from the bare literal would stop before its zero byte.
    STRM_settrack(sound, 2, 0x00FFFFFF, chunkTag(std::string_view("JNK\0", 4)), kDiscardChunks);
    STRM_settrack(sound, 3, 0xFFFFFFFF, kSndDataChunk, 2);  // the last track must take everything: refused
    // Mask 0 with value 0 matches every tag. Had this call or the next taken effect, the first
    // track would have caught all chunks and the counts below would differ.
    STRM_settrack(sound, 1, 0, 0, 3);                       // no such reader: refused
    STRM_settrack(sound, 1, 0, 0, 0);                       // nor this
    STRM_settrack(sound, 4, 0, 0, 1);                       // no such track

    // The two SCDl go to reader 2 (32 bytes), the two JNK chunks are dropped, and SCHl, SCCl and
    // SCEl fall through to the last track and reader 1 (48 bytes). The SCDl behind the end chunk
    // is left out.
    const int32_t request =
        STRM_requestmem(sound, chunks({"SCHl", "SCDl", "JNKa", "SCDl", "JNKb", "SCCl", "SCEl", "SCDl"}), kEnd);
    EXPECT_EQ(STRM_pendingbytes(data), 2 * 16);
    EXPECT_EQ(STRM_pendingbytes(sound), 3 * 16);
    EXPECT_EQ(STRM_buffered(sound), 5 * 16);
    EXPECT_EQ(STRM_packetrequest(data), request);
    // Complete and Idle speak of the reading: everything wanted is in the ring, though no reader
    // has taken a chunk yet.
    EXPECT_EQ(STRM_requeststate(sound, request), StreamRequestState::Complete);
    EXPECT_EQ(STRM_state(sound), StreamState::Idle);
    EXPECT_FALSE(STRM_isidle(data)) << "idle, but with chunks still pending";

    EXPECT_THAT(drain(data), testing::ElementsAre("SCDl", "SCDl")) << "what follows the end chunk is not read";
    EXPECT_THAT(drain(sound), testing::ElementsAre("SCHl", "SCCl", "SCEl"));
    EXPECT_EQ(STRM_packetrequest(sound), 0);
    EXPECT_EQ(STRM_buffered(sound), 0);
    EXPECT_TRUE(STRM_isidle(sound));
}

TEST_F(StreamBufferTest, EndsARequestAtItsEndChunkButNotAtADiscardedOne) {
    StreamReader& reader = make(4, 2, 1);
    STRM_settrack(reader, 1, 0xFFFFFFFF, kEnd, kDiscardChunks);
    // The SCEl goes to the discarding track and so does not stop the request. Reading runs on to
    // the end of the memory, and that completes the request without an end chunk.
    const int32_t request = STRM_requestmem(reader, chunks({"SCDl", "SCEl", "SCDl", "SCHl"}), kEnd);
    EXPECT_EQ(STRM_requeststate(reader, request), StreamRequestState::Complete);
    EXPECT_THAT(drain(reader), testing::ElementsAre("SCDl", "SCDl", "SCHl"));
}

TEST_F(StreamBufferTest, EndsARequestAtADamagedChunkAndGoesOnWithTheNext) {
    StreamReader& reader = make(4);
    Bytes tooShort = chunks({"SCHl"});
    tooShort.insert(tooShort.end(), {'S', 'C', 'D', 'l', 4, 0, 0, 0});  // smaller than its own header
    Bytes tooLong = chunks({"SCCl"});
    addChunk(tooLong, "SCDl", kSmallestStreamRing);  // could never lie whole in the ring
    // Damage is no reason to refuse a request: all three get an id. The sound chunks ahead of the
    // damage are still delivered, and the next request starts by itself.
    const int32_t requests[] = {STRM_requestmem(reader, tooShort, kEnd), STRM_requestmem(reader, tooLong, kEnd),
                                STRM_requestmem(reader, chunks({"SCEl"}), kEnd)};
    EXPECT_THAT(drain(reader), testing::ElementsAre("SCHl", "SCCl", "SCEl"));
    for (const int32_t request : requests) EXPECT_NE(request, 0);
    EXPECT_EQ(STRM_state(reader), StreamState::Idle);
}

// Ten chunks of 4000 bytes are more than the ring holds; the reader takes them all, in order and unchanged.
TEST_F(StreamBufferTest, ReusesTheRingOnlyUpToTheOldestChunkStillHeld) {
    constexpr int32_t kChunks = 10;
    constexpr size_t kBody = 4000 - kChunkHeaderBytes;
    StreamReader& reader = make(4);
    Bytes data;
    // Fills run from 1 to 10 and skip 0, the value the ring starts with, so untouched ring memory
    // cannot pass for a chunk's body.
    for (int32_t i = 0; i < kChunks; ++i) addChunk(data, "SCDl", kBody, static_cast<uint8_t>(i + 1));
    addChunk(data, "SCEl", 0);
    const int32_t request = STRM_requestmem(reader, data, kEnd);
    EXPECT_EQ(STRM_state(reader), StreamState::WaitingForSpace);
    EXPECT_EQ(STRM_requeststate(reader, request), StreamRequestState::Reading);
    const int32_t firstFill = STRM_pendingbytes(reader);
    EXPECT_GT(firstFill, 0);
    EXPECT_LT(firstFill, kChunks * 4000);

    std::vector<int32_t> fills;
    std::vector<ByteSpan> taken;
    for (int32_t i = 0; i < 3; ++i) {
        taken.push_back(STRM_getpacket(reader));
        fills.push_back(taken.back()[kChunkHeaderBytes]);
    }
    // Given back in reverse, the third and second chunks lie behind the first, which is still
    // held, so their room cannot be used yet.
    STRM_releasepacket(reader, taken[2].data());
    STRM_releasepacket(reader, taken[1].data() + 100);  // any address inside a chunk gives it back
    EXPECT_EQ(STRM_state(reader), StreamState::WaitingForSpace) << "the oldest chunk still holds the ring";
    // The three chunks taken account for the 12000 bytes, so nothing new has been read in.
    EXPECT_EQ(STRM_pendingbytes(reader), firstFill - 12000);
    // With the oldest chunk back, the room of all three is free at once, and the waiting request
    // copies on within this very call.
    STRM_releasepacket(reader, taken[0].data());
    EXPECT_GT(STRM_pendingbytes(reader), firstFill - 12000);

    for (ByteSpan chunk = STRM_getpacket(reader); !chunk.empty(); chunk = STRM_getpacket(reader)) {
        ASSERT_EQ(chunk.size(), tagOf(chunk) == "SCEl" ? kChunkHeaderBytes : 4000);
        if (tagOf(chunk) == "SCDl") {
            const uint8_t fill = chunk[kChunkHeaderBytes];
            // Every body byte must equal the first one, which would show a chunk torn or
            // overwritten where the ring wraps. The 8 is the header.
            EXPECT_EQ(std::ranges::count(chunk.subspan(kChunkHeaderBytes), fill), std::ssize(chunk) - 8);
            fills.push_back(fill);
        }
        STRM_releasepacket(reader, chunk.data());
    }
    EXPECT_THAT(fills, testing::ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    EXPECT_EQ(STRM_requeststate(reader, request), StreamRequestState::Complete);
    EXPECT_TRUE(STRM_isidle(reader));
}

// Memory is copied up to 8 bytes short of the ring's end, the room of a wrap marker; then the ring wraps, and with
// its oldest chunk held at the start it waits for space.
TEST(StreamBufferRing, CopiesMemoryUpToRoomForAWrapMarkerAtTheRingsEnd) {
    // Six chunks of 4096 end at 24576, the size of the smallest ring. There the limit is 24568, so
    // five fit (20480 bytes); with 8 bytes more the limit is 24576 and the sixth fits exactly.
    constexpr struct {
        const char* name;
        size_t ring;
        int32_t buffered;
    } kCases[] = {
        {"the sixth chunk's last 8 bytes would take the marker's room", kSmallestStreamRing, 20480},
        {"the sixth chunk leaves exactly a marker's room", kSmallestStreamRing + 8, 24576},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> ring(c.ring);
        StreamReader* reader = STRM_create(4, 1, 1, ring);
        ASSERT_NE(reader, nullptr);
        Bytes data;
        // Eight chunks are 32768 bytes, more than either ring holds, so the request is sure to run
        // out of room.
        for (int32_t i = 0; i < 8; ++i) addChunk(data, "SCDl", 4096 - kChunkHeaderBytes);
        addChunk(data, "SCEl", 0);
        STRM_requestmem(*reader, data, kEnd);
        EXPECT_EQ(STRM_state(*reader), StreamState::WaitingForSpace);
        EXPECT_EQ(STRM_buffered(*reader), c.buffered);
        STRM_destroy(reader);
    }
}

TEST_F(StreamBufferTest, RefusesTrackChangesUnlessIdleAndRequestsBeyondItsCount) {
    StreamReader& reader = make(2, 2, 2);
    Bytes big;
    for (int32_t i = 0; i < 10; ++i) addChunk(big, "SCDl", 4000 - kChunkHeaderBytes);
    // The 40000 bytes overfill the ring, which keeps this request reading and the next one queued
    // behind it. Together they use both records.
    EXPECT_NE(STRM_requestmem(reader, big, kEnd), 0);
    EXPECT_NE(STRM_requestmem(reader, chunks({"SCEl"}), kEnd), 0);
    EXPECT_EQ(STRM_requestmem(reader, chunks({"SCEl"}), kEnd), 0) << "both records are in use";
    ASSERT_EQ(STRM_state(reader), StreamState::WaitingForSpace);
    STRM_settrack(reader, 1, 0xFFFFFFFF, kSndDataChunk, 2);  // refused while reading
    STRM_purge(reader);
    EXPECT_EQ(STRM_state(reader), StreamState::Idle);
    EXPECT_EQ(STRM_pendingbytes(reader), 0);

    STRM_requestmem(reader, chunks({"SCDl", "SCEl"}), kEnd);
    // The data chunk still reaches the first reader, which proves that the track change made
    // during reading had no effect.
    EXPECT_THAT(drain(reader), testing::ElementsAre("SCDl", "SCEl"));
    STRM_settrack(reader, 1, 0xFFFFFFFF, kSndDataChunk, 2);
    STRM_requestmem(reader, chunks({"SCDl", "SCEl"}), kEnd);
    EXPECT_THAT(drain(*STRM_getreader(reader, 2)), testing::ElementsAre("SCDl"));
    // The last SCEl is still pending at the first reader here, yet the change is accepted: what
    // counts is that no request is being read, not that the buffer is empty.
    STRM_settrack(reader, 2, 0, 0, 2);  // the last track may change its reader
    STRM_requestmem(reader, chunks({"SCHl", "SCEl"}), kEnd);
    EXPECT_THAT(drain(*STRM_getreader(reader, 2)), testing::ElementsAre("SCHl", "SCEl"));
}

TEST_F(StreamBufferTest, CancellingDropsOnlyThatRequestsChunksThatAreNotTaken) {
    StreamReader& reader = make(4);
    // This local hides the fixture's reader pointer of the same name; the destructor still
    // destroys the member.
    const int32_t first = STRM_requestmem(reader, chunks({"SCHl", "SCDl", "SCEl"}), kEnd);
    const int32_t second = STRM_requestmem(reader, chunks({"SCCl", "SCEl"}), kEnd);
    const ByteSpan taken = STRM_getpacket(reader);
    STRM_cancel(reader, first);
    EXPECT_EQ(STRM_pendingbytes(reader), 2 * 16);
    EXPECT_EQ(STRM_packetrequest(reader), second);
    // One chunk of the cancelled request is held and two of the second are pending, 48 bytes in
    // all.
    EXPECT_EQ(STRM_buffered(reader), 3 * 16) << "the chunk taken stays until it is given back";
    STRM_releasepacket(reader, taken.data());
    // With its last chunk back and a newer request begun, the record is free and the id names
    // nothing. In the purge test below no newer request exists, and the id still answers
    // Cancelled.
    EXPECT_EQ(STRM_requeststate(reader, first), StreamRequestState::Unknown);
    EXPECT_THAT(drain(reader), testing::ElementsAre("SCCl", "SCEl"));

    // The low byte of an id is its record, so this names the record after the second request's,
    // which has not been used.
    STRM_cancel(reader, second + 1);  // no such request
    EXPECT_EQ(STRM_requeststate(reader, second), StreamRequestState::Complete);
}

TEST_F(StreamBufferTest, PurgingDropsEveryChunkAndRequest) {
    StreamReader& reader = make(4);
    const int32_t request = STRM_requestmem(reader, chunks({"SCHl", "SCDl", "SCEl"}), kEnd);
    const ByteSpan taken = STRM_getpacket(reader);
    STRM_purge(reader);
    EXPECT_EQ(STRM_pendingbytes(reader), 0);
    // Unlike cancelling, a purge also frees the chunk that a reader still holds, so its span must
    // not be relied on afterwards.
    EXPECT_EQ(STRM_buffered(reader), 0);
    STRM_releasepacket(reader, taken.data());  // already free: ignored
    EXPECT_EQ(STRM_buffered(reader), 0);
    EXPECT_EQ(STRM_requeststate(reader, request), StreamRequestState::Cancelled);
    EXPECT_TRUE(STRM_isidle(reader));
}

}  // namespace
