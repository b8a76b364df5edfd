// The speech player with the built speech files: a damaged index leaves speech closed, and a phrase is queued piece by
// piece by its kind, so that a phrase whose team or player name is missing queues nothing at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "game/audio/audio.h"
#include "game/audio/players.h"
#include "game/audio/speech_files.h"
#include "game/data/match_setup.h"
#include "game/shell/files/paths.h"
#include "lib/cmn/core/byte_writer.h"
#include "tests/support/folders.h"
#include "tests/support/sound/started_sound.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kSoundMemory = 0x280000;
constexpr int32_t kUnknownName = 0x7FFF0000;

class SpeechKinds : public testing::Test, protected StartedSound {
protected:
    void SetUp() override {
        folder_.linkGameData();
        PATH_init();
        matchsettings = {};
        SNDrestore();  // the game starts the engine in its own way
        AUD_setsndsyssize(kSoundMemory);
        ASSERT_TRUE(AUD_init(200'000'000));
        index_ = readFileBytes(gameFolder() / "data/audio/speech/speech.inf");
        ASSERT_FALSE(index_.empty());
    }
    void TearDown() override {
        SPEECH_close();
        SPEECH_setprefix("");
        AUD_exit();
    }

    // A speech folder of the built files, with this index in place of the built one.
    static void speechFolderWith(const Bytes& index) {
        fs::create_directories("myspeech");
        for (const auto& entry : fs::directory_iterator(gameFolder() / "data/audio/speech")) {
            if (entry.path().filename() != "speech.inf") {
                fs::create_symlink(entry.path(), fs::path("myspeech") / entry.path().filename());
            }
        }
        writeFileBytes("myspeech/speech.inf", index);
        SPEECH_setprefix("myspeech/");
    }

    struct PhraseVariant {
        int32_t phrase = 0;
        int32_t variant = 0;
    };
    // The first recording of this kind.
    std::optional<PhraseVariant> phraseOfKind(SpeechKind kind) const {
        const auto phrases = readSpeechIndex(index_);
        if (!phrases) {
            return std::nullopt;
        }
        for (size_t p = 1; p < phrases->size(); ++p) {
            for (size_t v = 0; v < (*phrases)[p].size(); ++v) {
                if ((*phrases)[p][v].kind == kind) {
                    return PhraseVariant{static_cast<int32_t>(p), static_cast<int32_t>(v)};
                }
            }
        }
        return std::nullopt;
    }

    // An index of six phrases, 1..6 (or 0..5 from `first` 0), whose one recording each is of kind 0..5 and streams the
    // first recording of the built speech.
    Bytes indexOfEveryKind(uint16_t first = 1) const {
        const auto phrases = readSpeechIndex(index_);
        const std::vector<uint32_t> starts = phrases ? recordingStarts(*phrases) : std::vector<uint32_t>{};
        const uint32_t recording = starts.empty() ? 0 : starts.front();
        constexpr uint16_t kPhraseEntries = 1101;
        constexpr uint16_t kElements = 6;
        ByteWriter out;
        for (size_t i = 0; i < 16; ++i) {
            out.u8(0);
        }
        out.u32(static_cast<uint32_t>(index_[16]) | static_cast<uint32_t>(index_[17]) << 8 |
                static_cast<uint32_t>(index_[18]) << 16 | static_cast<uint32_t>(index_[19]) << 24);
        out.u16(kPhraseEntries);
        out.u16(kElements);
        for (uint16_t e = 0; e < kElements; ++e) {
            out.u32(recording);
        }
        for (uint16_t p = 0; p < kPhraseEntries; ++p) {
            out.u16(p < first ? 0 : std::min<uint16_t>(p - first, kElements));
        }
        for (uint8_t kind = 0; kind < kElements; ++kind) {
            out.u8(kind);
        }
        return {out.written().begin(), out.written().end()};
    }
    static int32_t phraseOf(SpeechKind kind) { return static_cast<int32_t>(kind) + 1; }

    Bytes index_;

private:
    ScratchFolder folder_;
};

TEST_F(SpeechKinds, ADamagedIndexLeavesSpeechClosed) {
    const auto withPhraseCount = [&](uint16_t count) {
        Bytes b = index_;
        b[20] = static_cast<uint8_t>(count);
        b[21] = static_cast<uint8_t>(count >> 8);
        return b;
    };
    const struct {
        const char* name;
        Bytes index;
        bool opens;
    } cases[] = {
        {"the built index", index_, true},
        {"cut short inside its header", Bytes(index_.begin(), index_.begin() + 20), false},
        {"cut short inside its tables", Bytes(index_.begin(), index_.end() - 1), false},
        {"one phrase entry too few", withPhraseCount(1100), false},
        {"empty", Bytes{}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPEECH_close();
        fs::remove_all("myspeech");
        speechFolderWith(c.index);
        SPEECH_open();
        EXPECT_EQ(SPEECH_isopen(), c.opens);
    }
}

// Each piece of a phrase takes an element; a name that is not there withdraws the whole phrase.
TEST_F(SpeechKinds, APhraseIsQueuedWholeOrNotAtAll) {
    speechFolderWith(indexOfEveryKind());
    SPEECH_open();
    ASSERT_TRUE(SPEECH_isopen());
    const struct {
        const char* name;
        SpeechKind kind;
        int32_t nameId;
        int32_t side;
        bool queued;
    } cases[] = {
        {"a plain phrase", SpeechKind::Plain, -1, -1, true},
        {"a player's name first, of nobody known", SpeechKind::PlayerFirst, kUnknownName, 0, false},
        {"a player's name after, of nobody known", SpeechKind::PlayerLast, kUnknownName, 0, false},
        {"a team after, with no team loaded", SpeechKind::TeamLast, -1, 0, false},
        {"a team first, with no team loaded", SpeechKind::TeamFirst, -1, 1, false},
        {"both teams after, with none loaded", SpeechKind::BothTeamsLast, -1, 0, false},
        {"a team first of no side", SpeechKind::TeamFirst, -1, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SPEECH_stop();
        Utterance u;
        u.phrase = phraseOf(c.kind);
        u.variant = 0;
        u.mode = SpeechMode::Queued;
        u.nameId = c.nameId;
        u.side = c.side;
        EXPECT_EQ(SPEECH_playevent(u), c.queued);
        SPEECH_pump();
        EXPECT_EQ(SPEECH_pending(), c.queued ? 1 : 0);
    }
}

// Phrase numbers count from 0: the first phrase and the last before the sixth empty one have their recording.
TEST_F(SpeechKinds, TheFirstPhraseHasItsRecordingsToo) {
    speechFolderWith(indexOfEveryKind(0));
    SPEECH_open();
    ASSERT_TRUE(SPEECH_isopen());
    for (const auto& [phrase, count] : {std::pair{0, 1}, {5, 1}, {6, 0}, {-1, 0}}) {
        EXPECT_EQ(SPEECH_variantcount(phrase), count) << "phrase " << phrase;
    }
    Utterance u;
    u.phrase = 0;
    u.mode = SpeechMode::Queued;
    EXPECT_TRUE(SPEECH_playevent(u)) << "a plain phrase";
}

// A quiet-only phrase waits for silence; an interrupting one clears what is queued and goes ahead.
TEST_F(SpeechKinds, ThePlayModeDecidesWhetherAPhraseGoesAhead) {
    SPEECH_open();
    ASSERT_TRUE(SPEECH_isopen());
    const auto found = phraseOfKind(SpeechKind::Plain);
    ASSERT_TRUE(found.has_value());
    Utterance u;
    u.phrase = found->phrase;
    u.variant = found->variant;
    u.mode = SpeechMode::Queued;
    ASSERT_TRUE(SPEECH_playevent(u));
    u.mode = SpeechMode::WhenQuiet;
    EXPECT_FALSE(SPEECH_playevent(u)) << "something is pending";
    u.mode = SpeechMode::Interrupting;
    EXPECT_TRUE(SPEECH_playevent(u));
    SPEECH_pump();
    EXPECT_EQ(SPEECH_pending(), 1) << "the interrupting phrase alone";
}

}  // namespace
