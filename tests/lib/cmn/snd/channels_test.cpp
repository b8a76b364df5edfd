/*
 * Checks the arithmetic that turns a voice's settings into volume, pan, pitch and effects send,
 * and then the engine's voice limit, its 100 Hz client list, stream data rates and the conversion
 * of samples to 16-bit mono. The voice tests fill in a local SndVoice and ask it for one result,
 * while the engine tests work on the global sndengine. Tests that change the bus, the voice count
 * or the client list put them back at the end, because later tests share that state. Where a call
 * must complain, a RecordedReports collects the message and take() checks its exact text.
 */
#include "lib/cmn/snd/channels.h"

#include <gmock/gmock.h>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/snd/packet_player.h"
#include "lib/win/snd/output.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/sound/started_sound.h"

namespace {

// A ratio of 4096 leaves the pitch as it is. Cents below zero round down to a lower octave, and
// the remainder is looked up as a positive step: -2500 is three octaves down plus 1100, so it
// gives 7728 / 8 = 966.
TEST(Pitch, TakesOctavesWholeAndTheRestFromTheStepTable) {
    const struct {
        int32_t cents;
        int32_t ratio;
    } cases[] = {
        {0, 4096},    {1200, 8192},  {-1200, 2048}, {2400, 16384},  // whole octaves
        {100, 4336},  {1100, 7728},                                 // a semitone and a seventh above
        {-100, 3864}, {-2500, 966},                                 // below, from the table's other end
        {1199, 8176}, {-1199, 2048},                                // the table's last step stays below a whole octave
        {886, 6848},  {-886, 2448},                                 // where the step just reaches the next entry
    };
    for (const auto& [cents, ratio] : cases) EXPECT_EQ(ratioOfCents(cents), ratio) << cents;
}

// The factors count as fractions of 127. For "a product of three", 100 * 100 * 50 / (127 * 127) is
// 31; rounding down after the first product would leave 78 and end at 30, so that row also guards
// the precision kept between steps.
TEST(Voices, TakeTheirVolumeFromRampTimbreEnvelopeTremoloAndCurve) {
    std::array<uint8_t, 128> halving;
    for (size_t i = 0; i < halving.size(); ++i) halving[i] = static_cast<uint8_t>(i / 2);
    const std::array<uint8_t, 2> tremolo = {127, 64};
    const std::array<uint8_t, 2> inverting = {127, 0xC0};  // -64
    std::array<uint8_t, 128> loud;
    // Read as signed, 200 would be -56 and end as silence; read as unsigned it is held at the full
    // volume of 127.
    loud.fill(200);  // a volume curve's bytes are not signed
    const struct {
        const char* name;
        int32_t ramp;
        int32_t timbre;
        int32_t envelope;
        ByteSpan tremolo;
        // Index of the tremolo entry in use: phase 1 picks the second one. An empty table leaves
        // the volume alone, whatever the phase.
        size_t phase;
        ByteSpan curve;
        int32_t volume;
    } cases[] = {
        {"everything full", 127, 127, 127, {}, 0, {}, 127},
        {"half the ramp", 64, 127, 127, {}, 0, {}, 64},
        {"a product of three", 100, 100, 50, {}, 0, {}, 31},
        {"the tremolo's full entry", 127, 127, 127, tremolo, 0, {}, 127},
        {"the tremolo's half entry", 127, 127, 127, tremolo, 1, {}, 64},
        {"a negative tremolo entry", 127, 127, 127, inverting, 1, {}, 0},
        {"through the curve", 100, 127, 127, {}, 0, halving, 50},
        {"through a curve beyond the full volume", 100, 127, 127, {}, 0, loud, 127},
        {"a ramp faded below silence", -1, 127, 127, {}, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SndVoice voice{.timbreVolume = c.timbre};
        // The ramp and the envelope carry 16 fractional bits, the timbre's volume none. A ramp of
        // -1 therefore stands for a whole step below zero, which has to come out as 0 and not as a
        // negative volume.
        voice.ramp.value = c.ramp * 65536;
        voice.envelopeLevel = c.envelope << 16;
        voice.shaping.tremolo = c.tremolo;
        voice.tremoloPhase = c.phase;
        voice.shaping.volumeCurve = c.curve;
        EXPECT_EQ(voice.volume(), c.volume);
    }
}

// The request counts as a distance from the centre, 64, which is scaled and added to the timbre's
// pan: 100 with a timbre of 40 gives (100 - 64) * 1 + 40 = 76, and a scale of -1 around 64 gives
// 28. Sums outside 0 to 127 are held at the ends, as 56 + 100 = 156 becomes 127.
TEST(Voices, PanByTheirScaleAroundTheTimbresPan) {
    std::array<uint8_t, 128> reversed;
    for (size_t i = 0; i < reversed.size(); ++i) reversed[i] = static_cast<uint8_t>(127 - i);
    std::array<uint8_t, 128> pastTheLeft;
    pastTheLeft.fill(0xC0);  // -64: a pan curve's bytes are signed, and an entry below 0 holds at the left
    const struct {
        const char* name;
        int32_t requested;
        int32_t scale;
        int32_t timbre;
        ByteSpan curve;
        int32_t pan;
    } cases[] = {
        {"centre", 64, 1, 64, {}, 64},
        {"as asked", 100, 1, 64, {}, 100},
        {"moved by the timbre", 100, 1, 40, {}, 76},
        {"fixed at the timbre's", 100, 0, 40, {}, 40},
        {"mirrored", 100, -1, 64, {}, 28},
        {"held at the right", 120, 1, 100, {}, 127},
        {"held at the left", 10, 1, 20, {}, 0},
        {"through the curve", 100, 1, 64, reversed, 27},
        {"through a curve past the left", 100, 1, 64, pastTheLeft, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SndVoice voice{.timbrePan = c.timbre, .requestedPan = c.requested};
        voice.shaping.panScale = c.scale;
        voice.shaping.panCurve = c.curve;
        EXPECT_EQ(voice.pan(), c.pan);
    }
}

// A bend of 64 is the centre, which leaves 64 steps down but 63 up, so a full bend up stops short
// of its two semitones while a full bend down reaches them. The vibrato table is centred on 64 as
// well: its entry 127 at depth 100 gives 4320, just under the 4336 of a whole semitone.
TEST(Voices, BendVibrateAndScaleTheirPitch) {
    const std::array<uint8_t, 2> vibrato = {64, 127};
    std::array<uint8_t, 128> deepDown;
    // The requested bend of 100 only picks the entry. At -64 that entry lies 128 below the centre,
    // twice as far as the lowest plain bend, so a range of two semitones moves the pitch by four.
    deepDown.fill(0xC0);  // -64: a bend curve's bytes are signed, and may reach below the lowest bend
    const struct {
        const char* name;
        int32_t offset;
        int32_t bend;
        int32_t bendRange;
        size_t phase;
        int32_t depth;
        int32_t rate;
        // The rate factor times the pitch ratio, with 4096 as one. Four octaves up from 16384
        // would be 262144, which is held at 65535, the most that 16 bits can hold.
        int32_t pitch;
        // Rows that leave this out get an empty span, which means that the bend is used as it was
        // asked.
        ByteSpan curve;
    } cases[] = {
        {"unchanged", 0, 64, 0, 0, 0, 4096, 4096},
        {"an octave up", 1200, 64, 0, 0, 0, 4096, 8192},
        {"bent fully up by two semitones", 0, 127, 2, 0, 0, 4096, 4576},
        {"bent fully down by two semitones", 0, 0, 2, 0, 0, 4096, 3648},
        {"a bend without a range", 0, 127, 0, 0, 0, 4096, 4096},
        {"the vibrato's centre", 0, 64, 0, 0, 100, 4096, 4096},
        {"the vibrato's top", 0, 64, 0, 1, 100, 4096, 4320},
        {"at half the rate", 0, 64, 0, 0, 0, 2048, 2048},
        {"an octave up at twice the rate", 1200, 64, 0, 0, 0, 8192, 16384},
        {"beyond what a pitch can hold", 4800, 64, 0, 0, 0, 16384, 65535},
        {"bent by the curve's entry, four semitones down", 0, 100, 2, 0, 0, 4096, 3248, deepDown},
        {"a curve without a range", 0, 100, 0, 0, 0, 4096, 4096, deepDown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SndVoice voice{.bend = c.bend, .pitchOffset = c.offset, .rateFactor = c.rate};
        voice.shaping.bendRange = c.bendRange;
        voice.shaping.bendCurve = c.curve;
        voice.shaping.vibrato = vibrato;
        voice.shaping.vibratoDepth = c.depth;
        voice.vibratoPhase = c.phase;
        EXPECT_EQ(voice.pitch(), c.pitch);
    }
}

// As with the volume, each level is a fraction of 127: 127 * 64 * 100 / (127 * 127) is 50.4 and is
// heard as 50. One level of 0 silences the send.
TEST(Voices, SendTheProductOfTheirLevelsToTheEffectsBus) {
    const struct {
        int32_t effects;
        int32_t master;
        int32_t send;
        int32_t heard;
    } cases[] = {{127, 127, 127, 127}, {64, 127, 127, 64}, {127, 64, 100, 50}, {127, 0, 127, 0}};
    for (const auto& [effects, master, send, heard] : cases) {
        sndengine.bus.masterLevel = master;
        SndVoice voice{.sendLevel = send};
        voice.shaping.effectsLevel = effects;
        EXPECT_EQ(voice.send(), heard) << effects << " " << master << " " << send;
    }
    // The last case leaves a master level of 0 in the shared bus, which would mute the send in
    // later tests.
    sndengine.bus = {};
}

// A count out of range is not a failure to the caller: the call still returns 0, moves the count
// to the nearer limit (33 to 32, 0 to 1) and reports it.
TEST(Engine, KeepsAVoiceCountWithinTheChannels) {
    RecordedReports reports;
    for (const auto& [asked, kept, complaint] : {std::tuple(8, 8, ""), std::tuple(32, 32, ""), std::tuple(1, 1, ""),
                                                 std::tuple(33, 32, "SNDsetvoices - MAX VOICES OUT OF RANGE.\n"),
                                                 std::tuple(0, 1, "SNDsetvoices - MAX VOICES OUT OF RANGE.\n")}) {
        EXPECT_EQ(SNDsetvoices(asked), 0);
        EXPECT_EQ(sndengine.voiceCount, kept) << asked;
        // An empty complaint marks a count that is taken as asked, for which take() has to return
        // false.
        EXPECT_EQ(reports.take(complaint), *complaint != 0) << asked;
    }
    sndengine.voiceCount = 0;
}

// Clients are served in the order they came, and six is all the list holds.
TEST(Engine, ServesItsClientsInOrderAndRefusesASeventh) {
    // Clients are plain function pointers, so the lambdas cannot capture; a static vector is what
    // they can still reach. Being static, it also keeps its contents if the test is run again in
    // one process, hence the clear() before use.
    static std::vector<int> served;
    const std::array<void (*)(), 7> clients = {[] { served.push_back(0); }, [] { served.push_back(1); },
                                               [] { served.push_back(2); }, [] { served.push_back(3); },
                                               [] { served.push_back(4); }, [] { served.push_back(5); },
                                               [] { served.push_back(6); }};
    served.clear();
    RecordedReports reports;
    for (const auto client : clients) iSNDserveradd100hzclient(client);
    EXPECT_TRUE(reports.take("iSNDserveradd100hzclient - OUT OF LIST SPACE.\n"));
    // The counter belongs to the engine and may already have run, so the test compares with its
    // value before the call.
    const uint32_t ticks = sndengine.ticks;
    iSNDserve100hz();
    EXPECT_THAT(served, testing::ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_EQ(sndengine.ticks, ticks + 1);

    served.clear();
    // Taking out a client from the middle must leave the others in their order. The seventh was
    // refused earlier, so removing it has to be reported as not found.
    iSNDserverremove100hzclient(clients[2]);
    iSNDserverremove100hzclient(clients[6]);
    EXPECT_TRUE(reports.take("iSNDserverremove100hzclient - COULDN'T FIND SERVER.\n"));
    iSNDserve100hz();
    EXPECT_THAT(served, testing::ElementsAre(0, 1, 3, 4, 5));
    // The list outlives the test, so the remaining clients are taken off again. The third is
    // skipped because it has already gone, and a second removal would raise a report and fail the
    // check below.
    for (const auto client : std::span(clients).first(6)) {
        if (client != clients[2]) iSNDserverremove100hzclient(client);
    }
    EXPECT_TRUE(reports.empty());
}

// A stream's bytes a second, by which its preload is measured.
TEST(Streams, ReadTheirDataRateFromTheirFormat) {
    // Plain samples cost channels times bytes a sample: 22050 * 2 * 2 = 88200 for 16-bit stereo.
    // The packed codings do not come to whole bytes a sample, with 11714 being slightly over half
    // a byte for each.
    const struct {
        SampleFormat format;
        int32_t bytes;
    } cases[] = {
        {{22050, 1, SampleCoding::Pcm16}, 44100}, {{22050, 2, SampleCoding::Pcm16}, 88200},
        {{22050, 1, SampleCoding::Pcm8}, 22050},  {{11025, 2, SampleCoding::Pcm8}, 22050},
        {{22050, 1, SampleCoding::Adpcm}, 11714}, {{22050, 1, SampleCoding::Speech}, 4392},
    };
    for (const auto& [format, bytes] : cases)
        EXPECT_EQ(iSNDplatformcalcdatarate(format), bytes) << static_cast<int>(format.coding) << " " << format.channels;

    RecordedReports reports;
    // A coding without a data rate gives 0 and a report. The message prints the enumerator's
    // number, so renumbering SampleCoding changes the expected text.
    EXPECT_EQ(iSNDplatformcalcdatarate({.coding = SampleCoding::Unplayable}), 0);
    EXPECT_TRUE(reports.take("iSNDplatformcalcdatarate - UNRECOGNIZED SAMPLE REPRESENTATION 6.\n"));
}

// A sample for a sound card's buffer becomes 16-bit mono: each frame the rounded mean of its two sides.
TEST(Conversion, AveragesEachFrameOfTheAskedRange) {
    ByteWriter out;
    // Left and right alternate. Halves round to the even neighbour: 150.5 gives 150, -300.5 gives
    // -300 and 7.5 gives 8. The last pair adds up to 65534, so the sum needs more than 16 bits.
    for (const int16_t sample : {100, 201, -300, -301, 7, 8, 32767, 32767}) out.i16(sample);
    const Bytes stereo = out.take();
    // Both ends of the range are included, so {1, 2} gives two frames. A last frame of 0 asks for
    // the whole sample, even with a first frame of 2, and a last frame past the end stops at the
    // final one, as {3, 9} shows.
    const struct {
        int32_t first;
        int32_t last;
        std::vector<int16_t> mono;
    } cases[] = {{0, 0, {150, -300, 8, 32767}},
                 {2, 0, {150, -300, 8, 32767}},
                 {1, 2, {-300, 8}},
                 {2, 3, {8, 32767}},
                 {0, 1, {150, -300}},
                 {3, 9, {32767}}};
    for (const auto& [first, last, mono] : cases) {
        // The filler shows which places were left untouched. Output starts at the front of the
        // destination whatever the first frame is, so the place after the expected frames must
        // still hold it.
        std::vector<int16_t> converted(4, 0x5A5A);
        EXPECT_EQ(iSNDconvertsample({.source = stereo.data(),
                                     .channels = 2,
                                     .firstFrame = first,
                                     .lastFrame = last,
                                     .frames = 4,
                                     .destination = converted.data()}),
                  0);
        if (mono.size() < converted.size()) {
            EXPECT_EQ(converted[mono.size()], 0x5A5A) << "written past the range";
        }
        converted.resize(mono.size());
        EXPECT_EQ(converted, mono) << first << ".." << last;
    }

    // 4-bit samples come in blocks, of which the last may be partly filled.
    for (const int32_t channels : {1, 2}) {
        constexpr int32_t kFrames = 57;  // one into the third block
        const mkdata::Samples wave = sineWave(440, kFrames);
        mkdata::Samples interleaved;
        // Every channel gets the same value, so the mean of the two sides is the wave itself and
        // one expectation serves both mono and stereo.
        for (const float sample : wave) interleaved.insert(interleaved.end(), channels, sample);
        const Bytes bank =
            mkdata::writeSoundBank({{{.format = {22050, channels, SampleCoding::Adpcm}, .samples = interleaved}}});
        // The first table entry holds the patch's offset counted from the start of the table, so
        // the table's own offset is added to it.
        const ByteSpan coded = readSndPatch(bank, kSndBankTableOffset + ByteReader(bank).at(kSndBankTableOffset).u32())
                                   ->front()
                                   .sample.description.data;
        // There is room for exactly the asked frames. Writing out the whole third block would run
        // past the end.
        std::vector<int16_t> mono(kFrames);
        EXPECT_EQ(iSNDconvertsample({.source = coded.data(),
                                     .coding = static_cast<int32_t>(SampleCoding::Adpcm),
                                     .channels = channels,
                                     .frames = kFrames,
                                     .destination = mono.data()}),
                  0);
        // The coding is lossy, so samples are compared within 2500, about 8% of full scale.
        for (int32_t frame = 0; frame < kFrames; ++frame)
            EXPECT_NEAR(mono[frame], wave[frame] * 32767, 2500) << channels << " channels, frame " << frame;
    }

    RecordedReports reports;
    std::vector<int16_t> converted(4);
    // The control case: it must convert without a report, so that a refusal of the jobs below
    // comes from what they change.
    const SndConversion plain{.source = stereo.data(), .channels = 2, .frames = 4, .destination = converted.data()};
    // Two frames of three channels need 6 samples, which the 8 in the source cover.
    const SndConversion threeChannels{
        .source = plain.source, .channels = 3, .frames = 2, .destination = plain.destination};
    const SndConversion toStereo{
        .source = plain.source, .channels = 2, .frames = 4, .destination = plain.destination, .destinationChannels = 2};
    const SndConversion speech{.source = plain.source,
                               .coding = static_cast<int32_t>(SampleCoding::Speech),
                               .frames = 4,
                               .destination = plain.destination};
    for (const auto& [job, complaint] :
         {std::pair(plain, ""), std::pair(threeChannels, "iSNDconvertsample - CAN'T CONVERT XA WITH 3 CHANNELS.\n"),
          std::pair(toStereo, "iSNDconvertsample - CAN'T HANDLE dstnumchan 2\n"),
          std::pair(speech, "iSNDconvertsample - CAN'T HANDLE srcsamplerep 4\n")}) {
        // A refused job both returns a negative result and reports why, while an accepted one does
        // neither.
        EXPECT_EQ(iSNDconvertsample(job) < 0, *complaint != 0) << complaint;
        EXPECT_EQ(reports.take(complaint), *complaint != 0) << complaint;
    }
}

}  // namespace
