// The crowd: how its level rises to an event's step and decays, how the game's own level is mixed in by its share,
// how the curves turn the level into each loop's volume and bend, and the fade of a pause and a resume.
#include <gtest/gtest.h>

#include <vector>

#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/snd/channels.h"
#include "lib/cmn/snd/crowd.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/sound/started_sound.h"

namespace {

// Patch numbers in the bank that SetUp adds: the crowd data names the first as its only loop and
// the second as the cheer of event 2.
constexpr int32_t kLoopPatch = 0;
constexpr int32_t kCheerPatch = 1;

// One record of the event table. The defaults make an empty event: no cheer, and a step that moves
// nothing. The step is taken only where the peak lies above the current level, while the cheer
// plays either way.
struct CrowdEvent {
    int8_t cheer = -1;
    int16_t step = 0;
    int16_t peak = 0;
    int32_t rate = 0;   // 16.16 levels a tick
    // 19860 x 33 is 655380, and shifted down by 16 that is 10 ticks; 19859 would already give 9.
    int32_t decay = 0;  // ticks are (decay x 33) >> 16
};

// One loop, whose volume curve is flat at 127 and whose bend is the level over 4. Both bands lie at level 0, so the
// level moves only for events.
Bytes crowdData(uint8_t sharePercent, uint8_t version = 2, std::string_view id = "CRDl") {
    ByteWriter out;
    out.text(id);
    out.u8(version);
    out.u8(0);
    out.u8(0);  // the start event: present, and with no peak
    out.u8(sharePercent);
    out.i16(0), out.i16(0), out.i32(10), out.i32(0);  // low band, fall time
    out.i16(0), out.i16(0), out.i32(10), out.i32(0);  // high band, rise time
    for (int loop = 0; loop < 8; ++loop) out.i8(loop == 0 ? kLoopPatch : -1);
    const CrowdEvent events[16] = {
        {},
        {.step = 100, .peak = 300, .rate = 10 << 16, .decay = 19860},  // up 100 at 10 a tick, down over 10 ticks
        {.cheer = kCheerPatch, .step = 100, .peak = 0, .rate = 10 << 16, .decay = 19860},
    };
    // Each record is 16 bytes, so the table takes 256. Only events 0 to 2 are marked present; the
    // rest are in range but empty, which the refusal test needs.
    for (int e = 0; e < 16; ++e) {
        out.u8(e <= 2 ? 1 : 0);
        out.i8(events[e].cheer);
        out.u16(0);
        out.i16(events[e].step);
        out.i16(events[e].peak);
        out.i32(events[e].rate);
        out.i32(events[e].decay);
    }
    // Byte positions that follow from what is written above: 8 of header, 24 of bands, 8 of loops
    // and 256 of events make 296, and each table of eight 4-byte offsets adds 32. A field added or
    // resized earlier must move them all.
    constexpr size_t kVolumeCurves = 296, kBendCurves = 328, kCurves = 360, kCurve = 512;
    // An offset counts from its own place in the file, not from the start, so it shrinks by 4 from
    // loop to loop (64, 60, 56 and so on) while all eight reach the same curve.
    for (int loop = 0; loop < 8; ++loop) out.i32(static_cast<int32_t>(kCurves - (kVolumeCurves + 4 * loop)));
    for (int loop = 0; loop < 8; ++loop) out.i32(static_cast<int32_t>(kCurves + kCurve - (kBendCurves + 4 * loop)));
    for (size_t level = 0; level < kCurve; ++level) out.u8(127);
    // Levels run from 0 to 511, so the bend runs from 0 to 127. The shift drops the remainder:
    // level 50 reads as 12, and level 100 as 25.
    for (size_t level = 0; level < kCurve; ++level) out.u8(static_cast<uint8_t>(level >> 2));
    return out.take();
}

// Every test gets a started engine and a bank of two patches, a looping one for the crowd and a
// longer one that plays once for the cheer. The crowd itself is set up by begin, since the tests
// differ in share and volume.
class Crowd : public testing::Test, protected StartedSound {
protected:
    void SetUp() override {
        const ByteSpan bank = keepForSound(mkdata::writeSoundBank(
            {{{.format = {kTestSoundRate, 1, SampleCoding::Pcm16},
               .samples = sineWave(441, 2205),
               .loops = true,
               .tags = {{SndTag::BendRange, 2}}}},
             {{.format = {kTestSoundRate, 1, SampleCoding::Pcm16}, .samples = sineWave(441, 22050)}}}));
        ASSERT_GE(SNDbankadd(bank_, bank), 0);
    }
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void begin(uint8_t share, int32_t volume = 100) {
        ASSERT_EQ(SNDcrowdinit(bank_, keepForSound(crowdData(share))), 0);
        ASSERT_EQ(SNDcrowdstart(volume), 0);
    }
    // Returns copies made under the lock, so a result shows the voices as they were at the call
    // and does not follow later ticks.
    std::vector<SndVoice> voicesOf(int32_t patch) const {
        const AudioLock lock;
        std::vector<SndVoice> found;
        for (const SndVoice& voice : sndchannels) {
            if (voice.state == SndVoiceState::Playing && voice.bank == bank_ && voice.patch == patch) {
                found.push_back(voice);
            }
        }
        return found;
    }
    // With no loop playing this gives a default voice, whose values say nothing of the crowd.
    // Where it matters that the loop is there, check the count from voicesOf as well.
    SndVoice loop() const {
        const std::vector<SndVoice> loops = voicesOf(kLoopPatch);
        return loops.empty() ? SndVoice{} : loops[0];
    }

    int32_t bank_ = -1;
};

TEST_F(Crowd, StartsItsLoopsAtTheCrowdVolumeThroughTheCurve) {
    begin(0, 100);
    ASSERT_EQ(voicesOf(kLoopPatch).size(), 1u);
    waitticks(1);
    EXPECT_EQ(loop().ramp.whole(), 99) << "curve 127 at crowd volume 100, over 128";
    EXPECT_EQ(loop().bend, 0) << "level 0";
}

TEST_F(Crowd, RisesByAnEventsStepAtItsRateAndDecaysOverItsTime) {
    begin(0);
    waitticks(1);
    ASSERT_EQ(SNDcrowdevent(1), 0);
    constexpr struct {
        const char* name;
        int32_t ticks;  // since the event
        int32_t bend;   // the level over 4
    } kCases[] = {
        {"half way up", 5, 12},
        {"at the step", 10, 25},
        {"half way down", 15, 12},
        {"back at the quiet band", 20, 0},
    };
    int32_t waited = 0;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The ticks of a case count from the event, so only the difference from the case before is
        // waited.
        waitticks(c.ticks - waited);
        waited = c.ticks;
        EXPECT_EQ(loop().bend, c.bend);
    }
}

TEST_F(Crowd, PlaysOnlyTheCheerOfAnEventBelowTheLevelAndRefusesWhatIsNotThere) {
    begin(0);
    waitticks(1);
    EXPECT_EQ(SNDcrowdevent(2), 0);
    EXPECT_EQ(voicesOf(kCheerPatch).size(), 1u);
    waitticks(5);
    // Had the step been taken, five ticks at 10 levels each would have brought the level to 50 and
    // the bend to 12.
    EXPECT_EQ(loop().bend, 0) << "its peak is not above the level";
    EXPECT_EQ(SNDcrowdevent(3), kSndBadHandle) << "an empty event";
    RecordedReports reports;
    EXPECT_EQ(SNDcrowdevent(15), kSndBadHandle) << "the last event is in range, and empty";
    EXPECT_TRUE(reports.empty());
    SNDcrowdevent(16);
    EXPECT_TRUE(reports.take("SNDcrowdevent - CROWD EVENT 16 OUT OF RANGE.\n"));
    SNDcrowdcontrol(600);
    EXPECT_TRUE(reports.take("SNDcrowdcontrol - controllerlevel OF 600 OUT OF RANGE.\n"));
    SNDcrowdcontrol(512);
    EXPECT_TRUE(reports.take("SNDcrowdcontrol - controllerlevel OF 512 OUT OF RANGE.\n"));
    // 511 is the last entry of a 512-entry curve, so it is the highest level taken.
    EXPECT_EQ(SNDcrowdcontrol(511), 0);
    EXPECT_TRUE(reports.empty());
    SNDcrowdvol(128);
    EXPECT_TRUE(reports.take("SNDcrowdvol - VOL OF 128 OUT OF RANGE.\n"));
}

TEST_F(Crowd, MixesInTheGamesLevelByItsShareAndFollowsItFourLevelsATick) {
    constexpr struct {
        const char* name;
        uint8_t share;
        int32_t ticks;
        int32_t bend;
    } kCases[] = {
        {"no share: the game's level does nothing", 0, 10, 0},
        {"half a share: half of 40", 50, 10, 5},
        {"the whole share: 40 after 10 ticks", 100, 10, 10},
        {"the whole share reaches the game's 400", 100, 100, 100},
        {"and goes no further", 100, 150, 100},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        begin(c.share);
        // The level asked for is approached by 4 a tick: after 10 ticks it stands at 40, of which
        // a share of 50 leaves 20, a bend of 5. The full 400 is reached at tick 100.
        SNDcrowdcontrol(400);
        waitticks(c.ticks);
        EXPECT_EQ(loop().bend, c.bend);
        // The crowd must be taken down before the next case, since setting it up twice is refused.
        SNDcrowdexit();
    }
}

// The crowd's own level keeps what the game's share leaves: an event's step of 100 with the game's level at 0.
TEST_F(Crowd, ItsOwnLevelKeepsTheRestOfTheShare) {
    constexpr struct {
        const char* name;
        uint8_t share;
        int32_t bend;  // the mixed level over 4
    } kCases[] = {
        {"no share: the whole step", 0, 25},
        {"half a share: half the step", 50, 12},
        {"the whole share: nothing of it", 100, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        begin(c.share);
        waitticks(1);
        ASSERT_EQ(SNDcrowdevent(1), 0);
        // Ten ticks at 10 levels each end exactly on the step of 100; waiting longer would measure
        // the decay. Half of 100 is 50, which bends by 12.
        waitticks(10);
        EXPECT_EQ(loop().bend, c.bend);
        SNDcrowdexit();
    }
}

TEST_F(Crowd, FadesOutForAPauseStopsTheLoopsAndFadesBackToTheVolumeLastAsked) {
    begin(0, 100);
    waitticks(1);
    ASSERT_EQ(SNDcrowdpause(50), 0);
    waitticks(25);
    // Half of the 50 ticks are gone, so the volume is 50, and 127 x 50 / 128 is 49 once the
    // fraction is dropped.
    EXPECT_EQ(loop().ramp.whole(), 49) << "crowd volume 50 of 128";
    waitticks(24);
    // At tick 49 of 50 the volume is still 2, so the loop must be playing; one more tick brings it
    // to 0.
    EXPECT_EQ(voicesOf(kLoopPatch).size(), 1u);
    waitticks(1);
    EXPECT_TRUE(voicesOf(kLoopPatch).empty()) << "stopped when the fade reaches 0";

    SNDcrowdvol(80);  // only what the resume returns to
    waitticks(2);
    EXPECT_TRUE(voicesOf(kLoopPatch).empty());
    ASSERT_EQ(SNDcrowdresume(25), 0);
    // Checked before the volume, so that the 0 below is read from a loop that really plays.
    ASSERT_EQ(voicesOf(kLoopPatch).size(), 1u);
    EXPECT_EQ(loop().ramp.whole(), 0) << "restarted silent";
    waitticks(13);
    // 80 x 13 / 25 is 41.6, and 127/128 of that is 41.3. The fraction has to survive the fade: cut
    // to 41 first, the result would be 40.
    EXPECT_EQ(loop().ramp.whole(), 41) << "13 of 25 steps towards 80";
    waitticks(17);
    // Thirty ticks have passed since the resume, five more than the fade takes, so the volume has
    // stopped at 80 and reads 127 x 80 / 128, or 79.
    EXPECT_EQ(loop().ramp.whole(), 79);
}

// A resume over less than one tick counts as one: the whole volume is back on the next tick.
TEST_F(Crowd, ResumesWithinOneTickWhenAskedForLessThanOne) {
    for (const int32_t ticks : {1, 0, -5}) {
        SCOPED_TRACE(ticks);
        begin(0, 80);
        waitticks(1);
        ASSERT_EQ(SNDcrowdpause(1), 0);
        waitticks(1);
        ASSERT_TRUE(voicesOf(kLoopPatch).empty()) << "paused within one tick";
        ASSERT_EQ(SNDcrowdresume(ticks), 0);
        waitticks(1);
        EXPECT_EQ(loop().ramp.whole(), 79) << "curve 127 at crowd volume 80, over 128";
        SNDcrowdexit();
    }
}

TEST_F(Crowd, AnswersCallsOutOfOrder) {
    RecordedReports reports;
    EXPECT_EQ(SNDcrowdevent(1), kSndOutOfOrder) << "not set up";
    const ByteSpan data = keepForSound(crowdData(0));
    SNDcrowdinit(bank_, data);
    EXPECT_EQ(SNDcrowdstop(), kSndOutOfOrder) << "set up but not started";
    EXPECT_EQ(SNDcrowdevent(1), kSndOutOfOrder);
    SNDcrowdpause(10);
    EXPECT_TRUE(reports.take("SNDcrowdpause - CALLED OUT OF ORDER.\n"));
    SNDcrowdresume(10);
    EXPECT_TRUE(reports.take("SNDcrowdresume - CALLED OUT OF ORDER.\n"));
    SNDcrowdinit(bank_, data);
    EXPECT_TRUE(reports.take("SNDcrowdinit - CROWD ALREADY SET UP.\n"));
    SNDcrowdstart(100);
    SNDcrowdstart(100);
    EXPECT_TRUE(reports.take("SNDcrowdstart - CALLED OUT OF ORDER.\n"));
    // Unlike a pause, a stop has no fade: the loops are gone at once, without a tick in between.
    EXPECT_EQ(SNDcrowdstop(), 0);
    EXPECT_TRUE(voicesOf(kLoopPatch).empty());
    SNDcrowdexit();

    // Each of the two bad files is wrong in one thing only: this one keeps the right version, and
    // the next keeps the right id.
    const Bytes wrongId = crowdData(0, 2, "CRDx");
    SNDcrowdinit(bank_, wrongId);
    EXPECT_TRUE(reports.contains("SNDcrowdinit - CROWD FILE ID INCORRECT.\n"));
    SNDcrowdexit();
    // Emptied so that the report looked for next can only come from the second file.
    reports.clear();
    const Bytes wrongVersion = crowdData(0, 3);
    SNDcrowdinit(bank_, wrongVersion);
    EXPECT_TRUE(reports.contains("SNDcrowdinit - CROWD FILE VERSION INCORRECT.\n"));
    SNDcrowdexit();
}

}  // namespace
