// The packed records of the database images and of the user's override lists, shared with the data builder.
// See bit_fields.h for how a layout function is used.
#pragma once

#include <array>

#include "game/data/database/bit_fields.h"
#include "game/data/player_info.h"
#include "game/data/player_stats.h"
#include "game/data/team_info.h"
#include "game/data/team_sheet.h"

// The lists step from record to record by these sizes, so a size must reach past the last field
// that its layout maps. It may be larger: the fields of a custom team end at byte 42 of 44.
constexpr size_t kGroupHeadSize = 4;  // the member ids follow
constexpr size_t kImageTeamSize = 80;
constexpr size_t kImagePlayerSize = 20;
constexpr size_t kCustomTeamSize = 44;
constexpr size_t kCustomPlayerSize = 32;
constexpr size_t kSquadWordSize = 4;
constexpr size_t kStoredSheetSize = 112;
constexpr size_t kStoredStatsSize = 6;

// Byte offset, first bit, width. Eleven bits hold ids up to 2047 and fourteen hold ids up to
// 16383.
constexpr BitField kGroupIdField{0, 0, 12};
constexpr BitField kTeamIdField{0, 0, 11};
constexpr BitField kCustomTeamIdField{16, 0, 11};
// Shipped players, custom players and squad words keep their id in the same place, so this one key
// serves all three.
constexpr BitField kPlayerIdField{0, 0, 14};
// Starts at bit 2 because the two injury bits of the stored statistics lie below it.
constexpr BitField kStatsPlayerField{4, 2, 14};
constexpr BitField kPlayerValueField{4, 0, 16};

constexpr size_t kCustomTeamNameSize = 18;
constexpr size_t kCustomPlayerNameSize = 15;
// Also the largest number that the six-bit count in the group head can give, so a count read from
// a record cannot run past memberIds.
constexpr int kMaxGroupMembers = 63;

// A league, a country's list or a set of such groups.
struct KddbGroup {
    FixedText<32> name;
    GroupId id = kNoGroupId;
    GroupId parent = kNoGroupId;
    bool hasSubgroups = false;  // the members are groups; otherwise they are teams
    bool listed = false;        // offered by the team choice screens
    uint8_t memberCount = 0;
    std::array<uint16_t, kMaxGroupMembers> memberIds{};

    std::span<const uint16_t> members() const { return std::span(memberIds).first(memberCount); }
};

// Where a player came from and where he is now, as positions in the team table.
struct KddbSquadWord {
    // All nine bits of the field set, which leaves 0 to 510 for real positions.
    static constexpr uint16_t kNoTeam = 0x1ff;

    PlayerId player = kNoPlayerId;
    uint16_t source = kNoTeam;
    uint16_t destination = kNoTeam;
};

void mapGroupHead(const auto& field, KddbGroup& group) {
    // The five fields fill the four bytes exactly: 12 + 12 + 1 + 1 + 6 = 32 bits. Widening one
    // means narrowing another or enlarging the record.
    field(kGroupIdField, group.id);
    field({0, 12, 12}, group.parent);
    field({0, 24, 1}, group.hasSubgroups);
    field({0, 25, 1}, group.listed);
    field({0, 26, 6}, group.memberCount);
}

void mapSquadWord(const auto& field, KddbSquadWord& word) {
    // 14 + 9 + 9 = 32 bits, with none to spare.
    field(kPlayerIdField, word.player);
    field({0, 14, 9}, word.source);
    field({0, 23, 9}, word.destination);
}

namespace team_layout {

// Codes start at 0, so the largest one allowed is one below the count. These limits matter where a
// field has room for more than there are choices.
constexpr uint32_t kLastColour = kKitColourCount - 1;
constexpr uint32_t kLastPattern = kShirtPatternCount - 1;
constexpr uint32_t kLastShorts = kShortsStyleCount - 1;
constexpr uint32_t kLastStadium = kStadiumCodeCount - 1;
constexpr uint32_t kLastSpareStyle = 12;

// Takes 30 bits from `byte` on. The top two bits of the word are left alone, and mapCustomTeam
// keeps the home socks style there for the first shirt.
void mapShirt(const auto& field, int byte, TeamKit& kit, uint8_t& spareStyle) {
    field({byte, 0, 5}, kit.shirtColours[0], kLastColour);
    field({byte, 5, 5}, kit.shirtColours[1], kLastColour);
    field({byte, 10, 6}, kit.shirtPattern, kLastPattern);
    field({byte, 16, 5}, kit.shirtColours[2], kLastColour);
    field({byte, 21, 5}, kit.shortsColours[0], kLastColour);
    field({byte, 26, 4}, spareStyle, kLastSpareStyle);
}

// What shipped and custom teams keep in the same place.
void mapCommon(const auto& field, KddbTeamInfo& team) {
    mapShirt(field, 4, team.homeKit, team.spareStyles[0]);
    mapShirt(field, 12, team.awayKit, team.spareStyles[2]);
    // Bits 21 to 25 and 30 to 31 of this word are skipped because the two layouts differ there:
    // bits 21 to 25 hold a spare setting in a shipped team and an away shorts colour in a custom
    // one.
    field({8, 0, 5}, team.homeKit.shortsColours[1], kLastColour);
    field({8, 5, 5}, team.homeKit.socksColours[0], kLastColour);
    field({8, 10, 6}, team.sparePattern, kLastPattern);
    field({8, 16, 5}, team.homeKit.socksColours[1], kLastColour);
    field({8, 26, 4}, team.spareStyles[1], kLastSpareStyle);
}

}  // namespace team_layout

void mapImageTeam(const auto& field, KddbTeamInfo& team) {
    using namespace team_layout;
    field(kTeamIdField, team.id);
    // Seventeen bits reach 131071. A custom team has twenty bits for its money, with kMaxTeamMoney
    // as the limit.
    field({0, 11, 17}, team.money);
    mapCommon(field, team);
    field({8, 21, 5}, team.spareSettings[3]);
    field({8, 30, 2}, team.homeKit.socksStyle);
    field({16, 0, 5}, team.awayKit.shortsColours[1], kLastColour);
    field({16, 5, 5}, team.awayKit.socksColours[0], kLastColour);
    field({16, 10, 3}, team.spareSettings[0]);
    field({16, 13, 3}, team.spareSetting);
    field({16, 16, 5}, team.awayKit.socksColours[1], kLastColour);
    field({16, 21, 5}, team.spareSettings[1]);
    field({16, 26, 2}, team.spareSettings[5]);
    field({16, 28, 2}, team.awayKit.socksStyle);
    field({16, 30, 1}, team.isClub);
    field({20, 0, 5}, team.spareSettings[4]);
    field({20, 5, 5}, team.spareSettings[2]);
    // The limit follows the size of kFormationDefaults, but the five bits allow no more than 32
    // formations.
    field({20, 10, 5}, team.formation, kFormationDefaults.size() - 1);
    // The record has room for 26, but a summary holds 25: the builder writes no more.
    field({20, 15, 5}, team.squadCount, kMaxSquadSize);
    field({20, 20, 8}, team.country);
    field({24, 0, 3}, team.homeKit.shortsStyle, kLastShorts);
    field({24, 3, 3}, team.awayKit.shortsStyle, kLastShorts);
    field({24, 6, 5}, team.stadium, kLastStadium);
    field({24, 11, 11}, team.rival);
    // Must stay after squadCount, which bounds the loop: when a record is read, the count has only
    // just come out of it. The twenty-fifth entry lies in bytes 76 and 77 of the 80.
    for (int i = 0; i < team.squadCount; ++i) field({28 + 2 * i, 0, 16}, team.squad[i]);
}

void mapCustomTeam(const auto& field, KddbTeamInfo& team) {
    using namespace team_layout;
    // The id is not mapped here. KDDB_listinsert writes it at byte 16, and the order of the list
    // depends on it, so storing a team must not touch it; the colour in that word therefore starts
    // at bit 11.
    field({0, 0, 20}, team.money, kMaxTeamMoney);
    field({0, 20, 5}, team.stadium, kLastStadium);
    field({0, 25, 5}, team.awayKit.socksColours[0], kLastColour);
    field({0, 30, 2}, team.awayKit.socksStyle);
    mapCommon(field, team);
    field({4, 30, 2}, team.homeKit.socksStyle);
    field({8, 21, 5}, team.awayKit.shortsColours[1], kLastColour);
    field({16, 11, 5}, team.awayKit.socksColours[1], kLastColour);
    field({20, 0, 3}, team.awayKit.shortsStyle, kLastShorts);
    field({20, 3, 3}, team.homeKit.shortsStyle, kLastShorts);
    field.text(24, kCustomTeamNameSize, team.fullName);
}

namespace player_layout {

constexpr uint32_t kLastPlace = kFormationPlaceCount - 1;

using enum PlayerSkill;
// The order is that of the record, so moving a name here changes which bits a skill is read from.
inline constexpr std::array kImageSkills = {Acceleration, Aggression, Agility,      ShotBias, Awareness, BallControl,
                                            Creativity,   Stamina,    Heading,      Passing,  PassBias,  Reactions,
                                            Composure,    ShotPower,  ShotAccuracy, Speed,    Tackling};
// PassBias and Composure are neither here nor in kLastCustomSkills, so a player with a custom
// record keeps the shipped values of both.
inline constexpr std::array kCustomSkills = {Speed,     BallControl,  ShotPower, ShotAccuracy, Agility,
                                             Reactions, Acceleration, Stamina,   Tackling,     Awareness,
                                             Passing,   Heading,      Creativity};
inline constexpr std::array kLastCustomSkills = {Aggression, ShotBias};

// Four bits each, one after the other.
void mapSkills(const auto& field, int byte, std::span<const PlayerSkill> order, PlayerSkills& skills) {
    // The bit offset may run past 32. Skill 16 of a shipped player lies 64 bits after byte 8, in
    // the first four bits of byte 16, which is why the shirt number there starts at bit 4.
    for (int i = 0; i < std::ssize(order); ++i) field({byte, 4 * i, 4}, skills[order[i]]);
}

}  // namespace player_layout

void mapImagePlayer(const auto& field, KddbPlayerInfo& player) {
    using namespace player_layout;
    field(kPlayerIdField, player.id);
    field({0, 14, 11}, player.country);
    field({0, 25, 7}, player.grade);
    field(kPlayerValueField, player.value);
    field({4, 16, 2}, player.appearance.skin);
    field({4, 18, 2}, player.appearance.hairColour);
    field({4, 20, 4}, player.appearance.hairStyle, kHairStyleCount - 1);
    field({4, 24, 3}, player.appearance.facialHair, kFacialHairCount - 1);
    field({4, 27, 4}, player.appearance.face, kFaceCount - 1);
    field({4, 31, 1}, player.spareFlag);
    mapSkills(field, 8, kImageSkills, player.skills);
    field({16, 4, 6}, player.shirtNumber);
    field({16, 10, 5}, player.nationalPosition, kLastPlace);
    field({16, 15, 5}, player.clubPosition, kLastPlace);
    field({16, 20, 8}, player.initial);
    field({16, 28, 1}, player.nationalRegular);
    field({16, 29, 1}, player.clubRegular);
    field({16, 30, 2}, player.build);
}

void mapCustomPlayer(const auto& field, KddbPlayerInfo& player) {
    using namespace player_layout;
    // Starts at bit 14, behind the id, which is left out: it is the key that the custom list is
    // ordered by, and KDDB_listinsert has already written it.
    field({0, 14, 2}, player.appearance.hairColour);
    // One bit wider than in the shipped record, whose six bits end at 63.
    field({0, 16, 7}, player.shirtNumber, kMaxShirtNumber);
    field({0, 23, 5}, player.clubPosition, kLastPlace);
    field({0, 28, 4}, player.appearance.face, kFaceCount - 1);
    field({4, 0, 4}, player.appearance.hairStyle, kHairStyleCount - 1);
    field({4, 4, 4}, player.appearance.facialHair, kFacialHairCount - 1);
    // Thirteen skills take 52 bits and end in the middle of byte 11. The skin follows them at
    // once, at bit 28 counted from byte 8.
    mapSkills(field, 5, kCustomSkills, player.skills);
    field({8, 28, 2}, player.appearance.skin);
    mapSkills(field, 12, kLastCustomSkills, player.skills);
    field({12, 8, 5}, player.nationalPosition, kLastPlace);
    // The text takes bytes 16 to 30 and leaves byte 31, the last of the record, to the initial.
    field.text(16, kCustomPlayerNameSize, player.name);
    field({31, 0, 8}, player.initial);
}
