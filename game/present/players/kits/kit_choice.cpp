/*
 * Chooses what both teams, their goalkeepers and the referee wear. The outfield kits come first,
 * because the referee's trim is compared with their shirts; the goalkeepers' kits follow a
 * rotation and are not compared with anything. Colours are compared by number through a table of
 * clashing pairs, not by shade. The rotation is the one state kept between calls, and each choice
 * draws twice from the shared random generator.
 */
#include "game/present/players/kits/kit_choice.h"

#include <algorithm>
#include <optional>

#include "lib/cmn/core/random.h"

namespace {

constexpr std::array kThreeColourPatterns = {3,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18, 21, 23, 25,
                                             26, 27, 31, 34, 35, 36, 37, 38, 41, 43, 44, 46, 47, 48, 49};
// For these patterns the second shirt colour counts as well when shirts are compared.
constexpr std::array kTwoTonePatterns = {13, 17, 19, 20, 21, 24, 25, 26, 28};

// Which shirt colours a pattern's first two details take. All others take the first.
struct PatternDetails {
    int32_t pattern;
    std::array<int, 2> shirtColours;
};
constexpr std::array<PatternDetails, 16> kPatternDetails = {{
    {2, {0, 1}},
    {3, {0, 1}},
    {4, {0, 1}},
    {5, {1, 0}},
    {6, {0, 1}},
    {9, {0, 1}},
    {14, {0, 1}},
    {15, {0, 1}},
    {16, {0, 1}},
    {17, {0, 1}},
    {18, {0, 1}},
    {19, {1, 0}},
    {20, {1, 0}},
    {21, {0, 1}},
    {22, {0, 2}},
    {28, {1, 0}},
}};

// Each pair is listed once, the lower colour first.
constexpr std::array<std::pair<int32_t, int32_t>, 29> kClashes = {{
    {0, 1},   {0, 5},   {1, 2},   {1, 4},   {1, 5},   {1, 22},  {2, 5},   {2, 22},  {3, 4},   {3, 7},
    {4, 5},   {4, 7},   {6, 7},   {7, 8},   {9, 10},  {10, 11}, {12, 13}, {13, 14}, {13, 15}, {14, 15},
    {14, 18}, {15, 18}, {15, 22}, {16, 17}, {17, 18}, {18, 22}, {19, 20}, {20, 21}, {21, 22},
}};

// Indexed by the first side's colour, it gives the second side's: against a shirt of colour 3 the
// second side gets 14.
constexpr std::array<int32_t, kKitColourCount> kReplacementColours = {11, 11, 11, 14, 14, 14, 10, 10, 10, 17, 17, 17,
                                                                      1,  1,  1,  1,  7,  7,  7,  14, 7,  7,  1};
constexpr std::array kLightColours = {0, 3, 6, 7, 9, 12, 19, 20};

// From this style on, the hair ramp is filled with the skin's colours.
constexpr uint8_t kFirstHairlessStyle = 12;

struct FixedKit {
    std::array<int32_t, 3> shirt;
    std::array<int32_t, 2> shorts;
    std::array<int32_t, 2> socks;
    std::array<int32_t, 3> details;
};

// The first side's goalkeeper takes the even ones.
constexpr std::array<FixedKit, kKeeperKitCount> kKeeperKits = {{
    {{6, 22, 19}, {22, 6}, {19, 22}, {6, 6, 19}},
    {{22, 1, 19}, {22, 7}, {19, 22}, {7, 7, 19}},
    {{8, 22, 5}, {22, 6}, {19, 22}, {6, 6, 19}},
    {{15, 22, 19}, {22, 7}, {19, 22}, {7, 7, 19}},
    {{3, 22, 6}, {22, 6}, {19, 22}, {6, 6, 19}},
    {{18, 22, 13}, {22, 7}, {19, 22}, {7, 7, 19}},
    {{11, 15, 6}, {22, 6}, {19, 22}, {6, 6, 19}},
    {{1, 22, 19}, {22, 7}, {19, 22}, {7, 7, 19}},
    {{21, 22, 16}, {22, 6}, {19, 22}, {6, 6, 19}},
    {{22, 10, 15}, {22, 7}, {19, 22}, {7, 7, 19}},
}};

constexpr std::array<FixedKit, kRefereeKitCount> kRefereeKits = {{
    {{22, 1, 19}, {22, 19}, {22, 19}, {22, 19, 19}},
    {{22, 12, 19}, {22, 19}, {22, 19}, {15, 15, 19}},
}};

// Meetings in which the colours' numbers mislead.
struct FixedPairing {
    // Compared in order, first side first. A pairing that should hold whichever team comes first
    // needs two entries, as 518 and 998 have.
    std::array<TeamId, 2> teams;
    std::array<KitSet, 2> sets;
    bool recolour;
};
constexpr std::array<FixedPairing, 4> kFixedPairings = {{
    {{98, 176}, {KitSet::Home, KitSet::Away}, false},
    {{944, 10}, {KitSet::Away, KitSet::Home}, false},
    {{518, 998}, {KitSet::Home, KitSet::Away}, true},
    {{998, 518}, {KitSet::Home, KitSet::Away}, true},
}};

struct KeeperRotation {
    // Empty until the first choice after a start or a reset, which then takes pair 0 whatever the
    // teams are.
    std::optional<int32_t> pair;
    std::array<TeamId, 2> lastTeams{};
};

KeeperRotation rotation;

template <typename Values, typename Value>
bool isAmong(const Values& values, const Value& value) {
    return std::ranges::find(values, value) != values.end();
}

// Team data may hold any byte. The limit keeps the result usable as an index into the replacement
// colours.
int32_t kitColour(uint8_t stored) {
    return std::min<int32_t>(stored, kKitColourCount - 1);
}

bool clashesWithShirt(int32_t colour, const KitRecord& kit) {
    return KIT_clash(colour, kit.shirtColours[0]) ||
           (patternIsTwoTone(kit.pattern) && KIT_clash(colour, kit.shirtColours[1]));
}

// Compares up to four pairs of colours when both patterns are two-tone, and just the main colours
// when neither is.
bool shirtsClash(const KitRecord& first, const KitRecord& second) {
    return clashesWithShirt(first.shirtColours[0], second) ||
           (patternIsTwoTone(first.pattern) && clashesWithShirt(first.shirtColours[1], second));
}

// The digits follow the new shirt colour, or they could vanish on it.
void recolourSecond(std::array<KitRecord, 2>& kits) {
    auto& [first, second] = kits;
    // Looked up by the first side's colours, not by those that the second side wore. The second's
    // other shirt and shorts colours, socks and details stay as they are.
    second.shirtColours[0] = kReplacementColours[first.shirtColours[0]];
    second.shortsColours[0] = kReplacementColours[first.shortsColours[0]];
    second.numberColours = KIT_numbercolours(second.shirtColours[0]);
}

bool findDistinctKits(const KddbTeamInfo& first, const KddbTeamInfo& second, std::array<KitRecord, 2>& kits) {
    // Tries home and home, home and away, away and home, then away and away, so the first side
    // changes only when neither of the second's sets will do. If all four clash, the away sets are
    // left in `kits`, and the caller recolours those.
    for (const KitSet firstSet : {KitSet::Home, KitSet::Away}) {
        for (const KitSet secondSet : {KitSet::Home, KitSet::Away}) {
            kits = {KIT_fromteam(first, firstSet), KIT_fromteam(second, secondSet)};
            if (!shirtsClash(kits[0], kits[1])) return true;
        }
    }
    return false;
}

bool KIT_chooseoutfield(const KddbTeamInfo& first, const KddbTeamInfo& second, std::array<KitRecord, 2>& kits) {
    const bool distinct = findDistinctKits(first, second, kits);
    if (!distinct) recolourSecond(kits);
    const auto fixed = std::ranges::find(kFixedPairings, std::array{first.id, second.id}, &FixedPairing::teams);
    // A fixed pairing overrides both the search and its recolouring, so the kits are read from the
    // team data afresh. The returned value still tells how the search ended.
    if (fixed != kFixedPairings.end()) {
        kits = {KIT_fromteam(first, fixed->sets[0]), KIT_fromteam(second, fixed->sets[1])};
        if (fixed->recolour) recolourSecond(kits);
    }
    return distinct;
}

KitRecord recordOf(const FixedKit& kit, int32_t number) {
    return {.shirtColours = kit.shirt,
            .shortsColours = kit.shorts,
            .socksColours = kit.socks,
            .detailColours = kit.details,
            .numberColours = KIT_numbercolours(kit.shirt[0]),
            .pattern = number};
}

// The number must be from 0 to 9. It also becomes the pattern, from which the kit's file name is
// made.
KitRecord KIT_setkeeper(int32_t number, KitSet set) {
    KitRecord kit = recordOf(kKeeperKits[number], number);
    kit.set = set;
    return kit;
}

std::array<KitRecord, 2> KIT_choosekeepers(std::array<TeamId, 2> teams) {
    if (!rotation.pair) {
        rotation.pair = 0;
    } else if (teams != rotation.lastTeams) {
        // The five pairs go round, 4 being followed by 0, and pair 2 means kits 4 and 5. The same
        // teams in the same order keep their pair, so a replayed match looks the same; with the
        // sides swapped they count as new.
        rotation.pair = (*rotation.pair + 1) % (kKeeperKitCount / 2);
    }
    rotation.lastTeams = teams;
    return {KIT_setkeeper(2 * *rotation.pair, KitSet::Home), KIT_setkeeper(2 * *rotation.pair + 1, KitSet::Away)};
}

KitRecord KIT_choosereferee(const std::array<KitRecord, 2>& sides) {
    // Both shirts are black, so it is their trim that is compared.
    const auto clashes = [&](int32_t number) {
        const int32_t trim = kRefereeKits[number].shirt[1];
        return clashesWithShirt(trim, sides[0]) || clashesWithShirt(trim, sides[1]);
    };
    auto number = static_cast<int32_t>(rnd() % kRefereeKitCount);
    // If both kits clash, the two steps lead back to the one drawn: 1, then 0, then 1 again. The
    // referee then wears it despite the clash.
    for (int tries = 0; tries < kRefereeKitCount && clashes(number); ++tries) number = (number + 1) % kRefereeKitCount;
    // The second draw would give the referee's skin and hair ramps, but he takes both from the reference player of the
    // match. It is still made: the crowd, the music and the commentary draw from the same generator afterwards, and
    // leaving it out would move every one of their draws along by one.
    rnd();
    return recordOf(kRefereeKits[number], number);
}

}  // namespace

bool patternHasThirdColour(int32_t pattern) {
    return isAmong(kThreeColourPatterns, pattern);
}

bool patternIsTwoTone(int32_t pattern) {
    return isAmong(kTwoTonePatterns, pattern);
}

bool KIT_clash(int32_t colour, int32_t other) {
    // The table lists the lower colour first, so 5 against 0 is looked up as 0 and 5. The order of
    // the arguments does not matter.
    return colour == other || isAmong(kClashes, std::pair{std::min(colour, other), std::max(colour, other)});
}

std::array<int32_t, 2> KIT_numbercolours(int32_t shirtColour) {
    if (isAmong(kLightColours, shirtColour)) return {kBankBlack, kBankSilver};
    return {kBankSilver, kBankBlack};
}

KitRecord KIT_fromteam(const KddbTeamInfo& team, KitSet set) {
    const TeamKit& stored = set == KitSet::Home ? team.homeKit : team.awayKit;
    // Limited like the colours, because the pattern later selects a kit file.
    const int32_t pattern = std::min<int32_t>(stored.shirtPattern, kShirtPatternCount - 1);
    const int32_t main = kitColour(stored.shirtColours[0]);
    KitRecord kit = {.set = set,
                     .shirtColours = {main, kitColour(stored.shirtColours[1]),
                                      patternHasThirdColour(pattern) ? kitColour(stored.shirtColours[2]) : main},
                     .shortsColours = {kitColour(stored.shortsColours[0]), kitColour(stored.shortsColours[1])},
                     .socksColours = {kitColour(stored.socksColours[0]), kitColour(stored.socksColours[1])},
                     .detailColours = {main, main, main},
                     .numberColours = KIT_numbercolours(main),
                     .pattern = pattern,
                     .shortsStyle = std::min<int32_t>(stored.shortsStyle, kShortsStyleCount - 1),
                     .socksStyle = std::min<int32_t>(stored.socksStyle, kSocksStyleCount - 1)};
    const auto details = std::ranges::find(kPatternDetails, pattern, &PatternDetails::pattern);
    if (details != kPatternDetails.end()) {
        // Pattern 5 takes the colours in the order 1, 0: a shirt of 3 and 7 gets the details 7, 3
        // and 3. The third detail is the main colour for every pattern.
        kit.detailColours = {kit.shirtColours[details->shirtColours[0]], kit.shirtColours[details->shirtColours[1]],
                             main};
    }
    return kit;
}

// The order has to follow the FigureRamp enum, since a ramp's position decides which palette
// entries it fills. Skin tone 2 gives ramp 25 for the skin and 34 for the lips. Tones run from 0
// to 3; a 4 would reach the first hair ramp, 27. Black digits stand for a light shirt and so
// select the accent of light kits.
FigureRamps rampsOfFigure(const KitRecord& kit, const PlayerAppearance& looks) {
    const int32_t skin = kBankFirstSkin + looks.skin;
    return {skin,
            looks.hairStyle >= kFirstHairlessStyle ? skin : kBankFirstHair + looks.hairColour,
            kit.shirtColours[0],
            kit.shirtColours[1],
            kit.shirtColours[2],
            kit.shortsColours[0],
            kit.shortsColours[1],
            kit.socksColours[0],
            kit.socksColours[1],
            kBankFirstLips + looks.skin,
            kBankGloves,
            kit.numberColours[0] == kBankBlack ? kBankAccentOfLightKits : kBankAccentOfDarkKits,
            kBankGrey,
            kit.numberColours[0],
            kit.numberColours[1]};
}

bool KIT_choose(const KddbTeamInfo& first, const KddbTeamInfo& second, MatchKits& kits) {
    const bool distinct = KIT_chooseoutfield(first, second, kits.outfield);
    kits.keepers = KIT_choosekeepers({first.id, second.id});
    kits.referee = KIT_choosereferee(kits.outfield);
    return distinct;
}

void KIT_resetkeeperkits() {
    rotation = {};
}
