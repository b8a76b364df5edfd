// Plays the built sound files through the engine and listens to what comes out.

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <numbers>

#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/snd/crowd.h"
#include "lib/cmn/snd/sequencer.h"
#include "lib/cmn/snd/stream_player.h"
#include "lib/win/core/timer.h"
#include "tests/support/sound/started_sound.h"
#include "tools/mkdata/core/files.h"

namespace {

// Root mean square in sample units, so about 50 dB below the 16-bit full scale of 32767.
constexpr double kAudible = 100;

// Root mean square: a square wave of plus and minus 100 gives 100. Samples are widened to double
// before squaring, so no square overflows. An empty span gives NaN, so the caller has to pass at
// least one sample.
double loudness(std::span<const int16_t> sound) {
    double energy = 0;
    for (const double sample : sound) energy += sample * sample;
    return std::sqrt(energy / static_cast<double>(sound.size()));
}

// The loudness of the band between two frequencies, through a band-pass filter centred between them.
double bandLoudness(std::span<const int16_t> sound, double low, double high) {
    // The geometric mean puts the centre midway in octaves: 1000 and 3000 Hz give about 1732 Hz.
    const double centre = std::sqrt(low * high);
    const double w = 2 * std::numbers::pi * centre / kTestSoundRate;
    // The width is given in octaves, log2(high / low), which is 1 for 3-6 kHz and about 1.58 for
    // 1-3 kHz. The factor w / sin(w) makes up for the way a digital filter squeezes frequencies
    // together near the top of its range.
    const double alpha = std::sin(w) * std::sinh(std::log(2.0) / 2 * std::log2(high / low) * w / std::sin(w));
    const double a0 = 1 + alpha;
    // Everything is divided by a0 beforehand. The filter's middle input coefficient is zero and
    // its last is -b0, which is why the loop needs only x - x2.
    const double b0 = alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, energy = 0;
    for (const double x : sound) {
        const double y = b0 * (x - x2) - a1 * y1 - a2 * y2;
        // The older value must be moved first; setting x1 before x2 would put the same sample in
        // both.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        energy += y * y;
    }
    // The energy is already squared, hence 10 and not 20 times the logarithm. The result is
    // relative to one sample unit, so it is meant for comparing bands with each other.
    return 10 * std::log10(energy / static_cast<double>(sound.size()));
}

// Negating the lowest sample happens in int, so -32768 gives 32768 instead of overflowing. The
// span must not be empty.
int peak(std::span<const int16_t> sound) {
    const auto [lowest, highest] = std::ranges::minmax(sound);
    return std::max<int>(-lowest, highest);
}

class BuiltSounds : public testing::Test {
protected:
    // The body runs after the members are built, so sound_ already exists when the sequencer is
    // initialised.
    BuiltSounds() { SNDmidiinit(); }

    // The span points into the stored string. A list never moves its elements when it grows, so
    // spans handed out earlier stay valid until the test ends. A file that cannot be read throws
    // at value() and fails the test.
    ByteSpan file(const std::string& name) {
        return asBytes(files_.emplace_back(mkdata::readFile(gameFolder() / "data/audio" / name).value()));
    }

    // The handle comes back through the first argument, and the return value only tells what the
    // bank holds. A failed check is recorded but the test goes on, because an ASSERT cannot be
    // used in a function that returns a value.
    int32_t bank(const std::string& name) {
        int32_t handle = kSndNoBank;
        EXPECT_EQ(SNDbankadd(handle, file(name)), kSndBankHasPatches) << name;
        return handle;
    }

    // Moves the engine on by so many ticks, 100 of them being a second, and returns the left
    // channel. Tests also call it just to let time pass, and those stretches are checked for
    // clipping too.
    std::vector<int16_t> listen(int32_t ticks) {
        std::vector<int16_t> heard = sound_.listen(ticks).left;
        EXPECT_LT(peak(heard), INT16_MAX) << "it clips";
        return heard;
    }

    // The notes must be heard in the first two seconds and be over within ten. Removing the
    // sequence afterwards lets callers run this in a loop.
    void expectAudibleAndEnding(int32_t instruments, ByteSpan notes) {
        const int32_t sequence = SNDseqadd(instruments, -1, notes);
        const int32_t play = SNDseqplayPVB(sequence, kSndCentre, 100, kSndCentre);
        EXPECT_GT(loudness(listen(200)), kAudible);
        listen(800);
        EXPECT_LE(SNDseqstatus(play), kSndSeqStopped);
        SNDseqremove(sequence);
    }

    std::list<std::string> files_;  // outlives the engine
    StartedSound sound_;
};

TEST_F(BuiltSounds, EveryEffectThatTheGameAsksForSoundsAndEnds) {
    const int32_t effects = bank("sfxs/game00.bnk");
    const int32_t shouts = bank("sfxs/plrs00.bnk");
    // Both ends are included. The numbers between the ranges, such as 21 and 22, are not played.
    const struct {
        int32_t bank, first, last;
    } ranges[] = {{effects, 0, 20}, {effects, 23, 37}, {effects, 42, 44}, {effects, 81, 86}, {shouts, 0, 16}};
    for (const auto& range : ranges) {
        for (int32_t patch = range.first; patch <= range.last; ++patch) {
            SCOPED_TRACE(patch);
            const int32_t handle = SNDplay({.patch = patch, .bank = range.bank});
            // The peak is used because the average of a short effect would sink with the silence
            // after it. The same 1.7 seconds are also the limit by which the effect must be done.
            EXPECT_GT(peak(listen(170)), 2000);
            EXPECT_EQ(SNDdone(handle), 1);
        }
    }
    constexpr int32_t kSilentButton = 80;
    EXPECT_LT(SNDplay({.patch = kSilentButton, .bank = effects}), 0);
}

TEST_F(BuiltSounds, CrowdsNeverFallSilentAndTheStadiumSwells) {
    // Gives the level two seconds to settle, then measures 14 single seconds and keeps the lowest,
    // so one dip is not averaged away.
    const auto quietestSecond = [this](int32_t level) {
        SNDcrowdcontrol(level);
        listen(200);
        double quietest = INT16_MAX;
        for (int second = 0; second < 14; ++second) quietest = std::min(quietest, loudness(listen(100)));
        return quietest;
    };
    const auto start = [this](const std::string& name) {
        SNDcrowdinit(bank(name + ".bnk"), file(name + ".crd"));
        SNDcrowdstart(70);
    };
    start("crwd/crowd");
    const double calm = quietestSecond(0);
    EXPECT_GT(calm, kAudible);
    // The top level must be at least 6 dB louder than the lowest.
    EXPECT_GT(quietestSecond(kSndCrowdLevels - 1), 2 * calm);

    // The loudest moment of a match, which must not clip either.
    constexpr int32_t kGoal = 2;
    // Each entry of the outer archive is an archive itself, and the notes are its first entry.
    const ByteSpan roar = locatebigentrybyindex(locatebigentrybyindex(file("crwd/crwd.big"), kGoal), 0);
    // The crowd is still at its top level from the measurement above, so the clipping check in
    // listen covers the roar and the crowd together.
    SNDcrowdevent(kGoal);
    expectAudibleAndEnding(bank("crwd/cmidi.bnk"), roar);
    SNDcrowdexit();

    start("crwd/traff");
    EXPECT_GT(quietestSecond(0), kAudible);
}

// A stadium is bright: the hiss of thousands of voices carries well above the pitch of any one of them. The loops
// hold the crowd between its reactions, and a muffled recipe leaves their upper band 9 dB or more below the middle.
TEST_F(BuiltSounds, TheStadiumIsNotMuffled) {
    SNDcrowdinit(bank("crwd/crowd.bnk"), file("crwd/crowd.crd"));
    SNDcrowdstart(70);
    for (const int32_t level : {100, 300}) {
        SCOPED_TRACE(level);
        SNDcrowdcontrol(level);
        listen(300);
        const std::vector<int16_t> heard = listen(1000);
        const double middle = bandLoudness(heard, 1000, 3000);
        const double high = bandLoudness(heard, 3000, 6000);
        // The limit of 8 dB leaves one decibel to the 9 dB of a muffled recipe.
        EXPECT_GT(high, middle - 8) << "1-3 kHz at " << middle << " dB, 3-6 kHz at " << high << " dB";
    }
    SNDcrowdexit();
}

TEST_F(BuiltSounds, CrowdPhrasesEndByThemselves) {
    const int32_t instruments = bank("crwd/cmidi.bnk");
    const ByteSpan reactions = file("crwd/crwd.big");
    // The entry index doubles as the event number, so there must be exactly one entry for each
    // event.
    ASSERT_EQ(bigentrycount(reactions), kSndCrowdEvents);
    for (int32_t i = 0; i < bigentrycount(reactions); ++i) {
        SCOPED_TRACE(i);
        expectAudibleAndEnding(instruments, locatebigentrybyindex(locatebigentrybyindex(reactions, i), 0));
    }
    const ByteSpan patterns = file("crwd/como.big");
    // With an empty archive the loop below would pass without checking anything.
    ASSERT_GT(bigentrycount(patterns), 0);
    for (int32_t i = 0; i < bigentrycount(patterns); ++i)
        expectAudibleAndEnding(instruments, locatebigentrybyindex(patterns, i));
}

TEST_F(BuiltSounds, AChantGoesOnPastTheEndOfItsSample) {
    const int32_t sequence = SNDseqadd(bank("chants/cgener01.bnk"), -1, file("chants/chant.oqm"));
    const int32_t play = SNDseqplayPVB(sequence, kSndCentre, kSndFullVolume, kSndCentre);
    listen(800);
    EXPECT_GT(loudness(listen(200)), kAudible);
    // Ten seconds in, the point where a crowd phrase must have stopped, a chant must still be
    // playing.
    EXPECT_EQ(SNDseqstatus(play), kSndSeqPlaying);
}

TEST_F(BuiltSounds, MusicPlaysWithoutAGap) {
    std::vector<uint8_t> ring(0x40000);
    const int32_t stream = SNDSTRM_create({}, 2, 300, ring);
    for (const std::string name : {"floodlit", "carnival", "tunnel"}) {
        SCOPED_TRACE(name);
        ASSERT_GE(SNDSTRM_queue(stream, 0, file("musc/" + name + ".asf")), 0);
        // Each second is checked alone, so a track that ended within the minute and left a silent
        // second would fail too.
        for (int second = 0; second < 60; ++second) EXPECT_GT(loudness(listen(100)), kAudible) << second;
        SNDSTRM_reset(stream);
    }
    SNDSTRM_destroy(stream);
}

// The next track starts where a file ends. In the pause menus the music may play so quietly that 30 dB below its usual
// loudness is silence, and a track that fades out slowly leaves a second of it between the two.
TEST_F(BuiltSounds, ATrackFadesOutQuickly) {
    constexpr double kSilentShare = 0.0316;  // -30 dB
    constexpr int32_t kStretch = 5;          // ticks
    std::vector<uint8_t> ring(0x40000);
    const int32_t stream = SNDSTRM_create({}, 2, 300, ring);
    for (const std::string name : {"floodlit", "carnival", "tunnel"}) {
        SCOPED_TRACE(name);
        const int32_t request = SNDSTRM_queue(stream, 0, file("musc/" + name + ".asf"));
        ASSERT_GE(request, 0);
        std::vector<double> stretches;
        SndRequestStatus status;
        // The status is filled in before its state is read. The cap of 200 seconds keeps a request
        // that never finishes from hanging the test; the assertion below then fails.
        while (SNDSTRM_requeststatus(request, status) >= 0 && status.state != SndRequestState::Finished &&
               std::ssize(stretches) < 200 * TIMERHZ / kStretch)
            stretches.push_back(loudness(listen(kStretch)));
        ASSERT_EQ(status.state, SndRequestState::Finished);
        ASSERT_FALSE(stretches.empty());
        // The median needs reordering, while the search below needs the stretches in time order,
        // hence the copy. A quiet opening or the fade itself hardly moves a median.
        std::vector<double> sorted = stretches;
        std::ranges::nth_element(sorted, sorted.begin() + sorted.size() / 2);
        const double usual = sorted[sorted.size() / 2];
        // Searching from the end, the steps to the first audible stretch are the number of silent
        // ones in the tail. With TIMERHZ at 100, eleven of them last 0.55 seconds and pass, and
        // twelve fail.
        const auto heard = std::ranges::find_if(stretches.rbegin(), stretches.rend(),
                                                [&](double stretch) { return stretch > usual * kSilentShare; });
        const double silentSeconds = static_cast<double>(heard - stretches.rbegin()) * kStretch / TIMERHZ;
        EXPECT_LT(silentSeconds, 0.6);
        SNDSTRM_reset(stream);
    }
    SNDSTRM_destroy(stream);
}

}  // namespace
