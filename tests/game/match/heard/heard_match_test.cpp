// The commentary and the crowd follow a whole match, and the match plays as it would with nobody listening.
#include <cstdint>
#include <vector>

#include "game/audio/commentary/commentary.h"
#include "game/audio/commentary/hooks.h"
#include "game/audio/commentary/phrase_player.h"
#include "game/match/engine/random.h"
#include "tests/game/match/whole/seed_seven.h"
#include "tests/support/match/match_fixture.h"

namespace {

int linesSpoken = 0;

class HeardMatch : public MatchTest {
protected:
    // The generator's last value after each tick of both halves.
    std::vector<uint16_t> play(uint32_t seed) {
        COMMENT_startmatch();
        std::vector<uint16_t> draws;
        startMatch(seed);
        playHalf(draws);
        startmatchperiod(1);
        playHalf(draws);
        return draws;
    }

private:
    static void playHalf(std::vector<uint16_t>& draws) {
        while (!matchclock.matchflags.has(MatchFlag::Stopped)) {
            advance(1);
            draws.push_back(enginestate.randomlast);
        }
    }
};

// Everything the commentary asks for is heard, so that it follows its longest paths.
AudioHooks everythingHeard() {
    AudioHooks hooks;
    hooks.speech.sayName = [](int32_t, NameForm) { return true; };
    hooks.speech.variantCount = [](int32_t) { return 4; };
    hooks.speech.say = [](const Utterance&) { return ++linesSpoken > 0; };
    hooks.speech.introduce = [](const Utterance&) { return true; };
    return hooks;
}

TEST_F(HeardMatch, PlaysAsAMatchThatNobodyHears) {
    const std::vector<uint16_t> unheard = play(kSeedSeven);
    installAudioHooks(everythingHeard());
    PHRASE_maxvariants();
    const std::vector<uint16_t> heard = play(kSeedSeven);
    installAudioHooks({});
    PHRASE_maxvariants();

    EXPECT_GT(linesSpoken, 20);
    EXPECT_TRUE(heard == unheard);
}

// The figure that the match without a commentary gives in its own program.
TEST_F(HeardMatch, FingerprintIsThatOfTheUnheardProgram) {
    installAudioHooks(everythingHeard());
    PHRASE_maxvariants();
    const std::vector<uint16_t> heard = play(kSeedSeven);
    installAudioHooks({});
    PHRASE_maxvariants();
    EXPECT_EQ(drawsHash(heard), kSeedSevenDrawsHash) << std::hex << drawsHash(heard);
}

}  // namespace
