// Files that the front end writes: a user's file in the save folder, and the listing of the layouts' symbols.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/fe/core/resources.h"
#include "game/fe/core/symbols.h"
#include "game/fe/core/variables.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

Bytes loadSaved(std::string_view name) {
    const std::span<uint8_t> loaded = FERES_load(FeFolder::Save, name);
    Bytes bytes(loaded.begin(), loaded.end());
    FERES_free(loaded.data());
    return bytes;
}

using SavedFiles = FrontEndTest;

TEST_F(SavedFiles, SavedFileHoldsExactlyWhatWasLastSaved) {
    ASSERT_FALSE(FERES_saveexists("slot.dat"));
    ASSERT_TRUE(FERES_save("slot.dat", Bytes{1, 2, 3, 4, 5}));
    EXPECT_TRUE(FERES_saveexists("slot.dat"));
    EXPECT_EQ(loadSaved("slot.dat"), (Bytes{1, 2, 3, 4, 5}));
    // A shorter save must not keep the tail of the longer one before it.
    ASSERT_TRUE(FERES_save("slot.dat", Bytes{9, 8}));
    EXPECT_EQ(loadSaved("slot.dat"), (Bytes{9, 8}));
}

TEST_F(SavedFiles, SaveThatCannotOpenItsFileSaysSo) {
    // A folder in the file's place cannot be opened for writing.
    std::filesystem::create_directories("user/taken.dat");
    EXPECT_FALSE(FERES_save("taken.dat", Bytes{1, 2, 3}));
}

// A symbol file of whole records: in use, a NUL-terminated name, a little-endian value.
Bytes symbolFile(const std::vector<std::tuple<bool, std::string, int32_t>>& records) {
    Bytes bytes;
    for (const auto& [inUse, name, value] : records) {
        Bytes record(kFeSymbolRecordBytes, 0);
        record[0] = inUse ? 1 : 0;
        std::memcpy(record.data() + 1, name.data(), name.size());
        std::memcpy(record.data() + 1 + kFeSymbolNameBytes, &value, 4);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

// No folder is laid down for the listing, so it is looked for anywhere under the working folder.
std::optional<std::string> findListing() {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        if (entry.path().filename() == "listenum.txt") {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        }
    }
    return std::nullopt;
}

TEST_F(SavedFiles, SymbolListingShowsEachSymbolInUseInDecimalAndHex) {
    writeArt(std::string(kFeSymbolFile),
             symbolFile({{true, "PRESS", 45}, {true, "NEG", -1}, {true, "TOP", 0x7FFFFFFF}, {false, "GONE", 7}}));
    FEVAR_free();
    FEVAR_load();
    ASSERT_TRUE(FEVAR_dump());
    const std::optional<std::string> listing = findListing();
    ASSERT_TRUE(listing) << "no listenum.txt was written";
    EXPECT_EQ(*listing, "(0)PRESS = 45:0000002d\n(1)NEG = -1:ffffffff\n(2)TOP = 2147483647:7fffffff\n");
}

}  // namespace
