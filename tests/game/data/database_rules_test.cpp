// The database's own rules: money in each language's currency, the skill and rating scales, the bit-plane form of a
// saved list, the sorted lists at their edges, the folding of names for sorting, and the check of a damaged image.
#include <gtest/gtest.h>

#include "game/data/database/database.h"
#include "game/data/database/image_tables.h"
#include "game/data/database/list_sections.h"
#include "game/data/database/list_sorting.h"
#include "game/data/database/record_layouts.h"
#include "lib/cmn/core/byte_reader.h"

namespace {

// A sorted list of custom players, whose key is the first word's low bits.
KddbList playersWith(std::initializer_list<uint16_t> ids, int capacity = 8) {
    // An insert only opens a place at the id's sorted position and returns it. The key lives in
    // the record itself, so the id has to be written there before the next insert searches the
    // list.
    KddbList list = makeKddbList(KddbListType::CustomPlayers, capacity);
    for (uint16_t id : ids) {
        const auto at = KDDB_listinsert(list, id);
        // An id refused for lack of room is skipped, so the list can end up shorter than ids.
        if (!at) continue;
        auto record = list.record(*at);
        // The low byte goes first: id 300, or 0x012C, is stored as 0x2C, 0x01.
        record[0] = static_cast<uint8_t>(id & 0xff);
        record[1] = static_cast<uint8_t>(id >> 8);
    }
    return list;
}

// Lays out a count, a zero word, one offset for each entry and then the entries. Offsets count
// from the start of the section: two entries of 4 bytes stand at 8 + 4 * 2 = 16 and at 20, and the
// section is 24 bytes long.
Bytes offsetTable(int count, size_t entrySize) {
    ByteWriter out;
    out.u32(static_cast<uint32_t>(count));
    out.u32(0);  // not yet turned into addresses
    for (int i = 0; i < count; ++i) out.u32(static_cast<uint32_t>(8 + 4 * count + i * entrySize));
    for (int i = 0; i < count; ++i) {
        Bytes entry(entrySize);
        // The other bytes stay zero, so the entry reads as the name N with its end.
        entry[0] = 'N';
        out.bytes(entry);
    }
    return out.take();
}

// Same two leading words as offsetTable, but the records follow at once, because their fixed size
// already gives their places.
Bytes recordArray(int count, size_t recordSize) {
    ByteWriter out;
    out.u32(static_cast<uint32_t>(count));
    out.u32(0);
    for (int i = 0; i < count; ++i) {
        Bytes record(recordSize);
        record[0] = static_cast<uint8_t>(i + 1);  // ids ascending
        out.bytes(record);
    }
    return out.take();
}

struct Images {
    Bytes main, language, playerNames;
};

// Builds a whole image: four tag bytes, the version, three section offsets and the sections in
// that order. These header fields take 4 + 4 + 3 * 4 = 20 bytes, which kKddbImageHeaderSize has to
// equal for the offsets to be right.
Bytes image(std::string_view tag, uint32_t version, const Bytes& a, const Bytes& b, const Bytes& c) {
    ByteWriter out;
    for (char ch : tag) out.u8(static_cast<uint8_t>(ch));
    out.u32(version);
    uint32_t at = kKddbImageHeaderSize;
    for (const Bytes* section : {&a, &b, &c}) {
        // An empty section is marked by offset 0 and takes no room. With the 24 bytes of groups
        // from smallImages, the teams start at 20 + 24 = 44.
        out.u32(section->empty() ? 0 : at);
        at += static_cast<uint32_t>(section->size());
    }
    for (const Bytes* section : {&a, &b, &c}) out.bytes(*section);
    return out.take();
}

// Two groups, three teams and four players, each image with its own names.
Images smallImages() {
    // The groups are an offset table whose entries are single words here: 8 bytes of header and
    // two offsets put the entries at 16 and 20.
    Bytes groups;
    {
        ByteWriter out;
        out.u32(2);
        out.u32(0);
        out.u32(16);
        out.u32(20);
        out.u32(1);  // group ids 1 and 2
        out.u32(2);
        groups = out.take();
    }
    // The counts have to agree across the images: 2 group names and 3 team names in the language
    // image, 4 names for the 4 players. Sections an image does not carry are passed empty.
    return {.main = image("KDDB", 501, groups, recordArray(3, kImageTeamSize), recordArray(4, kImagePlayerSize)),
            .language = image("KDDB", 501, offsetTable(2, 4), offsetTable(3, 20), {}),
            .playerNames = image("KDDB", 501, {}, {}, offsetTable(4, 4))};
}

}  // namespace

// Amounts are rounded to the nearest whole unit. The large peseta amount is above 2147483647, so
// it needs a 64-bit result; it also falls 61 short of 237.9 times the pounds, which shows that the
// rate used is slightly below 237.9.
TEST(MoneyRules, PoundsBecomeEachLanguagesCurrency) {
    struct Case {
        const char* name;
        int32_t pounds;
        // A plain number rather than the enum, so that 8, one past the last language, can be tried
        // as well.
        int language;
        int64_t amount;
    } cases[] = {
        {"pounds stay pounds", 1000, 1, 1000},
        {"guilders", 1000, 0, 3152},
        {"francs", 1000, 2, 9378},
        {"marks", 1000, 3, 2799},
        {"lire multiply exactly", 1000, 4, 2760000},
        {"escudos", 1000, 5, 2016},
        {"pesetas", 1000, 6, 237900},
        {"kronor round up", 1000, 7, 13590},
        {"a half rounds up", 32768, 0, 103285},
        {"a small amount rounds down", 1, 0, 3},
        {"a large amount does not overflow", 10000000, 6, 2378999939},
        {"a language that does not exist leaves the amount", 1000, 8, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KDDB_convertmoney(c.pounds, static_cast<Language>(c.language)), c.amount);
    }
}

// The rows fit a straight line from 35 to 99 over 15 steps, rounded to the nearest: skill 7 gives
// 35 + 7 * 64 / 15 = 64.87, so 65.
TEST(RatingRules, SkillsAndRatingsMapOntoEachOther) {
    struct Case {
        int skill, rating;
    } toRating[] = {{0, 35}, {1, 39}, {7, 65}, {14, 95}, {15, 99}};
    for (const auto& c : toRating) EXPECT_EQ(KDDB_skilltorating(c.skill), c.rating) << "skill " << c.skill;
    // The way back also takes ratings that no skill produces. Rating 37 is 2 * 15 / 64 = 0.47
    // steps up and falls to 0, while 38 is 0.70 steps up and becomes 1.
    struct Back {
        int rating, skill;
    } toSkill[] = {{35, 0}, {37, 0}, {38, 1}, {64, 7}, {95, 14}, {99, 15}};
    for (const auto& c : toSkill) EXPECT_EQ(KDDB_ratingtoskill(c.rating), c.skill) << "rating " << c.rating;
}

// Each bit of a record, from the first byte's top bit on, is written for every record in turn.
TEST(BitPlaneRules, RecordsAreWrittenBitByBitAcrossTheList) {
    // In the first row the records are 11000000 and 00000001. Taking one bit from each in turn
    // gives 10 10 00 00 and then 00 00 00 01, which is 0xA0, 0x01. Planes are not padded to whole
    // bytes, so the result is as long as the input.
    struct Case {
        const char* name;
        size_t recordSize;
        Bytes records, planes;
    } cases[] = {
        {"two one-byte records", 1, {0xC0, 0x01}, {0xA0, 0x01}},
        {"three top bits come first", 1, {0x80, 0x80, 0x80}, {0xE0, 0x00, 0x00}},
        {"one record is itself", 2, {0x12, 0x34}, {0x12, 0x34}},
        {"two two-byte records", 2, {0xFF, 0x00, 0x00, 0xFF}, {0xAA, 0xAA, 0x55, 0x55}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KDDB_bitplanes(c.records, c.recordSize, BitPlaneDirection::Encode), c.planes);
        // Decoding the same row backwards shows that the two directions undo each other.
        EXPECT_EQ(KDDB_bitplanes(c.planes, c.recordSize, BitPlaneDirection::Decode), c.records);
    }
}

TEST(ListSectionRules, AnEmptyListIsItsWordAlone) {
    // The lists are shared by the whole program, so they are set up and emptied here and freed at
    // the end, leaving nothing for the next test.
    ASSERT_TRUE(KDDB_initlists());
    KDDB_resetlists();
    EXPECT_EQ(KDDB_dumpsize(KddbListId::CustomTeams), 4u);
    // Count 0, list 3 in bits 24 to 29.
    EXPECT_EQ(KDDB_dumplist(KddbListId::CustomTeams), (Bytes{0x00, 0x00, 0x00, 0x03}));
    EXPECT_EQ(KDDB_dumplist(KddbListId::TeamSheets), (Bytes{0x00, 0x00, 0x00, 0x06}));
    KDDB_freelists();
}

TEST(SortedListRules, EveryIdIsFoundAndNoOtherInListsOfEverySize) {
    // Growing from none to seven records takes the search through odd and even sizes. The absent
    // ids lie below the first, between neighbours and above the last; in a short list several of
    // them lie above the last.
    const std::vector<uint16_t> all = {10, 20, 30, 40, 50, 60, 70};
    for (size_t size = 0; size <= all.size(); ++size) {
        SCOPED_TRACE(size);
        KddbList list = makeKddbList(KddbListType::CustomPlayers, 8);
        for (size_t i = 0; i < size; ++i) {
            auto at = KDDB_listinsert(list, all[i]);
            ASSERT_TRUE(at);
            // Without this write the next insert would compare against a record that has no id
            // yet. One byte is enough because these ids are below 256.
            list.record(*at)[0] = static_cast<uint8_t>(all[i]);
        }
        for (size_t i = 0; i < size; ++i) EXPECT_EQ(KDDB_listfind(list, all[i]), static_cast<int>(i));
        for (uint16_t absent : {5, 15, 35, 65, 75}) EXPECT_FALSE(KDDB_listfind(list, absent)) << absent;
    }
}

// The returned position is where the id now stands. An id already present gives its old position
// and leaves the count alone; only a refusal gives no position.
TEST(SortedListRules, InsertingKeepsTheOrderAndRefusesWhatItMust) {
    struct Case {
        const char* name;
        std::initializer_list<uint16_t> before;
        uint16_t id;
        std::optional<int> at;
        std::vector<uint16_t> after;
    } cases[] = {
        {"into an empty list", {}, 40, 0, {40}},
        {"above the one record", {40}, 50, 1, {40, 50}},
        {"below the one record", {40}, 30, 0, {30, 40}},
        {"between two", {30, 50}, 40, 1, {30, 40, 50}},
        {"an id that is there is not added again", {30, 40, 50}, 40, 1, {30, 40, 50}},
        {"a full list refuses a new id", {10, 20}, 15, std::nullopt, {10, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The capacity is 8 except in the row that expects a refusal from two records. There it is
        // 2, so the list is full before the insert.
        KddbList list = playersWith(c.before, c.at || c.before.size() < 2 ? 8 : 2);
        EXPECT_EQ(KDDB_listinsert(list, c.id), c.at);
        // Only a grown count means that a new record was opened and still needs its id. For the
        // duplicate 40 the count stays 3 and nothing is written.
        if (c.at && list.count > static_cast<int>(c.before.size())) list.record(*c.at)[0] = static_cast<uint8_t>(c.id);
        EXPECT_EQ(KDDB_listids(list), c.after);
    }
}

// A record taken from the middle by its id, through the deletion that reports it: the engine's table removes the first.
TEST(SortedListRules, DeletingClosesTheGapAndReportsWhatWasThere) {
    KddbList list = playersWith({10, 20, 30});
    EXPECT_TRUE(KDDB_listdelete(list, 20));
    EXPECT_EQ(KDDB_listids(list), (std::vector<uint16_t>{10, 30}));
    // The second delete no longer finds 20, returns false and leaves the two other records alone.
    EXPECT_FALSE(KDDB_listdelete(list, 20));
    EXPECT_EQ(list.count, 2);
    KddbList empty = makeKddbList(KddbListType::CustomPlayers, 4);
    EXPECT_FALSE(KDDB_listdelete(empty, 10));
}

// Id 15 is new and id 10 is present, so it is the kind of list that makes both calls fail. Finding
// and listing still work on it.
TEST(SortedListRules, AnImageTableIsNeverChanged) {
    KddbList source = playersWith({10, 20});
    KddbList table = makeImageBackedList(KddbListType::CustomPlayers, source.recordsInUse());
    EXPECT_FALSE(KDDB_listinsert(table, 15));
    EXPECT_FALSE(KDDB_listdelete(table, 10));
    EXPECT_EQ(KDDB_listfind(table, 20), 1);
    EXPECT_EQ(KDDB_listids(table), (std::vector<uint16_t>{10, 20}));
}

// The plain round trip on one list and its copy, the copy untouched since the commit; the engine's tables walk longer
// chains of copies and change a copy between commit and revert.
TEST(SortedListRules, RevertGoesBackToTheLastCommitAndClearEmptiesBoth) {
    KddbList saved = makeKddbList(KddbListType::CustomPlayers, 8);
    KddbList list = playersWith({10, 20});
    list.peer = &saved;
    // With no commit to go back to, the revert drops both records and returns the new count, 0.
    EXPECT_EQ(KDDB_listrevert(list), 0);  // nothing committed yet
    EXPECT_EQ(list.count, 0);

    // Assigning a fresh list replaces every field, peer included, so the link to the copy has to
    // be set again.
    list = playersWith({10, 20});
    list.peer = &saved;
    KDDB_listcommit(list);
    EXPECT_EQ(list.savedCount, 2);
    EXPECT_EQ(saved.count, 2);
    KDDB_listdelete(list, 10);
    // The list now holds 20 and 30, as many records as the copy. The count of 2 after the revert
    // would therefore prove nothing without the ids.
    auto at = KDDB_listinsert(list, 30);
    list.record(*at)[0] = 30;
    EXPECT_EQ(KDDB_listrevert(list), 2);
    EXPECT_EQ(KDDB_listids(list), (std::vector<uint16_t>{10, 20}));

    // Clearing reaches through peer: the copy loses its records and its own saved count too, so a
    // later revert cannot bring them back.
    KDDB_listclear(list);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(saved.count, 0);
    EXPECT_EQ(saved.savedCount, 0);
}

// Names sort by their first letter folded to a plain capital; the rest is compared as it stands.
TEST(NameOrderRules, TheFirstLetterIsFoldedAndNothingElse) {
    // The accented literals are split in two because a hex escape takes in every hex digit that
    // follows: the c of cole would otherwise become part of the escape.
    struct Case {
        const char* name;
        std::string_view from, to;
    } cases[] = {
        {"a small letter", "apple", "Apple"},
        {"a capital stays", "Zed", "Zed"},
        {"an accented E",
         "\xC9"
         "cole",
         "Ecole"},
        {"a small accented e",
         "\xEB"
         "l",
         "El"},
        {"an accented A",
         "\xC5"
         "s",
         "As"},
        {"a cedilla",
         "\xE7"
         "a",
         "Ca"},
        {"an accented N",
         "\xF1"
         "u",
         "Nu"},
        {"an O with a stroke is not folded",
         "\xD8"
         "l",
         "\xD8"
         "l"},
        {"an eth becomes O",
         "\xF0"
         "r",
         "Or"},
        {"a sharp s",
         "\xDF"
         "t",
         "St"},
        {"an S with a caron",
         "\x8A"
         "t",
         "St"},
        {"a Y with diaeresis",
         "\x9F"
         "s",
         "Ys"},
        {"an oe",
         "\x9C"
         "l",
         "Ol"},
        {"later letters keep their accents", "a\xE9", "A\xE9"},
        {"an empty name", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty name has no first letter to fold and has to come back empty.
        EXPECT_EQ(collatedName(c.from), c.to);
    }
}

// Refused rather than bound as the rules would have it: the offsets of another tag or version cannot be trusted.
TEST(DatabaseImageRules, TheMainImageNeedsItsTagAndVersion) {
    const Images good = smallImages();
    EXPECT_TRUE(KDDB_checkimage(good.main));
    struct Case {
        const char* name;
        std::string_view tag;
        uint32_t version;
    } cases[] = {{"another tag", "KDDC", 501}, {"an older version", "KDDB", 500}, {"a newer version", "KDDB", 502}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy is patched in place, so all else in it stays valid. Version 501 is 0x01F5, stored
        // as F5 01; the two upper bytes are zero already.
        Bytes main = good.main;
        for (size_t i = 0; i < 4; ++i) main[i] = static_cast<uint8_t>(c.tag[i]);
        main[4] = static_cast<uint8_t>(c.version & 0xff);
        main[5] = static_cast<uint8_t>(c.version >> 8);
        EXPECT_FALSE(KDDB_checkimage(main));
        EXPECT_EQ(KDDB_imagefault(main, good.language, good.playerNames), KddbImageFault::Main);
    }
    // Two bytes are shorter than the tag alone, so the length has to be checked before the tag and
    // version are read.
    EXPECT_FALSE(KDDB_checkimage(Bytes{'K', 'D'}));
}

// A damaged image is named, never read past its end.
TEST(DatabaseImageRules, TheDamagedImageIsTheOneNamed) {
    const Images good = smallImages();
    EXPECT_EQ(KDDB_imagefault(good.main, good.language, good.playerNames), KddbImageFault::None);
    const auto bound = KDDB_bindsections(good.main, good.language, good.playerNames);
    ASSERT_TRUE(bound);
    EXPECT_EQ(bound->teamTable.count, 3);
    EXPECT_EQ(bound->playerTable.count, 4);
    EXPECT_EQ(bound->playerNames.size(), 4u);

    // Takes the bytes by value, so the good images stay whole for the next check.
    const auto cut = [](Bytes bytes, size_t size) {
        bytes.resize(size);
        return bytes;
    };
    // The player records are the last section of the main image, so one missing byte cuts the last
    // player short.
    EXPECT_EQ(KDDB_imagefault(cut(good.main, good.main.size() - 1), good.language, good.playerNames),
              KddbImageFault::Main);
    // The group names take bytes 20 to 43 of the language image, so a cut at 30 falls inside their
    // first offset. In the player names a cut at 24 leaves the count of 4 and nothing behind it.
    EXPECT_EQ(KDDB_imagefault(good.main, cut(good.language, 30), good.playerNames), KddbImageFault::LanguageImage);
    EXPECT_EQ(KDDB_imagefault(good.main, good.language, cut(good.playerNames, 24)), KddbImageFault::PlayerNames);
    // The language image names only two of the three teams.
    const Bytes shortNames = image("KDDB", 501, offsetTable(2, 4), offsetTable(2, 20), {});
    EXPECT_EQ(KDDB_imagefault(good.main, shortNames, good.playerNames), KddbImageFault::LanguageImage);
    // Binding gives no result for images in which KDDB_imagefault finds a fault.
    EXPECT_FALSE(KDDB_bindsections(good.main, shortNames, good.playerNames));
}
