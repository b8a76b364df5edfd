// When a phrase may be said, which of several is chosen, the phrases held over a period's end, and the log of touches.

#include <gmock/gmock.h>

#include <set>

#include "tests/game/audio/commentary/listening.h"

namespace {

// Phrases that no edition moves: one said only when quiet, two said in turn, and the limits on saying them again.
constexpr auto kQuietLine = static_cast<Phrase>(1003);
constexpr auto kQueuedLine = static_cast<Phrase>(1075);
constexpr auto kOncePerMatch = static_cast<Phrase>(1097);
constexpr auto kEveryFiveSeconds = static_cast<Phrase>(1092);
constexpr int32_t kFirstPlainLine = 1018;  // of 54 said in turn, at any time

class PhrasePlayer : public CommentaryMatch {
protected:
    PhrasePlayer() { listenToOpenPlay(); }

    static bool saysNow(Phrase phrase) {
        heard.phrases.clear();
        PHRASE_play(phrase);
        return !heard.phrases.empty();
    }
};

// A line that waits for quiet is said a second and a half after a name and a second after another line, not a tick
// sooner; a line in turn needs no wait.
TEST_F(PhrasePlayer, WaitsForQuietAfterANameAndALine) {
    const struct {
        const char* name;
        bool afterName;
        uint32_t ticks;
        bool said;
    } rows[] = {{"just after a name", true, 89, false},
                {"after a name", true, 90, true},
                {"just after a line", false, 59, false},
                {"after a line", false, 60, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        if (row.afterName) {
            noteNameSaid();
        } else {
            ASSERT_TRUE(saysNow(kQueuedLine));
        }
        matchclock.ticks += row.ticks;
        EXPECT_EQ(saysNow(kQuietLine), row.said);
    }
    listenToOpenPlay();
    noteNameSaid();
    EXPECT_TRUE(saysNow(kQueuedLine));
}

// A line of repeat class 2 is said again after five seconds, and one of class 14 once in a match.
TEST_F(PhrasePlayer, SaysALineAgainOnlyAfterItsInterval) {
    ASSERT_TRUE(saysNow(kEveryFiveSeconds));
    matchclock.ticks += 299;
    EXPECT_FALSE(saysNow(kEveryFiveSeconds));
    matchclock.ticks += 1;
    EXPECT_TRUE(saysNow(kEveryFiveSeconds));
    matchclock.ticks += 100;
    ASSERT_TRUE(saysNow(kOncePerMatch));
    matchclock.ticks += 100'000;
    EXPECT_FALSE(saysNow(kOncePerMatch));
}

// Of the lines offered, one of those said least is chosen, each as often; a twenty-first offer is dropped.
TEST_F(PhrasePlayer, ChoosesAmongTheLeastSaidOfTwentyOffers) {
    const auto line = [](int32_t number) { return static_cast<Phrase>(kFirstPlainLine + number); };
    std::set<int32_t> chosen;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        listenToOpenPlay();
        ASSERT_TRUE(saysNow(line(2)));
        ASSERT_TRUE(saysNow(line(2)));
        srnd(seed * 2654435761u);
        heard.phrases.clear();
        PhraseOffers offers;
        for (const int32_t number : {0, 1, 2}) offers.PHRASE_request(line(number));
        offers.PHRASE_playbest();
        ASSERT_EQ(heard.phrases.size(), 1u);
        chosen.insert(heard.phrases[0]);
    }
    EXPECT_EQ(chosen, (std::set<int32_t>{kFirstPlainLine, kFirstPlainLine + 1}));

    std::set<int32_t> ofTwentyOne;
    for (uint32_t seed = 0; seed < 100; ++seed) {
        listenToOpenPlay();
        srnd(seed * 2654435761u);
        PhraseOffers offers;
        for (int32_t number = 0; number < 21; ++number) offers.PHRASE_request(line(number));
        offers.PHRASE_playbest();
        ofTwentyOne.insert(heard.phrases.begin(), heard.phrases.end());
    }
    EXPECT_EQ(ofTwentyOne.count(kFirstPlainLine + 20), 0u);
    EXPECT_GT(ofTwentyOne.size(), 15u);
}

// Each phrase walks one shuffled order of the variants from a start of its own, passing over those it lacks: so it says
// every one of its recordings once before any twice.
TEST_F(PhrasePlayer, WalksItsRecordingsInTurn) {
    static std::vector<int32_t> variants;
    AudioHooks hooks = listeningHooks(true);
    hooks.speech.variantCount = [](int32_t phrase) { return phrase == kFirstPlainLine ? 1 : 3; };
    hooks.speech.say = [](const Utterance& utterance) {
        variants.push_back(utterance.variant);
        return true;
    };
    for (uint32_t seed = 0; seed < 6; ++seed) {
        SCOPED_TRACE(seed);
        installAudioHooks(hooks);
        PHRASE_maxvariants();
        srnd(seed * 2654435761u);
        COMMENT_startmatch();
        variants.clear();
        for (int32_t time = 0; time < 6; ++time) {
            PHRASE_play(static_cast<Phrase>(kFirstPlainLine + 1));
            PHRASE_play(static_cast<Phrase>(kFirstPlainLine));
        }
        std::vector<int32_t> three, one;
        for (size_t i = 0; i < variants.size(); ++i) (i % 2 == 0 ? three : one).push_back(variants[i]);
        EXPECT_EQ(one, std::vector<int32_t>(6, 0));
        ASSERT_EQ(three.size(), 6u);
        EXPECT_EQ(std::set<int32_t>(three.begin(), three.begin() + 3), (std::set<int32_t>{0, 1, 2}));
        EXPECT_EQ(std::vector<int32_t>(three.begin(), three.begin() + 3),
                  std::vector<int32_t>(three.begin() + 3, three.end()));
    }
}

// While phrases are held, the first two wait and the third is dropped; on release they are said in their order.
TEST_F(PhrasePlayer, HoldsTwoPhrasesUntilReleased) {
    holdPhrases(true);
    for (const int32_t number : {0, 1, 2}) PHRASE_play(static_cast<Phrase>(kFirstPlainLine + number));
    EXPECT_TRUE(heard.phrases.empty());
    PHRASE_playheld();
    EXPECT_EQ(heard.phrases, (std::vector<int32_t>{kFirstPlainLine, kFirstPlainLine + 1}));
    forgetHeldPhrases();
}

// The log keeps the last five players to touch the ball, the latest first; an interception stays on its touch.
TEST_F(PhrasePlayer, LogsTheLastFiveTouches) {
    TOUCHLOG_reset();
    for (int32_t number = 1; number <= 6; ++number) TOUCHLOG_record(player(0, number), TouchKind::Possession);
    for (size_t back = 1; back <= 5; ++back) {
        SCOPED_TRACE(back);
        EXPECT_TRUE(TOUCHLOG_was(back, &player(0, 7 - static_cast<int>(back)), {TouchKind::Possession}));
    }
    EXPECT_FALSE(TOUCHLOG_was(6, nullptr, {TouchKind::Possession}));
    EXPECT_FALSE(TOUCHLOG_was(0, nullptr, {TouchKind::Possession}));
    EXPECT_FALSE(TOUCHLOG_was(1, &player(0, 5), {TouchKind::Possession}));

    TOUCHLOG_record(player(1, 3), TouchKind::Interception);
    TOUCHLOG_record(player(1, 3), TouchKind::Run);
    EXPECT_TRUE(TOUCHLOG_was(1, &player(1, 3), {TouchKind::Interception}));
    TOUCHLOG_record(player(1, 4), TouchKind::Header);
    TOUCHLOG_record(player(1, 4), TouchKind::Run);
    EXPECT_TRUE(TOUCHLOG_was(1, nullptr, {TouchKind::Run}));
    EXPECT_TRUE(TOUCHLOG_was(2, &player(1, 3), {TouchKind::Interception}));
}

}  // namespace
