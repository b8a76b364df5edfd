// Derives the players' abilities from the database.

#include "game/match/engine/attributes.h"

#include <algorithm>
#include <span>

#include "game/match/engine/match_team.h"
#include "game/match/engine/random.h"

namespace {

using Value = int32_t PlayerAttributes::*;

// Pairs a field of the record, held as a member pointer, with the database entry that fills it, so
// one table drives reading, adding, clamping and totalling alike.
struct SkillSource {
    Value skill;
    PlayerSkill source;
};

constexpr std::array<SkillSource, 16> kDatabaseSkills = {{
    {&PlayerAttributes::skill1, PlayerSkill::PassBias},
    {&PlayerAttributes::skill2, PlayerSkill::Composure},
    {&PlayerAttributes::skill3, PlayerSkill::Agility},
    {&PlayerAttributes::skill4, PlayerSkill::Creativity},
    {&PlayerAttributes::skill5, PlayerSkill::Passing},
    {&PlayerAttributes::skill6, PlayerSkill::Tackling},
    {&PlayerAttributes::skill7, PlayerSkill::ShotBias},
    {&PlayerAttributes::skill8, PlayerSkill::Acceleration},
    {&PlayerAttributes::skill9, PlayerSkill::Aggression},
    {&PlayerAttributes::skill10, PlayerSkill::Awareness},
    {&PlayerAttributes::skill11, PlayerSkill::BallControl},
    {&PlayerAttributes::skill12, PlayerSkill::Stamina},
    {&PlayerAttributes::skill13, PlayerSkill::Heading},
    {&PlayerAttributes::skill14, PlayerSkill::Reactions},
    {&PlayerAttributes::skill15, PlayerSkill::ShotAccuracy},
    {&PlayerAttributes::skill16, PlayerSkill::ShotPower},
}};

// Form and the spread change these too, but balancing does not.
constexpr std::array<Value, 5> kPhysicalValues = {&PlayerAttributes::skill17, &PlayerAttributes::speed,
                                                  &PlayerAttributes::speedbase, &PlayerAttributes::stamina,
                                                  &PlayerAttributes::maxstamina};

// With the upper bound of kSkillLevels - 1 this gives the range 3 to 19, which keeps every clamped
// value a valid index into a table of kSkillLevels entries.
constexpr int32_t kLowestSkill = 3;
constexpr int32_t kNeutralSkill = 9;
constexpr int32_t kCommonSkill17 = 14;
constexpr int32_t kLeadBoost = 2;
// Fifteen of the table's skills plus skill17; skill7 is left out of the rating.
constexpr int32_t kRatedSkillCount = 16;

void changeAll(PlayerAttributes& record, auto change) {
    for (const SkillSource& entry : kDatabaseSkills) record.*entry.skill = change(record.*entry.skill);
    for (const Value value : kPhysicalValues) record.*value = change(record.*value);
}

// Only the entries that the side really has. The squad size must not exceed the 22 records,
// because first() does not check it.
std::span<PlayerAttributes> squadOf(int team) {
    return std::span(teamattributes[team].players).first(matchsettings.sides[team].squadsize);
}

// Whether a player counts as outfield comes from his club position in the database, not from where
// he plays now. It is looked up through squadindex, so ATTR_build must have run first.
void forOutfieldPlayers(int team, void (*add)(PlayerAttributes&, int32_t), int32_t amount) {
    for (PlayerAttributes& record : squadOf(team)) {
        if (matchsettings.sides[team].players[record.squadindex].clubPosition != kGoalkeeperPlace) add(record, amount);
    }
}

void readDatabase(PlayerAttributes& record, const KddbPlayerInfo& info) {
    for (const SkillSource& entry : kDatabaseSkills) record.*entry.skill = info.skills[entry.source];
    record.build = info.build;
    record.skill17 = kCommonSkill17;
    record.speed = record.speedbase = info.skills[PlayerSkill::Speed];
    record.stamina = record.maxstamina = info.skills[PlayerSkill::Stamina];
}

// Starts the player rested, with both condition flags taken afresh from the database.
void readCondition(PlayerAttributes& record, const KddbPlayerStats& stats) {
    record.tiredness = 0;
    record.speedloss = 0;
    // The database keeps how many matches are still to be missed, not a flag: any number counts, or a player out for
    // two matches would play as fit.
    record.attrflags.assign(AttrFlag::Injured, stats.injury != 0);
    record.attrflags.assign(AttrFlag::SentOff, stats.suspension != 0);
}

void takeOffFatigue(PlayerAttributes& record) {
    if (record.tiredness < record.stamina) record.stamina -= record.tiredness;
    if (record.speedloss < record.speed) record.speed -= record.speedloss;
    ATTR_clamp(record);
}

}  // namespace

void ATTR_clamp(PlayerAttributes& record) {
    changeAll(record, [](int32_t value) { return std::clamp(value, kLowestSkill, kSkillLevels - 1); });
}

// The amount may be negative, as poor form is. Fatigue already suffered is cut to fit the changed
// maxima: a speedbase of 10 lowered by 3 leaves room for a speedloss of at most 7 - 4 = 3.
void ATTR_add(PlayerAttributes& record, int32_t amount) {
    changeAll(record, [amount](int32_t value) { return value + amount; });
    record.tiredness = std::min(record.tiredness, record.maxstamina);
    // Not below 0, or a low pace lowered further by poor form would lose more than it has.
    record.speedloss = std::max(std::min(record.speedloss, record.speedbase - kFatigueFloor), 0);
    ATTR_clamp(record);
}

void ATTR_addskills(PlayerAttributes& record, int32_t amount) {
    for (const SkillSource& entry : kDatabaseSkills) record.*entry.skill += amount;
    ATTR_clamp(record);
}

void ATTR_addoutfieldskills(int team, int32_t amount) {
    forOutfieldPlayers(team, ATTR_addskills, amount);
}

// Pushes values away from 9 by half their distance. The shift rounds down, so 15 becomes 18 and 10
// stays 10, while 8 drops to 7 and 5 to 3.
void ATTR_spread(PlayerAttributes& record) {
    changeAll(record, [](int32_t value) { return value + ((value - kNeutralSkill) >> 1); });
    ATTR_clamp(record);
}

// Without withflags, the tiredness, speedloss and flags gathered in the match survive, which lets
// ATTR_derive rebuild the abilities during play. The squadindex is written in both cases.
void ATTR_build(int team, bool withflags) {
    const TeamSetup& setup = matchsettings.sides[team];
    for (int32_t entry = 0; PlayerAttributes & record : squadOf(team)) {
        record.squadindex = entry;
        readDatabase(record, setup.players[entry]);
        if (withflags) readCondition(record, setup.stats[entry]);
        ATTR_clamp(record);
        ++entry;
    }
}

// Starts from the database each time, so repeated calls do not pile up bonuses. The order changes
// the result: a skill of 12 with a bonus of 2 becomes 14 and spreads to 16, but spreading first
// would give 13 and then 15. Fatigue comes off last because the rebuild has put back full speed
// and stamina.
void ATTR_derive(int team, const AttributeAdjustments& adjustments) {
    TeamAttributes& attributes = teamattributes[team];
    ATTR_build(team, false);
    if (adjustments.form) {
        for (PlayerAttributes& record : attributes.players) ATTR_add(record, record.form);
    }
    if (attributes.bonus != 0) ATTR_addoutfieldskills(team, attributes.bonus);
    if (adjustments.spread) std::ranges::for_each(squadOf(team), ATTR_spread);
    if (adjustments.leadBoost) forOutfieldPlayers(team, ATTR_add, kLeadBoost);
    std::ranges::for_each(squadOf(team), takeOffFatigue);
}

int32_t ATTR_skilltotal(const PlayerAttributes& record) {
    // The loop below adds skill7 with the rest, so taking it off here cancels it out.
    int32_t total = record.skill17 - record.skill7;
    for (const SkillSource& entry : kDatabaseSkills) total += record.*entry.skill;
    return total;
}

int32_t ATTR_teamrating(int team) {
    int32_t total = 0;
    for (const PlayerAttributes& record : teamattributes[team].players) total += ATTR_skilltotal(record);
    // The divisor is 16 * 22 = 352, which brings the sum back to the scale of one skill: if each
    // counted value is 12, the rating is 12. The remainder is dropped.
    return total / (kRatedSkillCount * kMatchSquadSize);
}

// Two draws for each record, the first for the size from 0 to 3 and the second for the sign. A
// size of 0 stays 0 with either sign.
void ATTR_rollform(int team) {
    for (PlayerAttributes& record : teamattributes[team].players) {
        record.form = matchrandom() & 3;
        if (matchrandom() & 1) record.form = -record.form;
    }
}

// Pace comes back in full, but only half of the tiredness goes: with a maxstamina of 15, a
// tiredness of 7 becomes 3 and stamina returns to 12. The part-filled paceaccum and staminaaccum
// carry over into the next period.
void ATTR_periodrefresh(int team) {
    for (PlayerAttributes& record : squadOf(team)) {
        record.speed = record.speedbase;
        record.tiredness /= 2;
        record.exertion = 0;
        record.speedloss = 0;
        record.stamina = record.maxstamina - record.tiredness;
        ATTR_clamp(record);
    }
}
