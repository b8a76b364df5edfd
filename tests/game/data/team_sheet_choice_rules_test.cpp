// How a team sheet chooses by itself: which places a line occupies, which count gives up or gains a player, who fills
// an empty place, who takes the kicks and who is left out of the match squad.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "game/data/database/line_up.h"
#include "game/data/database/team_sheets.h"
#include "game/data/team_sheet.h"

namespace {

// The counts must be in the set before KDDB_occupyplaces runs, because that call turns them into
// the used flags of the slots. No player is entered: {0, 0, 1, 0, 0} gives one used place, 4, with
// player 0 in it.
TacticSet setOf(TeamStyle style) {
    TacticSet set;
    set.style = style;
    KDDB_occupyplaces(set);
    return set;
}

// The places come out in rising order, so an expected list must be written in rising order too, or
// the vectors differ although the same places are used.
std::vector<int> usedPlaces(const TacticSet& set) {
    std::vector<int> out;
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        if (set.slots[place].used) out.push_back(place);
    }
    return out;
}

// Players by place, for the occupied places only; 0 for an empty one.
std::map<int, PlayerId> playersByPlace(const TacticSet& set) {
    // A used place without a player stays in the map with 0, so an expectation such as {12, 0}
    // checks both that the place is occupied and that nobody was put there.
    std::map<int, PlayerId> out;
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        if (set.slots[place].used) out[place] = set.slots[place].player;
    }
    return out;
}

// The rows below fill this by position, so the order of the fields matters: id, grade, preferred
// place, former place, regular, available, injured. An empty pair of braces in the fourth position
// means no former place. The rows call a player marked when injured is set, and that is separate
// from available: he may be marked and still available.
struct Candidate {
    PlayerId id;
    uint8_t grade;
    uint8_t preferred;
    std::optional<uint8_t> former = std::nullopt;
    bool regular = false;
    bool available = true;
    bool injured = false;
};

// The order of the list is kept, and the tests depend on it: equal grades are settled by who comes
// first in the squad. The shot skills are not set here, so tests that compare kickers by skill
// build their squads in another way.
std::vector<LineUpCandidate> squadOf(std::initializer_list<Candidate> list) {
    std::vector<LineUpCandidate> out;
    for (const Candidate& c : list) {
        LineUpCandidate candidate;
        candidate.id = c.id;
        candidate.grade = c.grade;
        candidate.preferredPlace = c.preferred;
        candidate.formerPlace = c.former;
        candidate.regular = c.regular;
        candidate.available = c.available;
        candidate.injured = c.injured;
        out.push_back(candidate);
    }
    return out;
}

}  // namespace

// A line of n players occupies its five places when n > 3, n > 1, n is odd, n > 1, n > 3.
TEST(FormationPlaces, ALineOccupiesItsPlacesByItsCount) {
    // Indexed by the count of the line, each entry gives offsets from the first of its five
    // places. Four players leave the centre, offset 2, empty: a midfield of four starts at 7 and
    // so takes 7, 8, 10 and 11.
    const std::vector<int> offsets[6] = {{}, {2}, {1, 3}, {1, 2, 3}, {0, 1, 3, 4}, {0, 1, 2, 3, 4}};
    for (uint8_t n = 0; n <= 5; ++n) {
        struct Line {
            const char* name;
            TeamStyle style;
            // Place 0 is the keeper and place 1 the one in front of him, so the lines begin at 2,
            // 7 and 12 and the last place is 16.
            int first;
        } lines[] = {
            {"defence", {0, 0, n, 0, 0}, 2},
            {"midfield", {0, 0, 0, n, 0}, 7},
            {"attack", {0, 0, 0, 0, n}, 12},
        };
        for (const Line& line : lines) {
            TacticSet set;
            set.style = line.style;
            // A player is put in the centre of the line before the places are worked out. The
            // centre is used only for an odd count, so this one player shows both outcomes: he
            // stays for 1, 3 and 5, and is cleared to 0 for 0, 2 and 4.
            set.slots[line.first + 2].player = 9;
            // The result is the number of places in use. The other four counts are 0 here, so it
            // must equal the count of this one line.
            EXPECT_EQ(KDDB_occupyplaces(set), n) << line.name << " of " << int{n};
            std::vector<int> expected;
            for (int offset : offsets[n]) expected.push_back(line.first + offset);
            EXPECT_EQ(usedPlaces(set), expected) << line.name << " of " << int{n};
            EXPECT_EQ(set.slots[line.first + 2].player, n % 2 == 1 ? 9 : 0)
                << line.name << " of " << int{n} << ": a place that falls out of use loses its player";
            // KDDB_linecounts goes the other way, from the used flags to the five counts, so a
            // style must survive the round trip unchanged.
            EXPECT_EQ(KDDB_linecounts(set), set.style) << line.name << " of " << int{n};
        }
    }
}

TEST(FormationPlaces, TheKeeperAndThePlaceInFrontOfHimFollowTheirSwitches) {
    EXPECT_EQ(usedPlaces(setOf({1, 0, 0, 0, 0})), std::vector<int>{0});
    EXPECT_EQ(usedPlaces(setOf({0, 1, 0, 0, 0})), std::vector<int>{1});
    // The eleven places are the keeper, the one in front, 2, 3, 5, 6 for four defenders, 7, 8, 10,
    // 11 for four midfielders and 14, the centre of the attack, for the lone forward.
    EXPECT_EQ(usedPlaces(setOf({1, 1, 4, 4, 1})), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 14}));
    // The same set is occupied a second time with smaller counts, which shows that flags from the
    // earlier shape are cleared and not only new ones added. From eleven places it falls to three:
    // 0 for the keeper, and 3 and 5 for two defenders.
    TacticSet shrunk = setOf({1, 1, 4, 4, 1});
    shrunk.style = {1, 0, 2, 0, 0};
    EXPECT_EQ(KDDB_occupyplaces(shrunk), 3);
    EXPECT_EQ(usedPlaces(shrunk), (std::vector<int>{0, 3, 5}));
    // Each switch is counted on its own beside full lines, and the counts read back as they were set.
    for (const auto& [keeper, front] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{0, 1}, std::pair{0, 0}}) {
        // A new set for each pair of switches keeps flags of the previous pair out of the result.
        // The lines are fixed at 4, 4 and 2, which is the 10 added to the two switches below.
        TacticSet set;
        set.style = {static_cast<uint8_t>(keeper), static_cast<uint8_t>(front), 4, 4, 2};
        EXPECT_EQ(KDDB_occupyplaces(set), keeper + front + 10) << keeper << " " << front;
        EXPECT_EQ(set.slots[0].used, keeper == 1) << keeper << " " << front;
        EXPECT_EQ(set.slots[1].used, front == 1) << keeper << " " << front;
        EXPECT_EQ(KDDB_linecounts(set), set.style) << keeper << " " << front;
    }
}

namespace {

// The five counts of a style, and none.
enum Which { Keeper, Sweeper, Line1, Line2, Line3, None };

// The member which serves as an index into the array of pointers in expectCounts, so the
// enumerators and that array must stay in the same order. None is the sixth entry, a null pointer.
struct CountRow {
    const char* name;
    TeamStyle style;
    Which which;
};

// Calls `pick` on a copy of each row's style and checks that it names the row's count of that copy.
template <typename Pick>
void expectCounts(std::span<const CountRow> rows, Pick pick) {
    // The picker must take the style by reference and return a pointer into that same object,
    // because addresses are compared and not values. In {1, 0, 4, 4, 1} defence and midfield both
    // hold 4, and only the address tells which of them was picked.
    for (const CountRow& row : rows) {
        TeamStyle style = row.style;
        uint8_t* const counts[] = {&style.goalkeeper,  &style.sweeper,  &style.defenders,
                                   &style.midfielders, &style.forwards, nullptr};
        EXPECT_EQ(pick(style), counts[row.which]) << row.name;
    }
}

}  // namespace

// Place 1 when used, else line 3 above one, line 2 above one, line 1 above two, then the first non-empty of lines
// 3, 2, 1, then the keeper.
TEST(FormationCounts, TheCountThatGivesUpAPlayer) {
    // The thresholds decide these rows. In {1, 0, 4, 2, 1} the attack is not above one, but
    // midfield is, so midfield gives up a player. In {1, 0, 2, 1, 1} no line is above its
    // threshold, since defence must exceed two, so the first non-empty line from the front goes,
    // which is the attack.
    const CountRow rows[] = {
        {"the place in front of the keeper goes first", {1, 1, 4, 4, 1}, Sweeper},
        {"then an attack of two", {1, 0, 4, 4, 2}, Line3},
        {"a lone forward stays while midfield has two", {1, 0, 4, 2, 1}, Line2},
        {"a lone forward stays while midfield has four", {1, 0, 4, 4, 1}, Line2},
        {"a lone midfielder stays while defence has four", {1, 0, 4, 1, 1}, Line1},
        {"a lone midfielder stays while defence has three", {1, 0, 3, 1, 1}, Line1},
        {"with two defenders the lone forward goes", {1, 0, 2, 1, 1}, Line3},
        {"then the lone midfielder", {1, 0, 2, 1, 0}, Line2},
        {"then the defenders", {1, 0, 2, 0, 0}, Line1},
        {"the keeper goes last", {1, 0, 0, 0, 0}, Keeper},
        {"nothing left to give", {0, 0, 0, 0, 0}, None},
        {"the place in front goes even without a keeper", {0, 1, 0, 0, 0}, Sweeper},
    };
    // The parameter is a reference so that the pointer returned points into the copy held by
    // expectCounts. Taken by value, it would point into a parameter that is gone after the call.
    const auto reduce = [](TeamStyle& style) { return KDDB_linetoreduce(style); };
    expectCounts(rows, reduce);
}

TEST(FormationCounts, TheCountThatGainsAPlayerIsTheFirstBelowTheTeamsOwn) {
    // The counts are compared in the order keeper, place in front, defence, midfield, attack, and
    // only a count below the team's own stops the search. In {1, 1, 5, 4, 0} against {1, 1, 4, 4,
    // 1}, defence is above and midfield equal, so the attack with 0 below 1 is named.
    const CountRow rows[] = {
        {"the keeper first", {0, 0, 3, 3, 0}, Keeper},
        {"then the place in front", {1, 0, 3, 3, 0}, Sweeper},
        {"then defence", {1, 1, 3, 3, 0}, Line1},
        {"then midfield", {1, 1, 4, 3, 0}, Line2},
        {"then attack", {1, 1, 4, 4, 0}, Line3},
        {"none when all match", {1, 1, 4, 4, 1}, None},
        {"a count above its own is passed over", {1, 1, 5, 4, 0}, Line3},
    };
    const auto add = [](TeamStyle& style) { return KDDB_linetoadd(style, TeamStyle{1, 1, 4, 4, 1}); };
    expectCounts(rows, add);

    // A team whose own shape has nobody in front of the keeper: 1, 0, 4, 4, 2.
    const CountRow noFrontRows[] = {
        {"no keeper: he comes first", {0, 0, 3, 3, 1}, Keeper},
        {"no place in front to gain: defence", {1, 0, 3, 3, 1}, Line1},
        {"the midfield before the attack", {1, 0, 4, 3, 1}, Line2},
        {"the attack last", {1, 0, 4, 4, 1}, Line3},
        {"a place in front beyond the shape is no reason to stop", {1, 1, 4, 4, 1}, Line3},
        {"the own shape gains nothing", {1, 0, 4, 4, 2}, None},
    };
    // The own shape has 0 in front of the keeper, so that count cannot be below it. With {1, 1, 4,
    // 4, 1} the extra player there is passed over and the attack, 1 below 2, still gains one.
    const auto addNoFront = [](TeamStyle& style) { return KDDB_linetoadd(style, TeamStyle{1, 0, 4, 4, 2}); };
    expectCounts(noFrontRows, addNoFront);

    // Against 1, 1, 4, 3, 2.
    const CountRow otherRows[] = {
        {"from nothing the keeper", {0, 0, 0, 0, 0}, Keeper},
        {"the place in front", {1, 0, 4, 3, 2}, Sweeper},
        {"defence", {1, 1, 3, 3, 2}, Line1},
        {"midfield", {1, 1, 4, 2, 2}, Line2},
        {"attack", {1, 1, 4, 3, 1}, Line3},
        {"lines above their own and none below gain nothing", {1, 1, 5, 5, 2}, None},
    };
    // A third shape, with midfield and attack of different sizes, checks that each count is
    // measured against its own counterpart. The row {1, 1, 5, 5, 2} shows that a surplus in two
    // lines does not make up a gain elsewhere.
    const auto addOther = [](TeamStyle& style) { return KDDB_linetoadd(style, TeamStyle{1, 1, 4, 3, 2}); };
    expectCounts(otherRows, addOther);
}

// Who fills an empty place. Keys are preferred places (the stored place in the refit mode); masks widen pass by pass.
TEST(FillingPlaces, WhoTakesAnEmptyPlace) {
    // Most rows open only place 4, so the one player named there shows which rule won. An earlier
    // pass outranks both flag and grade: a player of grade 1 who prefers place 1 is taken before
    // one of grade 9 who prefers place 12. Flag and grade only decide between players reached in
    // the same pass.
    struct Row {
        const char* name;
        // The mode chooses the key that is matched with the place. Preferred ignores the former
        // place. Refit uses it and falls back on the preferred place for a player who has none, as
        // the newcomer row shows. It also changes how soon other places are tried: the same two
        // players end at 12 and 13 on a refit, but at 13 and 15 otherwise.
        FillMode mode;
        TeamStyle style;
        // The position in this list settles equal grades, so players 7 and 3, both of grade 5, are
        // listed with the higher id first to show that the id plays no part.
        std::vector<LineUpCandidate> squad;
        // Every used place needs an entry, with 0 for one that stays empty. That is how the rows
        // show that an unavailable player is not used even when nobody else is there, while a
        // marked but available one is.
        std::map<int, PlayerId> expected;
    } rows[] = {
        {"his own place first, whatever the grades",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 1, 4}, {2, 9, 3}}),
         {{4, 1}}},
        {"the preference flag beats the grade",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 9, 4}, {2, 1, 4, {}, true}}),
         {{4, 2}}},
        {"among the flagged the highest grade",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 5, 4, {}, true}, {2, 8, 4, {}, true}, {3, 9, 4}}),
         {{4, 2}}},
        {"equal grades go to the first in the squad",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{7, 5, 4}, {3, 5, 4}}),
         {{4, 7}}},
        {"the second pass reaches the place in front of the keeper",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 1, 1}, {2, 9, 12}}),
         {{4, 1}}},
        {"the centre of the line chooses before its sides",
         FillMode::Preferred,
         {0, 0, 3, 0, 0},
         squadOf({{1, 5, 1}, {2, 9, 1}, {3, 7, 1}}),
         {{3, 3}, {4, 2}, {5, 1}}},
        {"by preferred place his stored place is ignored",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 9, 12}, {2, 1, 12, 4}}),
         {{4, 1}}},
        {"on a refit his stored place is his key",
         FillMode::Refit,
         {0, 0, 1, 0, 0},
         squadOf({{1, 9, 12}, {2, 1, 12, 4}}),
         {{4, 2}}},
        {"on a refit the wide attack looks to midfield sooner",
         FillMode::Refit,
         {0, 0, 0, 0, 4},
         squadOf({{1, 1, 7}, {2, 1, 14}}),
         {{12, 1}, {13, 2}, {15, 0}, {16, 0}}},
        {"by preferred place the midfielder reaches attack later",
         FillMode::Preferred,
         {0, 0, 0, 0, 4},
         squadOf({{1, 1, 7}, {2, 1, 14}}),
         {{12, 0}, {13, 2}, {15, 1}, {16, 0}}},
        {"the last pass takes anyone into goal", FillMode::Refit, {1, 0, 0, 0, 0}, squadOf({{1, 1, 12}}), {{0, 1}}},
        {"a marked player waits while another can play",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 9, 4, {}, true, true, true}, {2, 1, 12}}),
         {{4, 2}}},
        {"a marked player fills a place nobody else can",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 9, 4, {}, false, true, true}}),
         {{4, 1}}},
        {"an unavailable player never plays",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 9, 4, {}, false, false, false}}),
         {{4, 0}}},
        {"an unavailable marked player never plays",
         FillMode::Refit,
         {0, 0, 1, 0, 0},
         squadOf({{1, 9, 4, {}, false, false, true}}),
         {{4, 0}}},
        {"a refit goes by where each stood",
         FillMode::Refit,
         {0, 0, 1, 0, 0},
         squadOf({{1, 50, 4, 14}, {2, 50, 14, 4}}),
         {{4, 2}}},
        {"a fresh fill goes by where each likes to play",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 50, 4, 14}, {2, 50, 14, 4}}),
         {{4, 1}}},
        {"a refit of a newcomer goes by where he likes to play",
         FillMode::Refit,
         {0, 0, 1, 0, 0},
         squadOf({{1, 50, 14}, {2, 50, 4}}),
         {{4, 2}}},
        {"a refit first looks beside the place: the better of the two",
         FillMode::Refit,
         {0, 0, 1, 0, 0},
         squadOf({{1, 50, 4}, {2, 80, 3}}),
         {{4, 2}}},
        {"equal flagged grades go to the first in the squad",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 60, 4, {}, true}, {2, 60, 4, {}, true}}),
         {{4, 1}}},
        {"an unavailable player is passed over for anyone",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 90, 4, {}, true, false}, {2, 50, 14}}),
         {{4, 2}}},
        {"a marked player is passed over for anyone, a keeper too",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 90, 4, {}, true, true, true}, {2, 50, 0}}),
         {{4, 2}}},
        {"a marked player from afar plays when the other cannot",
         FillMode::Preferred,
         {0, 0, 1, 0, 0},
         squadOf({{1, 90, 4, {}, true, false}, {2, 50, 14, {}, false, true, true}}),
         {{4, 2}}},
        {"an unavailable player never plays, not even in his stored place",
         FillMode::Refit,
         {0, 0, 1, 0, 0},
         squadOf({{1, 90, 4, 4, true, false}}),
         {{4, 0}}},
    };
    for (Row& row : rows) {
        // Each row starts from a formation with its places open and nobody in them, so the result
        // depends only on the squad and the mode of that row.
        TacticSet set = setOf(row.style);
        KDDB_fillplaces(row.mode, row.squad, set);
        EXPECT_EQ(playersByPlace(set), row.expected) << row.name;
    }
}

TEST(FillingPlaces, APlayerAlreadyInTheFormationIsNotPlacedTwice) {
    // Player 5 stands in goal although place 4 is his preferred one and his grade is the higher.
    // The fill must leave him where he is and not use him again, so place 4 goes to player 6, who
    // prefers 12 and is reached in a later pass.
    TacticSet set = setOf({1, 0, 1, 0, 0});
    set.slots[0].player = 5;
    KDDB_fillplaces(FillMode::Preferred, squadOf({{5, 9, 4}, {6, 1, 12}}), set);
    EXPECT_EQ(playersByPlace(set), (std::map<int, PlayerId>{{0, 5}, {4, 6}}));
}

namespace {

// The first set of entry 0 (places 0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 14), player 100 + place, with skills 11 and 12.
struct RolesFixture {
    KddbTeamSheet sheet;
    std::vector<LineUpCandidate> squad;

    explicit RolesFixture(std::map<int, std::pair<uint8_t, uint8_t>> skills) {
        // The places are opened first and the players entered after, because occupying the places
        // again would clear a player from any place that falls out of use.
        sheet.sets[0] = setOf({1, 1, 4, 4, 1});
        // The map runs by rising place, so the squad is in place order too. The keys must be
        // places that this shape uses, since the slot is written without a look at its used flag.
        for (const auto& [place, skill] : skills) {
            sheet.sets[0].slots[place].player = static_cast<PlayerId>(100 + place);
            LineUpCandidate candidate;
            candidate.id = static_cast<PlayerId>(100 + place);
            candidate.shotPower = skill.first;
            candidate.shotAccuracy = skill.second;
            candidate.available = true;
            squad.push_back(candidate);
        }
    }

    // Only the injured flag changes and the player stays available. This shows that the mark alone
    // is enough to cost him his roles. An id that is not in the squad changes nothing.
    void mark(PlayerId player) {
        for (LineUpCandidate& candidate : squad) {
            if (candidate.id == player) candidate.injured = true;
        }
    }
};

// A = 60 x skill 11 + 40 x skill 12; B = 60 x skill 12 + 40 x skill 11. The keeper's scores count as 0 at most.
// By B: 14 (4500), 6 (3400), 7 (3000), 5 (2600), 10 (2400), 8 and 3 (1600), 2 (1400), 1 (1000), keeper 0.
const std::map<int, std::pair<uint8_t, uint8_t>> kSkills = {
    {0, {90, 90}}, {1, {10, 10}}, {2, {20, 10}}, {3, {10, 20}},  {5, {50, 10}},  {6, {10, 50}},
    {7, {30, 30}}, {8, {40, 0}},  {10, {0, 40}}, {11, {20, 20}}, {14, {45, 45}},
};

using Roles = std::array<uint16_t, kSheetTakerCount>;

// The player of place n of a full formation is kFirstId + n.
constexpr PlayerId kFirstId = 100;

// Every place in use, each with its own player.
KddbTeamSheet fullSheet() {
    // The style and the used flags are written by hand and must agree: 1 + 1 + 5 + 5 + 5 is 17,
    // the number of places. KDDB_occupyplaces is not called, so the kick taker tests that use this
    // sheet do not depend on it.
    KddbTeamSheet sheet;
    TacticSet& set = sheet.sets[0];
    set.style = {1, 1, 5, 5, 5};
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        set.slots[place] = {.used = true, .player = static_cast<uint16_t>(kFirstId + place)};
    }
    return sheet;
}

// Everybody fit, with power and accuracy 1, but for the given places.
struct Kicker {
    // The place is also the index into the squad that squadWith builds, so it has to lie within
    // the formation.
    int place;
    uint8_t power;
    uint8_t accuracy;
    bool injured = false;
};

std::vector<LineUpCandidate> squadWith(std::initializer_list<Kicker> kickers) {
    std::vector<LineUpCandidate> squad;
    // The whole squad is built first, in place order, so that the entry at index n is the player
    // of place n. The loop below relies on this when it looks a kicker up by his place.
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        squad.push_back(
            {.id = static_cast<PlayerId>(kFirstId + place), .shotPower = 1, .shotAccuracy = 1, .available = true});
    }
    for (const Kicker& kicker : kickers) {
        LineUpCandidate& candidate = squad[kicker.place];
        candidate.shotPower = kicker.power;
        candidate.shotAccuracy = kicker.accuracy;
        candidate.injured = kicker.injured;
        // Here an injured player is unavailable as well, unlike one marked through RolesFixture,
        // so the two sets of cases cover both combinations.
        candidate.available = !kicker.injured;
    }
    return squad;
}

// Only the given places have fit players.
std::vector<LineUpCandidate> squadFitOnly(std::initializer_list<int> places) {
    // Everyone keeps power and accuracy 1, so being fit is the only difference between the
    // players. The place is found again by taking kFirstId from the id.
    std::vector<LineUpCandidate> squad = squadWith({});
    for (LineUpCandidate& candidate : squad) {
        const bool fit = std::ranges::find(places, candidate.id - kFirstId) != places.end();
        candidate.injured = !fit;
        candidate.available = fit;
    }
    return squad;
}

constexpr uint16_t at(int place) {
    return static_cast<uint16_t>(kFirstId + place);
}

// A side to choose the takers of: its first formation and its squad.
struct TakerSide {
    // The sheet and the squad are held by value, so each case owns its data and cannot be changed
    // by another.
    KddbTeamSheet sheet;
    std::vector<LineUpCandidate> squad;
};

// The first set of entry 0 with the skills above, and the given players marked.
TakerSide entryZeroSide(std::initializer_list<PlayerId> marked = {}) {
    // The fixture is local and its two parts are copied out, so the marks set here reach only the
    // side that is returned.
    RolesFixture fixture(kSkills);
    for (PlayerId player : marked) fixture.mark(player);
    return {fixture.sheet, fixture.squad};
}

// A formation of all seventeen places, with this squad.
TakerSide fullSide(std::vector<LineUpCandidate> squad) {
    return {fullSheet(), std::move(squad)};
}

}  // namespace

// The corners are taken by the two orders, the free kicks by A and B and the penalty by B; a marked player scores
// nothing, a taker who no longer plays or is injured is replaced, and a kept one stays. On the first set of entry 0
// with the skills above, and on a formation of all seventeen places, where the corner orders reach far down and a
// keeper's skill never counts.
TEST(KickTakers, RolesByTheirOrdersAndScores) {
    // On the full formation place 9 kicks hardest, place 12 most accurately, and place 4 both.
    const std::initializer_list<Kicker> kickers = {{9, 15, 5}, {12, 5, 15}, {4, 10, 10}, {0, 15, 15}};
    // With nobody fit, every player ranks the same. The corners then go to the first place of each
    // order, 11 and 7, and the other roles to the lowest places, starting with the keeper.
    std::vector<LineUpCandidate> allInjured = squadWith({});
    for (LineUpCandidate& candidate : allInjured) {
        candidate.injured = true;
        candidate.available = false;
    }
    // Place 5 is the only fit one and his score is 0. He must still come before places 0 to 4,
    // which would win a tie by their lower number, so an injured player has to rank below a fit
    // one who scores 0.
    std::vector<LineUpCandidate> keeperAndNoSkill = squadFitOnly({5});
    keeperAndNoSkill[5].shotPower = keeperAndNoSkill[5].shotAccuracy = 0;
    // The keeper has power and accuracy 1, which would give 100, but his score is held at 0 and so
    // equals that of place 1. The tie goes to the lower place, so he takes the free kicks and the
    // first penalty, while the corners go to place 1 because the keeper ends both orders.
    std::vector<LineUpCandidate> keeperLevel = squadFitOnly({0, 1});
    keeperLevel[1].shotPower = keeperLevel[1].shotAccuracy = 0;
    // Only the players in the set's places are scored, so a skilled squad player in none of them takes nothing.
    TakerSide outsider = fullSide(squadWith({}));
    // Id 150 lies outside the ids 100 to 116 of the places. With 60 x 15 + 40 x 15 he would score
    // 1500 against 100 for the others, so he would take the free kicks and the first penalty if
    // the whole squad were scored.
    outsider.squad.push_back({.id = 150, .shotPower = 15, .shotAccuracy = 15, .available = true});
    const struct {
        const char* name;
        TakerSide side;
        // The takers already on the sheet, 0 where none is stored. Each is looked at by itself:
        // with 102 and 999 stored, 102 stays and 999, who is in no place, is replaced.
        Roles before;
        SideSize size;
        // The entries are the left corner, the right corner, the free kicks by A and by B, then
        // five penalty takers by falling B. One player may hold several roles, but the five
        // penalty takers differ. With 114 kept as the second penalty taker, the free kick by B and
        // the first penalty both pass to 106, the next best with 3400.
        Roles expected;
    } kCases[] = {
        {"entry 0: corners by the two orders, free kicks by A and B, penalties by B",
         entryZeroSide(),
         {},
         SideSize::Eleven,
         {111, 107, 114, 114, 114, 106, 107, 105, 110}},
        {"entry 0: a marked corner taker is passed over",
         entryZeroSide({111}),
         {},
         SideSize::Eleven,
         {110, 107, 114, 114, 114, 106, 107, 105, 110}},
        {"entry 0: a marked player scores nothing",
         entryZeroSide({114}),
         {},
         SideSize::Eleven,
         {111, 107, 105, 106, 106, 107, 105, 110, 111}},
        {"entry 0: kept takers stay and a kept penalty taker is not chosen again",
         entryZeroSide(),
         {102, 0, 999, 0, 0, 114, 0, 0, 0},
         SideSize::Eleven,
         {102, 107, 114, 106, 106, 114, 107, 105, 110}},
        {"entry 0: a taker who no longer plays is replaced",
         entryZeroSide(),
         {199, 0, 0, 0, 198, 0, 0, 0, 0},
         SideSize::Eleven,
         {111, 107, 114, 114, 114, 106, 107, 105, 110}},
        {"entry 0: a small side chooses only the free-kick takers",
         entryZeroSide(),
         {},
         SideSize::Five,
         {0, 0, 114, 114, 0, 0, 0, 0, 0}},
        {"full: all chosen",
         fullSide(squadWith(kickers)),
         {},
         SideSize::Eleven,
         {at(11), at(7), at(9), at(12), at(12), at(4), at(9), at(1), at(2)}},
        {"full: equal skills",
         fullSide(squadWith({})),
         {},
         SideSize::Eleven,
         {at(11), at(7), at(1), at(1), at(1), at(2), at(3), at(4), at(5)}},
        {"full: a skilled player in no place of the set takes nothing",
         outsider,
         {},
         SideSize::Eleven,
         {at(11), at(7), at(1), at(1), at(1), at(2), at(3), at(4), at(5)}},
        {"full: an injured corner taker",
         fullSide(squadWith({{11, 1, 1, true}, {7, 1, 1, true}, {8, 1, 1, true}})),
         {},
         SideSize::Eleven,
         {at(10), at(9), at(1), at(1), at(1), at(2), at(3), at(4), at(5)}},
        {"full: every corner taker injured",
         fullSide(allInjured),
         {},
         SideSize::Eleven,
         {at(11), at(7), at(0), at(0), at(0), at(1), at(2), at(3), at(4)}},
        {"full: far down the corner orders",
         fullSide(squadFitOnly({2})),
         {},
         SideSize::Eleven,
         {at(2), at(2), at(2), at(2), at(2), at(0), at(1), at(3), at(4)}},
        {"full: the left corner order takes 3 before 2, the right 2 before 3",
         fullSide(squadFitOnly({2, 3})),
         {},
         SideSize::Eleven,
         {at(3), at(2), at(2), at(2), at(2), at(3), at(0), at(1), at(4)}},
        {"full: the left corner order takes 6 before 5, the right 5 before 6",
         fullSide(squadFitOnly({5, 6})),
         {},
         SideSize::Eleven,
         {at(6), at(5), at(5), at(5), at(5), at(6), at(0), at(1), at(2)}},
        {"full: at the ends of the corner orders",
         fullSide(squadFitOnly({14, 15})),
         {},
         SideSize::Eleven,
         {at(15), at(14), at(14), at(14), at(14), at(15), at(0), at(1), at(2)}},
        {"full: power and accuracy both count",
         fullSide(squadWith({{9, 15, 5}, {3, 14, 14}})),
         {},
         SideSize::Eleven,
         {at(11), at(7), at(3), at(3), at(3), at(9), at(1), at(2), at(4)}},
        {"full: a marked keeper gives way to a fit player of no skill",
         fullSide(keeperAndNoSkill),
         {},
         SideSize::Eleven,
         {at(5), at(5), at(5), at(5), at(5), at(0), at(1), at(2), at(3)}},
        {"full: a keeper level with a fit player of no skill",
         fullSide(keeperLevel),
         {},
         SideSize::Eleven,
         {at(1), at(1), at(0), at(0), at(0), at(1), at(2), at(3), at(4)}},
        {"full: a penalty taker kept",
         fullSide(squadWith(kickers)),
         {0, 0, 0, 0, 0, 0, at(12), 0, 0},
         SideSize::Eleven,
         {at(11), at(7), at(9), at(4), at(4), at(9), at(12), at(1), at(2)}},
        {"full: takers who are gone or injured replaced",
         fullSide(squadWith({{9, 15, 5}, {12, 5, 15}, {4, 10, 10, true}})),
         {at(4), 999, at(12), 0, at(4), 0, 0, 0, 0},
         SideSize::Eleven,
         {at(11), at(7), at(12), at(12), at(12), at(9), at(1), at(2), at(3)}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The cases are constant and KDDB_assignroles writes its choice into the sheet, so it
        // works on a copy that first receives the stored takers.
        KddbTeamSheet sheet = c.side.sheet;
        sheet.takers = c.before;
        KDDB_assignroles(sheet, c.side.squad, c.size);
        EXPECT_EQ(sheet.takers, c.expected);
    }
}

TEST(KickTakers, EqualScoresGoToTheLowerPlace) {
    // The shared table is constant, so a copy is changed. Place 5 had 2600 by B and came fourth
    // among the penalty takers.
    std::map<int, std::pair<uint8_t, uint8_t>> skills = kSkills;
    skills[5] = {10, 50};  // B 3400 like place 6, A 2600
    RolesFixture fixture(skills);
    KDDB_assignroles(fixture.sheet, fixture.squad, SideSize::Eleven);
    // Places 5 and 6 now both have 3400, and 105 comes before 106. Place 14 with 4500 is still
    // ahead of them and keeps the free kicks and the first penalty.
    EXPECT_EQ(fixture.sheet.takers, (Roles{111, 107, 114, 114, 114, 105, 106, 107, 110}));
}

TEST(KickTakers, CornerTakersFallBackToAMarkedPlayer) {
    KddbTeamSheet sheet;
    sheet.sets[0] = setOf({1, 0, 1, 0, 0});
    sheet.sets[0].slots[0].player = 100;
    sheet.sets[0].slots[4].player = 104;
    // Both players are marked but available, so no unmarked player is left for the corners. The
    // choice still falls on 104 for both, because the keeper is last in either order.
    const std::vector<LineUpCandidate> squad =
        squadOf({{100, 1, 0, {}, false, true, true}, {104, 1, 4, {}, false, true, true}});
    KDDB_assignroles(sheet, squad, SideSize::Eleven);
    EXPECT_EQ(sheet.takers[0], 104);
    EXPECT_EQ(sheet.takers[1], 104);
}

// The corner takers come from the places in their orders: with fit players in only two places that follow each other
// in an order, the earlier of the two takes that corner; a fit player in the order's last place alone takes it too,
// before any of the players who cannot kick.
TEST(KickTakers, EachCornerOrderTakesItsPlacesInTurn) {
    constexpr int kLeftCorner = 0;
    constexpr int kRightCorner = 1;
    // Each order names all seventeen places once and ends with the keeper. Past the midfield the
    // two are not mirror images: the left goes 4, 1, 3, 2 and then 16 down to 12, the right 2, 3,
    // 4, 1, 5, 6 and then 12 up to 16.
    constexpr std::array<int, kFormationPlaceCount> kLeftOrder = {11, 10, 9,  8,  7,  6,  5,  4, 1,
                                                                  3,  2,  16, 15, 14, 13, 12, 0};
    constexpr std::array<int, kFormationPlaceCount> kRightOrder = {7, 8, 9,  10, 11, 2,  3,  4, 1,
                                                                   5, 6, 12, 13, 14, 15, 16, 0};
    for (const auto& [role, order] : {std::pair{kLeftCorner, kLeftOrder}, std::pair{kRightCorner, kRightOrder}}) {
        // Each neighbouring pair is tried alone, and the first of the two must win. The sixteen
        // pairs form a chain, so together they fix the whole order, and swapping two neighbours
        // would fail at the pair they form.
        for (size_t next = 1; next < order.size(); ++next) {
            const int first = order[next - 1];
            const int second = order[next];
            SCOPED_TRACE(testing::Message() << (role == kLeftCorner ? "left" : "right") << " corner, places " << first
                                            << " and " << second);
            KddbTeamSheet sheet = fullSheet();
            KDDB_assignroles(sheet, squadFitOnly({first, second}), SideSize::Eleven);
            EXPECT_EQ(sheet.takers[role], at(first));
        }
        SCOPED_TRACE(testing::Message() << (role == kLeftCorner ? "left" : "right") << " corner, the keeper alone fit");
        KddbTeamSheet sheet = fullSheet();
        // The pairs above show the keeper only as the one who loses. Here he is the sole fit
        // player, and the search must reach the end of the order and take him instead of falling
        // back on an injured player at its start.
        KDDB_assignroles(sheet, squadFitOnly({order.back()}), SideSize::Eleven);
        EXPECT_EQ(sheet.takers[role], at(0));
    }
}

namespace {

// Players 101 to 111 on the pitch, the rest of the squad by id with its grade.
struct BenchFixture {
    KddbTeamSheet sheet;
    std::vector<LineUpCandidate> squad;

    BenchFixture() {
        sheet.sets[0] = setOf({1, 1, 4, 4, 1});
        // The ids are handed out by rising place, and unused places are skipped without using one
        // up, so the eleven players get 101 to 111 without a gap.
        PlayerId next = 101;
        for (FormationSlot& slot : sheet.sets[0].slots) {
            if (!slot.used) continue;
            slot.player = next;
            // The players on the pitch are in the squad too, fit and with grade 50. They must be
            // passed over because they play, not because they are missing from the squad.
            squad.push_back(squadOf({{next, 50, 4}})[0]);
            ++next;
        }
        // The ids are out of step with the grades so that the order of the result can come only
        // from the rules: 202 and 206 are unavailable, 203 is marked, and the others rise from 204
        // with 2, through 205 with 3 and 207 and 208 with 4, to 201 with 5. The grade 9 of 206
        // does not save him.
        const std::vector<LineUpCandidate> rest = squadOf({{201, 5, 4},
                                                           {202, 3, 4, {}, false, false},
                                                           {203, 1, 4, {}, false, true, true},
                                                           {204, 2, 4},
                                                           {205, 3, 4},
                                                           {206, 9, 4, {}, false, false},
                                                           {207, 4, 4},
                                                           {208, 4, 4}});
        squad.insert(squad.end(), rest.begin(), rest.end());
    }
};

using LeftOut = std::array<uint16_t, kMaxLeftOut>;

}  // namespace

// Unavailable first, then marked, both in squad order, then the rest by rising grade.
TEST(LeftOutPlayers, WhoIsLeftOutOfTheMatchSquad) {
    // The stored list is cleaned before it is filled. From {204, 101, 999, 201}, 101 plays and 999
    // is not in the squad, so 204 and 201 move to the front and 202 is added to make three. When
    // too many are stored they go from the front, so {201, 204, 205} with one wanted leaves 205.
    struct Row {
        const char* name;
        LeftOut before;
        int wanted;
        // The array has a fixed size and the entries after the last player are 0, so a list
        // shorter than expected fails the comparison as well as a longer one.
        LeftOut expected;
    } rows[] = {
        {"unavailable, then marked, then the lowest grades", {}, 5, {202, 206, 203, 204, 205}},
        {"equal grades in squad order", {}, 7, {202, 206, 203, 204, 205, 207, 208}},
        {"all of them", {}, 8, {202, 206, 203, 204, 205, 207, 208, 201}},
        {"stored ones still in the squad stay at the front", {204, 101, 999, 201}, 3, {204, 201, 202}},
        {"too many: the first are brought back", {201, 204, 205}, 1, {205}},
        {"nobody to leave out", {201, 204}, 0, {}},
    };
    for (const Row& row : rows) {
        // The call rewrites the list on the sheet, so each row needs a new fixture to start from
        // its own stored list.
        BenchFixture fixture;
        fixture.sheet.leftOut = row.before;
        KDDB_picksubstitutes(fixture.sheet, fixture.squad, row.wanted);
        EXPECT_EQ(fixture.sheet.leftOut, row.expected) << row.name;
    }
}

// Stored ones no longer in the squad, on the pitch or named twice are dropped; nobody is left out who is not there.
TEST(LeftOutPlayers, TheStoredListIsCleanedAndTheBenchIsTheMost) {
    // 1 and 2 play; 4 and 8 cannot.
    std::vector<LineUpCandidate> squad;
    // Players 5 and 6 share grade 10 and must come in squad order. Player 7 has the highest grade
    // of the bench, so he is left out only when he is already stored or when everyone is.
    constexpr std::tuple<PlayerId, uint8_t, bool> kPlayers[] = {{1, 80, true},  {2, 80, true}, {3, 50, true},
                                                                {4, 70, false}, {5, 10, true}, {6, 10, true},
                                                                {7, 90, true},  {8, 20, false}};
    for (const auto& [id, grade, available] : kPlayers) {
        squad.push_back({.id = id, .grade = grade, .available = available});
    }
    const struct {
        const char* name;
        // In {7, 99, 1, 7}, 99 is not in the squad, 1 is playing and the second 7 is a repeat, so
        // only one 7 remains. Three more are needed to make four: the unavailable 4 and 8, then 5
        // as the first with the lowest grade.
        LeftOut stored;
        // The number may exceed the bench. With 20 wanted and two of the eight players on the
        // pitch, the list stops at six and nobody who plays is added to reach the number.
        int wanted;
        LeftOut leftOut;
    } kCases[] = {
        {"added after those kept", {7, 99, 1, 7}, 4, {7, 4, 8, 5}},
        {"the whole bench at the most", {}, 20, {4, 8, 5, 6, 3, 7}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        KddbTeamSheet sheet;
        // Only two slots are filled, written directly with their used flags, since who stands on
        // the pitch is all that this test needs from the formation.
        sheet.sets[0].slots[0] = {.used = true, .player = 1};
        sheet.sets[0].slots[4] = {.used = true, .player = 2};
        sheet.leftOut = c.stored;
        KDDB_picksubstitutes(sheet, squad, c.wanted);
        EXPECT_THAT(sheet.leftOut, testing::ElementsAreArray(c.leftOut));
    }
}
