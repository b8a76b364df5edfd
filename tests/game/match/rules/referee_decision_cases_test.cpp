// What the referee makes of a reported offence: whether he sees it, how badly the victim is hurt, whether it is a
// penalty, and which card he shows. The match's draws are arranged for each case. Four-minute halves, strictness 50,
// every rule on; team 1 defends +z.
#include <gtest/gtest.h>

#include <vector>

#include "game/match/engine/attributes.h"
#include "tests/game/match/rules/rules_fixture.h"

namespace {

// Checks the two stages a foul passes through. RULES_reportfoul turns a reported offence into a
// foulrecord (kind, severity, see rate, injured player, place, penalty), and RULES_judgefoul later
// reads such a record, says whether the foul is given and sets the card. Most tests walk a table:
// open play is started afresh, the global settings and the coming draws are arranged, the record
// is cleared, and one call is made. That order matters, because the calls under test read nothing
// but this shared state and their arguments. The judging tests fill in the record by hand, so they
// do not depend on the reporting stage.
constexpr Vec3 kMidfield = {300, 0, 1700};

class RefereeDecisionCases : public RulesTest {
protected:
    // Runs before each test; the table loops call startOpenPlay again for every row, so that one
    // row's ball, play state and players do not carry into the next.
    void SetUp() override { startOpenPlay(); }

    // The offender belongs to team 1, which defends +z, so a penalty against him needs a place
    // with a large positive z. Victim and keeper are both on team 0.
    static MatchPlayer& offender() { return player(1, 3); }
    static MatchPlayer& victim() { return player(0, 9); }
    static MatchPlayer& keeper() { return player(0, 0); }
};

// Without contact the draws come in the order see test, then card test; with contact a severity
// draw comes before both. A failed see test ends the matter as Unseen with no card draw, and a
// failed card test turns the foul into Plain.
TEST_F(RefereeDecisionCases, WeighsAFoulBySeeingItHurtingAndMaybeSparingTheCard) {
    struct Case {
        const char* name;
        FoulKind reported;
        // Decides whether a severity draw is made at all; without contact the severity stays
        // NoContact.
        bool contact;
        uint32_t halflength;
        uint16_t rules;
        // Each entry is a modulus followed by the wanted remainder, or by the lowest and highest
        // remainder allowed: {100, 0, 49} accepts any draw that leaves 0 to 49 when divided by
        // 100. The entries must stand in the order in which the code draws.
        std::vector<Draw> draws;
        FoulKind kind;
        FoulSeverity severity;
        // The divisor of the see test: the foul is seen when the draw modulo this number is below
        // the strictness. It is 100 normally and 50 after a severe contact, and stays 0 when the
        // foul is not weighed. With strictness 50, a draw of 75 fails against 100 but passes
        // against 50, since 75 mod 50 is 25.
        int32_t seeRate;
    };
    // The row without injuries leaves out kRuleInjuries, yet its severity draw of 99 is still used
    // up: taken as the see draw it would fail against 50 and the foul would be Unseen.
    constexpr uint16_t kAll = kRuleCards | kRuleOffside | kRuleInjuries;
    // Four-minute halves keep the card when the draw and 0x7FF is 205 + 31 * 4 = 329 or more.
    const Case kCases[] = {
        {"seen below the strictness, and the card kept",
         FoulKind::Bookable,
         false,
         4,
         kAll,
         {{100, 49}, {2048, 329}},
         FoulKind::Bookable,
         FoulSeverity::NoContact,
         100},
        {"unseen at the strictness",
         FoulKind::Bookable,
         false,
         4,
         kAll,
         {{100, 50}},
         FoulKind::Unseen,
         FoulSeverity::NoContact,
         100},
        {"seen, and the card spared a unit below",
         FoulKind::Serious,
         false,
         4,
         kAll,
         {{100, 0}, {2048, 328}},
         FoulKind::Plain,
         FoulSeverity::NoContact,
         100},
        {"45-minute halves spare it below 1600",
         FoulKind::Serious,
         false,
         45,
         kAll,
         {{100, 0}, {2048, 1599}},
         FoulKind::Plain,
         FoulSeverity::NoContact,
         100},
        {"45-minute halves keep it at 1600",
         FoulKind::Serious,
         false,
         45,
         kAll,
         {{100, 0}, {2048, 1600}},
         FoulKind::Serious,
         FoulSeverity::NoContact,
         100},
        {"longer halves spare no more",
         FoulKind::Serious,
         false,
         60,
         kAll,
         {{100, 0}, {2048, 1600}},
         FoulKind::Serious,
         FoulSeverity::NoContact,
         100},
        // 1600 - 31 * (45 - 44) = 1569.
        {"44-minute halves keep it at 1569",
         FoulKind::Serious,
         false,
         44,
         kAll,
         {{100, 0}, {2048, 1569}},
         FoulKind::Serious,
         FoulSeverity::NoContact,
         100},
        {"44-minute halves spare it at 1568",
         FoulKind::Serious,
         false,
         44,
         kAll,
         {{100, 0}, {2048, 1568}},
         FoulKind::Plain,
         FoulSeverity::NoContact,
         100},
        {"a light contact below 40",
         FoulKind::Bookable,
         true,
         4,
         kAll,
         {{100, 39}, {100, 0, 49}, {2048, 329, 2047}},
         FoulKind::Bookable,
         FoulSeverity::Light,
         100},
        {"a medium contact from 40",
         FoulKind::Bookable,
         true,
         4,
         kAll,
         {{100, 40}, {100, 0, 49}, {2048, 329, 2047}},
         FoulKind::Bookable,
         FoulSeverity::Medium,
         100},
        {"a medium contact to 69",
         FoulKind::Bookable,
         true,
         4,
         kAll,
         {{100, 69}, {100, 0, 49}, {2048, 329, 2047}},
         FoulKind::Bookable,
         FoulSeverity::Medium,
         100},
        // 50..99 is not below 50 out of 100, but the divisor is 50 now, and any draw mod 50 is below 50.
        {"a severe contact from 70 is always seen",
         FoulKind::Bookable,
         true,
         4,
         kAll,
         {{100, 70}, {100, 50, 99}, {2048, 329, 2047}},
         FoulKind::Bookable,
         FoulSeverity::Severe,
         50},
        {"without injuries every contact is light",
         FoulKind::Bookable,
         true,
         4,
         kRuleCards | kRuleOffside,
         {{100, 99}, {100, 0, 49}, {2048, 329, 2047}},
         FoulKind::Bookable,
         FoulSeverity::Light,
         100},
        {"an offence without a victim is not weighed",
         FoulKind::Offside,
         false,
         4,
         kAll,
         {},
         FoulKind::Offside,
         FoulSeverity::NoContact,
         0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        // Both settings are written for every row, so no row inherits the half length or the rules
        // of the one before.
        matchsettings.halflength = c.halflength;
        matchsettings.rulebits = c.rules;
        arrangeDraws(c.draws);
        // Cleared so that the fields checked below can only come from this report; the offside row
        // relies on it for its see rate of 0.
        foulrecord = {};
        // Only the offside row reports without a victim. The others pass the same outfield player,
        // so the goalkeeper's special treatment stays out of this table.
        RULES_reportfoul(c.reported, &offender(), c.reported == FoulKind::Offside ? nullptr : &victim(), kMidfield,
                         c.contact);
        EXPECT_EQ(foulrecord.kind, c.kind);
        EXPECT_EQ(foulrecord.severity, c.severity);
        EXPECT_EQ(foulrecord.seeRate, c.seeRate);
        // Only a severe contact names an injured player; light and medium ones leave the pointer
        // null.
        EXPECT_EQ(foulrecord.injured, c.severity == FoulSeverity::Severe ? &victim() : nullptr);
        EXPECT_EQ(foulrecord.offender, &offender());
    }
}

// The severity draw of 70 is the lowest that counts as severe, and the later draws let the foul be
// seen and the card kept. The team's count is compared with its value beforehand, not with a fixed
// number.
TEST_F(RefereeDecisionCases, ASevereContactLamesTheVictimOnce) {
    arrangeDraws(std::vector<Draw>{{100, 70}, {100, 0, 49}, {2048, 329, 2047}});
    const uint32_t before = victim().team->injuredonpitch;
    RULES_reportfoul(FoulKind::Bookable, &offender(), &victim(), kMidfield, true);
    EXPECT_EQ(victim().team->injuredonpitch, before + 1);
    // The flag is set by hand, so the second report meets a victim who is already marked as
    // injured.
    victim().attributes->attrflags.set(AttrFlag::Injured);
    // Arranged again because the first report has used up its draws; the second contact is then
    // severe as well.
    arrangeDraws(std::vector<Draw>{{100, 70}, {100, 0, 49}, {2048, 329, 2047}});
    RULES_reportfoul(FoulKind::Bookable, &offender(), &victim(), kMidfield, true);
    EXPECT_EQ(victim().team->injuredonpitch, before + 1) << "an injured victim is not counted again";
}

// The report says Bookable in every row, but the victim being the goalkeeper replaces it. Without
// the ball, one draw modulo 4 decides: 0 gives SendingOff, anything else Booking. With the ball it
// is SendingOff without a draw, unless the strictness is 0; then the ordinary see test applies,
// and even a draw of 0 is not below 0.
TEST_F(RefereeDecisionCases, ChargingTheGoalkeeperIsCardedWithoutTheSeeTest) {
    struct Case {
        const char* name;
        bool holding;
        uint32_t strictness;
        std::vector<Draw> draws;
        FoulKind kind;
    };
    const Case kCases[] = {
        {"a keeper without the ball: a booking three times in four", false, 50, {{4, 1}}, FoulKind::Booking},
        {"on the fourth a sending-off", false, 50, {{4, 0}}, FoulKind::SendingOff},
        {"even with a lenient referee", false, 0, {{4, 0}}, FoulKind::SendingOff},
        {"a keeper with the ball in his hands: off", true, 50, {}, FoulKind::SendingOff},
        // Strictness 0 is never beaten by the see test.
        {"with no referee's judgement a plain foul, unseen", true, 0, {{100, 0}}, FoulKind::Unseen},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        matchsettings.refereestrictness = c.strictness;
        // The hold must be in place before the report, which looks at who has the ball at that
        // moment.
        if (c.holding) BALL_takepossession(keeper(), true);
        arrangeDraws(c.draws);
        foulrecord = {};
        // No contact is reported, so no severity draw comes ahead of the draw modulo 4.
        RULES_reportfoul(FoulKind::Bookable, &offender(), &keeper(), kMidfield, false);
        EXPECT_EQ(foulrecord.kind, c.kind);
        EXPECT_EQ(foulrecord.seeRate, 100);
    }
    // The strictness is a global setting, and the last row leaves it at 0; other cases count on
    // 50.
    matchsettings.refereestrictness = 50;
}

TEST_F(RefereeDecisionCases, PlacesTheOffenceAndTellsAPenaltyInTheOffendersOwnArea) {
    constexpr struct {
        const char* name;
        // When false, the report gets no place at all and the row's empty where is not used.
        bool given;
        Vec3 where;
        // The place expected in the record: x and z as reported, with y brought down to 0, so a
        // height of 80 is dropped.
        Vec3 at;
        bool penalty;
    } kCases[] = {
        {"in the offender's own area", true, {300, 0, 2400}, {300, 0, 2400}, true},
        {"in the other area", true, {300, 0, -2400}, {300, 0, -2400}, false},
        {"in midfield", true, {300, 0, 1700}, {300, 0, 1700}, false},
        {"on the grass whatever its height", true, {300, 80, 1700}, {300, 0, 1700}, false},
        {"where the victim stands when no place is given", false, {}, {-500, 0, 2300}, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        // He stands inside the offender's area in every row. The rows at z -2400 and 1700
        // therefore also show that a given place outweighs the victim's own position: neither is a
        // penalty.
        victim().mover.pos = {-500, 0, 2300};
        foulrecord = {};
        // Offside needs no draws and still places the offence.
        RULES_reportfoul(FoulKind::Offside, &offender(), &victim(),
                         c.given ? std::optional<Vec3>(c.where) : std::nullopt, false);
        EXPECT_EQ(foulrecord.position.x, c.at.x);
        EXPECT_EQ(foulrecord.position.y, c.at.y);
        EXPECT_EQ(foulrecord.position.z, c.at.z);
        EXPECT_EQ(foulrecord.penalty, c.penalty);
    }
}

// In both states the record already belongs to an earlier foul, and a second report must not
// overwrite it.
TEST_F(RefereeDecisionCases, IgnoresAReportWhileAnotherIsDealtWith) {
    for (const PlayState state : {PlayState::Foul, PlayState::Offence}) {
        SCOPED_TRACE(static_cast<int>(state));
        startOpenPlay();
        foulrecord = {};
        // A marker that differs from the reported Offside, so an overwritten record would show.
        // The offender is left null for the same reason.
        foulrecord.kind = FoulKind::Plain;
        enginestate.playstate = state;
        RULES_reportfoul(FoulKind::Offside, &offender(), nullptr, kMidfield, false);
        EXPECT_EQ(foulrecord.kind, FoulKind::Plain);
        EXPECT_EQ(foulrecord.offender, nullptr);
    }
}

// A Bookable foul gives yellow when the draw modulo the see rate is below the strictness and
// nothing otherwise; a Serious one gives red or falls back to yellow. Booking and SendingOff have
// their card fixed whatever is drawn. A foul can be given without a card, so the return value and
// the card are checked separately.
TEST_F(RefereeDecisionCases, ShowsTheCardThatTheFoulAndTheDrawCallFor) {
    // A keeper holding the ball is treated apart: the foul on him is given even when Unseen or
    // with strictness 0, where one on an outfield player is not. Open play and a known offender
    // are still required.
    enum Victim { Outfield, HoldingKeeper };
    struct Case {
        const char* name;
        FoulKind kind;
        // Divides the draw as in the see test. At 50, a draw of 99 leaves 49 and passes strictness
        // 50; at 0 there is nothing to divide by, so no draw is made and the test counts as
        // passed.
        int32_t seeRate;
        std::vector<Draw> draws;
        Victim victim;
        bool withOffender;
        PlayState state;
        uint32_t strictness;
        uint16_t rules;
        GameType gametype;
        // What RULES_judgefoul returns. Wherever it is false, the card must be None too.
        bool given;
        Card card;
    };
    constexpr uint16_t kAll = kRuleCards | kRuleOffside | kRuleInjuries;
    constexpr auto kPlay = PlayState::InPlay;
    constexpr auto kMatch = GameType::Friendly;
    const Case kCases[] = {
        {"a bookable foul booked below the strictness",
         FoulKind::Bookable,
         100,
         {{100, 49}},
         Outfield,
         true,
         kPlay,
         50,
         kAll,
         kMatch,
         true,
         Card::Yellow},
        {"not at it", FoulKind::Bookable, 100, {{100, 50}}, Outfield, true, kPlay, 50, kAll, kMatch, true, Card::None},
        {"a severe contact draws out of 50",
         FoulKind::Bookable,
         50,
         {{100, 99}},
         Outfield,
         true,
         kPlay,
         50,
         kAll,
         kMatch,
         true,
         Card::Yellow},
        {"a serious foul sends off below it",
         FoulKind::Serious,
         100,
         {{100, 49}},
         Outfield,
         true,
         kPlay,
         50,
         kAll,
         kMatch,
         true,
         Card::Red},
        {"and books at it",
         FoulKind::Serious,
         100,
         {{100, 50}},
         Outfield,
         true,
         kPlay,
         50,
         kAll,
         kMatch,
         true,
         Card::Yellow},
        {"a sending-off foul whatever the draw",
         FoulKind::SendingOff,
         100,
         {{100, 99}},
         Outfield,
         true,
         kPlay,
         50,
         kAll,
         kMatch,
         true,
         Card::Red},
        {"a booking foul whatever the draw",
         FoulKind::Booking,
         100,
         {{100, 99}},
         Outfield,
         true,
         kPlay,
         50,
         kAll,
         kMatch,
         true,
         Card::Yellow},
        {"no rate to draw against passes",
         FoulKind::Bookable,
         0,
         {},
         Outfield,
         true,
         kPlay,
         50,
         kAll,
         kMatch,
         true,
         Card::Yellow},
        {"a plain foul is no card",
         FoulKind::Plain,
         100,
         {},
         Outfield,
         true,
         kPlay,
         50,
         kAll,
         kMatch,
         true,
         Card::None},
        {"an offside is never a card",
         FoulKind::Offside,
         100,
         {},
         Outfield,
         true,
         kPlay,
         50,
         kAll,
         kMatch,
         true,
         Card::None},
        {"no cards with the card rule off",
         FoulKind::SendingOff,
         100,
         {},
         Outfield,
         true,
         kPlay,
         50,
         kRuleOffside | kRuleInjuries,
         kMatch,
         true,
         Card::None},
        {"an unseen foul is not given",
         FoulKind::Unseen,
         100,
         {},
         Outfield,
         true,
         kPlay,
         50,
         kAll,
         kMatch,
         false,
         Card::None},
        {"nor with a lenient referee",
         FoulKind::SendingOff,
         100,
         {},
         Outfield,
         true,
         kPlay,
         0,
         kAll,
         kMatch,
         false,
         Card::None},
        {"nor out of open play",
         FoulKind::SendingOff,
         100,
         {},
         Outfield,
         true,
         PlayState::ThrowIn,
         50,
         kAll,
         kMatch,
         false,
         Card::None},
        {"nor without an offender",
         FoulKind::SendingOff,
         100,
         {},
         Outfield,
         false,
         kPlay,
         50,
         kAll,
         kMatch,
         false,
         Card::None},
        {"nor in training",
         FoulKind::SendingOff,
         100,
         {},
         Outfield,
         true,
         kPlay,
         50,
         kAll,
         GameType::Training,
         false,
         Card::None},
        {"a charge on a keeper with the ball is off",
         FoulKind::SendingOff,
         100,
         {{100, 99}},
         HoldingKeeper,
         true,
         kPlay,
         50,
         kAll,
         kMatch,
         true,
         Card::Red},
        {"with cards off a plain free kick",
         FoulKind::SendingOff,
         100,
         {},
         HoldingKeeper,
         true,
         kPlay,
         50,
         kRuleOffside | kRuleInjuries,
         kMatch,
         true,
         Card::None},
        {"given even by a lenient referee, without a card",
         FoulKind::Unseen,
         100,
         {},
         HoldingKeeper,
         true,
         kPlay,
         0,
         kAll,
         kMatch,
         true,
         Card::None},
        {"but not out of open play",
         FoulKind::SendingOff,
         100,
         {},
         HoldingKeeper,
         true,
         PlayState::GoalKick,
         50,
         kAll,
         kMatch,
         false,
         Card::None},
        {"nor without an offender",
         FoulKind::SendingOff,
         100,
         {},
         HoldingKeeper,
         false,
         kPlay,
         50,
         kAll,
         kMatch,
         false,
         Card::None},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        startOpenPlay();
        MatchPlayer& fouled = c.victim == HoldingKeeper ? keeper() : victim();
        if (c.victim == HoldingKeeper) BALL_takepossession(keeper(), true);
        matchsettings.refereestrictness = c.strictness;
        matchsettings.rulebits = c.rules;
        matchsettings.gametype = c.gametype;
        // Set after startOpenPlay and the keeper's taking of the ball, so that the row's state is
        // the one in force when the foul is judged.
        enginestate.playstate = c.state;
        foulrecord = {};
        foulrecord.kind = c.kind;
        foulrecord.seeRate = c.seeRate;
        foulrecord.offender = c.withOffender ? &offender() : nullptr;
        foulrecord.victim = &fouled;
        // Starting from red makes the None rows meaningful: they pass only if the judgement wipes
        // a card left from before, even when it then refuses the foul.
        foulrecord.card = Card::Red;  // cleared first
        arrangeDraws(c.draws);
        EXPECT_EQ(RULES_judgefoul(), c.given);
        EXPECT_EQ(foulrecord.card, c.card);
        // Put back before the next row calls startOpenPlay, so that the training row does not
        // affect how play is started after it.
        matchsettings.gametype = kMatch;
    }
    matchsettings.refereestrictness = 50;

    // The last row left every rule on and the strictness is 50 again, so neither can explain a
    // missing card. The same kind of foul by an outfield player is red in the table; here only the
    // offender differs, being team 1's goalkeeper.
    startOpenPlay();
    foulrecord = {};
    foulrecord.kind = FoulKind::SendingOff;
    foulrecord.seeRate = 100;
    foulrecord.offender = &player(1, 0);
    foulrecord.victim = &victim();
    EXPECT_TRUE(RULES_judgefoul()) << "a goalkeeper's foul is given";
    EXPECT_EQ(foulrecord.card, Card::None) << "but never carded";
}

}  // namespace
