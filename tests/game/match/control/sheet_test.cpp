#include "game/match/control/sheet.h"

#include <set>

#include "game/match/control/places.h"
#include "game/match/engine/attributes.h"
#include "game/match/rules/foul.h"
#include "tests/support/match/match_fixture.h"

namespace {

// The plain squad has sixteen; the first eleven start in the order of their places, so entry n plays at position n.
constexpr int32_t kBench = 12;
constexpr int32_t kOtherBench = 13;
constexpr int32_t kStarter = 3;  // the inside right back, in place 5
constexpr int32_t kOtherStarter = 5;

enum class Before { Nothing, PendingSubstitution, WaitingSubstitution, LastSubstitutionPending };

class Sheets : public MatchTest {
protected:
    void SetUp() override {
        startMatch();
        matchclock.matchseconds = 60;
    }

    static SheetState& state() { return sheetstates[0]; }

    static void prepare(Before before) {
        if (before == Before::Nothing) return;
        if (before == Before::LastSubstitutionPending) state().remaining = 1;
        ASSERT_TRUE(SHEET_changeplayers(0, 2, kBench));
        if (before == Before::WaitingSubstitution) SHEET_applychanges(0);
    }
};

// What the screens may do with two squad entries, given what is already under way.
struct ChangeCase {
    const char* name;
    Before before;
    int32_t first;
    int32_t second;
    ChangeVerdict verdict;
    ChangeEffect effect;
};

constexpr ChangeCase kChangeCases[] = {
    {"two on the pitch swap", Before::Nothing, kStarter, kOtherStarter, ChangeVerdict::Allowed, ChangeEffect::Swap},
    {"a starter off", Before::Nothing, kStarter, kBench, ChangeVerdict::Allowed, ChangeEffect::Substitute},
    {"a substitute on", Before::Nothing, kBench, kStarter, ChangeVerdict::Allowed, ChangeEffect::Substitute},
    {"two on the bench", Before::Nothing, kBench, kOtherBench, ChangeVerdict::Allowed, ChangeEffect::NoChange},
    {"one with himself", Before::Nothing, kStarter, kStarter, ChangeVerdict::NothingToDo, ChangeEffect::None},
    {"one beyond the squad", Before::Nothing, kStarter, 16, ChangeVerdict::NothingToDo, ChangeEffect::None},
    {"one before it", Before::Nothing, -1, kStarter, ChangeVerdict::NothingToDo, ChangeEffect::None},
    {"undoing a substitution", Before::PendingSubstitution, kBench, 2, ChangeVerdict::Allowed,
     ChangeEffect::UndoSubstitution},
    {"undoing it the other way", Before::PendingSubstitution, 2, kBench, ChangeVerdict::Allowed,
     ChangeEffect::UndoSubstitution},
    {"another substitute instead", Before::PendingSubstitution, kBench, kOtherBench, ChangeVerdict::Allowed,
     ChangeEffect::Replace},
    {"the substitute to another place", Before::PendingSubstitution, kBench, kStarter, ChangeVerdict::Allowed,
     ChangeEffect::Swap},
    {"another substitute with none left", Before::LastSubstitutionPending, kBench, kOtherBench,
     ChangeVerdict::NoSubstitutionsLeft, ChangeEffect::None},
    {"a new one with none left", Before::LastSubstitutionPending, kStarter, kOtherBench,
     ChangeVerdict::NoSubstitutionsLeft, ChangeEffect::None},
    {"the player going off while he waits", Before::WaitingSubstitution, 2, kStarter,
     ChangeVerdict::SubstitutionWaiting, ChangeEffect::None},
    {"the player coming on while he waits", Before::WaitingSubstitution, kBench, kOtherBench,
     ChangeVerdict::SubstitutionWaiting, ChangeEffect::None},
    {"a change beside a waiting one", Before::WaitingSubstitution, kStarter, 2, ChangeVerdict::SubstitutionWaiting,
     ChangeEffect::None},
};

TEST_F(Sheets, ChangesAreJudgedByWhatIsUnderWay) {
    for (const ChangeCase& c : kChangeCases) {
        SCOPED_TRACE(c.name);
        startMatch();
        ASSERT_NO_FATAL_FAILURE(prepare(c.before));
        ChangeEffect effect = ChangeEffect::Swap;
        EXPECT_EQ(SHEET_checkchange(0, c.first, c.second, effect), c.verdict);
        EXPECT_EQ(effect, c.effect);
    }
}

TEST_F(Sheets, NobodyComesOnTwiceOrGoesOffWhileBooked) {
    markplayersubstituted(0, kOtherBench);
    ChangeEffect effect;
    EXPECT_EQ(SHEET_checkchange(0, kStarter, kOtherBench, effect), ChangeVerdict::MayNotComeOn);
    EXPECT_EQ(SHEET_checkchange(0, kStarter, kBench, effect), ChangeVerdict::Allowed);

    enginestate.playstate = PlayState::Foul;
    foulrecord.card = Card::Yellow;
    foulrecord.offender = &player(0, kStarter);
    EXPECT_EQ(SHEET_checkchange(0, kStarter, kBench, effect), ChangeVerdict::BeingBooked);
    EXPECT_EQ(SHEET_checkchange(0, kBench, kStarter, effect), ChangeVerdict::BeingBooked);
    EXPECT_EQ(SHEET_checkchange(1, kStarter, kBench, effect), ChangeVerdict::Allowed) << "the other team's";
    foulrecord.card = Card::None;
    EXPECT_EQ(SHEET_checkchange(0, kStarter, kBench, effect), ChangeVerdict::Allowed);
}

TEST_F(Sheets, ASubstitutionWaitsForTheNextStoppage) {
    ASSERT_TRUE(SHEET_changeplayers(0, kStarter, kBench));
    EXPECT_EQ(state().pendingCount, 1);
    EXPECT_EQ(SHEET_subsleft(0), 2);
    EXPECT_EQ(SHEET_applychanges(0), 1);
    EXPECT_EQ(state().waiting, 1);
    EXPECT_EQ(state().pendingCount, 0);
    EXPECT_EQ(state().onPitch[kStarter], kStarter);
    EXPECT_EQ(SHEET_findwaiting(), &player(0, kStarter));

    EXPECT_TRUE(SHEET_dowaiting(0));
    EXPECT_EQ(state().onPitch[kStarter], kBench);
    EXPECT_EQ(player(0, kStarter).attributes, &matchteams[0].attributes().players[kBench]);
    EXPECT_EQ(state().waiting, 0);
    EXPECT_EQ(state().remaining, 2);
    EXPECT_FALSE(playerisavailable(0, kStarter));
    EXPECT_EQ(SHEET_slotofentry(0, kBench), 5);
    EXPECT_FALSE(SHEET_slotofentry(0, kStarter));
    EXPECT_FALSE(SHEET_dowaiting(0));
    EXPECT_EQ(SHEET_findwaiting(), nullptr);
}

TEST_F(Sheets, TheGoalkeeperCanBeReplacedToo) {
    constexpr int32_t kReserveKeeper = 11;
    ASSERT_TRUE(SHEET_changeplayers(0, 0, kReserveKeeper));
    SHEET_applychanges(0);
    EXPECT_EQ(SHEET_findwaiting(), &player(0, 0));
    EXPECT_TRUE(SHEET_dowaiting(0));
    EXPECT_EQ(state().onPitch[0], kReserveKeeper);
    EXPECT_EQ(SHEET_slotofentry(0, kReserveKeeper), kGoalkeeperPlace);
}

TEST_F(Sheets, AnUnlimitedBenchLetsPlayersComeBack) {
    constexpr struct {
        const char* name;
        uint32_t limit;
        uint32_t played;
        bool marked;
        int32_t remaining;
    } kCases[] = {{"three allowed", 3, 60, true, 2},
                  {"no limit", kUnlimitedSubstitutions, 60, false, kUnlimitedSubstitutions},
                  {"before the kick-off", 3, 0, false, 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        matchsettings.sublimit = c.limit;
        startMatch();
        matchclock.matchseconds = c.played;
        SHEET_changeplayers(0, kStarter, kBench);
        SHEET_applychanges(0);
        SHEET_dowaiting(0);
        EXPECT_EQ(!playerisavailable(0, kStarter), c.marked);
        EXPECT_EQ(state().remaining, c.remaining);
    }
}

TEST_F(Sheets, PlayersOnThePitchSwapAtOnceInEverySet) {
    ASSERT_TRUE(SHEET_changeplayers(0, kStarter, kOtherStarter));
    EXPECT_EQ(state().pendingCount, 0);
    EXPECT_EQ(SHEET_applychanges(0), 0);
    EXPECT_EQ(state().waiting, 0);
    EXPECT_EQ(state().onPitch[kStarter], kOtherStarter);
    EXPECT_EQ(state().onPitch[kOtherStarter], kStarter);
    for (const TacticSet& set : matchteams[0].teamsheet.sets) {
        EXPECT_EQ(placeOfEntry(set, kOtherStarter), 5);
        EXPECT_EQ(placeOfEntry(set, kStarter), 7);
    }
}

// A player sent off leaves his line one shorter, closed up, and the players behind him in the line-up move up.
TEST_F(Sheets, ASendingOffClosesTheLine) {
    MatchTeam& team = matchteams[0];
    MatchPlayer* const removed = team.players[kStarter];
    MatchPlayer* const next = team.players[kStarter + 1];
    ASSERT_TRUE(SHEET_changeplayers(0, kStarter, kBench));
    SHEET_applychanges(0);

    SHEET_removeplayer(0, kStarter);
    EXPECT_EQ(team.playerCount, 10);
    EXPECT_EQ(team.teamsheet.players, 10);
    EXPECT_EQ(state().waiting, 0) << "his substitution is dropped";
    EXPECT_EQ(team.players[kStarter], next);
    EXPECT_EQ(next->number, kStarter);
    EXPECT_EQ(state().onPitch[kStarter], kStarter + 1);
    EXPECT_EQ(team.players[10], removed);
    EXPECT_EQ(state().onPitch[10], kStarter);
    for (const TacticSet& set : team.teamsheet.sets) {
        EXPECT_EQ(set.style.defenders, 3);
        EXPECT_FALSE(placeOfEntry(set, kStarter));
        EXPECT_EQ(placeOfEntry(set, 1), 3);
        EXPECT_EQ(placeOfEntry(set, 2), 4);
        EXPECT_EQ(placeOfEntry(set, 4), 5);
    }
}

// The five further takers never repeat a player, the goalkeeper among them, and stay empty when too few are left.
TEST_F(Sheets, FurtherTakersRunOutWithThePlayers) {
    MatchTeam& team = matchteams[0];
    while (team.playerCount > 4) SHEET_removeplayer(0, team.playerCount - 1);
    for (int32_t role = kFirstPenaltyTaker; role < kSheetTakerCount; ++role) team.teamsheet.takers[role] = kNobody;
    SHEET_checkroles(0);
    std::set<int32_t> takers;
    for (int32_t role = kFirstPenaltyTaker; role < kSheetTakerCount; ++role) {
        if (team.teamsheet.takers[role] != kNobody) takers.insert(team.teamsheet.takers[role]);
    }
    EXPECT_EQ(takers, (std::set<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(team.teamsheet.takers[kSheetTakerCount - 1], kNobody);
}

TEST_F(Sheets, APlayerMissingFromTheSquadIsReplacedByTheBestLeft) {
    matchsettings.sides[0].sheet.sets[0].slots[13].player = 9999;
    startMatch();
    EXPECT_EQ(SHEET_lineupentry(0, 9), 9);
    EXPECT_EQ(SHEET_slotofentry(0, 9), 13);
}

// Each player is linked to four team-mates by the table of his team's mentality: the one in the slot it prefers, else
// the first of that link's alternatives who is there, is not the player himself and is not linked to him already.
TEST_F(Sheets, LinksGoToThePreferredSlotsOrTheirFirstFreeAlternative) {
    constexpr struct {
        const char* name;
        Mentality mentality;
        int32_t place;
        std::array<uint8_t, kSupportPointCount> links;  // line-up positions, the plain squad's entry n at n
    } kCases[] = {
        {"the right of midfield, an empty centre beside him", MentalityBalanced, 8, {9, 7, 5, 2}},
        {"a forward, an empty slot and then himself passed over", MentalityBalanced, 15, {9, 8, 6, 7}},
        {"the other forward in the attacking table, with no first link", MentalityAllOutAttack, 13, {kNobody, 7, 5, 6}},
        {"the right of midfield in the attacking table", MentalityAllOutAttack, 8, {7, 3, 1, 2}},
        {"a forward in the defensive table, a team-mate never linked twice",
         MentalityDefensive,
         15,
         {kNobody, 7, 9, 3}},
    };
    MatchTeam& team = matchteams[0];
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        team.mentality = c.mentality;
        SHEET_buildlinks(0);
        EXPECT_EQ(team.supportTable[c.place], c.links);
    }
}

}  // namespace
