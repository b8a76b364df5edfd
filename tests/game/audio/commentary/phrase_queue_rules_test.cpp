// When the commentator may say a phrase again, which of several offered phrases is said, how held phrases wait for
// the end of a period, and what the touch log remembers: worked by hand from the phrase attributes and the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "game/audio/commentary/phrase_player.h"
#include "game/audio/commentary/state.h"
#include "game/match/host.h"
#include "lib/cmn/core/random.h"
#include "tests/game/audio/commentary/heard_triggers.h"

namespace {

Phrase phrase(int32_t id) {
    return static_cast<Phrase>(id);
}

class PhraseQueueRules : public TriggerTest {
protected:
    void SetUp() override { listen(); }

    // Counts how often a phrase stands in what has been captured since the capture was last
    // emptied.
    static size_t timesHeard(int32_t id) { return std::ranges::count(captured.phrases, id); }
    // Says it, then checks whether it was heard.
    static bool says(int32_t id) {
        // The count is compared before and after, so earlier captures need no clearing. The last
        // entry must also be this phrase: if another were said after it in the same call, the
        // answer would be false.
        const size_t before = captured.phrases.size();
        PHRASE_play(phrase(id));
        return captured.phrases.size() > before && captured.phrases.back() == id;
    }
};

// A phrase waits its repeat class's interval after it was said; class 14 is said once a match.
struct RepeatCase {
    const char* name;
    int32_t phrase;
    // Ticks let pass between the first saying and the second. At 60 ticks a second, 300 is five
    // seconds.
    uint32_t wait;
    bool saidAgain;
};
// Intervals come in pairs, one tick short and exactly on time, which pins the limit as inclusive:
// 412 is refused at 119 and said at 120. The class 0 row needs a phrase that does not wait for
// quiet either; 17 is one, as the gap cases show.
constexpr RepeatCase kRepeatCases[] = {
    {"class 1 a tick before 120", 412, 119, false},   {"class 1 at 120", 412, 120, true},
    {"class 2 a tick before 300", 410, 299, false},   {"class 2 at 300", 410, 300, true},
    {"class 3 a tick before 600", 4, 599, false},     {"class 3 at 600", 4, 600, true},
    {"class 6 a tick before 1800", 999, 1799, false}, {"class 6 at 1800", 999, 1800, true},
    {"class 14 never again", 1, 200'000, false},      {"class 0 at once", 17, 0, true},
};

TEST_F(PhraseQueueRules, PhraseWaitsItsRepeatInterval) {
    for (const auto& c : kRepeatCases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh start. The second row of a pair says the same phrase "for the
        // first time" again, which the interval left over from the row before would forbid.
        listen();
        ASSERT_TRUE(says(c.phrase)) << "first time";
        later(c.wait);
        EXPECT_EQ(says(c.phrase), c.saidAgain);
    }
}

// A phrase of play mode 0 waits 60 ticks after any phrase and 90 after a name; other modes do not.
struct GapCase {
    const char* name;
    // Chooses what the gap is measured from: a name if true, otherwise phrase 42.
    bool afterName;
    uint32_t wait;
    int32_t phrase;
    bool said;
};
constexpr GapCase kGapCases[] = {
    {"mode 0, 59 ticks after a phrase", false, 59, 6, false}, {"mode 0, 60 ticks after a phrase", false, 60, 6, true},
    {"mode 0, 89 ticks after a name", true, 89, 6, false},    {"mode 0, 90 ticks after a name", true, 90, 6, true},
    {"mode 1 at once after a phrase", false, 0, 17, true},    {"mode 2 at once after a name", true, 0, 41, true},
};

TEST_F(PhraseQueueRules, QuietPhrasesWaitForAGap) {
    for (const auto& c : kGapCases) {
        SCOPED_TRACE(c.name);
        listen();
        if (c.afterName) {
            noteNameSaid();
        } else {
            // Phrase 42 is none of the phrases tested, so a refusal below comes from the gap and
            // not from a repeat interval. It must be heard, or there would be no gap to measure.
            ASSERT_TRUE(says(42));
        }
        later(c.wait);
        EXPECT_EQ(says(c.phrase), c.said);
    }
}

TEST_F(PhraseQueueRules, PhraseWithoutRecordingIsNeverSaid) {
    // Gives recordings to 17 alone. That 17 is still said afterwards shows that the silence of 18
    // is not due to the setup.
    listen({17});
    EXPECT_FALSE(says(18));
    EXPECT_TRUE(says(17));
}

// One draw decides the chance, for every phrase that has recordings, even at 100 percent.
TEST_F(PhraseQueueRules, ChanceTakesOneDraw) {
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        listen();
        // The first two numbers of the seed are read in advance, then the seed is set again. If
        // playing a phrase takes exactly one draw, the following rnd() must return the second
        // number, whether the phrase was said or refused.
        srnd(seed);
        const uint32_t draw = rnd() % 100;
        const uint32_t next = rnd();
        srnd(seed);
        // The draw is 0 to 99, and a 50 percent phrase is said below 50: 49 says it, 50 does not.
        EXPECT_EQ(says(13), draw < 50) << "a 50 percent phrase";
        EXPECT_EQ(rnd(), next);
        srnd(seed);
        later();
        EXPECT_TRUE(says(17));
        EXPECT_EQ(rnd(), next) << "a 100 percent phrase draws once too";
    }
}

TEST_F(PhraseQueueRules, HeldPhrasesKeepTheFirstTwo) {
    holdPhrases(true);
    PHRASE_play(phrase(17));
    PHRASE_play(phrase(20));
    PHRASE_play(phrase(25));
    EXPECT_TRUE(captured.phrases.empty());
    // Releasing says the waiting phrases in the order they came and also ends the holding, which
    // is why 30 below is heard without another call.
    PHRASE_playheld();
    EXPECT_EQ(captured.phrases, (std::vector<int32_t>{17, 20}));
    PHRASE_play(phrase(30));
    EXPECT_EQ(captured.phrases.back(), 30) << "once released, phrases are said at once";
}

// The choice is among the requests said least often, with one draw over their number.
TEST_F(PhraseQueueRules, BestOfferIsAmongTheLeastSaid) {
    std::set<int32_t> chosen;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        listen();
        ASSERT_TRUE(says(19));
        ASSERT_TRUE(says(19));
        // Empties what the test has heard, not the player's own counts: 19 still stands at two
        // sayings, against none for 17 and 18.
        captured = {};
        srnd(seed * 2654435761u);
        PhraseOffers offers;
        // The phrase said twice is offered first, so a choice that merely took the first offer
        // would fail.
        offers.PHRASE_request(phrase(19));
        offers.PHRASE_request(phrase(17));
        offers.PHRASE_request(phrase(18));
        offers.PHRASE_playbest();
        ASSERT_EQ(captured.phrases.size(), 1u);
        chosen.insert(captured.phrases[0]);
    }
    // Equality asks for two things: 19 is chosen for none of the 40 seeds, and 17 and 18 each come
    // up at least once.
    EXPECT_EQ(chosen, (std::set<int32_t>{17, 18})) << "a phrase said twice is not chosen over two never said";
}

TEST_F(PhraseQueueRules, TwentyOffersFillTheList) {
    // Twenty phrases said once each, then offered; a twenty-first never said would be the only choice if listed.
    for (int32_t id = 17; id < 37; ++id) {
        ASSERT_TRUE(says(id));
    }
    captured = {};
    PhraseOffers offers;
    for (int32_t id = 17; id < 37; ++id) {
        offers.PHRASE_request(phrase(id));
    }
    offers.PHRASE_request(phrase(37));
    offers.PHRASE_playbest();
    ASSERT_EQ(captured.phrases.size(), 1u);
    EXPECT_NE(captured.phrases[0], 37) << "the twenty-first offer is dropped";

    // A new list of 17 to 35 makes nineteen offers, and 37 becomes the twentieth. It is the one
    // phrase in the list never said, so the result is certain without setting a seed.
    PhraseOffers fewer;
    for (int32_t id = 17; id < 36; ++id) {
        fewer.PHRASE_request(phrase(id));
    }
    fewer.PHRASE_request(phrase(37));
    captured = {};
    fewer.PHRASE_playbest();
    EXPECT_EQ(captured.phrases, (std::vector<int32_t>{37})) << "the twentieth is listed";
}

TEST_F(PhraseQueueRules, OfferSaysItsFollowUp) {
    PhraseOffers offers;
    // The second argument is said straight after the first when this offer is chosen.
    offers.PHRASE_request(phrase(17), phrase(20));
    offers.PHRASE_playbest();
    EXPECT_EQ(captured.phrases, (std::vector<int32_t>{17, 20}));
    EXPECT_FALSE(offers.empty()) << "playing does not empty the list";
}

TEST_F(PhraseQueueRules, RefusedOfferIsNotListed) {
    ASSERT_TRUE(says(1));  // once a match
    captured = {};
    PhraseOffers offers;
    // Whether a phrase may be said is tested when it is offered, so a refused one never enters the
    // list. Playing from an empty list is allowed and says nothing.
    offers.PHRASE_request(phrase(1));
    EXPECT_TRUE(offers.empty());
    offers.PHRASE_playbest();
    EXPECT_TRUE(captured.phrases.empty());
}

TEST_F(PhraseQueueRules, IntroductionIgnoresChanceAndInterval) {
    // Phrase 1 is said once a match by PHRASE_play, yet here it is queued twice in the same tick.
    ASSERT_TRUE(PHRASE_queueintro(phrase(1)));
    EXPECT_TRUE(PHRASE_queueintro(phrase(1))) << "no interval for introductions";
    EXPECT_EQ(timesHeard(1), 2u);
    listen({17});
    // A true result therefore does not prove that anything was heard.
    EXPECT_TRUE(PHRASE_queueintro(phrase(18))) << "without a recording it counts as queued";
    EXPECT_TRUE(captured.phrases.empty());
}

class TouchLogRules : public TriggerTest {
protected:
    void SetUp() override {
        listen();
        TOUCHLOG_reset();
    }
};

TEST_F(TouchLogRules, RemembersTheLastFiveTouchesLatestFirst) {
    const MatchPlayer* touched[6];
    for (int k = 0; k < 6; ++k) {
        touched[k] = &player(0, k + 1);
        TOUCHLOG_record(*touched[k], TouchKind::Possession);
    }
    for (size_t n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        // Touches are counted from 1, the latest: n = 1 expects touched[5], the sixth player
        // recorded, and n = 5 expects touched[1].
        EXPECT_TRUE(TOUCHLOG_was(n, touched[6 - n], {TouchKind::Possession}));
        EXPECT_FALSE(TOUCHLOG_was(n, touched[6 - n], {TouchKind::Run}));
    }
    EXPECT_FALSE(TOUCHLOG_was(5, touched[0], {TouchKind::Possession})) << "the sixth touch back is forgotten";
    // Positions outside 1 to 5 answer false, even when any player would do.
    EXPECT_FALSE(TOUCHLOG_was(0, nullptr, {TouchKind::Possession}));
    EXPECT_FALSE(TOUCHLOG_was(6, nullptr, {TouchKind::Possession}));
    EXPECT_TRUE(TOUCHLOG_was(3, nullptr, {TouchKind::Possession})) << "without a player, anybody's touch";
    EXPECT_FALSE(TOUCHLOG_was(1, touched[4], {TouchKind::Possession})) << "the latest is another player's";
    TOUCHLOG_record(player(1, 2), TouchKind::Header);
    EXPECT_TRUE(TOUCHLOG_was(1, nullptr, {TouchKind::Run, TouchKind::Header})) << "any of the kinds asked";
    EXPECT_TRUE(TOUCHLOG_was(2, touched[5], {TouchKind::Possession})) << "each touch moves the others back";
}

TEST_F(TouchLogRules, SamePlayerReplacesTheKindExceptAnInterception) {
    const MatchPlayer& a = player(0, 4);
    const MatchPlayer& b = player(1, 7);
    TOUCHLOG_record(a, TouchKind::Header);
    TOUCHLOG_record(a, TouchKind::Run);
    EXPECT_TRUE(TOUCHLOG_was(1, &a, {TouchKind::Run}));
    EXPECT_FALSE(TOUCHLOG_was(2, &a, {TouchKind::Header})) << "the same player keeps one record";
    TOUCHLOG_record(b, TouchKind::Interception);
    // An interception is not overwritten by the same player's later touch. The touch makes no
    // second record either, so the run of the other player is still found at 2.
    TOUCHLOG_record(b, TouchKind::Possession);
    EXPECT_TRUE(TOUCHLOG_was(1, &b, {TouchKind::Interception}));
    EXPECT_TRUE(TOUCHLOG_was(2, &a, {TouchKind::Run}));
}

TEST_F(TouchLogRules, NewTouchOpensAPlainRecordForAnotherPlayer) {
    const MatchPlayer& a = player(0, 4);
    const MatchPlayer& b = player(1, 7);
    TOUCHLOG_record(a, TouchKind::Header);
    TOUCHLOG_newtouch(a);
    EXPECT_TRUE(TOUCHLOG_was(1, &a, {TouchKind::Header})) << "the same player opens nothing";
    // A touch by somebody else opens a record of kind Possession and moves the header back to 2.
    TOUCHLOG_newtouch(b);
    EXPECT_TRUE(TOUCHLOG_was(1, &b, {TouchKind::Possession}));
    EXPECT_TRUE(TOUCHLOG_was(2, &a, {TouchKind::Header}));
}

}  // namespace
