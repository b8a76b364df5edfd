/*
 * Checks path resolution, wildcard search and file transfers against real files. Each test holds a
 * ScratchFolder throughout and names its files by relative paths.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include "tests/support/folders.h"

namespace platform {
namespace {

TEST(Paths, MatchWithoutCaseButPreferTheExactName) {
    const ScratchFolder folder;
    // The twins are two separate files only where the file system tells case apart.
    for (const char* name : {"data/FEArt/Title.lay", "data/twin", "data/TWIN", "odd\\name/file"}) {
        writeFileBytes(name, asBytes("x"));
    }
    // An absent folder followed by .. cancels out, a path with no match comes back in lower case,
    // and a backslash that belongs to a real name is kept.
    const std::pair<const char*, const char*> cases[] = {
        {"DATA\\feart\\TITLE.LAY", "data/FEArt/Title.lay"},
        {"Data/TWIN", "data/TWIN"},
        {"data\\absent\\..\\twin", "data/twin"},
        {"USER\\New.SAV", "user/new.sav"},
        {"odd\\name/FILE", "odd\\name/file"},
    };
    for (const auto& [given, real] : cases) EXPECT_EQ(resolvePath(given), real);
}

TEST(Search, GivesItsMatchesSortedWithoutCase) {
    const ScratchFolder folder;
    for (const char* name : {"sfx/b.bnk", "sfx/C.BNK", "sfx/a.bnk", "sfx/a.txt"}) writeFileBytes(name, asBytes("x"));
    std::string names;
    for (const FileInfo& file : findFiles("SFX\\*.Bnk")) names += file.name + " ";
    // Plain byte order would put C.BNK first, since C is 0x43 and a is 0x61.
    EXPECT_EQ(names, "a.bnk b.bnk C.BNK ");
    EXPECT_TRUE(findFiles("absent\\*").empty());
}

TEST(File, TellsAShortReadFromAFailedOne) {
    const ScratchFolder folder;
    EXPECT_EQ(File("a", FileAccess::ReadWrite, FileCreation::CreateNew).write(0, asBytes("hello")).bytes, 5u);
    EXPECT_FALSE(File("A", FileAccess::ReadWrite, FileCreation::CreateNew).isOpen());
    EXPECT_FALSE(File(".", FileAccess::Read).isOpen());

    File file("A", FileAccess::Read);
    Bytes buffer(8);
    // Eight bytes asked from offset 3 of a five-byte file yield two, without an error.
    const Transfer read = file.read(3, buffer);
    EXPECT_EQ(read.bytes, 2u);
    EXPECT_EQ(read.error, 0);
    EXPECT_NE(file.write(0, buffer).error, 0);
    EXPECT_EQ(asText(file.map()), "hello");
}

}  // namespace
}  // namespace platform
