// The audio manager on the virtual clock with the built sound files: the fade with which speech turns the rest down,
// and the crowd through the pause menus.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <ranges>

#include "game/audio/audio.h"
#include "game/audio/host.h"
#include "game/audio/players.h"
#include "game/audio/speech_files.h"
#include "game/data/match_setup.h"
#include "game/match/engine/engine_state.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/byte_reader.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/file/big_archive.h"
#include "lib/cmn/snd/channels.h"
#include "lib/cmn/snd/crowd.h"
#include "lib/cmn/snd/sequencer.h"
#include "lib/cmn/snd/sound_format.h"
#include "lib/win/core/timer.h"
#include "tests/support/folders.h"
#include "tests/support/recorded_reports.h"
#include "tests/support/sound/started_sound.h"
#include "tools/mkdata/sound/sound_files.h"

namespace {

constexpr int32_t kSoundMemory = 0x280000;
constexpr int32_t kFadeTicks = 60;
constexpr int32_t kDuckedTo = 40;

class AudioManager : public testing::Test, protected StartedSound {
protected:
    void SetUp() override {
        std::filesystem::create_directory_symlink(gameFolder() / "data", "data");
        PATH_init();
        matchsettings = {};
        SNDrestore();  // the game starts the engine in its own way
        AUD_setsndsyssize(kSoundMemory);
        ASSERT_TRUE(AUD_init(200'000'000));
    }
    void TearDown() override { AUD_exit(); }

    // Updates as a match loop that runs at `rate` a second would, for about `ticks` of the library's timer.
    static void updateAt(int32_t rate, int32_t ticks) {
        const int32_t start = timerticks;
        for (int32_t update = 0; timerticks - start < ticks; ++update) {
            AUD_update();
            const int32_t due = (update + 1) * TIMERHZ / rate;
            if (timerticks - start < due) waitticks(due - (timerticks - start));
        }
    }

    static int32_t effectsLevel() { return AUD_getlevel(AudioChannel::Effects); }

    // The sequencer's play handles are its track slot and a count of plays above it; those sounding or fading.
    static std::vector<int32_t> sequencesPlaying() {
        std::vector<int32_t> plays;
        for (int32_t play = 0; play < 32 * 64; ++play) {
            const int32_t status = SNDseqstatus(play);
            if (status == kSndSeqPlaying || status == kSndSeqFading) plays.push_back(play);
        }
        return plays;
    }
};

// Speech turns the effects and the crowd down and back up through the master fade, whatever the frame rate.
TEST_F(AudioManager, TheMasterFadeArrivesAtAnyUpdateRate) {
    constexpr int32_t kFull = 127;
    const int32_t ducked = kDuckedTo * kFull / 100;
    for (const int32_t rate : {500, 100, 30}) {
        SCOPED_TRACE(testing::Message() << rate << " updates a second");
        AUD_resetstate();
        AUD_fademaster(kDuckedTo, kFadeTicks);
        updateAt(rate, kFadeTicks / 2);
        EXPECT_NEAR(effectsLevel(), (kFull + ducked) / 2, 8) << "half way down";
        updateAt(rate, kFadeTicks / 2 + 4);
        EXPECT_EQ(effectsLevel(), ducked);
        AUD_fademaster(100, kFadeTicks);
        updateAt(rate, kFadeTicks + 4);
        EXPECT_EQ(effectsLevel(), kFull);
    }
}

TEST_F(AudioManager, AFadeToWhereItStandsChangesNothing) {
    AUD_fademaster(100, kFadeTicks);
    updateAt(100, kFadeTicks);
    EXPECT_EQ(effectsLevel(), 127);
}

// Each channel's engine volume is its level of the master that it follows: the effects the fading master, the chants
// and the crowd the fade's target at once, the rest none.
TEST_F(AudioManager, ScalesEachChannelByItsLevelAndItsMaster) {
    AUD_setlevel(AudioChannel::Music, 30);
    AUD_setlevel(AudioChannel::Speech, 0);
    AUD_setlevel(AudioChannel::Movies, 150);
    AUD_fademaster(kDuckedTo, kFadeTicks);
    struct Row {
        AudioChannel channel;
        int32_t level;  // engine volume at full and of a sound at half
        int32_t half;
    };
    for (const Row row :
         {Row{AudioChannel::Effects, 127, 63}, Row{AudioChannel::Chants, 50, 25}, Row{AudioChannel::Crowd, 50, 25},
          Row{AudioChannel::Speech, 0, 0}, Row{AudioChannel::Music, 38, 19}, Row{AudioChannel::Movies, 127, 63}}) {
        SCOPED_TRACE(static_cast<int>(row.channel));
        EXPECT_EQ(AUD_getlevel(row.channel), row.level);
        EXPECT_EQ(AUD_scalevolume(row.channel, 50), row.half);
    }
}

// The pause menus pause the crowd at the next update; a close that the update has not yet seen is not undone by the
// menus opening again.
TEST_F(AudioManager, PausesTheCrowdWithTheMenusAndKeepsACloseNotYetSeen) {
    const RecordedReports reports;
    CRWD_load();
    ASSERT_TRUE(crowdIsLoaded());
    CRWD_start(55);
    updateAt(100, 5);
    const auto crowdRuns = [] { return SNDcrowdevent(0) != kSndOutOfOrder; };
    EXPECT_TRUE(crowdRuns());
    AUD_setpausestate(true);
    updateAt(100, 5);
    EXPECT_FALSE(crowdRuns());
    AUD_setpausestate(false);
    AUD_setpausestate(true);
    updateAt(100, 5);
    EXPECT_TRUE(crowdRuns());
    CRWD_free();
}

// The crowd may not have started when the menus open, and they may close again before the next update.
TEST_F(AudioManager, PauseMenusLeaveTheCrowdWithoutAReport) {
    RecordedReports reports;
    CRWD_load();
    ASSERT_TRUE(crowdIsLoaded());
    AUD_setpausestate(true);
    updateAt(100, 5);
    AUD_setpausestate(false);
    updateAt(100, 5);

    CRWD_start(55);
    AUD_setpausestate(true);
    AUD_setpausestate(false);
    updateAt(100, 5);
    for (const bool paused : {true, false, true, false}) {
        AUD_setpausestate(paused);
        updateAt(100, 20);
    }
    CRWD_free();
    EXPECT_TRUE(reports.empty()) << reports.texts().front();
}

// The crowd's loops follow the fading master down and back: ducked to 40 they play at 40% of the crowd's volume.
TEST_F(AudioManager, TheCrowdLoopsFollowTheMasterFade) {
    const RecordedReports reports;
    CRWD_load();
    ASSERT_TRUE(crowdIsLoaded());
    CRWD_start(100);
    const auto loudness = [] {
        const AudioLock lock;
        int32_t sum = 0;
        for (const SndVoice& voice : sndchannels) {
            if (voice.state == SndVoiceState::Playing) sum += voice.ramp.value >> 16;
        }
        return sum;
    };
    updateAt(100, 20);
    const int32_t full = loudness();
    ASSERT_GT(full, 0);
    AUD_fademaster(kDuckedTo, kFadeTicks);
    updateAt(100, kFadeTicks + 4);
    const int32_t ducked = loudness();
    EXPECT_NEAR(ducked * 100, full * kDuckedTo, full * 5) << "engine volume 127 down to 50";
    AUD_fademaster(100, kFadeTicks);
    updateAt(100, kFadeTicks + 4);
    EXPECT_NEAR(loudness(), full, full / 10) << "and back, as the crowd drifts";
    CRWD_free();
}

// A phrase of the crowd that was paused with the menus takes up a level set meanwhile once the menus close.
TEST_F(AudioManager, ACrowdPhraseTakesUpTheLevelSetDuringThePause) {
    const RecordedReports reports;
    CRWD_load();
    ASSERT_TRUE(crowdIsLoaded());
    CRWD_start(55);
    CRWD_event(CrowdReaction::Goal, 100);
    updateAt(100, 20);
    const std::vector<int32_t> plays = sequencesPlaying();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(SNDseqgetvol(plays[0]), AUD_scalevolume(AudioChannel::Crowd, 100));
    AUD_setpausestate(true);
    updateAt(100, 5);
    AUD_setlevel(AudioChannel::Crowd, 50);
    AUD_setpausestate(false);
    updateAt(100, 20);
    EXPECT_EQ(SNDseqgetvol(plays[0]), AUD_scalevolume(AudioChannel::Crowd, 100));
    EXPECT_LT(AUD_scalevolume(AudioChannel::Crowd, 100), 127);
    CRWD_free();
}

// A chant is read when it is asked for, fades in to the chant level, holds, fades out and is gone; two at a time at the
// most, and a request for a side without chants of its own takes a generic one.
TEST_F(AudioManager, AChantFadesInHoldsAndFadesOut) {
    const RecordedReports reports;
    CHANT_load();
    ASSERT_TRUE(chantsAreLoaded());
    AUD_setlevel(AudioChannel::Chants, 50);
    const int32_t full = AUD_scalevolume(AudioChannel::Chants, 80);
    // In match ticks: a second each way and two seconds held; the library counts a hundred a second.
    CHANT_request({ChantCategory::Home, 60, 60, 120, 80});
    int32_t waited = 0;
    for (; sequencesPlaying().empty() && waited < 300; waited += 2) updateAt(100, 2);
    const std::vector<int32_t> plays = sequencesPlaying();
    ASSERT_EQ(plays.size(), 1u) << "read within " << waited << " ticks";
    const int32_t play = plays[0];
    updateAt(100, 50);
    EXPECT_GT(SNDseqgetvol(play), 0);
    EXPECT_LT(SNDseqgetvol(play), full) << "half way in";
    updateAt(100, 60);
    EXPECT_EQ(SNDseqgetvol(play), full) << "held";
    CHANT_request({ChantCategory::Generic, 60, 60, 600, 80});
    CHANT_request({ChantCategory::Away, 60, 60, 600, 80});
    updateAt(100, 80);
    EXPECT_EQ(SNDseqgetvol(play), full) << "still held";
    EXPECT_EQ(sequencesPlaying().size(), 2u) << "the third request found no room";
    updateAt(100, 150);
    EXPECT_LT(SNDseqgetvol(play), full) << "fading out";
    EXPECT_GT(SNDseqgetvol(play), 0) << "fading out";
    updateAt(100, 300);
    EXPECT_NE(SNDseqstatus(play), kSndSeqPlaying);
    EXPECT_EQ(sequencesPlaying().size(), 1u);
    // A fade of them all hurries a slower fade, and a slower one does not hold up a quicker.
    CHANT_fadeall(600);
    updateAt(100, 300);
    EXPECT_EQ(sequencesPlaying().size(), 1u) << "fading over ten seconds";
    CHANT_fadeall(30);
    CHANT_fadeall(600);
    updateAt(100, 300);
    EXPECT_TRUE(sequencesPlaying().empty()) << "all faded out";
    CHANT_free();
    EXPECT_TRUE(reports.empty()) << reports.texts().front();
}

// Freeing the chants lets a read that has landed, and that nobody has collected yet, go with them; the chants then load
// and sing again.
TEST_F(AudioManager, FreesTheChantsOverAReadThatHasLanded) {
    CHANT_load();
    ASSERT_TRUE(chantsAreLoaded());
    CHANT_request({ChantCategory::Generic, 60, 60, 600, 80});
    waitticks(50);  // with no update the read lands and waits to be collected
    CHANT_free();
    EXPECT_FALSE(chantsAreLoaded());
    CHANT_load();
    ASSERT_TRUE(chantsAreLoaded());
    CHANT_request({ChantCategory::Generic, 60, 60, 600, 80});
    for (int32_t waited = 0; sequencesPlaying().empty() && waited < 300; waited += 2) updateAt(100, 2);
    EXPECT_EQ(sequencesPlaying().size(), 1u);
    CHANT_free();
}

// A chant that cannot be read gives its place back at once, not when its wait for the file runs out.
TEST_F(AudioManager, AChantThatCannotBeReadLeavesItsPlaceAtOnce) {
    namespace fs = std::filesystem;
    const fs::path built = gameFolder() / "data";
    fs::remove("data");
    fs::create_directories("data/audio/chants");
    fs::create_directory_symlink(built / "cmn", "data/cmn");
    for (const char* folder : {"crwd", "musc", "sfxs", "speech"}) {
        fs::create_directory_symlink(built / "audio" / folder, fs::path("data/audio") / folder);
    }
    std::vector<fs::path> banks;
    for (const fs::directory_entry& file : fs::directory_iterator(built / "audio/chants")) {
        const fs::path link = fs::path("data/audio/chants") / file.path().filename();
        fs::create_symlink(file.path(), link);
        if (file.path().extension() == ".bnk") banks.push_back(file.path());
    }
    ASSERT_FALSE(banks.empty());
    CHANT_load();
    ASSERT_TRUE(chantsAreLoaded());
    for (const fs::path& bank : banks) fs::remove(fs::path("data/audio/chants") / bank.filename());
    CHANT_request({ChantCategory::Generic, 60, 60, 600, 80});
    CHANT_request({ChantCategory::Generic, 60, 60, 600, 80});
    updateAt(100, 20);
    EXPECT_TRUE(sequencesPlaying().empty());
    for (const fs::path& bank : banks) fs::create_symlink(bank, fs::path("data/audio/chants") / bank.filename());
    CHANT_request({ChantCategory::Generic, 60, 60, 600, 80});
    updateAt(100, 100);
    EXPECT_EQ(sequencesPlaying().size(), 1u) << "both places were free again";
    CHANT_free();
}

// A chant is read into a bank buffer of 61440 bytes, so a bank that fills it exactly is taken, and one a byte longer
// ends the game as the match loads rather than overrun the buffer when the crowd first sings it.
TEST_F(AudioManager, AChantBankMustFitItsBuffer) {
    namespace fs = std::filesystem;
    const fs::path built = gameFolder() / "data";
    fs::remove("data");
    fs::create_directory("data");
    fs::create_directory_symlink(built / "cmn", "data/cmn");
    for (const auto& [bytes, refused] : {std::pair{61440, false}, std::pair{61441, true}}) {
        SCOPED_TRACE(bytes);
        fs::remove_all("data/audio");
        fs::create_directories("data/audio/chants");
        fs::create_symlink(built / "audio/chants/chant.oqm", "data/audio/chants/chant.oqm");
        fs::copy_file(built / "audio/chants/cgener01.bnk", "data/audio/chants/cgener01.bnk");
        ASSERT_LT(fs::file_size("data/audio/chants/cgener01.bnk"), 61440u);
        fs::resize_file("data/audio/chants/cgener01.bnk", bytes);
        RecordedReports reports;
        CHANT_load();
        ASSERT_TRUE(chantsAreLoaded());
        EXPECT_EQ(static_cast<bool>(reports.contains("cgener01.bnk")), refused);
        CHANT_free();
    }
}

// Under speech a chant turns down with the crowd; one that was fading out but is still louder than that holds at the
// lower level for the duck's time and then fades out over what was left of its fade.
TEST_F(AudioManager, AChantFadingOutHoldsUnderADuck) {
    const RecordedReports reports;
    CHANT_load();
    ASSERT_TRUE(chantsAreLoaded());
    CHANT_request({ChantCategory::Generic, 6, 60, 6000, 100});
    for (int32_t waited = 0; sequencesPlaying().empty() && waited < 300; waited += 2) updateAt(100, 2);
    ASSERT_EQ(sequencesPlaying().size(), 1u);
    const int32_t play = sequencesPlaying()[0];
    updateAt(100, 20);
    ASSERT_EQ(SNDseqgetvol(play), 127);
    CHANT_fadeall(120);  // two seconds: 200 of the library's ticks
    updateAt(100, 20);
    const int32_t fading = SNDseqgetvol(play);
    EXPECT_LT(fading, 127);
    AUD_fademaster(40, 30);
    rampChants(30);
    const int32_t ducked = AUD_scalevolume(AudioChannel::Chants, 100);
    ASSERT_LT(ducked, fading);
    updateAt(100, 34);
    EXPECT_NEAR(SNDseqgetvol(play), ducked, 1) << "turned down and holding";
    updateAt(100, 40);
    EXPECT_LT(SNDseqgetvol(play), ducked - 1) << "fading out again";
    EXPECT_GT(SNDseqgetvol(play), 0) << "over the rest of its fade";
    CHANT_free();
    EXPECT_TRUE(reports.empty()) << reports.texts().front();
}

// When speech starts, a chant still fading in reaches the ducked level by the end of its fade-in, however little of it
// is left; one that has faded in goes down over the duck's time. The chant fades in over 60 sixtieths, 100 of the
// library's ticks, to 127, and the duck to 40 percent takes it to 100 x 100 x 40 x 127 / 1,000,000 = 50.
TEST_F(AudioManager, AChantFadingInReachesTheDuckByTheEndOfItsFadeIn) {
    constexpr int32_t kDuckTicks = 30;
    constexpr int32_t kDucked = 50;
    const struct {
        const char* name;
        int32_t duckedAt;   // library ticks after it started
        int32_t reachedBy;  // library ticks after the duck
    } rows[] = {
        {"one tick of the fade-in left", 99, 1},
        {"ten ticks of the fade-in left", 90, 10},
        {"faded in", 100, kDuckTicks},
        {"long faded in", 150, kDuckTicks},
    };
    const RecordedReports reports;
    CHANT_load();
    ASSERT_TRUE(chantsAreLoaded());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        AUD_fademaster(100, 1);
        updateAt(100, 4);
        CHANT_request({ChantCategory::Generic, 60, 60, 6000, 100});
        for (int32_t waited = 0; sequencesPlaying().empty() && waited < 300; ++waited) {
            AUD_update();
            if (sequencesPlaying().empty()) waitticks(1);
        }
        ASSERT_EQ(sequencesPlaying().size(), 1u);
        const int32_t play = sequencesPlaying()[0];
        waitticks(row.duckedAt);
        const int32_t before = SNDseqgetvol(play);
        AUD_fademaster(40, kDuckTicks);
        rampChants(kDuckTicks);
        ASSERT_EQ(AUD_scalevolume(AudioChannel::Chants, 100), kDucked);
        if (row.reachedBy > 2) {
            waitticks(row.reachedBy / 2);
            EXPECT_GT(SNDseqgetvol(play), kDucked + 5) << "half way down from " << before;
            EXPECT_LT(SNDseqgetvol(play), before - 5) << "half way down";
            waitticks(row.reachedBy - row.reachedBy / 2);
        } else {
            waitticks(row.reachedBy);
        }
        EXPECT_NEAR(SNDseqgetvol(play), kDucked, 1) << "ducked in time";
        CHANT_fadeall(1);
        updateAt(100, 220);
        ASSERT_TRUE(sequencesPlaying().empty());
    }
    CHANT_free();
    EXPECT_TRUE(reports.empty()) << reports.texts().front();
}

// A line that waits for quiet is refused while anything is to be said, a queued one is not, and ten pieces at a time
// is the most; while speech is heard the rest is turned down by the duck's share, and brought back once it ends.
TEST_F(AudioManager, SaysLinesInTurnAndTurnsTheRestDownMeanwhile) {
    SPEECH_open();
    ASSERT_TRUE(SPEECH_isopen());
    const SoundFile index(SPEECH_path("speech.inf"));
    const auto phrases = readSpeechIndex(index.bytes());
    ASSERT_TRUE(phrases);
    int32_t phrase = 0;
    while (phrase < kPhraseCount && ((*phrases)[phrase].empty() || (*phrases)[phrase][0].kind != SpeechKind::Plain))
        ++phrase;
    ASSERT_LT(phrase, kPhraseCount);
    EXPECT_EQ(SPEECH_variantcount(phrase), std::ssize((*phrases)[phrase]));
    EXPECT_EQ(SPEECH_variantcount(kPhraseCount), 0);
    EXPECT_EQ(SPEECH_variantcount(-1), 0);
    EXPECT_FALSE(SPEECH_playevent({phrase, SPEECH_variantcount(phrase), SpeechMode::Queued})) << "no such variant";

    SPEECH_setduck({.fadeIn = 36, .crowdDuck = 40, .speechBoost = 0, .fadeOut = 90});
    EXPECT_TRUE(SPEECH_playevent({phrase, 0, SpeechMode::WhenQuiet}));
    EXPECT_FALSE(SPEECH_playevent({phrase, 0, SpeechMode::WhenQuiet})) << "not quiet";
    for (int32_t line = 2; line <= 3; ++line) EXPECT_TRUE(SPEECH_playevent({phrase, 0, SpeechMode::Queued})) << line;
    SPEECH_pump();  // the three start, and count with those still to start
    for (int32_t line = 4; line <= 10; ++line) EXPECT_TRUE(SPEECH_playevent({phrase, 0, SpeechMode::Queued})) << line;
    EXPECT_FALSE(SPEECH_playevent({phrase, 0, SpeechMode::Queued})) << "an eleventh";
    EXPECT_EQ(SPEECH_pending(), 10);

    updateAt(100, 70);  // 36 sixtieths are 60 of the library's ticks
    EXPECT_EQ(effectsLevel(), 60 * 127 / 100);
    SPEECH_stop();
    EXPECT_EQ(SPEECH_pending(), 0);
    updateAt(100, 80);
    EXPECT_GT(effectsLevel(), 60 * 127 / 100) << "on its way back";
    EXPECT_LT(effectsLevel(), 127) << "over the fade-out's 150 ticks";
    updateAt(100, 90);
    EXPECT_EQ(effectsLevel(), 127);
    SPEECH_close();
}

// Opening the menus in play cuts the commentator off; at the end of a period his last lines are heard out.
TEST_F(AudioManager, PauseStopsSpeechOnlyInPlay) {
    SPEECH_open();
    ASSERT_TRUE(SPEECH_isopen());
    const auto phrases = readSpeechIndex(SoundFile(SPEECH_path("speech.inf")).bytes());
    ASSERT_TRUE(phrases);
    int32_t phrase = 0;
    while (phrase < kPhraseCount && ((*phrases)[phrase].empty() || (*phrases)[phrase][0].kind != SpeechKind::Plain))
        ++phrase;
    ASSERT_LT(phrase, kPhraseCount);
    const struct {
        const char* name;
        std::optional<MatchFlag> flag;
        bool heardOut;
    } cases[] = {{"in play", std::nullopt, false},
                 {"time up", MatchFlag::TimeUp, true},
                 {"match over", MatchFlag::MatchOver, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AUD_resetstate();
        matchclock.matchflags = {};
        if (c.flag) matchclock.matchflags.set(*c.flag);
        for (int line = 0; line < 2; ++line) ASSERT_TRUE(SPEECH_playevent({phrase, 0, SpeechMode::Queued}));
        AUD_setpausestate(true);
        updateAt(100, 5);
        EXPECT_EQ(SPEECH_pending() > 0, c.heardOut);
        SPEECH_stop();
        AUD_setpausestate(false);
        updateAt(100, 5);
    }
    matchclock = {};
    SPEECH_close();
}

// A line that names a team is said with the team's recorded name, before or after it as its kind says, and not at all
// for a side whose name is not recorded.
TEST_F(AudioManager, NamesATeamOnlyWhenItsNameIsRecorded) {
    const SoundFile teams(SPEECH_path("teams.off"));
    ByteReader keys(teams.bytes());
    keys.seek(8);
    matchsettings.sides[0].team.nameId = static_cast<TeamId>(keys.u32());
    matchsettings.sides[1].team.nameId = kNoTeamId;
    ASSERT_TRUE(keys.ok());
    SPEECH_open();
    ASSERT_TRUE(SPEECH_isopen());
    SPEECH_loadteams();
    const auto phrases = readSpeechIndex(SoundFile(SPEECH_path("speech.inf")).bytes());
    ASSERT_TRUE(phrases);
    int32_t tested = 0;
    for (int32_t phrase = 0; phrase < kPhraseCount; ++phrase) {
        for (int32_t variant = 0; variant < std::ssize((*phrases)[phrase]); ++variant) {
            const SpeechKind kind = (*phrases)[phrase][variant].kind;
            if (kind != SpeechKind::TeamFirst && kind != SpeechKind::TeamLast) continue;
            SCOPED_TRACE(testing::Message() << phrase << "/" << variant);
            SPEECH_stop();
            EXPECT_FALSE(SPEECH_playevent({phrase, variant, SpeechMode::Queued, -1, 1}));
            EXPECT_FALSE(SPEECH_playevent({phrase, variant, SpeechMode::Queued, -1, -1}));
            EXPECT_EQ(SPEECH_pending(), 0);
            EXPECT_TRUE(SPEECH_playevent({phrase, variant, SpeechMode::Queued, -1, 0}));
            EXPECT_EQ(SPEECH_pending(), 2) << "the team and the words";
            ++tested;
        }
    }
    EXPECT_GT(tested, 0);
    SPEECH_close();
}

// Links what a folder of the built game holds into a folder of the test's own, all but one entry.
void linkAllBut(const std::filesystem::path& from, const std::filesystem::path& to, std::string_view except) {
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        if (entry.path().filename() != except)
            std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
    }
}

// A file of team names cut short drops every team's name, also those whose recordings lie in the part that is left,
// and says so.
TEST_F(AudioManager, ACutFileOfTeamNamesDropsThemAll) {
    namespace fs = std::filesystem;
    const fs::path built = gameFolder() / "data";
    fs::remove("data");
    fs::create_directories("data/audio/speech");
    linkAllBut(built, "data", "audio");
    linkAllBut(built / "audio", "data/audio", "speech");
    linkAllBut(built / "audio/speech", "data/audio/speech", "teams.str");
    fs::copy_file(built / "audio/speech/teams.str", "data/audio/speech/teams.str");
    fs::resize_file("data/audio/speech/teams.str", fs::file_size(built / "audio/speech/teams.str") / 2);

    const SoundFile teams(SPEECH_path("teams.off"));
    ByteReader keys(teams.bytes());
    keys.seek(8);
    matchsettings.sides[0].team.nameId = static_cast<TeamId>(keys.u32());  // recorded first, in the half that is left
    ASSERT_TRUE(keys.ok());
    SPEECH_open();
    ASSERT_TRUE(SPEECH_isopen());
    testing::internal::CaptureStderr();
    SPEECH_loadteams();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("teams.str is missing or damaged"));
    const auto phrases = readSpeechIndex(SoundFile(SPEECH_path("speech.inf")).bytes());
    ASSERT_TRUE(phrases);
    int32_t tested = 0;
    for (int32_t phrase = 0; phrase < kPhraseCount && tested == 0; ++phrase) {
        for (int32_t variant = 0; variant < std::ssize((*phrases)[phrase]); ++variant) {
            if ((*phrases)[phrase][variant].kind != SpeechKind::TeamFirst) continue;
            EXPECT_FALSE(SPEECH_playevent({phrase, variant, SpeechMode::Queued, -1, 0})) << phrase << "/" << variant;
            ++tested;
        }
    }
    EXPECT_GT(tested, 0);
    SPEECH_close();
}

// The music plays when it is faded to, and after a fade-out stops within half a second more.
TEST_F(AudioManager, MusicPlaysWhenFadedToAndStopsAfterItsFadeOut) {
    const auto loudest = [this](int32_t ticks) {
        int32_t most = 0;
        for (int32_t tick = 0; tick < ticks; tick += 5) {
            const Heard heard = listen(5);
            for (const int16_t sample : heard.left) most = std::max(most, std::abs(int32_t{sample}));
            AUD_update();
        }
        return most;
    };
    EXPECT_EQ(loudest(50), 0) << "no music before it is asked for";
    MUSIC_fadeto(100, 100);
    const int32_t full = loudest(100);
    EXPECT_GT(full, 1000);
    MUSIC_fadeout(1000);
    loudest(40);
    const int32_t fading = loudest(20);
    EXPECT_GT(fading, 0) << "not yet silent";
    EXPECT_LT(fading, full) << "on its way down";
    loudest(60);
    EXPECT_EQ(loudest(50), 0) << "stopped";
    MUSIC_fadeto(100, 100);
    EXPECT_GT(loudest(100), 1000) << "and again";
    MUSIC_stop();
    loudest(10);
    EXPECT_EQ(loudest(50), 0);
}

// A fade-out stops the music only once its end tick has passed, half a second after the fade's own time: up to that
// tick a new fade takes the same track up again at once.
TEST_F(AudioManager, MusicFadingOutStopsOnlyOnceItsEndHasPassed) {
    const auto loudest = [this](int32_t ticks) {
        int32_t most = 0;
        for (const int16_t sample : listen(ticks).left) most = std::max(most, std::abs(int32_t{sample}));
        return most;
    };
    MUSIC_fadeto(0, 100);
    for (int32_t tick = 0; tick < 100; tick += 5) {
        listen(5);
        AUD_update();
    }
    ASSERT_GT(loudest(5), 1000);
    MUSIC_fadeout(0);
    listen(TIMERHZ / 2);
    AUD_update();  // at the end tick
    MUSIC_fadeto(0, 100);
    EXPECT_GT(loudest(2), 1000) << "the same track, taken up again";
    MUSIC_fadeout(0);
    listen(TIMERHZ / 2 + 1);
    AUD_update();  // a tick past it
    MUSIC_fadeto(0, 100);
    EXPECT_EQ(loudest(2), 0) << "stopped: the next track is still being read";
}

// Each pass of the playlist plays every track once, in an order shuffled anew for the pass.
TEST_F(AudioManager, MusicPlaysEveryTrackOnceAPass) {
    namespace fs = std::filesystem;
    AUD_exit();
    fs::remove("data");
    fs::create_directories("data/audio/musc");
    linkAllBut(gameFolder() / "data", "data", "audio");
    linkAllBut(gameFolder() / "data/audio", "data/audio", "musc");
    // Three tracks told apart by their loudness, each a tone followed by a silence that marks its end.
    constexpr int32_t kTone = kTestSoundRate / 2, kSilence = kTestSoundRate / 5;
    constexpr float kLoudness[] = {0.2f, 0.45f, 1.0f};
    for (int track = 0; track < 3; ++track) {
        mkdata::Samples samples = sineWave(440, kTone);
        for (float& sample : samples) sample *= kLoudness[track];
        samples.resize(kTone + kSilence, 0.0f);
        writeFileBytes("data/audio/musc/track" + std::to_string(track) + ".asf",
                       mkdata::writeSoundStream({.samples = samples}));
    }
    ASSERT_TRUE(AUD_init(200'000'000));

    constexpr int kPasses = 4;
    std::vector<int32_t> tracksHeard;  // the loudest sample of each
    bool sounding = false;
    MUSIC_fadeto(0, 100);
    for (int32_t tick = 0; tick < 100 * kPasses * 3 && std::ssize(tracksHeard) < kPasses * 3; tick += 5) {
        int32_t loudest = 0;
        for (const int16_t sample : listen(5).left) loudest = std::max(loudest, std::abs(int32_t{sample}));
        AUD_update();
        if (loudest > 0 && !sounding) tracksHeard.push_back(0);
        if (loudest > 0) tracksHeard.back() = std::max(tracksHeard.back(), loudest);
        sounding = loudest > 0;
    }
    MUSIC_stop();
    ASSERT_EQ(std::ssize(tracksHeard), kPasses * 3);
    for (int pass = 0; pass < kPasses; ++pass) {
        std::vector<int32_t> order(tracksHeard.begin() + 3 * pass, tracksHeard.begin() + 3 * pass + 3);
        std::ranges::sort(order);
        SCOPED_TRACE(testing::Message() << "pass " << pass << ": " << order[0] << " " << order[1] << " " << order[2]);
        EXPECT_GT(order[1], order[0] * 3 / 2);
        EXPECT_GT(order[2], order[1] * 3 / 2);
    }
    const auto passOf = [&](int pass) { return std::span(tracksHeard).subspan(3 * pass, 3); };
    EXPECT_FALSE(std::ranges::all_of(std::views::iota(1, kPasses), [&](int pass) {
        return std::ranges::equal(passOf(pass), passOf(0));
    })) << "the same order every pass";
}

// A menu click is heard at its level, a second click of the same row within a fifth of a second is not, and another
// row's is.
TEST_F(AudioManager, AMenuClickIsNotRepeatedWithinAFifthOfASecond) {
    const auto loudest = [this](int32_t ticks) {
        int32_t most = 0;
        for (const int16_t sample : listen(ticks).left) most = std::max(most, std::abs(int32_t{sample}));
        return most;
    };
    SFX_fesound(0);
    EXPECT_EQ(loudest(30), 0) << "clicks are off until their level is set";
    SFX_setfelevel(100);
    SFX_fesound(0);
    const int32_t click = loudest(10);
    EXPECT_GT(click, 0);
    loudest(100);
    ASSERT_EQ(loudest(20), 0) << "the click is over";
    SFX_fesound(0);
    loudest(15);
    SFX_fesound(0);
    EXPECT_LT(loudest(20), click / 2) << "the same row again, too soon";
    SFX_fesound(1);
    EXPECT_GT(loudest(10), click / 2) << "another row";
    loudest(100);
    SFX_fesound(1);
    EXPECT_GT(loudest(10), click / 2) << "the same row, later";
}

// The crowd's files in a folder of the test's own, where they may be damaged; gives the reactions' archive.
std::filesystem::path copyOfCrowdFiles() {
    namespace fs = std::filesystem;
    fs::remove("data");
    fs::create_directories("data/audio/crwd");
    for (const auto& file : fs::directory_iterator(gameFolder() / "data/audio/crwd"))
        fs::copy_file(file.path(), fs::path("data/audio/crwd") / file.path().filename());
    return "data/audio/crwd/crwd.big";
}

// Any damaged variation of a crowd reaction, the first of an entry as well as the others, is found as the match
// loads, and the report names the archive, the entry and the variation.
TEST_F(AudioManager, ADamagedCrowdReactionIsFoundAsTheMatchLoads) {
    const std::filesystem::path reactions = copyOfCrowdFiles();
    Bytes bytes = readFileBytes(reactions);
    const ByteSpan entry = locatebigentrybyindexquiet(bytes, 0);
    const ByteSpan variation = locatebigentrybyindexquiet(entry, 0);
    ASSERT_GE(variation.size(), 8u);
    const std::string named = std::string("crwd.big|") + std::string(bigentrynamequiet(bytes, 0)) + "|" +
                              std::string(bigentrynamequiet(entry, 0));
    std::fill_n(bytes.begin() + (variation.data() - bytes.data()), 8, uint8_t{0});
    writeFileBytes(reactions, bytes);

    RecordedReports reports;
    CRWD_load();
    EXPECT_TRUE(reports.take(named)) << named;
    CRWD_free();
}

// Reactions that are no archive at all are named once, as the archive: nothing is looked for inside them.
TEST_F(AudioManager, CrowdReactionsThatAreNoArchiveAreNamedOnce) {
    writeFileBytes(copyOfCrowdFiles(), Bytes(64, 'Q'));
    RecordedReports reports;
    CRWD_load();
    EXPECT_EQ(reports.count(), 1u) << testing::PrintToString(reports.texts());
    EXPECT_TRUE(reports.take("crwd.big"));
    CRWD_free();
}

Bytes nameRecording(bool damaged) {
    Bytes recording = mkdata::writeSoundStream({.samples = sineWave(300, 2000)});
    if (damaged) recording[kChunkHeaderBytes] = 'Q';  // the header's patch is not one; its chunks are as they were
    return recording;
}

// The offsets of an index of names: each name's samples one after another, and where the last one ends.
void writeNames(ByteWriter& index, Bytes& recordings, std::initializer_list<bool> damaged) {
    for (const bool isDamaged : damaged) {
        index.u32(static_cast<uint32_t>(recordings.size()));
        const Bytes recording = nameRecording(isDamaged);
        recordings.insert(recordings.end(), recording.begin(), recording.end());
    }
    index.u32(static_cast<uint32_t>(recordings.size()));
}

int timesSaid(const std::string& heard, const std::string& file) {
    const std::string line = file + " is missing or damaged, and the game goes on without it\n";
    int times = 0;
    for (size_t at = heard.find(line); at != std::string::npos; at = heard.find(line, at + 1)) ++times;
    return times;
}

class DamagedRecordings : public AudioManager {
protected:
    void SetUp() override {
        AudioManager::SetUp();
        std::filesystem::create_directory("voices");
        for (const char* file : {"speech.inf", "speech.str"})
            std::filesystem::create_symlink(gameFolder() / "data/audio/speech" / file,
                                            std::filesystem::path("voices") / file);
        SPEECH_setprefix("voices\\");
    }
    void TearDown() override {
        SPEECH_setprefix("");
        AudioManager::TearDown();
    }
    // Says a line that names both teams, without the first set-up flag and with it.
    static void sayBothTeams(std::array<bool, 2> said);
};

constexpr uint32_t kTeam = 40, kFirstPlayer = 500, kSecondPlayer = 501;

// A name recording whose chunks are whole but whose header is damaged would end the game as it is said: it is left out
// as the names load, as a missing one is, and its file is named once on standard error.
TEST_F(DamagedRecordings, ANameThatWouldNotPlayIsLeftOutAndItsFileNamedOnce) {
    Bytes teamRecordings;
    ByteWriter teams;
    teams.u32(1);
    teams.u32(kTeamSampleCount);
    teams.u32(kTeam);
    writeNames(teams, teamRecordings, {false, false, false, false, true});  // its plain name is damaged
    Bytes playerRecordings;
    ByteWriter players;
    players.u32(2);
    players.u32(kPlayerSampleCount);
    players.u32(kFirstPlayer);
    players.u32(kSecondPlayer);
    writeNames(players, playerRecordings, {true, false, false, true});  // the first's calm name, the second's excited
    const Bytes firstStitched = nameRecording(true);
    Bytes stitchedRecordings = firstStitched;
    const Bytes secondStitched = nameRecording(false);
    stitchedRecordings.insert(stitchedRecordings.end(), secondStitched.begin(), secondStitched.end());
    ByteWriter stitched;
    stitched.u32(2);
    for (const uint32_t value : {kFirstPlayer, 0u, kSecondPlayer, static_cast<uint32_t>(firstStitched.size())})
        stitched.u32(value);
    for (const auto& [name, bytes] :
         {std::pair("teams.off", teams.take()), std::pair("teams.str", teamRecordings),
          std::pair("players.off", players.take()), std::pair("players.str", playerRecordings),
          std::pair("stitched.off", stitched.take()), std::pair("stitched.str", stitchedRecordings)}) {
        writeFileBytes(std::filesystem::path("voices") / name, bytes);
    }
    matchsettings.sides[0].team.nameId = static_cast<TeamId>(kTeam);
    matchsettings.sides[0].squadsize = 2;
    matchsettings.sides[0].players[0].nameId = static_cast<PlayerId>(kFirstPlayer);
    matchsettings.sides[0].players[1].nameId = static_cast<PlayerId>(kSecondPlayer);
    matchsettings.sides[1].team.nameId = kNoTeamId;

    testing::internal::CaptureStderr();
    SPEECH_open();
    SPEECH_loadteams();
    SPEECH_loadplayers();
    const std::string heard = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(SPEECH_isopen());
    for (const char* file : {"voices\\teams.str", "voices\\players.str", "voices\\stitched.str"})
        EXPECT_EQ(timesSaid(heard, file), 1) << file << " in " << heard;

    const struct {
        const char* name;
        int32_t player;
        NameForm form;
        bool said;
    } kNames[] = {
        {"a damaged calm name", kFirstPlayer, NameForm::Calm, false},
        {"his excited one", kFirstPlayer, NameForm::Excited, true},
        {"his damaged stitched one", kFirstPlayer, NameForm::Stitched, false},
        {"another's calm name", kSecondPlayer, NameForm::Calm, true},
        {"his damaged excited one", kSecondPlayer, NameForm::Excited, false},
        {"his stitched one", kSecondPlayer, NameForm::Stitched, true},
    };
    const RecordedReports reports;
    for (const auto& name : kNames) {
        EXPECT_EQ(SPEECH_sayname(name.player, name.form), name.said) << name.name;
        updateAt(100, 20);
        SPEECH_stop();
    }
    const auto phrases = readSpeechIndex(SoundFile(SPEECH_path("speech.inf")).bytes());
    ASSERT_TRUE(phrases);
    std::optional<Utterance> teamLine;  // the first that names a team
    for (int32_t phrase = 0; phrase < kPhraseCount && !teamLine; ++phrase) {
        for (int32_t variant = 0; variant < std::ssize((*phrases)[phrase]); ++variant) {
            const SpeechKind kind = (*phrases)[phrase][variant].kind;
            if (kind == SpeechKind::TeamFirst || kind == SpeechKind::TeamLast)
                teamLine = {phrase, variant, SpeechMode::Queued, -1, 0};
        }
    }
    ASSERT_TRUE(teamLine);
    EXPECT_FALSE(SPEECH_playevent(*teamLine)) << "the team's damaged plain name";
    EXPECT_TRUE(reports.empty()) << testing::PrintToString(reports.texts());
    SPEECH_close();
}

// A line that names both teams says the home side's first sample and the visitors' second, taken from their first two
// samples, or from the second two with the first set-up flag in the first commentary language. A damaged sample is
// not loaded, so the line is said only when both of the samples that it takes are whole.
TEST_F(DamagedRecordings, BothTeamsAreNamedFromTheSamplesThatTheSetUpChooses) {
    const struct {
        const char* name;
        std::array<bool, kTeamSampleCount> damaged;
        std::array<bool, 2> said;  // without the flag, with it
    } kRows[] = {
        {"the first two damaged", {true, true, false, false, false}, {false, true}},
        {"the first damaged", {true, false, false, false, false}, {false, true}},
        {"the second damaged", {false, true, false, false, false}, {false, true}},
        {"the fourth damaged", {false, false, false, true, false}, {true, false}},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.name);
        Bytes recordings;
        ByteWriter teams;
        teams.u32(2);
        teams.u32(kTeamSampleCount);
        teams.u32(kTeam);
        teams.u32(kTeam + 1);
        for (int team = 0; team < 2; ++team) {
            for (const bool damaged : row.damaged) {
                teams.u32(static_cast<uint32_t>(recordings.size()));
                const Bytes recording = nameRecording(damaged);
                recordings.insert(recordings.end(), recording.begin(), recording.end());
            }
        }
        teams.u32(static_cast<uint32_t>(recordings.size()));
        writeFileBytes("voices/teams.off", teams.take());
        writeFileBytes("voices/teams.str", recordings);
        sayBothTeams(row.said);
    }
}

void DamagedRecordings::sayBothTeams(std::array<bool, 2> said) {
    matchsettings.sides[0].team.nameId = static_cast<TeamId>(kTeam);
    matchsettings.sides[1].team.nameId = static_cast<TeamId>(kTeam + 1);
    const auto phrases = readSpeechIndex(SoundFile(SPEECH_path("speech.inf")).bytes());
    ASSERT_TRUE(phrases);
    std::optional<Utterance> bothTeams;
    for (int32_t phrase = 0; phrase < kPhraseCount && !bothTeams; ++phrase) {
        const auto& variants = (*phrases)[phrase];
        for (int32_t variant = 0; variant < std::ssize(variants) && !bothTeams; ++variant) {
            if (variants[variant].kind == SpeechKind::BothTeamsLast) bothTeams = {phrase, variant, SpeechMode::Queued};
        }
    }
    ASSERT_TRUE(bothTeams);
    ASSERT_EQ(commentarylanguage, 0);
    testing::internal::CaptureStderr();
    for (const bool secondPair : {false, true}) {
        matchsettings.commentaryVariants[0] = secondPair;
        SPEECH_open();
        SPEECH_loadteams();
        EXPECT_EQ(SPEECH_playevent(*bothTeams), said[secondPair]) << secondPair;
        EXPECT_EQ(SPEECH_pending(), said[secondPair] ? 3 : 0) << "the words and both teams";
        SPEECH_close();
    }
    testing::internal::GetCapturedStderr();
}

// A recording of a phrase whose header is damaged turns the commentary off as it opens, naming the file once.
TEST_F(DamagedRecordings, APhraseThatWouldNotPlayTurnsTheCommentaryOff) {
    const auto phrases = readSpeechIndex(SoundFile(SPEECH_path("speech.inf")).bytes());
    ASSERT_TRUE(phrases);
    const std::vector<uint32_t> starts = recordingStarts(*phrases);
    ASSERT_GT(starts.size(), 2u);
    Bytes recordings = readFileBytes(gameFolder() / "data/audio/speech/speech.str");
    recordings[starts[starts.size() / 2] + kChunkHeaderBytes] = 'Q';
    std::filesystem::remove("voices/speech.str");
    writeFileBytes("voices/speech.str", recordings);

    testing::internal::CaptureStderr();
    SPEECH_open();
    const std::string heard = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(SPEECH_isopen());
    EXPECT_EQ(timesSaid(heard, "voices\\speech.str"), 1) << heard;
}

// The commentary's boost turns speech up, and at the speech channel's full level leaves it there.
TEST_F(AudioManager, ABoostNeverTurnsSpeechDown) {
    SPEECH_open();
    ASSERT_TRUE(SPEECH_isopen());
    int32_t phrase = 0;
    while (phrase < kPhraseCount && SPEECH_variantcount(phrase) == 0) ++phrase;
    const auto loudestLine = [&](int32_t boost) {
        SPEECH_setduck({.speechBoost = boost});
        EXPECT_TRUE(SPEECH_playevent({phrase, 0, SpeechMode::Queued}));
        int32_t most = 0;
        for (int32_t tick = 0; tick < 100; tick += 5) {
            AUD_update();
            for (const int16_t sample : listen(5).left) most = std::max(most, std::abs(int32_t{sample}));
        }
        SPEECH_stop();
        updateAt(100, 20);
        return most;
    };
    ASSERT_EQ(AUD_getlevel(AudioChannel::Speech), kSndFullVolume);
    const int32_t plain = loudestLine(0);
    EXPECT_GT(plain, 0);
    EXPECT_EQ(loudestLine(50), plain);
    SPEECH_close();
}

// An introduction is followed by the commentator's breath, and by nothing when it cannot be said itself.
TEST_F(AudioManager, AnIntroductionIsFollowedByABreathOnlyWhenItIsSaid) {
    constexpr int32_t kBreath = 1075;
    SPEECH_open();
    ASSERT_TRUE(SPEECH_isopen());
    ASSERT_GT(SPEECH_variantcount(kBreath), 0);
    int32_t phrase = 0;
    while (phrase < kPhraseCount && SPEECH_variantcount(phrase) == 0) ++phrase;
    EXPECT_FALSE(SPEECH_intro({phrase, SPEECH_variantcount(phrase), SpeechMode::Queued})) << "no such variant";
    EXPECT_EQ(SPEECH_pending(), 0);
    const SoundFile index(SPEECH_path("speech.inf"));
    const bool plain = (*readSpeechIndex(index.bytes()))[phrase][0].kind == SpeechKind::Plain;
    ASSERT_TRUE(plain) << phrase;
    EXPECT_TRUE(SPEECH_intro({phrase, 0, SpeechMode::Queued}));
    EXPECT_EQ(SPEECH_pending(), 2) << "the line and the breath";
    SPEECH_close();
}

// A line that interrupts drops what was still to be said, also when it cannot be said itself for want of a name.
TEST_F(AudioManager, AnInterruptingLineDropsThePendingSpeechEvenWhenItCannotBeSaid) {
    SPEECH_open();
    ASSERT_TRUE(SPEECH_isopen());
    const SoundFile index(SPEECH_path("speech.inf"));
    const auto phrases = readSpeechIndex(index.bytes());
    ASSERT_TRUE(phrases);
    std::optional<Utterance> plain;
    std::optional<Utterance> named;
    for (int32_t phrase = 0; phrase < kPhraseCount; ++phrase) {
        const auto& variants = (*phrases)[phrase];
        for (int32_t variant = 0; variant < std::ssize(variants); ++variant) {
            const SpeechKind kind = variants[variant].kind;
            if (kind == SpeechKind::Plain && !plain) plain = Utterance{phrase, variant, SpeechMode::Queued};
            if (kind != SpeechKind::Plain && !named) named = Utterance{phrase, variant, SpeechMode::Interrupting};
        }
    }
    ASSERT_TRUE(plain && named);
    ASSERT_TRUE(SPEECH_playevent(*plain));
    ASSERT_TRUE(SPEECH_playevent(*plain));
    EXPECT_EQ(SPEECH_pending(), 2);
    EXPECT_FALSE(SPEECH_playevent(*named)) << "without a side or a player, no name to say";
    EXPECT_EQ(SPEECH_pending(), 0);

    ASSERT_TRUE(SPEECH_playevent(*plain));
    EXPECT_FALSE(SPEECH_sayname(12345, NameForm::Calm));
    EXPECT_EQ(SPEECH_pending(), 1) << "a name that waits for quiet drops nothing";
    SPEECH_close();
}

}  // namespace

bool MATCH_exitpending() {
    return false;
}

bool MATCH_isrestart() {
    return false;
}
