// How the match's sound is bound to the commentary: which hooks each kind of game gets, the hooks that follow what is
// loaded, their return to silence at the end, and the tuning file that may replace the built-in balance.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/audio/audio.h"
#include "game/audio/commentary/hooks.h"
#include "game/audio/commentary/tuning.h"
#include "game/audio/players.h"
#include "game/data/match_setup.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/byte_writer.h"
#include "tests/support/folders.h"
#include "tests/support/sound/started_sound.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kSoundMemory = 0x280000;

// Which hooks are bound, compared with the do-nothing defaults.
struct Bound {
    bool sayName, variantCount, say, introduce, duck;
    bool crowdStart, crowdReact, crowdLevel, crowdSong;
    bool chantStart, chantFade;
    bool effect;

    bool operator==(const Bound&) const = default;
};

Bound boundNow() {
    const AudioHooks none;
    const AudioHooks& h = audiohooks;
    return {h.speech.sayName != none.speech.sayName, h.speech.variantCount != none.speech.variantCount,
            h.speech.say != none.speech.say,         h.speech.introduce != none.speech.introduce,
            h.speech.duck != none.speech.duck,       h.crowd.start != none.crowd.start,
            h.crowd.react != none.crowd.react,       h.crowd.setLevel != none.crowd.setLevel,
            h.crowd.song != none.crowd.song,         h.chants.start != none.chants.start,
            h.chants.fadeAll != none.chants.fadeAll, h.effect != none.effect};
}

std::ostream& operator<<(std::ostream& out, const Bound& b) {
    return out << "speech " << b.sayName << b.variantCount << b.say << b.introduce << b.duck << " crowd "
               << b.crowdStart << b.crowdReact << b.crowdLevel << b.crowdSong << " chants " << b.chantStart
               << b.chantFade << " effect " << b.effect;
}

// Every hook given something of its own.
AudioHooks everyHook() {
    AudioHooks h;
    h.speech.sayName = [](int32_t, NameForm) { return true; };
    h.speech.variantCount = [](int32_t) { return 1; };
    h.speech.say = [](const Utterance&) { return true; };
    h.speech.introduce = [](const Utterance&) { return true; };
    h.speech.duck = [](const SpeechDuck&) {};
    h.crowd.start = [](int32_t) {};
    h.crowd.react = [](CrowdReaction, int32_t) {};
    h.crowd.setLevel = [](int32_t) {};
    h.crowd.song = [](int32_t) {};
    h.chants.start = [](const ChantOrder&) {};
    h.chants.fadeAll = [](int32_t) {};
    h.effect = [](EffectSource, int32_t, int32_t, int32_t) {};
    return h;
}

constexpr Bound kAllBound{true, true, true, true, true, true, true, true, true, true, true, true};
constexpr Bound kNoneBound{};

// Training binds only the variant count, the effects and the crowd's start; the bare shoot-out (type 3) no chants,
// crowd songs, speech duck or voice; every other game all of them.
TEST(MatchHooks, EachKindOfGameGetsItsHooks) {
    const struct {
        const char* name;
        GameType game;
        Bound bound;
    } cases[] = {
        {"a friendly", GameType::Friendly, kAllBound},
        {"a season match", GameType::Season, kAllBound},
        {"a target-score game", GameType::TargetScore, kAllBound},
        {"training",
         GameType::Training,
         {false, true, false, false, false, true, false, false, false, false, false, true}},
        {"a bare shoot-out",
         GameType::ShootOut,
         {false, true, false, false, false, true, true, true, false, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        matchsettings = {};
        matchsettings.gametype = c.game;
        installAudioHooks(everyHook());
        EXPECT_EQ(boundNow(), c.bound);
        installAudioHooks(AudioHooks{});
        EXPECT_EQ(boundNow(), kNoneBound) << "nothing given restores the defaults";
    }
    matchsettings = {};
}

// The tuning file holds exactly the built-in block, field by field, little-endian.
TEST(MatchHooks, TheTuningFileIsReadFieldByField) {
    Bytes file(kAudioTuningBytes, 0);
    auto put32 = [&](size_t at, int32_t v) {
        for (size_t i = 0; i < 4; ++i) {
            file[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
        }
    };
    auto put16 = [&](size_t at, int32_t v) {
        file[at] = static_cast<uint8_t>(v);
        file[at + 1] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> 8);
    };
    put32(0, 101), put32(4, 1201);                     // pre-match chant gap
    put32(8, 601), put32(12, 1501);                    // in-play chant gap
    put32(24, 481), put32(28, 901);                    // in-play chant hold
    put32(64, 1081), put32(68, 1499);                  // end-of-match chant hold
    put16(72, 41);                                     // chant volume
    put32(76, 602), put32(80, 902);                    // in-play crowd MIDI gap
    put16(108, 49);                                    // crowd MIDI volume
    put32(112 + 7 * 8, 181), put32(116 + 7 * 8, 481);  // shout gap of zone 7
    put16(176, 31), put16(178, 61), put16(180, 62), put16(182, 99);
    put16(184, 42);  // shout scale
    put16(188, 76);  // pan spread
    put16(192, 56);  // crowd start level
    file[194] = 26, file[195] = 97, file[196] = 41, file[197] = 81;
    put16(200, 46), put16(200 + 2 * 15, 94);  // reaction volumes 0 and 15
    put16(232, 79);                           // reaction master
    file[234] = 5, file[234 + 15] = 4;        // reaction repeat classes
    file[252] = 2, file[252 + 54] = 1;        // effect repeat classes
    put32(308, 721), put32(316, 1);           // kick power thresholds
    put32(320, 1681), put32(328, 2);
    put32(332, 97), put32(340, 3);  // heights
    put32(344, 33), put32(348, 4);
    put16(352, 24), put16(354, 99);  // distance volumes
    put16(356, 91), put16(358, 68), put16(360, 81);
    put16(362, 71), put16(362 + 2 * 54, 51);  // effect row volumes 0 and 54
    put16(472, 97);                           // effects master

    const std::optional<AudioTuning> t = readAudioTuning(file);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->preMatchChantGap.least, 101);
    EXPECT_EQ(t->preMatchChantGap.most, 1201);
    EXPECT_EQ(t->chantGap.least, 601);
    EXPECT_EQ(t->chantGap.most, 1501);
    EXPECT_EQ(t->chantHold.least, 481);
    EXPECT_EQ(t->chantHold.most, 901);
    EXPECT_EQ(t->endChantHold.least, 1081);
    EXPECT_EQ(t->endChantHold.most, 1499);
    EXPECT_EQ(t->chantLevel, 41);
    EXPECT_EQ(t->songGap.least, 602);
    EXPECT_EQ(t->songGap.most, 902);
    EXPECT_EQ(t->songLevel, 49);
    EXPECT_EQ(t->shoutGaps[7].least, 181);
    EXPECT_EQ(t->shoutGaps[7].most, 481);
    EXPECT_EQ(t->shoutLevelsAtCentre[0], 31);
    EXPECT_EQ(t->shoutLevelsAtCentre[1], 61);
    EXPECT_EQ(t->shoutLevelsFarOut[0], 62);
    EXPECT_EQ(t->shoutLevelsFarOut[1], 99);
    EXPECT_EQ(t->shoutScale, 42);
    EXPECT_EQ(t->shoutPanSpread, 76);
    EXPECT_EQ(t->crowdStartLevel, 56);
    EXPECT_EQ(t->levelAtCentre, 26);
    EXPECT_EQ(t->levelAtGoal, 97);
    EXPECT_EQ(t->levelAtHalfWayFlag, 41);
    EXPECT_EQ(t->levelAtCorner, 81);
    EXPECT_EQ(t->reactionLevels[0], 46);
    EXPECT_EQ(t->reactionLevels[15], 94);
    EXPECT_EQ(t->reactionMaster, 79);
    EXPECT_EQ(t->reactionRepeats[0], 5);
    EXPECT_EQ(t->reactionRepeats[15], 4);
    EXPECT_EQ(t->effectRepeats[0], 2);
    EXPECT_EQ(t->effectRepeats[54], 1);
    EXPECT_EQ(t->passPowers[0], 721);
    EXPECT_EQ(t->passPowers[2], 1);
    EXPECT_EQ(t->kickPowers[0], 1681);
    EXPECT_EQ(t->kickPowers[2], 2);
    EXPECT_EQ(t->bounceHeights[0], 97);
    EXPECT_EQ(t->bounceHeights[2], 3);
    EXPECT_EQ(t->kickHeights[0], 33);
    EXPECT_EQ(t->kickHeights[1], 4);
    EXPECT_EQ(t->farthestLevel, 24);
    EXPECT_EQ(t->nearestLevel, 99);
    EXPECT_EQ(t->tackleGruntChance, 91);
    EXPECT_EQ(t->kickGruntChance, 68);
    EXPECT_EQ(t->goalKickGruntChance, 81);
    EXPECT_EQ(t->effectLevels[0], 71);
    EXPECT_EQ(t->effectLevels[54], 51);
    EXPECT_EQ(t->effectsMaster, 97);

    for (const size_t size : {kAudioTuningBytes - 1, kAudioTuningBytes + 1, size_t{0}}) {
        SCOPED_TRACE(size);
        file.assign(size, 0);
        EXPECT_FALSE(readAudioTuning(file).has_value());
    }
}

// A game folder with the built data, where one file of ours takes the place of the tuning file.
class TuningFolder {
public:
    explicit TuningFolder(const Bytes* tuning) {
        const fs::path data = gameFolder() / "data";
        linkAllBut(data, "data", "cmn");
        if (fs::exists(data / "cmn")) {
            linkAllBut(data / "cmn", "data/cmn", "aiaud");
        }
        fs::create_directories("data/cmn/aiaud");
        if (tuning != nullptr) {
            writeFileBytes("data/cmn/aiaud/audsfx.w", *tuning);
        }
    }

private:
    static void linkAllBut(const fs::path& from, const fs::path& to, const char* except) {
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from)) {
            if (entry.path().filename() == except) {
                continue;
            }
            if (entry.is_directory()) {
                fs::create_directory_symlink(entry.path(), to / entry.path().filename());
            } else {
                fs::create_symlink(entry.path(), to / entry.path().filename());
            }
        }
    }

    ScratchFolder scratch_;
};

class MatchSound : public testing::Test, protected StartedSound {
protected:
    void startAudio() {
        PATH_init();
        matchsettings = {};
        SNDrestore();  // the game starts the engine in its own way
        AUD_setsndsyssize(kSoundMemory);
        ASSERT_TRUE(AUD_init(200'000'000));
    }
    void TearDown() override {
        AUD_unhookmatch();
        AUD_exit();
        audiotuning = {};
    }
};

// The sound hooks follow what is loaded; speech that is not open binds no speech hook; the match's end unbinds all.
TEST_F(MatchSound, TheHooksFollowWhatIsLoaded) {
    TuningFolder folder(nullptr);
    startAudio();
    // The start of the sound loads the effect banks already (the menus' sounds are in them): take them away first.
    ASSERT_TRUE(SFX_loaded());
    SFX_freebanks();
    AUD_hookmatch();
    EXPECT_EQ(boundNow(), kNoneBound) << "nothing loaded";
    AUD_unhookmatch();

    SFX_loadbanks();
    AUD_hookmatch();
    Bound effectsOnly{};
    effectsOnly.effect = true;
    EXPECT_EQ(boundNow(), effectsOnly);
    AUD_unhookmatch();

    CRWD_load();
    AUD_hookmatch();
    Bound withCrowd = effectsOnly;
    withCrowd.crowdStart = withCrowd.crowdReact = withCrowd.crowdLevel = withCrowd.crowdSong = true;
    EXPECT_EQ(boundNow(), withCrowd);

    AUD_unhookmatch();
    EXPECT_EQ(boundNow(), kNoneBound);
    CRWD_free();
    SFX_freebanks();
}

// Open speech binds the name, variant count, phrase and introduction hooks and the duck; a speech folder without its
// index leaves speech closed and the voice unbound.
TEST_F(MatchSound, SpeechIsBoundOnlyWhenItOpened) {
    TuningFolder folder(nullptr);
    startAudio();
    SPEECH_open();
    ASSERT_TRUE(SPEECH_isopen());
    AUD_hookmatch();
    const Bound b = boundNow();
    EXPECT_TRUE(b.sayName && b.variantCount && b.say && b.introduce && b.duck) << b;
    AUD_unhookmatch();
    SPEECH_close();

    SPEECH_setprefix("nowhere/");
    SPEECH_open();
    EXPECT_FALSE(SPEECH_isopen());
    AUD_hookmatch();
    const Bound closed = boundNow();
    EXPECT_FALSE(closed.sayName || closed.variantCount || closed.say || closed.introduce || closed.duck) << closed;
    SPEECH_close();
    SPEECH_setprefix("");
}

// The tuning file replaces the built-in numbers at the match's start; a damaged one (of another size) leaves them.
TEST_F(MatchSound, ADamagedTuningFileLeavesTheBuiltInNumbers) {
    Bytes good(kAudioTuningBytes, 0);
    good[192] = 70;  // crowd start level
    good[472] = 91;  // effects master
    {
        TuningFolder folder(&good);
        startAudio();
        AUD_hookmatch();
        AUDIOCMN_init();
        EXPECT_EQ(audiotuning.crowdStartLevel, 70);
        EXPECT_EQ(audiotuning.effectsMaster, 91);
        AUDIOCMN_release();
        AUD_unhookmatch();
        AUD_exit();
    }
    audiotuning = {};
    Bytes damaged(kAudioTuningBytes - 2, 0);
    damaged[192] = 70;
    TuningFolder folder(&damaged);
    startAudio();
    AUD_hookmatch();
    AUDIOCMN_init();
    EXPECT_EQ(audiotuning.crowdStartLevel, 55);
    EXPECT_EQ(audiotuning.effectsMaster, 98);
    AUDIOCMN_release();
}

}  // namespace
