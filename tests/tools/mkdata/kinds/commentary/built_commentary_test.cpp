#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "game/audio/audio.h"
#include "game/audio/commentary/crowd_logic.h"
#include "game/audio/commentary/phrase.h"
#include "game/audio/commentary/tuning.h"
#include "game/audio/host.h"
#include "game/audio/players.h"
#include "game/audio/speech_files.h"
#include "game/data/match_setup.h"
#include "game/shell/files/paths.h"
#include "lib/win/core/timer.h"
#include "tests/support/sound/started_sound.h"

namespace {

constexpr int32_t kSoundMemory = 0x280000;
constexpr int32_t kKnownPlayer = 7;
constexpr int32_t kUnknownPlayer = 60000;

class BuiltCommentary : public testing::Test, protected StartedSound {
protected:
    void SetUp() override {
        std::filesystem::create_directory_symlink(gameFolder() / "data", "data");
        MatchSide& home = matchsettings.sides[0];
        home.team.nameId = 215;
        home.squadsize = 2;
        home.players[0].nameId = kKnownPlayer;
        home.players[1].nameId = kUnknownPlayer;
        matchsettings.sides[1].team.nameId = 144;
        PATH_init();
        SNDrestore();  // the game starts the engine in its own way
        AUD_setsndsyssize(kSoundMemory);
        ASSERT_TRUE(AUD_init(200'000'000));
        SPEECH_open();
        ASSERT_TRUE(SPEECH_isopen());
        SPEECH_loadteams();
        SPEECH_loadplayers();
    }
    void TearDown() override { AUD_exit(); }

    static bool say(Phrase phrase) { return SPEECH_playevent({.phrase = static_cast<int32_t>(phrase)}); }

    // Listens until everything has been said, and counts the time in which a voice is loud.
    double secondsSpoken() {
        size_t frames = 0;
        for (int turn = 0; turn < 500 && SPEECH_pending() > 0; ++turn) {
            SPEECH_pump();
            const std::vector<int16_t> heard = listen(4).left;
            if (std::ranges::any_of(heard, [](int16_t sample) { return sample > 2000; })) frames += heard.size();
        }
        EXPECT_EQ(SPEECH_pending(), 0);
        return static_cast<double>(frames) / kTestSoundRate;
    }
};

TEST_F(BuiltCommentary, SpeaksPhrasesAndNames) {
    ASSERT_TRUE(say(Phrase::FirstKickOff));
    EXPECT_GT(secondsSpoken(), 0.5);
    ASSERT_TRUE(say(Phrase::FriendlyWelcome));
    EXPECT_GT(secondsSpoken(), 3.0) << "both teams' names follow the welcome";
    for (const NameForm form : {NameForm::Calm, NameForm::Excited, NameForm::Stitched}) {
        ASSERT_TRUE(SPEECH_sayname(kKnownPlayer, form));
        EXPECT_GT(secondsSpoken(), 0.2);
    }
}

TEST_F(BuiltCommentary, AGoalCutsALongLineShort) {
    ASSERT_TRUE(say(Phrase::FriendlyWelcome));
    SPEECH_pump();
    listen(30);
    ASSERT_TRUE(SPEECH_playevent({.phrase = static_cast<int32_t>(Phrase::Goal), .mode = SpeechMode::Interrupting}));
    EXPECT_NEAR(secondsSpoken(), 0.6, 0.4);
}

// The other sounds go down while a line is said and come back after it, however often the match loop updates.
TEST_F(BuiltCommentary, SpeechDucksTheRestAndLetsItBack) {
    constexpr int32_t kFull = 127;
    for (const int32_t rate : {30, 500}) {
        SCOPED_TRACE(testing::Message() << rate << " updates a second");
        SPEECH_setduck({.fadeIn = 36, .crowdDuck = 40, .speechBoost = 0, .fadeOut = 90});
        ASSERT_TRUE(say(Phrase::FirstKickOff));
        int32_t quietest = kFull;
        for (int32_t update = 0, since = timerticks; update < 4 * rate; ++update) {
            AUD_update();
            quietest = std::min(quietest, AUD_getlevel(AudioChannel::Effects));
            const int32_t due = (update + 1) * TIMERHZ / rate;
            if (timerticks - since < due) waitticks(due - (timerticks - since));
        }
        EXPECT_EQ(SPEECH_pending(), 0);
        EXPECT_EQ(quietest, kFull * 60 / 100);
        EXPECT_EQ(AUD_getlevel(AudioChannel::Effects), kFull);
    }
}

// The loudness in dB of full scale of a sound's 50 ms stretches that are louder than a whisper, or of all of them.
double loudness(std::span<const int16_t> sound, bool onlyWhereHeard) {
    constexpr size_t kStretch = kTestSoundRate / 20;
    constexpr double kWhisper = 1e-5;  // -50 dB
    double energy = 0;
    size_t stretches = 0;
    for (size_t start = 0; start + kStretch <= sound.size(); start += kStretch) {
        double stretch = 0;
        for (size_t i = start; i < start + kStretch; ++i) stretch += std::pow(sound[i] / 32768.0, 2) / kStretch;
        if (onlyWhereHeard && stretch < kWhisper) continue;
        energy += stretch;
        ++stretches;
    }
    return 10 * std::log10(energy / static_cast<double>(std::max<size_t>(stretches, 1)));
}

// The loudest moment for a line is a goal: the stadium roars and turns down by only a tenth under the line, which is
// raised by 30 percent. At the options' usual levels the line still stands 6 dB above the roar.
TEST_F(BuiltCommentary, AGoalIsCalledAboveTheRoar) {
    constexpr int32_t kCommentaryOption = 70;
    constexpr int32_t kMatchSoundsOption = 80;
    constexpr double kRoarHeard = -40;  // dB of full scale; a silent stadium would leave any line above it
    AUD_setlevel(AudioChannel::Speech, kCommentaryOption);
    AUD_setlevel(AudioChannel::Crowd, kMatchSoundsOption);
    CRWD_load();
    ASSERT_TRUE(crowdIsLoaded());
    CRWD_start(audiotuning.crowdStartLevel);
    AUD_fademaster(100 - kDuckUnderCheering.crowdDuck, 1);
    listen(2);
    AUD_update();
    CRWD_control(100);
    const size_t goal = static_cast<size_t>(CrowdReaction::Goal);
    CRWD_event(CrowdReaction::Goal, audiotuning.reactionLevels[goal] * audiotuning.reactionMaster / 100);
    const double roar = loudness(listen(300).left, false);
    CRWD_free();
    ASSERT_GT(roar, kRoarHeard);

    SPEECH_setduck(kDuckUnderCheering);
    std::vector<int16_t> line;
    ASSERT_TRUE(say(Phrase::Goal));
    for (int turn = 0; turn < 100 && SPEECH_pending() > 0; ++turn) {
        SPEECH_pump();
        const std::vector<int16_t> heard = listen(4).left;
        line.insert(line.end(), heard.begin(), heard.end());
    }
    EXPECT_GT(loudness(line, true) - roar, 6) << "the roar is at " << roar << " dB";
}

TEST_F(BuiltCommentary, SaysNothingOfWhatHasNoRecording) {
    EXPECT_FALSE(say(Phrase{0}));
    EXPECT_FALSE(SPEECH_sayname(kUnknownPlayer, NameForm::Calm));
    EXPECT_FALSE(SPEECH_sayname(kUnknownPlayer, NameForm::Stitched));
    EXPECT_FALSE(say(Phrase::Champions)) << "it needs a team";
    EXPECT_EQ(SPEECH_pending(), 0);
}

TEST_F(BuiltCommentary, EveryEditionHasItsWelcomeScoresAndRemarks) {
    using enum Phrase;
    for (const PhraseEdition edition :
         {PhraseEdition{}, {0, true, false}, {0, false, true}, {0, true, true}, {.language = 1}}) {
        for (const Phrase phrase : {AnyWelcome, HandOver, DerbyRemark, GoalRemark})
            EXPECT_GT(SPEECH_variantcount(PHRASE_remap(phrase, edition)), 0) << static_cast<int32_t>(phrase);
        for (const Phrase run : {HalfTimeScore, HalfTimeRemark, FinalScore, FinalRemark}) {
            for (int32_t place = 0; place <= placeOfScore(6, 0); ++place)
                EXPECT_GT(SPEECH_variantcount(PHRASE_remap(run + place, edition)), 0)
                    << static_cast<int32_t>(run + place);
        }
    }
}

// The names of the two sides and of their squads share fixed buffers, so every name must fit its share whatever the
// other names are, or the longest squads would lose some.
TEST(BuiltNames, EveryTeamAndPlayerFitsItsShareOfTheNameBuffers) {
    constexpr size_t kTeamBuffer = 0xC000;
    constexpr size_t kPlayerBuffer = 0x66000;
    constexpr size_t kNamedPlayers = 2 * 17;
    struct Case {
        const char* index;
        size_t loaded;  // of the samples listed for each
        size_t share;
    };
    for (const Case& c :
         {Case{"teams.off", 3, kTeamBuffer / 2}, Case{"players.off", 2, kPlayerBuffer / kNamedPlayers}}) {
        SCOPED_TRACE(c.index);
        std::ifstream stream(gameFolder() / "data/audio/speech" / c.index, std::ios::binary);
        const std::string file{std::istreambuf_iterator<char>(stream), {}};
        const ByteSpan index(reinterpret_cast<const uint8_t*>(file.data()), file.size());
        ByteReader in(index);
        const uint32_t count = in.u32();
        in.u32();
        size_t largest = 0;
        for (uint32_t name = 0; name < count && in.ok(); ++name) {
            const std::vector<SampleRange> samples = findNameSamples(index, in.u32());
            ASSERT_GE(samples.size(), c.loaded);
            // A team says its home and visiting names and its plain one, which is last.
            size_t bytes = samples.back().size;
            for (size_t sample = 0; sample + 1 < c.loaded; ++sample) bytes += samples[sample].size;
            largest = std::max(largest, bytes);
        }
        EXPECT_TRUE(in.ok());
        EXPECT_GT(count, 100u);
        EXPECT_LE(largest, c.share);
    }
}

}  // namespace

bool MATCH_exitpending() {
    return false;
}

bool MATCH_isrestart() {
    return false;
}
