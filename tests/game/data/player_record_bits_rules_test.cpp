// A player's shipped record and his custom record, bit by bit: what each field reads from, what an edit stores and
// where, and the lists of players that the screens ask for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/database/database.h"
#include "game/data/database/groups.h"
#include "game/data/database/image_tables.h"
#include "game/data/database/list_sorting.h"
#include "game/data/database/players.h"
#include "game/data/database/record_list.h"
#include "game/data/database/teams.h"
#include "tests/game/data/football_data_test.h"

namespace {

// Checks the player database against an independent reading of its packed records. The helpers
// take a record apart as little-endian 32-bit words and bit fields, and shippedAt uses them to
// build the player that KDDB_getimageplayer and KDDB_getplayer should return. The custom record is
// tested both ways: written by hand and read through the database, then stored by KDDB_putplayer
// and inspected bit by bit. The remaining tests cover refused edits, the clamping of fields, the
// progress hook, the name lookup and the listing calls, which leave their result in the shared
// PlayerIds list.
uint32_t word(ByteSpan record, int index) {
    const size_t at = static_cast<size_t>(index) * 4;
    return uint32_t{record[at]} | uint32_t{record[at + 1]} << 8 | uint32_t{record[at + 2]} << 16 |
           uint32_t{record[at + 3]} << 24;
}
// Shifts the field down to bit 0 and masks off what lies above it: bits(0xAB, 4, 4) gives 0xA. The
// count must stay below 32, since shifting a 32-bit one by 32 is undefined.
uint32_t bits(uint32_t value, int from, int count) {
    return value >> from & ((1u << count) - 1);
}
// The inverse of word: the lowest byte goes first, so 0x11223344 is stored as 44 33 22 11 whatever
// the byte order of the host.
void putWord(std::span<uint8_t> record, int index, uint32_t value) {
    for (int i = 0; i < 4; ++i) record[static_cast<size_t>(index * 4 + i)] = static_cast<uint8_t>(value >> (8 * i));
}

// Skills are numbered from 1 to 17 throughout these tests but stored from index 0, so skill 1 is
// values[0]. Number 0 would index outside the array.
uint8_t& skill(KddbPlayerInfo& player, int number) {
    return player.skills.values[static_cast<size_t>(number - 1)];
}
uint8_t skill(const KddbPlayerInfo& player, int number) {
    return player.skills.values[static_cast<size_t>(number - 1)];
}

// Nibble places of the skills in the shipped record's words 2 and 3.
constexpr int kShippedSkillsWord2[] = {1, 15, 2, 3, 4, 5, 6, 7};
// Entry i names the skill held in bits 4i to 4i + 3, so entry 2 puts skill 16 in bits 8 to 11 of
// word 3. The two tables cover every skill from 1 to 17 except 14, which sits in word 4.
constexpr int kShippedSkillsWord3[] = {8, 9, 16, 10, 17, 11, 12, 13};

// What the shipped record at this position says, read straight from its bits.
KddbPlayerInfo shippedAt(int position) {
    // The argument is a row of the table, not a player id; the id is read out of the row.
    const ByteSpan record = KDDB_image().playerTable.record(position);
    const uint32_t w0 = word(record, 0), w1 = word(record, 1), w2 = word(record, 2), w3 = word(record, 3),
                   w4 = word(record, 4);
    KddbPlayerInfo p;
    p.id = static_cast<PlayerId>(bits(w0, 0, 14));
    // A shipped player's name id is his own id. It becomes 0 once he is renamed, as the later
    // tests show.
    p.nameId = p.id;
    p.country = static_cast<uint16_t>(bits(w0, 14, 11));
    p.grade = static_cast<uint8_t>(bits(w0, 25, 7));
    p.value = static_cast<uint16_t>(bits(w1, 0, 16));
    p.appearance = {.skin = static_cast<uint8_t>(bits(w1, 16, 2)),
                    .hairColour = static_cast<uint8_t>(bits(w1, 18, 2)),
                    .hairStyle = static_cast<uint8_t>(bits(w1, 20, 4)),
                    .facialHair = static_cast<uint8_t>(bits(w1, 24, 3)),
                    .face = static_cast<uint8_t>(bits(w1, 27, 4))};
    p.spareFlag = bits(w1, 31, 1) != 0;
    for (int i = 0; i < 8; ++i) {
        skill(p, kShippedSkillsWord2[i]) = static_cast<uint8_t>(bits(w2, 4 * i, 4));
        skill(p, kShippedSkillsWord3[i]) = static_cast<uint8_t>(bits(w3, 4 * i, 4));
    }
    skill(p, 14) = static_cast<uint8_t>(bits(w4, 0, 4));
    p.shirtNumber = static_cast<uint8_t>(bits(w4, 4, 6));
    // The shipped positions are kept beside the current ones, so that an edit can move him without
    // losing where he started.
    p.nationalPosition = p.shippedNationalPosition = static_cast<uint8_t>(bits(w4, 10, 5));
    p.clubPosition = p.shippedClubPosition = static_cast<uint8_t>(bits(w4, 15, 5));
    p.initial = static_cast<char>(bits(w4, 20, 8));
    p.nationalRegular = bits(w4, 28, 1) != 0;
    p.clubRegular = bits(w4, 29, 1) != 0;
    p.build = static_cast<uint8_t>(bits(w4, 30, 2));
    // The rating is the plain sum of sixteen skills with skill 15 left out, so it is at most 16 *
    // 15 = 240.
    int rating = 0;
    for (int n = 1; n <= 17; ++n) {
        if (n != 15) rating += skill(p, n);
    }
    p.rating = static_cast<uint16_t>(rating);
    // Names are not in the record: they stand in a table of their own, matched by row position.
    p.name.assign(KDDB_image().playerNames[static_cast<size_t>(position)]);
    return p;
}

class PlayerRecordBits : public FootballData {
protected:
    KddbList& custom() { return KDDB_list(KddbListId::CustomPlayers); }
    // Gives a view into the list's own storage, so writes through it would change the stored
    // record. It is empty when the player has no custom record, which is why a caller should check
    // the size before reading bytes.
    std::span<uint8_t> customRecordOf(PlayerId id) {
        const std::optional<int> at = KDDB_listfind(custom(), id);
        return at ? custom().record(*at) : std::span<uint8_t>();
    }
    // A player of the middle of the table, with a name of his own.
    int position = KDDB_image().playerTable.count / 2;
    // Members are initialised in the order of their declaration, so position has to stay above id.
    PlayerId id = shippedAt(position).id;
};

TEST_F(PlayerRecordBits, AShippedPlayerUnpacksFromTheBitsOfHisRecord) {
    ASSERT_EQ(custom().count, 0) << "a fresh database has no edits";
    const int count = KDDB_image().playerTable.count;
    // Guards against a pass that proves nothing because the table is empty or nearly so.
    ASSERT_GT(count, 100);
    int differing = 0;
    // Stops after five mismatched players, since one wrong bit offset would otherwise report
    // nearly the whole table.
    for (int at = 0; at < count && differing < 5; ++at) {
        const KddbPlayerInfo expected = shippedAt(at);
        SCOPED_TRACE(testing::Message() << "position " << at << ", player " << expected.id);
        const std::optional<KddbPlayerInfo> image = KDDB_getimageplayer(expected.id);
        const std::optional<KddbPlayerInfo> player = KDDB_getplayer(expected.id);
        ASSERT_TRUE(image.has_value());
        ASSERT_TRUE(player.has_value());
        // The whole records are compared first, and the field checks only help to name the
        // culprit. A difference in a field without a line of its own, such as value or spareFlag,
        // still raises the counter and fails the check after the loop.
        if (!(*image == expected) || !(*player == expected)) {
            ++differing;
            EXPECT_EQ(image->skills.values, expected.skills.values);
            EXPECT_EQ(image->rating, expected.rating);
            EXPECT_EQ(image->appearance, expected.appearance);
            EXPECT_EQ(image->shirtNumber, expected.shirtNumber);
            EXPECT_EQ(image->clubPosition, expected.clubPosition);
            EXPECT_EQ(image->nationalPosition, expected.nationalPosition);
            EXPECT_EQ(image->initial, expected.initial);
            EXPECT_EQ(image->build, expected.build);
            EXPECT_EQ(image->grade, expected.grade);
            EXPECT_EQ(image->country, expected.country);
            EXPECT_EQ(image->name.view(), expected.name.view());
            EXPECT_TRUE(*player == *image) << "without an edit both readings agree";
        }
        // The skills have a reader of their own, so it is checked for every player and not only
        // for the mismatched ones.
        const std::optional<PlayerSkills> skills = KDDB_getplayerskills(expected.id);
        ASSERT_TRUE(skills.has_value());
        EXPECT_EQ(skills->values, expected.skills.values);
    }
    EXPECT_EQ(differing, 0);
}

// Every reader and the editor; the index over every id the field holds is in database_test.cpp.
TEST_F(PlayerRecordBits, AnIdOutsideThePlayerTableIsNoPlayer) {
    // Finds the lowest id from 1 upwards that the shipped table lacks, so the test does not depend
    // on which ids happen to be taken.
    PlayerId unused = 1;
    while (KDDB_listfind(KDDB_image().playerTable, unused)) ++unused;
    EXPECT_FALSE(KDDB_playerexists(unused));
    EXPECT_FALSE(KDDB_getplayer(unused).has_value());
    EXPECT_FALSE(KDDB_getimageplayer(unused).has_value());
    EXPECT_FALSE(KDDB_getplayerskills(unused).has_value());
    // The contents are those of a real player, so the refusal can only come from the id.
    KddbPlayerInfo edit = shippedAt(position);
    EXPECT_FALSE(KDDB_putplayer(edit, unused));
    // The field holds ids up to 16383, and no shipped player has it: refused as any other missing id, not as an edge.
    EXPECT_FALSE(KDDB_putplayer(edit, 16383));
    EXPECT_EQ(custom().count, 0);
    EXPECT_TRUE(KDDB_playerexists(id));
}

// A custom record written by hand, each field a value of its own.
TEST_F(PlayerRecordBits, ACustomRecordOverridesExactlyItsFields) {
    const KddbPlayerInfo shipped = shippedAt(position);
    const std::optional<int> at = KDDB_listgetoradd(custom(), id);
    ASSERT_TRUE(at.has_value());
    std::span<uint8_t> record = custom().record(*at);
    // From the lowest bit: 14 bits of id, hair colour 2, shirt number 77, club position 11 and
    // face 7.
    putWord(record, 0, id | 2u << 14 | 77u << 16 | 11u << 23 | 7u << 28);
    // Hair style 12 and facial hair 5 fill the low two nibbles, and skills 13, 5, 11, 12, 2 and 10
    // follow with the values 1 to 6.
    putWord(record, 1, 12u | 5u << 4 | 1u << 8 | 2u << 12 | 3u << 16 | 4u << 20 | 5u << 24 | 6u << 28);
    // Skills 1, 7, 14, 4, 9, 8 and 6 take the values 7 to 13, and the skin, 1, stands in the bits
    // from 28 up.
    putWord(record, 2, 7u | 8u << 4 | 9u << 8 | 10u << 12 | 11u << 16 | 12u << 20 | 13u << 24 | 1u << 28);
    // Skill 15 is 14, skill 3 is 0 and the national position is 9. The zero matters: a stored 0
    // must override the shipped skill and not be taken for a field left unset.
    putWord(record, 3, 14u | 0u << 4 | 9u << 8);
    const std::string name = "Quill Marrow";
    // The name has bytes 16 to 30, and byte 31 is the name code. Clearing all fifteen first leaves
    // the shorter name ended by a zero.
    std::ranges::fill(record.subspan(16, 15), 0);
    std::ranges::copy(name, record.begin() + 16);
    record[31] = 32;

    const std::optional<KddbPlayerInfo> read = KDDB_getplayer(id);
    ASSERT_TRUE(read.has_value());
    KddbPlayerInfo expected = shipped;
    // The stored name is not the shipped one, so he no longer has a name id.
    expected.nameId = 0;
    expected.name.assign(name);
    expected.initial = 32;
    expected.appearance = {.skin = 1, .hairColour = 2, .hairStyle = 12, .facialHair = 5, .face = 7};
    expected.shirtNumber = 77;
    expected.clubPosition = 11;
    expected.nationalPosition = 9;
    // Pairs of skill number and value, in the order in which the nibbles were written above.
    constexpr int kCustomSkills[][2] = {{13, 1}, {5, 2},  {11, 3}, {12, 4}, {2, 5},  {10, 6},  {1, 7}, {7, 8},
                                        {14, 9}, {4, 10}, {9, 11}, {8, 12}, {6, 13}, {15, 14}, {3, 0}};
    for (const auto& [number, value] : kCustomSkills) skill(expected, number) = static_cast<uint8_t>(value);
    // Skills 16 and 17, the rating and everything else stay the shipped ones.
    EXPECT_EQ(read->skills.values, expected.skills.values);
    EXPECT_EQ(read->appearance, expected.appearance);
    // Fifteen skills have been overridden, yet the rating is not summed again from them.
    EXPECT_EQ(read->rating, shipped.rating);
    EXPECT_EQ(read->name.view(), name);
    EXPECT_EQ(read->nameId, 0);
    EXPECT_TRUE(*read == expected);
    EXPECT_TRUE(*KDDB_getimageplayer(id) == shipped) << "the image reading ignores the edit";

    // The same record under the shipped name keeps his name id, and takes the name code as stored.
    std::ranges::fill(record.subspan(16, 15), 0);
    // Fifteen bytes hold fourteen characters and the closing zero. A longer name would be cut, and
    // this part would no longer be about an unchanged name.
    ASSERT_LE(shipped.name.view().size(), 14u) << "the fixture's player needs a name that the record holds whole";
    std::ranges::copy(shipped.name.view(), record.begin() + 16);
    record[31] = 'Z';
    const std::optional<KddbPlayerInfo> same = KDDB_getplayer(id);
    ASSERT_TRUE(same.has_value());
    EXPECT_EQ(same->nameId, id);
    EXPECT_EQ(same->initial, 'Z');
}

TEST_F(PlayerRecordBits, AnEditIsStoredInTheBitsOfTheCustomRecord) {
    KddbPlayerInfo edit = shippedAt(position);
    edit.appearance = {.skin = 3, .hairColour = 1, .hairStyle = 9, .facialHair = 4, .face = 6};
    edit.shirtNumber = 42;
    edit.clubPosition = 13;
    edit.nationalPosition = 6;
    // Skills 1 to 15 get values that all differ, so two swapped nibbles would show. Skills 16 and
    // 17 become 0 and 1, but the custom record has no place for them.
    for (int n = 1; n <= 17; ++n) skill(edit, n) = static_cast<uint8_t>(n % 16);
    edit.name.assign("Orrin Vale");
    // This initial is given only to show that it is dropped: under a new name the code is stored
    // as a space, 32, and is read back as one.
    edit.initial = 'O';
    ASSERT_TRUE(KDDB_putplayer(edit, id));
    const std::span<uint8_t> record = customRecordOf(id);
    // Has to come before the words are read, because a missing record gives an empty span.
    ASSERT_EQ(record.size(), 32u);
    const uint32_t w0 = word(record, 0), w1 = word(record, 1), w2 = word(record, 2), w3 = word(record, 3);
    EXPECT_EQ(bits(w0, 0, 14), id);
    EXPECT_EQ(bits(w0, 14, 2), 1u) << "hair colour";
    EXPECT_EQ(bits(w0, 16, 7), 42u) << "shirt number";
    EXPECT_EQ(bits(w0, 23, 5), 13u) << "club position";
    EXPECT_EQ(bits(w0, 28, 4), 6u) << "face";
    EXPECT_EQ(bits(w1, 0, 4), 9u) << "hair style";
    EXPECT_EQ(bits(w1, 4, 4), 4u) << "facial hair";
    // The list starts at bit 8, above hair style and facial hair, so skill 13 is in bits 8 to 11
    // and skill 10 in bits 28 to 31.
    constexpr int kWord1Skills[] = {13, 5, 11, 12, 2, 10};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(bits(w1, 8 + 4 * i, 4), static_cast<uint32_t>(kWord1Skills[i] % 16)) << "skill " << kWord1Skills[i];
    }
    constexpr int kWord2Skills[] = {1, 7, 14, 4, 9, 8, 6};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(bits(w2, 4 * i, 4), static_cast<uint32_t>(kWord2Skills[i])) << "skill " << kWord2Skills[i];
    }
    EXPECT_EQ(bits(w2, 28, 2), 3u) << "skin";
    EXPECT_EQ(bits(w2, 30, 2), 0u) << "unused";
    EXPECT_EQ(bits(w3, 0, 4), 15u) << "skill 15";
    EXPECT_EQ(bits(w3, 4, 4), 3u) << "skill 3";
    EXPECT_EQ(bits(w3, 8, 5), 6u) << "national position";
    EXPECT_EQ(bits(w3, 13, 19), 0u) << "unused";
    // Reads the bytes as a C string, which depends on the zero stored after the tenth character.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(record.data() + 16)), "Orrin Vale");
    EXPECT_EQ(record[31], 32) << "a name other than the shipped one";

    const std::optional<KddbPlayerInfo> read = KDDB_getplayer(id);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(skill(*read, 13), 13);
    EXPECT_EQ(read->name.view(), "Orrin Vale");
    EXPECT_EQ(read->nameId, kNoPlayerId) << "renamed";
    EXPECT_EQ(read->initial, ' ');
    EXPECT_EQ(read->rating, shippedAt(position).rating);
}

// The stored name code and name bytes; whether a long shipped name cut short is a new name is in database_test.cpp.
TEST_F(PlayerRecordBits, AnEditUnderTheShippedNameKeepsItsNameCode) {
    KddbPlayerInfo edit = shippedAt(position);
    ASSERT_LE(edit.name.view().size(), 14u) << "the fixture's player needs a short name";
    // The name is left alone, so this initial is kept as given, unlike that of a renamed player.
    edit.initial = 'K';
    edit.shirtNumber = 5;
    ASSERT_TRUE(KDDB_putplayer(edit, id));
    EXPECT_EQ(customRecordOf(id)[31], 'K');
    EXPECT_EQ(KDDB_getplayer(id)->nameId, id);

    // Only the first fourteen characters are kept, byte 30 stays zero to end them, and the name
    // code falls back to a space because the name is no longer the shipped one.
    edit.name.assign("A name much longer than fourteen");
    ASSERT_TRUE(KDDB_putplayer(edit, id));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(customRecordOf(id).data() + 16)), "A name much lo");
    EXPECT_EQ(customRecordOf(id)[30], 0);
    EXPECT_EQ(customRecordOf(id)[31], 32);
    EXPECT_EQ(custom().count, 1) << "one record for one player";
}

// Every field is clamped to what its bits hold, in the working record too.
struct ClampCase {
    const char* name;
    // A pointer to member lets one loop run over several fields: edit.*c.field picks the field
    // that the row names.
    uint8_t KddbPlayerInfo::*field;
    uint8_t given;
    uint8_t kept;
};
// The limits are tighter than the width of the fields. A shirt number of 120 would fit its seven
// bits and still comes back as 99.
const ClampCase kClampCases[] = {
    {"club position at its top", &KddbPlayerInfo::clubPosition, 16, 16},
    {"club position one above", &KddbPlayerInfo::clubPosition, 17, 16},
    {"national position at its top", &KddbPlayerInfo::nationalPosition, 16, 16},
    {"national position one above", &KddbPlayerInfo::nationalPosition, 17, 16},
    {"shirt number at its top", &KddbPlayerInfo::shirtNumber, 99, 99},
    {"shirt number one above", &KddbPlayerInfo::shirtNumber, 100, 99},
    {"shirt number 120", &KddbPlayerInfo::shirtNumber, 120, 99},
};

struct AppearanceClamp {
    const char* name;
    uint8_t PlayerAppearance::*field;
    // The largest value that is kept. The test gives this and one more, and expects this from
    // both.
    uint8_t top;
};
// Some tops lie below what the bits could hold: hair style has a nibble, which reaches 15, but
// stops at 13.
const AppearanceClamp kAppearanceClamps[] = {
    {"skin", &PlayerAppearance::skin, 3},
    {"hair colour", &PlayerAppearance::hairColour, 3},
    {"hair style", &PlayerAppearance::hairStyle, 13},
    {"facial hair", &PlayerAppearance::facialHair, 6},
    {"face", &PlayerAppearance::face, 8},
};

TEST_F(PlayerRecordBits, AnEditIsClampedToWhatItsRecordHolds) {
    const KddbPlayerInfo shipped = shippedAt(position);
    for (const auto& c : kClampCases) {
        SCOPED_TRACE(c.name);
        KddbPlayerInfo edit = shipped;
        edit.*c.field = c.given;
        ASSERT_TRUE(KDDB_putplayer(edit, id));
        // KDDB_putplayer writes the clamped value back into the caller's record, so edit itself is
        // checked before the stored copy.
        EXPECT_EQ(edit.*c.field, c.kept);
        const KddbPlayerInfo read = KDDB_getplayer(id).value();
        EXPECT_EQ(read.*c.field, c.kept);
        EXPECT_EQ(read.shippedClubPosition, shipped.shippedClubPosition);
        EXPECT_EQ(read.shippedNationalPosition, shipped.shippedNationalPosition);
        EXPECT_EQ(read.rating, shipped.rating);
        EXPECT_EQ(read.nameId, id) << "the name is unchanged";
    }
    for (const auto& c : kAppearanceClamps) {
        SCOPED_TRACE(c.name);
        for (const uint8_t given : {c.top, static_cast<uint8_t>(c.top + 1)}) {
            // A fresh copy for each value, as the previous put may have clamped the last one.
            KddbPlayerInfo edit = shippedAt(position);
            edit.appearance.*c.field = given;
            ASSERT_TRUE(KDDB_putplayer(edit, id));
            EXPECT_EQ(edit.appearance.*c.field, c.top);
            EXPECT_EQ(KDDB_getplayer(id).value().appearance.*c.field, c.top);
        }
    }
    for (const uint8_t given : {uint8_t{15}, uint8_t{16}, uint8_t{20}}) {
        SCOPED_TRACE(testing::Message() << "skill " << int{given});
        KddbPlayerInfo edit = shippedAt(position);
        for (int n = 1; n <= 17; ++n) skill(edit, n) = given;
        ASSERT_TRUE(KDDB_putplayer(edit, id));
        for (int n = 1; n <= 17; ++n) EXPECT_EQ(skill(edit, n), 15) << "skill " << n;
        const KddbPlayerInfo read = KDDB_getplayer(id).value();
        // Ends at 15 because skills 16 and 17 are not stored: they are clamped in the working
        // record above, but a new reading takes them from the shipped one.
        for (int n = 1; n <= 15; ++n) EXPECT_EQ(skill(read, n), 15) << "skill " << n << " as stored";
    }
}

TEST_F(PlayerRecordBits, AFullListOfEditsTakesNoNewPlayer) {
    PlayerId filler = 1;
    while (KDDB_listspace(custom()) > 0) {
        // The tested player is left out, since with a record of his own the edit would need no new
        // place and the full list would not matter. The filler ids only take up room.
        if (filler != id) KDDB_listinsert(custom(), filler);
        ++filler;
    }
    KddbPlayerInfo edit = shippedAt(position);
    EXPECT_FALSE(KDDB_putplayer(edit, id));
    EXPECT_FALSE(KDDB_listfind(custom(), id).has_value());
}

TEST_F(PlayerRecordBits, UnpackingAPlayerTellsTheProgressHook) {
    // The lambda captures nothing and can reach this vector only because it is static. Being
    // static it also outlives the test, hence the clear before use.
    static std::vector<std::pair<int, int>> calls;
    calls.clear();
    const KddbProgressHook hook = [](int first, int last) { calls.emplace_back(first, last); };
    KDDB_setsorthook(hook);
    ASSERT_TRUE(KDDB_getplayer(id).has_value());
    // The hook stays set between calls, so it is taken off before the recorded calls are examined.
    KDDB_setsorthook(nullptr);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), (std::pair<int, int>{id, 0}));
}

// The shipped squads as listed; how a transfer moves a player between lists is in player_records_rules_test.cpp.
TEST_F(PlayerRecordBits, ATeamsListIsItsSquadInOrderWithItsNumbers) {
    const KddbTeamInfo club = team(kKingsmere);
    EXPECT_EQ(KDDB_listteamplayers(kKingsmere), club.squadCount);
    // The listing call returns only the count; the ids themselves are left in the shared PlayerIds
    // list, which the next listing overwrites.
    const std::vector<uint16_t> listed = KDDB_listids(KDDB_list(KddbListId::PlayerIds));
    EXPECT_TRUE(std::ranges::equal(listed, club.players()));
    for (size_t i = 0; i < club.squadCount; ++i) {
        const std::optional<KddbPlayerInfo> member = KDDB_getsquadplayer(club.squad[i], kKingsmere);
        ASSERT_TRUE(member.has_value());
        // The number comes from the squad at the same index, so squad and shirtNumbers have to
        // stay in step.
        EXPECT_EQ(member->shirtNumber, club.shirtNumbers[i]);
        EXPECT_TRUE(KDDB_insquad(club.squad[i], kKingsmere));
    }
    const PlayerId elsewhere = team(kHarrowgate).squad[0];
    EXPECT_FALSE(KDDB_insquad(elsewhere, kKingsmere));
    EXPECT_FALSE(KDDB_getsquadplayer(elsewhere, kKingsmere).has_value());
    EXPECT_FALSE(KDDB_getsquadplayer(club.squad[0], kNoTeamId).has_value());
}

TEST_F(PlayerRecordBits, NationalCandidatesAreHisCountrymenOutsideTheSquadById) {
    // Fills the shared list first, so that finding it empty afterwards shows that the refused
    // request cleared it.
    KDDB_listteamplayers(kKingsmere);
    EXPECT_EQ(KDDB_listnationalcandidates(kKingsmere), 0);
    EXPECT_EQ(KDDB_list(KddbListId::PlayerIds).count, 0) << "a club's list is left empty";

    const KddbTeamInfo nation = team(kAlbriaNationalTeam);
    std::vector<uint16_t> expected;
    for (int at = 0; at < KDDB_image().playerTable.count; ++at) {
        const KddbPlayerInfo p = shippedAt(at);
        if (p.country == nation.country && !std::ranges::count(nation.players(), p.id)) expected.push_back(p.id);
    }
    // The expected ids were gathered in table order, while the list is promised in order of id.
    std::ranges::sort(expected);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(KDDB_listnationalcandidates(kAlbriaNationalTeam), static_cast<int>(expected.size()));
    EXPECT_EQ(KDDB_listids(KDDB_list(KddbListId::PlayerIds)), expected);
}

// A renamed player takes the name id of a shipped player whose name he now has; the first letter's case is folded.
struct NameCase {
    const char* name;
    // Only a player whose name id is 0 is looked up. The third row has a shipped name but keeps
    // his own id, so nothing is found and the id stays.
    bool renamed;  // name id 0
    bool firstLetterFolded;
    bool unknownName;
    bool found;
};
constexpr NameCase kNameCases[] = {
    {"a renamed player under a shipped name", true, false, false, true},
    {"the same with the first letter in the other case", true, true, false, true},
    {"a player who keeps his own name id", false, false, false, false},
    {"a name that nobody has", true, false, true, false},
};

TEST_F(PlayerRecordBits, ARenamedPlayerFindsTheNameIdOfHisNewName) {
    // The index is built before the first lookup by name and serves all the rows.
    KDDB_buildnameindex();
    const KddbPlayerInfo target = shippedAt(position);
    for (const auto& c : kNameCases) {
        SCOPED_TRACE(c.name);
        // Another player takes the target's name, so his own name id cannot pass for a correct
        // answer.
        KddbPlayerInfo player = shippedAt(position + 3);
        std::string name(target.name.view());
        if (c.firstLetterFolded) {
            // Flips the case of the first letter whichever way it stands. The casts to unsigned
            // char are needed because the character functions are undefined for negative values.
            name[0] = static_cast<char>(std::islower(static_cast<unsigned char>(name[0]))
                                            ? std::toupper(static_cast<unsigned char>(name[0]))
                                            : std::tolower(static_cast<unsigned char>(name[0])));
        }
        if (c.unknownName) name = "Zzqxv Nobody";
        player.name.assign(name);
        if (c.renamed) player.nameId = 0;
        const PlayerId before = player.nameId;
        EXPECT_EQ(KDDB_playeridbyname(player), c.found);
        if (c.found) {
            const std::optional<int> named = KDDB_listfind(KDDB_image().playerTable, player.nameId);
            ASSERT_TRUE(named.has_value()) << "the name id found is no shipped player";
            // Names are compared and not ids, so the check also holds if two shipped players share
            // a name. The table's name is cut to 17 characters before it is set against the name
            // held in the record.
            EXPECT_EQ(KDDB_image().playerNames[static_cast<size_t>(*named)].substr(0, 17), target.name.view());
        } else {
            EXPECT_EQ(player.nameId, before);
        }
    }
}

TEST_F(PlayerRecordBits, AGroupsListIsEverySquadOfItsTeamsInMemberOrder) {
    // Squads are joined one after another without sorting or dropping repeats, so the comparison
    // also fixes the order of teams and of players within each.
    std::vector<uint16_t> expected;
    for (const TeamId member : KDDB_groupteams(kAlbria)) {
        const KddbTeamInfo record = team(member);  // held, so that the loop does not outlive the record it reads
        for (const PlayerId player : record.players()) expected.push_back(player);
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(KDDB_listgroupplayers(kAlbria), static_cast<int>(expected.size()));
    EXPECT_EQ(KDDB_listids(KDDB_list(KddbListId::PlayerIds)), expected);
    EXPECT_EQ(KDDB_listteamplayers(kValdoro), team(kValdoro).squadCount) << "a later list starts afresh";
}

}  // namespace
