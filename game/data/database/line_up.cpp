/*
 * Fills the empty places of a tactic set, chooses the kick takers and the left-out players, and
 * converts between a style's line counts and the slots in use. Filling goes from KDDB_fillplaces
 * through passes over kPlaceOrder to KDDB_pickcandidate, which finds one player for one place. The
 * set is changed as it goes, and placeOfPlayer reads it afresh, so a player who has just been
 * placed is barred from the next place. Roles and left-out players are judged by the first set
 * alone, which should therefore be filled before them.
 */
#include "game/data/database/line_up.h"

#include <algorithm>
#include <tuple>

namespace {

using PlaceMask = uint32_t;  // bit n stands for place n
// Bits 0 to 16, one for each of the 17 places.
constexpr PlaceMask kEveryPlace = 0x1ffff;
constexpr int kMaskedPasses = 5;  // one more pass then accepts anybody

// Each pass lets a place take players from further away. Central places choose first.
struct PlaceOrderRow {
    uint8_t place;
    // Indexed by pass. A set bit admits the players whose own place has that number: 0x3a has bits
    // 1, 3, 4 and 5, so it admits players of those four places.
    std::array<PlaceMask, kMaskedPasses> preferred;
    std::array<PlaceMask, kMaskedPasses> refit;
};

// Rows are served from top to bottom within a pass, so their order decides who gets a contested
// player. A mask of 0 admits nobody and makes the row sit that pass out. Bit 0 is set in the first
// row alone, so until the unmasked pass goalkeepers go nowhere but in goal and nobody else goes
// there.
constexpr std::array<PlaceOrderRow, kFormationPlaceCount> kPlaceOrder = {{
    {0, {0x1, 0x0, 0x0, 0x0, 0x0}, {0x1, 0x0, 0x0, 0x0, 0x0}},
    {1, {0x2, 0x3a, 0x7e, 0x700, 0x1fffe}, {0x2, 0x3a, 0x7e, 0x200, 0xf80}},
    {4, {0x10, 0x3a, 0x7e, 0x700, 0x1fffe}, {0x3a, 0x3a, 0x7e, 0x200, 0xf80}},
    {3, {0x8, 0x3a, 0x7e, 0x700, 0x1fffe}, {0x18, 0x3a, 0x7e, 0x200, 0xf80}},
    {5, {0x20, 0x3a, 0x7e, 0x700, 0x1fffe}, {0x30, 0x3a, 0x7e, 0x200, 0xf80}},
    {14, {0x4000, 0xe000, 0x1f000, 0xf80, 0x1fffe}, {0xe000, 0xe000, 0x1f000, 0x200, 0xf80}},
    {13, {0x2000, 0xe000, 0x1f000, 0xf80, 0x1fffe}, {0x2000, 0xe000, 0x1f000, 0x200, 0xf80}},
    {15, {0x8000, 0xe000, 0x1f000, 0xf80, 0x1fffe}, {0x8000, 0xe000, 0x1f000, 0x200, 0xf80}},
    {9, {0x200, 0x700, 0xf80, 0x7e, 0x1fffe}, {0x0, 0x0, 0x0, 0x200, 0xe03a}},
    {8, {0x100, 0x700, 0xf80, 0x7e, 0x1fffe}, {0x0, 0x0, 0x0, 0x100, 0xe03a}},
    {10, {0x400, 0x700, 0xf80, 0x7e, 0x1fffe}, {0x0, 0x0, 0x0, 0x400, 0xe03a}},
    {12, {0x1000, 0x0, 0x1f000, 0x880, 0x1fffe}, {0x1000, 0x2080, 0x4000, 0x1f000, 0xf80}},
    {16, {0x10000, 0x0, 0x1f000, 0x880, 0x1fffe}, {0x10000, 0x8800, 0x4000, 0x1f000, 0xf80}},
    {7, {0x80, 0x0, 0xf80, 0x1f000, 0x1fffe}, {0x0, 0x0, 0x0, 0x80, 0x1004}},
    {11, {0x800, 0x0, 0xf80, 0x1f000, 0x1fffe}, {0x0, 0x0, 0x0, 0x800, 0x10040}},
    {2, {0x4, 0x0, 0x7e, 0x700, 0x1fffe}, {0x4, 0x18, 0x80, 0x3a, 0xf80}},
    {6, {0x40, 0x0, 0x7e, 0x700, 0x1fffe}, {0x40, 0x30, 0x800, 0x3a, 0xf80}},
}};

using PlaceOrder = std::array<uint8_t, kFormationPlaceCount>;
// Place 0, the goalkeeper's, stands last in both orders, so he takes corners only when no other
// placed player can kick.
constexpr PlaceOrder kLeftCornerOrder = {11, 10, 9, 8, 7, 6, 5, 4, 1, 3, 2, 16, 15, 14, 13, 12, 0};
constexpr PlaceOrder kRightCornerOrder = {7, 8, 9, 10, 11, 2, 3, 4, 1, 5, 6, 12, 13, 14, 15, 16, 0};

constexpr int kMainSkillWeight = 60;
constexpr int kOtherSkillWeight = 40;
// The order of the special scores matters. A fit goalkeeper's 0 beats a place without a fit kicker
// at -1, and that beats a player already on the penalty list at -2.
constexpr int kNoKickerScore = -1;
constexpr int kAlreadyTakerScore = -2;

struct PlaceScores {
    std::array<int, kFormationPlaceCount> power;
    std::array<int, kFormationPlaceCount> accuracy;
};

// The result points into the squad's own storage and is valid only as long as that is.
const LineUpCandidate* findCandidate(LineUpCandidates squad, PlayerId player) {
    const auto found = std::ranges::find(squad, player, &LineUpCandidate::id);
    return found == squad.end() ? nullptr : &*found;
}

// The injured are only called on once nobody else is left for a place.
enum class FillRound { Uninjured, Injured };

// A regular before any other, then the higher grade, then the earlier in the squad.
const LineUpCandidate* KDDB_pickcandidate(FillMode mode, FillRound round, LineUpCandidates squad, const TacticSet& set,
                                          PlaceMask mask) {
    const LineUpCandidate* best = nullptr;
    for (const LineUpCandidate& candidate : squad) {
        // When refitting, a player counts as belonging to his former place; one without a former
        // place falls back on his preferred one.
        const uint8_t key = mode == FillMode::Refit ? candidate.formerPlace.value_or(candidate.preferredPlace)
                                                    : candidate.preferredPlace;
        if (!(mask >> key & 1) || !candidate.available || placeOfPlayer(set, candidate.id)) continue;
        if (candidate.injured != (round == FillRound::Injured)) continue;
        // The flag is compared before the grade, so a regular of grade 5 beats another player of
        // grade 9. The strict comparison keeps the earlier of two equals.
        if (!best || std::tie(candidate.regular, candidate.grade) > std::tie(best->regular, best->grade)) {
            best = &candidate;
        }
    }
    return best;
}

void KDDB_fillpass(FillMode mode, FillRound round, LineUpCandidates squad, TacticSet& set, int pass) {
    for (const PlaceOrderRow& row : kPlaceOrder) {
        FormationSlot& slot = set.slots[row.place];
        // Places filled in an earlier pass, or before the call, are never reconsidered.
        if (!slot.used || slot.player != kNoPlayerId) continue;
        const auto& masks = mode == FillMode::Refit ? row.refit : row.preferred;
        // The last pass number lies past the end of the mask arrays and must not index them.
        const PlaceMask mask = pass < kMaskedPasses ? masks[pass] : kEveryPlace;
        if (const LineUpCandidate* chosen = KDDB_pickcandidate(mode, round, squad, set, mask)) slot.player = chosen->id;
    }
}

bool hasEmptyPlace(const TacticSet& set) {
    return std::ranges::any_of(set.slots,
                               [](const FormationSlot& slot) { return slot.used && slot.player == kNoPlayerId; });
}

// A player who is not in the squad cannot kick either.
bool canKick(LineUpCandidates squad, PlayerId player) {
    const LineUpCandidate* candidate = findCandidate(squad, player);
    return candidate && !candidate->injured;
}

PlaceScores KDDB_placescores(const TacticSet& set, LineUpCandidates squad) {
    PlaceScores scores;
    scores.power.fill(kNoKickerScore);
    scores.accuracy.fill(kNoKickerScore);
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        const LineUpCandidate* kicker = findCandidate(squad, set.slots[place].player);
        if (!kicker || kicker->injured) continue;
        // The goalkeeper scores 0 however good he is, so any outfield player with a positive score
        // is preferred.
        const int counts = place == kGoalkeeperPlace ? 0 : 1;
        // Shot power 7 and accuracy 5 give 60 * 7 + 40 * 5 = 620 for power and 60 * 5 + 40 * 7 =
        // 580 for accuracy.
        scores.power[place] =
            counts * (kMainSkillWeight * kicker->shotPower + kOtherSkillWeight * kicker->shotAccuracy);
        scores.accuracy[place] =
            counts * (kMainSkillWeight * kicker->shotAccuracy + kOtherSkillWeight * kicker->shotPower);
    }
    return scores;
}

// Equal values yield the lowest index, so ties between places go to the lower place number. The
// span must not be empty.
int KDDB_argmax(std::span<const int> values) {
    return static_cast<int>(std::ranges::max_element(values) - values.begin());
}

// The first fit player in the order, or else the first player at all.
PlayerId KDDB_firstplayerplace(const TacticSet& set, const PlaceOrder& order, LineUpCandidates squad) {
    PlayerId fallback = kNoPlayerId;
    for (const uint8_t place : order) {
        const PlayerId player = set.slots[place].player;
        if (canKick(squad, player)) return player;
        // Remembers the first occupied place of the order; later ones do not replace it. If all
        // are empty, the result is kNoPlayerId.
        if (fallback == kNoPlayerId) fallback = player;
    }
    return fallback;
}

}  // namespace

std::optional<int> placeOfPlayer(const TacticSet& set, PlayerId player) {
    // Without this test, kNoPlayerId would match the first empty place in use.
    if (player == kNoPlayerId) return std::nullopt;
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        if (set.slots[place].player == player && set.slots[place].used) return place;
    }
    return std::nullopt;
}

// Keeps the squad's order, which matters because KDDB_pickcandidate settles ties by it.
std::vector<LineUpCandidate> KDDB_placedcandidates(LineUpCandidates squad, const TacticSet& set) {
    std::vector<LineUpCandidate> placed;
    for (const LineUpCandidate& candidate : squad) {
        if (placeOfPlayer(set, candidate.id)) placed.push_back(candidate);
    }
    return placed;
}

int KDDB_occupyplaces(TacticSet& set) {
    for (int place = 0; place < kFormationPlaceCount; ++place) {
        if (styleUsesPlace(set.style, place)) {
            // A place that stays in use keeps its player.
            set.slots[place].used = true;
        } else {
            // Resetting the slot also removes its player, who can then be picked for another
            // place.
            set.slots[place] = {};
        }
    }
    return set.style.players();
}

TeamStyle KDDB_linecounts(const TacticSet& set) {
    const auto inUse = [&](int first, int count) {
        return static_cast<uint8_t>(
            std::ranges::count(std::span(set.slots).subspan(first, count), true, &FormationSlot::used));
    };
    // Starts from a copy so that whatever else the style holds is carried over; the five counts
    // are then replaced by the number of slots in use, whether or not they have players.
    TeamStyle style = set.style;
    style.goalkeeper = inUse(kGoalkeeperPlace, 1);
    style.sweeper = inUse(kSweeperPlace, 1);
    style.defenders = inUse(kFirstDefencePlace, kPlacesPerLine);
    style.midfielders = inUse(kFirstMidfieldPlace, kPlacesPerLine);
    style.forwards = inUse(kFirstAttackPlace, kPlacesPerLine);
    return style;
}

// The caller changes the count through the pointer and calls again for the next player. With a
// goalkeeper, no sweeper and lines of 4, 4 and 2, one forward goes first, then three midfielders,
// then two defenders. After that the loop empties the forwards, midfielders and defenders in turn,
// and the goalkeeper goes last.
uint8_t* KDDB_linetoreduce(TeamStyle& style) {
    if (style.sweeper > 0) return &style.sweeper;
    if (style.forwards > 1) return &style.forwards;
    if (style.midfielders > 1) return &style.midfielders;
    if (style.defenders > 2) return &style.defenders;
    for (uint8_t* line : {&style.forwards, &style.midfielders, &style.defenders, &style.goalkeeper}) {
        if (*line > 0) return line;
    }
    return nullptr;
}

// Each line is brought up to its default before the next is looked at, starting with the
// goalkeeper. Null means that no line is below its default.
uint8_t* KDDB_linetoadd(TeamStyle& style, const TeamStyle& defaults) {
    for (const auto line : {&TeamStyle::goalkeeper, &TeamStyle::sweeper, &TeamStyle::defenders, &TeamStyle::midfielders,
                            &TeamStyle::forwards}) {
        if (style.*line < defaults.*line) return &(style.*line);
    }
    return nullptr;
}

void KDDB_fillplaces(FillMode mode, LineUpCandidates squad, TacticSet& set) {
    for (const FillRound round : {FillRound::Uninjured, FillRound::Injured}) {
        if (!hasEmptyPlace(set)) return;
        // The bound is inclusive to add the unmasked pass. Every place gets its narrow choice
        // before any place gets a wider one, so a poor fit does not take a player who suits a
        // later place.
        for (int pass = 0; pass <= kMaskedPasses; ++pass) KDDB_fillpass(mode, round, squad, set, pass);
    }
}

void KDDB_assignroles(KddbTeamSheet& sheet, LineUpCandidates squad, SideSize size) {
    const TacticSet& set = sheet.sets[0];
    for (uint16_t& taker : sheet.takers) {
        // Clearing a taker marks the role as open; those who are still valid survive the fills
        // below.
        if (!placeOfPlayer(set, taker) || !canKick(squad, taker)) taker = kNoPlayerId;
    }
    PlaceScores scores = KDDB_placescores(set, squad);
    const std::span penaltyTakers = std::span(sheet.takers).subspan(kFirstPenaltyTaker);
    for (const uint16_t taker : penaltyTakers) {
        // Marks the penalty takers who are kept, so that none is listed twice. As this happens
        // before the near free kick is filled, they are passed over for that role as well while
        // another place scores higher.
        if (const std::optional<int> place = placeOfPlayer(set, taker)) scores.accuracy[*place] = kAlreadyTakerScore;
    }

    const auto fill = [&](int role, PlayerId player) {
        if (sheet.takers[role] == kNoPlayerId) sheet.takers[role] = player;
    };
    fill(kLongFreeKickTaker, set.slots[KDDB_argmax(scores.power)].player);
    fill(kNearFreeKickTaker, set.slots[KDDB_argmax(scores.accuracy)].player);
    // A side of five gets no new corner or penalty takers.
    if (size == SideSize::Five) return;

    fill(kLeftCornerTaker, KDDB_firstplayerplace(set, kLeftCornerOrder, squad));
    fill(kRightCornerTaker, KDDB_firstplayerplace(set, kRightCornerOrder, squad));
    for (uint16_t& taker : penaltyTakers) {
        const int place = KDDB_argmax(scores.accuracy);
        // A best score of -2 means that every place has been used up, and the remaining entries
        // stay empty.
        if (taker != kNoPlayerId || scores.accuracy[place] <= kAlreadyTakerScore) continue;
        taker = set.slots[place].player;
        scores.accuracy[place] = kAlreadyTakerScore;
    }
}

void KDDB_picksubstitutes(KddbTeamSheet& sheet, LineUpCandidates squad, int wanted) {
    std::vector<PlayerId> leftOut;
    const auto onTheBench = [&](PlayerId player) {
        return !placeOfPlayer(sheet.sets[0], player) && std::ranges::find(leftOut, player) == leftOut.end();
    };
    // Earlier choices are kept in their order, without repeats.
    for (const PlayerId player : sheet.leftOut) {
        if (findCandidate(squad, player) && onTheBench(player)) leftOut.push_back(player);
    }

    const auto count = static_cast<size_t>(std::clamp(wanted, 0, kMaxLeftOut));
    // The injured come with the rest of those who cannot play: none of them is available.
    std::vector<LineUpCandidate> leastMissedFirst(squad.begin(), squad.end());
    // Ascending, with -1 for those who cannot play: an unavailable player of grade 9 comes before
    // available ones of grades 3 and 7. The stable sort keeps equals in squad order.
    std::ranges::stable_sort(leastMissedFirst, {},
                             [](const LineUpCandidate& player) { return player.available ? player.grade : -1; });
    for (const LineUpCandidate& candidate : leastMissedFirst) {
        if (leftOut.size() < count && onTheBench(candidate.id)) leftOut.push_back(candidate.id);
    }

    sheet.leftOut = {};
    // When more were kept than are wanted, the earliest entries drop out: of five with three
    // wanted, the last three remain.
    std::ranges::copy(std::span(leftOut).last(std::min(count, leftOut.size())), sheet.leftOut.begin());
}
