/*
 * Judges whether a tournament can be built from a description, and converts descriptions to and
 * from their stored form. The reader takes in all fields unchecked and then lets
 * isSoundDescription decide, so its caller gets a sound description or nothing; the writer makes
 * no such test. Both must keep the same field order, as nothing in the bytes marks where a field
 * starts.
 */
#include "game/data/tournament/description.h"

#include <bit>

namespace {

constexpr int kMostMeetings = 4;
constexpr int kMonths = 12;

bool isMeetingCount(int meetings) {
    return meetings >= 1 && meetings <= kMostMeetings;
}

bool hasSoundGroups(const TournDescription& description) {
    // Zero groups must be ruled out before the division below. That division rounds down to the
    // smallest group: 30 teams in 8 groups give 3, so at most 3 may qualify. Zero qualifiers pass
    // here but fail in hasSoundKnockOut, which then counts no teams.
    if (description.groups == 0 || !isMeetingCount(description.meetings)) return false;
    const int size = description.teamCount / description.groups;
    return size >= 2 && description.qualifiers <= std::min(size, kMaxQualifiers);
}

bool hasSoundKnockOut(const TournDescription& description) {
    const auto teams = static_cast<unsigned>(description.knockOutTeams());
    // Each round halves the field, so 8 groups with 2 qualifiers (16) pass and 6 with 2 (12) fail.
    // Two teams play only the final, so tieLegs is then ignored.
    return teams >= 2 && std::has_single_bit(teams) && isMeetingCount(description.finalLegs) &&
           (teams == 2 || isMeetingCount(description.tieLegs));
}

}  // namespace

bool isSoundDescription(const TournDescription& description) {
    if (description.kind > TournKind::Celebration || description.userTeamCount > kMaxTournTeams) return false;
    // The custom fields of other kinds are not examined and may hold anything.
    if (!isCustomKind(description.kind)) return true;
    if (description.teamCount < 2 || description.teamCount > kMaxTournTeams) return false;
    if (description.startMonth >= kMonths) return false;
    switch (description.shape) {
        case CustomShape::League: return isMeetingCount(description.meetings);
        case CustomShape::GroupsThenKnockOut: return hasSoundGroups(description) && hasSoundKnockOut(description);
        case CustomShape::KnockOut: return hasSoundKnockOut(description);
    }
    // Reached when the shape, cast unchecked from a stored byte, is none of the three.
    return false;
}

void writeDescription(const TournDescription& description, ByteWriter& out) {
    out.u8(description.keepImage);
    out.u8(static_cast<uint8_t>(description.kind));
    out.u8(description.userTeamCount);
    out.zeros(1);
    for (const TeamId team : description.userTeams) out.u16(team);
    // Each 16-bit seed word takes 32 bits in the file; the reader keeps the low half.
    for (const uint16_t word : description.seed) out.u32(word);
    for (const TeamId team : description.teams) out.u16(team);
    out.u8(static_cast<uint8_t>(description.shape));
    for (const uint8_t value : {description.teamCount, description.groups, description.qualifiers, description.tieLegs,
                                description.finalLegs, description.startMonth, description.meetings}) {
        out.u8(value);
    }
    out.fixedText(description.name.view(), sizeof description.name);
}

std::optional<TournDescription> readDescription(ByteReader& in) {
    TournDescription description;
    description.keepImage = in.u8() != 0;
    description.kind = static_cast<TournKind>(in.u8());
    description.userTeamCount = in.u8();
    in.skip(1);
    for (TeamId& team : description.userTeams) team = in.u16();
    for (uint16_t& word : description.seed) word = static_cast<uint16_t>(in.u32());
    for (TeamId& team : description.teams) team = in.u16();
    description.shape = static_cast<CustomShape>(in.u8());
    for (uint8_t* value : {&description.teamCount, &description.groups, &description.qualifiers, &description.tieLegs,
                           &description.finalLegs, &description.startMonth, &description.meetings}) {
        *value = in.u8();
    }
    description.name.assign(in.fixedText(sizeof description.name));
    if (!in.ok() || !isSoundDescription(description)) return std::nullopt;
    return description;
}
