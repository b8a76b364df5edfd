// The sound engine's rules that need no output: how a voice's volume, pan and pitch come out of its state, the ratio
// of a pitch in cents, how tag values are read, what a stream header describes, and the server's list of clients.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/snd/channels.h"
#include "lib/cmn/snd/engine.h"
#include "lib/cmn/snd/packet_player.h"
#include "tests/support/recorded_reports.h"

namespace {

constexpr int32_t kWhole = 65536;  // one level in the 16.16 values of a voice

// A voice as the engine leaves it after a plain start: everything at full level and centred.
SndVoice plainVoice() {
    // Ramp and envelope carry sixteen fraction bits, so their full level is 127 * kWhole, while
    // the timbre's volume is a plain 0 to 127. A pan of 64 is the centre. The volume, pan and
    // pitch tests start from this voice and change the fields their row is about.
    SndVoice voice;
    voice.state = SndVoiceState::Playing;
    voice.ramp.value = 127 * kWhole;
    voice.envelopeLevel = 127 * kWhole;
    voice.timbreVolume = 127;
    voice.timbrePan = 64;
    voice.requestedPan = 64;
    return voice;
}

// The ratio has twelve fraction bits, 4096 being one to one. A cent is 13981 / 65536, about 0.21,
// of a table step: +1 floors to step 0 and stays at 4096, while -1 floors to step -1, the last
// entry one octave down. A semitone up floors 21.33 to step 21, but a semitone down floors to -22,
// entry 234 of the octave below, so the two are not exact reciprocals.
TEST(RatioOfCents, GivesTheFourTwelveRatioOfEachInterval) {
    // Worked by hand: octaves double or halve, the rest through the 256-entry exponent table.
    constexpr struct {
        const char* name;
        int32_t cents;
        // Sixteen octaves up are 4096 << 16 = 268435456; nineteen would be 2^31, one more than
        // this type holds.
        int32_t ratio;
    } kCases[] = {
        {"unison", 0, 4096},
        {"an octave up doubles", 1200, 8192},
        {"an octave down halves", -1200, 2048},
        {"two octaves up", 2400, 16384},
        {"two octaves down", -2400, 1024},
        {"three octaves up", 3600, 32768},
        {"a cent up is below the table's first step", 1, 4096},
        {"a cent down takes the table's last entry", -1, 4088},
        {"a semitone up", 100, 4336},
        {"a semitone down", -100, 3864},
        {"a cent short of an octave up", 1199, 8176},
        // The shift floors -1199 x 13981 / 65536 to -256, which takes the 256-entry table at 0.
        {"a cent short of an octave down reaches the table's first entry", -1199, 2048},
        {"a cent short of four octaves up", 4799, 65408},
        {"five octaves up", 6000, 131072},
        {"ten octaves up", 12000, 4194304},
        {"a cent short of sixteen octaves up", 19199, 267911168},
        {"sixteen octaves up", 19200, 268435456},
        // Kept there: from sixteen octaves up every rate factor but 0 gives the highest pitch, and the ratio would
        // soon outgrow 32 bits.
        {"past sixteen octaves up the ratio stays at sixteen", 19201, 268435456},
        {"twelve octaves down leave a single unit", -14400, 1},
        {"a thirteenth octave down halves the last unit away", -15600, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ratioOfCents(c.cents), c.ratio);
    }
}

// The volume is ramp x timbre x envelope / 127 squared, so a half ramp gives 64 x 127 x 127 /
// 16129 = 64. The row that lowers all three comes to 500000 / 16129, barely above 31, so a
// fraction lost in an earlier step would show as 30. A tremolo entry is one more factor over 127,
// and the curve is looked up with the resulting volume.
TEST(VoiceVolume, MultipliesRampTimbreAndEnvelopeOverOneTwentySevenCubed) {
    const std::array<uint8_t, 2> tremolo = {127, 64};
    std::array<uint8_t, 128> fallingCurve{};
    // No level maps to itself here, so a curve that was not applied cannot pass: 127 becomes 0 and
    // 64 becomes 63.
    for (size_t i = 0; i < fallingCurve.size(); ++i) fallingCurve[i] = static_cast<uint8_t>(127 - i);
    struct Case {
        const char* name;
        int32_t ramp;
        int32_t timbre;
        int32_t envelope;
        bool withTremolo;
        bool withCurve;
        int32_t volume;
    };
    const Case cases[] = {
        {"everything full", 127, 127, 127, false, false, 127},
        {"a half ramp halves it", 64, 127, 127, false, false, 64},
        {"the envelope scales it", 127, 127, 100, false, false, 100},
        {"all three scale it", 100, 50, 100, false, false, 31},
        {"a silent ramp is silence", 0, 127, 127, false, false, 0},
        {"the tremolo entry scales it by 127ths", 127, 127, 127, true, false, 64},
        {"the volume curve maps the full volume", 127, 127, 127, false, true, 0},
        {"the volume curve maps a half volume", 64, 127, 127, false, true, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SndVoice voice = plainVoice();
        voice.ramp.value = c.ramp * kWhole;
        voice.timbreVolume = c.timbre;
        voice.envelopeLevel = c.envelope * kWhole;
        // Phase 1 selects the second entry, 64. The first, 127, would leave the volume as it was
        // and prove nothing.
        if (c.withTremolo) {
            voice.shaping.tremolo = tremolo;
            voice.tremoloPhase = 1;
        }
        if (c.withCurve) voice.shaping.volumeCurve = fallingCurve;
        EXPECT_EQ(voice.volume(), c.volume);
    }
}

// The pan is (requested - 64) x scale + timbre pan, held to 0..127. A request of 100 is 36 right
// of centre: scale -1 gives 64 - 36 = 28, scale 0 leaves the timbre's 80, and a timbre pan of 80
// at scale 1 gives 116. The held rows would otherwise come to 56 + 100 = 156 and -54 + 20 = -34.
TEST(VoicePan, ScalesMirrorsAndOffsetsTheRequestedPan) {
    std::array<uint8_t, 128> mirroredCurve{};
    for (size_t i = 0; i < mirroredCurve.size(); ++i) mirroredCurve[i] = static_cast<uint8_t>(127 - i);
    constexpr struct {
        const char* name;
        int32_t requested;
        int32_t scale;
        int32_t timbrePan;
        bool curve;
        int32_t pan;
    } kCases[] = {
        {"centred stays centred", 64, 1, 64, false, 64},
        {"a plain scale passes the request", 100, 1, 64, false, 100},
        {"a mirrored scale swaps sides", 100, -1, 64, false, 28},
        {"a fixed scale ignores the request", 100, 0, 80, false, 80},
        {"the timbre pan offsets the request", 100, 1, 80, false, 116},
        {"far right is held at 127", 120, 1, 100, false, 127},
        {"far left is held at 0", 10, 1, 20, false, 0},
        {"the pan curve maps the result", 100, 1, 64, true, 27},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SndVoice voice = plainVoice();
        voice.requestedPan = c.requested;
        voice.shaping.panScale = c.scale;
        voice.timbrePan = c.timbrePan;
        if (c.curve) voice.shaping.panCurve = mirroredCurve;
        EXPECT_EQ(voice.pan(), c.pan);
    }
}

// Offset, bend and vibrato are added in cents, the sum becomes a ratio, and the ratio is
// multiplied by the rate factor over 4096: an octave up at 6144 is 8192 x 6144 / 4096 = 12288. The
// result is held at 65535.
TEST(VoicePitch, AddsBendAndVibratoToTheOffsetAndScalesByTheRate) {
    const std::array<uint8_t, 2> vibrato = {64, 127};
    std::array<uint8_t, 128> bendCurve{};
    bendCurve.fill(0);  // every bend reads as the lowest
    struct Case {
        const char* name;
        int32_t offset;
        int32_t bend;
        // The bend is centred on 64, which leaves 64 steps down but 63 up. Full bend up over two
        // semitones is therefore 63 x 200 / 64 = 196 cents with the fraction dropped, against
        // exactly 200 down.
        int32_t bendRange;  // semitones
        bool withVibrato;
        bool withBendCurve;
        int32_t rateFactor;
        int32_t pitch;
    };
    const Case cases[] = {
        {"no offset plays the sample as it is", 0, 64, 0, false, false, 4096, 4096},
        {"an octave's offset doubles it", 1200, 64, 0, false, false, 4096, 8192},
        {"a bend without a range changes nothing", 0, 127, 0, false, false, 4096, 4096},
        {"full bend up over two semitones is 196 cents", 0, 127, 2, false, false, 4096, 4576},
        {"full bend down over two semitones is 200 cents down", 0, 0, 2, false, false, 4096, 3648},
        {"the bend curve maps the bend", 0, 127, 2, false, true, 4096, 3648},
        {"the vibrato's top entry adds 98 of 100 cents", 0, 64, 0, true, false, 4096, 4320},
        {"the rate factor scales the ratio", 1200, 64, 0, false, false, 6144, 12288},
        {"a half rate factor halves it", 0, 64, 0, false, false, 2048, 2048},
        {"five octaves up at a quarter rate is three octaves up", 6000, 64, 0, false, false, 1024, 32768},
        {"a cent short of sixteen octaves up at the lowest rate", 19199, 64, 0, false, false, 1, 65408},
        // 65536 is one past what the pitch holds.
        {"sixteen octaves up at the lowest rate is the highest pitch", 19200, 64, 0, false, false, 1, 65535},
        {"the highest pitch, far past sixteen octaves", 32767, 64, 0, false, false, 1, 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SndVoice voice = plainVoice();
        voice.pitchOffset = c.offset;
        voice.bend = c.bend;
        voice.shaping.bendRange = c.bendRange;
        voice.rateFactor = c.rateFactor;
        // Phase 1 reads the entry 127, which is 63 above the centre of 64, and 63 x 100 / 64
        // leaves 98 cents.
        if (c.withVibrato) {
            voice.shaping.vibrato = vibrato;
            voice.shaping.vibratoDepth = 100;
            voice.vibratoPhase = 1;
        }
        if (c.withBendCurve) voice.shaping.bendCurve = bendCurve;
        EXPECT_EQ(voice.pitch(), c.pitch);
    }
}

// The first byte's top bit gives the sign, so 0x80 is -128 but 0x00 0x80 is 128. Four bytes fill
// the int32_t and need no extension. Read low byte first, 0xFF 0xFE would be -257 instead of -2.
TEST(TagValues, AreBigEndianAndSignExtendedUpToThreeBytes) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int32_t value;
    };
    const Case cases[] = {
        {"no bytes is 0", {}, 0},
        {"one byte is signed", {0x80}, -128},
        {"two bytes are signed", {0xFF, 0xFE}, -2},
        {"two bytes read high first", {0x00, 0x80}, 128},
        {"three bytes are signed", {0xFF, 0xFF, 0xFF}, -1},
        {"four bytes read high first", {0x01, 0x02, 0x03, 0x04}, 0x01020304},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(iSNDreadbigendian(c.bytes), c.value);
    }
}

// The largest bank is 20 + 4 x 65535 = 262160 bytes. A refused count comes back as kSndBadHandle
// in place of a size, so a caller has to compare before using the result.
TEST(BankSize, IsFourBytesAPatchAndTwentyForTheHeader) {
    RecordedReports reports;
    constexpr struct {
        const char* name;
        int32_t patches;
        int32_t size;
    } kCases[] = {
        {"no patches is refused", 0, kSndBadHandle},
        {"one patch", 1, 24},
        {"three patches", 3, 32},
        {"the most patches", 65535, 262160},
        {"one more than the most is refused", 65536, kSndBadHandle},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SNDbanksize(c.patches), c.size);
    }
}

// A stream header: the patch id, the platform, the flags, then tags of the form tag, length, big-endian value.
struct HeaderBytes {
    Bytes bytes;
    explicit HeaderBytes(bool longHeader = false) {
        // In the fourth byte, 2 marks the long form, whose four extra bytes have to stand between
        // this fixed part and the first tag.
        bytes = {'P', 'T', 0, static_cast<uint8_t>(longHeader ? 2 : 0)};
        if (longHeader) bytes.insert(bytes.end(), {0, 0, 0, 0});
    }
    // The length is 4 however small the value: tag(0x84, 11025) appends 0x84, 4, 0, 0, 0x2B, 0x11.
    // Returning the object lets calls chain in the order the items are stored.
    HeaderBytes& tag(uint8_t tag, int32_t value) {
        bytes.insert(bytes.end(), {tag, 4, static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                                   static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)});
        return *this;
    }
    // Appends an item that has neither length nor value. The headers below use it for 253.
    HeaderBytes& mark(uint8_t item) {
        bytes.push_back(item);
        return *this;
    }
    // Item 255 ends the header. It goes into the stored bytes themselves, so this is the last call
    // on an object.
    Bytes done() {
        bytes.push_back(255);
        return bytes;
    }
};

// Each row sets a few tags and expects defaults for the rest. Tags 0x81 to 0x85 give bits,
// channels, compression, rate and frames; 5, 6, 10 and 19 give the voice's channel mask, priority,
// bend range and effects level. Tag 0x91 sets the voice's quality although it stands after the
// 253. The last row gives the rate before the channels, so the order of tags does not matter
// there.
TEST(StreamHeader, DescribesTheSampleAndTheVoiceFromItsTags) {
    struct Case {
        const char* name;
        Bytes header;
        SampleFormat format;
        SndStreamVoice voice;
        int32_t frames;
    };
    const Case cases[] = {
        {"an empty header is 16-bit mono at 22050 Hz",
         HeaderBytes().mark(253).done(),
         {22050, 1, SampleCoding::Pcm16},
         {},
         0},
        {"eight bits stereo at 11025 Hz",
         HeaderBytes().mark(253).tag(0x81, 8).tag(0x82, 2).tag(0x84, 11025).done(),
         {11025, 2, SampleCoding::Pcm8},
         {},
         0},
        {"compression 7 is adpcm", HeaderBytes().mark(253).tag(0x83, 7).done(), {22050, 1, SampleCoding::Adpcm}, {}, 0},
        {"compression 9 is speech",
         HeaderBytes().mark(253).tag(0x83, 9).done(),
         {22050, 1, SampleCoding::Speech},
         {},
         0},
        {"compression 5 cannot be played here",
         HeaderBytes().mark(253).tag(0x83, 5).done(),
         {22050, 1, SampleCoding::Unplayable},
         {},
         0},
        {"the voice's settings and the length",
         HeaderBytes().tag(5, 3).tag(6, 120).tag(10, 2).tag(19, 40).mark(253).tag(0x85, 1000).tag(0x91, 50).done(),
         {22050, 1, SampleCoding::Pcm16},
         {.channelMask = 3, .priority = 120, .effectsLevel = 40, .bendRange = 2, .quality = 50},
         1000},
        {"a long header's four extra bytes are passed over",
         HeaderBytes(true).mark(253).tag(0x84, 44100).tag(0x82, 2).done(),
         {44100, 2, SampleCoding::Pcm16},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<SndStreamHeader> header = iSNDpatchtohdr(c.header);
        // The optional is dereferenced next, so an empty one has to leave the test here.
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->format, c.format);
        EXPECT_EQ(header->voice, c.voice);
        EXPECT_EQ(header->frames, c.frames);
    }
}

TEST(StreamHeader, ReportsAnUnknownCompressionOrSampleSize) {
    const struct {
        const char* name;
        Bytes header;
        const char* report;
    } cases[] = {
        {"compression 3", HeaderBytes().mark(253).tag(0x83, 3).done(), "iSNDpatchtohdr - UNKNOWN COMPRESSION TYPE.\n"},
        {"twelve bits", HeaderBytes().mark(253).tag(0x81, 12).done(), "iSNDpatchtohdr - UNKNOWN BITS PER SAMPLE.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedReports reports;
        (void)iSNDpatchtohdr(c.header);
        EXPECT_TRUE(reports.contains(c.report));
    }
}

TEST(StreamDataRate, CountsBytesASecondByRepresentation) {
    constexpr struct {
        const char* name;
        SampleFormat format;
        int32_t bytes;
    } kCases[] = {
        {"16-bit stereo is four bytes a frame", {22050, 2, SampleCoding::Pcm16}, 88200},
        {"8-bit mono is a byte a frame", {11025, 1, SampleCoding::Pcm8}, 11025},
        {"adpcm mono is 136/256 of a byte a frame", {22050, 1, SampleCoding::Adpcm}, 11714},
        {"speech mono is 51/256 of a byte a frame", {22050, 1, SampleCoding::Speech}, 4392},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(iSNDplatformcalcdatarate(c.format), c.bytes);
    }
    RecordedReports reports;
    (void)iSNDplatformcalcdatarate({22050, 1, SampleCoding::Unplayable});
    EXPECT_TRUE(reports.contains("iSNDplatformcalcdatarate - UNRECOGNIZED SAMPLE REPRESENTATION 6.\n"));
}

// Clients are plain functions without arguments, so they leave their trace in this shared string:
// its letters show who was served and in what order. It has to be cleared before a pass whose
// result is compared.
std::string served;
void clientA() {
    served += 'A';
}
void clientB() {
    served += 'B';
}
void clientC() {
    served += 'C';
}
void clientD() {
    served += 'D';
}
void clientE() {
    served += 'E';
}
void clientF() {
    served += 'F';
}
void clientG() {
    served += 'G';
}

// The client list belongs to the engine and outlives a test, so each test takes out what it added.
// A client left behind would use up one of the six places and put its letter into the next test's
// string.
TEST(ServerClients, AreServedInOrderOfAddingAndCloseUpWhenOneLeaves) {
    served.clear();
    // The count may already have moved in earlier tests, so the pass is checked as a difference of
    // one.
    const uint32_t ticks = sndengine.ticks;
    iSNDserveradd100hzclient(clientA);
    iSNDserveradd100hzclient(clientB);
    iSNDserveradd100hzclient(clientC);
    iSNDserve100hz();
    EXPECT_EQ(served, "ABC");
    EXPECT_EQ(sndengine.ticks, ticks + 1) << "a pass is one tick";
    iSNDserverremove100hzclient(clientB);
    served.clear();
    iSNDserve100hz();
    EXPECT_EQ(served, "AC");
    {
        // B is already gone, so this second removal finds nothing: it is reported, and A and C
        // stay for the removals below.
        RecordedReports reports;
        iSNDserverremove100hzclient(clientB);
        EXPECT_TRUE(reports.contains("iSNDserverremove100hzclient - COULDN'T FIND SERVER.\n"));
    }
    iSNDserverremove100hzclient(clientA);
    iSNDserverremove100hzclient(clientC);
}

TEST(ServerClients, RefuseASeventh) {
    for (void (*client)() : {clientA, clientB, clientC, clientD, clientE, clientF}) iSNDserveradd100hzclient(client);
    {
        RecordedReports reports;
        iSNDserveradd100hzclient(clientG);
        EXPECT_TRUE(reports.contains("iSNDserveradd100hzclient - OUT OF LIST SPACE.\n"));
    }
    // The pass after the refusal shows that the seventh client neither joined the list nor
    // displaced one of the six.
    served.clear();
    iSNDserve100hz();
    EXPECT_EQ(served, "ABCDEF");
    for (void (*client)() : {clientA, clientB, clientC, clientD, clientE, clientF}) iSNDserverremove100hzclient(client);
}

}  // namespace
