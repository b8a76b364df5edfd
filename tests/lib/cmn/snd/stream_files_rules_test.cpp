// The stream buffer reading file requests in turn through the file layer: a request for another file closes the open
// one and opens the next, a later request for the same file reads on from its own offset, and every chunk comes out
// in the order of the requests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/system_tasks.h"
#include "lib/cmn/snd/sound_format.h"
#include "lib/cmn/snd/stream_buffer.h"
#include "tests/support/started_library.h"

namespace {

constexpr size_t kBody = 100;
constexpr int32_t kPatience = 500;  // library ticks

void addChunk(Bytes& data, std::string_view tag, uint8_t fill) {
    ByteWriter out;
    out.u32(chunkTag(tag));
    out.u32(static_cast<uint32_t>(kChunkHeaderBytes + kBody));
    data.insert(data.end(), out.written().begin(), out.written().end());
    data.insert(data.end(), kBody, fill);
}

// A header, two data chunks and the end, each body filled with the file's own byte.
Bytes streamFile(uint8_t fill) {
    Bytes data;
    for (const std::string_view tag : {"SCHl", "SCDl", "SCDl", "SCEl"}) {
        addChunk(data, tag, fill);
    }
    return data;
}

// A chunk as the test names it: its tag and the fill of its body.
std::string nameOf(ByteSpan chunk) {
    return std::string(chunk.begin(), chunk.begin() + 4) + "/" + std::to_string(chunk[kChunkHeaderBytes]);
}

class StreamFiles : public testing::Test {
protected:
    StreamFiles() {
        library_.startTimer();
        writeFileBytes("a.str", streamFile(1));
        writeFileBytes("b.str", streamFile(2));
        reader_ = STRM_create(4, 1, 1, ring_);
    }
    ~StreamFiles() override { STRM_destroy(reader_); }

    // Takes and gives back every chunk until the requests are all read and nothing is pending.
    std::vector<std::string> drain(const std::vector<int32_t>& requests) {
        std::vector<std::string> names;
        const int32_t start = timerticks;
        while (timerticks - start < kPatience) {
            for (ByteSpan chunk = STRM_getpacket(*reader_); !chunk.empty(); chunk = STRM_getpacket(*reader_)) {
                names.push_back(nameOf(chunk));
                STRM_releasepacket(*reader_, chunk.data());
            }
            bool done = STRM_pendingbytes(*reader_) == 0;
            for (const int32_t r : requests) {
                const StreamRequestState s = STRM_requeststate(*reader_, r);
                done = done && (s == StreamRequestState::Complete || s == StreamRequestState::Unknown);
            }
            if (done && STRM_state(*reader_) == StreamState::Idle) {
                break;
            }
            dosystemtasks();
            waitticks(1);
        }
        return names;
    }

    StartedLibrary library_;
    std::vector<uint8_t> ring_ = std::vector<uint8_t>(0x10000);
    StreamReader* reader_ = nullptr;
};

const std::vector<std::string> kWholeA{"SCHl/1", "SCDl/1", "SCDl/1", "SCEl/1"};
const std::vector<std::string> kWholeB{"SCHl/2", "SCDl/2", "SCDl/2", "SCEl/2"};

TEST_F(StreamFiles, RequestsForOtherFilesAreReadInTurn) {
    ASSERT_NE(reader_, nullptr);
    const std::vector<int32_t> requests{STRM_request(*reader_, "a.str", 0, kSndEndChunk),
                                        STRM_request(*reader_, "b.str", 0, kSndEndChunk),
                                        STRM_request(*reader_, "a.str", 0, kSndEndChunk)};
    for (const int32_t r : requests) {
        ASSERT_NE(r, 0);
    }
    std::vector<std::string> expected = kWholeA;
    expected.insert(expected.end(), kWholeB.begin(), kWholeB.end());
    expected.insert(expected.end(), kWholeA.begin(), kWholeA.end());
    EXPECT_EQ(drain(requests), expected);
    EXPECT_TRUE(STRM_isidle(*reader_));
}

// The open file stays open for a request of the same name, which starts at its own offset.
TEST_F(StreamFiles, ASecondRequestOfTheSameFileStartsAtItsOffset) {
    ASSERT_NE(reader_, nullptr);
    const int32_t secondChunk = static_cast<int32_t>(kChunkHeaderBytes + kBody);
    const std::vector<int32_t> requests{STRM_request(*reader_, "b.str", 0, kSndEndChunk),
                                        STRM_request(*reader_, "b.str", 2 * secondChunk, kSndEndChunk),
                                        STRM_request(*reader_, "a.str", 3 * secondChunk, kSndEndChunk)};
    std::vector<std::string> expected = kWholeB;
    expected.insert(expected.end(), {"SCDl/2", "SCEl/2", "SCEl/1"});
    EXPECT_EQ(drain(requests), expected);
}

// Priorities and the low-water mark change nothing of what is read, only how soon.
TEST_F(StreamFiles, PrioritiesAndTheLowWaterMarkKeepTheData) {
    ASSERT_NE(reader_, nullptr);
    STRM_setpriority(*reader_, 200, 10);
    STRM_setlowwater(*reader_, 0x8000);
    const std::vector<int32_t> requests{STRM_request(*reader_, "a.str", 0, kSndEndChunk),
                                        STRM_request(*reader_, "b.str", 0, kSndEndChunk)};
    STRM_setlowwater(*reader_, 0);
    std::vector<std::string> expected = kWholeA;
    expected.insert(expected.end(), kWholeB.begin(), kWholeB.end());
    EXPECT_EQ(drain(requests), expected);
}

}  // namespace
