// The speech player with speech files of the test's own: how many variants a phrase has, which phrases and names are
// queued or refused by their play mode, how a phrase whose team or player sample is missing is withdrawn whole, how
// many elements may wait, and how they are played out and stopped.
#include <gtest/gtest.h>

#include <vector>

#include "game/audio/audio.h"
#include "game/audio/commentary/hooks.h"
#include "game/audio/players.h"
#include "game/data/match_setup.h"
#include "lib/cmn/core/byte_writer.h"
#include "lib/cmn/core/system_tasks.h"
#include "tests/game/audio/started_audio.h"
#include "tests/support/folders.h"
#include "tests/support/sound/started_sound.h"
#include "tools/mkdata/sound/sound_files.h"

namespace {

constexpr int32_t kPlain = 10;
constexpr int32_t kSilent = 11;   // no variants
constexpr int32_t kTwoWays = 12;  // a plain variant, then one that names the team after it
constexpr int32_t kTeamFirst = 13;
constexpr int32_t kBothTeams = 14;
constexpr int32_t kPlayerLast = 15;
constexpr int32_t kPlayerFirst = 16;
constexpr int32_t kSeparator = 1075;
constexpr int32_t kPhraseEntries = 1101;

// One recording of a fifth of a second.
Bytes recording() {
    mkdata::Timbre t;
    t.samples = sineWave(300, kTestSoundRate / 5);
    return mkdata::writeSoundStream(t);
}

// "speech.inf" and "speech.str": each listed phrase has the variants of the given kinds, in order.
void writeSpeechFiles(const std::filesystem::path& folder) {
    const std::vector<std::pair<int32_t, std::vector<uint8_t>>> phrases = {
        {kPlain, {0}},      {kTwoWays, {0, 3}},  {kTeamFirst, {1}}, {kBothTeams, {5}},
        {kPlayerLast, {4}}, {kPlayerFirst, {2}}, {kSeparator, {0}},
    };
    std::vector<uint8_t> kinds;
    std::vector<uint16_t> first(kPhraseEntries, 0);
    for (int32_t p = 0; p < kPhraseEntries; ++p) {
        first[p] = static_cast<uint16_t>(kinds.size());
        for (const auto& [phrase, variants] : phrases) {
            if (phrase == p) {
                kinds.insert(kinds.end(), variants.begin(), variants.end());
            }
        }
    }
    Bytes str;
    std::vector<uint32_t> offsets;
    for (size_t e = 0; e < kinds.size(); ++e) {
        offsets.push_back(static_cast<uint32_t>(str.size()));
        const Bytes one = recording();
        str.insert(str.end(), one.begin(), one.end());
    }
    ByteWriter inf;
    for (int i = 0; i < 16; ++i) {
        inf.u8(0);
    }
    inf.u32(0);  // language
    inf.u16(kPhraseEntries);
    inf.u16(static_cast<uint16_t>(kinds.size()));
    for (const uint32_t o : offsets) {
        inf.u32(o);
    }
    for (const uint16_t f : first) {
        inf.u16(f);
    }
    for (const uint8_t k : kinds) {
        inf.u8(k);
    }
    std::filesystem::create_directories(folder);
    writeFileBytes(folder / "speech.inf", inf.take());
    writeFileBytes(folder / "speech.str", str);
    // Two teams' names, 501 with all five samples and 502 without its second; no players.
    Bytes teamSamples;
    std::vector<uint32_t> teamOffsets;
    for (int team = 0; team < 2; ++team) {
        for (int k = 0; k < 5; ++k) {
            teamOffsets.push_back(static_cast<uint32_t>(teamSamples.size()));
            if (team == 1 && k == 1) {
                continue;
            }
            const Bytes one = recording();
            teamSamples.insert(teamSamples.end(), one.begin(), one.end());
        }
    }
    teamOffsets.push_back(static_cast<uint32_t>(teamSamples.size()));
    ByteWriter teams;
    teams.u32(2);
    teams.u32(5);
    teams.u32(501);
    teams.u32(502);
    for (const uint32_t o : teamOffsets) {
        teams.u32(o);
    }
    writeFileBytes(folder / "teams.off", teams.take());
    writeFileBytes(folder / "teams.str", teamSamples);
    ByteWriter players;
    players.u32(0);
    players.u32(2);
    writeFileBytes(folder / "players.off", players.take());
    writeFileBytes(folder / "players.str", Bytes{});
    ByteWriter stitched;
    stitched.u32(1);
    stitched.u32(9999);
    stitched.u32(0);
    writeFileBytes(folder / "stitched.off", stitched.take());
    writeFileBytes(folder / "stitched.str", recording());
}

class SpeechPlayer : public StartedAudio {
protected:
    SpeechPlayer() {
        writeSpeechFiles("testspeech");
        SPEECH_setprefix("testspeech/");
        SPEECH_open();
    }
    ~SpeechPlayer() override {
        SPEECH_close();
        SPEECH_setprefix("");
    }
    void SetUp() override {
        ASSERT_TRUE(audioStarted());
        ASSERT_TRUE(SPEECH_isopen());
    }

    static bool say(int32_t phrase, SpeechMode mode, int32_t variant = 0, int32_t nameId = -1, int32_t side = -1) {
        return SPEECH_playevent({.phrase = phrase, .variant = variant, .mode = mode, .nameId = nameId, .side = side});
    }
    // Until nothing is left to play, or the ticks run out.
    static void playOut(int32_t ticks = 600) {
        for (int32_t i = 0; i < ticks && SPEECH_pending() > 0; ++i) {
            SPEECH_pump();
            dosystemtasks();
            waitticks(1);
        }
    }
};

TEST_F(SpeechPlayer, CountsEachPhrasesVariants) {
    EXPECT_EQ(SPEECH_variantcount(kPlain), 1);
    EXPECT_EQ(SPEECH_variantcount(kSilent), 0);
    EXPECT_EQ(SPEECH_variantcount(kTwoWays), 2);
    EXPECT_EQ(SPEECH_variantcount(kSeparator), 1);
    EXPECT_EQ(SPEECH_variantcount(0), 0);
}

TEST_F(SpeechPlayer, QueuesAPlainPhraseAndPlaysItOut) {
    EXPECT_TRUE(say(kPlain, SpeechMode::Queued));
    EXPECT_EQ(SPEECH_pending(), 1);
    playOut();
    EXPECT_EQ(SPEECH_pending(), 0) << "a fifth of a second plays out";
}

TEST_F(SpeechPlayer, RefusesAQuietPhraseWhileAnythingWaitsOrPlays) {
    EXPECT_TRUE(say(kPlain, SpeechMode::WhenQuiet)) << "nothing waits";
    EXPECT_FALSE(say(kPlain, SpeechMode::WhenQuiet));
    EXPECT_EQ(SPEECH_pending(), 1);
    SPEECH_pump();
    EXPECT_FALSE(say(kPlain, SpeechMode::WhenQuiet)) << "one plays";
    EXPECT_TRUE(say(kPlain, SpeechMode::Queued)) << "a queued phrase goes behind it";
    EXPECT_EQ(SPEECH_pending(), 2);
    playOut();
    EXPECT_TRUE(say(kPlain, SpeechMode::WhenQuiet)) << "quiet again";
}

TEST_F(SpeechPlayer, ClearsTheQueueForAnInterruptingPhrase) {
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(say(kPlain, SpeechMode::Queued));
    }
    SPEECH_pump();
    ASSERT_TRUE(say(kPlain, SpeechMode::Queued));
    EXPECT_EQ(SPEECH_pending(), 5);
    EXPECT_TRUE(say(kPlain, SpeechMode::Interrupting));
    EXPECT_EQ(SPEECH_pending(), 1) << "only the interrupting phrase is left";
    playOut();
    EXPECT_EQ(SPEECH_pending(), 0);
}

TEST_F(SpeechPlayer, NeverPlaysAPhraseWithoutVariants) {
    EXPECT_FALSE(say(kSilent, SpeechMode::Queued));
    EXPECT_EQ(SPEECH_pending(), 0);
}

// A phrase whose team or player sample is missing is withdrawn whole: nothing of it waits.
TEST_F(SpeechPlayer, WithdrawsAPhraseWhoseNameIsMissing) {
    struct {
        const char* name;
        int32_t phrase;
        int32_t variant;
        int32_t nameId;
        int32_t side;
    } cases[] = {
        {"the team after the phrase", kTwoWays, 1, -1, 0},
        {"the team before the phrase", kTeamFirst, 0, -1, 1},
        {"both teams after the phrase", kBothTeams, 0, -1, 0},
        {"an unknown player after the phrase", kPlayerLast, 0, 4242, 0},
        {"an unknown player before the phrase", kPlayerFirst, 0, 4242, 0},
        {"a team phrase without a side", kTeamFirst, 0, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(say(c.phrase, SpeechMode::Queued, c.variant, c.nameId, c.side));
        EXPECT_EQ(SPEECH_pending(), 0);
    }
    EXPECT_TRUE(say(kTwoWays, SpeechMode::Queued, 0, -1, 0)) << "its plain variant needs no name";
}

TEST_F(SpeechPlayer, RefusesPiecesWhenAllTenElementsAreInUse) {
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(say(kPlain, SpeechMode::Queued)) << i;
    }
    EXPECT_FALSE(say(kPlain, SpeechMode::Queued));
    EXPECT_EQ(SPEECH_pending(), 10);
    SPEECH_stop();
    EXPECT_EQ(SPEECH_pending(), 0) << "a stop frees them all";
    EXPECT_TRUE(say(kPlain, SpeechMode::Queued));
}

TEST_F(SpeechPlayer, FollowsAnIntroductionWithTheSeparator) {
    EXPECT_TRUE(SPEECH_intro({.phrase = kPlain, .variant = 0, .mode = SpeechMode::Queued}));
    EXPECT_EQ(SPEECH_pending(), 2);
    EXPECT_FALSE(SPEECH_intro({.phrase = kSilent, .variant = 0, .mode = SpeechMode::Queued}));
    EXPECT_EQ(SPEECH_pending(), 2) << "no separator after a line that was not queued";
}

TEST_F(SpeechPlayer, SaysNoNameForNobody) {
    EXPECT_FALSE(SPEECH_sayname(-1, NameForm::Calm));
    EXPECT_FALSE(SPEECH_sayname(4242, NameForm::Excited)) << "an unknown player";
    EXPECT_FALSE(SPEECH_sayname(4242, NameForm::Stitched));
    EXPECT_EQ(SPEECH_pending(), 0);
}

// Five pieces heard out while the updates are held back (as a menu that is opening may hold them) leave three waiting
// with none playing; those are still speech to come, and the pause's wait for the closing lines must see them.
TEST_F(SpeechPlayer, PiecesWaitingBehindFinishedOnesStillCount) {
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(say(kPlain, SpeechMode::Queued));
    }
    SPEECH_pump();  // five play, three wait
    for (int i = 0; i < 200; ++i) {
        dosystemtasks();
        waitticks(1);
    }
    SPEECH_pump();
    EXPECT_EQ(SPEECH_pending(), 3) << "the five have finished, the three behind them have not started";
    playOut(2000);
    EXPECT_EQ(SPEECH_pending(), 0);
}

// At most five elements play at once; the rest wait for them.
TEST_F(SpeechPlayer, PlaysAtMostFiveAtOnce) {
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(say(kPlain, SpeechMode::Queued));
    }
    SPEECH_pump();
    EXPECT_EQ(SPEECH_pending(), 8) << "pending and playing together";
    playOut(2000);
    EXPECT_EQ(SPEECH_pending(), 0);
}

}  // namespace

namespace {

// With the teams' names loaded: side 0 is team 501, side 1 team 502, whose second sample is empty.
class SpeechWithTeams : public SpeechPlayer {
protected:
    void load(bool variantA, uint32_t language) {
        SPEECH_close();
        matchsettings.sides[0].team.id = 501;
        matchsettings.sides[0].team.nameId = 501;
        matchsettings.sides[1].team.id = 502;
        matchsettings.sides[1].team.nameId = 502;
        matchsettings.commentaryVariants = {variantA, false};
        commentarylanguage = language;
        SPEECH_open();
        ASSERT_TRUE(SPEECH_isopen());
        SPEECH_loadteams();
    }
    void TearDown() override {
        matchsettings = {};
        commentarylanguage = 0;
    }
};

TEST_F(SpeechWithTeams, SaysATeamsNameBeforeOrAfterThePhrase) {
    load(false, 0);
    struct {
        const char* name;
        int32_t phrase;
        int32_t variant;
        int32_t side;
        int32_t pieces;
    } cases[] = {
        {"the home team after the phrase", kTwoWays, 1, 0, 2},
        {"the away team after the phrase", kTwoWays, 1, 1, 2},
        {"the away team before the phrase", kTeamFirst, 0, 1, 2},
        {"both teams, the away team's second sample missing", kBothTeams, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPEECH_stop();
        EXPECT_EQ(say(c.phrase, SpeechMode::Queued, c.variant, -1, c.side), c.pieces > 0);
        EXPECT_EQ(SPEECH_pending(), c.pieces);
    }
}

// With the set-up's first variant flag and language 0 the team's third and fourth samples stand in for its first two.
TEST_F(SpeechWithTeams, TakesTheOtherPairOfTeamSamplesForTheVariant) {
    load(true, 0);
    EXPECT_TRUE(say(kBothTeams, SpeechMode::Queued, 0, -1, 0));
    EXPECT_EQ(SPEECH_pending(), 3);
    SPEECH_stop();
    load(true, 1);
    EXPECT_FALSE(say(kBothTeams, SpeechMode::Queued, 0, -1, 0)) << "not in another language";
    EXPECT_EQ(SPEECH_pending(), 0);
}

}  // namespace
