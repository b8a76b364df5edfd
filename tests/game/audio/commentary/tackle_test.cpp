// What the commentary says of tackles, fouls and cards, heard through hooks.

#include <set>

#include "game/match/rules/foul.h"
#include "tests/game/audio/commentary/listening.h"

namespace {

class Tackles : public CommentaryMatch {
protected:
    Tackles() { matchsettings.commentaryVariants = {false, false}; }

    static MatchPlayer& tackler() { return player(0, 4); }
    static MatchPlayer& target() { return player(1, 9); }
    static MatchPlayer& striker() { return player(1, 8); }

    // The tackler stands in his own third or in midfield, facing the target.
    static void placeTackle(bool inOwnThird) {
        const int32_t z = (inOwnThird ? -pitch.halflength / 2 : 0) * tackler().team->forward();
        tackler().mover.pos = {0, 0, z};
        target().mover.pos = {0, 0, z + 50};
    }

    static void tackleWith(TackleResult result, TackledBall ball, bool bodyHit) {
        COMMENT_tacklebegin(tackler(), &target());
        COMMENT_tackleresult(result);
        COMMENT_tackleballstate(ball);
        if (bodyHit) COMMENT_tacklenoteB();
        COMMENT_tackle();
    }
};

// A fair tackle's lines follow from how hard it was, what became of the ball and where the tackler stood; each line is
// one of those on offer and said on a chance, so over some seeds every one of them is heard.
TEST_F(Tackles, AFairTackleIsSpokenOfByWhatBecameOfTheBall) {
    using enum TackleResult;
    constexpr TackledBall Loose = TackledBall::KnockedLoose, Kept = TackledBall::Untouched, Taken = TackledBall::Won;
    struct Row {
        const char* name;
        TackleResult result;
        TackledBall ball;
        bool bodyHit;
        bool inOwnThird;
        bool targetHolds;
        std::set<int32_t> lines;
    };
    const Row rows[] = {
        {"missed, the ball knocked loose, in defence", Missed, Loose, false, true, false, {355, 4}},
        {"missed, the ball knocked loose, in midfield", Missed, Loose, false, false, false, {}},
        {"won cleanly in defence", Touched, Taken, false, true, false, {357}},
        {"won cleanly in midfield", Touched, Taken, false, false, false, {1089, 63}},
        {"hard, winning the ball", Won, Taken, false, false, false, {1086, 1087}},
        {"hard, knocking it loose", Won, Loose, false, false, false, {64, 1087}},
        {"hard, missing the ball", Won, Kept, false, false, false, {7, 413}},
        {"ridden in defence", Touched, Kept, true, true, true, {1090, 5}},
        {"ridden in midfield", Touched, Kept, true, false, true, {1090}},
        {"missing a man without the ball", Touched, Kept, true, true, false, {}},
        {"hurting him", Severe, Kept, false, false, false, {1088, 65}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::set<int32_t> lines = linesOverSeeds([&] {
            placeTackle(row.inOwnThird);
            ball.holder = row.targetHolds ? &target() : nullptr;
            commentary.strike.striker = &striker();
            tackleWith(row.result, row.ball, row.bodyHit);
            EXPECT_EQ(pointsOf(tackler()).defence, 0) << "a fair tackle costs the tackler nothing";
            EXPECT_EQ(pointsOf(target()).defence, row.ball == Taken ? 1 : 0);
            EXPECT_FALSE(commentary.tackle.open);
        });
        EXPECT_EQ(lines, row.lines);
    }
}

// The crowd cheers a tackle that wins the ball, or one that is hard when the home side makes it; it boos the away
// side's, and any tackle on a keeper.
TEST_F(Tackles, TheCrowdJudgesATackleByItsSide) {
    using enum CrowdReaction;
    struct Row {
        const char* name;
        int32_t side;
        TackleResult result;
        TackledBall ball;
        bool onTheKeeper;
        std::vector<CrowdReaction> reactions;
    };
    const Row rows[] = {
        {"won cleanly", 0, TackleResult::Touched, TackledBall::Won, false, {Tackle}},
        {"touched, knocked loose", 0, TackleResult::Touched, TackledBall::KnockedLoose, false, {}},
        {"hard at home", 0, TackleResult::Won, TackledBall::Untouched, false, {Tackle}},
        {"hard away", 1, TackleResult::Won, TackledBall::Untouched, false, {Boos}},
        {"on the keeper", 0, TackleResult::Missed, TackledBall::Untouched, true, {Boos}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        listenToOpenPlay();
        MatchPlayer& by = player(row.side, 4);
        MatchPlayer& on = player(1 - row.side, row.onTheKeeper ? 0 : 9);
        COMMENT_tacklebegin(by, &on);
        COMMENT_tackleresult(row.result);
        COMMENT_tackleballstate(row.ball);
        COMMENT_tackle();
        EXPECT_EQ(heard.reactions, row.reactions);
    }
}

// A player who goes down on his own counts as tackled hard, yet nothing is said of it.
TEST_F(Tackles, ADiveIsHardButUnspoken) {
    listenToOpenPlay();
    COMMENT_tacklebegin(target(), &target());
    COMMENT_tackleresult(TackleResult::Missed);
    COMMENT_tackleballstate(TackledBall::Won);
    COMMENT_tackle();
    EXPECT_EQ(commentary.tackle.result, TackleResult::Won);
    EXPECT_EQ(commentary.tackle.ballState, TackledBall::Untouched);
    EXPECT_TRUE(heard.phrases.empty());
    EXPECT_EQ(heard.reactions, std::vector{CrowdReaction::Boos}) << "the away side's hard tackle";
}

// A foul is spoken of three seconds later: a penalty, or a foul that gives a free kick in a dangerous place, each with
// the remark on a tackle from behind. The tackler pays for it at once.
TEST_F(Tackles, AFoulIsSpokenOfOnceTheRefereeHasGivenIt) {
    struct Row {
        const char* name;
        bool penalty;
        bool fromBehind;
        bool dangerous;
        std::set<int32_t> lines;
        int32_t cost;
    };
    const Row rows[] = {
        {"a foul", false, false, false, {422}, 4},
        {"from behind", false, true, false, {1084, 422}, 4},
        {"in a dangerous place", false, false, true, {423, 424, 422}, 4},
        {"a penalty", true, false, false, {409}, 25},
        {"a penalty from behind", true, true, true, {1085, 409}, 25},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::set<int32_t> lines = linesOverSeeds([&] {
            foulrecord.penalty = row.penalty;
            const int32_t attack = opposingGoalLine(*target().team);
            target().mover.pos = {0, 0, row.dangerous ? attack - 300 * target().team->forward() : 0};
            foulrecord.position = target().pos();
            COMMENT_tacklebegin(tackler(), &target());
            COMMENT_tackleresult(TackleResult::Won);
            if (row.fromBehind) COMMENT_tacklenoteA();
            COMMENT_tacklecard(TacklePenalty::Foul);
            COMMENT_tackle();
            EXPECT_EQ(pointsOf(tackler()).defence, -row.cost);
            EXPECT_TRUE(heard.phrases.empty());
            ASSERT_FALSE(commentary.timers.empty());
            EXPECT_EQ(commentary.timers.back().delay, 180u);
            EXPECT_TRUE(commentary.timers.back().callback());
        });
        EXPECT_EQ(lines, row.lines);
    }
}

// A card waits for the restart. A second booking counts as a sending off; a sending off while ten are left is not the
// first of the side, and a harsh one is a violent foul.
TEST_F(Tackles, ACardIsSpokenOfAtTheRestart) {
    struct Row {
        const char* name;
        TacklePenalty card;
        bool booked;
        TackleDecision decision;
        int32_t playersLeft;
        std::set<int32_t> lines;
        int32_t sentOff;
        int32_t cost;
    };
    const Row rows[] = {
        {"a booking", TacklePenalty::Booking, false, TackleDecision::Lenient, 11, {415}, 0, 8},
        {"a fair booking", TacklePenalty::Booking, false, TackleDecision::Fair, 11, {415, 61}, 0, 8},
        {"a second booking", TacklePenalty::Booking, true, TackleDecision::Fair, 11, {418}, 1, 25},
        {"a sending off", TacklePenalty::SendingOff, false, TackleDecision::Lenient, 11, {412, 414}, 1, 50},
        {"a fair sending off", TacklePenalty::SendingOff, false, TackleDecision::Fair, 10, {417, 414}, 1, 50},
        {"a harsh sending off", TacklePenalty::SendingOff, false, TackleDecision::Harsh, 10, {416, 414}, 1, 50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::set<int32_t> lines = linesOverSeeds([&] {
            tackler().attributes->attrflags.assign(AttrFlag::Booked, row.booked);
            tackler().team->playerCount = row.playersLeft;
            COMMENT_tacklebegin(tackler(), &target());
            COMMENT_tackleresult(TackleResult::Won);
            COMMENT_tackledecision(row.decision);
            COMMENT_tackledecision(TackleDecision::None);  // only the first decision counts
            COMMENT_tacklecard(row.card);
            COMMENT_tackle();
            EXPECT_EQ(pointsOf(tackler()).defence, -row.cost);
            EXPECT_TRUE(heard.phrases.empty());
            EXPECT_TRUE(commentary.cardPending);
            COMMENT_cardpending();
            EXPECT_FALSE(commentary.cardPending);
            EXPECT_EQ(commentary.stats[0].sentOff, row.sentOff);
        });
        EXPECT_EQ(lines, row.lines);
    }
}

}  // namespace
