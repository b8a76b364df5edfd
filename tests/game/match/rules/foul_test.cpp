/*
 * Checks a foul's whole course: the report that fixes its kind and severity, the judgement that
 * gives it and picks a card, and the restart, sending-off or forfeit that follows. Some tests call
 * RULES_reportfoul and RULES_judgefoul directly, with the referee's random draws arranged
 * beforehand, while others fill foulrecord by hand to reach the judgement alone. The rest let the
 * match run on after a foul and look at its state once play has resumed or stopped. What the
 * commentary hears gathers in one list shared by the tests, so it has to be emptied before each
 * judgement that is counted.
 */
#include "game/match/ballplay/tackle.h"
#include "game/match/control/control_slot.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/searches.h"
#include "game/match/host.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

using Fouls = RulesTest;

// What the commentary is told of the referee's decisions.
std::vector<TackleDecision> decisionsTold;

}  // namespace

// Defined outside the unnamed namespace because the match code links to it by name; inside, it
// would be a separate function that nothing calls.
void COMMENT_tackledecision(TackleDecision decision) {
    decisionsTold.push_back(decision);
}

namespace {

TEST_F(Fouls, AreAPenaltyOnlyInTheOffendersOwnArea) {
    // Side 0 defends the end at negative z. The first foul lies in its area and moves to the
    // penalty spot; the second is too wide and the third too far out, so both stay where they
    // happened. The last is in the area side 0 attacks, so it is only a free kick, brought back
    // from z 2822 to 2544.
    const struct {
        Vec3 where;
        PlayState restart;
        Vec3 spot;
    } cases[] = {
        {{200, 0, -2400}, PlayState::Penalty, {0, 0, -2256}},
        {{1500, 0, -2400}, PlayState::FreeKick, {1500, 0, -2400}},
        {{100, 0, -1750}, PlayState::FreeKick, {100, 0, -1750}},
        {{0, 0, 2822}, PlayState::FreeKick, {0, 0, 2544}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.where.z);
        kickOff();
        foul(player(0, 3), FoulKind::Plain, each.where);
        ASSERT_TRUE(playResumes(40));
        EXPECT_EQ(enginestate.previousplaystate, each.restart);
        EXPECT_EQ(ball.restartspot, each.spot);
        EXPECT_EQ(ball.kicker->team->index, 1);
    }
}

TEST_F(Fouls, AreSeenAsOftenAsTheRefereeIsStrict) {
    startOpenPlay();
    for (const uint32_t strictness : {0, 50, 100}) {
        matchsettings.refereestrictness = strictness;
        int given = 0;
        for (int tackle = 0; tackle < 1000; ++tackle) {
            RULES_reportfoul(FoulKind::Bookable, &player(0, 3), &player(1, 5), std::nullopt, false);
            given += RULES_judgefoul();
        }
        // Strictness is a percentage, so 1000 tackles should give ten times as many fouls. At 0
        // and 100 chance plays no part and the count must be exact; at 50 the allowance of 50
        // either side of 500 is about three standard deviations.
        EXPECT_NEAR(given, strictness * 10, strictness == 50 ? 50 : 0);
    }
}

// A foul that is not given is put down to a lenient referee only when there is no referee to speak of; one not given
// because play had already stopped, or one that the referee did not see, is not.
TEST_F(Fouls, BlameALenientRefereeOnlyWhenHeGivesNothing) {
    const struct {
        const char* name;
        uint32_t strictness;
        FoulKind kind;
        bool inPlay;
        bool lenient;
    } kCases[] = {
        {"no referee", 0, FoulKind::Plain, true, true},
        {"no referee, unseen", 0, FoulKind::Unseen, true, false},
        {"a referee, play stopped", 50, FoulKind::Plain, false, false},
    };
    startOpenPlay();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.refereestrictness = c.strictness;
        enginestate.playstate = c.inPlay ? PlayState::InPlay : PlayState::ThrowIn;
        // Filling the record by hand skips the report and its draws, so the kind reaches the
        // judgement exactly as the row states it.
        foulrecord = {};
        foulrecord.kind = c.kind;
        foulrecord.offender = &player(0, 3);
        foulrecord.victim = &player(1, 5);
        decisionsTold.clear();
        EXPECT_FALSE(RULES_judgefoul());
        EXPECT_EQ(std::ranges::count(decisionsTold, TackleDecision::Lenient), c.lenient ? 1 : 0);
    }
}

// Where no card can be shown the commentary hears that the referee was fair, unless the foul was a plain one.
TEST_F(Fouls, CallANoCardDecisionFairUnlessTheFoulWasPlain) {
    const struct {
        const char* name;
        FoulKind kind;
        bool cards;
        int offender;
        bool fair;
    } kCases[] = {
        {"a booking with cards off", FoulKind::Booking, false, 3, true},
        {"a plain foul with cards off", FoulKind::Plain, false, 3, false},
        {"a serious foul by a goalkeeper", FoulKind::Serious, true, 0, true},
    };
    startOpenPlay();
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.refereestrictness = 50;
        matchsettings.rulebits = c.cards ? kRuleCards : 0;
        foulrecord = {};
        foulrecord.kind = c.kind;
        foulrecord.offender = &player(0, c.offender);
        foulrecord.victim = &player(1, 5);
        decisionsTold.clear();
        // The foul is given in every row; only the card is withheld, because cards are off or
        // because the offender is a goalkeeper.
        EXPECT_TRUE(RULES_judgefoul());
        EXPECT_EQ(foulrecord.card, Card::None);
        EXPECT_EQ(std::ranges::count(decisionsTold, TackleDecision::Fair), c.fair ? 1 : 0);
    }
}

// Hand-worked with strictness 50 and four-minute halves, where 329 of 2048 seen fouls lose their card chance. The
// draws come in the referee's order: the contact, a charge on a goalkeeper, his eye, his leniency and the card.
constexpr Draw kSeen = {100, 0, 49};
// 2048 + 328 is 2376, which leaves 328 in the low eleven bits: the last value below 329, so the
// card chance is lost.
constexpr Draw kLenient = {4096, 2048 + 328};  // the high bit shows that only eleven bits count
// Accepts a remainder from 329 to 2047, the range in which the foul keeps its kind.
constexpr Draw kStrict = {2048, 329, 2047};

// One report and its judgement. The draws must stand in the order in which the referee takes them,
// since each is matched to the next call of the generator. The contact is both the severity
// expected and, unless it is NoContact, the request to have one drawn.
struct FoulCase {
    const char* name;
    FoulKind reported;
    std::vector<Draw> draws;
    FoulKind judged;
    Card card;
    bool given = true;
    FoulSeverity contact = FoulSeverity::NoContact;
};

// The comparisons are strict: at strictness 50 a draw of 49 succeeds and 50 fails, both for seeing
// the foul and for the card. A serious foul is yellow even when the card draw fails and red when
// it succeeds.
const FoulCase kFoulCases[] = {
    {"unseen at his strictness", FoulKind::Bookable, {{100, 50}}, FoulKind::Unseen, Card::None, false},
    {"seen just below it", FoulKind::Bookable, {{100, 49}, kStrict, {100, 49}}, FoulKind::Bookable, Card::Yellow},
    {"no card at his strictness", FoulKind::Bookable, {kSeen, kStrict, {100, 50}}, FoulKind::Bookable, Card::None},
    {"leniency makes it plain", FoulKind::Booking, {kSeen, kLenient}, FoulKind::Plain, Card::None},
    {"a booking just beyond it", FoulKind::Booking, {kSeen, kStrict, {100, 99}}, FoulKind::Booking, Card::Yellow},
    {"serious without the card draw", FoulKind::Serious, {kSeen, kStrict, {100, 50}}, FoulKind::Serious, Card::Yellow},
    {"serious with it", FoulKind::Serious, {kSeen, kStrict, {100, 49}}, FoulKind::Serious, Card::Red},
    {"a plain foul keeps its kind", FoulKind::Plain, {{100, 49}}, FoulKind::Plain, Card::None},
    {"light contact", FoulKind::Plain, {{100, 39}, kSeen}, FoulKind::Plain, Card::None, true, FoulSeverity::Light},
    {"medium from 40", FoulKind::Plain, {{100, 40}, kSeen}, FoulKind::Plain, Card::None, true, FoulSeverity::Medium},
    {"medium up to 69", FoulKind::Plain, {{100, 69}, kSeen}, FoulKind::Plain, Card::None, true, FoulSeverity::Medium},
    // A severe one is judged out of 50, so that 75 out of 100 is seen.
    {"severe from 70",
     FoulKind::Plain,
     {{100, 70}, {100, 75}},
     FoulKind::Plain,
     Card::None,
     true,
     FoulSeverity::Severe},
};

TEST_F(Fouls, AreJudgedByTheRefereesDrawsInTurn) {
    for (const FoulCase& each : kFoulCases) {
        SCOPED_TRACE(each.name);
        startOpenPlay();
        MatchPlayer& victim = player(1, 5);
        arrangeDraws(each.draws);
        RULES_reportfoul(each.reported, &player(0, 3), &victim, Vec3{0, 0, 500},
                         each.contact != FoulSeverity::NoContact);
        // Checked before RULES_judgefoul runs, so kind, severity and injury must already be
        // settled by the report; the card is read only after the judgement.
        EXPECT_EQ(foulrecord.kind, each.judged);
        EXPECT_EQ(foulrecord.severity, each.contact);
        EXPECT_EQ(foulrecord.injured == &victim, each.contact == FoulSeverity::Severe);
        EXPECT_EQ(victim.isInjured(), each.contact == FoulSeverity::Severe);
        EXPECT_EQ(RULES_judgefoul(), each.given);
        EXPECT_EQ(foulrecord.card, each.card);
    }
}

TEST_F(Fouls, LeaveLessToLeniencyTheShorterTheHalves) {
    // The rows sit on either side of the edge: 1600 for 45 minutes and 1569 for 44. That step of
    // 31 a minute also leads down to the 329 used above for four minutes.
    const struct {
        uint32_t minutes;
        int draw;
        FoulKind judged;
    } cases[] = {
        {45, 1599, FoulKind::Plain}, {45, 1600, FoulKind::Booking}, {90, 1599, FoulKind::Plain},
        {44, 1568, FoulKind::Plain}, {44, 1569, FoulKind::Booking},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.minutes << " minutes, " << each.draw);
        startOpenPlay();
        matchsettings.halflength = each.minutes;
        arrangeDraws(std::vector<Draw>{kSeen, {4096, 2048 + each.draw}});
        RULES_reportfoul(FoulKind::Booking, &player(0, 3), &player(1, 5), std::nullopt, false);
        EXPECT_EQ(foulrecord.kind, each.judged);
    }
}

TEST_F(Fouls, OnAGoalkeeperAreCardsWhateverTheReferee) {
    // The draw that matters is taken modulo four: 4 leaves 0 and sends the offender off, 1 leaves
    // 1 and books him. Fouling a keeper who holds the ball needs no draw. A goalkeeper as offender
    // is judged like anyone else, so his plain foul stays plain.
    const struct {
        const char* name;
        int offender;
        bool holding;
        std::vector<Draw> draws;
        uint32_t strictness;
        uint32_t rules;
        FoulKind judged;
        Card card;
    } cases[] = {
        {"without the ball, one time in four", 9, false, {{8, 4}}, 50, kRuleCards, FoulKind::SendingOff, Card::Red},
        {"without the ball, the other three", 9, false, {{8, 1}}, 50, kRuleCards, FoulKind::Booking, Card::Yellow},
        {"with the ball", 9, true, {}, 50, kRuleCards, FoulKind::SendingOff, Card::Red},
        {"with the ball and no cards", 9, true, {}, 50, 0, FoulKind::SendingOff, Card::None},
        {"with the ball and no referee", 9, true, {}, 0, kRuleCards, FoulKind::Unseen, Card::None},
        {"by the other goalkeeper", 0, false, {kSeen}, 50, kRuleCards, FoulKind::Plain, Card::None},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        startOpenPlay();
        MatchPlayer& keeper = player(1, 0);
        matchsettings.refereestrictness = each.strictness;
        matchsettings.rulebits = each.rules;
        // Possession has to be given before the report, which already settles the kind.
        if (each.holding) BALL_takepossession(keeper, true);
        arrangeDraws(each.draws);
        RULES_reportfoul(FoulKind::Plain, &player(0, each.offender), &keeper, std::nullopt, false);
        EXPECT_EQ(foulrecord.kind, each.judged);
        EXPECT_TRUE(RULES_judgefoul());
        EXPECT_EQ(foulrecord.card, each.card);
    }
}

// A challenge that lands once the whistle has gone is no new foul, so the card already earned is still shown.
TEST_F(Fouls, ALateTackleDoesNotWipeOutTheCard) {
    kickOff();
    foul(player(0, 3), FoulKind::Booking, {});
    MatchPlayer& victim = player(1, 5);
    // Repeated contact gives the record many chances to be overwritten; if one of them replaced
    // the booking, the card would be lost before play resumes.
    for (int late = 0; late < 20; ++late) TACKLE_contact(player(0, 3), victim, victim.pos());
    ASSERT_TRUE(playResumes());
    EXPECT_TRUE(player(0, 3).attributes->attrflags.has(AttrFlag::Booked));
}

TEST_F(Fouls, ASecondBookingLeavesTenMenAndTheWaitingSubstitutionIsStillMade) {
    constexpr int kSubstitute = 12;
    kickOff();
    MatchTeam& team = matchteams[0];
    // The free-kick taker is chosen so that his dismissal also leaves a role to be filled again,
    // which the last check covers.
    MatchPlayer& offender = *SIDE_takerforrole(team, TakerRole::FreeKick);
    // Noted before he goes, because afterwards his place in the line-up may belong to another man;
    // the squad entry still identifies him.
    const int32_t entry = offender.attributes->squadindex;
    foul(offender, FoulKind::Booking, {});
    ASSERT_TRUE(playResumes());

    ENG_bindcontrolslot(0, 0, 0, kKeyboardControlSet);
    // Puts the human in control of the man about to be sent off, so the slot must end up on
    // someone still on the pitch.
    switchcontrol(controlslots[0].player, &offender);
    ASSERT_TRUE(SHEET_changeplayers(0, player(0, 2).attributes->squadindex, kSubstitute));
    SHEET_applychanges(0);
    foul(offender, FoulKind::Booking, {});
    ASSERT_TRUE(playResumes());

    EXPECT_EQ(team.playerCount, 10);
    // The first card is the earlier booking; the second is the one that dismisses him.
    EXPECT_TRUE(matchlog.cards[1].sendsOff);
    EXPECT_EQ(SIDE_findplayer(team, entry), nullptr);
    EXPECT_NE(SIDE_findplayer(team, kSubstitute), nullptr);
    EXPECT_LT(controlslots[0].player->number, team.playerCount);
    for (const uint16_t taker : team.teamsheet.takers) EXPECT_NE(SIDE_findplayer(team, taker), nullptr);
}

TEST_F(Fouls, ATeamReducedToSixForfeits) {
    kickOff();
    matchlog.score = {3, 1};
    // Stops at seven, the fewest who may play on, after four dismissals from eleven. Place 3 is
    // filled again after each one, so the same call finds a new offender.
    while (matchteams[0].playerCount > 7) {
        foul(player(0, 3), FoulKind::SendingOff, {});
        ASSERT_TRUE(playResumes());
    }
    foul(player(0, 3), FoulKind::SendingOff, {});
    // Play never resumes after the fifth dismissal, so this waits for the stop instead. The 3-1
    // lead must then have become 0-2.
    ASSERT_TRUE(playUntil(hasStopped));
    EXPECT_TRUE(isOver());
    EXPECT_EQ(matchlog.score, (std::array<uint32_t, 2>{0, 2}));
    EXPECT_EQ(enginestate.resultSide, 1);
}

}  // namespace
