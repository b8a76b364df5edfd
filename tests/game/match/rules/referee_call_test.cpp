// How the referee weighs a reported offence, which card he shows, and how he starts the substitutions that wait for a
// stoppage. The generator's draws are arranged, so every decision is one worked out by hand.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

#include "game/match/control/sheet.h"
#include "game/match/engine/action_id.h"
#include "game/match/engine/events.h"
#include "game/match/player/actions.h"
#include "game/match/rules/foul.h"
#include "game/match/rules/rules_state.h"
#include "tests/game/match/rules/rules_fixture.h"
#include "tests/game/match/rules/tackle_commentary.h"

namespace {

using Draws = std::vector<Draw>;

// Puts the generator where its next draws are these, and tells afterwards how many draws were made since.
class DrawWatch {
public:
    // Draws numbers from the fixed seed until the last ones fit the wanted draws in order, then
    // seeds again and throws away all that came before them. A draw fits when its remainder by
    // modulo lies from value to upTo: {100, 0, 49} takes 249, whose remainder is 49, but not 250.
    void arrange(const Draws& draws) {
        // About four million numbers. Past that the assertion leaves this method only, with the
        // generator not yet placed, and the test goes on and is reported as failed.
        constexpr int kLongestSearch = 1 << 22;
        stream_.clear();
        seedmatchrandom(kSeed);
        const auto fits = [&] {
            const size_t first = stream_.size() - draws.size();
            for (size_t i = 0; i < draws.size(); ++i) {
                const int32_t residue = stream_[first + i] % draws[i].modulo;
                if (residue < draws[i].value || residue > draws[i].upTo) return false;
            }
            return true;
        };
        // The size is tested first, because fits subtracts the two unsigned sizes and would wrap
        // round while the stream is shorter than the wanted draws. With no wanted draws the loop
        // never runs, and the generator is left right at the seed.
        while (stream_.size() < draws.size() || !fits()) {
            ASSERT_LT(stream_.size(), kLongestSearch) << "no such draws";
            stream_.push_back(matchrandom());
        }
        // If two draws are wanted and the tenth number completes the fit, the start is 8: eight
        // numbers are skipped, and the next two are the ninth and tenth.
        start_ = stream_.size() - draws.size();
        seedmatchrandom(kSeed);
        for (size_t skipped = 0; skipped < start_; ++skipped) matchrandom();
    }

    // Takes the next three numbers, replays the stream from the seed and looks for the place,
    // counted from the first arranged draw, where those three stand in a row. That distance is the
    // number of draws made in between. It moves the generator on itself, so it can be asked once
    // after each arrange, when the code under test is done.
    int drawn() {
        // Three numbers instead of one, because a single value may well come up twice in so short
        // a stretch. The braces guarantee that they are drawn from left to right.
        const std::array<uint16_t, 3> next = {matchrandom(), matchrandom(), matchrandom()};
        seedmatchrandom(kSeed);
        std::vector<uint16_t> all;
        // Forty numbers past the start are enough for the search: its last try, at 35, reads up to
        // 37.
        for (size_t i = 0; i < start_ + 40; ++i) all.push_back(matchrandom());
        for (int k = 0; k < 36; ++k) {
            if (all[start_ + k] == next[0] && all[start_ + k + 1] == next[1] && all[start_ + k + 2] == next[2])
                return k;
        }
        // More than 35 draws, or a generator seeded anew in between, end here. No test expects -1,
        // so either one fails.
        return -1;
    }

private:
    // arrange and drawn must replay the same stream, as the start is a count of draws from this
    // seed.
    static constexpr uint32_t kSeed = 1;
    std::vector<uint16_t> stream_;
    size_t start_ = 0;
};

// A test sets up play, arranges the draws, then reports an offence or fills foulrecord by hand and
// has it judged. The outcome is read from foulrecord, from what tackleCommentary recorded and from
// the number of draws made. Tests that loop over a table call SetUp again for each row.
class RefereeCall : public RulesTest {
protected:
    void SetUp() override {
        startOpenPlay(1);
        // The tests use a team's index as its side as well, so the two must agree after the start.
        ASSERT_EQ(matchteams[0].side, 0);
        ASSERT_EQ(matchteams[1].side, 1);
        // Ties the home team's goalkeeper to the player that keeper() returns, so that a foul on
        // him is weighed as a foul on the goalkeeper.
        matchteams[0].goalkeeper = &keeper();
        // With 50, a remainder of 49 out of a hundred passes a referee test and 50 fails it. The
        // tables are worked out for this value unless a row gives its own.
        matchsettings.refereestrictness = 50;
        // The tests compare whole lists of decisions, results and cards, so nothing may be left
        // over from an earlier row.
        tackleCommentary = {};
    }

    // The offender is from the away side and the victim from the home side, so the two teams'
    // counters can be told apart.
    static MatchPlayer& offender() { return player(1, 3); }
    static MatchPlayer& victim() { return player(0, 5); }
    static MatchPlayer& keeper() { return player(0, 0); }

    DrawWatch draws;
};

// ---- Weighing a report ---------------------------------------------------------------------------------------------

struct ReportCase {
    const char* name;
    FoulKind kind;
    bool contact;
    // In the order in which the report makes them: how hard the contact was, whether the referee
    // saw it, whether the chance of a card stays. A report without contact starts at the second,
    // and an unseen or a plain foul stops after it.
    Draws draws;
    FoulKind judged;
    FoulSeverity severity;
    // The divisor of the see draw, kept in the record because the judge divides the card draw by
    // it too. It is 100, or 50 after a severe contact; there a draw of 75 leaves 25, which is
    // under a strictness of 50.
    int32_t seeRate;
    std::vector<TackleDecision> decisions;
    // Checked besides the outcome, since one draw too many or too few would shift every later
    // decision of the match.
    int drawn;
    // The limit under which a foul becomes a plain one rises by 31 a minute between the rows: 329
    // at 4 minutes, 40 times 31 more, 1569, at 44, and 1600 at 45. At 46 it no longer rises.
    uint32_t halfMinutes = 4;
    uint32_t strictness = 50;
    // Without injuries the contact draw is still made, but 70 then counts as light and the see
    // divisor stays 100.
    bool injuriesOn = true;
};

// Four-minute halves leave a card chance to a draw of 329 or more out of 2048; 45 minutes and longer, to 1600 or more.
const ReportCase kReportCases[] = {
    {"seen when the see draw is just under the strictness",
     FoulKind::Bookable,
     false,
     {{100, 49}, {2048, 329, 2047}},
     FoulKind::Bookable,
     FoulSeverity::NoContact,
     100,
     {},
     2},
    {"unseen when the see draw equals the strictness",
     FoulKind::Bookable,
     false,
     {{100, 50}},
     FoulKind::Unseen,
     FoulSeverity::NoContact,
     100,
     {TackleDecision::Lenient},
     1},
    {"short halves make a plain foul under 329",
     FoulKind::Bookable,
     false,
     {{100, 0, 49}, {2048, 328}},
     FoulKind::Plain,
     FoulSeverity::NoContact,
     100,
     {TackleDecision::Fair},
     2},
    {"45-minute halves make a plain foul under 1600",
     FoulKind::Serious,
     false,
     {{100, 0, 49}, {2048, 1599}},
     FoulKind::Plain,
     FoulSeverity::NoContact,
     100,
     {TackleDecision::Fair},
     2,
     45},
    {"45-minute halves keep the card chance from 1600",
     FoulKind::Serious,
     false,
     {{100, 0, 49}, {2048, 1600}},
     FoulKind::Serious,
     FoulSeverity::NoContact,
     100,
     {},
     2,
     45},
    {"44-minute halves make a plain foul under 1569",
     FoulKind::Bookable,
     false,
     {{100, 0, 49}, {2048, 1568}},
     FoulKind::Plain,
     FoulSeverity::NoContact,
     100,
     {TackleDecision::Fair},
     2,
     44},
    {"44-minute halves keep the card chance from 1569",
     FoulKind::Bookable,
     false,
     {{100, 0, 49}, {2048, 1569}},
     FoulKind::Bookable,
     FoulSeverity::NoContact,
     100,
     {},
     2,
     44},
    {"longer halves than 45 minutes stay at 1600",
     FoulKind::Bookable,
     false,
     {{100, 0, 49}, {2048, 1600}},
     FoulKind::Bookable,
     FoulSeverity::NoContact,
     100,
     {},
     2,
     46},
    {"a contact draw under 40 is a light knock",
     FoulKind::Bookable,
     true,
     {{100, 39}, {100, 0, 49}, {2048, 329, 2047}},
     FoulKind::Bookable,
     FoulSeverity::Light,
     100,
     {},
     3},
    {"a contact draw of 40 hurts more",
     FoulKind::Bookable,
     true,
     {{100, 40}, {100, 0, 49}, {2048, 329, 2047}},
     FoulKind::Bookable,
     FoulSeverity::Medium,
     100,
     {},
     3},
    {"a contact draw of 69 still hurts only medium",
     FoulKind::Bookable,
     true,
     {{100, 69}, {100, 0, 49}, {2048, 329, 2047}},
     FoulKind::Bookable,
     FoulSeverity::Medium,
     100,
     {},
     3},
    // 50..99 is not under 50 of a hundred, but it is of fifty: only the severe contact's divisor lets him see it.
    {"a severe contact halves the see divisor",
     FoulKind::Bookable,
     true,
     {{100, 70}, {100, 50, 99}, {2048, 329, 2047}},
     FoulKind::Bookable,
     FoulSeverity::Severe,
     50,
     {TackleDecision::Harsh},
     3},
    {"without injuries a severe draw is a light knock",
     FoulKind::Bookable,
     true,
     {{100, 70}, {100, 0, 49}, {2048, 329, 2047}},
     FoulKind::Bookable,
     FoulSeverity::Light,
     100,
     {},
     3,
     4,
     50,
     false},
    {"a plain foul gets no card draw",
     FoulKind::Plain,
     false,
     {{100, 49}},
     FoulKind::Plain,
     FoulSeverity::NoContact,
     100,
     {},
     1},
    {"an offside is not weighed at all",
     FoulKind::Offside,
     false,
     {},
     FoulKind::Offside,
     FoulSeverity::NoContact,
     0,
     {},
     0},
};

TEST_F(RefereeCall, WeighsAReportByItsDrawsInOrder) {
    for (const auto& c : kReportCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        matchsettings.halflength = c.halfMinutes;
        matchsettings.refereestrictness = c.strictness;
        // Clears this one rule and keeps the others. The complement is at least as wide as an int,
        // hence the cast back to 16 bits.
        if (!c.injuriesOn) matchsettings.rulebits &= static_cast<uint16_t>(~kRuleInjuries);
        // Zero beforehand, so that a rate of 100 or 50 found afterwards must come from this
        // report.
        foulrecord.seeRate = 0;
        // Arranged last before the report, since anything that drew in between would use up the
        // numbers meant for it.
        draws.arrange(c.draws);
        RULES_reportfoul(c.kind, &offender(), &victim(), Vec3{300, 0, 500}, c.contact);
        EXPECT_EQ(foulrecord.kind, c.judged);
        EXPECT_EQ(foulrecord.severity, c.severity);
        // An offside is not weighed, so the rate in its row is not compared.
        if (c.kind != FoulKind::Offside) {
            EXPECT_EQ(foulrecord.seeRate, c.seeRate);
        }
        EXPECT_EQ(tackleCommentary.decisions, c.decisions);
        EXPECT_EQ(draws.drawn(), c.drawn);
        EXPECT_EQ(foulrecord.offender, &offender());
        EXPECT_EQ(foulrecord.victim, &victim());
    }
}

// A contact is told as two results. The first is Won in all three rows; the second turns to Severe
// from a draw of 70, so light and medium sound alike.
TEST_F(RefereeCall, TellsTheCommentaryHowHardTheContactWas) {
    const struct {
        const char* name;
        int32_t contactDraw;
        std::vector<TackleResult> results;
    } cases[] = {
        {"light", 39, {TackleResult::Won, TackleResult::Won}},
        {"medium", 69, {TackleResult::Won, TackleResult::Won}},
        {"severe", 70, {TackleResult::Won, TackleResult::Severe}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The see draw of 0 to 49 passes with either divisor, 100 or 50, so the same arrangement
        // serves the severe row.
        draws.arrange({{100, c.contactDraw}, {100, 0, 49}, {2048, 329, 2047}});
        RULES_reportfoul(FoulKind::Bookable, &offender(), &victim(), Vec3{300, 0, 500}, true);
        EXPECT_EQ(tackleCommentary.results, c.results);
    }
    SetUp();
    // No draws are arranged here: whatever the referee decides, a report without contact must tell
    // no result.
    RULES_reportfoul(FoulKind::Bookable, &offender(), &victim(), Vec3{300, 0, 500}, false);
    EXPECT_TRUE(tackleCommentary.results.empty()) << "no contact, no tackle result";
}

TEST_F(RefereeCall, InjuresTheVictimOfASevereContactOnlyOnce) {
    MatchTeam& hurt = matchteams[0];
    // Counted before the report, so the test checks the increase and does not depend on the counts
    // that a match starts with.
    const int32_t injuries = hurt.injuries;
    const int32_t onPitch = hurt.injuredonpitch;
    draws.arrange({{100, 70}, {100, 0, 49}, {2048, 329, 2047}});
    RULES_reportfoul(FoulKind::Bookable, &offender(), &victim(), Vec3{300, 0, 500}, true);
    EXPECT_EQ(foulrecord.injured, &victim());
    EXPECT_EQ(hurt.injuries, injuries + 1);
    EXPECT_EQ(hurt.injuredonpitch, onPitch + 1);

    // Already injured: the record still names him, but no counter goes up again.
    SetUp();
    // Set directly in his attributes, so that he is injured before the report and no counter has
    // moved for it.
    victim().attributes->attrflags.set(AttrFlag::Injured);
    // Read again after the new SetUp, as the start of play may have changed the counts.
    const int32_t before = hurt.injuries;
    const int32_t beforeOnPitch = hurt.injuredonpitch;
    draws.arrange({{100, 70}, {100, 0, 49}, {2048, 329, 2047}});
    RULES_reportfoul(FoulKind::Bookable, &offender(), &victim(), Vec3{300, 0, 500}, true);
    EXPECT_EQ(foulrecord.injured, &victim());
    EXPECT_EQ(hurt.injuries, before);
    EXPECT_EQ(hurt.injuredonpitch, beforeOnPitch);

    // A medium knock injures nobody.
    SetUp();
    // Cleared because the reports above may have left him in the record; only then does null
    // afterwards show that this one named nobody.
    foulrecord.injured = nullptr;
    const int32_t untouched = hurt.injuries;
    draws.arrange({{100, 69}, {100, 0, 49}, {2048, 329, 2047}});
    RULES_reportfoul(FoulKind::Bookable, &offender(), &victim(), Vec3{300, 0, 500}, true);
    EXPECT_EQ(foulrecord.injured, nullptr);
    EXPECT_EQ(hurt.injuries, untouched);
}

// A foul on a goalkeeper skips the usual draws. When he does not hold the ball, one draw decides
// by its remainder by 4: 0 sends off, 1 to 3 book, so one in four is a sending-off. When he holds
// it, a strictness above 0 sends off without a draw, and 0 falls back on the see test, where even
// a draw of 0 is not under 0.
TEST_F(RefereeCall, FoulOnAGoalkeeperFollowsItsOwnRule) {
    const struct {
        const char* name;
        bool holding;
        uint32_t strictness;
        Draws draws;
        FoulKind judged;
        std::vector<TackleDecision> decisions;
        int drawn;
    } cases[] = {
        {"not holding, a low pair of bits sends off",
         false,
         50,
         {{4, 0}},
         FoulKind::SendingOff,
         {TackleDecision::Fair},
         1},
        {"not holding, any other bits book", false, 50, {{4, 1}}, FoulKind::Booking, {TackleDecision::Fair}, 1},
        {"not holding, even a lenient referee acts", false, 0, {{4, 3}}, FoulKind::Booking, {TackleDecision::Fair}, 1},
        {"holding, a strict referee always sends off", true, 50, {}, FoulKind::SendingOff, {TackleDecision::Harsh}, 0},
        // With strictness 0 the see test can never pass: the record says unseen, and the judge gives it anyway.
        {"holding, no referee strictness leaves it to the see test",
         true,
         0,
         {{100, 0}},
         FoulKind::Unseen,
         {TackleDecision::Lenient},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        matchsettings.refereestrictness = c.strictness;
        // Given after SetUp, which starts play anew, and before the draws are arranged, so that it
        // cannot use any of them up.
        if (c.holding) BALL_takepossession(keeper(), true);
        draws.arrange(c.draws);
        // Reported as Bookable in every row, so each other kind found in the record comes from the
        // goalkeeper's rule.
        RULES_reportfoul(FoulKind::Bookable, &offender(), &keeper(), Vec3{100, 0, -2500}, false);
        EXPECT_EQ(foulrecord.kind, c.judged);
        // The rate is 100 in every row, also where no see draw is made.
        EXPECT_EQ(foulrecord.seeRate, 100);
        EXPECT_EQ(tackleCommentary.decisions, c.decisions);
        EXPECT_EQ(draws.drawn(), c.drawn);
    }
}

TEST_F(RefereeCall, GoalkeeperOnGoalkeeperIsAnOrdinaryFoul) {
    draws.arrange({{100, 0, 49}, {2048, 329, 2047}});
    // The offender is the away goalkeeper, and that alone takes the victim's special rule away:
    // the see draw and the card draw are made as for outfield players.
    RULES_reportfoul(FoulKind::Bookable, &player(1, 0), &keeper(), Vec3{100, 0, -2500}, false);
    EXPECT_EQ(foulrecord.kind, FoulKind::Bookable);
    EXPECT_TRUE(tackleCommentary.decisions.empty());
    EXPECT_EQ(draws.drawn(), 2);
}

TEST_F(RefereeCall, IgnoresReportsWhileAnOffenceIsDealtWith) {
    for (PlayState busy : {PlayState::Foul, PlayState::Offence}) {
        SCOPED_TRACE(static_cast<int>(busy));
        SetUp();
        // Only the kind is filled in, so an offender that is still null proves that the report
        // wrote nothing.
        foulrecord = {};
        foulrecord.kind = FoulKind::Booking;
        enginestate.playstate = busy;
        // Nothing is wanted, so the generator goes to the seed and the count afterwards starts
        // there. The report has contact, which would cost a draw at once if it were weighed.
        draws.arrange({});
        RULES_reportfoul(FoulKind::Plain, &offender(), &victim(), Vec3{300, 0, 500}, true);
        EXPECT_EQ(foulrecord.kind, FoulKind::Booking);
        EXPECT_EQ(foulrecord.offender, nullptr);
        EXPECT_EQ(draws.drawn(), 0);
    }
    SetUp();
    foulrecord = {};
    foulrecord.kind = FoulKind::Booking;
    // The play state is open play again here, so it is the running phase alone that turns the
    // report away.
    rulesstate.phase = RestartPhase::Foul;
    RULES_reportfoul(FoulKind::Plain, &offender(), &victim(), Vec3{300, 0, 500}, false);
    EXPECT_EQ(foulrecord.offender, nullptr) << "while the foul phase runs";
}

TEST_F(RefereeCall, PlacesTheOffenceOnThePitch) {
    // The two stand far apart, so the position in the record tells which of them it was taken
    // from. An offside is reported throughout because it is not weighed and needs no draws.
    victim().mover.pos = {-700, 0, 900};
    offender().mover.pos = {600, 0, -400};
    RULES_reportfoul(FoulKind::Offside, &offender(), &victim(), Vec3{120, 40, 330}, false);
    EXPECT_EQ(foulrecord.position, (Vec3{120, 0, 330})) << "where it was given, on the grass";
    RULES_reportfoul(FoulKind::Offside, &offender(), &victim(), std::nullopt, false);
    EXPECT_EQ(foulrecord.position, (Vec3{-700, 0, 900})) << "where the victim stands";
    RULES_reportfoul(FoulKind::Offside, &offender(), nullptr, std::nullopt, false);
    EXPECT_EQ(foulrecord.position, (Vec3{600, 0, -400})) << "where the offender stands";
    // Depends on the report before it, whose place, where the offender stands, must still be in
    // the record.
    RULES_reportfoul(FoulKind::Offside, nullptr, nullptr, std::nullopt, false);
    EXPECT_EQ(foulrecord.position, (Vec3{600, 0, -400})) << "nobody to go by: the last place stays";
    RULES_reportfoul(FoulKind::Offside, &offender(), &victim(), Vec3{2600, 0, 3500}, false);
    EXPECT_LE(foulrecord.position.x, pitch.halfwidth) << "never off the pitch";
    EXPECT_LE(foulrecord.position.z, pitch.halflength);
}

// In these rows the home side defends the area at negative z and the away side the one at positive
// z. A foul is a penalty when it lies in the area of the offender's own side, so the same spot
// counts for one team and not for the other. A place 300 to the side and 2400 along is inside;
// 1300 is too wide and 1500 too short.
TEST_F(RefereeCall, GivesAPenaltyOnlyInTheOffendersOwnArea) {
    const struct {
        const char* name;
        int offendingTeam;
        FoulKind kind;
        Vec3 where;
        bool penalty;
    } cases[] = {
        {"away defender in his own area", 1, FoulKind::Offside, {300, 0, 2400}, true},
        {"away player in the home area", 1, FoulKind::Offside, {300, 0, -2400}, false},
        {"home defender in his own area", 0, FoulKind::Offside, {-300, 0, -2400}, true},
        {"home player in the away area", 0, FoulKind::Offside, {-300, 0, 2400}, false},
        {"wide of the area", 1, FoulKind::Offside, {1300, 0, 2400}, false},
        {"short of the area", 1, FoulKind::Offside, {300, 0, 1500}, false},
        {"unseen is never a penalty", 1, FoulKind::Unseen, {300, 0, 2400}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Starts as the opposite of what is expected, so a report that leaves the field alone
        // fails in every row.
        foulrecord.penalty = !c.penalty;
        MatchPlayer& by = player(c.offendingTeam, 3);
        // The victim comes from the other team, whichever side offends.
        RULES_reportfoul(c.kind, &by, &player(1 - c.offendingTeam, 5), c.where, false);
        EXPECT_EQ(foulrecord.penalty, c.penalty);
    }
}

// ---- The card
// --------------------------------------------------------------------------------------------------------

struct JudgeCase {
    const char* name;
    FoulKind kind;
    // Divides the card draw. A rate of 0 cannot divide: the draw is left out and the test counts
    // as passed.
    int32_t seeRate;
    Draws draws;
    // What RULES_judgefoul returns: whether there is a foul at all. A foul can be given without a
    // card.
    bool given;
    Card card;
    std::vector<TackleDecision> decisions;
    // What the commentary hears, exactly once for each judgement: None if no foul is given, Foul
    // if one is given without a card.
    TacklePenalty told;
    // Whether the foul goes into the statistics of offender, victim and offending team. This is
    // not the same as given: an offside, or any foul with cards off, is given but not counted.
    bool counted;
    int drawn;
    bool cardsOn = true;
    // Zero means that the foul is not given at all, and the judge gets that far without a draw.
    uint32_t strictness = 50;
};

// A passed card draw, that is a remainder under the strictness, makes the punishment one step
// harder: a bookable foul goes from nothing to yellow, a serious one from yellow to red. Booking
// and SendingOff get their card whatever is drawn, yet still use up a draw, so their rows arrange
// 99, which would fail.
const JudgeCase kJudgeCases[] = {
    {"bookable foul books when the draw passes",
     FoulKind::Bookable,
     100,
     {{100, 49}},
     true,
     Card::Yellow,
     {TackleDecision::Lenient},
     TacklePenalty::Booking,
     true,
     1},
    {"bookable foul goes unpunished when it fails",
     FoulKind::Bookable,
     100,
     {{100, 50}},
     true,
     Card::None,
     {TackleDecision::Lenient},
     TacklePenalty::Foul,
     true,
     1},
    {"serious foul sends off when the draw passes",
     FoulKind::Serious,
     100,
     {{100, 49}},
     true,
     Card::Red,
     {TackleDecision::Fair},
     TacklePenalty::SendingOff,
     true,
     1},
    {"serious foul books when it fails",
     FoulKind::Serious,
     100,
     {{100, 50}},
     true,
     Card::Yellow,
     {TackleDecision::Fair},
     TacklePenalty::Booking,
     true,
     1},
    {"a sending-off offence still draws",
     FoulKind::SendingOff,
     100,
     {{100, 99}},
     true,
     Card::Red,
     {TackleDecision::Harsh},
     TacklePenalty::SendingOff,
     true,
     1},
    {"a booking offence still draws",
     FoulKind::Booking,
     100,
     {{100, 99}},
     true,
     Card::Yellow,
     {},
     TacklePenalty::Booking,
     true,
     1},
    {"a plain foul is only counted", FoulKind::Plain, 100, {}, true, Card::None, {}, TacklePenalty::Foul, true, 0},
    {"a see rate of 0 passes without a draw",
     FoulKind::Bookable,
     0,
     {},
     true,
     Card::Yellow,
     {TackleDecision::Lenient},
     TacklePenalty::Booking,
     true,
     0},
    // 75 fails against 50 out of a hundred but passes out of fifty.
    {"the card draw uses the see rate",
     FoulKind::Bookable,
     50,
     {{100, 75}},
     true,
     Card::Yellow,
     {TackleDecision::Lenient},
     TacklePenalty::Booking,
     true,
     1},
    // With cards off the step that counts the foul is not reached.
    {"cards off: no card and nothing counted",
     FoulKind::Bookable,
     100,
     {},
     true,
     Card::None,
     {TackleDecision::Fair},
     TacklePenalty::Foul,
     false,
     0,
     false},
    {"cards off: a plain foul gets no decision",
     FoulKind::Plain,
     100,
     {},
     true,
     Card::None,
     {},
     TacklePenalty::Foul,
     false,
     0,
     false},
    {"no referee strictness: not given",
     FoulKind::Bookable,
     100,
     {},
     false,
     Card::None,
     {TackleDecision::Lenient},
     TacklePenalty::None,
     false,
     0,
     true,
     0},
    {"no referee strictness and unseen: not given, no decision",
     FoulKind::Unseen,
     100,
     {},
     false,
     Card::None,
     {},
     TacklePenalty::None,
     false,
     0,
     true,
     0},
    {"unseen: not given", FoulKind::Unseen, 100, {}, false, Card::None, {}, TacklePenalty::None, false, 0},
    // Given, but never carded: no draw, no decision, and nothing counted against anyone.
    {"an offside is never carded", FoulKind::Offside, 100, {}, true, Card::None, {}, TacklePenalty::Foul, false, 0},
};

TEST_F(RefereeCall, ShowsTheCardThatTheFoulEarns) {
    for (const auto& c : kJudgeCases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Set both ways: a row after a cards-off row would otherwise keep the cards off.
        if (c.cardsOn) {
            matchsettings.rulebits |= kRuleCards;
        } else {
            matchsettings.rulebits &= static_cast<uint16_t>(~kRuleCards);
        }
        matchsettings.refereestrictness = c.strictness;
        // The record is filled by hand instead of by a report, so that the judge is tested alone,
        // with kinds and rates that the weighing need not produce.
        foulrecord = {};
        foulrecord.kind = c.kind;
        foulrecord.seeRate = c.seeRate;
        foulrecord.offender = &offender();
        foulrecord.victim = &victim();
        // A card left from an earlier foul: every row without a card shows that the judge clears
        // it.
        foulrecord.card = Card::Red;
        const int32_t offenderFouls = offender().attributes->foulstat;
        const int32_t victimFouled = victim().attributes->fouledstat;
        // The offender plays for team 1, so that is the team whose fouls must go up.
        const uint32_t teamFouls = matchteams[1].attributes().fouls;
        draws.arrange(c.draws);
        EXPECT_EQ(RULES_judgefoul(), c.given);
        EXPECT_EQ(foulrecord.card, c.card);
        EXPECT_EQ(tackleCommentary.decisions, c.decisions);
        // A list of exactly one, so telling the commentary twice fails too.
        EXPECT_EQ(tackleCommentary.cards, std::vector<TacklePenalty>{c.told});
        const int counted = c.counted ? 1 : 0;
        EXPECT_EQ(offender().attributes->foulstat, offenderFouls + counted);
        EXPECT_EQ(victim().attributes->fouledstat, victimFouled + counted);
        EXPECT_EQ(matchteams[1].attributes().fouls, teamFouls + static_cast<uint32_t>(counted));
        EXPECT_EQ(draws.drawn(), c.drawn);
    }
}

TEST_F(RefereeCall, GivesNoFoulOutsideOpenPlay) {
    const struct {
        const char* name;
        // Takes one condition away from a record that would otherwise earn a red card, so the
        // refusal can come from that condition only. It runs after the record is filled, because
        // two of the rows set a field of it back to null.
        void (*arrange)();
    } cases[] = {
        {"play stopped", [] { enginestate.playstate = PlayState::FreeKick; }},
        {"training", [] { matchsettings.gametype = GameType::Training; }},
        {"no offender", [] { foulrecord.offender = nullptr; }},
        {"no victim", [] { foulrecord.victim = nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        foulrecord = {};
        foulrecord.kind = FoulKind::SendingOff;
        foulrecord.seeRate = 100;
        foulrecord.offender = &offender();
        foulrecord.victim = &victim();
        foulrecord.card = Card::Red;
        c.arrange();
        EXPECT_FALSE(RULES_judgefoul());
        // Refusing the foul still clears the old card and still tells the commentary, with None.
        EXPECT_EQ(foulrecord.card, Card::None);
        EXPECT_EQ(tackleCommentary.cards, std::vector<TacklePenalty>{TacklePenalty::None});
    }
}

// While the goalkeeper holds the ball, the judge gives the foul even if the record says unseen and
// the strictness is 0, both of which stop an ordinary foul. The strictness then decides only about
// the card. Open play and a known offender are needed here as well.
TEST_F(RefereeCall, AChargeOnAGoalkeeperHoldingTheBallIsAlwaysAFoul) {
    const struct {
        const char* name;
        FoulKind kind;
        uint32_t strictness;
        bool cardsOn;
        bool openPlay;
        bool given;
        Card card;
        std::vector<TackleDecision> decisions;
        bool withOffender = true;
    } cases[] = {
        {"a strict referee sends off", FoulKind::SendingOff, 50, true, true, true, Card::Red, {TackleDecision::Harsh}},
        {"with cards off a plain free kick",
         FoulKind::SendingOff,
         50,
         false,
         true,
         true,
         Card::None,
         {TackleDecision::Fair}},
        {"even a lenient referee gives it", FoulKind::Unseen, 0, true, true, true, Card::None, {TackleDecision::Fair}},
        {"not outside open play", FoulKind::SendingOff, 50, true, false, false, Card::None, {}},
        {"nor without an offender", FoulKind::SendingOff, 50, true, true, false, Card::None, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Set or cleared in each row, since the third row needs the cards that the second has
        // switched off.
        if (c.cardsOn) {
            matchsettings.rulebits |= kRuleCards;
        } else {
            matchsettings.rulebits &= static_cast<uint16_t>(~kRuleCards);
        }
        matchsettings.refereestrictness = c.strictness;
        BALL_takepossession(keeper(), true);
        // Changed only after the goalkeeper has the ball, so that the last step before judging is
        // the one that stops play.
        if (!c.openPlay) enginestate.playstate = PlayState::GoalKick;
        foulrecord = {};
        foulrecord.kind = c.kind;
        foulrecord.seeRate = 100;
        foulrecord.offender = c.withOffender ? &offender() : nullptr;
        foulrecord.victim = &keeper();
        draws.arrange({{100, 99}});  // a draw that would fail any card test
        EXPECT_EQ(RULES_judgefoul(), c.given);
        EXPECT_EQ(foulrecord.card, c.card);
        EXPECT_EQ(tackleCommentary.decisions, c.decisions);
    }
}

TEST_F(RefereeCall, NeverCardsAGoalkeeperOffender) {
    foulrecord = {};
    foulrecord.kind = FoulKind::SendingOff;
    foulrecord.seeRate = 100;
    // Number 0 of the away side is its goalkeeper. His foul is given and told as a foul, but the
    // card is dropped, even for an offence that would send an outfield player off.
    foulrecord.offender = &player(1, 0);
    foulrecord.victim = &victim();
    EXPECT_TRUE(RULES_judgefoul());
    EXPECT_EQ(foulrecord.card, Card::None);
    EXPECT_EQ(tackleCommentary.decisions, std::vector<TackleDecision>{TackleDecision::Fair});
    EXPECT_EQ(tackleCommentary.cards, std::vector<TacklePenalty>{TacklePenalty::Foul});
}

// ---- Substitutions at a stoppage
// -------------------------------------------------------------------------------------

int completionsSaid = 0;
// A plain function has nowhere to keep a count, so it uses the variable above, which the test sets
// to 0 before registering it.
void countCompletion(MatchEvent) {
    ++completionsSaid;
}

// Only the substitution that leaves nobody waiting on either side says that the substitutions are complete. Two wait
// on the home side and one on the away side, so that after the first the sides are level but not done.
// Reading: "pending counts" here are the waiting counts, confirmed substitutions not yet made; the menus' own count is
// cleared when the changes are confirmed, and the last substitution of a stoppage must be the one to release play.
TEST_F(RefereeCall, OnlyTheLastSubstitutionOfAStoppageSaysTheyAreComplete) {
    completionsSaid = 0;
    ASSERT_TRUE(EVT_register(MatchEvent::SubstitutionsComplete, countCompletion));
    // Substitutions wait for a stoppage, so play is stopped before any of them is started.
    enginestate.playstate = PlayState::FreeKick;
    ASSERT_TRUE(SHEET_changeplayers(0, 7, 13));
    ASSERT_TRUE(SHEET_changeplayers(0, 8, 14));
    // Applying turns the side's chosen changes into waiting substitutions. Both home changes are
    // chosen first and confirmed together, which gives the 2 checked below.
    SHEET_applychanges(0);
    ASSERT_TRUE(SHEET_changeplayers(1, 6, 12));
    SHEET_applychanges(1);
    ASSERT_EQ(sheetstates[0].waiting, 2);
    ASSERT_EQ(sheetstates[1].waiting, 1);
    // The number of announcements expected after each start. Three substitutions wait, so two are
    // left after the first, one after the second and none after the third, which alone announces.
    for (const int said : {0, 0, 1}) {
        // Built before the substitution starts, so a failure shows the counts as they stood before
        // it.
        SCOPED_TRACE(testing::Message() << sheetstates[0].waiting << " and " << sheetstates[1].waiting << " waiting");
        // Each call makes one substitution. The assertion stops the test if a call finds none to
        // start, as the counts after it would mean nothing.
        ASSERT_TRUE(RULES_startsub());
        EXPECT_FALSE(enginestate.flags.has(EngineFlag::SubstitutionRunning)) << "made at once, with nobody watching";
        EXPECT_EQ(completionsSaid, said);
    }
}

}  // namespace
