// Who takes which kick, and who supports or marks whom.
#include <algorithm>
#include <bitset>

#include "game/match/control/place_tables.h"
#include "game/match/control/places.h"
#include "game/match/control/sheet.h"

namespace {

// Scores below any fit player's.
constexpr int32_t kInjuredScore = -1;
// Below the injured score, so in a shoot-out an injured man who has no turn yet still comes before
// one who has.
constexpr int32_t kAlreadyTakerScore = -2;
constexpr int32_t kEmptyPlaceScore = -255;

// `available` matters only for corners, which go by an order of places. The other kicks compare
// the scores.
struct KickerScore {
    bool available = false;
    int32_t power = kEmptyPlaceScore;    // for free kicks and penalties in play
    int32_t overall = kEmptyPlaceScore;  // for the order of a shoot-out
};

using KickerScores = std::array<KickerScore, kFormationPlaceCount>;
using PlayersByPlace = std::array<MatchPlayer*, kFormationPlaceCount>;

KickerScores scoreKickers(MatchTeam& team) {
    KickerScores scores;
    for (int32_t place = 0; place < kFormationPlaceCount; ++place) {
        const FormationSlot& slot = currentTactics(team).slots[place];
        // The bound also keeps an entry outside the squad from indexing the attributes.
        if (!slot.used || slot.player >= kMatchSquadSize) continue;
        const PlayerAttributes& player = team.attributes().players[slot.player];
        if (player.attrflags.has(AttrFlag::Injured)) {
            scores[place] = {false, kInjuredScore, kInjuredScore};
        } else if (place == kGoalkeeperPlace) {
            scores[place] = {true, 0, 0};
        } else {
            // Power lets `skill16` decide and `skill15` break near ties, while the product weighs
            // both. With 80 and 70 a man scores 8070 and 5600. With 79 and 95 he scores 7995 and
            // 7505, so he comes second for free kicks but first in a shoot-out.
            scores[place] = {true, player.skill16 * 100 + player.skill15, player.skill15 * player.skill16};
        }
    }
    return scores;
}

uint16_t chooseCornerTaker(const TacticSet& set, const KickerScores& scores, const PlaceOrder& order) {
    auto place = std::ranges::find_if(order, [&](uint8_t each) { return scores[each].available; });
    // With nobody available, an injured man at a used place takes it. If no place of the order is
    // in use, the result is entry 0.
    if (place == order.end()) place = std::ranges::find_if(order, [&](uint8_t each) { return set.slots[each].used; });
    return place == order.end() ? 0 : set.slots[*place].player;
}

uint16_t chooseTaker(int32_t role, const TacticSet& set, KickerScores& scores) {
    if (role < kLongFreeKickTaker) return chooseCornerTaker(set, scores, kCornerTakerOrders[role]);
    const auto score = role < kFirstPenaltyTaker ? &KickerScore::power : &KickerScore::overall;
    const auto best = std::ranges::max_element(scores, {}, score);
    const uint16_t entry = set.slots[best - scores.begin()].player;
    if (role < kFirstPenaltyTaker) return entry;
    const bool free = best->overall > kAlreadyTakerScore;
    // Marks the man as used, so the next call finds the next best. Once the best left is already a
    // taker, the role stays kNobody. Roles before the shoot-out leave the scores alone, and one
    // man may hold several.
    best->overall = kAlreadyTakerScore;
    return free ? entry : kNobody;
}

const PlaceLinks& firstChoiceLinks(int32_t place, Mentality mentality) {
    // Folds neighbouring mentalities into one column: 1 and 2 both give 1, 3 and 4 both give 2.
    return kFirstChoiceLinks[place][(mentality + 1) / 2];
}

void linkPlace(MatchTeam& team, const PlayersByPlace& players, int32_t place) {
    std::bitset<kFormationPlaceCount> spent;
    // A player can't support himself, and the goalkeeper is never a supporter. Every man taken is
    // marked too, so no one fills two links of the same place.
    spent.set(place).set(kGoalkeeperPlace);
    const auto take = [&](uint8_t candidate) {
        if (!players[candidate] || spent[candidate]) return kNobody;
        spent.set(candidate);
        return players[candidate]->number;
    };
    for (int32_t link = 0; link < kSupportPointCount; ++link) {
        const uint8_t firstChoice = firstChoiceLinks(place, team.mentality)[link];
        int32_t supporter = take(firstChoice);
        // The alternatives belong to the first choice, not to the place, and are tried in order
        // only until somebody is found.
        for (const uint8_t alternative : kAlternativeLinks[firstChoice][link]) {
            if (supporter == kNobody) supporter = take(alternative);
        }
        team.supportTable[place][link] = static_cast<uint8_t>(supporter);
    }
}

}  // namespace

void SHEET_checkroles(int32_t index) {
    MatchTeam& team = matchteams[index];
    const TacticSet& set = currentTactics(team);
    auto& takers = team.teamsheet.takers;
    KickerScores scores = scoreKickers(team);
    // Stale takers are cleared and the shoot-out men who stay are marked before any gap is filled.
    // In a single pass, a gap could go to somebody named for a later turn.
    for (int32_t role = 0; role < kSheetTakerCount; ++role) {
        const std::optional<int32_t> place = placeOfEntry(set, takers[role]);
        if (!place) takers[role] = kNobody;
        if (place && role >= kFirstPenaltyTaker) scores[*place].overall = kAlreadyTakerScore;
    }
    for (int32_t role = 0; role < kSheetTakerCount; ++role) {
        if (takers[role] == kNobody) takers[role] = chooseTaker(role, set, scores);
    }
    // A sheet has no way to name an opponent for man-marking.
    team.manMarker = team.manMarked = nullptr;
}

// Removes him from every role, then fills the gaps. If the current set still names him, he can be
// chosen again on his score.
void SHEET_clearrole(int32_t team, int32_t entry) {
    std::ranges::replace(matchteams[team].teamsheet.takers, entry, kNobody);
    SHEET_checkroles(team);
}

void SHEET_buildlinks(int32_t index) {
    MatchTeam& team = matchteams[index];
    PlayersByPlace players{};
    for (MatchPlayer* player : team.onPitch()) players[player->homePosition] = player;

    // Emptied first, so a shorter side leaves no earlier figures at the end of the list.
    team.runOrder = {};
    size_t listed = 0;
    for (const uint8_t place : kFrontToBack) {
        if (players[place]) team.runOrder[listed++] = players[place];
    }
    // Needs the complete table of players by home place, so it can't be merged into the loop that
    // fills it.
    for (const MatchPlayer* player : team.onPitch()) linkPlace(team, players, player->homePosition);
}

// Takes the first place in the order of choice that the sheet's current set uses, whoever stands
// there. The goalkeeper is passed over, and there is no result if none of the choices is in use.
std::optional<int32_t> SHEET_markerslot(const KddbTeamSheet& sheet, int32_t opposingPlace) {
    for (const uint8_t place : kMarkerChoices[opposingPlace]) {
        if (place != kGoalkeeperPlace && sheet.sets[sheet.currentSet].slots[place].used) return place;
    }
    return std::nullopt;
}
