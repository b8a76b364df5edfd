// What a challenge does when it arrives: a miss, a touch or the ball won, who goes down, and how quickly the
// opponent reacts.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "game/match/ballplay/challenge.h"
#include "game/match/ballplay/tackle.h"
#include "game/match/engine/random.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"
#include "tests/game/match/ballplay/ball_play_fixture.h"
#include "tests/game/match/rules/tackle_commentary.h"

namespace {

struct Arranged {
    uint32_t seed = 0;
    int32_t skipped = 0;
    void apply() const {
        seedmatchrandom(seed);
        for (int32_t each = 0; each < skipped; ++each) matchrandom();
    }
};

// Where the generator's next draws pass the test.
std::optional<Arranged> arrange(const std::function<bool()>& pass) {
    for (uint32_t seed = 0; seed < 128; ++seed) {
        for (int32_t skipped = 0; skipped < 256; ++skipped) {
            const Arranged at{seed, skipped};
            at.apply();
            if (pass()) {
                at.apply();
                return at;
            }
        }
    }
    return std::nullopt;
}

// How many draws the call made, from an arranged start.
int32_t drawsMade(const Arranged& at, const std::function<void()>& call) {
    at.apply();
    call();
    const uint16_t next = matchrandom();
    at.apply();
    for (int32_t made = 0; made < 64; ++made) {
        if (matchrandom() == next) return made;
    }
    return -1;
}

bool hasVictimMoves(const ChallengeMove& row) {
    return row.victimMoveWon != MoveId::None && row.victimMoveTouched != MoveId::None;
}

class TackleOutcomes : public BallPlayTest {
protected:
    void SetUp() override {
        startStillPlay();
        BALL_place({0, 0, 300});
        standAt(victim(), {0, 0, 300}, 0);
        victim().mover.heading = 300;
        standAt(tackler(), {0, 0, 200}, 0);  // straight behind him: the direction to him is 0
        tackleCommentary = {};
    }
    static MatchPlayer& tackler() { return player(0, 6); }
    static MatchPlayer& victim() { return player(1, 9); }

    // The first row that the test can use.
    static int32_t rowWhere(const std::function<bool(const ChallengeMove&)>& usable) {
        for (int32_t row = 0; row < 12; ++row) {
            if (usable(CHAL_row(row))) return row;
        }
        return -1;
    }
    static void contact(int32_t row, const Vec3& point) {
        tackler().actionvariant = row;
        TACKLE_contact(tackler(), victim(), point);
    }
};

TEST_F(TackleOutcomes, TheOpponentIsSlowToReactByHisReactions) {
    constexpr struct {
        const char* name;
        int32_t reactions;
        int32_t delay;
    } kCases[] = {{"quickest", 19, 13}, {"plain", 10, 40}, {"slowest", 0, 70}};
    const int32_t reactions = victim().attributes->skill14;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        victim().attributes->skill14 = c.reactions;
        victim().thinkdelay = 0;
        contact(0, {0, 0, 1000});  // too far from him to do anything else
        EXPECT_EQ(victim().thinkdelay, c.delay);
    }
    victim().attributes->skill14 = reactions;
}

TEST_F(TackleOutcomes, AContactMoreThan80FromTheOpponentDoesNothing) {
    constexpr struct {
        const char* name;
        int32_t away;
        bool resolved;
    } kCases[] = {{"80 away", 80, true}, {"81 away", 81, false}};
    const int32_t row = rowWhere(hasVictimMoves);
    ASSERT_GE(row, 0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const int32_t made = drawsMade({3, 0}, [&] { contact(row, {c.away, 0, 300}); });
        EXPECT_EQ(made == 0, !c.resolved);
        EXPECT_EQ(tackleCommentary.results.empty(), !c.resolved);
    }
}

TEST_F(TackleOutcomes, NothingHappensOutsideOpenPlay) {
    const int32_t row = rowWhere(hasVictimMoves);
    enginestate.playstate = PlayState::ThrowIn;
    victim().thinkdelay = 7;
    EXPECT_EQ(drawsMade({3, 0}, [&] { contact(row, victim().pos()); }), 0);
    EXPECT_EQ(victim().thinkdelay, 7) << "not even his reactions are delayed";
    EXPECT_TRUE(tackleCommentary.results.empty());
    enginestate.playstate = PlayState::InPlay;
}

// One draw of a hundred decides: below the miss chance a miss (no row of the table has one), then a touch, and above
// both the ball is won.
TEST_F(TackleOutcomes, ATouchOrAWonBallKnocksTheOpponentDownAsTheRowSays) {
    const int32_t row = rowWhere([](const ChallengeMove& r) {
        return hasVictimMoves(r) && r.chanceTouched > 0 && r.chanceHard > 0 && r.chanceMiss + r.chanceTouched < 100;
    });
    ASSERT_GE(row, 0) << "no row with a touch, a won ball and a hard chance";
    const ChallengeMove& r = CHAL_row(row);
    const int32_t touched = r.chanceMiss + r.chanceTouched;
    // The opponent stands in front, so he falls towards where the challenge came from only for a high contact.
    const int32_t fallFacing = CHAL_contactheight(row) < 58 ? 300 : 0;
    const struct {
        const char* name;
        int32_t lowest;   // of the first draw, mod 100
        int32_t highest;  // below this
        bool hardDraw;    // the second draw below the hard chance
        TackleResult result;
        ActionId action;
        MoveId move;
    } kCases[] = {
        {"a touch is never hard", r.chanceMiss, touched, true, TackleResult::Touched, ACT_GET_UP, r.victimMoveTouched},
        {"a won ball, hard: he falls", touched, 100, true, TackleResult::Won, ACT_FALL, r.victimMoveWon},
        {"a won ball, not hard: he gets up", touched, 100, false, TackleResult::Won, ACT_GET_UP, r.victimMoveWon},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const auto at = arrange([&] {
            const int32_t u = matchrandom() % 100;
            const bool hard = matchrandom() % 100 < r.chanceHard;
            return u >= c.lowest && u < c.highest && hard == c.hardDraw;
        });
        ASSERT_TRUE(at);
        contact(row, victim().pos());
        ASSERT_FALSE(tackleCommentary.results.empty());
        EXPECT_EQ(tackleCommentary.results.front(), c.result);
        EXPECT_EQ(victim().action, c.action);
        EXPECT_EQ(victim().actionarg1, static_cast<int32_t>(c.move));
        EXPECT_EQ(victim().actionarg2, fallFacing);
    }
}

// A goalkeeper with the ball in his hands is always reached, however far the contact, he is never brought down hard,
// and the challenger is sent off. Once reported, the rules make a sending-off of any charge on him whose verdict is not
// "not seen", so the row's verdicts are all "not seen": whichever draw the verdict takes, the challenger is sent off
// only because the challenge itself judges a charge on a keeper holding the ball.
TEST_F(TackleOutcomes, AKeeperHoldingTheBallIsReachedFromAfarAndTheChallengerSentOff) {
    const int32_t row =
        rowWhere([](const ChallengeMove& r) { return hasVictimMoves(r) && r.chanceHard > 0 && r.verdict[0] == 100; });
    ASSERT_GE(row, 0);
    const ChallengeMove& r = CHAL_row(row);
    const int32_t touched = r.chanceMiss + r.chanceTouched;
    const struct {
        const char* name;
        bool wins;
    } kCases[] = {
        {"a draw that touches and would fell an outfield player hard", false},
        {"a draw that wins the ball and would fell an outfield player hard", true},
    };
    for (const auto& c : kCases) {
        const int32_t lowest = c.wins ? touched : r.chanceMiss;
        const int32_t highest = c.wins ? 100 : touched;
        const TackleResult result = c.wins ? TackleResult::Won : TackleResult::Touched;
        const MoveId move = c.wins ? r.victimMoveWon : r.victimMoveTouched;
        SCOPED_TRACE(c.name);
        SetUp();
        MatchPlayer& keeper = player(1, 0);
        if (ball.holder != nullptr) BALL_release(*ball.holder);
        BALL_place({0, 0, 1500});
        standAt(keeper, {0, 0, 1500});
        BALL_takepossession(keeper, true);
        keeper.team->goalkeeper = &keeper;
        ASSERT_TRUE(TACKLE_keeperholds(keeper));
        foulrecord = {};
        const auto at = arrange([&] {
            const int32_t u = matchrandom() % 100;
            const bool hard = matchrandom() % 100 < r.chanceHard;
            return u >= lowest && u < highest && hard;
        });
        ASSERT_TRUE(at);
        tackler().actionvariant = row;
        TACKLE_contact(tackler(), keeper, {0, 0, 0});  // 1500 short of him
        ASSERT_FALSE(tackleCommentary.results.empty());
        EXPECT_EQ(tackleCommentary.results.front(), result);
        EXPECT_EQ(keeper.action, ACT_GET_UP);  // a goalkeeper is never brought down hard
        EXPECT_EQ(keeper.actionarg1, static_cast<int32_t>(move));
        EXPECT_EQ(foulrecord.kind, FoulKind::SendingOff);
        EXPECT_EQ(foulrecord.offender, &tackler());
        EXPECT_EQ(foulrecord.victim, &keeper);
    }
}

// The lunge from behind weighs its verdicts 20, 30, 10, 15, 5, 20: a verdict draw below 20 is not seen, below 50
// bookable, below 60 serious, below 75 a booking, below 80 a sending-off, and the rest a plain foul. A goalkeeper's
// challenge turns the serious foul, the booking and the sending-off into a plain foul. Every row is touched, not hard,
// and its draws are arranged so that the referee sees the foul and keeps its card.
TEST_F(TackleOutcomes, TheVerdictDrawFallsInTheRowsBandsAndAKeepersGraveVerdictsArePlain) {
    using enum FoulKind;
    constexpr int32_t kLungeFromBehind = 6;
    constexpr int32_t kStrictness = 50;     // the referee sees a foul on a draw below it, out of 100
    constexpr int32_t kCardKeptFrom = 329;  // with four-minute halves a card is kept on a draw of 329 or more, of 2048
    const ChallengeMove& r = CHAL_row(kLungeFromBehind);
    const struct {
        const char* name;
        int32_t verdictDraw;
        FoulKind byOutfieldPlayer, byGoalkeeper;
    } kCases[] = {
        {"0: not seen", 0, Unseen, Unseen},
        {"19: not seen", 19, Unseen, Unseen},
        {"20: bookable", 20, Bookable, Bookable},
        {"49: bookable", 49, Bookable, Bookable},
        {"50: serious", 50, Serious, Plain},
        {"59: serious", 59, Serious, Plain},
        {"60: a booking", 60, Booking, Plain},
        {"74: a booking", 74, Booking, Plain},
        {"75: a sending-off", 75, SendingOff, Plain},
        {"79: a sending-off", 79, SendingOff, Plain},
        {"80: plain", 80, Plain, Plain},
        {"99: plain", 99, Plain, Plain},
    };
    for (const auto& c : kCases) {
        for (const bool byKeeper : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (byKeeper ? ", by the goalkeeper" : ", by an outfield player"));
            const FoulKind expected = byKeeper ? c.byGoalkeeper : c.byOutfieldPlayer;
            startStillPlay();
            ASSERT_EQ(matchsettings.halflength, 4u);
            ASSERT_EQ(matchsettings.refereestrictness, static_cast<uint32_t>(kStrictness));
            MatchTeam& side = matchteams[0];
            ASSERT_NE(side.goalkeeper, nullptr);
            MatchPlayer& challenger = byKeeper ? *side.goalkeeper : *side.players[6];
            MatchPlayer& opponent = *side.opponents->players[6];
            standAt(challenger, {0, 0, -60});
            standAt(opponent, {0, 0, 0});
            challenger.action = ACT_CHALLENGE;
            challenger.actionvariant = kLungeFromBehind;
            foulrecord = {};
            const auto at = arrange([&] {
                const int32_t outcome = matchrandom() % 100;
                const bool touched = outcome >= r.chanceMiss && outcome < r.chanceMiss + r.chanceTouched;
                matchrandom();  // the hard draw, which a touch cannot pass
                if (!touched || matchrandom() % 100 != c.verdictDraw) return false;
                if (expected == Unseen) return true;
                if (matchrandom() % 100 >= kStrictness) return false;  // the referee looks away
                return expected == Plain || (matchrandom() & 0x7FF) >= kCardKeptFrom;
            });
            ASSERT_TRUE(at);
            TACKLE_contact(challenger, opponent, opponent.pos());
            EXPECT_EQ(foulrecord.offender, &challenger);
            EXPECT_EQ(foulrecord.kind, expected);
        }
    }
}

TEST_F(TackleOutcomes, AKeeperHoldsTheBallInHisHandsOrAsHeReleasesIt) {
    MatchPlayer& keeper = player(1, 0);
    struct Case {
        const char* name;
        MatchPlayer* holder;
        bool inHands;
        bool isTeamsKeeper;
        ActionId action;
        ActionId previous;
        bool holds;
    };
    const Case kCases[] = {
        {"in his hands", &keeper, true, true, ACT_KEEPER_HOLD, ACT_STAND, true},
        {"at his feet", &keeper, false, true, ACT_STAND, ACT_STAND, false},
        {"kicking it from his hands", &keeper, false, true, ACT_KICK, ACT_KEEPER_HOLD, true},
        {"kicking it from the ground", &keeper, false, true, ACT_KICK, ACT_STAND, false},
        {"at his feet after holding it", &keeper, false, true, ACT_DRIBBLE, ACT_KEEPER_HOLD, false},
        {"playing with his feet", &keeper, true, false, ACT_KEEPER_HOLD, ACT_STAND, false},
        {"someone else has it", &victim(), true, true, ACT_KEEPER_HOLD, ACT_STAND, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        if (ball.holder != nullptr) BALL_release(*ball.holder);
        BALL_place(c.holder->pos());
        BALL_takepossession(*c.holder, c.inHands);
        keeper.team->goalkeeper = c.isTeamsKeeper ? &keeper : nullptr;
        keeper.action = c.action;
        keeper.prevaction = c.previous;
        EXPECT_EQ(TACKLE_keeperholds(keeper), c.holds);
    }
}

TEST_F(TackleOutcomes, AHighContactFellsTheOpponentAwayFromTheChallenger) {
    constexpr struct {
        const char* name;
        Vec3 from;
        int32_t height;
        int32_t facing;
    } kCases[] = {
        {"at the ankles: along his own heading", {0, 0, 200}, 0, 300},
        {"low: along his own heading", {0, 0, 200}, 57, 300},
        {"high: away from the challenger", {0, 0, 200}, 58, 0},
        {"higher still: away from the challenger", {0, 0, 200}, 59, 0},
        {"high from his left", {-400, 0, 300}, 100, 256},
        {"on the same spot: his heading", {0, 0, 300}, 100, 300},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        standAt(tackler(), c.from);
        EXPECT_EQ(TACKLE_falldirection(tackler(), victim(), c.height), c.facing);
    }
}

// A ball knocked loose by a slide goes from where it lies along his slide, the slide's length and 48 further, and
// a clumsier player sends it up to eight units a step further still, by one draw.
TEST_F(TackleOutcomes, ABallKnockedLooseRunsOnPastTheEndOfHisSlide) {
    const int32_t row =
        rowWhere([](const ChallengeMove& r) { return !r.moveFlags.has(ChallengeTrait::BallFollowsLeg); });
    ASSERT_GE(row, 0);
    tackler().actionvariant = row;
    BALL_place({0, 50, 300});  // in the air: the point is on the ground below the ball
    // A seed whose draw tells the three spreads apart.
    uint32_t seed = 0;
    int32_t draw = 0;
    for (; seed < 64; ++seed) {
        seedmatchrandom(seed);
        draw = matchrandom();
        if (draw % 10 != 0 && draw % 20 != draw % 10) break;
    }
    ASSERT_LT(seed, 64U);
    const int32_t dribbling = tackler().attributes->skill11;
    constexpr struct {
        const char* name;
        int32_t dribbling;
        Vec3 moveEnd;
        int32_t strayBy;  // the draw is taken modulo this
        Vec3 along;       // from the ball, before the stray
    } kCases[] = {
        {"straight on, the best dribbler", 19, {0, 0, 600}, 1, {0, 0, 448}},
        {"across the pitch", 19, {400, 0, 200}, 1, {448, 0, 0}},
        {"a middling dribbler", 10, {0, 0, 600}, 10, {0, 0, 448}},
        {"the clumsiest", 0, {0, 0, 600}, 20, {0, 0, 448}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        tackler().attributes->skill11 = c.dribbling;
        seedmatchrandom(seed);
        const Vec3 loose = TACKLE_loosepoint(tackler(), c.moveEnd);
        const int32_t stray = 8 * (draw % c.strayBy);
        const Vec3 expected = c.along.x != 0 ? Vec3{c.along.x + stray, 0, 300} : Vec3{0, 0, 300 + c.along.z + stray};
        EXPECT_EQ(loose, expected);
    }
    // Along the diagonal the slide's length is octagonal: 100 + 100 - 50 = 150, and 198 with the 48 is 140 each way.
    tackler().attributes->skill11 = 19;
    const Vec3 diagonal = TACKLE_loosepoint(tackler(), {100, 0, 300});
    EXPECT_NEAR(diagonal.x, 140, 1);
    EXPECT_EQ(diagonal.y, 0);
    EXPECT_NEAR(diagonal.z, 300 + 140, 1);
    tackler().attributes->skill11 = dribbling;
}

}  // namespace
