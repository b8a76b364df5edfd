// When a phrase may be said, which of several offered is chosen, which recording of it is heard, which edition's
// number reaches the speech player, and what the touch log remembers.

#include <gmock/gmock.h>

#include <set>
#include <vector>

#include "game/audio/audio.h"
#include "lib/cmn/core/random.h"
#include "tests/game/audio/commentary/listening.h"

namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

// Lines the speech player accepted, in order. It stands outside the fixture because the hook that
// fills it captures nothing; listen() empties it.
std::vector<Utterance> spoken;
int32_t refuseNext = 0;  // the speech player fails this many lines

class Phrases : public CommentaryMatch {
protected:
    // The plain edition: language 0 with neither set of other recordings. Tests that need another
    // edition change these before calling listen().
    Phrases() {
        matchsettings.commentaryVariants = {false, false};
        commentarylanguage = 0;
    }
    // The language is a global that outlives the test, so it is put back for whatever runs next.
    ~Phrases() override { commentarylanguage = 0; }

    // Every phrase but 0 has recordings: `recordings` of them, or one for phrase 17 when `recordings` is 3.
    void listen(int32_t recordings = kRecordings) {
        // This comes first, because the hooks installed further down must replace the ones it
        // leaves in place.
        listenToOpenPlay();
        AudioHooks hooks = listeningHooks(true);
        hooks.speech.say = [](const Utterance& utterance) {
            // A refusal is counted down and leaves nothing in `spoken`, so a test can make the
            // next line fail and let later ones through.
            if (refuseNext > 0) {
                --refuseNext;
                return false;
            }
            spoken.push_back(utterance);
            return true;
        };
        // The counts are replaced for 3 alone; another value keeps those of listeningHooks. Phrase
        // 17 with its single recording then stands beside phrases that have three.
        if (recordings == 3) {
            hooks.speech.variantCount = [](int32_t phrase) { return phrase == 0 ? 0 : phrase == 17 ? 1 : 3; };
        }
        installAudioHooks(hooks);
        PHRASE_maxvariants();
        COMMENT_startmatch();
        // Moves the clock well past anything said during setup, so that a line which waits for
        // quiet can be said at once.
        matchclock.ticks += kLongAfterTheLastLine;
        // Done last, so that nothing said while starting the match is counted by a test.
        spoken.clear();
        refuseNext = 0;
    }

    static std::vector<int32_t> heardPhrases() {
        std::vector<int32_t> phrases;
        for (const Utterance& utterance : spoken) phrases.push_back(utterance.phrase);
        return phrases;
    }
    static Phrase id(int32_t number) { return static_cast<Phrase>(number); }
};

// A phrase said, then asked again after `gap` ticks.
TEST_F(Phrases, RepeatIntervalAndQuietGapsDecideASecondSaying) {
    const struct {
        const char* name;
        int32_t phrase;
        uint32_t gap;
        // Lines heard in total over both attempts: 1 means the second was refused, 2 that it was
        // said.
        size_t heard;
    } rows[] = {
        {"every 5 s: 299 ticks is too soon", 345, 299, 1},
        {"every 5 s: 300 ticks is enough", 345, 300, 2},
        {"every 10 s: 599 ticks is too soon", 344, 599, 1},
        {"every 10 s: 600 ticks is enough", 344, 600, 2},
        {"every 2 s: 119 ticks is too soon", 891, 119, 1},
        {"every 2 s: 120 ticks is enough", 891, 120, 2},
        {"quiet line without interval: 59 ticks after a line is too soon", 1003, 59, 1},
        {"quiet line without interval: 60 ticks after a line is enough", 1003, 60, 2},
        {"queued line without interval: at once again", 1075, 0, 2},
        {"once a match: never again", 463, 100'000, 1},
        {"interrupting line once a match", 426, 100'000, 1},
    };
    for (const auto& row : rows) {
        // Starts a new match for each row, since several phrases appear twice and their first
        // saying must not be refused.
        listen();
        PHRASE_play(id(row.phrase));
        matchclock.ticks += row.gap;
        PHRASE_play(id(row.phrase));
        EXPECT_EQ(spoken.size(), row.heard) << row.name;
    }
}

// The interval counts from the attempt even when the speech player could not take the line.
TEST_F(Phrases, LineThatCouldNotBeQueuedStillCountsAsSaid) {
    listen();
    // The first attempt fails and uses up the refusal. The silence at 299 ticks therefore comes
    // from the interval, which began with the failed attempt; at 300 the line is said.
    refuseNext = 1;
    PHRASE_play(id(345));
    matchclock.ticks += 299;
    PHRASE_play(id(345));
    EXPECT_THAT(spoken, IsEmpty());
    matchclock.ticks += 1;
    PHRASE_play(id(345));
    EXPECT_THAT(heardPhrases(), ElementsAreArray({345}));
}

// One draw of rnd % 100 for every line tested, whatever its chance.
TEST_F(Phrases, ChanceIsOneDrawAgainstThePhrasesPercent) {
    const struct {
        int32_t phrase;
        uint32_t chance;
    } rows[] = {{13, 50}, {63, 60}, {480, 70}, {1075, 100}};
    for (const auto& [phrase, chance] : rows) {
        std::set<size_t> outcomes;
        for (uint32_t seed = 1; seed <= 16; ++seed) {
            // Comes before the seed is set, so that draws made during setup cannot shift the
            // sequence under test.
            listen();
            srnd(seed * 2654435761u);
            // Both numbers are read ahead and the seed is set again. A draw of 55 leaves phrase 13
            // unsaid at 50 percent but lets phrase 63 through at 60, and in both cases the next
            // number must be `after`.
            const uint32_t draw = rnd();
            const uint32_t after = rnd();
            srnd(seed * 2654435761u);
            PHRASE_play(id(phrase));
            EXPECT_EQ(spoken.size(), draw % 100 < chance ? 1u : 0u) << phrase << " seed " << seed;
            EXPECT_EQ(rnd(), after) << "draws made for " << phrase;
            outcomes.insert(spoken.size());
        }
        // Below 100 percent the sixteen seeds must produce both outcomes, or one side of the
        // comparison would have gone untested.
        if (chance < 100) {
            EXPECT_EQ(outcomes.size(), 2u) << phrase;
        }
    }
}

// The least said are chosen among, by one draw over their number, in the order they were offered.
TEST_F(Phrases, BestOfferIsOneOfTheLeastSaid) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        listen();
        PHRASE_play(id(1011));
        matchclock.ticks += 100;
        PHRASE_play(id(1011));
        // Phrase 1003 waits for 60 quiet ticks after a line and would be refused when offered
        // without this pause.
        matchclock.ticks += 100;
        spoken.clear();
        srnd(seed * 2654435761u);
        rnd();
        rnd();
        rnd();  // one chance draw for each offer
        // The fourth draw makes the choice, after one for each of the three requests. It counts
        // through the least said alone: 1011 has been said twice and is passed over, so 0 means
        // 1003, although that was the second offer.
        const uint32_t choice = rnd() % 2;
        srnd(seed * 2654435761u);
        PhraseOffers offers;
        offers.PHRASE_request(id(1011));
        // Both candidates carry the same follow-up, so two lines are expected whichever is chosen.
        offers.PHRASE_request(id(1003), id(1075));
        offers.PHRASE_request(id(1008), id(1075));
        offers.PHRASE_playbest();
        EXPECT_THAT(heardPhrases(), ElementsAreArray({choice == 0 ? 1003 : 1008, 1075})) << seed;
    }
}

TEST_F(Phrases, TwentyOffersAtMost) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        listen();
        srnd(seed * 2654435761u);
        // Skips one chance draw for each of the twenty offers that are listed. The choice is then
        // the twenty-first draw, so the test also shows that the dropped offer takes no draw; if
        // it took one, the choice would move to the next number.
        for (int offer = 0; offer < 20; ++offer) rnd();
        // Gives 17 to 36; 37 is the offer that finds the list full.
        const int32_t chosen = 17 + static_cast<int32_t>(rnd() % 20);
        srnd(seed * 2654435761u);
        PhraseOffers offers;
        for (int32_t phrase = 17; phrase <= 37; ++phrase) offers.PHRASE_request(id(phrase));  // 21 offers
        offers.PHRASE_playbest();
        EXPECT_THAT(heardPhrases(), ElementsAreArray({chosen})) << seed;
    }
}

// Each phrase walks one shuffled order of recordings from its own place, skipping those it does not have.
TEST_F(Phrases, RecordingsTakeTurns) {
    listen(3);
    PHRASE_seedvariants();
    // The two phrases alternate, so the turns of 1075 would come out wrong if both shared one
    // place in the order.
    for (int say = 0; say < 6; ++say) {
        PHRASE_play(id(1075));
        PHRASE_play(id(17));
    }
    std::vector<int32_t> threeRecordings;
    for (const Utterance& utterance : spoken) {
        if (utterance.phrase == 17) {
            EXPECT_EQ(utterance.variant, 0) << "a phrase with one recording";
        } else {
            threeRecordings.push_back(utterance.variant);
        }
    }
    // Must hold before the iterators below step three places in.
    ASSERT_EQ(threeRecordings.size(), 6u);
    EXPECT_EQ(std::set<int32_t>(threeRecordings.begin(), threeRecordings.begin() + 3), (std::set<int32_t>{0, 1, 2}));
    // The second round repeats the order of the first, as in 2, 0, 1, 2, 0, 1. Which order it is
    // depends on the shuffle and is not tested.
    for (size_t say = 3; say < 6; ++say) EXPECT_EQ(threeRecordings[say], threeRecordings[say - 3]) << say;
}

TEST_F(Phrases, LineHasItsPlayModeAndConcernsItsPlayer) {
    listen();
    const MatchPlayer& striker = player(1, 9);
    // Passing a player gives the line that player's side. Without one, as for 426 below, both side
    // and name are -1.
    PHRASE_play(id(1075), &striker);
    PHRASE_play(id(426));
    // Phrase 1003 is a quiet line, and 60 ticks must pass after the interrupting one before it is
    // said.
    matchclock.ticks += 100;
    PHRASE_play(id(1003));
    ASSERT_EQ(spoken.size(), 3u);
    EXPECT_EQ(spoken[0].mode, SpeechMode::Queued);
    EXPECT_EQ(spoken[0].side, 1);
    EXPECT_EQ(spoken[1].mode, SpeechMode::Interrupting);
    EXPECT_EQ(spoken[1].side, -1);
    EXPECT_EQ(spoken[1].nameId, -1);
    EXPECT_EQ(spoken[2].mode, SpeechMode::WhenQuiet);
}

// The number that reaches the speech player, by the edition: its language, its other welcomes (A) and remarks (B).
TEST_F(Phrases, EditionChoosesTheRecordingNumber) {
    // The rows test the edges of each run of numbers and the first number beyond. With other
    // remarks, 5 to 67 move up by 70 and 68 stays; 285 to 343 move down by 59. With other
    // welcomes, 625 to 723 move down by 99. Shifts add up: 629 goes up 1 as custom welcome and
    // down 99, giving 531, and 524 goes up 1 and down 2, giving 523. In language 2 the remarks do
    // not move.
    const struct {
        const char* name;
        uint32_t language;
        bool welcomes;
        bool remarks;
        int32_t asked;
        int32_t heard;
    } rows[] = {
        {"plain edition", 0, false, false, 629, 629},
        {"another language: the other custom welcome", 2, false, false, 629, 630},
        {"another language keeps remarks as they are", 2, false, true, 5, 5},
        {"other remarks: first run", 0, false, true, 5, 75},
        {"other remarks: last of the first run", 0, false, true, 67, 137},
        {"other remarks: after the first run", 0, false, true, 68, 68},
        {"other remarks: derby remark", 0, false, true, 285, 226},
        {"other remarks: last of the second run", 0, false, true, 343, 284},
        {"other remarks: after the second run", 0, false, true, 344, 344},
        {"other remarks: half-time remark", 0, false, true, 204, 182},
        {"other remarks: final remark", 0, false, true, 181, 159},
        {"other remarks: the hand-over", 0, false, true, 524, 525},
        {"other remarks: half-time score", 0, false, true, 408, 386},
        {"other remarks: opening line", 0, false, true, 833, 763},
        {"other remarks: last opening line", 0, false, true, 890, 820},
        {"other remarks: after the opening lines", 0, false, true, 891, 891},
        {"other welcomes: first competition line", 0, true, false, 625, 526},
        {"other welcomes: last of the run", 0, true, false, 723, 624},
        {"other welcomes: custom welcome moves twice", 0, true, false, 629, 531},
        {"other welcomes: the hand-over", 0, true, false, 524, 522},
        {"other welcomes: final's result", 0, true, false, 518, 514},
        {"other welcomes: last final's result", 0, true, false, 521, 517},
        {"other welcomes: before the final's results", 0, true, false, 517, 517},
        {"other welcomes: past the run", 0, true, false, 724, 724},
        {"both: the hand-over moves twice", 0, true, true, 524, 523},
    };
    for (const auto& row : rows) {
        commentarylanguage = row.language;
        matchsettings.commentaryVariants = {row.welcomes, row.remarks};
        // Called after the edition is set, so the match starts with the row's own settings.
        listen();
        PHRASE_play(id(row.asked));
        EXPECT_THAT(heardPhrases(), ElementsAreArray({row.heard})) << row.name;
    }
}

class TouchLog : public CommentaryMatch {
protected:
    TouchLog() {
        listenToOpenPlay();
        TOUCHLOG_reset();
    }
};

TEST_F(TouchLog, NewTouchClearsTheShotsFlags) {
    const struct {
        const char* name;
        // Number 0 is the goalkeeper.
        int number;
        bool inFlight;  // still set after the touch
        bool keeperTouched;
    } rows[] = {{"an outfield player's touch", 6, false, false}, {"the keeper's touch", 0, true, true}};
    for (const auto& row : rows) {
        // The log is emptied before the flags are set, so what is cleared below is the work of the
        // new touch. An empty log also means that the touch cannot count as one by the player
        // already at its head.
        TOUCHLOG_reset();
        commentary.woodwork = Woodwork::Post;
        commentary.shotInFlight = true;
        commentary.keeperTouched = true;
        commentary.blocked = true;
        commentary.crowdExcited = true;
        TOUCHLOG_newtouch(player(1, row.number));
        EXPECT_EQ(commentary.woodwork, Woodwork::None) << row.name;
        EXPECT_FALSE(commentary.blocked) << row.name;
        EXPECT_EQ(commentary.shotInFlight, row.inFlight) << row.name;
        EXPECT_EQ(commentary.keeperTouched, row.keeperTouched) << row.name;
        // The crowd's excitement goes with the shot: it lasts through the keeper's touch and ends
        // with an outfield player's.
        EXPECT_EQ(commentary.crowdExcited, row.inFlight) << row.name;
    }
}

TEST_F(TouchLog, PlainTouchOfTheSamePlayerClearsTheShotsFlags) {
    const MatchPlayer& keeper = player(1, 0);
    // Puts the keeper at the head of the log, so the second record is a touch by the same player.
    // The flags are set between the two calls to show what that second one clears.
    TOUCHLOG_record(keeper, TouchKind::GoalKick);
    commentary.woodwork = Woodwork::Bar;
    commentary.shotInFlight = true;
    commentary.keeperTouched = true;
    commentary.blocked = true;
    TOUCHLOG_record(keeper, TouchKind::Possession);
    EXPECT_EQ(commentary.woodwork, Woodwork::None);
    // Unlike TOUCHLOG_newtouch, which leaves the shot in flight when the keeper touches it, a
    // recorded possession ends it for the keeper too.
    EXPECT_FALSE(commentary.shotInFlight);
    EXPECT_FALSE(commentary.keeperTouched);
    EXPECT_FALSE(commentary.blocked);
}

}  // namespace
