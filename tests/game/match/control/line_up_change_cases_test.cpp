// Which changes of players a manager may make during a match, what each does to the line-up being edited, and how
// confirmed substitutions are carried out. Squads of sixteen: entries 0 to 10 start, 11 to 15 are on the bench.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "game/match/control/places.h"
#include "game/match/control/sheet.h"
#include "game/match/engine/searches.h"
#include "game/match/rules/foul.h"
#include "tests/support/match/match_fixture.h"

namespace {

constexpr int kHome = 0;

struct Change {
    int a, b;
};

class LineUpChanges : public MatchTest {
protected:
    static int positionOf(int entry, const std::array<uint8_t, kPlayersPerTeam>& lineUp) {
        const auto at = std::find(lineUp.begin(), lineUp.end(), entry);
        return at == lineUp.end() ? -1 : static_cast<int>(at - lineUp.begin());
    }
    static SheetState& sheet() { return sheetstates[kHome]; }
};

// Verdicts of a change after the changes edited (and, where said, confirmed) before it.
TEST_F(LineUpChanges, AreJudgedByWhereBothPlayersStand) {
    using V = ChangeVerdict;
    using E = ChangeEffect;
    const struct {
        const char* name;
        std::vector<Change> edited;
        bool confirmed;
        int remaining;  // substitutions still allowed; 3 as the match set-up says
        Change change;
        ChangeVerdict verdict;
        ChangeEffect effect;
    } kCases[] = {
        {"a player with himself", {}, false, 3, {3, 3}, V::NothingToDo, E::None},
        {"a player beyond the squad", {}, false, 3, {3, 16}, V::NothingToDo, E::None},
        {"the first beyond the squad", {}, false, 3, {16, 3}, V::NothingToDo, E::None},
        {"an entry before the squad", {}, false, 3, {-1, 3}, V::NothingToDo, E::None},
        {"two starters swap places", {}, false, 3, {3, 5}, V::Allowed, E::Swap},
        {"a bench player for a starter is a substitution", {}, false, 3, {3, 12}, V::Allowed, E::Substitute},
        {"a starter for a bench player, the same", {}, false, 3, {12, 3}, V::Allowed, E::Substitute},
        {"two bench players change nothing", {}, false, 3, {12, 13}, V::Allowed, E::NoChange},
        {"no substitutions left", {}, false, 0, {3, 12}, V::NoSubstitutionsLeft, E::None},
        {"one substitution left is enough", {}, false, 1, {3, 12}, V::Allowed, E::Substitute},
        {"the starter back for his substitute undoes it",
         {{3, 12}},
         false,
         3,
         {3, 12},
         V::Allowed,
         E::UndoSubstitution},
        {"the substitute back for the starter undoes it",
         {{3, 12}},
         false,
         3,
         {12, 3},
         V::Allowed,
         E::UndoSubstitution},
        {"another bench player for the substitute replaces him", {{3, 12}}, false, 3, {12, 13}, V::Allowed, E::Replace},
        {"the same, named the other way round", {{3, 12}}, false, 3, {13, 12}, V::Allowed, E::Replace},
        // Three allowed, one pending and one more would make two: 3 - 0 - 1 = 2 left. With one allowed, none is.
        {"replacing the substitute needs one left though the count stays",
         {{3, 12}},
         false,
         1,
         {12, 13},
         V::NoSubstitutionsLeft,
         E::None},
        {"the same, named the other way round, with one left",
         {{3, 12}},
         false,
         1,
         {13, 12},
         V::NoSubstitutionsLeft,
         E::None},
        {"a second substitution with the last one pending",
         {{3, 12}},
         false,
         1,
         {5, 13},
         V::NoSubstitutionsLeft,
         E::None},
        {"the substitute swaps with a starter in the pending line-up",
         {{3, 12}},
         false,
         3,
         {12, 5},
         V::Allowed,
         E::Swap},
        {"the starter taken off and another starter", {{3, 12}}, false, 3, {3, 5}, V::Allowed, E::Replace},
        {"a confirmed substitute cannot be moved", {{3, 12}}, true, 3, {12, 13}, V::SubstitutionWaiting, E::None},
        {"nor the player he replaces", {{3, 12}}, true, 3, {3, 5}, V::SubstitutionWaiting, E::None},
        {"nor as the second of the two", {{3, 12}}, true, 3, {5, 12}, V::SubstitutionWaiting, E::None},
        {"nor the player going off, named second", {{3, 12}}, true, 3, {5, 3}, V::SubstitutionWaiting, E::None},
        {"a bench player for the one who waits to go off",
         {{3, 12}},
         true,
         3,
         {13, 3},
         V::SubstitutionWaiting,
         E::None},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loadMatch();
        for (const Change& e : c.edited) ASSERT_TRUE(SHEET_changeplayers(kHome, e.a, e.b));
        if (c.confirmed) {
            EXPECT_EQ(SHEET_applychanges(kHome), 1);
        }
        sheet().remaining = c.remaining;
        ChangeEffect effect = ChangeEffect::NoChange;
        EXPECT_EQ(SHEET_checkchange(kHome, c.change.a, c.change.b, effect), c.verdict);
        if (c.verdict == V::Allowed || c.verdict == V::NothingToDo) {
            EXPECT_EQ(effect, c.effect);
        }
        // Made, the change is refused on the same verdict and leaves the pending line-up as it was.
        const std::array<uint8_t, kPlayersPerTeam> pending = sheet().pending;
        const int pendingCount = sheet().pendingCount;
        EXPECT_EQ(SHEET_changeplayers(kHome, c.change.a, c.change.b), c.verdict == V::Allowed);
        if (c.verdict != V::Allowed) {
            EXPECT_EQ(sheet().pending, pending);
            EXPECT_EQ(sheet().pendingCount, pendingCount);
        }
        exitmatchengine();
    }
}

TEST_F(LineUpChanges, RefuseABenchPlayerWhoHasBeenOnOrSentOff) {
    const struct {
        const char* name;
        AttrFlag flag;
        Change change;
        ChangeVerdict verdict = ChangeVerdict::MayNotComeOn;
    } kCases[] = {
        {"substituted, coming on", AttrFlag::Substituted, {14, 3}},
        {"substituted, named second", AttrFlag::Substituted, {3, 14}},
        {"sent off", AttrFlag::SentOff, {14, 3}},
        {"sent off, named second", AttrFlag::SentOff, {3, 14}},
        {"an injured bench player is not refused here", AttrFlag::Injured, {14, 3}, ChangeVerdict::Allowed},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loadMatch();
        matchteams[kHome].attributes().players[14].attrflags.set(c.flag);
        ChangeEffect effect = ChangeEffect::None;
        EXPECT_EQ(SHEET_checkchange(kHome, c.change.a, c.change.b, effect), c.verdict);
        const bool allowed = c.verdict == ChangeVerdict::Allowed;
        EXPECT_EQ(SHEET_changeplayers(kHome, c.change.a, c.change.b), allowed);
        EXPECT_EQ(sheet().pendingCount, allowed ? 1 : 0);
        exitmatchengine();
    }
}

// The player whom the referee is booking may not be taken off until the card is shown.
TEST_F(LineUpChanges, RefuseToTakeOffThePlayerBeingBooked) {
    const struct {
        const char* name;
        PlayState playstate;
        Card card;
        int offenderTeam, offenderEntry;
        ChangeVerdict verdict;
        Change change = {3, 12};
    } kCases[] = {
        {"being booked at a foul", PlayState::Foul, Card::Yellow, kHome, 3, ChangeVerdict::BeingBooked},
        {"being booked, named second", PlayState::Foul, Card::Yellow, kHome, 3, ChangeVerdict::BeingBooked, {12, 3}},
        {"being sent off at a foul", PlayState::Foul, Card::Red, kHome, 3, ChangeVerdict::BeingBooked},
        {"a foul without a card", PlayState::Foul, Card::None, kHome, 3, ChangeVerdict::Allowed},
        {"another player is booked", PlayState::Foul, Card::Yellow, kHome, 5, ChangeVerdict::Allowed},
        {"the other side's player with that entry is booked", PlayState::Foul, Card::Yellow, 1, 3,
         ChangeVerdict::Allowed},
        {"the card is shown and play goes on", PlayState::InPlay, Card::Yellow, kHome, 3, ChangeVerdict::Allowed},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loadMatch();
        enginestate.playstate = c.playstate;
        foulrecord.card = c.card;
        const int position = positionOf(c.offenderEntry, sheetstates[c.offenderTeam].onPitch);
        ASSERT_GE(position, 0);
        foulrecord.offender = &player(c.offenderTeam, position);
        ChangeEffect effect = ChangeEffect::None;
        EXPECT_EQ(SHEET_checkchange(kHome, c.change.a, c.change.b, effect), c.verdict);
        exitmatchengine();
    }
}

TEST_F(LineUpChanges, EditThePendingLineUpAndCountItsSubstitutions) {
    loadMatch();
    const int three = positionOf(3, sheet().onPitch);
    const int five = positionOf(5, sheet().onPitch);
    ASSERT_GE(three, 0);
    ASSERT_GE(five, 0);
    EXPECT_EQ(SHEET_subsleft(kHome), 3);

    EXPECT_TRUE(SHEET_changeplayers(kHome, 3, 12));
    EXPECT_EQ(sheet().pending[three], 12);
    EXPECT_EQ(sheet().pendingCount, 1);
    EXPECT_EQ(SHEET_subsleft(kHome), 2);  // 3 allowed - 0 waiting - 1 pending

    EXPECT_TRUE(SHEET_changeplayers(kHome, 13, 12));
    EXPECT_EQ(sheet().pending[three], 13);
    EXPECT_EQ(sheet().pendingCount, 1);

    EXPECT_TRUE(SHEET_changeplayers(kHome, 13, 3));
    EXPECT_EQ(sheet().pending[three], 3);
    EXPECT_EQ(sheet().pendingCount, 0);

    EXPECT_TRUE(SHEET_changeplayers(kHome, 14, 15));  // nothing to change
    EXPECT_EQ(sheet().pending, sheet().onPitch);

    EXPECT_TRUE(SHEET_changeplayers(kHome, 3, 5));
    EXPECT_EQ(sheet().pending[three], 5);
    EXPECT_EQ(sheet().pending[five], 3);
    EXPECT_EQ(sheet().pendingCount, 0);

    EXPECT_TRUE(SHEET_changeplayers(kHome, 12, 5));
    EXPECT_EQ(sheet().pending[three], 12);
    EXPECT_EQ(sheet().pendingCount, 1);
    EXPECT_EQ(SHEET_cancelchanges(kHome), 1);
    EXPECT_EQ(sheet().pending, sheet().confirmed);
    EXPECT_EQ(sheet().pendingCount, 0);
}

TEST_F(LineUpChanges, SwapTwoPlayersOnThePitchAtOnceAndWithThemTheirPlaces) {
    loadMatch();
    const int three = positionOf(3, sheet().onPitch);
    const int five = positionOf(5, sheet().onPitch);
    const int placeOfThree = player(kHome, three).homePosition;
    const int placeOfFive = player(kHome, five).homePosition;
    ASSERT_TRUE(SHEET_changeplayers(kHome, 3, 5));
    EXPECT_EQ(SHEET_applychanges(kHome), 0);
    EXPECT_EQ(sheet().waiting, 0);
    EXPECT_EQ(sheet().onPitch[three], 5);
    EXPECT_EQ(sheet().onPitch[five], 3);
    EXPECT_EQ(sheet().pendingCount, 0);
    EXPECT_EQ(SHEET_slotofentry(kHome, 3), placeOfFive);
    EXPECT_EQ(SHEET_slotofentry(kHome, 5), placeOfThree);
    for (int set = 0; set < 3; ++set) {
        SCOPED_TRACE(set);
        const TacticSet& tactics = matchteams[kHome].teamsheet.sets[set];
        EXPECT_EQ(tactics.slots[placeOfThree].player, 5);
        EXPECT_EQ(tactics.slots[placeOfFive].player, 3);
    }
}

// A confirmed substitution waits; carried out it uses one of those allowed, and marks the player who went off so
// that he cannot come back, unless no time had been played yet or there is no limit.
TEST_F(LineUpChanges, CarryOutAConfirmedSubstitutionAtTheNextStoppage) {
    const struct {
        const char* name;
        int allowed;
        uint32_t matchseconds;
        int remainingAfter;
        bool marked;
        uint32_t setting = 3;  // of the match set-up; the side's own count decides
        GameType game = GameType::Friendly;
    } kCases[] = {
        {"during the match", 3, 600, 2, true},
        {"before any time was played", 3, 0, 2, false},
        {"without a limit", 9999, 600, 9999, false},
        {"a limit, though the set-up now says none", 3, 600, 2, true, 9999},
        {"in training", 3, 600, 2, false, 3, GameType::Training},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loadMatch();
        sheet().remaining = c.allowed;
        matchclock.matchseconds = c.matchseconds;
        matchsettings.sublimit = c.setting;
        matchsettings.gametype = c.game;
        const int three = positionOf(3, sheet().onPitch);
        ASSERT_TRUE(SHEET_changeplayers(kHome, 3, 12));
        EXPECT_EQ(SHEET_applychanges(kHome), 1);
        EXPECT_EQ(sheet().waiting, 1);
        EXPECT_EQ(sheet().onPitch[three], 3);
        EXPECT_EQ(sheet().confirmed[three], 12);
        EXPECT_EQ(SHEET_findwaiting(), &player(kHome, three));
        EXPECT_EQ(SHEET_subsleft(kHome), c.allowed - 1);  // allowed - waiting - pending
        const std::optional<int32_t> place = SHEET_slotofentry(kHome, 3);
        ASSERT_TRUE(place);

        EXPECT_TRUE(SHEET_dowaiting(kHome));
        EXPECT_EQ(sheet().onPitch[three], 12);
        EXPECT_EQ(player(kHome, three).attributes, &matchteams[kHome].attributes().players[12]);
        EXPECT_EQ(SHEET_slotofentry(kHome, 12), place) << "he takes the place of the player who went off";
        EXPECT_FALSE(SHEET_slotofentry(kHome, 3));
        EXPECT_EQ(sheet().waiting, 0);
        EXPECT_EQ(sheet().remaining, c.remainingAfter);
        EXPECT_EQ(matchteams[kHome].attributes().players[3].attrflags.has(AttrFlag::Substituted), c.marked);
        EXPECT_FALSE(SHEET_dowaiting(kHome));  // none waits now
        EXPECT_EQ(SHEET_findwaiting(), nullptr);
        matchsettings = plainMatchSettings();
        exitmatchengine();
    }
}

TEST_F(LineUpChanges, LookForWaitingSubstitutionsAtHomeFirst) {
    loadMatch();
    ASSERT_TRUE(SHEET_changeplayers(1, 4, 13));
    ASSERT_EQ(SHEET_applychanges(1), 1);
    EXPECT_EQ(SHEET_findwaiting(), &player(1, positionOf(4, sheetstates[1].onPitch)));
    ASSERT_TRUE(SHEET_changeplayers(kHome, 6, 11));
    ASSERT_EQ(SHEET_applychanges(kHome), 1);
    EXPECT_EQ(SHEET_findwaiting(), &player(kHome, positionOf(6, sheet().onPitch)));
}

// The bench prefers places 0, 3, 8, 10 and 13 (entries 11 to 15), all of one grade unless a row grades some; the
// 4-4-2 uses places 0, 2, 3, 5, 6, 7, 8, 10, 11, 13 and 15, so the first free attack place is 12 and the first free
// defence place 4. Within a mask the best graded wins, the first in squad order on equal grades.
TEST_F(LineUpChanges, ChooseASubstituteByTheMasksOfThePlaceToFill) {
    struct Graded {
        int entry, place, grade;
    };
    const struct {
        const char* name;
        int leaving;  // entry
        SubstituteKind kind;
        int unavailable;  // a bench entry, or -1
        AttrFlag why;
        int remaining;
        int substitute;
        std::vector<Graded> bench;  // bench entries given another preferred place and a grade
    } kCases[] = {
        {"a keeper for the keeper", 0, SubstituteKind::LikeForLike, -1, AttrFlag::Injured, 3, 11},
        {"place 10 tries no mask before its own", 7, SubstituteKind::LikeForLike, -1, AttrFlag::Injured, 3, 14},
        {"a forward from place 13 for place 13", 9, SubstituteKind::LikeForLike, -1, AttrFlag::Injured, 3, 15},
        // Place 12's masks: place 12 alone (nobody), then places 7 and 13 (entry 15).
        {"an attacker for the first free attack place", 3, SubstituteKind::Attacker, -1, AttrFlag::Injured, 3, 15},
        // Then place 14 (nobody), places 12 to 16 (entry 15 again), places 7 to 11: entries 13 and 14, 13 first.
        {"an attacker, the forward injured", 3, SubstituteKind::Attacker, 15, AttrFlag::Injured, 3, 13},
        // Place 4's masks: place 4 alone (nobody), then places 1, 3, 4 and 5 (entry 12).
        {"a defender for the first free defence place", 9, SubstituteKind::Defender, -1, AttrFlag::Injured, 3, 12},
        // Then places 1 to 6 (entry 12 alone), places 8 to 10: entries 13 and 14, 13 first.
        {"a defender, the defender already used", 9, SubstituteKind::Defender, 12, AttrFlag::Substituted, 3, 13},
        {"a defender, the defender sent off", 9, SubstituteKind::Defender, 12, AttrFlag::SentOff, 3, 13},
        {"no substitutions left", 0, SubstituteKind::LikeForLike, -1, AttrFlag::Injured, 0, kNobody},
        {"no attacker with none left", 3, SubstituteKind::Attacker, -1, AttrFlag::Injured, 0, kNobody},
        {"no defender with none left", 9, SubstituteKind::Defender, -1, AttrFlag::Injured, 0, kNobody},
        {"no fit keeper on the bench", 0, SubstituteKind::LikeForLike, 11, AttrFlag::Injured, 3, kNobody},
        // Entry 2 prefers place 3, as do entries 12 and 13 here; entry 14, better still, prefers place 10.
        {"like for like, the better of two for his place",
         2,
         SubstituteKind::LikeForLike,
         -1,
         AttrFlag::Injured,
         3,
         13,
         {{12, 3, 10}, {13, 3, 50}, {14, 10, 127}}},
        {"like for like, the first of two as good",
         2,
         SubstituteKind::LikeForLike,
         -1,
         AttrFlag::Injured,
         3,
         12,
         {{12, 3, 50}, {13, 3, 50}, {14, 10, 127}}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        for (const Graded& g : c.bench) {
            KddbPlayerInfo& info = matchsettings.sides[kHome].players[g.entry];
            info.clubPosition = info.nationalPosition = static_cast<uint8_t>(g.place);
            info.grade = static_cast<uint8_t>(g.grade);
        }
        loadMatch();
        sheet().remaining = c.remaining;
        if (c.unavailable >= 0) matchteams[kHome].attributes().players[c.unavailable].attrflags.set(c.why);
        const int position = positionOf(c.leaving, sheet().onPitch);
        ASSERT_GE(position, 0);
        EXPECT_EQ(SHEET_choosesub(kHome, position, c.kind), c.substitute);
        matchsettings = plainMatchSettings();
        exitmatchengine();
    }
}

// The defenders, entries 1 to 4, stand in places 2, 3, 5 and 6; without entry 3 the line of three re-packs into
// places 3, 4 and 5.
TEST_F(LineUpChanges, CloseTheGapOfAPlayerSentOff) {
    const struct {
        const char* name;
        int entry;
        bool keeperLeft;
        bool substitutionWaits;                   // for him, confirmed before he is sent off
        int defenders;                            // in the line of every set after; -1: not looked at
        std::vector<std::pair<int, int>> places;  // entry and the place he has in every set after
    } kCases[] = {
        {"a defender", 3, true, false, 3, {{1, 3}, {2, 4}, {4, 5}}},
        {"a defender whose substitution waits", 3, true, true, 3, {{1, 3}, {2, 4}, {4, 5}}},
        {"the goalkeeper", 0, false, false, -1, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loadMatch();
        const int position = positionOf(c.entry, sheet().onPitch);
        if (c.substitutionWaits) {
            ASSERT_TRUE(SHEET_changeplayers(kHome, c.entry, 12));
            ASSERT_EQ(SHEET_applychanges(kHome), 1);
        }
        const std::array<MatchPlayer*, kPlayersPerTeam> players = matchteams[kHome].players;
        const std::array<uint8_t, kPlayersPerTeam> before = sheet().onPitch;
        SHEET_removeplayer(kHome, position);
        EXPECT_EQ(matchteams[kHome].playerCount, 10);
        EXPECT_EQ(matchteams[kHome].teamsheet.players, 10);
        EXPECT_EQ(sheet().waiting, 0) << "a substitution waiting for him is dropped";
        for (int at = position; at < 10; ++at) {
            SCOPED_TRACE(at);
            EXPECT_EQ(sheet().onPitch[at], before[at + 1]);
            EXPECT_EQ(sheet().confirmed[at], before[at + 1]);
            EXPECT_EQ(sheet().pending[at], before[at + 1]);
            EXPECT_EQ(matchteams[kHome].players[at], players[at + 1]);
            EXPECT_EQ(player(kHome, at).number, at);
        }
        EXPECT_EQ(matchteams[kHome].players[10], players[position]);
        EXPECT_EQ(sheet().onPitch[10], c.entry);
        EXPECT_EQ(sheet().confirmed[10], c.entry);
        EXPECT_EQ(sheet().pending[10], c.entry);
        for (uint16_t taker : matchteams[kHome].teamsheet.takers) EXPECT_NE(taker, c.entry);
        EXPECT_EQ(SIDE_goalkeeper(matchteams[kHome]) != nullptr, c.keeperLeft);
        for (const TacticSet& set : matchteams[kHome].teamsheet.sets) {
            EXPECT_FALSE(placeOfEntry(set, c.entry)) << "his place is gone";
            if (c.defenders >= 0) {
                EXPECT_EQ(set.style.defenders, c.defenders);
            }
            for (const auto& [entry, place] : c.places) EXPECT_EQ(placeOfEntry(set, entry), place) << "entry " << entry;
        }
        exitmatchengine();
    }
}

// The team-mates each place looks to. Line-up positions 0 to 10 stand in places 0, 2, 3, 5, 6, 7, 8, 10, 11, 13, 15.
// A missing first choice is replaced by the first of its alternatives that stands, is not yet linked and is not he.
TEST_F(LineUpChanges, LinkEachPlaceToTheTeamMatesItLooksTo) {
    constexpr uint8_t n = kNobody;
    const struct {
        const char* name;
        Mentality formation;
        int place;
        std::array<uint8_t, 4> links;
    } kCases[] = {
        {"the keeper", MentalityBalanced, 0, {n, 4, 1, n}},
        {"a full back", MentalityBalanced, 2, {6, 2, 5, n}},
        // Place 4 is empty: link 1 takes the first of 5, 6, 9, 10, 11 (place 5).
        {"a centre back beside the empty centre", MentalityBalanced, 3, {6, 3, 1, n}},
        // Link 2's place 4 is empty: 3, 2, 9, 8, 7 gives place 3.
        {"the other centre back", MentalityBalanced, 5, {7, 4, 2, n}},
        {"the other full back", MentalityBalanced, 6, {7, 8, 3, n}},
        // Table of the middle formations: 13, 8, 12, 3; place 12 is empty and its alternatives 13, 7, 8 are taken or
        // he.
        {"a wide midfielder, balanced", MentalityBalanced, 7, {9, 6, n, 2}},
        // Table of the first formation: 8, 3, 2, 4; place 4 empty, its link-3 alternatives 5, 3, 9, 10, 8 give 5.
        {"a wide midfielder, all-out attack", MentalityAllOutAttack, 7, {6, 2, 1, 3}},
        // 14, 9, 7, 8: places 14 and 9 are empty; 15, 13, 10, 8 give 15, and 10, 11, 14 ... give 10.
        {"a forward, balanced", MentalityBalanced, 13, {10, 7, 5, 6}},
        // Table of the last formations: -1, 14, 12, 8; 14 gives 15 of 15, 16, 9 ...; 12 gives 7 of 13, 7, 8.
        {"a forward, defensive", MentalityDefensive, 13, {n, 10, 5, 6}},
        {"the right of midfield, an empty centre beside him", MentalityBalanced, 8, {9, 7, 5, 2}},
        {"the other forward, an empty place and then himself passed over", MentalityBalanced, 15, {9, 8, 6, 7}},
        {"a forward in the attacking table, with no first link", MentalityAllOutAttack, 13, {n, 7, 5, 6}},
        {"the right of midfield in the attacking table", MentalityAllOutAttack, 8, {7, 3, 1, 2}},
        {"the other forward in the defensive table, a team-mate never linked twice",
         MentalityDefensive,
         15,
         {n, 7, 9, 3}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loadMatch();
        KddbTeamSheet& sheetRecord = matchteams[kHome].teamsheet;
        sheetRecord.sets[sheetRecord.currentSet].formation = c.formation;
        matchteams[kHome].mentality = c.formation;
        SHEET_buildlinks(kHome);
        EXPECT_EQ(matchteams[kHome].supportTable[c.place], c.links);
        exitmatchengine();
    }
}

TEST_F(LineUpChanges, ListThePlayersFromFrontToBack) {
    loadMatch();
    SHEET_buildlinks(kHome);
    // Places 13, 15, 8, 10, 7, 11, 6, 2, 5, 3, 0 in that order.
    const int expected[] = {9, 10, 6, 7, 5, 8, 4, 1, 3, 2, 0};
    for (int i = 0; i < kPlayersPerTeam; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(matchteams[kHome].runOrder[i], nullptr);
        EXPECT_EQ(matchteams[kHome].runOrder[i]->number, expected[i]);
    }
}

// The own place that would mark an opposing place: the first of its first choices that the current set uses, then of
// its further choices. The 4-4-2 uses places 0, 2, 3, 5, 6, 7, 8, 10, 11, 13 and 15.
TEST_F(LineUpChanges, ChooseTheOwnPlaceToMarkAnOpposingOne) {
    const struct {
        const char* name;
        std::vector<int> used;  // empty: the 4-4-2
        int opposing;
        std::optional<int> marker;
    } kCases[] = {
        {"the centre forward: 4 and 1 are empty", {}, 14, 3},
        {"the sweeper: 14 is empty", {}, 1, 15},
        {"a winger", {}, 12, 6},
        {"the centre midfielder: 9 is empty", {}, 9, 10},
        {"the opposing keeper is marked by nobody", {}, 0, std::nullopt},
        // 14, 15, 13, 9, 10, 8 all empty; further 9, 8, 10, 14, 15, 13, 11 reach 11.
        {"none of the first choices stands", {0, 11}, 1, 11},
        {"nobody but the keeper", {0}, 14, std::nullopt},
        {"their centre forward: our centre back", {4, 1, 3}, 14, 4},
        {"their centre forward, no centre back: the sweeper", {1, 3, 9}, 14, 1},
        {"their centre forward, only midfield: the further choices", {10, 8}, 14, 10},
        {"their left back: our right winger", {16, 11}, 2, 16},
        {"their winger, only a back on the far side: further choices", {4, 3}, 12, 4},
        {"their sweeper: our centre forward", {13, 14}, 1, 14},
        {"their goalkeeper, whoever stands", {4, 9, 14}, 0, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        loadMatch();
        KddbTeamSheet sheetRecord = matchteams[kHome].teamsheet;
        if (!c.used.empty()) {
            for (auto& slot : sheetRecord.sets[sheetRecord.currentSet].slots) slot.used = false;
            for (int place : c.used) sheetRecord.sets[sheetRecord.currentSet].slots[place].used = true;
            // The other sets hold every place, which must not count.
            for (int set = 0; set < 3; ++set) {
                if (set == sheetRecord.currentSet) continue;
                for (auto& slot : sheetRecord.sets[set].slots) slot.used = true;
            }
        }
        EXPECT_EQ(SHEET_markerslot(sheetRecord, c.opposing), c.marker);
        exitmatchengine();
    }
}

}  // namespace
