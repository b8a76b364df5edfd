// The snapshot as replay files hold it. Each record's layout is written once, as a function that hands its fields in
// order to a reading or a writing `Fields`.
#include <algorithm>
#include <type_traits>

#include "game/present/ground/stadium.h"
#include "game/present/replay/snapshot.h"

namespace {

constexpr int32_t kLargestPitchMeasure = 32000;  // positions are stored in 16 bits

// Takes numbers, texts and arrays of them apart for `Stream`, which moves one number of a given width.
template <typename Stream>
struct Fields {
    // Called with a number and its width in bytes, and returns the number that the field is to
    // hold. A writer returns what it was given; a reader ignores that and returns what it read.
    Stream stream;

    // The comma fold runs strictly from left to right, so the order of the arguments is the order
    // in the file.
    void operator()(auto&... fields) { (one(fields), ...); }
    // Written as zeros; when reading, the bytes are taken and dropped.
    void padding(size_t count) {
        for (uint8_t unused = 0; count > 0; --count) one(unused);
    }
    // For flags that fill four bytes in the file. A bool passed in the ordinary way takes
    // sizeof(bool) instead, so the two are not interchangeable.
    void wide(bool& flag) {
        uint32_t word = flag;
        one(word);
        flag = word != 0;
    }

private:
    template <typename Value>
    void one(Value& value) {
        // The field's own type sets its width in the file, so changing a member's type changes the
        // format. Numbers must be 1, 2 or 4 bytes wide. Signs survive: an int8_t of -1 becomes
        // 0xFFFFFFFF, is written as the single byte 0xFF, and is cast back to -1 on reading.
        value = static_cast<Value>(stream(static_cast<uint32_t>(value), sizeof value));
    }
    template <typename Value, size_t Count>
    void one(std::array<Value, Count>& values) {
        for (Value& value : values) one(value);
    }
    template <size_t Size>
    void one(FixedText<Size>& text) {
        one(text.chars);
        // Runs when writing too, so even then the record must be one that may be changed.
        text.assign({text.chars.data(), Size});
    }
};

void mapKit(auto& fields, TeamKit& kit) {
    fields(kit.shirtPattern, kit.shirtColours, kit.shortsStyle, kit.shortsColours, kit.socksStyle, kit.socksColours);
}

void mapTeam(auto& fields, KddbTeamInfo& team) {
    TeamAverages& averages = team.averages;
    fields(team.fullName, team.shortName, team.middleName);
    // Bytes that belong to no field still count: leaving one out would shift everything after it.
    fields.padding(1);
    fields(team.id, team.nameId, team.country, team.balance, team.squadValue, team.money, team.worth, team.rival);
    fields(averages.shooting, averages.speed, averages.passing, averages.defending, averages.overall);
    fields(team.shirtNumbers, team.spareSettings, team.isClub, team.formation, team.spareSetting, team.stadium);
    fields(team.sparePattern, team.spareStyles);
    mapKit(fields, team.homeKit);
    mapKit(fields, team.awayKit);
    fields(team.squadCount);
    fields.padding(1);
    fields(team.squad, team.squadGoals, team.squadDiscipline);
    fields.padding(2);
}

void mapPlayer(auto& fields, KddbPlayerInfo& player) {
    PlayerAppearance& look = player.appearance;
    fields(player.id, player.nameId, player.rating, player.value, player.country, player.build);
    fields(look.skin, look.hairColour, look.hairStyle, look.facialHair, look.face, player.spareFlag);
    fields(player.clubPosition, player.nationalPosition, player.shippedClubPosition, player.shippedNationalPosition);
    fields(player.skills.values, player.shirtNumber, player.grade, player.name, player.initial);
    fields(player.nationalRegular, player.clubRegular);
    fields.padding(1);
}

void mapSheet(auto& fields, KddbTeamSheet& sheet) {
    fields(sheet.team, sheet.resolved, sheet.players, sheet.currentSet, sheet.spareFlag, sheet.spareSettings);
    // Each set is followed directly by its own slots, before the next set begins.
    for (TacticSet& set : sheet.sets) {
        TeamStyle& style = set.style;
        fields(set.formation, style.goalkeeper, style.sweeper, style.defenders, style.midfielders, style.forwards);
        fields(style.midfieldShape, style.attackShape);
        for (FormationSlot& slot : set.slots) fields(slot.used, slot.x, slot.y, slot.spare, slot.player);
    }
    fields(sheet.takers, sheet.leftOut);
}

// The loops run over the full fixed arrays and not up to sheetCount or playerCount. That keeps the
// size constant, and it means that no number just read steers the mapping before isSound has seen
// it.
void mapSnapshot(auto& fields, MatchSnapshot& snapshot) {
    for (SnapshotSide& side : snapshot.sides) {
        fields(side.sheetCount, side.playerCount);
        mapTeam(fields, side.team);
        for (SnapshotPlayer& player : side.players) {
            fields.wide(player.goalkeeper);
            mapPlayer(fields, player.info);
            fields.padding(2);
        }
        mapSheet(fields, side.sheet);
    }
    fields(snapshot.stadium, snapshot.stadiumKind, snapshot.stadiumVariant, snapshot.pitchLength, snapshot.pitchWidth);
    fields(snapshot.penaltyAreaDepth, snapshot.penaltyAreaWidth, snapshot.goalAreaDepth, snapshot.goalAreaWidth);
    fields(snapshot.centreCircleRadius, snapshot.playState, snapshot.restartState, snapshot.periodIndex);
    fields(snapshot.playersPerSide);
    fields.wide(snapshot.loadedFromFile);
    fields(snapshot.displaySettings);
    fields.padding(4);
}

bool isWithin(int32_t value, int32_t lowest, int32_t highest) {
    return value >= lowest && value <= highest;
}

bool isSound(const TeamKit& kit) {
    // One comparison covers the shirt, shorts and socks, since all their colours share the same
    // limit.
    const uint8_t highestColour = std::max(
        {std::ranges::max(kit.shirtColours), std::ranges::max(kit.shortsColours), std::ranges::max(kit.socksColours)});
    return highestColour < kKitColourCount && kit.shirtPattern < kShirtPatternCount &&
           kit.shortsStyle < kShortsStyleCount && kit.socksStyle < kSocksStyleCount;
}

bool isSound(const SnapshotPlayer& player) {
    const PlayerAppearance& look = player.info.appearance;
    // The looks are indices and must stay below their counts, whereas the shirt number may equal
    // its maximum.
    return look.skin < kSkinToneCount && look.hairColour < kHairColourCount && look.hairStyle < kHairStyleCount &&
           look.facialHair < kFacialHairCount && look.face < kFaceCount && player.info.shirtNumber <= kMaxShirtNumber;
}

bool isSound(const SnapshotSide& side) {
    // Counts of 0 pass. All the player entries are checked, even those beyond playerCount, so a
    // bad value in an unused entry refuses the whole snapshot.
    return isWithin(side.sheetCount, 0, kPlayersPerTeam) && isWithin(side.playerCount, 0, kPlayersPerTeam) &&
           side.team.squadCount <= kMaxSquadSize && isSound(side.team.homeKit) && isSound(side.team.awayKit) &&
           std::ranges::all_of(side.players, [](const SnapshotPlayer& player) { return isSound(player); });
}

bool isSound(const MatchSnapshot& snapshot) {
    // The smallest and largest of the seven measures stand for them all: a single 0 makes smallest
    // fail, and a single 32001 makes largest fail, while 32000 still passes.
    const auto [smallest, largest] =
        std::minmax({snapshot.pitchLength, snapshot.pitchWidth, snapshot.penaltyAreaDepth, snapshot.penaltyAreaWidth,
                     snapshot.goalAreaDepth, snapshot.goalAreaWidth, snapshot.centreCircleRadius});
    return smallest > 0 && largest <= kLargestPitchMeasure && isWithin(snapshot.stadium, 0, kStadiumCount - 1) &&
           isWithin(snapshot.stadiumKind, 0, kStadiumKindCount - 1) && isSound(snapshot.sides[0]) &&
           isSound(snapshot.sides[1]);
}

}  // namespace

void writeMatchSnapshot(ByteWriter& out, const MatchSnapshot& snapshot) {
    Fields fields{[&](uint32_t value, size_t width) {
        // Lowest byte first, whatever the machine's own order: 0x1234 with a width of 2 goes out
        // as 0x34, 0x12.
        for (size_t byte = 0; byte < width; ++byte) out.u8(static_cast<uint8_t>(value >> 8 * byte));
        return value;
    }};
    // Fields assigns to each field even when writing, so it needs a record that is not const.
    MatchSnapshot copy = snapshot;
    mapSnapshot(fields, copy);
}

// The reader must stand at the snapshot's first byte. The fields are all mapped before anything is
// checked, so a failed read and a value out of range both end in nullopt, and the caller gets no
// partly filled snapshot.
std::optional<MatchSnapshot> readMatchSnapshot(ByteReader& in) {
    Fields fields{[&](uint32_t, size_t width) { return width == 1 ? in.u8() : width == 2 ? in.u16() : in.u32(); }};
    MatchSnapshot snapshot;
    mapSnapshot(fields, snapshot);
    return in.ok() && isSound(snapshot) ? std::optional(snapshot) : std::nullopt;
}
