/*
 * Checks the mixer through its public calls: first the pan arithmetic on its own, then whole runs
 * in which samples of known values are started on voices, rendered, and compared with figures
 * worked out by hand. The mixer, the processor flag, the list of ended voices and the test feed
 * are all shared by the whole process, so a mixer case begins by restarting the mixer, and a case
 * that uses the feed fills or empties its queue itself. Data goes from the PCM builders into a
 * sample description, through a voice into the output buffer, and back as one list for each side.
 * Voice ends come back through the callback given at the restart.
 */
#include "lib/mix/mixer.h"

#include <gmock/gmock.h>

#include <optional>
#include <ranges>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/win/core/cpu_info.h"
#include "tests/support/fresh_program.h"
#include "tests/support/recorded_reports.h"

namespace {

using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;

// The mixer works in pieces of this many frames; a render of 600 is done as 256, 256 and 88.
constexpr int32_t kPiece = 256;
constexpr int32_t kFirstVoice = 3;

Bytes pcm16(const std::vector<int16_t>& samples) {
    ByteWriter out;
    for (const int16_t sample : samples) out.i16(sample);
    return out.take();
}

// Frame i of the sample is `value(i)` on each of its channels.
template <typename Value>
Bytes pcm16(int32_t frames, int32_t channels, Value value) {
    std::vector<int16_t> samples;
    for (int32_t i = 0; i < frames; ++i)
        for (int32_t side = 0; side < channels; ++side) samples.push_back(static_cast<int16_t>(value(i, side)));
    return pcm16(samples);
}

// The frame count follows from the size: 200 bytes of mono are 100 frames, and 2400 bytes of
// stereo are 600.
SampleDescription inMemory(const Bytes& data, int32_t channels = 1) {
    return {.format = {.channels = channels}, .data = data, .frames = static_cast<int32_t>(data.size() / 2 / channels)};
}

// Packets handed to a fed voice, and what it says it has played.
struct TestFeed {
    static inline std::vector<Bytes> queued;
    // Holds the bytes of the packet last handed out, so that they still exist after it has left
    // the queue. The next packet overwrites them.
    static inline Bytes current;
    static inline std::vector<int32_t> played;

    // An empty queue means that nothing is ready yet, not that the stream is over. The size is
    // halved once only, so packets are taken to be 16-bit mono.
    static std::optional<SamplePacket> next(int32_t) {
        if (queued.empty()) return std::nullopt;
        current = queued.front();
        queued.erase(queued.begin());
        return SamplePacket{.frames = static_cast<int32_t>(current.size() / 2), .data = current};
    }
    static void note(int32_t, int32_t frames) { played.push_back(frames); }
};

// Has no data or frame count of its own: the sound comes from the test feed alone, and the play
// type decides how the mixer treats it.
SampleDescription fed(SndPlayType type) {
    return {.playType = type, .feed = {.next = TestFeed::next, .played = TestFeed::note}};
}

// The helpers and the list are static because the callback and the body run in a fresh program are
// lambdas without captures, which can reach static members only.
class Mixer : public testing::Test {
protected:
    // The flag is global, so a case that chose the integer kernels must not leave them on for the
    // next one.
    ~Mixer() override { cpuhasmmx = false; }

    // The flag is set before the mixer starts, so the start already sees which kernels are wanted.
    // The list is emptied before it too, so a voice reported as ended during the start would stay
    // in the list and be noticed.
    static void restart(uint32_t mode = kSndStereo16, bool integer = false) {
        cpuhasmmx = integer;
        ended.clear();
        iSNDmixinit(mode, [](int32_t voice) { ended.push_back(voice); });
    }

    // A failed assertion here leaves only this helper, not the case that called it; the case goes
    // on and is marked as failed.
    static void play(int32_t voice, const SampleDescription& sample, MixSettings settings = {.gains = {127, 127}}) {
        ASSERT_TRUE(iSNDmixstart(voice, sample, settings));
    }

    struct Frames {
        std::vector<int16_t> left;
        std::vector<int16_t> right;
    };

    // Makes room for two 16-bit values a frame and splits them as left, right, left, right, so it
    // fits only a mixer started in 16-bit stereo. Cases for other formats call the mixer with a
    // buffer of their own.
    static Frames render(int32_t count) {
        std::vector<int16_t> out(2 * count);
        iSNDmixbuffer(out.data(), count);
        Frames frames;
        for (int32_t i = 0; i < count; ++i) {
            frames.left.push_back(out[2 * i]);
            frames.right.push_back(out[2 * i + 1]);
        }
        return frames;
    }

    // The reverb's filters keep what an earlier case or row left in them until a feed lets it die away: a looped
    // silence feeds the set-up bus for 100 pieces.
    static void settleTheReverb() {
        // The 200 bytes are 100 mono frames, numbered 0 to 99, so the loop covers the whole
        // sample. Without it the voice would end within the first piece and stop feeding the bus
        // long before the 25600 frames are through.
        SampleDescription silence = inMemory(silentBytes);
        silence.loopStart = 0;
        silence.loopEnd = 99;
        play(kFirstVoice + 1, silence, {.gains = {127, 127}, .send = 127});
        for (int32_t piece = 0; piece < 100; ++piece) render(kPiece);
        iSNDmixstop(kFirstVoice + 1);
    }

    static inline std::vector<int32_t> ended;
    static inline const Bytes silentBytes = Bytes(200);
};

// The centre keeps both sides at full level; towards a side, the other fades in a straight line to silence.
TEST(PanLaw, FadesTheFarSideInAStraightLine) {
    // The far side's values equal its distance from the edge times 100 / 64, rounded down: 96 is
    // 31 from the right edge, and 31 * 100 / 64 gives 48; 65 gives 62 * 100 / 64, which is 96.
    const std::tuple<int32_t, StereoGains> cases[] = {
        {64, {100, 100}}, {0, {100, 0}}, {127, {0, 100}}, {96, {48, 100}}, {32, {100, 50}}, {65, {96, 100}},
    };
    for (const auto& [pan, gains] : cases) EXPECT_EQ(iSNDpansplit(pan, 100), gains) << pan;
}

// Straight ahead both sides hear the volume; towards a side the near one rises to twice it, within 127, and the far
// one falls to silence. Only the angle's top ten bits count.
TEST(PanLaw, SplitsADirectionBySine) {
    // A full turn is 0x10000, so 0x2000 is 45 degrees with a sine of 0.707. At volume 60 the near
    // side is 60 * 1.707, cut to 102, and the far side 60 * 0.293, cut to 17. At volume 100 a
    // quarter turn would give 200, which is held at 127.
    const std::tuple<int32_t, int32_t, StereoGains> cases[] = {
        {0, 100, {100, 100}},      {0x4000, 100, {0, 127}}, {0x4000, 50, {0, 100}},   {0xC000, 50, {100, 0}},
        {0x8000, 100, {100, 100}}, {0x203F, 60, {17, 102}}, {-0x2000, 60, {102, 17}},
    };
    for (const auto& [angle, volume, gains] : cases) EXPECT_EQ(iSNDpan3d(angle, volume), gains) << angle;
}

// The module's direction vector: length 65536, x to the right, y up, z straight ahead.
TEST(PanLaw, TurnsAPositionIntoADirection) {
    // With the elevation straight up or down the azimuth no longer matters: x and z are nothing
    // even at 0x8000.
    const std::tuple<int32_t, int32_t, std::array<float, 3>> cases[] = {
        {0, 0, {0, 0, 65536}},      {0x4000, 0, {65536, 0, 0}},        {-0x4000, 0, {-65536, 0, 0}},
        {0, 0x4000, {0, 65536, 0}}, {0x8000, -0x4000, {0, -65536, 0}}, {0x8000, 0, {0, 0, -65536}},
    };
    for (const auto& [azimuth, elevation, direction] : cases) {
        const std::array<float, 3> heard = iSNDposto3d(azimuth, elevation);
        for (size_t axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(heard[axis], direction[axis], 2) << azimuth << " " << elevation << " " << axis;
    }
}

// Before the effects bus is set up a voice's send goes nowhere. Once set up the bus stays for the rest of the run and
// nothing takes it down, so the case runs in a program of its own, in which no earlier case has set one up.
TEST_F(Mixer, SendsNothingBeforeTheBusIsSetUp) {
    inAFreshProgram([] {
        restart();
        const Bytes impulse = pcm16(1000, 1, [](int32_t i, int32_t) { return i == 0 ? 10000 : 0; });
        // The voice is silent on the right, so anything heard there could only have come through
        // the bus.
        play(kFirstVoice, inMemory(impulse), {.gains = {127, 0}, .send = 127});
        const Frames heard = render(kPiece);
        EXPECT_EQ(heard.left[0], 10000);
        EXPECT_THAT(heard.right, Each(0));
    });
}

TEST_F(Mixer, MovesAVolumeOneStepAFrameAndLeavesTheOtherSideAlone) {
    restart();
    const Bytes level = pcm16(2000, 1, [](int32_t, int32_t) { return 10000; });
    play(kFirstVoice, inMemory(level), {.gains = {0, 64}});
    // The very first frame is already at volume 64: a voice starts at its given volumes, and only
    // later changes are gradual.
    const int16_t half = render(1).right[0];
    EXPECT_NEAR(half, 10000 * 64 / 127, 1);

    // Volume 127 is 127 steps from 0. Frame 0 is already at step 1, 10000 / 127 or 79, frame 125
    // is at 126, and frame 126 is the first at full level.
    iSNDmixvol(kFirstVoice, {127, 64});
    Frames up = render(200);
    EXPECT_EQ(up.left[0], 79);  // one step of 127
    EXPECT_LT(up.left[125], 10000);
    EXPECT_THAT(std::span(up.left).subspan(126), Each(10000));
    EXPECT_TRUE(std::ranges::is_sorted(up.left));
    EXPECT_THAT(up.right, Each(half));

    iSNDmixvol(kFirstVoice, {0, 64});
    const Frames down = render(200);
    // The way down mirrors the way up: frame 0 is at 126 / 127 of 10000, which is 9921, frame 125
    // at the last step, and silence starts at frame 126.
    EXPECT_EQ(down.left[0], 9921);
    EXPECT_EQ(down.left[125], 79);
    EXPECT_THAT(std::span(down.left).subspan(126), Each(0));
    EXPECT_THAT(down.right, Each(half));
}

TEST_F(Mixer, RendersInPiecesOf256FramesWithoutLosingOrMovingAFrame) {
    restart();
    // Each frame has a value of its own, so a frame lost, repeated or moved where two pieces meet
    // shows at once. The 700 frames outlast the 600 rendered, and the highest value, 19950, needs
    // no clipping.
    const Bytes rising = pcm16(700, 1, [](int32_t i, int32_t) { return 50 * i - 15000; });
    play(kFirstVoice, inMemory(rising));
    // One frame more than is rendered; its pattern must survive, which shows that the last, short
    // piece writes no further than asked.
    std::vector<int16_t> out(2 * 601, 0x5A5A);
    iSNDmixbuffer(out.data(), 600);
    for (int32_t i = 0; i < 600; ++i) {
        ASSERT_EQ(out[2 * i], 50 * i - 15000) << i;
        ASSERT_EQ(out[2 * i + 1], 50 * i - 15000) << i;
    }
    EXPECT_THAT(std::span(out).last(2), Each(0x5A5A));

    // A fed voice reports what it used one read later, a piece at a time.
    TestFeed::queued = {Bytes(2 * 1000)};
    TestFeed::played.clear();
    play(kFirstVoice + 1, fed(SndPlayType::Refilled));
    render(600);
    // The long render reports only its first two pieces. This one-frame render brings the read
    // that reports the remaining 88; its own frame is not reported yet.
    render(1);
    EXPECT_THAT(TestFeed::played, ElementsAre(256, 256, 88));
}

TEST_F(Mixer, ConvertsTheMixToEachOutputFormat) {
    const struct {
        const char* name;
        bool integer;
        uint32_t mode;
        int16_t left;
        int16_t right;
        int32_t voices;
        // The bytes of one output frame, low byte first. In 8 bits silence is 128 and a value is
        // divided by 256, rounding down: 1000 gives 3 and so 131, -3000 gives -12 and so 116. Mono
        // is the mean of the sides, here -1000. In the integer rows 1000 becomes 496 at half scale
        // and 992 at the output, -3000 becomes -1489 and -2978, and the mono value is the sum of
        // the halves, -993.
        std::vector<uint8_t> frame;
    } cases[] = {
        {"plain, 16-bit stereo", false, kSndStereo16, 1000, -3000, 1, {0xE8, 0x03, 0x48, 0xF4}},
        {"plain, 8-bit stereo", false, kSndStereo8, 1000, -3000, 1, {131, 116}},
        {"plain, 16-bit mono", false, kSndMono16, 1000, -3000, 1, {0x18, 0xFC}},
        {"plain, 8-bit mono", false, kSndMono8, 1000, -3000, 1, {124}},
        {"plain, 16-bit stereo clipped", false, kSndStereo16, 30000, -30000, 2, {0xFF, 0x7F, 0x00, 0x80}},
        {"plain, 8-bit stereo clipped", false, kSndStereo8, 30000, -30000, 2, {255, 0}},
        {"plain, 16-bit mono clipped", false, kSndMono16, 30000, 30000, 2, {0xFF, 0x7F}},
        {"plain, 8-bit mono clipped", false, kSndMono8, 30000, 30000, 2, {255}},
        // The integer mix is at half scale, and full volume is 127/128.
        {"integer, 16-bit stereo", true, kSndStereo16, 1000, -3000, 1, {0xE0, 0x03, 0x5E, 0xF4}},
        {"integer, 8-bit stereo", true, kSndStereo8, 1000, -3000, 1, {131, 116}},
        {"integer, 16-bit mono", true, kSndMono16, 1000, -3000, 1, {0x1F, 0xFC}},
        {"integer, 8-bit mono", true, kSndMono8, 1000, -3000, 1, {124}},
        {"integer, 16-bit stereo clipped", true, kSndStereo16, 30000, -30000, 2, {0xFF, 0x7F, 0x00, 0x80}},
        {"integer, 8-bit stereo clipped", true, kSndStereo8, 30000, -30000, 2, {255, 0}},
        {"integer, 16-bit mono clipped", true, kSndMono16, 30000, 30000, 2, {0xFF, 0x7F}},
        {"integer, 8-bit mono clipped", true, kSndMono8, 30000, 30000, 2, {255}},
    };
    constexpr int32_t kFrames = 600;  // three pieces, the last a short one
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart(c.mode, c.integer);
        const Bytes level = pcm16(kFrames, 2, [&](int32_t, int32_t side) { return side == 0 ? c.left : c.right; });
        // Two voices of 30000 add up to 60000, beyond 16 bits, so the clipped rows test the limit
        // on the sum and not on a single sample.
        for (int32_t voice = 0; voice < c.voices; ++voice) play(kFirstVoice + voice, inMemory(level, 2));
        const std::vector<uint8_t>& frame = c.frame;
        // One spare frame at the end catches a conversion that writes past the requested count,
        // whatever the frame size.
        std::vector<uint8_t> out(frame.size() * (kFrames + 1), 0xA5);
        iSNDmixbuffer(out.data(), kFrames);
        for (int32_t i = 0; i < kFrames; ++i)
            ASSERT_THAT(std::span(out).subspan(i * frame.size(), frame.size()), ElementsAreArray(frame)) << i;
        EXPECT_THAT(std::span(out).last(frame.size()), Each(0xA5));
    }
}

TEST_F(Mixer, TakesTheWidestOutputThatTheModeAllows) {
    const struct {
        uint32_t mode;
        // Silence tells the formats apart by its length and value: 16-bit samples are 0 and 8-bit
        // ones 0x80. The second row shows that stereo goes before 16 bits, as both formats take
        // two bytes a frame; the last shows that an unknown bit beside a known one is ignored.
        std::vector<uint8_t> silence;
    } cases[] = {
        {kSndMono8 | kSndStereo8 | kSndMono16 | kSndStereo16, {0, 0, 0, 0}},
        {kSndMono8 | kSndStereo8 | kSndMono16, {0x80, 0x80}},
        {kSndMono8 | kSndMono16, {0, 0}},
        {kSndMono8 | 0x100, {0x80}},
    };
    for (const auto& [mode, silence] : cases) {
        SCOPED_TRACE(mode);
        restart(mode);
        // The widest frame takes four bytes, so at least one byte stays untouched in each row.
        std::vector<uint8_t> out(5, 0xA5);
        iSNDmixbuffer(out.data(), 1);
        std::vector<uint8_t> expected = silence;
        expected.resize(5, 0xA5);
        EXPECT_EQ(out, expected);
    }

    RecordedReports reports;
    iSNDmixreinit(0x10);
    EXPECT_TRUE(reports.take("iSNDmixreinit - INVALID OUTPUT FORMAT.\n"));
}

TEST_F(Mixer, RefusesASampleThatItCannotPlay) {
    restart();
    const Bytes data(64);
    // Speech coding alone is not what this row is refused for: the loop is what sets it apart from
    // a plain speech sample.
    SampleDescription looped = inMemory(data);
    looped.format.coding = SampleCoding::Speech;
    looped.loopStart = 0;
    looped.loopEnd = 10;
    const struct {
        const char* complaint;
        SampleDescription sample;
    } cases[] = {
        {"UNSUPPORTED SAMPLE FORMAT", {.format = {.channels = 3}, .data = data, .frames = 10}},
        {"UNSUPPORTED SAMPLE FORMAT", {.format = {.channels = 0}, .data = data, .frames = 10}},
        {"UNSUPPORTED COMPRESSION TYPE", {.format = {.coding = SampleCoding::Unplayable}, .data = data, .frames = 10}},
        {"MALFORMED SAMPLE", {.format = {.channels = 2, .coding = SampleCoding::Speech}, .data = data, .frames = 10}},
        {"UNSUPPORTED PLAY TYPE", {.playType = static_cast<SndPlayType>(3), .data = data, .frames = 10}},
        {"UNSUPPORTED PLAY TYPE", {.playType = static_cast<SndPlayType>(-1), .data = data, .frames = 10}},
        {"CODEC NOT INITED", looped},
    };
    for (const auto& [complaint, sample] : cases) {
        SCOPED_TRACE(complaint);
        RecordedReports reports;
        // Called directly, as the helper would count the refusal as a failure.
        EXPECT_FALSE(iSNDmixstart(kFirstVoice, sample, {.gains = {127, 127}}));
        EXPECT_TRUE(reports.take(std::string("iSNDmixstart - ") + complaint + ".\n"));
        // A refused voice was never taken, so a later piece must not report it as ended.
        render(kPiece);
        EXPECT_THAT(ended, testing::IsEmpty());
    }
}

TEST_F(Mixer, FreesAVoiceOnceWhenItsSampleEndsOrItIsStopped) {
    restart();
    const Bytes level = pcm16(100, 1, [](int32_t, int32_t) { return 10000; });
    play(kFirstVoice, inMemory(level));
    const Frames first = render(kPiece);
    EXPECT_THAT(std::span(first.left).first(100), Each(10000));
    EXPECT_THAT(std::span(first.left).subspan(100), Each(0));
    // The sample runs out inside this piece, yet the voice is reported only with the next one, and
    // not again after that.
    EXPECT_THAT(ended, testing::IsEmpty());
    render(kPiece);
    EXPECT_THAT(ended, ElementsAre(kFirstVoice));
    render(kPiece);
    EXPECT_THAT(ended, ElementsAre(kFirstVoice));

    // A stopped voice fades out over the start of the next piece.
    ended.clear();
    const Bytes held = pcm16(2000, 1, [](int32_t, int32_t) { return 10000; });
    play(kFirstVoice + 1, inMemory(held));
    render(100);
    iSNDmixstop(kFirstVoice + 1);
    // A stop reports the voice at once, before anything more is rendered, although its fade is
    // still to be heard. The fade takes the same one step a frame as a volume change, so it is
    // silent from frame 126.
    EXPECT_THAT(ended, ElementsAre(kFirstVoice + 1));
    const Frames fade = render(kPiece);
    EXPECT_EQ(fade.left[0], 9921);
    EXPECT_EQ(fade.left[125], 79);
    EXPECT_THAT(std::span(fade.left).subspan(126), Each(0));
    // Stopping a voice that is already free does nothing and reports nothing.
    iSNDmixstop(kFirstVoice + 1);
    EXPECT_THAT(ended, ElementsAre(kFirstVoice + 1));
}

TEST_F(Mixer, KeepsAStarvedStreamWaitingAndResumesItWhereItStopped) {
    restart();
    TestFeed::queued.clear();
    // The queue is empty, so the voice starts with nothing to play. It has to stay in use and
    // silent instead of ending.
    play(kFirstVoice, fed(SndPlayType::Packets));
    EXPECT_THAT(render(kPiece).left, Each(0));
    EXPECT_THAT(ended, testing::IsEmpty());

    // Values start at 1, so that the first frame differs from silence and a skipped frame would
    // shift the whole row. The 300 frames outlast the piece, so the stream does not starve again
    // here.
    TestFeed::queued = {pcm16(300, 1, [](int32_t i, int32_t) { return i + 1; })};
    const Frames resumed = render(kPiece);
    for (int32_t i = 0; i < kPiece; ++i) ASSERT_EQ(resumed.left[i], i + 1) << i;
    EXPECT_THAT(ended, testing::IsEmpty());
}

TEST_F(Mixer, ClampsThePitchAndInterpolatesOnlyAboveTheCoarsestQuality) {
    const struct {
        const char* name;
        // The step is in 16.16 fixed point: 0x10000 moves one frame of the sample for each frame
        // of output, and 0x8000 half a frame.
        uint32_t step;
        int32_t quality;
        std::vector<int16_t> heard;
    } cases[] = {
        {"16.0 is played at 8.0", 0x100000, 0, {0, 32, 64, 96}},
        {"quality 25 takes the nearest frame", 0x8000, 25, {0, 0, 4, 4}},
        {"quality 26 interpolates", 0x8000, 26, {0, 2, 4, 6}},
        {"interpolated at 8.0", 0x100000, 26, {0, 32, 64, 96}},
    };
    // Frame i holds 4 * i, so a value heard gives the position it was read from: 32 is frame 8. At
    // half speed the positions are 0, 0.5, 1 and 1.5; without interpolation they read frames 0, 0,
    // 1 and 1, with it the values 0, 2, 4 and 6.
    const Bytes rising = pcm16(4096, 1, [](int32_t i, int32_t) { return 4 * i; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        play(kFirstVoice, inMemory(rising), {.gains = {127, 127}, .step = c.step, .quality = c.quality});
        EXPECT_EQ(std::vector(render(4).left), c.heard);
    }
}

// An impulse of 10000 through a voice heard on the left only: the right hears the reverb alone, the same through
// either set of kernels.
TEST_F(Mixer, FeedsTheReverbAtTheVoicesEffectsVolume) {
    const struct {
        const char* name;
        int32_t send;
        std::vector<int16_t> reverb;
    } cases[] = {
        {"half send", 64, {27, 41, 46}},
        {"full send, at half the mean volume", 127, {55, 82, 93}},
        {"half send", 64, {27, 41, 46}},
        {"no send", 0, {0, 0, 0}},
    };
    const Bytes impulse = pcm16(1000, 1, [](int32_t i, int32_t) { return i == 0 ? 10000 : 0; });
    for (const bool integer : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (integer ? ", integer kernels" : ", floating-point kernels"));
            restart(kSndStereo16, integer);
            iSNDmixreverb(22050);
            // Must come after the bus is set up, since the silence clears the filters only by
            // passing through it.
            settleTheReverb();
            play(kFirstVoice, inMemory(impulse), {.gains = {127, 0}, .send = c.send});
            const Frames heard = render(3);
            if (!integer) {
                EXPECT_EQ(std::vector(heard.right), c.reverb);
                // The reverb is the same on both sides, so the left hears the impulse at full
                // level with the reverb's first frame on top.
                EXPECT_EQ(heard.left[0], 10000 + c.reverb[0]);
                continue;
            }
            // The integer set mixes at half scale, a unit of which is two at the output.
            for (size_t frame = 0; frame < c.reverb.size(); ++frame)
                EXPECT_NEAR(heard.right[frame], c.reverb[frame], 1);
            // Taking the right from the left removes the reverb and leaves the impulse alone:
            // scaled to the half-scale mix, rounded down, then doubled.
            EXPECT_EQ(heard.left[0] - heard.right[0], 2 * (10000 * kSndFullVolume * 256 >> 16));
        }
    }
}

// A voice whose volume is still moving at the start of a piece feeds the bus from each frame where it is heard.
TEST_F(Mixer, FeedsTheReverbFromWhereTheFramesAreHeard) {
    restart();
    iSNDmixreverb(22050);
    settleTheReverb();
    // The impulse lies past the ten frames of volume change. If the frames after the change were
    // fed from the start of the bus, it would be heard at frame 10, among the twenty that must be
    // silent.
    const Bytes impulse = pcm16(1000, 1, [](int32_t i, int32_t) { return i == 20 ? 10000 : 0; });
    play(kFirstVoice, inMemory(impulse), {.gains = {127, 0}, .send = 127});
    iSNDmixvol(kFirstVoice, {117, 0});  // ten frames of change, one by one
    const Frames heard = render(kPiece);
    EXPECT_THAT(std::span(heard.right).first(20), Each(0));
    EXPECT_NE(heard.right[20], 0);
}

// A new start frees every voice and forgets the last run's fade-outs and its reverb tail.
TEST_F(Mixer, StartsAfreshWithNothingLeftOfTheLastRun) {
    restart();
    iSNDmixreverb(22050);
    const Bytes level = pcm16(2000, 1, [](int32_t, int32_t) { return 10000; });
    play(kFirstVoice, inMemory(level), {.gains = {127, 127}, .send = 127});
    play(kFirstVoice + 1, inMemory(level), {.gains = {127, 127}, .send = 127});
    render(kPiece);
    // Leaves three things behind for the restart to clear: a fade not yet heard, a voice still
    // playing, and a reverb tail fed by both.
    iSNDmixstop(kFirstVoice);
    restart();
    const Frames heard = render(kPiece);
    EXPECT_THAT(heard.left, Each(0));
    EXPECT_THAT(heard.right, Each(0));
    // The voice that was still playing is dropped without a report; the one stopped earlier was
    // reported to the old list, which the restart emptied.
    EXPECT_THAT(ended, testing::IsEmpty());
}

}  // namespace
